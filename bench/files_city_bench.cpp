// Loading and saving a full city: every tile built on, labels, things and
// maps filled, so the run-length code sees as little repetition as a
// developed city gives it.

#include "files/city_file.h"
#include "platform/core/strings.h"
#include "simulation/city_state.h"
#include "simulation/reset.h"
#include "simulation/world.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

// Fills the world from a fixed seed, so each call writes the same tile values. It allocates the
// world itself, and the caller frees it.
void BuildFullCity()
{
    AllocateWorld();
    ResetWorld();
    g_cityName = u"Benchmark Metropolis";
    uint32_t state = 99;
    auto next = [&state] {
        state = state * 1103515245u + 12345u;
        // The high half is returned because the low bits of a generator modulo a power of two
        // repeat after short periods.
        return state >> 16;
    };
    for (int r = 0; r < MAP_SIZE; ++r) {
        for (int c = 0; c < MAP_SIZE; ++c) {
            // The low bits get an altitude of 2 to 7, the water field a constant 2.
            g_altitudeLayer[r][c] = static_cast<uint16_t>((2 + next() % 6) | (2 << ALTITUDE_WATER_SHIFT));
            g_terrainLayer[r][c] = static_cast<uint8_t>(next() % 16);
            // Every sixth row and column is road, which leaves blocks of 5 x 5 built tiles between
            // them.
            bool road = r % 6 == 0 || c % 6 == 0;
            // Roads get 29 to 43, other tiles 112 to 197.
            g_buildingLayer[r][c] = static_cast<uint8_t>(road ? 29 + next() % 15 : 112 + next() % 86);
            g_zoneLayer[r][c] = static_cast<uint8_t>(road ? 0 : 1 + next() % 6);
            g_undergroundLayer[r][c] = static_cast<uint8_t>(road ? 16 + next() % 15 : 0);
            g_tileFlagLayer[r][c] = static_cast<uint8_t>(next());
            // About one tile in eight gets a label, numbered 51 to 200.
            g_labelLayer[r][c] = static_cast<uint8_t>(next() % 8 == 0 ? 51 + next() % 150 : 0);
        }
    }
    for (int r = 0; r < MAP_SIZE_64; ++r)
        for (int c = 0; c < MAP_SIZE_64; ++c)
            g_trafficMap[r][c] = g_pollutionMap[r][c] = g_landValueMap[r][c] = g_crimeMap[r][c] =
                static_cast<uint8_t>(next());
    for (int i = 0; i < LABEL_SLOTS; ++i)
        std::memcpy(g_labelTable[i].text, u"Facility name here", 38);
    for (int i = 0; i < FACILITY_SLOTS; ++i)
        g_facilityTable[i] = {static_cast<uint8_t>(198 + i % 58), static_cast<uint8_t>(i), {1, 2, 3}};
}

std::string BenchFolder()
{
    std::string folder = std::filesystem::temp_directory_path().string() + "/tarvale-bench-files";
    std::filesystem::create_directories(folder);
    return folder;
}

void BM_SaveFullCity(benchmark::State& state)
{
    BuildFullCity();
    std::u16string path = Utf8ToUtf16(BenchFolder() + "/full.trv");
    for (auto _ : state) {
        // The copy is made inside the timed loop, so its small cost counts in the result.
        std::u16string p = path;
        benchmark::DoNotOptimize(SaveCityFile(p));
    }
    FreeWorld();
}
BENCHMARK(BM_SaveFullCity)->Unit(benchmark::kMillisecond);

void BM_LoadFullCity(benchmark::State& state)
{
    BuildFullCity();
    std::u16string path = Utf8ToUtf16(BenchFolder() + "/full.trv");
    // Saving first, outside the timed loop, gives the load a file even when the save benchmark has
    // not run.
    SaveCityFile(path);
    for (auto _ : state)
        benchmark::DoNotOptimize(LoadCityFile(path));
    FreeWorld();
}
BENCHMARK(BM_LoadFullCity)->Unit(benchmark::kMillisecond);

} // namespace
