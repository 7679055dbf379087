#include "simulation/city_state.h"
#include "simulation/random.h"
#include "simulation/things.h"
#include "simulation/world.h"
#include "tests/simulation/things_fixture.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using namespace things_fixture;

// The sea covers rows 60-127; the seaport's crane stands on the shore at
// (55, 70) with its pier in the water at (60, 70); a marina at (60, 30).
constexpr int CRANE_ROW = 55, CRANE_COL = 70;
constexpr int PIER_ROW = 60, PIER_COL = 70;
constexpr int MARINA_ROW = 60, MARINA_COL = 30;

class Ships : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        Water(60, 0, 127, 127);
        Build(CRANE_ROW, CRANE_COL, TILE_CRANE);
        Build(PIER_ROW, PIER_COL, TILE_PIER);
        Build(MARINA_ROW, MARINA_COL, TILE_MARINA);
    }
    std::vector<int> Sounds() const
    {
        std::vector<int> out;
        for (const auto& c : host.Of("sound"))
            out.push_back(c.a);
        return out;
    }
};

TEST_F(Ships, AShipSailsToThePierDocksAndLeavesTheMap)
{
    // Line 1 (row 126): its last open-water tile is (126, 127).
    ScriptRand({1});
    SpawnShip(CRANE_ROW, CRANE_COL);
    const ThingRecord& t = g_thingTable[1];
    ASSERT_EQ(t.type, THING_SHIP);
    EXPECT_EQ(t.row, 126);
    EXPECT_EQ(t.col, 127);
    EXPECT_EQ(t.heading, HeadingToward(126, 127, CRANE_ROW, CRANE_COL));
    EXPECT_EQ(t.destRow, CRANE_ROW);
    EXPECT_EQ(t.height, 1);
    EXPECT_EQ(g_shipOrigin.row, 126);
    EXPECT_EQ(g_shipOrigin.col, 127);
    EXPECT_EQ(Sounds(), std::vector<int>{517});

    int docked = -1, left = -1;
    for (int n = 0; n < 20000 && t.type == THING_SHIP; ++n) {
        UpdateThings();
        ASSERT_EQ(ThingsDisagree(), "");
        if (t.type == THING_SHIP && t.state == 3 && docked < 0) {
            docked = n;
            EXPECT_LE(TileDistance(t.row, t.col, PIER_ROW, PIER_COL), 2);
        }
        if (t.type == THING_SHIP && t.state == 4 && left < 0) {
            left = n;
            EXPECT_EQ(t.destRow, 126) << "bound for where it came from";
            EXPECT_EQ(t.destCol, 127);
        }
        if (t.type == THING_SHIP) {
            ASSERT_TRUE(IsShipWater(t.row, t.col)) << t.row << "," << t.col;
        }
    }
    EXPECT_GE(docked, 0);
    EXPECT_GT(left, docked);
    EXPECT_EQ(t.type, THING_NONE) << "sailed off the map";
    EXPECT_EQ(LiveThings(), 0);
}

