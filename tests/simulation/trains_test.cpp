/*
 * Drives trains and subway trains over small hand-built tracks and checks the thing table against
 * the label layer as they move. WorldTest supplies the empty world; the Trains fixture adds a
 * ready-made engine with two cars and a stepping helper. Some tests call one routine directly,
 * such as FindTrackDirection, ReverseTrain or MoveTrain, while others run UpdateThings many times
 * and require ThingsDisagree to return an empty string after each step. Slot numbers matter
 * throughout: the engine sits in slot 1 and its cars in slots 2 and 3. Where a choice is random,
 * the generator is seeded just before the call so that the outcome is fixed.
 */
#include "simulation/city_state.h"
#include "simulation/random.h"
#include "simulation/things.h"
#include "simulation/world.h"
#include "tests/simulation/things_fixture.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace {

using namespace things_fixture;

// An LCG seed whose next LcgRandom(2) is `bit`.
int32_t LcgSeedFor(int bit)
{
    // The loop has no upper bound, so it relies on both outcomes turning up for some seed; asking
    // for a bit other than 0 or 1 would hang the test. The accepted seed has already been used for
    // one draw on return, so a caller must pass it to SetLcgSeed again to get that bit.
    for (int32_t seed = 1;; ++seed) {
        SetLcgSeed(seed);
        if (LcgRandom(2) == bit)
            return seed;
    }
}

// Fixture for trains placed directly in the thing table, without going through SpawnTrain.
// PlaceTrain leaves g_trainCount alone, so a test that checks the count after such a train is lost
// has to set it first.
class Trains : public WorldTest {
protected:
    // A train laid out by hand: engine in slot 1 at (row, col) with heading
    // d, its cars in slots 2 and 3 on the two tiles behind it.
    void PlaceTrain(int row, int col, int d)
    {
        // Cars trail against the heading. With (40, 15) and d = 2 the step is one column up, so
        // the cars land on (40, 14) and (40, 13).
        int behindRow = -g_directionRowStep[d], behindCol = -g_directionColStep[d];
        ThingRecord& e = Place(1, THING_TRAIN, row, col, d);
        // The state of an engine holds the slot of its first car, and the state of that car holds
        // the slot of the last one. This chain 1, 2, 3 is how the train is held together.
        e.state = 2;
        // Despite their names, these two fields hold the map position of the engine's next tile,
        // not a distance: (40, 16) for an engine at (40, 15) with heading 2.
        e.rowOffset = static_cast<uint8_t>(row + g_directionRowStep[d]);
        e.colOffset = static_cast<uint8_t>(col + g_directionColStep[d]);
        // Twice the heading, so 4 for heading 2. The reversing test relies on this value, since it
        // expects 4 to remain after the heading has turned to 0.
        e.destRow = static_cast<uint8_t>(2 * d);
        Place(2, THING_TRAIN_CAR, row + behindRow, col + behindCol, d).state = 3;
        Place(3, THING_TRAIN_CAR, row + 2 * behindRow, col + 2 * behindCol, d);
    }
    void Update(int times)
    {
        for (int i = 0; i < times; ++i) {
            UpdateThings();
            // A fatal assertion in a helper returns from the helper alone, so after a failure here
            // the calling test still runs its remaining checks.
            ASSERT_EQ(ThingsDisagree(), "") << "update " << i;
        }
    }
};

