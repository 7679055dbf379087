/*
 * Copies small patterned pictures through CDC and compares the target pixel by pixel with a result
 * worked out separately. The pictures are 8-bit indexed or RGB565, and their colour tables hold
 * only colours that RGB565 keeps exactly, so a mismatch points to the copy and not to rounding.
 * Pattern8 makes most sources, and an expected pixel is usually found by mapping the target
 * position back to the source.
 */
#include "platform/gdi/convert.h"
#include "platform/gdi/dc.h"

#include <gtest/gtest.h>

namespace {

// Colours that survive RGB565 unchanged, so both depths show the same.
COLORREF Exact565(int i) { return Rgb565ToColor(uint16_t(i * 2579 + 17)); }

// Fills the table with 256 different colours: 2579 is odd, so i * 2579 + 17 modulo 65536 doesn't
// repeat within 256 steps. A colour match between tables therefore has one right index.
void ExactTable(RGBQUAD* table)
{
    for (int i = 0; i < 256; ++i) {
        table[i] = QuadOf(Exact565(i));
    }
}

// A picture whose pixel (x, y) holds index (x * 7 + y * 13) mod 256.
void Pattern8(CBitmap* picture, int width, int height, const RGBQUAD* table, bool topDown = true)
{
    picture->CreateIndexed(width, height, table, topDown);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            picture->SetPixelValue(x, y, uint32_t((x * 7 + y * 13) & 255));
        }
    }
}

}  // namespace

TEST(GdiBlits, CopiesArePixelExactBetweenEitherDepth)
{
    RGBQUAD table[256];
    ExactTable(table);
    CBitmap source8;
    // The 8-bit source is stored bottom-up, so a copy that ignored row order would come out upside
    // down.
    Pattern8(&source8, 9, 7, table, false);
    CBitmap source16;
    source16.CreateRgb565(9, 7);
    CDC toSixteen(&source16);
    CDC from8(&source8);
    // The 16-bit source is made by a blit from the 8-bit one, so source8 can serve as the
    // reference for both.
    ASSERT_TRUE(toSixteen.BitBlt(0, 0, 9, 7, &from8, 0, 0, SRCCOPY));

    for (bool sourceWide : {false, true}) {
        for (bool targetWide : {false, true}) {
            CBitmap target;
            targetWide ? target.CreateRgb565(12, 10) : target.CreateIndexed(12, 10, table);
            CDC dst(&target);
            CDC src(sourceWide ? &source16 : &source8);
            ASSERT_TRUE(dst.BitBlt(2, 1, 9, 7, &src, 0, 0, SRCCOPY));
            for (int y = 0; y < 10; ++y) {
                for (int x = 0; x < 12; ++x) {
                    bool inside = x >= 2 && x < 11 && y >= 1 && y < 8;
                    // Pixels outside the copied block must be untouched. In an 8-bit target they
                    // hold index 0, which shows table[0], a blue; in a 16-bit target they hold 0,
                    // which is black.
                    COLORREF expected = inside ? source8.GetPixelColor(x - 2, y - 1) : ColorOf(table[0]);
                    if (!inside && targetWide) {
                        expected = RGB(0, 0, 0);
                    }
                    ASSERT_EQ(target.GetPixelColor(x, y), expected) << sourceWide << targetWide << " " << x << "," << y;
                    if (inside && !targetWide && !sourceWide) {
                        // With identical tables the index itself has to arrive, not merely an
                        // index that shows the same colour.
                        ASSERT_EQ(target.GetPixelValue(x, y), source8.GetPixelValue(x - 2, y - 1));
                    }
                }
            }
        }
    }
}

TEST(GdiBlits, EightBitCopyKeepsIndexesOfIdenticalTablesAndRemapsOthers)
{
    RGBQUAD table[256];
    ExactTable(table);
    // A search by colour would find index 3 before 9, so a 9 in the target proves that the index
    // was copied without a search.
    table[9] = table[3];   // two indexes of one colour
    CBitmap source, same, other;
    source.CreateIndexed(2, 1, table);
    source.SetPixelValue(0, 0, 9);
    source.SetPixelValue(1, 0, 4);
    same.CreateIndexed(2, 1, table);
    RGBQUAD reversed[256];
    for (int i = 0; i < 256; ++i) {
        // Reversal moves the colour of index i to 255 - i, so source index 4 must become 251.
        reversed[i] = table[255 - i];
    }
    other.CreateIndexed(2, 1, reversed);
    CDC src(&source), a(&same), b(&other);
    a.BitBlt(0, 0, 2, 1, &src, 0, 0, SRCCOPY);
    b.BitBlt(0, 0, 2, 1, &src, 0, 0, SRCCOPY);
    EXPECT_EQ(same.GetPixelValue(0, 0), 9u);
    EXPECT_EQ(other.GetPixelValue(1, 0), 251u);
    // Only the colour is checked here, because the reversed table holds it twice, at 246 and at
    // 252.
    EXPECT_EQ(other.GetPixelColor(0, 0), ColorOf(table[9]));
}

