// Rubble, waste, trees and parks; disaster marks, fire, explosions,
// the tornado.
#include "art.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using namespace pal;

// The key packs id and zoom together, so ids must stay below 500: id 499 at zoom 1 is 999, and
// 1000 already belongs to zoom 2.
void Put(SpriteSet& out, int id, int zoom, const Canvas& cv)
{
    out[id + 500 * zoom] = Encode(cv, "sprite " + std::to_string(id) + " zoom " + std::to_string(zoom));
}

using Pts = std::vector<std::pair<double, double>>;

void Poly(Canvas& cv, const Pts& p, int color)
{
    FillPolygon(cv, p, [color](double, double) { return color; });
}

// Tests every pixel centre of the canvas and hands col the offset scaled by the radii, so dx and
// dy run from -1 to 1. A negative result from col leaves the pixel as it was.
void Ellipse(Canvas& cv, double cx, double cy, double rx, double ry, const std::function<int(double, double)>& col)
{
    for (int y = 0; y < cv.h; ++y)
        for (int x = 0; x < cv.w; ++x) {
            double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            if (dx * dx + dy * dy <= 1) {
                int c = col(dx, dy);
                if (c >= 0)
                    cv.Set(x, y, c);
            }
        }
}

// A tree: a trunk and a shaded crown, its foot at (x, y).
void Tree(Canvas& cv, double x, double y, double size, int tone)
{
    DrawLine(cv, x, y, x, y - size * 0.5, TRUNK);
    Ellipse(cv, x, y - size * 0.85, size * 0.45 + 0.5, size * 0.55 + 0.5, [&](double dx, double dy) {
        // The TREE ramp runs from light to dark, so adding dx + dy darkens the lower right. At
        // tone 0 the upper left edge reaches -1, which the clamp brings back into the ramp.
        int k = 2 + tone + static_cast<int>(std::lround((dx + dy) * 2.2));
        return TREE + std::clamp(k, 0, 7);
    });
}

// The tile diamond takes 8s by 4s pixels, and each unit of altitude adds 3s rows above it. With s
// = 4 and 0.6 extra units that is 32 by 23, the fraction being dropped.
Canvas TileCanvas(int s, double extraUnits)
{
    return Canvas(8 * s, static_cast<int>(4 * s + extraUnits * 3 * s));
}

// Screen point of a tile position (r, c) on a single-tile canvas.
std::pair<double, double> At(const Canvas& cv, int s, double r, double c)
{
    // Must be built from the same scale and canvas height as the picture, or trees would not stand
    // on the ground drawn by FillSurface.
    Iso iso{s, 1, cv.h};
    return {iso.X(r, c), iso.Y(r, c, 0)};
}

Canvas Trees(int count, int s)
{
    Canvas cv = TileCanvas(s, 2.2);
    // Back trees first so the front ones overlap them.
    std::vector<std::pair<double, double>> spots;
    for (int i = 0; i < count; ++i)
        spots.push_back({0.2 + 0.6 * Noise(i, count, 9, 1) / 8.0, 0.2 + 0.6 * Noise(count, i, 9, 2) / 8.0});
    // A larger r + c lies lower on the screen and so nearer the viewer.
    std::sort(spots.begin(), spots.end(), [](auto a, auto b) { return a.first + a.second < b.first + b.second; });
    for (size_t i = 0; i < spots.size(); ++i) {
        auto [x, y] = At(cv, s, spots[i].first, spots[i].second);
        // Size and tone use the index after sorting, so trees next to each other in depth take
        // different tones.
        Tree(cv, x, y - 0.5, s * (3.2 + Noise(static_cast<int>(i), count, 3, 3) * 0.7), static_cast<int>(i % 3));
    }
    return cv;
}

Canvas Rubble(int variant, int s)
{
    Canvas cv = TileCanvas(s, 0.6);
    Iso iso{s, 1, cv.h};
    FillSurface(cv, iso, {}, [&](double r, double c, int) {
        // Multiplying by 8 * s cuts the tile into small cells whose number grows with the zoom,
        // which keeps the speckle fine at larger scales. At s = 4, r = 0.5 falls in cell 16.
        return Noise(static_cast<int>(r * 8 * s), static_cast<int>(c * 8 * s), 4, variant) == 0 ? DIRT_DARK : DIRT;
    });
    // Higher variants are more heavily strewn: variant 0 has three blocks, variant 3 has six.
    for (int i = 0; i < 3 + variant; ++i) {
        double r = 0.15 + 0.6 * Noise(i, variant, 10, 4) / 10.0, c = 0.15 + 0.6 * Noise(variant, i, 10, 5) / 10.0;
        double h = 0.15 + 0.1 * Noise(i, i, 3, variant);
        FillBox(cv, iso, r, c, r + 0.18, c + 0.14, 0, h, {GREY + 5 + i % 3, GREY + 8, EARTH + 9});
    }
    return cv;
}

