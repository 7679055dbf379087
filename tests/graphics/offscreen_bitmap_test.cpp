/*
 * Feeds small 8-bit pictures, built in memory or written to a temporary file, through
 * OffscreenBitmap and reads back pixels, colour tables, palettes and return codes. Stored rows run
 * bottom-up and carry their row number, so a flipped, shifted or short read shows in a single
 * byte. Display state is global: SetScreenCaps sets the depth and SetUpDisplay must follow it
 * before the depth flags are current. Tests that change the depth put 16 bits back for those that
 * run later. The remaining tests cover colour matching, the raised box and the sixteen-colour
 * display path.
 */
#include "graphics/offscreen_bitmap.h"
#include "graphics/raised_box.h"

#include "sprite_fixtures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>

namespace {

// Writes byte by byte from the low end, so the result does not depend on the byte order of the
// machine: 40 becomes 28 00 00 00 in hex.
void Le32(std::vector<uint8_t>& b, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
// Bits above the low 16 are dropped; 8 becomes 08 00.
void Le16(std::vector<uint8_t>& b, uint32_t v)
{
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}

// An 8-bit picture whose stored row i (bottom-up) holds the value 10 + i,
// with `colors` colours (colour k = (k, 2k, 3k)) and the header fields given.
std::vector<uint8_t> PackedPicture(int width, int height, uint32_t colorsUsed, int colors, uint32_t imageSize,
                                   bool fileHeader)
{
    // Declared and real contents are independent: colorsUsed and imageSize only fill header
    // fields, while colors and the picture's size decide what is stored. The file cases use this
    // to make headers that disagree with their data.
    std::vector<uint8_t> b;
    // The optional file header is 14 bytes. Its size and pixel offset fields stay 0, so a loader
    // that took the pixel position from them would fail these tests.
    if (fileHeader) {
        b.insert(b.end(), {'B', 'M'});
        Le32(b, 0);
        Le32(b, 0);
        Le32(b, 0);
    }
    // The info header starts with its own length, 40 bytes. Height lies 8 bytes in, which the
    // "huge picture" case relies on when it patches that field.
    Le32(b, 40);
    Le32(b, static_cast<uint32_t>(width));
    Le32(b, static_cast<uint32_t>(height));
    Le16(b, 1);
    Le16(b, 8);
    Le32(b, 0);
    Le32(b, imageSize);
    Le32(b, 0);
    Le32(b, 0);
    Le32(b, colorsUsed);
    Le32(b, 0);
    for (int k = 0; k < colors; ++k)
        b.insert(b.end(), {static_cast<uint8_t>(3 * k), static_cast<uint8_t>(2 * k), static_cast<uint8_t>(k), 0});
    // Rows are padded to a multiple of four: width 3 takes 4 bytes, width 5 takes 8. The padding
    // gets the row's value too.
    const int pitch = (width + 3) & ~3;
    for (int row = 0; row < std::abs(height); ++row)
        for (int x = 0; x < pitch; ++x)
            b.push_back(static_cast<uint8_t>(10 + row));
    return b;
}

// Puts a 240 x 320 screen of 16 bits in place before and after each test, so a test that switches
// the depth, as the palette test does, cannot affect the next one.
class OffscreenBitmapTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetScreenCaps(240, 320, 16);
        SetUpDisplay();
    }
    void TearDown() override
    {
        SetScreenCaps(240, 320, 16);
        SetUpDisplay();
    }
};

TEST_F(OffscreenBitmapTest, PitchIsTheWidthRoundedUpToFour)
{
    struct Case { int width, pitch; };
    // The rule is (width + 3) & ~3. Widths 4 and 240 are multiples already and must not grow; 5
    // goes to 8 and 239 to 240.
    const Case cases[] = {{1, 4}, {4, 4}, {5, 8}, {10, 12}, {239, 240}, {240, 240}};
    for (const Case& c : cases) {
        OffscreenBitmap b;
        ASSERT_EQ(b.Create(c.width, 3), 1);
        EXPECT_EQ(b.GetPitch(), c.pitch) << c.width;
        EXPECT_EQ(b.GetBitmap()->GetPitch(), c.pitch) << "the picture's rows are that far apart";
    }
}

TEST_F(OffscreenBitmapTest, ImpossibleSizesLeaveNoPicture)
{
    // Zero, a negative width and one beyond the accepted range must all fail in the same way:
    // Create gives 0, and later calls on the object find no picture.
    for (int w : {0, -3, 5000}) {
        OffscreenBitmap b;
        EXPECT_EQ(b.Create(w, 4), 0) << w;
        EXPECT_EQ(b.Lock(), nullptr);
        // The target has no surface either; DrawAt still has to answer 0.
        CDC target(nullptr);
        EXPECT_EQ(b.DrawAt(target, 0, 0), 0);
    }
}

