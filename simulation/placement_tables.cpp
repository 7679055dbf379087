#include "simulation/placement.h"

// Building ids by tool group (rows) and item (columns).
const int16_t g_toolBuildingIds[TOOL_GROUPS][TOOL_ITEMS] = {
    {},                                                  // TOOL_BULLDOZE
    {},                                                  // TOOL_STREAM
    {},                                                  // TOOL_REDALERT
    {0, 0, 207, 0, 202, 201, 203, 200, 204, 205, 206},   // TOOL_POWER
    {0, 220, 235, 244, 250},                             // TOOL_WATER
    {243, 208, 219, 255, 0, 251, 252, 253, 254},         // TOOL_BUILDINGS
    {0, 0, 0, 0, 236},                                   // TOOL_ROADS
    {0, 0, 237, 233},                                    // TOOL_RR
    {},                                                  // TOOL_PORT
    {},                                                  // TOOL_RES
    {},                                                  // TOOL_COMM
    {},                                                  // TOOL_IND
    {214, 217, 245, 212},                                // TOOL_EDU
    {210, 211, 209, 216},                                // TOOL_EM
    {13, 213, 218, 215, 248},                            // TOOL_REC
    {},                                                  // TOOL_SIGN
    {},                                                  // TOOL_QUERY
    {},                                                  // TOOL_CENTER
};

// Mask of the higher neighbours (1 column - 1, 2 row + 1, 4 column + 1,
// 8 row - 1) -> dam orientation (id 198 + orientation).
const uint8_t g_hydroOrientation[16] = {1, 1, 0, 1, 1, 0, 1, 0, 0, 1, 1, 1, 1, 0, 1, 1};

// Mask of the highway neighbours -> the sides where a road may meet the ramp.
const uint8_t g_onRampRoadSides[16] = {0, 10, 5, 12, 10, 0, 9, 0, 5, 6, 0, 0, 3, 0, 0, 0};
