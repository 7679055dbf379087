// Every network piece: power lines, roads, rails, crossings, tunnel
// portals, highway pieces and blocks, bridges, on-ramps, subway-to-rail
// connectors, the underground pieces and the traffic drawn over roads.
#include "art.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using namespace pal;

// Sides a piece joins: 1 column - 1, 2 row + 1, 4 column + 1, 8 row - 1.
constexpr int SIDE_ROW_ALONG = 1 | 4; // runs along a row
constexpr int SIDE_COL_ALONG = 2 | 8; // runs along a column

// Joined sides by piece offset 0-14; the slope pieces 2-5 climb slopes
// 1-4 (raised towards row - 1, column - 1, row + 1, column + 1).
constexpr int kPieceSides[15] = {5, 10, 10, 5, 10, 5, 3, 6, 12, 9, 11, 7, 14, 13, 15};
int SlopeOfPiece(int offset) { return offset >= 2 && offset <= 5 ? offset - 1 : 0; }

// Where a point lies against a piece's arms (segments from the centre to
// the joined sides' midpoints).
struct ArmPos {
    double dist = 1e9; // to the nearest arm
    double perp = 0;   // signed, across that arm
    double along = 0;  // from the centre along that arm, in tiles
    int side = 0;
};

ArmPos NearestArm(int sides, double n, double r, double c)
{
    ArmPos best;
    const double m = n / 2;
    const struct { int bit; double r, c; } arms[4] = {{1, m, 0}, {2, n, m}, {4, m, n}, {8, 0, m}};
    for (const auto& a : arms) {
        if (!(sides & a.bit))
            continue;
        double dr = a.r - m, dc = a.c - m, len = std::sqrt(dr * dr + dc * dc);
        double ur = dr / len, uc = dc / len;
        double t = (r - m) * ur + (c - m) * uc;
        double tc = std::clamp(t, 0.0, len);
        double pr = m + ur * tc, pc = m + uc * tc;
        double d = std::sqrt((r - pr) * (r - pr) + (c - pc) * (c - pc));
        if (d < best.dist)
            best = ArmPos{d, (r - m) * -uc + (c - m) * ur, t, a.bit};
    }
    return best;
}

double Frac(double v) { return v - std::floor(v); }

// A surface under a route: corner heights over a part of the footprint.
struct Patch {
    Corners k;
    double r0 = 0, r1 = -1, c0 = 0, c1 = -1;
};

// The geometry of one piece shared by its art and its traffic.
struct Route {
    int n = 1;
    int sides = 0;
    std::vector<Patch> patches = std::vector<Patch>(1);
    double lift = 0; // units of canvas height above the ground tile
};

using RouteShader = std::function<int(const ArmPos& a, double r, double c, int shade)>;

void PaintRoute(Canvas& cv, const Iso& iso, const Route& route, const RouteShader& shader)
{
    for (const Patch& p : route.patches)
        FillSurface(cv, iso, p.k, [&](double r, double c, int shade) {
            return shader(NearestArm(route.sides, route.n, r, c), r, c, shade);
        }, p.r0, p.r1, p.c0, p.c1);
}

Iso RouteIso(int s, const Route& route, double extra)
{
    return Iso{s, route.n, static_cast<int>(4 * s * route.n + (route.lift + extra) * 3 * s)};
}

Route PieceRoute(int offset)
{
    Route r;
    r.sides = kPieceSides[offset];
    int slope = SlopeOfPiece(offset);
    if (slope) {
        r.patches = {Patch{CornersOf(SlopeCorners(slope))}};
        r.lift = 1;
    }
    return r;
}

double GroundHeight(const Route& route, double r, double c)
{
    const Patch& p = route.patches.front();
    double n = route.n, u = r / n, v = c / n;
    return p.k.top * (1 - u) * (1 - v) + p.k.right * u * (1 - v) + p.k.bottom * u * v + p.k.left * (1 - u) * v;
}

// At the smallest zoom the view draws no ground under network pieces, so
// their sprites carry their own: grass (over the given surface) or water.
struct Underlay {
    bool water = false;
    int n = 1;
    std::vector<Patch> patches = std::vector<Patch>(1);
};

Canvas WithGround(const Canvas& piece, const Underlay& under, int s)
{
    Canvas cv(piece.w, piece.h);
    Iso iso{s, under.n, piece.h};
    // A one-tile slope carries the faces of its ground sprite.
    const Patch& whole = under.patches.front();
    if (!under.water && under.n == 1 && under.patches.size() == 1 && whole.r0 == 0 && whole.c0 == 0 && whole.r1 < 0 &&
        whole.c1 < 0)
        FillCutFaces(cv, iso, whole.k, false);
    for (const Patch& p : under.patches)
        FillSurface(cv, iso, p.k, [&](double r, double c, int shade) {
            return under.water ? WaterColor(r, c, WATER, s) : GrassColor(r, c, shade, s);
        }, p.r0, p.r1, p.c0, p.c1);
    for (size_t i = 0; i < cv.px.size(); ++i)
        if (piece.px[i] >= 0)
            cv.px[i] = piece.px[i];
    return cv;
}

