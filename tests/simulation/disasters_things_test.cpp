/*
 * Drives the things of a disaster one by one: explosions, the monster, the tornado, military
 * aircraft and the crashing plane. Most tests call a thing's own start and move functions instead
 * of StepDisaster, then compare its record in the thing table with the code on its map tile, since
 * the two have to agree. Where random draws matter, the map is laid out so that the outcome holds
 * for different draws, the draws are scripted, or only a loose bound is checked.
 */
#include "simulation/city_state.h"
#include "simulation/disasters.h"
#include "simulation/random.h"
#include "simulation/things.h"
#include "simulation/world.h"
#include "tests/simulation/disasters_city.h"
#include "tests/support/world_fixture.h"

namespace {

class DisasterThings : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        // An ending explosion requests a disaster only in city mode with disasters allowed, so
        // both are set here as the starting point.
        g_gameMode = GAME_MODE_CITY;
        g_noDisasters = 0;
    }

    // Returns the lowest matching slot. The search starts at slot 1, which leaves 0 free to mean
    // that there is none.
    int FindType(uint8_t type) const
    {
        for (int slot = 1; slot < THING_SLOTS; ++slot)
            if (g_thingTable[slot].type == type)
                return slot;
        return 0;
    }

    // Places a thing by hand, without the checks of its starter. The record is cleared first so
    // that no field of an earlier thing survives, and the tile gets the matching code, replacing
    // any label it had.
    int Put(uint8_t type, int row, int col)
    {
        int slot = FindFreeThingSlot();
        g_thingTable[slot] = {};
        g_thingTable[slot].type = type;
        g_thingTable[slot].row = static_cast<uint8_t>(row);
        g_thingTable[slot].col = static_cast<uint8_t>(col);
        g_thingTable[slot].rowOffset = 8;
        g_thingTable[slot].colOffset = 8;
        g_labelLayer[row][col] = ThingCode(slot);
        return slot;
    }
};

TEST_F(DisasterThings, AnExplosionIsRefusedOnAThingOrAConnectionAndWhenTheTableIsFull)
{
    // No thing is placed in slot 5: the label alone must be enough for the refusal.
    g_labelLayer[10][10] = LABEL_THING_FIRST + 5;
    g_labelLayer[10][11] = LABEL_NEIGHBOUR;
    SpawnExplosion(10, 10, 0, 0, 1);
    SpawnExplosion(10, 11, 0, 0, 1);
    EXPECT_EQ(FindType(THING_EXPLOSION), 0);
    // The tile used next is free, so the full table is the only reason left to refuse. The label
    // must stay untouched then, or it would name a thing that does not exist.
    for (int slot = 1; slot < THING_SLOTS; ++slot)
        g_thingTable[slot].type = THING_TRAIN_CAR;
    SpawnExplosion(20, 20, 0, 0, 1);
    EXPECT_EQ(g_labelLayer[20][20], LABEL_NONE);
}

TEST_F(DisasterThings, AnEndingExplosionSetsFiresAndRequestsItsDisasterOnlyWhenAllowed)
{
    struct Case {
        const char* what;
        int noDisasters, scenario;
        int16_t mode;
        int kind;
        bool fires;
        int16_t request;
    };
    // A request of 0 means that none is made. The last two rows differ only in the scenario flag,
    // which overrides the switch that turns disasters off.
    const Case cases[] = {
        {"a crash in city mode", 0, 0, GAME_MODE_CITY, DISASTER_PLANE_CRASH, true, DISASTER_PLANE_CRASH},
        {"kind 0 means a fire", 0, 0, GAME_MODE_CITY, 0, true, DISASTER_FIRE},
        {"in disaster mode the fires join", 0, 0, GAME_MODE_DISASTER, DISASTER_PLANE_CRASH, true, 0},
        {"disasters switched off", 1, 0, GAME_MODE_CITY, DISASTER_PLANE_CRASH, false, 0},
        {"a scenario has them anyway", 1, 1, GAME_MODE_CITY, DISASTER_PLANE_CRASH, true, DISASTER_PLANE_CRASH},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetTestWorld();
        g_noDisasters = c.noDisasters;
        g_scenario.active = c.scenario;
        g_gameMode = c.mode;
        SpawnExplosion(40, 40, 3, c.kind, 1);
        int slot = FindType(THING_EXPLOSION);
        ASSERT_NE(slot, 0);
        for (int i = 0; i < 3; ++i)
            MoveExplosion(slot);
        EXPECT_EQ(g_thingTable[slot].type, THING_NONE);
        int fires = 0;
        // Looks at the five by five tiles around the explosion. Only whether there is a fire is
        // compared, not how many.
        for (int r = 38; r <= 42; ++r)
            for (int col = 38; col <= 42; ++col)
                fires += g_labelLayer[r][col] == LABEL_FIRE;
        EXPECT_EQ(fires > 0, c.fires);
        EXPECT_EQ(g_pendingDisaster, c.request);
        if (c.request) {
            EXPECT_EQ(g_disasterPos.row, 40);
            EXPECT_EQ(g_disasterPos.col, 40);
        }
        // The request is global and nothing here consumes it, so it is cleared before the next
        // case reads it.
        g_pendingDisaster = 0;
    }
    g_scenario.active = 0;
    g_noDisasters = 0;
}

