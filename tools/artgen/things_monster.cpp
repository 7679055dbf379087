// The monster: the left half of its body (drawn twice, the second time
// mirrored, to make the whole) and its limbs in two poses each, sized in
// zoom-2 pixels and scaled down for the smaller zoom levels.
#include "art.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace {

using namespace pal;

// Scales of the hide: lit, middle, dark, and the lighter belly.
constexpr int HIDE = TREE + 3, BELLY = SAND + 2;

int Hide(double light, int x, int y, int seed)
{
    int k = light > 0.35 ? 0 : light > -0.2 ? 1 : light > -0.6 ? 2 : 3;
    if (Noise(x, y, 7, seed) == 0)
        ++k;
    return HIDE + std::min(k, 4);
}

// A limb: a capsule between two points with claws at its far end; all in
// zoom-2 pixels of a w x h picture scaled by f.
Canvas Limb(int w, int h, double f, double x0, double y0, double x1, double y1, double r0, double r1, int claws, int seed)
{
    Canvas cv(std::max(2, static_cast<int>(std::lround(w * f))), std::max(2, static_cast<int>(std::lround(h * f))));
    const double dx = x1 - x0, dy = y1 - y0, len2 = dx * dx + dy * dy;
    for (int y = 0; y < cv.h; ++y)
        for (int x = 0; x < cv.w; ++x) {
            const double px = (x + 0.5) / f, py = (y + 0.5) / f;
            double t = std::clamp(((px - x0) * dx + (py - y0) * dy) / len2, 0.0, 1.0);
            const double cx = x0 + dx * t, cy = y0 + dy * t, r = r0 + (r1 - r0) * t;
            const double d = std::hypot(px - cx, py - cy);
            if (d > r)
                continue;
            // Light from the upper left: the side of the capsule facing it.
            const double nx = (px - cx) / std::max(r, 0.1), ny = (py - cy) / std::max(r, 0.1);
            cv.Set(x, y, Hide(-(nx + ny) * 0.7, static_cast<int>(px / 3), static_cast<int>(py / 3), seed));
        }
    // Claws: short white hooks past the far end.
    for (int k = 0; k < claws; ++k) {
        const double a = std::atan2(dy, dx) + (k - (claws - 1) / 2.0) * 0.55;
        const double bx = x1 + std::cos(a) * r1 * 0.8, by = y1 + std::sin(a) * r1 * 0.8;
        DrawLine(cv, bx * f, by * f, (bx + std::cos(a) * 3) * f, (by + std::sin(a) * 3) * f, WHITE);
    }
    return cv;
}

// The left half of the body, 60 x 64 zoom-2 pixels, its right edge the
// middle line: a scaly torso, the half head with one eye, spines along
// the shoulder; `roaring` opens the mouth on a fiery throat.
Canvas Body(double f, bool roaring)
{
    Canvas cv(std::max(2, static_cast<int>(std::lround(60 * f))), std::max(2, static_cast<int>(std::lround(64 * f))));
    for (int y = 0; y < cv.h; ++y)
        for (int x = 0; x < cv.w; ++x) {
            const double px = (x + 0.5) / f, py = (y + 0.5) / f;
            // Head: a half disc about (60, 13).
            const double hx = (px - 60) / 15, hy = (py - 13) / 12;
            const bool head = hx * hx + hy * hy <= 1;
            // Torso: widening from the neck to the hips.
            // Torso: from the neck out to the shoulders, where the arms
            // join at the picture's left edge, down to the hips.
            const double half = py < 22 ? 0 : std::min(60.0, 26 + (py - 22) * 4.0);
            const bool torso = py >= 22 && px >= 60 - half && py < 64 - std::max(0.0, 14 - px) * 0.8;
            if (!head && !torso)
                continue;
            int c;
            if (head) {
                const double ex = (px - 51) / 3.2, ey = (py - 10) / 2.6;
                if (ex * ex + ey * ey <= 1)
                    c = roaring ? BLINK : YELLOW; // the eye
                else if (py > 17 && py < (roaring ? 25 : 19.5) && px > 47)
                    c = roaring ? FLAME + (static_cast<int>(px + py) % 3) : BLACK; // the mouth
                else
                    c = Hide(-(hx + hy) * 0.8, static_cast<int>(px / 3), static_cast<int>(py / 3), 1);
            } else if (px > 50) {
                c = BELLY + ((static_cast<int>(py) / 5) % 2);
            } else {
                c = Hide(0.5 - (60 - px) / 60.0 * 1.4, static_cast<int>(px / 3), static_cast<int>(py / 3), 2);
            }
            cv.Set(x, y, c);
        }
    // Spines along the shoulder line.
    for (int k = 0; k < 4; ++k) {
        const double bx = 38 - 6 * k, by = 26 + 5 * k;
        FillPolygon(cv, {{bx * f, by * f}, {(bx - 5) * f, (by - 7) * f}, {(bx - 3) * f, (by + 2) * f}}, [](double, double) { return GREY + 3; });
    }
    return cv;
}

