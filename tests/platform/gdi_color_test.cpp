/*
 * Checks how a COLORREF turns into a stored pixel: RGB565 packing, the nearest-colour search, and
 * the different routes taken by plain RGB, PALETTEINDEX and PALETTERGB values on 8-bit and 16-bit
 * pictures. It also covers palette animation, the system palette and the system colours. The
 * system colours are shared by the whole process, so the test that changes them has to reset them.
 */
#include "platform/gdi/dc.h"
#include "platform/gdi/sys_colors.h"

#include <gtest/gtest.h>

namespace {

// A small table: black, red, green, blue, white, a second red, then grey 128.
void SmallTable(RGBQUAD* table)
{
    // Grey goes in first and the six special colours then overwrite the front, which leaves grey
    // in entries 6 to 255.
    for (int i = 0; i < 256; ++i) {
        table[i] = RGBQUAD{128, 128, 128, 0};
    }
    table[0] = QuadOf(RGB(0, 0, 0));
    table[1] = QuadOf(RGB(255, 0, 0));
    table[2] = QuadOf(RGB(0, 255, 0));
    table[3] = QuadOf(RGB(0, 0, 255));
    table[4] = QuadOf(RGB(255, 255, 255));
    // Repeats entry 1, so a search for red has a tie to settle.
    table[5] = QuadOf(RGB(255, 0, 0));
}

}  // namespace

TEST(GdiColors, Rgb565TakesTheTopBitsAndWidensBack)
{
    EXPECT_EQ(Rgb565(255, 255, 255), 0xFFFF);
    // 8 >> 3, 4 >> 2 and 8 >> 3 are each 1, so one bit is set at the bottom of each field: 0x0800
    // + 0x0020 + 0x0001.
    EXPECT_EQ(Rgb565(8, 4, 8), 0x0821);
    EXPECT_EQ(Rgb565(255, 0, 0), 0xF800);
    // Full fields must widen to 255; a plain shift would give 248 for red and blue and 252 for
    // green.
    EXPECT_EQ(Rgb565ToColor(0xFFFF), RGB(255, 255, 255));
    EXPECT_EQ(Rgb565ToColor(0x0821), RGB(8, 4, 8));
    EXPECT_EQ(Rgb565ToColor(0x0000), RGB(0, 0, 0));
}

TEST(GdiColors, NearestSearchTakesTheFirstOfEqualDistances)
{
    RGBQUAD table[256];
    SmallTable(table);
    struct Case {
        COLORREF color;
        int index;
    } cases[] = {
        {RGB(255, 0, 0), 1},     {RGB(250, 10, 10), 1}, {RGB(0, 0, 0), 0},        {RGB(240, 240, 250), 4},
        {RGB(120, 130, 128), 6}, {RGB(0, 0, 200), 3},   {RGB(64, 64, 64), 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FindNearestQuad(c.color, table, 256), c.index) << std::hex << c.color;
    }
    // An empty table has no nearest entry, which is reported as -1.
    EXPECT_EQ(FindNearestQuad(RGB(1, 1, 1), table, 0), -1);
}

TEST(GdiColors, EightBitPicturesMatchColoursAsTheirKindSays)
{
    RGBQUAD table[256];
    SmallTable(table);
    CBitmap picture;
    picture.CreateIndexed(1, 1, table);
    PALETTEENTRY entries[8];
    for (int i = 0; i < 8; ++i) {
        entries[i] = EntryOf(ColorOf(table[i]));
    }
    // Differs from the picture's own blue, so that a PALETTERGB colour needs two searches: (10,
    // 10, 240) is nearest to palette entry 7, blue 250, and that colour is then nearest to table
    // entry 3, blue 255.
    entries[7] = EntryOf(RGB(0, 0, 250));
    CPalette palette;
    ASSERT_TRUE(palette.CreatePalette(entries, 8));
    CDC dc(&picture);
    dc.SelectPalette(&palette, false);
    EXPECT_EQ(dc.RealizePalette(), 8);
    struct Case {
        COLORREF color;
        uint32_t index;
    } cases[] = {
        {RGB(250, 5, 5), 1},                // nearest in the picture's table
        {PALETTEINDEX(5), 5},               // the index itself, though 1 shows the same red
        {PALETTERGB(10, 10, 240), 3},       // nearest palette entry 7, whose blue the table holds at 3
        {PALETTERGB(255, 0, 0), 1},
    };
    for (const Case& c : cases) {
        dc.SetPixel(0, 0, c.color);
        EXPECT_EQ(picture.GetPixelValue(0, 0), c.index) << std::hex << c.color;
    }
    // Returns the colour the picture would really show, not the one asked for.
    EXPECT_EQ(dc.GetNearestColor(RGB(250, 5, 5)), RGB(255, 0, 0));
}