Canvas Radioactive(int s)
{
    Canvas cv = TileCanvas(s, 0.3);
    Iso iso{s, 1, cv.h};
    // Builds the sign from the distance to the tile centre: a black hub to 0.12, blades to 0.36, a
    // yellow ring to 0.42, and dark earth beyond.
    FillSurface(cv, iso, {}, [&](double r, double c, int) {
        double d = std::hypot(r - 0.5, c - 0.5);
        if (d < 0.12)
            return BLACK;
        if (d < 0.36) {
            double a = std::atan2(r - 0.5, c - 0.5);
            // Shifting the angle by half a turn makes it count up from zero, and dividing by 60
            // degrees gives the sector number. Odd sectors are yellow: an angle of 0.5 falls in
            // sector 3, yellow, and 1.5 in sector 4, black.
            return static_cast<int>(std::floor((a + 3.14159) / (3.14159 / 3))) % 2 ? YELLOW + 1 : BLACK;
        }
        return d < 0.42 ? YELLOW + 1 : DIRT_DARK;
    });
    return cv;
}

Canvas Park(int s)
{
    Canvas cv = TileCanvas(s, 2.0);
    Iso iso{s, 1, cv.h};
    FillSurface(cv, iso, {}, [&](double r, double c, int) {
        // Two paths along the tile's diagonals. The pond below stays just clear of them: its
        // centre is 0.25 from both in these terms, and its radius takes away at most 0.17.
        if (std::fabs(r - c) < 0.07 || std::fabs(r + c - 1) < 0.07)
            return SAND + 1;
        if (std::hypot(r - 0.75, c - 0.5) < 0.12)
            return WATER + static_cast<int>(r * 20) % 8;
        return GRASS + (Noise(static_cast<int>(r * 8 * s), static_cast<int>(c * 8 * s), 2));
    });
    auto [x1, y1] = At(cv, s, 0.25, 0.5);
    Tree(cv, x1, y1, s * 3.0, 0);
    auto [x2, y2] = At(cv, s, 0.5, 0.22);
    Tree(cv, x2, y2, s * 2.6, 1);
    return cv;
}

// Three tongues sway and change height with the phase. In phase 0 their tips lie at 0.15, 0.45 and
// 0.30 of the canvas height. Sway and height repeat after three phases, so phase 3 has the shapes
// of phase 0 in other colours.
Canvas Flame(int s, int phase, double scale)
{
    Canvas cv(static_cast<int>(8 * s * scale), static_cast<int>(11 * s * scale));
    double w = cv.w, h = cv.h;
    for (int k = 0; k < 3; ++k) {
        double cx = w * (0.3 + 0.2 * k) + ((phase + k) % 3 - 1) * 0.6 * s;
        double top = h * (0.15 + 0.15 * ((phase + k * 2) % 3));
        Poly(cv, {{cx - w * 0.22, h}, {cx + w * 0.22, h}, {cx + w * 0.05, top}}, FLAME + (k + phase) % 4);
    }
    // Drawn last to hide the feet of the tongues under one glowing base.
    Ellipse(cv, w / 2, h * 0.82, w * 0.3, h * 0.14, [&](double, double) { return FLAME; });
    return cv;
}

Canvas Explosion(int s, int frame, double scale)
{
    Canvas cv(static_cast<int>(10 * s * scale), static_cast<int>(10 * s * scale));
    // The radius grows from 0.25 to 0.41 of the width over frames 0 to 2. A frame of 4 would pass
    // 0.5 and be cut off by the canvas edge.
    double r = cv.w * (0.25 + 0.08 * frame);
    Ellipse(cv, cv.w / 2.0, cv.h / 2.0, r, r, [&](double dx, double dy) {
        double d = std::sqrt(dx * dx + dy * dy);
        if (d < 0.4)
            return WHITE;
        if (d < 0.7)
            return YELLOW + 1 + frame;
        return Noise(static_cast<int>(dx * 9), static_cast<int>(dy * 9), 3, frame) ? FLAME + 2 : SMOKE + frame;
    });
    return cv;
}

// Puff heights repeat every three variants, but the odd variants are one grey darker, so variant 3
// still differs from variant 0.
Canvas Dust(int s, int variant)
{
    Canvas cv(8 * s, 7 * s);
    for (int k = 0; k < 4; ++k)
        Ellipse(cv, cv.w * (0.25 + 0.17 * k), cv.h * (0.45 + 0.1 * ((k + variant) % 3)), cv.w * 0.22, cv.h * 0.28,
                [&](double dx, double dy) { return GREY + 5 + (dx + dy > 0.3 ? 3 : 0) + (variant % 2); });
    return cv;
}

