// Rubble, waste, trees and parks; moving things; disaster marks, fire,
// explosions.
#include "art.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using namespace pal;

void Put(SpriteSet& out, int id, int zoom, const Canvas& cv)
{
    out[id + 500 * zoom] = Encode(cv, "sprite " + std::to_string(id) + " zoom " + std::to_string(zoom));
}

using Pts = std::vector<std::pair<double, double>>;

void Poly(Canvas& cv, const Pts& p, int color)
{
    FillPolygon(cv, p, [color](double, double) { return color; });
}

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
        int k = 2 + tone + static_cast<int>(std::lround((dx + dy) * 2.2));
        return TREE + std::clamp(k, 0, 7);
    });
}

Canvas TileCanvas(int s, double extraUnits)
{
    return Canvas(8 * s, static_cast<int>(4 * s + extraUnits * 3 * s));
}

// Screen point of a tile position (r, c) on a single-tile canvas.
std::pair<double, double> At(const Canvas& cv, int s, double r, double c)
{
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
    std::sort(spots.begin(), spots.end(), [](auto a, auto b) { return a.first + a.second < b.first + b.second; });
    for (size_t i = 0; i < spots.size(); ++i) {
        auto [x, y] = At(cv, s, spots[i].first, spots[i].second);
        Tree(cv, x, y - 0.5, s * (3.2 + Noise(static_cast<int>(i), count, 3, 3) * 0.7), static_cast<int>(i % 3));
    }
    return cv;
}

