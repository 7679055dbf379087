/*
 * Keeps 8-bit pictures in memory, loads them from resources or files and copies them to a DC.
 * Loading goes through LoadPacked into CreateFromColors, and drawing ends in Blit. On displays of
 * 16 colours or fewer each picture also gets a twin in the standard colours, which Blit refreshes
 * from the real pixels before copying. SetUpDisplay must run before pictures are made, because the
 * twin is decided at creation, and BuildLowColorMap before such a picture is drawn, or its pixels
 * all map to colour 0.
 */
#include "graphics/offscreen_bitmap.h"

#include "graphics/palette.h"
#include "platform/core/resources.h"

#include <algorithm>
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

// One memory DC serves all pictures, so only one bitmap can be selected at a time; g_savedBitmap
// remembers what GetDC replaced.
CDC g_sharedMemoryDC;
CBitmap* g_savedBitmap = nullptr;
int32_t g_highColorDisplay = 0;
int32_t g_lowColorDisplay = 0;
uint8_t g_lowColorMap[256] = {};
int32_t g_lowColorMapReady = 0;
CPalette* g_lowColorPalette = nullptr;
RGBQUAD g_animPaletteColorTable[256] = {};
CPalette* g_gamePalette = nullptr;

namespace {

constexpr int MAX_PICTURE_SIDE = 4096;
constexpr int FIRST_GAME_ENTRY = 10;  // 0-9 and 246-255 belong to the system
constexpr int LAST_GAME_ENTRY = 245;

uint32_t Le32(const uint8_t* p)
{
    // Built byte by byte, so it works at any alignment and on any host byte order.
    return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
           static_cast<uint32_t>(p[3]) << 24;
}
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | p[1] << 8); }

void GameColors(RGBQUAD out[256])
{
    // The current palette wins; the built-in table stands in until there is one. Palette entries
    // run red, green, blue, while RGBQUAD starts with blue.
    PALETTEENTRY entries[256] = {};
    if (g_gamePalette && g_gamePalette->IsValid())
        g_gamePalette->GetPaletteEntries(0, 256, entries);
    else
        std::memcpy(entries, g_paletteEntries, sizeof entries);
    for (int i = 0; i < 256; ++i)
        out[i] = RGBQUAD{entries[i].peBlue, entries[i].peGreen, entries[i].peRed, 0};
}

} // namespace

// ---- Display set-up ------------------------------------------------------------------

void SetUpDisplay()
{
    // The DC is made once, but the colour depth is read again at each call.
    static bool created = false;
    if (!created) {
        g_sharedMemoryDC.CreateCompatibleDC(nullptr);
        created = true;
    }
    // Planes count as well: 4 planes of 1 bit make 4, a low-colour display. A depth of 8 sets
    // neither flag, and 16 sets the high-colour one.
    const int depth = g_sharedMemoryDC.GetDeviceCaps(BITSPIXEL) * g_sharedMemoryDC.GetDeviceCaps(PLANES);
    g_highColorDisplay = depth > 15;
    g_lowColorDisplay = depth <= 4;
}

void ShutDownDisplay()
{
    // Takes the last picture out of the DC, so that none is still selected while pictures are
    // being destroyed.
    g_sharedMemoryDC.SelectObject(static_cast<CBitmap*>(nullptr));
    g_savedBitmap = nullptr;
    if (g_lowColorDisplay && g_lowColorPalette) {
        delete g_lowColorPalette;
        g_lowColorPalette = nullptr;
    }
}

void ClearSystemPalette(CDC& windowDC)
{
    PALETTEENTRY entries[256];
    GetSystemPaletteEntries(0, 256, entries);
    for (int i = 0; i < 256; ++i)
        if (g_highColorDisplay || (i >= 10 && i <= 235))
            entries[i] = PALETTEENTRY{0, 0, 0, 0};
    CPalette blank;
    blank.CreatePalette(entries, 256);
    CPalette* old = windowDC.SelectPalette(&blank, false);
    windowDC.RealizePalette();
    // The blank palette is local, so it must leave the DC before it is destroyed on return.
    windowDC.SelectPalette(old, false);
}

