// Half a century of a city with special buildings: every facility record
// belongs to a building on the map and every special building has its record.
#include "simulation/city_state.h"
#include "simulation/engine.h"
#include "simulation/facilities.h"
#include "simulation/new_city.h"
#include "simulation/placement.h"
#include "simulation/world.h"
#include "tests/simulation/zones_city.h"
#include "tests/support/world_fixture.h"

namespace {

class FacilitiesLongRun : public WorldTest {};

// The label code a tile carries, looking under a moving thing.
int TileCode(int r, int c)
{
    int code = g_labelLayer[r][c];
    if (code >= LABEL_THING_FIRST && code <= LABEL_THING_LAST)
        code = g_thingTable[code - LABEL_THING_FIRST].coveredLabel;
    return code;
}

void ExpectRecordsMatchTheMap(int year)
{
    for (int i = FIRST_OWN_FACILITY; i < FACILITY_SLOTS; ++i) {
        int kind = g_facilityTable[i].kind;
        if (kind == 0)
            continue;
        int32_t tile = FindFacilityTile(i);
        ASSERT_NE(tile, FACILITY_TILE_NONE) << "record " << i << " of id " << kind << " in year " << year;
        ASSERT_EQ(g_buildingLayer[tile & 0xFF][tile >> 8], kind) << "record " << i << " in year " << year;
    }
    for (int r = 0; r < MAP_SIZE; ++r) {
        for (int c = 0; c < MAP_SIZE; ++c) {
            int id = g_buildingLayer[r][c];
            int cls = FacilityClass(id);
            if (cls == 0)
                continue;
            int code = TileCode(r, c);
            if (cls >= 17) {
                ASSERT_EQ(code, cls - 16 + LABEL_FACILITY_FIRST) << r << "," << c << " in year " << year;
            } else {
                ASSERT_GE(code, LABEL_FACILITY_FIRST + FIRST_OWN_FACILITY) << r << "," << c << " id " << id;
                ASSERT_LE(code, LABEL_FACILITY_LAST);
                ASSERT_EQ(g_facilityTable[code - LABEL_FACILITY_FIRST].kind, id) << r << "," << c;
            }
        }
    }
}

TEST_F(FacilitiesLongRun, RecordsAndBuildingsAgreeForFiftyFiveYears)
{
    ApplyNewCitySettings(u"Civic", 0, 0);
    zones_city::Build(6);
    g_cityFunds = 2000000;
    int placed = zones_city::AddServices();
    ASSERT_GE(placed, 12) << "the fixture's buildings were refused";
    ExpectRecordsMatchTheMap(0);
    // The city's money runs out without income; keep it solvent.
    CEngine engine;
    for (int year = 1; year <= 55; ++year) {
        for (int day = 0; day < DAYS_PER_YEAR; ++day)
            engine.Step();
        g_cityFunds = 2000000;
        ExpectRecordsMatchTheMap(year);
        if (HasFatalFailure())
            return;
    }
    // The plants wore out after fifty years and were closed.
    EXPECT_EQ(g_buildingCounts[TILE_COAL_POWER], 0);
    EXPECT_EQ(g_buildingCounts[TILE_FUSION_POWER], 0);
}

} // namespace
