#include "simulation/highways.h"

// Whether a block of class 4-16 joins the blocks above and below it.
const uint8_t g_highwayJoinsAlongColumn[13] = {1, 0, 1, 0, 1, 1, 1, 1, 1, 0, 1, 0, 1};
// Whether a block of class 4-16 joins the blocks left and right of it.
const uint8_t g_highwayJoinsAlongRow[13] = {0, 1, 0, 1, 1, 1, 1, 1, 1, 1, 0, 1, 0};
// Block type on flat land by the mask of joining neighbours.
const uint8_t g_highwayFlatTypes[16] = {2, 2, 3, 8, 2, 2, 9, 12, 3, 11, 3, 12, 10, 12, 12, 12};
// Block type on sloped land by the mask of joining neighbours.
const uint8_t g_highwaySlopeTypes[16] = {2, 2, 3, 3, 2, 2, 3, 2, 3, 3, 3, 2, 3, 2, 2, 2};
// Slope test class by slope code.
const uint8_t g_highwayTerrainClass[16] = {0, 1, 1, 1, 1, 2, 2, 2, 2, 3, 3, 3, 3, 4, 0, 0};
