// One disaster step over a full, developed map: a fire storm burning in the
// middle of it, and a quiet map with only the visit.
#include "bench/power_developed_city.h"
#include "simulation/disasters.h"

#include <benchmark/benchmark.h>

#include <cstring>

namespace {

void BM_SpreadDisasterFireStorm(benchmark::State& state)
{
    BuildDevelopedCity();
    for (int r = 0; r < MAP_SIZE_32; ++r)
        std::memset(g_fireMap[r], 64, MAP_SIZE_32);
    for (auto _ : state) {
        state.PauseTiming();
        for (int r = 0; r < MAP_SIZE; ++r)
            std::memset(g_labelLayer[r], 0, MAP_SIZE);
        g_disasterPos = {64, 64};
        StartFireStorm();
        state.ResumeTiming();
        for (int i = 0; i < 10; ++i)
            SpreadDisaster();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SpreadDisasterFireStorm)->Unit(benchmark::kMicrosecond);

void BM_SpreadDisasterQuietMap(benchmark::State& state)
{
    BuildDevelopedCity();
    for (int r = 0; r < MAP_SIZE; ++r)
        std::memset(g_labelLayer[r], 0, MAP_SIZE);
    for (auto _ : state) {
        benchmark::DoNotOptimize(SpreadDisaster());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_SpreadDisasterQuietMap)->Unit(benchmark::kMicrosecond);

} // namespace
