#pragma once
// Highways: two-by-two blocks named by their first tile (even row and
// column), whose tiles are (r, c), (r + 1, c), (r + 1, c + 1), (r, c + 1).
// Each block gets a shape from its neighbouring highway blocks and the slope
// of the land under it: straight pieces (which cross roads, rails and power
// lines), ramps, corners and junctions.

#include <cstdint>

// ---- Constant tables (highways_tables.cpp) -----------------------------------------
// By block class 4-16 (index class - 4): the block joins a block above or
// below it, and one to its left or right.
extern const uint8_t g_highwayJoinsAlongColumn[13];
extern const uint8_t g_highwayJoinsAlongRow[13];
// Block type by the four-bit mask of joining neighbours (1 left, 2 below,
// 4 right, 8 above), on flat land and on other land.
extern const uint8_t g_highwayFlatTypes[16];
extern const uint8_t g_highwaySlopeTypes[16];
// Class of a tile's slope code 0-15 in the block slope test: 0 flat, 1 plain
// slope, 2 three corners raised, 3 one corner raised, 4 two opposite corners.
extern const uint8_t g_highwayTerrainClass[16];

// Results of GetBlockSlopeClass besides the ramp bits 1, 2, 4, 8.
constexpr int HIGHWAY_BLOCK_FLAT = 15;
constexpr int HIGHWAY_BLOCK_NO_RAMP = 0x4000;
constexpr int HIGHWAY_BLOCK_INVALID = 0x8000;

// Block types written by SetHighwayBlock.
constexpr int HIGHWAY_TYPE_ROW = 2;     // 0 and 2: straight along a row (73)
constexpr int HIGHWAY_TYPE_COLUMN = 3;  // 1 and 3: straight along a column (74)
constexpr int HIGHWAY_TYPE_RAMP = 4;    // 4-7: ramps rising towards row - 1,
                                        // column - 1, row + 1, column + 1
constexpr int HIGHWAY_TYPE_BRIDGE = 13; // 13 and 14: highway bridge pieces
// Id of the shaped blocks: this plus the type (4-14).
constexpr int HIGHWAY_SHAPED_ID_BASE = 93;
// Price of one tile of highway (100 a block).
constexpr int32_t HIGHWAY_TILE_COST = 25;
constexpr int32_t HIGHWAY_CONNECTION_COST = 1500;
constexpr int MSG_HIGHWAY_CONNECTION = 246;

// The highway tool from a tap; 1 when built.
int PlaceHighway(int16_t row, int16_t col);
// The drag with its block-path preview; the end tile (row + column x 256) or
// -1 when cancelled. g_dragCost holds the price.
int RunHighwayDrag(int16_t row, int16_t col, int32_t tileCost);
// Toggles the highlight of the path's blocks; returns their tile count.
int TraceHighwayPreview(int16_t r0, int16_t c0, int16_t r1, int16_t c1);
// The block path: from the block at (r0, c0) towards (r1, c1).
void StartHighwayPath(int16_t r0, int16_t c0, int16_t r1, int16_t c1);
int StepHighwayPath(int16_t& row, int16_t& col);
// Writes one block of a path and re-shapes its neighbours.
void PlaceHighwayBlock(int16_t row, int16_t col);
// The type a block should have, or -1 to leave it as it is.
int ChooseHighwayBlockType(int16_t row, int16_t col);
// Writes a block of a type (ids, terrain, altitudes, corner bits).
void SetHighwayBlock(int16_t row, int16_t col, int type);
// One straight tile: 73 + bit, or the crossing id over a road, rail or
// power line.
void SetHighwayPiece(int16_t row, int16_t col, int bit);
// The class of the block at (row, col) (-1 no highway, 0-1 straight blocks
// holding a crossing, 2 straight along a column, 3 along a row, 4-12 shaped
// blocks, 13-14 straight on water, 15-16 highway bridge pieces).
int GetHighwayPieceClass(int16_t row, int16_t col);
// The block's height: the highest land altitude of its tiles, one more on a
// tile that is not flat.
int GetBlockHeightRange(int16_t row, int16_t col);
// The block's slope class: the ramp bits, HIGHWAY_BLOCK_FLAT, _NO_RAMP or
// _INVALID.
int GetBlockSlopeClass(int16_t row, int16_t col);