TEST_F(OffscreenBitmapTest, AResourcePictureIsTurnedTopDown)
{
    ScopedResource res{"BITMAP", 9100};
    // The header's colour count is 0 although 256 colours follow. For a resource, 0 stands for the
    // full table, which the checks on entries 255 and 7 confirm. The file case "no colours"
    // expects 0 to be taken literally.
    res.Set(PackedPicture(3, 4, 0, 256, 0, false));
    OffscreenBitmap b;
    ASSERT_TRUE(b.LoadResource(9100));
    uint8_t* p = b.Lock();
    ASSERT_NE(p, nullptr);
    // Stored row 3 is the top of the picture, so the first row in memory holds 13 and the last
    // holds 10.
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(p[row * b.GetPitch()], 10 + 3 - row) << "row " << row << " from the top";
    EXPECT_EQ(b.GetColorTable()[255].rgbRed, 255);
    // Blue is three times the index, so entry 7 gives 21. Together with red at entry 255 this
    // catches swapped channels.
    EXPECT_EQ(b.GetColorTable()[7].rgbBlue, 21);
    b.Unlock();
    EXPECT_FALSE(b.LoadResource(9101)) << "missing";
}

TEST_F(OffscreenBitmapTest, BitmapFilesAreBoundedByTheirBuffers)
{
    const std::string path = (std::filesystem::temp_directory_path() / "tarvale_offscreen_test.bmp").string();
    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        bool loads;
        int colors;       // colours expected in the table
        int topRowValue;  // first pixel of the top row, -1 when none was read
    };
    std::vector<uint8_t> truncated = PackedPicture(4, 2, 16, 16, 8, true);
    // Two rows of 4 bytes make 8 pixel bytes; removing 6 leaves 2 bytes of the bottom row. The
    // load still succeeds and the unread top row must be 0.
    truncated.resize(truncated.size() - 6);
    std::vector<uint8_t> noFileHeader = PackedPicture(4, 2, 4, 4, 8, false);
    std::vector<uint8_t> headerOnly = PackedPicture(4, 2, 0, 0, 0, true);
    // 30 bytes are the 14-byte file header and 16 of the 40 info header bytes, too few to describe
    // a picture.
    headerOnly.resize(30);
    // With two stored rows the top one holds 10 + 1 = 11. A declared 1000 colours must be held to
    // the table's 256, and a declared 100000 image bytes to the picture's 8. In "no pixels" the
    // bytes are in the file but the size field says 0, so none are read and the top pixel stays 0.
    const Case cases[] = {
        {"plain", PackedPicture(4, 2, 16, 16, 8, true), true, 16, 11},
        {"colour count above the table", PackedPicture(4, 2, 1000, 256, 8, true), true, 256, 11},
        {"image size above the picture", PackedPicture(4, 2, 2, 2, 100000, true), true, 2, 11},
        {"no colours", PackedPicture(4, 2, 0, 0, 8, true), true, 0, 11},
        {"no pixels", PackedPicture(4, 2, 2, 2, 0, true), true, 2, 0},
        {"file ends early", truncated, true, 16, 0}, // only part of the bottom row is there
        {"info header first", noFileHeader, true, 4, 11},
        {"header only", headerOnly, false, 0, -1},
        {"huge picture", PackedPicture(1, 1, 0, 0, 4, true), true, 0, 10},
    };
    for (const Case& c : cases) {
        std::vector<uint8_t> bytes = c.bytes;
        // Overwrites the low-endian height field with 0x00FFFFFF. Even at width 1 each row takes 4
        // bytes, so the picture would need about 64 MB.
        if (std::string(c.what) == "huge picture")
            bytes[14 + 8] = 0xFF, bytes[14 + 9] = 0xFF, bytes[14 + 10] = 0xFF, bytes[14 + 11] = 0x00; // height 16 M
        {
            // The inner block closes the stream, and so flushes it, before LoadFile opens the same
            // path.
            std::ofstream f(path, std::ios::binary);
            f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        }
        OffscreenBitmap b;
        const bool ok = b.LoadFile(path);
        // This case is judged here: it must be refused, and the loads value in its row is not
        // consulted.
        if (std::string(c.what) == "huge picture") {
            EXPECT_FALSE(ok) << c.what;
            continue;
        }
        ASSERT_EQ(ok, c.loads) << c.what;
        if (!ok)
            continue;
        // Finds how many colours arrived by looking for the highest entry that matches the
        // generated pattern: with 16 colours the last match is k = 15, giving 16. The search
        // starts at 1 because colour 0 is black and looks the same as an entry that was never
        // filled.
        int colors = 0;
        for (int k = 1; k < 256; ++k)
            if (b.GetColorTable()[k].rgbBlue == static_cast<uint8_t>(3 * k) && b.GetColorTable()[k].rgbGreen == static_cast<uint8_t>(2 * k))
                colors = k + 1;
        EXPECT_EQ(colors, c.colors) << c.what;
        uint8_t* p = b.Lock();
        EXPECT_EQ(p[0], c.topRowValue) << c.what;
        b.Unlock();
    }
    // Removing the file also sets up the last check, which loads from a path that no longer
    // exists.
    std::filesystem::remove(path);
    OffscreenBitmap missing;
    EXPECT_FALSE(missing.LoadFile(path));
}

