// Moving things: planes, helicopters, ships, boats, trains, the bulldozer,
// the emergency unit markers and the military aircraft. Each craft is a small
// model in its own coordinates (u forward, v to the side, w up, in tiles
// and altitude units) turned to the heading of its frame and projected
// like the tiles, so its size and slant match the map at every zoom.
#include "art.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using namespace pal;
using Pts2 = std::vector<std::pair<double, double>>;

void Put(SpriteSet& out, int id, int zoom, const Canvas& cv, bool cropTop = true)
{
    out[id + 500 * zoom] = Encode(cv, "sprite " + std::to_string(id) + " zoom " + std::to_string(zoom), cropTop);
}

// Ground directions of the five heading frames: up, up-right, right,
// down-right and down on the screen.
const double kFrameDir[5][2] = {{-1, -1}, {0, -1}, {1, -1}, {1, 0}, {1, 1}};

class Model {
public:
    Model(int w, int h, int s, double cx, double cy, double fr, double fc, double slope = 0)
        : m_cv(w, h), m_s(s), m_cx(cx), m_cy(cy), m_slope(slope)
    {
        const double len = std::hypot(fr, fc);
        m_fr = fr / len, m_fc = fc / len;
    }
    static Model Frame(int w, int h, int s, double cx, double cy, int frame, double slope = 0)
    {
        return Model(w, h, s, cx, cy, kFrameDir[frame][0], kFrameDir[frame][1], slope);
    }

    std::pair<double, double> P(double u, double v, double w) const
    {
        const double r = u * m_fr - v * m_fc, c = u * m_fc + v * m_fr;
        const double z = w + u * m_slope;
        return {m_cx + (r - c) * 4 * m_s, m_cy + (r + c) * 2 * m_s - z * 3 * m_s};
    }
    // A flat polygon of (u, v) points at height w.
    void Flat(const Pts2& uv, double w, int color)
    {
        std::vector<std::pair<double, double>> pts;
        for (auto [u, v] : uv)
            pts.push_back(P(u, v, w));
        FillPolygon(m_cv, pts, [color](double, double) { return color; });
    }
    // A polygon standing upright along the model's axis (v fixed), points (u, w).
    void Upright(const Pts2& uw, double v, int color)
    {
        std::vector<std::pair<double, double>> pts;
        for (auto [u, w] : uw)
            pts.push_back(P(u, v, w));
        FillPolygon(m_cv, pts, [color](double, double) { return color; });
    }
    // A solid of the outline from w0 to w1: sides in `side`, top in `top`.
    void Solid(const Pts2& uv, double w0, double w1, int side, int top)
    {
        const int steps = std::max(1, static_cast<int>(std::ceil((w1 - w0) * 3 * m_s)));
        for (int i = 0; i < steps; ++i)
            Flat(uv, w0 + (w1 - w0) * i / steps, side);
        Flat(uv, w1, top);
    }
    void Line(double u0, double v0, double w0, double u1, double v1, double w1, int color)
    {
        auto [xa, ya] = P(u0, v0, w0);
        auto [xb, yb] = P(u1, v1, w1);
        DrawLine(m_cv, xa, ya, xb, yb, color);
    }
    void Dot(double u, double v, double w, int color)
    {
        auto [x, y] = P(u, v, w);
        m_cv.Set(static_cast<int>(x), static_cast<int>(y), color);
    }
    // True when the model's side v > 0 faces the viewer.
    bool RightSideFront() const { return -m_fc + m_fr > 0; }
    Canvas& cv() { return m_cv; }

private:
    Canvas m_cv;
    int m_s;
    double m_cx, m_cy, m_fr = 1, m_fc = 0, m_slope;
};

Pts2 Mirror(const Pts2& half)
{
    Pts2 all = half;
    for (auto it = half.rbegin(); it != half.rend(); ++it)
        if (std::fabs(it->second) > 1e-9)
            all.push_back({it->first, -it->second});
    return all;
}

