#include "graphics/palette.h"

#include <gtest/gtest.h>

namespace {

// Colour i of the test palette carries i in the bits that survive the
// RGB565 conversion, so a table entry tells which original colour it shows.
PALETTEENTRY TestColor(int i)
{
    return PALETTEENTRY{static_cast<uint8_t>((i & 31) << 3), static_cast<uint8_t>((i >> 5) << 2), 0x40, 0};
}

void InitTestPalette()
{
    PALETTEENTRY colors[256];
    for (int i = 0; i < 256; ++i)
        colors[i] = TestColor(i);
    InitPaletteTables(colors);
}

// The original colour index now shown at palette index i.
int ShownAt(int i)
{
    const uint16_t v = g_rgb565Table[i];
    for (int k = 0; k < 256; ++k)
        if (Rgb565(TestColor(k).peRed, TestColor(k).peGreen, TestColor(k).peBlue) == v)
            return k;
    return -1;
}

class PaletteTest : public ::testing::Test {
protected:
    void SetUp() override { InitTestPalette(); }
    void TearDown() override { g_cyclingHeld = [] { return false; }; }
};

TEST(Rgb565, ConvertsByTheFiveSixFiveRule)
{
    struct Case { uint8_t r, g, b; uint16_t expected; };
    const Case cases[] = {
        {255, 255, 255, 0xFFFF}, {8, 4, 8, 0x0821}, {0, 0, 0, 0x0000},
        {255, 0, 0, 0xF800},     {0, 255, 0, 0x07E0}, {0, 0, 255, 0x001F}, {7, 3, 7, 0x0000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Rgb565(c.r, c.g, c.b), c.expected) << int(c.r) << "," << int(c.g) << "," << int(c.b);
}

TEST_F(PaletteTest, FillsTheWholeTableAndFlagsTheCycledRanges)
{
    for (int i = 0; i < 256; ++i)
        EXPECT_EQ(ShownAt(i), i);
    EXPECT_EQ(g_cycleColorsA[0].peFlags, PC_RESERVED);
    EXPECT_EQ(g_cycleColorsA[0].peRed, TestColor(171).peRed);
    EXPECT_EQ(g_cycleColorsB[15].peGreen, TestColor(239).peGreen);
}

TEST_F(PaletteTest, RangeAStepsEachGroupInItsDirection)
{
    // After the given number of steps of range A, index `at` shows the
    // original colour `shows`.
    struct Case { int steps, at, shows; };
    const Case cases[] = {
        {1, 171, 172}, {1, 178, 171}, {1, 179, 180}, {1, 194, 187}, {1, 195, 196}, {1, 198, 195},
        {1, 199, 199}, {1, 200, 207}, {1, 207, 206}, {1, 208, 211}, {1, 211, 210}, {1, 212, 219}, {1, 219, 218},
        {3, 171, 174}, {3, 198, 197}, {3, 200, 205},
        {4, 195, 195}, {4, 208, 208}, {4, 171, 175},  // groups of four are back after four steps
        {8, 171, 171}, {8, 186, 186}, {8, 194, 194}, {8, 207, 207}, {8, 219, 219}, // groups of eight after eight
        {5, 199, 199},
    };
    for (const Case& c : cases) {
        InitTestPalette();
        for (int k = 0; k < c.steps; ++k)
            CycleColors(0);
        EXPECT_EQ(ShownAt(c.at), c.shows) << c.steps << " steps, index " << c.at;
        EXPECT_EQ(ShownAt(224), 224) << "range B untouched";
        EXPECT_EQ(ShownAt(170), 170) << "outside the range untouched";
        EXPECT_EQ(ShownAt(220), 220);
    }
}

TEST_F(PaletteTest, RangeBSwapsPairsAndIndex239FollowsIndex225)
{
    struct Case { int steps, at, shows; };
    const Case cases[] = {
        {1, 224, 225}, {1, 225, 224}, {1, 236, 237}, {1, 237, 236}, {1, 238, 238}, {1, 239, 224},
        {2, 224, 224}, {2, 225, 225}, {2, 237, 237}, {2, 238, 238}, {2, 239, 225},
        {3, 239, 224}, {3, 225, 224},
    };
    for (const Case& c : cases) {
        InitTestPalette();
        for (int k = 0; k < c.steps; ++k)
            CycleColors(1);
        EXPECT_EQ(ShownAt(c.at), c.shows) << c.steps << " steps, index " << c.at;
        EXPECT_EQ(g_rgb565Table[239], g_rgb565Table[225]);
        EXPECT_EQ(ShownAt(171), 171) << "range A untouched";
    }
}

TEST_F(PaletteTest, NoStepWhileTheCityIsHeldAtPause)
{
    g_cyclingHeld = [] { return true; };
    CycleColors(0);
    CycleColors(1);
    EXPECT_EQ(ShownAt(171), 171);
    EXPECT_EQ(ShownAt(224), 224);
    g_cyclingHeld = [] { return false; };
    CycleColors(0);
    EXPECT_EQ(ShownAt(171), 172);
}

TEST(GamePalette, IsReadFromTheGeneratedBitmap)
{
    PALETTEENTRY colors[256];
    ASSERT_TRUE(LoadGamePaletteColors(colors));
    // The reserved system slots hold the standard colours.
    EXPECT_EQ((colors[0].peRed | colors[0].peGreen | colors[0].peBlue), 0);
    EXPECT_EQ(colors[255].peRed & colors[255].peGreen & colors[255].peBlue, 255);
    EXPECT_EQ(colors[1].peRed, 128);
    // The road surface is a dark grey, not a cycled colour.
    EXPECT_LT(colors[COLOR_ROAD_SURFACE].peRed, 128);
    EXPECT_EQ(colors[COLOR_ROAD_SURFACE].peRed, colors[COLOR_ROAD_SURFACE].peGreen);
    // A shadow darkens: 100 darker than 95, 126 darker than 116-125.
    auto luma = [&](int i) { return colors[i].peRed + colors[i].peGreen + colors[i].peBlue; };
    EXPECT_LT(luma(COLOR_SHADOW_DARK), luma(COLOR_SHADOW_LIGHT));
    for (int i = COLOR_SHADOW_RAMP_FIRST; i < COLOR_SHADOW_RAMP_LAST; ++i)
        EXPECT_LT(luma(COLOR_SHADOW_RAMP_LAST), luma(i)) << i;
    // Colours the drawing code asks for by value are there exactly: the
    // view backgrounds and the raised boxes' greys.
    struct Wanted { uint8_t r, g, b; };
    const Wanted wanted[] = {{55, 23, 0}, {192, 192, 192}, {227, 227, 227}, {131, 131, 131}, {87, 87, 87}};
    for (const Wanted& w : wanted) {
        bool found = false;
        for (const PALETTEENTRY& e : colors)
            found = found || (e.peRed == w.r && e.peGreen == w.g && e.peBlue == w.b);
        EXPECT_TRUE(found) << int(w.r) << "," << int(w.g) << "," << int(w.b);
    }
}

} // namespace
