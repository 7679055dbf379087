/*
 * Draws run-length sprites into the 8-bit picture set by SetSpriteTarget, which has to be called
 * before any drawing. The public functions pick a pixel mode and direction; Draw rejects sprites
 * that are missing or outside the clip and chooses between the fast and the clipped decoder.
 * Decode then walks the sprite's (count, op) pairs and writes the pixels. The target lives in
 * globals, so it stays in force for later draws until it is set again.
 */
#include "graphics/blitter.h"

#include "graphics/palette.h"
#include "graphics/sprite_stream.h"

#include <algorithm>
#include <cstring>

uint8_t* g_blitBits = nullptr;
SpriteRecord* g_blitSprites = nullptr;
int32_t g_blitPitch = 0;
int16_t g_blitHeight = 0;
Rect g_blitClip = {0, 0, 0, 0};
int g_blitLastFast = 0;

namespace {

// A template parameter rather than an argument, so the choice of mode costs nothing per pixel.
enum class Mode { Plain, KeyColor, Shadow, Invert };

template <Mode M>
inline void PutPixel(uint8_t* d, uint8_t s)
{
    if constexpr (M == Mode::Plain) {
        *d = s;
    } else if constexpr (M == Mode::KeyColor) {
        if (*d == COLOR_ROAD_SURFACE)
            *d = s;
    } else if constexpr (M == Mode::Shadow) {
        // A second shadow over the same spot changes nothing more, because 100 lies outside the
        // ramp and 126 stays 126.
        if (*d == COLOR_SHADOW_LIGHT)
            *d = COLOR_SHADOW_DARK;
        else if (*d >= COLOR_SHADOW_RAMP_FIRST && *d <= COLOR_SHADOW_RAMP_LAST)
            *d = COLOR_SHADOW_RAMP_LAST;
    } else {
        // Drawing the sprite twice restores the target: with s = 0x12, a target of 0x12 becomes
        // 0xED, which is the inverse, and so turns back to 0x12. Other target colours are left
        // alone.
        const uint8_t inverse = static_cast<uint8_t>(~s);
        if (*d == s || *d == inverse)
            *d = static_cast<uint8_t>(~*d);
    }
}

// One decoder per mode, direction and path. The fast form has no per-pixel
// test; the clipped form skips rows above the clip by their stored length,
// stops at the first row at or below the clip bottom and writes a pixel
// only inside [clip left, clip right).
template <Mode M, bool Mirrored, bool Clipped>
void Decode(const uint8_t* p, int x, int y, int width)
{
    // Pixel writes through a uint8_t pointer may alias the global, so a local copy spares
    // reloading it.
    const Rect clip = g_blitClip;
    // Starts on the line above the sprite; the first row op moves it to y + 1 before anything is
    // drawn.
    int line = y;
    uint8_t* row = nullptr;
    int col = 0;
    for (;;) {
        const uint8_t count = p[0];
        const uint8_t op = p[1];
        switch (op) {
        case SPRITE_OP_ROW:
            ++line;
            if constexpr (Clipped) {
                if (line >= clip.bottom)
                    return;
                if (line < clip.top) {
                    // For a row op, count is the byte length of the row's data, so this lands on
                    // the next row op.
                    p += 2 + count;
                    continue;
                }
            }
            row = g_blitBits + static_cast<std::ptrdiff_t>(line) * g_blitPitch;
            // A mirrored row starts at its right edge and runs left: x = 10 and width 8 start at
            // column 17.
            col = Mirrored ? x + width - 1 : x;
            p += 2;
            continue;
        case SPRITE_OP_NOP:
            p += 2;
            continue;
        case SPRITE_OP_SKIP:
            col += Mirrored ? -count : count;
            p += 2;
            continue;
        case SPRITE_OP_COPY: {
            const uint8_t* src = p + 2;
            if constexpr (!Clipped && !Mirrored && M == Mode::Plain) {
                // Runs go four bytes at a time, then two, then one.
                uint8_t* d = row + col;
                int n = count;
                for (; n >= 4; n -= 4, d += 4, src += 4)
                    std::memcpy(d, src, 4);
                if (n >= 2) {
                    std::memcpy(d, src, 2);
                    d += 2, src += 2, n -= 2;
                }
                if (n)
                    *d = *src;
            } else {
                // The run's pixels k = first .. last - 1 that fall inside
                // the clip's columns (all of them when not clipped).
                int first = 0, last = count;
                if constexpr (Clipped) {
                    if constexpr (Mirrored) {
                        // Pixel k lands on column col - k. With col = 17 and the clip's columns 12
                        // to 15 (right = 16), first is 2 and last is 6, which gives columns 15
                        // down to 12.
                        first = std::max(first, col - (clip.right - 1));
                        last = std::min(last, col - clip.left + 1);
                    } else {
                        first = std::max(first, clip.left - col);
                        last = std::min(last, clip.right - col);
                    }
                }
                if constexpr (!Mirrored && M == Mode::Plain) {
                    // A run wholly outside the clip leaves last at or below first; without the
                    // test a negative length would become a huge size_t.
                    if (last > first)
                        std::memcpy(row + col + first, src + first, static_cast<size_t>(last - first));
                } else {
                    for (int k = first; k < last; ++k)
                        PutPixel<M>(row + (Mirrored ? col - k : col + k), src[k]);
                }
            }
            col += Mirrored ? -count : count;
            // Runs are padded to an even length: 5 pixels take 2 + 5 + 1 = 8 bytes.
            p += 2 + count + (count & 1);
            continue;
        }
        default: // the end pair; any other op ends the sprite too
            return;
        }
    }
}

template <Mode M, bool Mirrored>
int Draw(int id, int x, int y)
{
    if (!g_blitSprites || !g_blitBits || id < 0 || id >= SPRITE_TABLE_SIZE)
        return 0;
    const SpriteRecord& s = g_blitSprites[id];
    if (!s.pixels)
        return 0;
    const Rect& c = g_blitClip;
    const int firstLine = y + 1, lastLine = y + s.height; // inclusive
    const int lastCol = x + s.width - 1;
    if (lastLine < c.top || firstLine >= c.bottom || lastCol < c.left || x >= c.right || s.height == 0 ||
        s.width == 0)
        return 0;
    // The fast decoder does no bounds checks, so all four edges of the sprite must lie within the
    // clip before it may run.
    if (firstLine >= c.top && lastLine < c.bottom && x >= c.left && lastCol < c.right) {
        g_blitLastFast = 1;
        Decode<M, Mirrored, false>(s.pixels, x, y, s.width);
    } else {
        g_blitLastFast = 0;
        Decode<M, Mirrored, true>(s.pixels, x, y, s.width);
    }
    return 1;
}

} // namespace

