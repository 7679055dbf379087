#include "simulation/city_state.h"
#include "simulation/line_drag.h"
#include "simulation/world.h"

const int16_t g_dirRowDelta[4] = {0, 1, 0, -1};
const int16_t g_dirColDelta[4] = {-1, 0, 1, 0};

// Slope codes 5-12: tiles a path grades before building on them.
const uint8_t g_slopeNeedsGrading[16] = {0, 0, 0, 0, 0, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0};
// Plain and one-corner slopes: the path may not turn there.
const uint8_t g_slopeIsStraight[16] = {0, 1, 1, 1, 1, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0};
// Three raised corners and two opposite ones: one unit higher for the path.
const uint8_t g_slopeRaised[16] = {0, 0, 0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 1, 0, 0};

// Codes 1 and 3 block directions 0 and 2; codes 2 and 4 block 1 and 3.
const uint8_t g_slopeBlocksDirection[14][4] = {
    {0, 0, 0, 0}, {1, 0, 1, 0}, {0, 1, 0, 1}, {1, 0, 1, 0}, {0, 1, 0, 1}, {0, 0, 0, 0}, {0, 0, 0, 0},
    {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0}, {0, 0, 0, 0},
};

// Codes 9, 10, 11, 12 by direction.
const uint8_t g_gradedSlopeByDirection[4][4] = {
    {2, 1, 2, 1},
    {2, 3, 2, 3},
    {4, 3, 4, 3},
    {4, 1, 4, 1},
};

uint8_t ZoneForTool(int group, int item)
{
    // Item 0 and 1 of the seaport/airport and the three zoning groups.
    switch (group) {
    case TOOL_PORT: return item == 0 ? ZONE_SEAPORT : item == 1 ? ZONE_AIRPORT : ZONE_NONE;
    case TOOL_RES: return item == 0 ? ZONE_LIGHT_RES : item == 1 ? ZONE_DENSE_RES : ZONE_NONE;
    case TOOL_COMM: return item == 0 ? ZONE_LIGHT_COMM : item == 1 ? ZONE_DENSE_COMM : ZONE_NONE;
    case TOOL_IND: return item == 0 ? ZONE_LIGHT_IND : item == 1 ? ZONE_DENSE_IND : ZONE_NONE;
    default: return ZONE_NONE;
    }
}
