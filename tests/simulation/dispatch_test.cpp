// Emergency dispatch: unit counts from the stations and the base, the
// National Guard, the items made available, round-robin moves of the
// markers, and the refusals.
#include "simulation/dispatch.h"
#include "tests/simulation/tools_fixture.h"

#include <string>

namespace {

class DispatchTest : public ToolsTest {
protected:
    // Loops over cases call this before each one, so that no station, marker or base of one case
    // is counted in the next. The military status is cleared here as well because the cases set it
    // directly.
    void Fresh()
    {
        FreshCity();
        g_militaryStatus = MILITARY_NONE;
    }
    // n stations of 3 x 3 tiles of an id, in a row from (100, 4).
    static void Stations(uint8_t id, int n, int row = 100)
    {
        // The step of 4 columns leaves a gap of one between neighbours: station 0 fills columns 4
        // to 6, station 1 columns 8 to 10. Each station adds 9 tiles to its building's count, and
        // n = 0 leaves the map as it was.
        for (int i = 0; i < n; ++i)
            for (int r = 0; r < 3; ++r)
                for (int c = 0; c < 3; ++c)
                    SetTile(row + r, 4 + 4 * i + c, id);
    }
    // Type of the thing whose marker lies on the tile, or -1 if the label there is none or belongs
    // to something else. A thing's label code is its slot in g_thingTable plus LABEL_THING_FIRST.
    static int ThingTypeAt(int row, int col)
    {
        int code = g_labelLayer[row][col];
        if (code < LABEL_THING_FIRST || code > LABEL_THING_LAST)
            return -1;
        return g_thingTable[code - LABEL_THING_FIRST].type;
    }
    // Taps one tile with the dispatch tool: item 0 is police, 1 fire, 2 military. The tests expect
    // 1 for a unit sent and 0 for a refusal.
    int Send(int item, int row, int col) { return Use(TOOL_REDALERT, item, row, col); }
};

TEST_F(DispatchTest, UnitsAreCountedFromStationsAndTheBase)
{
    // `available` is a bit mask with bit k set when units[k] is not zero, and `selected` is the
    // lowest such k. Two fire stations and a navy base give {0, 2, 3}, so the mask is 2 + 4 = 6
    // and item 1 is selected. A missile silo base or a declined one adds no units.
    struct Case {
        int police, fire;
        uint8_t military;
        int16_t units[3];
        int32_t available;
        int16_t selected;
    } cases[] = {
        {2, 0, MILITARY_NONE, {2, 0, 0}, 1, 0},
        {0, 1, MILITARY_NONE, {0, 1, 0}, 2, 1},
        {1, 3, MILITARY_ARMY, {1, 3, 5}, 7, 0},
        {0, 0, MILITARY_AIR_FORCE, {0, 0, 2}, 4, 2},
        {0, 2, MILITARY_NAVY, {0, 2, 3}, 6, 1},
        {0, 1, MILITARY_MISSILE_SILOS, {0, 1, 0}, 2, 1},
        {0, 1, MILITARY_DECLINED, {0, 1, 0}, 2, 1},
    };
    for (const Case& k : cases) {
        Fresh();
        Stations(210, k.police);
        // Fire stations go ten rows lower, because both calls start at the same column and would
        // otherwise overwrite the police stations.
        Stations(211, k.fire, 110);
        g_militaryStatus = k.military;
        PrepareEmergencyUnits();
        for (int kind = 0; kind < 3; ++kind)
            EXPECT_EQ(g_unitCounts[kind], k.units[kind]) << k.police << " " << k.fire << " " << int(k.military);
        EXPECT_EQ(g_toolAvailable[TOOL_REDALERT], k.available);
        EXPECT_EQ(g_toolItem[TOOL_REDALERT], k.selected);
        // Each case has at least one unit, so the National Guard must stay away.
        EXPECT_EQ(host.Count("picture"), 0);
    }
}

TEST_F(DispatchTest, PoliceAndFireCountsStopAtThirtyOne)
{
    // Units are whole stations of 9 tiles: 360 tiles would make 40 units but stop at 31, and 7
    // tiles do not make one.
    g_buildingCounts[TILE_POLICE] = 40 * 9;
    g_buildingCounts[TILE_FIRE_STATION] = 7;
    PrepareEmergencyUnits();
    EXPECT_EQ(g_unitCounts[UNIT_POLICE], 31);
    EXPECT_EQ(g_unitCounts[UNIT_FIRE], 0);
    // The two counts above had no tiles behind them, so the buildings are counted again.
    CountBuildings();
}

TEST_F(DispatchTest, ACityWithoutUnitsGetsTheNationalGuard)
{
    // The map has no station and no base here, so the call itself has to supply the one military
    // unit; its mask is 4, bit 2 alone.
    PrepareEmergencyUnits();
    EXPECT_EQ(g_unitCounts[UNIT_MILITARY], 1);
    EXPECT_EQ(g_toolAvailable[TOOL_REDALERT], 4);
    EXPECT_EQ(g_toolItem[TOOL_REDALERT], 2);
    auto pictures = host.Of("picture");
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].a, PICTURE_NATIONAL_GUARD);
    EXPECT_EQ(pictures[0].b, MSG_NATIONAL_GUARD);
    EXPECT_EQ(Sounds(), (std::vector<int>{SOUND_REWARD}));
    EXPECT_EQ(host.Count("stopLoop"), 1);
    // The Guard's unit is sent like one from a base, through item 2, and its marker is a thing of
    // type 14.
    EXPECT_EQ(Send(2, 50, 50), 1);
    EXPECT_EQ(ThingTypeAt(50, 50), 14);
}

