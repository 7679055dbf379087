#include "simulation/city_state.h"
#include "simulation/engine.h"
#include "simulation/new_city.h"
#include "simulation/passes.h"
#include "simulation/world.h"
#include "simulation/zones.h"
#include "tests/simulation/zones_city.h"
#include "tests/support/world_fixture.h"

#include <cstring>

namespace {

class ZoneGrowth : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        ApplyNewCitySettings(u"Growtown", 0, 0);
        zones_city::Build(6);
    }

    void RunYears(int years)
    {
        for (int day = 0; day < years * DAYS_PER_YEAR; ++day)
            engine.Step();
    }

    CEngine engine;
};

TEST_F(ZoneGrowth, BuildingCountsEqualARecountAfterAYear)
{
    RunYears(1);
    int16_t kept[256];
    std::memcpy(kept, g_buildingCounts, sizeof(kept));
    int built = 0;
    for (int id = TILE_ZONE_BUILDING_FIRST; id <= TILE_ZONE_BUILDING_LAST; ++id)
        built += kept[id];
    ASSERT_GT(built, 0) << "the city did not grow";
    CountBuildings();
    for (int id = 0; id < 256; ++id)
        EXPECT_EQ(kept[id], g_buildingCounts[id]) << "id " << id;
}

TEST_F(ZoneGrowth, PopulationGrowsOverTenYears)
{
    RunYears(1);
    int32_t firstYear = g_population;
    EXPECT_GT(firstYear, 0);
    EXPECT_GT(g_zoneTotals[0], 0);
    EXPECT_GT(g_zoneTotals[1], 0);
    EXPECT_GT(g_zoneTotals[2], 0);
    RunYears(9);
    EXPECT_GT(g_population, firstYear);
}

// Small layouts made with the tools, each tile then visited by the zone scan
// alone, month after month, with the demand held at its top.
class ZoneReach : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        ApplyNewCitySettings(u"Reach", 0, 0);
        g_cityFunds = 1000000;
    }
    static void Months(int months)
    {
        for (int m = 0; m < months; ++m) {
            for (int k = 0; k < 3; ++k)
                g_demand[k] = 2000;
            for (int phase = 0; phase < 16; ++phase)
                ScanZones(static_cast<int16_t>(phase / 4), static_cast<int16_t>(phase % 4));
        }
    }
    static void Home(int row, int col)
    {
        zones_city::ToolHand().Use(TOOL_RES, 0, row, col);
        PlaceZoneBuilding(static_cast<int16_t>(row), static_cast<int16_t>(col), 1, 0);
    }
};

TEST_F(ZoneReach, AnEmptyTileDevelopsOnlyBesideAPoweredLineAndNearARoad)
{
    // A road along row 50 to a shop at its end; a fusion plant away from it
    // with a line that ends along row 46 over columns 15-58.
    zones_city::ToolHand hand;
    hand.Use(TOOL_ROADS, 0, 50, 10, 50, 40);
    hand.Use(TOOL_COMM, 0, 51, 40);
    hand.Use(TOOL_POWER, 10, 30, 60);
    hand.Use(TOOL_POWER, 0, 32, 58, 46, 58);
    hand.Use(TOOL_POWER, 0, 46, 57, 46, 15);
    ASSERT_TRUE(TestTileFlags(46, 20, TILEFLAG_POWERED)) << "the line has no power";
    const struct {
        const char* what;
        int row, col;
        bool develops;
    } cases[] = {
        {"beside the powered line, 3 tiles from the road", 47, 20, true},
        {"two tiles from the line", 48, 30, false},
        {"beside the line, 4 tiles from the only road", 46, 14, false},
    };
    for (const auto& c : cases)
        hand.Use(TOOL_RES, 0, c.row, c.col);

    Months(40);

    for (const auto& c : cases)
        EXPECT_EQ(g_buildingLayer[c.row][c.col] >= TILE_ZONE_BUILDING_FIRST, c.develops) << c.what;
}

TEST_F(ZoneReach, AHomeWhoseFirstRoadIsADeadEndAmongHomesDeclines)
{
    // Home A's first nearby road is a one-tile stub that touches only homes;
    // home B's first nearby road leads to a shop. Both are powered, as the
    // scan leaves a new building.
    Home(70, 20);
    zones_city::ToolHand().Use(TOOL_ROADS, 0, 70, 21);
    for (auto [r, c] : {std::pair{69, 21}, {71, 21}, {70, 22}})
        Home(r, c);
    Home(70, 40);
    zones_city::ToolHand().Use(TOOL_ROADS, 0, 70, 41, 70, 50);
    zones_city::ToolHand().Use(TOOL_COMM, 0, 71, 50);

    Months(200);

    const int a = g_buildingLayer[70][20], b = g_buildingLayer[70][40];
    EXPECT_TRUE(a == 138 || a == 139) << "the home on the dead end stands abandoned, not " << a;
    EXPECT_GE(b, 112) << "the home with a trip stays";
    EXPECT_LE(b, 123) << "the home with a trip stays";
}

} // namespace