void RealizeGamePalette(CDC& windowDC, CPalette* palette)
{
    ClearSystemPalette(windowDC);
    CPalette* old = windowDC.SelectPalette(palette, false);
    windowDC.RealizePalette();
    windowDC.SelectPalette(old, false);
    // Does its work only once, and only on a low-colour display; later calls return at once.
    BuildLowColorMap();
}

int32_t ColorDistance(int r, int g, int b, COLORREF color)
{
    const int dr = r - GetRValue(color), dg = g - GetGValue(color), db = b - GetBValue(color);
    // A weighted square distance in which green counts most and blue least. No root is needed, as
    // only the order matters, and the largest value, 9 * 255 * 255 = 585,225, fits easily. A red
    // difference of 10 alone gives 300.
    return 3 * dr * dr + 4 * dg * dg + 2 * db * db;
}

int FindNearestColor(COLORREF color, const StandardColor* table, int n)
{
    int best = 0;
    int32_t bestDistance = INT32_MAX;
    for (int i = 0; i < n; ++i) {
        const int32_t d = ColorDistance(GetRValue(table[i].color), GetGValue(table[i].color),
                                        GetBValue(table[i].color), color);
        // The strict comparison keeps the lower index on a tie. An exact match ends the search,
        // and an empty table gives 0.
        if (d < bestDistance) {
            bestDistance = d;
            best = i;
            if (d == 0)
                break;
        }
    }
    return best;
}

void BuildLowColorMap()
{
    if (g_lowColorMapReady || !g_lowColorDisplay)
        return;
    RGBQUAD colors[256];
    GameColors(colors);
    for (int i = 0; i < 256; ++i)
        g_lowColorMap[i] = static_cast<uint8_t>(FindNearestColor(ColorOf(colors[i]), g_standardSixteenColors, 16));
    // From here on the map stays as built, even if the game palette changes; clearing this flag is
    // what allows a rebuild.
    g_lowColorMapReady = 1;
}

// ---- OffscreenBitmap --------------------------------------------------------------------

OffscreenBitmap::OffscreenBitmap() = default;

OffscreenBitmap::~OffscreenBitmap() { Destroy(); }

bool OffscreenBitmap::CreateFromColors(int width, int height, const RGBQUAD colors[256])
{
    // The old picture goes first, so a failed creation leaves the object empty rather than with
    // its former picture.
    Destroy();
    std::memcpy(m_colors, colors, sizeof m_colors);
    // Both bitmaps are held in locals and moved to the members only once everything has succeeded;
    // on an early return they free themselves.
    auto picture = std::make_unique<CBitmap>();
    if (width < 1 || height < 1 || width > MAX_PICTURE_SIDE || height > MAX_PICTURE_SIDE ||
        !picture->CreateIndexed(width, height, m_colors, true))
        return false;
    if (g_lowColorDisplay) {
        auto twin = std::make_unique<CBitmap>();
        RGBQUAD sixteen[256] = {};
        // Only the first 16 colours are filled, because the low-colour map yields no index above
        // 15.
        for (int i = 0; i < 16; ++i)
            sixteen[i] = QuadOf(g_standardSixteenColors[i].color);
        if (!twin->CreateIndexed(width, height, sixteen, true))
            return false;
        m_twin = std::move(twin);
        m_twinPixels = m_twin->GetBits();
    }
    m_bitmap = std::move(picture);
    m_pixels = m_bitmap->GetBits();
    m_palette = g_gamePalette;
    m_width = width;
    m_height = height;
    return true;
}

int OffscreenBitmap::Create(int width, int height)
{
    RGBQUAD colors[256];
    GameColors(colors);
    return CreateFromColors(width, height, colors) ? 1 : 0;
}

int OffscreenBitmap::CreateWithColors(int width, int height, const RGBQUAD colors[256])
{
    return CreateFromColors(width, height, colors) ? 1 : 0;
}

