#pragma once
// The sprite blitter: decodes a run-length sprite of the sprite table
// straight into an 8-bit picture, clipped to a rectangle, as a plain copy,
// over the road-surface key colour only, as a shadow, or inverting.
//
// x and y are the sprite's left edge and the line above its first row:
// row i of a sprite drawn at (x, y) lands on line y + 1 + i.

#include "graphics/sprites.h"

#include <cstddef>
#include <cstdint>

extern uint8_t* g_blitBits;
extern SpriteRecord* g_blitSprites;
extern int32_t g_blitPitch;
extern int16_t g_blitHeight;
extern Rect g_blitClip;

// Stores the target. The clip is also kept inside the picture itself
// (pitch columns by height rows), so no pixel outside it is ever written.
void SetSpriteTarget(uint8_t* pixels, SpriteRecord* sprites, int32_t pitch, int32_t height, const Rect& clip);

// Plain copy (mirrored: right to left), or with invert set the inverting
// mode (which ignores mirrored). 1 when drawn, 0 when the sprite has no
// pixels or lies wholly outside the clip.
int DrawSprite(int id, int x, int y, bool mirrored, bool invert);
// Writes a sprite pixel only where the target is the road surface (161).
int DrawSpriteOnKeyColor(int id, int x, int y, bool mirrored);
// Darkens the target under the sprite's pixels: 95 becomes 100, 116-126
// become 126.
int DrawSpriteShadow(int id, int x, int y, bool mirrored);

// Test and benchmark hook: 1 when the last call took the fast path
// (the sprite lay wholly inside the clip), 0 after the clipped path.
extern int g_blitLastFast;
