// Ground, water and shore shapes, underground ground, empty lots, zone and
// building markers, overlay shades and growth marks.
#include "art.h"

#include <algorithm>
#include <cmath>
#include <string>

using namespace pal;

namespace {
int Clamp(int v, int lo, int hi) { return std::max(lo, std::min(hi, v)); }
} // namespace

// Grass with a little texture; shade comes from the face's slope.
int GrassColor(double r, double c, int shade, int s)
{
    int x = static_cast<int>(std::floor(r * 8 * s)), y = static_cast<int>(std::floor(c * 8 * s));
    return GRASS + Clamp(4 + shade + Noise(x, y, 3) - 1, 0, 9);
}

// Water whose colour indexes form diagonal bands, so cycling moves them.
int WaterColor(double r, double c, int first, int s)
{
    int k = static_cast<int>(std::floor((r * 3 + c * 1.5) * 2 + 0.25 * Noise(static_cast<int>(r * 8 * s),
                                                                               static_cast<int>(c * 8 * s), 3)));
    return first + ((k % 8) + 8) % 8;
}

namespace {
int CutFaceColor(int face, double u, double v, int s, bool underground);
} // namespace

void FillCutFaces(Canvas& cv, const Iso& iso, const Corners& k, bool underground)
{
    const double n = iso.n, s = iso.s;
    auto P = [&](double r, double c, double z) { return std::pair{iso.X(r, c), iso.Y(r, c, z)}; };
    auto height = [&](double X, double Y, double r, double c) {
        (void)X;
        return (iso.h - (2.0 * n - r - c) * 2 * s - Y) / (3 * s);
    };
    // The column + 1 side, from the left corner to the bottom one.
    if (k.left > 0 || k.bottom > 0)
        FillPolygon(cv, {P(0, n, 0), P(n, n, 0), P(n, n, k.bottom), P(0, n, k.left)}, [&](double X, double Y) {
            double r = (X - n * 4 * s) / (4 * s) + n;
            return CutFaceColor(0, r / n, height(X, Y, r, n), iso.s, underground);
        });
    // The row + 1 side, from the right corner to the bottom one.
    if (k.right > 0 || k.bottom > 0)
        FillPolygon(cv, {P(n, 0, 0), P(n, n, 0), P(n, n, k.bottom), P(n, 0, k.right)}, [&](double X, double Y) {
            double c = n - (X - n * 4 * s) / (4 * s);
            return CutFaceColor(1, c / n, height(X, Y, n, c), iso.s, underground);
        });
}

