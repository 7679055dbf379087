// A simulated month of a city: 25 engine steps.
#include "platform/core/crt_random.h"
#include "simulation/city_state.h"
#include "simulation/engine.h"
#include "simulation/new_city.h"
#include "simulation/random.h"
#include "simulation/reset.h"
#include "simulation/world.h"

#include <benchmark/benchmark.h>

namespace {

void BM_EngineMonth(benchmark::State& state)
{
    // The library may call this function more than once, so an existing world is reused.
    if (!WorldAllocated())
        AllocateWorld();
    SetRandomSeed(0x2345);
    SetLcgSeed(77);
    CrtSrand(77);
    ResetWorld();
    ApplyNewCitySettings(u"Bench", 0, 0);
    CEngine engine;
    // The city is not reset between iterations: each one times the month that follows the last,
    // not the same month again.
    for (auto _ : state) {
        for (int day = 0; day < DAYS_PER_MONTH; ++day)
            engine.Step();
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_EngineMonth)->Unit(benchmark::kMicrosecond);

} // namespace