void PutTile(SpriteSet& out, int id, int zoom, const Canvas& cv, const Underlay& under)
{
    const Canvas baked = zoom == 0 ? WithGround(cv, under, 1) : cv;
    out[id + 500 * zoom] = Encode(baked, "sprite " + std::to_string(id) + " zoom " + std::to_string(zoom));
}

Underlay GroundOf(const Route& route)
{
    Underlay u;
    u.n = route.n;
    u.patches = route.patches;
    return u;
}

void Put(SpriteSet& out, int id, int zoom, const Canvas& cv, bool crop = true)
{
    out[id + 500 * zoom] = Encode(cv, "sprite " + std::to_string(id) + " zoom " + std::to_string(zoom), crop);
}

// ---- Roads --------------------------------------------------------------------
constexpr double ROAD_HALF = 0.21;

int RoadColor(const ArmPos& a, int s, bool markings)
{
    // At the smallest zoom a road is a plain band, wide enough to see.
    if (s == 1)
        return a.dist < 0.3 ? ASPHALT : -1;
    if (a.dist < ROAD_HALF) {
        if (markings && s > 1 && std::fabs(a.perp) < 0.5 / (8 * s) + 0.01 && Frac(a.along * 3) < 0.5 &&
            a.along > 0.12)
            return LINE_WHITE;
        return ASPHALT;
    }
    if (a.dist < ROAD_HALF + 0.05 + 0.3 / (8 * s))
        return KERB;
    return -1;
}

void DrawRoad(Canvas& cv, const Iso& iso, const Route& route, int s)
{
    PaintRoute(cv, iso, route, [&](const ArmPos& a, double, double, int) { return RoadColor(a, s, true); });
}

// ---- Rails --------------------------------------------------------------------
int RailColor(const ArmPos& a, int s, double r, double c)
{
    if (a.dist > (s == 1 ? 0.28 : 0.23))
        return -1;
    if (s == 1)
        return a.dist < 0.12 ? RAIL : TIE;
    // Two steel rails on dark sleepers over a ballast bed.
    const double px = 0.5 / (8 * s);
    if (std::fabs(std::fabs(a.perp) - 0.09) < px + 0.006)
        return RAIL;
    if (Frac(a.along * 6) < 0.45 && std::fabs(a.perp) < 0.17)
        return TIE;
    return Noise(static_cast<int>(r * 8 * s), static_cast<int>(c * 8 * s), 3) == 0 ? GREY + 9 : BALLAST;
}

void DrawRail(Canvas& cv, const Iso& iso, const Route& route, int s)
{
    PaintRoute(cv, iso, route, [&](const ArmPos& a, double r, double c, int) { return RailColor(a, s, r, c); });
}

// ---- Power lines --------------------------------------------------------------
constexpr double POLE_HEIGHT = 1.25;

// A power line: poles at the tile centre with wires to the joined sides;
// on open ground a worn trace under the wires shows its course from above.
void DrawPowerLine(Canvas& cv, const Iso& iso, const Route& route, int s, bool trace = false,
                   double poleHeight = POLE_HEIGHT)
{
    if (trace)
        PaintRoute(cv, iso, route, [&](const ArmPos& a, double, double, int) {
            return a.dist < 0.5 / (8 * s) + 0.03 ? GRASS_SHADOW : -1;
        });
    const double m = route.n / 2.0;
    const double base = GroundHeight(route, m, m) + route.patches.front().k.top * 0; // ground at the centre
    const double top = base + poleHeight;
    auto P = [&](double r, double c, double z) { return std::pair{iso.X(r, c), iso.Y(r, c, z)}; };
    const struct { int bit; double r, c; } ends[4] = {{1, m, 0}, {2, route.n * 1.0, m}, {4, m, route.n * 1.0}, {8, 0, m}};
    const int wires = s > 1 ? 2 : 1;
    // Wires first (behind the pole where they leave it backwards).
    for (const auto& e : ends) {
        if (!(route.sides & e.bit))
            continue;
        double edgeTop = GroundHeight(route, e.r, e.c) + poleHeight;
        for (int w = 0; w < wires; ++w) {
            double off = wires == 1 ? 0 : (w ? 0.1 : -0.1);
            // Offset across the wire's direction.
            double dr = e.r - m, dc = e.c - m;
            double pr = -dc * off * 2, pc = dr * off * 2;
            auto [x0, y0] = P(m + pr, m + pc, top);
            auto [x1, y1] = P(e.r + pr, e.c + pc, edgeTop - 0.12);
            DrawLine(cv, x0, y0, x1, y1, WIRE);
        }
    }
    // The pole with its cross arm.
    auto [bx, by] = P(m, m, base);
    auto [tx, ty] = P(m, m, top);
    for (int k = 0; k < std::max(1, s / 2); ++k)
        DrawLine(cv, bx + k, by - 1, tx + k, ty, POLE);
    double ar = (route.sides & SIDE_ROW_ALONG) && !(route.sides & SIDE_COL_ALONG) ? 0.14 : 0;
    double ac = ar ? 0 : 0.14;
    auto [ax0, ay0] = P(m - ar, m - ac, top);
    auto [ax1, ay1] = P(m + ar, m + ac, top);
    DrawLine(cv, ax0, ay0, ax1, ay1, POLE);
    if (s > 1) {
        cv.Set(static_cast<int>(ax0), static_cast<int>(ay0), LIGHTS);
        cv.Set(static_cast<int>(ax1), static_cast<int>(ay1), LIGHTS);
    }
}