// Reads an 8-bit picture: an optional 14-byte file header, the info header,
// the colours, and the pixels (after the colours, or for files the image
// size's worth of bytes at the end). Every count is bounded by the buffer it
// fills and by the bytes that are there.
bool OffscreenBitmap::LoadPacked(const uint8_t* data, size_t size, bool pixelsAtEnd)
{
    // The size is tested before the two letters are read, so very short data is never touched.
    size_t at = size >= 14 && data[0] == 'B' && data[1] == 'M' ? 14 : 0;
    // All the fields read below lie in the first 40 bytes of the info header.
    if (size < at + 40)
        return false;
    const uint8_t* h = data + at;
    const uint32_t headerSize = Le32(h);
    const int32_t width = static_cast<int32_t>(Le32(h + 4));
    const int32_t storedHeight = static_cast<int32_t>(Le32(h + 8));
    const uint16_t bits = Le16(h + 14);
    const uint32_t compression = Le32(h + 16);
    const uint32_t imageSize = Le32(h + 20);
    const uint32_t colorsUsed = Le32(h + 32);
    // A header size within the data keeps size - colorsAt from wrapping below. Limiting the stored
    // height here also means that the most negative 32-bit value never reaches the negation.
    if (headerSize < 40 || headerSize > size - at || bits != 8 || compression != 0 || width < 1 ||
        width > MAX_PICTURE_SIDE || storedHeight == 0 || storedHeight < -MAX_PICTURE_SIDE ||
        storedHeight > MAX_PICTURE_SIDE)
        return false;
    const int height = storedHeight < 0 ? -storedHeight : storedHeight;
    const size_t colorsAt = at + headerSize;
    // A resource always carries 256 colours unless it says fewer; a file
    // exactly as many as its count (0 gives none).
    size_t colorCount = pixelsAtEnd ? colorsUsed : (colorsUsed ? colorsUsed : 256);
    // The last term counts the whole 4-byte colours that are present: 103 bytes left allow 25.
    // Colours beyond the count stay black.
    colorCount = std::min<size_t>({colorCount, 256, (size - colorsAt) / 4});
    RGBQUAD colors[256] = {};
    for (size_t i = 0; i < colorCount; ++i) {
        const uint8_t* q = data + colorsAt + 4 * i;
        colors[i] = RGBQUAD{q[0], q[1], q[2], 0};
    }
    if (!CreateFromColors(width, height, colors))
        return false;
    // The pixels are copied as one block, which relies on the stored rows having the same pitch as
    // the bitmap's.
    const size_t buffer = static_cast<size_t>(GetPitch()) * static_cast<size_t>(height);
    const size_t pixelsStart = colorsAt + 4 * colorCount;
    size_t count, from;
    if (pixelsAtEnd) {
        count = std::min<size_t>({imageSize, buffer, size - pixelsStart});
        // Counting back from the end skips any bytes between the colours and the pixels.
        from = size - count;
    } else {
        // A resource may store 0 as its image size; the full buffer is assumed then, still limited
        // by the bytes present.
        count = std::min<size_t>({imageSize ? imageSize : buffer, buffer, size - pixelsStart});
        from = pixelsStart;
    }
    std::memcpy(m_pixels, data + from, count);
    // A positive height means the rows are stored bottom-up, so they are turned over to put the
    // top row first. A negative height is already in that order.
    if (storedHeight > 0)
        ReverseRows();
    return true;
}

void OffscreenBitmap::ReverseRows()
{
    const int pitch = GetPitch();
    std::vector<uint8_t> row(static_cast<size_t>(pitch));
    // Swaps rows from the outside in: of 5 rows, 0 trades with 4 and 1 with 3, and row 2 stays.
    for (int top = 0, bottom = m_height - 1; top < bottom; ++top, --bottom) {
        uint8_t* a = m_pixels + static_cast<size_t>(top) * pitch;
        uint8_t* b = m_pixels + static_cast<size_t>(bottom) * pitch;
        std::memcpy(row.data(), a, row.size());
        std::memcpy(a, b, row.size());
        std::memcpy(b, row.data(), row.size());
    }
}

