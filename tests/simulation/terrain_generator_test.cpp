/*
 * Tests the landscape generator both step by step and as a whole. The step tests write heights or
 * tiles by hand, run one stage such as smoothing, slope limiting or forest planting, and compare
 * single tiles with worked results. The others run GenerateTerrain and check sea level, salt,
 * rivers, host calls and checksums. g_altitudeLayer serves twice: the early stages keep plain
 * working heights in it, the later ones packed words with land altitude and water level. Random
 * draws come from two generators, so a repeatable map needs both seeded first, while step tests
 * script the C library's draws or replace their source.
 */
#include "simulation/terrain.h"

#include "platform/core/crt_random.h"
#include "simulation/random.h"
#include "tests/simulation/terrain_fixture.h"

#include <cinttypes>
#include <cstdio>
#include <vector>

namespace {

// Starts from the flat map of TerrainTest and adds what the generator needs: repeatable draws and
// a way to write raw working heights.
class TerrainGenerator : public TerrainTest {
protected:
    // Seeds both generators the landscape draws from.
    void Seed(uint32_t seed)
    {
        // Both states must be set before each map that is compared. If one were left out, draws
        // made earlier would carry over and the same seed could give another landscape.
        fallbackState = seed;
        SetLcgSeed(static_cast<int32_t>(seed));
    }

