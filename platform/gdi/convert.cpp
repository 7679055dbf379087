/*
 * Turns 8-bit pixels into RGB565 ones through a 256-entry table that the caller builds beforehand
 * and can reuse for many blocks. The block conversion clips to both pictures, then hands each
 * remaining row to the row conversion, which checks no bounds itself.
 */
#include "platform/gdi/convert.h"

#include <algorithm>

void BuildRgb565Table(const RGBQUAD* colors, int count, uint16_t* table)
{
    for (int i = 0; i < count; ++i) {
        table[i] = Rgb565(colors[i].rgbRed, colors[i].rgbGreen, colors[i].rgbBlue);
    }
}

void ConvertRowToRgb565(const uint8_t* src, uint16_t* dst, int count, const uint16_t table[256])
{
    for (int i = 0; i < count; ++i) {
        dst[i] = table[src[i]];
    }
}

void ConvertIndexedToRgb565(const CBitmap& source, const RECT& sourceRect, CBitmap* target, int dstX, int dstY,
                            const uint16_t table[256])
{
    if (!source.IsIndexed() || !target || target->GetBitsPerPixel() != 16) {
        return;
    }
    RECT s;
    if (!IntersectRect(&s, sourceRect, RECT{0, 0, source.GetWidth(), source.GetHeight()})) {
        return;
    }
    // Columns cut off on the source's left move the target by as much: a rectangle starting at -3
    // shifts dstX by 3, so pixels keep their places.
    dstX += s.left - sourceRect.left;
    dstY += s.top - sourceRect.top;
    // Clip against the target.
    int left = std::max(0, -dstX), top = std::max(0, -dstY);
    int width = std::min(s.right - s.left, target->GetWidth() - dstX);
    int height = std::min(s.bottom - s.top, target->GetHeight() - dstY);
    for (int y = top; y < height; ++y) {
        const uint8_t* src = source.Row(s.top + y) + s.left;
        auto* dst = reinterpret_cast<uint16_t*>(target->Row(dstY + y)) + dstX;
        ConvertRowToRgb565(src + left, dst + left, width - left, table);
    }
}
