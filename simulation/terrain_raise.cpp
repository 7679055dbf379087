/*
 * The check sets the mark and the raise uses it up, so a tile rises only after a check has marked
 * it.
 */
#include "simulation/terrain_raise.h"

#include "simulation/city_state.h"
#include "simulation/terrain.h"
#include "simulation/world.h"

namespace {

constexpr int RAISE_LIMIT = 30;

} // namespace

int CheckRaiseTerrain(int16_t row, int16_t col)
{
    // No mark is set off the map, so this 1 leads to no raise.
    if (!OnMap(row, col))
        return 1;
    if ((g_zoneLayer[row][col] & ZONE_CODE_MASK) == ZONE_MILITARY)
        return 0;
    if (LandAltitude(g_altitudeLayer[row][col]) >= RAISE_LIMIT)
        return 0;
    SetTileFlags(row, col, TILEFLAG_MARK);
    return 1;
}

void RaiseTerrainRecursive(int16_t row, int16_t col)
{
    if (!OnMap(row, col) || !TestTileFlags(row, col, TILEFLAG_MARK))
        return;
    // Cleared before the limit and funds tests, so a refused raise leaves no stale mark.
    ClearTileFlags(row, col, TILEFLAG_MARK);
    int a = LandAltitude(g_altitudeLayer[row][col]);
    if (a >= RAISE_LIMIT || g_cityFunds < RAISE_TERRAIN_PRICE)
        return;
    g_cityFunds -= RAISE_TERRAIN_PRICE;
    SetTileAltitude(row, col, a + 1);
    SetTileZone(row, col, ZONE_NONE);
    UpdateSlopeCodes3x3(row, col);
}
