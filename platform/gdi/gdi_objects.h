#pragma once
// Drawing objects that a device context selects: pictures, pens, brushes and
// palettes (fonts are in font.h). An object must outlive every device context
// it is selected into; select the previous object back before deleting it.

#include "platform/gdi/gdi_types.h"

#include <cstddef>
#include <cstdint>
#include <vector>

enum class GdiObjectType { Bitmap, Pen, Brush, Font, Palette };

class CDC;

class CGdiObject {
public:
    virtual ~CGdiObject() = default;
    virtual GdiObjectType GetObjectType() const = 0;
    // True once the object was created (has a "handle").
    virtual bool IsValid() const = 0;
};

// ---- Pictures -------------------------------------------------------------------
// A picture: 8-bit palette-indexed with a 256-entry colour table, or 16-bit
// RGB565 (the screen's format). Rows are pitch bytes apart, the pitch being a
// multiple of 4; an 8-bit picture may keep its rows top-down or bottom-up in
// memory, as a device-independent bitmap does. Row(y) always gives the row
// that shows y pixels from the top.
class CBitmap : public CGdiObject {
public:
    CBitmap() = default;
    CBitmap(const CBitmap&) = delete;
    CBitmap& operator=(const CBitmap&) = delete;
    CBitmap(CBitmap&&) noexcept;
    CBitmap& operator=(CBitmap&&) noexcept;
    ~CBitmap() override;

    GdiObjectType GetObjectType() const override { return GdiObjectType::Bitmap; }
    bool IsValid() const override { return m_width > 0; }

    // An 8-bit picture of zeroes with the given 256 colours (black when null).
    // False for sizes below 1 or too large; the picture is then left empty.
    bool CreateIndexed(int width, int height, const RGBQUAD* colors = nullptr, bool topDown = true);
    // A 16-bit RGB565 picture of zeroes (black).
    bool CreateRgb565(int width, int height);
    // A picture in the format of the context's picture (an 8-bit one takes
    // its colour table); RGB565, the screen's format, when the context has
    // none. Defined with the device contexts.
    bool CreateCompatibleBitmap(const CDC& dc, int width, int height);
    // A copy of another picture's pixels, colours and row order.
    bool CreateCopy(const CBitmap& other);
    // Frees the pixels; the picture becomes empty (size 0).
    void DeleteObject();

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    int GetBitsPerPixel() const { return m_bitsPerPixel; }
    bool IsIndexed() const { return m_bitsPerPixel == 8; }
    // Bytes per row: the row's bytes rounded up to a multiple of 4.
    int GetPitch() const { return m_pitch; }
    bool IsTopDown() const { return m_topDown; }

    // The first byte of the pixel memory (the bottom row of a bottom-up
    // picture), as a device-independent bitmap's bits pointer.
    uint8_t* GetBits() { return m_pixels.empty() ? nullptr : m_pixels.data(); }
    const uint8_t* GetBits() const { return m_pixels.empty() ? nullptr : m_pixels.data(); }
    size_t GetImageSize() const { return m_pixels.size(); }
    // The row y from the top (no range check beyond an assert).
    uint8_t* Row(int y);
    const uint8_t* Row(int y) const;

    // Direct pixel access for painters that write the pixels themselves:
    // returns the bits (null without a picture) and counts the lock.
    uint8_t* Lock();
    void Unlock();
    int GetLockCount() const { return m_lockCount; }

    // The 256 colours of an 8-bit picture (null for 16-bit ones).
    const RGBQUAD* GetColorTable() const { return IsIndexed() ? m_colors : nullptr; }
    // Replaces colours first .. first + count - 1 (clipped to the table).
    void SetColorTable(int first, int count, const RGBQUAD* colors);
    // Incremented whenever the colour table changes (for mapping caches).
    uint32_t GetColorTableVersion() const { return m_colorVersion; }

    // The colour shown at (x, y), CLR_INVALID outside the picture.
    COLORREF GetPixelColor(int x, int y) const;
    // The raw value at (x, y): the index or the RGB565 value; 0 outside.
    uint32_t GetPixelValue(int x, int y) const;
    void SetPixelValue(int x, int y, uint32_t value);

private:
    std::vector<uint8_t> m_pixels;
    RGBQUAD m_colors[256] = {};
    int m_width = 0;
    int m_height = 0;
    int m_pitch = 0;
    int m_bitsPerPixel = 0;
    bool m_topDown = true;
    int m_lockCount = 0;
    uint32_t m_colorVersion = 0;

