/*
 * Paints tiles, boxes, polygons and lines into a canvas of palette indexes and packs the result
 * into a byte stream. The fill routines work backwards: they visit the canvas pixel by pixel, turn
 * each pixel centre into tile or outline coordinates, and ask a shader for the colour there. A
 * negative colour stands for transparency throughout, so a shader that returns one leaves the
 * pixel alone and the encoder stores such pixels as gaps. Painting comes first and encoding last,
 * since the encoder reads the finished canvas.
 */
#include "art.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

namespace {

// Light falls from the upper left of the screen (towards row - 1), low
// enough that slopes turned to it and away from it read apart from the flat
// at every zoom.
constexpr double LIGHT_R = -0.6, LIGHT_C = -0.35, LIGHT_Z = 0.6;
constexpr double SHADE_STEPS = 12.0;
// One altitude unit against one tile side, as the projection shows them.
constexpr double HEIGHT_SCALE = 0.67;

struct Vec {
    double r, c, z;
};

// The result is 0 for level ground, negative for slopes turned to the light and positive for those
// turned away. With n = 1, a tile raised by 1 at the top alone gives 8 for its back triangle;
// raised at the bottom alone, it gives -4 for its front one.
int ShadeOf(const Vec& a, const Vec& b, const Vec& d)
{
    Vec u{b.r - a.r, b.c - a.c, (b.z - a.z) * HEIGHT_SCALE};
    Vec v{d.r - a.r, d.c - a.c, (d.z - a.z) * HEIGHT_SCALE};
    Vec n{u.c * v.z - u.z * v.c, u.z * v.r - u.r * v.z, u.r * v.c - u.c * v.r};
    // The cross product points up or down depending on the order of the corners; flipping it makes
    // that order irrelevant to callers.
    if (n.z < 0)
        n = Vec{-n.r, -n.c, -n.z};
    double len = std::sqrt(n.r * n.r + n.c * n.c + n.z * n.z);
    double ll = std::sqrt(LIGHT_R * LIGHT_R + LIGHT_C * LIGHT_C + LIGHT_Z * LIGHT_Z);
    double lit = (n.r * LIGHT_R + n.c * LIGHT_C + n.z * LIGHT_Z) / (len * ll);
    double flat = LIGHT_Z / ll;
    return static_cast<int>(std::lround((flat - lit) * SHADE_STEPS));
}

// Paints one planar triangle of a surface.
void FillTriangle(Canvas& cv, const Iso& iso, Vec a, Vec b, Vec d, const Shader& shader, double r0, double r1,
                  double c0, double c1)
{
    // Plane z = pa r + pb c + pd through the three points.
    double det = (b.r - a.r) * (d.c - a.c) - (d.r - a.r) * (b.c - a.c);
    // The determinant is also the z part of the normal in ShadeOf and, up to sign, the barycentric
    // divisor below, so this test guards those divisions too.
    if (std::fabs(det) < 1e-9)
        return;
    double pa = ((b.z - a.z) * (d.c - a.c) - (d.z - a.z) * (b.c - a.c)) / det;
    double pb = ((d.z - a.z) * (b.r - a.r) - (b.z - a.z) * (d.r - a.r)) / det;
    double pd = a.z - pa * a.r - pb * a.c;
    const int shade = ShadeOf(a, b, d);
    const double s = iso.s, n = iso.n;
    for (int y = 0; y < cv.h; ++y) {
        for (int x = 0; x < cv.w; ++x) {
            double X = x + 0.5, Y = y + 0.5;
            double p = (X - 4 * n * s) / (4 * s); // r - c
            // X fixes r - c by itself, but Y mixes r + c with the height. Putting the plane
            // equation in for z and c + p for r leaves one linear equation in c.
            double q = Y - iso.h + 4 * n * s + 3 * s * pd;
            double den = 4 * s - 3 * s * pa - 3 * s * pb;
            // A plane seen exactly edge-on covers no area on the screen and has no single solution
            // for c.
            if (std::fabs(den) < 1e-9)
                continue;
            double c = (q - p * (2 * s - 3 * s * pa)) / den;
            double r = c + p;
            // Inside the triangle (barycentric in r, c).
            double w1 = ((b.c - d.c) * (r - d.r) + (d.r - b.r) * (c - d.c)) /
                        ((b.c - d.c) * (a.r - d.r) + (d.r - b.r) * (a.c - d.c));
            double w2 = ((d.c - a.c) * (r - d.r) + (a.r - d.r) * (c - d.c)) /
                        ((b.c - d.c) * (a.r - d.r) + (d.r - b.r) * (a.c - d.c));
            double w3 = 1 - w1 - w2;
            // The small tolerance lets both triangles claim the shared diagonal, so rounding can't
            // leave a line of unpainted pixels along it.
            const double e = -1e-9;
            if (w1 < e || w2 < e || w3 < e)
                continue;
            if (r < r0 || r > r1 || c < c0 || c > c1)
                continue;
            int color = shader(r, c, shade);
            if (color >= 0)
                cv.Set(x, y, color);
        }
    }
}

} // namespace