namespace {

Iso TileIso(int s, double extraUnits) { return Iso{s, 1, static_cast<int>(4 * s + extraUnits * 3 * s)}; }

void Put(SpriteSet& out, int id, int zoom, const Canvas& cv)
{
    out[id + 500 * zoom] = Encode(cv, "sprite " + std::to_string(id) + " zoom " + std::to_string(zoom));
}

int SoilColor(double r, double c, int shade, int s)
{
    int x = static_cast<int>(std::floor(r * 8 * s)), y = static_cast<int>(std::floor(c * 8 * s));
    bool seam = s > 1 && (std::fabs(r - 0.5) < 0.5 / (8 * s) || std::fabs(c - 0.5) < 0.5 / (8 * s));
    return SOIL + Clamp(5 + shade + Noise(x, y, 3) + (seam ? 3 : 0), 0, 15);
}

// How much a point of a water tile belongs to the land beside it (> 0.5 is
// land), by the water shape: 1-12 share the slope codes' raised sides and
// corners; 13 a pond; 16-21 channels and their dead ends.
double LandWeight(int shape, double r, double c)
{
    if (shape >= 1 && shape <= 12) {
        int m = SlopeCorners(shape);
        double t = m & 1, rt = m & 2 ? 1 : 0, b = m & 4 ? 1 : 0, l = m & 8 ? 1 : 0;
        return t * (1 - r) * (1 - c) + rt * r * (1 - c) + b * r * c + l * (1 - r) * c;
    }
    auto edge = [](double v) { return v < 0.25 ? 1.0 - v * 2 : 0.0; };
    double left = edge(c > 0.5 ? 1 - c : 2), right = edge(r > 0.5 ? 1 - r : 2);
    double rowLow = edge(r), rowHigh = edge(1 - r), colLow = edge(c), colHigh = edge(1 - c);
    (void)left, (void)right;
    switch (shape) {
    case 13: return std::max({rowLow, rowHigh, colLow, colHigh});
    case 16: return std::max(rowLow, rowHigh);           // open along the column sides
    case 17: return std::max(colLow, colHigh);           // open along the row sides
    case 18: return std::max({colLow, colHigh, rowLow}); // open towards row + 1
    case 19: return std::max({rowLow, rowHigh, colLow}); // open towards column + 1
    case 20: return std::max({colLow, colHigh, rowHigh}); // open towards row - 1
    case 21: return std::max({rowLow, rowHigh, colHigh}); // open towards column - 1
    default: return 0;
    }
}

Canvas WaterTile(int shape, int s)
{
    Iso iso = TileIso(s, 0);
    Canvas cv(iso.Width(), iso.h);
    FillSurface(cv, iso, {}, [&](double r, double c, int) {
        double w = LandWeight(shape, r, c);
        if (w > 0.62)
            return GrassColor(r, c, 0, s);
        if (w > 0.5)
            return SAND + Noise(static_cast<int>(r * 8 * s), static_cast<int>(c * 8 * s), 3);
        if (w > 0.38)
            return WaterColor(r, c, WATER_FLOW, s); // surf along the shore
        return WaterColor(r, c, WATER, s);
    });
    return cv;
}

// The earth of a cut face at (u along the face, v up it, in units).
int CutFaceColor(int face, double u, double v, int s, bool underground)
{
    int strata = v > 0.8 ? 0 : (v > 0.4 ? 3 : 6);
    int base = underground ? SOIL + 6 : EARTH + 2;
    return base + strata / 2 + (face == 1 ? 4 : 0) + Noise(static_cast<int>(u * 8 * s), static_cast<int>(v * 6 * s), 2);
}

// A tile lifted by one unit: a top and two cut faces.
Canvas LandBox(int s, bool underground)
{
    Iso iso = TileIso(s, 1);
    Canvas cv(iso.Width(), iso.h);
    FillBox(cv, iso, 0, 0, 1, 1, 0, 1, {0, 0, 0}, [&](int face, double u, double v, int) {
        if (face == 2)
            return underground ? SoilColor(u, v, 0, s) : GrassColor(u, v, 0, s);
        return CutFaceColor(face, u, v, s, underground);
    });
    return cv;
}

Canvas WaterBox(int s)
{
    Iso iso = TileIso(s, 1);
    Canvas cv(iso.Width(), iso.h);
    FillBox(cv, iso, 0, 0, 1, 1, 0, 1, {0, 0, 0}, [&](int face, double u, double v, int) {
        if (face == 2)
            return WaterColor(u, v, WATER, s);
        int k = static_cast<int>(std::floor(v * 4 * s + u * 2)) + (face == 1 ? 3 : 0);
        return WATER_FLOW + ((k % 8) + 8) % 8;
    });
    return cv;
}

Canvas Slope(int code, int s, bool underground)
{
    int mask = SlopeCorners(code);
    Iso iso = TileIso(s, mask ? 1 : 0);
    Canvas cv(iso.Width(), iso.h);
    FillCutFaces(cv, iso, CornersOf(mask), underground);
    FillSurface(cv, iso, CornersOf(mask), [&](double r, double c, int shade) {
        return underground ? SoilColor(r, c, shade, s) : GrassColor(r, c, shade, s);
    });
    return cv;
}

// A flat diamond with a per-pixel colour rule.
Canvas FlatTile(int s, const std::function<int(double r, double c, int x, int y)>& color)
{
    Iso iso = TileIso(s, 0);
    Canvas cv(iso.Width(), iso.h);
    FillSurface(cv, iso, {}, [&](double r, double c, int) {
        return color(r, c, static_cast<int>(std::floor(r * 8 * s)), static_cast<int>(std::floor(c * 8 * s)));
    });
    return cv;
}

int ZoneTint(int zone)
{
    static const int kTint[10] = {GRASS, TINT, TINT, TINT + 1, TINT + 1, TINT + 2, TINT + 2, TINT + 3, GREY + 7, TINT + 4};
    return kTint[zone];
}

// A low coloured block: the zone markers, and the building markers of the
// underground view, which are placed by their top like the underground
// ground and so keep exactly its flat tile's height.
Canvas Marker(int s, int top, int side, bool underground)
{
    const double lo = underground ? 0.3 : 0.2, hi = 1 - lo, height = underground ? 0.3 : 0.35;
    Iso iso = TileIso(s, underground ? 0 : height + 0.2);
    Canvas cv(iso.Width(), iso.h);
    if (underground)
        FillSurface(cv, iso, {}, [&](double r, double c, int) { return SoilColor(r, c, 0, s); });
    else
        FillSurface(cv, iso, {}, [&](double r, double c, int) { return GrassColor(r, c, 0, s); });
    FillBox(cv, iso, lo, lo, hi, hi, 0, height, {top, side, side + 1}, [&](int face, double u, double v, int base) {
        if (face == 2 && (u < lo + 0.07 || u > hi - 0.07 || v < lo + 0.07 || v > hi - 0.07))
            return base == top ? WHITE : base;
        return base;
    });
    return cv;
}

Canvas Arrow(int s, int fill, bool up)
{
    Canvas cv = FlatTile(s, [&](double, double, int, int) { return fill; });
    Iso iso = TileIso(s, 0);
    // An arrow in screen space over the diamond's middle.
    double cx = iso.Width() / 2.0, cy = iso.h - 2.0 * s;
    double a = up ? -1 : 1;
    FillPolygon(cv, {{cx, cy + a * 1.6 * s}, {cx + 2.2 * s, cy}, {cx + 0.8 * s, cy}, {cx + 0.8 * s, cy - a * 1.4 * s},
                     {cx - 0.8 * s, cy - a * 1.4 * s}, {cx - 0.8 * s, cy}, {cx - 2.2 * s, cy}},
                [&](double, double) { return WHITE; });
    return cv;
}

} // namespace

