/*
 * Runs a whole city with several kinds of traffic for twenty years. Each day updates the things
 * four times and then steps the engine once; after every update the thing table is compared with
 * the label layer and the signs are checked. The highest number of each type seen at one time is
 * kept and judged at the end, so a listed kind of traffic fails if it never appears as well as if
 * it exceeds its limit.
 */
#include "simulation/city_state.h"
#include "simulation/engine.h"
#include "simulation/things.h"
#include "simulation/world.h"
#include "tests/simulation/things_fixture.h"
#include "tests/simulation/transport_city.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using namespace things_fixture;
using transport_city::BuildTransportCity;
using transport_city::kSigns;
using transport_city::Sign;

class ThingsCity : public WorldTest {
protected:
    // The fixture's sprite heights: zone buildings stand 75 pixels tall, so
    // planes flying low over the city crash into them.
    void SetUp() override
    {
        WorldTest::SetUp();
        std::fill(std::begin(g_buildingSpriteHeights), std::end(g_buildingSpriteHeights), int16_t{0});
        for (int id = TILE_ZONE_BUILDING_FIRST; id <= TILE_ZONE_BUILDING_LAST; ++id)
            g_buildingSpriteHeights[id] = 75;
    }
    void TearDown() override
    {
        // The height table is a global, so it is zeroed again to keep these building heights out
        // of later tests.
        std::fill(std::begin(g_buildingSpriteHeights), std::end(g_buildingSpriteHeights), int16_t{0});
        WorldTest::TearDown();
    }
};

TEST_F(ThingsCity, TwentyYearsOfTrafficKeepTheThingTableAndTheMapInAgreement)
{
    BuildTransportCity();
    CEngine engine;
    int most[THING_TYPES] = {};
    int mostEngines = 0; // surface and subway engines at one time
    for (int day = 0; day < 20 * DAYS_PER_YEAR; ++day) {
        for (int update = 0; update < 4; ++update) {
            UpdateThings();
            std::string wrong = ThingsDisagree();
            ASSERT_EQ(wrong, "") << "day " << day;
            for (const Sign& s : kSigns)
                ASSERT_TRUE(CodeKept(s.row, s.col, s.code)) << "sign " << s.code << " lost on day " << day;
            int counts[THING_TYPES] = {};
            for (int slot = FIRST_THING_SLOT; slot < THING_SLOTS; ++slot)
                if (g_thingTable[slot].type < THING_TYPES)
                    ++counts[g_thingTable[slot].type];
            for (int t = 0; t < THING_TYPES; ++t)
                most[t] = std::max(most[t], counts[t]);
            // The two kinds of engine are added up at one moment; the sum of their separate maxima
            // could count one train twice, once above and once below ground.
            mostEngines = std::max(mostEngines, counts[THING_TRAIN] + counts[THING_SUBWAY_TRAIN]);
        }
        engine.Step();
        // The fake host records calls and boxes that this test does not read, so they are dropped
        // daily to keep the lists from growing over the years.
        host.calls.clear();
        host.dirtyBoxes.clear();
    }
    EXPECT_EQ(g_year, 20);
    // Every kind of traffic ran, within its limits.
    EXPECT_GE(most[THING_AIRPLANE], 1);
    EXPECT_LE(most[THING_AIRPLANE], 2);
    EXPECT_GE(most[THING_HELICOPTER], 1);
    EXPECT_LE(most[THING_HELICOPTER], 1);
    EXPECT_EQ(most[THING_SHIP], 1);
    EXPECT_GE(most[THING_BOAT], 1);
    EXPECT_LE(most[THING_BOAT], 4) << "more are removed at their first move";
    EXPECT_GE(most[THING_TRAIN], 1);
    // A depot starts a train only while the depots outnumber the trains.
    EXPECT_LE(mostEngines, 2) << "two depots";
    EXPECT_GE(most[THING_SUBWAY_TRAIN], 1) << "a train went underground";
    EXPECT_GE(most[THING_EXPLOSION], 1) << "a plane crashed";
}

} // namespace
