// The zone scan of a whole month (its sixteen phases) on a developed city.
#include "simulation/city_state.h"
#include "simulation/passes.h"
#include "tests/simulation/zones_city.h"

#include <benchmark/benchmark.h>

namespace {

void BM_ScanZonesMonth(benchmark::State& state)
{
    zones_city::Develop(12, 5, 0x3456);
    for (auto _ : state) {
        for (int phase = 0; phase < 16; ++phase)
            ScanZones(static_cast<int16_t>(phase / 4), static_cast<int16_t>(phase % 4));
        benchmark::ClobberMemory();
    }
    state.counters["population"] = g_population;
}
BENCHMARK(BM_ScanZonesMonth)->Unit(benchmark::kMicrosecond);

} // namespace
