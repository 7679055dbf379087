/*
 * Stores and edits the pictures, pens, brushes and palettes that a device context draws with, and
 * supplies shared stock ones. Picture creation runs through Allocate, which empties the old
 * picture, checks the size and sets the row layout; pixel access then goes through Row, which
 * hides whether rows are stored top-down or bottom-up. Colour table changes raise a version number
 * that mapping caches can compare. Palette edits clip to the entries that exist and report how
 * many they touched. The nearest-colour searches share one distance measure, so tables of either
 * entry type are matched alike.
 */
#include "platform/gdi/gdi_objects.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace {

// Largest picture side accepted; keeps every size computation far from overflow.
constexpr int MAX_PICTURE_SIDE = 16384;

// The 20 fixed colours of a 256-colour system palette: 0-9 then 246-255.
constexpr COLORREF g_staticColors[20] = {
    RGB(0, 0, 0),       RGB(128, 0, 0),     RGB(0, 128, 0),     RGB(128, 128, 0),   RGB(0, 0, 128),
    RGB(128, 0, 128),   RGB(0, 128, 128),   RGB(192, 192, 192), RGB(192, 220, 192), RGB(166, 202, 240),
    RGB(255, 251, 240), RGB(160, 160, 164), RGB(128, 128, 128), RGB(255, 0, 0),     RGB(0, 255, 0),
    RGB(255, 255, 0),   RGB(0, 0, 255),     RGB(255, 0, 255),   RGB(0, 255, 255),   RGB(255, 255, 255),
};

// The largest result is 3 * 255 * 255 = 195075, far inside the range of int.
int SquaredDistance(COLORREF a, int r, int g, int b)
{
    int dr = int(GetRValue(a)) - r, dg = int(GetGValue(a)) - g, db = int(GetBValue(a)) - b;
    return dr * dr + dg * dg + db * db;
}

}  // namespace

// ---- CBitmap -----------------------------------------------------------------------

CBitmap::CBitmap(CBitmap&& other) noexcept { *this = std::move(other); }

// Takes over the pixels along with the lock count and leaves the source as an empty picture that
// IsValid rejects. The colour table is a plain array, so it is copied rather than moved.
CBitmap& CBitmap::operator=(CBitmap&& other) noexcept
{
    if (this != &other) {
        m_pixels = std::move(other.m_pixels);
        std::memcpy(m_colors, other.m_colors, sizeof m_colors);
        m_width = other.m_width;
        m_height = other.m_height;
        m_pitch = other.m_pitch;
        m_bitsPerPixel = other.m_bitsPerPixel;
        m_topDown = other.m_topDown;
        m_lockCount = other.m_lockCount;
        m_colorVersion = other.m_colorVersion + 1;
        other.m_pixels.clear();
        other.m_width = other.m_height = other.m_pitch = other.m_bitsPerPixel = other.m_lockCount = 0;
    }
    return *this;
}

CBitmap::~CBitmap() = default;

// Deletes the old picture before checking the size, so a refused size leaves the object empty. The
// bits per pixel come from the callers in this class, 8 or 16, and are not checked.
bool CBitmap::Allocate(int width, int height, int bitsPerPixel, bool topDown)
{
    DeleteObject();
    if (width < 1 || height < 1 || width > MAX_PICTURE_SIDE || height > MAX_PICTURE_SIDE) {
        return false;
    }
    int rowBytes = width * (bitsPerPixel / 8);
    // Rounds up to a multiple of 4: a row of 5 pixels takes 8 bytes at 8 bits, and 12 bytes at 16
    // bits.
    m_pitch = (rowBytes + 3) & ~3;
    m_pixels.assign(size_t(m_pitch) * size_t(height), 0);
    m_width = width;
    m_height = height;
    m_bitsPerPixel = bitsPerPixel;
    m_topDown = topDown;
    ++m_colorVersion;
    return true;
}

bool CBitmap::CreateIndexed(int width, int height, const RGBQUAD* colors, bool topDown)
{
    if (!Allocate(width, height, 8, topDown)) {
        return false;
    }
    if (colors) {
        std::memcpy(m_colors, colors, sizeof m_colors);
    } else {
        std::fill(std::begin(m_colors), std::end(m_colors), RGBQUAD{});
    }
    return true;
}

bool CBitmap::CreateRgb565(int width, int height) { return Allocate(width, height, 16, true); }

bool CBitmap::CreateCopy(const CBitmap& other)
{
    // Allocate would wipe the pixels about to be copied, so copying a picture onto itself stops
    // here.
    if (&other == this) {
        return IsValid();
    }
    if (!other.IsValid()) {
        DeleteObject();
        return false;
    }
    if (!Allocate(other.m_width, other.m_height, other.m_bitsPerPixel, other.m_topDown)) {
        return false;
    }
    // Size, depth and row order now agree, so the pitch does too and the memory can be copied as
    // one block without going row by row.
    m_pixels = other.m_pixels;
    std::copy(std::begin(other.m_colors), std::end(other.m_colors), m_colors);
    return true;
}

