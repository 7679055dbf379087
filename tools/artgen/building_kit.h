#pragma once
// Drawing kit of the building art: a lot of n x n tiles seen in the game's
// projection, and the solids buildings are made of (boxes with windows,
// gabled and hipped roofs, bodies of revolution, trees, smoke), each
// painted back to front in tile coordinates (r, c, z): r and c in tiles
// from the footprint's top corner, z in altitude units (one storey).
#include "art.h"

#include <array>
#include <functional>
#include <utility>
#include <vector>

namespace bk {

// Three shades of one surface: lit top, left face (column side), right
// face (row side).
struct Mat {
    int top, left, right;
};
// Three steps of a ramp starting at first, `step` entries apart.
constexpr Mat Ramp(int first, int step = 1) { return Mat{first, first + step, first + 2 * step}; }
// One of the eleven hues of the palette.
constexpr Mat Hue(int h) { return Mat{pal::HUE + 3 * h, pal::HUE + 3 * h + 1, pal::HUE + 3 * h + 2}; }
constexpr Mat Grey(int k) { return Mat{pal::GREY + k, pal::GREY + k + 2, pal::GREY + k + 4}; }

// Window grid of a facade: `perTile` columns per tile of wall, `rows`
// storeys per altitude unit, the glass filling the fractions wx x wy of a
// cell; `lit` in 0..16 is how many of sixteen windows glow; the wall
// below `plinth` units has none (or a shop front when `shop` is set).
struct Windows {
    double perTile = 2, rows = 1, wx = 0.5, wy = 0.5;
    int glass = pal::BLUE + 3;
    int lit = 3;
    double plinth = 0;
    bool shop = false;
    int shopColor = pal::BLUE + 1;
};

using P3 = std::vector<std::array<double, 3>>;

class Lot {
public:
    // A lot of n x n tiles at zoom scale s whose tallest part reaches
    // `height` altitude units.
    Lot(int n, int s, double height, int seed);

    int s() const { return m_iso.s; }
    int n() const { return m_iso.n; }
    Canvas& canvas() { return m_cv; }
    std::pair<double, double> At(double r, double c, double z) const
    {
        return {m_iso.X(r, c), m_iso.Y(r, c, z)};
    }

    // The ground of the footprint, coloured per tile position.
    void Ground(const std::function<int(double r, double c)>& color);
    // A flat slab on the ground, from z0 to z1 (paths, pools, pads).
    void Flat(double r0, double c0, double r1, double c1, double z, int color);
    void Poly(const P3& pts, int color);
    void Poly(const P3& pts, const std::function<int(double x, double y)>& color);
    void Line(double r0, double c0, double z0, double r1, double c1, double z1, int color);
    void Dot(double r, double c, double z, int color, int size = 1);

    // A box with optional windows on its two visible faces.
    void Box(double r0, double c0, double r1, double c1, double z0, double z1, Mat m,
             const Windows* win = nullptr, int roof = -1);
    // A gabled roof over the rectangle from the eaves at z0 to the ridge at
    // z1, the ridge along the rows (alongRows) or the columns.
    void Gable(double r0, double c0, double r1, double c1, double z0, double z1, bool alongRows, Mat roof, Mat wall);
    // A hipped roof rising to a point (or a short ridge) at z1.
    void Hip(double r0, double c0, double r1, double c1, double z0, double z1, Mat roof);
    // A saw-tooth factory roof of k teeth along the rows.
    void SawTooth(double r0, double c0, double r1, double c1, double z0, double z1, int k, Mat roof, int glass);
    // A body of revolution about (r, c) from z0 to z1; radius(t) in tiles
    // for t = 0 (bottom) .. 1 (top); shade(k, t) picks the colour for the
    // shade step k = 0 (lit) .. 3 (dark) across the body.
    void Revolve(double r, double c, double z0, double z1, const std::function<double(double t)>& radius,
                 const std::function<int(int k, double t)>& shade);
    void Cylinder(double r, double c, double rad, double z0, double z1, Mat m, int topColor);
    void Sphere(double r, double c, double z, double rad, Mat m);
    void Tree(double r, double c, double size, int tone = 0);
    void Smoke(double r, double c, double z, double size, int phase);
    // A blinking beacon of one of the palette's blinking pairs.
    void Beacon(double r, double c, double z, int pair);
    // Parked cars along a row.
    void Cars(double r, double c0, double c1, int seed);

    Canvas Take() { return std::move(m_cv); }

private:
    Iso m_iso;
    Canvas m_cv;
    int m_seed;
};

int FootprintOf(int id);

} // namespace bk
