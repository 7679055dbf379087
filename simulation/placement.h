#pragma once
// Building placement: the building items of the tool groups, the
// hydroelectric dam, the highway on-ramp, the subway-to-rail connector and
// the availability bits of the reward buildings.

#include "simulation/city_state.h"

#include <cstdint>

// Building id of each tool item (0 = none).
extern const int16_t g_toolBuildingIds[TOOL_GROUPS][TOOL_ITEMS];
// Hydro dam orientation by the mask of its higher neighbours.
extern const uint8_t g_hydroOrientation[16];
// On-ramp: the road sides allowed by the mask of highway neighbours.
extern const uint8_t g_onRampRoadSides[16];

// Messages of the placement refusals.
constexpr int MSG_EDGE_OF_MAP = 105;
constexpr int MSG_CITIZENS_URGE = 106;
constexpr int MSG_MARINA_SHORE = 107;
constexpr int MSG_HYDRO_WATERFALL = 108;
constexpr int PICTURE_PROTEST = 403;

// Tap a building item: 1 when placed, 0 when refused.
int PlaceBuilding(int16_t row, int16_t col, int group, int item);
// The footprint rows and columns of a building of side size tapped at
// (row, col): (r0, c0) is the tapped tile for sizes 1 and 2 and one row and
// column up and left of it for sizes 3 and 4.
void FootprintOrigin(int16_t row, int16_t col, int size, int16_t& r0, int16_t& c0);
// Tests and writes the footprint of a building of the given id and side at
// the tapped tile; 1 when it was placed, 0 when refused.
int PlaceFootprint(int16_t row, int16_t col, uint8_t id, int size);
int PlaceHydroDam(int16_t row, int16_t col);
int PlaceOnRamp(int16_t row, int16_t col);
int PlaceSubwayRailConnector(int16_t row, int16_t col);
