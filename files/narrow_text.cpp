/*
 * Converts text between UTF-16 and the one-byte code page in both directions, using the same
 * 32-entry table for bytes 0x80-0x9F.
 */
#include "files/narrow_text.h"

#include "files/narrow_text_tables.h"

namespace {

char NarrowChar(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return static_cast<char>(c);
    for (int i = 0; i < 32; ++i)
        if (g_narrowHighControls[i] == c)
            return static_cast<char>(0x80 + i);
    return '?';
}

} // namespace

std::string WideToNarrow(const std::u16string& text)
{
    std::string out;
    out.reserve(text.size());
    for (char16_t c : text)
        out += NarrowChar(c);
    return out;
}

std::u16string NarrowToWide(const std::string& text)
{
    std::u16string out;
    out.reserve(text.size());
    for (char ch : text) {
        // The cast comes first because plain char may be signed, which would make bytes from 0x80
        // up negative.
        uint8_t b = static_cast<uint8_t>(ch);
        out += b >= 0x80 && b < 0xA0 ? g_narrowHighControls[b - 0x80] : static_cast<char16_t>(b);
    }
    return out;
}
