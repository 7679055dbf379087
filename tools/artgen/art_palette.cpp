/*
 * Builds the 256-entry colour table whose indices the sprite drawing code uses. BuildGamePalette
 * starts from black, writes the fixed system colours, then fills named groups with Ramp for
 * light-to-dark shades, Wave for groups that are stepped in a cycle, and Hsv for the evenly spread
 * hues. Ramp, Wave and the dark halves of the blinking pairs rest on Mix. Later writes win, so a
 * single-slot override must come after the ramp it changes.
 */
#include "art.h"

#include <cmath>

namespace {

// Interpolates each channel and rounds to nearest. t must stay within 0 to 1, or a channel could
// leave the byte range and wrap.
Rgb Mix(Rgb a, Rgb b, double t)
{
    auto m = [t](int x, int y) { return static_cast<uint8_t>(std::lround(x + (y - x) * t)); };
    return Rgb{m(a.r, b.r), m(a.g, b.g), m(a.b, b.b)};
}

// Both end colours are included, since i is divided by count - 1. With 16 entries, entry 0 is from
// and entry 15 is to; a count of 1 takes from and avoids dividing zero by zero.
void Ramp(std::vector<Rgb>& p, int first, int count, Rgb from, Rgb to)
{
    for (int i = 0; i < count; ++i)
        p[first + i] = Mix(from, to, count > 1 ? static_cast<double>(i) / (count - 1) : 0);
}

// An eight-step cycle group: a smooth wave between two colours, so that
// stepping the group moves bright crests across the water.
void Wave(std::vector<Rgb>& p, int first, int count, Rgb low, Rgb high)
{
    // Dividing by count, not count - 1, makes the wrap seamless: for count 8 the crest is at i =
    // 0, the trough at i = 4, and i = 8 would be the crest again.
    for (int i = 0; i < count; ++i)
        p[first + i] = Mix(low, high, 0.5 + 0.5 * std::cos(6.2831853 * i / count));
}

// Expects h in degrees from 0 up to but not including 360, with s and v in 0 to 1.
Rgb Hsv(double h, double s, double v)
{
    double c = v * s, x = c * (1 - std::fabs(std::fmod(h / 60.0, 2) - 1)), m = v - c;
    double r = 0, g = 0, b = 0;
    if (h < 60) r = c, g = x;
    else if (h < 120) r = x, g = c;
    else if (h < 180) g = c, b = x;
    else if (h < 240) g = x, b = c;
    else if (h < 300) r = x, b = c;
    else r = c, b = x;
    // Truncates instead of rounding: h 0, s 0.55, v 0.95 gives m = 0.4275 and so {242, 109, 109}.
    return Rgb{static_cast<uint8_t>((r + m) * 255), static_cast<uint8_t>((g + m) * 255),
               static_cast<uint8_t>((b + m) * 255)};
}

} // namespace

