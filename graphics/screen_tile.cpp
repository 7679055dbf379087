/*
 * Converts between screen points and map tiles in a slanted view where height lifts a tile up the
 * screen. ScreenToTileAt turns a point into coordinates u and v, which run along rows and columns,
 * and PickTileAt then walks over the map to allow for height. TileToScreenAt goes the other way.
 * Both use the view origin, and the scales double with each zoom level.
 */
#include "graphics/screen_tile.h"

#include "graphics/view_redraw.h"
#include "simulation/world.h"

namespace {

constexpr uint16_t LAND_BITS = 0x1F;
constexpr int WATER_SHIFT = 5;

// One zoom's pick: scale s = 4 << z, height factor k = 3 << z.
void PickTileAt(int16_t u, int16_t v, int16_t s, int16_t k, int16_t& outRow, int16_t& outCol)
{
    // The first guess treats the land as flat. It stands if no tile on the walk passes, even when
    // it lies off the map.
    int16_t row = static_cast<int16_t>(u / s);
    int16_t col = static_cast<int16_t>(v / s);
    int16_t resultRow = row, resultCol = col;
    auto rowPasses = [&] {
        return static_cast<int16_t>(s * row - k * GetVisibleHeight(row, col)) < u;
    };
    auto colPasses = [&] {
        return static_cast<int16_t>(s * col - k * GetVisibleHeight(row, col)) < v;
    };
    // A tile further back, raised by its height, can cover the point: walk
    // the diagonal with both row and column growing.
    for (int step = 0; step < MAP_SIZE; ++step) {
        // The last tile that passes wins. At zoom 0 with u = v = 10 the walk starts at (2, 2); (2,
        // 3) at height 0 gives 12 and fails, but (3, 3) at height 2 gives 12 - 6 = 6, below 10,
        // and is picked.
        if (u > v) {
            if (row + 1 >= MAP_SIZE)
                break;
            ++row;
            if (rowPasses())
                resultRow = row, resultCol = col;
            if (col + 1 >= MAP_SIZE)
                break;
            ++col;
            if (colPasses())
                resultRow = row, resultCol = col;
        } else {
            if (col + 1 >= MAP_SIZE)
                break;
            ++col;
            if (colPasses())
                resultRow = row, resultCol = col;
            if (row + 1 >= MAP_SIZE)
                break;
            ++row;
            if (rowPasses())
                resultRow = row, resultCol = col;
        }
    }
    outRow = resultRow;
    outCol = resultCol;
}

int16_t PickTile(int16_t u, int16_t v, int16_t s, int16_t k)
{
    int16_t row, col;
    PickTileAt(u, v, s, k, row, col);
    // The row is in the low byte and the column above it: row 3, column 5 gives 1283.
    return static_cast<int16_t>(row + 256 * col);
}

// Offsets of the pick coordinates by zoom: u, then v.
constexpr int16_t kPickOffsets[3][2] = {{5, 5}, {9, 11}, {13, 23}};

} // namespace

int GetVisibleHeight(int row, int col)
{
    // The walk in PickTileAt can start at negative rows or columns, so tiles off the map count as
    // height 0 instead of being read.
    if (row < 0 || col < 0 || row >= MAP_SIZE || col >= MAP_SIZE)
        return 0;
    uint16_t word = g_altitudeLayer[row][col];
    int land = word & LAND_BITS;
    if (g_layerFlags[LAYER_UNDERGROUND])
        return land;
    // For the word 0xC4 land is 4 and water is 6, so the result is 6, or 4 in the underground
    // view.
    int water = (word >> WATER_SHIFT) & LAND_BITS;
    return land > water ? land : water;
}

int16_t PickTileZoom0(int16_t u, int16_t v) { return PickTile(u, v, 4, 3); }
int16_t PickTileZoom1(int16_t u, int16_t v) { return PickTile(u, v, 8, 6); }
int16_t PickTileZoom2(int16_t u, int16_t v) { return PickTile(u, v, 16, 12); }

int ScreenToTileAt(int zoom, bool doubleSize, int x, int y)
{
    int16_t sx = static_cast<int16_t>(x), sy = static_cast<int16_t>(y);
    if (doubleSize) {
        sx = static_cast<int16_t>(sx >> 1);
        sy = static_cast<int16_t>(sy >> 1);
    }
    int16_t h = static_cast<int16_t>(static_cast<int16_t>(sx - g_viewOriginX - 6) >> 1);
    int16_t d = static_cast<int16_t>(sy - g_viewOriginY);
    if (zoom < 0 || zoom > 2)
        zoom = 0;
    // Apart from the fixed offsets, the sum and difference undo the projection of TileToScreenAt:
    // at zoom 0 they leave u = 4 * row - 3 * height and v = 4 * col - 3 * height.
    int16_t u = static_cast<int16_t>(h + d + kPickOffsets[zoom][0]);
    int16_t v = static_cast<int16_t>(d - h + kPickOffsets[zoom][1]);
    int16_t row, col;
    PickTileAt(u, v, static_cast<int16_t>(4 << zoom), static_cast<int16_t>(3 << zoom), row, col);
    // Tested before packing, so that a point far off the map cannot wrap
    // into a tile of the packed form.
    if (row < 0 || col < 0 || row >= MAP_SIZE || col >= MAP_SIZE)
        return -1;
    return row + 256 * col;
}

void TileToScreenAt(int zoom, bool doubleSize, int row, int col, int16_t& x, int16_t& y)
{
    // Only land height counts here, not water, and the tile must be on the map because the index
    // is not tested. At zoom 0, row 10, column 4 and land 2 give dx = 24 and dy = 28 - 6 = 22.
    int land = g_altitudeLayer[row][col] & LAND_BITS;
    int16_t dx = static_cast<int16_t>((row - col) * (4 << zoom));
    int16_t dy = static_cast<int16_t>((row + col) * (2 << zoom) - land * (3 << zoom));
    x = static_cast<int16_t>(g_viewOriginX + dx);
    y = static_cast<int16_t>(g_viewOriginY + dy);
    // Doubling comes after the origin is added, matching ScreenToTileAt, which halves the point
    // before subtracting it.
    if (doubleSize) {
        x = static_cast<int16_t>(x * 2);
        y = static_cast<int16_t>(y * 2);
    }
}