TEST_F(Trains, TrackTilesOfSurfaceAndSubwayTrains)
{
    struct Case {
        int id, underground, label;
        bool surface, subway;
    };
    // Many rows come in pairs around an edge: 62 is rail and 63 is not, likewise 72 and 73, 78 and
    // 79, 91 and 92. Ids 108 and 111 serve both kinds of train while 112 serves neither. A label
    // of 200 still leaves the tile usable and 201 does not, and the last row shows that a high
    // label also shuts a subway train out.
    const Case cases[] = {
        {44, 0, 0, true, false},  {62, 0, 0, true, false},  {69, 0, 0, true, false},  {72, 0, 0, true, false},
        {77, 0, 0, true, false},  {78, 0, 0, true, false},  {90, 0, 0, true, false},  {91, 0, 0, true, false},
        {108, 0, 0, true, true},  {111, 0, 0, true, true},  {112, 0, 0, false, false}, {63, 0, 0, false, false},
        {73, 0, 0, false, false}, {79, 0, 0, false, false}, {92, 0, 0, false, false}, {0, 1, 0, false, true},
        {0, 15, 0, false, true},  {0, 16, 0, false, false}, {0, 31, 0, false, true},  {0, 33, 0, false, false},
        {44, 0, 200, true, false}, {44, 0, 201, false, false}, {108, 5, 250, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "id " << c.id << " underground " << c.underground << " label " << c.label);
        // Each case starts from an empty world, so the id, underground value and label of the
        // previous case cannot affect it.
        ResetTestWorld();
        Build(30, 30, c.id);
        SetTileUnderground(30, 30, static_cast<uint8_t>(c.underground));
        g_labelLayer[30][30] = static_cast<uint8_t>(c.label);
        EXPECT_EQ(IsTrackTile(30, 30, THING_TRAIN), c.surface);
        EXPECT_EQ(IsTrackTile(30, 30, THING_SUBWAY_TRAIN), c.subway);
    }
    // Coordinates outside the map must answer false. The map has 128 columns, so 128 is the first
    // one past the edge.
    EXPECT_FALSE(IsTrackTile(-1, 5, THING_TRAIN));
    EXPECT_FALSE(IsTrackTile(5, 128, THING_SUBWAY_TRAIN));
    // Neither rail nor subway: off the track, whatever the label.
    Build(31, 31, 112);
    EXPECT_TRUE(IsOffTrack(31, 31));
    Build(31, 31, 44);
    // 230 is above the 200 that IsTrackTile tolerates, yet the rail still counts as track.
    // IsOffTrack thus tells missing track apart from track that is merely occupied.
    g_labelLayer[31][31] = 230;
    EXPECT_FALSE(IsOffTrack(31, 31));
}

TEST_F(Trains, FindTrackDirectionTriesAheadThenASideThenBack)
{
    // A cross of rails around (40, 40).
    Rail(40, 38, 40, 42);
    Rail(38, 40, 42, 40);
    struct Case {
        std::vector<std::pair<int, int>> blocked; // tiles cleared first
        // The heading w is tried first, then one side picked by the random bit, then the other
        // side, then the way back; -1 means no neighbour is left. Headings wrap modulo 4, so the
        // way back from 2 is 0.
        int lcgBit, w, expected;
    };
    const std::vector<Case> cases = {
        {{}, 0, 2, 2},
        {{{40, 41}}, 0, 2, 1},          // w - 1 = 1 first with LcgRandom(2) = 0
        {{{40, 41}}, 1, 2, 3},          // w + 1 = 3 first otherwise
        {{{40, 41}, {41, 40}}, 0, 2, 3},
        {{{40, 41}, {41, 40}, {39, 40}}, 1, 2, 0},
        {{{40, 41}, {41, 40}, {39, 40}, {40, 39}}, 0, 2, -1},
        {{{40, 39}}, 1, 0, 1},
    };
    // Both seeds are found before the loop because the search itself reseeds the generator.
    const int32_t seeds[2] = {LcgSeedFor(0), LcgSeedFor(1)};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "w " << c.w << " lcg " << c.lcgBit << " blocked " << c.blocked.size());
        // The cross is laid again for each case, since the previous one cleared some of its arms.
        Rail(40, 38, 40, 42);
        Rail(38, 40, 42, 40);
        for (auto [r, col] : c.blocked)
            Build(r, col, 0);
        SetLcgSeed(seeds[c.lcgBit]);
        EXPECT_EQ(FindTrackDirection(40, 40, c.w, THING_TRAIN), c.expected);
    }
}

