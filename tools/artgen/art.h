#pragma once
// The art generator's drawing kit: the game palette, an 8-bit canvas with
// transparency, the isometric projection of the tile drawers, and the
// run-length sprite encoder.

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

// ---- Palette indexes --------------------------------------------------------
namespace pal {
constexpr int SOIL = 10;        // 10-25 underground soil, light to dark
constexpr int EARTH = 26;       // 26-41 earth of cut faces, light to dark
constexpr int SAND = 42;        // 42-49 beach sand, light to dark
constexpr int GREY = 50;        // 50-65 concrete greys, white to black
constexpr int RED = 66;         // 66-77 brick and roof reds, light to dark
constexpr int BLUE = 78;        // 78-85 glass blues
constexpr int YELLOW = 86;      // 86-94 yellows and oranges
constexpr int DIRT = 95;        // bare dirt; a shadow turns it into 100
constexpr int PURPLE = 96;      // 96-99
constexpr int DIRT_DARK = 100;
constexpr int TREE = 101;       // 101-108 foliage, light to dark
constexpr int TRUNK = 109;      // 109-110
constexpr int TINT = 111;       // 111-115 zone tints: res, comm, ind, military, port
constexpr int GRASS = 116;      // 116-125 grass, light to dark
constexpr int GRASS_SHADOW = 126;
constexpr int HUE = 127;        // 127-159 eleven hues of three shades each
constexpr int HUES = 11;
constexpr int STEEL = 160;
constexpr int ASPHALT = 161;    // road surface: traffic draws only over it
constexpr int KERB = 162;
constexpr int LINE_YELLOW = 163;
constexpr int LINE_WHITE = 164;
constexpr int RAIL = 165;
constexpr int TIE = 166;
constexpr int BALLAST = 167;
constexpr int POLE = 168;
constexpr int WIRE = 169;
constexpr int CONCRETE = 170;
constexpr int WATER = 171;      // 171-178, 179-186, 187-194: shimmering water
constexpr int WATER_DEEP = 179;
constexpr int WATER_FLOW = 187;
constexpr int LIGHTS = 195;     // 195-198 running lights
constexpr int STILL = 199;
constexpr int FLOW = 200;       // 200-207 flowing water of pipes
constexpr int FLAME = 208;      // 208-211 flickering flames
constexpr int SMOKE = 212;      // 212-219 drifting smoke
constexpr int CAR = 220;        // 220-223 car colours
constexpr int BLINK = 224;      // 224-239 blinking light pairs
constexpr int BACKGROUND = 240; // the surface view's background
constexpr int UNDER_BG = 241;   // the underground view's background
constexpr int SKIN = 242;
constexpr int BLACK = 0;
constexpr int WHITE = 255;
} // namespace pal

struct Rgb {
    uint8_t r, g, b;
};
// The 256 colours of the game palette.
std::vector<Rgb> BuildGamePalette();

// ---- Canvas -------------------------------------------------------------------
struct Canvas {
    int w = 0, h = 0;
    std::vector<int16_t> px; // -1 = transparent
    Canvas(int width, int height) : w(width), h(height), px(static_cast<size_t>(width * height), -1) {}
    void Set(int x, int y, int c)
    {
        if (x >= 0 && y >= 0 && x < w && y < h && c >= 0)
            px[static_cast<size_t>(y * w + x)] = static_cast<int16_t>(c);
    }
    int Get(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h ? px[static_cast<size_t>(y * w + x)] : -1; }
};

// Isometric frame of one sprite: zoom scale s = 1 << z, footprint n tiles,
// canvas height h. Local tile coordinates (r, c) run 0..n from the
// footprint's top corner (row - 1, column - 1) to its bottom corner; the
// bottom corner at altitude 0 lies on the canvas's last line.
struct Iso {
    int s = 1, n = 1, h = 4;
    double X(double r, double c) const { return (r - c) * 4 * s + n * 4.0 * s; }
    double Y(double r, double c, double z) const { return h - (2.0 * n - r - c) * 2 * s - z * 3 * s; }
    int Width() const { return n * 8 * s; }
};

using Shader = std::function<int(double r, double c, int shade)>;

// Corner heights of a surface: top (0,0), right (n,0), bottom (n,n), left (0,n).
struct Corners {
    double top = 0, right = 0, bottom = 0, left = 0;
};

// Paints a ground-like surface over the footprint region [r0,r1] x [c0,c1]
// with the corner heights, calling shader(r, c, shade) per pixel; shade is
// negative on faces turned to the light and positive on faces turned away.
void FillSurface(Canvas& cv, const Iso& iso, const Corners& k, const Shader& shader,
                 double r0 = 0, double r1 = -1, double c0 = 0, double c1 = -1);
// Fills a screen polygon (pixel centres inside, even-odd rule).
void FillPolygon(Canvas& cv, const std::vector<std::pair<double, double>>& pts,
                 const std::function<int(double x, double y)>& shader);
// A box standing on the footprint rectangle from height z0 to z1: its top
// and its two faces that look at the viewer.
struct BoxColors {
    int top, left, right;
};
void FillBox(Canvas& cv, const Iso& iso, double r0, double c0, double r1, double c1, double z0, double z1,
             BoxColors colors, const std::function<int(int face, double u, double v, int base)>& detail = {});
void DrawLine(Canvas& cv, double x0, double y0, double x1, double y1, int color);

// Corner raise mask (1 top, 2 right, 4 bottom, 8 left) of a slope code.
int SlopeCorners(int code);
Corners CornersOf(int mask, double raise = 1.0);

// The faces of cut earth (soil underground) under a surface's two front
// edges, from its corner heights down to the footprint at height 0 on the
// canvas's last line: where the land in front is lower than a raised front
// corner they close the side the slope leaves open; where it is not, the
// land in front, drawn later, covers them.
void FillCutFaces(Canvas& cv, const Iso& iso, const Corners& k, bool underground);

// Stable per-pixel noise in 0..n-1.
int Noise(int x, int y, int n, int seed = 0);

// Textured grass of the ground tiles (shade as FillSurface gives it) and
// water whose colours cycle, at tile position (r, c) of zoom scale s.
int GrassColor(double r, double c, int shade, int s);
int WaterColor(double r, double c, int first, int s);

// ---- Sprites ------------------------------------------------------------------
struct Sprite {
    int width = 0, height = 0;
    std::vector<uint8_t> stream;
};
// Crops transparent rows off the top and encodes the canvas. Aborts the
// generator when a row does not fit the format's byte counts.
Sprite Encode(const Canvas& cv, const std::string& what, bool cropTop = true);

// Every sprite of the game by table index (id + 500 x zoom).
using SpriteSet = std::map<int, Sprite>;
void AddGroundArt(SpriteSet& out, int zoom);
void AddNetworkArt(SpriteSet& out, int zoom);
void AddThingArt(SpriteSet& out, int zoom);
// Planes, helicopters, ships, boats, trains, the blimp, the unit markers
// and the military aircraft; the monster's parts and body.
void AddMovingThingArt(SpriteSet& out, int zoom);
void AddMonsterArt(SpriteSet& out, int zoom);
void AddBuildingArt(SpriteSet& out, int zoom);
