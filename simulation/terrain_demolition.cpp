/*
 * Clears the structure on one tile and invalidates it. Rubble needs terrain code 0 exactly, so a
 * water tile becomes clear land, and just the rubble case draws from Rand.
 */
#include "simulation/terrain_demolition.h"

#include "simulation/host.h"
#include "simulation/random.h"
#include "simulation/world.h"

void DemolishAt(int16_t row, int16_t col, bool animate)
{
    (void)animate;
    if (!OnMap(row, col) || g_buildingLayer[row][col] <= TILE_RADIOACTIVE)
        return;
    bool flat = g_terrainLayer[row][col] == 0;
    SetTileBuilding(row, col, flat ? static_cast<uint8_t>((Rand() & 3) + TILE_RUBBLE_FIRST) : TILE_CLEAR);
    ClearTileFlags(row, col, TILEFLAG_CONDUCTS | TILEFLAG_POWERED | TILEFLAG_ROTATED);
    SetTileCorners(row, col, 0);
    Host().InvalidateTile(row, col);
}
