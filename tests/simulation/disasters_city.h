#pragma once
// A small fixture city for the disaster tests, built in code: blocks of
// 1 x 1 homes between road rows, a chemical works, a shore with water beyond,
// a nuclear and a microwave plant, fire coverage everywhere.

#include "simulation/city_state.h"
#include "simulation/world.h"

#include <cstdint>

namespace disasters_city {

constexpr int FIRST = 30;
constexpr int LAST = 50;
constexpr int SHORE_ROW = 60;
constexpr uint8_t HOME = 112;
constexpr uint8_t CHEMICAL = 133;
constexpr uint8_t ROAD = 29;

// A building of side BuildingSize(id) with its top left tile at (row, col)
// and the corner bits of rotation 0.
inline void PutBuilding(int row, int col, uint8_t id, uint8_t zone)
{
    int s = BuildingSize(id);
    for (int r = row; r < row + s; ++r)
        for (int c = col; c < col + s; ++c) {
            uint8_t corners = 0;
            if (r == row && c == col)
                corners |= static_cast<uint8_t>(g_footprintCornerBits[0][0]);
            if (r == row + s - 1 && c == col)
                corners |= static_cast<uint8_t>(g_footprintCornerBits[0][1]);
            if (r == row + s - 1 && c == col + s - 1)
                corners |= static_cast<uint8_t>(g_footprintCornerBits[0][2]);
            if (r == row && c == col + s - 1)
                corners |= static_cast<uint8_t>(g_footprintCornerBits[0][3]);
            int16_t tr = static_cast<int16_t>(r), tc = static_cast<int16_t>(c);
            SetTileBuilding(tr, tc, id);
            g_zoneLayer[r][c] = static_cast<uint8_t>(corners | zone);
        }
}

inline void MakeWater(int row, int col)
{
    SetTileFlags(static_cast<int16_t>(row), static_cast<int16_t>(col), TILEFLAG_WATER);
    g_terrainLayer[row][col] = 48;
}

// Builds the city on a freshly reset, flat world. fireCoverage goes into
// every cell of the fire station coverage map.
inline void Build(int fireCoverage)
{
    for (int r = FIRST; r <= LAST; ++r)
        for (int c = FIRST; c <= LAST; ++c) {
            if ((r - FIRST) % 4 == 0)
                SetTileBuilding(static_cast<int16_t>(r), static_cast<int16_t>(c), ROAD);
            else
                PutBuilding(r, c, HOME, ZONE_LIGHT_RES);
        }
    PutBuilding(FIRST + 1, LAST + 2, CHEMICAL, ZONE_DENSE_IND);
    for (int c = FIRST; c <= LAST; ++c) {
        g_terrainLayer[SHORE_ROW][c] = 32;
        for (int r = SHORE_ROW + 1; r <= SHORE_ROW + 8; ++r)
            MakeWater(r, c);
    }
    PutBuilding(20, 40, TILE_NUCLEAR_POWER, ZONE_NONE);
    PutBuilding(20, 50, TILE_MICROWAVE_POWER, ZONE_NONE);
    for (int r = 0; r < MAP_SIZE_32; ++r)
        for (int c = 0; c < MAP_SIZE_32; ++c)
            g_fireMap[r][c] = static_cast<uint8_t>(fireCoverage);
    g_cityCenterRow = 40;
    g_cityCenterCol = 40;
    g_population = 20000;
}

} // namespace disasters_city