TEST(GdiColors, ScreenPicturesResolvePaletteColoursThroughThePalette)
{
    CBitmap screen;
    screen.CreateRgb565(1, 1);
    PALETTEENTRY entries[2] = {EntryOf(RGB(55, 23, 0)), EntryOf(RGB(192, 192, 192))};
    CPalette palette;
    palette.CreatePalette(entries, 2);
    CDC dc(&screen);
    dc.SelectPalette(&palette, false);
    dc.SetPixel(0, 0, PALETTERGB(60, 20, 5));
    // The two colours pack differently, 0x30A0 for the palette entry and 0x38A0 for the colour
    // passed in, so this proves that the palette was used.
    EXPECT_EQ(screen.GetPixelValue(0, 0), Rgb565(55, 23, 0));
    dc.SetPixel(0, 0, PALETTEINDEX(1));
    EXPECT_EQ(screen.GetPixelValue(0, 0), Rgb565(192, 192, 192));
    dc.SetPixel(0, 0, RGB(60, 20, 5));
    // Plain RGB bypasses the selected palette and is packed directly.
    EXPECT_EQ(screen.GetPixelValue(0, 0), Rgb565(60, 20, 5));
}

TEST(GdiPalettes, EntriesAreReadBackAndOnlyReservedOnesAnimate)
{
    PALETTEENTRY entries[4] = {EntryOf(RGB(1, 1, 1)), EntryOf(RGB(2, 2, 2), PC_RESERVED), EntryOf(RGB(3, 3, 3)),
                               EntryOf(RGB(4, 4, 4), PC_RESERVED)};
    CPalette palette;
    ASSERT_TRUE(palette.CreatePalette(entries, 4));
    EXPECT_FALSE(CPalette().CreatePalette(entries, 0));
    PALETTEENTRY fresh[4] = {EntryOf(RGB(9, 9, 9)), EntryOf(RGB(9, 9, 9)), EntryOf(RGB(9, 9, 9)),
                             EntryOf(RGB(9, 9, 9))};
    // The result counts the entries changed: only 1 and 3 are reserved, though four were offered.
    EXPECT_EQ(palette.AnimatePalette(0, 4, fresh), 2);
    PALETTEENTRY out[6];
    // Six entries are requested but the palette has four, so the count returned is cut to four.
    EXPECT_EQ(palette.GetPaletteEntries(0, 6, out), 4);
    EXPECT_EQ(ColorOf(out[0]), RGB(1, 1, 1));
    EXPECT_EQ(ColorOf(out[1]), RGB(9, 9, 9));
    // The reserved flag outlives the animation.
    EXPECT_EQ(out[1].peFlags, PC_RESERVED);
    EXPECT_EQ(ColorOf(out[3]), RGB(9, 9, 9));
    EXPECT_EQ(palette.GetNearestPaletteIndex(RGB(3, 3, 4)), 2);
}

TEST(GdiPalettes, SystemPaletteHoldsTheFixedColoursAtBothEnds)
{
    PALETTEENTRY all[256];
    GetSystemPaletteEntries(0, 256, all);
    EXPECT_EQ(ColorOf(all[0]), RGB(0, 0, 0));
    EXPECT_EQ(ColorOf(all[7]), RGB(192, 192, 192));
    // The middle of the table, between the fixed colours at either end, reads black.
    EXPECT_EQ(ColorOf(all[100]), RGB(0, 0, 0));
    EXPECT_EQ(ColorOf(all[249]), RGB(255, 0, 0));
    EXPECT_EQ(ColorOf(all[255]), RGB(255, 255, 255));
}

TEST(GdiColors, SystemColoursCanBeChangedAndReset)
{
    EXPECT_EQ(GetSysColor(COLOR_BTNFACE), RGB(192, 192, 192));
    EXPECT_EQ(GetSysColor(COLOR_BTNSHADOW), RGB(128, 128, 128));
    // An index out of range gives black.
    EXPECT_EQ(GetSysColor(-1), RGB(0, 0, 0));
    SetSysColor(COLOR_BTNFACE, RGB(1, 2, 3));
    EXPECT_EQ(GetSysColorBrush(COLOR_BTNFACE)->GetColor(), RGB(1, 2, 3));
    // Restores the defaults for later tests; the brush has to follow both the change and the
    // reset.
    ResetSysColors();
    EXPECT_EQ(GetSysColorBrush(COLOR_BTNFACE)->GetColor(), RGB(192, 192, 192));
}
