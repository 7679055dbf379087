#include "platform/gdi/dc.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// A grey ramp colour table: index i shows (i, i, i).
void GreyTable(RGBQUAD* table)
{
    for (int i = 0; i < 256; ++i) {
        table[i] = RGBQUAD{uint8_t(i), uint8_t(i), uint8_t(i), 0};
    }
}

// One character per pixel of an 8-bit picture: '.' for index 0, '#' for any other.
std::string Mask(const CBitmap& picture)
{
    std::string out;
    for (int y = 0; y < picture.GetHeight(); ++y) {
        for (int x = 0; x < picture.GetWidth(); ++x) {
            out += picture.GetPixelValue(x, y) ? '#' : '.';
        }
        out += '\n';
    }
    return out;
}

}  // namespace

TEST(GdiPicture, PitchIsTheRowRoundedUpToFourBytes)
{
    struct Case {
        int width;
        bool indexed;
        int pitch;
    } cases[] = {{10, true, 12}, {12, true, 12}, {1, true, 4}, {240, true, 240}, {3, false, 8}, {240, false, 480}};
    for (const Case& c : cases) {
        CBitmap picture;
        ASSERT_TRUE(c.indexed ? picture.CreateIndexed(c.width, 2) : picture.CreateRgb565(c.width, 2));
        EXPECT_EQ(picture.GetPitch(), c.pitch) << c.width;
    }
}

TEST(GdiPicture, BottomUpPictureKeepsItsTopRowLastInMemory)
{
    CBitmap picture;
    ASSERT_TRUE(picture.CreateIndexed(4, 3, nullptr, false));
    picture.SetPixelValue(0, 0, 7);
    EXPECT_EQ(picture.GetBits()[2 * 4], 7);
    EXPECT_EQ(picture.Row(0), picture.GetBits() + 8);
}

TEST(GdiPicture, LockCountsAndEmptyPictureGivesNoPixels)
{
    CBitmap picture;
    EXPECT_EQ(picture.Lock(), nullptr);
    EXPECT_FALSE(picture.CreateIndexed(0, 5));
    ASSERT_TRUE(picture.CreateIndexed(8, 8));
    EXPECT_NE(picture.Lock(), nullptr);
    picture.Lock();
    picture.Unlock();
    EXPECT_EQ(picture.GetLockCount(), 1);
}

TEST(GdiLines, LineLeavesOutItsEndPointAndMovesThePosition)
{
    RGBQUAD table[256];
    GreyTable(table);
    CBitmap picture;
    picture.CreateIndexed(6, 3, table);
    CDC dc(&picture);
    CPen pen(PS_SOLID, 1, RGB(255, 255, 255));
    dc.SelectObject(&pen);
    dc.MoveTo(0, 1);
    dc.LineTo(5, 1);
    EXPECT_EQ(Mask(picture), "......\n#####.\n......\n");
    EXPECT_EQ(dc.GetCurrentPosition(), (POINT{5, 1}));
}

TEST(GdiAreas, RectangleOutlinesWithThePenAndFillsWithTheBrush)
{
    RGBQUAD table[256];
    GreyTable(table);
    CBitmap picture;
    picture.CreateIndexed(6, 5, table);
    CDC dc(&picture);
    CPen pen(PS_SOLID, 1, RGB(200, 200, 200));
    CBrush brush(RGB(100, 100, 100));
    dc.SelectObject(&pen);
    dc.SelectObject(&brush);
    dc.Rectangle(1, 1, 5, 4);
    EXPECT_EQ(picture.GetPixelValue(1, 1), 200u);
    EXPECT_EQ(picture.GetPixelValue(4, 3), 200u);
    EXPECT_EQ(picture.GetPixelValue(2, 2), 100u);
    EXPECT_EQ(picture.GetPixelValue(5, 4), 0u);
    EXPECT_EQ(picture.GetPixelValue(0, 0), 0u);
}
