// Trees and water: planting and thickening, thinning with Shift, the forest
// spray, digging water, and the charged stream stroke.
#include "simulation/bulldozer.h"
#include "simulation/terrain.h"
#include "simulation/trees_water.h"
#include "tests/simulation/tools_fixture.h"

#include <string>

namespace {

class TreesTest : public ToolsTest {
protected:
    void Fresh()
    {
        FreshCity();
    }
};

TEST_F(TreesTest, PlantingThickensTreesUpToTheDensest)
{
    // The C library's draws pick 6 or 7 from clear land and 11 or 12 at the top.
    ScriptRand({1});
    EXPECT_EQ(PlantTree(10, 10), 1);
    EXPECT_EQ(Tile(10, 10), 7);
    for (uint8_t id : {8, 9, 10, 11}) {
        EXPECT_EQ(PlantTree(10, 10), 1);
        EXPECT_EQ(Tile(10, 10), id);
    }
    ScriptRand({1, 0, 0});
    for (uint8_t id : {12, 11, 11}) {
        EXPECT_EQ(PlantTree(10, 10), 1);
        EXPECT_EQ(Tile(10, 10), id);
    }
    ScriptRand({0});
    SetTile(11, 11, 3); // rubble takes trees as clear land does
    EXPECT_EQ(PlantTree(11, 11), 1);
    EXPECT_EQ(Tile(11, 11), 6);
}

TEST_F(TreesTest, TreesAreNotPlantedOnWaterWasteWaterfallsOrStructures)
{
    struct Case {
        const char* what;
        uint8_t id;
        uint8_t terrain;
        bool water;
    } cases[] = {
        {"water", 0, 16, true},       {"radioactive waste", 5, 0, false}, {"a waterfall", 0, 62, false},
        {"a shore waterfall", 0, 46, false}, {"a park", 13, 0, false}, {"a road", 29, 0, false},
        {"a building", 210, 0, false},
    };
    for (const Case& k : cases) {
        Fresh();
        SetTile(10, 10, k.id);
        g_terrainLayer[10][10] = k.terrain;
        if (k.water)
            SetWater(10, 10, k.terrain);
        EXPECT_EQ(PlantTree(10, 10), 0) << k.what;
        EXPECT_EQ(Tile(10, 10), k.id) << k.what;
        host.keyFlags = KEYFLAG_SHIFT;
        EXPECT_EQ(PlantTree(10, 10), 0) << k.what;
    }
}

TEST_F(TreesTest, ShiftClearsATreeTileAndLeavesOthers)
{
    host.keyFlags = KEYFLAG_SHIFT;
    for (uint8_t id = 6; id <= 12; ++id) {
        SetTile(10, 10, id);
        EXPECT_EQ(PlantTree(10, 10), 1) << int(id);
        EXPECT_EQ(Tile(10, 10), 0);
    }
    SetTile(10, 10, 2);
    EXPECT_EQ(PlantTree(10, 10), 0);
    EXPECT_EQ(Tile(10, 10), 2);
}

TEST_F(TreesTest, TheForestSprayTriesTwentyTilesWithinSeven)
{
    // Each try takes four draws: row + a - b, column + c - d (each 0-7).
    SetTile(57, 57, 8);
    SetTile(43, 43, 5);
    SetWater(43, 57);
    SetTile(50, 50, 6);
    ScriptRand({7, 0, 7, 0}); // (57, 57)
    ScriptRand({0, 7, 0, 7}); // (43, 43): waste
    for (int i = 0; i < 3; ++i)
        ScriptRand({3, 3, 3, 3}); // (50, 50)
    for (int i = 0; i < 15; ++i)
        ScriptRand({0, 7, 7, 0}); // (43, 57): water
    SprayTrees(50, 50);
    EXPECT_TRUE(scriptedRand.empty()) << "twenty tries of four draws";
    EXPECT_EQ(Tile(57, 57), 9);
    EXPECT_EQ(Tile(50, 50), 9);
    EXPECT_EQ(Tile(43, 43), 5);
    EXPECT_EQ(Tile(43, 57), 0);

    // With Shift the spray thins: 7-12 lose a step, 6 goes.
    host.keyFlags = KEYFLAG_SHIFT;
    SetTile(60, 60, 6);
    SetTile(61, 61, 12);
    for (int i = 0; i < 15; ++i)
        ScriptRand({0, 0, 0, 0});
    for (int i = 0; i < 5; ++i)
        ScriptRand({1, 0, 1, 0});
    SprayTrees(60, 60);
    EXPECT_EQ(Tile(60, 60), 0);
    EXPECT_EQ(Tile(61, 61), 7);
}

TEST_F(TreesTest, WaterFollowsTheLandAndRefusesStructures)
{
    // On flat land: a pond; beside another water tile its shape joins it.
    EXPECT_EQ(MakeWater(20, 20), 1);
    EXPECT_TRUE(g_tileFlagLayer[20][20] & TILEFLAG_WATER);
    EXPECT_EQ(g_terrainLayer[20][20], TERRAIN_WATER_SHAPE + g_waterShapeBySides[0]);
    EXPECT_EQ(WaterLevel(g_altitudeLayer[20][20]), LandAltitude(g_altitudeLayer[20][20]));
    EXPECT_EQ(MakeWater(20, 21), 1);
    EXPECT_EQ(g_terrainLayer[20][21], TERRAIN_WATER_SHAPE + g_waterShapeBySides[1]);
    EXPECT_EQ(g_terrainLayer[20][20], TERRAIN_WATER_SHAPE + g_waterShapeBySides[4]);
    // On a hillside: a waterfall.
    g_terrainLayer[30][30] = 2;
    EXPECT_EQ(MakeWater(30, 30), 1);
    EXPECT_EQ(g_terrainLayer[30][30], TERRAIN_WATERFALL);
    // Trees and zones go; the tile id is cleared.
    SetTile(40, 40, 8);
    SetTileZone(40, 40, ZONE_LIGHT_RES);
    EXPECT_EQ(MakeWater(40, 40), 1);
    EXPECT_EQ(Tile(40, 40), 0);
    EXPECT_EQ(Zone(40, 40), 0);

    struct Case {
        const char* what;
        uint8_t id, label;
    } refused[] = {{"a road", 29, 0},
                   {"a building", 210, 0},
                   {"radioactive waste", 5, 0},
                   {"a neighbour connection", 0, 250},
                   {"a fire", 0, 255}};
    for (const Case& k : refused) {
        SetTile(50, 50, k.id);
        g_labelLayer[50][50] = k.label;
        EXPECT_EQ(MakeWater(50, 50), 0) << k.what;
        EXPECT_FALSE(g_tileFlagLayer[50][50] & TILEFLAG_WATER) << k.what;
        EXPECT_EQ(Tile(50, 50), k.id) << k.what;
        g_labelLayer[50][50] = 0;
        SetTile(50, 50, 0);
    }
    EXPECT_EQ(MakeWater(20, 20), 0) << "already water";
}

TEST_F(TreesTest, TheStreamStrokeChargesEveryTileAndPoint)
{
    // A stroke over three tiles, the stylus resting twice on the last.
    Select(TOOL_STREAM, 0);
    host.RunStroke(0, {{10, 10}, {10, 11}, {10, 12}, {10, 12}, {10, 12}});
    EXPECT_EQ(g_cityFunds, 100000 - 5 * 3);
    EXPECT_TRUE(Tile(10, 10) == 6 || Tile(10, 10) == 7);
    EXPECT_GE(Tile(10, 12), 8);
    EXPECT_EQ(Sounds(), (std::vector<int>(5, SOUND_TREES_PLANTED)));
    EXPECT_FALSE(host.stylusDown);

    // Water costs 100 a tile; with too little money the tile plays the
    // failure sound and the stroke goes on.
    Fresh();
    g_cityFunds = 150;
    Select(TOOL_STREAM, 1);
    host.RunStroke(0, {{20, 10}, {20, 11}});
    EXPECT_EQ(g_cityFunds, 50);
    EXPECT_TRUE(g_tileFlagLayer[20][10] & TILEFLAG_WATER);
    EXPECT_FALSE(g_tileFlagLayer[20][11] & TILEFLAG_WATER);
    EXPECT_EQ(Sounds(), (std::vector<int>{SOUND_WATER_MADE, 501}));

    // A refused tile costs nothing and plays nothing.
    Fresh();
    SetTile(30, 10, 29);
    Select(TOOL_STREAM, 0);
    host.Tap(30, 10);
    EXPECT_EQ(g_cityFunds, 100000);
    EXPECT_TRUE(Sounds().empty());
}

} // namespace
