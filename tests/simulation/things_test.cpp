/*
 * Exercises the things that move over the map, from the small heading and motion helpers up to the
 * full UpdateThings round. A thing lives in a slot of the thing table and shows as a code in the
 * label layer, while the code it stands on is kept in coveredLabel. Place sets up both sides, the
 * call under test moves, adds, removes or draws a thing, and the checks compare table and layer.
 * Random turns and sounds are driven by scriptedRand, and drawing is observed through the fake
 * host's lists of calls and boxes.
 */
#include "simulation/city_state.h"
#include "simulation/random.h"
#include "simulation/things.h"
#include "simulation/world.h"
#include "tests/simulation/things_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

using namespace things_fixture;

class Things : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        g_disasterThingSlot = -1;
    }
    // Fills slots 1-39 with boats on row `row`, one column each.
    void FillTable(int type = THING_BOAT)
    {
        // The column equals the slot, so the label at (100, s) tells whether slot s gave its tile
        // back.
        for (int s = FIRST_THING_SLOT; s < THING_SLOTS; ++s)
            Place(s, type, 100, s);
    }
};

// Headings go round in eighths: 0 is column - 1, 2 row + 1, 4 column + 1, 6 row - 1, and the odd
// ones are the diagonals between. HeadingBySign looks only at the signs, so from (0, 0) to (1, 10)
// it gives the diagonal 3; HeadingToward weighs the distances and gives 4. For two equal tiles
// they return 3 and 4, which are ordinary headings, so a caller cannot recognise that case by the
// result.
TEST_F(Things, HeadingHelpersFollowTheSignsAndTheShortWay)
{
    struct Case {
        int row, col, toRow, toCol, toward, bySign;
    };
    const Case cases[] = {
        {0, 0, 1, 10, 4, 3},   {0, 0, 10, 1, 2, 3},  {0, 0, -5, -5, 7, 7}, {5, 5, 5, 5, 3, 4},
        {0, 0, 0, -3, 0, 0},   {0, 0, -3, 0, 6, 6},  {0, 0, 3, -3, 1, 1},  {0, 0, -3, 3, 5, 5},
        {0, 0, 2, 3, 3, 3},    {0, 0, -1, -4, 0, 7}, {0, 0, 4, 0, 2, 2},   {0, 0, -4, 1, 6, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.row << "," << c.col << " -> " << c.toRow << "," << c.toCol);
        auto r = static_cast<int16_t>(c.row), col = static_cast<int16_t>(c.col);
        auto tr = static_cast<int16_t>(c.toRow), tc = static_cast<int16_t>(c.toCol);
        EXPECT_EQ(HeadingToward(r, col, tr, tc), c.toward);
        EXPECT_EQ(HeadingBySign(r, col, tr, tc), c.bySign);
    }
    EXPECT_EQ(TileDistance(3, 4, 0, 0), 7);
    EXPECT_EQ(TileDistance(-2, 5, 2, 1), 8);

    struct Turn {
        int heading, target, result;
    };
    // TurnToward makes one step the shorter way round modulo 8: from 0 toward 6 it goes back to 7.
    // With the target already reached it still turns, 2 to 3, so a caller that wants to hold its
    // heading has to test for that first. A half turn goes up from 0 to 1 but down from 5 to 4.
    const Turn turns[] = {{0, 6, 7}, {6, 0, 7}, {2, 2, 3}, {0, 4, 1}, {0, 5, 7},
                          {7, 0, 0}, {5, 1, 4}, {1, 6, 0}, {3, 4, 4}, {4, 3, 3}};
    for (const Turn& t : turns)
        EXPECT_EQ(TurnToward(static_cast<int16_t>(t.heading), static_cast<int16_t>(t.target)), t.result)
            << t.heading << " toward " << t.target;

    // Toward a tile: already on the heading keeps it, otherwise one step.
    EXPECT_EQ(TurnTowardTile(4, 0, 0, 0, 9), 4);
    EXPECT_EQ(TurnTowardTile(6, 0, 0, 0, 9), 5);
    EXPECT_EQ(TurnTowardTile(2, 0, 0, 0, -9), 1);
}

