// One landscape made by the generator, at the default settings and with every
// amount at the top of its range.
#include "platform/core/crt_random.h"
#include "simulation/city_state.h"
#include "simulation/random.h"
#include "simulation/terrain.h"
#include "simulation/world.h"

#include <benchmark/benchmark.h>

namespace {

void BM_GenerateTerrain(benchmark::State& state, int coast, int river, int amount)
{
    if (!WorldAllocated())
        AllocateWorld();
    SetLcgSeed(91);
    CrtSrand(91);
    g_gameMode = GAME_MODE_TERRAIN;
    int hills = amount < 0 ? 12 : amount;
    int water = amount < 0 ? 5 : amount;
    int trees = amount < 0 ? 15 : amount;
    for (auto _ : state) {
        GenerateTerrain(coast, river, hills, water, trees);
        benchmark::ClobberMemory();
    }
}
BENCHMARK_CAPTURE(BM_GenerateTerrain, defaults, 0, 1, -1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_GenerateTerrain, everything_at_the_top, 1, 1, TERRAIN_AMOUNT_MAX)->Unit(benchmark::kMillisecond);

} // namespace