TEST(GdiBlits, StretchRepeatsOrSkipsWholePixels)
{
    RGBQUAD table[256];
    ExactTable(table);
    CBitmap source;
    Pattern8(&source, 4, 3, table);
    // The sizes cover doubling, halving and uneven ratios. From 4 source columns, a width of 2
    // takes columns 1 and 3, a width of 3 takes 0, 2 and 3, and a width of 6 takes 0, 1, 1, 2, 3,
    // 3.
    struct Case {
        int width, height;
        bool wide;
    } cases[] = {{8, 6, false}, {8, 6, true}, {2, 3, false}, {6, 3, true}, {3, 5, false}};
    for (const Case& c : cases) {
        CBitmap target;
        c.wide ? target.CreateRgb565(c.width, c.height) : target.CreateIndexed(c.width, c.height, table);
        CDC dst(&target), src(&source);
        ASSERT_TRUE(dst.StretchBlt(0, 0, c.width, c.height, &src, 0, 0, 4, 3, SRCCOPY));
        for (int y = 0; y < c.height; ++y) {
            for (int x = 0; x < c.width; ++x) {
                // Target pixel i samples the source at the centre of its span.
                int sx = (2 * x + 1) * 4 / (2 * c.width), sy = (2 * y + 1) * 3 / (2 * c.height);
                ASSERT_EQ(target.GetPixelColor(x, y), source.GetPixelColor(sx, sy)) << c.width << "x" << c.height;
            }
        }
    }
    // Doubling maps each source pixel onto a 2 x 2 block.
    CBitmap doubled;
    doubled.CreateIndexed(8, 6, table);
    CDC dst(&doubled), src(&source);
    dst.StretchBlt(0, 0, 8, 6, &src, 0, 0, 4, 3, SRCCOPY);
    // Target pixels (6, 4) and (7, 5) are opposite corners of the block that source pixel (3, 2)
    // fills.
    EXPECT_EQ(doubled.GetPixelValue(6, 4), source.GetPixelValue(3, 2));
    EXPECT_EQ(doubled.GetPixelValue(7, 5), source.GetPixelValue(3, 2));
    // A negative width is refused, not treated as a mirrored copy.
    EXPECT_FALSE(dst.StretchBlt(0, 0, -8, 6, &src, 0, 0, 4, 3, SRCCOPY));
}

TEST(GdiBlits, CopiesAreClippedToTheTargetAndSkipPixelsOutsideTheSource)
{
    RGBQUAD table[256];
    ExactTable(table);
    CBitmap source;
    Pattern8(&source, 4, 4, table);
    CBitmap target;
    target.CreateIndexed(5, 5, table);
    CDC dst(&target), src(&source);
    dst.IntersectClipRect(RECT{0, 0, 5, 3});
    // Source column 0 falls off the left edge, and target column 3 would need source column 4,
    // which doesn't exist. Together with the clip rectangle that leaves columns 0 to 2 of rows 1
    // and 2.
    ASSERT_TRUE(dst.BitBlt(-1, 1, 6, 6, &src, 0, 0, SRCCOPY));
    for (int y = 0; y < 5; ++y) {
        for (int x = 0; x < 5; ++x) {
            bool copied = y >= 1 && y < 3 && x + 1 < 4;
            uint32_t expected = copied ? source.GetPixelValue(x + 1, y - 1) : 0u;
            EXPECT_EQ(target.GetPixelValue(x, y), expected) << x << "," << y;
        }
    }
}

