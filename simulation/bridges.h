#pragma once
// Bridges: roads, rails and power lines across water, and highway bridges.

#include <cstdint>

// The bridge builders of the line tools, from a shore tile; preferView is 1
// when the player tapped the water (the direction comes from the view), 0
// when a dragged line ended facing water. 1 when built.
int BuildRoadBridge(int16_t row, int16_t col, int preferView);
int BuildRailBridge(int16_t row, int16_t col, int preferView);
int BuildPowerLineBridge(int16_t row, int16_t col, int preferView);