TEST_F(Ships, ShipWaterExcludesLandMarinasPiersAndBridgesShipsCannotPass)
{
    struct Case {
        const char* what;
        int id, terrain;
        bool water;
        bool shipWater;
    };
    const Case cases[] = {
        {"open water", 0, 16, true, true},
        {"shallow shape", 0, 31, true, true},
        {"river shape", 0, 50, true, false},
        {"shore", 0, 32, true, false},
        {"no water flag", 0, 16, false, false},
        {"marina", TILE_MARINA, 16, true, false},
        {"pier", TILE_PIER, 16, true, false},
        {"high bridge", 81, 16, true, true},
        {"bridge 92", 92, 16, true, true},
        {"highway bridge 107", 107, 16, true, true},
        {"low bridge 83", 83, 16, true, false},
        {"bridge 90", 90, 16, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetTestWorld();
        if (c.water)
            Water(20, 20, 20, 20);
        g_terrainLayer[20][20] = static_cast<uint8_t>(c.terrain);
        Build(20, 20, c.id);
        EXPECT_EQ(IsShipWater(20, 20), c.shipWater);
    }
}

TEST_F(Ships, AShipProbesFourTilesAheadAndNeverEntersATileWithAThing)
{
    ThingRecord& t = Place(1, THING_SHIP, 100, 64, 2);
    // Probes per heading, all open water.
    for (int h = 0; h < 8; ++h)
        EXPECT_TRUE(ShipCanMove(1, h)) << h;
    g_labelLayer[104][64] = 200; // a facility's code: still passable
    EXPECT_TRUE(ShipCanMove(1, 2));
    g_labelLayer[104][64] = 201;
    EXPECT_FALSE(ShipCanMove(1, 2));
    g_labelLayer[104][64] = 0;
    Build(97, 67, TILE_MARINA);
    EXPECT_FALSE(ShipCanMove(1, 5));
    // Off the map is open.
    t.row = 126;
    EXPECT_TRUE(ShipCanMove(1, 2));

    // A boat right ahead: the ship holds its place.
    t.row = 100;
    t.rowOffset = 12;
    Place(2, THING_BOAT, 101, 64);
    ShipStep(1);
    EXPECT_EQ(t.row, 100);
    EXPECT_EQ(t.rowOffset, 12);
    EXPECT_EQ(g_labelLayer[101][64], ThingCode(2));
    DropThing(2);
    ShipStep(1);
    EXPECT_EQ(t.row, 101);
    EXPECT_EQ(t.rowOffset, 4);
    EXPECT_EQ(g_labelLayer[101][64], ThingCode(1));
    EXPECT_EQ(ThingsDisagree(), "");
}

TEST_F(Ships, ShipOffsetsWrapAtTwelve)
{
    struct Case {
        int heading, rowOffset, colOffset;
        int newRowOffset, newColOffset, rowStep, colStep;
    };
    const Case cases[] = {
        {0, 8, 4, 8, 0, 0, 0},  {0, 8, 3, 8, 11, 0, -1}, {2, 8, 8, 12, 8, 0, 0},
        {2, 9, 8, 1, 8, 1, 0},  {3, 10, 10, 1, 1, 1, 1}, {5, 2, 10, 11, 1, -1, 1},
        {7, 3, 3, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "heading " << c.heading);
        ResetTestWorld();
        Water(0, 0, 127, 127);
        ThingRecord& t = Place(1, THING_SHIP, 64, 64, c.heading);
        t.rowOffset = static_cast<uint8_t>(c.rowOffset);
        t.colOffset = static_cast<uint8_t>(c.colOffset);
        ShipStep(1);
        EXPECT_EQ(t.rowOffset, c.newRowOffset);
        EXPECT_EQ(t.colOffset, c.newColOffset);
        EXPECT_EQ(t.row, 64 + c.rowStep);
        EXPECT_EQ(t.col, 64 + c.colStep);
        EXPECT_EQ(ThingsDisagree(), "");
    }
}

TEST_F(Ships, ShipsRunAgroundLookForWaterAndKeepTheirLimit)
{
    // On land it becomes an explosion that starts nothing.
    ThingRecord& t = Place(1, THING_SHIP, 20, 20, 2);
    MoveShip(1);
    EXPECT_EQ(t.type, THING_EXPLOSION);
    EXPECT_EQ(t.state, 0);
    EXPECT_EQ(t.extra, 0);

    // Boxed in by land: looking for water finds none and the ship is gone,
    // giving back the code it covered.
    ResetTestWorld();
    Water(50, 50, 52, 52);
    g_labelLayer[51][51] = 9;
    ThingRecord& u = Place(2, THING_SHIP, 51, 51, 0);
    u.state = 2;
    MoveShip(2);
    EXPECT_EQ(u.type, THING_NONE);
    EXPECT_EQ(g_labelLayer[51][51], 9);

    // One ship at a time; a line without open water spawns nothing.
    ResetTestWorld();
    Water(60, 0, 127, 127);
    g_shipCount = 1;
    scriptedRand = {1};
    SpawnShip(CRANE_ROW, CRANE_COL);
    EXPECT_EQ(LiveThings(), 0);
    g_shipCount = 0;
    scriptedRand = {0}; // row 2 is land
    SpawnShip(CRANE_ROW, CRANE_COL);
    EXPECT_EQ(LiveThings(), 0);
    g_labelLayer[126][127] = LABEL_NEIGHBOUR;
    scriptedRand = {1};
    SpawnShip(CRANE_ROW, CRANE_COL);
    EXPECT_EQ(LiveThings(), 0);
    scriptedRand = {3}; // column 126: its last open water is (127, 126)
    SpawnShip(CRANE_ROW, CRANE_COL);
    EXPECT_EQ(g_thingTable[1].row, 127);
    EXPECT_EQ(g_thingTable[1].col, 126);
}

TEST_F(Ships, BoatsSpawnOnTheWaterAroundAMarinaUpToTheirLimit)
{
    // Marina tile on the shore at (59, 40): water below it only.
    Build(59, 40, TILE_MARINA);
    SetRandomSeed(1);
    SpawnBoatsAround(59, 40);
    ASSERT_EQ(LiveThings(), 1);
    const ThingRecord& b = g_thingTable[1];
    EXPECT_EQ(b.type, THING_BOAT);
    EXPECT_EQ(b.row, 60);
    EXPECT_EQ(b.col, 40);
    EXPECT_EQ(b.rowOffset, 4);
    EXPECT_LT(b.heading, 3);
    EXPECT_EQ(b.coveredLabel, 0);
    EXPECT_EQ(g_boatCount, 1);

    // In open water all four neighbours get one; a taken tile does not.
    g_labelLayer[90][89] = 5;
    SpawnBoatsAround(90, 90);
    EXPECT_EQ(LiveThings(), 4);
    EXPECT_EQ(g_labelLayer[90][89], 5);
    // More than three boats: no more.
    SpawnBoatsAround(100, 100);
    EXPECT_EQ(LiveThings(), 4);
    // A boat on a built tile is refused.
    EXPECT_FALSE(SpawnBoat(PIER_ROW, PIER_COL));
}

TEST_F(Ships, BoatsDockAtMarinasSinkAndAreRemovedBeyondTheirLimit)
{
    // Heading 3 (row - 1) toward the marina: Random(4) is 2 for seed 1, so
    // the boat tries to move, docks and is gone.
    ThingRecord& b = Place(1, THING_BOAT, MARINA_ROW + 1, MARINA_COL, 3);
    SetRandomSeed(1);
    MoveBoat(1);
    EXPECT_EQ(b.type, THING_NONE);
    EXPECT_EQ(g_labelLayer[MARINA_ROW + 1][MARINA_COL], 0);

    // A pier or a thing ahead: it stays.
    ThingRecord& p = Place(1, THING_BOAT, PIER_ROW + 1, PIER_COL, 3);
    SetRandomSeed(1);
    MoveBoat(1);
    EXPECT_EQ(p.row, PIER_ROW + 1);
    EXPECT_FALSE(BoatCanMove(1, 3));
    Place(2, THING_BOAT, PIER_ROW + 2, PIER_COL);
    EXPECT_FALSE(BoatCanMove(1, 1));
    EXPECT_TRUE(BoatCanMove(1, 2));

    // Sinking: a draw of Random(4) = 0 then Random(4000) = 0.
    uint32_t seed = 1;
    for (; seed < 65536; ++seed) {
        SetRandomSeed(seed);
        if (Random(4) == 0 && Random(4000) == 0)
            break;
    }
    ASSERT_LT(seed, 65536u);
    SetRandomSeed(seed);
    MoveBoat(2);
    EXPECT_EQ(g_thingTable[2].state, 1);
    EXPECT_EQ(Sounds(), std::vector<int>{527});
    int updates = 0;
    while (g_thingTable[2].type == THING_BOAT && updates < 1000) {
        g_boatCount = 0; // alone on the water
        MoveBoat(2);
        ++updates;
    }
    EXPECT_EQ(g_thingTable[2].type, THING_NONE) << "a sinking boat is gone in time";
    EXPECT_EQ(g_labelLayer[PIER_ROW + 2][PIER_COL], 0);

    // Five boats: the one counted fifth is removed at its move.
    ResetTestWorld();
    Water(60, 0, 127, 127);
    for (int s = 1; s <= 5; ++s)
        Place(s, THING_BOAT, 80, 10 * s);
    UpdateThings();
    EXPECT_EQ(LiveThings(), 4);
    EXPECT_EQ(g_thingTable[5].type, THING_NONE);
    EXPECT_EQ(g_labelLayer[80][50], 0);
    EXPECT_EQ(ThingsDisagree(), "");
}

TEST_F(Ships, ABoatStrandedOnLandOrAtTheEdgeIsRemoved)
{
    // On land, the one-in-four branch (Random(4) = 0) removes it.
    uint32_t seed = 1;
    for (; seed < 65536; ++seed) {
        SetRandomSeed(seed);
        if (Random(4) == 0)
            break;
    }
    ThingRecord& b = Place(1, THING_BOAT, 20, 20, 0);
    SetRandomSeed(seed);
    MoveBoat(1);
    EXPECT_EQ(b.type, THING_NONE);

    // Beyond row 126 the step removes it.
    ThingRecord& e = Place(1, THING_BOAT, 126, 20, 1);
    BoatStep(1);
    EXPECT_EQ(e.type, THING_NONE);
    EXPECT_EQ(g_labelLayer[126][20], 0);
    EXPECT_EQ(g_labelLayer[127][20], 0);
}

} // namespace