bool OffscreenBitmap::LoadResource(int id)
{
    // Has to come before the lookup, which could otherwise miss the embedded pictures.
    EnsureEmbeddedResources();
    ResourceData res = FindResourceData("BITMAP", id);
    return res && LoadPacked(res.data, res.size, false);
}

bool OffscreenBitmap::LoadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return false;
    std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // An empty file arrives with size 0 and fails the header check before its pointer is used.
    return LoadPacked(bytes.data(), bytes.size(), true);
}

void OffscreenBitmap::CopyPixelsIn(int rowBytes, int rows, const uint8_t* source)
{
    if (!m_pixels || !source || rowBytes <= 0)
        return;
    // The source advances by rowBytes even where less is copied: rows of 100 bytes going into an
    // 80-pixel picture copy 80 and step 100.
    const int n = std::min(rowBytes, m_width), count = std::min(rows, m_height);
    for (int r = 0; r < count; ++r)
        std::memcpy(m_pixels + static_cast<size_t>(r) * GetPitch(), source + static_cast<size_t>(r) * rowBytes,
                    static_cast<size_t>(n));
}

void OffscreenBitmap::Destroy()
{
    // Open locks are given back while the bitmap still exists, as Unlock needs it.
    while (m_lockCount > 0)
        Unlock();
    // A bitmap must not be destroyed while the shared DC has it selected.
    if (m_bitmap && g_sharedMemoryDC.GetSurface() == m_bitmap.get())
        g_sharedMemoryDC.SelectObject(g_savedBitmap);
    m_bitmap.reset();
    m_twin.reset();
    m_pixels = m_twinPixels = nullptr;
    m_width = m_height = 0;
}

uint8_t* OffscreenBitmap::Lock()
{
    if (!m_bitmap)
        return nullptr;
    ++m_lockCount;
    return m_bitmap->Lock();
}

void OffscreenBitmap::Unlock()
{
    // An Unlock without a matching Lock is ignored, so the count never drops below zero.
    if (m_lockCount <= 0)
        return;
    --m_lockCount;
    if (m_bitmap)
        m_bitmap->Unlock();
}

CDC* OffscreenBitmap::GetDC()
{
    if (!m_bitmap)
        return nullptr;
    // There is a single saved slot, so release this DC before calling GetDC on any picture; a
    // second call would overwrite the bitmap to be restored.
    g_savedBitmap = g_sharedMemoryDC.SelectObject(m_bitmap.get());
    return &g_sharedMemoryDC;
}

void OffscreenBitmap::ReleaseDC(CDC* dc)
{
    // Any other DC, null included, is ignored.
    if (dc == &g_sharedMemoryDC)
        g_sharedMemoryDC.SelectObject(g_savedBitmap);
}

CPalette* OffscreenBitmap::BuildPalette(uint8_t flags, bool full)
{
    PALETTEENTRY entries[256];
    // Starts from the system's colours, so the entries skipped below keep them. The full form and
    // high-colour displays replace all 256, others just 10 to 245. The flags apply only when full
    // is false.
    GetSystemPaletteEntries(0, 256, entries);
    for (int i = 0; i < 256; ++i) {
        if (full || g_highColorDisplay || (i >= FIRST_GAME_ENTRY && i <= LAST_GAME_ENTRY))
            entries[i] = PALETTEENTRY{m_colors[i].rgbRed, m_colors[i].rgbGreen, m_colors[i].rgbBlue,
                                      full ? uint8_t{0} : flags};
    }
    auto* palette = new CPalette;
    palette->CreatePalette(entries, 256);
    // The caller owns the new palette.
    return palette;
}

CPalette* OffscreenBitmap::CreatePalette() { return BuildPalette(0, false); }

CPalette* OffscreenBitmap::CreateAnimatedPalette()
{
    // Keeps the starting colours for the animation code; PC_RESERVED marks the entries as ones
    // that AnimatePalette may change.
    std::memcpy(g_animPaletteColorTable, m_colors, sizeof g_animPaletteColorTable);
    return BuildPalette(PC_RESERVED, false);
}

CPalette* OffscreenBitmap::CreateFullPalette() { return BuildPalette(0, true); }