void Put(SpriteSet& out, int id, int zoom, const Canvas& cv)
{
    out[id + 500 * zoom] = Encode(cv, "monster " + std::to_string(id) + " zoom " + std::to_string(zoom), false);
}

} // namespace

// The limbs hang from joint to joint as the thing drawer places them: each
// part's picture is put with its top left at the parent's top left plus
// the drawer's pose offsets, and the right side is the left mirrored about
// the body's middle, so every limb picture is 60 pixels wide with its
// joints where those offsets meet: the shoulder at (22, 4), the elbow at
// (24, 3), the wrist at (28, 3), the hip at (24, 4), the knee at (22, 3)
// and the ankle at (24, 2) of their pictures.
void AddMonsterArt(SpriteSet& out, int z)
{
    const double f = (1 << z) / 4.0;
    constexpr int W = 60;
    // Upper arm: raised outward (pose 0) or hanging down (pose 1).
    Put(out, 478, z, Limb(W, 16, f, 22, 4, 9, 9, 7.5, 6, 0, 3));
    Put(out, 479, z, Limb(W, 60, f, 22, 4, 21, 55, 7.5, 6, 0, 3));
    // Forearm: reaching out and down (pose 0) or down and in (pose 1).
    Put(out, 480, z, Limb(W, 51, f, 24, 3, 4, 46, 6, 5, 0, 4));
    Put(out, 481, z, Limb(W, 41, f, 24, 3, 42, 36, 6, 5, 0, 4));
    // Hand: claws closed or spread.
    Put(out, 482, z, Limb(W, 20, f, 28, 3, 22, 13, 5.5, 5, 3, 5));
    Put(out, 483, z, Limb(W, 20, f, 28, 3, 20, 11, 5.5, 5.5, 4, 5));
    // Thigh: forward (pose 0) or straight down (pose 1).
    Put(out, 484, z, Limb(W, 17, f, 24, 4, 7, 9, 9, 7.5, 0, 6));
    Put(out, 485, z, Limb(W, 41, f, 24, 4, 24, 35, 9, 7.5, 0, 6));
    // Shin: out to the side or down.
    Put(out, 486, z, Limb(W, 56, f, 22, 3, 4, 51, 7, 6, 0, 7));
    Put(out, 487, z, Limb(W, 53, f, 22, 3, 42, 48, 7, 6, 0, 7));
    // Foot: the ankle and the sole, toes to the outside.
    Put(out, 488, z, Limb(W, 14, f, 24, 2, 12, 9, 6, 5, 3, 8));
    Put(out, 489, z, Limb(W, 14, f, 24, 2, 14, 10, 6, 5, 3, 8));
    Put(out, 490, z, Body(f, false));
    Put(out, 491, z, Body(f, true));
}
