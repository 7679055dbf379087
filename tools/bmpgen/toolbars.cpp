// Tool bar strips (one picture per button, side by side in button order),
// the City Map tabs, the budget window's BOOK and ADVICE buttons and the
// Industry window's strip.
#include "pic.h"

#include <cmath>

namespace {

using namespace pal;

// Pictures also draw with this colour on purpose. Centre and the anchor of the build bar lay a
// smaller FACE disc over a coloured one, which turns the disc into a ring with the background
// showing through.
constexpr int FACE = 7; // the button face grey, the strips' key colour

// A picture cell of a strip: drawing is offset to the cell's top left.
struct Cell {
    // The picture is borrowed, so a Cell is only good while the strip it draws on exists. The
    // methods shift shapes but do not clip them to w and h, so the numbers passed decide whether a
    // shape stays off the next button.
    Pic& p;
    // The size serves centring only: Label reads w, Rotate and Centre read both. The other drawing
    // code uses fixed numbers measured from the cell's top left.
    int x0, w, h;
    // Fractions are cut off, not rounded, before x0 is added, so a shape looks the same in every
    // cell: 9.5 becomes column 9 of the cell wherever the cell lies. Frame and Text cut in the
    // same way, while Disc, Line and Poly hand the fractions on to Pic.
    void Rect(double x0_, double y0, double x1, double y1, int c) const
    {
        p.Rect(x0 + static_cast<int>(x0_), static_cast<int>(y0), x0 + static_cast<int>(x1), static_cast<int>(y1), c);
    }
    void Disc(double cx, double cy, double rx, double ry, int c) const { p.Disc(x0 + cx, cy, rx, ry, c); }
    void Line(double a, double b, double c_, double d, int c, int thick = 1) const { p.Line(x0 + a, b, x0 + c_, d, c, thick); }
    // The points come by value because they are shifted in place; the caller's list stays in cell
    // coordinates.
    void Poly(std::vector<std::pair<double, double>> pts, int c) const
    {
        for (auto& q : pts)
            q.first += x0;
        p.Poly(pts, c);
    }
    void Frame(double a, double b, double c_, double d, int c) const
    {
        p.Frame(x0 + static_cast<int>(a), static_cast<int>(b), x0 + static_cast<int>(c_), static_cast<int>(d), c);
    }
    // The fixed 1 has to match the 1 that Label gives to TextWidth, or centred labels would be
    // measured at another size than they are drawn.
    void Text(double x, double y, const std::string& t, int c) const { p.Text(x0 + static_cast<int>(x), static_cast<int>(y), t, 1, c); }
    // Text centred in the cell.
    void Label(const std::string& t, double y, int c) const { Text((w - Pic::TextWidth(t, 1)) / 2.0, y, t, c); }
};

// A small house, shop or factory for the zone buttons.
void House(const Cell& k, double x, double y, double s, int wall, int roof)
{
    // All parts scale with s from the corner x, y. At (2, 3) with s = 1.2 the wall runs from
    // column 2 to 14 and, 7.8 being cut to 7, from row 7 to 15.
    k.Rect(x, y + 4 * s, x + 10 * s, y + 10 * s, wall);
    // The roof sticks out by s on both sides of the wall and reaches half a unit below the wall's
    // top edge, so no gap shows between them.
    k.Poly({{x - 1 * s, y + 4.5 * s}, {x + 5 * s, y}, {x + 11 * s, y + 4.5 * s}}, roof);
    // The door lies inside the wall's area and must be drawn after it.
    k.Rect(x + 4 * s, y + 6.5 * s, x + 6 * s, y + 10 * s, GREY + 10);
}

// The lens and handle have fixed places, whatever the cell's size. Both signs share the horizontal
// bar, and plus adds the upright one.
void Magnifier(const Cell& k, bool plus)
{
    k.Disc(9.5, 9.5, 6.5, 6.5, GREY + 10);
    k.Disc(9.5, 9.5, 5, 5, BLUE + 1);
    k.Line(14, 14, 20, 20, GREY + 12, 3);
    // Cutting the fractions makes this columns 6 to 13 and rows 9 to 10, a bar one pixel thick.
    // The upright bar below becomes columns 9 to 10 and rows 6 to 13, so the two cross near the
    // lens centre at 9.5.
    k.Rect(6.5, 9, 13, 10.5, BLACK);
    if (plus)
        k.Rect(9, 6.5, 10.5, 13, BLACK);
}

// Draws an open ring with an arrowhead and a small green patch of land in the middle. The ring is
// the same for both directions; only the arrowhead's side tells them apart.
void Rotate(const Cell& k, bool clockwise)
{
    const double cx = k.w / 2.0, cy = k.h / 2.0 + 0.5;
    // The angle runs from 0.5 to 0.5 + 40 * 0.13 = 5.7 radians, which leaves the ring open on the
    // right, around angle 0. One step moves about 0.13 * 7 = 0.91 pixel along the outer ring,
    // little enough to keep the dots together.
    for (int i = 0; i <= 40; ++i) {
        const double a = 0.5 + i * 0.13;
        // The sine is subtracted because rows count downwards, so growing angles run
        // counterclockwise on the picture. A second ring one pixel further in makes the line
        // thicker.
        k.p.Set(k.x0 + static_cast<int>(cx + std::cos(a) * 7), static_cast<int>(cy - std::sin(a) * 6), BLUE + 6);
        k.p.Set(k.x0 + static_cast<int>(cx + std::cos(a) * 6), static_cast<int>(cy - std::sin(a) * 5), BLUE + 6);
    }
    // The arrowhead points down in both cases. Moving down on the right side of a ring is
    // clockwise, moving down on the left side is counterclockwise, so changing the side is enough
    // to turn the meaning round.
    const double ex = clockwise ? cx + 6.5 : cx - 6.5;
    if (clockwise)
        k.Poly({{ex - 3, cy - 1}, {ex + 3, cy - 1}, {ex, cy + 4}}, BLUE + 6);
    else
        k.Poly({{ex - 3, cy - 1}, {ex + 3, cy - 1}, {ex, cy + 4}}, BLUE + 6);
    k.Rect(cx - 3, cy - 2, cx + 3, cy + 2, GRASS + 4);
}

// Draws a target in the middle of the cell, whatever its size: the centre is 11.5 in the 23 pixel
// cells of the build bar and 9.5 in the 19 pixel cells of the terrain bar. The cross reaches 9
// pixels each way, which just fits the smaller one.
void Centre(const Cell& k)
{
    const double c = k.w / 2.0, m = k.h / 2.0;
    k.Disc(c, m, 7, 7, RED + 6);
    k.Disc(c, m, 5.5, 5.5, FACE);
    k.Line(c, m - 9, c, m + 9, BLACK);
    k.Line(c - 9, m, c + 9, m, BLACK);
    // The dot comes last so that it covers the crossing of the two lines.
    k.Disc(c, m, 1.5, 1.5, RED + 6);
}

// The given point lies near the tip, not in the middle: the tip is one pixel beyond y and the base
// four pixels behind it. With y = 4 an upward arrow spans rows 3 to 8 and a downward one rows 0 to
// 5.
void Arrow(const Cell& k, double x, double y, bool up, int c)
{
    if (up)
        k.Poly({{x - 4, y + 4}, {x + 4, y + 4}, {x, y - 1}}, c);
    else
        k.Poly({{x - 4, y - 4}, {x + 4, y - 4}, {x, y + 1}}, c);
}

// The build tool bar: 34 pictures in a strip of 865 x 23.
Pic BuildStrip()
{
    // The widths must add up to the strip's 865: 15 * 23 + 4 * 29 + 9 * 23 + 4 * 33 + 43 + 22.
    // Changing one moves every later picture, so button 15 starts at column 345 and button 28 at
    // column 668.
    static const int kWidth[34] = {23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 29, 29,
                                   29, 29, 23, 23, 23, 23, 23, 23, 23, 23, 23, 33, 33, 33, 33, 43, 22};
    // Every picture starts at the strip's top row, so a lower one has spare rows beneath it: nine
    // under the layer switches, which are 14 high in a strip of 23.
    static const int kHeight[34] = {23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 23, 22, 22,
                                    21, 21, 23, 23, 23, 19, 19, 19, 19, 19, 19, 14, 14, 14, 14, 14, 14};
    Pic p(865, 23, FACE);
    int x = 0;
    for (int b = 0; b < 34; ++b) {
        // The cell is made anew for each button with the running left edge x, so the cases below
        // can draw as if the button were a picture of its own.
        Cell k{p, x, kWidth[b], kHeight[b]};
        switch (b) {
        case 0: // bulldozer
            k.Rect(4, 9, 17, 15, YELLOW + 3);
            k.Rect(8, 5, 14, 9, YELLOW + 4);
            k.Rect(9, 6, 13, 8, BLUE + 2);
            k.Poly({{17, 7}, {21, 6}, {21, 17}, {17, 16}}, GREY + 8);
            k.Rect(3, 15, 18, 19, GREY + 12);
            // Four wheels at columns 5.5, 9.5, 13.5 and 17.5, drawn over the dark track.
            for (int i = 0; i < 4; ++i)
                k.Disc(5.5 + 4 * i, 17, 1.4, 1.4, GREY + 6);
            break;
        case 1: // stream: a winding blue river between banks
            k.Rect(1, 14, 22, 21, GRASS + 3);
            k.Poly({{2, 3}, {8, 3}, {13, 10}, {21, 13}, {21, 19}, {11, 15}, {4, 9}}, BLUE + 4);
            k.Poly({{4, 4}, {7, 4}, {12, 11}, {20, 14}, {20, 16}, {11, 13}, {5, 7}}, BLUE + 2);
            break;
        case 2: // red alert: a siren light
            k.Rect(5, 16, 18, 20, GREY + 10);
            k.Disc(11.5, 13, 6, 7, RED + 4);
            k.Disc(9.5, 11, 2, 2.5, RED + 1);
            k.Line(2, 6, 5, 8, RED + 6, 2);
            k.Line(21, 6, 18, 8, RED + 6, 2);
            k.Line(11.5, 1, 11.5, 4, RED + 6, 2);
            break;
        case 3: // power: a lightning bolt
            k.Poly({{13, 1}, {5, 12}, {10, 12}, {7, 22}, {18, 9}, {12, 9}, {16, 1}}, YELLOW + 1);
            k.Line(13, 1, 5, 12, YELLOW + 7);
            break;
        case 4: // water: a drop over a pipe
            k.Poly({{11.5, 2}, {6, 11}, {17, 11}}, BLUE + 4);
            k.Disc(11.5, 12, 5.5, 5.5, BLUE + 4);
            k.Disc(10, 11, 1.5, 2, BLUE + 0);
            k.Rect(2, 19, 21, 22, GREY + 8);
            break;
        case 5: // special buildings: a columned hall with a dome
            k.Disc(11.5, 8, 4, 4, GREY + 4);
            k.Rect(4, 9, 19, 11, GREY + 2);
            for (int i = 0; i < 4; ++i)
                k.Rect(5 + 4 * i, 11, 7 + 4 * i, 18, WHITE);
            k.Rect(3, 18, 20, 21, GREY + 4);
            break;
        case 6: // roads: a road in perspective with a dashed line
            k.Poly({{8, 2}, {15, 2}, {22, 22}, {1, 22}}, ASPHALT);
            // The dashes start at rows 4, 10 and 16. After cutting, each is one pixel wide and
            // three high, since 7.5 + 6 * i loses its half.
            for (int i = 0; i < 3; ++i)
                k.Rect(11, 4 + 6 * i, 12.5, 7.5 + 6 * i, LINE_YELLOW);
            break;
        case 7: // rail: two rails and ties
            // The ties go first, at rows 3, 7, 11, 15 and 19, so that both rails run over them
            // without a break.
            for (int i = 0; i < 5; ++i)
                k.Rect(4, 3 + 4 * i, 19, 5 + 4 * i, TIE);
            k.Rect(7, 1, 9, 22, RAIL - 2);
            k.Rect(14, 1, 16, 22, RAIL - 2);
            break;
        case 8: // port: an anchor
            k.Disc(11.5, 4.5, 2.5, 2.5, GREY + 12);
            // Painting the face colour over the middle leaves the ring at the anchor's top.
            k.Disc(11.5, 4.5, 1.2, 1.2, FACE);
            k.Rect(10.5, 6, 12.5, 19, GREY + 12);
            k.Rect(7, 9, 16, 11, GREY + 12);
            k.Poly({{3, 13}, {6, 12}, {11.5, 20}, {17, 12}, {20, 13}, {11.5, 22}}, GREY + 12);
            break;
        case 9: // residential
            House(k, 2, 3, 1.2, TINT, RED + 5);
            k.Text(15, 14, "R", TREE + 6);
            break;
        case 10: // commercial
            k.Rect(3, 3, 13, 20, TINT + 1);
            for (int i = 0; i < 4; ++i)
                k.Rect(5, 5 + 4 * i, 11, 7 + 4 * i, BLUE + 5);
            k.Text(15, 14, "C", BLUE + 7);
            break;
        case 11: // industrial
            k.Poly({{2, 20}, {2, 10}, {6, 7}, {6, 10}, {10, 7}, {10, 10}, {14, 7}, {14, 20}}, TINT + 2);
            k.Rect(3, 3, 5, 9, GREY + 10);
            k.Text(15, 14, "I", YELLOW + 8);
            break;
        case 12: // education: a mortarboard
            k.Poly({{11.5, 4}, {22, 9}, {11.5, 14}, {1, 9}}, GREY + 13);
            k.Rect(6, 11, 17, 17, GREY + 12);
            k.Line(20, 9, 20, 17, YELLOW + 2);
            k.Disc(20, 18, 1.5, 1.5, YELLOW + 2);
            break;
        case 13: // emergency: a red cross on white
            k.Disc(11.5, 11.5, 9, 9, WHITE);
            // 9.5 is cut to 9, so both bars are five pixels thick, from 9 to 14, and cross in the
            // middle of the white disc.
            k.Rect(9.5, 5, 14, 18, RED + 4);
            k.Rect(5, 9.5, 18, 14, RED + 4);
            break;
        case 14: // recreation: a tree and a bench
            k.Disc(11.5, 8, 7, 6.5, TREE + 3);
            k.Disc(9.5, 6, 3, 2.5, TREE + 1);
            k.Rect(10.5, 13, 12.5, 21, TRUNK);
            k.Rect(3, 18, 21, 20, TRUNK + 1);
            break;
        case 15: // sign: a signpost
            k.Rect(13, 10, 15, 21, POLE);
            // The board hides the top of the post, which starts at row 10 while the board ends at
            // row 12.
            k.Rect(4, 3, 24, 12, WHITE);
            k.Rect(4, 3, 24, 4, GREY + 8);
            k.Rect(7, 6, 21, 7, GREY + 10);
            k.Rect(7, 8, 17, 9, GREY + 10);
            break;
        case 16: // query: a question mark
            k.Disc(14.5, 11, 9, 9, BLUE + 5);
            k.Text(12, 8, "?", WHITE);
            // The same character again one pixel to the right makes the question mark bolder.
            k.Text(13, 8, "?", WHITE);
            break;
        case 17: Rotate(k, false); break;
        case 18: Rotate(k, true); break;
        case 19: Magnifier(k, false); break;
        case 20: Magnifier(k, true); break;
        case 21: Centre(k); break;
        case 22: // City Map: a folded map
            k.Poly({{2, 4}, {8, 2}, {15, 4}, {21, 2}, {21, 16}, {15, 18}, {8, 16}, {2, 18}}, GRASS + 2);
            k.Poly({{8, 2}, {15, 4}, {15, 18}, {8, 16}}, GRASS + 5);
            k.Line(3, 12, 20, 6, BLUE + 4, 2);
            break;
        case 23: // Population: three figures
            for (int i = 0; i < 3; ++i) {
                k.Disc(5 + 6.5 * i, 6, 2.2, 2.2, SKIN);
                // The three coats use HUE + 7, HUE + 16 and HUE + 25, and the figures stand 6.5
                // pixels apart.
                k.Rect(2.5 + 6.5 * i, 9, 7.5 + 6.5 * i, 17, HUE + 3 * (2 + 3 * i) + 1);
            }
            break;
        case 24: // Neighbours: a globe
            k.Disc(11.5, 9.5, 8, 8, BLUE + 4);
            k.Poly({{7, 4}, {12, 5}, {10, 10}, {6, 12}}, GRASS + 3);
            k.Poly({{13, 9}, {18, 8}, {17, 14}, {13, 15}}, GRASS + 3);
            break;
        case 25: // Graphs: a rising curve on axes
            k.Rect(3, 2, 4, 17, BLACK);
            k.Rect(3, 16, 21, 17, BLACK);
            k.Line(5, 14, 10, 9, RED + 5, 2);
            k.Line(10, 9, 13, 11, RED + 5, 2);
            k.Line(13, 11, 20, 3, RED + 5, 2);
            break;
        case 26: // Industry: bars
            k.Rect(3, 10, 7, 17, TINT + 2);
            k.Rect(9, 5, 13, 17, TINT + 1);
            k.Rect(15, 8, 19, 17, TINT);
            k.Rect(2, 17, 21, 18, BLACK);
            break;
        case 27: // Budget: a dollar sign on a note
            k.Rect(2, 3, 21, 16, GRASS + 3);
            k.Frame(2, 3, 21, 16, GRASS + 8);
            k.Text(9, 6, "$", GRASS + 9);
            break;
        case 28: case 29: case 30: case 31: case 32: { // layer switches
            // Both tables are indexed by b - 28, so their order must follow the buttons 28 to 32.
            // Label centres each word in its own width: 33 for the first four, 43 for the longer
            // UNDER.
            static const char* const kLabels[5] = {"BLDG", "SIGN", "INFR", "ZONE", "UNDER"};
            static const int kColors[5] = {RED + 6, BLUE + 6, GREY + 12, TREE + 6, EARTH + 10};
            k.Label(kLabels[b - 28], 4, kColors[b - 28]);
            break;
        }
        // Button 33, the last 22 columns, gets no picture and keeps the plain face.
        default: break;
        }
        // The step stands outside the switch so that a button without a picture still takes up its
        // width; otherwise the next ones would slide to the left.
        x += kWidth[b];
    }
    return p;
}

// The terrain tool bar: 23 pictures in a strip of 544 x 19. The four wide
// buttons stay plain: the bar writes their labels at load.
Pic TerrainStrip()
{
    // Entries 0 to 14 are picture buttons, 16 to 18 the small slider parts and 19 to 22 the wide
    // label buttons. The index has to agree with the case numbers below and with kHeight.
    static const int kWidth[23] = {19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 16, 13, 8, 50, 50, 50, 50};
    static const int kHeight[23] = {19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 19, 7, 7, 10, 19, 19, 19, 19};
    Pic p(544, 19, FACE);
    int x = 0;
    for (int b = 0; b < 23; ++b) {
        Cell k{p, x, kWidth[b], kHeight[b]};
        switch (b) {
        case 0: // raise land at random
            k.Poly({{1, 17}, {7, 7}, {11, 11}, {13, 9}, {18, 17}}, EARTH + 4);
            Arrow(k, 9.5, 3, true, RED + 5);
            break;
        case 1: // lower land at random
            k.Poly({{1, 8}, {6, 15}, {10, 11}, {13, 14}, {18, 8}, {18, 17}, {1, 17}}, EARTH + 6);
            Arrow(k, 9.5, 5, false, BLUE + 6);
            break;
        case 2: // stretch vertically
            k.Poly({{3, 17}, {9.5, 4}, {16, 17}}, EARTH + 5);
            k.Line(9.5, 1, 9.5, 17, BLACK);
            Arrow(k, 9.5, 2, true, BLACK);
            break;
        case 3: // level
            k.Rect(1, 11, 18, 17, EARTH + 5);
            k.Rect(1, 9, 18, 11, GRASS + 3);
            k.Line(2, 5, 17, 5, BLACK);
            break;
        case 4: // raise the sea level
        case 5: // lower the sea level
            k.Rect(1, 10, 18, 17, BLUE + 4);
            k.Rect(1, 9, 18, 10, BLUE + 1);
            // Both sea level buttons share the water and differ only here: button 4 gets a red
            // arrow up, button 5 a blue arrow down.
            Arrow(k, 9.5, 4, b == 4, b == 4 ? RED + 5 : BLUE + 7);
            break;
        case 6: // water
            k.Disc(9.5, 11, 7.5, 5, BLUE + 4);
            k.Disc(7, 9.5, 2, 1, BLUE + 1);
            break;
        case 7: // stream
            k.Poly({{2, 1}, {6, 1}, {10, 9}, {17, 12}, {17, 17}, {9, 13}}, BLUE + 4);
            break;
        case 8: // a tree
            k.Disc(9.5, 7, 5, 5.5, TREE + 3);
            k.Rect(8.5, 11, 10.5, 18, TRUNK);
            break;
        case 9: // a forest
            // The remainder is 1 only for the middle tree, which therefore stands two pixels
            // lower. The crowns take TREE + 2, + 3 and + 4, so neighbours differ in shade.
            for (int i = 0; i < 3; ++i) {
                k.Disc(4.5 + 5 * i, 7 + (i % 2) * 2, 3.5, 4.5, TREE + 2 + i);
                k.Rect(4 + 5 * i, 11 + (i % 2) * 2, 5 + 5 * i, 17, TRUNK);
            }
            break;
        case 10: Centre(k); break;
        case 11: Magnifier(k, false); break;
        case 12: Magnifier(k, true); break;
        case 13: Rotate(k, false); break;
        case 14: Rotate(k, true); break;
        case 16: case 17: // slider knobs
            // The knob fills its cell, 16 or 13 pixels wide and 7 high. A white top row and a dark
            // bottom row make it look raised.
            k.Rect(0, 0, kWidth[b], 7, GREY + 4);
            k.Rect(0, 0, kWidth[b], 1, WHITE);
            k.Rect(0, 6, kWidth[b], 7, GREY + 12);
            // The grip line is one pixel wide: column 8 on the 16 pixel knob and, 6.5 being cut,
            // column 6 on the 13 pixel one.
            k.Rect(kWidth[b] / 2.0, 1, kWidth[b] / 2.0 + 1, 6, GREY + 10);
            break;
        case 18:
            // A pointer 8 wide and 10 high, with straight sides down to row 6 and its tip at
            // column 4.
            k.Poly({{0, 0}, {8, 0}, {8, 6}, {4, 10}, {0, 6}}, GREY + 4);
            k.Line(0, 0, 7, 0, WHITE);
            break;
        default: break;
        }
        x += kWidth[b];
    }
    return p;
}

// The City Map tabs: nine pictures of 26 x 20 side by side.
Pic MapTabs()
{
    // Nine tabs of one width need no running edge: tab t starts at 26 * t, the last one at 208,
    // and 9 * 26 gives the 234.
    Pic p(234, 20, FACE);
    for (int t = 0; t < 9; ++t) {
        Cell k{p, 26 * t, 26, 20};
        switch (t) {
        case 0: // structures and zones
            House(k, 3, 4, 1.0, TINT, RED + 5);
            k.Rect(14, 6, 22, 17, TINT + 1);
            break;
        case 1: // roads, rail and traffic
            k.Rect(2, 8, 24, 13, ASPHALT);
            k.Rect(4, 10, 8, 11, LINE_YELLOW);
            k.Rect(12, 10, 16, 11, LINE_YELLOW);
            k.Rect(18, 9, 22, 12, CAR);
            break;
        case 2: // power
            k.Poly({{14, 1}, {8, 10}, {12, 10}, {9, 19}, {18, 8}, {14, 8}, {17, 1}}, YELLOW + 1);
            break;
        case 3: // water supply
            k.Poly({{13, 2}, {8, 11}, {18, 11}}, BLUE + 4);
            k.Disc(13, 12, 5, 5, BLUE + 4);
            break;
        case 4: // density and growth
            // Four bars on a common foot at row 18, each three pixels taller than the one before:
            // the tops are at rows 16, 13, 10 and 7, the colours HUE + 12, 15, 18 and 21.
            for (int i = 0; i < 4; ++i)
                k.Rect(3 + 5 * i, 16 - 3 * i, 7 + 5 * i, 18, HUE + 3 * (4 + i));
            break;
        case 5: // crime and police
            k.Poly({{6, 3}, {20, 3}, {20, 10}, {13, 18}, {6, 10}}, BLUE + 6);
            k.Disc(13, 9, 3, 3, YELLOW + 1);
            break;
        case 6: // pollution
            k.Rect(5, 6, 9, 18, GREY + 10);
            k.Disc(11, 5, 5, 3.5, GREY + 8);
            k.Disc(17, 3.5, 5, 3, GREY + 6);
            break;
        case 7: // land value
            k.Text(10, 6, "$", GRASS + 9);
            k.Rect(3, 16, 23, 18, GRASS + 4);
            break;
        default: // fire, schools and colleges
            k.Poly({{13, 2}, {19, 11}, {17, 18}, {9, 18}, {7, 11}}, FLAME + 2);
            // The inner flame lies within the outer one and has to be drawn after it.
            k.Poly({{13, 8}, {16, 13}, {15, 18}, {11, 18}, {10, 13}}, FLAME);
            break;
        }
    }
    return p;
}

// BOOK and ADVICE buttons: up, down (pressed) and focused pictures.
Pic BudgetButton(bool book, int state)
{
    Pic p(32, 22, FACE);
    // Pressed pictures move one pixel right and down, and the light and dark edges below change
    // places, so the button seems to sink. State 2 is not 1, so a focused button keeps the raised
    // look.
    const int o = state == 1 ? 1 : 0;
    p.Rect(0, 0, 32, 1, state == 1 ? GREY + 12 : WHITE);
    p.Rect(0, 0, 1, 22, state == 1 ? GREY + 12 : WHITE);
    p.Rect(0, 21, 32, 22, state == 1 ? WHITE : GREY + 12);
    // The bottom and right edges come after the top and left ones and so own the shared corners at
    // (0, 21) and (31, 0).
    p.Rect(31, 0, 32, 22, state == 1 ? WHITE : GREY + 12);
    if (book) {
        p.Rect(8 + o, 4 + o, 24 + o, 18 + o, RED + 7);
        p.Rect(10 + o, 5 + o, 23 + o, 16 + o, WHITE);
        p.Rect(15 + o, 4 + o, 17 + o, 18 + o, RED + 8);
        for (int i = 0; i < 3; ++i)
            p.Rect(18 + o, 7 + 3 * i + o, 22 + o, 8 + 3 * i + o, GREY + 8);
    } else {
        p.Disc(12 + o, 9 + o, 4, 4.5, SKIN);
        p.Rect(7 + o, 13 + o, 17 + o, 19 + o, BLUE + 5);
        p.Disc(23 + o, 7 + o, 6, 4.5, WHITE);
        p.Poly({{19.0 + o, 10.0 + o}, {17.0 + o, 14.0 + o}, {22.0 + o, 11.0 + o}}, WHITE);
        p.Text(21 + o, 4 + o, "!", 1, BLACK);
    }
    // The focus mark is a dotted line of every second pixel, columns 2 to 28, along rows 2 and 19,
    // each two pixels in from the edge.
    if (state == 2)
        for (int x = 2; x < 30; x += 2) {
            p.Set(x, 2, BLACK);
            p.Set(x, 19, BLACK);
        }
    return p;
}

// The Industry window's strip: eleven 14 x 14 pictures, one per industry.
Pic IndustryStrip()
{
    // Unlike the tool bars this strip runs downwards: picture i starts at row 14 * i, and 11 * 14
    // gives the height of 154.
    Pic p(14, 154, FACE);
    for (int i = 0; i < 11; ++i) {
        const int y = 14 * i;
        // R adds the picture's top row itself. The direct calls to p below work in strip
        // coordinates and have to add y by hand.
        auto R = [&](int x0, int y0, int x1, int y1, int c) { p.Rect(x0, y + y0, x1, y + y1, c); };
        switch (i) {
        case 0: R(2, 8, 12, 13, GREY + 10); R(4, 4, 7, 8, RED + 6); p.Disc(10, y + 5, 2, 2, GREY + 8); break; // steel and mining
        case 1: R(3, 3, 11, 12, HUE + 3 * 8); R(3, 5, 11, 6, WHITE); R(3, 9, 11, 10, WHITE); break;          // textiles
        case 2: p.Disc(7, y + 7, 5, 5, GREY + 12); p.Disc(7, y + 6, 2, 2, YELLOW + 4); break;                // petrochemical
        case 3: p.Disc(7, y + 8, 4.5, 4, RED + 4); R(6, 1, 8, 5, TREE + 4); break;                          // food
        case 4: R(2, 10, 12, 13, YELLOW + 4); R(6, 2, 7, 10, YELLOW + 5); R(6, 2, 13, 3, YELLOW + 5); break; // construction
        case 5: R(1, 6, 13, 10, CAR); R(4, 3, 10, 6, CAR); p.Disc(4, y + 11, 1.6, 1.6, BLACK); p.Disc(10, y + 11, 1.6, 1.6, BLACK); break; // automotive
        case 6: p.Poly({{1.0, y + 7.0}, {13.0, y + 5.0}, {13.0, y + 8.0}}, GREY + 3); R(6, 2, 8, 12, GREY + 6); break; // aerospace
        case 7: p.Text(4, y + 3, "$", 1, GRASS + 9); break;                                                   // finance
        case 8: R(2, 3, 12, 11, GREY + 12); R(3, 4, 11, 10, BLUE + 3); R(5, 11, 9, 13, GREY + 12); break;  // media
        case 9: R(3, 3, 11, 11, GREY + 13); for (int k = 0; k < 4; ++k) { R(1, 4 + 2 * k, 3, 5 + 2 * k, YELLOW + 4); R(11, 4 + 2 * k, 13, 5 + 2 * k, YELLOW + 4); } break; // electronics
        default: p.Disc(7, y + 6, 5, 4, YELLOW + 1); R(6, 9, 8, 13, TRUNK); break;                        // tourism
        }
    }
    return p;
}

} // namespace

std::map<int, Pic> DrawToolBarBitmaps()
{
    // The result is keyed by bitmap number. A picture drawn under a number already present would
    // replace the earlier one.
    std::map<int, Pic> out;
    out[2] = BuildStrip();
    out[207] = TerrainStrip();
    out[247] = MapTabs();
    out[178] = IndustryStrip();
    // The states take consecutive numbers: BOOK gets 3001 to 3003 and ADVICE 3004 to 3006, each in
    // the order up, down, focused.
    for (int state = 0; state < 3; ++state) {
        out[3001 + state] = BudgetButton(true, state);
        out[3004 + state] = BudgetButton(false, state);
    }
    return out;
}