Canvas Airplane(int frame, int s)
{
    Model m = Model::Frame(16 * s, 12 * s, s, 8 * s, 6.5 * s, frame);
    for (double side : {-1.0, 1.0}) {
        m.Flat({{0.35, 0.1 * side}, {-0.25, 1.2 * side}, {-0.45, 1.2 * side}, {-0.25, 0.1 * side}}, 0, GREY + 4);
        m.Flat({{-0.9, 0.08 * side}, {-1.2, 0.45 * side}, {-1.3, 0.45 * side}, {-1.22, 0.08 * side}}, 0, GREY + 4);
        m.Dot(-0.4, 1.15 * side, 0, side > 0 ? BLINK + 2 : BLINK);
    }
    m.Solid(Mirror({{1.3, 0}, {1.15, 0.11}, {-1.1, 0.11}, {-1.3, 0.04}}), -0.15, 0.15, GREY + 3, WHITE);
    m.Flat(Mirror({{1.2, 0}, {1.08, 0.07}, {0.95, 0.07}}), 0.16, BLUE + 5);
    m.Upright({{-0.9, 0.1}, {-1.3, 0.1}, {-1.32, 0.75}, {-1.18, 0.75}}, 0, RED + 4);
    return m.cv();
}

Canvas MilitaryJet(int s)
{
    Model m(16 * s, 10 * s, s, 8 * s, 5.5 * s, 1, -1);
    m.Flat(Mirror({{0.5, 0.1}, {-0.5, 0.95}, {-0.75, 0.95}, {-0.6, 0.1}}), 0, GREY + 9);
    m.Solid(Mirror({{1.25, 0}, {0.9, 0.1}, {-1.0, 0.12}, {-1.1, 0.06}}), -0.1, 0.15, GREY + 10, TINT + 3);
    m.Flat(Mirror({{0.95, 0}, {0.75, 0.06}, {0.45, 0.06}}), 0.16, BLUE + 6);
    m.Upright({{-0.55, 0.1}, {-1.05, 0.1}, {-1.1, 0.8}, {-0.95, 0.8}}, 0, GREY + 8);
    m.Dot(-1.1, 0, 0, FLAME + 1);
    return m.cv();
}

Canvas Helicopter(int frame, int s)
{
    Model m = Model::Frame(16 * s, 12 * s, s, 8 * s, 8 * s, frame);
    for (double side : {-0.22, 0.22})
        m.Line(0.35, side, -0.35, -0.35, side, -0.35, GREY + 10);
    m.Solid(Mirror({{-0.3, 0.05}, {-1.0, 0.04}}), 0.0, 0.2, YELLOW + 5, YELLOW + 4);
    m.Upright({{-0.9, 0.15}, {-1.05, 0.15}, {-1.1, 0.7}, {-0.98, 0.7}}, 0, YELLOW + 5);
    m.Solid(Mirror({{0.5, 0}, {0.42, 0.18}, {0.1, 0.25}, {-0.35, 0.2}, {-0.45, 0.06}}), -0.25, 0.45, YELLOW + 4, YELLOW + 2);
    m.Flat(Mirror({{0.5, 0}, {0.42, 0.16}, {0.25, 0.2}}), 0.2, BLUE + 4);
    m.Line(0, 0, 0.45, 0, 0, 0.7, GREY + 10);
    m.Line(-0.7, -0.7, 0.7, 0.7, 0.7, 0.7, GREY + 12);
    m.Line(-0.7, 0.7, 0.7, 0.7, -0.7, 0.7, GREY + 12);
    m.Dot(-1.05, 0, 0.7, BLINK);
    return m.cv();
}

