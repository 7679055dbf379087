#pragma once
// The bitmap generator's picture: an 8-bit picture in the game palette with
// a few drawing operations, and the pictures it draws.
#include "art.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

struct Pic {
    int w = 0, h = 0;
    std::vector<uint8_t> px;
    Pic() = default;
    Pic(int width, int height, int fill = 0) : w(width), h(height), px(static_cast<size_t>(width * height), static_cast<uint8_t>(fill)) {}
    void Set(int x, int y, int c)
    {
        if (x >= 0 && y >= 0 && x < w && y < h && c >= 0)
            px[static_cast<size_t>(y * w + x)] = static_cast<uint8_t>(c);
    }
    int Get(int x, int y) const { return px[static_cast<size_t>(y * w + x)]; }
    void Rect(int x0, int y0, int x1, int y1, int c); // [x0, x1) x [y0, y1)
    void Frame(int x0, int y0, int x1, int y1, int c);
    void Disc(double cx, double cy, double rx, double ry, int c);
    void Line(double x0, double y0, double x1, double y1, int c, int thick = 1);
    void Poly(const std::vector<std::pair<double, double>>& pts, int c);
    // Vertical gradient from colour a to b over the rectangle (palette
    // indexes a..b stepped evenly).
    void Gradient(int x0, int y0, int x1, int y1, int a, int b);
    // Vertical blend of two unrelated colours by ordered dithering.
    void Dither(int x0, int y0, int x1, int y1, int a, int b);
    // Text with a dark outline, readable over a busy picture.
    void OutlinedText(int x, int y, const std::string& text, int scale, int c, int outline);
    // Text in the generator's block letters (A-Z, 0-9, a few signs), each
    // pixel `scale` x `scale`; returns the width drawn.
    int Text(int x, int y, const std::string& text, int scale, int c);
    static int TextWidth(const std::string& text, int scale);
    // Pastes a sprite canvas with its transparency at (x, y) (top left).
    void Paste(const Canvas& cv, int x, int y);
    // Pastes another picture, leaving out its pixels of colour `key`.
    void Paste(const Pic& p, int x, int y, int key = -1);
};

// Every bitmap resource by id (and 0: the About box's background file).
std::map<int, Pic> DrawToolBarBitmaps();
std::map<int, Pic> DrawWindowBitmaps();
std::map<int, Pic> DrawScreenBitmaps();
