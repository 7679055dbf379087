/*
 * Draws buildings in a slanted view onto a canvas, from boxes, roofs, round bodies and small
 * details placed by row, column and altitude. Flat-sided shapes are projected by Lot::Poly and
 * filled by FillPts, while round ones are stacked by Revolve as thin discs. Nothing keeps depth: a
 * later shape simply paints over an earlier one, so callers must draw the ground first, then work
 * from back to front and from bottom to top. Colour callbacks may return a negative value to leave
 * a pixel alone.
 */
#include "building_kit.h"

#include <algorithm>
#include <cmath>

namespace bk {

namespace {

// A step in row or column moves 4 pixels across and 2 down per scale unit, so a circle's widest
// reach is 4 and 2 times the square root of 2.
constexpr double kRx = 5.657; // screen half width of a one-tile radius, per zoom scale
constexpr double kRy = 2.828;

// Using floor keeps the result in 0 to 1 for negative input too: -0.25 gives 0.75. Pixel centres
// at a face's edge can map slightly below zero.
double Frac(double v) { return v - std::floor(v); }

// Even-odd polygon fill over the polygon's bounding rows and columns only.
void FillPts(Canvas& cv, const std::vector<std::pair<double, double>>& pts,
             const std::function<int(double x, double y)>& color)
{
    if (pts.size() < 3)
        return;
    double minY = pts[0].second, maxY = minY;
    for (auto& p : pts)
        minY = std::min(minY, p.second), maxY = std::max(maxY, p.second);
    const int y0 = std::max(0, static_cast<int>(std::floor(minY))), y1 = std::min(cv.h - 1, static_cast<int>(std::ceil(maxY)));
    std::vector<double> xs;
    for (int y = y0; y <= y1; ++y) {
        const double Y = y + 0.5;
        xs.clear();
        for (size_t i = 0; i < pts.size(); ++i) {
            auto [xa, ya] = pts[i];
            auto [xb, yb] = pts[(i + 1) % pts.size()];
            // The half-open test counts a corner shared by two edges once and skips level edges,
            // which would otherwise divide by zero.
            if ((ya <= Y && yb > Y) || (yb <= Y && ya > Y))
                xs.push_back(xa + (Y - ya) * (xb - xa) / (yb - ya));
        }
        std::sort(xs.begin(), xs.end());
        for (size_t i = 0; i + 1 < xs.size(); i += 2) {
            // Takes the pixels whose centres lie from the left crossing up to, but not including,
            // the right one. Crossings at 2.0 and 5.0 fill pixels 2, 3 and 4, and a neighbour
            // starting at 5.0 begins with pixel 5, so shared edges neither gap nor overlap.
            const int xa = std::max(0, static_cast<int>(std::ceil(xs[i] - 0.5)));
            const int xb = std::min(cv.w - 1, static_cast<int>(std::ceil(xs[i + 1] - 0.5)) - 1);
            for (int x = xa; x <= xb; ++x) {
                int c = color(x + 0.5, Y);
                if (c >= 0)
                    cv.Set(x, y, c);
            }
        }
    }
}

} // namespace

// Gives the side of the square lot in tiles. The tests rely on their order, as each one only sees
// ids the earlier ones let through; note the mix of < and <=, by which 174 is 3 wide and 200 is 1
// wide.
int FootprintOf(int id)
{
    if (id < 140) return 1;
    if (id < 174) return 2;
    if (id < 198) return 3;
    if (id <= 200) return 1;
    if (id <= 207) return 4;
    if (id <= 214) return 3;
    if (id <= 218) return 4;
    if (id <= 234) return 1;
    if (id <= 247) return 2;
    if (id <= 250) return 3;
    return 4;
}

// The canvas holds the ground diamond, the stated height and some headroom. For n = 1, s = 4 and
// height 2 that is 16 + 32 + 8 = 56 rows. m_cv reads m_iso.h, so m_iso has to be declared before
// it in the class.
Lot::Lot(int n, int s, double height, int seed)
    : m_iso{s, n, static_cast<int>(4 * s * n + std::ceil((height + 0.6) * 3 * s) + 2 * s)},
      m_cv(8 * s * n, m_iso.h), m_seed(seed)
{
}

void Lot::Ground(const std::function<int(double r, double c)>& color)
{
    const double n = m_iso.n;
    Poly({{0, 0, 0}, {n, 0, 0}, {n, n, 0}, {0, n, 0}}, [&](double X, double Y) {
        const double s = m_iso.s;
        // Undoes the projection: p is r - c and q is r + c. With n = 1, s = 4 and h = 56, the
        // point (16, 48) gives p = 0 and q = 1, the middle of the tile.
        double p = (X - n * 4 * s) / (4 * s);
        double q = (Y - m_iso.h + 4 * n * s) / (2 * s);
        double c = (q - p) / 2, r = c + p;
        // Pixels on the rim can map just outside the lot. The clamp keeps them in, and below n, so
        // that a callback taking the whole part gets a valid tile.
        return color(std::clamp(r, 0.0, n - 1e-6), std::clamp(c, 0.0, n - 1e-6));
    });
}

void Lot::Flat(double r0, double c0, double r1, double c1, double z, int color)
{
    Poly({{r0, c0, z}, {r1, c0, z}, {r1, c1, z}, {r0, c1, z}}, color);
}

void Lot::Poly(const P3& pts, int color)
{
    Poly(pts, [color](double, double) { return color; });
}

// The callback receives screen coordinates, not lot ones; Ground and Box therefore turn them back
// into positions themselves.
void Lot::Poly(const P3& pts, const std::function<int(double x, double y)>& color)
{
    std::vector<std::pair<double, double>> sp;
    for (auto& p : pts)
        sp.push_back(At(p[0], p[1], p[2]));
    FillPts(m_cv, sp, color);
}

void Lot::Line(double r0, double c0, double z0, double r1, double c1, double z1, int color)
{
    auto [xa, ya] = At(r0, c0, z0);
    auto [xb, yb] = At(r1, c1, z1);
    // The lot's front corner projects to Y = h, one past the last row, so lines are lifted half a
    // pixel.
    DrawLine(m_cv, xa, ya - 0.5, xb, yb - 0.5, color);
}

// The block is centred on the point sideways but sits above it. Size 2 at screen point (10.4,
// 20.7) covers columns 9 and 10 and rows 18 and 19.
void Lot::Dot(double r, double c, double z, int color, int size)
{
    auto [x, y] = At(r, c, z);
    for (int dy = 0; dy < size; ++dy)
        for (int dx = 0; dx < size; ++dx)
            m_cv.Set(static_cast<int>(std::floor(x)) - size / 2 + dx, static_cast<int>(std::floor(y)) - size + dy, color);
}

// Paints only the two upright faces turned to the viewer and the top. The facade callback picks
// wall, shop front or window from u, the distance along the face, and v, the height above z0. A
// null win gives plain walls, and a negative roof keeps m.top.
void Lot::Box(double r0, double c0, double r1, double c1, double z0, double z1, Mat m, const Windows* win, int roof)
{
    const double s = m_iso.s, n = m_iso.n;
    const int h = m_iso.h;
    auto facade = [&](int face, double u, double v, int base) {
        if (!win)
            return base;
        const Windows& w = *win;
        if (v < w.plinth) {
            if (w.shop && v > 0.12 && v < w.plinth * 0.85 && Frac(u * w.perTile) > 0.15)
                return w.shopColor;
            return base;
        }
        const double vv = (v - w.plinth) * w.rows;
        if ((z1 - z0) - v < 0.2)
            return base; // a band of wall under the roof
        const double fu = Frac(u * w.perTile), fv = Frac(vv);
        // Centres the pane in its cell. With wx = 0.5 the glass spans 0.25 to 0.75 of the cell's
        // width and the rest is wall.
        if (fu < (1 - w.wx) / 2 || fu >= (1 + w.wx) / 2 || fv < (1 - w.wy) / 2 || fv >= (1 + w.wy) / 2)
            return base;
        const int col = static_cast<int>(std::floor(u * w.perTile)), row = static_cast<int>(std::floor(vv));
        // Noise gets the cell's column and row, not the pixel, so a whole pane has one colour. The
        // offset of 97 gives the two faces different lit windows.
        if (Noise(col + face * 97, row, 16, m_seed) < w.lit)
            return pal::YELLOW + (Noise(col, row, 2, m_seed + 1) ? 0 : 1);
        return face == 0 ? w.glass : w.glass + 1;
    };
    // Left face: the column side (c = c1), u along the rows.
    Poly({{r0, c1, z0}, {r1, c1, z0}, {r1, c1, z1}, {r0, c1, z1}}, [&](double X, double Y) {
        // On this face c is fixed, so X alone gives r, and the distance above the ground line
        // gives z. With n = 1, s = 4, h = 56 and c1 = 1, the point (8, 40) gives r = 0.5, a ground
        // line at 52 and z = 1.
        double r = (X - n * 4 * s) / (4 * s) + c1;
        double z = (h - (2.0 * n - r - c1) * 2 * s - Y) / (3 * s);
        return facade(0, r - r0, z - z0, m.left);
    });
    // Right face: the row side (r = r1), u along the columns.
    Poly({{r1, c0, z0}, {r1, c1, z0}, {r1, c1, z1}, {r1, c0, z1}}, [&](double X, double Y) {
        double c = r1 - (X - n * 4 * s) / (4 * s);
        double z = (h - (2.0 * n - r1 - c) * 2 * s - Y) / (3 * s);
        // Measured from the front corner, so that u grows from left to right on the screen as it
        // does on the left face.
        return facade(1, c1 - c, z - z0, m.right);
    });
    Flat(r0, c0, r1, c1, z1, roof >= 0 ? roof : m.top);
}

// The far slope is drawn first. Once the rise exceeds two thirds of the width it faces away from
// the viewer, and the near slope and end wall must cover it.
void Lot::Gable(double r0, double c0, double r1, double c1, double z0, double z1, bool alongRows, Mat roof, Mat wall)
{
    if (alongRows) {
        const double cm = (c0 + c1) / 2;
        Poly({{r0, c0, z0}, {r1, c0, z0}, {r1, cm, z1}, {r0, cm, z1}}, roof.top);
        Poly({{r0, c1, z0}, {r1, c1, z0}, {r1, cm, z1}, {r0, cm, z1}}, roof.left);
        Poly({{r1, c0, z0}, {r1, c1, z0}, {r1, cm, z1}}, wall.right);
        Line(r0, c1, z0, r1, c1, z0, roof.right);
    } else {
        const double rm = (r0 + r1) / 2;
        Poly({{r0, c0, z0}, {r0, c1, z0}, {rm, c1, z1}, {rm, c0, z1}}, roof.top);
        Poly({{r1, c0, z0}, {r1, c1, z0}, {rm, c1, z1}, {rm, c0, z1}}, roof.right);
        Poly({{r0, c1, z0}, {r1, c1, z0}, {rm, c1, z1}}, wall.left);
        Line(r1, c0, z0, r1, c1, z0, roof.right + 1);
    }
}

// The ridge follows the longer side and is drawn in by half the shorter one at both ends, so all
// four slopes are equally steep. A 3 by 1 roof has a ridge from 0.5 to 2.5; a square one shrinks
// to a point and becomes a pyramid.
void Lot::Hip(double r0, double c0, double r1, double c1, double z0, double z1, Mat roof)
{
    const double dr = r1 - r0, dc = c1 - c0;
    double ra0, ra1, ca0, ca1;
    if (dr >= dc) {
        ca0 = ca1 = (c0 + c1) / 2;
        ra0 = r0 + dc / 2, ra1 = r1 - dc / 2;
    } else {
        ra0 = ra1 = (r0 + r1) / 2;
        ca0 = c0 + dr / 2, ca1 = c1 - dr / 2;
    }
    Poly({{r0, c0, z0}, {r1, c0, z0}, {ra1, ca0, z1}, {ra0, ca0, z1}}, roof.top);     // column - 1 side
    Poly({{r0, c0, z0}, {r0, c1, z0}, {ra0, ca1, z1}, {ra0, ca0, z1}}, roof.top);     // row - 1 side
    Poly({{r0, c1, z0}, {r1, c1, z0}, {ra1, ca1, z1}, {ra0, ca1, z1}}, roof.left);    // column + 1 side
    Poly({{r1, c0, z0}, {r1, c1, z0}, {ra1, ca1, z1}, {ra1, ca0, z1}}, roof.right);   // row + 1 side
}

// Teeth run towards larger rows, so each one is painted over the tooth behind it. Rows 0 to 2 with
// k = 4 put the glazing at 0.5, 1, 1.5 and 2.
void Lot::SawTooth(double r0, double c0, double r1, double c1, double z0, double z1, int k, Mat roof, int glass)
{
    const double step = (r1 - r0) / k;
    for (int i = 0; i < k; ++i) {
        const double a = r0 + i * step, b = a + step;
        // A sloping roof rising towards b, with a glazed upright face at b.
        Poly({{a, c0, z0}, {a, c1, z0}, {b, c1, z1}, {b, c0, z1}}, roof.top);
        Poly({{b, c0, z0}, {b, c1, z0}, {b, c1, z1}, {b, c0, z1}}, glass);
        Poly({{a, c1, z0}, {b, c1, z0}, {b, c1, z1}}, roof.left);
    }
}

// Stacks discs from z0 to z1, about one per pixel row, each hiding most of the one below so that
// only its rim remains as the side. t runs from 0 at the bottom to 1 at the top. A radius of zero
// or less skips the disc, so a shape that tapers to a point shows no top colour.
void Lot::Revolve(double r, double c, double z0, double z1, const std::function<double(double t)>& radius,
                  const std::function<int(int k, double t)>& shade)
{
    const double s = m_iso.s;
    // At least one step, so that a body without height does not divide by zero.
    const int steps = std::max(1, static_cast<int>(std::ceil((z1 - z0) * 3 * s)));
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        const double rad = radius(t);
        if (rad <= 0)
            continue;
        const double rx = kRx * s * rad, ry = std::max(0.5, kRy * s * rad);
        auto [cx, cy] = At(r, c, z0 + (z1 - z0) * t);
        const bool top = i == steps;
        for (int y = static_cast<int>(std::floor(cy - ry)); y <= static_cast<int>(std::ceil(cy + ry)); ++y)
            for (int x = static_cast<int>(std::floor(cx - rx)); x <= static_cast<int>(std::ceil(cx + rx)); ++x) {
                double dx = (x + 0.5 - cx) / std::max(rx, 0.5), dy = (y + 0.5 - cy) / ry;
                // The extra slack keeps thin poles and chimneys from breaking up. A column centred
                // between two pixels already has dx at -1 and 1, so the plain test would reject
                // any row slightly off centre.
                if (dx * dx + dy * dy > 1.0 + (rx < 1.5 ? 0.6 : 0.0))
                    continue;
                // Splits the side into four upright bands from left to right; the last disc passes
                // -1 instead, to mark the top surface.
                int k = dx < -0.35 ? 0 : dx < 0.15 ? 1 : dx < 0.6 ? 2 : 3;
                int col = top ? shade(-1, t) : shade(k, t);
                if (col >= 0)
                    m_cv.Set(x, y, col);
            }
    }
}

