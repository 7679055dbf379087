#include "platform/gdi/dc.h"

#include <gtest/gtest.h>

TEST(GdiFonts, MapsTheGameFaceNamesOntoFreeFamilies)
{
    struct Case {
        const char16_t* face;
        const char* family;
    } cases[] = {
        {u"Tahoma", "Liberation Sans"},          {u"System", "Liberation Sans"},
        {u"Arial", "Liberation Sans"},           {u"Ariel", "Liberation Sans"},
        {u"Times New Roman", "Liberation Serif"}, {u"times new roman", "Liberation Serif"},
        {u"Courier New", "Liberation Mono"},     {u"", "Liberation Sans"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MapFaceName(c.face), c.family);
    }
}

TEST(GdiFonts, FindsTheFontFilesThroughFontconfig)
{
    struct Case {
        const char16_t* face;
        int weight;
        bool italic;
        const char* file;
    } cases[] = {
        {u"Tahoma", FW_NORMAL, false, "LiberationSans-Regular"},
        {u"Arial", FW_SEMIBOLD, false, "LiberationSans-Bold"},
        {u"Times New Roman", FW_HEAVY, true, "LiberationSerif-BoldItalic"},
        {u"Courier New", FW_NORMAL, false, "LiberationMono-Regular"},
    };
    for (const Case& c : cases) {
        CFont font;
        ASSERT_TRUE(font.CreateFont(12, c.weight, c.italic, c.face));
        EXPECT_NE(font.GetFilePath().find(c.file), std::string::npos) << font.GetFilePath();
    }
}

TEST(GdiFonts, PositiveHeightIsTheCellHeight)
{
    for (int height : {10, 12, 14, 16, 18, 22, 24}) {
        CFont font;
        ASSERT_TRUE(font.CreateFont(height, FW_NORMAL, false, u"Arial"));
        TEXTMETRIC tm = font.GetTextMetrics();
        EXPECT_NEAR(tm.tmHeight, height, 1) << height;
        EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    }
}
