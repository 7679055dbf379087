#include "simulation/bridges.h"

// Raised Wires, Rail Bridge, Causeway, Raising Bridge, Suspension, Hiway,
// Reinforced, and an unused eighth.
const int32_t g_bridgeCosts[8] = {10, 75, 25, 50, 75, 200, 300, 0};
const int g_bridgeNameIds[7] = {247, 248, 249, 250, 251, 252, 253};
// Codes 1-4 offer one direction, 5-8 two.
const uint8_t g_shoreDirections[16] = {0, 2, 4, 8, 1, 6, 12, 9, 3, 0, 0, 0, 0, 0, 0, 0};
// Codes 0 and 64-69 flat, 1-15 sloped, 16-32 and 48 water, 33-47 and 49-63
// shore shapes, 70 and 71 nothing.
const int16_t g_crossingTerrainClass[72] = {
    4096, 256, 256, 256, 256, 256, 256, 256, 256, 256, 256, 256, 256, 256, 256, 256, // 0-15
    16,   16,  16,  16,  16,  16,  16,  16,  16,  16,  16,  16,  16,  16,  16,  16,  // 16-31
    16,   1,   1,   1,   1,   1,   1,   1,   1,   1,   1,   1,   1,   1,   1,   1,   // 32-47
    16,   1,   1,   1,   1,   1,   1,   1,   1,   1,   1,   1,   1,   1,   1,   1,   // 48-63
    4096, 4096, 4096, 4096, 4096, 4096, 0, 0,                                        // 64-71
};
const uint8_t g_crossingDirections[16] = {0, 6, 12, 4, 9, 0, 8, 12, 3, 2, 0, 6, 1, 3, 9, 0};
