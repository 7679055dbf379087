// Block copies between pictures of either depth.
#include "platform/gdi/dc.h"

#include "platform/gdi/convert.h"
#include "platform/gdi/dc_raster.h"

#include <cstring>
#include <vector>

namespace {

// Turns source pixel values into target pixel values.
class CPixelMapper {
public:
    // One of three routes is fixed here from the two depths. An indexed source gets a 256-entry
    // table holding target indexes or RGB565 values, two 16-bit pictures need no change at all,
    // and a 16-bit source with an indexed target leaves the table unused and searches inside Map.
    CPixelMapper(const CBitmap& source, const CBitmap& target) : m_source(source), m_target(target)
    {
        if (source.IsIndexed()) {
            const RGBQUAD* from = source.GetColorTable();
            if (target.IsIndexed()) {
                const RGBQUAD* to = target.GetColorTable();
                // The tables must match entry for entry in the same order. The same colours in
                // another order are no identity and go through the nearest search.
                m_identity = std::memcmp(from, to, 256 * sizeof(RGBQUAD)) == 0;
                for (int i = 0; i < 256; ++i) {
                    m_table[i] = m_identity ? uint16_t(i) : uint16_t(FindNearestQuad(ColorOf(from[i]), to, 256));
                }
            } else {
                BuildRgb565Table(from, 256, m_table);
            }
        } else {
            m_identity = !target.IsIndexed();
        }
    }

    // True when raw values can be moved unchanged, which lets CopyBlock copy whole rows as bytes.
    bool Identity() const { return m_identity; }
    // Holds useful values only when the source is indexed; for a 16-bit source it stays all zero.
    const uint16_t* Table() const { return m_table; }

    uint32_t Map(uint32_t value)
    {
        if (m_source.IsIndexed()) {
            return m_table[value & 0xFF];
        }
        if (m_identity) {
            return value;
        }
        // RGB565 to an index: the nearest colour, remembered per value.
        if (m_nearest.empty()) {
            // One slot for each RGB565 value, allocated on first need so that other depth pairs
            // don't pay for it. -1 means not searched yet, which no index from 0 to 255 can be
            // mistaken for.
            m_nearest.assign(65536, -1);
        }
        int16_t& slot = m_nearest[value & 0xFFFF];
        if (slot < 0) {
            slot = int16_t(FindNearestQuad(Rgb565ToColor(uint16_t(value)), m_target.GetColorTable(), 256));
        }
        return uint32_t(slot);
    }

private:
    const CBitmap& m_source;
    const CBitmap& m_target;
    bool m_identity = false;
    uint16_t m_table[256] = {};
    std::vector<int16_t> m_nearest;
};

// Operations that read the source; StretchBlt hands the rest to PatBlt.
bool IsSourceRop(uint32_t rop)
{
    return rop == SRCCOPY || rop == SRCPAINT || rop == SRCAND || rop == SRCINVERT || rop == NOTSRCCOPY;
}

// Works on values already in the target's form. The mask matters for NOTSRCCOPY: on an 8-bit
// target, source 0x12 inverts to 0xFFFFFFED and is cut to 0xED.
uint32_t Combine(uint32_t rop, uint32_t dst, uint32_t src, uint32_t allBits)
{
    switch (rop) {
    case SRCPAINT: return dst | src;
    case SRCAND: return dst & src;
    case SRCINVERT: return dst ^ src;
    case NOTSRCCOPY: return ~src & allBits;
    default: return src;
    }
}

struct BlockCopy {
    // Kept unclipped, because scaling is computed from the full block; a clipped edge must not
    // shift which source pixels are taken.
    RECT target;        // picture coordinates of the target
    int srcX, srcY;     // picture coordinates of the source block
    int srcWidth, srcHeight;
    uint32_t rop;
    bool keyed;
    uint32_t key;       // raw source value left out when keyed
};

// Clips the target block, works out the source column for each visible target column once, then
// takes the fastest route that fits each row. Source positions outside the source picture leave
// their target pixels untouched.
void CopyBlock(CRaster& raster, const CBitmap& original, const BlockCopy& b)
{
    const CBitmap& target = *raster.Picture();
    // A copy within one picture reads from a snapshot, so that overlapping
    // blocks (scrolling) move intact.
    CBitmap snapshot;
    if (&original == &target) {
        snapshot.CreateCopy(original);
    }
    // The mapper keeps a reference to this picture, so the snapshot has to live until the copy
    // ends.
    const CBitmap& source = (&original == &target) ? snapshot : original;
    CPixelMapper mapper(source, target);
    RECT clip;
    if (!IntersectRect(&clip, b.target, raster.Bounds())) {
        return;
    }
    int width = b.target.right - b.target.left, height = b.target.bottom - b.target.top;
    bool sameSize = width == b.srcWidth && height == b.srcHeight;
    uint32_t allBits = raster.AllBits();
    // The clip is not empty here, so front() and back() below are valid.
    std::vector<int> columns(size_t(clip.right - clip.left));
    for (int x = clip.left; x < clip.right; ++x) {
        int i = x - b.target.left;
        // Samples at the middle of each target pixel. Widening 2 to 4 gives columns 0, 0, 1, 1;
        // shrinking 4 to 2 gives 1 and 3. The 64-bit product keeps large sizes from overflowing.
        columns[size_t(x - clip.left)] =
            b.srcX + (sameSize ? i : int((int64_t(2 * i + 1) * b.srcWidth) / (2 * int64_t(width))));
    }
    for (int y = clip.top; y < clip.bottom; ++y) {
        int j = y - b.target.top;
        int sy = b.srcY + (sameSize ? j : int((int64_t(2 * j + 1) * b.srcHeight) / (2 * int64_t(height))));
        if (sy < 0 || sy >= source.GetHeight()) {
            continue;
        }
        int firstX = clip.left;
        // Fast paths of the plain copy inside the source.
        if (sameSize && b.rop == SRCCOPY && !b.keyed && columns.front() >= 0 &&
            columns.back() < source.GetWidth()) {
            const uint8_t* src = source.Row(sy);
            uint8_t* dst = raster.Picture()->Row(y);
            int count = clip.right - clip.left;
            int sx = columns.front();
            if (mapper.Identity()) {
                int bytes = target.GetBitsPerPixel() / 8;
                // Offsets are in bytes: with firstX 10, a 16-bit row starts at byte 20.
                std::memmove(dst + firstX * bytes, src + sx * bytes, size_t(count * bytes));
                continue;
            }
            if (source.IsIndexed() && !target.IsIndexed()) {
                uint16_t* out = reinterpret_cast<uint16_t*>(dst) + firstX;
                ConvertRowToRgb565(src + sx, out, count, mapper.Table());
                continue;
            }
        }
        // Scaled plain copies of 8-bit sources inside the source, by rows.
        if (b.rop == SRCCOPY && !b.keyed && source.IsIndexed() && columns.front() >= 0 &&
            columns.back() < source.GetWidth()) {
            const uint8_t* src = source.Row(sy);
            uint8_t* dst = raster.Picture()->Row(y);
            const uint16_t* table = mapper.Table();
            const int* column = columns.data();
            int count = clip.right - clip.left;
            if (target.IsIndexed()) {
                for (int i = 0; i < count; ++i) {
                    dst[clip.left + i] = uint8_t(table[src[column[i]]]);
                }
            } else {
                uint16_t* out = reinterpret_cast<uint16_t*>(dst) + clip.left;
                for (int i = 0; i < count; ++i) {
                    out[i] = table[src[column[i]]];
                }
            }
            continue;
        }
        // The general route, for the other raster operations, keyed copies, scaled or
        // depth-reducing copies from 16-bit sources, and blocks reaching past the source's sides.
        // Hence the column test on each pixel.
        for (int x = clip.left; x < clip.right; ++x) {
            int sx = columns[size_t(x - clip.left)];
            if (sx < 0 || sx >= source.GetWidth()) {
                continue;
            }
            uint32_t raw = source.GetPixelValue(sx, sy);
            // The key is compared before mapping, because it is in the source's own pixel form.
            if (b.keyed && raw == b.key) {
                continue;
            }
            uint32_t value = mapper.Map(raw);
            if (b.rop != SRCCOPY) {
                value = Combine(b.rop, raster.Picture()->GetPixelValue(x, y), value, allBits);
            }
            raster.Picture()->SetPixelValue(x, y, value);
        }
    }
}

}  // namespace