Canvas Ship(int frame, int s)
{
    Model m = Model::Frame(30 * s, 14 * s, s, 15 * s, 8.5 * s, frame);
    const Pts2 hull = Mirror({{1.5, 0}, {1.1, 0.38}, {-1.35, 0.38}, {-1.5, 0.28}});
    m.Solid(hull, 0, 0.5, RED + 8, GREY + 8);
    m.Flat(hull, 0, RED + 9);
    m.Solid(hull, 0.5, 0.55, GREY + 11, GREY + 8);
    // Rows of containers, then the bridge and the funnel at the stern.
    for (int i = 0; i < 4; ++i) {
        const double u = 0.9 - 0.5 * i;
        const int color = HUE + 3 * ((i * 4 + frame) % HUES) + 1;
        m.Solid({{u, -0.28}, {u, 0.28}, {u - 0.42, 0.28}, {u - 0.42, -0.28}}, 0.55, 0.95, color + 1, color);
    }
    m.Solid({{-1.0, -0.32}, {-1.0, 0.32}, {-1.35, 0.32}, {-1.35, -0.32}}, 0.55, 1.35, GREY + 3, WHITE);
    m.Solid({{-1.0, -0.32}, {-1.0, 0.32}, {-1.08, 0.32}, {-1.08, -0.32}}, 1.0, 1.15, BLUE + 6, BLUE + 6);
    m.Solid({{-1.2, -0.08}, {-1.2, 0.08}, {-1.32, 0.08}, {-1.32, -0.08}}, 1.35, 1.7, RED + 5, GREY + 12);
    m.Dot(1.45, 0, 0.6, BLINK + 2);
    return m.cv();
}

Canvas Boat(int frame, int s, bool sinking)
{
    Model m(12 * s, 8 * s, s, 6 * s, 6.4 * s, frame ? 1 : 0, frame ? 0 : -1, sinking ? 0.45 : 0);
    const Pts2 hull = Mirror({{0.55, 0}, {0.3, 0.16}, {-0.45, 0.15}, {-0.5, 0.08}});
    if (sinking) {
        m.Solid(hull, -0.4, 0.2, GREY + 9, GREY + 6);
        m.Line(0.0, 0, 0.2, -0.3, 0.3, 1.3, POLE);
        m.Flat({{0.9, -0.6}, {0.9, 0.6}, {-0.9, 0.6}, {-0.9, -0.6}}, -0.2, -1);
        for (int i = 0; i < 5; ++i)
            m.Dot(-0.6 + 0.3 * i, (i % 2 ? 0.3 : -0.3), -0.2 - 0.45 * (-0.6 + 0.3 * i), WATER_FLOW + 7);
        return m.cv();
    }
    m.Solid(hull, 0, 0.25, BLUE + 5, WHITE);
    m.Flat(Mirror({{0.1, 0}, {0.0, 0.1}, {-0.3, 0.1}}), 0.26, EARTH + 4);
    m.Line(0.1, 0, 0.25, 0.1, 0, 1.6, POLE);
    m.Upright({{0.08, 0.35}, {0.08, 1.55}, {-0.4, 0.35}}, 0, WHITE);
    m.Upright({{0.14, 0.4}, {0.14, 1.3}, {0.45, 0.4}}, 0, GREY + 2);
    return m.cv();
}

// A train car; frames 0 along the columns, 1 across the screen, 2 down
// the screen, 3 and 4 along the columns on a slope rising ahead and
// behind. The canvas's last row is the tile's front corner.
Canvas TrainCar(int frame, int s)
{
    static const double kDir[5][2] = {{0, -1}, {1, -1}, {1, 1}, {0, -1}, {0, -1}};
    static const double kSlope[5] = {0, 0, 0, 0.9, -0.9};
    const double len = frame == 1 || frame == 2 ? 0.6 : 0.46;
    Model m(12 * s, 12 * s, s, 6 * s, 10 * s, kDir[frame][0], kDir[frame][1], kSlope[frame]);
    const Pts2 body = Mirror({{len, 0.1}, {len, 0.17}, {-len, 0.17}});
    m.Solid(body, 0.1, 0.25, GREY + 12, GREY + 10);
    m.Solid(body, 0.25, 0.75, RED + 5, RED + 4);
    m.Solid(body, 0.45, 0.62, BLUE + 6, RED + 4);
    m.Solid(body, 0.62, 0.8, RED + 5, GREY + 3);
    m.Flat(Mirror({{len * 0.6, 0.08}, {-len * 0.6, 0.08}}), 0.81, GREY + 6);
    return m.cv();
}