TEST_F(DispatchTest, UnitsGoRoundRobinAndEachMovesItsOwnMarker)
{
    struct Case {
        int item;
        uint8_t station;
        int thingType, sound;
    } cases[] = {{0, 210, 7, 506}, {1, 211, 8, 509}};
    for (const Case& k : cases) {
        Fresh();
        Stations(k.station, 2); // 18 tiles: two units
        PrepareEmergencyUnits();
        EXPECT_EQ(Send(k.item, 10, 10), 1);
        EXPECT_EQ(Send(k.item, 20, 20), 1);
        EXPECT_EQ(ThingTypeAt(10, 10), k.thingType);
        EXPECT_EQ(ThingTypeAt(20, 20), k.thingType);
        // The third tap moves the first unit.
        EXPECT_EQ(Send(k.item, 30, 30), 1);
        EXPECT_EQ(ThingTypeAt(10, 10), -1);
        // The tile left behind must get its empty label back, or it would refuse later dispatches
        // as a labelled tile.
        EXPECT_EQ(g_labelLayer[10][10], LABEL_NONE);
        EXPECT_EQ(ThingTypeAt(20, 20), k.thingType);
        EXPECT_EQ(ThingTypeAt(30, 30), k.thingType);
        EXPECT_EQ(Sounds(), (std::vector<int>{k.sound, k.sound, k.sound}));
    }
}

// Row 0 and column 0 are a real tile, so "not yet sent" needs a value of its own; with zeros, unit
// 2 would seem to stand where unit 1 does.
TEST_F(DispatchTest, AFirstDispatchNeverTakesAnotherUnitsMarker)
{
    Stations(210, 2);
    PrepareEmergencyUnits();
    // Unit 1 stands on tile (0, 0); unit 2's first dispatch must leave it.
    EXPECT_EQ(Send(0, 0, 0), 1);
    EXPECT_EQ(Send(0, 5, 5), 1);
    EXPECT_EQ(ThingTypeAt(0, 0), 7);
    EXPECT_EQ(ThingTypeAt(5, 5), 7);

    // Entering disaster mode again starts every unit from no tile.
    PrepareEmergencyUnits();
    EXPECT_EQ(ThingTypeAt(0, 0), -1) << "old markers are removed";
    EXPECT_EQ(Send(0, 0, 0), 1);
    EXPECT_EQ(Send(0, 6, 6), 1);
    EXPECT_EQ(ThingTypeAt(0, 0), 7);
    // Units are numbered from 1 in these arrays. Two were sent, so the third entry still holds
    // UNIT_NO_TILE.
    EXPECT_EQ(g_policeUnitRows[1], 0);
    EXPECT_EQ(g_policeUnitRows[2], 6);
    EXPECT_EQ(g_policeUnitRows[3], UNIT_NO_TILE);
}

TEST_F(DispatchTest, EnteringDisasterModeRemovesOnlyUnitMarkers)
{
    // A ship in slot 3 and a police marker in slot 4 from an earlier disaster.
    g_thingTable[3].type = 3;
    // A marker is a pair, the slot's type and the label code that points to the slot, so the setup
    // writes both and the checks below expect both to be cleared for the police marker. Type 0
    // marks the freed slot.
    g_labelLayer[40][40] = LABEL_THING_FIRST + 3;
    g_thingTable[4].type = 7;
    g_labelLayer[41][41] = LABEL_THING_FIRST + 4;
    PrepareEmergencyUnits();
    EXPECT_EQ(g_labelLayer[40][40], LABEL_THING_FIRST + 3);
    EXPECT_EQ(g_thingTable[3].type, 3);
    EXPECT_EQ(g_labelLayer[41][41], LABEL_NONE);
    EXPECT_EQ(g_thingTable[4].type, 0);
}

TEST_F(DispatchTest, RefusalsAreShownOncePerDisaster)
{
    struct Case {
        int item;
        uint8_t station;
        int noUnits, refused;
    } cases[] = {{0, 210, 120, 121}, {1, 211, 122, 123}, {2, 0, 124, 125}};
    for (const Case& k : cases) {
        // No units of the kind (another kind has some).
        Fresh();
        // One station of another kind keeps the National Guard from coming, which would give item
        // 2 a unit and spoil the refusal.
        Stations(k.item == 0 ? 211 : 210, 1);
        PrepareEmergencyUnits();
        host.calls.clear();
        EXPECT_EQ(Send(k.item, 10, 10), 0);
        EXPECT_EQ(host.Of("message").size(), 1u);
        EXPECT_EQ(host.Of("message")[0].a, k.noUnits);
        EXPECT_EQ(ThingTypeAt(10, 10), -1);

        // With units: water and labelled tiles refuse, the message only once.
        Fresh();
        if (k.station)
            Stations(k.station, 1);
        else
            g_militaryStatus = MILITARY_ARMY;
        PrepareEmergencyUnits();
        host.calls.clear();
        SetWater(10, 10);
        g_labelLayer[12][12] = 3; // a sign
        EXPECT_EQ(Send(k.item, 10, 10), 0);
        EXPECT_EQ(Send(k.item, 12, 12), 0);
        EXPECT_EQ(Send(k.item, 10, 10), 0);
        // Every refusal plays its sound; only the message is limited to one per disaster.
        EXPECT_EQ(Sounds(), (std::vector<int>{501, 501, 501}));
        ASSERT_EQ(host.Of("message").size(), 1u);
        EXPECT_EQ(host.Of("message")[0].a, k.refused);
        EXPECT_EQ(g_labelLayer[12][12], 3);
        // The next disaster shows it again.
        PrepareEmergencyUnits();
        // The calls were not cleared since the first message, so the total of 2 below means
        // exactly one new message.
        EXPECT_EQ(Send(k.item, 12, 12), 0);
        EXPECT_EQ(host.Of("message").size(), 2u);
    }
}

} // namespace
