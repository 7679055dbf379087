// The bulldozer group's stroke: Demolish/Clear on each kind of tile, Level,
// Raise and Lower with their spreading, De-zone, and the vehicle in slot 0.
#include "simulation/bulldozer.h"
#include "simulation/network_pieces.h"
#include "simulation/placement.h"
#include "simulation/terrain.h"
#include "simulation/trees_water.h"
#include "tests/simulation/tools_fixture.h"

#include <string>

namespace {

class BulldozerTest : public ToolsTest {
protected:
    void Fresh()
    {
        FreshCity();
        host.undergroundView = false;
    }
    static int Alt(int row, int col) { return LandAltitude(g_altitudeLayer[row][col]); }
    // Every tile's altitude, to compare before and after.
    static std::vector<int> Altitudes()
    {
        std::vector<int> out;
        for (int r = 0; r < MAP_SIZE; ++r)
            for (int c = 0; c < MAP_SIZE; ++c)
                out.push_back(Alt(r, c));
        return out;
    }
    static int Sum(const std::vector<int>& v)
    {
        int s = 0;
        for (int x : v)
            s += x;
        return s;
    }
    static bool AnyMark()
    {
        for (int r = 0; r < MAP_SIZE; ++r)
            for (int c = 0; c < MAP_SIZE; ++c)
                if (g_tileFlagLayer[r][c] & TILEFLAG_MARK)
                    return true;
        return false;
    }
    static void SetAll(int altitude)
    {
        for (int r = 0; r < MAP_SIZE; ++r)
            for (int c = 0; c < MAP_SIZE; ++c)
                SetAltitude(r, c, altitude);
    }
    // A ridge along every row: altitude 6 at column 50, one less for each
    // column away, down to the plain at 2.
    static void Ridge()
    {
        for (int r = 0; r < MAP_SIZE; ++r)
            for (int c = 0; c < MAP_SIZE; ++c)
                SetAltitude(r, c, std::max(2, 6 - std::abs(c - 50)));
    }
};

TEST_F(BulldozerTest, DragDirectionFollowsTheLargerChange)
{
    struct Case {
        int newRow, newCol, expect;
    } cases[] = {{5, 5, -1}, {5, 4, 0}, {5, 6, 2}, {6, 5, 1}, {4, 5, 3}, {6, 6, 2},
                 {4, 4, 0},  {6, 4, 0}, {4, 6, 2}, {7, 6, 1}, {3, 4, 3}, {5, 0, 0}};
    for (const Case& k : cases)
        EXPECT_EQ(DragDirection(k.newRow, k.newCol, 5, 5), k.expect) << k.newRow << "," << k.newCol;
}

TEST_F(BulldozerTest, DemolishClearTakesWhatStandsOnATile)
{
    struct Case {
        const char* what;
        uint8_t id;
        int result;
        int32_t charged;
        int after; // -1: rubble
    } cases[] = {
        {"trees", 9, 1, 1, 0},       {"rubble", 3, 1, 1, 0},         {"a road", 29, 1, 1, -1},
        {"a park", 13, 1, 1, -1},     {"clear land", 0, 0, 0, 0},      {"radioactive waste", 5, 0, 0, 5},
    };
    for (const Case& k : cases) {
        Fresh();
        SetTile(20, 20, k.id);
        ScriptRand({1}); // no protest
        g_toolItem[TOOL_BULLDOZE] = 0;
        EXPECT_EQ(BulldozeTile(20, 20), k.result) << k.what;
        EXPECT_EQ(g_cityFunds, 100000 - k.charged) << k.what;
        if (k.after < 0)
            EXPECT_TRUE(Tile(20, 20) >= 1 && Tile(20, 20) <= 4) << k.what << ": demolished to rubble";
        else
            EXPECT_EQ(Tile(20, 20), k.after) << k.what;
        ExpectCountsAreRight();
    }
}

TEST_F(BulldozerTest, ABuildingGoesWholeAndTheLinesBesideItJoinAgain)
{
    ASSERT_EQ(PlaceBuilding(40, 40, TOOL_EM, 0), 1);
    int32_t funds = g_cityFunds;
    Use(TOOL_BULLDOZE, 0, 41, 41);
    for (int r = 39; r <= 41; ++r)
        for (int c = 39; c <= 41; ++c)
            EXPECT_NE(Tile(r, c), TILE_POLICE) << r << "," << c;
    EXPECT_EQ(g_cityFunds, funds - 1);

    // A power line passing below a water pump joins the conducting pump;
    // once the pump is gone the line runs straight past its rubble.
    ASSERT_EQ(PlaceBuilding(60, 60, TOOL_WATER, 1), 1);
    for (int c = 58; c <= 62; ++c)
        PlacePowerLinePiece(61, static_cast<int16_t>(c));
    ASSERT_EQ(Tile(61, 60), 27); // along the row and up into the pump
    Use(TOOL_BULLDOZE, 0, 60, 60);
    EXPECT_NE(Tile(60, 60), TILE_WATER_PUMP);
    EXPECT_EQ(Tile(61, 60), 14);
}

TEST_F(BulldozerTest, OneTreeInTwentyRaisesAProtest)
{
    SetTile(20, 20, 9);
    ScriptRand({40}); // 40 mod 20 = 0
    Use(TOOL_BULLDOZE, 0, 20, 20);
    EXPECT_EQ(Tile(20, 20), 9);
    auto pictures = host.Of("picture");
    ASSERT_EQ(pictures.size(), 1u);
    EXPECT_EQ(pictures[0].a, PICTURE_PROTEST);
    EXPECT_EQ(pictures[0].b, MSG_PROTEST_FOREST);
    std::vector<int> sounds = Sounds();
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), SOUND_PROTEST_FOREST), sounds.end());
}