// The thing may turn only if the first draw is a multiple of n; the second draw, modulo 3, then
// gives -1, 0 or +1. With n = 5 the draws 5 and 0 turn 3 into 2, while a draw of 1 ends the matter
// without a second one. With n = 3 the draws 3 and 5 turn 7 into 8, which wraps to 0.
TEST_F(Things, RandomTurnTurnsByOneAtMostWithChanceOneInN)
{
    struct Case {
        int heading, n;
        std::vector<int> draws;
        int result;
    };
    const std::vector<Case> cases = {
        {3, 5, {1}, 3},     {3, 5, {5, 0}, 2}, {3, 5, {10, 1}, 3},
        {3, 5, {0, 2}, 4},  {0, 5, {0, 0}, 7}, {7, 3, {3, 5}, 0},
    };
    for (const Case& c : cases) {
        scriptedRand.assign(c.draws.begin(), c.draws.end());
        EXPECT_EQ(RandomTurn(static_cast<int16_t>(c.heading), static_cast<int16_t>(c.n)), c.result);
        EXPECT_TRUE(scriptedRand.empty()) << "every scripted draw is taken, and only those";
    }
}

// The offsets place the thing within its tile and change by the speed of its type: 16 for a plane,
// 8 for a helicopter, 4 for a ship. Beyond 16 the thing enters the next tile and 16 is taken off:
// a helicopter at 12 reaches 20 and ends at 4. Below 0, 16 is added: a ship at 2 reaches -2 and
// ends at 14.
TEST_F(Things, MotionStepMovesOffsetsAtTheTypesSpeedAndChangesTileBeyondTheEdges)
{
    struct Case {
        int type, heading, rowOffset, colOffset;
        int newRowOffset, newColOffset, rowStep, colStep;
    };
    const Case cases[] = {
        {THING_AIRPLANE, 2, 0, 8, 16, 8, 0, 0},      // rests at 16
        {THING_AIRPLANE, 2, 16, 8, 16, 8, 1, 0},     // and changes tile from 16 on
        {THING_AIRPLANE, 6, 0, 8, 0, 8, -1, 0},      // below 0 wraps at once
        {THING_AIRPLANE, 6, 16, 8, 0, 8, 0, 0},
        {THING_HELICOPTER, 4, 8, 8, 8, 16, 0, 0},
        {THING_HELICOPTER, 4, 8, 12, 8, 4, 0, 1},
        {THING_SHIP, 0, 8, 2, 8, 14, 0, -1},
        {THING_MONSTER, 3, 12, 12, 4, 4, 1, 1},
        {THING_TORNADO, 7, 4, 4, 12, 12, -1, -1},
        {THING_MILITARY_AIRCRAFT, 5, 8, 8, 8, 8, -1, 1},
        {THING_BOAT, 2, 8, 8, 8, 8, 0, 0},           // speed 0: never moves
        {THING_TRAIN, 2, 8, 8, 8, 8, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " heading " << c.heading << " offsets "
                                        << c.rowOffset << "," << c.colOffset);
        ResetTestWorld();
        // The code has to be there before Place, which saves whatever the tile shows as the
        // covered code.
        g_labelLayer[50][50] = 60; // a facility's code under the thing
        ThingRecord& t = Place(1, c.type, 50, 50, c.heading);
        t.rowOffset = static_cast<uint8_t>(c.rowOffset);
        t.colOffset = static_cast<uint8_t>(c.colOffset);
        const int newRow = 50 + c.rowStep, newCol = 50 + c.colStep;
        // The sign is set only if the thing changes tile; otherwise the old and new tile are the
        // same and it would overwrite the thing's own code.
        if (c.rowStep || c.colStep)
            g_labelLayer[newRow][newCol] = 7; // a sign on the tile it enters
        MoveThingStep(c.type, 1, c.heading);
        EXPECT_EQ(t.rowOffset, c.newRowOffset);
        EXPECT_EQ(t.colOffset, c.newColOffset);
        EXPECT_EQ(t.row, newRow);
        EXPECT_EQ(t.col, newCol);
        EXPECT_EQ(g_labelLayer[newRow][newCol], ThingCode(1));
        if (c.rowStep || c.colStep) {
            EXPECT_EQ(g_labelLayer[50][50], 60) << "the covered code is back on the old tile";
            EXPECT_EQ(t.coveredLabel, 7);
        } else {
            EXPECT_EQ(t.coveredLabel, 60);
        }
    }
}

