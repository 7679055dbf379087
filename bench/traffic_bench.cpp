// Trips from every building anchor and empty zone tile of a developed city.
#include "simulation/city_state.h"
#include "simulation/traffic.h"
#include "simulation/world.h"
#include "simulation/zones.h"
#include "tests/simulation/zones_city.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

// Times WalkTrip from starting points collected before the loop, so the map scan is not measured.
// The list is walked in map order and starts over at its end, and the results are summed so that
// the calls cannot be optimized away.
struct TripStart {
    int16_t row, col;
    int zone, level;
};

std::vector<TripStart> DevelopedCityTrips()
{
    zones_city::Develop(12, 5, 0x4567);
    std::vector<TripStart> trips;
    for (int r = 0; r < MAP_SIZE; ++r) {
        for (int c = 0; c < MAP_SIZE; ++c) {
            int zone = g_zoneLayer[r][c] & ZONE_CODE_MASK;
            int id = g_buildingLayer[r][c];
            if (zone < ZONE_LIGHT_RES || zone > ZONE_DENSE_IND)
                continue;
            // A zoned tile without a zone building starts its trip at level 0.
            int level = 0;
            if (id >= TILE_ZONE_BUILDING_FIRST && id <= TILE_ZONE_BUILDING_LAST) {
                // A building covers several tiles but should give one start, so only the tile with
                // the corner bit of the current map rotation counts. The mask keeps the index
                // within 0 to 3.
                if (!(g_zoneLayer[r][c] & g_cornerBitByRotation[g_mapRotation & 3]))
                    continue;
                level = g_zoneBuildingLevel[id - TILE_ZONE_BUILDING_FIRST];
            }
            trips.push_back({static_cast<int16_t>(r), static_cast<int16_t>(c), zone, level});
        }
    }
    return trips;
}

void BM_WalkTrip(benchmark::State& state)
{
    std::vector<TripStart> trips = DevelopedCityTrips();
    size_t next = 0;
    int reached = 0;
    for (auto _ : state) {
        const TripStart& t = trips[next];
        next = (next + 1) % trips.size();
        reached += WalkTrip(t.row, t.col, t.zone, t.level, 100);
    }
    benchmark::DoNotOptimize(reached);
    state.counters["starts"] = static_cast<double>(trips.size());
}
BENCHMARK(BM_WalkTrip);

} // namespace
