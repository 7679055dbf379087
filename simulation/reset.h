#pragma once
// Putting the world back into a known state before a new city, a load or a
// terrain-editor map.

// Unless the edited map is to be kept: ClearMap and the terrain generator's
// defaults. Then ResetCityState.
void ResetWorld();
// Every tile: altitude word 66 (land and water level 2), terrain code 0, tile
// id 0, no flags.
void ClearMap();
// Clears everything that belongs to a city and not to its land (trees stay).
// For the terrain editor's map (start state START_STATE_EDIT_NEW_MAP) only
// the map, counts, overlay maps and tools are reset.
void ResetCityState();
