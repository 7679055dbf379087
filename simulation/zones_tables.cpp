/*
 * Constant tables that describe zone buildings in two directions: from an id to its level and
 * kind, and from a class and level to a run of ids. Both views cover the same ids, so renumbering
 * a building means changing them together.
 */
#include "simulation/zones.h"

// Subtract 112 before indexing; ids outside 112-197 fall off the array.
const int16_t g_zoneBuildingLevel[ZONE_BUILDING_IDS] = {
    // 112-139: 1 x 1 homes, shops, factories, sites, abandoned
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    2, 2, 2, 2,    // 140-143 homes
    3, 3, 3, 3,    // 144-147 homes
    2, 2, 2, 2, 2, // 148-152 shops
    3, 3, 3, 3, 3, // 153-157 shops
    2, 2, 2, 2,    // 158-161 factories
    3, 3, 3, 3,    // 162-165 factories
    2, 2,          // 166-167 sites
    3, 3,          // 168-169 sites
    2, 2,          // 170-171 abandoned
    3, 3,          // 172-173 abandoned
    // 174-197: 3 x 3
    4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4,
};

const uint8_t g_zoneBuildingKind[ZONE_BUILDING_IDS] = {
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // 112-135
    1, 1,                                                                   // 136-137 sites
    2, 2,                                                                   // 138-139 abandoned
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, // 140-165
    1, 1, 1, 1,                                                             // 166-169 sites
    2, 2, 2, 2,                                                             // 170-173 abandoned
    0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,             // 174-193
    1, 1,                                                                   // 194-195 sites
    2, 2,                                                                   // 196-197 abandoned
};

// Per tile this is 1, 2, 3 and 4 units: 8 / 4, 12 / 4 and 36 / 9 for levels 2-4.
const int16_t g_levelPopulation[5] = {0, 1, 8, 12, 36};

// Rows: residential, commercial, industrial, construction site, abandoned;
// columns: level 1, 2, 3, 4.
const int16_t g_zoneBuildingBase[5][4] = {
    {112, 140, 144, 174},
    {124, 148, 153, 178},
    {132, 158, 162, 188},
    {136, 166, 168, 194},
    {138, 170, 172, 196},
};
// Base plus choices must stop short of the next run: commercial level 4 covers 178-187, and
// industrial starts at 188.
const int16_t g_zoneBuildingChoices[5][4] = {
    {12, 4, 4, 4},
    {8, 5, 5, 10},
    {4, 4, 4, 6},
    {2, 2, 2, 2},
    {2, 2, 2, 2},
};

const uint8_t g_cornerBitByRotation[4] = {0x80, 0x10, 0x20, 0x40};

// Both step arrays share one index: 1 gives (1, 0), down, and index + 2 modulo 4 is the opposite
// direction.
const int16_t g_pierRowSteps[4] = {0, 1, 0, -1};
const int16_t g_pierColSteps[4] = {1, 0, -1, 0};
