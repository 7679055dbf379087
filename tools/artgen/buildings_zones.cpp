// Zone buildings: homes, shops, offices and factories of every size and
// density, construction sites and abandoned buildings.
#include "buildings.h"

#include <algorithm>
#include <cmath>

namespace bk {

using namespace pal;

namespace {

// Grid noise for grass: the position is scaled by 8 times the lot's scale and truncated, so points
// in the same cell share one shade. At scale 2 a tile has 16 cells per side. The seed lets two
// lots of the same size show different patterns.
int LawnColor(Lot& lot, double r, double c, int seed)
{
    return GRASS + 1 + Noise(static_cast<int>(r * 8 * lot.s()), static_cast<int>(c * 8 * lot.s()), 3, seed);
}

void Lawn(Lot& lot, int seed)
{
    // The callback goes through LawnColor, so a mixed ground such as the one in Apartments can use
    // the same grass for just a part of the lot.
    lot.Ground([&](double r, double c) { return LawnColor(lot, r, c, seed); });
}

// Hard ground for shops and offices. The tone moves the whole pavement along the grey ramp without
// touching the kerb; Skyscraper passes 0 or 1 so that neighbouring variants differ.
void Paved(Lot& lot, int tone = 0)
{
    const double n = lot.n();
    lot.Ground([&, n](double r, double c) {
        // The smallest of the four edge distances decides, so the kerb is a ring 0.08 tiles wide
        // around the whole lot, not around each tile. On a 2-tile lot the point r = 1.95, c = 1.0
        // has distance 0.05 and is kerb.
        if (std::min({r, c, n - r, n - c}) < 0.08)
            return KERB;
        // The comparison counts as 0 or 1, so cells where the noise is zero come out one palette
        // step further on than the rest.
        return GREY + 6 + tone + (Noise(static_cast<int>(r * 8 * lot.s()), static_cast<int>(c * 8 * lot.s()), 9, 4) == 0);
    });
}

// Industrial ground: cells with nonzero noise are grey, and the zero cells show bare earth.
void Yard(Lot& lot)
{
    lot.Ground([&](double r, double c) {
        return Noise(static_cast<int>(r * 8 * lot.s()), static_cast<int>(c * 8 * lot.s()), 5, 2) ? GREY + 8 : EARTH + 8;
    });
}

// Indexed directly or modulo 6, so the count in those expressions has to follow the table's size.
// The order matters too: several builders ask for a fixed entry, such as the white walls at index
// 1.
const Mat kWalls[6] = {Ramp(SAND, 1), Mat{WHITE, GREY + 2, GREY + 4}, Ramp(RED + 2, 2), Ramp(SOIL + 1, 2),
                       Ramp(EARTH + 2, 2), Hue(1)};
// Indexed modulo 5 by the homes, while the shop house and the clock-gable block take entry 2
// directly.
const Mat kRoofs[5] = {Ramp(RED + 4, 2), Ramp(EARTH + 7, 2), Grey(8), Hue(7), Ramp(RED + 7, 1)};

// The window pattern shared by homes, flats and residential towers. Callers get their own copy and
// change single fields, mostly perTile, afterwards.
Windows HomeWindows(int lit = 4)
{
    Windows w;
    w.perTile = 3, w.wx = 0.4, w.wy = 0.45, w.glass = BLUE + 2, w.lit = lit;
    return w;
}

Windows OfficeWindows(double perTile, int glass, int lit, double wx = 0.6, double wy = 0.55)
{
    Windows w;
    w.perTile = perTile, w.glass = glass, w.lit = lit, w.wx = wx, w.wy = wy;
    return w;
}

// A house: walls, a gabled or hipped roof, the ridge along rows or columns.
void House(Lot& lot, double r0, double c0, double r1, double c1, double storeys, Mat wall, Mat roof, bool hip,
           bool alongRows)
{
    Windows w = HomeWindows();
    lot.Box(r0, c0, r1, c1, 0, storeys, wall, &w);
    // The rise follows the shorter side, which keeps long houses from getting towering roofs, and
    // the 0.25 keeps narrow ones from looking flat. A footprint of 0.55 by 0.5 gives 0.45 * 0.5 +
    // 0.25 = 0.475, so walls of 0.9 end in a ridge at 1.375.
    const double rise = 0.45 * std::min(r1 - r0, c1 - c0) + 0.25;
    if (hip)
        lot.Hip(r0 - 0.04, c0 - 0.04, r1 + 0.04, c1 + 0.04, storeys, storeys + rise, roof);
    else
        lot.Gable(r0 - 0.03, c0 - 0.03, r1 + 0.03, c1 + 0.03, storeys, storeys + rise, alongRows, roof, wall);
}

// Twelve variants in three bands of four: v / 4 chooses the kind of house and v % 4 varies its
// details. Variant 6 is band 1 with k = 2, a two-storey house with a gabled roof.
Canvas SmallHome(int v, int s)
{
    const int band = v / 4, k = v % 4;
    Lot lot(1, s, 3.0, 112 + v);
    Lawn(lot, v);
    // Stepping by 5 modulo 6 visits all six walls before repeating, since 5 and 6 share no factor:
    // variants 0, 1, 2 take walls 1, 0, 5. The roof index shifts by one per band, so equal k in
    // neighbouring bands gets different roofs.
    const Mat wall = kWalls[(v * 5 + 1) % 6], roof = kRoofs[(k + band) % 5];
    if (band == 0) {
        // A cottage with a garden path and a hedge.
        lot.Flat(0.55, 0.82, 1.0, 0.98, 0, SAND + 2);
        if (k % 2)
            lot.Tree(0.2, 0.8, 1.3, 1);
        // The far side and the near side move with k, so the cottages differ in size as well as
        // colour: k = 0 spans rows 0.2 to 0.75, k = 3 only 0.35 to 0.75. Even k runs the ridge
        // along the rows.
        House(lot, 0.2 + 0.05 * k, 0.25, 0.75, 0.75 - 0.04 * k, 0.9, wall, roof, false, k % 2 == 0);
        if (k >= 2)
            lot.Tree(0.85, 0.2, 1.0, 0);
    } else if (band == 1) {
        // A two-storey house with a garage and a tree.
        lot.Flat(0.15, 0.7, 1.0, 0.95, 0, GREY + 7);
        House(lot, 0.15, 0.12, 0.7, 0.65, 1.7, wall, roof, k % 2 == 1, k < 2);
        // The garage takes the house roof's left shade for its flat top, which ties the two
        // together, while its walls come from a separate table step.
        lot.Box(0.2, 0.68, 0.55, 0.92, 0, 0.8, kWalls[(v + 2) % 6], nullptr, roof.left);
        lot.Tree(0.86, 0.25, 1.2, k % 3);
    } else {
        // A villa: two wings, a pool, trees.
        lot.Flat(0.62, 0.5, 0.9, 0.88, 0.02, WATER + (v % 8));
        lot.Flat(0.58, 0.46, 0.62, 0.92, 0.02, WHITE);
        House(lot, 0.1, 0.1, 0.5, 0.85, 1.6, kWalls[1], roof, true, true);
        // The second wing begins at row 0.45 while the first ends at 0.5. The overlap joins them
        // into one L-shaped house without a gap. Odd k makes this wing 0.3 storeys taller.
        House(lot, 0.45, 0.1, 0.85, 0.42, 1.0 + 0.3 * (k % 2), kWalls[1], roof, false, false);
        lot.Tree(0.9, 0.92, 1.1, k % 2);
        if (k >= 2)
            lot.Tree(0.1, 0.9, 1.2, 2);
    }
    return lot.Take();
}

// A shop sign on a pole, lit in a blinking colour.
void Sign(Lot& lot, double r, double c, double z, int pair)
{
    lot.Line(r, c, 0, r, c, z, POLE);
    lot.Box(r - 0.08, c - 0.02, r + 0.08, c + 0.02, z, z + 0.5, Mat{BLINK + 2 * pair, BLINK + 2 * pair, BLINK + 2 * pair + 1});
}

// Eight variants, 0 to 7, with the hotel as the default. The fixed lot height of 4.5 has to hold
// the tallest of them, the hotel, whose sign ends at 4.4.
Canvas SmallShop(int v, int s)
{
    Lot lot(1, s, 4.5, 124 + v);
    Paved(lot);
    // Shared ground-floor glazing for the variants that sell at street level. The glass office and
    // the hotel build their own windows instead, so a change here does not reach them.
    Windows shop = OfficeWindows(2, BLUE + 2, 5);
    shop.plinth = 0.9, shop.shop = true, shop.shopColor = BLUE + 1;
    switch (v) {
    case 0: { // corner shop with a striped awning
        lot.Box(0.15, 0.15, 0.85, 0.85, 0, 1.8, Hue(0), &shop, GREY + 5);
        // The awning's upper edge lies on the wall at c = 0.85 and height 0.95, and it slopes out
        // to 0.98 at 0.7. Halving and truncating x makes stripes two units wide: x of 0 and 1 is
        // red, 2 and 3 is white.
        lot.Poly({{0.15, 0.85, 0.95}, {0.85, 0.85, 0.95}, {0.85, 0.98, 0.7}, {0.15, 0.98, 0.7}},
                 [](double x, double) { return static_cast<int>(x / 2) % 2 ? WHITE : RED + 5; });
        break;
    }
    case 1: // diner with a tall sign
        lot.Box(0.25, 0.1, 0.75, 0.9, 0, 0.9, Mat{GREY + 2, LINE_WHITE, GREY + 4}, &shop, RED + 6);
        // A red band on the same footprint as the diner, drawn after it so that it runs across the
        // finished walls.
        lot.Box(0.25, 0.1, 0.75, 0.9, 0.55, 0.65, Ramp(RED + 5, 1));
        Sign(lot, 0.85, 0.15, 1.6, 0);
        break;
    case 2: { // filling station: canopy on posts over the pumps
        lot.Box(0.1, 0.1, 0.4, 0.5, 0, 0.9, Mat{WHITE, GREY + 2, GREY + 4}, &shop, GREY + 6);
        for (double c : {0.35, 0.7})
            lot.Box(0.6, c - 0.05, 0.7, c + 0.05, 0, 0.4, Ramp(RED + 4, 1));
        // The posts stand inside the canopy's outline and end at 1.2, the height of its underside,
        // so the roof appears to rest on them. The canopy starts at row 0.42, just clear of the
        // shop that ends at 0.4.
        for (double r : {0.45, 0.85})
            for (double c : {0.25, 0.85})
                lot.Line(r, c, 0, r, c, 1.2, GREY + 3);
        lot.Box(0.42, 0.2, 0.9, 0.92, 1.2, 1.4, Mat{YELLOW + 2, RED + 5, RED + 6});
        break;
    }
    case 3: { // a small glass office
        Windows w = OfficeWindows(3, BLUE + 3, 4, 0.7, 0.6);
        lot.Box(0.18, 0.18, 0.82, 0.82, 0, 3.2, Grey(3), &w, GREY + 7);
        lot.Box(0.35, 0.35, 0.6, 0.6, 3.2, 3.6, Grey(5));
        break;
    }
    case 4: { // two-storey shop house with a pitched roof
        Windows w = shop;
        lot.Box(0.15, 0.2, 0.85, 0.8, 0, 1.9, kWalls[3], &w);
        lot.Gable(0.12, 0.17, 0.88, 0.83, 1.9, 2.5, true, kRoofs[2], kWalls[3]);
        lot.Poly({{0.85, 0.2, 0.9}, {0.85, 0.8, 0.9}, {0.98, 0.8, 0.65}, {0.98, 0.2, 0.65}},
                 [](double x, double) { return static_cast<int>(x / 2) % 2 ? WHITE : HUE + 3 * 4; });
        break;
    }
    case 5: // market stalls under coloured roofs
        for (int i = 0; i < 4; ++i) {
            // Turns i into a 2 by 2 grid, the quotient being the row and the remainder the column.
            // Stall 3 starts at 0.54, 0.54. With a pitch of 0.42 and a stall width of 0.32 there
            // is an aisle of 0.1 between walls.
            const double r = 0.12 + 0.42 * (i / 2), c = 0.12 + 0.42 * (i % 2);
            lot.Box(r, c, r + 0.32, c + 0.32, 0, 0.55, Mat{SAND, SAND + 2, SAND + 3});
            lot.Gable(r - 0.03, c - 0.03, r + 0.35, c + 0.35, 0.55, 0.9, i % 2 == 0, Hue(2 * i + 1), Hue(2 * i + 1));
        }
        break;
    case 6: { // a bank: white stone, columns, pediment
        lot.Box(0.2, 0.15, 0.85, 0.85, 0, 0.25, Grey(1));
        lot.Box(0.25, 0.2, 0.8, 0.8, 0.25, 1.9, Mat{WHITE, GREY + 1, GREY + 3}, nullptr, GREY + 2);
        // Gives five columns, at rows 0.30, 0.42, 0.54, 0.66 and 0.78. They stand at c = 0.84, in
        // front of the wall at 0.8 but still on the base that ends at 0.85.
        for (double r = 0.3; r < 0.8; r += 0.12)
            lot.Line(r, 0.84, 0.25, r, 0.84, 1.9, WHITE);
        lot.Gable(0.22, 0.17, 0.83, 0.87, 1.9, 2.4, false, Grey(3), Mat{WHITE, WHITE, GREY + 2});
        break;
    }
    default: { // a small hotel with a roof sign
        Windows w = OfficeWindows(3, BLUE + 2, 7, 0.45, 0.5);
        w.plinth = 0.9, w.shop = true;
        lot.Box(0.2, 0.2, 0.8, 0.8, 0, 4.0, Ramp(RED + 2, 2), &w, GREY + 6);
        lot.Box(0.48, 0.3, 0.52, 0.7, 4.0, 4.4, Mat{BLINK + 6, BLINK + 6, BLINK + 7});
        break;
    }
    }
    return lot.Take();
}

// Four variants, 0 to 3. The shed colour alternates with v, but the default variant ignores it and
// uses earth tones.
Canvas SmallFactory(int v, int s)
{
    Lot lot(1, s, 4.0, 132 + v);
    Yard(lot);
    const Mat shed = v % 2 ? Ramp(YELLOW + 4, 1) : Grey(6);
    switch (v) {
    case 0:
        lot.Box(0.1, 0.15, 0.9, 0.85, 0, 1.0, shed);
        // The saw-tooth roof repeats the shed's footprint and starts at its height of 1.0, so both
        // calls must change together.
        lot.SawTooth(0.1, 0.15, 0.9, 0.85, 1.0, 1.5, 3, Grey(4), BLUE + 4);
        break;
    case 1:
        lot.Box(0.15, 0.1, 0.85, 0.7, 0, 1.3, shed, nullptr, GREY + 8);
        lot.Cylinder(0.35, 0.85, 0.07, 0, 3.0, Ramp(RED + 5, 1), GREY + 12);
        // Smoke starts 0.1 above the chimney's top at 3.0, the same offset as on the other stacks;
        // moving a stack means moving its smoke too.
        lot.Smoke(0.35, 0.85, 3.1, 0.6, v);
        break;
    case 2:
        lot.Box(0.55, 0.1, 0.9, 0.5, 0, 1.0, shed);
        lot.Cylinder(0.3, 0.3, 0.18, 0, 1.8, Grey(2), GREY + 4);
        lot.Cylinder(0.35, 0.75, 0.15, 0, 1.5, Ramp(YELLOW + 2, 2), YELLOW + 1);
        // The pipe runs from the centre of one tank's top to the centre of the other's, reusing
        // both positions and heights.
        lot.Line(0.3, 0.3, 1.8, 0.35, 0.75, 1.5, STEEL);
        break;
    default:
        lot.Box(0.1, 0.1, 0.75, 0.75, 0, 1.6, Ramp(EARTH + 5, 2));
        lot.Gable(0.08, 0.08, 0.77, 0.77, 1.6, 2.0, true, Grey(7), Ramp(EARTH + 5, 2));
        lot.Box(0.78, 0.2, 0.92, 0.35, 0, 0.3, Ramp(EARTH + 3, 1));
        lot.Box(0.78, 0.45, 0.92, 0.6, 0, 0.3, Ramp(EARTH + 4, 1));
        lot.Box(0.2, 0.8, 0.35, 0.92, 0, 0.3, Ramp(TRUNK, 1));
        break;
    }
    return lot.Take();
}

// A construction site of n tiles: a dug lot, a slab, a frame of columns,
// a few floors and, on the larger sites, a crane.
Canvas Construction(int n, int v, int s)
{
    // Small sites stop at 1.6 and the largest at 7.0. On two tiles the integer division pairs the
    // variants: 0 and 1 reach 3.0, 2 and 3 reach 5.5. The lot gets 2.5 more because the crane's
    // beacon sits at top + 2.2.
    const double top = n == 1 ? 1.6 : n == 2 ? 3.0 + (v / 2) * 2.5 : 7.0;
    Lot lot(n, s, top + 2.5, 136 + n * 10 + v);
    lot.Ground([&](double r, double c) { return Noise(static_cast<int>(r * 8 * s), static_cast<int>(c * 8 * s), 4, v) ? DIRT : DIRT_DARK; });
    const double m = 0.18 * n;
    lot.Box(m, m, n - m, n - m, 0, 0.2, Grey(5));
    // Odd variants have one floor fewer. With top = 5.5 and v = 3 this is 5 - 1 = 4, so slabs lie
    // at heights 1 to 4. A count of zero simply skips the loop.
    const int floors = static_cast<int>(top) - v % 2;
    for (int f = 1; f <= floors; ++f)
        lot.Flat(m, m, n - m, n - m, f, GREY + 6);
    const double step = n == 1 ? 0.32 : 0.45;
    // The small tolerance keeps the last column when repeated addition rounds slightly past the
    // edge: on one tile 0.18 + 0.32 + 0.32 should land exactly on 0.82. The test inside drops
    // columns that are more than one step from both front edges.
    for (double r = m; r <= n - m + 1e-6; r += step)
        for (double c = m; c <= n - m + 1e-6; c += step)
            if (r > n - m - step || c > n - m - step)
                lot.Line(r, c, 0.2, r, c, top, YELLOW + 6);
    if (v % 2 == 1) {
        // Further along: the lower floors already have their walls.
        Windows w;
        w.perTile = 2.5, w.glass = GREY + 12, w.lit = 0;
        lot.Box(m, m, n - m, n - m, 0.2, std::floor(top * 0.5), Grey(4), &w, GREY + 6);
    }
    lot.Box(m, m, n - m, n - m, top - 0.1, top, Mat{YELLOW + 4, YELLOW + 5, YELLOW + 6});
    if (v % 2 == 1 || n > 1) {
        // A tower crane by the back corner.
        const double cr = m * 0.6, cc = m * 0.6, ch = top + 2;
        lot.Line(cr, cc, 0, cr, cc, ch, YELLOW + 3);
        lot.Line(cr + 0.05, cc, 0, cr + 0.05, cc, ch, YELLOW + 5);
        lot.Line(cr - 0.3, cc, ch, cr + n * 0.7, cc, ch, YELLOW + 3);
        lot.Line(cr + n * 0.6, cc, ch, cr + n * 0.6, cc, top * 0.6, WIRE);
        lot.Beacon(cr, cc, ch + 0.2, 0);
    }
    // Piles of material on the lot's front edge.
    lot.Box(n - m * 0.8, 0.1, n - 0.05, 0.1 + 0.15 * n, 0, 0.3, Ramp(TRUNK, 1));
    lot.Box(0.1, n - m * 0.8, 0.1 + 0.2 * n, n - 0.05, 0, 0.25, Grey(7));
    return lot.Take();
}

// An abandoned building: faded walls, dark broken windows, a holed roof,
// weeds and rubble.
Canvas Abandoned(int n, int v, int s)
{
    // Taller lots also grow faster per variant: one tile gives 1.1 or 1.6, two tiles 1.8 to 4.2 in
    // steps of 0.8, three tiles 3.5 plus 2.5 per variant.
    const double height = n == 1 ? 1.1 + 0.5 * v : n == 2 ? 1.8 + 0.8 * v : 3.5 + 2.5 * v;
    Lot lot(n, s, height + 1, 138 + n * 10 + v);
    lot.Ground([&](double r, double c) {
        // Noise values 0, 1 and 2 each pick one kind of weeds or dirt, and the remaining values
        // share the grey, which is therefore the main ground.
        int k = Noise(static_cast<int>(r * 8 * s), static_cast<int>(c * 8 * s), 6, v);
        return k == 0 ? DIRT_DARK : k == 1 ? GRASS + 8 : k == 2 ? EARTH + 10 : GREY + 9;
    });
    const double m = 0.15 * n + 0.05;
    Windows w;
    w.perTile = 2.5, w.wx = 0.5, w.wy = 0.5, w.glass = GREY + 13, w.lit = 0;
    const Mat wall = v % 2 ? Ramp(EARTH + 6, 2) : Grey(6);
    lot.Box(m, m, n - m, n - m, 0, height, wall, &w, GREY + 10);
    // Holes in the roof, boarded windows and a fallen part of the wall.
    lot.Flat(m + 0.2 * n, m + 0.15 * n, m + 0.45 * n, m + 0.4 * n, height, GREY + 14);
    lot.Flat(m + 0.6 * n, m + 0.5 * n, m + 0.7 * n, m + 0.62 * n, height, GREY + 13);
    for (int i = 0; i < n * 2; ++i) {
        // The literal 0.3 makes i / n a floating division, so boards spread along the wall instead
        // of bunching. Subtracting 0.8 from the height leaves room for the 0.3 start and the 0.45
        // board: even at a noise fraction of 1 the top would be at height - 0.05.
        const double r = m + (n - 2 * m) * (0.15 + 0.3 * i / n), z = 0.3 + (height - 0.8) * Noise(i, v, 8, 3) / 8.0;
        // The 0.01 sets the boards just outside the wall plane, so they show on top of it.
        lot.Poly({{r, n - m + 0.01, z}, {r + 0.12, n - m + 0.01, z}, {r + 0.12, n - m + 0.01, z + 0.45}, {r, n - m + 0.01, z + 0.45}}, EARTH + 7);
    }
    // A rubble cone leaning on the front wall: the radius shrinks from 0.30 at the ground to 0.02
    // at the tip. Capping the shade index at 3 keeps the grey between GREY + 7 and GREY + 13.
    lot.Revolve(n - m * 0.5, n * 0.5, 0, 0.5 * n, [](double t) { return 0.28 * (1 - t) + 0.02; },
                [](int k, double) { return k < 0 ? GREY + 9 : GREY + 7 + 2 * std::min(k, 3); });
    for (int i = 0; i < 3 * n; ++i) {
        // Blocks lie in three staggered lines near the front edge, chosen by i % 3. The 0.2 taken
        // off the range keeps the block's far end, r + 0.12, inside the lot even for the largest
        // noise fraction.
        double r = 0.05 + (n - 0.2) * Noise(i, v, 16, 8) / 16.0, c = n - 0.1 - 0.1 * (i % 3);
        lot.Box(r, c - 0.1, r + 0.12, c, 0, 0.15, Grey(9));
    }
    if (v % 2 == 0)
        lot.Tree(n - 0.15, 0.2, 0.9, 3);
    return lot.Take();
}

// ---- Medium and large zone buildings ----------------------------------------------

Canvas Townhouses(int v, int s)
{
    Lot lot(2, s, 4.5, 140 + v);
    Lawn(lot, v);
    const Mat roof = kRoofs[v % 5];
    if (v < 2) {
        // A terrace of houses along the rows.
        lot.Flat(0.1, 1.55, 1.9, 1.9, 0, SAND + 1);
        for (int i = 0; i < 3; ++i) {
            // The pitch of 0.58 against a length of 0.56 leaves a gap of 0.02, which the 0.03 roof
            // overhang on each side closes, so the terrace reads as one row. The last house ends
            // at 1.87, inside the lot.
            const double r = 0.15 + 0.58 * i;
            House(lot, r, 0.3, r + 0.56, 1.4, 1.8, kWalls[(i + v * 2) % 6], roof, false, false);
        }
    } else if (v == 2) {
        // Duplexes around a court with a tree.
        House(lot, 0.15, 0.15, 0.85, 0.9, 1.7, kWalls[0], roof, true, true);
        House(lot, 1.1, 0.15, 1.85, 0.9, 1.7, kWalls[4], roof, true, true);
        lot.Tree(0.6, 1.5, 1.6, 0);
        lot.Tree(1.5, 1.5, 1.4, 1);
    } else {
        // A small three-storey apartment block with a pitched roof.
        Windows w = HomeWindows(5);
        w.perTile = 3.5;
        lot.Box(0.25, 0.35, 1.75, 1.4, 0, 2.8, kWalls[2], &w);
        lot.Gable(0.22, 0.32, 1.78, 1.43, 2.8, 3.6, true, roof, kWalls[2]);
        lot.Tree(1.8, 1.75, 1.2, 2);
    }
    return lot.Take();
}

Canvas Apartments(int v, int s)
{
    // Five to eight storeys. The lot adds 1.5 above that for the roof structures, so anything
    // taller on the roof needs this margin raised.
    const double h = 5 + v;
    Lot lot(2, s, h + 1.5, 144 + v);
    // Grass fills the two front strips, and the grey pad is left under and behind the blocks. The
    // limits 1.6 and 1.55 follow the footprints below and should move with them.
    lot.Ground([&](double r, double c) { return c > 1.55 || r > 1.6 ? LawnColor(lot, r, c, v) : GREY + 7; });
    Windows w = HomeWindows(6);
    w.perTile = 4, w.wx = 0.45, w.wy = 0.5;
    const Mat wall = v == 0 ? kWalls[1] : v == 1 ? kWalls[0] : v == 2 ? kWalls[2] : Hue(10);
    if (v == 3) {
        // Two slab blocks.
        lot.Box(0.15, 0.2, 0.8, 1.5, 0, h, wall, &w, GREY + 6);
        lot.Box(1.0, 0.2, 1.65, 1.5, 0, h - 1.5, wall, &w, GREY + 6);
    } else {
        lot.Box(0.2, 0.2, 1.6, 1.5, 0, h, wall, &w, GREY + 6);
        // Balconies: bands across the left face every storey.
        for (int f = 1; f < static_cast<int>(h); f += 1)
            lot.Line(0.3, 1.52, f, 1.5, 1.52, f, v == 1 ? RED + 6 : GREY + 3);
        lot.Box(0.6, 0.5, 0.9, 0.8, h, h + 0.6, Grey(6));
    }
    lot.Tree(1.8, 1.8, 1.3, 0);
    lot.Tree(1.85, 0.4, 1.1, 2);
    return lot.Take();
}

// Low and tall offices share colours, windows and lot size but have separate layouts. The variant
// indexes two tables of five entries, so v must stay within 0 to 4 for both kinds.
Canvas Offices(int v, int s, bool tall)
{
    const double h = tall ? 8 + 1.2 * v : 3 + 0.6 * v;
    Lot lot(2, s, h + 2, (tall ? 153 : 148) + v);
    Paved(lot);
    static const int kGlass[5] = {BLUE + 3, BLUE + 5, BLUE + 2, BLUE + 6, BLUE + 4};
    Windows w = OfficeWindows(tall ? 4 : 3, kGlass[v], 5, 0.7, 0.6);
    w.plinth = 1, w.shop = true;
    static const Mat kFaces[5] = {Grey(2), Ramp(SAND + 2, 2), Hue(5), Grey(5), Ramp(RED + 3, 2)};
    const Mat m = kFaces[v];
    if (!tall) {
        switch (v) {
        case 0: // a department store with a sign on the roof
            lot.Box(0.15, 0.15, 1.85, 1.85, 0, h, m, &w, GREY + 6);
            lot.Box(0.9, 0.4, 1.0, 1.6, h, h + 0.7, Mat{BLINK + 8, BLINK + 8, BLINK + 9});
            break;
        case 1: // shops along an arcade with an awning
            lot.Box(0.2, 0.2, 1.8, 1.5, 0, h, m, &w, GREY + 7);
            lot.Poly({{0.2, 1.5, 1.0}, {1.8, 1.5, 1.0}, {1.8, 1.8, 0.75}, {0.2, 1.8, 0.75}},
                     [](double x, double) { return static_cast<int>(x / 3) % 2 ? WHITE : HUE + 3 * 3; });
            break;
        case 2: // an L of two offices
            lot.Box(0.15, 0.15, 0.95, 1.85, 0, h, m, &w, GREY + 6);
            // The second wing meets the first at row 0.95 and is one storey lower, leaving the
            // open front quarter for the parked cars.
            lot.Box(0.95, 0.15, 1.85, 0.95, 0, h - 1, m, &w, GREY + 6);
            lot.Cars(1.3, 1.1, 1.9, v);
            break;
        case 3: // offices with a stepped top
            lot.Box(0.2, 0.2, 1.8, 1.8, 0, h - 1, m, &w, GREY + 7);
            // The upper block starts where the lower one stops, at h - 1, and rises 1.5 storeys.
            // For variant 3, h is 4.8, so the step is at 3.8 and the top at 5.3.
            lot.Box(0.5, 0.5, 1.5, 1.5, h - 1, h + 0.5, m, &w, GREY + 8);
            break;
        default: // a brick block with a clock gable
            lot.Box(0.2, 0.2, 1.8, 1.8, 0, h, m, &w);
            lot.Gable(0.17, 0.17, 1.83, 1.83, h, h + 1.1, v % 2, kRoofs[2], m);
            break;
        }
    } else {
        switch (v) {
        case 0: // glass tower with a spire
            lot.Box(0.3, 0.3, 1.7, 1.7, 0, h, m, &w, GREY + 5);
            lot.Line(1.0, 1.0, h, 1.0, 1.0, h + 1.8, GREY + 3);
            lot.Beacon(1.0, 1.0, h + 1.9, 0);
            break;
        case 1: // a round tower
            lot.Box(0.15, 0.15, 1.85, 1.85, 0, 1.0, m, &w, GREY + 6);
            lot.Revolve(1.0, 1.0, 1.0, h, [](double) { return 0.62; }, [&](int k, double t) {
                if (k < 0)
                    return GREY + 4;
                // Rings of glass and wall: 3 * s units make a storey and the pattern repeats every
                // 2 * s, so a ring is a third of a storey high. With s = 4, a quarter storey up
                // gives 3, which is glass, and half a storey gives 6, which is wall.
                const int band = static_cast<int>(t * (h - 1) * 1.0 * s * 3) % (2 * s);
                return band < s ? (k < 2 ? kGlass[1] - 1 : kGlass[1]) : (k < 2 ? m.top : m.right);
            });
            break;
        case 2: // a tower with a pyramid roof
            lot.Box(0.3, 0.3, 1.7, 1.7, 0, h - 1, m, &w);
            lot.Hip(0.3, 0.3, 1.7, 1.7, h - 1, h + 1, Ramp(TREE + 2, 2));
            break;
        case 3: // twin slabs joined by a bridge
            lot.Box(0.2, 0.2, 1.8, 0.85, 0, h, m, &w, GREY + 6);
            lot.Box(0.2, 1.15, 1.8, 1.8, 0, h - 1.5, m, &w, GREY + 6);
            // The bridge fills the gap from c = 0.85 to 1.15. Its top at h - 2.4 stays below the
            // lower slab's roof at h - 1.5, so both ends meet a wall.
            lot.Box(0.8, 0.85, 1.2, 1.15, h - 3, h - 2.4, Grey(3));
            break;
        default: // a setback tower, copper top
            lot.Box(0.15, 0.15, 1.85, 1.85, 0, h * 0.5, m, &w);
            // Each stage starts at the height fraction where the one below ended. With h = 12.8
            // the steps lie at 6.4 and 10.88; changing one fraction means changing it in both
            // calls.
            lot.Box(0.4, 0.4, 1.6, 1.6, h * 0.5, h * 0.85, m, &w);
            lot.Box(0.65, 0.65, 1.35, 1.35, h * 0.85, h, Hue(4), &w);
            break;
        }
    }
    return lot.Take();
}

Canvas Factory(int v, int s, bool heavy)
{
    Lot lot(2, s, heavy ? 7 : 5, (heavy ? 162 : 158) + v);
    Yard(lot);
    // The flag counts as 0 or 1, which swaps the colours between the two kinds: variant 0 is grey
    // when light and yellow when heavy.
    const Mat shed = (v + heavy) % 2 ? Ramp(YELLOW + 4, 1) : Grey(5);
    if (!heavy) {
        switch (v) {
        case 0:
            lot.Box(0.15, 0.15, 1.85, 1.4, 0, 1.4, shed);
            lot.SawTooth(0.15, 0.15, 1.85, 1.4, 1.4, 2.0, 4, Grey(4), BLUE + 4);
            lot.Cylinder(0.5, 1.7, 0.1, 0, 4.0, Ramp(RED + 5, 1), GREY + 12);
            lot.Smoke(0.5, 1.7, 4.1, 0.7, 0);
            break;
        case 1:
            lot.Box(0.15, 0.2, 1.3, 1.8, 0, 2.0, shed, nullptr, GREY + 7);
            lot.Cylinder(1.6, 0.5, 0.25, 0, 2.5, Grey(2), GREY + 3);
            lot.Cylinder(1.6, 1.35, 0.25, 0, 2.5, Grey(2), GREY + 3);
            break;
        case 2:
            lot.Box(0.2, 0.2, 1.8, 1.8, 0, 1.6, Ramp(EARTH + 4, 2));
            lot.Gable(0.18, 0.18, 1.82, 1.82, 1.6, 2.5, true, Grey(7), Ramp(EARTH + 4, 2));
            lot.Cars(1.85, 0.2, 1.8, v);
            break;
        default:
            lot.Box(0.15, 0.15, 1.2, 1.85, 0, 2.2, shed);
            lot.Box(1.2, 0.6, 1.85, 1.85, 0, 1.2, Grey(7));
            for (double c : {0.6, 1.1})
                lot.Cylinder(0.6, c, 0.08, 2.2, 4.5, Grey(9), GREY + 12);
            lot.Smoke(0.6, 1.1, 4.6, 0.6, 3);
            break;
        }
    } else {
        switch (v) {
        case 0: // a steelworks: tall hall and furnace stacks with flames
            lot.Box(0.2, 0.2, 1.8, 1.2, 0, 3.0, Ramp(EARTH + 8, 2));
            for (double r : {0.6, 1.3}) {
                lot.Cylinder(r, 1.55, 0.16, 0, 5.5, Grey(8), FLAME + 1);
                // The last argument comes from the position, so the two plumes get different
                // values: 0.6 gives 1 and 1.3 gives 3.
                lot.Smoke(r, 1.55, 5.6, 0.8, static_cast<int>(r * 3));
            }
            break;
        case 1: // a chemical works: spheres and a column
            lot.Box(1.3, 0.2, 1.85, 1.85, 0, 1.5, shed);
            lot.Sphere(0.55, 0.55, 1.3, 0.35, Grey(1));
            lot.Sphere(0.6, 1.45, 1.3, 0.35, Grey(1));
            lot.Cylinder(1.05, 1.0, 0.12, 0, 5.5, Grey(3), GREY + 5);
            lot.Beacon(1.05, 1.0, 5.7, 0);
            break;
        case 2: // a refinery: tanks and a flare
            lot.Cylinder(0.5, 0.5, 0.35, 0, 1.6, Grey(1), GREY + 3);
            lot.Cylinder(0.5, 1.35, 0.35, 0, 1.6, Grey(1), GREY + 3);
            lot.Cylinder(1.4, 0.6, 0.3, 0, 3.0, Ramp(YELLOW + 3, 2), GREY + 5);
            lot.Line(1.5, 1.5, 0, 1.5, 1.5, 5.5, GREY + 8);
            // Two dots just above the pole's end at 5.5 form the flame. The lower bound of 1 keeps
            // them visible at the smallest scale.
            lot.Dot(1.5, 1.5, 5.9, FLAME + 1, std::max(1, s));
            lot.Dot(1.5, 1.5, 5.6, FLAME, std::max(1, s));
            break;
        default: // an assembly plant with a big stack
            lot.Box(0.15, 0.15, 1.85, 1.85, 0, 2.2, shed, nullptr, GREY + 9);
            lot.SawTooth(0.15, 0.15, 1.85, 1.85, 2.2, 2.8, 5, Grey(4), BLUE + 4);
            lot.Cylinder(0.4, 0.4, 0.16, 2.2, 6.5, Ramp(RED + 5, 1), GREY + 12);
            lot.Smoke(0.4, 0.4, 6.6, 0.9, 5);
            break;
        }
    }
    return lot.Take();
}

// Four residential towers of 14 to 20 storeys on three tiles. The lot's margin of 2 covers the
// tallest extra, the cross tower's beacon at h + 1.6.
Canvas Towers(int v, int s)
{
    const double h = 14 + 2 * v;
    Lot lot(3, s, h + 2, 174 + v);
    lot.Ground([&](double r, double c) {
        // Two footpaths, each 0.24 tiles wide, cross the lawn: one along the middle row and one
        // near the front edge at c = 2.7.
        if (std::fabs(r - 1.5) < 0.12 || std::fabs(c - 2.7) < 0.12)
            return SAND + 2;
        return LawnColor(lot, r, c, v);
    });
    Windows w = HomeWindows(6);
    w.perTile = 4;
    const Mat wall = v == 0 ? kWalls[1] : v == 1 ? Ramp(SAND, 2) : v == 2 ? Ramp(RED + 2, 2) : Hue(6);
    switch (v) {
    case 0: // a slab tower
        lot.Box(0.4, 0.5, 2.6, 1.6, 0, h, wall, &w, GREY + 6);
        lot.Box(1.0, 0.8, 1.4, 1.2, h, h + 0.8, Grey(5));
        break;
    case 1: // twin towers
        lot.Box(0.3, 0.3, 1.2, 1.2, 0, h, wall, &w, GREY + 6);
        lot.Box(1.6, 1.0, 2.5, 1.9, 0, h - 3, wall, &w, GREY + 6);
        break;
    case 2: // a stepped block
        lot.Box(0.3, 0.3, 2.6, 2.1, 0, h * 0.4, wall, &w, GREY + 7);
        lot.Box(0.5, 0.4, 1.7, 1.6, h * 0.4, h, wall, &w, GREY + 7);
        break;
    default: // a cross-shaped tower
        lot.Box(0.3, 1.0, 2.4, 1.7, 0, h, wall, &w, GREY + 6);
        // Both wings cover the square from 1.0 to 1.7, and this one is half a storey lower, so the
        // two roofs do not share a plane there. The mast at 1.35 stands in the centre of that
        // square.
        lot.Box(1.0, 0.3, 1.7, 2.4, 0, h - 0.5, wall, &w, GREY + 6);
        lot.Line(1.35, 1.35, h, 1.35, 1.35, h + 1.5, GREY + 3);
        lot.Beacon(1.35, 1.35, h + 1.6, 0);
        break;
    }
    lot.Tree(2.8, 2.2, 1.4, 0);
    lot.Tree(2.7, 0.4, 1.3, 1);
    lot.Tree(0.4, 2.7, 1.2, 2);
    return lot.Take();
}

// Height, glass and face come from three tables of ten entries, and the switch has a layout for
// the same index. Inserting or moving a variant means changing all four together, and v must be 0
// to 9.
Canvas Skyscraper(int v, int s)
{
    static const double kHeight[10] = {18, 22, 16, 24, 14, 6, 20, 26, 12, 17};
    const double h = kHeight[v];
    // The margin of 4 is set by the antenna tower, whose beacon sits at h + 3.9.
    Lot lot(3, s, h + 4, 178 + v);
    Paved(lot, v % 2);
    static const int kGlass[10] = {BLUE + 3, BLUE + 5, BLUE + 2, BLUE + 6, BLUE + 4, BLUE + 1, BLUE + 7, BLUE + 3, BLUE + 5, BLUE + 2};
    static const Mat kFace[10] = {Grey(2), Ramp(SAND + 1, 2), Hue(5), Grey(6), Ramp(RED + 3, 2),
                                  Mat{WHITE, GREY + 2, GREY + 4}, Hue(8), Grey(4), Ramp(EARTH + 3, 2), Hue(0)};
    // Window density cycles through 4, 5 and 6 per tile, so adjacent variants never have the same
    // grid.
    Windows w = OfficeWindows(4 + v % 3, kGlass[v], 5, 0.7, 0.6);
    w.plinth = 1.2, w.shop = true;
    const Mat m = kFace[v];
    switch (v) {
    case 0: // glass box with a spire
        lot.Box(0.5, 0.5, 2.5, 2.5, 0, h, m, &w, GREY + 5);
        lot.Line(1.5, 1.5, h, 1.5, 1.5, h + 3.5, GREY + 2);
        lot.Beacon(1.5, 1.5, h + 3.6, 0);
        break;
    case 1: // stepped tower with a crown
        lot.Box(0.3, 0.3, 2.7, 2.7, 0, h * 0.45, m, &w);
        lot.Box(0.6, 0.6, 2.4, 2.4, h * 0.45, h * 0.75, m, &w);
        lot.Box(0.95, 0.95, 2.05, 2.05, h * 0.75, h, m, &w);
        lot.Hip(0.95, 0.95, 2.05, 2.05, h, h + 2.5, Ramp(YELLOW + 1, 2));
        break;
    case 2: // a round glass tower on a podium
        lot.Box(0.2, 0.2, 2.8, 2.8, 0, 1.5, m, &w, GREY + 6);
        // The shaft starts on the podium's roof at 1.5 and tapers from radius 0.95 to 0.80.
        lot.Revolve(1.5, 1.5, 1.5, h, [](double t) { return 0.95 - 0.15 * t; }, [&](int k, double t) {
            if (k < 0)
                return GREY + 5;
            // A storey is 3 * s units high and the first unit of each becomes a floor line.
            // Elsewhere the shade follows k: 0 is one step below the base glass, 1 is the base and
            // higher values are one above, here BLUE + 1 to BLUE + 3.
            return static_cast<int>(t * (h - 1.5) * 3 * s) % (3 * s) == 0 ? m.right : kGlass[v] + (k > 1 ? 1 : 0) - (k == 0);
        });
        lot.Beacon(1.5, 1.5, h + 0.3, 0);
        break;
    case 3: // the tallest: a slim tower with an antenna
        lot.Box(0.7, 0.7, 2.3, 2.3, 0, h, m, &w, GREY + 9);
        lot.Box(1.1, 1.1, 1.9, 1.9, h, h + 1, m);
        lot.Line(1.5, 1.5, h + 1, 1.5, 1.5, h + 3.8, WHITE);
        lot.Beacon(1.5, 1.5, h + 3.9, 0);
        break;
    case 4: // a brick tower with a pyramid roof
        lot.Box(0.6, 0.6, 2.4, 2.4, 0, h, m, &w);
        lot.Hip(0.55, 0.55, 2.45, 2.45, h, h + 2.5, Ramp(TREE + 3, 2));
        break;
    case 5: { // a shopping mall with a glass roof and parking
        lot.Box(0.2, 0.2, 2.0, 2.8, 0, h - 2, m, &w, GREY + 4);
        // The mall is low, so heights are taken down from h: with h = 6 the walls end at 4 and the
        // glass roof rises from 4 to 5.2.
        lot.Gable(0.3, 0.8, 1.9, 2.2, h - 2, h - 0.8, true, Ramp(BLUE + 1, 2), m);
        lot.Cars(2.2, 0.2, 2.8, v);
        lot.Cars(2.6, 0.2, 2.8, v + 1);
        Sign(lot, 2.85, 2.85, 2.0, 3);
        break;
    }
    case 6: // twin towers
        lot.Box(0.3, 0.3, 1.4, 1.4, 0, h, m, &w, GREY + 5);
        lot.Box(1.6, 1.6, 2.7, 2.7, 0, h, m, &w, GREY + 5);
        lot.Beacon(0.85, 0.85, h + 0.2, 0);
        lot.Beacon(2.15, 2.15, h + 0.2, 0);
        break;
    case 7: // a slender spire tower
        lot.Box(0.5, 0.5, 2.5, 2.5, 0, h * 0.6, m, &w, GREY + 5);
        lot.Box(0.85, 0.85, 2.15, 2.15, h * 0.6, h, m, &w, GREY + 5);
        lot.Hip(0.85, 0.85, 2.15, 2.15, h, h + 3.5, Grey(2));
        lot.Beacon(1.5, 1.5, h + 3.6, 0);
        break;
    case 8: // a wide hotel with a neon sign
        lot.Box(0.3, 0.6, 2.7, 2.2, 0, h, m, &w, GREY + 6);
        // The sign starts 0.02 inside the wall at c = 2.2 and stands out by 0.05, so no gap shows
        // behind it.
        lot.Box(0.8, 2.18, 2.2, 2.25, h - 2.5, h - 0.5, Mat{BLINK + 12, BLINK + 12, BLINK + 13});
        break;
    default: // a tower on legs over a plaza
        // The legs stand under the corners of the raised block and end at its underside, 2.5. That
        // value appears in the legs, the core and the block and must stay the same in all three.
        for (double r : {0.5, 2.5})
            for (double c : {0.5, 2.5})
                lot.Line(r, c, 0, r, c, 2.5, GREY + 4);
        lot.Box(1.1, 1.1, 1.9, 1.9, 0, 2.5, Grey(3));
        lot.Box(0.4, 0.4, 2.6, 2.6, 2.5, h, m, &w, GREY + 6);
        break;
    }
    return lot.Take();
}

// Six variants share a fixed lot height of 9, so stacks, smoke and beacons have to be kept under
// it by hand; the highest smoke here starts at 8.1.
Canvas BigIndustry(int v, int s)
{
    Lot lot(3, s, 9, 188 + v);
    Yard(lot);
    switch (v) {
    case 0: // a refinery: tanks, columns and a flare
        for (int i = 0; i < 3; ++i)
            lot.Cylinder(0.5 + 0.8 * i, 0.5, 0.32, 0, 1.4, Grey(1), GREY + 3);
        lot.Cylinder(1.0, 1.8, 0.14, 0, 6, Grey(3), GREY + 6);
        lot.Cylinder(1.5, 1.6, 0.1, 0, 5, Grey(4), GREY + 6);
        lot.Box(2.0, 1.4, 2.8, 2.8, 0, 1.5, Grey(6));
        lot.Line(2.7, 0.4, 0, 2.7, 0.4, 7.5, GREY + 7);
        lot.Dot(2.7, 0.4, 7.9, FLAME + 1, std::max(1, s));
        lot.Dot(2.7, 0.4, 7.6, FLAME + 3, std::max(1, s));
        break;
    case 1: // a steel mill with blast furnaces
        lot.Box(0.2, 0.2, 2.8, 1.4, 0, 3.2, Ramp(EARTH + 7, 2));
        lot.Gable(0.2, 0.2, 2.8, 1.4, 3.2, 4.0, true, Grey(8), Ramp(EARTH + 7, 2));
        for (double r : {0.6, 1.5, 2.4}) {
            lot.Cylinder(r, 2.2, 0.28, 0, 4.5, Grey(9), FLAME + 2);
            lot.Smoke(r, 2.2, 4.6, 0.9, static_cast<int>(r * 2));
        }
        break;
    case 2: // a chemical plant of spheres
        for (int i = 0; i < 4; ++i)
            lot.Sphere(0.7 + 1.5 * (i / 2), 0.7 + 1.5 * (i % 2), 1.6, 0.45, i % 2 ? Grey(1) : Ramp(YELLOW + 1, 2));
        lot.Cylinder(1.5, 1.5, 0.15, 0, 7, Grey(3), GREY + 6);
        lot.Beacon(1.5, 1.5, 7.2, 0);
        break;
    case 3: // a car plant: long sheds and a test track
        lot.Box(0.2, 0.2, 2.0, 2.8, 0, 2.0, Ramp(YELLOW + 4, 1));
        lot.SawTooth(0.2, 0.2, 2.0, 2.8, 2.0, 2.7, 6, Grey(4), BLUE + 4);
        lot.Cars(2.3, 0.2, 2.9, v);
        lot.Cars(2.65, 0.2, 2.9, v + 2);
        break;
    case 4: // grain silos and an elevator
        lot.Box(0.3, 0.3, 2.7, 0.9, 0, 6.5, Grey(3), nullptr, GREY + 5);
        lot.Box(0.9, 0.45, 1.3, 0.75, 6.5, 7.5, Grey(4));
        for (int i = 0; i < 4; ++i)
            lot.Cylinder(0.55 + 0.55 * i, 1.5, 0.26, 0, 5, Mat{CONCRETE, GREY + 4, GREY + 6}, GREY + 3);
        lot.Box(2.2, 2.2, 2.8, 2.8, 0, 1.2, Ramp(RED + 4, 2));
        break;
    default: // a power-hungry works with cooling fans and a stack
        lot.Box(0.3, 0.3, 2.7, 2.0, 0, 2.5, Grey(6), nullptr, GREY + 8);
        for (double r : {0.8, 1.6, 2.4})
            lot.Cylinder(r, 1.15, 0.3, 2.5, 2.9, Grey(9), GREY + 13);
        lot.Cylinder(2.4, 2.5, 0.2, 0, 8, Ramp(RED + 5, 1), GREY + 12);
        lot.Smoke(2.4, 2.5, 8.1, 1.0, 6);
        break;
    }
    return lot.Take();
}

} // namespace

// Turns a building id into a builder and a variant. The tests run upwards and the first match
// wins, so each range starts just after the previous limit and the order cannot change. Id 155
// stops at the limit 157 and becomes tall office variant 2. Ids must be at least 112: a lower one
// would give SmallHome a negative variant and table index.
Canvas ZoneBuilding(int id, int s)
{
    if (id <= 123) return SmallHome(id - 112, s);
    if (id <= 131) return SmallShop(id - 124, s);
    if (id <= 135) return SmallFactory(id - 132, s);
    if (id <= 137) return Construction(1, id - 136, s);
    if (id <= 139) return Abandoned(1, id - 138, s);
    if (id <= 143) return Townhouses(id - 140, s);
    if (id <= 147) return Apartments(id - 144, s);
    if (id <= 152) return Offices(id - 148, s, false);
    if (id <= 157) return Offices(id - 153, s, true);
    if (id <= 161) return Factory(id - 158, s, false);
    if (id <= 165) return Factory(id - 162, s, true);
    if (id <= 169) return Construction(2, id - 166, s);
    if (id <= 173) return Abandoned(2, id - 170, s);
    if (id <= 177) return Towers(id - 174, s);
    if (id <= 187) return Skyscraper(id - 178, s);
    if (id <= 193) return BigIndustry(id - 188, s);
    if (id <= 195) return Construction(3, id - 194, s);
    // Takes whatever is left from 196 up, with no upper limit, so the caller decides how large the
    // variant can get.
    return Abandoned(3, id - 196, s);
}

} // namespace bk
