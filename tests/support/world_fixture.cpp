/*
 * Gives each test the same starting point: fixed seeds, a reset world, and C library draws served
 * from the fixture's script or its own fallback sequence. The host and the draw source are
 * installed before the reset, so they already serve it.
 */
#include "tests/support/world_fixture.h"

#include "platform/core/crt_random.h"
#include "simulation/city_state.h"
#include "simulation/random.h"
#include "simulation/reset.h"
#include "simulation/world.h"

#include <algorithm>

void ResetTestWorld()
{
    // The allocation is kept between tests; only the contents are reset.
    if (!WorldAllocated()) {
        ASSERT_TRUE(AllocateWorld());
    }
    SetRandomSeed(0x1234);
    SetLcgSeed(0x5678);
    CrtSrand(42);
    g_keepEditedMap = 0;
    g_gameMode = GAME_MODE_CITY;
    g_mapRotation = 0;
    ResetWorld();
}

void WorldTest::SetUp()
{
    SetHost(&host);
    SetCrtRandSource([this]() {
        if (scriptedRand.empty()) {
            // Unscripted draws come from a fixed sequence of their own.
            fallbackState = fallbackState * 1103515245u + 12345u;
            // Bits 16 to 30 give 0 to 32767; from state 1 the first draw is 16838.
            return static_cast<int>((fallbackState >> 16) & 0x7FFF);
        }
        int v = scriptedRand.front();
        scriptedRand.pop_front();
        return v;
    });
    scriptedRand.clear();
    fallbackState = 1;
    ResetTestWorld();
    // Drops whatever the reset logged.
    host.calls.clear();
}

void WorldTest::TearDown()
{
    // The source captures this, so it must go before the fixture does.
    SetCrtRandSource(nullptr);
    SetHost(nullptr);
}

void WorldTest::ScriptRand(std::initializer_list<int> values)
{
    scriptedRand.insert(scriptedRand.end(), values.begin(), values.end());
}

void ClearLandFrom(int row, int col)
{
    for (int r = std::max(row, 0); r < MAP_SIZE; ++r) {
        for (int c = std::max(col, 0); c < MAP_SIZE; ++c) {
            g_buildingLayer[r][c] = 0;
            g_altitudeLayer[r][c] = 0;
            g_terrainLayer[r][c] = 0;
            g_zoneLayer[r][c] = 0;
            // Land, whatever the generated map had there.
            g_tileFlagLayer[r][c] &= uint8_t(~TILEFLAG_WATER);
        }
    }
}