void FillSurface(Canvas& cv, const Iso& iso, const Corners& k, const Shader& shader, double r0, double r1, double c0,
                 double c1)
{
    const double n = iso.n;
    // A negative upper bound means the full tile; 0 is taken literally.
    if (r1 < 0)
        r1 = n;
    if (c1 < 0)
        c1 = n;
    Vec top{0, 0, k.top}, right{n, 0, k.right}, bottom{n, n, k.bottom}, left{0, n, k.left};
    // Split along the diagonal whose ends are level, so a lone raised or
    // lowered corner folds the tile; the back triangle is painted first.
    if (std::fabs(k.left - k.right) < 1e-9 && std::fabs(k.top - k.bottom) > 1e-9) {
        // With only the top raised by 1, this triangle carries the whole slope and the front one
        // stays flat.
        FillTriangle(cv, iso, top, right, left, shader, r0, r1, c0, c1);
        FillTriangle(cv, iso, left, right, bottom, shader, r0, r1, c0, c1);
    } else {
        FillTriangle(cv, iso, top, right, bottom, shader, r0, r1, c0, c1);
        FillTriangle(cv, iso, top, bottom, left, shader, r0, r1, c0, c1);
    }
}

void FillPolygon(Canvas& cv, const std::vector<std::pair<double, double>>& pts,
                 const std::function<int(double x, double y)>& shader)
{
    const size_t m = pts.size();
    for (int y = 0; y < cv.h; ++y) {
        double Y = y + 0.5;
        std::vector<double> xs;
        for (size_t i = 0; i < m; ++i) {
            auto [x0, y0] = pts[i];
            auto [x1, y1] = pts[(i + 1) % m];
            // Each edge includes its upper end and excludes its lower one, so a vertex lying
            // exactly on Y isn't counted twice. Level edges never pass the test, which keeps y1 -
            // y0 from being zero.
            if ((y0 <= Y && y1 > Y) || (y1 <= Y && y0 > Y))
                xs.push_back(x0 + (Y - y0) * (x1 - x0) / (y1 - y0));
        }
        std::sort(xs.begin(), xs.end());
        // Sorted crossings are taken in pairs, entering and leaving, which also handles concave
        // outlines.
        for (size_t i = 0; i + 1 < xs.size(); i += 2)
            for (int x = 0; x < cv.w; ++x) {
                double X = x + 0.5;
                if (X >= xs[i] && X < xs[i + 1]) {
                    int c = shader(X, Y);
                    if (c >= 0)
                        cv.Set(x, y, c);
                }
            }
    }
}

// An empty detail function gives plain faces. Otherwise it gets face 0, 1 or 2 and the base
// colour; u and v start at the box's own edge on the sides but are absolute tile coordinates on
// the top.
void FillBox(Canvas& cv, const Iso& iso, double r0, double c0, double r1, double c1, double z0, double z1,
             BoxColors colors, const std::function<int(int face, double u, double v, int base)>& detail)
{
    auto P = [&](double r, double c, double z) { return std::pair{iso.X(r, c), iso.Y(r, c, z)}; };
    const double s = iso.s;
    // Left face: the column + 1 side (c = c1); u runs along r, v up.
    FillPolygon(cv, {P(r0, c1, z0), P(r1, c1, z0), P(r1, c1, z1), P(r0, c1, z1)}, [&](double X, double Y) {
        // On this face c is known, so X alone yields r, and Y then yields z.
        double r = (X - iso.n * 4 * s) / (4 * s) + c1;
        double z = (iso.h - (2.0 * iso.n - r - c1) * 2 * s - Y) / (3 * s);
        return detail ? detail(0, r - r0, z - z0, colors.left) : colors.left;
    });
    // Right face: the row + 1 side (r = r1); u runs along c.
    FillPolygon(cv, {P(r1, c0, z0), P(r1, c1, z0), P(r1, c1, z1), P(r1, c0, z1)}, [&](double X, double Y) {
        double c = r1 - (X - iso.n * 4 * s) / (4 * s);
        double z = (iso.h - (2.0 * iso.n - r1 - c) * 2 * s - Y) / (3 * s);
        return detail ? detail(1, c - c0, z - z0, colors.right) : colors.right;
    });
    FillPolygon(cv, {P(r0, c0, z1), P(r1, c0, z1), P(r1, c1, z1), P(r0, c1, z1)}, [&](double X, double Y) {
        // Top face: u, v are the tile coordinates r, c.
        double p = (X - iso.n * 4 * s) / (4 * s);
        // Here the height is known, so q is r + c and p is r - c.
        double q = (Y - iso.h + 4 * iso.n * s + 3 * s * z1) / (2 * s);
        double c = (q - p) / 2, r = c + p;
        return detail ? detail(2, r, c, colors.top) : colors.top;
    });
}

