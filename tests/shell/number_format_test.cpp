/*
 * Compares the texts that the number formatters return, converted from UTF-16 to UTF-8 so that
 * plain literals can state them. Tables run through money by language and compact amounts by
 * magnitude, while single calls pin down the width, the sections of a picture and the trimming of
 * blanks.
 */
#include "windows/number_format.h"

#include "platform/core/strings.h"

#include <gtest/gtest.h>

namespace {

TEST(MoneyFormat, PicturesByLanguage)
{
    struct Case {
        double amount;
        const char* language;
        const char* text;
    };
    // 0.5 has no zero before its point although 0 itself prints one, and -500 keeps a blank after
    // the dollar sign where -5000 has none.
    const Case cases[] = {
        {1234567, "", "$1,234,567"},   {1234567, "ger", "1.234.567 DM"}, {20000, "fre", "20,000 FF"},
        {20000, "aus", "$20,000"},     {1234.5, "", "$1,234.5"},         {1234.56, "", "$1,234.56"},
        {0.5, "", "$.5"},              {-5000, "", "$-5,000"},           {-500, "", "$ -500"},
        {0, "", "$0"},                 {1234.5, "ger", "1.234,5 DM"},    {999, "", "$999"},
        {1000, "", "$1,000"},          {2000000000, "", "$2,000,000,000"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Utf16ToUtf8(FormatMoney(c.amount, c.language)), c.text) << c.amount << " " << c.language;
}

TEST(MoneyFormat, RightAlignedInItsWidthAndCutOnTheLeft)
{
    // "$1,234" is six characters: width 8 puts two blanks in front, width 3 keeps just the last
    // three.
    EXPECT_EQ(Utf16ToUtf8(FormatNumberByPicture(u"$#,###", 8, 1234, "")), "  $1,234");
    EXPECT_EQ(Utf16ToUtf8(FormatNumberByPicture(u"$#,###", 3, 1234, "")), "234");
}

TEST(MoneyFormat, SectionsForNegativeAndZero)
{
    // The sections serve positive, negative and zero in that order; the parentheses replace the
    // minus sign.
    EXPECT_EQ(Utf16ToUtf8(FormatNumberByPicture(u"#;(#);nothing", 10, -42, "")), "      (42)");
    EXPECT_EQ(Utf16ToUtf8(FormatNumberByPicture(u"#;(#);nothing", 10, 0, "")), "   nothing");
    EXPECT_EQ(Utf16ToUtf8(FormatNumberByPicture(u"#;(#);nothing", 10, 7, "")), "         7");
    // 3.25 is exact in binary, halfway between 3.2 and 3.3; the lower one is expected.
    EXPECT_EQ(Utf16ToUtf8(FormatNumberByPicture(u"000.0", 6, 3.25, "")), " 003.2");
}

TEST(CompactAmount, SuffixesByMagnitude)
{
    struct Case {
        long value;
        const char* text;
    };
    const Case cases[] = {{9998, "9998"}, {9999, "10k"},  {12345, "12k"},  {9999999, "10m"},
                          {-12345, "-11k"}, {-9998, "-9998"}, {0, "0"}};
    for (const Case& c : cases)
        EXPECT_EQ(Utf16ToUtf8(FormatCompactAmount(c.value)), c.text) << c.value;
}

TEST(TrimLeadingSpaces, KeepsShortStrings)
{
    std::u16string one = u" ";
    TrimLeadingSpaces(one);
    EXPECT_EQ(one, u" ");
    std::u16string text = u"   $5";
    TrimLeadingSpaces(text);
    EXPECT_EQ(text, u"$5");
}

} // namespace