    // Writes whole words instead of using SetTileAltitude, because working heights may be larger
    // than the altitude field holds. This also wipes whatever else the words contained.
    static void FillHeights(int height)
    {
        for (int r = 0; r < MAP_SIZE; ++r)
            for (int c = 0; c < MAP_SIZE; ++c)
                g_altitudeLayer[r][c] = static_cast<uint16_t>(height);
    }
};

TEST_F(TerrainGenerator, SeaLevelFollowsTheWaterAmountCoastAndRiver)
{
    // The levels fit (water + 4) / 8: 3 gives 0, 4 and 11 give 1, 12 gives 2 and 47 gives 6. A
    // coast or a river needs a sea to fill it, so either one lifts the level to at least 4, and 1,
    // 1, 5 gives 4 instead of 1.
    struct Case {
        int coast, river, water, seaLevel;
    };
    const Case cases[] = {
        {0, 0, 0, 0}, {0, 0, 3, 0}, {0, 0, 4, 1}, {0, 0, 11, 1}, {0, 0, 12, 2},
        {0, 0, 47, 6}, {1, 0, 0, 4}, {0, 1, 0, 4}, {1, 1, 5, 4}, {1, 0, 47, 6},
    };
    for (const Case& c : cases) {
        Seed(5);
        GenerateTerrain(c.coast, c.river, 12, c.water, 0);
        EXPECT_EQ(g_seaLevel, c.seaLevel) << c.coast << c.river << " water " << c.water;
        if (c.seaLevel == 0) {
            // No sea and no lakes: not one tile of water.
            int wet = 0;
            for (int r = 0; r < MAP_SIZE; ++r)
                for (int col = 0; col < MAP_SIZE; ++col)
                    wet += Water(r, col);
            EXPECT_EQ(wet, 0) << "water " << c.water;
        }
    }
}

TEST_F(TerrainGenerator, HeightsAreHalvedWithTheLowLandPressedIntoOnePlain)
{
    // The cases fit (height + 1) / 2, plus 1 below the plain and minus 3 above it: 4 gives 2 + 1 =
    // 3, and 15 gives 8 - 3 = 5. Between them, 5 to 14 share altitude 4. From 69 on the formula
    // would pass 31, which is why the result is capped.
    struct Case {
        int height, altitude;
    };
    const Case cases[] = {
        {0, 1}, {2, 2}, {4, 3}, {5, 4}, {12, 4}, {13, 4}, {14, 4},
        {15, 5}, {20, 7}, {60, 27}, {67, 31},
        // The highest heights are held at the top of the altitude field
        // instead of wrapping into the water level bits.
        {68, 31}, {69, 31}, {200, 31}, {65535, 31},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CompressHeight(c.height), c.altitude) << c.height;
}

TEST_F(TerrainGenerator, OutsideTheMapIsTheEdgeHeightOrTheSeaBeyondTheCoast)
{
    // With a coast, the sea beyond the last row wins even when the column is outside as well, as
    // at (200, -3). The other three sides keep the edge height, and a tile on the map returns its
    // own height.
    struct Case {
        int coast, row, col, height;
    };
    const Case cases[] = {
        {0, -1, 5, 30}, {0, 5, -1, 30}, {0, 128, 5, 30}, {0, 5, 128, 30},
        {1, 128, 5, 0}, {1, 200, -3, 0}, {1, -1, 5, 30}, {1, 5, 128, 30}, {1, 10, 10, 7},
    };
    FillHeights(7);
    g_genEdgeHeight = 30;
    for (const Case& c : cases) {
        g_genCoast = c.coast;
        EXPECT_EQ(GetGenHeight(c.row, c.col), c.height) << c.coast << " " << c.row << "," << c.col;
    }
}

TEST_F(TerrainGenerator, RefinementTakesTheMeanOfItsCoarserNeighboursPlusNoise)
{
    // Coarse points (multiples of 16) at 10 + row / 16 + 10 x col / 16.
    FillHeights(0);
    for (int r = 0; r < MAP_SIZE; r += 16)
        for (int c = 0; c < MAP_SIZE; c += 16)
            g_altitudeLayer[r][c] = static_cast<uint16_t>(10 + r / 16 + 10 * (c / 16));
    // An edge height of 40 against a sea of 0 lets the results show which side a missing neighbour
    // was taken from.
    g_genEdgeHeight = 40;
    g_genCoast = 1;
    SetCrtRandSource([] { return 13; }); // noise 13 mod 8 = 5
    // Fills in the points 8 apart that lie between the points 16 apart. The second argument is
    // twice the step less one, 15 here and 1 for the step of 1 below.
    RefineHeights(8, 15);
    struct Case {
        int row, col, height;
    };
    // Divisions drop the remainder before the noise is added: (8, 8) is 62 / 4 = 15, plus 5 = 20.
    // At (120, 0) the row above holds 17 and row 128 is sea, so 8 + 5 = 13. At (0, 120) column 112
    // holds 80 and the edge 40, so 60 + 5 = 65.
    const Case cases[] = {
        {8, 0, (10 + 11) / 2 + 5},                   // between two rows
        {0, 8, (10 + 20) / 2 + 5},                   // between two columns
        {8, 8, (10 + 20 + 11 + 21) / 4 + 5},         // between four corners
        {120, 0, (17 + 0) / 2 + 5},                  // the sea below the last row
        {0, 120, (80 + 40) / 2 + 5},                 // the edge height beyond the last column
        {16, 16, 21},                                // coarse points stay
    };
    for (const Case& c : cases)
        EXPECT_EQ(g_altitudeLayer[c.row][c.col], c.height) << c.row << "," << c.col;
    EXPECT_EQ(g_altitudeLayer[4][4], 0); // finer points are left for the next step

    // With no height and no noise the mean is 0, and the new point is lifted to 1. The coarse
    // point (0, 0) is not recomputed, so it may stay at 0.
    FillHeights(0);
    g_genCoast = 0;
    g_genEdgeHeight = 0;
    SetCrtRandSource([] { return 0; });
    RefineHeights(1, 1);
    EXPECT_EQ(g_altitudeLayer[1][1], 1); // never below 1
    EXPECT_EQ(g_altitudeLayer[0][0], 0);
}

TEST_F(TerrainGenerator, SmoothingAveragesWithTheFourNeighboursAndTheTileItselfAtTheEdge)
{
    FillHeights(0);
    g_altitudeLayer[50][50] = 40;
    g_altitudeLayer[0][0] = 8;
    SmoothHeights();
    // The result is half the tile plus half the mean of its four neighbours: (40 + 0) / 2 = 20 at
    // the peak and (0 + 40 / 4) / 2 = 5 beside it. The 5 also shows that the old heights are read:
    // a row-by-row pass in place would find 20 at the peak and leave 2.
    EXPECT_EQ(g_altitudeLayer[50][50], 20);
    EXPECT_EQ(g_altitudeLayer[50][51], 5);
    // Diagonal neighbours do not count.
    EXPECT_EQ(g_altitudeLayer[51][51], 0);
    // The corner lacks two neighbours and stands in for both, so the mean is 16 / 4 = 4 and the
    // result 6.
    EXPECT_EQ(g_altitudeLayer[0][0], (8 + (8 + 8 + 0 + 0) / 4) / 2);
}

TEST_F(TerrainGenerator, SlopeLimitLowersSteepTilesAndFollowsUphill)
{
    for (int r = 0; r < MAP_SIZE; ++r)
        for (int c = 0; c < MAP_SIZE; ++c)
            g_altitudeLayer[r][c] = 4;
    g_altitudeLayer[10][10] = 1; // a pit
    g_altitudeLayer[8][10] = 5;  // uphill of the pit's neighbour, visited before it
    g_altitudeLayer[40][40] = 9; // a spike: lowered one step per visit
    // A difference of one step is allowed. (8, 10) at 5 passes while its neighbours are at 4, then
    // (9, 10) drops to 3 beside the pit and the step back uphill takes (8, 10) down to 4. Slopes
    // are eased, not removed: the pit's neighbours still end two above it, and the spike four
    // above the plain.
    LimitSlopes();
    EXPECT_EQ(Land(10, 10), 1);
    EXPECT_EQ(Land(9, 10), 3);
    EXPECT_EQ(Land(10, 9), 3);
    EXPECT_EQ(Land(10, 11), 3);
    EXPECT_EQ(Land(11, 10), 3);
    EXPECT_EQ(Land(8, 10), 4); // lowered when its lower neighbour dropped
    EXPECT_EQ(Land(8, 9), 4);
    EXPECT_EQ(Land(40, 40), 8);
}

TEST_F(TerrainGenerator, SaltSpreadsFromTheSeaOneTilePerPassAndLeavesDryLand)
{
    // A channel one tile wide with salt at its lower end, so the spread can be read off by row.
    for (int r = 100; r < MAP_SIZE; ++r)
        SetWater(r, 50);
    SetTileFlags(127, 50, TILEFLAG_SALTWATER);
    SetTileFlags(10, 10, TILEFLAG_SALTWATER); // dry
    SetTileFlags(0, 5, TILEFLAG_SALTWATER);   // dry, in the first row the passes skip
    SpreadSaltWater();
    // Four passes carry the salt from row 127 up to row 123; the fresh water above it stays fresh.
    for (int r = 100; r < MAP_SIZE; ++r)
        EXPECT_EQ(TestTileFlags(static_cast<int16_t>(r), 50, TILEFLAG_SALTWATER) != 0, r >= 123) << r;
    EXPECT_EQ(TestTileFlags(10, 10, TILEFLAG_SALTWATER), 0);
    EXPECT_NE(TestTileFlags(0, 5, TILEFLAG_SALTWATER), 0);
}

TEST_F(TerrainGenerator, ForestClustersGrowTreesOnDryLand)
{
    // A growthDraw of -1 means no further draw is scripted, because the outcome does not depend on
    // one. Clear land and rubble take 6 or 7 by the draw, trees below 11 grow one step, and from
    // 11 on the draw chooses between 11 and 12.
    struct Case {
        const char* name;
        uint8_t id;
        bool water;
        int growthDraw;
        uint8_t after;
    };
    const Case cases[] = {
        {"clear land gets young trees", TILE_CLEAR, false, 0, 6},
        {"or slightly older ones", TILE_CLEAR, false, 1, 7},
        {"rubble too", TILE_RUBBLE_FIRST + 2, false, 1, 7},
        {"trees grow one step", 8, false, -1, 9},
        {"up to eleven", 10, false, -1, 11},
        {"dense trees stay dense", 11, false, 1, 12},
        {"the densest may thin", 12, false, 0, 11},
        {"a park is no forest", TILE_PARK, false, -1, TILE_PARK},
        {"water gets none", TILE_CLEAR, true, -1, TILE_CLEAR},
    };
    for (const Case& c : cases) {
        ResetTestWorld();
        SetTileBuilding(20, 20, c.id);
        if (c.water)
            SetWater(20, 20);
        // Centre (148 mod 128, 20), one tree (65 and 63), offsets 0 - 0.
        ScriptRand({148, 20, 65, 3, 3, 7, 2});
        // Goes last in the script because the generator draws the centre, the tree count and the
        // offsets first. Each offset is the difference of two draws modulo 5, so 7 and 2 cancel
        // out.
        if (c.growthDraw >= 0)
            ScriptRand({c.growthDraw});
        PlantForests(1);
        EXPECT_EQ(g_buildingLayer[20][20], c.after) << c.name;
        // Clear land is left out because the rest of the map is clear too and its count is not 1.
        if (c.after != TILE_CLEAR) {
            EXPECT_EQ(g_buildingCounts[c.after], 1) << c.name;
        }
    }
}

TEST_F(TerrainGenerator, ForestTreesScatterUpToFourTilesAroundTheCentre)
{
    // Centre (60, 60) with two trees at (+4, -4) and (-4, +4); then centre
    // (0, 5) with one tree three rows above the map.
    ScriptRand({60, 60, 2, 4, 0, 0, 9, 0, 0, 4, 4, 0, 0});
    ScriptRand({0, 5, 1, 0, 3, 0, 0});
    // One call plants both clusters. In the first, the column draws 0 and 9 give 0 - 4 = -4. In
    // the second, the row draws 0 and 3 give row -3, which has to be dropped without touching the
    // map or the counts.
    PlantForests(2);
    EXPECT_EQ(g_buildingLayer[64][56], 6);
    EXPECT_EQ(g_buildingLayer[56][64], 6);
    EXPECT_EQ(g_buildingCounts[6], 2); // the tree above row 0 fell off the map
}

TEST_F(TerrainGenerator, PlantsHalfTheSquareOfTheTreesAmountInClusters)
{
    // With every draw 0 each cluster is empty and takes three draws; the
    // heights take one draw per tile.
    struct Case {
        int trees, clusters;
    };
    // Clusters are trees x trees / 2 rounded down: 1 gives 0, 15 gives 225 / 2 = 112 and 47 gives
    // 2209 / 2 = 1104.
    const Case cases[] = {{0, 0}, {1, 0}, {2, 2}, {15, 112}, {47, 1104}};
    int draws = 0;
    for (const Case& c : cases) {
        SetCrtRandSource(nullptr); // the reset draws neighbour names
        ResetTestWorld();
        draws = 0;
        SetCrtRandSource([&draws] {
            ++draws;
            return 0;
        });
        GenerateTerrain(0, 1, 12, 3, c.trees);
        // For 15 trees that is 16384 + 336 draws. The total is exact although a river is asked
        // for, so the river must take nothing from this source.
        EXPECT_EQ(draws, MAP_SIZE * MAP_SIZE + 3 * c.clusters) << c.trees;
    }
    // The counting source refers to the local variable draws and must not stay installed once the
    // test returns.
    SetCrtRandSource(nullptr);
}

TEST_F(TerrainGenerator, ACoastFallsTowardsTheLastRowAndCarriesSalt)
{
    Seed(77);
    GenerateTerrain(1, 0, 30, 5, 0);
    for (int c = 0; c < MAP_SIZE; ++c) {
        EXPECT_TRUE(Water(MAP_SIZE - 1, c)) << c;
        EXPECT_NE(TestTileFlags(MAP_SIZE - 1, static_cast<int16_t>(c), TILEFLAG_SALTWATER), 0) << c;
    }
    // Compares the eight rows at the top with the eight at the coast as sums, since single tiles
    // may go against the fall.
    long top = 0, bottom = 0;
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < MAP_SIZE; ++c) {
            top += Land(r, c);
            bottom += Land(MAP_SIZE - 1 - r, c);
        }
    EXPECT_GT(top, bottom);
    // The sea is at most 30 rows wide and salt spreads four tiles beyond it.
    for (int r = 0; r < MAP_SIZE - 34; ++r)
        for (int c = 0; c < MAP_SIZE; ++c)
            ASSERT_EQ(TestTileFlags(static_cast<int16_t>(r), static_cast<int16_t>(c), TILEFLAG_SALTWATER), 0)
                << r << "," << c;
}

