#pragma once
// Device contexts: drawing state (pen, brush, font, palette, colours, current
// position, clipping) over one picture of either depth. A window's context is
// a CDC over the screen picture with a device origin and a device clip (the
// window system sets both); a memory context draws into whatever picture is
// selected into it.
//
// Coordinates are logical: the device origin is added to reach the picture.
// Rectangles keep left and top, leave out right and bottom; lines leave out
// their last point. Colours on 8-bit pictures are matched as COLORREF says
// (gdi_types.h).

#include "platform/gdi/font.h"
#include "platform/gdi/gdi_objects.h"

#include <string_view>
#include <vector>

// Background modes.
constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

// Text alignment (SetTextAlign).
constexpr unsigned TA_NOUPDATECP = 0;
constexpr unsigned TA_UPDATECP = 1;
constexpr unsigned TA_LEFT = 0;
constexpr unsigned TA_RIGHT = 2;
constexpr unsigned TA_CENTER = 6;
constexpr unsigned TA_TOP = 0;
constexpr unsigned TA_BOTTOM = 8;
constexpr unsigned TA_BASELINE = 24;

// ExtTextOut options.
constexpr unsigned ETO_OPAQUE = 0x0002;
constexpr unsigned ETO_CLIPPED = 0x0004;

// DrawText formats.
constexpr unsigned DT_TOP = 0x0000;
constexpr unsigned DT_LEFT = 0x0000;
constexpr unsigned DT_CENTER = 0x0001;
constexpr unsigned DT_RIGHT = 0x0002;
constexpr unsigned DT_VCENTER = 0x0004;
constexpr unsigned DT_BOTTOM = 0x0008;
constexpr unsigned DT_WORDBREAK = 0x0010;
constexpr unsigned DT_SINGLELINE = 0x0020;
constexpr unsigned DT_EXPANDTABS = 0x0040;
constexpr unsigned DT_NOCLIP = 0x0100;
constexpr unsigned DT_CALCRECT = 0x0400;
constexpr unsigned DT_NOPREFIX = 0x0800;

// Raster operations of the block copies (on 8-bit pictures the bit
// operations act on the colour indexes).
constexpr uint32_t SRCCOPY = 0x00CC0020;
constexpr uint32_t SRCPAINT = 0x00EE0086;    // dest OR source
constexpr uint32_t SRCAND = 0x008800C6;      // dest AND source
constexpr uint32_t SRCINVERT = 0x00660046;   // dest XOR source
constexpr uint32_t NOTSRCCOPY = 0x00330008;
constexpr uint32_t PATCOPY = 0x00F00021;     // the brush
constexpr uint32_t PATINVERT = 0x005A0049;   // dest XOR brush
constexpr uint32_t DSTINVERT = 0x00550009;
constexpr uint32_t BLACKNESS = 0x00000042;
constexpr uint32_t WHITENESS = 0x00FF0062;

// Clip results.
constexpr int NULLREGION = 1;
constexpr int SIMPLEREGION = 2;

// GetDeviceCaps indexes.
constexpr int HORZRES = 8;
constexpr int VERTRES = 10;
constexpr int BITSPIXEL = 12;
constexpr int PLANES = 14;
constexpr int NUMCOLORS = 24;
constexpr int RASTERCAPS = 38;
constexpr int LOGPIXELSX = 88; // the screen's pixels per inch (96 both ways)
constexpr int LOGPIXELSY = 90;
constexpr int SIZEPALETTE = 104;
constexpr int RC_PALETTE = 0x0100;
constexpr int RC_BITBLT = 0x0001;
constexpr int RC_STRETCHBLT = 0x0800;

class CDC {
public:
    CDC() = default;
    // A context that draws into the picture directly (a window's context
    // over the screen picture, or a quick context over any picture).
    explicit CDC(CBitmap* surface) : m_surface(surface) {}
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;
    virtual ~CDC() = default;

    // A memory context: draws nothing until a picture is selected into it.
    bool CreateCompatibleDC(const CDC* other = nullptr);

