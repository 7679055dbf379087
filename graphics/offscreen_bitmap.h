#pragma once
// The program's one kind of off-screen picture: an 8-bit picture with a
// 256-colour table whose pixels are written directly (the blitter, the
// renderer, the window painters) and copied to windows with a block copy.
// All of them share one memory device context made by the display set-up,
// which also classifies the screen: high colour (more than 15 bits per
// pixel), palette (5-15) or low colour (4 or fewer), where every picture
// gets a 16-colour twin.

#include "platform/gdi/dc.h"
#include "platform/gdi/gdi_objects.h"

#include <cstdint>
#include <memory>
#include <string>

extern CDC g_sharedMemoryDC;
extern CBitmap* g_savedBitmap;
extern int32_t g_highColorDisplay;
extern int32_t g_lowColorDisplay;
extern uint8_t g_lowColorMap[256];
extern int32_t g_lowColorMapReady;
extern CPalette* g_lowColorPalette;
struct StandardColor {
    int32_t index;
    COLORREF color;
};
extern const StandardColor g_standardSixteenColors[16];
extern RGBQUAD g_animPaletteColorTable[256];
// The game palette new pictures take their colours from (set by
// CreateGamePalettes); without one, g_paletteEntries.
extern CPalette* g_gamePalette;

void SetUpDisplay();
void ShutDownDisplay();
// Clears the system palette, realises the palette in the window's context
// and restores the previous one, then builds the low-colour map.
void RealizeGamePalette(CDC& windowDC, CPalette* palette);
void ClearSystemPalette(CDC& windowDC);
void BuildLowColorMap();
// 3 dr^2 + 4 dg^2 + 2 db^2.
int32_t ColorDistance(int r, int g, int b, COLORREF color);
// The index of the nearest colour (first of equal distances; stops at 0).
int FindNearestColor(COLORREF color, const StandardColor* table, int n);

class OffscreenBitmap {
public:
    OffscreenBitmap();
    ~OffscreenBitmap();
    OffscreenBitmap(const OffscreenBitmap&) = delete;
    OffscreenBitmap& operator=(const OffscreenBitmap&) = delete;

    // A new top-down picture of the game palette's colours (any old one is
    // released first); 0 when it cannot be made.
    int Create(int width, int height);
    int CreateWithColors(int width, int height, const RGBQUAD colors[256]);
    // Bitmap resource id (an 8-bit packed picture), rows turned top-down.
    bool LoadResource(int id);
    // A bitmap file: with or without its 14-byte file header. The colour
    // count and image size of its header are bounded by the picture's own
    // buffers (256 colours, pitch x height bytes) and by the file.
    bool LoadFile(const std::string& path);
    // Copies min(rowBytes, width) bytes of each of min(rows, height) rows.
    void CopyPixelsIn(int rowBytes, int rows, const uint8_t* source);
    void Destroy();

    uint8_t* Lock();
    void Unlock();
    int GetLockCount() const { return m_lockCount; }
    // Selects the picture into the shared memory context and returns it;
    // ReleaseDC selects the previous picture back. Not nestable.
    CDC* GetDC();
    void ReleaseDC(CDC* dc);

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    int GetPitch() const { return (m_width + 3) & ~3; }
    const RGBQUAD* GetColorTable() const { return m_colors; }
    bool HasPicture() const { return m_bitmap != nullptr; }
    CBitmap* GetBitmap() { return m_bitmap.get(); }

    // New palettes: entries 10-245 from the colour table, 0-9 and 246-255
    // from the system palette (all 256 from the table on a high-colour
    // screen); the animated form flags them reserved and keeps a copy of the
    // table in g_animPaletteColorTable; the full form takes all 256.
    CPalette* CreatePalette();
    CPalette* CreateAnimatedPalette();
    CPalette* CreateFullPalette();

    // Block copies to a device context with the game palette selected and
    // realised there (and restored afterwards); 0 without a picture.
    int Draw(CDC& dc, int x, int y, int w, int h, int srcX, int srcY);
    int DrawAt(CDC& dc, int x, int y);
    int StretchDraw(CDC& dc, int x, int y, int w, int h, int srcX, int srcY, int srcW, int srcH);
    int StretchDrawRect(CDC& dc, const RECT& source, const RECT& destination);
    // Low-colour screens: maps the rectangle into the twin.
    void ConvertRectToLowColor(int left, int top, int right, int bottom);

    // Colour table and palette calls kept for their callers: every picture
    // already carries the game palette's colours, which never change, so
    // these only select the picture in and out or do nothing.
    void SetColorTableFromPalette(CPalette* palette);
    void SetColorTableFromAppPalette();
    void UpdateLowColorTable();
    void SetPalette(CPalette*) {}
    void UseAppPalette() {}
    void UseAlternatePalette() {}

private:
    bool CreateFromColors(int width, int height, const RGBQUAD colors[256]);
    bool LoadPacked(const uint8_t* data, size_t size, bool pixelsAtEnd);
    void ReverseRows();
    CPalette* BuildPalette(uint8_t flags, bool full);
    int Blit(CDC& dc, const RECT& source, const RECT& destination, bool stretch);

    RGBQUAD m_colors[256] = {};
    std::unique_ptr<CBitmap> m_bitmap;
    std::unique_ptr<CBitmap> m_twin;
    CPalette* m_palette = nullptr;
    int m_width = 0;
    int m_height = 0;
    int m_lockCount = 0;
    uint8_t* m_pixels = nullptr;
    uint8_t* m_twinPixels = nullptr;
};

// Start-up: loads bitmap resource 135 and makes the game palette (animated)
// and the plain palette unless they are set already.
void CreateGamePalettes(CPalette** palette, CPalette** plainPalette);