TEST_F(Trains, ATrainStartsBesideItsDepotAndRunsTheLoop)
{
    // A loop around rows 10-20, columns 10-30, with a depot above its top
    // row.
    Rail(10, 10, 10, 30);
    Rail(20, 10, 20, 30);
    Rail(10, 10, 20, 10);
    Rail(10, 30, 20, 30);
    for (int r = 8; r <= 9; ++r)
        for (int c = 14; c <= 15; ++c)
            Build(r, c, TILE_RAIL_DEPOT);
    SpawnTrainNear(8, 14);
    ASSERT_EQ(g_trainCount, 1);
    // A reference into the table, so its fields follow the engine through the updates below
    // without being fetched again.
    const ThingRecord& e = g_thingTable[1];
    EXPECT_EQ(e.type, THING_TRAIN);
    EXPECT_EQ(e.row, 10);
    EXPECT_EQ(e.col, 14) << "(8, 13) has no rail; (10, 14) below the depot does";
    EXPECT_EQ(e.state, 2);
    EXPECT_EQ(g_thingTable[2].type, THING_TRAIN_CAR);
    EXPECT_EQ(g_thingTable[2].state, 3);
    EXPECT_EQ(g_thingTable[3].type, THING_TRAIN_CAR);
    EXPECT_EQ(g_labelLayer[10][14], ThingCode(1));
    // The track at (10, 14) runs along the row and is open on both sides, so either way along it
    // is a valid start.
    EXPECT_TRUE(e.heading == 0 || e.heading == 2);

    std::set<std::pair<int, int>> corners;
    int moves = 0;
    for (int n = 0; n < 400; ++n) {
        const int row = e.row, col = e.col;
        UpdateThings();
        ASSERT_EQ(ThingsDisagree(), "") << "update " << n;
        for (int s = 1; s <= 3; ++s)
            ASSERT_EQ(g_buildingLayer[g_thingTable[s].row][g_thingTable[s].col], 44) << "slot " << s << " off the loop";
        // Counts updates in which the engine changed tile. One lap is 2 * 20 + 2 * 10 = 60 tiles,
        // so more than 150 moves amounts to over two and a half laps.
        moves += row != e.row || col != e.col;
        if ((e.row == 10 || e.row == 20) && (e.col == 10 || e.col == 30))
            corners.insert({e.row, e.col});
    }
    EXPECT_EQ(corners.size(), 4u) << "round the whole loop";
    EXPECT_GT(moves, 150);
    EXPECT_EQ(g_trainCount, 1);
}

TEST_F(Trains, ATrainFollowsItsOwnLastCarRoundATightLoop)
{
    Rail(50, 50, 50, 51);
    Rail(51, 50, 51, 51);
    // Engine (50, 51) heading 1 toward (51, 51) with the cars on (50, 50)
    // and (51, 50): its next tile after that is its own last car's.
    ThingRecord& e = Place(1, THING_TRAIN, 50, 51, 1);
    // The train is set up field by field because its cars bend round a corner, which PlaceTrain
    // cannot lay out. Each car's heading points at the tile of the one before it. Three things on
    // four tiles leave just (51, 51) free.
    e.state = 2;
    e.rowOffset = 51;
    e.colOffset = 51;
    Place(2, THING_TRAIN_CAR, 50, 50, 2).state = 3;
    Place(3, THING_TRAIN_CAR, 51, 50, 3);
    std::set<std::pair<int, int>> visited;
    for (int n = 0; n < 40; ++n) {
        UpdateThings();
        ASSERT_EQ(ThingsDisagree(), "") << "update " << n;
        visited.insert({e.row, e.col});
    }
    EXPECT_EQ(visited.size(), 4u);
}

