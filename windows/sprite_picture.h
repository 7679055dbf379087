#pragma once
// Pictures of the city's own sprites for the game windows: an 8-bit picture
// in the game palette, filled with the button face colour, with sprites
// drawn into it by the sprite blitter; and its copy onto a window.

#include <cstdint>
#include <vector>

class CDC;
class OffscreenBitmap;

// A sprite drawn at x (its left edge) with its bottom row on line bottom.
struct SpritePlacement {
    int id;
    int x;
    int bottom;
};

// Makes the picture width x height and draws the sprites in order; false
// when the picture cannot be made. A sprite without pixels draws nothing.
bool MakeSpritePicture(OffscreenBitmap& picture, int width, int height, const std::vector<SpritePlacement>& sprites);
// The usual case: one sprite at the top left.
bool MakeSpritePicture(OffscreenBitmap& picture, int width, int height, int spriteId);
// Adds a sprite to a picture already made.
void DrawSpriteInto(OffscreenBitmap& picture, const SpritePlacement& sprite);

// Copies the whole picture to (x, y) of the target; nothing without one.
void DrawPicture(CDC& target, OffscreenBitmap& picture, int x, int y);