void OffscreenBitmap::ConvertRectToLowColor(int left, int top, int right, int bottom)
{
    if (!m_twinPixels || !m_pixels)
        return;
    // The rectangle is cut to the picture; one that lies wholly outside leaves nothing to loop
    // over.
    left = std::max(left, 0), top = std::max(top, 0);
    right = std::min(right, m_width), bottom = std::min(bottom, m_height);
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            const size_t i = static_cast<size_t>(y) * GetPitch() + static_cast<size_t>(x);
            m_twinPixels[i] = g_lowColorMap[m_pixels[i]];
        }
}

int OffscreenBitmap::Blit(CDC& dc, const RECT& source, const RECT& destination, bool stretch)
{
    if (!m_bitmap)
        return 0;
    CPalette* old = nullptr;
    // The palette is selected and realized before the copy, so that the picture's indices show the
    // game's colours on a palette display.
    if (g_gamePalette) {
        old = dc.SelectPalette(g_gamePalette, false);
        dc.RealizePalette();
    }
    CBitmap* picture = m_bitmap.get();
    if (g_lowColorDisplay && m_twin) {
        // Only the source area is converted, so the rest of the twin may be out of date between
        // draws.
        ConvertRectToLowColor(source.left, source.top, source.right, source.bottom);
        picture = m_twin.get();
    }
    // Kept in a local rather than in g_savedBitmap, so a Blit made while GetDC's result is in use
    // puts that bitmap back and leaves its saved one alone.
    CBitmap* previous = g_sharedMemoryDC.SelectObject(picture);
    bool ok;
    if (stretch)
        ok = dc.StretchBlt(destination.left, destination.top, destination.Width(), destination.Height(),
                           &g_sharedMemoryDC, source.left, source.top, source.Width(), source.Height(), SRCCOPY);
    else
        ok = dc.BitBlt(destination.left, destination.top, destination.Width(), destination.Height(),
                       &g_sharedMemoryDC, source.left, source.top, SRCCOPY);
    g_sharedMemoryDC.SelectObject(previous);
    if (g_gamePalette)
        dc.SelectPalette(old, false);
    return ok ? 1 : 0;
}

int OffscreenBitmap::Draw(CDC& dc, int x, int y, int w, int h, int srcX, int srcY)
{
    return Blit(dc, RECT{srcX, srcY, srcX + w, srcY + h}, RECT{x, y, x + w, y + h}, false);
}

int OffscreenBitmap::DrawAt(CDC& dc, int x, int y) { return Draw(dc, x, y, m_width, m_height, 0, 0); }

int OffscreenBitmap::StretchDraw(CDC& dc, int x, int y, int w, int h, int srcX, int srcY, int srcW, int srcH)
{
    return Blit(dc, RECT{srcX, srcY, srcX + srcW, srcY + srcH}, RECT{x, y, x + w, y + h}, true);
}

int OffscreenBitmap::StretchDrawRect(CDC& dc, const RECT& source, const RECT& destination)
{
    return Blit(dc, source, destination, true);
}

void OffscreenBitmap::SetColorTableFromPalette(CPalette*)
{
    if (CDC* dc = GetDC())
        ReleaseDC(dc);
}

void OffscreenBitmap::SetColorTableFromAppPalette() { SetColorTableFromPalette(nullptr); }
void OffscreenBitmap::UpdateLowColorTable() { SetColorTableFromPalette(nullptr); }

void CreateGamePalettes(CPalette** palette, CPalette** plainPalette)
{
    OffscreenBitmap source;
    // The picture is needed only for its colours and goes away on return. If it cannot be loaded,
    // both palettes and g_gamePalette stay as they were.
    if (!source.LoadResource(135))
        return;
    // A palette that already exists is kept, so a repeated call neither replaces nor leaks it.
    if (!*palette)
        *palette = source.CreateAnimatedPalette();
    if (!*plainPalette)
        *plainPalette = source.CreatePalette();
    // Shares the caller's pointer without owning it, so the palette must outlive its use here.
    g_gamePalette = *palette;
}
