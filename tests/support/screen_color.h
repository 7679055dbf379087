#pragma once
// Colours and texts as screenshots show them: an RGB colour in its 16-bit
// form widened again, and the shape of a text for comparing with what a
// window drew.

#include "platform/gdi/dc.h"
#include "platform/gdi/font.h"
#include "platform/gdi/png_io.h"

#include <algorithm>
#include <cstdint>
#include <string_view>
#include <vector>

inline COLORREF OnScreen(COLORREF color)
{
    CBitmap one;
    one.CreateRgb565(1, 1);
    CDC dc(&one);
    dc.FillSolidRect(RECT{0, 0, 1, 1}, color);
    return ToRgbImage(one).At(0, 0);
}

// How many pixels of a rectangle of a picture have the colour.
inline int CountPixels(const RgbImage& image, const RECT& r, COLORREF color)
{
    int n = 0;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            n += image.At(x, y) == color;
    return n;
}

// The pixels of one colour inside a rectangle of a picture, as offsets from
// the top-left corner of the box around them: the shape of a text.
inline std::vector<POINT> InkOf(const RgbImage& image, const RECT& r, COLORREF color)
{
    std::vector<POINT> ink;
    int left = INT32_MAX, top = INT32_MAX;
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left; x < r.right; ++x)
            if (image.At(x, y) == color) {
                ink.push_back(POINT{x, y});
                left = std::min(left, x);
                top = std::min(top, y);
            }
    for (POINT& p : ink)
        p = POINT{p.x - left, p.y - top};
    return ink;
}
// The shape of a text drawn alone in a font.
inline std::vector<POINT> TextInk(CFont& font, std::u16string_view text)
{
    const SIZE size = SIZE{font.MeasureWidth(text) + 4, font.GetTextMetrics().tmHeight + 4};
    CBitmap picture;
    picture.CreateRgb565(size.cx, size.cy);
    CDC dc(&picture);
    dc.FillSolidRect(RECT{0, 0, size.cx, size.cy}, RGB(255, 255, 255));
    dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 0));
    dc.TextOut(2, 2, text);
    return InkOf(ToRgbImage(picture), RECT{0, 0, size.cx, size.cy}, 0);
}
