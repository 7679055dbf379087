/*
 * Draws text into a small white bitmap and checks where the ink lands, along with the global
 * placement state that steers it. SetTextPlacement turns flags into that state, the drawing calls
 * read it, and Ink measures the result as a box. Because the state is global, the fixture resets
 * it before and after each test. The category name lookup is checked separately against the string
 * table.
 */
#include "windows/text_output.h"

#include "platform/core/strings.h"
#include "platform/gdi/dc.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

class TextOutput : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(picture.CreateRgb565(240, 80));
        dc = std::make_unique<CDC>(&picture);
        dc->FillSolidRect(RECT{0, 0, 240, 80}, RGB(255, 255, 255));
        ASSERT_TRUE(font.CreateFont(14, 700, false, u"Tahoma"));
        dc->SelectObject(&font);
        dc->SetBkMode(TRANSPARENT);
        ResetTextPlacement();
    }
    void TearDown() override { ResetTextPlacement(); }
    // The box of every dark pixel.
    RECT Ink() const
    {
        // The box starts inside out, so the first dark pixel sets all four sides. Right and bottom
        // are exclusive, and a blank picture leaves right at -1.
        RECT box{10000, 10000, -1, -1};
        for (int y = 0; y < 80; ++y)
            for (int x = 0; x < 240; ++x)
                if (dc->GetPixel(x, y) != RGB(255, 255, 255)) {
                    box.left = std::min<int>(box.left, x);
                    box.top = std::min<int>(box.top, y);
                    box.right = std::max<int>(box.right, x + 1);
                    box.bottom = std::max<int>(box.bottom, y + 1);
                }
        return box;
    }
    CBitmap picture;
    CFont font;
    // Declared last and so destroyed first, while the bitmap and font it was given still exist.
    std::unique_ptr<CDC> dc;
};

TEST_F(TextOutput, CentredAndBottomPlacementAroundThePoint)
{
    SetTextPlacement(PLACE_CENTER | PLACE_BOTTOM);
    EXPECT_EQ(g_textPlaceHorizontal, 2);
    EXPECT_EQ(g_textPlaceVertical, 4);
    DrawPlacedText(*dc, 120, 40, 0, nullptr, u"Word");
    RECT ink = Ink();
    SIZE size = dc->GetTextExtent(u"Word");
    // Two pixels of slack, because a glyph's ink does not fill its advance width evenly.
    EXPECT_NEAR((ink.left + ink.right) / 2, 120, 2);
    EXPECT_LE(ink.bottom, 40);
    EXPECT_GE(ink.top, 40 - size.cy);
}

TEST_F(TextOutput, PlacementFlagsResolveTheirConflicts)
{
    // Centre wins over right, and five sixths over bottom.
    SetTextPlacement(PLACE_RIGHT | PLACE_CENTER | PLACE_BOTTOM | PLACE_FIVE_SIXTHS | PLACE_USE_POSITION);
    EXPECT_EQ(g_textPlaceHorizontal, 2);
    EXPECT_EQ(g_textPlaceVertical, 8);
    EXPECT_EQ(g_textPlaceUsesPosition, 1);
    SetTextPlacement(PLACE_RIGHT);
    EXPECT_EQ(g_textPlaceHorizontal, 1);
    // A call without a vertical flag clears the vertical placement, whereas the position mode
    // below survives.
    EXPECT_EQ(g_textPlaceVertical, 0);
    EXPECT_EQ(g_textPlaceUsesPosition, 1); // unchanged without 0x10 or 0x20
    // When both position flags are given, stop wins.
    SetTextPlacement(PLACE_USE_POSITION | PLACE_STOP_POSITION);
    EXPECT_EQ(g_textPlaceUsesPosition, 0);
}

TEST_F(TextOutput, PositionModeDrawsTextsOneAfterTheOther)
{
    SetTextPlacement(PLACE_USE_POSITION);
    dc->MoveTo(10, 20);
    DrawTextHere(*dc, u"Ab");
    DrawLongHere(*dc, 42);
    POINT at = dc->GetCurrentPosition();
    EXPECT_EQ(at.x, 10 + dc->GetTextExtent(u"Ab").cx + dc->GetTextExtent(u"42").cx);
    EXPECT_EQ(at.y, 20);
}

TEST_F(TextOutput, TabbedColumnsUseTheirStops)
{
    const int stops[2] = {60, 150};
    DrawTabbedText(*dc, 5, 10, u"A\tB", 2, stops, 0);
    RECT ink = Ink();
    EXPECT_GE(ink.left, 5);
    EXPECT_LT(ink.left, 15);
    // Only B can reach this far: A starts near 5. Ending before 80 shows that B took the first
    // stop and not the one at 150.
    EXPECT_GE(ink.right, 61);
    EXPECT_LT(ink.right, 80);
}

TEST_F(TextOutput, TabbedTextDrawsNothingPastTheLastStop)
{
    const int stops[1] = {60};
    DrawTabbedText(*dc, 5, 10, u"A\tB\tCCCC", 1, stops, 0);
    RECT ink = Ink();
    EXPECT_LT(ink.right, 80); // no piece beyond the one stop given
    // Ink reads the whole picture, so the first drawing must be wiped. With no stops even the A
    // before the first tab is dropped.
    dc->FillSolidRect(RECT{0, 0, 240, 80}, RGB(255, 255, 255));
    DrawTabbedText(*dc, 5, 10, u"A\tB", 0, stops, 0);
    EXPECT_EQ(Ink().right, -1);
}

TEST(CategoryNames, ByCategoryAndIndex)
{
    // Indexes are not a plain offset into the string table: 11 gives 773 but 17 gives 775. An
    // index without a name, such as 12, and an unknown category give an empty string.
    EXPECT_EQ(GetCategoryName(2100, 17), LoadString(775));
    EXPECT_EQ(GetCategoryName(2100, 18), LoadString(776));
    EXPECT_TRUE(GetCategoryName(2100, 12).empty());
    EXPECT_EQ(GetCategoryName(2100, 11), LoadString(773));
    EXPECT_EQ(GetCategoryName(1000, 1), LoadString(548));
    EXPECT_EQ(GetCategoryName(2200, 5), LoadString(781));
    EXPECT_TRUE(GetCategoryName(3000, 1).empty());
}

} // namespace
