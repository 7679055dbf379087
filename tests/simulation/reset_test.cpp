/*
 * Checks what starting a city does to the global state: clearing or filtering the map, setting the
 * city figures, drawing the neighbours, and applying the chosen year and difficulty. Several tests
 * first put other values in the globals, so that a reset that skips one shows up. A scripted
 * random source and the host's start state steer the reset where a test needs a certain path.
 */
#include "simulation/reset.h"

#include "simulation/city_state.h"
#include "simulation/new_city.h"
#include "simulation/world.h"
#include "tests/support/world_fixture.h"

#include <set>

namespace {

class NewCityReset : public WorldTest {};

TEST_F(NewCityReset, ResetWorldClearsTheMap)
{
    g_altitudeLayer[5][5] = 0x1F;
    g_buildingLayer[5][5] = TILE_TREES_FIRST;
    ResetWorld();
    for (int r = 0; r < MAP_SIZE; ++r)
        for (int c = 0; c < MAP_SIZE; ++c) {
            ASSERT_EQ(g_altitudeLayer[r][c], 66);
            ASSERT_EQ(g_buildingLayer[r][c], 0);
            ASSERT_EQ(g_tileFlagLayer[r][c], 0);
        }
    EXPECT_EQ(g_buildingCounts[0], MAP_SIZE * MAP_SIZE);
    EXPECT_EQ(g_terrainHills, 12);
    EXPECT_EQ(g_terrainWater, 5);
    EXPECT_EQ(g_terrainTrees, 15);
    EXPECT_EQ(g_terrainRiver, 1);
    EXPECT_EQ(g_terrainCoast, 0);
}

TEST_F(NewCityReset, KeepsTreesAndWaterButNotBuildings)
{
    // Makes ResetWorld filter the map instead of clearing it: trees, the two water flags and
    // altitudes stay, while roads, buildings, zones, underground pieces and the powered and mark
    // flags go.
    g_keepEditedMap = 1;
    g_buildingLayer[1][1] = TILE_TREES_FIRST + 3;
    g_buildingLayer[1][2] = TILE_ROAD_BASE;
    g_buildingLayer[1][3] = TILE_POLICE;
    g_zoneLayer[1][3] = 0xF2;
    g_undergroundLayer[1][4] = 16;
    g_tileFlagLayer[2][2] = TILEFLAG_WATER | TILEFLAG_SALTWATER | TILEFLAG_POWERED | TILEFLAG_MARK;
    g_altitudeLayer[2][2] = 0x0041;
    ResetWorld();
    g_keepEditedMap = 0;
    EXPECT_EQ(g_buildingLayer[1][1], TILE_TREES_FIRST + 3);
    EXPECT_EQ(g_buildingLayer[1][2], 0);
    EXPECT_EQ(g_buildingLayer[1][3], 0);
    EXPECT_EQ(g_zoneLayer[1][3], 0);
    EXPECT_EQ(g_undergroundLayer[1][4], 0);
    EXPECT_EQ(g_tileFlagLayer[2][2], TILEFLAG_WATER | TILEFLAG_SALTWATER);
    EXPECT_EQ(g_altitudeLayer[2][2], 0x0041);
    EXPECT_EQ(g_buildingCounts[TILE_TREES_FIRST + 3], 1);
    // The one kept tree is all that is missing from the count of empty tiles, so the counts must
    // be taken from the filtered map.
    EXPECT_EQ(g_buildingCounts[0], MAP_SIZE * MAP_SIZE - 1);
}

TEST_F(NewCityReset, SetsTheNewCityValues)
{
    // Each of these differs from the value expected below, so a field that the reset leaves out
    // fails the test.
    g_population = 5000;
    g_tickCount = 999;
    g_growthMap[3][3] = 5;
    g_bondCount = 4;
    g_disasterThingSlot = 7;
    g_currentToolGroup = TOOL_ROADS;
    ResetCityState();
    EXPECT_EQ(g_tickCount, 0);
    EXPECT_EQ(g_population, 0);
    EXPECT_EQ(g_bondCount, 0);
    EXPECT_EQ(g_disasterThingSlot, -1);
    EXPECT_EQ(g_growthMap[3][3], 127);
    EXPECT_EQ(g_currentToolGroup, TOOL_CENTER);
    EXPECT_EQ(g_toolItem[TOOL_RES], 1);
    EXPECT_EQ(g_toolItem[TOOL_COMM], 1);
    EXPECT_EQ(g_toolItem[TOOL_IND], 1);
    EXPECT_EQ(g_toolItem[TOOL_ROADS], 0);
    EXPECT_EQ(g_temperature, 150);
    EXPECT_EQ(g_windSpeed, 10);
    EXPECT_EQ(g_rainfall, 15);
    EXPECT_EQ(g_weatherKind, 4);
    EXPECT_EQ(g_industryTaxRates[10], 7);
    // Budget: taxes 7, ordinances 1, bonds 0, services 100.
    const int rates[BUDGET_ROWS] = {7, 7, 7, 1, 0, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100};
    for (int b = 0; b < BUDGET_ROWS; ++b) {
        EXPECT_EQ(g_budget->row[b].v[BUDGET_RATE], rates[b]) << b;
        EXPECT_EQ(g_budget->row[b].v[BUDGET_MONTH_RATE], rates[b]) << b;
        EXPECT_EQ(g_budget->row[b].v[BUDGET_BASE], 0) << b;
    }
    const int32_t maxima[16] = {1, 1, 1, 1, 1, 1, 1, 1, 100, 100, 90, 150, 15, 1, 1, 15};
    for (int s = 0; s < 16; ++s)
        EXPECT_EQ(g_graphMaxima[s], maxima[s]) << s;
    EXPECT_EQ(host.Count("title"), 1);
}

// Each side draws a name, again while the name is taken, and then four more numbers. The id is the
// draw plus 1: the second side draws 4, whose id 5 is taken, then 9, which gives 10. The last
// number plus 1 divides the population to give the GNP: 150 / 2 = 75 and 100 / 3 = 33.
TEST_F(NewCityReset, NeighboursGetFourDistinctNames)
{
    // The second and fourth sides first draw a name already taken.
    ScriptRand({4, 100, 100, 100, 0,
                4, 9, 50, 50, 50, 1,
                20, 7400, 7400, 7400, 2,
                9, 30, 1, 1, 1, 0});
    ResetCityState();
    EXPECT_EQ(g_neighbourNameIds[0], 5);
    EXPECT_EQ(g_neighbourNameIds[1], 10);
    EXPECT_EQ(g_neighbourNameIds[2], 21);
    EXPECT_EQ(g_neighbourNameIds[3], 31);
    EXPECT_EQ(g_neighbourPopulation[0], 200);
    EXPECT_EQ(g_neighbourGnp[0], 200);
    EXPECT_EQ(g_neighbourPopulation[1], 150);
    EXPECT_EQ(g_neighbourGnp[1], 75);
    EXPECT_EQ(g_neighbourPopulation[2], 100);
    EXPECT_EQ(g_neighbourGnp[2], 33);
    EXPECT_EQ(g_neighbourPopulation[3], 101);
}

// The draws are not scripted here. A set drops repeats, so a size of 4 means that no two sides
// share a name.
TEST_F(NewCityReset, NeighbourNamesAreDistinctForAnyDraws)
{
    for (int run = 0; run < 50; ++run) {
        ResetCityState();
        std::set<int> ids(g_neighbourNameIds, g_neighbourNameIds + 4);
        EXPECT_EQ(ids.size(), 4u);
        for (int id : ids) {
            EXPECT_GE(id, 1);
            EXPECT_LE(id, 36);
        }
    }
}

// In this start state the reset still clears the tiles but leaves population, budget and neighbour
// names as they were. The tool item stays 0, where a normal reset sets 1.
TEST_F(NewCityReset, TerrainEditorResetLeavesTheCityFiguresAlone)
{
    host.startState = START_STATE_EDIT_NEW_MAP;
    g_population = 1234;
    g_budget->row[BUDGET_POLICE].v[BUDGET_RATE] = 55;
    g_neighbourNameIds[2] = 33;
    g_buildingLayer[4][4] = TILE_ROAD_BASE;
    ResetCityState();
    host.startState = START_STATE_RUNNING;
    EXPECT_EQ(g_population, 1234);
    EXPECT_EQ(g_budget->row[BUDGET_POLICE].v[BUDGET_RATE], 55);
    EXPECT_EQ(g_neighbourNameIds[2], 33);
    EXPECT_EQ(g_buildingLayer[4][4], 0);
    EXPECT_EQ(g_toolItem[TOOL_RES], 0);
}

// The last argument counts difficulty from 0 and is stored plus 1, so 2 becomes 3. This level
// starts with 10000 and a bond at rate 3, where level 0 starts with 20000.
TEST_F(NewCityReset, HardCityStartsWithOneBond)
{
    ApplyNewCitySettings(u"Hardtown", 0, 2);
    EXPECT_EQ(g_cityFunds, 10000);
    EXPECT_EQ(g_bondCount, 1);
    EXPECT_EQ(g_bondRates[0], 3);
    EXPECT_EQ(g_bondRateSum, 3);
    EXPECT_EQ(g_difficulty, 3);
    EXPECT_EQ(g_budget->row[BUDGET_BONDS].v[BUDGET_RATE], 30000);
    EXPECT_EQ(g_budget->row[BUDGET_BONDS].v[BUDGET_BASE], 1);
}

TEST_F(NewCityReset, StartYearSetsTheNationAndTheInventions)
{
    struct Case {
        int choice;
        int16_t year;
        uint32_t nation;
    };
    const Case cases[] = {{0, 1900, 10000}, {1, 1950, 25000}, {2, 2000, 60000}, {3, 2050, 150000}};
    for (const Case& c : cases) {
        // Each start year begins from a freshly reset city, not from the one set up by the case
        // before.
        ResetCityState();
        ApplyNewCitySettings(u"Town", c.choice, 0);
        EXPECT_EQ(g_startYear, c.year);
        EXPECT_EQ(g_nationalPopulation, c.nation);
        EXPECT_EQ(g_nationalGnp, c.nation * 3 / 10);
        EXPECT_EQ(g_cityFunds, 20000);
        for (int i = 0; i < INVENTIONS; ++i) {
            // A year of 0 stands for an invention that came before the start. The others fall less
            // than 20 years after their base: a base of 1940 may give 1955, which a 1950 start
            // keeps, or 1945, which it turns into 0.
            int16_t y = g_inventionYears[i];
            if (y != 0) {
                EXPECT_GE(y, c.year);
                EXPECT_LT(y, g_inventionBaseYears[i] + 20);
            } else {
                EXPECT_LT(g_inventionBaseYears[i], c.year);
            }
        }
    }
}

} // namespace