TEST_F(Trains, ATrainReversesAtADeadEnd)
{
    Rail(30, 10, 30, 20);
    PlaceTrain(30, 15, 2);
    std::set<int> columns;
    std::vector<int> headings;
    for (int n = 0; n < 60; ++n) {
        UpdateThings();
        ASSERT_EQ(ThingsDisagree(), "") << "update " << n;
        for (int s = 1; s <= 3; ++s)
            columns.insert(g_thingTable[s].col);
        // Stores a heading only when it differs from the last one stored, so the list reads as a
        // sequence of turns and not one entry per update.
        if (headings.empty() || headings.back() != g_thingTable[1].heading)
            headings.push_back(g_thingTable[1].heading);
        for (int s = 1; s <= 3; ++s)
            ASSERT_EQ(g_thingTable[s].row, 30);
    }
    EXPECT_TRUE(columns.count(20) && columns.count(10)) << "to both ends and back";
    // The set is ordered, so its first and last entries bound every column visited by the engine
    // or a car; nothing may run past the rails at 10 and 20.
    EXPECT_EQ(*columns.begin(), 10);
    EXPECT_EQ(*columns.rbegin(), 20);
    // Fatal, because the three lines below index into the list. The sequence 2, 0, 2 takes one
    // reversal at each end.
    ASSERT_GE(headings.size(), 3u);
    EXPECT_EQ(headings[0], 2);
    EXPECT_EQ(headings[1], 0);
    EXPECT_EQ(headings[2], 2);
}

TEST_F(Trains, ReversingSwapsTheEngineAndTheLastCar)
{
    Rail(30, 10, 30, 20);
    // Set before the train is placed, so that the last car covers the sign. The swap must hand
    // that covered label to the engine, which then stands on the tile.
    g_labelLayer[30][18] = 7; // a sign under the last car
    PlaceTrain(30, 20, 2);
    ThingRecord& e = g_thingTable[1];
    ThingRecord& last = g_thingTable[3];
    // The engine goes from column 20 to 18 and the last car from 18 to 20, while the middle car
    // keeps column 19.
    ReverseTrain(1, 3);
    EXPECT_EQ(last.col, 20);
    EXPECT_EQ(last.colOffset, 21) << "the engine's next tile";
    EXPECT_EQ(e.col, 18);
    EXPECT_EQ(e.rowOffset, 30);
    EXPECT_EQ(e.colOffset, 18) << "its next tile is its own";
    EXPECT_EQ(e.coveredLabel, 7);
    EXPECT_EQ(e.heading, 0);
    EXPECT_EQ(e.destRow, 4);
    EXPECT_EQ(g_labelLayer[30][20], ThingCode(3));
    EXPECT_EQ(g_labelLayer[30][18], ThingCode(1));
    EXPECT_EQ(ThingsDisagree(), "");
    // The next moves head back toward column 10, the sign left in place.
    Update(4);
    EXPECT_LT(e.col, 18);
    EXPECT_EQ(g_labelLayer[30][18], 7);
}