void DrawLine(Canvas& cv, double x0, double y0, double x1, double y1, int color)
{
    // Stepping by the longer axis moves at most one pixel at a time, so the line has no holes. A
    // single point would give 0 steps and a division by zero.
    int steps = static_cast<int>(std::ceil(std::max(std::fabs(x1 - x0), std::fabs(y1 - y0))));
    if (steps == 0)
        steps = 1;
    for (int i = 0; i <= steps; ++i) {
        double t = static_cast<double>(i) / steps;
        cv.Set(static_cast<int>(std::floor(x0 + (x1 - x0) * t)), static_cast<int>(std::floor(y0 + (y1 - y0) * t)),
               color);
    }
}

int SlopeCorners(int code)
{
    // Raised corners of slope codes 0-13 (13: two opposite corners, drawn as
    // a tile lifted by one).
    static const int kMask[16] = {0, 9, 3, 6, 12, 11, 7, 14, 13, 1, 2, 4, 8, 15, 15, 0};
    // Codes 1-4 raise two neighbouring corners, 5-8 three and 9-12 one. The & 15 wraps larger
    // codes, so 16 reads as 0.
    return kMask[code & 15];
}

Corners CornersOf(int mask, double raise)
{
    return Corners{mask & 1 ? raise : 0, mask & 2 ? raise : 0, mask & 4 ? raise : 0, mask & 8 ? raise : 0};
}

// A pure hash of its arguments, so the same art comes out on every run. The result is 0 to n - 1,
// and n must be positive; the unsigned casts make the overflow well defined.
int Noise(int x, int y, int n, int seed)
{
    uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u +
                 static_cast<uint32_t>(seed) * 2246822519u;
    h = (h ^ (h >> 13)) * 1274126177u;
    h ^= h >> 16;
    return static_cast<int>(h % static_cast<uint32_t>(n));
}

Sprite Encode(const Canvas& cv, const std::string& what, bool cropTop)
{
    int first = 0;
    // Stops at the last row, so a fully transparent canvas still yields a sprite one row high.
    while (cropTop && first < cv.h - 1) {
        bool empty = true;
        for (int x = 0; x < cv.w && empty; ++x)
            empty = cv.Get(x, first) < 0;
        if (!empty)
            break;
        ++first;
    }
    Sprite s;
    s.width = cv.w;
    s.height = cv.h - first;
    for (int y = first; y < cv.h; ++y) {
        std::vector<uint8_t> row;
        int x = 0, gap = 0;
        while (x < cv.w) {
            if (cv.Get(x, y) < 0) {
                ++gap, ++x;
                continue;
            }
            // A gap is written only once a pixel follows it, so transparency at the end of a row
            // takes no bytes.
            for (; gap > 0; gap -= std::min(gap, 255))
                row.insert(row.end(), {static_cast<uint8_t>(std::min(gap, 255)), 3});
            std::vector<uint8_t> run;
            while (x < cv.w && cv.Get(x, y) >= 0 && run.size() < 255)
                run.push_back(static_cast<uint8_t>(cv.Get(x++, y)));
            row.push_back(static_cast<uint8_t>(run.size()));
            row.push_back(4);
            row.insert(row.end(), run.begin(), run.end());
            // The padding byte keeps records even; it counts in the row's size but not in the
            // run's length. Three clear pixels followed by 7, 8, 9 become 3 3 3 4 7 8 9 0, stored
            // after the row header 8 1.
            if (run.size() & 1)
                row.push_back(0);
        }
        // The row size has to fit one byte. An opaque row of 252 pixels takes 254 bytes and
        // passes; 253 pixels need 256 and end the program.
        if (row.size() > 255) {
            std::fprintf(stderr, "artgen: row %d of %s needs %zu bytes\n", y, what.c_str(), row.size());
            std::exit(1);
        }
        s.stream.push_back(static_cast<uint8_t>(row.size()));
        s.stream.push_back(1);
        s.stream.insert(s.stream.end(), row.begin(), row.end());
    }
    s.stream.insert(s.stream.end(), {0, 2});
    return s;
}
