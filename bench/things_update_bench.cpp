// A second of moving things: UpdateThings 30 times (the animation pace in
// disaster mode) with planes, a helicopter, a ship, boats and five trains
// under way.
#include "platform/core/crt_random.h"
#include "simulation/city_state.h"
#include "simulation/random.h"
#include "simulation/reset.h"
#include "simulation/things.h"
#include "simulation/world.h"

#include <benchmark/benchmark.h>

namespace {

void SetWater(int r0, int r1)
{
    for (int r = r0; r <= r1; ++r)
        for (int c = 0; c < MAP_SIZE; ++c) {
            g_terrainLayer[r][c] = 16;
            g_altitudeLayer[r][c] = static_cast<uint16_t>(1 | (4 << ALTITUDE_WATER_SHIFT));
            SetTileFlags(static_cast<int16_t>(r), static_cast<int16_t>(c), TILEFLAG_WATER);
        }
}

// Five rail loops with a train each, a runway, and the sea with boats.
void BuildTraffic()
{
    if (!WorldAllocated())
        AllocateWorld();
    SetRandomSeed(0x2345);
    SetLcgSeed(77);
    CrtSrand(77);
    g_gameMode = GAME_MODE_CITY;
    ResetWorld();
    for (int i = 0; i < 5; ++i) {
        int r0 = 4 + 14 * i, r1 = r0 + 10;
        for (int c = 4; c <= 60; ++c) {
            SetTileBuilding(static_cast<int16_t>(r0), static_cast<int16_t>(c), 44);
            SetTileBuilding(static_cast<int16_t>(r1), static_cast<int16_t>(c), 44);
        }
        for (int r = r0; r <= r1; ++r) {
            SetTileBuilding(static_cast<int16_t>(r), 4, 44);
            SetTileBuilding(static_cast<int16_t>(r), 60, 44);
        }
        SpawnTrain(static_cast<int16_t>(r0), 20);
    }
    SetWater(80, 127);
    SetTileBuilding(20, 100, TILE_RUNWAY_1);
    g_planeCount = 0;
    SpawnPlane(20, 100, 2);
    SpawnPlane(20, 100, 0);
    SpawnHelicopter(20, 100);
    SpawnShip(90, 64);
    for (int c = 10; c < 120; c += 30)
        SpawnBoat(100, static_cast<int16_t>(c));
}

void BM_ThingsSecond(benchmark::State& state)
{
    BuildTraffic();
    for (auto _ : state) {
        // Traffic that flew or sailed off is started again, untimed.
        if (g_planeCount == 0 || g_shipCount == 0) {
            state.PauseTiming();
            BuildTraffic();
            state.ResumeTiming();
        }
        for (int i = 0; i < 30; ++i)
            UpdateThings();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_ThingsSecond)->Unit(benchmark::kMicrosecond);

} // namespace
