/*
 * Paints shapes, colour ramps, block text and other pictures into a grid of one-byte palette
 * indexes. Every pixel is finally written by Set, which drops positions outside the picture and
 * negative colours, so shapes may hang over an edge. Frame, Gradient and Text are built from Rect,
 * OutlinedText from repeated Text calls, and Poly fills a scratch Canvas and pastes it. Nothing is
 * blended: a later call overwrites an earlier one, so callers paint from back to front.
 */
#include "pic.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace {

// 5 x 7 block letters, rows top to bottom, five columns each.
struct Glyph {
    char ch;
    // '#' marks a set pixel. Text reads five characters from each row without checking its length,
    // so a shorter string would be read past its end.
    const char* rows[7];
};
const Glyph kGlyphs[] = {
    {'A', {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'B', {"####.", "#...#", "#...#", "####.", "#...#", "#...#", "####."}},
    {'C', {".####", "#....", "#....", "#....", "#....", "#....", ".####"}},
    {'D', {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."}},
    {'E', {"#####", "#....", "#....", "####.", "#....", "#....", "#####"}},
    {'F', {"#####", "#....", "#....", "####.", "#....", "#....", "#...."}},
    {'G', {".####", "#....", "#....", "#..##", "#...#", "#...#", ".###."}},
    {'H', {"#...#", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"}},
    {'I', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "#####"}},
    {'J', {"..###", "...#.", "...#.", "...#.", "...#.", "#..#.", ".##.."}},
    {'K', {"#...#", "#..#.", "#.#..", "##...", "#.#..", "#..#.", "#...#"}},
    {'L', {"#....", "#....", "#....", "#....", "#....", "#....", "#####"}},
    {'M', {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"}},
    {'N', {"#...#", "##..#", "#.#.#", "#..##", "#...#", "#...#", "#...#"}},
    {'O', {".###.", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'P', {"####.", "#...#", "#...#", "####.", "#....", "#....", "#...."}},
    {'Q', {".###.", "#...#", "#...#", "#...#", "#.#.#", "#..#.", ".##.#"}},
    {'R', {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"}},
    {'S', {".####", "#....", "#....", ".###.", "....#", "....#", "####."}},
    {'T', {"#####", "..#..", "..#..", "..#..", "..#..", "..#..", "..#.."}},
    {'U', {"#...#", "#...#", "#...#", "#...#", "#...#", "#...#", ".###."}},
    {'V', {"#...#", "#...#", "#...#", "#...#", "#...#", ".#.#.", "..#.."}},
    {'W', {"#...#", "#...#", "#...#", "#.#.#", "#.#.#", "##.##", "#...#"}},
    {'X', {"#...#", "#...#", ".#.#.", "..#..", ".#.#.", "#...#", "#...#"}},
    {'Y', {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."}},
    {'Z', {"#####", "....#", "...#.", "..#..", ".#...", "#....", "#####"}},
    {'0', {".###.", "#...#", "#..##", "#.#.#", "##..#", "#...#", ".###."}},
    {'1', {"..#..", ".##..", "..#..", "..#..", "..#..", "..#..", ".###."}},
    {'2', {".###.", "#...#", "....#", "...#.", "..#..", ".#...", "#####"}},
    {'3', {"####.", "....#", "....#", ".###.", "....#", "....#", "####."}},
    {'4', {"...#.", "..##.", ".#.#.", "#..#.", "#####", "...#.", "...#."}},
    {'5', {"#####", "#....", "####.", "....#", "....#", "#...#", ".###."}},
    {'6', {".###.", "#....", "#....", "####.", "#...#", "#...#", ".###."}},
    {'7', {"#####", "....#", "...#.", "..#..", ".#...", ".#...", ".#..."}},
    {'8', {".###.", "#...#", "#...#", ".###.", "#...#", "#...#", ".###."}},
    {'9', {".###.", "#...#", "#...#", ".####", "....#", "....#", ".###."}},
    {'$', {"..#..", ".####", "#.#..", ".###.", "..#.#", "####.", "..#.."}},
    {'?', {".###.", "#...#", "....#", "...#.", "..#..", ".....", "..#.."}},
    {'!', {"..#..", "..#..", "..#..", "..#..", "..#..", ".....", "..#.."}},
    {'+', {".....", "..#..", "..#..", "#####", "..#..", "..#..", "....."}},
    {'-', {".....", ".....", ".....", "#####", ".....", ".....", "....."}},
    {'.', {".....", ".....", ".....", ".....", ".....", ".....", "..#.."}},
    {' ', {".....", ".....", ".....", ".....", ".....", ".....", "....."}},
};

// Linear search for an exact match. The table holds capitals only, so Text upper-cases first; a
// character without a glyph gives null, which the caller must test.
const Glyph* Find(char ch)
{
    for (const Glyph& g : kGlyphs)
        if (g.ch == ch)
            return &g;
    return nullptr;
}

} // namespace

void Pic::Rect(int x0, int y0, int x1, int y1, int c)
{
    // Clamping the bounds first avoids looping over pixels that Set would reject; an empty or
    // reversed rectangle draws nothing.
    for (int y = std::max(0, y0); y < std::min(h, y1); ++y)
        for (int x = std::max(0, x0); x < std::min(w, x1); ++x)
            Set(x, y, c);
}

// The border lies inside the rectangle: x1 and y1 are exclusive, hence the strips starting at y1 -
// 1 and x1 - 1.
void Pic::Frame(int x0, int y0, int x1, int y1, int c)
{
    Rect(x0, y0, x1, y0 + 1, c);
    Rect(x0, y1 - 1, x1, y1, c);
    Rect(x0, y0, x0 + 1, y1, c);
    Rect(x1 - 1, y0, x1, y1, c);
}

void Pic::Disc(double cx, double cy, double rx, double ry, int c)
{
    // The extra pixel on each side makes up for the cast cutting off fractions; the test below
    // decides what is really drawn.
    for (int y = static_cast<int>(cy - ry - 1); y <= static_cast<int>(cy + ry + 1); ++y)
        for (int x = static_cast<int>(cx - rx - 1); x <= static_cast<int>(cx + rx + 1); ++x) {
            // Measures from the pixel's centre, in units of the radii. With both radii 2 around a
            // whole-numbered centre, offsets (1.5, 0.5) give 0.625 and are drawn, while (1.5, 1.5)
            // give 1.125 and are not, which rounds the corners.
            double dx = (x + 0.5 - cx) / rx, dy = (y + 0.5 - cy) / ry;
            if (dx * dx + dy * dy <= 1)
                Set(x, y, c);
        }
}

void Pic::Line(double x0, double y0, double x1, double y1, int c, int thick)
{
    // One step per pixel of the longer axis leaves no gaps. The minimum of 1 keeps a zero-length
    // line from dividing by zero and still plots its point.
    const int steps = std::max(1, static_cast<int>(std::ceil(std::max(std::fabs(x1 - x0), std::fabs(y1 - y0)))));
    for (int i = 0; i <= steps; ++i) {
        const double t = static_cast<double>(i) / steps;
        const int x = static_cast<int>(std::floor(x0 + (x1 - x0) * t)), y = static_cast<int>(std::floor(y0 + (y1 - y0) * t));
        // Stamps a square around the sample: thickness 3 covers offsets -1 to 1, thickness 2
        // covers -1 and 0, so even widths lean up and left.
        for (int dy = 0; dy < thick; ++dy)
            for (int dx = 0; dx < thick; ++dx)
                Set(x + dx - thick / 2, y + dy - thick / 2, c);
    }
}

void Pic::Poly(const std::vector<std::pair<double, double>>& pts, int c)
{
    // The canvas has the picture's size, so the points need no shifting and the result is pasted
    // at (0, 0).
    Canvas cv(w, h);
    FillPolygon(cv, pts, [c](double, double) { return c; });
    Paste(cv, 0, 0);
}

void Pic::Gradient(int x0, int y0, int x1, int y1, int a, int b)
{
    for (int y = y0; y < y1; ++y) {
        // Dividing by the row count less one makes the last row exactly b; the minimum of 1 covers
        // a single row. Five rows from 10 to 12 give 10, 11, 11, 12, 12. A ramp may also run
        // downwards, with b below a.
        const int c = a + static_cast<int>(std::lround(static_cast<double>(b - a) * (y - y0) / std::max(1, y1 - y0 - 1)));
        Rect(x0, y, x1, y + 1, c);
    }
}

void Pic::Dither(int x0, int y0, int x1, int y1, int a, int b)
{
    // Thresholds 0 to 15, spread so that neighbouring pixels switch to b at different heights.
    // Indexing by picture coordinates keeps the pattern aligned between adjoining rectangles.
    static const int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    for (int y = y0; y < y1; ++y) {
        const double t = static_cast<double>(y - y0) / std::max(1, y1 - y0 - 1);
        // The 0.5 makes the top row all a (0 > 0.5 fails) and the bottom row all b (16 > 15.5).
        // Halfway, 8 passes thresholds 0 to 7, two pixels in every four.
        for (int x = x0; x < x1; ++x)
            Set(x, y, t * 16 > kBayer[y & 3][x & 3] + 0.5 ? b : a);
    }
}

void Pic::OutlinedText(int x, int y, const std::string& text, int scale, int c, int outline)
{
    // Must not be 0, or the loops below would never advance. Scale 5 gives offsets -2, 0 and 2, so
    // the outline reaches 2 pixels beyond the text's own area.
    const int d = std::max(1, scale / 2);
    for (int dy = -d; dy <= d; dy += d)
        for (int dx = -d; dx <= d; dx += d)
            Text(x + dx, y + dy, text, scale, outline);
    // Drawn last, over the outline copies that overlap the letters.
    Text(x, y, text, scale, c);
}

int Pic::TextWidth(const std::string& text, int scale)
{
    // Each character takes five columns and one of spacing, less the spacing after the last: 7
    // characters at scale 5 give 210 - 5 = 205. Must agree with the advance in Text, since callers
    // centre by it. Empty text gives -scale.
    return static_cast<int>(text.size()) * 6 * scale - scale;
}

int Pic::Text(int x, int y, const std::string& text, int scale, int c)
{
    int cx = x;
    for (char ch : text) {
        // The unsigned char cast is needed because toupper is undefined for negative values other
        // than EOF.
        const Glyph* g = Find(static_cast<char>(std::toupper(static_cast<unsigned char>(ch))));
        if (g)
            for (int row = 0; row < 7; ++row)
                for (int col = 0; col < 5; ++col)
                    if (g->rows[row][col] == '#')
                        Rect(cx + col * scale, y + row * scale, cx + (col + 1) * scale, y + (row + 1) * scale, c);
        // Advances even without a glyph, so an unknown character leaves a blank cell and TextWidth
        // stays right.
        cx += 6 * scale;
    }
    return cx - x - scale;
}

void Pic::Paste(const Canvas& cv, int x, int y)
{
    // Set ignores negative colours, so canvas pixels holding one leave the picture beneath
    // untouched.
    for (int j = 0; j < cv.h; ++j)
        for (int i = 0; i < cv.w; ++i)
            Set(x + i, y + j, cv.Get(i, j));
}

void Pic::Paste(const Pic& p, int x, int y, int key)
{
    for (int j = 0; j < p.h; ++j)
        for (int i = 0; i < p.w; ++i)
            if (p.Get(i, j) != key)
                Set(x + i, y + j, p.Get(i, j));
}
