#pragma once
// A new, flat, empty city with money, a scripted view and helpers that lay
// small fixtures in code and run tools through the view as the player would.

#include "simulation/city_state.h"
#include "simulation/tools.h"
#include "simulation/world.h"
#include "tests/support/world_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

class ToolsTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        g_cityFunds = 100000;
        g_population = 0;
        g_disasterThingSlot = -1;
        g_roadConnections = 0;
        g_railConnections = 0;
        g_toolAvailable[TOOL_BUILDINGS] = 0x0F;
    }
    void TearDown() override
    {
        ExpectCountsAreRight();
        WorldTest::TearDown();
    }

    // A recount of the building ids equals the counts the accessors kept.
    static void ExpectCountsAreRight()
    {
        std::vector<int16_t> kept(g_buildingCounts, g_buildingCounts + 256);
        CountBuildings();
        for (int id = 0; id < 256; ++id)
            EXPECT_EQ(kept[id], g_buildingCounts[id]) << "count of id " << id;
        std::memcpy(g_buildingCounts, kept.data(), sizeof(int16_t) * 256);
    }

    // A fresh empty city with money for the next case of a table.
    void FreshCity()
    {
        ResetTestWorld();
        g_cityFunds = 100000;
        host.calls.clear();
        host.texts.clear();
        host.answers.clear();
        host.keyFlags = 0;
    }

    static void Select(int group, int item)
    {
        g_currentToolGroup = static_cast<int16_t>(group);
        g_toolItem[group] = static_cast<int16_t>(item);
    }
    // Selects a tool and taps a tile (or drags to another) through the view;
    // returns the first result of the tool, or -2 when the view ignored it.
    int Use(int group, int item, int row, int col, int toRow = -1, int toCol = -1, int flags = 0)
    {
        Select(group, item);
        std::vector<int> results = toRow < 0 ? host.Tap(row, col, flags) : host.Drag(row, col, toRow, toCol, flags);
        ExpectCountsAreRight();
        return results.empty() ? -2 : results.front();
    }

    static void SetTile(int row, int col, uint8_t id) { SetTileBuilding(static_cast<int16_t>(row), static_cast<int16_t>(col), id); }
    static uint8_t Tile(int row, int col) { return g_buildingLayer[row][col]; }
    static uint8_t Under(int row, int col) { return g_undergroundLayer[row][col]; }
    static int Zone(int row, int col) { return g_zoneLayer[row][col] & ZONE_CODE_MASK; }
    static void SetWater(int row, int col, uint8_t terrain = 16)
    {
        g_tileFlagLayer[row][col] |= TILEFLAG_WATER;
        g_terrainLayer[row][col] = terrain;
    }
    static void SetAltitude(int row, int col, int altitude)
    {
        SetTileAltitude(static_cast<int16_t>(row), static_cast<int16_t>(col), altitude);
    }

    std::vector<int> Sounds() const
    {
        std::vector<int> out;
        for (const auto& c : host.Of("sound"))
            out.push_back(c.a);
        return out;
    }
};
