/*
 * Drives the planes and helicopters of the simulation through spawning, flight, landing and
 * crashing, and checks each result in the global thing table, the label layer and the recorded
 * sounds. A test fixes the outcome by scripting random numbers or seeding the generator, then
 * spawns or places a thing and steps it, either with UpdateThings for the whole table or with
 * MovePlane and MoveHelicopter for one slot. The fixture puts a sign on the runway tile, so a
 * thing that covers the tile must save that label and put it back when it leaves. Crashes turn the
 * record into an explosion in the same slot, which is why references to a slot stay useful after
 * the aircraft is gone.
 */
#include "platform/core/tick.h"
#include "simulation/city_state.h"
#include "simulation/disasters.h"
#include "simulation/random.h"
#include "simulation/things.h"
#include "simulation/world.h"
#include "tests/simulation/things_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace {

using namespace things_fixture;

constexpr int RUNWAY_ROW = 60;
constexpr int RUNWAY_COL = 40;
constexpr int SIGN = 12; // a sign on the runway tile

class Aircraft : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        Build(RUNWAY_ROW, RUNWAY_COL, TILE_RUNWAY_1);
        SetTileZone(RUNWAY_ROW, RUNWAY_COL, ZONE_AIRPORT);
        g_labelLayer[RUNWAY_ROW][RUNWAY_COL] = SIGN;
        // With all sprite heights at 0 no ordinary building can bring a plane down, so only a test
        // that sets a height itself meets that rule.
        std::fill(std::begin(g_buildingSpriteHeights), std::end(g_buildingSpriteHeights), int16_t{0});
    }
    void TearDown() override
    {
        // The heights and the clock mode are globals that outlive the test; left as they are, they
        // would change the tests that run after this one.
        std::fill(std::begin(g_buildingSpriteHeights), std::end(g_buildingSpriteHeights), int16_t{0});
        UseVirtualClock(false);
        WorldTest::TearDown();
    }
    std::vector<int> Sounds() const
    {
        std::vector<int> out;
        // The host records its calls in order and `a` holds the sound's number, so comparing the
        // vector checks the order of the sounds as well as their count.
        for (const auto& c : host.Of("sound"))
            out.push_back(c.a);
        return out;
    }
    // Runs updates until slot 1 holds no plane any more (at most `limit`);
    // returns the number of updates, checking the table against the map.
    int FlyUntilGone(int limit)
    {
        // Counting starts at 1, so the result includes the update in which the plane went; -1
        // means it was still flying after `limit` updates. A plane that has become an explosion
        // counts as gone too.
        for (int n = 1; n <= limit; ++n) {
            UpdateThings();
            EXPECT_EQ(ThingsDisagree(), "") << "update " << n;
            if (g_thingTable[1].type != THING_AIRPLANE)
                return n;
        }
        return -1;
    }
};

TEST_F(Aircraft, AnArrivingPlaneApproachesTurnsAndLandsOnTheRunway)
{
    // Arrival (rand mod 10 below 5) from row 0 (edge 0), column 20 + 10.
    ScriptRand({0, 0, 20});
    SpawnPlane(RUNWAY_ROW, RUNWAY_COL, 2);
    const ThingRecord& t = g_thingTable[1];
    ASSERT_EQ(t.type, THING_AIRPLANE);
    EXPECT_EQ(t.row, 0);
    EXPECT_EQ(t.col, 30);
    EXPECT_EQ(t.heading, 3);
    EXPECT_EQ(t.height, 16);
    // The state packs two values: the direction passed to SpawnPlane times 16, and the phase in
    // the low four bits. Here that is 2 * 16 + 3 = 35.
    EXPECT_EQ(t.state, 2 * 16 + 3);
    // Direction 2 flies towards higher rows, so the approach point lies 16 tiles before the
    // runway, at row 44.
    EXPECT_EQ(t.destRow, RUNWAY_ROW - 16);
    EXPECT_EQ(t.destCol, RUNWAY_COL);
    EXPECT_EQ(g_planeCount, 1);
    EXPECT_EQ(g_labelLayer[RUNWAY_ROW][RUNWAY_COL], SIGN) << "an arrival does not take the runway yet";

    std::vector<int> states;
    // The state is noted before each update and only when it differs from the last one, so many
    // updates shrink to one entry per phase. The limit of 200 keeps a plane that never lands from
    // hanging the test.
    for (int n = 0; n < 200 && t.type == THING_AIRPLANE; ++n) {
        if (states.empty() || states.back() != t.state)
            states.push_back(t.state);
        UpdateThings();
        ASSERT_EQ(ThingsDisagree(), "");
    }
    EXPECT_EQ(states, (std::vector<int>{2 * 16 + 3, 2 * 16 + 4, 2 * 16 + 1}));
    EXPECT_EQ(t.type, THING_NONE) << "landed on the runway and gone";
    EXPECT_EQ(Sounds(), std::vector<int>{519});
    EXPECT_EQ(g_labelLayer[RUNWAY_ROW][RUNWAY_COL], SIGN) << "the sign it covered is back";
    EXPECT_EQ(LiveThings(), 0);
}