TEST_F(BulldozerTest, RefusedTilesCostNothing)
{
    struct Case {
        const char* what;
    } cases[] = {{"a military zone"}, {"a burning tile"}, {"too little money"}};
    for (const Case& k : cases) {
        Fresh();
        std::string what = k.what;
        if (what == "a military zone") {
            SetTileZone(20, 20, ZONE_MILITARY);
            CountBuildings(); // a military tile is counted apart
        }
        SetTile(20, 20, 2);
        if (what == "a burning tile")
            g_labelLayer[20][20] = LABEL_FIRE;
        if (what == "too little money")
            g_cityFunds = 0;
        int32_t funds = g_cityFunds;
        g_toolItem[TOOL_BULLDOZE] = 0;
        EXPECT_EQ(BulldozeTile(20, 20), 0) << what;
        EXPECT_EQ(Tile(20, 20), 2) << what;
        EXPECT_EQ(g_cityFunds, funds) << what;
        ExpectCountsAreRight();
    }
    // Alt held clears a burning tile.
    host.keyFlags = KEYFLAG_ALT;
    g_cityFunds = 10;
    g_labelLayer[20][20] = LABEL_FIRE;
    EXPECT_EQ(BulldozeTile(20, 20), 1);
    EXPECT_EQ(Tile(20, 20), 0);
}

TEST_F(BulldozerTest, PlayerMadeWaterBecomesDryLandAgain)
{
    ASSERT_EQ(MakeWater(20, 20), 1);
    ASSERT_EQ(MakeWater(20, 21), 1);
    EXPECT_EQ(BulldozeTile(20, 20), 1);
    EXPECT_FALSE(g_tileFlagLayer[20][20] & TILEFLAG_WATER);
    EXPECT_EQ(g_terrainLayer[20][20], 0);
    // The water beside it takes the shape of a lone pond again.
    EXPECT_EQ(g_terrainLayer[20][21], TERRAIN_WATER_SHAPE + g_waterShapeBySides[0]);
}

TEST_F(BulldozerTest, TheUndergroundViewClearsPipesAndSubways)
{
    host.undergroundView = true;
    SetTileUnderground(20, 20, 16);
    SetTileFlags(20, 20, TILEFLAG_PIPED);
    SetTileUnderground(20, 21, 16);
    SetTile(20, 20, 29);
    EXPECT_EQ(BulldozeTile(20, 20), 1);
    EXPECT_EQ(Under(20, 20), 0);
    EXPECT_FALSE(g_tileFlagLayer[20][20] & TILEFLAG_PIPED);
    EXPECT_EQ(Tile(20, 20), 29) << "the surface stays";
    EXPECT_EQ(Under(20, 21), 30) << "the pipe beside is a lone pipe again";
    EXPECT_EQ(BulldozeTile(30, 30), 0) << "nothing underground";
    EXPECT_EQ(g_cityFunds, 100000 - 1);
}