void AddGroundArt(SpriteSet& out, int z)
{
    const int s = 1 << z;
    // 256-268 land by slope code, 269 the lifted tile (also the front face
    // of land stacked at the map's front edges).
    for (int code = 0; code <= 12; ++code)
        Put(out, 256 + code, z, Slope(code, s, false));
    Put(out, 269, z, LandBox(s, false));
    // 270 open water, 271-282 water with land on the sides of shapes 1-12,
    // 283 a pond, 284 falling water (waterfall and the front face of
    // water), 285-290 channels and dead ends (shapes 16-21).
    Put(out, 270, z, WaterTile(0, s));
    for (int shape = 1; shape <= 13; ++shape)
        Put(out, 270 + shape, z, WaterTile(shape, s));
    Put(out, 284, z, WaterBox(s));
    for (int shape = 16; shape <= 21; ++shape)
        Put(out, 269 + shape, z, WaterTile(shape, s));
    // 291-299 empty zoned lots by zone code: tinted land marked out in
    // pale concrete, lighter than any road; dense zones get a solid border
    // and a dotted ring inside it, light zones a dotted border.
    for (int zone = 1; zone <= 9; ++zone) {
        const bool dense = zone == 2 || zone == 4 || zone == 6;
        const int tint = ZoneTint(zone);
        const double line = 0.05 + 0.04 / s;
        Put(out, 290 + zone, z, FlatTile(s, [&](double r, double c, int x, int y) {
                double e = std::min({r, c, 1 - r, 1 - c});
                bool dot = ((x + y) / std::max(1, s)) % 2 == 0;
                if (e < line)
                    return (dense || dot) ? CONCRETE : tint;
                if (dense && e > 2.5 * line && e < 3.5 * line && dot)
                    return CONCRETE;
                return Noise(x, y, 5) == 0 ? GRASS + 4 : tint;
            }));
    }
    // 300-304 zone markers by kind: residential (also "powered" and
    // "watered" of the overlays), commercial, industrial, none (also "not
    // powered"), special.
    const int markerTop[5] = {244, BLUE + 3, YELLOW + 2, 243, 245};
    const int markerSide[5] = {TREE + 4, BLUE + 5, YELLOW + 6, RED + 8, PURPLE + 2};
    for (int k = 0; k < 5; ++k)
        Put(out, 300 + k, z, Marker(s, markerTop[k], markerSide[k], false));
    // 305-318 underground ground by slope code, 318 the lifted tile.
    for (int code = 0; code <= 12; ++code)
        Put(out, 305 + code, z, Slope(code, s, true));
    Put(out, 318, z, LandBox(s, true));
    // 354-358 building markers of the underground view.
    for (int k = 0; k < 5; ++k)
        out[354 + k + 500 * z] = Encode(Marker(s, markerTop[k], markerSide[k], true), "underground marker", false);
    // 468-475 overlay shades from low to high values, 476 / 477 growth
    // rising / falling.
    const int shade[8] = {GRASS + 2, 244, YELLOW, YELLOW + 3, YELLOW + 6, RED + 2, RED + 6, RED + 10};
    for (int k = 0; k < 8; ++k)
        Put(out, 468 + k, z, FlatTile(s, [&](double r, double c, int x, int y) {
                if (std::min({r, c, 1 - r, 1 - c}) < 0.06)
                    return WIRE;
                return (k >= 4 && (x + y) % (12 - k) == 0) ? RED + 11 : shade[k];
                (void)r, (void)c;
            }));
    Put(out, 476, z, Arrow(s, TREE + 3, true));
    Put(out, 477, z, Arrow(s, RED + 6, false));
}