TEST_F(Trains, ATrainWaitsForAThingOnTheNextTileAndAtADepotBesideTheTrack)
{
    Rail(40, 10, 40, 30);
    PlaceTrain(40, 15, 2);
    // Slots 1 to 3 belong to the train, so the new thing gets slot 4, the one dropped again below.
    AddThing(40, 16, THING_POLICE_UNIT, 0);
    ASSERT_EQ(g_labelLayer[40][16], ThingCode(4));
    Update(10);
    EXPECT_EQ(g_thingTable[1].col, 15);
    DropThing(4);
    Update(1);
    EXPECT_EQ(g_thingTable[1].col, 16);

    // A depot below the track at (41, 16): a look (RandomBit = 1) at that
    // side (LcgRandom(2) = 1) holds the train; with RandomBit = 0 it moves.
    for (int c = 16; c <= 17; ++c)
        for (int r = 41; r <= 42; ++r)
            Build(r, c, TILE_RAIL_DEPOT);
    const int32_t below = LcgSeedFor(1), above = LcgSeedFor(0);
    struct Case {
        uint32_t shiftSeed;
        int32_t lcgSeed;
        bool waits;
    };
    // Shift seed 0x8000 makes the train look and seed 1 makes it skip the look. The second case
    // does look, but at the side above the track, where no depot stands.
    const Case cases[] = {{0x8000, below, true}, {0x8000, above, false}, {1, below, false}};
    for (const Case& c : cases) {
        ThingRecord& e = g_thingTable[1];
        // Takes the train off the label layer at its old columns before the records change, then
        // writes the codes at the new ones. Old and new tiles can overlap, so clearing afterwards
        // would wipe fresh codes.
        for (int s = 1; s <= 3; ++s)
            g_labelLayer[40][g_thingTable[s].col] = 0;
        e.col = 16;
        e.colOffset = 17;
        e.heading = 2;
        g_thingTable[2].col = 15;
        g_thingTable[3].col = 14;
        for (int s = 1; s <= 3; ++s)
            g_labelLayer[40][g_thingTable[s].col] = ThingCode(s);
        SetRandomSeed(c.shiftSeed);
        SetLcgSeed(c.lcgSeed);
        // Called directly after seeding, without a whole UpdateThings round, so that the train's
        // own draws are the first from both generators.
        MoveTrain(1);
        EXPECT_EQ(e.col, c.waits ? 16 : 17) << c.shiftSeed << " " << c.lcgSeed;
    }
}

TEST_F(Trains, ATrainWhoseRailIsRemovedExplodesWithoutFire)
{
    Rail(40, 10, 40, 30);
    g_labelLayer[40][13] = 5; // a sign under the last car
    PlaceTrain(40, 15, 2);
    // Set by hand because PlaceTrain does not count the train; losing it should bring the count
    // down to 0.
    g_trainCount = 1;
    // The rail goes after the train is in place, leaving the engine on a tile that is no longer
    // track.
    Build(40, 15, TILE_CLEAR);
    UpdateThings();
    EXPECT_EQ(g_trainCount, 0);
    for (int s = 2; s <= 3; ++s)
        EXPECT_EQ(g_thingTable[s].type, THING_NONE);
    const ThingRecord& x = g_thingTable[1];
    EXPECT_EQ(x.type, THING_EXPLOSION) << "the explosion takes the first free slot";
    EXPECT_EQ(x.row, 40);
    EXPECT_EQ(x.col, 15);
    EXPECT_EQ(x.state, 0);
    EXPECT_EQ(x.extra, 0);
    EXPECT_EQ(g_labelLayer[40][13], 5);
    EXPECT_EQ(g_labelLayer[40][14], 0);
    EXPECT_EQ(ThingsDisagree(), "");
}

TEST_F(Trains, ATrainSwitchesToTheSubwayAtAConnectorAndBackAtTheNext)
{
    Rail(60, 11, 60, 14);
    Build(60, 15, 108);
    for (int c = 16; c <= 20; ++c)
        SetTileUnderground(60, static_cast<int16_t>(c), 1);
    Build(60, 21, 111);
    Rail(60, 22, 60, 30);
    // A zone building at the subway's end is no connector.
    Build(61, 20, 112);
    // Column 11 is the end of the rail, with track only toward column 12, so the starting heading
    // has to be 2.
    ASSERT_TRUE(SpawnTrain(60, 11));
    const ThingRecord& e = g_thingTable[1];
    EXPECT_EQ(e.heading, 2);
    bool subwayUnder = false, subwayCar = false, surfaceAgain = false;
    for (int n = 0; n < 40 && !surfaceAgain; ++n) {
        UpdateThings();
        ASSERT_EQ(ThingsDisagree(), "") << "update " << n;
        ASSERT_EQ(e.row, 60);
        if (e.col >= 15 && e.col <= 20) {
            EXPECT_EQ(e.type, THING_SUBWAY_TRAIN) << "col " << int(e.col);
            subwayUnder = true;
        }
        // Latched, because the car may already be a surface car again by the time the loop ends.
        subwayCar = subwayCar || g_thingTable[2].type == THING_SUBWAY_CAR;
        // Column 21 is the second connector, where the engine may still be a subway train, so this
        // waits for the type to change back instead of requiring it on arrival.
        if (e.col >= 21)
            surfaceAgain = e.type == THING_TRAIN;
    }
    EXPECT_TRUE(subwayUnder);
    EXPECT_TRUE(subwayCar) << "the cars follow underground";
    EXPECT_TRUE(surfaceAgain);
    EXPECT_EQ(g_trainCount, 1);
}

