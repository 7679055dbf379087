/*
 * Steps a new city through a hundred years, one day per step, then compares the calendar, the
 * recorded host calls and the building counts with fixed figures.
 */
#include "simulation/city_state.h"
#include "simulation/engine.h"
#include "simulation/new_city.h"
#include "simulation/world.h"
#include "tests/support/world_fixture.h"

namespace {

class LongRun : public WorldTest {};

TEST_F(LongRun, HundredYearsOfANewCityRunToTheEnd)
{
    ApplyNewCitySettings(u"Longtown", 0, 0);
    CEngine engine;
    for (int day = 0; day < 100 * DAYS_PER_YEAR; ++day)
        engine.Step();
    EXPECT_EQ(g_tickCount, 30000);
    EXPECT_EQ(g_year, 100);
    EXPECT_EQ(g_month, 0);
    // The city is still running: no bankruptcy or scenario end.
    EXPECT_EQ(host.Count("leaveCity"), 0);
    EXPECT_EQ(host.Count("views"), 1200);
    // The counts of the 256 ids together must equal the number of map tiles.
    int counted = 0;
    for (int id = 0; id < 256; ++id)
        counted += g_buildingCounts[id];
    EXPECT_EQ(counted, MAP_SIZE * MAP_SIZE);
}

} // namespace
