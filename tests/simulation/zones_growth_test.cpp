#include "simulation/city_state.h"
#include "simulation/engine.h"
#include "simulation/new_city.h"
#include "simulation/world.h"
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

} // namespace