TEST_F(DisasterThings, TheMonsterNextToAMilitaryUnitTurnsToLeaveWithoutMoving)
{
    g_pendingDisaster = DISASTER_MONSTER;
    g_disasterPos = {40, 40};
    ASSERT_EQ(StartDisasterKind(DISASTER_MONSTER), 1);
    int monster = g_disasterThingSlot;
    ASSERT_GT(monster, 0);
    // A reference into the table, so the checks after MoveMonster see the changed record.
    ThingRecord& m = g_thingTable[monster];
    m.state = 2; // rising: the heading only turns one time in five
    m.height = 10;
    m.heading = 2;
    // Units on every tile around, so whatever the turn the one ahead is a unit.
    for (int d = 0; d < 8; ++d)
        Put(THING_MILITARY_UNIT, 40 + g_headingRowStep[d], 40 + g_headingColStep[d]);
    MoveMonster(monster);
    // State 3 is the leaving state. The unchanged tile and offset show that the turn used up the
    // whole move.
    EXPECT_EQ(m.state, 3);
    EXPECT_EQ(m.row, 40);
    EXPECT_EQ(m.col, 40);
    EXPECT_EQ(m.rowOffset, 8);
}

TEST_F(DisasterThings, AMilitaryAircraftWhoseTargetVanishedFliesOffTheMap)
{
    g_disasterPos = {40, 40};
    g_disasterThingSlot = static_cast<int16_t>(Put(THING_TORNADO, 40, 40));
    g_militaryAircraftCount = 0;
    SpawnMilitaryAircraft(DISASTER_TORNADO);
    int aircraft = FindType(THING_MILITARY_AIRCRAFT);
    ASSERT_NE(aircraft, 0);
    EXPECT_EQ(g_thingTable[aircraft].extra, g_disasterThingSlot);
    // The aircraft still holds the slot number in extra, so it has to notice by itself that the
    // tornado is no longer there.
    DropThing(g_disasterThingSlot); // the tornado vanished
    int moves = 0;
    while (g_thingTable[aircraft].type == THING_MILITARY_AIRCRAFT && moves < 1000) {
        MoveMilitaryAircraft(aircraft);
        ++moves;
    }
    EXPECT_EQ(g_thingTable[aircraft].type, THING_NONE) << "still flying after " << moves << " moves";
}

TEST_F(DisasterThings, AMilitaryAircraftWhoseTargetIsNoSlotFliesOffInEveryState)
{
    // A target byte past the table, as a damaged file may leave it, in each
    // of the three states: attacking, dodging, flying off.
    for (int target : {100, 150, 200, 250}) {
        // Placed by hand, because a spawned aircraft would get a real target. Four targets in
        // three states make twelve flights, each cut off after 1000 moves should the aircraft
        // circle without end.
        for (uint8_t state = 0; state <= 2; ++state) {
            ResetTestWorld();
            int aircraft = Put(THING_MILITARY_AIRCRAFT, 60, 60);
            g_thingTable[aircraft].extra = static_cast<uint8_t>(target);
            g_thingTable[aircraft].state = state;
            int moves = 0;
            while (g_thingTable[aircraft].type == THING_MILITARY_AIRCRAFT && moves < 1000) {
                MoveMilitaryAircraft(aircraft);
                ++moves;
            }
            EXPECT_EQ(g_thingTable[aircraft].type, THING_NONE) << "target " << target << ", state " << int{state};
        }
    }
}

TEST_F(DisasterThings, AMilitaryAircraftFindingNoMarkFliesStraightOffTheMap)
{
    g_disasterPos = {60, 60};
    g_labelLayer[60][60] = LABEL_NEIGHBOUR; // not a mark to attack
    g_militaryAircraftCount = 0;
    SpawnMilitaryAircraft(DISASTER_FIRE);
    int aircraft = FindType(THING_MILITARY_AIRCRAFT);
    ASSERT_NE(aircraft, 0);
    int moves = 0;
    while (g_thingTable[aircraft].type == THING_MILITARY_AIRCRAFT && moves < 1000) {
        MoveMilitaryAircraft(aircraft);
        ++moves;
    }
    EXPECT_EQ(g_thingTable[aircraft].type, THING_NONE);
    // The lower bound on patience is the point here: a straight flight from the middle of the map
    // leaves well before 200 moves, while a wandering one may not.
    EXPECT_LT(moves, 200);
}