Canvas PowerCanvas(const Route& route, int s)
{
    Iso iso = RouteIso(s, route, POLE_HEIGHT + 0.6);
    return Canvas(iso.Width(), iso.h);
}

// ---- Highways -----------------------------------------------------------------
// A single highway tile: the whole tile paved, edge lines along both sides
// (two tiles side by side make a median) and a dashed lane line.
int HighwayTileColor(double r, double c, bool alongRow, int s)
{
    double across = alongRow ? r : c, along = alongRow ? c : r;
    double px = 0.5 / (8 * s);
    if (across < 0.06 + px || across > 0.94 - px)
        return s > 1 ? LINE_YELLOW : KERB;
    if (s > 1 && std::fabs(across - 0.5) < px + 0.01 && Frac(along * 2) < 0.5)
        return LINE_WHITE;
    return ASPHALT;
}

// The 2 x 2 highway blocks: arms a block and a half wide with a yellow
// median and dashed lanes.
int HighwayBlockColor(const ArmPos& a, int s)
{
    double px = 0.5 / (8 * s);
    if (a.dist > 0.9)
        return -1;
    if (a.dist > 0.82)
        return KERB;
    // The median runs the whole length of every arm, so corners show an L
    // and the junction a cross.
    if (std::fabs(a.perp) < 0.05 + px)
        return LINE_YELLOW;
    if (s > 1 && std::fabs(std::fabs(a.perp) - 0.42) < px + 0.01 && Frac(a.along * 1.5) < 0.5 && a.along > 0.8)
        return LINE_WHITE;
    return ASPHALT;
}

Route BlockRoute(int id)
{
    Route r;
    r.n = 2;
    auto flatAt = [](double z) { return Corners{z, z, z, z}; };
    switch (id) {
    case 97: // ramp rising towards row - 1
        r.sides = SIDE_COL_ALONG;
        r.patches = {Patch{flatAt(1), 0, 1, 0, -1}, Patch{Corners{2, 0, 0, 2}, 1, 2, 0, -1}};
        break;
    case 98: // towards column - 1
        r.sides = SIDE_ROW_ALONG;
        r.patches = {Patch{flatAt(1), 0, -1, 0, 1}, Patch{Corners{2, 2, 0, 0}, 0, -1, 1, 2}};
        break;
    case 99: // towards row + 1
        r.sides = SIDE_COL_ALONG;
        r.patches = {Patch{Corners{0, 2, 2, 0}, 0, 1, 0, -1}, Patch{flatAt(1), 1, 2, 0, -1}};
        break;
    case 100: // towards column + 1
        r.sides = SIDE_ROW_ALONG;
        r.patches = {Patch{Corners{0, 0, 2, 2}, 0, -1, 0, 1}, Patch{flatAt(1), 0, -1, 1, 2}};
        break;
    case 101: r.sides = 1 | 2; break;
    case 102: r.sides = 2 | 4; break;
    case 103: r.sides = 4 | 8; break;
    case 104: r.sides = 8 | 1; break;
    case 105: r.sides = 15; break;
    default: // 106, 107: bridge decks along the row
        r.sides = SIDE_ROW_ALONG;
        r.patches = {Patch{flatAt(1)}};
        break;
    }
    if (id >= 97 && id <= 100)
        r.lift = 1;
    if (id >= 106)
        r.lift = 1;
    return r;
}

// ---- Bridges ------------------------------------------------------------------
constexpr double DECK = 1.0;

Route DeckRoute()
{
    Route r;
    r.sides = SIDE_ROW_ALONG;
    r.patches = {Patch{Corners{DECK, DECK, DECK, DECK}}};
    r.lift = DECK;
    return r;
}

void DrawPier(Canvas& cv, const Iso& iso, int color)
{
    FillBox(cv, iso, 0.38, 0.42, 0.62, 0.58, 0, DECK - 0.15, {color, color + 1, color + 3});
}

void DrawDeckSlab(Canvas& cv, const Iso& iso, int side)
{
    FillBox(cv, iso, 0.26, 0, 0.74, 1, DECK - 0.15, DECK, {side, side, side + 2});
}

