#pragma once
// Bridges: roads, rails and power lines across water, and highway bridges.
// A bridge is built at once from a shore tile to the first land; the player
// picks its type in the bridge chooser, which offers the types that suit the
// span; refusals come as an engineers' report.

#include <cstdint>

// Bridge types (index into g_bridgeCosts, bit of the allowed masks).
constexpr int BRIDGE_RAISED_WIRES = 0;
constexpr int BRIDGE_RAIL = 1;
constexpr int BRIDGE_CAUSEWAY = 2;
constexpr int BRIDGE_RAISING = 3;
constexpr int BRIDGE_SUSPENSION = 4;
constexpr int BRIDGE_HIWAY = 5;
constexpr int BRIDGE_REINFORCED = 6;
// Allowed masks of the line tools.
constexpr int BRIDGE_MASK_ROAD = 28;
constexpr int BRIDGE_MASK_RAIL = 2;
constexpr int BRIDGE_MASK_POWER = 1;

// Engineers' report texts (each shown after MSG_ENGINEERS_REPORT).
constexpr int MSG_ENGINEERS_REPORT = 254;
constexpr int MSG_SHORELINE_NEEDS_CLEARING = 255;
constexpr int MSG_NEEDS_OPPOSITE_SHORE = 256;
constexpr int MSG_BLOCKED_BY_CROSSING = 257;
constexpr int MSG_COSTS_EXCEED_FUNDS = 258;
constexpr int MSG_OPPOSITE_SHORE_TOO_STEEP = 259;
constexpr int MSG_SHORE_TOO_STEEP = 260;
constexpr int MSG_CANNOT_CROSS_OCEAN = 261;
constexpr int MSG_HIGHWAY_BLOCKED_BY_CROSSING = 262;

// ---- Constant tables (bridges_tables.cpp) ------------------------------------------
// Price per tile (per block for highway bridges) by type; the eighth is 0.
extern const int32_t g_bridgeCosts[8];
// Name string of each type shown by the chooser.
extern const int g_bridgeNameIds[7];
// Directions a shore tile offers (bit d = direction d) by the low nibble of
// its terrain code 32-63.
extern const uint8_t g_shoreDirections[16];
// Class of a terrain code 0-71 in a highway bridge's block: 4096 flat land,
// 256 sloped land, 16 water, 1 shore shapes, 0 none.
extern const int16_t g_crossingTerrainClass[72];
// Directions a highway bridge may take by the four-bit tile mask.
extern const uint8_t g_crossingDirections[16];

// The bridge builder from a shore tile; preferView is 1 when the player
// tapped the water (the direction follows the view and refusals are shown),
// 0 when a dragged line ended facing water (the line's direction, most
// refusals silent). 1 when built.
int BuildBridge(int16_t row, int16_t col, int typeMask, int preferView);
int BuildRoadBridge(int16_t row, int16_t col, int preferView);
int BuildRailBridge(int16_t row, int16_t col, int preferView);
int BuildPowerLineBridge(int16_t row, int16_t col, int preferView);
// The highway bridge builder on the block holding (row, col).
int BuildHighwayCrossing(int16_t row, int16_t col, int preferView);
// "Engineers Report:" and the text of a string in an OK box.
void ShowEngineersReport(int stringId);
// The bridge chooser through the host: the chosen type, or -1 (cancelled, or
// a type that was not offered).
int RunBridgeChooser(int length, int allowedMask);