TEST_F(Things, MotionStepJumpsOverTilesWithThingsAndMarksAndLeavesTheMapBeyondThem)
{
    // (5, 6) holds another thing, (5, 7) a neighbour connection: the plane
    // lands on (5, 8).
    Place(2, THING_HELICOPTER, 5, 6);
    g_labelLayer[5][7] = LABEL_NEIGHBOUR;
    ThingRecord& t = Place(1, THING_AIRPLANE, 5, 5, 4);
    // Offset 16 still belongs to this tile, so the next step towards column + 1 must leave it.
    t.colOffset = 16;
    MoveThingStep(THING_AIRPLANE, 1, 4);
    EXPECT_EQ(t.col, 8);
    EXPECT_EQ(g_labelLayer[5][8], ThingCode(1));
    EXPECT_EQ(g_labelLayer[5][5], 0);
    EXPECT_EQ(g_labelLayer[5][6], ThingCode(2));
    EXPECT_EQ(g_labelLayer[5][7], LABEL_NEIGHBOUR);

    // Marks up to the map's edge: the plane skips them all and is gone.
    g_labelLayer[5][124] = 33;
    ThingRecord& u = Place(3, THING_AIRPLANE, 5, 124, 4);
    u.colOffset = 16;
    for (int c = 125; c < MAP_SIZE; ++c)
        g_labelLayer[5][c] = LABEL_FIRE;
    MoveThingStep(THING_AIRPLANE, 3, 4);
    EXPECT_EQ(u.type, THING_NONE);
    EXPECT_EQ(g_labelLayer[5][124], 33) << "the sign it covered is back";
    EXPECT_EQ(g_labelLayer[5][127], LABEL_FIRE);
    EXPECT_EQ(ThingsDisagree(), "");
}

// RemoveThing frees the slot but clears the tile only while the tile still shows that slot's code;
// DropThing writes back what the thing covered.
TEST_F(Things, RemoveThingClearsOnlyItsOwnCode)
{
    Place(4, THING_SHIP, 20, 20);
    RemoveThing(4);
    EXPECT_EQ(g_thingTable[4].type, THING_NONE);
    EXPECT_EQ(g_labelLayer[20][20], 0);

    // A code put back on the tile meanwhile (a sign, a facility, a
    // connection) survives.
    for (int code : {9, 77, int(LABEL_NEIGHBOUR), int(ThingCode(5))}) {
        Place(4, THING_SHIP, 21, 21);
        g_labelLayer[21][21] = static_cast<uint8_t>(code);
        RemoveThing(4);
        EXPECT_EQ(g_labelLayer[21][21], code);
    }
    // DropThing puts the covered code back.
    g_labelLayer[22][22] = 12;
    Place(6, THING_BOAT, 22, 22);
    DropThing(6);
    EXPECT_EQ(g_labelLayer[22][22], 12);
    EXPECT_EQ(FindFreeThingSlot(), 1);
}

// The boat holds slot 1, so the unit gets slot 2. The refused calls must also leave slot 3 empty,
// since a record without its code on the map would break the agreement between table and layer.
TEST_F(Things, AddThingTakesTheFirstFreeSlotOfAnEmptyTile)
{
    Place(1, THING_BOAT, 70, 70);
    AddThing(30, 40, THING_POLICE_UNIT, 3);
    const ThingRecord& t = g_thingTable[2];
    EXPECT_EQ(t.type, THING_POLICE_UNIT);
    EXPECT_EQ(t.heading, 3);
    EXPECT_EQ(t.row, 30);
    EXPECT_EQ(t.col, 40);
    EXPECT_EQ(t.rowOffset, 0);
    EXPECT_EQ(t.height, g_thingStartHeight[THING_POLICE_UNIT]);
    EXPECT_EQ(t.coveredLabel, 0);
    EXPECT_EQ(g_labelLayer[30][40], ThingCode(2));

    // A tile with a sign, a facility, a thing or a mark gets nothing.
    for (int code : {5, 90, int(ThingCode(1)), int(LABEL_FIRE)}) {
        g_labelLayer[31][41] = static_cast<uint8_t>(code);
        AddThing(31, 41, THING_FIRE_UNIT, 0);
        EXPECT_EQ(g_labelLayer[31][41], code);
        EXPECT_EQ(g_thingTable[3].type, THING_NONE);
    }
}