// A causeway, raising-bridge, drawbridge or suspension deck (road bridges).
Canvas RoadDeck(int id, int s)
{
    Route route = DeckRoute();
    double extra = id <= 85 ? 2.8 : (id == 89 ? 2.0 : 0.9);
    Iso iso = RouteIso(s, route, extra);
    Canvas cv(iso.Width(), iso.h);
    auto P = [&](double r, double c, double z) { return std::pair{iso.X(r, c), iso.Y(r, c, z)}; };
    if (id == 87) {
        FillBox(cv, iso, 0.24, 0, 0.76, 1, 0, DECK, {CONCRETE, GREY + 6, GREY + 8}, [&](int face, double u, double v, int b) {
            if (face == 2)
                return b;
            return (Frac(v * 3) < 0.15 || Frac(u * 4 + (Frac(v * 1.5) < 0.5 ? 0.5 : 0)) < 0.08) ? GREY + 10 : b;
        });
    } else if (id == 89) {
        // Raised leaves: the two halves stand up over their piers.
        DrawPier(cv, iso, GREY + 6);
        FillBox(cv, iso, 0.26, 0.0, 0.74, 0.16, DECK - 0.15, DECK + 1.7, {RED + 5, RED + 6, RED + 8});
        FillBox(cv, iso, 0.26, 0.84, 0.74, 1.0, DECK - 0.15, DECK + 1.7, {RED + 5, RED + 6, RED + 8});
        return cv;
    } else {
        DrawPier(cv, iso, GREY + 6);
        DrawDeckSlab(cv, iso, id == 88 ? RED + 6 : GREY + 7);
    }
    PaintRoute(cv, iso, route, [&](const ArmPos& a, double, double, int) { return RoadColor(a, s, true); });
    if (id == 86) {
        // Machinery houses at the ends of a raising span.
        for (double r0 : {0.1, 0.74})
            FillBox(cv, iso, r0, 0.35, r0 + 0.16, 0.65, DECK, DECK + 0.7, {RED + 3, CONCRETE, GREY + 7});
    }
    if (id >= 81 && id <= 85) {
        // Suspension: towers at piece 81, cables sagging between them.
        int k = id - 81;
        auto cable = [&](double c) {
            double t = Frac((k + (1 - c)) / 5.0 - 0.1);
            return DECK + 0.25 + 2.3 * (2 * t - 1) * (2 * t - 1);
        };
        for (double side : {0.24, 0.76}) {
            double prevX = 0, prevY = 0;
            for (int i = 0; i <= 16 * s; ++i) {
                double c = static_cast<double>(i) / (16 * s);
                auto [x, y] = P(side, c, cable(c));
                if (i)
                    DrawLine(cv, prevX, prevY, x, y, WIRE);
                prevX = x, prevY = y;
                if (s > 1 && i % (4 * s) == 2 * s) {
                    auto [dx, dy] = P(side, c, DECK);
                    DrawLine(cv, x, y, dx, dy, STEEL);
                }
            }
        }
        if (k == 0) {
            for (double side : {0.2, 0.74})
                FillBox(cv, iso, side, 0.55, side + 0.07, 0.62, DECK, DECK + 2.6, {GREY + 3, GREY + 5, GREY + 8});
            cv.Set(static_cast<int>(P(0.24, 0.58, DECK + 2.7).first), static_cast<int>(P(0.24, 0.58, DECK + 2.7).second),
                   BLINK);
        }
    }
    return cv;
}

Canvas RailDeck(bool truss, int s)
{
    Route route = DeckRoute();
    Iso iso = RouteIso(s, route, truss ? 1.2 : 0.5);
    Canvas cv(iso.Width(), iso.h);
    DrawPier(cv, iso, GREY + 6);
    DrawDeckSlab(cv, iso, STEEL);
    PaintRoute(cv, iso, route, [&](const ArmPos& a, double r, double c, int) {
        if (a.dist < 0.24 && a.dist >= 0.19)
            return STEEL;
        return RailColor(a, s, r, c);
    });
    if (truss) {
        auto P = [&](double r, double c, double z) { return std::pair{iso.X(r, c), iso.Y(r, c, z)}; };
        for (double side : {0.25, 0.75}) {
            auto line = [&](double c0, double z0, double c1, double z1) {
                auto [x0, y0] = P(side, c0, z0);
                auto [x1, y1] = P(side, c1, z1);
                DrawLine(cv, x0, y0, x1, y1, side < 0.5 ? STEEL : GREY + 9);
            };
            line(0, DECK + 1.0, 1, DECK + 1.0);
            line(0, DECK, 1, DECK + 1.0);
            line(0, DECK + 1.0, 1, DECK);
            line(0.5, DECK, 0.5, DECK + 1.0);
        }
    }
    return cv;
}

