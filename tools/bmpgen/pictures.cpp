// The pictures of the windows and start-up screens: newspaper and picture
// message scenes, advisor and department pictures, credits portraits, the
// neighbours window's town sheet, the title and logo screens and the About
// box's background. City scenes are built from the building art itself.
#include "buildings.h"
#include "pic.h"

#include <algorithm>
#include <cmath>

namespace {

using namespace pal;

Canvas Building(int id, int s) { return id < 198 ? bk::ZoneBuilding(id, s) : bk::SpecialBuilding(id, s); }

// Stands a building's sprite with its bottom corner at (x, y).
void Stand(Pic& p, int id, int s, int x, int y)
{
    Canvas cv = Building(id, s);
    p.Paste(cv, x - cv.w / 2, y - cv.h);
}

void Sky(Pic& p, int y1, int top, int bottom) { p.Gradient(0, 0, p.w, y1, top, bottom); }

// Water whose colours cycle: rows of the shimmering range.
void Water(Pic& p, int y0, int y1)
{
    for (int y = y0; y < y1; ++y)
        for (int x = 0; x < p.w; ++x)
            p.Set(x, y, WATER + ((x / 5 + y * 3 + (y / 2) % 3) % 8));
}

// A row of buildings along a ground line, back ones first.
void Skyline(Pic& p, const std::vector<int>& ids, int s, int x0, int step, int groundY)
{
    for (size_t i = 0; i < ids.size(); ++i)
        Stand(p, ids[i], s, x0 + static_cast<int>(i) * step, groundY + static_cast<int>(i % 2) * 2 * s);
}

void Figure(Pic& p, double x, double y, double size, int shirt)
{
    p.Disc(x, y - size * 3.2, size * 0.7, size * 0.75, SKIN);
    p.Rect(static_cast<int>(x - size * 0.8), static_cast<int>(y - size * 2.4), static_cast<int>(x + size * 0.8), static_cast<int>(y - size * 0.8), shirt);
    p.Rect(static_cast<int>(x - size * 0.7), static_cast<int>(y - size * 0.8), static_cast<int>(x - size * 0.1), static_cast<int>(y), GREY + 11);
    p.Rect(static_cast<int>(x + size * 0.1), static_cast<int>(y - size * 0.8), static_cast<int>(x + size * 0.7), static_cast<int>(y), GREY + 11);
}

void Flames(Pic& p, double x, double y, double w, double h)
{
    for (int k = 0; k < 4; ++k) {
        const double cx = x + w * (0.15 + 0.23 * k);
        p.Poly({{cx - w * 0.16, y}, {cx + w * 0.16, y}, {cx + w * 0.02, y - h * (0.6 + 0.13 * (k % 3))}}, FLAME + k % 4);
    }
}

void Smoke(Pic& p, double x, double y, double size)
{
    for (int k = 0; k < 4; ++k)
        p.Disc(x + k * size * 0.8, y - k * size * 1.1, size * (0.8 + 0.2 * k), size * (0.7 + 0.2 * k), SMOKE + (k * 2) % 8);
}

// ---- Newspaper pictures (155 x 100) ------------------------------------------------
Pic NewsPicture(int k)
{
    Pic p(155, 100, GREY + 1);
    switch (k) {
    case 0: { // a storm: a funnel cloud over houses
        Sky(p, 80, GREY + 9, GREY + 5);
        p.Rect(0, 80, 155, 100, GRASS + 5);
        for (int y = 8; y < 82; ++y) {
            const double t = (y - 8) / 74.0, half = 22 * (1 - t) + 2, cx = 70 + std::sin(t * 6) * 6;
            p.Rect(static_cast<int>(cx - half), y, static_cast<int>(cx + half), y + 1, SMOKE + (y / 3) % 8);
        }
        Skyline(p, {112, 113, 116}, 2, 20, 55, 92);
        break;
    }
    case 1: { // traffic: a jammed road under the skyline
        Sky(p, 60, BLUE, BLUE + 1);
        Skyline(p, {180, 151, 185, 154, 178}, 1, 12, 32, 64);
        p.Rect(0, 60, 155, 100, GRASS + 4);
        p.Rect(0, 70, 155, 92, ASPHALT);
        p.Rect(0, 80, 155, 82, LINE_YELLOW);
        for (int i = 0; i < 10; ++i) {
            const int x = 4 + i * 15, y = i % 2 ? 84 : 72;
            p.Rect(x, y, x + 12, y + 6, CAR + i % 4);
            p.Rect(x + 3, y - 2, x + 9, y, CAR + i % 4);
        }
        break;
    }
    case 2: // a school and its pupils
        Sky(p, 55, BLUE, BLUE + 1);
        p.Rect(0, 55, 155, 100, GRASS + 3);
        Stand(p, 214, 2, 78, 98);
        for (int i = 0; i < 5; ++i)
            Figure(p, 14 + 8 * i, 96, 2.2, HUE + 3 * (i * 2) + 1);
        break;
    case 3: // citizens with placards before City Hall: demands and protests
        Sky(p, 62, BLUE, BLUE + 1);
        p.Rect(0, 62, 155, 100, GREY + 8);
        Stand(p, 208, 2, 110, 80);
        for (int i = 0; i < 7; ++i) {
            const int x = 10 + 19 * i;
            Figure(p, x, 97, 2.4, HUE + 3 * ((i * 5) % 12) + 1);
            p.Line(x + 4, 90, x + 4, 74, POLE);
            p.Rect(x - 3, 66, x + 11, 75, i % 2 ? WHITE : YELLOW + 6);
        }
        break;
    case 4: // a celebration: City Hall under fireworks
        Sky(p, 70, BLUE + 7, BLUE + 5);
        p.Rect(0, 70, 155, 100, GRASS + 4);
        for (int f = 0; f < 4; ++f) {
            const double cx = 20 + 38 * f, cy = 14 + 8 * (f % 2);
            for (int a = 0; a < 12; ++a)
                p.Line(cx, cy, cx + std::cos(a * 0.5236) * 11, cy + std::sin(a * 0.5236) * 11, BLINK + 2 * ((f + a) % 7));
        }
        Stand(p, 208, 2, 78, 99);
        break;
    case 5: // an invention: a glowing bulb and its sparks
        p.Gradient(0, 0, 155, 100, GREY + 12, GREY + 14);
        p.Disc(77, 42, 24, 26, YELLOW);
        p.Disc(70, 34, 8, 9, WHITE);
        p.Rect(66, 64, 89, 80, GREY + 6);
        for (int i = 0; i < 4; ++i)
            p.Rect(66, 66 + 4 * i, 89, 67 + 4 * i, GREY + 9);
        for (int a = 0; a < 10; ++a)
            p.Line(77 + std::cos(a * 0.63) * 32, 42 + std::sin(a * 0.63) * 32, 77 + std::cos(a * 0.63) * 42, 42 + std::sin(a * 0.63) * 42, YELLOW + 2, 2);
        break;
    case 6: // townsfolk in the square: the city's everyday life
        Sky(p, 58, BLUE, BLUE + 2);
        Skyline(p, {180, 151, 185, 154, 178}, 1, 12, 32, 64);
        p.Rect(0, 64, 155, 100, GREY + 10);
        for (int i = 0; i < 9; ++i)
            Figure(p, 9 + 17 * i, 88 + (i % 3) * 4, 2.2 + 0.2 * (i % 2), HUE + 3 * ((i * 7) % 12) + 1);
        break;
    case 7: // nature: trees and citizens with placards
        Sky(p, 60, BLUE, BLUE + 1);
        p.Rect(0, 60, 155, 100, GRASS + 3);
        for (int i = 0; i < 6; ++i) {
            p.Rect(14 + 26 * i, 40, 18 + 26 * i, 68, TRUNK);
            p.Disc(16 + 26 * i, 36, 12, 14, TREE + 2 + i % 3);
        }
        for (int i = 0; i < 6; ++i) {
            Figure(p, 12 + 26 * i, 96, 2.5, HUE + 3 * (i + 3) + 1);
            p.Line(16 + 26 * i, 90, 16 + 26 * i, 76, POLE);
            p.Rect(10 + 26 * i, 70, 23 + 26 * i, 78, WHITE);
        }
        break;
    case 8: // a fire: a building in flames
        p.Dither(0, 0, 155, 70, GREY + 12, GREY + 8);
        p.Rect(0, 70, 155, 100, GREY + 8);
        Stand(p, 147, 2, 70, 98);
        Flames(p, 40, 60, 60, 45);
        Smoke(p, 60, 20, 10);
        Stand(p, 211, 1, 130, 99);
        break;
    case 9: // a wreck: smoke and a poisonous haze over the rooftops
        p.Dither(0, 0, 155, 70, GREY + 10, TREE + 1);
        Skyline(p, {113, 141, 117, 140, 121}, 2, 10, 34, 92);
        p.Rect(0, 92, 155, 100, GREY + 8);
        for (int i = 0; i < 5; ++i)
            p.Disc(20 + 30 * i, 30 + (i % 2) * 8, 16, 9, TREE + 1 + i % 2);
        Flames(p, 58, 92, 34, 22);
        Smoke(p, 72, 62, 8);
        break;
    case 10: // an ageing power plant smoking
        Sky(p, 70, GREY + 4, GREY + 2);
        p.Rect(0, 70, 155, 100, GREY + 8);
        Stand(p, 207, 1, 80, 99);
        Smoke(p, 90, 16, 9);
        break;
    default: // smog over the factories
        p.Dither(0, 0, 155, 75, EARTH + 8, YELLOW + 7);
        Skyline(p, {162, 189, 165, 188}, 1, 20, 38, 99);
        for (int i = 0; i < 4; ++i)
            Smoke(p, 10 + 38 * i, 30, 8);
        break;
    }
    p.Frame(0, 0, 155, 100, BLACK);
    return p;
}

// The picture message's picture (106 x 53): a crowd with banners.
Pic CrowdPicture()
{
    Pic p(106, 53, BLUE + 1);
    Sky(p, 35, BLUE, BLUE + 2);
    Skyline(p, {150, 180, 153}, 1, 18, 34, 38);
    p.Rect(0, 38, 106, 53, GREY + 6);
    for (int i = 0; i < 9; ++i)
        Figure(p, 6 + 11.5 * i, 52, 2.4 + 0.2 * (i % 3), HUE + 3 * ((i * 4) % HUES) + 1);
    p.Rect(14, 18, 44, 28, WHITE);
    p.Text(17, 20, "YES", 1, RED + 6);
    p.Rect(60, 16, 92, 26, WHITE);
    p.Text(64, 18, "NO!", 1, BLUE + 7);
    p.Line(29, 28, 29, 42, POLE);
    p.Line(76, 26, 76, 42, POLE);
    p.Frame(0, 0, 106, 53, BLACK);
    return p;
}

// A bust of an advisor (64 x 64) in a suit of the given colour.
void Bust(Pic& p, int suit, int hair, bool tie)
{
    p.Disc(32, 70, 26, 24, suit);
    p.Disc(32, 26, 12, 14, SKIN);
    p.Disc(32, 15, 12, 6, hair);
    p.Rect(26, 25, 29, 27, BLACK);
    p.Rect(35, 25, 38, 27, BLACK);
    p.Rect(28, 33, 36, 34, RED + 6);
    p.Poly({{26.0, 46.0}, {38.0, 46.0}, {32.0, 56.0}}, WHITE);
    if (tie)
        p.Poly({{31.0, 47.0}, {33.0, 47.0}, {34.0, 60.0}, {32.0, 63.0}, {30.0, 60.0}}, RED + 5);
}

// The year-end advisor animation (64 x 64): a pointer moving across a
// chart whose bars rise from frame to frame.
Pic AdvisorFrame(int f)
{
    Pic p(64, 64, GREY + 2);
    p.Rect(4, 4, 60, 40, WHITE);
    p.Frame(4, 4, 60, 40, GREY + 10);
    for (int b = 0; b < 6; ++b) {
        const int h = std::min(30, 4 + (b <= f ? 4 + 3 * b : 0) + (b == f ? 3 : 0));
        p.Rect(8 + 8 * b, 38 - h, 14 + 8 * b, 38, b <= f ? GRASS + 5 : GREY + 5);
    }
    const double px = 11 + 8 * std::min(f, 5), py = 30 - 3 * std::min(f, 5);
    Figure(p, 52, 63, 5.5, BLUE + 6);
    p.Line(48, 46, px, py, GREY + 12, 2);
    if (f == 6)
        p.Text(24, 8, "$$$", 1, GRASS + 9);
    return p;
}

// The department advisors (64 x 64): taxes, ordinances, bonds, police,
// fire, health, education, transit.
Pic AdvicePicture(int d)
{
    static const int kSuit[8] = {GREY + 11, BLUE + 6, GREY + 12, BLUE + 7, RED + 6, WHITE, RED + 8, YELLOW + 5};
    Pic p(64, 64, GREY + 2);
    p.Gradient(0, 0, 64, 64, GREY + 1, GREY + 4);
    Bust(p, kSuit[d], d % 2 ? TRUNK + 1 : GREY + 8, d < 3);
    switch (d) {
    case 0: p.Text(46, 4, "$", 2, GRASS + 9); break;
    case 1: p.Rect(44, 4, 60, 22, SAND + 1); for (int i = 0; i < 4; ++i) p.Rect(46, 7 + 4 * i, 58, 8 + 4 * i, GREY + 9); break;
    case 2: p.Rect(42, 6, 62, 20, YELLOW + 1); p.Frame(42, 6, 62, 20, YELLOW + 6); p.Text(48, 9, "$", 1, GRASS + 9); break;
    case 3: p.Rect(18, 8, 46, 14, BLUE + 7); p.Disc(32, 9, 14, 4, BLUE + 7); p.Disc(32, 10, 2, 2, YELLOW + 1); break; // a police cap
    case 4: p.Disc(32, 12, 15, 7, RED + 4); p.Rect(16, 14, 48, 16, RED + 6); p.Disc(32, 10, 2.5, 2.5, YELLOW + 1); break; // a fire helmet
    case 5: p.Rect(49, 4, 54, 19, RED + 4); p.Rect(44, 9, 59, 14, RED + 4); break;
    case 6: p.Poly({{32.0, 2.0}, {52.0, 9.0}, {32.0, 15.0}, {12.0, 9.0}}, GREY + 14); p.Line(50, 9, 50, 18, YELLOW + 2); break;
    default: p.Rect(42, 6, 62, 18, YELLOW + 2); p.Rect(44, 8, 60, 12, BLUE + 3); p.Disc(46, 19, 2, 2, BLACK); p.Disc(58, 19, 2, 2, BLACK); break;
    }
    return p;
}

// A credits portrait (100 x 80): a person at work with the tool of a trade.
Pic CreditsPicture(int k)
{
    static const int kBack[4] = {BLUE + 1, GRASS + 1, SAND + 1, PURPLE};
    static const int kShirt[4] = {RED + 5, BLUE + 6, TREE + 5, YELLOW + 4};
    static const int kHair[4] = {TRUNK + 1, YELLOW + 3, GREY + 13, RED + 8};
    Pic p(100, 80, kBack[k]);
    p.Disc(50, 92, 34, 34, kShirt[k]);
    p.Disc(50, 34, 15, 17, SKIN);
    p.Disc(50, 20, 15, 8, kHair[k]);
    p.Rect(43, 32, 46, 35, BLACK);
    p.Rect(54, 32, 57, 35, BLACK);
    p.Rect(45, 43, 55, 44, RED + 6);
    switch (k) {
    case 0: p.Line(78, 70, 90, 40, YELLOW + 2, 3); p.Line(90, 40, 92, 35, GREY + 12, 2); break;                          // a pencil
    case 1: p.Rect(6, 62, 40, 76, GREY + 12); for (int i = 0; i < 5; ++i) p.Rect(8 + 6 * i, 65, 12 + 6 * i, 68, GREY + 4); break; // a keyboard
    case 2: p.Disc(82, 62, 6, 4.5, BLACK); p.Line(87, 62, 87, 36, BLACK, 2); p.Line(87, 36, 94, 42, BLACK, 2); break;      // a note
    default: p.Line(10, 70, 22, 44, TRUNK, 3); p.Disc(23, 41, 3, 4, HUE + 3 * 8); break;                               // a brush
    }
    p.Frame(0, 0, 100, 80, BLACK);
    return p;
}

// ---- The neighbours window's town sheet (128 x 448, colour 0 transparent) ----------
Pic TownPicture(int level)
{
    Pic p(128, 64, 0);
    if (level == 0) {
        // The ocean side: a sweep of sea with a few waves.
        p.Poly({{64, 16}, {120, 40}, {64, 63}, {8, 40}}, WATER_DEEP + 2);
        for (int i = 0; i < 6; ++i)
            p.Line(36 + 10 * i, 32 + 4 * (i % 3), 44 + 10 * i, 32 + 4 * (i % 3), WATER_FLOW + 6);
        return p;
    }
    // A 6 x 6 tile patch at zoom scale 2 whose top corner is at (64, 16).
    auto X = [](double r, double c) { return 64 + (r - c) * 8; };
    auto Y = [](double r, double c) { return 16 + (r + c) * 4; };
    p.Poly({{X(0, 0), Y(0, 0)}, {X(6, 0), Y(6, 0)}, {X(6, 6), Y(6, 6)}, {X(0, 6), Y(0, 6)}}, GRASS + 3);
    // Lots (row, column, id) by town size, back to front.
    struct Lot { int r, c, id; };
    static const std::vector<Lot> kTowns[6] = {
        {},
        {{2, 2, 112}, {3, 3, 116}, {2, 4, 7}},
        {{1, 1, 113}, {1, 3, 117}, {2, 2, 124}, {3, 1, 114}, {3, 4, 120}, {4, 2, 132}, {4, 4, 9}},
        {{0, 2, 140}, {1, 0, 118}, {2, 3, 148}, {3, 0, 125}, {3, 2, 144}, {4, 4, 158}, {5, 1, 121}},
        {{0, 0, 153}, {0, 3, 145}, {2, 1, 174}, {2, 4, 149}, {4, 0, 160}, {4, 3, 150}, {5, 5, 126}},
        {{0, 0, 178}, {0, 3, 181}, {3, 0, 185}, {3, 3, 182}, {2, 5, 155}, {5, 2, 157}},
    };
    for (const Lot& lot : kTowns[std::min(level, 5)]) {
        if (lot.id < 112) {
            for (int i = 0; i < 3; ++i)
                p.Disc(X(lot.r + 0.5, lot.c + 0.3 * i), Y(lot.r + 0.5, lot.c + 0.3 * i) - 3, 3, 3.5, TREE + 3 + i);
            continue;
        }
        const int n = bk::FootprintOf(lot.id);
        Canvas cv = Building(lot.id, 2);
        const int bx = static_cast<int>(X(lot.r + n, lot.c + n)), by = static_cast<int>(Y(lot.r + n, lot.c + n));
        for (int j = 0; j < cv.h; ++j)
            for (int i = 0; i < cv.w; ++i) {
                const int c = cv.Get(i, j);
                if (c > 0)
                    p.Set(bx - cv.w / 2 + i, by - cv.h + j, c);
            }
    }
    return p;
}

Pic TownSheet()
{
    Pic sheet(128, 448, 0);
    for (int k = 0; k < 7; ++k)
        sheet.Paste(TownPicture(k == 6 ? 5 : k), 0, 64 * k);
    return sheet;
}

} // namespace

