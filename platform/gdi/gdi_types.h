#pragma once
// The drawing layer's plain types: colours, points, sizes, rectangles,
// palette entries and colour-table entries, with the small helpers the
// windows and painters use on them.

#include <cstdint>

// ---- Colours -----------------------------------------------------------------
// A colour is 0x00BBGGRR. The top byte says how it is matched on a
// palette-indexed picture: 0 = the nearest colour of the picture's colour
// table, 1 = an index into the selected palette, 2 = the nearest entry of the
// selected palette.
using COLORREF = uint32_t;

constexpr COLORREF RGB(uint8_t r, uint8_t g, uint8_t b)
{
    return COLORREF(r) | (COLORREF(g) << 8) | (COLORREF(b) << 16);
}
constexpr COLORREF PALETTERGB(uint8_t r, uint8_t g, uint8_t b) { return 0x02000000u | RGB(r, g, b); }
constexpr COLORREF PALETTEINDEX(uint16_t index) { return 0x01000000u | index; }
constexpr uint8_t GetRValue(COLORREF c) { return uint8_t(c); }
constexpr uint8_t GetGValue(COLORREF c) { return uint8_t(c >> 8); }
constexpr uint8_t GetBValue(COLORREF c) { return uint8_t(c >> 16); }
constexpr bool IsPaletteIndexColor(COLORREF c) { return (c >> 24) == 1; }
constexpr bool IsPaletteRgbColor(COLORREF c) { return (c >> 24) == 2; }
constexpr COLORREF CLR_INVALID = 0xFFFFFFFFu;

// RGB565 of an 8-bit-per-channel colour: the top bits of each channel.
constexpr uint16_t Rgb565(uint8_t r, uint8_t g, uint8_t b)
{
    return uint16_t(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}
// The colour an RGB565 value shows, each channel widened by repeating its top
// bits (0x1F becomes 0xFF, 0 stays 0).
constexpr COLORREF Rgb565ToColor(uint16_t v)
{
    uint8_t r5 = uint8_t(v >> 11), g6 = uint8_t((v >> 5) & 0x3F), b5 = uint8_t(v & 0x1F);
    return RGB(uint8_t((r5 << 3) | (r5 >> 2)), uint8_t((g6 << 2) | (g6 >> 4)), uint8_t((b5 << 3) | (b5 >> 2)));
}

// One entry of a logical palette.
struct PALETTEENTRY {
    uint8_t peRed = 0;
    uint8_t peGreen = 0;
    uint8_t peBlue = 0;
    uint8_t peFlags = 0;
};
constexpr uint8_t PC_RESERVED = 0x01;   // entry may be animated
constexpr uint8_t PC_EXPLICIT = 0x02;
constexpr uint8_t PC_NOCOLLAPSE = 0x04;

// One entry of a picture's colour table (stored blue, green, red as in the
// bitmap file format).
struct RGBQUAD {
    uint8_t rgbBlue = 0;
    uint8_t rgbGreen = 0;
    uint8_t rgbRed = 0;
    uint8_t rgbReserved = 0;
};

constexpr COLORREF ColorOf(const RGBQUAD& q) { return RGB(q.rgbRed, q.rgbGreen, q.rgbBlue); }
constexpr COLORREF ColorOf(const PALETTEENTRY& e) { return RGB(e.peRed, e.peGreen, e.peBlue); }
constexpr RGBQUAD QuadOf(COLORREF c) { return RGBQUAD{GetBValue(c), GetGValue(c), GetRValue(c), 0}; }
constexpr PALETTEENTRY EntryOf(COLORREF c, uint8_t flags = 0)
{
    return PALETTEENTRY{GetRValue(c), GetGValue(c), GetBValue(c), flags};
}

// ---- Geometry ------------------------------------------------------------------
struct POINT {
    int32_t x = 0;
    int32_t y = 0;
    friend bool operator==(const POINT&, const POINT&) = default;
};

struct SIZE {
    int32_t cx = 0;
    int32_t cy = 0;
    friend bool operator==(const SIZE&, const SIZE&) = default;
};

// A rectangle: left and top inclusive, right and bottom exclusive.
struct RECT {
    int32_t left = 0;
    int32_t top = 0;
    int32_t right = 0;
    int32_t bottom = 0;
    int32_t Width() const { return right - left; }
    int32_t Height() const { return bottom - top; }
    friend bool operator==(const RECT&, const RECT&) = default;
};

inline RECT MakeRect(int32_t l, int32_t t, int32_t r, int32_t b) { return RECT{l, t, r, b}; }
inline void SetRect(RECT* r, int32_t l, int32_t t, int32_t rt, int32_t b) { *r = RECT{l, t, rt, b}; }
inline void SetRectEmpty(RECT* r) { *r = RECT{}; }
inline bool IsRectEmpty(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }
inline bool PtInRect(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }
inline void OffsetRect(RECT* r, int32_t dx, int32_t dy)
{
    r->left += dx; r->right += dx; r->top += dy; r->bottom += dy;
}
inline void InflateRect(RECT* r, int32_t dx, int32_t dy)
{
    r->left -= dx; r->right += dx; r->top -= dy; r->bottom += dy;
}
// The common part of a and b; false (and an empty rectangle) when they do not meet.
bool IntersectRect(RECT* out, const RECT& a, const RECT& b);
// The smallest rectangle holding both; an empty one counts as nothing.
bool UnionRect(RECT* out, const RECT& a, const RECT& b);
