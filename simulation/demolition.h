#pragma once
// Demolition.

#include <cstdint>

// Removes the whole structure covering the tile (a building with its
// footprint, a highway block, a bridge, a tunnel, a runway or a pier);
// animate plays the explosions.
void DemolishAt(int16_t row, int16_t col, bool animate);
