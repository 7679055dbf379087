#pragma once
// Highways: two-by-two blocks at even rows and columns.

#include <cstdint>

// The highway tool from a tap; 1 when built.
int PlaceHighway(int16_t row, int16_t col);
// The class of the block at (row, col) (-1 no highway, 0-3 straight blocks,
// 4-12 shaped blocks, 13-14 straight on water, 15-16 highway bridge pieces).
int GetHighwayPieceClass(int16_t row, int16_t col);