    // ---- Objects -------------------------------------------------------------
    // Each returns the object that was selected before (null for a memory
    // context's first picture). A null pen, brush or font selects the stock one.
    CPen* SelectObject(CPen* pen);
    CBrush* SelectObject(CBrush* brush);
    CFont* SelectObject(CFont* font);
    CBitmap* SelectObject(CBitmap* bitmap);
    CGdiObject* SelectObject(CGdiObject* object);
    CPen* GetCurrentPen() const { return m_pen; }
    CBrush* GetCurrentBrush() const { return m_brush; }
    CFont* GetCurrentFont() const { return m_font; }
    CBitmap* GetSurface() const { return m_surface; }

    // Palettes: the selected palette resolves palette-relative colours and
    // palette indexes. Realising maps it onto the device and returns the
    // number of entries (on the 16-bit screen nothing needs to change).
    CPalette* SelectPalette(CPalette* palette, bool forceBackground);
    CPalette* GetCurrentPalette() const { return m_palette; }
    int RealizePalette();
    // The colour a colour is drawn as on this context's picture.
    COLORREF GetNearestColor(COLORREF color) const;

    // ---- Attributes ----------------------------------------------------------
    COLORREF SetTextColor(COLORREF color);
    COLORREF GetTextColor() const { return m_textColor; }
    COLORREF SetBkColor(COLORREF color);
    COLORREF GetBkColor() const { return m_bkColor; }
    int SetBkMode(int mode);
    int GetBkMode() const { return m_bkMode; }
    unsigned SetTextAlign(unsigned flags);
    unsigned GetTextAlign() const { return m_textAlign; }

    // ---- Origin and clipping -----------------------------------------------------
    // Logical (0, 0) lands on this picture point (the window system's part).
    void SetDeviceOrigin(POINT origin) { m_origin = origin; }
    POINT GetDeviceOrigin() const { return m_origin; }
    // The area of the picture the context may touch, in picture coordinates
    // (null: the whole picture). Kept apart from the clip rectangle.
    void SetDeviceClip(const RECT* pictureRect);
    // The clip rectangle in logical coordinates (null: none); returns
    // NULLREGION when nothing is left to draw on, else SIMPLEREGION.
    int SelectClipRect(const RECT* rect);
    int IntersectClipRect(const RECT& rect);
    // The logical rectangle drawing can reach.
    int GetClipBox(RECT* out) const;

    // Pushes the whole state (objects, colours, position, clip); RestoreDC(-1)
    // pops the last one, RestoreDC(n) returns to the state SaveDC gave n for.
    int SaveDC();
    bool RestoreDC(int saved);

    // ---- Drawing ---------------------------------------------------------------------
    COLORREF SetPixel(int x, int y, COLORREF color);
    COLORREF GetPixel(int x, int y) const;
    POINT MoveTo(int x, int y);
    POINT GetCurrentPosition() const { return m_position; }
    // A line with the pen from the current position; the end point is left out
    // and becomes the current position.
    bool LineTo(int x, int y);
    bool Polyline(const POINT* points, int count);
    // Outline with the pen, inside with the brush (alternate fill: pixel
    // (x, y) is inside when the point (x, y) is, with left and top edges
    // inside and right and bottom ones outside). A null pen leaves the right
    // and bottom edges of a rectangle unpainted, as the outline would have
    // covered them. Pens wider than 1 pixel put the extra pixels of an even
    // width below and to the right of the line.
    bool Rectangle(int left, int top, int right, int bottom);
    bool Rectangle(const RECT& r) { return Rectangle(r.left, r.top, r.right, r.bottom); }
    bool Polygon(const POINT* points, int count);
    // The ellipse inside the rectangle: pixel (x, y) belongs to it when its
    // offset from the centre, scaled by the half sizes, lies within 1; the
    // pen draws its edge pixels (one wide), the brush the rest.
    bool Ellipse(int left, int top, int right, int bottom);
    void FillRect(const RECT& rect, CBrush* brush);
    void FillSolidRect(const RECT& rect, COLORREF color);
    void FrameRect(const RECT& rect, CBrush* brush);
    // A one-pixel frame: top and left in one colour, bottom and right in another.
    void Draw3dRect(const RECT& rect, COLORREF topLeft, COLORREF bottomRight);
    // Inverts every pixel (the index's bits on 8-bit pictures).
    void InvertRect(const RECT& rect);
    // A dotted frame drawn by inversion: drawing it twice removes it.
    void DrawFocusRect(const RECT& rect);
    // The brush or a fixed colour over a block (PATCOPY, PATINVERT, DSTINVERT,
    // BLACKNESS, WHITENESS).
    bool PatBlt(int x, int y, int width, int height, uint32_t rop);