TEST_F(Trains, AnEngineWhoseCarsAreMissingIsTakenOffTheMap)
{
    // A damaged city file: the engine names a free slot, a boat, or itself
    // as its cars.
    struct Case {
        int car1Type, car2Slot;
    };
    // The first two cases break the link from the engine to slot 2. The last two keep a proper
    // first car but break its link onward: one names slot 2, the car itself, and the other slot 0.
    const Case cases[] = {{THING_NONE, 3}, {THING_BOAT, 3}, {THING_TRAIN_CAR, 2}, {THING_TRAIN_CAR, 0}};
    for (const Case& c : cases) {
        ResetTestWorld();
        Rail(40, 10, 40, 30);
        g_labelLayer[40][15] = 6;
        PlaceTrain(40, 15, 2);
        g_thingTable[2].type = static_cast<uint8_t>(c.car1Type);
        g_thingTable[2].state = static_cast<uint8_t>(c.car2Slot);
        MoveTrain(1);
        EXPECT_EQ(g_thingTable[1].type, THING_NONE);
        EXPECT_EQ(g_labelLayer[40][15], 6);
    }
}

TEST_F(Trains, SpawningKeepsItsLimits)
{
    struct Case {
        const char* what;
        int row, col, id, label, trains, takenSlots;
        bool spawns;
    };
    // The second row sits right at the limits and must still spawn: four trains before it, and 36
    // taken slots that leave exactly the three a train needs. One more train or one more taken
    // slot is refused.
    const Case cases[] = {
        {"plain rail", 50, 50, 44, 0, 0, 0, true},
        {"last plain piece", 50, 50, 53, 0, 4, 36, true},
        {"five trains", 50, 50, 44, 0, 5, 0, false},
        {"row 1", 1, 50, 44, 0, 0, 0, false},
        {"column 125", 50, 125, 44, 0, 0, 0, false},
        {"not a plain piece", 50, 50, 54, 0, 0, 0, false},
        {"a sign on the rail", 50, 50, 44, 3, 0, 0, false},
        {"two free slots", 50, 50, 44, 0, 0, 37, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetTestWorld();
        // Rails on both sides give the train somewhere to go, so a refusal comes from the limit
        // under test. The middle tile is then replaced by the id of the case.
        Rail(c.row, c.col - 1, c.row, c.col + 1);
        Build(c.row, c.col, c.id);
        g_labelLayer[c.row][c.col] = static_cast<uint8_t>(c.label);
        for (int s = 1; s <= c.takenSlots; ++s)
            Place(s, THING_BOAT, 100, s);
        // Just the counter is raised, with no train records behind it, so the limit of five is
        // checked against g_trainCount.
        g_trainCount = static_cast<int16_t>(c.trains);
        EXPECT_EQ(SpawnTrain(static_cast<int16_t>(c.row), static_cast<int16_t>(c.col)), c.spawns);
        EXPECT_EQ(g_trainCount, c.trains + (c.spawns ? 1 : 0));
    }
    // A lone rail tile has no direction to go.
    ResetTestWorld();
    Build(70, 70, 44);
    EXPECT_FALSE(SpawnTrain(70, 70));
    EXPECT_EQ(LiveThings(), 0);
}

} // namespace
