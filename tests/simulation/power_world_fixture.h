#pragma once
// A cleared world for the network and map tests, and helpers that lay out
// small cities in code.

#include "platform/core/crt_random.h"
#include "simulation/city_state.h"
#include "simulation/world.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>

// Every layer, map and figure the network and map passes read, cleared.
inline void ClearWorldForNetworks()
{
    if (!WorldAllocated()) {
        ASSERT_TRUE(AllocateWorld());
    }
    for (int r = 0; r < MAP_SIZE; ++r) {
        std::memset(g_buildingLayer[r], 0, MAP_SIZE);
        std::memset(g_zoneLayer[r], 0, MAP_SIZE);
        std::memset(g_terrainLayer[r], 0, MAP_SIZE);
        std::memset(g_tileFlagLayer[r], 0, MAP_SIZE);
        std::memset(g_labelLayer[r], 0, MAP_SIZE);
        for (int c = 0; c < MAP_SIZE; ++c) {
            g_altitudeLayer[r][c] = ALTITUDE_CLEARED;
            g_scratchLayer[r][c] = 0;
        }
    }
    for (uint8_t** map : {g_trafficMap, g_pollutionMap, g_landValueMap, g_crimeMap})
        for (int r = 0; r < MAP_SIZE_64; ++r)
            std::memset(map[r], 0, MAP_SIZE_64);
    for (uint8_t** map : {g_policeMap, g_fireMap, g_densityMap, g_growthMap})
        for (int r = 0; r < MAP_SIZE_32; ++r)
            std::memset(map[r], 0, MAP_SIZE_32);
    std::memset(g_budget, 0, sizeof(BudgetRecord));
    g_budget->row[BUDGET_POLICE].v[BUDGET_RATE] = 100;
    g_budget->row[BUDGET_FIRE].v[BUDGET_RATE] = 100;
    g_ordinanceFlags = 0;
    g_mapRotation = 0;
    g_windSpeed = 0;
    g_rainfall = 0;
    g_seaLevel = 0;
    g_sewageTreated = 0;
    g_heavyIndustryLevel = 0;
    g_prisonsHaveRoom = 0;
    g_developedTileCount = 0;
}

// Writes id, flags and zone on the rows x cols rectangle from (row, col).
inline void FillTiles(int row, int col, int rows, int cols, uint8_t id, uint8_t flags, uint8_t zone = 0)
{
    for (int r = row; r < row + rows; ++r)
        for (int c = col; c < col + cols; ++c) {
            g_buildingLayer[r][c] = id;
            g_tileFlagLayer[r][c] |= flags;
            g_zoneLayer[r][c] = static_cast<uint8_t>((g_zoneLayer[r][c] & ZONE_CORNER_MASK) | zone);
        }
}

// Tiles whose flags hold all of bits, among the tiles whose id is at least minId.
inline int CountTiles(uint8_t bits, int minId = 0)
{
    int count = 0;
    for (int r = 0; r < MAP_SIZE; ++r)
        for (int c = 0; c < MAP_SIZE; ++c)
            if (g_buildingLayer[r][c] >= minId && (g_tileFlagLayer[r][c] & bits) == bits)
                ++count;
    return count;
}

// Answers every draw of the C library's random function with value, for the
// lifetime of the object.
class ScopedCrtRand {
public:
    explicit ScopedCrtRand(int value) { SetCrtRandSource([value] { return value; }); }
    ~ScopedCrtRand() { SetCrtRandSource({}); }
};