TEST_F(OffscreenBitmapTest, CopyPixelsInTakesTheSmallerOfBothSizes)
{
    OffscreenBitmap b;
    ASSERT_EQ(b.Create(3, 2), 1);
    uint8_t* p = b.Lock();
    // Clearing the pixels first makes the padding check meaningful, as byte 3 can then be non-zero
    // only if the copy wrote it.
    std::memset(p, 0, static_cast<size_t>(b.GetPitch() * 2));
    // The source rows are packed without padding, so its second row starts at index 5 with the
    // value 6. Only 3 of 5 columns and 2 of 3 rows fit the picture.
    const uint8_t source[5 * 3] = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15};
    b.CopyPixelsIn(5, 3, source);
    EXPECT_EQ(p[0], 1);
    EXPECT_EQ(p[2], 3);
    EXPECT_EQ(p[3], 0) << "the pitch padding is not written";
    EXPECT_EQ(p[b.GetPitch()], 6);
    b.Unlock();
}

TEST_F(OffscreenBitmapTest, LocksAreCountedAndDestroyReleasesThem)
{
    OffscreenBitmap b;
    ASSERT_EQ(b.Create(8, 8), 1);
    EXPECT_NE(b.Lock(), nullptr);
    EXPECT_NE(b.Lock(), nullptr);
    EXPECT_EQ(b.GetLockCount(), 2);
    b.Unlock();
    EXPECT_EQ(b.GetLockCount(), 1);
    // One lock is still open here. Destroy must drop the count to 0 along with the picture, and a
    // later Lock must not hand out a pointer.
    b.Destroy();
    EXPECT_EQ(b.GetLockCount(), 0);
    EXPECT_EQ(b.GetWidth(), 0);
    EXPECT_EQ(b.Lock(), nullptr);
}

TEST_F(OffscreenBitmapTest, GetDcSelectsThePictureAndReleaseRestoresThePrevious)
{
    OffscreenBitmap a, b;
    ASSERT_EQ(a.Create(4, 4), 1);
    ASSERT_EQ(b.Create(4, 4), 1);
    CDC* dc = a.GetDC();
    ASSERT_NE(dc, nullptr);
    EXPECT_EQ(dc->GetSurface(), a.GetBitmap());
    a.ReleaseDC(dc);
    // Remembers what the shared DC holds between uses. Both pictures borrow it in turn, so b's
    // release has to put this surface back and not leave its own picture selected.
    CBitmap* before = g_sharedMemoryDC.GetSurface();
    dc = b.GetDC();
    EXPECT_EQ(dc->GetSurface(), b.GetBitmap());
    b.ReleaseDC(dc);
    EXPECT_EQ(g_sharedMemoryDC.GetSurface(), before);
}

TEST_F(OffscreenBitmapTest, DrawCopiesTheRectangleThroughTheColourTable)
{
    RGBQUAD colors[256] = {};
    // RGBQUAD lists blue first, so the third value is the red one.
    colors[7] = RGBQUAD{0, 0, 255, 0}; // red
    OffscreenBitmap b;
    ASSERT_EQ(b.CreateWithColors(4, 4, colors), 1);
    uint8_t* p = b.Lock();
    std::memset(p, 0, static_cast<size_t>(b.GetPitch() * 4));
    p[1 * b.GetPitch() + 2] = 7;
    b.Unlock();
    CBitmap screen;
    ASSERT_TRUE(screen.CreateRgb565(10, 10));
    CDC dc(&screen);
    // Copies 3 x 3 pixels to (5, 5) starting at picture position (1, 0). The marked pixel at
    // column 2, row 1 lands on x = 5 + 2 - 1 = 6 and y = 5 + 1 - 0 = 6. Column 8 is the first one
    // past the copied width.
    EXPECT_EQ(b.Draw(dc, 5, 5, 3, 3, 1, 0), 1);
    EXPECT_EQ(screen.GetPixelColor(6, 6), RGB(255, 0, 0));
    EXPECT_EQ(screen.GetPixelColor(5, 6), RGB(0, 0, 0));
    EXPECT_EQ(screen.GetPixelColor(8, 6), RGB(0, 0, 0)) << "outside the copied width";
}

