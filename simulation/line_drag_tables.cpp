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

// Zone painted by items 0 and 1 of each tool group (0 for De-zone and every
// group that paints no zone).
const uint8_t g_zoneByToolItem[TOOL_GROUPS][2] = {
    {}, {}, {}, {}, {}, {}, {}, {},
    {ZONE_SEAPORT, ZONE_AIRPORT},       // TOOL_PORT
    {ZONE_LIGHT_RES, ZONE_DENSE_RES},   // TOOL_RES
    {ZONE_LIGHT_COMM, ZONE_DENSE_COMM}, // TOOL_COMM
    {ZONE_LIGHT_IND, ZONE_DENSE_IND},   // TOOL_IND
    {}, {}, {}, {}, {}, {},
};
