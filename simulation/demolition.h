#pragma once
// Demolition: removes the whole structure covering a tile.

#include <cstdint>

// Explosion sprites 392-395 of the current zoom level.
constexpr int EXPLOSION_SPRITE_FIRST = 392;
// Pause after each demolition frame, in milliseconds.
constexpr int DEMOLITION_PAUSE_MS = 100;

// Moves (row, col) to the reference corner of the structure of the given id
// (its footprint's first row and last column) and returns the footprint side:
// 2 for highway pieces, 1 for other ids below 112, the building's size above.
int FindFootprint(int16_t& row, int16_t& col, int id);

// Removes the whole structure covering the tile (a building with its
// footprint, a highway block, a bridge, a tunnel, a runway or a pier) and
// redraws; clear land, rubble and radioactive waste are left alone. animate
// plays the explosions.
void DemolishAt(int16_t row, int16_t col, bool animate);
