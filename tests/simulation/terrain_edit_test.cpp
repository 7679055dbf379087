// The terrain editor's strokes: free water, rivers, trees and forests, the
// raise and lower brushes, the stretch, levelling, centring and the keys.
#include "simulation/bulldozer.h"
#include "simulation/terrain.h"
#include "simulation/trees_water.h"
#include "tests/simulation/tools_fixture.h"

#include <string>

namespace {

// Every test here runs in terrain mode on the world that ToolsTest sets up. g_gameMode is a
// global, so TearDown puts city mode back before the base class cleans up; otherwise the editor's
// mode could leak into whatever runs next.
class TerrainEditTest : public ToolsTest {
protected:
    void SetUp() override
    {
        ToolsTest::SetUp();
        g_gameMode = GAME_MODE_TERRAIN;
    }
    void TearDown() override
    {
        g_gameMode = GAME_MODE_CITY;
        ToolsTest::TearDown();
    }
    // Gives each case of a loop the same start. The mode is set again after the reset, the funds
    // get a known figure that any charge would disturb, and the host's call log is emptied so that
    // Sounds() and Count() see just the next stroke.
    void Fresh(int tool)
    {
        ResetTestWorld();
        g_gameMode = GAME_MODE_TERRAIN;
        g_cityFunds = 100000;
        host.calls.clear();
        g_terrainEditTool = static_cast<int16_t>(tool);
    }
    // Plays the tiles as one stroke with the given key flags, then checks the counts, so a tool
    // that changes tiles without keeping the counts in step fails in whichever test uses it.
    std::vector<int> Stroke(std::vector<std::pair<int, int>> tiles, int flags = 0)
    {
        std::vector<int> r = host.RunStroke(flags, tiles);
        ExpectCountsAreRight();
        return r;
    }
    static int Alt(int row, int col) { return LandAltitude(g_altitudeLayer[row][col]); }
};

TEST_F(TerrainEditTest, TheEditorsToolsAreFree)
{
    // A sound of 0 means the sounds are not checked for that tool.
    struct Case {
        int tool;
        int sound;
    } cases[] = {{TERRAIN_TOOL_WATER, SOUND_WATER_MADE},
                 {TERRAIN_TOOL_TREE, SOUND_TREES_PLANTED},
                 {TERRAIN_TOOL_FOREST, SOUND_TREES_PLANTED},
                 {TERRAIN_TOOL_BULLDOZE, 0},
                 {TERRAIN_TOOL_LOWER, 0},
                 {TERRAIN_TOOL_RAISE, 0}};
    for (const Case& k : cases) {
        Fresh(k.tool);
        for (int c = 10; c <= 12; ++c)
            SetTile(10, c, 3);
        ScriptRand({0, 0, 0, 0});
        Stroke({{10, 10}, {10, 11}, {10, 12}});
        EXPECT_EQ(g_cityFunds, 100000) << "tool " << k.tool;
        if (k.sound) {
            // One sound for each of the three tiles visited, not one for the stroke.
            EXPECT_EQ(Sounds(), std::vector<int>(3, k.sound)) << "tool " << k.tool;
        }
    }
    // What each did.
    Fresh(TERRAIN_TOOL_WATER);
    Stroke({{10, 10}, {10, 11}});
    EXPECT_TRUE(g_tileFlagLayer[10][10] & TILEFLAG_WATER);
    EXPECT_TRUE(g_tileFlagLayer[10][11] & TILEFLAG_WATER);
    Fresh(TERRAIN_TOOL_TREE);
    ScriptRand({0});
    Stroke({{10, 10}});
    EXPECT_EQ(Tile(10, 10), 6);
    Fresh(TERRAIN_TOOL_BULLDOZE);
    SetTile(10, 10, 3);
    Stroke({{10, 10}});
    EXPECT_EQ(Tile(10, 10), 0);
}

TEST_F(TerrainEditTest, TheRiverToolWalksDownhill)
{
    // The slope stands at 15 in column 20, drops one step every four columns and is flat at 1 from
    // column 76 on.
    Fresh(TERRAIN_TOOL_RIVER);
    // Land falling towards column + 1 from column 20.
    for (int r = 0; r < MAP_SIZE; ++r)
        for (int c = 0; c < MAP_SIZE; ++c)
            SetAltitude(r, c, std::max(1, 20 - c / 4));
    // A second pass, so that each slope code is worked out from the finished heights around it.
    for (int r = 0; r < MAP_SIZE; ++r)
        for (int c = 0; c < MAP_SIZE; ++c)
            UpdateSlopeCode(static_cast<int16_t>(r), static_cast<int16_t>(c));
    Stroke({{40, 20}});
    EXPECT_TRUE(g_tileFlagLayer[40][20] & TILEFLAG_WATER);
    // Some water further along row 40 is enough; the exact course is left open.
    int water = 0;
    for (int c = 21; c < MAP_SIZE; ++c)
        water += (g_tileFlagLayer[40][c] & TILEFLAG_WATER) != 0;
    EXPECT_GT(water, 0);
    // A single sound for the tap, however many tiles the river covers.
    EXPECT_EQ(Sounds(), (std::vector<int>{SOUND_WATER_MADE}));
}

TEST_F(TerrainEditTest, ShiftEndsTheStrokeExceptForTreesWhichItThins)
{
    Fresh(TERRAIN_TOOL_WATER);
    Stroke({{10, 10}, {10, 11}}, KEYFLAG_SHIFT);
    EXPECT_FALSE(g_tileFlagLayer[10][10] & TILEFLAG_WATER);
    Fresh(TERRAIN_TOOL_TREE);
    // Trees of different growth, 9 and 6, both go to clear land in one visit rather than one step
    // down.
    SetTile(10, 10, 9);
    SetTile(10, 11, 6);
    Stroke({{10, 10}, {10, 11}}, KEYFLAG_SHIFT);
    EXPECT_EQ(Tile(10, 10), 0);
    EXPECT_EQ(Tile(10, 11), 0);
}

TEST_F(TerrainEditTest, ControlOrTheCentreToolCentresOnATap)
{
    for (int tool : {TERRAIN_TOOL_CENTER, TERRAIN_TOOL_WATER}) {
        Fresh(tool);
        Stroke({{30, 40}, {31, 40}}, tool == TERRAIN_TOOL_CENTER ? 0 : KEYFLAG_CONTROL);
        auto scrolls = host.Of("scrollTo");
        ASSERT_EQ(scrolls.size(), 1u) << tool << ": once, for the tile where the stylus went down";
        EXPECT_EQ(scrolls[0].a, 30);
        EXPECT_EQ(scrolls[0].b, 40);
        EXPECT_EQ(Sounds(), (std::vector<int>{SOUND_CENTER}));
        // With Control held, the water tool must centre without also flooding the tile.
        EXPECT_FALSE(g_tileFlagLayer[30][40] & TILEFLAG_WATER);
        EXPECT_GE(host.Count("redraw"), 1);
    }
}

TEST_F(TerrainEditTest, TheBrushesRaiseLocalMinimaAndLowerAround)
{
    // Raise: four draws per point pick the tile (row + a - b, col + c - d).
    Fresh(TERRAIN_TOOL_RAISE);
    // The first four draws leave the point at (20, 20). The next four add 1 to the row, so (20,
    // 21) becomes (21, 21), and the tile under the stylus keeps its altitude of 2.
    ScriptRand({0, 0, 0, 0, 1, 0, 0, 0});
    Stroke({{20, 20}, {20, 21}});
    EXPECT_EQ(Alt(20, 20), 3);
    EXPECT_EQ(Alt(21, 21), 3);
    EXPECT_EQ(Alt(20, 21), 2);
    EXPECT_EQ(host.Count("loop"), 1);
    // A tile higher than a neighbour is no local minimum.
    EXPECT_EQ(IsLocalMinimum(20, 20), 0);
    // Equal neighbours do not rule a tile out: (20, 22) lies at 2 and none around it is lower.
    EXPECT_EQ(IsLocalMinimum(20, 22), 1);

    // Lower: on flat land the picked tile is a pit, so its 3 x 3 sinks.
    Fresh(TERRAIN_TOOL_LOWER);
    ScriptRand({0, 0, 0, 0});
    Stroke({{20, 20}});
    for (int r = 19; r <= 21; ++r)
        for (int c = 19; c <= 21; ++c)
            EXPECT_EQ(Alt(r, c), 1);
    EXPECT_EQ(Alt(18, 20), 2);
    EXPECT_EQ(g_cityFunds, 100000);
}

TEST_F(TerrainEditTest, TheStretchFollowsTheStylusUpAndDown)
{
    // A row is 16 pixels at each zoom here, while the pixels per altitude step double with the
    // zoom: 3, 6, 12. Ten rows at zoom 1 give 160 / 6 = 26 steps, so 28. The same drag at zoom 0
    // would give 2 + 53 = 55, past the limit, and the tile stays at 2.
    struct Case {
        int zoom, toRow, expect;
    } cases[] = {
        {1, 10, 2 + 160 / 6}, // dragged 160 pixels up at zoom 1
        {0, 18, 2 + 32 / 3},
        {2, 8, 2 + 192 / 12},
        {0, 10, 2},           // above 30: ignored
    };
    for (const Case& k : cases) {
        Fresh(TERRAIN_TOOL_STRETCH);
        host.viewZoom = k.zoom;
        // Parks on the four sides: the slope rules leave structures alone, so
        // the tile keeps the stretched height.
        for (auto [r, c] : {std::pair{19, 20}, {21, 20}, {20, 19}, {20, 21}})
            SetTile(r, c, 13);
        Stroke({{20, 20}, {k.toRow, 20}});
        EXPECT_EQ(Alt(20, 20), k.expect) << k.zoom << " " << k.toRow;
        EXPECT_EQ(g_cityFunds, 100000);
    }
    host.viewZoom = 1;
}

TEST_F(TerrainEditTest, LevellingBringsTheNeighboursOfEachTileToTheFirst)
{
    Fresh(TERRAIN_TOOL_LEVEL);
    for (int r = 0; r < MAP_SIZE; ++r)
        for (int c = 0; c < MAP_SIZE; ++c)
            SetAltitude(r, c, 3);
    SetAltitude(19, 21, 4); // a bump beside the way
    SetAltitude(21, 22, 2); // and a dip
    SetAltitude(21, 23, 2);
    SetAltitude(25, 25, 6); // away from it
    Stroke({{20, 20}, {20, 21}, {20, 22}});
    EXPECT_EQ(Alt(19, 21), 3);
    EXPECT_EQ(Alt(21, 22), 3);
    EXPECT_EQ(Alt(25, 25), 6);
    // Slot 0 of the thing table has followed the stylus to the last tile, and it must leave no
    // label on the map there.
    EXPECT_EQ(g_thingTable[0].col, 22);
    EXPECT_EQ(g_labelLayer[20][22], LABEL_NONE);
    EXPECT_EQ(g_cityFunds, 100000);
}

} // namespace
