// The monthly city map pass over a full, developed map.
#include "bench/power_developed_city.h"
#include "simulation/passes.h"

#include <benchmark/benchmark.h>

namespace {

void BM_UpdateCityMaps(benchmark::State& state)
{
    BuildDevelopedCity();
    UpdatePowerGrid();
    UpdateWaterSystem();
    for (auto _ : state) {
        UpdateCityMaps();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_UpdateCityMaps)->Unit(benchmark::kMicrosecond);

} // namespace
