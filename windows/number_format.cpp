/*
 * Turns numbers into display text, mainly by laying printf digits into a picture from right to
 * left. FormatMoney picks the language's picture, has FormatNumberByPicture fill a field of fixed
 * width and then trims the padding. The compact and plain integer forms do not use pictures. No
 * state is kept between calls.
 */
#include "windows/number_format.h"

#include "platform/core/strings.h"

#include <cmath>
#include <cstdio>
#include <vector>

namespace {

constexpr int MONEY_WIDTH = 20;

void SwapPointAndComma(std::u16string& s)
{
    for (char16_t& c : s) {
        if (c == u'.')
            c = u',';
        else if (c == u',')
            c = u'.';
    }
}

bool IsDigitPlace(char16_t c)
{
    return c == u'#' || c == u'0';
}

} // namespace

const char16_t* MoneyPicture(const std::string& language)
{
    if (language == "fre")
        return u"#,###,###,###.## FF";
    if (language == "ger")
        return u"#.###.###.###,## DM";
    return u"$#,###,###,###.##";
}

// Two cursors run leftwards, i over the picture and n over the printed number, while o marks the
// next free output cell. 1234.5 in the dollar picture prints as "1234.50": the final 0 is dropped,
// the digits and one comma are placed, the unused places vanish and the result is "$1,234.5".
std::u16string FormatNumberByPicture(const std::u16string& picture, int width, double value,
                                     const std::string& language)
{
    if (width < 1)
        return std::u16string();
    std::u16string pic = picture;
    bool german = language == "ger";
    // The code below knows only '.' as the point and ',' as the separator, so a German picture is
    // swapped on entry and the result swapped back at the end.
    if (german)
        SwapPointAndComma(pic);

    std::vector<std::u16string> sections;
    size_t start = 0;
    while (sections.size() < 3) {
        size_t semi = pic.find(u';', start);
        // The third section takes all the remaining text, including any further semicolons.
        if (semi == std::u16string::npos || sections.size() == 2) {
            sections.push_back(pic.substr(start));
            break;
        }
        sections.push_back(pic.substr(start, semi - start));
        start = semi + 1;
    }
    std::u16string section = sections[0];
    // A negative section supplies its own mark, so the sign is removed. Without one, the minus
    // stays in the number and takes a picture place like a digit.
    if (value < 0 && sections.size() >= 2) {
        section = sections[1];
        value = -value;
    } else if (value == 0 && sections.size() >= 3) {
        section = sections[2];
    }

    int decimals = 0;
    size_t point = section.find(u'.');
    if (point != std::u16string::npos)
        for (size_t i = point + 1; i < section.size(); ++i)
            decimals += IsDigitPlace(section[i]);
    int integerStart = -1;
    for (size_t i = 0; i < section.size() && integerStart < 0; ++i)
        if (IsDigitPlace(section[i]))
            integerStart = static_cast<int>(i);

    // The largest double has 309 digits before the point, so 512 characters leave room for about
    // 200 decimals.
    char buf[512];
    std::snprintf(buf, sizeof buf, "%.*f", decimals, value);
    std::string number = buf;

    std::u16string out(static_cast<size_t>(width), u' ');
    int o = width - 1;        // next output position, from the right
    int n = static_cast<int>(number.size()) - 1; // next number character
    bool fraction = point != std::u16string::npos;
    bool digitWritten = false;
    bool metComma = false;
    bool between0and1 = std::fabs(value) > 0 && std::fabs(value) < 1;
    auto put = [&](char16_t c) {
        if (o >= 0)
            out[static_cast<size_t>(o--)] = c;
    };

    int i = static_cast<int>(section.size()) - 1;
    while (i >= 0) {
        char16_t p = section[static_cast<size_t>(i)];
        // A leftover '0' is still written, so "000" turns 5 into 005.
        if (n < 0) {
            // The number is used up: the rest of the picture without its
            // digit places and separators.
            if (p != u'#' && p != u',')
                put(p);
            --i;
            continue;
        }
        if (fraction) {
            if (p == u'#') {
                // Trailing zeros vanish until a fraction digit has been written; if none is, the
                // point goes too, and 1000 becomes "$1,000".
                if (!digitWritten && number[n] == '0')
                    --n;
                else
                    put(static_cast<char16_t>(number[n--])), digitWritten = true;
            } else if (p == u'0') {
                put(static_cast<char16_t>(number[n--]));
                digitWritten = true;
            } else if (p == u'.') {
                if (digitWritten)
                    put(u'.');
                if (number[n] == '.')
                    --n;
                fraction = false;
            } else {
                put(p);
            }
        } else if (IsDigitPlace(p)) {
            // Drops the zero before the point when decimals were written, so 0.05 becomes "$.05".
            // Plain zero wrote no decimals and keeps its digit.
            if (p == u'#' && digitWritten && between0and1 && number[n] == '0')
                --n;
            else
                put(static_cast<char16_t>(number[n--]));
        } else if (p == u',') {
            put(u',');
            metComma = true;
        } else if (p != u'.') {
            put(p);
        }
        --i;
        // Past the integer start with digits left: the last group repeats.
        if (i < integerStart && n >= 0 && integerStart >= 0 && !fraction) {
            // With "#,###" and 1234567, the first pass places 4,567. Going back to three places
            // after the start adds 23, a comma and 1. Without a comma only the first digit place
            // repeats.
            int restart = metComma ? integerStart + 3 : integerStart;
            i = restart < static_cast<int>(section.size()) ? restart : integerStart;
        }
        // The field is full, so whatever is left on the left side is lost.
        if (o < 0)
            break;
    }

    // A minus can land beyond a group comma: -123 first gives "-,123", which becomes " -123" at
    // the same length.
    for (size_t k = 0; k + 1 < out.size(); ++k)
        if (out[k] == u'-' && out[k + 1] == u',')
            out[k] = u' ', out[k + 1] = u'-';
    if (german)
        SwapPointAndComma(out);
    return out;
}

// A string of two or more blanks becomes empty.
void TrimLeadingSpaces(std::u16string& text)
{
    if (text.size() < 2)
        return;
    size_t first = text.find_first_not_of(u' ');
    text.erase(0, first == std::u16string::npos ? text.size() : first);
}

std::u16string FormatMoney(double amount, const std::string& language)
{
    std::u16string text = FormatNumberByPicture(MoneyPicture(language), MONEY_WIDTH, amount, language);
    TrimLeadingSpaces(text);
    return text;
}

// The added 501 rounds positive counts before the division: 10498 gives 10k and 10499 gives 11k.
// Values up to 9999998 keep the "k", so the largest shows as 10000k, and 9999999 starts the "m"
// form with 10m.
std::u16string FormatCompactAmount(long value)
{
    long magnitude = value < 0 ? -value : value;
    char buf[32];
    if (magnitude < 9999)
        std::snprintf(buf, sizeof buf, "%ld", value);
    else if (magnitude > 9999998)
        std::snprintf(buf, sizeof buf, "%ldm", (value + 501000) / 1000000);
    else
        std::snprintf(buf, sizeof buf, "%ldk", (value + 501) / 1000);
    return Utf8ToUtf16(buf);
}

std::u16string FormatInt(long value)
{
    return Utf8ToUtf16(std::to_string(value));
}
