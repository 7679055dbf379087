// Special buildings: power plants, services, rewards, the airport,
// seaport and military pieces, the arcologies and the dome.
#include "buildings.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace bk {

using namespace pal;

namespace {

// The three entries follow Mat's order of top, left and right. WHITE is a palette entry of its
// own, so the steps are written out instead of taken from Ramp or Grey.
const Mat kWhite{WHITE, GREY + 2, GREY + 4};
const Mat kOlive{TINT + 3, GREY + 8, GREY + 10};
// A step of 2 widens the contrast between faces: the top is RED + 3, the left face RED + 5 and the
// right face RED + 7.
const Mat kBrick = Ramp(RED + 3, 2);
const Mat kConcrete{CONCRETE, GREY + 5, GREY + 7};

// Picks between two colours by noise: a non-zero result gives a, zero gives b, so a larger n is
// meant to make b rarer. Positions are scaled by 8 * s before truncation, which makes a speck an
// eighth of a tile at s = 1 and a sixteenth at s = 2. The same position, n and seed are passed on
// unchanged, so callers use the building id as the seed to give each building its own pattern.
int Speckle(Lot& lot, double r, double c, int a, int b, int seed, int n = 5)
{
    return Noise(static_cast<int>(r * 8 * lot.s()), static_cast<int>(c * 8 * lot.s()), n, seed) ? a : b;
}

// Adds the noise value to GRASS + 1 instead of choosing between two colours as Speckle does. It
// colours the whole footprint through Ground, so it has to run before anything that stands on the
// lawn.
void Lawn(Lot& lot, int seed)
{
    lot.Ground([&](double r, double c) { return GRASS + 1 + Noise(static_cast<int>(r * 8 * lot.s()), static_cast<int>(c * 8 * lot.s()), 3, seed); });
}

// Paves the footprint with Speckle inside a thin kerb. Like Lawn it goes through Ground, so call
// it first; a later Ground call in the same building replaces its colours.
void Pad(Lot& lot, int a, int b, int seed)
{
    const double n = lot.n();
    lot.Ground([&, n](double r, double c) {
        // The smallest of the four edge distances decides, so one test covers all sides and the
        // corners. On a 4-tile lot, r = 3.95 leaves n - r = 0.05, which is under 0.06 and gives
        // kerb.
        if (std::min({r, c, n - r, n - c}) < 0.06)
            return KERB;
        return Speckle(lot, r, c, a, b, seed, 7);
    });
}

// Walks through eight consecutive entries from WATER in diagonal bands, since r and c both add to
// the index. With s = 2, r = 1 and c = 1 the sum is 6 + 4 = 10, and 10 % 8 gives WATER + 2.
// Positions must not be negative, because % would then yield a negative offset and leave the eight
// entries.
int WaterAt(Lot& lot, double r, double c)
{
    return WATER + (static_cast<int>(r * 3 * lot.s() + c * 2 * lot.s()) % 8);
}

// Sets the five fields that vary here and leaves rows, plinth, shop and shopColor at the defaults
// of Windows. The argument order differs from the field order, so the values are assigned by name.
Windows Win(double perTile, int glass, int lit, double wx = 0.5, double wy = 0.5)
{
    Windows w;
    w.perTile = perTile, w.glass = glass, w.lit = lit, w.wx = wx, w.wy = wy;
    return w;
}

// ---- Power -------------------------------------------------------------------------

Canvas Hydro(int v, int s)
{
    // The variant v is added to 198 to give back the building id as the seed. The lot height of
    // 3.0 leaves a little room above the highest piece, the block that ends at 2.8.
    Lot lot(1, s, 3.0, 198 + v);
    // Water above the dam at the back, the spillway rushing down the front.
    lot.Ground([&](double r, double c) { return r + c < 1.0 ? WaterAt(lot, r, c) : WATER_FLOW + static_cast<int>((r + c) * 6 * s) % 8; });
    // The two variants are mirror images with r and c swapped: for v == 0 the dam spans the
    // columns and spills towards larger r, otherwise it spans the rows and spills towards larger
    // c.
    if (v == 0) {
        lot.Box(0.35, 0.0, 0.6, 1.0, 0, 2.2, kConcrete, nullptr, GREY + 3);
        // The spillway leaves the dam's front face at r = 0.6, slightly below the crest at 2.2,
        // and slopes down to z = 0.1 at r = 0.95. It is painted after the dam so that it lies over
        // the wall.
        lot.Poly({{0.6, 0.25, 2.0}, {0.6, 0.75, 2.0}, {0.95, 0.75, 0.1}, {0.95, 0.25, 0.1}},
                 [](double x, double y) { return WATER_FLOW + static_cast<int>(x + y * 2) % 8; });
    } else {
        lot.Box(0.0, 0.35, 1.0, 0.6, 0, 2.2, kConcrete, nullptr, GREY + 3);
        // Same slope as the other variant with rows and columns exchanged. The pattern subtracts x
        // instead of adding it, so the streaks lean the opposite way to match the mirrored face.
        lot.Poly({{0.25, 0.6, 2.0}, {0.75, 0.6, 2.0}, {0.75, 0.95, 0.1}, {0.25, 0.95, 0.1}},
                 [](double x, double y) { return WATER_FLOW + static_cast<int>(y * 2 - x) % 8; });
    }
    // The square from 0.4 to 0.55 lies inside the crest of both dam variants, so one call serves
    // either. It starts at 2.2, where the dam ends.
    lot.Box(0.4, 0.4, 0.55, 0.55, 2.2, 2.8, kWhite);
    return lot.Take();
}

// Draws the mast in tile coordinates but the rotor directly on the canvas. The blades therefore
// keep equal lengths and angles on screen instead of being skewed by the projection.
Canvas Wind(int s)
{
    Lot lot(1, s, 6.5, 200);
    Lawn(lot, 200);
    lot.Box(0.4, 0.4, 0.6, 0.6, 0, 0.15, kConcrete);
    // The mast tapers from a radius of 0.06 at the foot to 0.03 at the top. The callback also
    // answers a negative k, as the other shade callbacks in this file do, besides the steps 0 to
    // 3.
    lot.Revolve(0.5, 0.5, 0.15, 4.5, [](double t) { return 0.06 - 0.03 * t; }, [](int k, double) { return k < 0 ? WHITE : k < 2 ? WHITE : GREY + 3; });
    // From here hx and hy are canvas positions, not tiles, and serve as the common start of the
    // three blades.
    auto [hx, hy] = lot.At(0.5, 0.5, 4.6);
    // The length is in canvas pixels, so it must grow with the zoom by hand: 6.3 at s = 1 and 25.2
    // at s = 4.
    const double len = 2.1 * 3 * s;
    for (int i = 0; i < 3; ++i) {
        // Angles are in radians: -1.5708 is a quarter turn, so blade 0 ends at (hx, hy - len), and
        // 2.0944 is a third of a turn between neighbours.
        const double a = -1.5708 + i * 2.0944;
        DrawLine(lot.canvas(), hx, hy, hx + std::cos(a) * len, hy + std::sin(a) * len, i == 0 ? GREY + 1 : GREY + 3);
        // At larger scales a one-pixel line looks too thin, so a second line shifted by one pixel
        // in x doubles the blade's width.
        if (s >= 4)
            DrawLine(lot.canvas(), hx + 1, hy, hx + 1 + std::cos(a) * len, hy + std::sin(a) * len, GREY + 2);
    }
    // The hub comes after the blades so that it covers the point where they meet.
    lot.Dot(0.5, 0.5, 4.75, GREY + 6, s >= 2 ? 2 : 1);
    lot.Beacon(0.5, 0.5, 4.9, 0);
    return lot.Take();
}

// A plant hall with a control block, on a fenced yard.
void PlantHall(Lot& lot, double r0, double c0, double r1, double c1, double h, Mat m)
{
    // Panes are wide and low, 0.6 of a cell across and 0.3 high, in three columns per tile. The
    // row count stays at the default of one per altitude unit.
    Windows w = Win(3, BLUE + 4, 3, 0.6, 0.3);
    lot.Box(r0, c0, r1, c1, 0, h, m, &w, GREY + 8);
}

// Handles ids 201 to 207, with 207 falling to the default case. The common height of 12 is
// governed by the coal stacks, which end at 10 and have smoke starting at 10.1. Within a case the
// calls run in painting order, so moving a line can put a rear piece over a front one.
Canvas PowerPlant(int id, int s)
{
    Lot lot(4, s, 12, id);
    Pad(lot, GREY + 7, GREY + 8, id);
    switch (id) {
    case 201: // gas: spherical holders and a turbine hall
        lot.Sphere(0.9, 0.9, 1.6, 0.6, Grey(1));
        lot.Sphere(0.9, 2.3, 1.6, 0.6, Grey(1));
        PlantHall(lot, 1.9, 0.4, 3.6, 3.0, 2.5, Ramp(YELLOW + 2, 2));
        lot.Cylinder(2.7, 3.4, 0.18, 0, 5.5, Grey(3), GREY + 8);
        lot.Cylinder(3.3, 3.4, 0.18, 0, 5.5, Grey(3), GREY + 8);
        lot.Beacon(2.7, 3.4, 5.7, 0);
        break;
    case 202: // oil: tanks, a hall and black smoke
        // The tanks stand at rows 0.7, 1.9 and 3.1, from back to front. With a radius of 0.5 and a
        // spacing of 1.2 they leave a gap of 0.2 between neighbours.
        for (int i = 0; i < 3; ++i)
            lot.Cylinder(0.7 + 1.2 * i, 0.7, 0.5, 0, 1.8, Grey(0), GREY + 3);
        PlantHall(lot, 1.6, 1.3, 3.6, 3.6, 3.0, Ramp(EARTH + 6, 2));
        // The stacks start at z = 3.0, the height of the hall just drawn, so they rise from its
        // roof. The smoke phase comes from the row, giving 10 for row 2.0 and 12 for row 2.7, so
        // the two plumes differ.
        for (double r : {2.0, 2.7}) {
            lot.Cylinder(r, 1.7, 0.16, 3.0, 8.0, Grey(10), GREY + 14);
            lot.Smoke(r, 1.7, 8.1, 1.1, static_cast<int>(r * 3) + 4);
        }
        break;
    case 203: // nuclear: two cooling towers with steam and the reactor dome
        for (double c : {0.9, 2.3}) {
            // The quadratic gives the tower its waist: the radius is 0.72 at the ground, narrows
            // to about 0.55 near t = 0.61 and opens to 0.62 at the rim.
            lot.Revolve(1.0, c, 0, 6.0, [](double t) { return 0.72 - 0.55 * t + 0.45 * t * t; }, [](int k, double) {
                return k < 0 ? GREY + 10 : k == 0 ? CONCRETE : k == 1 ? GREY + 4 : k == 2 ? GREY + 6 : GREY + 8;
            });
            lot.Smoke(1.0, c - 0.3, 6.2, 1.0, static_cast<int>(c * 2));
        }
        lot.Box(2.3, 0.6, 3.6, 2.0, 0, 2.0, kWhite, nullptr, GREY + 3);
        lot.Cylinder(2.95, 2.9, 0.55, 0, 2.5, Grey(1), GREY + 2);
        // The sphere is centred on the cylinder's top edge and has the same radius, so its upper
        // half closes the body as a dome. It must follow the cylinder.
        lot.Sphere(2.95, 2.9, 2.5, 0.55, Grey(1));
        lot.Dot(2.6, 2.9, 1.2, BLINK + 2, s);
        break;
    case 204: // solar: rows of panels and a collector tower
        // This second Ground call replaces the paving and kerb that Pad painted before the switch.
        lot.Ground([&](double r, double c) { return Speckle(lot, r, c, GRASS + 5, SAND + 3, id); });
        // Rows repeat every 0.55 tiles and are 0.35 deep, which leaves a strip of ground 0.2 wide
        // between them. Each panel tilts from z = 0.2 at its rear edge to 0.6 at its front edge.
        for (double r = 0.3; r < 3.6; r += 0.55)
            lot.Poly({{r, 0.3, 0.2}, {r, 3.7, 0.2}, {r + 0.35, 3.7, 0.6}, {r + 0.35, 0.3, 0.6}},
                     [](double x, double y) { return (static_cast<int>(x) / 2 + static_cast<int>(y)) % 3 ? BLUE + 6 : BLUE + 4; });
        lot.Box(1.8, 1.8, 2.2, 2.2, 0, 6.5, kWhite);
        // The head starts where the shaft ends, at 6.5, and overhangs it by 0.1 on each side.
        lot.Box(1.7, 1.7, 2.3, 2.3, 6.5, 7.2, Mat{YELLOW, YELLOW + 1, YELLOW + 3});
        break;
    case 205: // microwave: the receiving dish and its hall
        PlantHall(lot, 2.4, 0.4, 3.6, 3.6, 2.2, Grey(3));
        lot.Box(0.9, 0.9, 1.5, 1.5, 0, 2.0, Grey(5));
        // The squared term makes a bowl that opens upwards: the radius grows from 0.25 at the neck
        // to 1.25 at the rim, slowly at first.
        lot.Revolve(1.2, 1.2, 2.0, 4.0, [](double t) { return 0.25 + 1.0 * t * t; }, [](int k, double) {
            return k < 0 ? GREY + 2 : k <= 1 ? WHITE : k == 2 ? GREY + 3 : GREY + 5;
        });
        lot.Line(1.2, 1.2, 3.0, 1.2, 1.2, 6.0, GREY + 6);
        lot.Beacon(1.2, 1.2, 6.1, 6);
        break;
    case 206: // fusion: a glowing torus hall under a dome
        lot.Cylinder(2.0, 2.0, 1.55, 0, 1.5, Ramp(PURPLE, 1), PURPLE + 1);
        // The square root gives a rounded dome, 1.55 wide in radius at t = 0 to match the cylinder
        // below and 0 at t = 1. The max keeps the root's argument from going below zero through
        // rounding, which would give NaN.
        lot.Revolve(2.0, 2.0, 1.5, 5.0, [](double t) { return 1.55 * std::sqrt(std::max(0.0, 1 - t * t)); },
                    [](int k, double t) { return k < 0 ? BLINK + 12 : t > 0.85 ? BLINK + 12 : k <= 1 ? GREY + 1 : k == 2 ? GREY + 3 : GREY + 5; });
        for (double r : {0.4, 3.6})
            lot.Box(r - 0.2, 0.2, r + 0.2, 0.8, 0, 1.5, Ramp(PURPLE + 1, 1));
        break;
    default: // 207 coal: a heap, conveyors, a hall and two tall stacks
        // Replaces the common pad. The corner with r > 2.6 and c < 1.6 gets the dark speckle on
        // which the heap stands, and the rest a mix of grey and earth.
        lot.Ground([&](double r, double c) {
            return r > 2.6 && c < 1.6 ? Speckle(lot, r, c, GREY + 13, GREY + 14, id) : Speckle(lot, r, c, GREY + 8, EARTH + 12, id);
        });
        // A radius falling linearly from 0.7 to 0 makes a cone. The min keeps the shade within
        // GREY + 12 to GREY + 15.
        lot.Revolve(3.2, 0.8, 0, 1.2, [](double t) { return 0.7 * (1 - t); }, [](int k, double) { return k < 0 ? GREY + 14 : GREY + 12 + std::min(k, 3); });
        PlantHall(lot, 0.4, 0.5, 2.3, 3.6, 3.5, kBrick);
        // The loop value is not the column itself: 1.0 is added, so the stacks stand at columns
        // 2.0 and 3.2. It also sets the smoke phase, 5 and 11.
        for (double c : {1.0, 2.2}) {
            lot.Cylinder(2.9, c + 1.0, 0.2, 0, 10.0, Ramp(RED + 5, 1), GREY + 13);
            lot.Smoke(2.9, c + 1.0, 10.1, 1.2, static_cast<int>(c * 5));
        }
        // The conveyor runs from the tip of the heap at z = 1.2 up to the hall's front wall at r =
        // 2.3, meeting it at z = 3.0, below the roof at 3.5.
        lot.Line(3.2, 0.8, 1.2, 2.3, 2.0, 3.0, GREY + 10);
        break;
    }
    return lot.Take();
}

// ---- Civic buildings -------------------------------------------------------------

// Columns along the left face of a block.
void Colonnade(Lot& lot, double r0, double r1, double c, double z0, double z1, double step)
{
    // The small tolerance keeps the last column when repeated addition lands slightly beyond r1.
    // From 0.5 to 2.0 in steps of 0.25 this gives seven columns. The step must be positive or the
    // loop does not end.
    for (double r = r0; r <= r1 + 1e-6; r += step) {
        lot.Line(r, c, z0, r, c, z1, WHITE);
        // A grey line just beside the white one acts as the shaded side and gives the column some
        // thickness.
        lot.Line(r + 0.03, c, z0, r + 0.03, c, z1, GREY + 3);
    }
}

// Handles ids 208 to 214 on three tiles, with 214 as the default case. Each case paints its ground
// first, then the solids, and puts details on a face after the box that carries it.
Canvas Civic(int id, int s)
{
    Lot lot(3, s, 8, id);
    switch (id) {
    case 208: { // City Hall: a stone block with a dome and a flag
        Lawn(lot, id);
        lot.Flat(2.2, 1.2, 3.0, 1.8, 0, SAND + 1);
        Windows w = Win(3, BLUE + 3, 6, 0.4, 0.5);
        lot.Box(0.3, 0.3, 2.2, 2.7, 0, 2.6, kWhite, &w, GREY + 2);
        // The columns stand at c = 2.72, slightly outside the wall at 2.7, so they read as free of
        // the facade. The call must come after the box or the wall would cover them.
        Colonnade(lot, 0.5, 2.0, 2.72, 0, 2.4, 0.25);
        lot.Cylinder(1.25, 1.5, 0.5, 2.6, 3.4, kWhite, GREY + 2);
        lot.Sphere(1.25, 1.5, 3.4, 0.5, Ramp(TREE + 1, 2));
        lot.Line(1.25, 1.5, 4.8, 1.25, 1.5, 6.0, GREY + 8);
        // The flag is a box only 0.05 tiles thick that starts at the pole's position and extends
        // along the columns, sharing the pole's top at z = 6.0.
        lot.Box(1.25, 1.5, 1.3, 1.9, 5.6, 6.0, Ramp(RED + 4, 1));
        lot.Tree(2.8, 0.4, 1.3, 0);
        lot.Tree(2.8, 2.6, 1.3, 1);
        break;
    }
    case 209: { // hospital: white blocks with a red cross and a helipad
        Pad(lot, GREY + 6, GREY + 7, id);
        Windows w = Win(4, BLUE + 2, 7, 0.55, 0.45);
        lot.Box(0.3, 0.3, 1.6, 2.7, 0, 5.0, kWhite, &w, GREY + 3);
        lot.Box(1.6, 0.3, 2.7, 1.5, 0, 2.5, kWhite, &w, GREY + 3);
        // The cross on the left face and on the roof.
        lot.Box(0.8, 2.71, 1.1, 2.74, 3.0, 4.4, Ramp(RED + 4, 0));
        // The cross bar shares the upright's plane at c = 2.71, just clear of the wall at 2.7. A
        // Ramp step of 0 gives its three faces one colour, so it reads as a flat sign.
        lot.Box(0.65, 2.71, 1.25, 2.74, 3.5, 3.9, Ramp(RED + 4, 0));
        // The roof sign is built from layers slightly above the roof at 5.0: two red slabs first,
        // then two narrower white bars that cross inside them. The order matters, as the white
        // bars lie within the red area.
        lot.Flat(0.6, 1.2, 1.3, 1.8, 5.01, RED + 4);
        lot.Flat(0.85, 0.9, 1.05, 2.1, 5.02, RED + 4);
        lot.Flat(0.85, 1.2, 1.05, 1.8, 5.03, WHITE);
        lot.Flat(0.6, 1.4, 1.3, 1.6, 5.03, WHITE);
        lot.Flat(2.0, 1.8, 2.8, 2.8, 0.02, GREY + 10);
        lot.Box(2.1, 1.95, 2.3, 2.6, 0, 0.5, Mat{WHITE, RED + 4, RED + 5});
        lot.Beacon(0.4, 0.4, 5.2, 0);
        break;
    }
    case 210: { // police: a blue-trimmed station with patrol cars and a light bar
        Pad(lot, GREY + 6, GREY + 7, id);
        Windows w = Win(3, BLUE + 3, 5, 0.5, 0.45);
        lot.Box(0.3, 0.3, 2.0, 2.6, 0, 3.0, Mat{GREY + 1, BLUE + 1, BLUE + 3}, &w, GREY + 5);
        // A strip 0.05 deep on the column-side face, covering the top 0.4 units of the wall, makes
        // the blue trim under the roof line.
        lot.Box(0.3, 2.6, 2.0, 2.65, 2.6, 3.0, Ramp(BLUE + 5, 1));
        lot.Box(0.9, 1.0, 1.3, 1.4, 3.0, 3.3, Grey(4));
        // The two beacons use different blinking pairs, 4 and 0, side by side above the small roof
        // box that ends at 3.3.
        lot.Beacon(1.0, 1.2, 3.5, 4);
        lot.Beacon(1.2, 1.2, 3.5, 0);
        for (double c : {0.4, 1.0, 1.6, 2.2})
            lot.Box(2.3, c, 2.8, c + 0.3, 0, 0.35, Mat{WHITE, BLUE + 5, BLUE + 6});
        break;
    }
    case 211: { // fire station: red doors, a hose tower and fire engines
        Pad(lot, GREY + 6, GREY + 7, id);
        lot.Box(0.3, 0.4, 2.2, 2.6, 0, 2.4, kBrick, nullptr, GREY + 6);
        // Doors start at c = 0.6, 1.1, 1.6 and 2.1. They are drawn at r = 2.21, just in front of
        // the wall at 2.2, and after it.
        for (double c = 0.6; c < 2.4; c += 0.5)
            lot.Poly({{2.21, c, 0.05}, {2.21, c + 0.35, 0.05}, {2.21, c + 0.35, 1.6}, {2.21, c, 1.6}}, WHITE);
        lot.Box(0.4, 0.4, 0.9, 0.9, 2.4, 5.0, kBrick, nullptr, GREY + 6);
        // The roof overhangs the tower by 0.02 on each side so that the eaves cover the top edge
        // of the walls.
        lot.Hip(0.38, 0.38, 0.92, 0.92, 5.0, 5.8, Grey(8));
        for (double c : {0.6, 1.4})
            lot.Box(2.4, c, 2.9, c + 0.5, 0, 0.45, Ramp(RED + 4, 1));
        lot.Beacon(2.5, 0.8, 0.55, 0);
        break;
    }
    case 212: { // museum: a temple front on a stepped base
        Lawn(lot, id);
        lot.Box(0.3, 0.3, 2.7, 2.7, 0, 0.4, Grey(1));
        lot.Box(0.5, 0.5, 2.5, 2.2, 0.4, 2.8, kWhite, nullptr, GREY + 2);
        // The columns at c = 2.4 stand on the base, 0.2 in front of the hall's wall at c = 2.2,
        // which forms a porch. The beam that follows hides their upper ends, so it has to be drawn
        // after them.
        Colonnade(lot, 0.6, 2.4, 2.4, 0.4, 2.8, 0.3);
        lot.Box(0.5, 2.2, 2.5, 2.45, 2.6, 2.8, kWhite);
        lot.Gable(0.45, 0.45, 2.55, 2.5, 2.8, 3.8, true, Grey(2), kWhite);
        lot.Dot(2.55, 1.47, 3.2, YELLOW + 1, s);
        break;
    }
    case 213: { // big park: lawns, a pond with a fountain, paths and trees
        // The tests run in order of priority: the two diagonal paths come before the pond, so sand
        // wins where they cross, including the centre at (1.5, 1.5). What remains is lawn.
        lot.Ground([&](double r, double c) {
            if (std::fabs(r - c) < 0.1 || std::fabs(r + c - 3) < 0.1)
                return SAND + 1;
            // Distance from the centre picks the water entry, which gives rings. The pond ends at
            // 0.55, where 0.55 * 14 = 7.7, so the index reaches 7 and does not wrap.
            if (std::hypot(r - 1.5, c - 1.5) < 0.55)
                return WATER + static_cast<int>(std::hypot(r - 1.5, c - 1.5) * 14) % 8;
            return GRASS + 1 + Noise(static_cast<int>(r * 8 * s), static_cast<int>(c * 8 * s), 3, id);
        });
        lot.Line(1.5, 1.5, 0, 1.5, 1.5, 1.2, FLOW + 2);
        lot.Dot(1.5, 1.5, 1.3, FLOW + 5, s >= 2 ? 2 : 1);
        static const double kTrees[10][2] = {{0.4, 1.5}, {1.5, 0.4}, {0.5, 0.5}, {2.5, 0.6}, {0.6, 2.5},
                                             {2.6, 1.6}, {1.6, 2.6}, {2.5, 2.5}, {0.3, 2.0}, {2.1, 0.3}};
        // Size and tone both cycle with i % 3, so the trees come in sizes 1.3, 1.6 and 1.9, each
        // with its own tone.
        for (int i = 0; i < 10; ++i)
            lot.Tree(kTrees[i][0], kTrees[i][1], 1.3 + 0.3 * (i % 3), i % 3);
        break;
    }
    default: { // 214 school: a brick building with a yard and a flag
        // The yard passes 40 instead of the default 5 for n, so the white specks are meant to be
        // sparse there while the lawn behind keeps the denser mix.
        lot.Ground([&](double r, double c) { return r > 1.9 ? Speckle(lot, r, c, GREY + 7, LINE_WHITE, id, 40) : Speckle(lot, r, c, GRASS + 2, GRASS + 3, id); });
        Windows w = Win(4, BLUE + 2, 4, 0.6, 0.45);
        lot.Box(0.3, 0.3, 1.7, 2.7, 0, 2.2, kBrick, &w);
        lot.Gable(0.27, 0.27, 1.73, 2.73, 2.2, 3.0, false, Grey(8), kBrick);
        // The turret starts at z = 3.0, the height of the ridge, and is centred on it at r = 1.0.
        lot.Box(0.8, 1.2, 1.2, 1.8, 3.0, 3.8, kWhite);
        lot.Dot(1.0, 1.5, 3.5, BLACK, s);
        lot.Line(2.6, 2.6, 0, 2.6, 2.6, 3.5, GREY + 3);
        lot.Box(2.6, 2.6, 2.62, 2.95, 3.0, 3.4, Ramp(BLUE + 5, 0));
        // The white slab goes down first and the grey one, 0.05 smaller on each side, covers its
        // middle. What stays visible is a white outline.
        lot.Flat(2.1, 0.4, 2.8, 1.2, 0.02, LINE_WHITE);
        lot.Flat(2.15, 0.45, 2.75, 1.15, 0.03, GREY + 8);
        break;
    }
    }
    return lot.Take();
}

// Handles ids 215 to 218 on four tiles, with 218 as the default case. The order of calls is the
// painting order, as in Civic.
Canvas Big(int id, int s)
{
    Lot lot(4, s, 8, id);
    switch (id) {
    case 215: { // stadium: an oval bowl of stands round a green pitch, floodlights
        Pad(lot, GREY + 6, GREY + 7, id);
        // The bowl widens from a radius of 1.7 to 1.85. For a negative k the callback answers -1
        // instead of a palette entry, and the flat discs drawn next supply the interior.
        lot.Revolve(2.0, 2.0, 0, 2.2, [](double t) { return 1.7 + 0.15 * t; }, [](int k, double t) {
            if (k < 0)
                return -1;
            // Splits the height into six bands of alternating shade to suggest tiers: t = 0.5
            // gives 3 % 2 = 1, the darker one.
            int band = static_cast<int>(t * 6) % 2;
            return k <= 1 ? GREY + 2 + band : k == 2 ? GREY + 4 + band : GREY + 6;
        });
        // Equal z0 and z1 make a flat disc. Its radius of 1.85 matches the top of the bowl, and it
        // must come before the smaller green disc, which would otherwise be hidden.
        lot.Revolve(2.0, 2.0, 2.2, 2.2, [](double) { return 1.85; }, [](int, double) { return GREY + 9; });
        lot.Revolve(2.0, 2.0, 1.0, 1.0, [](double) { return 1.35; }, [](int, double) { return GRASS + 4; });
        // The pitch lies at z = 1.0, the same level as the green disc, so it shows because it is
        // painted later. The white line goes on last for the same reason.
        lot.Flat(1.5, 1.0, 2.5, 3.0, 1.0, GRASS + 2);
        lot.Line(2.0, 1.0, 1.0, 2.0, 3.0, 1.0, LINE_WHITE);
        for (double r : {0.4, 3.6})
            for (double c : {0.4, 3.6}) {
                lot.Line(r, c, 0, r, c, 5.0, GREY + 5);
                lot.Box(r - 0.1, c - 0.1, r + 0.1, c + 0.1, 5.0, 5.4, Mat{WHITE, YELLOW, YELLOW + 1});
            }
        break;
    }
    case 216: { // prison: a high wall with towers round grey blocks
        lot.Ground([&](double r, double c) { return Speckle(lot, r, c, GREY + 9, EARTH + 9, id); });
        lot.Box(1.0, 0.8, 3.0, 1.6, 0, 2.5, Grey(7), nullptr, GREY + 8);
        lot.Box(1.0, 2.3, 3.0, 3.1, 0, 2.5, Grey(7), nullptr, GREY + 8);
        // The bars sit at c = 1.61 and 3.11, just outside the column-side walls at 1.6 and 3.1,
        // and are drawn after both blocks.
        for (double r = 1.2; r < 3.0; r += 0.3) {
            lot.Line(r, 1.61, 0.6, r, 1.61, 2.2, BLACK);
            lot.Line(r, 3.11, 0.6, r, 3.11, 2.2, BLACK);
        }
        lot.Box(0.2, 0.2, 0.35, 3.8, 0, 1.6, kConcrete);
        lot.Box(0.2, 0.2, 3.8, 0.35, 0, 1.6, kConcrete);
        lot.Box(0.2, 3.65, 3.8, 3.8, 0, 1.6, kConcrete);
        lot.Box(3.65, 0.2, 3.8, 3.8, 0, 1.6, kConcrete);
        // Each corner tower is 0.4 tiles square and twice as high as the wall, and covers the
        // corner where two walls meet. Its roof overhangs by 0.05.
        for (double r : {0.1, 3.5})
            for (double c : {0.1, 3.5}) {
                lot.Box(r, c, r + 0.4, c + 0.4, 0, 3.2, kConcrete);
                lot.Hip(r - 0.05, c - 0.05, r + 0.45, c + 0.45, 3.2, 3.8, Grey(9));
            }
        // The position (3.7, 3.7) is the centre of the front tower, whose roof ends at 3.8, just
        // below the light.
        lot.Beacon(3.7, 3.7, 3.9, 0);
        break;
    }
    case 217: { // college: a quad of brick halls and a clock tower
        lot.Ground([&](double r, double c) {
            if (std::fabs(r - 2.0) < 0.1 || std::fabs(c - 2.0) < 0.1)
                return SAND + 1;
            return GRASS + 1 + Noise(static_cast<int>(r * 8 * s), static_cast<int>(c * 8 * s), 3, id);
        });
        Windows w = Win(4, BLUE + 2, 5, 0.45, 0.5);
        lot.Box(0.3, 0.3, 1.5, 3.7, 0, 2.5, kBrick, &w);
        lot.Gable(0.27, 0.27, 1.53, 3.73, 2.5, 3.3, false, Grey(8), kBrick);
        // The second wing begins at r = 1.5, where the first one ends, so the two form an L
        // without overlapping.
        lot.Box(1.5, 0.3, 3.7, 1.4, 0, 2.2, kBrick, &w);
        lot.Gable(1.5, 0.27, 3.73, 1.43, 2.2, 3.0, true, Grey(8), kBrick);
        lot.Box(0.7, 2.6, 1.1, 3.0, 2.5, 5.5, kBrick);
        // The white band is 0.01 wider than the tower on each side, enough to show around the
        // brick. It has to follow the tower it wraps.
        lot.Box(0.69, 2.59, 1.11, 3.01, 4.6, 5.0, kWhite);
        lot.Hip(0.66, 2.56, 1.14, 3.04, 5.5, 6.6, Ramp(TREE + 2, 2));
        lot.Tree(2.8, 2.8, 1.6, 0);
        lot.Tree(3.4, 2.2, 1.4, 1);
        lot.Tree(2.2, 3.4, 1.4, 2);
        break;
    }
    default: { // 218 zoo: enclosures with animals, a pond, trees, a gate
        // The later tests rely on the earlier returns. Once the quadrant with r < 2 and c < 2 has
        // been handled, r < 2 alone means the one with larger c, so reordering the tests would
        // change the enclosures.
        lot.Ground([&](double r, double c) {
            if (std::fabs(r - 2.0) < 0.12 || std::fabs(c - 2.0) < 0.12)
                return SAND + 1;
            if (r < 2 && c < 2)
                return std::hypot(r - 1.0, c - 1.0) < 0.55 ? WATER + static_cast<int>(r * 10) % 8 : GRASS + 3;
            if (r < 2)
                return Speckle(lot, r, c, SAND + 3, SAND + 5, id);
            if (c < 2)
                return GRASS + 2;
            return Speckle(lot, r, c, EARTH + 4, GRASS + 5, id);
        });
        // Fence lines run at the outer edges and on both sides of the path at r = 2, where the
        // sand reaches 0.12 to either side and the lines stand at 0.15.
        for (double r : {0.15, 1.85, 2.15, 3.85})
            lot.Line(r, 0.15, 0, r, 3.85, 0, GREY + 4);
        // Animals: an elephant, giraffes, zebras as small shapes.
        lot.Box(0.5, 2.8, 0.9, 3.2, 0, 0.7, Grey(6));
        lot.Box(1.2, 2.6, 1.3, 2.7, 0, 1.4, Ramp(YELLOW + 3, 1));
        lot.Box(1.4, 3.2, 1.5, 3.3, 0, 1.3, Ramp(YELLOW + 3, 1));
        lot.Box(2.6, 0.7, 2.9, 0.85, 0, 0.45, Mat{WHITE, BLACK, GREY + 10});
        lot.Box(3.2, 1.2, 3.5, 1.35, 0, 0.45, Mat{WHITE, BLACK, GREY + 10});
        // Rows advance evenly from 2.4 to 3.6 while (i * 3) % 4 runs 0, 3, 2, 1, 0. The columns
        // become 2.4, 3.45, 3.1, 2.75 and 2.4, which looks scattered yet is the same on each run.
        for (int i = 0; i < 5; ++i)
            lot.Tree(2.4 + 0.3 * i, 2.4 + 0.35 * ((i * 3) % 4), 1.3, i % 3);
        lot.Tree(0.4, 0.3, 1.2, 1);
        lot.Box(3.7, 1.7, 3.95, 2.3, 0, 1.2, Ramp(EARTH + 5, 2));
        lot.Gable(3.68, 1.65, 3.97, 2.35, 1.2, 1.7, true, Ramp(RED + 5, 2), Ramp(EARTH + 5, 2));
        break;
    }
    }
    return lot.Take();
}

// ---- One-tile pieces ------------------------------------------------------------------

Canvas Small(int id, int s)
{
    // Shared by ids 219 to 234, so the height of 7 has to cover the tallest of them, such as the
    // control tower with its beacon at 5.7.
    Lot lot(1, s, 7, id);
    switch (id) {
    case 219: // statue on a plinth in a little square
        Pad(lot, SAND + 2, SAND + 3, id);
        lot.Box(0.3, 0.3, 0.7, 0.7, 0, 0.7, kWhite);
        // Above t = 0.82 the radius is a constant 0.08, while the body below has narrowed to about
        // 0.067 there. The step outwards reads as a head on shoulders.
        lot.Revolve(0.5, 0.5, 0.7, 2.4, [](double t) { return t > 0.82 ? 0.08 : 0.1 - 0.04 * t; }, [](int k, double) { return k < 0 ? TREE + 1 : TREE + 1 + std::min(k, 3); });
        lot.Line(0.5, 0.5, 2.0, 0.3, 0.55, 2.9, TREE + 2);
        break;
    case 220: // water pump: a pump house and a blue tank
        Lawn(lot, id);
        lot.Box(0.2, 0.2, 0.65, 0.8, 0, 1.2, kConcrete);
        lot.Gable(0.18, 0.18, 0.67, 0.82, 1.2, 1.6, true, Ramp(BLUE + 4, 1), kConcrete);
        lot.Cylinder(0.8, 0.5, 0.16, 0, 1.3, Ramp(BLUE + 2, 2), BLUE + 1);
        // The pipe runs from the tank's centre line to the pump house wall at r = 0.65, at half a
        // unit of height.
        lot.Line(0.8, 0.5, 0.5, 0.65, 0.5, 0.5, STEEL);
        break;
    case 221:
    case 222: { // runways: a paved strip with markings; 222 the threshold
        lot.Ground([&](double r, double c) {
            // For 221, int(r * 4) % 2 paints r from 0 to 0.25 and from 0.5 to 0.75. The pattern
            // repeats twice per tile, so the dashes continue evenly over tiles laid end to end
            // along the rows. For 222 the line is solid beyond r = 0.6, clear of the threshold
            // bars.
            if (std::fabs(c - 0.5) < 0.04 && (id == 221 ? static_cast<int>(r * 4) % 2 == 0 : r > 0.6))
                return LINE_WHITE;
            // Even eighths of the width are painted within the limits, giving bars at c from 0.25
            // to 0.375, 0.5 to 0.625 and 0.75 to 0.85.
            if (id == 222 && r < 0.45 && static_cast<int>(c * 8) % 2 == 0 && c > 0.15 && c < 0.85)
                return LINE_WHITE;
            if (c < 0.06 || c > 0.94)
                return GRASS + 3;
            return ASPHALT - 0 + (Noise(static_cast<int>(r * 8 * s), static_cast<int>(c * 8 * s), 11, id) == 0 ? 0 : 0);
        });
        if (id == 221) {
            // The lights sit on the boundary between asphalt and grass, at c = 0.06 and 0.94, one
            // on each side.
            lot.Dot(0.2, 0.06, 0.1, BLINK + 6, 1);
            lot.Dot(0.7, 0.94, 0.1, BLINK + 6, 1);
        } else {
            lot.Dot(0.1, 0.3, 0.1, BLINK + 2, 1);
            lot.Dot(0.1, 0.7, 0.1, BLINK + 2, 1);
        }
        break;
    }
    case 223: // pier: a timber deck on posts over the water
        lot.Ground([&](double r, double c) { return WaterAt(lot, r, c); });
        // The posts end at 0.35, just under the deck at 0.4. They are drawn first so that the deck
        // covers their tops.
        for (double r : {0.1, 0.5, 0.9})
            for (double c : {0.25, 0.75})
                lot.Line(r, c, 0, r, c, 0.35, TRUNK + 1);
        // The deck spans r from 0 to 1, the full tile, so pier pieces placed in a row join without
        // a gap.
        lot.Poly({{0, 0.2, 0.4}, {1, 0.2, 0.4}, {1, 0.8, 0.4}, {0, 0.8, 0.4}},
                 [](double x, double y) { return static_cast<int>(x + y * 2) % 3 ? EARTH + 4 : EARTH + 6; });
        lot.Line(0, 0.8, 0.4, 1, 0.8, 0.4, EARTH + 10);
        break;
    case 224: // dockside crane: a gantry with a boom over the water
        Pad(lot, GREY + 7, CONCRETE, id);
        // The four legs go up to z = 3.0, where the gantry box starts, and are painted before it.
        for (double r : {0.25, 0.75})
            for (double c : {0.25, 0.75})
                lot.Line(r, c, 0, r, c, 3.0, YELLOW + 5);
        lot.Box(0.2, 0.2, 0.8, 0.8, 3.0, 3.6, Ramp(YELLOW + 3, 2));
        lot.Box(0.35, 0.45, 0.65, 0.75, 3.6, 4.1, Ramp(RED + 5, 1));
        lot.Line(-0.1, 0.5, 3.4, 1.0, 0.5, 4.2, YELLOW + 4);
        // The cable hangs near the boom's far end and stops at z = 1.5, above the ground.
        lot.Line(0.95, 0.5, 4.1, 0.95, 0.5, 1.5, WIRE);
        lot.Beacon(1.0, 0.5, 4.3, 0);
        break;
    case 225: // control tower: a shaft with a glass cab and a beacon
        Pad(lot, GREY + 7, GREY + 8, id);
        lot.Box(0.3, 0.3, 0.7, 0.7, 0, 0.8, kWhite);
        lot.Cylinder(0.5, 0.5, 0.12, 0.8, 4.0, kWhite, GREY + 2);
        // The cab flares from a radius of 0.2 to 0.25. The lowest quarter is a grey sill, and
        // above it the blue glass has a light and a dark side split at k = 2.
        lot.Revolve(0.5, 0.5, 4.0, 4.8, [](double t) { return 0.2 + 0.05 * t; }, [](int k, double t) { return k < 0 ? GREY + 4 : t < 0.25 ? GREY + 3 : k < 2 ? BLUE + 1 : BLUE + 3; });
        lot.Line(0.5, 0.5, 4.8, 0.5, 0.5, 5.6, GREY + 6);
        lot.Beacon(0.5, 0.5, 5.7, 0);
        break;
    case 226: // military tower: an olive lattice with a cab
        Pad(lot, TINT + 3, GREY + 8, id);
        // Each leg leans inwards: its offset from the centre shrinks to 0.4 of itself at the top,
        // so 0.3 becomes 0.42 and 0.7 becomes 0.58. The cab above is wider than the leg tops and
        // hides their ends.
        for (double r : {0.3, 0.7})
            for (double c : {0.3, 0.7})
                lot.Line(r, c, 0, 0.5 + (r - 0.5) * 0.4, 0.5 + (c - 0.5) * 0.4, 4.0, GREY + 10);
        lot.Box(0.3, 0.3, 0.7, 0.7, 4.0, 4.8, kOlive, nullptr, GREY + 9);
        lot.Beacon(0.5, 0.5, 5.0, 0);
        break;
    case 227:
    case 228:
    case 229: { // support buildings: a fuel store, a workshop, an office
        Pad(lot, GREY + 7, GREY + 8, id);
        if (id == 227) {
            lot.Cylinder(0.35, 0.5, 0.22, 0, 1.2, Grey(1), GREY + 3);
            lot.Cylinder(0.75, 0.5, 0.18, 0, 1.0, Ramp(YELLOW + 3, 2), GREY + 3);
        } else if (id == 228) {
            lot.Box(0.2, 0.15, 0.8, 0.85, 0, 1.2, Ramp(SOIL + 3, 2));
            lot.Gable(0.18, 0.13, 0.82, 0.87, 1.2, 1.7, false, Ramp(BLUE + 4, 1), Ramp(SOIL + 3, 2));
            // The door is drawn at r = 0.81, 0.01 in front of the workshop wall, so that it lies
            // on the face.
            lot.Poly({{0.81, 0.3, 0.05}, {0.81, 0.7, 0.05}, {0.81, 0.7, 0.9}, {0.81, 0.3, 0.9}}, GREY + 10);
        } else {
            Windows w = Win(3, BLUE + 3, 6);
            lot.Box(0.2, 0.2, 0.8, 0.8, 0, 2.0, Grey(3), &w, GREY + 7);
            lot.Box(0.4, 0.4, 0.6, 0.6, 2.0, 2.4, Grey(6));
        }
        break;
    }
    case 230: { // air terminal: a glass hall with a curved roof
        Pad(lot, GREY + 6, GREY + 7, id);
        Windows w = Win(4, BLUE + 2, 6, 0.8, 0.7);
        lot.Box(0.15, 0.15, 0.85, 0.85, 0, 1.4, Mat{WHITE, GREY + 2, GREY + 4}, &w);
        lot.Gable(0.1, 0.1, 0.9, 0.9, 1.4, 1.9, true, Grey(1), kWhite);
        lot.Line(0.85, 0.5, 0.5, 1.0, 0.5, 0.5, GREY + 4);
        break;
    }
    case 231: { // air base building: olive offices with a radio mast
        Pad(lot, TINT + 3, GREY + 8, id);
        Windows w = Win(3, BLUE + 5, 3);
        lot.Box(0.2, 0.2, 0.8, 0.8, 0, 1.6, kOlive, &w, GREY + 9);
        lot.Line(0.3, 0.3, 1.6, 0.3, 0.3, 3.4, GREY + 10);
        lot.Beacon(0.3, 0.3, 3.5, 0);
        break;
    }
    case 232: // barracks: a long low olive hut
        Pad(lot, TINT + 3, GREY + 8, id);
        lot.Box(0.1, 0.3, 0.9, 0.7, 0, 0.8, kOlive, nullptr);
        lot.Revolve(0.5, 0.5, 0, 0, [](double) { return 0; }, [](int, double) { return -1; });
        lot.Gable(0.08, 0.28, 0.92, 0.72, 0.8, 1.2, true, Ramp(TREE + 5, 1), kOlive);
        break;
    case 233: // subway station: a plaza with the stair entrance and its sign
        Pad(lot, SAND + 3, GREY + 6, id);
        // The dark slab is the stairwell. The two low walls that follow stand along its rear
        // edges, leaving the front sides open so that it stays visible.
        lot.Flat(0.3, 0.3, 0.75, 0.7, 0.01, GREY + 12);
        lot.Box(0.28, 0.28, 0.33, 0.72, 0, 0.5, Grey(4));
        lot.Box(0.3, 0.28, 0.75, 0.33, 0, 0.5, Grey(4));
        // The canopy starts at 0.7 while the walls end at 0.5, so there is an open gap between
        // them.
        lot.Gable(0.25, 0.25, 0.78, 0.75, 0.7, 1.0, true, Ramp(BLUE + 4, 1), Grey(4));
        lot.Line(0.85, 0.85, 0, 0.85, 0.85, 1.6, GREY + 6);
        lot.Box(0.78, 0.78, 0.92, 0.92, 1.6, 2.1, Mat{WHITE, BLUE + 5, BLUE + 6});
        lot.Dot(0.85, 0.85, 1.75, WHITE, s);
        break;
    default: // 234 radar: a dish on a mast and a blinking light
        Pad(lot, GREY + 7, GREY + 8, id);
        lot.Box(0.35, 0.35, 0.65, 0.65, 0, 0.8, Grey(4));
        lot.Line(0.5, 0.5, 0.8, 0.5, 0.5, 2.8, GREY + 5);
        // The dish is a flat panel in the plane r = 0.5, so it faces the row side, 0.9 tiles wide
        // and centred on the mast. Every third step of x is grey, which gives it vertical stripes.
        lot.Poly({{0.5, 0.05, 2.4}, {0.5, 0.95, 2.4}, {0.5, 0.95, 3.6}, {0.5, 0.05, 3.6}},
                 [](double x, double) { return static_cast<int>(x) % 3 ? WHITE : GREY + 2; });
        lot.Beacon(0.5, 0.5, 3.8, 0);
        break;
    }
    return lot.Take();
}

// ---- Two-tile pieces ---------------------------------------------------------------

Canvas Medium(int id, int s)
{
    // Shared by ids 235 to 247 on two tiles, with 247 as the default case.
    Lot lot(2, s, 7, id);
    switch (id) {
    case 235: // water tower: a tank on legs
        Lawn(lot, id);
        // The end point works out as 1 + (r - 1) * 0.5, so a leg at 0.6 leans in to 0.8 and one at
        // 1.4 to 1.2. These points lie within the tank's radius of 0.55, and the tank is painted
        // over them.
        for (double r : {0.6, 1.4})
            for (double c : {0.6, 1.4})
                lot.Line(r, c, 0, 0.9 + (r - 1) * 0.5 + 0.1, 0.9 + (c - 1) * 0.5 + 0.1, 3.0, GREY + 6);
        lot.Cylinder(1.0, 1.0, 0.55, 3.0, 4.4, Ramp(BLUE + 1, 2), BLUE + 2);
        // The cone starts at radius 0.58, slightly wider than the tank, and ends at 0.03 instead
        // of a sharp point.
        lot.Revolve(1.0, 1.0, 4.4, 5.0, [](double t) { return 0.55 * (1 - t) + 0.03; }, [](int k, double) { return k < 0 ? BLUE + 3 : BLUE + 2 + std::min(k, 3); });
        break;
    case 236: // bus depot: a garage with buses in its yard
        Pad(lot, GREY + 7, GREY + 8, id);
        lot.Box(0.2, 0.2, 1.0, 1.8, 0, 1.8, Ramp(YELLOW + 1, 2), nullptr, GREY + 6);
        for (double c = 0.35; c < 1.8; c += 0.45)
            lot.Poly({{1.01, c, 0.05}, {1.01, c + 0.3, 0.05}, {1.01, c + 0.3, 1.3}, {1.01, c, 1.3}}, GREY + 11);
        for (double c : {0.3, 0.8, 1.3})
            lot.Box(1.2, c, 1.85, c + 0.3, 0, 0.5, Mat{YELLOW, YELLOW + 2, YELLOW + 4}, nullptr);
        break;
    case 237: // rail depot: an arched train shed over two tracks
        lot.Ground([&](double r, double c) {
            // The remainder repeats the pattern every half tile, which puts rail strips at c from
            // 0.2 to 0.3, 0.7 to 0.8, 1.2 to 1.3 and 1.7 to 1.8, two tracks in total.
            double f = std::fmod(c, 0.5);
            if (f > 0.2 && f < 0.3)
                return RAIL;
            return Speckle(lot, r, c, BALLAST, GREY + 9, id);
        });
        lot.Box(0.2, 0.1, 1.5, 1.9, 0, 1.6, kBrick);
        lot.Revolve(0.85, 1.0, 0, 0, [](double) { return 0; }, [](int, double) { return -1; });
        lot.Gable(0.18, 0.08, 1.52, 1.92, 1.6, 2.6, true, Ramp(BLUE + 3, 2), kBrick);
        lot.Box(1.6, 0.3, 1.95, 0.55, 0, 0.6, Ramp(RED + 5, 1));
        break;
    case 238: // parking: a lot of cars in bays
    case 239: { // military parking: olive trucks
        const bool mil = id == 239;
        lot.Ground([&](double, double c) {
            // Bay lines repeat every 0.33 tiles, the same spacing as the vehicle loop below. The
            // first vehicle covers c from 0.12 to 0.32, between the lines at 0 and 0.33. Changing
            // one spacing means changing the other.
            if (std::fmod(c + 0.0, 0.33) < 0.04)
                return LINE_WHITE;
            return mil ? TINT + 3 : ASPHALT;
        });
        for (double r = 0.15; r < 1.8; r += 0.55)
            for (double c = 0.08; c < 1.9; c += 0.33) {
                // Leaves a bay empty when the noise is 0. The choice depends on position and id,
                // so the same bays are empty each time.
                if (Noise(static_cast<int>(r * 10), static_cast<int>(c * 10), 4, id) == 0)
                    continue;
                // The colour noise swaps its arguments and uses another seed, so that it does not
                // follow the noise that decides which bays are empty.
                const int col = mil ? TREE + 5 : CAR + Noise(static_cast<int>(c * 10), static_cast<int>(r * 10), 4, 3);
                // The vehicle has one colour on its three faces, except that a white one gets a
                // grey right face, without which its shape would be lost.
                lot.Box(r, c + 0.04, r + 0.4, c + 0.24, 0, mil ? 0.55 : 0.35, Mat{col, col, col == WHITE ? GREY + 4 : col});
            }
        break;
    }
    case 240: // warehouse: a long shed with loading doors
    case 241: { // military warehouse: olive, with a fence
        const bool mil = id == 241;
        Pad(lot, mil ? TINT + 3 : GREY + 7, GREY + 8, id);
        const Mat wall = mil ? kOlive : Ramp(EARTH + 3, 2);
        lot.Box(0.2, 0.2, 1.8, 1.5, 0, 2.0, wall);
        lot.Gable(0.18, 0.18, 1.82, 1.52, 2.0, 2.6, true, mil ? Ramp(TREE + 4, 1) : Grey(6), wall);
        // Three doors fit, at r = 0.4, 0.85 and 1.3. They lie at c = 1.51, just outside the wall
        // at 1.5, and follow the roof and walls in painting order.
        for (double r = 0.4; r < 1.7; r += 0.45)
            lot.Poly({{r, 1.51, 0.05}, {r + 0.3, 1.51, 0.05}, {r + 0.3, 1.51, 1.2}, {r, 1.51, 1.2}}, GREY + 10);
        if (mil)
            lot.Line(0.05, 1.95, 0, 1.95, 1.95, 0, GREY + 3);
        else
            lot.Box(1.6, 1.6, 1.9, 1.9, 0, 0.35, Ramp(TRUNK, 1));
        break;
    }
    case 242: // smokestacks
        Pad(lot, GREY + 8, GREY + 9, id);
        lot.Box(0.2, 0.2, 1.8, 1.0, 0, 1.5, kBrick);
        // The stacks stand at c = 1.45, clear of the hall that ends at 1.0. The smoke phases come
        // out as 2, 4 and 6, so the plumes are not copies of each other.
        for (double r : {0.5, 1.0, 1.5}) {
            lot.Cylinder(r, 1.45, 0.14, 0, 5.5, Ramp(RED + 5, 1), GREY + 13);
            lot.Smoke(r, 1.45, 5.6, 0.8, static_cast<int>(r * 4));
        }
        break;
    case 243: { // Mayor's House: a mansion with a garden and a fountain
        lot.Ground([&](double r, double c) {
            if (std::fabs(c - 1.0) < 0.1 && r > 1.2)
                return SAND + 1;
            return GRASS + 1 + Noise(static_cast<int>(r * 8 * s), static_cast<int>(c * 8 * s), 3, id);
        });
        Windows w = Win(4, BLUE + 2, 7, 0.4, 0.5);
        lot.Box(0.2, 0.2, 1.2, 1.8, 0, 2.2, kWhite, &w);
        lot.Hip(0.15, 0.15, 1.25, 1.85, 2.2, 3.2, Ramp(RED + 6, 2));
        Colonnade(lot, 0.4, 1.0, 1.82, 0, 2.0, 0.2);
        // The top colour stands in for the contents: a low white cylinder with a WATER entry on
        // top reads as a filled basin. The jet starts at its rim height of 0.25.
        lot.Cylinder(1.55, 1.0, 0.2, 0, 0.25, kWhite, WATER + 2);
        lot.Line(1.55, 1.0, 0.25, 1.55, 1.0, 0.9, FLOW + 3);
        lot.Tree(1.7, 0.3, 1.3, 0);
        lot.Tree(1.75, 1.7, 1.3, 1);
        break;
    }
    case 244: // water treatment: round clarifiers and a pump hall
        Pad(lot, GREY + 7, GRASS + 3, id);
        // The three basins share shape and material and differ in the top colour, which shows the
        // stage of the water.
        lot.Cylinder(0.55, 0.55, 0.42, 0, 0.6, kConcrete, WATER + 3);
        lot.Cylinder(0.55, 1.45, 0.42, 0, 0.6, kConcrete, WATER_FLOW + 3);
        lot.Cylinder(1.45, 0.55, 0.42, 0, 0.6, kConcrete, TREE + 2);
        lot.Box(1.15, 1.15, 1.85, 1.85, 0, 1.4, Ramp(BLUE + 1, 2), nullptr, GREY + 6);
        break;
    case 245: { // library: a stone hall with steps and columns
        Lawn(lot, id);
        lot.Box(0.2, 0.2, 1.8, 1.8, 0, 0.3, Grey(1));
        Windows w = Win(3, BLUE + 4, 5, 0.35, 0.6);
        lot.Box(0.3, 0.3, 1.6, 1.5, 0.3, 2.3, Ramp(SAND + 1, 2), &w);
        // Five columns stand on the base at c = 1.6, in front of the hall's wall at 1.5. The beam
        // drawn next spans c from 1.5 to 1.7 and covers their upper ends.
        Colonnade(lot, 0.45, 1.45, 1.6, 0.3, 2.3, 0.25);
        lot.Box(0.3, 1.5, 1.6, 1.7, 2.1, 2.3, Ramp(SAND + 1, 2));
        lot.Cylinder(0.95, 0.9, 0.3, 2.3, 2.7, Ramp(SAND + 1, 2), SAND);
        lot.Sphere(0.95, 0.9, 2.7, 0.3, Ramp(TREE + 1, 2));
        break;
    }
    case 246: // hangar: a barrel-vaulted shed with open doors
        Pad(lot, GREY + 7, GREY + 8, id);
        lot.Box(0.15, 0.2, 1.85, 1.8, 0, 1.2, Grey(5));
        lot.Gable(0.13, 0.18, 1.87, 1.82, 1.2, 2.3, true, Grey(3), Grey(5));
        // The opening lies at r = 1.87, level with the roof's front edge, and reaches z = 1.5.
        // That is above the wall's 1.2, so it cuts into the gable and must be drawn after it.
        lot.Poly({{1.87, 0.5, 0.05}, {1.87, 1.5, 0.05}, {1.87, 1.5, 1.5}, {1.87, 0.5, 1.5}}, GREY + 13);
        break;
    default: { // 247 church: a nave and a steeple with a cross
        Lawn(lot, id);
        // The glass is the first shade of hue 6, the same entry that Hue(6) uses for its top.
        Windows w = Win(3, HUE + 3 * 6, 4, 0.3, 0.7);
        lot.Box(0.25, 0.5, 1.8, 1.3, 0, 1.8, Ramp(SAND, 2), &w);
        lot.Gable(0.22, 0.47, 1.83, 1.33, 1.8, 2.9, true, Grey(9), Ramp(SAND, 2));
        // The steeple stands at the front end of the nave and projects slightly beyond it, to r =
        // 1.85 against 1.8, so it is painted after the nave and its roof.
        lot.Box(1.4, 0.6, 1.85, 1.2, 0, 3.4, Ramp(SAND, 2));
        lot.Hip(1.38, 0.58, 1.87, 1.22, 3.4, 5.6, Grey(9));
        lot.Line(1.62, 0.9, 5.6, 1.62, 0.9, 6.3, YELLOW + 2);
        // The arms reach 0.08 to each side of the upright at c = 0.9 and cross it at z = 6.05,
        // above the middle of its span.
        lot.Line(1.62, 0.82, 6.05, 1.62, 0.98, 6.05, YELLOW + 2);
        lot.Tree(0.3, 1.7, 1.1, 1);
        break;
    }
    }
    return lot.Take();
}

// ---- Three-tile water and military pieces ----------------------------------------------

Canvas Large(int id, int s)
{
    Lot lot(3, s, 6, id);
    switch (id) {
    case 248: // marina: a quay, jetties and moored boats on the water
        // The quay takes the first tile row and the water the rest; the jetties below start at the
        // same limit of r = 1.0.
        lot.Ground([&](double r, double c) { return r < 1.0 ? (Speckle(lot, r, c, CONCRETE, GREY + 5, id)) : WaterAt(lot, r, c); });
        lot.Box(0.15, 0.3, 0.85, 1.3, 0, 1.4, kWhite, nullptr, RED + 5);
        lot.Box(0.2, 1.8, 0.8, 2.7, 0, 0.9, Ramp(SAND + 1, 2), nullptr, HUE + 3 * 6);
        // Each jetty is drawn before its three boats, which lie beside it from c + 0.15, clear of
        // the deck's edge at c + 0.08. A mast rises from the middle of each hull.
        for (double c : {0.6, 1.5, 2.4}) {
            lot.Flat(1.0, c - 0.08, 2.9, c + 0.08, 0.15, EARTH + 4);
            for (double r : {1.3, 2.0, 2.6}) {
                lot.Box(r, c + 0.15, r + 0.45, c + 0.35, 0, 0.25, Mat{WHITE, GREY + 2, GREY + 4});
                lot.Line(r + 0.22, c + 0.25, 0.25, r + 0.22, c + 0.25, 1.6, GREY + 4);
            }
        }
        break;
    case 249: // missile silo: an olive pad with round hatches
        // Hatches belong to the ground colouring rather than being solids. Within 0.45 of one of
        // the four centres the function returns from inside the loops, with a dark rim outside
        // 0.35; elsewhere it falls through to the speckle.
        lot.Ground([&](double r, double c) {
            for (double a : {0.8, 2.2})
                for (double b : {0.8, 2.2})
                    if (std::hypot(r - a, c - b) < 0.45)
                        return std::hypot(r - a, c - b) < 0.35 ? GREY + 6 : GREY + 10;
            return Speckle(lot, r, c, TINT + 3, GREY + 8, id);
        });
        for (double a : {0.8, 2.2})
            for (double b : {0.8, 2.2})
                lot.Line(a - 0.3, b, 0.02, a + 0.3, b, 0.02, YELLOW + 2);
        lot.Box(1.3, 1.3, 1.7, 1.7, 0, 0.8, kOlive);
        lot.Beacon(1.5, 1.5, 1.0, 0);
        break;
    default: // 250 desalinization: tanks, membrane halls, pipes to the sea
        Pad(lot, GREY + 7, GREY + 8, id);
        lot.Box(0.3, 0.3, 1.4, 2.7, 0, 1.8, Ramp(BLUE + 1, 2), nullptr, GREY + 4);
        // The saw-tooth roof uses the hall's own rectangle and starts at its wall height of 1.8,
        // so the two must be changed together.
        lot.SawTooth(0.3, 0.3, 1.4, 2.7, 1.8, 2.3, 3, Grey(3), BLUE + 5);
        lot.Cylinder(2.1, 0.8, 0.4, 0, 2.0, kWhite, GREY + 3);
        lot.Cylinder(2.1, 1.8, 0.4, 0, 2.0, kWhite, GREY + 3);
        lot.Line(1.4, 2.4, 0.4, 2.9, 2.4, 0.4, STEEL);
        lot.Line(1.4, 2.55, 0.4, 2.9, 2.55, 0.4, FLOW + 3);
        break;
    }
    return lot.Take();
}

// ---- Arcologies and the dome -------------------------------------------------------------

Canvas Arcology(int id, int s)
{
    // The height of 24 covers the launch tower, whose beacon is at 23.2.
    Lot lot(4, s, 24, id);
    Windows w = Win(5, BLUE + 3, 8, 0.6, 0.5);
    switch (id) {
    case 251: { // harbour arcology: stacked decks round a central mast over a basin
        lot.Ground([&](double r, double c) { return std::hypot(r - 2, c - 2) < 1.9 ? WaterAt(lot, r, c) : CONCRETE; });
        // Five tiers shrink in radius from 1.7 to 0.58 and rise by 2.6 each: a wide deck of 1.6
        // units, then a neck of 1.0 at 0.7 of the radius. The last one starts at 11.4 and ends at
        // 14, where the mast begins.
        for (int k = 0; k < 5; ++k) {
            const double rad = 1.7 - 0.28 * k, z0 = 1.0 + 2.6 * k;
            lot.Cylinder(2, 2, rad, z0, z0 + 1.6, Mat{GREY + 1, BLUE + 2, BLUE + 4}, GREY + 3);
            lot.Cylinder(2, 2, rad * 0.7, z0 + 1.6, z0 + 2.6, Grey(5), GREY + 3);
        }
        lot.Line(2, 2, 14, 2, 2, 19, WHITE);
        lot.Beacon(2, 2, 19.1, 0);
        break;
    }
    case 252: { // forest arcology: a terraced green pyramid with trees
        lot.Ground([&](double r, double c) { return GRASS + 2 + Noise(static_cast<int>(r * 8 * s), static_cast<int>(c * 8 * s), 3, id); });
        // Each of the six terraces is inset by another 0.28 tiles and starts where the previous
        // one ends. The bottom is 3.6 tiles wide, the top 0.8, and the stack ends at 13.2, where
        // the crowning box starts.
        for (int k = 0; k < 6; ++k) {
            const double m = 0.2 + 0.28 * k, z0 = 2.2 * k;
            lot.Box(m, m, 4 - m, 4 - m, z0, z0 + 2.2, Ramp(SAND + 2, 2), &w, GRASS + 4);
            // Dividing by 2.0 keeps the fraction from being cut to an integer. For k = 0 the trees
            // get columns 0.6, 2.0 and 3.4; the spread shrinks with the terrace.
            for (int t = 0; t < 3; ++t)
                lot.Tree(4 - m - 0.15, m + 0.4 + (4 - 2 * m - 0.8) * t / 2.0, 1.0, t % 3), (void)t;
        }
        lot.Box(1.7, 1.7, 2.3, 2.3, 13.2, 15, Ramp(TREE + 3, 1));
        break;
    }
    case 253: { // mesa arcology: a great rock with windows cut into it
        lot.Ground([&](double r, double c) { return Speckle(lot, r, c, SAND + 4, EARTH + 5, id); });
        // The radius falls from 1.95 to 1.15. The cubic term matters mainly near the top, so the
        // sides are steep below and round off above.
        lot.Revolve(2, 2, 0, 14, [](double t) { return 1.95 - 0.5 * t - 0.3 * t * t * t; }, [&](int k, double t) {
            if (k < 0)
                return TREE + 3;
            // The product counts 3 * s steps per altitude unit over the 14 units, so the remainder
            // repeats once per unit. With s = 2 it runs from 0 to 5.
            const int band = static_cast<int>(t * 14 * 3 * s) % (3 * s);
            // The middle part of each unit is glass: at s = 2 that is step 3, at s = 4 steps 5 to
            // 7. At s = 1 no whole number lies between the limits, so the rock stays plain. The
            // darkest side, k = 3, has no windows.
            const bool glazed = band > s && band < 2 * s && k < 3;
            if (glazed)
                return Noise(static_cast<int>(t * 100), k, 5, id) == 0 ? YELLOW : BLUE + 4;
            return EARTH + 3 + 2 * std::min(k, 3);
        });
        lot.Tree(2.0, 2.0, 0.0, 0);
        break;
    }
    default: { // 254 launch arcology: a needle tower with fins and a rocket top
        lot.Ground([&](double r, double c) { return Speckle(lot, r, c, GREY + 6, GREY + 8, id); });
        // The fins are triangles from the outer edge to the axis, up to z = 9. They come before
        // the tower so that its body covers their inner edges.
        for (double r : {0.4, 3.6})
            lot.Poly({{r, 2.0, 0}, {2.0, 2.0, 0}, {2.0, 2.0, 9}}, r < 2 ? GREY + 3 : GREY + 6);
        for (double c : {0.4, 3.6})
            lot.Poly({{2.0, c, 0}, {2.0, 2.0, 0}, {2.0, 2.0, 9}}, c < 2 ? GREY + 2 : GREY + 5);
        lot.Revolve(2, 2, 0, 19, [](double t) { return 0.75 - 0.25 * t; }, [&](int k, double t) {
            if (k < 0)
                return WHITE;
            // There are 3 * s steps per altitude unit and the pattern repeats every 2 * s, so a
            // thin window row appears every two thirds of a unit at whatever scale.
            const int band = static_cast<int>(t * 19 * 3 * s) % (2 * s);
            if (band == 0 && k < 3)
                return Noise(static_cast<int>(t * 200), k, 4, id) == 0 ? YELLOW : BLUE + 3;
            return k == 0 ? WHITE : k == 1 ? GREY + 2 : k == 2 ? GREY + 4 : GREY + 6;
        });
        // The nose starts at 19, where the tower ends, with a radius of 0.52 against the tower's
        // 0.5, and closes to 0.02.
        lot.Revolve(2, 2, 19, 23, [](double t) { return 0.5 * (1 - t) + 0.02; }, [](int k, double) { return k < 0 ? RED + 4 : RED + 3 + std::min(k, 3); });
        lot.Beacon(2, 2, 23.2, 0);
        break;
    }
    }
    return lot.Take();
}

// Paints in layers: ground, far half of the glass, the park's contents, near half of the glass.
// The shell is set pixel by pixel, so what lies inside remains visible between its lines.
Canvas Dome(int s)
{
    Lot lot(4, s, 12, 255);
    lot.Ground([&](double r, double c) { return std::hypot(r - 2, c - 2) < 1.85 ? GRASS + 2 : CONCRETE; });
    // The glass shell: rings and ribs of a lattice through which the park
    // shows; the far half is drawn fainter, first.
    auto shell = [&](bool front) {
        // The number of samples per line grows with the scale, so that the single pixels stay
        // close together when the dome gets larger.
        const int steps = 90 * s;
        for (int ring = 1; ring <= 6; ++ring) {
            // The radius follows a circle's profile while the height is 5.2 * t, which makes the
            // dome a stretched half sphere. Ring 1 has t = 1/7, a radius of about 1.83 and z of
            // about 0.74. The divisor of 7 keeps ring 6 below the apex, where the radius would be
            // 0.
            const double t = ring / 7.0, rr = 1.85 * std::sqrt(1 - t * t);
            for (int j = 0; j < steps; ++j) {
                const double a = 6.2832 * j / steps;
                const double dr = rr * std::cos(a), dc = rr * std::sin(a);
                // Points with a positive dr + dc lie towards larger r and c, the side nearer the
                // viewer, as the origin is the lot's top corner. Those not belonging to the
                // requested half are skipped.
                if ((dr + dc > 0) != front)
                    continue;
                auto [x, y] = lot.At(2 + dr, 2 + dc, 5.2 * t);
                lot.canvas().Set(static_cast<int>(x), static_cast<int>(y), front ? GREY + 2 : GREY + 6);
            }
        }
        // Sixteen ribs stand 22.5 degrees apart. Here the angle is fixed and t runs from 0 to just
        // below 1, so each rib climbs from the ground nearly to the apex and the root's argument
        // stays positive.
        for (int rib = 0; rib < 16; ++rib) {
            const double a = 6.2832 * rib / 16;
            for (int j = 0; j < steps; ++j) {
                const double t = static_cast<double>(j) / steps, rr = 1.85 * std::sqrt(1 - t * t);
                const double dr = rr * std::cos(a), dc = rr * std::sin(a);
                if ((dr + dc > 0) != front)
                    continue;
                auto [x, y] = lot.At(2 + dr, 2 + dc, 5.2 * t);
                lot.canvas().Set(static_cast<int>(x), static_cast<int>(y), front ? GREY + 1 : GREY + 6);
            }
        }
    };
    // The far half has to be down before the trees and the building so that they cover it; the
    // call with true then lays the near half over them.
    shell(false);
    lot.Tree(1.5, 1.5, 1.8, 0);
    lot.Tree(2.4, 1.8, 1.6, 1);
    lot.Box(1.5, 2.3, 2.2, 2.9, 0, 2.4, Mat{WHITE, GREY + 2, GREY + 4});
    shell(true);
    lot.Beacon(2, 2, 5.4, 0);
    return lot.Take();
}

} // namespace