Canvas PowerDeck(int s)
{
    Route route;
    route.sides = SIDE_ROW_ALONG;
    Iso iso = RouteIso(s, route, 3.4);
    Canvas cv(iso.Width(), iso.h);
    // A lattice pylon standing in the water.
    FillBox(cv, iso, 0.36, 0.36, 0.64, 0.64, 0, 0.4, {CONCRETE, GREY + 6, GREY + 8});
    auto P = [&](double r, double c, double z) { return std::pair{iso.X(r, c), iso.Y(r, c, z)}; };
    for (double d : {-0.12, 0.12}) {
        auto [x0, y0] = P(0.5 + d, 0.5, 0.4);
        auto [x1, y1] = P(0.5, 0.5, 3.0);
        DrawLine(cv, x0, y0, x1, y1, STEEL);
        auto [x2, y2] = P(0.5, 0.5 + d, 0.4);
        DrawLine(cv, x2, y2, x1, y1, STEEL);
    }
    auto [a0, b0] = P(0.3, 0.5, 2.8);
    auto [a1, b1] = P(0.7, 0.5, 2.8);
    DrawLine(cv, a0, b0, a1, b1, STEEL);
    for (double side : {0.3, 0.7}) {
        auto [x0, y0] = P(side, 0, 2.1);
        auto [x1, y1] = P(side, 0.5, 2.8);
        auto [x2, y2] = P(side, 1, 2.1);
        DrawLine(cv, x0, y0, x1, y1, WIRE);
        DrawLine(cv, x1, y1, x2, y2, WIRE);
    }
    auto [lx, ly] = P(0.5, 0.5, 3.05);
    cv.Set(static_cast<int>(lx), static_cast<int>(ly), BLINK);
    return cv;
}

// ---- Portals --------------------------------------------------------------------
// A road entering the hill of slope code 1-4 (raised towards row - 1,
// column - 1, row + 1, column + 1).
Canvas TunnelPortal(int slope, int s)
{
    Route route = PieceRoute(slope == 1 || slope == 3 ? 2 : 3);
    route.patches = {Patch{CornersOf(SlopeCorners(slope))}};
    Iso iso = RouteIso(s, route, 1.2);
    Canvas cv(iso.Width(), iso.h);
    PaintRoute(cv, iso, route, [&](const ArmPos& a, double, double, int) { return RoadColor(a, s, false); });
    // The portal wall across the road, halfway up the slope.
    const bool alongCol = slope == 1 || slope == 3;
    double mid = 0.5;
    double r0 = alongCol ? mid - 0.06 : 0.12, r1 = alongCol ? mid + 0.06 : 0.88;
    double c0 = alongCol ? 0.12 : mid - 0.06, c1 = alongCol ? 0.88 : mid + 0.06;
    double z0 = GroundHeight(route, 0.5, 0.5);
    FillBox(cv, iso, r0, c0, r1, c1, z0 - 0.2, z0 + 0.9, {GREY + 5, CONCRETE, GREY + 7}, [&](int face, double u, double v, int b) {
        // The dark mouth on the face that looks down the road.
        bool mouthFace = (slope == 1 && face == 1) || (slope == 2 && face == 0);
        double across = std::fabs(u - 0.38);
        if (mouthFace && across < 0.22 && v < 0.85 - across * across * 6)
            return BLACK;
        return b;
    });
    return cv;
}

// A rail running into a subway entrance: rails from the side `from`,
// the entrance on the far half.
Canvas SubwayConnector(int from, int s)
{
    Route route;
    route.sides = from;
    Iso iso = RouteIso(s, route, 1.2);
    Canvas cv(iso.Width(), iso.h);
    FillSurface(cv, iso, {}, [&](double r, double c, int) {
        return std::min({r, c, 1 - r, 1 - c}) < 0.05 ? GREY + 8 : CONCRETE - (Noise(static_cast<int>(r * 9), static_cast<int>(c * 9), 2));
    });
    DrawRail(cv, iso, route, s);
    double r0 = 0.2, r1 = 0.8, c0 = 0.2, c1 = 0.8;
    if (from == 8) r0 = 0.55;
    if (from == 2) r1 = 0.45;
    if (from == 1) c0 = 0.55;
    if (from == 4) c1 = 0.45;
    FillBox(cv, iso, r0, c0, r1, c1, 0, 0.8, {BLUE + 4, GREY + 4, GREY + 7}, [&](int face, double u, double v, int b) {
        if (face != 2 && v < 0.55 && std::fabs(u - 0.17) < 0.1)
            return BLACK;
        return face == 2 && (u < r0 + 0.05 || v > c1 - 0.05) ? WHITE : b;
    });
    return cv;
}

// ---- On-ramps -------------------------------------------------------------------
// k = 0-3: the ramp leads up towards row - 1, column - 1, row + 1,
// column + 1. It is drawn flat with yellow edges, a concrete apron on the
// highway's side and chevrons pointing up the ramp, so it reads the same
// whichever way it faces.
constexpr int kRampSide[4] = {8, 1, 2, 4};

Route OnRampRoute(int k)
{
    Route r;
    r.sides = k % 2 == 0 ? SIDE_COL_ALONG : SIDE_ROW_ALONG;
    return r;
}

Canvas OnRamp(int k, int s)
{
    Route route = OnRampRoute(k);
    Iso iso = RouteIso(s, route, 0.4);
    Canvas cv(iso.Width(), iso.h);
    PaintRoute(cv, iso, route, [&](const ArmPos& a, double, double, int) {
        const bool up = a.side == kRampSide[k];
        if (a.dist >= 0.36)
            return -1;
        if (a.dist >= 0.3)
            return up ? CONCRETE : LINE_YELLOW;
        // Chevrons: a V whose point lies further up the ramp.
        double v = Frac((up ? a.along : -a.along) * 2.5 - std::fabs(a.perp) * 1.6);
        if (s > 1 && v < 0.18)
            return LINE_WHITE;
        return ASPHALT;
    });
    // The low wall along the ramp's upper end.
    const int side = kRampSide[k];
    double r0 = 0.2, r1 = 0.8, c0 = 0.2, c1 = 0.8;
    if (side == 8) r1 = 0.08, r0 = 0.0;
    if (side == 2) r0 = 0.92, r1 = 1.0;
    if (side == 1) c1 = 0.08, c0 = 0.0;
    if (side == 4) c0 = 0.92, c1 = 1.0;
    FillBox(cv, iso, r0, c0, r1, c1, 0, 0.3, {CONCRETE, GREY + 5, GREY + 7});
    return cv;
}

