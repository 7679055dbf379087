#pragma once
// The projection between the city view's points and map tiles, with the
// view's own zoom and double-size mode.

#include "graphics/screen_tile.h"

// With the city view's zoom (zoom 0 without a view).
int ScreenToTile(int x, int y);
void TileToScreen(int row, int col, int16_t& x, int16_t& y);
