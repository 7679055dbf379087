#pragma once
// Road tunnels.

#include <cstdint>

// A road tunnel from a tap on a hillside; 1 when built.
int BuildRoadTunnel(int16_t row, int16_t col);
