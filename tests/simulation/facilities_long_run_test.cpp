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
    // The fixture writes its plant straight into the layers: give it its
    // record the way placement does.
    int plant = AllocateFacility(zones_city::FIRST - 4, zones_city::FIRST + 1, TILE_FUSION_POWER);
    for (int r = zones_city::FIRST - 4; r < zones_city::FIRST; ++r)
        for (int c = zones_city::FIRST + 1; c < zones_city::FIRST + 5; ++c)
            g_labelLayer[r][c] = static_cast<uint8_t>(plant);
    const int16_t* corner = g_footprintCornerBits[0];
    const int16_t top = zones_city::FIRST - 4, left = zones_city::FIRST + 1;
    SetTileCorners(top, left, static_cast<uint8_t>(corner[0]));
    SetTileCorners(top + 3, left, static_cast<uint8_t>(corner[1]));
    SetTileCorners(top + 3, left + 3, static_cast<uint8_t>(corner[2]));
    SetTileCorners(top, left + 3, static_cast<uint8_t>(corner[3]));
    g_cityFunds = 2000000;
    struct Site {
        int row, col, group, item;
    };
    const Site sites[] = {
        {90, 20, TOOL_EM, 0},  {90, 30, TOOL_EM, 1},  {90, 40, TOOL_EM, 2},   {90, 50, TOOL_EM, 3},
        {100, 20, TOOL_EDU, 0}, {100, 30, TOOL_EDU, 1}, {100, 40, TOOL_EDU, 2}, {100, 50, TOOL_EDU, 3},
        {110, 20, TOOL_REC, 1}, {110, 30, TOOL_REC, 2}, {110, 40, TOOL_REC, 3}, {110, 60, TOOL_POWER, 2},
        {120, 20, TOOL_RR, 2},  {120, 30, TOOL_RR, 2},  {90, 70, TOOL_POWER, 7}, {90, 80, TOOL_POWER, 7},
    };
    int placed = 0;
    for (const Site& s : sites)
        placed += PlaceBuilding(static_cast<int16_t>(s.row), static_cast<int16_t>(s.col), s.group, s.item);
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