TEST_F(Aircraft, APlaneTouchingDownOffTheRunwayBecomesAnExplosionOnItsTileThatEndsCleanly)
{
    ScriptRand({0, 0, 20});
    SpawnPlane(RUNWAY_ROW, RUNWAY_COL, 2);
    // The runway is gone before the plane arrives: the sign stays.
    Build(RUNWAY_ROW, RUNWAY_COL, TILE_CLEAR);
    const ThingRecord& t = g_thingTable[1];
    int n = FlyUntilGone(200);
    // This rules out the -1 that FlyUntilGone returns when the plane is still in the air at the
    // limit.
    ASSERT_GT(n, 0);
    EXPECT_EQ(t.type, THING_EXPLOSION);
    EXPECT_EQ(t.row, RUNWAY_ROW);
    EXPECT_EQ(t.col, RUNWAY_COL);
    EXPECT_EQ(t.state, DISASTER_PLANE_CRASH);
    EXPECT_EQ(t.extra, 1) << "it sets fires";
    EXPECT_EQ(g_labelLayer[RUNWAY_ROW][RUNWAY_COL], ThingCode(1)) << "the explosion is on the map";
    // The explosion keeps the label it covers in its record; that is where the sign expected back
    // below comes from.
    EXPECT_EQ(t.coveredLabel, SIGN);
    for (int i = 0; i < 3; ++i)
        UpdateThings();
    EXPECT_EQ(t.type, THING_NONE);
    EXPECT_EQ(g_labelLayer[RUNWAY_ROW][RUNWAY_COL], SIGN);
    EXPECT_EQ(Sounds(), (std::vector<int>{519, 504}));
}

TEST_F(Aircraft, APlaneTakesOffClimbsAndCruises)
{
    // 5 mod 10 is not below 5, so this is the smallest value that gives a departure instead of an
    // arrival.
    ScriptRand({5});
    SpawnPlane(RUNWAY_ROW, RUNWAY_COL, 0);
    const ThingRecord& t = g_thingTable[1];
    EXPECT_EQ(t.row, RUNWAY_ROW);
    EXPECT_EQ(t.col, RUNWAY_COL);
    EXPECT_EQ(t.heading, 0);
    EXPECT_EQ(t.height, 0);
    // Unlike an arrival, a departing plane stands on the runway from the start and covers its
    // label at once.
    EXPECT_EQ(g_labelLayer[RUNWAY_ROW][RUNWAY_COL], ThingCode(1));
    for (int n = 1; n <= 14; ++n) {
        UpdateThings();
        EXPECT_EQ(t.height, n);
        EXPECT_EQ(t.state, 0);
    }
    // The fifteenth update finds the plane at height 14 and only switches it to state 2; it does
    // not climb any further.
    UpdateThings();
    EXPECT_EQ(t.height, 14);
    EXPECT_EQ(t.state, 2);
    EXPECT_EQ(Sounds(), std::vector<int>{518});
    // Heading 0 flies towards lower columns. Having left the tile, the plane must also have given
    // the sign back.
    EXPECT_LT(t.col, RUNWAY_COL);
    EXPECT_EQ(g_labelLayer[RUNWAY_ROW][RUNWAY_COL], SIGN);
}