TEST_F(BulldozerTest, RaisingAHilltopRaisesEverythingDownhillFromIt)
{
    Ridge();
    std::vector<int> before = Altitudes();
    Use(TOOL_BULLDOZE, 2, 50, 50);
    // The ridge's crest falls along the row to the plain at columns 46 and
    // 54; each of those nine tiles is one higher, each charged 25.
    for (int c = 44; c <= 56; ++c)
        EXPECT_EQ(Alt(50, c), before[50 * MAP_SIZE + c] + (c >= 46 && c <= 54 ? 1 : 0)) << c;
    EXPECT_EQ(Sum(Altitudes()) - Sum(before), 9);
    EXPECT_EQ(g_cityFunds, 100000 - 9 * 25);
    EXPECT_FALSE(AnyMark());

    // On flat land only the tile itself goes up.
    Fresh();
    before = Altitudes();
    Use(TOOL_BULLDOZE, 2, 20, 20);
    EXPECT_EQ(Alt(20, 20), before[20 * MAP_SIZE + 20] + 1);
    EXPECT_EQ(Sum(Altitudes()) - Sum(before), 1);
    EXPECT_EQ(g_cityFunds, 100000 - 25);
}

TEST_F(BulldozerTest, ARaiseStopsWhenTheMoneyRunsOutLowestTilesFirst)
{
    Ridge();
    g_cityFunds = 100;
    std::vector<int> before = Altitudes();
    Use(TOOL_BULLDOZE, 2, 50, 50);
    EXPECT_EQ(g_cityFunds, 0);
    for (int c = 46; c <= 49; ++c)
        EXPECT_EQ(Alt(50, c), before[50 * MAP_SIZE + c] + 1) << c;
    EXPECT_EQ(Alt(50, 50), 6);
    EXPECT_FALSE(AnyMark());
}

TEST_F(BulldozerTest, NoRaisePassesAMilitaryTileOrAltitudeThirty)
{
    struct Case {
        const char* what;
    } cases[] = {{"a military tile beside the walk"}, {"altitude 30"}, {"a stale mark on the way"}};
    for (const Case& k : cases) {
        Fresh();
        Ridge();
        std::string what = k.what;
        if (what == "altitude 30")
            SetAltitude(50, 50, 30);
        else
            SetTileZone(51, 53, ZONE_MILITARY);
        CountBuildings(); // a military tile is counted apart
        // A mark left by another walk on the only way to the military tile
        // must not let the raise pass unchecked.
        if (what == "a stale mark on the way")
            g_tileFlagLayer[50][52] |= TILEFLAG_MARK;
        std::vector<int> before = Altitudes();
        Use(TOOL_BULLDOZE, 2, 50, 50);
        EXPECT_EQ(Altitudes(), before) << what;
        EXPECT_EQ(g_cityFunds, 100000) << what;
        EXPECT_FALSE(AnyMark()) << what;
    }
}

TEST_F(BulldozerTest, LoweringSpreadsAndMayOverdrawToZero)
{
    struct Case {
        const char* what;
        int32_t funds;
        int sunk;       // total altitude lost
        int32_t after;  // funds after
    } cases[] = {
        {"flat land: the tile is a pit, so the 3 x 3 sinks", 100000, 9, 100000 - 9 * 25},
        {"overdraft is set to zero", 30, 9, 0},
        {"too little money", 24, 0, 24},
    };
    for (const Case& k : cases) {
        Fresh();
        SetAll(4);
        g_cityFunds = k.funds;
        std::vector<int> before = Altitudes();
        Use(TOOL_BULLDOZE, 3, 50, 50);
        EXPECT_EQ(Sum(before) - Sum(Altitudes()), k.sunk) << k.what;
        EXPECT_EQ(g_cityFunds, k.after) << k.what;
        if (k.sunk) {
            for (int r = 49; r <= 51; ++r)
                for (int c = 49; c <= 51; ++c)
                    EXPECT_EQ(Alt(r, c), 3) << k.what;
        }
    }
    Fresh();
    SetAltitude(20, 20, 0);
    EXPECT_EQ(LowerTerrainAt(20, 20, 1), 0) << "nothing below altitude 0";
    EXPECT_EQ(g_cityFunds, 100000);
}