TEST_F(DisasterThings, AMilitaryAircraftClearsTheMarksItFlies)
{
    g_disasterPos = {40, 40};
    for (int r = 36; r <= 44; ++r)
        for (int c = 36; c <= 44; ++c)
            g_labelLayer[r][c] = LABEL_TOXIC;
    g_militaryAircraftCount = 0;
    SpawnMilitaryAircraft(DISASTER_TOXIC_SPILL);
    int aircraft = FindType(THING_MILITARY_AIRCRAFT);
    ASSERT_NE(aircraft, 0);
    EXPECT_EQ(g_thingTable[aircraft].extra, LABEL_TOXIC);
    // Stops early once the aircraft has left, because its slot then no longer holds an aircraft to
    // move.
    for (int i = 0; i < 400 && g_thingTable[aircraft].type == THING_MILITARY_AIRCRAFT; ++i)
        MoveMilitaryAircraft(aircraft);
    int left = 0;
    for (int r = 36; r <= 44; ++r)
        for (int c = 36; c <= 44; ++c)
            left += g_labelLayer[r][c] == LABEL_TOXIC;
    // The nine by nine square starts with 81 marks. One cleared mark is enough, as the path over
    // them is not fixed.
    EXPECT_LT(left, 81);
}

TEST_F(DisasterThings, TheAirCrashGivesUpWhenTheCityMiddleIsAllLabelled)
{
    // Labels rows and columns 32 to 95. The tiles outside stay free, so a result of 0 also shows
    // that the plane is not put there instead.
    for (int r = 32; r < 96; ++r)
        for (int c = 32; c < 96; ++c)
            g_labelLayer[r][c] = 7;
    EXPECT_EQ(StartAirCrash(), 0);
    EXPECT_EQ(FindType(THING_AIRPLANE), 0);
    g_labelLayer[50][50] = 0;
    // One free tile is found only by luck; the search stays bounded either way.
    StartAirCrash();
}

TEST_F(DisasterThings, ATornadoFlattensWhatItCrossesAndKeepsItsHeading)
{
    struct Case {
        const char* what;
        uint8_t id;
        uint8_t idAfter; // 0: demolished to clear land or rubble
        int rowAfter;
        int rowOffsetAfter;
    };
    const Case cases[] = {
        {"a building: one step", disasters_city::HOME, 0, 40, 16},
        {"trees: demolished, two steps", TILE_TREES_FIRST, 0, 41, 8},
        {"clear land: two steps", TILE_CLEAR, 0, 41, 8},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetTestWorld();
        disasters_city::PutBuilding(40, 40, c.id, c.id >= TILE_ZONE_BUILDING_FIRST ? ZONE_LIGHT_RES : ZONE_NONE);
        g_disasterPos = {40, 40};
        // The building case takes one step of the two that are scripted, so unused draws could
        // otherwise reach the next case and change its heading.
        scriptedRand.clear();
        ScriptRand({2}); // heading 2: along the rows
        ASSERT_EQ(StartTornado(), 1);
        int slot = g_disasterThingSlot;
        // No turn on either step, and the tornado is not removed.
        ScriptRand({0, 0, 1, 0, 0, 1});
        MoveTornado(slot);
        const ThingRecord& t = g_thingTable[slot];
        ASSERT_EQ(t.type, THING_TORNADO);
        EXPECT_LE(g_buildingLayer[40][40], TILE_RUBBLE_LAST);
        EXPECT_EQ(t.heading, 2);
        // A step adds 8 to the row offset. From 8 the first step gives 16, still in row 40; the
        // second passes the tile's edge and gives row 41 with offset 8.
        EXPECT_EQ(t.row, c.rowAfter);
        EXPECT_EQ(t.rowOffset, c.rowOffsetAfter);
        EXPECT_EQ(g_labelLayer[t.row][t.col], ThingCode(slot));
    }
}

TEST_F(DisasterThings, ThingStartersRefuseWhileOneIsAbout)
{
    g_tornadoCount = 1;
    EXPECT_EQ(StartTornado(), 0);
    g_monsterCount = 1;
    EXPECT_EQ(StartMonster(), 0);
    // With the counters back at 0, the refusals below can only come from the full table.
    g_tornadoCount = 0;
    g_monsterCount = 0;
    for (int slot = 1; slot < THING_SLOTS; ++slot)
        g_thingTable[slot].type = THING_TRAIN_CAR;
    EXPECT_EQ(StartTornado(), 0);
    EXPECT_EQ(StartMonster(), 0);
    EXPECT_EQ(StartAirCrash(), 0);
}

} // namespace