// ---- Underground pieces ---------------------------------------------------------
// Subway: rails in a dark tube; pipes: a steel or flowing water main.
Canvas UndergroundPiece(int code, bool watered, int s)
{
    Iso iso{s, 1, 4 * s};
    Canvas cv(iso.Width(), iso.h);
    auto sidesOf = [](int offset) { return kPieceSides[offset]; };
    auto subway = [&](int sides) {
        Route r;
        r.sides = sides;
        PaintRoute(cv, iso, r, [&](const ArmPos& a, double, double, int) {
            if (a.dist > 0.24)
                return -1;
            if (a.dist > 0.19)
                return GREY + 12;
            if (std::fabs(std::fabs(a.perp) - 0.08) < 0.5 / (8 * s) + 0.005)
                return RAIL;
            return GREY + 10;
        });
    };
    auto pipe = [&](int sides) {
        Route r;
        r.sides = sides;
        PaintRoute(cv, iso, r, [&](const ArmPos& a, double, double, int) {
            if (a.dist > 0.14)
                return -1;
            if (watered)
                return FLOW + ((static_cast<int>(std::floor(a.along * 8)) % 8) + 8) % 8;
            return a.perp < -0.05 ? GREY + 3 : (a.perp > 0.06 ? GREY + 9 : STEEL);
        });
    };
    if (code >= 1 && code <= 15)
        subway(sidesOf(code - 1));
    else if (code >= 16 && code <= 30)
        pipe(sidesOf(code - 16));
    else if (code == 31) { // subway along the row, pipe along the column
        subway(SIDE_ROW_ALONG);
        pipe(SIDE_COL_ALONG);
    } else if (code == 32) {
        subway(SIDE_COL_ALONG);
        pipe(SIDE_ROW_ALONG);
    } else if (code == 35) { // under a station or connector: a platform
        subway(SIDE_COL_ALONG);
        FillSurface(cv, iso, {}, [&](double r, double c, int) {
            return std::fabs(c - 0.5) > 0.25 && std::fabs(c - 0.5) < 0.4 && r > 0.15 && r < 0.85 ? YELLOW + 1 : -1;
        });
    }
    return cv;
}

// A pipe's service mark: a valve wheel over the ground.
Canvas FlowMark(bool watered, int s)
{
    Iso iso{s, 1, 4 * s};
    Canvas cv(iso.Width(), iso.h);
    FillSurface(cv, iso, {}, [&](double r, double c, int) {
        double d = std::hypot(r - 0.5, c - 0.5);
        if (d < 0.16)
            return watered ? FLOW + static_cast<int>((r + c) * 6) % 8 : GREY + 8;
        if (d < 0.24)
            return watered ? BLUE + 1 : STEEL;
        return -1;
    });
    return cv;
}

Canvas DeepTunnel(int s)
{
    Iso iso{s, 1, 4 * s + 3 * s};
    Canvas cv(iso.Width(), iso.h);
    FillBox(cv, iso, 0.15, 0.15, 0.85, 0.85, 0, 0.8, {GREY + 6, GREY + 4, GREY + 8}, [&](int face, double u, double v, int b) {
        if (face != 2 && std::hypot(u - 0.35, v - 0.35) < 0.27)
            return v < 0.12 ? ASPHALT : BLACK;
        return b;
    });
    return cv;
}

// ---- Traffic --------------------------------------------------------------------
// Cars along the lanes of a route: light traffic a car every so often,
// heavy traffic nose to tail. Drawn on the key colour, so only the parts
// over the road surface show.
int CarColor(const ArmPos& a, double r, double c, bool heavy, double laneOffset, int seed)
{
    (void)r, (void)c;
    double lane = a.perp > 0 ? laneOffset : -laneOffset;
    if (std::fabs(a.perp - lane) > 0.07)
        return -1;
    double spacing = heavy ? 0.28 : 0.62;
    double phase = a.perp > 0 ? 0.31 : 0.0;
    double t = Frac((a.along + phase + seed * 0.17) / spacing);
    if (t > (heavy ? 0.55 : 0.32))
        return -1;
    int k = static_cast<int>(std::floor((a.along + phase + seed * 0.17) / spacing)) + (a.perp > 0 ? 1 : 0) + seed;
    return CAR + ((k % 4) + 4) % 4;
}