TEST_F(TerrainGenerator, ARiverCrossesEveryRow)
{
    // A water amount of 0 on the hilliest setting: the sea level comes from the river's minimum of
    // 4 alone, and the river must still be at least three tiles wide in each row.
    Seed(31);
    GenerateTerrain(0, 1, 47, 0, 15);
    for (int r = 0; r < MAP_SIZE; ++r) {
        int wet = 0;
        for (int c = 0; c < MAP_SIZE; ++c)
            wet += Water(r, c);
        EXPECT_GE(wet, 3) << r;
    }
}

TEST_F(TerrainGenerator, ShowsTheWaitCursorThenCentresAndRedrawsTheView)
{
    // A turned view beforehand, to show that generating a map sets the rotation back to 0.
    g_mapRotation = 2;
    Seed(1);
    GenerateTerrain(0, 0, 12, 5, 15);
    EXPECT_EQ(g_mapRotation, 0);
    // Invalidations are left out, so the list shows the order of the remaining host calls.
    std::vector<std::string> order;
    for (const FakeHost::Call& c : host.calls)
        if (c.what != "invalidate")
            order.push_back(c.what + " " + std::to_string(c.a) + " " + std::to_string(c.b));
    // The centre is passed as one number, row x 256 + column, here for tile (64, 64).
    const std::vector<std::string> expected = {
        "cursor 1 0", "sound 529 0", "center " + std::to_string(64 * 256 + 64) + " 0", "cursor 11 0", "redraw 0 0",
        "paint 0 0",
    };
    EXPECT_EQ(order, expected);
}