// Also forgets outstanding locks; pointers obtained from Lock, Row or GetBits are no longer valid.
// The colour table and its version stay as they are.
void CBitmap::DeleteObject()
{
    m_pixels.clear();
    m_pixels.shrink_to_fit();
    m_width = m_height = m_pitch = m_bitsPerPixel = 0;
    m_lockCount = 0;
}

uint8_t* CBitmap::Row(int y)
{
    assert(y >= 0 && y < m_height);
    // In a bottom-up picture of height 10, row 0 at the top is stored as row 9.
    int stored = m_topDown ? y : m_height - 1 - y;
    return m_pixels.data() + size_t(stored) * size_t(m_pitch);
}

const uint8_t* CBitmap::Row(int y) const { return const_cast<CBitmap*>(this)->Row(y); }

// The count is bookkeeping only and blocks nothing. Without pixels it is not raised, so a null
// result needs no Unlock.
uint8_t* CBitmap::Lock()
{
    if (m_pixels.empty()) {
        return nullptr;
    }
    ++m_lockCount;
    return m_pixels.data();
}

void CBitmap::Unlock()
{
    // Surplus calls are ignored, so the count cannot go below 0.
    if (m_lockCount > 0) {
        --m_lockCount;
    }
}

void CBitmap::SetColorTable(int first, int count, const RGBQUAD* colors)
{
    for (int i = 0; i < count; ++i) {
        // Each index is checked by itself and the source keeps step: with first -2, colors[2]
        // lands in entry 0. The sum first + count must itself fit an int.
        if (first + i >= 0 && first + i < 256) {
            m_colors[first + i] = colors[i];
        }
    }
    // Raised even when every entry was clipped away, which costs a cache a needless rebuild but
    // never leaves it stale.
    ++m_colorVersion;
}

uint32_t CBitmap::GetPixelValue(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        return 0;
    }
    const uint8_t* row = Row(y);
    if (m_bitsPerPixel == 8) {
        return row[x];
    }
    uint16_t v;
    // Copied bytewise, so the 16-bit value is read without any assumption about the alignment or
    // type of the byte buffer.
    std::memcpy(&v, row + 2 * x, 2);
    return v;
}

// Positions outside the picture are ignored. The value is cut to the pixel's size, so 0x1FF
// written to an 8-bit picture is stored as 0xFF.
void CBitmap::SetPixelValue(int x, int y, uint32_t value)
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        return;
    }
    uint8_t* row = Row(y);
    if (m_bitsPerPixel == 8) {
        row[x] = uint8_t(value);
    } else {
        uint16_t v = uint16_t(value);
        std::memcpy(row + 2 * x, &v, 2);
    }
}

COLORREF CBitmap::GetPixelColor(int x, int y) const
{
    // Checked here as well because GetPixelValue answers 0 outside, which could not be told from a
    // real pixel of value 0.
    if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
        return CLR_INVALID;
    }
    uint32_t v = GetPixelValue(x, y);
    return m_bitsPerPixel == 8 ? ColorOf(m_colors[v]) : Rgb565ToColor(uint16_t(v));
}

// ---- Pens, brushes, palettes ------------------------------------------------------------

bool CPen::CreatePen(int style, int width, COLORREF color)
{
    // Unknown styles turn into solid ones, so creation cannot fail. Only solid pens keep the width
    // asked for.
    m_style = (style == PS_DASH || style == PS_DOT || style == PS_NULL) ? style : PS_SOLID;
    m_width = (m_style == PS_SOLID) ? std::max(width, 1) : 1;
    m_color = color;
    m_valid = true;
    return true;
}

bool CBrush::CreateSolidBrush(COLORREF color)
{
    m_color = color;
    m_hollow = false;
    m_valid = true;
    return true;
}

bool CBrush::CreateHollowBrush()
{
    m_color = 0;
    m_hollow = true;
    m_valid = true;
    return true;
}

bool CPalette::CreatePalette(const PALETTEENTRY* entries, int count)
{
    // Bad arguments leave the existing entries untouched, unlike a failed picture creation, which
    // empties the picture.
    if (!entries || count < 1 || count > 256) {
        return false;
    }
    m_entries.assign(entries, entries + count);
    return true;
}

int CPalette::GetPaletteEntries(int first, int count, PALETTEENTRY* out) const
{
    int n = 0;
    for (int i = first; i < first + count && i < GetEntryCount(); ++i) {
        if (i >= 0) {
            // The output is packed from its start, so it does not line up with the request when
            // first is negative: first -2 and count 5 put entries 0, 1 and 2 into out[0] to out[2]
            // and return 3.
            out[n++] = m_entries[size_t(i)];
        }
    }
    return n;
}

