#pragma once
// Raising the land, as the Raise Terrain tool does it: a test that marks the
// tiles to raise (TILEFLAG_MARK) and the raise of the marked tiles, each
// charged the tool's price from g_cityFunds.
//
// Until the terrain editing tools are in place, this minimal form raises the
// one tile it is given: no spreading downhill.

#include <cstdint>

// Price of raising one tile.
constexpr int32_t RAISE_TERRAIN_PRICE = 25;

// 1 when the tile may be raised (and is marked for the raise), else 0.
int CheckRaiseTerrain(int16_t row, int16_t col);
// Raises the marked tile by one while the funds hold the price.
void RaiseTerrainRecursive(int16_t row, int16_t col);
