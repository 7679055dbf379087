/*
 * Builds small off-screen pictures from the game's sprites and copies them to a window's device
 * context. A picture is created and filled through its DC, then each sprite locks the pixels for
 * its own drawing pass, and DrawPicture later blits the result.
 */
#include "windows/sprite_picture.h"

#include "graphics/blitter.h"
#include "graphics/offscreen_bitmap.h"
#include "graphics/sprites.h"
#include "graphics/tile_draw.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/sys_colors.h"

namespace {

bool HasSprite(int id) { return g_spriteTable && id > 0 && id < SPRITE_TABLE_SIZE && g_spriteTable[id].pixels; }

} // namespace

void DrawSpriteInto(OffscreenBitmap& picture, const SpritePlacement& sprite)
{
    if (!picture.HasPicture() || !HasSprite(sprite.id))
        return;
    uint8_t* pixels = picture.Lock();
    const Rect client{0, 0, picture.GetWidth(), picture.GetHeight()};
    // Row i of a sprite drawn at y lands on line y + 1 + i.
    if (pixels && BeginSpriteDrawing(client, pixels, picture.GetPitch(), picture.GetHeight(), Rect{0, 0, 0, 0})) {
        DrawSprite(sprite.id, sprite.x, sprite.bottom - g_spriteTable[sprite.id].height, false, false);
        EndSpriteDrawing();
    }
    // Unlock pairs with the Lock above even when no drawing pass could begin.
    picture.Unlock();
}

bool MakeSpritePicture(OffscreenBitmap& picture, int width, int height, const std::vector<SpritePlacement>& sprites)
{
    if (width <= 0 || height <= 0 || !picture.Create(width, height))
        return false;
    if (CDC* dc = picture.GetDC()) {
        dc->FillSolidRect(RECT{0, 0, width, height}, GetSysColor(COLOR_BTNFACE));
        // The DC is given back before the sprites lock the pixels.
        picture.ReleaseDC(dc);
    }
    for (const SpritePlacement& sprite : sprites)
        DrawSpriteInto(picture, sprite);
    return true;
}

bool MakeSpritePicture(OffscreenBitmap& picture, int width, int height, int spriteId)
{
    return MakeSpritePicture(picture, width, height, {SpritePlacement{spriteId, 0, SpriteHeight(spriteId) - 1}});
}

void DrawPicture(CDC& target, OffscreenBitmap& picture, int x, int y)
{
    if (!picture.HasPicture())
        return;
    if (CDC* source = picture.GetDC()) {
        target.BitBlt(x, y, picture.GetWidth(), picture.GetHeight(), source, 0, 0, SRCCOPY);
        picture.ReleaseDC(source);
    }
}