Canvas Rubble(int variant, int s)
{
    Canvas cv = TileCanvas(s, 0.6);
    Iso iso{s, 1, cv.h};
    FillSurface(cv, iso, {}, [&](double r, double c, int) {
        return Noise(static_cast<int>(r * 8 * s), static_cast<int>(c * 8 * s), 4, variant) == 0 ? DIRT_DARK : DIRT;
    });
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
    FillSurface(cv, iso, {}, [&](double r, double c, int) {
        double d = std::hypot(r - 0.5, c - 0.5);
        if (d < 0.12)
            return BLACK;
        if (d < 0.36) {
            double a = std::atan2(r - 0.5, c - 0.5);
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

// A vehicle seen from above at a screen angle, squashed into the
// projection: a body of length x width, lifted by `lift` pixels, with a
// shadowless outline and a second colour at its front.
void Vehicle(Canvas& cv, double cx, double cy, double angle, double len, double wid, int body, int front, double height)
{
    double ca = std::cos(angle), sa = std::sin(angle);
    auto P = [&](double u, double v, double z) { return std::pair{cx + u * ca - v * sa, cy + (u * sa + v * ca) * 0.5 - z}; };
    Pts top = {P(-len / 2, -wid / 2, height), P(len / 2, -wid / 2, height), P(len / 2, wid / 2, height), P(-len / 2, wid / 2, height)};
    Pts side;
    // The side facing the viewer: extrude every edge whose outward normal looks down the screen.
    for (int i = 0; i < 4; ++i) {
        auto a = top[i], b = top[(i + 1) % 4];
        Pts face = {a, b, {b.first, b.second + height}, {a.first, a.second + height}};
        Poly(cv, face, body + 1);
    }
    Poly(cv, top, body);
    Pts nose = {P(len * 0.2, -wid / 2, height), P(len / 2, -wid / 2, height), P(len / 2, wid / 2, height), P(len * 0.2, wid / 2, height)};
    Poly(cv, nose, front);
}

// Five frames of a turning craft: screen angles from pointing up-left to
// pointing down-right.
double FrameAngle(int frame) { return -2.35 + frame * 0.785; }

Canvas Airplane(int frame, int s, bool military)
{
    Canvas cv(18 * s, 14 * s);
    double cx = cv.w / 2.0, cy = cv.h / 2.0, a = FrameAngle(frame);
    double ca = std::cos(a), sa = std::sin(a);
    auto P = [&](double u, double v) { return std::pair{cx + (u * ca - v * sa) * s, cy + (u * sa + v * ca) * 0.5 * s}; };
    int body = military ? TINT + 3 : GREY + 1, wing = military ? GREY + 9 : GREY + 4;
    // Swept wings and a tail plane across the fuselage.
    Poly(cv, {P(1.5, 0), P(-1.5, -7), P(-3, -7), P(-1.5, 0), P(-3, 7), P(-1.5, 7)}, wing);
    Poly(cv, {P(-6, 0), P(-7.5, -2.8), P(-8.5, -2.8), P(-8, 0), P(-8.5, 2.8), P(-7.5, 2.8)}, wing);
    Poly(cv, {P(-8, -1), P(7, -1), P(8.5, 0), P(7, 1), P(-8, 1)}, body);
    Poly(cv, {P(-8, -0.6), P(-5.5, -0.6), P(-5.5, 0.6), P(-8, 0.6)}, military ? GREY + 10 : RED + 4);
    cv.Set(static_cast<int>(P(8, 0).first), static_cast<int>(P(8, 0).second), BLINK);
    return cv;
}

Canvas Helicopter(int frame, int s)
{
    Canvas cv(14 * s, 12 * s);
    double cx = cv.w / 2.0, cy = cv.h / 2.0 + 1.5 * s;
    Vehicle(cv, cx, cy, FrameAngle(frame), 6 * s, 3 * s, YELLOW + 3, BLUE + 2, 2 * s);
    double a = FrameAngle(frame);
    DrawLine(cv, cx - std::cos(a) * 6 * s, cy - 2 * s - std::sin(a) * 0.5 * 6 * s, cx - std::cos(a) * 3 * s,
             cy - 2 * s - std::sin(a) * 0.5 * 3 * s, YELLOW + 5);
    DrawLine(cv, cx - 6 * s, cy - 4.5 * s, cx + 6 * s, cy - 3.5 * s, WIRE);
    DrawLine(cv, cx - 3 * s, cy - 2.5 * s, cx + 3 * s, cy - 5.5 * s, WIRE);
    return cv;
}

Canvas Ship(int frame, int s)
{
    Canvas cv(18 * s, 12 * s);
    double cx = cv.w / 2.0, cy = cv.h / 2.0 + 2 * s;
    Vehicle(cv, cx, cy, FrameAngle(frame), 14 * s, 4 * s, RED + 8, GREY + 10, 1.5 * s);
    Vehicle(cv, cx, cy - 1.5 * s, FrameAngle(frame), 5 * s, 3 * s, GREY + 1, GREY + 3, 2 * s);
    return cv;
}

Canvas Train(int frame, int s)
{
    Canvas cv(14 * s, 11 * s);
    static const double kAngles[5] = {-0.46, 0.46, 0.0, 1.57, 0.9};
    Vehicle(cv, cv.w / 2.0, cv.h / 2.0 + 2 * s, kAngles[frame], 11 * s, 3.5 * s, RED + 5, GREY + 10, 2.5 * s);
    return cv;
}

Canvas Boat(int frame, int s, bool sinking)
{
    Canvas cv(10 * s, 8 * s);
    double a = sinking ? 0.7 : (frame ? 0.46 : -0.46);
    Vehicle(cv, cv.w / 2.0, cv.h / 2.0 + 1.5 * s, a, 7 * s, 2.5 * s, sinking ? GREY + 9 : WHITE, BLUE + 3, 1.2 * s);
    if (!sinking)
        DrawLine(cv, cv.w / 2.0, cv.h / 2.0, cv.w / 2.0, 0.5, POLE);
    else
        for (int i = 0; i < 3; ++i)
            cv.Set(cv.w / 2 - s + i * s, cv.h - 1, WATER_FLOW + 7);
    return cv;
}

// Emergency unit markers: a badge on a post.
Canvas Badge(int s, int fill, int mark)
{
    Canvas cv(8 * s, 12 * s);
    DrawLine(cv, cv.w / 2.0, cv.h - 1.0, cv.w / 2.0, cv.h - 5.0 * s, POLE);
    Ellipse(cv, cv.w / 2.0, 3.8 * s, 3.5 * s, 3.5 * s, [&](double dx, double dy) {
        if (dx * dx + dy * dy > 0.7)
            return WHITE;
        if (std::fabs(dx) < 0.18 || std::fabs(dy) < 0.18)
            return mark;
        return fill;
    });
    return cv;
}

Canvas Flame(int s, int phase, double scale)
{
    Canvas cv(static_cast<int>(8 * s * scale), static_cast<int>(11 * s * scale));
    double w = cv.w, h = cv.h;
    for (int k = 0; k < 3; ++k) {
        double cx = w * (0.3 + 0.2 * k) + ((phase + k) % 3 - 1) * 0.6 * s;
        double top = h * (0.15 + 0.15 * ((phase + k * 2) % 3));
        Poly(cv, {{cx - w * 0.22, h}, {cx + w * 0.22, h}, {cx + w * 0.05, top}}, FLAME + (k + phase) % 4);
    }
    Ellipse(cv, w / 2, h * 0.82, w * 0.3, h * 0.14, [&](double, double) { return FLAME; });
    return cv;
}

Canvas Explosion(int s, int frame, double scale)
{
    Canvas cv(static_cast<int>(10 * s * scale), static_cast<int>(10 * s * scale));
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
    Poly(cv, {{w * 0.55, 0}, {w * 0.2, w * 0.55}, {w * 0.48, w * 0.55}, {w * 0.35, w}, {w * 0.8, w * 0.4}, {w * 0.52, w * 0.4}, {w * 0.7, 0}},
         BLINK + 6);
    return cv;
}

// Monster parts: upper arm, forearm, hand, thigh, shin, foot in two poses
// each, and the body in two; sizes in zoom-2 pixels.
Canvas MonsterPart(int part, int pose, int s)
{
    static const int kSize[7][2] = {{22, 10}, {20, 9}, {10, 10}, {14, 22}, {12, 20}, {16, 8}, {60, 64}};
    int w = std::max(2, kSize[part][0] * s / 4), h = std::max(2, kSize[part][1] * s / 4);
    Canvas cv(w, h);
    Ellipse(cv, w / 2.0, h / 2.0, w / 2.0, h / 2.0, [&](double dx, double dy) {
        if (part == 6 && std::fabs(dx + 0.3) < 0.12 && std::fabs(dy + 0.5) < 0.1)
            return pose ? BLINK : YELLOW;
        return TREE + 4 + (dx + dy > 0 ? 2 : 0) + (pose && part != 6 ? -1 : 0);
    });
    return cv;
}

Canvas Blimp(int s)
{
    Canvas cv(16 * s, 8 * s);
    Ellipse(cv, cv.w / 2.0, cv.h / 2.0 - s, cv.w / 2.0, cv.h / 3.0, [](double dx, double dy) { return dx + dy < 0 ? GREY + 2 : GREY + 5; });
    FillPolygon(cv, {{cv.w * 0.45, cv.h * 0.75}, {cv.w * 0.6, cv.h * 0.75}, {cv.w * 0.58, cv.h * 0.95}, {cv.w * 0.47, cv.h * 0.95}},
                [](double, double) { return RED + 5; });
    return cv;
}

} // namespace

void AddThingArt(SpriteSet& out, int z)
{
    const int s = 1 << z;
    for (int k = 0; k < 4; ++k)
        Put(out, 1 + k, z, Rubble(k, s));
    Put(out, 5, z, Radioactive(s));
    for (int k = 0; k < 7; ++k)
        Put(out, 6 + k, z, Trees(k + 1, s));
    Put(out, 13, z, Park(s));
    for (int f = 0; f < 5; ++f) {
        Put(out, 359 + f, z, Airplane(f, s, false));
        Put(out, 364 + f, z, Helicopter(f, s));
        Put(out, 369 + f, z, Ship(f, s));
        Put(out, 374 + f, z, Train(f, s));
    }
    Put(out, 379, z, Boat(0, s, true));
    Put(out, 380, z, Boat(0, s, false));
    Put(out, 381, z, Boat(1, s, false));
    Put(out, 382, z, Badge(s, BLUE + 5, WHITE));
    Put(out, 383, z, Badge(s, RED + 5, WHITE));
    Put(out, 384, z, Badge(s, TINT + 3, YELLOW + 1));
    Put(out, 385, z, Flame(s, 0, 1.2));
    Put(out, 386, z, NoPower(s));
    for (int f = 0; f < 3; ++f)
        Put(out, 387 + f, z, Explosion(s, f, 1.4));
    Put(out, 390, z, Blimp(s));
    for (int f = 0; f < 4; ++f)
        Put(out, 392 + f, z, Dust(s, f));
    for (int f = 0; f < 4; ++f)
        Put(out, 396 + f, z, Flame(s, f, 1.0));
    for (int part = 0; part < 6; ++part)
        for (int pose = 0; pose < 2; ++pose)
            Put(out, 478 + part * 2 + pose, z, MonsterPart(part, pose, s));
    Put(out, 490, z, MonsterPart(6, 0, s));
    Put(out, 491, z, MonsterPart(6, 1, s));
    Put(out, 492, z, FloodMark(s));
    Put(out, 493, z, Crowd(s, 0));
    Put(out, 494, z, Crowd(s, 1));
    Put(out, 495, z, Airplane(2, s, true));
    Put(out, 496, z, ToxicCloud(s));
    for (int f = 0; f < 3; ++f)
        Put(out, 497 + f, z, Tornado(s, f));
}
