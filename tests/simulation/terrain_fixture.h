#pragma once
// A flat map for the terrain tests: land altitude 2 everywhere, sea level 0,
// a running city, scripted C library draws from WorldTest.

#include "simulation/city_state.h"
#include "simulation/terrain.h"
#include "simulation/world.h"
#include "tests/support/world_fixture.h"

class TerrainTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        g_seaLevel = 0;
        g_gameMode = GAME_MODE_CITY;
    }

    static int Land(int row, int col) { return LandAltitude(g_altitudeLayer[row][col]); }
    static int Code(int row, int col) { return g_terrainLayer[row][col]; }
    static bool Water(int row, int col) { return g_tileFlagLayer[row][col] & TILEFLAG_WATER; }
    static void SetLand(int row, int col, int altitude)
    {
        SetTileAltitude(static_cast<int16_t>(row), static_cast<int16_t>(col), altitude);
    }
    static void SetWater(int row, int col) { SetTileFlags(static_cast<int16_t>(row), static_cast<int16_t>(col), TILEFLAG_WATER); }
};
