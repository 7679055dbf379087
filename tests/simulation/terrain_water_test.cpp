/*
 * Checks how water is laid on the map: single lake tiles, river walks and the rise and fall of the
 * sea. FixWaterTile floods one tile, picks its shape from the water around it and refreshes its
 * neighbours; CarveRiver floods tiles along a walk that never climbs, with bends taken from
 * scripted random draws; the sea-level functions rewrite the tiles that the sea gains or loses.
 * Inland water and sea share the water flag and differ by terrain code, so the code is often
 * checked along with the flag.
 */
#include "simulation/terrain.h"

#include "tests/simulation/terrain_fixture.h"

#include <vector>

namespace {

class WaterShape : public TerrainTest {};

struct Offset {
    int dRow;
    int dCol;
};

const Offset kSides[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};          // mask bits 1, 2, 4, 8
const Offset kDiagonals[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};    // dry bits 1, 2, 4, 8

// With water on all four sides the diagonals decide the shape: one dry diagonal gives 9 to 12,
// while two opposite or four dry ones give 0. In the other cases only the sides vary and the
// diagonals stay dry. WaterShapeAt is asked before the tile is flooded, so the shape depends on
// the neighbours and not on the tile's own water.
TEST_F(WaterShape, ShapeFollowsTheWaterNeighbours)
{
    struct Case {
        const char* name;
        int sides;         // water side neighbours
        int diagonalsDry;  // dry diagonal neighbours (all others water)
        int shape;
    };
    const Case cases[] = {
        {"isolated", 0, 15, 13},
        {"water towards column - 1", 1, 15, 21},
        {"water towards row + 1", 2, 15, 18},
        {"water towards column + 1", 4, 15, 19},
        {"water towards row - 1", 8, 15, 20},
        {"a channel along the row", 1 | 4, 15, 16},
        {"a channel along the column", 2 | 8, 15, 17},
        {"a bend", 1 | 2, 15, 8},
        {"dry only towards row - 1", 1 | 2 | 4, 15, 1},
        {"dry only towards column + 1", 1 | 2 | 8, 15, 4},
        {"dry only towards row + 1", 1 | 4 | 8, 15, 3},
        {"dry only towards column - 1", 2 | 4 | 8, 15, 2},
        {"water towards row + 1 and column + 1", 2 | 4, 15, 5},
        {"surrounded", 15, 0, 0},
        {"dry only at row - 1 column - 1", 15, 1, 9},
        {"dry only at row + 1 column - 1", 15, 2, 10},
        {"dry only at row + 1 column + 1", 15, 4, 11},
        {"dry only at row - 1 column + 1", 15, 8, 12},
        {"two dry diagonals", 15, 1 | 4, 0},
        {"all diagonals dry", 15, 15, 0},
    };
    for (const Case& c : cases) {
        ResetTestWorld();
        // Entry i of both offset tables belongs to bit 1 << i, so reordering a table would change
        // what the masks in the cases mean.
        for (int i = 0; i < 4; ++i) {
            if (c.sides & (1 << i))
                SetWater(30 + kSides[i].dRow, 30 + kSides[i].dCol);
            if (c.sides == 15 && !(c.diagonalsDry & (1 << i)))
                SetWater(30 + kDiagonals[i].dRow, 30 + kDiagonals[i].dCol);
        }
        EXPECT_EQ(WaterShapeAt(30, 30), c.shape) << c.name;
        FixWaterTile(30, 30);
        EXPECT_EQ(Code(30, 30), TERRAIN_WATER_SHAPE + c.shape) << c.name;
        EXPECT_TRUE(Water(30, 30)) << c.name;
    }
}

// The higher tile at column - 1 gives slope code 2, and flooding a sloped tile makes a waterfall
// instead of a water shape.
TEST_F(WaterShape, ASlopedTileBecomesAWaterfall)
{
    SetLand(30, 29, 3);
    UpdateSlopeCode(30, 30);
    ASSERT_EQ(Code(30, 30), 2);
    FixWaterTile(30, 30);
    EXPECT_EQ(Code(30, 30), TERRAIN_WATERFALL);
    // A waterfall keeps its shape whatever water comes next to it.
    FixWaterTile(31, 30);
    EXPECT_EQ(Code(30, 30), TERRAIN_WATERFALL);
}

// An inland tile gets a water level equal to its own land, here 7, and the land is left as it was.
// Only the first of the five invalidations is pinned to a tile; the order of the others is free.
TEST_F(WaterShape, NewWaterIsClearLevelWithItsLandAndInvalidated)
{
    SetLand(30, 30, 7);
    SetTileBuilding(30, 30, TILE_TREES_FIRST + 4);
    FixWaterTile(30, 30);
    EXPECT_EQ(g_buildingLayer[30][30], TILE_CLEAR);
    EXPECT_EQ(WaterLevel(g_altitudeLayer[30][30]), 7);
    EXPECT_EQ(Land(30, 30), 7);
    std::vector<FakeHost::Call> calls = host.Of("invalidate");
    ASSERT_EQ(calls.size(), 5u); // the tile, then its four sides
    EXPECT_EQ(calls[0].a, 30);
    EXPECT_EQ(calls[0].b, 30);
}

TEST_F(WaterShape, NewWaterRefreshesTheShapesOfTheWaterAroundIt)
{
    FixWaterTile(30, 30);
    ASSERT_EQ(Code(30, 30), TERRAIN_WATER_SHAPE + 13);
    FixWaterTile(30, 31);
    EXPECT_EQ(Code(30, 31), TERRAIN_WATER_SHAPE + 21); // water towards column - 1
    EXPECT_EQ(Code(30, 30), TERRAIN_WATER_SHAPE + 19); // water towards column + 1
    FixWaterTile(29, 29);                              // a diagonal neighbour
    EXPECT_EQ(Code(29, 29), TERRAIN_WATER_SHAPE + 13);
    // Water at a diagonal leaves shape 19 alone, because diagonals count only when all four sides
    // are water.
    EXPECT_EQ(Code(30, 30), TERRAIN_WATER_SHAPE + 19);
}

// The code is written straight into the layer to give each starting state. A shore code stays if
// its low four bits equal the shape: 32 + 13 matches 13, while 32 + 3 does not and becomes 16 + 3,
// keeping its low bits.
TEST_F(WaterShape, SeaCodesAreRewrittenOnlyAsTheRulesSay)
{
    struct Case {
        const char* name;
        int code;
        int after;
    };
    // An isolated tile's shape is 13 (code 61, low bits 13).
    const Case cases[] = {
        {"deep water keeps its code", 16 + 3, 16 + 3},
        {"shore whose slope differs from the shape goes one deeper", 32 + 3, 16 + 3},
        {"shore matching the shape stays", 32 + 13, 32 + 13},
        {"shore waterfall stays", TERRAIN_SHORE_WATERFALL, TERRAIN_SHORE_WATERFALL},
        {"a stale water shape is replaced", TERRAIN_WATER_SHAPE + 4, TERRAIN_WATER_SHAPE + 13},
    };
    for (const Case& c : cases) {
        ResetTestWorld();
        g_terrainLayer[30][30] = static_cast<uint8_t>(c.code);
        SetWater(30, 30);
        FixWaterTile(30, 30);
        EXPECT_EQ(Code(30, 30), c.after) << c.name;
    }
}

TEST_F(WaterShape, OffTheMapNothingHappens)
{
    FixWaterTile(-1, 5);
    FixWaterTile(5, MAP_SIZE);
    CarveRiver(MAP_SIZE, 0, 10);
    EXPECT_EQ(host.Count("invalidate"), 0);
    // A tile on the edge counts the missing neighbours as dry.
    SetWater(0, 1);
    SetWater(1, 0);
    FixWaterTile(0, 0);
    EXPECT_EQ(Code(0, 0), TERRAIN_WATER_SHAPE + 5);
}

// The word holds the land in bits 0-4, the water level in bits 5-9 and the tunnel depth above
// them. Writing level 9 into 0x0442 clears bits 5-9, leaving 0x0402, and adds 9 << 5 = 0x0120,
// giving 0x0522. Level 40 is cut to its low five bits, 8, so it adds only 0x0100.
TEST_F(WaterShape, TheWaterLevelReplacesOnlyItsOwnBits)
{
    struct Case {
        uint16_t word;
        int level;
        uint16_t after;
    };
    const Case cases[] = {
        {0x0442, 9, 0x0522},  // land 2 and tunnel depth 1 kept
        {0xFFFF, 0, 0xFC1F},
        {0x0003, 31, 0x03E3},
        {0x0403, 40, 0x0503}, // out of range: never reaches the depth bits
    };
    for (const Case& c : cases) {
        g_altitudeLayer[7][7] = c.word;
        SetTileWaterLevel(7, 7, c.level);
        EXPECT_EQ(g_altitudeLayer[7][7], c.after) << std::hex << c.word;
    }
    SetTileWaterLevel(-1, 7, 3); // off the map: nothing
}

class River : public TerrainTest {};

// A neighbour raised to 3 stands above the start at 2 and is refused, so each further bit in
// `higher` blocks the next choice. With 1 | 2 both straight on and right are blocked, and the walk
// goes left to (29, 30).
TEST_F(River, TriesStraightOnThenRightThenLeftThenBack)
{
    // The walk starts heading towards column + 1; right turns towards row + 1.
    struct Case {
        const char* name;
        int higher; // neighbours raised above the start: 1 column + 1, 2 row + 1, 4 row - 1, 8 column - 1
        int row;    // the tile taken, or -1 when the walk stops at once
        int col;
    };
    const Case cases[] = {
        {"straight on", 0, 30, 31},
        {"right", 1, 31, 30},
        {"left", 1 | 2, 29, 30},
        {"back", 1 | 2 | 4, 30, 29},
        {"nowhere lower", 1 | 2 | 4 | 8, -1, -1},
    };
    const Offset order[4] = {{0, 1}, {1, 0}, {-1, 0}, {0, -1}};
    for (const Case& c : cases) {
        ResetTestWorld();
        g_seaLevel = 0;
        for (int i = 0; i < 4; ++i)
            if (c.higher & (1 << i))
                SetLand(30 + order[i].dRow, 30 + order[i].dCol, 3);
        ScriptRand({0});
        CarveRiver(30, 30, 1);
        EXPECT_TRUE(Water(30, 30)) << c.name;
        int wet = 0;
        for (const Offset& o : order)
            wet += Water(30 + o.dRow, 30 + o.dCol);
        // Counting all four neighbours also catches a walk that floods a second one.
        EXPECT_EQ(wet, c.row < 0 ? 0 : 1) << c.name;
        if (c.row >= 0) {
            EXPECT_TRUE(Water(c.row, c.col)) << c.name;
        }
    }
}

// Level land is taken only when flat, lower land even when sloped. In the last two cases the tile
// to the right is lower and free, so its staying dry shows that meeting the sea ends the walk and
// does not merely send it to the next direction.
TEST_F(River, RunsDownhillPastLevelSlopesAndStopsAtTheSea)
{
    struct Case {
        const char* name;
        int straightLand;   // the tile straight on (column + 1)
        int straightCode;
        int rightLand;      // the tile to the right (row + 1)
        bool straightTaken;
        bool rightTaken;
    };
    const Case cases[] = {
        {"level and flat is taken", 2, 0, 2, true, false},
        {"level but sloped is passed over", 2, 4, 2, false, true},
        {"lower and sloped is taken", 1, 4, 2, true, false},
        {"the sea ends the walk", 1, 16, 1, false, false},
        {"a shore ends the walk", 2, 32, 1, false, false},
    };
    for (const Case& c : cases) {
        ResetTestWorld();
        g_seaLevel = 0;
        SetLand(30, 31, c.straightLand);
        g_terrainLayer[30][31] = static_cast<uint8_t>(c.straightCode);
        SetLand(31, 30, c.rightLand);
        ScriptRand({0});
        CarveRiver(30, 30, 1);
        EXPECT_EQ(Water(30, 31), c.straightTaken) << c.name;
        EXPECT_EQ(Water(31, 30), c.rightTaken) << c.name;
    }
}

// The draw after the first step sets the heading of the second: 0 goes straight on to (30, 32), 1
// bends right to (31, 31) and 2 bends left to (29, 31). A draw of 3 acts like 0, as only the
// remainder by three matters.
TEST_F(River, BendsTwoTimesInThreeEitherWay)
{
    struct Case {
        int draw;
        int row; // the second tile of the walk
        int col;
    };
    const Case cases[] = {{0, 30, 32}, {3, 30, 32}, {1, 31, 31}, {2, 29, 31}};
    for (const Case& c : cases) {
        ResetTestWorld();
        g_seaLevel = 0;
        ScriptRand({c.draw, 0});
        CarveRiver(30, 30, 2);
        EXPECT_TRUE(Water(30, 31)) << c.draw;
        EXPECT_TRUE(Water(c.row, c.col)) << c.draw;
    }
}

TEST_F(River, AWaterfallCountsOneHigherAndTheMapEdgeEndsTheWalk)
{
    // Start on a slope (a waterfall at land 2): level flat land ahead is
    // lower than the fall's top and is taken even when sloped.
    SetLand(30, 29, 3);
    UpdateSlopeCode(30, 30);
    SetLand(30, 31, 2);
    g_terrainLayer[30][31] = 9;
    ScriptRand({0});
    CarveRiver(30, 30, 1);
    EXPECT_EQ(Code(30, 30), TERRAIN_WATERFALL);
    EXPECT_TRUE(Water(30, 31));

    ResetTestWorld();
    g_seaLevel = 0;
    ScriptRand({0, 0, 0});
    CarveRiver(5, MAP_SIZE - 2, 20); // heads off the map after one step
    EXPECT_TRUE(Water(5, MAP_SIZE - 1));
    int wet = 0;
    for (int r = 0; r < MAP_SIZE; ++r)
        for (int c = 0; c < MAP_SIZE; ++c)
            wet += Water(r, c);
    // The start and the edge tile are the only water, although a length of 20 was asked for.
    EXPECT_EQ(wet, 2);
}

class SeaLevel : public TerrainTest {};

// The new level is 2, so land at 2 stays dry and only lower tiles flood. A sloped tile one below
// becomes shore and keeps its slope, 32 + 3, but a flat one goes to 16, unlike in UpdateSlopeCode,
// where flat land one below gets 32. The road on (12, 12) survives the flood, and the lake gives
// up its own shape for the sea code.
TEST_F(SeaLevel, RaisingFloodsEveryTileBelowAndClearsTreesAndParks)
{
    // Land 2 everywhere; a few tiles lower, sloped, with things on them.
    SetLand(10, 10, 1);
    g_terrainLayer[10][10] = 3;                     // sloped, one below the new level
    SetTileBuilding(10, 10, TILE_TREES_FIRST + 5);
    SetLand(11, 11, 1);                             // flat, one below
    SetTileBuilding(11, 11, TILE_PARK);
    SetLand(12, 12, 0);
    g_terrainLayer[12][12] = 3;                     // sloped, deeper
    SetTileBuilding(12, 12, TILE_ROAD_BASE);
    SetLand(13, 13, 1);
    g_terrainLayer[13][13] = TERRAIN_WATER_SHAPE + 5; // a lake
    SetWater(13, 13);

    g_seaLevel = 1;
    ASSERT_TRUE(RaiseSeaLevel());
    EXPECT_EQ(g_seaLevel, 2);
    struct Expect {
        int row, col, code;
        uint8_t id;
    };
    const Expect expected[] = {
        {10, 10, 32 + 3, TILE_CLEAR},
        {11, 11, 16, TILE_CLEAR},
        {12, 12, 16 + 3, TILE_ROAD_BASE},
        {13, 13, 16, TILE_CLEAR},
    };
    for (const Expect& e : expected) {
        EXPECT_EQ(Code(e.row, e.col), e.code) << e.row;
        EXPECT_TRUE(Water(e.row, e.col)) << e.row;
        EXPECT_EQ(WaterLevel(g_altitudeLayer[e.row][e.col]), 2) << e.row;
        EXPECT_EQ(g_buildingLayer[e.row][e.col], e.id) << e.row;
    }
    EXPECT_FALSE(Water(20, 20));
    EXPECT_EQ(host.Count("redraw"), 1);
}

// Rows 0-9 lie at 1, which is below sea level 2 but not below 1, so a single lowering dries them;
// their water-level field still follows the sea down to 1. The lake, marked by its water-shape
// code, keeps its flag, its code and its own level 2.
TEST_F(SeaLevel, LoweringDriesTheSeaButLakesAndRiversKeepTheirWater)
{
    for (int r = 0; r < 10; ++r)
        for (int c = 0; c < MAP_SIZE; ++c)
            SetLand(r, c, 1);
    g_seaLevel = 2;
    ApplySeaLevel(2); // rows 0-9 are sea
    ASSERT_TRUE(Water(5, 5));
    FixWaterTile(40, 40); // a lake on the land above
    ASSERT_EQ(Code(40, 40), TERRAIN_WATER_SHAPE + 13);

    ASSERT_TRUE(LowerSeaLevel());
    EXPECT_EQ(g_seaLevel, 1);
    EXPECT_FALSE(Water(5, 5));
    EXPECT_EQ(Code(5, 5), 0);
    EXPECT_EQ(WaterLevel(g_altitudeLayer[5][5]), 1);
    EXPECT_TRUE(Water(40, 40));
    EXPECT_EQ(Code(40, 40), TERRAIN_WATER_SHAPE + 13);
    EXPECT_EQ(WaterLevel(g_altitudeLayer[40][40]), 2);
}

// Both cursor calls are expected even when the level is already at its end, so giving up early
// must not skip either of them.
TEST_F(SeaLevel, TheButtonsStopAtTheEndsAndAlwaysRestoreTheCursor)
{
    struct Case {
        int start;
        bool raise;
        bool changes;
        int after;
    };
    const Case cases[] = {{31, true, false, 31}, {30, true, true, 31}, {0, false, false, 0}, {1, false, true, 0}};
    for (const Case& c : cases) {
        ResetTestWorld();
        host.calls.clear();
        g_seaLevel = static_cast<int16_t>(c.start);
        EXPECT_EQ(c.raise ? RaiseSeaLevel() : LowerSeaLevel(), c.changes) << c.start;
        EXPECT_EQ(g_seaLevel, c.after) << c.start;
        std::vector<FakeHost::Call> cursors = host.Of("cursor");
        ASSERT_EQ(cursors.size(), 2u);
        EXPECT_EQ(cursors[0].a, CURSOR_WAIT);
        EXPECT_EQ(cursors[1].a, CURSOR_NORMAL);
        EXPECT_EQ(host.Count("redraw"), c.changes ? 1 : 0) << c.start;
        // Land is 2 here, so (5, 5) floods once the sea is raised past 2. At start 31 the press
        // changes nothing and no flooding is applied, so the tile stays dry in spite of the high
        // level.
        EXPECT_EQ(Water(5, 5), c.changes && c.after > 2) << c.start;
    }
}

} // namespace