void SetSpriteTarget(uint8_t* pixels, SpriteRecord* sprites, int32_t pitch, int32_t height, const Rect& clip)
{
    g_blitBits = pixels;
    g_blitSprites = sprites;
    g_blitPitch = pitch;
    // The height is held in 16 bits, so it is limited before the cast, and the clip's bottom below
    // uses the limited value.
    g_blitHeight = static_cast<int16_t>(std::clamp<int32_t>(height, 0, INT16_MAX));
    g_blitClip = Rect{std::max(clip.left, 0), std::max(clip.top, 0), std::min(clip.right, pitch),
                      std::min(clip.bottom, static_cast<int32_t>(g_blitHeight))};
}

int DrawSprite(int id, int x, int y, bool mirrored, bool invert)
{
    if (invert)
        return Draw<Mode::Invert, false>(id, x, y);
    return mirrored ? Draw<Mode::Plain, true>(id, x, y) : Draw<Mode::Plain, false>(id, x, y);
}

int DrawSpriteOnKeyColor(int id, int x, int y, bool mirrored)
{
    return mirrored ? Draw<Mode::KeyColor, true>(id, x, y) : Draw<Mode::KeyColor, false>(id, x, y);
}

int DrawSpriteShadow(int id, int x, int y, bool mirrored)
{
    return mirrored ? Draw<Mode::Shadow, true>(id, x, y) : Draw<Mode::Shadow, false>(id, x, y);
}
