// The monthly power and water passes over a full, developed map.
#include "bench/power_developed_city.h"
#include "simulation/passes.h"

#include <benchmark/benchmark.h>

namespace {

// Times the power pass and the water pass separately, each on a city that is built once before the
// timed loop, so every iteration after the first starts from the state the previous one left. The
// tile counts are taken after the loop, outside the timing.
int TilesWith(uint8_t flag)
{
    int count = 0;
    for (int r = 0; r < MAP_SIZE; ++r)
        for (int c = 0; c < MAP_SIZE; ++c)
            count += (g_tileFlagLayer[r][c] & flag) != 0;
    return count;
}

void BM_UpdatePowerGrid(benchmark::State& state)
{
    BuildDevelopedCity();
    for (auto _ : state) {
        UpdatePowerGrid();
        benchmark::ClobberMemory();
    }
    state.counters["powered"] = TilesWith(TILEFLAG_POWERED);
    state.counters["percent"] = g_powerPercent;
}
BENCHMARK(BM_UpdatePowerGrid)->Unit(benchmark::kMicrosecond);

void BM_UpdateWaterSystem(benchmark::State& state)
{
    BuildDevelopedCity();
    // Run once, untimed, so that the water pass finds the power flags already worked out.
    UpdatePowerGrid();
    for (auto _ : state) {
        UpdateWaterSystem();
        benchmark::ClobberMemory();
    }
    state.counters["watered"] = TilesWith(TILEFLAG_WATERED);
    state.counters["percent"] = g_waterPercent;
}
BENCHMARK(BM_UpdateWaterSystem)->Unit(benchmark::kMicrosecond);

} // namespace