TEST_F(OffscreenBitmapTest, PalettesTakeTheSystemColoursOnlyOnPaletteScreens)
{
    // Green holds the entry's own index, so one channel tells whether an entry came from the
    // picture or from the system palette.
    RGBQUAD colors[256];
    for (int i = 0; i < 256; ++i)
        colors[i] = RGBQUAD{1, static_cast<uint8_t>(i), 2, 0};
    PALETTEENTRY system[256];
    GetSystemPaletteEntries(0, 256, system);
    for (int depth : {16, 8}) {
        SetScreenCaps(240, 320, depth);
        SetUpDisplay();
        OffscreenBitmap b;
        ASSERT_EQ(b.CreateWithColors(2, 2, colors), 1);
        // The three palettes are handed over to the caller, who must delete them; unique_ptr does
        // so here.
        std::unique_ptr<CPalette> plain(b.CreatePalette());
        std::unique_ptr<CPalette> animated(b.CreateAnimatedPalette());
        std::unique_ptr<CPalette> full(b.CreateFullPalette());
        // The indexes sit on both sides of the borders. On an 8-bit screen entries 0 to 9 and 246
        // to 255 come from the system, while 10 and 245 are still the picture's own.
        for (int i : {0, 9, 10, 128, 245, 246, 255}) {
            const bool fromSystem = depth == 8 && (i < 10 || i > 245);
            EXPECT_EQ(plain->Entry(i).peGreen, fromSystem ? system[i].peGreen : i) << depth << " " << i;
            EXPECT_EQ(full->Entry(i).peGreen, i);
            EXPECT_EQ(full->Entry(i).peFlags, 0);
            EXPECT_EQ(plain->Entry(i).peFlags, 0);
            if (!fromSystem) {
                EXPECT_EQ(animated->Entry(i).peFlags, PC_RESERVED) << i;
            }
        }
        // Entry 77 lies in the picture's own range at both depths, so the expected value does not
        // change with the depth.
        EXPECT_EQ(g_animPaletteColorTable[77].rgbGreen, 77);
    }
}

TEST(DisplaySetUp, ClassifiesTheScreenDepth)
{
    struct Case { int bits; int high, low; };
    // 16 bits and more count as high colour, 4 and fewer as low colour. Depths such as 5, 8 and 15
    // set neither flag, so the two flags are not opposites.
    const Case cases[] = {{16, 1, 0}, {24, 1, 0}, {15, 0, 0}, {8, 0, 0}, {5, 0, 0}, {4, 0, 1}, {1, 0, 1}};
    for (const Case& c : cases) {
        SetScreenCaps(240, 320, c.bits);
        SetUpDisplay();
        EXPECT_EQ(g_highColorDisplay, c.high) << c.bits;
        EXPECT_EQ(g_lowColorDisplay, c.low) << c.bits;
    }
    // No fixture cleans up here, and the loop ends on a 1-bit screen.
    SetScreenCaps(240, 320, 16);
    SetUpDisplay();
}

TEST(NearestColor, SearchesTheStandardSixteenColours)
{
    struct Case { COLORREF color; int expected; };
    // In this table index 7 is the middle grey and 8 the lighter one, so 100,100,100 gives 7 and
    // 200,200,190 gives 8. RGB(64, 0, 0) differs by 64 in red from both candidates, and a tie must
    // keep the lower index.
    const Case cases[] = {
        {RGB(255, 255, 255), 15}, {RGB(128, 0, 0), 1}, {RGB(0, 0, 0), 0}, {RGB(250, 10, 10), 9},
        {RGB(100, 100, 100), 7},  {RGB(200, 200, 190), 8}, {RGB(0, 100, 120), 6},
        {RGB(64, 0, 0), 0},       // as near to black as to dark red: the first wins
    };
    for (const Case& c : cases)
        EXPECT_EQ(FindNearestColor(c.color, g_standardSixteenColors, 16), c.expected)
            << GetRValue(c.color) << "," << GetGValue(c.color) << "," << GetBValue(c.color);
    // Squared differences are weighted 3, 4 and 2 for red, green and blue: 3 * 1 + 4 * 4 + 2 * 9 =
    // 37.
    EXPECT_EQ(ColorDistance(1, 2, 3, RGB(0, 0, 0)), 3 + 16 + 18);
}