std::vector<Rgb> BuildGamePalette()
{
    using namespace pal;
    std::vector<Rgb> p(256, Rgb{0, 0, 0});
    // The platform's sixteen standard colours sit in the reserved system
    // slots 0-9 and 246-255, so the nearest-colour search of low-colour
    // screens finds them exactly.
    const Rgb system[20] = {{0, 0, 0},       {128, 0, 0},     {0, 128, 0},     {128, 128, 0},   {0, 0, 128},
                            {128, 0, 128},   {0, 128, 128},   {192, 192, 192}, {192, 220, 192}, {166, 202, 240},
                            {255, 251, 240}, {160, 160, 164}, {128, 128, 128}, {255, 0, 0},     {0, 255, 0},
                            {255, 255, 0},   {0, 0, 255},     {255, 0, 255},   {0, 255, 255},   {255, 255, 255}};
    // The table is split in half: i = 9 fills slot 9 from entry 9 and slot 255 from entry 19,
    // white.
    for (int i = 0; i < 10; ++i) {
        p[i] = system[i];
        p[246 + i] = system[10 + i];
    }
    Ramp(p, SOIL, 16, {196, 176, 150}, {70, 58, 46});
    Ramp(p, EARTH, 16, {184, 140, 92}, {62, 40, 22});
    Ramp(p, SAND, 8, {240, 226, 170}, {176, 150, 96});
    Ramp(p, GREY, 16, {244, 244, 240}, {30, 30, 34});
    // The three greys of the raised boxes, exactly, so 8-bit pictures show
    // them unchanged.
    p[GREY + 1] = {227, 227, 227};
    p[GREY + 8] = {131, 131, 131};
    p[GREY + 11] = {87, 87, 87};
    Ramp(p, RED, 12, {240, 150, 120}, {90, 20, 16});
    Ramp(p, BLUE, 8, {190, 220, 250}, {30, 60, 120});
    Ramp(p, YELLOW, 9, {255, 240, 130}, {210, 110, 20});
    p[DIRT] = {150, 118, 78};
    Ramp(p, PURPLE, 4, {210, 170, 230}, {100, 50, 130});
    p[DIRT_DARK] = {96, 72, 44};
    Ramp(p, TREE, 8, {120, 190, 80}, {20, 70, 30});
    p[TRUNK] = {110, 74, 40};
    p[TRUNK + 1] = {70, 46, 24};
    p[TINT] = {150, 210, 130};     // residential
    p[TINT + 1] = {140, 170, 230}; // commercial
    p[TINT + 2] = {230, 210, 110}; // industrial
    p[TINT + 3] = {150, 150, 100}; // military
    p[TINT + 4] = {120, 200, 200}; // ports
    Ramp(p, GRASS, 10, {150, 206, 96}, {58, 120, 44});
    p[GRASS_SHADOW] = {40, 84, 30};
    // Three shades per hue, growing more saturated and darker with k: saturation 0.55, 0.70, 0.85
    // and value 0.95, 0.70, 0.45.
    for (int h = 0; h < HUES; ++h)
        for (int k = 0; k < 3; ++k)
            p[HUE + 3 * h + k] = Hsv(h * 360.0 / HUES, 0.55 + 0.15 * k, 0.95 - 0.25 * k);
    p[STEEL] = {120, 130, 150};
    p[ASPHALT] = {84, 84, 90};
    p[KERB] = {168, 168, 160};
    p[LINE_YELLOW] = {236, 204, 40};
    p[LINE_WHITE] = {236, 236, 236};
    p[RAIL] = {190, 190, 200};
    p[TIE] = {86, 56, 32};
    p[BALLAST] = {120, 110, 100};
    p[POLE] = {96, 64, 34};
    p[WIRE] = {36, 36, 40};
    p[CONCRETE] = {196, 190, 178};
    Wave(p, WATER, 8, {40, 96, 176}, {92, 156, 222});
    Wave(p, WATER_DEEP, 8, {24, 70, 150}, {60, 116, 196});
    Wave(p, WATER_FLOW, 8, {60, 130, 200}, {190, 226, 250});
    Wave(p, LIGHTS, 4, {120, 100, 20}, {255, 240, 90});
    p[STILL] = {46, 104, 180};
    Wave(p, FLOW, 8, {40, 110, 200}, {150, 210, 255});
    p[FLAME] = {255, 230, 80};
    p[FLAME + 1] = {255, 150, 30};
    p[FLAME + 2] = {230, 60, 20};
    p[FLAME + 3] = {255, 190, 50};
    Wave(p, SMOKE, 8, {70, 70, 70}, {170, 170, 170});
    p[CAR] = {210, 40, 40};
    p[CAR + 1] = {50, 90, 210};
    p[CAR + 2] = {240, 240, 230};
    p[CAR + 3] = {240, 200, 40};
    // Blinking pairs: one lit, one dark, for red, green, white, yellow,
    // blue, orange and magenta lights; 238 a steady dim light, 239 the
    // partner of 224.
    const Rgb lit[7] = {{255, 40, 30}, {40, 240, 60}, {255, 255, 255}, {255, 230, 40},
                        {60, 120, 255}, {255, 140, 20}, {240, 60, 220}};
    for (int i = 0; i < 7; ++i) {
        p[BLINK + 2 * i] = lit[i];
        // Three quarters of the way to near-black: the red {255, 40, 30} becomes {79, 25, 23}.
        p[BLINK + 2 * i + 1] = Mix(lit[i], {20, 20, 20}, 0.75);
    }
    p[238] = {120, 110, 80};
    // Copies the dark red, so it has to follow the loop that fills the pairs.
    p[239] = p[BLINK + 1];
    p[BACKGROUND] = {55, 23, 0};
    p[UNDER_BG] = {192, 192, 192};
    p[SKIN] = {230, 180, 140};
    p[243] = {200, 30, 30};
    p[244] = {60, 200, 60};
    p[245] = {150, 60, 200};
    return p;
}
