// Constant tables of the slope codes, the water shapes and the river walk.

#include "simulation/terrain.h"

// Row and column offset of a neighbour, and the corners it raises when it is
// higher than the tile.
const NeighbourCorners g_neighbourCorners[8] = {
    {0, -1, 3},  {1, -1, 2},  {1, 0, 6},  {1, 1, 4},
    {0, 1, 12},  {-1, 1, 8},  {-1, 0, 9}, {-1, -1, 1},
};

// Slope code by raised-corner mask: 0 flat; 1-4 one side raised (towards
// row - 1, column - 1, row + 1, column + 1); 5-8 three corners; 9-12 one
// corner; 13 two opposite corners; 50 all four (the tile is lifted).
const uint8_t g_slopeCodeByCorners[16] = {
    0, 9, 10, 2, 11, 13, 3, 6, 12, 1, 13, 5, 4, 8, 7, SLOPE_LIFTED,
};

// Water shape by the mask of water side neighbours 0-14.
const uint8_t g_waterShapeBySides[15] = {
    13, 21, 18, 8, 19, 16, 5, 1, 20, 7, 17, 4, 6, 3, 2,
};

// Water shape by the one dry diagonal of a tile surrounded by water.
const DiagonalShape g_waterShapeByDryDiagonal[4] = {
    {1, 9}, {2, 10}, {4, 11}, {8, 12},
};

// Row and column offsets of the neighbours whose water shapes are refreshed
// when a tile becomes water: the four sides, then the four diagonals.
const int8_t g_waterNeighbourOrder[8][2] = {
    {-1, 0}, {0, 1}, {1, 0}, {0, -1}, {-1, -1}, {1, -1}, {1, 1}, {-1, 1},
};

// Row and column step of river direction 0-3.
const int8_t g_riverDirections[4][2] = {
    {-1, 0}, {0, 1}, {1, 0}, {0, -1},
};

// Turns added to the river's direction: straight on, right, left, back.
const uint8_t g_riverTurns[4] = {0, 1, 3, 2};
