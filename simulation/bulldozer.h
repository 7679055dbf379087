#pragma once
// The bulldozer group's stroke and the terrain editing tools.

#include <cstdint>

// The bulldozer group's stroke from the tapped tile, tracking the stylus.
void RunBulldozeStroke(int16_t row, int16_t col);
