#pragma once
// Building placement.

#include <cstdint>

// Tests and writes the footprint of a building of the given id and side at
// the tapped tile; 1 when it was placed, 0 when refused.
int PlaceFootprint(int16_t row, int16_t col, uint8_t id, int size);