TEST_F(Aircraft, PlanesCrashOverTallBuildingsAndArcologiesButNeverOverTheAirport)
{
    struct Case {
        const char* what;
        int id, spriteHeight, planeHeight, zone;
        uint32_t seed; // the shift register's state: Random(16) is 0 for seed 8
        bool crashes;
        int fires;
    };
    // An ordinary building brings a plane down when its sprite is more than three times as high as
    // the plane: at height 14 the limit is 42, so 45 crashes and 42 does not. The arcology rows
    // crash with a sprite height of 0, so there the id alone decides.
    const Case cases[] = {
        {"sprite a third above the plane", 150, 45, 14, ZONE_NONE, 1, true, 1},
        {"sprite three times the plane's height", 150, 42, 14, ZONE_NONE, 1, false, 0},
        {"low plane taking off", 150, 6, 1, ZONE_NONE, 1, true, 1},
        {"below the building ids", 112, 200, 0, ZONE_NONE, 1, false, 0},
        {"over the airport", 150, 200, 0, ZONE_AIRPORT, 1, false, 0},
        {"arcology", 252, 0, 14, ZONE_NONE, 1, true, 0},
        {"arcology, fires with Random(16) = 0", 252, 0, 14, ZONE_NONE, 8, true, 1},
        {"the dome", 255, 0, 14, ZONE_NONE, 1, true, 0},
        {"tallest ordinary building", 250, 300, 14, ZONE_NONE, 1, true, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row needs its own world, since a crash leaves an explosion in slot 1 and its code
        // on the map.
        ResetTestWorld();
        Build(30, 30, c.id);
        SetTileZone(30, 30, static_cast<uint8_t>(c.zone));
        g_buildingSpriteHeights[c.id] = static_cast<int16_t>(c.spriteHeight);
        ThingRecord& t = Place(1, THING_AIRPLANE, 30, 30, 2);
        t.height = static_cast<uint8_t>(c.planeHeight);
        t.state = 2;
        // Seeded right before the move, so that no step of the set-up can use up the number that
        // decides about the fires.
        SetRandomSeed(c.seed);
        MovePlane(1);
        if (c.crashes) {
            EXPECT_EQ(t.type, THING_EXPLOSION);
            EXPECT_EQ(t.state, DISASTER_PLANE_CRASH);
            EXPECT_EQ(t.extra, c.fires);
            EXPECT_EQ(t.row, 30);
            EXPECT_EQ(g_labelLayer[30][30], ThingCode(1));
        } else {
            EXPECT_EQ(t.type, THING_AIRPLANE);
        }
        g_buildingSpriteHeights[c.id] = 0;
    }
}

TEST_F(Aircraft, ACrashingPlaneSpiralsDownAndExplodes)
{
    ThingRecord& t = Place(1, THING_AIRPLANE, 64, 64, 0);
    t.height = 10;
    t.state = 7;
    std::vector<int> headings;
    while (t.type == THING_AIRPLANE) {
        MovePlane(1);
        headings.push_back(t.heading);
        // Ends the test if the plane never reaches the ground; without it the loop would have no
        // limit.
        ASSERT_LT(headings.size(), 20u);
    }
    // Ten moves turn the plane by one heading each, wrapping from 7 to 0. The eleventh makes the
    // slot an explosion, whose heading reads 0.
    EXPECT_EQ(headings, (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 0, 1, 2, 0}));
    EXPECT_EQ(t.type, THING_EXPLOSION);
    EXPECT_EQ(t.state, DISASTER_PLANE_CRASH);
    EXPECT_EQ(t.extra, 1);
    EXPECT_EQ(Sounds(), std::vector<int>{515});
    EXPECT_EQ(ThingsDisagree(), "");
}

TEST_F(Aircraft, PlanesAvoidArcologiesAhead)
{
    // Arcologies three tiles ahead on headings 4 and 5: the plane turns to 3.
    Build(30, 33, TILE_ARCOLOGY_FIRST);
    // Heading 4 leads from (30, 30) to (30, 33) and heading 5 to (27, 33), while heading 3 leads
    // to (33, 33), which is free.
    Build(27, 33, TILE_ARCOLOGY_FIRST);
    ThingRecord& t = Place(1, THING_AIRPLANE, 30, 30, 4);
    AvoidArcologies(1);
    EXPECT_EQ(t.heading, 3);
    // Nothing ahead: the heading stays.
    t.heading = 2;
    AvoidArcologies(1);
    EXPECT_EQ(t.heading, 2);
    // Off the map is clear.
    EXPECT_FALSE(IsArcologyAhead(1, 1, 7));
}

