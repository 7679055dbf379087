#include "simulation/traffic.h"

// Every tile within distance 3: the four at distance 1, 2 and 3 in a line,
// then the diagonals.
const TileOffset g_nearbyOffsets[NEARBY_OFFSETS] = {
    {0, 1},  {1, 0},  {0, -1},  {-1, 0},  //
    {0, 2},  {2, 0},  {0, -2},  {-2, 0},  //
    {0, 3},  {3, 0},  {0, -3},  {-3, 0},  //
    {1, 1},  {-1, 1}, {1, -1},  {-1, -1}, //
    {2, 1},  {-2, 1}, {2, -1},  {-2, -1}, //
    {1, 2},  {-1, 2}, {1, -2},  {-1, -2}, //
};

// Direction 0 column - 1, 1 row + 1, 2 column + 1, 3 row - 1.
const int16_t g_tripRowSteps[4] = {0, 1, 0, -1};
const int16_t g_tripColSteps[4] = {-1, 0, 1, 0};

// Arrived in direction d: every direction but (d + 2) mod 4.
const uint8_t g_tripTurnMasks[4] = {11, 7, 14, 13};

// Residential trips end at commerce, industry and the special lands (zones
// 3-9), commercial ones at homes and industry (1, 2, 5-9), industrial ones
// at homes and commerce (1-4, 7-9). Unzoned, military and port tiles start
// no trips.
const uint16_t g_tripDestinationMasks[16] = {
    0,      // none
    0xFFF8, // light residential
    0xFFF8, // dense residential
    0xFFE6, // light commercial
    0xFFE6, // dense commercial
    0xFF9E, // light industrial
    0xFF9E, // dense industrial
    0, 0, 0, 0, 0, 0, 0, 0, 0,
};
