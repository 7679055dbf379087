/*
 * Holds the string resources in one map from id to UTF-16 text and converts and formats text. The
 * lookups call EnsureLoaded, which on first use feeds the embedded tables to AddStringTable; there
 * each line is split, unescaped and converted. Formatting goes the other way round: the resource
 * is turned into UTF-8 for printf, and the result back into UTF-16.
 */
#include "platform/core/strings.h"

#include "platform/core/resources.h"

#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <vector>
#include <unordered_map>

namespace {

std::unordered_map<int, std::u16string> g_strings;
bool g_loaded = false;

// An unknown escape keeps its backslash, so \q stays \q, and a lone backslash at the end of the
// text is copied as it is.
std::string Unescape(std::string_view s)
{
    std::string out;
    out.reserve(s.size());
    for (size_t i = 0; i < s.size(); ++i) {
        char c = s[i];
        if (c == '\\' && i + 1 < s.size()) {
            char e = s[++i];
            switch (e) {
            case 'n': out += '\n'; break;
            case 'r': out += '\r'; break;
            case 't': out += '\t'; break;
            case '\\': out += '\\'; break;
            default: out += '\\'; out += e; break;
            }
        } else {
            out += c;
        }
    }
    return out;
}

void EnsureLoaded()
{
    if (g_loaded)
        return;
    // Set before loading, so the tables are read once even if none exists; ResetStringTables
    // clears it.
    g_loaded = true;
    EnsureEmbeddedResources();
    // Gaps in the numbering are skipped. Tables are read in rising order, so the higher number
    // wins when two define the same id.
    for (int table = 1; table < 1000; ++table) {
        ResourceData data = FindResourceData("STRINGS", table);
        if (!data)
            continue;
        AddStringTable(std::string_view(reinterpret_cast<const char*>(data.data), data.size));
    }
}

} // namespace

void AddStringTable(std::string_view text)
{
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        // The last line may lack its newline.
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view line = text.substr(pos, end - pos);
        pos = end + 1;
        // Files with CR LF line ends would otherwise leave a CR at the end of each string.
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        if (line.empty() || line[0] == '#')
            continue;
        size_t tab = line.find('\t');
        if (tab == std::string_view::npos)
            continue;
        std::string idText(line.substr(0, tab));
        char* stop = nullptr;
        long id = std::strtol(idText.c_str(), &stop, 10);
        // Skips the line when there are no digits at all or something follows them, as in "12a".
        if (stop == idText.c_str() || *stop != '\0')
            continue;
        // Only the first tab separates; later ones belong to the text. Assignment lets a later
        // line replace an earlier one with the same id.
        g_strings[static_cast<int>(id)] = Utf8ToUtf16(Unescape(line.substr(tab + 1)));
    }
}

void ResetStringTables()
{
    g_strings.clear();
    g_loaded = false;
}

std::u16string LoadString(int id)
{
    EnsureLoaded();
    auto it = g_strings.find(id);
    return it == g_strings.end() ? std::u16string() : it->second;
}

std::string LoadStringUtf8(int id)
{
    return Utf16ToUtf8(LoadString(id));
}

bool HasString(int id)
{
    EnsureLoaded();
    return g_strings.count(id) != 0;
}

std::u16string Utf8ToUtf16(std::string_view text)
{
    std::u16string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // Stays in force for a byte that cannot start a sequence and for a sequence cut off by the
        // end of the text. Such a byte gives one U+FFFD, and decoding resumes at the next byte.
        char32_t cp = 0xFFFD;
        size_t len = 1;
        if (c < 0x80) {
            cp = c;
        } else if ((c & 0xE0) == 0xC0 && i + 1 < text.size()) {
            // The lead byte gives the upper bits and each following byte six more: C3 A9 is (3 <<
            // 6) | 0x29 = U+00E9.
            cp = ((c & 0x1F) << 6) | (text[i + 1] & 0x3F);
            len = 2;
        } else if ((c & 0xF0) == 0xE0 && i + 2 < text.size()) {
            cp = ((c & 0x0F) << 12) | ((text[i + 1] & 0x3F) << 6) | (text[i + 2] & 0x3F);
            len = 3;
        } else if ((c & 0xF8) == 0xF0 && i + 3 < text.size()) {
            cp = ((c & 0x07) << 18) | ((text[i + 1] & 0x3F) << 12) | ((text[i + 2] & 0x3F) << 6) |
                 (text[i + 3] & 0x3F);
            len = 4;
        }
        i += len;
        // Beyond 16 bits a surrogate pair is needed. U+1F600 less 0x10000 is 0xF600; its upper ten
        // bits give D83D, its lower ten DE00.
        if (cp >= 0x10000) {
            cp -= 0x10000;
            out += static_cast<char16_t>(0xD800 + (cp >> 10));
            out += static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            out += static_cast<char16_t>(cp);
        }
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t cp = text[i];
        if (cp >= 0xD800 && cp < 0xDC00 && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] < 0xE000) {
            // Joins a surrogate pair, the reverse of the split above: D83D DE00 gives 0x10000 +
            // 0xF400 + 0x200 = U+1F600. The extra step of i passes over the second half.
            cp = 0x10000 + ((cp - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        if (cp < 0x80) {
            out += static_cast<char>(cp);
        } else if (cp < 0x800) {
            out += static_cast<char>(0xC0 | (cp >> 6));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else if (cp < 0x10000) {
            // Three bytes carry 4, 6 and 6 bits: U+20AC becomes E2 82 AC.
            out += static_cast<char>(0xE0 | (cp >> 12));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | (cp >> 18));
            out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (cp & 0x3F));
        }
    }
    return out;
}

namespace {

std::u16string FormatV(const char* format, va_list args)
{
    // The text is formatted twice, first only to learn its length. vsnprintf uses up the argument
    // list it is given, so the measuring pass works on a copy.
    va_list copy;
    va_copy(copy, args);
    int n = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    // A negative length means a formatting error, which yields an empty text.
    if (n < 0)
        return std::u16string();
    // The extra byte is for the terminating zero, which is not part of the result.
    std::vector<char> buf(static_cast<size_t>(n) + 1);
    std::vsnprintf(buf.data(), buf.size(), format, args);
    return Utf8ToUtf16(std::string_view(buf.data(), static_cast<size_t>(n)));
}

} // namespace

// The arguments must match the conversions written in the string resource. A missing id gives an
// empty format and so an empty result.
std::u16string FormatString(int id, ...)
{
    std::string format = LoadStringUtf8(id);
    va_list args;
    va_start(args, id);
    std::u16string out = FormatV(format.c_str(), args);
    va_end(args);
    return out;
}

std::u16string FormatText(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    std::u16string out = FormatV(format, args);
    va_end(args);
    return out;
}