    bool Allocate(int width, int height, int bitsPerPixel, bool topDown);
};

// ---- Pens and brushes ----------------------------------------------------------
constexpr int PS_SOLID = 0;
constexpr int PS_DASH = 1;   // 6 pixels drawn, 2 left out
constexpr int PS_DOT = 2;    // 1 drawn, 1 left out
constexpr int PS_NULL = 5;

class CPen : public CGdiObject {
public:
    CPen() = default;
    CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
    GdiObjectType GetObjectType() const override { return GdiObjectType::Pen; }
    bool IsValid() const override { return m_valid; }
    // Width below 1 counts as 1; dashed and dotted styles are drawn 1 wide.
    bool CreatePen(int style, int width, COLORREF color);
    void DeleteObject() { m_valid = false; }
    int GetStyle() const { return m_style; }
    int GetWidth() const { return m_width; }
    COLORREF GetColor() const { return m_color; }

private:
    int m_style = PS_SOLID;
    int m_width = 1;
    COLORREF m_color = 0;
    bool m_valid = false;
};

class CBrush : public CGdiObject {
public:
    CBrush() = default;
    explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
    GdiObjectType GetObjectType() const override { return GdiObjectType::Brush; }
    bool IsValid() const override { return m_valid; }
    bool CreateSolidBrush(COLORREF color);
    // A brush that paints nothing.
    bool CreateHollowBrush();
    void DeleteObject() { m_valid = false; }
    bool IsHollow() const { return m_hollow; }
    COLORREF GetColor() const { return m_color; }

private:
    COLORREF m_color = 0;
    bool m_hollow = false;
    bool m_valid = false;
};

// ---- Palettes --------------------------------------------------------------------
class CPalette : public CGdiObject {
public:
    CPalette() = default;
    GdiObjectType GetObjectType() const override { return GdiObjectType::Palette; }
    bool IsValid() const override { return !m_entries.empty(); }
    // 1-256 entries.
    bool CreatePalette(const PALETTEENTRY* entries, int count);
    void DeleteObject() { m_entries.clear(); }
    int GetEntryCount() const { return int(m_entries.size()); }
    // Copies entries first .. first + count - 1 into out; returns how many.
    int GetPaletteEntries(int first, int count, PALETTEENTRY* out) const;
    int SetPaletteEntries(int first, int count, const PALETTEENTRY* entries);
    // Replaces only the entries flagged PC_RESERVED; returns how many changed.
    int AnimatePalette(int first, int count, const PALETTEENTRY* entries);
    // The index of the entry nearest to the colour (squared distance over the
    // three channels; the first of equal distances wins).
    int GetNearestPaletteIndex(COLORREF color) const;
    const PALETTEENTRY& Entry(int index) const { return m_entries[size_t(index)]; }

private:
    std::vector<PALETTEENTRY> m_entries;
};

// The index of the nearest of n colours (squared distance, the first of equal
// distances wins, stops at an exact match). -1 when n is 0.
int FindNearestQuad(COLORREF color, const RGBQUAD* table, int n);
int FindNearestEntry(COLORREF color, const PALETTEENTRY* table, int n);

// ---- Stock objects ---------------------------------------------------------------
constexpr int WHITE_BRUSH = 0;
constexpr int LTGRAY_BRUSH = 1;
constexpr int GRAY_BRUSH = 2;
constexpr int DKGRAY_BRUSH = 3;
constexpr int BLACK_BRUSH = 4;
constexpr int NULL_BRUSH = 5;
constexpr int WHITE_PEN = 6;
constexpr int BLACK_PEN = 7;
constexpr int NULL_PEN = 8;

CPen* GetStockPen(int id);
CBrush* GetStockBrush(int id);
// The default palette: the 20 fixed system colours (entries 0-9 and 10-19
// holding what a 256-colour system palette keeps at 0-9 and 246-255).
CPalette* GetDefaultPalette();
// The 256 entries of the system palette of an 8-bit screen: the 20 fixed
// colours at 0-9 and 246-255, black between.
void GetSystemPaletteEntries(int first, int count, PALETTEENTRY* out);