// The tests are upper bounds checked in rising order, so each range starts where the previous one
// ends and the order must be kept. Ids are expected from 198 up: Hydro gets variant 0 for 198 and
// 1 for 199. The family functions use their default case for the last id of their range, and
// everything above 254 becomes the dome.
Canvas SpecialBuilding(int id, int s)
{
    if (id <= 199) return Hydro(id - 198, s);
    if (id == 200) return Wind(s);
    if (id <= 207) return PowerPlant(id, s);
    if (id <= 214) return Civic(id, s);
    if (id <= 218) return Big(id, s);
    if (id <= 234) return Small(id, s);
    if (id <= 247) return Medium(id, s);
    if (id <= 250) return Large(id, s);
    if (id <= 254) return Arcology(id, s);
    return Dome(s);
}

} // namespace bk

// Draws and encodes the buildings for one zoom level, so a caller runs it once per level with the
// same set. It sits outside the namespace, hence the bk:: prefixes.
void AddBuildingArt(SpriteSet& out, int zoom)
{
    for (int id = 112; id <= 255; ++id) {
        // Each level doubles the scale: zoom 0, 1 and 2 give 1, 2 and 4. The zoom must not be
        // negative, as the shift would be undefined.
        const int s = 1 << zoom;
        Canvas cv = id < 198 ? bk::ZoneBuilding(id, s) : bk::SpecialBuilding(id, s);
        // The key combines id and zoom. Ids stay below 500, so levels do not collide: building 198
        // is stored under 198 at zoom 0 and under 698 at zoom 1. Code that looks sprites up has to
        // use the same formula.
        out[id + 500 * zoom] = Encode(cv, "building " + std::to_string(id) + " zoom " + std::to_string(zoom));
    }
}
