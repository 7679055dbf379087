/*
 * Checks string lookup by number, the parsing of added string tables and the UTF-8 and UTF-16
 * conversions.
 */
#include "platform/core/strings.h"

#include <gtest/gtest.h>

TEST(StringResources, LoadsEmbeddedStringById)
{
    EXPECT_EQ(LoadStringUtf8(61), "Error allocating memory");
}

TEST(StringResources, MissingIdGivesEmptyString)
{
    EXPECT_TRUE(LoadString(-12345).empty());
    EXPECT_FALSE(HasString(-12345));
}

TEST(StringResources, TableParsesEscapesAndSkipsComments)
{
    // The line with no number does not stop the parse, and the CR ending the last line is left out
    // of its text.
    AddStringTable("# comment\n900001\tLine\\r\\nTwo\\tTab\\\\\nbad line\n900002\tUnicode \xC3\xA9\r\n");
    EXPECT_EQ(LoadStringUtf8(900001), "Line\r\nTwo\tTab\\");
    EXPECT_EQ(LoadString(900002), u"Unicode \u00e9");
}

TEST(StringConversion, RoundTripsSurrogatePairs)
{
    std::u16string text = u"A\u00e9\u4e2d\U0001F600";
    EXPECT_EQ(Utf8ToUtf16(Utf16ToUtf8(text)), text);
}