// Changes existing entries and never grows the palette. Here the source index does follow the
// request: with first -2, entries[2] goes into entry 0.
int CPalette::SetPaletteEntries(int first, int count, const PALETTEENTRY* entries)
{
    int n = 0;
    for (int i = 0; i < count; ++i) {
        int at = first + i;
        if (at >= 0 && at < GetEntryCount()) {
            m_entries[size_t(at)] = entries[i];
            ++n;
        }
    }
    return n;
}

int CPalette::AnimatePalette(int first, int count, const PALETTEENTRY* entries)
{
    int n = 0;
    for (int i = 0; i < count; ++i) {
        int at = first + i;
        if (at >= 0 && at < GetEntryCount() && (m_entries[size_t(at)].peFlags & PC_RESERVED)) {
            m_entries[size_t(at)] = entries[i];
            // The new entry may come without the flag; setting it again keeps the entry open to
            // the next animation step.
            m_entries[size_t(at)].peFlags |= PC_RESERVED;
            ++n;
        }
    }
    return n;
}

// Gives -1 for an empty palette, so the result has to be checked before it is used as an index.
int CPalette::GetNearestPaletteIndex(COLORREF color) const
{
    return FindNearestEntry(color, m_entries.data(), GetEntryCount());
}

int FindNearestQuad(COLORREF color, const RGBQUAD* table, int n)
{
    int best = -1, bestDistance = 0;
    for (int i = 0; i < n; ++i) {
        int d = SquaredDistance(color, table[i].rgbRed, table[i].rgbGreen, table[i].rgbBlue);
        // The first entry is taken whatever its distance; after that only a strictly smaller
        // distance replaces it, which settles ties in favour of the lower index.
        if (best < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
            if (d == 0) {
                break;
            }
        }
    }
    return best;
}

// Same search as FindNearestQuad for the other entry layout. The flags of an entry play no part,
// so reserved entries can be chosen too.
int FindNearestEntry(COLORREF color, const PALETTEENTRY* table, int n)
{
    int best = -1, bestDistance = 0;
    for (int i = 0; i < n; ++i) {
        int d = SquaredDistance(color, table[i].peRed, table[i].peGreen, table[i].peBlue);
        if (best < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
            if (d == 0) {
                break;
            }
        }
    }
    return best;
}

// ---- Stock objects ---------------------------------------------------------------------------

CPen* GetStockPen(int id)
{
    static CPen white(PS_SOLID, 1, RGB(255, 255, 255));
    static CPen black(PS_SOLID, 1, RGB(0, 0, 0));
    static CPen none(PS_NULL, 1, 0);
    switch (id) {
    case WHITE_PEN: return &white;
    case NULL_PEN: return &none;
    default: return &black;
    }
}

CBrush* GetStockBrush(int id)
{
    // The order must follow the ids WHITE_BRUSH to BLACK_BRUSH, 0 to 4, which index the array
    // directly. Ids outside that range, apart from NULL_BRUSH, fall back to white.
    static CBrush brushes[5] = {CBrush(RGB(255, 255, 255)), CBrush(RGB(192, 192, 192)), CBrush(RGB(128, 128, 128)),
                                CBrush(RGB(64, 64, 64)), CBrush(RGB(0, 0, 0))};
    static CBrush hollow = [] {
        CBrush b;
        b.CreateHollowBrush();
        return b;
    }();
    if (id == NULL_BRUSH) {
        return &hollow;
    }
    return &brushes[(id >= WHITE_BRUSH && id <= BLACK_BRUSH) ? id : WHITE_BRUSH];
}

// Built once and then shared, so an edit through the returned pointer is seen by every later
// caller.
CPalette* GetDefaultPalette()
{
    static CPalette palette = [] {
        PALETTEENTRY entries[20];
        for (int i = 0; i < 20; ++i) {
            entries[i] = EntryOf(g_staticColors[i]);
        }
        CPalette p;
        p.CreatePalette(entries, 20);
        return p;
    }();
    return &palette;
}

// Writes count entries whatever the range, so out needs room for all of them and stays aligned
// with the request.
void GetSystemPaletteEntries(int first, int count, PALETTEENTRY* out)
{
    for (int i = 0; i < count; ++i) {
        int at = first + i;
        PALETTEENTRY e;
        if (at >= 0 && at < 10) {
            e = EntryOf(g_staticColors[at]);
        } else if (at >= 246 && at < 256) {
            // Maps the upper block onto the second half of the table: 246 becomes 10 and 255
            // becomes 19.
            e = EntryOf(g_staticColors[at - 236]);
        }
        out[i] = e;
    }
}