void Lot::Cylinder(double r, double c, double rad, double z0, double z1, Mat m, int topColor)
{
    Revolve(r, c, z0, z1, [rad](double) { return rad; }, [&](int k, double) {
        if (k < 0)
            return topColor;
        // The rightmost band uses the entry after m.right, so that entry should be a shade of the
        // same material.
        return k == 0 ? m.top : k == 1 ? m.left : k == 2 ? m.right : m.right + 1;
    });
}

void Lot::Sphere(double r, double c, double z, double rad, Mat m)
{
    const double hz = rad * kRx / 3.0; // half height in altitude units so it looks round
    // The small addition keeps the radius above zero at both poles, where Revolve would otherwise
    // skip the disc and with it the cap. The inner max guards the root against a tiny negative
    // from rounding.
    Revolve(r, c, z - hz, z + hz, [rad](double t) { return rad * std::sqrt(std::max(0.0, 1 - (2 * t - 1) * (2 * t - 1))) + 0.02; },
            [&](int k, double t) {
                if (k < 0 || t > 0.8)
                    return m.top;
                return k <= 1 ? m.top : k == 2 ? m.left : m.right;
            });
}

void Lot::Tree(double r, double c, double size, int tone)
{
    const double s = m_iso.s;
    auto [x, y] = At(r, c, 0);
    DrawLine(m_cv, x, y - 0.5, x, y - 0.5 - size * s * 1.2, pal::TRUNK);
    // The crown's centre is 2.2 size units up and its half height 1.4, so it starts near 0.8,
    // while the trunk reaches 1.2: the two overlap without a gap.
    const double rx = size * s * 1.2 + 0.4, ry = size * s * 1.4 + 0.4, cy = y - size * s * 2.2;
    for (int py = static_cast<int>(cy - ry); py <= static_cast<int>(cy + ry); ++py)
        for (int px = static_cast<int>(x - rx); px <= static_cast<int>(x + rx); ++px) {
            double dx = (px + 0.5 - x) / rx, dy = (py + 0.5 - cy) / ry;
            if (dx * dx + dy * dy > 1)
                continue;
            int k = 1 + tone + static_cast<int>(std::lround((dx + dy) * 2.2)) + (Noise(px, py, 5, m_seed) == 0 ? 1 : 0);
            m_cv.Set(px, py, pal::TREE + std::clamp(k, 0, 7));
        }
}

