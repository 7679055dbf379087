#pragma once
// The isometric projection between view points and map tiles. A tile of
// zoom z is 8 << z pixels wide and 4 << z high, one unit of altitude raises
// it by 3 << z pixels, and (g_viewOriginX, g_viewOriginY) is the point of
// tile (0, 0)'s reference corner at height 0. Tiles are packed as row + 256 x
// column; -1 means no tile.

#include <cstdint>

// The height picking uses: 0 outside the map; the land's, or with the
// underground view off the larger of land and water.
int GetVisibleHeight(int row, int col);

// The tile under pick coordinates (u grows with the row, v with the
// column), with the walk toward the back for raised tiles; no range test.
int16_t PickTileZoom0(int16_t u, int16_t v);
int16_t PickTileZoom1(int16_t u, int16_t v);
int16_t PickTileZoom2(int16_t u, int16_t v);

// With an explicit zoom and double-size mode (the view's own state).
int ScreenToTileAt(int zoom, bool doubleSize, int x, int y);
void TileToScreenAt(int zoom, bool doubleSize, int row, int col, int16_t& x, int16_t& y);