Canvas Traffic(int t, int s)
{
    bool heavy = t >= 28;
    int light = t;
    if (t >= 28 && t <= 41)
        light = t - 27;
    else if (t >= 42)
        light = t - 23;
    Route route;
    double lane = 0.1;
    if (light >= 1 && light <= 10) {
        route = PieceRoute(light - 1);
    } else if (light == 11 || light == 12) {
        // Highway tiles: two lanes along each tile edge, both directions,
        // so the same cars serve pieces along rows and columns.
        Iso iso{s, 1, 4 * s};
        Canvas cv(iso.Width(), iso.h);
        FillSurface(cv, iso, {}, [&](double r, double c, int) {
            double spacing = heavy ? 0.25 : 0.5;
            bool nearR = std::fabs(r - 0.27) < 0.07 || std::fabs(r - 0.73) < 0.07;
            bool nearC = std::fabs(c - 0.27) < 0.07 || std::fabs(c - 0.73) < 0.07;
            double ph = light == 12 ? 0.2 : 0;
            if (nearR && Frac((c + ph) / spacing) < 0.3)
                return CAR + (static_cast<int>((c + ph) / spacing) + (r > 0.5)) % 4;
            if (nearC && Frac((r + ph + 0.1) / spacing) < 0.3)
                return CAR + (static_cast<int>((r + ph) / spacing) + 2 + (c > 0.5)) % 4;
            return -1;
        });
        return cv;
    } else if (light == 13 || light == 14) {
        route = DeckRoute();
    } else if (light >= 15 && light <= 18) {
        route = OnRampRoute(light - 15);
        lane = 0.12;
    } else {
        route = BlockRoute(97 + light - 19);
        lane = 0.42;
    }
    double extra = light == 13 || light == 14 ? 0.9 : (light >= 15 && light <= 18 ? 0.4 : 0);
    if (light >= 1 && light <= 10)
        extra = 0;
    Iso iso = RouteIso(s, route, extra);
    Canvas cv(iso.Width(), iso.h);
    PaintRoute(cv, iso, route, [&](const ArmPos& a, double r, double c, int) {
        if (route.n == 2) {
            int k = CarColor(a, r, c, heavy, 0.2, light);
            return k >= 0 ? k : CarColor(a, r, c, heavy, 0.6, light + 1);
        }
        return CarColor(a, r, c, heavy, lane, light);
    });
    return cv;
}

} // namespace