// Three puffs drift up and to the right, growing from 0.7 to 1.2 times the size. Their colours lie
// three entries apart in the smoke cycle group. phase must not be negative, or the remainder could
// point below the group.
void Lot::Smoke(double r, double c, double z, double size, int phase)
{
    const double s = m_iso.s;
    auto [x, y] = At(r, c, z);
    for (int i = 0; i < 3; ++i) {
        const double px = x + i * size * s * 0.9, py = y - i * size * s * 1.3 - size * s, rad = size * s * (0.7 + 0.25 * i) + 0.3;
        for (int yy = static_cast<int>(py - rad); yy <= static_cast<int>(py + rad); ++yy)
            for (int xx = static_cast<int>(px - rad); xx <= static_cast<int>(px + rad); ++xx) {
                double dx = xx + 0.5 - px, dy = yy + 0.5 - py;
                if (dx * dx + dy * dy <= rad * rad)
                    m_cv.Set(xx, yy, pal::SMOKE + (phase + i * 3 + (dx + dy > 0 ? 2 : 0)) % 8);
            }
    }
}

// pair counts the blinking pairs from 0, and the dot uses the lit entry of the pair: 2 is white.
void Lot::Beacon(double r, double c, double z, int pair)
{
    Dot(r, c, z, pal::BLINK + 2 * pair, m_iso.s >= 4 ? 2 : 1);
}

void Lot::Cars(double r, double c0, double c1, int seed)
{
    const double s = m_iso.s;
    // Parking slots lie 0.3 apart with cars 0.2 wide. From 0 to 1 there are slots at 0, 0.3 and
    // 0.6, since one at 0.9 would stick out; some stay empty, as Noise decides.
    for (double c = c0; c + 0.22 <= c1; c += 0.3) {
        if (Noise(static_cast<int>(c * 10), static_cast<int>(r * 10), 4, seed) == 0)
            continue;
        const int color = pal::CAR + Noise(static_cast<int>(c * 10), seed, 4, 3);
        Box(r, c, r + 0.35, c + 0.2, 0, s > 1 ? 0.35 : 0.3, Mat{color, color, color});
    }
}

} // namespace bk