TEST(GdiBlits, RasterOperationsCombineTheIndexes)
{
    RGBQUAD table[256];
    ExactTable(table);
    CBitmap source, target;
    source.CreateIndexed(1, 1, table);
    target.CreateIndexed(1, 1, table);
    source.SetPixelValue(0, 0, 0x0F);
    CDC dst(&target), src(&source);
    // Each step works on the index the previous one left, so their order matters. With source
    // 0x0F: 0x0F ^ 0x0F = 0, 0 | 0x0F = 0x0F, its inverse is 0xF0, and 0xF0 & 0x0F = 0.
    struct Step {
        uint32_t rop;
        uint32_t result;
    } steps[] = {{WHITENESS, 4}, {SRCCOPY, 0x0F}, {SRCINVERT, 0x00}, {SRCPAINT, 0x0F}, {DSTINVERT, 0xF0},
                 {SRCAND, 0x00}, {NOTSRCCOPY, 0xF0}};
    // WHITENESS writes the index that shows white, so the target needs a white entry; at 4 the
    // result can't be mistaken for 0 or 255.
    table[4] = QuadOf(RGB(255, 255, 255));
    target.SetColorTable(4, 1, &table[4]);
    for (const Step& s : steps) {
        // These two operations use no source picture, so they go through PatBlt.
        if (s.rop == WHITENESS || s.rop == DSTINVERT) {
            dst.PatBlt(0, 0, 1, 1, s.rop);
        } else {
            dst.BitBlt(0, 0, 1, 1, &src, 0, 0, s.rop);
        }
        EXPECT_EQ(target.GetPixelValue(0, 0), s.result) << std::hex << s.rop;
    }
}

TEST(GdiBlits, TransparentCopyLeavesOutTheKeyColour)
{
    RGBQUAD table[256];
    ExactTable(table);
    CBitmap source, target;
    source.CreateIndexed(3, 1, table);
    source.SetPixelValue(0, 0, 5);
    source.SetPixelValue(1, 0, 6);
    source.SetPixelValue(2, 0, 5);
    target.CreateRgb565(3, 1);
    CDC dst(&target), src(&source);
    // A white ground shows which pixels were skipped; the key pixels must leave it standing.
    dst.FillSolidRect(RECT{0, 0, 3, 1}, RGB(255, 255, 255));
    // The key is given as an index of the source table, although the target has no table of its
    // own.
    ASSERT_TRUE(dst.TransparentBlt(0, 0, 3, 1, &src, 0, 0, 3, 1, PALETTEINDEX(5)));
    EXPECT_EQ(target.GetPixelColor(0, 0), RGB(255, 255, 255));
    EXPECT_EQ(target.GetPixelColor(1, 0), Exact565(6));
    EXPECT_EQ(target.GetPixelColor(2, 0), RGB(255, 255, 255));
}

TEST(GdiBlits, ConversionThroughATableMatchesTheCopy)
{
    RGBQUAD table[256];
    ExactTable(table);
    CBitmap source;
    Pattern8(&source, 17, 9, table);
    uint16_t lookup[256];
    BuildRgb565Table(table, 256, lookup);
    CBitmap converted, copied;
    converted.CreateRgb565(20, 10);
    copied.CreateRgb565(20, 10);
    // The rectangle begins two columns left of the source, so source column 0 lands at 1 + 2 = 3,
    // where the BitBlt below starts. Source row 8 would land on row 10, just below the target, so
    // both paths have to clip it.
    ConvertIndexedToRgb565(source, RECT{-2, 0, 17, 9}, &converted, 1, 2, lookup);
    CDC dst(&copied), src(&source);
    dst.BitBlt(3, 2, 17, 9, &src, 0, 0, SRCCOPY);
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 20; ++x) {
            ASSERT_EQ(converted.GetPixelValue(x, y), copied.GetPixelValue(x, y)) << x << "," << y;
        }
    }
}

TEST(GdiBlits, OverlappingCopyWithinOnePictureMovesTheBlockIntact)
{
    RGBQUAD table[256];
    ExactTable(table);
    CBitmap picture, original;
    Pattern8(&picture, 6, 6, table);
    // The untouched copy is needed because the blit overwrites part of its own source.
    original.CreateCopy(picture);
    CDC dc(&picture);
    // Source rows 0 to 3 go to rows 2 to 5. A plain top-down copy would overwrite rows 2 and 3
    // before reading them and repeat rows 0 and 1.
    ASSERT_TRUE(dc.BitBlt(1, 2, 5, 4, &dc, 0, 0, SRCCOPY));
    for (int y = 2; y < 6; ++y) {
        for (int x = 1; x < 6; ++x) {
            ASSERT_EQ(picture.GetPixelValue(x, y), original.GetPixelValue(x - 1, y - 2)) << x << "," << y;
        }
    }
}