TEST_F(Aircraft, SpawnersKeepTheirLimits)
{
    struct Case {
        const char* what;
        int planes, helicopters, monsters, runwayCode;
        bool fullTable;
        bool plane, helicopter;
    };
    // The rows set the limits side by side: a second plane is allowed but no third, and no second
    // helicopter. A monster, a thing on the runway or a full table stops both kinds, while a sign
    // on the runway stops neither.
    const Case cases[] = {
        {"free", 0, 0, 0, 0, false, true, true},
        {"one plane, a helicopter", 1, 1, 0, 0, false, true, false},
        {"two planes", 2, 0, 0, 0, false, false, true},
        {"a monster", 0, 0, 1, 0, false, false, false},
        {"a thing on the runway", 0, 0, 0, 230, false, false, false},
        {"a sign on the runway", 0, 0, 0, 3, false, true, true},
        {"table full", 0, 0, 0, 0, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Plane and helicopter are tried in separate worlds, so the first spawn cannot take a slot
        // or raise a count that the second one depends on.
        for (bool helicopter : {false, true}) {
            ResetTestWorld();
            Build(RUNWAY_ROW, RUNWAY_COL, TILE_RUNWAY_1);
            g_labelLayer[RUNWAY_ROW][RUNWAY_COL] = static_cast<uint8_t>(c.runwayCode);
            if (c.fullTable)
                for (int s = FIRST_THING_SLOT; s < THING_SLOTS; ++s)
                    Place(s, THING_BOAT, 100, s);
            // The counts are set without placing any such things, so it is these counters that the
            // spawners must obey. LiveThings is read before the spawn, because the boats of the
            // full table count as well.
            g_planeCount = static_cast<int16_t>(c.planes);
            g_helicopterCount = static_cast<int16_t>(c.helicopters);
            g_monsterCount = static_cast<int16_t>(c.monsters);
            const int before = LiveThings();
            // 9 mod 10 is not below 5, so the plane departs from the runway tile and the label
            // there matters.
            scriptedRand = {9, 0, 0};
            if (helicopter)
                SpawnHelicopter(RUNWAY_ROW, RUNWAY_COL);
            else
                SpawnPlane(RUNWAY_ROW, RUNWAY_COL, 2);
            EXPECT_EQ(LiveThings() - before, (helicopter ? c.helicopter : c.plane) ? 1 : 0)
                << (helicopter ? "helicopter" : "plane");
        }
    }
    g_monsterCount = 0;
}

TEST_F(Aircraft, AnArrivalNeverCoversAThingAndAimsAtAPointOnTheMap)
{
    // The edge tile (0, 30) holds a neighbour connection: no plane.
    g_labelLayer[0][30] = LABEL_NEIGHBOUR;
    // The same numbers as for the first arrival lead to (0, 30), the tile that is taken here.
    ScriptRand({0, 0, 20});
    SpawnPlane(RUNWAY_ROW, RUNWAY_COL, 2);
    EXPECT_EQ(LiveThings(), 0);
    EXPECT_EQ(g_labelLayer[0][30], LABEL_NEIGHBOUR);
    // A runway near the map's edge: the approach point stays on the map.
    Build(5, 120, TILE_RUNWAY_1);
    ScriptRand({0, 2, 20});
    SpawnPlane(5, 120, 2);
    // 5 - 16 = -11 lies off the map and is held at row 0.
    EXPECT_EQ(g_thingTable[1].destRow, 0);
    EXPECT_EQ(g_thingTable[1].destCol, 120);
    // Frees slot 1, so that the next plane goes there again, where the checks look for it.
    DropThing(1);
    g_planeCount = 0;
    ScriptRand({0, 2, 20});
    SpawnPlane(5, 120, 0);
    EXPECT_EQ(g_thingTable[1].destRow, 5);
    // Direction 0 is approached from higher columns: 120 + 16 = 136 is held at 127, the last
    // column.
    EXPECT_EQ(g_thingTable[1].destCol, 127);
}

TEST_F(Aircraft, AHelicopterTakesOffFliesToItsWayPointAndMayLand)
{
    ScriptRand({70, 40});
    SpawnHelicopter(RUNWAY_ROW, RUNWAY_COL);
    ThingRecord& t = g_thingTable[1];
    EXPECT_EQ(t.type, THING_HELICOPTER);
    EXPECT_EQ(t.destRow, 70);
    EXPECT_EQ(t.destCol, 40);
    EXPECT_EQ(t.height, 0);
    EXPECT_EQ(t.coveredLabel, SIGN);
    for (int n = 0; n < 11; ++n)
        MoveHelicopter(1);
    EXPECT_EQ(t.height, 10);
    EXPECT_EQ(t.state, 2);
    // Near its way point it picks the next one around the city centre
    // (the first off the map replaced) and lands on the clear tile (rand odd).
    g_cityCenterRow = 10;
    g_cityCenterCol = 64;
    // The helicopter is moved by hand. Its old tile must get a label back while row and col still
    // point there; the new tile then gets the slot's code, so that map and table agree.
    g_labelLayer[t.row][t.col] = SIGN;
    t.row = 69;
    t.col = 40;
    g_labelLayer[69][40] = ThingCode(1);
    // The row is first tried as 10 + 0 - 32 = -22, which is off the map, so the next number
    // replaces it with 40 + 32 = 72. The column is 64 + 33 - 32 = 65, and the final 1 is the odd
    // number that makes it land.
    ScriptRand({0, 40, 33, 1});
    MoveHelicopter(1);
    EXPECT_EQ(t.row, 69) << "speed 8 from offset 8 stays on the tile";
    EXPECT_EQ(t.destRow, 40 + 32);
    EXPECT_EQ(t.destCol, 64 + 33 - 32);
    EXPECT_EQ(t.state, 3);
    while (t.state == 3)
        MoveHelicopter(1);
    EXPECT_EQ(t.state, 4);
    EXPECT_EQ(t.height, 2);
    // One number is used per move on the ground: 1 mod 20 keeps it there, 40 mod 20 = 0 lets it
    // go.
    ScriptRand({1, 40});
    MoveHelicopter(1);
    EXPECT_EQ(t.state, 4);
    MoveHelicopter(1);
    EXPECT_EQ(t.state, 0) << "rand mod 20 = 0 takes off again";
}

TEST_F(Aircraft, AHelicopterGivesTrafficReportsAtMostEveryFiveSeconds)
{
    UseVirtualClock(true, 1000);
    ThingRecord& t = Place(1, THING_HELICOPTER, 50, 50, 4);
    t.state = 2;
    t.height = 10;
    t.destRow = 50;
    t.destCol = 120;
    // A traffic cell covers two by two tiles, so tile (50, 50) reads cell (25, 25). 170 is the
    // lowest value that is reported, as the 169 further down shows.
    g_trafficMap[25][25] = 170;
    g_trafficReportTime = 0;
    MoveHelicopter(1);
    // The variable holds the time from which the next report is allowed: 1000 + 5000.
    EXPECT_EQ(g_trafficReportTime, 6000);
    // At 5000 the helicopter must stay silent; 1001 later, at 6001, it may report again.
    AdvanceVirtualClock(4000);
    MoveHelicopter(1);
    AdvanceVirtualClock(1001);
    MoveHelicopter(1);
    EXPECT_EQ(Sounds(), (std::vector<int>{510, 510}));
    g_trafficMap[25][25] = 169;
    // At 12001 the waiting time is over, so only the lower traffic can be the reason for the
    // silence.
    AdvanceVirtualClock(6000);
    MoveHelicopter(1);
    EXPECT_EQ(host.Count("sound"), 2);
}

TEST_F(Aircraft, AShotDownHelicopterSpinsDownAndStartsAHelicopterCrash)
{
    ThingRecord& t = Place(3, THING_HELICOPTER, 44, 54, 0);
    t.state = 2;
    t.height = 10;
    // The centre tool's tap lies four rows and columns before the helicopter;
    // taps elsewhere or on other things do nothing.
    Place(4, THING_AIRPLANE, 10, 10);
    // With the offset of four this tap points at the plane on (10, 10), the next one at the empty
    // tile (48, 58), and the third at (129, 129), off the map.
    HitHelicopterAt(6, 6);
    HitHelicopterAt(44, 54);
    HitHelicopterAt(125, 125);
    EXPECT_EQ(t.state, 2);
    HitHelicopterAt(40, 50);
    EXPECT_EQ(t.state, 5);
    EXPECT_EQ(Sounds(), std::vector<int>{516});

    int updates = 0;
    while (t.type == THING_HELICOPTER && updates < 20) {
        MoveHelicopter(3);
        ++updates;
        if (t.type == THING_HELICOPTER) {
            // A falling helicopter turns two headings per move, and the mask wraps 8 back to 0.
            // The check is skipped once the slot holds the explosion.
            EXPECT_EQ(t.heading, (2 * updates) & 7);
        }
    }
    EXPECT_EQ(updates, 9);
    EXPECT_EQ(t.type, THING_EXPLOSION);
    EXPECT_EQ(t.state, DISASTER_HELICOPTER_CRASH);
    EXPECT_EQ(t.extra, 1);
    EXPECT_EQ(Sounds(), (std::vector<int>{516, 515}));
    EXPECT_EQ(g_labelLayer[44][54], ThingCode(3));
}

TEST_F(Aircraft, AHelicopterOverAnArcologyExplodesWithoutFires)
{
    Build(20, 20, TILE_ARCOLOGY_LAST);
    ThingRecord& t = Place(1, THING_HELICOPTER, 20, 20);
    t.state = 2;
    MoveHelicopter(1);
    EXPECT_EQ(t.type, THING_EXPLOSION);
    // Hitting an arcology counts as a plane crash even for a helicopter; DISASTER_HELICOPTER_CRASH
    // is what the one shot down above ends in.
    EXPECT_EQ(t.state, DISASTER_PLANE_CRASH);
    EXPECT_EQ(t.extra, 0);
}

} // namespace