std::map<int, Pic> DrawWindowBitmaps()
{
    std::map<int, Pic> out;
    for (int k = 0; k < 12; ++k)
        out[150 + k] = NewsPicture(k);
    out[206] = CrowdPicture();
    for (int f = 0; f < 7; ++f)
        out[189 + f] = AdvisorFrame(f);
    for (int d = 0; d < 8; ++d)
        out[197 + d] = AdvicePicture(d);
    static const int kCredits[4] = {213, 214, 219, 218};
    for (int k = 0; k < 4; ++k)
        out[kCredits[k]] = CreditsPicture(k);
    out[162] = TownSheet();
    // The scenario preview's colours: a small picture in the game palette.
    Pic preview(65, 65, GREY + 4);
    preview.Frame(0, 0, 65, 65, GREY + 10);
    out[163] = preview;
    return out;
}

// ---- Start-up screens and the About background ---------------------------------------

namespace {

// The title: a waterfront city at dusk under the name, the water in the
// cycling colours so it shimmers on the mode selection screen.
Pic Title(bool selectMode)
{
    Pic p(240, 320, 0);
    p.Gradient(0, 0, 240, 120, BLUE + 7, BLUE + 3);
    p.Dither(0, 120, 240, 224, BLUE + 3, YELLOW + 2);
    p.Disc(176, 200, 22, 22, YELLOW);
    // Tall towers at the sides, lower blocks in the middle under the name.
    Stand(p, 185, 2, 22, 222);
    Stand(p, 181, 2, 218, 222);
    Skyline(p, {153, 144, 155, 150, 157, 146}, 2, 52, 28, 214);
    Skyline(p, {141, 148, 124, 145, 149, 140, 152, 116, 142}, 2, 4, 29, 234);
    Water(p, 226, 320);
    for (int y = 232; y < 320; y += 6)
        for (int x = (y * 7) % 23; x < 240; x += 23)
            p.Rect(x, y, x + 6, y + 1, LIGHTS + (x / 23 + y) % 4);
    const std::string name = "TARVALE";
    const int scale = 5, w = Pic::TextWidth(name, scale);
    const int ty = selectMode ? 36 : 60;
    p.OutlinedText((240 - w) / 2, ty, name, scale, YELLOW + 1, BLUE + 7);
    if (!selectMode) {
        const std::string sub = "A CITY OF YOUR OWN";
        p.OutlinedText((240 - Pic::TextWidth(sub, 1)) / 2, ty + 44, sub, 1, WHITE, BLACK);
        // Above the part of the picture the screen's caption and command
        // bar leave out.
        const std::string tap = "TAP TO START";
        p.OutlinedText((240 - Pic::TextWidth(tap, 1)) / 2, 252, tap, 1, WHITE, BLACK);
    }
    return p;
}

Pic Logo()
{
    Pic p(240, 320, GREY + 14);
    p.Gradient(0, 90, 240, 230, GREY + 13, GREY + 11);
    // An emblem: three towers in a ring.
    p.Disc(120, 140, 44, 44, YELLOW + 3);
    p.Disc(120, 140, 38, 38, GREY + 13);
    p.Rect(96, 128, 110, 170, BLUE + 3);
    p.Rect(112, 110, 128, 170, BLUE + 1);
    p.Rect(130, 136, 144, 170, BLUE + 4);
    p.Rect(86, 170, 154, 174, YELLOW + 3);
    const std::string name = "TOV GAMES";
    p.Text((240 - Pic::TextWidth(name, 3)) / 2, 206, name, 3, WHITE);
    return p;
}

// The About box's background (238 x 272, its client area on the handheld's
// screen): the name at the top, a dark panel where the credits scroll
// (14, 48)-(224, 196), the skyline along the bottom under the greeting and OK.
Pic AboutBackground()
{
    Pic p(238, 272, 0);
    p.Gradient(0, 0, 238, 272, BLUE + 7, BLUE + 4);
    for (int i = 0; i < 24; ++i)
        p.Set(Noise(i, 1, 238, 3), Noise(i, 2, 44, 3), WHITE);
    Skyline(p, {178, 185, 181, 153, 179, 157, 186}, 1, 4, 34, 272);
    p.Rect(14, 48, 224, 196, 158);
    p.Frame(12, 46, 226, 198, YELLOW + 2);
    const std::string name = "TARVALE";
    p.Text((238 - Pic::TextWidth(name, 3)) / 2, 12, name, 3, YELLOW + 1);
    return p;
}

} // namespace

std::map<int, Pic> DrawScreenBitmaps()
{
    std::map<int, Pic> out;
    out[133] = Logo();
    out[134] = Title(true);
    out[211] = Title(false);
    out[0] = AboutBackground();
    return out;
}
