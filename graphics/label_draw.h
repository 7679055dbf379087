#pragma once
// What a tile's label code shows in the city view: sign and neighbour boxes
// on their posts, moving things and disaster marks, drawn last on the tile.

#include "platform/gdi/font.h"
#include "platform/gdi/gdi_types.h"

#include <cstdint>

// The label fonts by zoom level (heights g_labelFontHeights), made on first
// use when the shell has not made them.
extern CFont g_labelFonts[3];
CFont& LabelFont(int zoom);

// Draws what the label code of (row, col) shows; (x, y) is the point the
// tile drawer passes (the tile's left corner and its base line).
void DrawTileLabel(int row, int col, int x, int y);
// One disaster mark (codes 251-255) on its tile; its rectangle joins the
// dirty rectangle.
void DrawDisasterMark(int row, int col, int code);
// The screen rectangle DrawTileLabel (row, col, x, y) may draw into at the
// render view's zoom: a sign or neighbour box with its post, a disaster
// mark in any of its pictures; empty (right <= left) for no label and for a
// moving thing, whose box InvalidateThing gives.
RECT TileLabelRect(int row, int col, int x, int y);

// Sprite ids (zoom 0) of the marks.
constexpr int SPRITE_MARK_TOXIC = 496;
constexpr int SPRITE_MARK_FLOOD = 492;
constexpr int SPRITE_MARK_RIOT = 493; // + 0 or 1
constexpr int SPRITE_MARK_FIRE = 396; // + 0-3