    // ---- Block copies -----------------------------------------------------------
    // Copies between pictures of either depth, pixel for pixel: 8-bit to 8-bit
    // keeps the indexes when both colour tables agree (else each source colour
    // takes its nearest target index), 8-bit to 16-bit goes through the source
    // colour table, 16-bit to 8-bit takes the nearest index.
    bool BitBlt(int x, int y, int width, int height, const CDC* source, int srcX, int srcY, uint32_t rop);
    // Nearest-pixel scaling: target pixel i takes source pixel
    // (2i + 1) x srcWidth / (2 x width). Negative sizes are refused.
    bool StretchBlt(int x, int y, int width, int height, const CDC* source, int srcX, int srcY,
                    int srcWidth, int srcHeight, uint32_t rop);
    // A plain copy that leaves out source pixels of the key colour.
    bool TransparentBlt(int x, int y, int width, int height, const CDC* source, int srcX, int srcY,
                        int srcWidth, int srcHeight, COLORREF key);

    // ---- Text ------------------------------------------------------------------
    // Text at (x, y) placed by the text alignment; ETO_OPAQUE fills rect with
    // the background colour first, ETO_CLIPPED keeps the text inside rect; in
    // OPAQUE background mode the text's cell is filled with the background
    // colour. dx, when given, holds the advance after each character.
    bool ExtTextOut(int x, int y, unsigned options, const RECT* rect, std::u16string_view text,
                    const int* dx = nullptr);
    bool TextOut(int x, int y, std::u16string_view text) { return ExtTextOut(x, y, 0, nullptr, text); }
    // Lines of text inside a rectangle; "&" marks the next character as a
    // shortcut (underlined) unless DT_NOPREFIX. Returns the text's height;
    // DT_CALCRECT only measures and sets rect's right and bottom.
    int DrawText(std::u16string_view text, RECT* rect, unsigned format);
    SIZE GetTextExtent(std::u16string_view text) const;
    TEXTMETRIC GetTextMetrics() const;

    // ---- Device -----------------------------------------------------------------
    // The screen's capabilities (a 16-bit 240 x 320 screen without palette).
    int GetDeviceCaps(int index) const;

private:
    struct State {
        CPen* pen;
        CBrush* brush;
        CFont* font;
        CPalette* palette;
        COLORREF textColor;
        COLORREF bkColor;
        int bkMode;
        unsigned textAlign;
        POINT position;
        bool hasClip;
        RECT clip;
    };

    CBitmap* m_surface = nullptr;
    CPen* m_pen = GetStockPen(BLACK_PEN);
    CBrush* m_brush = GetStockBrush(WHITE_BRUSH);
    CFont* m_font = nullptr;   // null = the stock font
    CPalette* m_palette = GetDefaultPalette();
    COLORREF m_textColor = RGB(0, 0, 0);
    COLORREF m_bkColor = RGB(255, 255, 255);
    int m_bkMode = OPAQUE;
    unsigned m_textAlign = 0;
    POINT m_position;
    POINT m_origin;
    bool m_hasDeviceClip = false;
    RECT m_deviceClip;
    bool m_hasClip = false;
    RECT m_clip;   // logical
    std::vector<State> m_saved;

public:
    // ---- For the drawing code (gdi_*.cpp) -----------------------------------------
    // The picture area drawing may reach, in picture coordinates.
    RECT DeviceBounds() const;
    // The raw value (index or RGB565) a colour is written as.
    uint32_t ResolveColor(COLORREF color) const;
    const CFont* EffectiveFont() const;
};

// Global screen capabilities reported by GetDeviceCaps (the window system
// sets the size of its screen).
void SetScreenCaps(int width, int height, int bitsPerPixel);