TEST_F(BulldozerTest, LoweringBesideACliffBringsTheCliffDownTooEachCharged)
{
    // Plain at 4, a cliff of 5 from column 51.
    for (int r = 0; r < MAP_SIZE; ++r)
        for (int c = 0; c < MAP_SIZE; ++c)
            SetAltitude(r, c, c >= 51 ? 5 : 4);
    std::vector<int> before = Altitudes();
    Use(TOOL_BULLDOZE, 3, 30, 50);
    int lost = Sum(before) - Sum(Altitudes());
    EXPECT_EQ(g_cityFunds, 100000 - 25 * lost);
    EXPECT_EQ(Alt(30, 50), 3);
    for (int r = 29; r <= 31; ++r)
        EXPECT_EQ(Alt(r, 51), 4) << "the cliff beside stands one higher at most";
    // Every tile is now within one of its neighbours around the dent.
    for (int r = 26; r <= 34; ++r)
        for (int c = 46; c <= 56; ++c)
            for (const NeighbourCorners& n : g_neighbourCorners)
                EXPECT_LE(std::abs(Alt(r, c) - Alt(r + n.dRow, c + n.dCol)), 1) << r << "," << c;
}

TEST_F(BulldozerTest, LevelRaisesAndLowersToTheFirstTile)
{
    SetAll(3);
    SetAltitude(10, 11, 4); // a bump
    SetAltitude(10, 14, 2); // a dip two tiles wide
    SetAltitude(10, 15, 2);
    Select(TOOL_BULLDOZE, 1);
    host.RunStroke(0, {{10, 10}, {10, 11}, {10, 12}, {10, 13}, {10, 14}, {10, 15}});
    // The bump is lowered and the first dip tile raised, each charged; the
    // second dip tile, left a pit, is lifted with the slopes for nothing.
    for (int c = 10; c <= 15; ++c)
        EXPECT_EQ(Alt(10, c), 3) << c;
    EXPECT_EQ(g_cityFunds, 100000 - 2 * 25);
}

TEST_F(BulldozerTest, TheVehicleDrivesAlongTheStrokeAndLeavesNoLabel)
{
    Select(TOOL_BULLDOZE, 0);
    host.RunStroke(0, {{10, 10}, {10, 11}, {10, 12}, {11, 12}});
    const ThingRecord& v = g_thingTable[0];
    EXPECT_EQ(v.type, BULLDOZER_THING_TYPE);
    EXPECT_EQ(v.heading, 1);
    EXPECT_EQ(v.row, 11);
    EXPECT_EQ(v.col, 12);
    for (int r = 9; r <= 12; ++r)
        for (int c = 9; c <= 13; ++c)
            EXPECT_EQ(g_labelLayer[r][c], LABEL_NONE) << r << "," << c;
    auto loops = host.Of("loop");
    ASSERT_EQ(loops.size(), 1u);
    EXPECT_EQ(loops[0].a, SOUND_LOOP_BULLDOZER);
    EXPECT_GE(host.Count("stopLoop"), 1);
    // A sign under the way keeps its code.
    g_labelLayer[10][11] = 7;
    host.RunStroke(0, {{10, 10}, {10, 11}, {10, 12}});
    EXPECT_EQ(g_labelLayer[10][11], 7);
}

TEST_F(BulldozerTest, DezoneClearsTheZonesOfItsArea)
{
    for (int r = 10; r <= 12; ++r)
        for (int c = 10; c <= 12; ++c)
            SetTileZone(static_cast<int16_t>(r), static_cast<int16_t>(c), ZONE_LIGHT_RES);
    Use(TOOL_BULLDOZE, 4, 10, 10, 12, 12);
    for (int r = 10; r <= 12; ++r)
        for (int c = 10; c <= 12; ++c)
            EXPECT_EQ(Zone(r, c), 0);
    EXPECT_EQ(g_cityFunds, 100000 - 9);
}

} // namespace