void AddNetworkArt(SpriteSet& out, int z)
{
    const int s = 1 << z;
    for (int offset = 0; offset < 15; ++offset) {
        Route route = PieceRoute(offset);
        // 14-28 power lines.
        Canvas power = PowerCanvas(route, s);
        DrawPowerLine(power, RouteIso(s, route, POLE_HEIGHT + 0.6), route, s, true);
        Put(out, 14 + offset, z, power);
        // 29-43 roads.
        Iso iso = RouteIso(s, route, 0);
        Canvas road(iso.Width(), iso.h);
        DrawRoad(road, iso, route, s);
        PutTile(out, 29 + offset, z, road, GroundOf(route));
        // 44-58 rails.
        Canvas rail(iso.Width(), iso.h);
        DrawRail(rail, iso, route, s);
        PutTile(out, 44 + offset, z, rail, GroundOf(route));
    }
    // 59-62 rail slope ends: straight rails meeting a slope piece on the
    // side row - 1, column - 1, row + 1, column + 1; the grade starts with
    // a lighter bed on that half.
    const int endSide[4] = {8, 1, 2, 4};
    for (int k = 0; k < 4; ++k) {
        Route route = PieceRoute(k % 2 == 0 ? 1 : 0);
        Iso iso = RouteIso(s, route, 0);
        Canvas cv(iso.Width(), iso.h);
        PaintRoute(cv, iso, route, [&](const ArmPos& a, double r, double c, int) {
            int col = RailColor(a, s, r, c);
            if (col == BALLAST || col == GREY + 9)
                return a.side == endSide[k] && a.along > 0.15 ? CONCRETE : col;
            return col;
        });
        PutTile(out, 59 + k, z, cv, GroundOf(route));
    }
    // 63-66 road tunnel portals on slopes 1-4.
    for (int k = 0; k < 4; ++k) {
        Underlay hill;
        hill.patches = {Patch{CornersOf(SlopeCorners(k + 1))}};
        PutTile(out, 63 + k, z, TunnelPortal(k + 1, s), hill);
    }
    // 67-72 crossings: road / power, road / rail, rail / power.
    struct Cross { int under, over; bool rowFirst; };
    const Cross crossings[6] = {{0, 2, true}, {0, 2, false}, {0, 1, true}, {0, 1, false}, {1, 2, true}, {1, 2, false}};
    for (int k = 0; k < 6; ++k) {
        Route first = PieceRoute(crossings[k].rowFirst ? 0 : 1);
        Route second = PieceRoute(crossings[k].rowFirst ? 1 : 0);
        Iso iso = RouteIso(s, first, POLE_HEIGHT + 0.6);
        Canvas cv(iso.Width(), iso.h);
        if (crossings[k].under == 0)
            DrawRoad(cv, iso, first, s);
        else
            DrawRail(cv, iso, first, s);
        if (crossings[k].over == 1) {
            PaintRoute(cv, iso, second, [&](const ArmPos& a, double r, double c, int) {
                int col = RailColor(a, s, r, c);
                // Planks over the road surface.
                if (col >= 0 && col != RAIL && cv.Get(0, 0) == -1 && NearestArm(first.sides, 1, r, c).dist < ROAD_HALF)
                    return a.dist < 0.17 && Frac(a.along * 8) < 0.5 ? LINE_WHITE : KERB;
                return col;
            });
        } else {
            DrawPowerLine(cv, iso, second, s);
        }
        PutTile(out, 67 + k, z, cv, Underlay{});
    }
    // 73, 74 highway pieces along a row and a column; 75-80 the same over
    // a road, a rail and a power line crossing them.
    for (int k = 0; k < 8; ++k) {
        const bool alongRow = k % 2 == 0;
        Route cross = PieceRoute(alongRow ? 1 : 0);
        Iso iso = RouteIso(s, cross, k >= 6 ? POLE_HEIGHT + 0.6 : 0);
        Canvas cv(iso.Width(), iso.h);
        FillSurface(cv, iso, {}, [&](double r, double c, int) { return HighwayTileColor(r, c, alongRow, s); });
        if (k == 2 || k == 3)
            PaintRoute(cv, iso, cross, [&](const ArmPos& a, double, double, int) {
                if (a.dist < ROAD_HALF + 0.05 && a.dist >= ROAD_HALF - 0.02)
                    return LINE_WHITE;
                return a.dist < ROAD_HALF ? ASPHALT : -1;
            });
        if (k == 4 || k == 5)
            PaintRoute(cv, iso, cross, [&](const ArmPos& a, double r, double c, int) {
                int col = RailColor(a, s, r, c);
                return col == RAIL || col == TIE ? col : (a.dist < 0.19 ? GREY + 9 : -1);
            });
        if (k >= 6)
            DrawPowerLine(cv, iso, cross, s);
        PutTile(out, 73 + k, z, cv, Underlay{});
    }
    // 81-92 bridge pieces: suspension 81-85, raising ends 86, causeway 87,
    // drawbridge down 88 and raised 89, rail 90 and with truss 91, raised
    // wires 92.
    for (int id = 81; id <= 89; ++id)
        PutTile(out, id, z, RoadDeck(id, s), Underlay{true});
    PutTile(out, 90, z, RailDeck(false, s), Underlay{true});
    PutTile(out, 91, z, RailDeck(true, s), Underlay{true});
    PutTile(out, 92, z, PowerDeck(s), Underlay{true});
    // 93-96 on-ramps.
    for (int k = 0; k < 4; ++k)
        PutTile(out, 93 + k, z, OnRamp(k, s), Underlay{});
    // 97-107 highway blocks: ramps, corners, the junction and bridge decks.
    for (int id = 97; id <= 107; ++id) {
        Route route = BlockRoute(id);
        Iso iso = RouteIso(s, route, 0.3);
        Canvas cv(iso.Width(), iso.h);
        if (id >= 106) {
            FillBox(cv, iso, 0.3, 0, 1.7, 2, 0.8, 1.0, {GREY + 6, GREY + 7, GREY + 9});
            if (id == 106)
                FillBox(cv, iso, 0.7, 0.8, 1.3, 1.2, 0, 0.8, {GREY + 5, GREY + 6, GREY + 9});
            else
                for (double c0 : {0.1, 1.7})
                    FillBox(cv, iso, 0.6, c0, 1.4, c0 + 0.2, 0, 0.8, {GREY + 5, GREY + 6, GREY + 9});
        }
        PaintRoute(cv, iso, route, [&](const ArmPos& a, double, double, int) { return HighwayBlockColor(a, s); });
        Underlay under = GroundOf(route);
        if (id >= 106)
            under = Underlay{true, 2};
        else if (id >= 101)
            under.patches = std::vector<Patch>(1);
        PutTile(out, id, z, cv, under);
    }
    // 108-111 subway-to-rail connectors, rails arriving from the side
    // row - 1, column - 1, row + 1, column + 1.
    const int from[4] = {8, 1, 2, 4};
    for (int k = 0; k < 4; ++k)
        Put(out, 108 + k, z, SubwayConnector(from[k], s));
    // 319-353 underground pieces (318 + code) and 450-466 the watered
    // pipes (434 + code); 351 / 467 the flow marks; 352 a deep tunnel.
    for (int code = 1; code <= 35; ++code) {
        if (code == 33 || code == 34)
            continue;
        Put(out, 318 + code, z, UndergroundPiece(code, false, s), false);
    }
    for (int code = 16; code <= 32; ++code)
        Put(out, 434 + code, z, UndergroundPiece(code, true, s), false);
    Put(out, 351, z, FlowMark(false, s), false);
    Put(out, 467, z, FlowMark(true, s), false);
    Put(out, 352, z, DeepTunnel(s));
    // 400-449 traffic 1-50.
    for (int t = 1; t <= 50; ++t)
        Put(out, 399 + t, z, Traffic(t, s));
}
