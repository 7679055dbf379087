#pragma once
// Removing what stands on a tile whose slope changes.
//
// DemolishAt is the demolition entry point the slope code calls. Until the
// full demolition (whole footprints, bridges, tunnels, runways, animation)
// is in place, this minimal form clears the one tile it is given.

#include <cstdint>

// Clears the structure on a tile: ids below 6 (clear land, rubble,
// radioactive waste) are left alone; a flat tile becomes rubble 1-4, a sloped
// one clear land; the power and orientation flags and the corner bits are
// cleared. animate asks for the explosion animation (not drawn here).
void DemolishAt(int16_t row, int16_t col, bool animate);