TEST_F(TerrainGenerator, AnEarlierMapLeavesNoTrace)
{
    Seed(1);
    GenerateTerrain(0, 1, 12, 5, 15);
    // The first and third maps share seed and settings, so any difference must come from what the
    // second one left behind.
    uint64_t fresh = TerrainChecksum();
    Seed(2);
    GenerateTerrain(1, 1, 47, 47, 47); // sea, salt, lakes and forests everywhere
    // A tunnel depth sits in the same word as the altitude, so it would survive if the generator
    // replaced just the land field.
    SetTileDepth(3, 3, 9);
    Seed(1);
    GenerateTerrain(0, 1, 12, 5, 15);
    EXPECT_EQ(TerrainChecksum(), fresh);
}

// Generated maps for fixed seeds, by settings. After an intended change of the
// generator, the failure message prints each new checksum to paste here.
TEST_F(TerrainGenerator, FixedSeedsGiveTheStoredLandscapesWithinTheAltitudeRange)
{
    struct Case {
        const char* name;
        int coast, river, hills, water, trees;
        uint32_t seed;
        uint64_t checksum;
    };
    // The last case goes past the ranges on purpose, with 500 hills and -4 trees; it must still
    // give a map that keeps the rules checked below.
    const Case cases[] = {
        {"defaults", 0, 1, 12, 5, 15, 1, 0xb82c1b6cb4a470adull},
        {"coast", 1, 1, 12, 5, 15, 2, 0xe41726d7c0482c7full},
        {"no river", 0, 0, 12, 5, 15, 3, 0xdd2b017a017703c7ull},
        {"flat", 0, 1, 0, 5, 15, 4, 0x1eb12174633de41ull},
        {"mountains", 0, 1, 47, 5, 15, 5, 0xd6ca247a949b2ea5ull},
        {"dry", 0, 1, 12, 0, 15, 6, 0x1001522a7bb050aaull},
        {"wet", 0, 1, 12, 47, 15, 7, 0xc8c893be787c45ull},
        {"bare", 0, 1, 12, 5, 0, 8, 0x5ef9aeb1fa3b5384ull},
        {"forested", 0, 1, 12, 5, 47, 9, 0x2a4315a1e5ac54e2ull},
        {"everything at the top", 1, 1, 47, 47, 47, 10, 0x66e29664c0def724ull},
        {"everything at the bottom", 0, 0, 0, 0, 0, 11, 0xb08aee96de95e897ull},
        {"beyond the sliders", 1, 0, 500, 99, -4, 12, 0x5f6cd086b1602295ull},
    };
    for (const Case& c : cases) {
        ResetTestWorld();
        Seed(c.seed);
        GenerateTerrain(c.coast, c.river, c.hills, c.water, c.trees);
        int trees = 0;
        for (int r = 0; r < MAP_SIZE; ++r)
            for (int col = 0; col < MAP_SIZE; ++col) {
                uint16_t word = g_altitudeLayer[r][col];
                uint8_t code = g_terrainLayer[r][col];
                uint8_t id = g_buildingLayer[r][col];
                // Land within its field, nothing above it but the water
                // level: the sea's, a lake's own, or none on dry land.
                ASSERT_LE(LandAltitude(word), ALTITUDE_MAX) << c.name;
                ASSERT_EQ(TunnelDepth(word), 0) << c.name;
                // Dry land carries no level. A tile with a water shape code holds water at its own
                // land height, wherever that lies, and other wet tiles lie under the sea and carry
                // its level.
                int level = !Water(r, col) ? 0 : code >= TERRAIN_WATER_SHAPE ? LandAltitude(word) : g_seaLevel;
                ASSERT_EQ(WaterLevel(word), level) << c.name << " at " << r << "," << col;
                // Land exactly at sea level is dry; the sea covers just what lies below it.
                ASSERT_EQ(Water(r, col), LandAltitude(word) < g_seaLevel || code >= TERRAIN_WATER_SHAPE)
                    << c.name << " at " << r << "," << col;
                // The generator leaves clear land and trees and no other buildings, and no tree
                // stands in water.
                ASSERT_TRUE(id == TILE_CLEAR || (id >= TILE_TREES_FIRST && id <= TILE_TREES_LAST && !Water(r, col)))
                    << c.name << " at " << r << "," << col;
                if (!c.coast) {
                    ASSERT_EQ(g_tileFlagLayer[r][col] & TILEFLAG_SALTWATER, 0) << c.name;
                }
                trees += id != TILE_CLEAR;
            }
        // The count of clear tiles is kept apart from the layer, so the two are compared: trees
        // planted without updating it would show here.
        EXPECT_EQ(g_buildingCounts[TILE_CLEAR], MAP_SIZE * MAP_SIZE - trees) << c.name;
        // Compared after the rules above, so a map that breaks one of them stops there with the
        // tile named instead of just showing another checksum.
        uint64_t sum = TerrainChecksum();
        EXPECT_EQ(sum, c.checksum) << c.name << ": 0x" << std::hex << sum;
    }
}

} // namespace
