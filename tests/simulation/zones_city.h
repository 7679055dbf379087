#pragma once
// A small test city built in code: a grid of roads around 7 x 7 blocks of
// dense and light residential, commercial and industrial zones, a fusion
// plant, power lines crossing each road, everything that carries power
// conducting (and powered, so the city grows before the first grid pass).
// Used by the zone tests and the zone benchmarks.

#include "platform/core/crt_random.h"
#include "simulation/city_state.h"
#include "simulation/engine.h"
#include "simulation/new_city.h"
#include "simulation/random.h"
#include "simulation/reset.h"
#include "simulation/world.h"

namespace zones_city {

constexpr int BLOCK = 8;     // road pitch: a road row or column every 8 tiles
constexpr int FIRST = 16;    // first road row and column
constexpr uint8_t ROAD = 29;
constexpr uint8_t CROSSROADS = 43;
constexpr uint8_t ROAD_UNDER_LINE = 67;

inline void Conduct(int r, int c)
{
    SetTileFlags(static_cast<int16_t>(r), static_cast<int16_t>(c), TILEFLAG_CONDUCTS | TILEFLAG_POWERED);
}

// Builds the city over blocks x blocks blocks; expects a freshly reset,
// flat world.
inline void Build(int blocks)
{
    const int last = FIRST + blocks * BLOCK;
    for (int r = FIRST; r <= last; ++r) {
        for (int c = FIRST; c <= last; ++c) {
            int16_t tr = static_cast<int16_t>(r), tc = static_cast<int16_t>(c);
            bool roadRow = (r - FIRST) % BLOCK == 0, roadCol = (c - FIRST) % BLOCK == 0;
            if (roadRow && roadCol) {
                SetTileBuilding(tr, tc, CROSSROADS);
            } else if (roadRow || roadCol) {
                // A power line crosses each road between two blocks.
                int along = roadRow ? (c - FIRST) % BLOCK : (r - FIRST) % BLOCK;
                SetTileBuilding(tr, tc, along == BLOCK / 2 ? ROAD_UNDER_LINE : ROAD);
                if (along == BLOCK / 2)
                    Conduct(r, c);
            } else {
                int blockRow = (r - FIRST) / BLOCK, blockCol = (c - FIRST) / BLOCK;
                int kind = (blockRow + 2 * blockCol) % 3; // residential, commercial, industrial
                bool light = (blockRow * blocks + blockCol) % 5 == 4;
                SetTileZone(tr, tc, static_cast<uint8_t>(1 + 2 * kind + (light ? 0 : 1)));
                Conduct(r, c);
            }
        }
    }
    // The plant sits just outside the grid's first row of blocks, touching
    // the first block.
    for (int r = FIRST - 4; r < FIRST; ++r) {
        for (int c = FIRST + 1; c < FIRST + 5; ++c) {
            SetTileBuilding(static_cast<int16_t>(r), static_cast<int16_t>(c), TILE_FUSION_POWER);
            Conduct(r, c);
        }
    }
    // A line from the plant over the first road row.
    SetTileBuilding(static_cast<int16_t>(FIRST), static_cast<int16_t>(FIRST + 2), ROAD_UNDER_LINE);
    Conduct(FIRST, FIRST + 2);
    for (int r = 0; r < MAP_SIZE_64; ++r)
        for (int c = 0; c < MAP_SIZE_64; ++c)
            g_landValueMap[r][c] = 100;
}

// A new city of blocks x blocks blocks grown for some years, from a seed of
// all three random sources (for the benchmarks, outside any test fixture).
inline void Develop(int blocks, int years, uint32_t seed)
{
    if (!WorldAllocated())
        AllocateWorld();
    SetRandomSeed(seed | 1);
    SetLcgSeed(static_cast<int32_t>(seed));
    CrtSrand(seed);
    g_keepEditedMap = 0;
    ResetWorld();
    ApplyNewCitySettings(u"Testburg", 0, 0);
    Build(blocks);
    CEngine engine;
    for (int day = 0; day < years * DAYS_PER_YEAR; ++day)
        engine.Step();
}

} // namespace zones_city