Canvas Crowd(int s, int variant)
{
    Canvas cv(8 * s, 8 * s);
    for (int k = 0; k < 4; ++k) {
        // Odd figures stand s pixels higher, as if in a second row, and a nonzero variant shifts
        // the whole group half a scale unit to the right.
        double x = cv.w * (0.2 + 0.2 * k) + (variant ? 0.5 * s : 0), y = cv.h - 1.0 - (k % 2) * s;
        DrawLine(cv, x, y, x, y - 3.0 * s, HUE + 3 * ((k + variant * 2) % HUES) + 1);
        Ellipse(cv, x + 0.5, y - 3.6 * s, 0.8 * s, 0.8 * s, [](double, double) { return SKIN; });
        if (k == 1 + variant)
            DrawLine(cv, x, y - 3.0 * s, x + 1.5 * s, y - 5.5 * s, RED + 4);
    }
    return cv;
}

Canvas FloodMark(int s)
{
    Canvas cv = TileCanvas(s, 0.5);
    Iso iso{s, 1, cv.h};
    FillSurface(cv, iso, {}, [&](double r, double c, int) {
        double d = std::hypot(r - 0.5, c - 0.5);
        // Outside the disc -1 leaves the canvas untouched. Inside it d * 16 stays below 8, so the
        // rings use the flow group once from centre to rim and move when it is stepped.
        if (d > 0.48)
            return -1;
        return WATER_FLOW + static_cast<int>(d * 16) % 8;
    });
    return cv;
}

Canvas ToxicCloud(int s)
{
    Canvas cv(10 * s, 8 * s);
    for (int k = 0; k < 3; ++k)
        Ellipse(cv, cv.w * (0.3 + 0.2 * k), cv.h * (0.5 - 0.1 * (k % 2)), cv.w * 0.26, cv.h * 0.36,
                [&](double dx, double dy) { return dx + dy < -0.2 ? 244 : TREE + 3 + k; });
    return cv;
}

Canvas Tornado(int s, int frame)
{
    Canvas cv(10 * s, 20 * s);
    for (int y = 0; y < cv.h; ++y) {
        double t = static_cast<double>(y) / cv.h;
        // Half the width shrinks from 5.1s at the top, slightly more than the canvas holds, to
        // about 0.6s at the ground.
        double half = (1 - t) * cv.w * 0.45 + 0.6 * s;
        double cx = cv.w / 2.0 + std::sin(t * 5 + frame * 2.1) * s * 1.2;
        for (int x = 0; x < cv.w; ++x)
            if (std::fabs(x + 0.5 - cx) < half)
                cv.Set(x, y, SMOKE + ((y / std::max(1, s) + frame * 3 + x / (2 * s)) % 8));
    }
    return cv;
}

Canvas NoPower(int s)
{
    Canvas cv(8 * s, 8 * s);
    double w = cv.w;
    // The canvas is square, so w scales both axes. BLINK + 6 is the lit yellow entry, so the bolt
    // flashes with its palette pair.
    Poly(cv, {{w * 0.55, 0}, {w * 0.2, w * 0.55}, {w * 0.48, w * 0.55}, {w * 0.35, w}, {w * 0.8, w * 0.4}, {w * 0.52, w * 0.4}, {w * 0.7, 0}},
         BLINK + 6);
    return cv;
}


} // namespace

// Fills one zoom level per call; z doubles the scale each step, giving s = 1, 2, 4 for z = 0, 1,
// 2.
void AddThingArt(SpriteSet& out, int z)
{
    const int s = 1 << z;
    for (int k = 0; k < 4; ++k)
        Put(out, 1 + k, z, Rubble(k, s));
    Put(out, 5, z, Radioactive(s));
    // The clumps of one to seven trees take ids 6 to 12; an eighth would collide with the park at
    // 13.
    for (int k = 0; k < 7; ++k)
        Put(out, 6 + k, z, Trees(k + 1, s));
    Put(out, 13, z, Park(s));
    Put(out, 385, z, Flame(s, 0, 1.2));
    Put(out, 386, z, NoPower(s));
    for (int f = 0; f < 3; ++f)
        Put(out, 387 + f, z, Explosion(s, f, 1.4));
    for (int f = 0; f < 4; ++f)
        Put(out, 392 + f, z, Dust(s, f));
    for (int f = 0; f < 4; ++f)
        Put(out, 396 + f, z, Flame(s, f, 1.0));
    Put(out, 492, z, FloodMark(s));
    Put(out, 493, z, Crowd(s, 0));
    Put(out, 494, z, Crowd(s, 1));
    Put(out, 496, z, ToxicCloud(s));
    // These frames end at id 499, the last one that the key in Put leaves room for.
    for (int f = 0; f < 3; ++f)
        Put(out, 497 + f, z, Tornado(s, f));
}