bool CDC::StretchBlt(int x, int y, int width, int height, const CDC* source, int srcX, int srcY, int srcWidth,
                     int srcHeight, uint32_t rop)
{
    // Tested before the source is, so a pattern operation works with a null source.
    if (!IsSourceRop(rop)) {
        return PatBlt(x, y, width, height, rop);
    }
    if (!source || !source->GetSurface() || !source->GetSurface()->IsValid() || width < 0 || height < 0 ||
        srcWidth < 0 || srcHeight < 0) {
        return false;
    }
    CRaster raster(*this);
    // Having nothing to draw, or no usable target, counts as success; only bad arguments return
    // false.
    if (!raster || width == 0 || height == 0 || srcWidth == 0 || srcHeight == 0) {
        return true;
    }
    POINT so = source->GetDeviceOrigin();
    // Both blocks move from logical to picture coordinates, each by its own context's origin: x 10
    // with origin 20 and width 5 covers columns 30 to 34.
    BlockCopy b{RECT{x + m_origin.x, y + m_origin.y, x + width + m_origin.x, y + height + m_origin.y},
                srcX + so.x, srcY + so.y, srcWidth, srcHeight, rop, false, 0};
    CopyBlock(raster, *source->GetSurface(), b);
    return true;
}

bool CDC::BitBlt(int x, int y, int width, int height, const CDC* source, int srcX, int srcY, uint32_t rop)
{
    // Equal sizes on both sides make CopyBlock skip the scaling arithmetic.
    return StretchBlt(x, y, width, height, source, srcX, srcY, width, height, rop);
}

bool CDC::TransparentBlt(int x, int y, int width, int height, const CDC* source, int srcX, int srcY, int srcWidth,
                         int srcHeight, COLORREF key)
{
    if (!source || !source->GetSurface() || !source->GetSurface()->IsValid() || width < 0 || height < 0 ||
        srcWidth < 0 || srcHeight < 0) {
        return false;
    }
    CRaster raster(*this);
    if (!raster || width == 0 || height == 0 || srcWidth == 0 || srcHeight == 0) {
        return true;
    }
    POINT so = source->GetDeviceOrigin();
    // The source context resolves the key to a single raw value. On an 8-bit source only that
    // index is left out, even if another index has the same colour.
    BlockCopy b{RECT{x + m_origin.x, y + m_origin.y, x + width + m_origin.x, y + height + m_origin.y},
                srcX + so.x, srcY + so.y, srcWidth, srcHeight, SRCCOPY, true, source->ResolveColor(key)};
    CopyBlock(raster, *source->GetSurface(), b);
    return true;
}
