// What a drag costs on each stylus move: tracing the line path across the
// map, and recounting a large zoning rectangle; and placing and demolishing
// a large building.
#include "platform/core/crt_random.h"
#include "simulation/city_state.h"
#include "simulation/demolition.h"
#include "simulation/line_drag.h"
#include "simulation/placement.h"
#include "simulation/random.h"
#include "simulation/reset.h"
#include "simulation/world.h"

#include <benchmark/benchmark.h>

namespace {

// Times the work behind dragging and building: a line traced from corner to corner, a zoning
// rectangle recounted as its end moves, and a large building placed and demolished. Each benchmark
// starts from EmptyCity, which fixes all three random seeds so that runs are repeatable.
void EmptyCity()
{
    if (!WorldAllocated())
        AllocateWorld();
    SetRandomSeed(0x2345);
    SetLcgSeed(77);
    CrtSrand(77);
    ResetWorld();
    // 1 << 30 is 1,073,741,824, which still fits a signed 32-bit integer.
    g_cityFunds = 1 << 30;
}

void BM_LinePreviewAcrossTheMap(benchmark::State& state)
{
    EmptyCity();
    g_lineKind = LINE_ROAD;
    for (auto _ : state) {
        TraceLinePreview(0, 0, 127, 127, 10, false);
        benchmark::DoNotOptimize(g_dragCost);
    }
}
BENCHMARK(BM_LinePreviewAcrossTheMap)->Unit(benchmark::kMicrosecond);

void BM_AreaPreviewOfAHundredSquare(benchmark::State& state)
{
    EmptyCity();
    g_lineKind = LINE_ZONE;
    g_zoneToPaint = ZONE_LIGHT_RES;
    int16_t end = 99;
    for (auto _ : state) {
        // The end flips between 99 and 98 (99 ^ 1 = 98) and the other value goes along as the
        // second pair, so each call sees a corner that has just moved.
        TraceAreaPreview(0, 0, end, end, static_cast<int16_t>(end ^ 1), static_cast<int16_t>(end ^ 1), 5, false);
        end = static_cast<int16_t>(end ^ 1);
        benchmark::DoNotOptimize(g_dragCost);
    }
}
BENCHMARK(BM_AreaPreviewOfAHundredSquare)->Unit(benchmark::kMicrosecond);

void BM_PlaceAndDemolishAnArcology(benchmark::State& state)
{
    EmptyCity();
    for (auto _ : state) {
        PlaceFootprint(60, 60, TILE_ARCOLOGY_FIRST, 4);
        // Clears the site for the next iteration, which places on the same tile again.
        DemolishAt(61, 62, false);
        benchmark::DoNotOptimize(g_buildingLayer[60][60]);
    }
}
BENCHMARK(BM_PlaceAndDemolishAnArcology)->Unit(benchmark::kMicrosecond);

} // namespace
