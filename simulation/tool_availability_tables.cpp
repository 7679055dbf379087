#include "simulation/tool_availability.h"

// Items every city may use, per tool group (bit n = item n); the reward word
// (group 5) is kept apart.
const int32_t g_toolAvailableDefaults[18] = {
    31, // bulldozer: demolish, level, raise, lower, de-zone
    3,  // trees, water
    3,  // dispatch police, firefighters
    3,  // power lines, power plant
    7,  // pipes, pump, water tower
    0,  // rewards
    5,  // road, tunnel
    5,  // rail, rail depot
    1,  // seaport
    3,  // light and dense residential
    3,  // light and dense commercial
    3,  // light and dense industrial
    15, // education
    15, // emergency services
    31, // recreation
    0, 0, 0, // sign, query, centre
};