// The bulldozer that drives along the bulldozer's strokes: frame 0 heads
// up the columns (up-right on the screen), frame 1 down the rows
// (down-right); the mirror images cover the other two headings. Tracks, a
// yellow body with its cab at the back and the blade in front.
Canvas Bulldozer(int frame, int s)
{
    Model m(12 * s, 10 * s, s, 6 * s, 8 * s, frame ? 1 : 0, frame ? 0 : -1);
    for (double side : {-1.0, 1.0})
        m.Solid({{0.3, 0.12 * side}, {0.3, 0.22 * side}, {-0.3, 0.22 * side}, {-0.3, 0.12 * side}}, 0, 0.22,
                GREY + 13, GREY + 11);
    m.Solid(Mirror({{0.24, 0}, {0.24, 0.15}, {-0.3, 0.15}}), 0.22, 0.5, YELLOW + 4, YELLOW + 2);
    m.Solid(Mirror({{-0.02, 0}, {-0.02, 0.12}, {-0.26, 0.12}}), 0.5, 0.95, YELLOW + 4, YELLOW + 3);
    m.Flat(Mirror({{-0.04, 0}, {-0.04, 0.1}, {-0.12, 0.1}}), 0.8, BLUE + 6);
    m.Line(0.18, 0.08, 0.5, 0.18, 0.08, 0.8, GREY + 12);
    m.Solid(Mirror({{0.42, 0}, {0.42, 0.26}, {0.36, 0.26}}), 0, 0.36, GREY + 8, GREY + 5);
    return m.cv();
}

// Emergency unit markers: a shield on a post, standing on the tile's
// centre (the canvas keeps two tile steps below the post's foot).
Canvas Marker(int s, int fill, int edge, int mark)
{
    Canvas cv(8 * s, 14 * s);
    const double cx = cv.w / 2.0, foot = cv.h - 2.0 * s;
    DrawLine(cv, cx - 0.5, foot - 1, cx - 0.5, foot - 5.5 * s, POLE);
    const double top = 1.0 * s, w = 3.4 * s, h = 7.0 * s;
    FillPolygon(cv, {{cx - w, top}, {cx + w, top}, {cx + w, top + h * 0.55}, {cx, top + h}, {cx - w, top + h * 0.55}},
                [&](double x, double y) {
                    const double dx = std::fabs(x - cx), t = (y - top) / h;
                    if (dx > w - 0.9 * std::max(1, s / 2) || t < 0.08)
                        return edge;
                    // A five-pointed star in the middle.
                    const double sx = (x - cx) / (w * 0.75), sy = (y - top - h * 0.42) / (w * 0.75);
                    const double a = std::atan2(sy, sx), r = std::hypot(sx, sy);
                    const double k = std::cos(5 * (a + 1.5708)) * 0.5 + 0.5;
                    return r < 0.38 + 0.4 * k ? mark : fill;
                });
    return cv;
}

} // namespace

void AddMovingThingArt(SpriteSet& out, int z)
{
    const int s = 1 << z;
    for (int f = 0; f < 5; ++f) {
        Put(out, 359 + f, z, Airplane(f, s));
        Put(out, 364 + f, z, Helicopter(f, s));
        Put(out, 369 + f, z, Ship(f, s));
        Put(out, 374 + f, z, TrainCar(f, s), false);
    }
    Put(out, 379, z, Boat(0, s, true));
    Put(out, 380, z, Boat(0, s, false));
    Put(out, 381, z, Boat(1, s, false));
    Put(out, 382, z, Marker(s, BLUE + 6, WHITE, WHITE), false);
    Put(out, 383, z, Marker(s, RED + 5, WHITE, YELLOW + 1), false);
    Put(out, 384, z, Marker(s, TINT + 3, GREY + 10, YELLOW + 2), false);
    Put(out, 390, z, Bulldozer(0, s));
    Put(out, 391, z, Bulldozer(1, s));
    Put(out, 495, z, MilitaryJet(s));
    AddMonsterArt(out, z);
}