TEST(RaisedBox, FillsAndFramesAndPutsThePenBack)
{
    CBitmap picture;
    ASSERT_TRUE(picture.CreateRgb565(20, 20));
    CDC dc(&picture);
    // A pen of the test's own is selected first, so that a missing restore shows as a different
    // pointer afterwards.
    CPen mine(PS_SOLID, 1, RGB(1, 2, 3));
    dc.SelectObject(&mine);
    const COLORREF fill = RGB(192, 192, 192);
    DrawRaisedBox(dc, RECT{2, 2, 14, 12}, fill);
    EXPECT_EQ(dc.GetCurrentPen(), &mine);
    // The picture stores 16 bits per pixel, so expected colours go through the same rounding
    // before they are compared.
    auto shown = [](uint8_t r, uint8_t g, uint8_t b) { return Rgb565ToColor(Rgb565(r, g, b)); };
    EXPECT_EQ(picture.GetPixelColor(7, 6), shown(192, 192, 192)) << "filled";
    EXPECT_EQ(picture.GetPixelColor(7, 2), shown(227, 227, 227)) << "light top";
    EXPECT_EQ(picture.GetPixelColor(2, 6), shown(227, 227, 227)) << "light left";
    // The box ends at x = 14 and y = 12, yet the dark lines are expected at 12 and 10, two pixels
    // inside those edges.
    EXPECT_EQ(picture.GetPixelColor(7, 10), shown(87, 87, 87)) << "dark bottom";
    EXPECT_EQ(picture.GetPixelColor(12, 6), shown(87, 87, 87)) << "dark right";
    EXPECT_EQ(picture.GetPixelColor(0, 0), shown(0, 0, 0)) << "nothing beyond the pens";
    EXPECT_EQ(picture.GetPixelColor(15, 6), shown(0, 0, 0));
    // A 4 x 4 box: the frame lines overlap, nothing breaks.
    DrawRaisedBox(dc, RECT{15, 15, 19, 19}, fill);
    EXPECT_EQ(dc.GetCurrentPen(), &mine);
}

} // namespace

namespace {

// Follows a picture on a 4-bit screen from its own colours, through the map to the standard
// sixteen, to the pixels shown. RealizeGamePalette has to run before the map is checked.
TEST(LowColorDisplay, PicturesAreShownThroughTheirSixteenColourTwin)
{
    SetScreenCaps(240, 320, 4);
    SetUpDisplay();
    ASSERT_EQ(g_lowColorDisplay, 1);
    RGBQUAD colors[256] = {};
    colors[3] = RGBQUAD{10, 10, 250, 0};    // nearly red
    colors[4] = RGBQUAD{120, 130, 125, 0};  // a mid grey
    PALETTEENTRY entries[256];
    for (int i = 0; i < 256; ++i)
        entries[i] = PALETTEENTRY{colors[i].rgbRed, colors[i].rgbGreen, colors[i].rgbBlue, 0};
    CPalette palette;
    palette.CreatePalette(entries, 256);
    g_gamePalette = &palette;
    // Clears the ready flag so that a map left by earlier code is not taken for this palette's.
    g_lowColorMapReady = 0;
    CBitmap screen;
    ASSERT_TRUE(screen.CreateRgb565(4, 1));
    CDC window(&screen);
    RealizeGamePalette(window, &palette);
    // 250,10,10 is nearest to bright red, index 9, and 125,130,120 to the middle grey, index 7.
    EXPECT_EQ(g_lowColorMap[3], 9);
    EXPECT_EQ(g_lowColorMap[4], 7);
    OffscreenBitmap b;
    ASSERT_EQ(b.CreateWithColors(2, 1, colors), 1);
    uint8_t* p = b.Lock();
    p[0] = 3;
    p[1] = 4;
    b.Unlock();
    EXPECT_EQ(b.DrawAt(window, 0, 0), 1);
    // The screen shows the standard colour itself, pure red, and not the picture's 250,10,10.
    EXPECT_EQ(screen.GetPixelColor(0, 0), RGB(255, 0, 0));
    EXPECT_EQ(screen.GetPixelColor(1, 0), Rgb565ToColor(Rgb565(128, 128, 128)));
    // The global points at a local palette and must be cleared before that goes out of scope.
    g_gamePalette = nullptr;
    g_lowColorMapReady = 0;
    SetScreenCaps(240, 320, 16);
    SetUpDisplay();
}

} // namespace
