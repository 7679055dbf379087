#pragma once
// The landscape: the generator of new maps, the slope code of a land tile,
// the water shapes of rivers and lakes, the river walk and the sea level.
//
// Terrain codes of g_terrainLayer: 0-15 a land tile's slope code by its raised
// corners; 16-31 the same shapes under the sea; 32-47 shore (the land one unit
// below the sea level); 48-69 the water shapes of rivers, lakes and
// player-made water (48 + shape); 46 and 62 are waterfalls.

#include <cstdint>

// ---- Terrain codes --------------------------------------------------------------
constexpr int TERRAIN_UNDERWATER = 16;  // + slope code
constexpr int TERRAIN_SHORE = 32;       // + slope code
constexpr int TERRAIN_WATER_SHAPE = 48; // + water shape 0-21
constexpr int TERRAIN_SHORE_WATERFALL = 46;
constexpr int TERRAIN_WATERFALL = 62;   // 48 + WATER_SHAPE_WATERFALL
constexpr int WATER_SHAPE_WATERFALL = 14;
// The slope code of a tile whose four corners are all raised: the tile itself
// is lifted by one instead of becoming a pit.
constexpr int SLOPE_LIFTED = 50;

// Cursor ids the generator and the sea level buttons show.
constexpr int CURSOR_NORMAL = 0;
constexpr int CURSOR_WAIT = 1;
constexpr int CURSOR_CENTER_TOOL = 11;
// Sound played when the heights have been shaped.
constexpr int SOUND_TERRAIN_SHAPED = 529;

// Range of the generator's amounts (the terrain tool bar's sliders).
constexpr int TERRAIN_AMOUNT_MAX = 47;
// The highest land altitude the altitude word holds.
constexpr int ALTITUDE_MAX = 31;

// ---- Constant tables (terrain_tables.cpp) ----------------------------------------
// A higher neighbour raises the corners of a tile it touches. Corner bits:
// 1 at row - 1 / column - 1, 2 at row + 1 / column - 1, 4 at row + 1 /
// column + 1, 8 at row - 1 / column + 1.
struct NeighbourCorners {
    int8_t dRow;
    int8_t dCol;
    uint8_t corners;
};
extern const NeighbourCorners g_neighbourCorners[8];
// Slope code by the mask of raised corners (0-15).
extern const uint8_t g_slopeCodeByCorners[16];
// Water shape by the mask of the four side neighbours that are water (1
// column - 1, 2 row + 1, 4 column + 1, 8 row - 1), masks 0-14.
extern const uint8_t g_waterShapeBySides[15];
// With all four sides water: the shape by the single dry diagonal neighbour
// (1 row - 1 / column - 1, 2 row + 1 / column - 1, 4 row + 1 / column + 1,
// 8 row - 1 / column + 1); none or more than one dry gives shape 0.
struct DiagonalShape {
    uint8_t dryMask;
    uint8_t shape;
};
extern const DiagonalShape g_waterShapeByDryDiagonal[4];
// The eight neighbours whose shapes FixWaterTile refreshes, in order.
extern const int8_t g_waterNeighbourOrder[8][2];
// River walk directions 0-3: row - 1, column + 1, row + 1, column - 1.
extern const int8_t g_riverDirections[4][2];
// The turns a river tries, in order: straight on, right, left, back.
extern const uint8_t g_riverTurns[4];

// ---- Generator state --------------------------------------------------------------
extern int32_t g_genCoast;      // the current generation has a coast
extern int32_t g_genRiver;      // ... and a river
extern int16_t g_genEdgeHeight; // height assumed outside the map: hills + 10

// ---- The generator (terrain_generator.cpp) ------------------------------------------
// Makes a new landscape. hills, water and trees are the slider amounts 0-47
// (out-of-range values are taken as the nearest end of that range); coast and
// river are switches.
void GenerateTerrain(int coast, int river, int hills, int water, int trees);
// The steps of the generator. During generation the whole altitude word holds
// a plain height.
void GenerateHeights(int max);
void RefineHeights(int step, int mask);
int GetGenHeight(int row, int col);
void SmoothHeights();
void MakeCoast(int level);
void MakeRiver(int level);
void SpreadSaltWater();
// The height a smoothed generator height becomes on the land altitude scale
// (0-31).
int CompressHeight(int height);
void LimitSlopes();
void LimitSlopeAt(int16_t row, int16_t col);
void PlantForests(int n);

// ---- Slopes, water shapes, rivers and the sea (terrain.cpp) --------------------------
// The raised-corner mask of a tile from its eight neighbours' land altitudes.
int CornerMask(int16_t row, int16_t col);
// Recomputes a tile's slope code and whether it lies under the sea; a tile
// whose code changes loses what stands on it.
void UpdateSlopeCode(int16_t row, int16_t col);
// UpdateSlopeCode over the 3 x 3 block around a tile, each tile invalidated
// before and after.
void UpdateSlopeCodes3x3(int16_t row, int16_t col);
// The water shape 0-21 a tile would get from its neighbours' water flags.
int WaterShapeAt(int16_t row, int16_t col);
// Makes a tile water (when it is not yet) and sets the water shapes of it and
// its water neighbours.
void FixWaterTile(int16_t row, int16_t col);
// Walks a river downhill from a tile for at most length steps.
void CarveRiver(int16_t row, int16_t col, int length);
// Floods every tile below the level and dries the sea tiles above it.
void ApplySeaLevel(int level);
// The editor's sea level buttons; each returns true when the level changed.
bool RaiseSeaLevel();
bool LowerSeaLevel();

// A checksum (64-bit FNV-1a) over the altitude, terrain, building, zone and
// flag layers: two maps with the same checksum are the same landscape.
uint64_t TerrainChecksum();