// The thing to give up is sought from slot 39 downwards, passing over train parts and the followed
// thing: with trains in 39 and 38 and slot 37 followed, 36 goes. A taken target tile refuses the
// unit before any slot is given up.
TEST_F(Things, AFullTableRefusesInCityModeAndGivesUpAnOrdinaryThingInDisasterMode)
{
    struct Case {
        const char* what;
        int16_t mode;
        int labelAtTarget;           // code on the tile the unit is added to
        std::vector<int> trainSlots; // slots turned into train parts
        int followed;                // g_disasterThingSlot
        int expectedSlot;            // slot given up, 0 for none
    };
    const std::vector<Case> cases = {
        {"city mode", GAME_MODE_CITY, 0, {}, -1, 0},
        {"disaster mode", GAME_MODE_DISASTER, 0, {}, -1, 39},
        {"tile taken: nothing given up", GAME_MODE_DISASTER, 8, {}, -1, 0},
        {"trains and the followed thing kept", GAME_MODE_DISASTER, 0, {39, 38}, 37, 36},
        {"only trains left", GAME_MODE_DISASTER, 0, {}, -2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetTestWorld();
        g_gameMode = c.mode;
        // Written before FillTable, so that the thing in slot 39 covers the sign and its return
        // can be checked.
        g_labelLayer[100][39] = 44; // a sign under the thing of slot 39
        FillTable();
        for (int s : c.trainSlots)
            g_thingTable[s].type = s == 38 ? THING_TRAIN : THING_TRAIN_CAR;
        // The value -2 is a marker of this table only: it turns all slots into train cars, and
        // g_disasterThingSlot is still set to -1.
        if (c.followed == -2)
            for (int s = FIRST_THING_SLOT; s < THING_SLOTS; ++s)
                g_thingTable[s].type = THING_TRAIN_CAR;
        g_disasterThingSlot = static_cast<int16_t>(c.followed < 0 ? -1 : c.followed);
        g_labelLayer[60][60] = static_cast<uint8_t>(c.labelAtTarget);

        const std::vector<ThingRecord> before(g_thingTable, g_thingTable + THING_SLOTS);
        AddThing(60, 60, THING_MILITARY_UNIT, 1);

        for (int s = FIRST_THING_SLOT; s < THING_SLOTS; ++s) {
            if (s == c.expectedSlot) {
                EXPECT_EQ(g_thingTable[s].type, THING_MILITARY_UNIT);
                EXPECT_EQ(g_labelLayer[60][60], ThingCode(s));
                EXPECT_EQ(g_labelLayer[100][s], s == 39 ? 44 : 0) << "the code it covered is back";
            } else {
                EXPECT_EQ(g_thingTable[s].type, before[s].type) << "slot " << s;
            }
        }
        if (c.expectedSlot == 0) {
            EXPECT_EQ(g_labelLayer[60][60], c.labelAtTarget);
        }
    }
    g_disasterThingSlot = -1;
}

// The box is laid around the ground point, and the ship's doubles with each zoom step. At zoom 0
// it reaches 20 to either side, 24 up and 20 down, so (124, 134) gives (104, 110, 144, 154); at
// zoom 1 it is 40, 48 and 40 around (128, 168). Some types have no box at some zooms: the
// explosion draws nothing at zoom 0, the helicopter nothing at zoom 1.
TEST_F(Things, RedrawBoxFollowsTypeZoomAndHeight)
{
    struct Case {
        int type, zoom, height;
        bool drawn;
        FakeHost::Box box;
    };
    // Ground point of tile (10, 10), land altitude 2, origin (120, 100):
    // zoom 0 (124, 134), zoom 1 (128, 168), zoom 2 (136, 236).
    const std::vector<Case> cases = {
        {THING_AIRPLANE, 0, 0, true, {116, 94, 132, 134}},
        {THING_SHIP, 0, 0, true, {104, 110, 144, 154}},
        {THING_SHIP, 1, 0, true, {88, 120, 168, 208}},
        {THING_SHIP, 2, 0, true, {56, 140, 216, 316}},
        {THING_MONSTER, 1, 10, true, {64, 40, 192, 168}},
        {THING_EXPLOSION, 1, 5, true, {112, 128, 144, 168}},
        {THING_EXPLOSION, 0, 5, false, {}},
        {THING_HELICOPTER, 1, 0, false, {}},
        {THING_HELICOPTER, 2, 0, true, {104, 140, 168, 236}},
        {THING_TRAIN, 2, 0, true, {40, 172, 232, 300}},
        {THING_SUBWAY_CAR, 2, 0, false, {}},
        {THING_TORNADO, 0, 0, true, {104, 98, 144, 134}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " zoom " << c.zoom);
        host.view = CityViewGeometry{};
        host.view.zoom = c.zoom;
        host.view.originX = 120;
        host.view.originY = 100;
        host.dirtyBoxes.clear();
        Place(1, c.type, 10, 10).height = static_cast<uint8_t>(c.height);
        InvalidateThing(1);
        if (!c.drawn) {
            EXPECT_TRUE(host.dirtyBoxes.empty());
            continue;
        }
        ASSERT_EQ(host.dirtyBoxes.size(), 1u);
        const FakeHost::Box& b = host.dirtyBoxes[0];
        EXPECT_EQ(b.left, c.box.left);
        EXPECT_EQ(b.top, c.box.top);
        EXPECT_EQ(b.right, c.box.right);
        EXPECT_EQ(b.bottom, c.box.bottom);
    }
}

// The box must reach at least 8 pixels into the client rectangle from the side. With originX 236
// its left edge is at 232, 8 short of 240, and it is drawn; with 237 only 7 pixels remain and it
// is dropped.
TEST_F(Things, RedrawBoxIsDroppedOutsideTheViewAndAtItsEdges)
{
    struct Case {
        const char* what;
        int originX, originY;
        bool drawn;
    };
    // A plane on (10, 10) at zoom 0: box x from originX - 4 to originX + 12,
    // y from originY - 6 to originY + 34 (land altitude 2); the client
    // rectangle is 240 x 320.
    const Case cases[] = {
        {"inside", 120, 100, true},
        {"left edge 7 pixels inside the right edge", 237, 100, false},
        {"left edge 8 pixels inside the right edge", 236, 100, true},
        {"right edge 7 pixels inside the left edge", -5, 100, false},
        {"right edge 8 pixels inside the left edge", -4, 100, true},
        {"wholly below", 120, 400, false},
        {"wholly above", 120, -40, false},
        {"far away", 2000, 100, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        host.view = CityViewGeometry{};
        host.view.originX = c.originX;
        host.view.originY = c.originY;
        host.dirtyBoxes.clear();
        Place(1, THING_AIRPLANE, 10, 10);
        InvalidateThing(1);
        EXPECT_EQ(host.dirtyBoxes.size(), c.drawn ? 1u : 0u);
    }

    // A thing on water stands at the water level; double-size mode
    // invalidates the whole view as well.
    host.view = CityViewGeometry{};
    host.view.originX = 120;
    host.view.originY = 100;
    host.view.doubleSize = true;
    host.dirtyBoxes.clear();
    Water(10, 10, 10, 10);
    Place(1, THING_AIRPLANE, 10, 10);
    InvalidateThing(1);
    ASSERT_EQ(host.dirtyBoxes.size(), 1u);
    // Each altitude level lifts the ground point by 3 pixels at zoom 0: water level 4 gives 140 -
    // 12 = 128, where land 2 gives 134.
    EXPECT_EQ(host.dirtyBoxes[0].bottom, 100 + 40 - 4 * 3);
    EXPECT_EQ(host.Count("wholeView"), 1);
    // A free slot or a thing off the map draws nothing.
    host.dirtyBoxes.clear();
    g_thingTable[1].row = 200;
    InvalidateThing(1);
    InvalidateThing(2);
    EXPECT_TRUE(host.dirtyBoxes.empty());
}

// A draw is taken only when its condition holds: traffic of 36 but not 35, and for the siren a
// police station besides the crime value. A draw left over in the script fails the case. The
// traffic draw comes before the siren's, so the script in the last case has to keep that order.
TEST_F(Things, UpdatePlaysTheAmbientSoundsOnTheirDraws)
{
    struct Case {
        const char* what;
        int traffic, crime;
        bool police;
        std::vector<int> draws;
        std::vector<int> sounds;
    };
    const std::vector<Case> cases = {
        {"traffic", 36, 0, false, {512}, {521}},
        {"traffic draw not zero", 36, 0, false, {513}, {}},
        {"traffic too low: no draw", 35, 0, false, {}, {}},
        {"siren", 0, 41, true, {256}, {506}},
        {"no police station: no siren", 0, 41, false, {}, {}},
        {"both", 40, 50, true, {0, 1024}, {521, 506}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetTestWorld();
        host.calls.clear();
        g_graphHistory[4 * GRAPH_SAMPLES] = c.traffic;
        g_graphHistory[7 * GRAPH_SAMPLES] = c.crime;
        if (c.police)
            Build(5, 5, TILE_POLICE);
        scriptedRand.assign(c.draws.begin(), c.draws.end());
        UpdateThings();
        EXPECT_TRUE(scriptedRand.empty());
        std::vector<int> played;
        for (const auto& call : host.Of("sound"))
            played.push_back(call.a);
        EXPECT_EQ(played, c.sounds);
        EXPECT_EQ(host.Count("redrawDirty"), 1);
    }
}

// The two boxes are the plane's place before and after its move; the unit that stands still adds
// none. One row further on, the box lies 4 pixels to the right and 2 down. The list of host calls
// is compared as a whole, so an extra call or another order fails.
TEST_F(Things, UpdateRedrawsEachMovedThingsOldAndNewBoxesBetweenTheCursorsHighlight)
{
    host.view.originX = 120;
    host.view.originY = 100;
    ThingRecord& t = Place(1, THING_AIRPLANE, 10, 10, 2);
    t.state = 2;
    t.rowOffset = 16;
    Place(2, THING_POLICE_UNIT, 12, 12); // stands still: not redrawn
    scriptedRand = {1};                  // no turn this time
    UpdateThings();
    EXPECT_EQ(t.row, 11);
    ASSERT_EQ(host.dirtyBoxes.size(), 2u);
    EXPECT_EQ(host.dirtyBoxes[0].top, 94);
    EXPECT_EQ(host.dirtyBoxes[1].top, 94 + 2);
    EXPECT_EQ(host.dirtyBoxes[1].left, 116 + 4);
    std::vector<std::string> order;
    for (const auto& c : host.calls)
        order.push_back(c.what);
    EXPECT_EQ(order, (std::vector<std::string>{"eraseFootprint", "emptyDirty", "redrawDirty", "showFootprint"}));
}

// The tick runs from 0 to 1023 and then starts again. The counts are rebuilt at each update, so
// the stale train count of 3 falls to 0; the lone train car does not count as a train.
TEST_F(Things, UpdateCountsThingsMovesOnlyMoversAndWrapsTheAnimationTick)
{
    Water(40, 0, 127, 127);
    Place(1, THING_POLICE_UNIT, 30, 30);
    Place(2, THING_BOAT, 60, 60);
    Place(3, THING_BOAT, 70, 70);
    Place(4, THING_TRAIN_CAR, 20, 20);
    Place(5, THING_MILITARY_UNIT, 20, 22);
    const std::vector<ThingRecord> before(g_thingTable, g_thingTable + THING_SLOTS);
    g_thingAnimTick = 1023;
    g_trainCount = 3;
    UpdateThings();
    EXPECT_EQ(g_thingAnimTick, 0);
    EXPECT_EQ(g_boatCount, 2);
    EXPECT_EQ(g_trainCount, 0) << "the counters start again at every update";
    // Comparing the bytes covers the whole record, so a change to a field not named here is
    // noticed too.
    for (int s : {1, 4, 5})
        EXPECT_EQ(0, std::memcmp(&g_thingTable[s], &before[s], sizeof(ThingRecord))) << "slot " << s;
    UpdateThings();
    EXPECT_EQ(g_thingAnimTick, 1);
    EXPECT_EQ(ThingsDisagree(), "");
}

} // namespace
