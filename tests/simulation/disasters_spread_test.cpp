/*
 * Checks single steps of the spreading of fire, toxic clouds, flood water and rioters, and the
 * igniting, marking and destroying of tiles that go with it. Most tests put a label code on a
 * small patch of a reset world, queue the random draws, call SpreadDisaster once and read the
 * label layer back. The queued draws are used up strictly in order, so a script must match the
 * branches a step takes, including those of marks visited later in the same step. Toxic clouds
 * also draw from the game's own seeded generator, which the script does not control.
 */
#include "simulation/city_state.h"
#include "simulation/disasters.h"
#include "simulation/random.h"
#include "simulation/things.h"
#include "simulation/world.h"
#include "tests/simulation/disasters_city.h"
#include "tests/support/world_fixture.h"

namespace {

class DisasterSpread : public WorldTest {
protected:
    // A seed of the game's generator whose next RandomBits6 is not 0, so a
    // toxic cloud does not dissolve on its first draw.
    void SeedCloudKeeps()
    {
        // Testing a seed uses up its first draw, so the seed that passes is set again to rewind
        // the generator. Nothing may draw from the generator between this call and the step under
        // test.
        for (uint32_t seed = 1;; ++seed) {
            SetRandomSeed(seed);
            if (RandomBits6() != 0) {
                SetRandomSeed(seed);
                return;
            }
        }
    }
};

TEST_F(DisasterSpread, IgnitionRefusesWhatCannotBurnAndFreesWhatItReplaces)
{
    struct Case {
        const char* what;
        uint8_t id;
        bool water;
        uint8_t code;
        bool forced;
        // The result is 1 when the tile caught fire. Being forced only lifts the refusal of clear
        // land and rubble; water, moving things and other disaster marks still refuse.
        int result;
        uint8_t codeAfter;
    };
    const Case cases[] = {
        {"clear land, unforced", TILE_CLEAR, false, 0, false, 0, 0},
        {"rubble, unforced", TILE_RUBBLE_FIRST, false, 0, false, 0, 0},
        {"radioactive waste, unforced", TILE_RADIOACTIVE, false, 0, false, 0, 0},
        {"clear land, forced", TILE_CLEAR, false, 0, true, 1, LABEL_FIRE},
        {"rubble, forced", TILE_RUBBLE_FIRST, false, 0, true, 1, LABEL_FIRE},
        {"trees", TILE_TREES_FIRST, false, 0, false, 1, LABEL_FIRE},
        {"water, forced", 112, true, 0, true, 0, 0},
        {"a sign is freed", 112, false, 7, false, 1, LABEL_FIRE},
        {"a moving thing stops it", 112, false, LABEL_THING_FIRST + 3, true, 0, LABEL_THING_FIRST + 3},
        {"another fire", 112, false, LABEL_FIRE, true, 0, LABEL_FIRE},
        {"flood water", 112, false, LABEL_FLOOD, true, 0, LABEL_FLOOD},
        {"toxic cloud", 112, false, LABEL_TOXIC, true, 0, LABEL_TOXIC},
        {"a road connection", 29, false, LABEL_NEIGHBOUR, false, 1, LABEL_FIRE},
        {"a rail connection", 44, false, LABEL_NEIGHBOUR, false, 1, LABEL_FIRE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetTestWorld();
        SetTileBuilding(10, 10, c.id);
        if (c.water)
            disasters_city::MakeWater(10, 10);
        g_labelLayer[10][10] = c.code;
        // The sign record is filled in every case, so the check below also shows that igniting a
        // tile without that sign leaves the record alone.
        g_labelTable[7].text[0] = u'S';
        g_roadConnections = 3;
        g_railConnections = 3;
        // The traffic map has one cell for 2 x 2 tiles, so tile (10, 10) belongs to cell (5, 5).
        // The cell is cleared only when the ignition succeeds.
        g_trafficMap[5][5] = 99;
        EXPECT_EQ(IgniteTile(10, 10, c.forced), c.result);
        EXPECT_EQ(g_labelLayer[10][10], c.codeAfter);
        EXPECT_EQ(g_trafficMap[5][5], c.result ? 0 : 99);
        EXPECT_EQ(g_labelTable[7].text[0], c.code == 7 ? 0 : u'S');
        // The building under the connection label decides which count drops from 3 to 2: id 29
        // lowers the roads, id 44 the rails.
        EXPECT_EQ(g_roadConnections, c.id == 29 && c.code == LABEL_NEIGHBOUR ? 2 : 3);
        EXPECT_EQ(g_railConnections, c.id == 44 && c.code == LABEL_NEIGHBOUR ? 2 : 3);
    }
    // Positions off the map are refused even when forced, on the low side and one past the last
    // column.
    EXPECT_EQ(IgniteTile(-1, 10, true), 0);
    EXPECT_EQ(IgniteTile(10, 128, true), 0);
}

TEST_F(DisasterSpread, MarksNeverReplaceThingsFacilitiesOrConnections)
{
    struct Case {
        uint8_t code;
        // The two functions differ here only over an existing toxic mark: ForceMark replaces it,
        // MarkTile leaves it. Neither touches code 60, a thing or a connection.
        bool forced;      // ForceMark, else MarkTile
        uint8_t expected; // code after a fire mark
    };
    const Case cases[] = {
        {0, false, LABEL_FIRE},
        {9, false, LABEL_FIRE},
        {60, false, 60},
        {LABEL_THING_FIRST, false, LABEL_THING_FIRST},
        {LABEL_NEIGHBOUR, false, LABEL_NEIGHBOUR},
        {LABEL_TOXIC, false, LABEL_TOXIC},
        {0, true, LABEL_FIRE},
        {9, true, LABEL_FIRE},
        {60, true, 60},
        {LABEL_THING_LAST, true, LABEL_THING_LAST},
        {LABEL_NEIGHBOUR, true, LABEL_NEIGHBOUR},
        {LABEL_TOXIC, true, LABEL_FIRE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.code));
        SCOPED_TRACE(c.forced);
        // The world is not reset between these cases, so both the label and the sign text are
        // written afresh each time.
        g_labelLayer[5][5] = c.code;
        g_labelTable[9].text[0] = u'S';
        if (c.forced)
            ForceMark(5, 5, LABEL_FIRE);
        else
            MarkTile(5, 5, LABEL_FIRE);
        EXPECT_EQ(g_labelLayer[5][5], c.expected);
        EXPECT_EQ(g_labelTable[9].text[0], c.code == 9 ? 0 : u'S') << "a sign under a mark is freed";
    }
}

TEST_F(DisasterSpread, BurnOutChanceFollowsFireCoverage)
{
    // A burning home; the fire acts (draw 0 of 4), takes k = 4, then burns
    // out when the next draw mod 256 is below coverage + 8.
    struct Case {
        int coverage;
        int draw;
        bool burnsOut;
    };
    // The pairs sit on both sides of the limit. With coverage 100 the limit is 108, so 107 puts
    // the fire out and 108 does not; with coverage 248 it is 256, so even the highest draw, 255,
    // succeeds.
    const Case cases[] = {{0, 7, true}, {0, 8, false}, {100, 107, true}, {100, 108, false}, {248, 255, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coverage);
        SCOPED_TRACE(c.draw);
        ResetTestWorld();
        disasters_city::PutBuilding(10, 10, disasters_city::HOME, ZONE_LIGHT_RES);
        g_labelLayer[10][10] = LABEL_FIRE;
        // One coverage cell spans 4 x 4 tiles, so tile (10, 10) reads cell (2, 2).
        g_fireMap[2][2] = static_cast<uint8_t>(c.coverage);
        scriptedRand.clear();
        ScriptRand({0, 4, c.draw});
        // The result is non-zero even in the step in which the only fire goes out, so a caller
        // sees the end one step later.
        EXPECT_NE(SpreadDisaster(), 0);
        EXPECT_EQ(g_labelLayer[10][10], c.burnsOut ? LABEL_NONE : LABEL_FIRE);
        if (c.burnsOut) {
            // Rubble or a lower id is accepted, because the exact kind left behind is not what
            // this test is about.
            EXPECT_LE(g_buildingLayer[10][10], TILE_RUBBLE_LAST);
        } else {
            EXPECT_EQ(g_buildingLayer[10][10], disasters_city::HOME);
        }
    }
}

TEST_F(DisasterSpread, FireSpreadsToItsDrawnNeighbourButNeverOntoWater)
{
    struct Case {
        int k;
        int row, col;
        bool water;
    };
    // The second draw picks the direction: 0 is row - 1, 1 is column - 1, 2 is row + 1 and 3 is
    // column + 1.
    const Case cases[] = {{0, 9, 10, false}, {1, 10, 9, false}, {2, 11, 10, false}, {3, 10, 11, false}, {2, 11, 10, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.k);
        ResetTestWorld();
        for (int r = 8; r <= 12; ++r)
            for (int col = 8; col <= 12; ++col)
                SetTileBuilding(static_cast<int16_t>(r), static_cast<int16_t>(col), TILE_TREES_FIRST);
        if (c.water)
            disasters_city::MakeWater(c.row, c.col);
        g_labelLayer[10][10] = LABEL_FIRE;
        scriptedRand.clear();
        // The first 0 makes the fire act and the next draw is its direction. A new fire on a tile
        // visited later in the same step draws as well; the 1s keep it from acting, so it cannot
        // spread further and blur the result.
        ScriptRand({0, c.k, 1, 1, 1, 1, 1, 1});
        SpreadDisaster();
        EXPECT_EQ(g_labelLayer[c.row][c.col], c.water ? LABEL_NONE : LABEL_FIRE);
        EXPECT_EQ(g_labelLayer[10][10], LABEL_FIRE);
    }
    // A burning tile that has become water goes out.
    ResetTestWorld();
    g_labelLayer[10][10] = LABEL_FIRE;
    disasters_city::MakeWater(10, 10);
    ScriptRand({0});
    EXPECT_NE(SpreadDisaster(), 0);
    EXPECT_EQ(g_labelLayer[10][10], LABEL_NONE);
}

TEST_F(DisasterSpread, StoryClassIsTheMostImportantBuildingDestroyed)
{
    struct Case {
        const char* what;
        uint8_t first, firstZone, second, secondZone;
        int expected;
    };
    // A power plant's class is its id less 189, apart from the hydro dam with its fixed class 10,
    // and a zoned building's class is its zone. The pairs are tried in both orders because a later
    // building replaces the class only when it ranks higher.
    const Case cases[] = {
        {"homes, then a power plant", 112, ZONE_LIGHT_RES, TILE_OIL_POWER, 0, TILE_OIL_POWER - 189},
        {"a power plant, then homes", TILE_OIL_POWER, 0, 112, ZONE_LIGHT_RES, TILE_OIL_POWER - 189},
        {"a seaport beats a power plant", TILE_COAL_POWER, 0, 112, ZONE_SEAPORT, ZONE_SEAPORT},
        {"hydro dams are class 10", TILE_HYDRO_2, 0, 112, ZONE_LIGHT_RES, 10},
        {"equal priority keeps the first", 112, ZONE_DENSE_COMM, 112, ZONE_LIGHT_RES, ZONE_DENSE_COMM},
        {"the dome", 112, ZONE_LIGHT_RES, TILE_DOME, 0, 66},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetTestWorld();
        g_disasterStoryParam = -1;
        SetTileBuilding(10, 10, c.first);
        // The high four bits are the corner bits. With all of them set the tile is a complete
        // building of side 1, as a home is in PutBuilding, so even a plant's id can stand on a
        // single tile here.
        g_zoneLayer[10][10] = static_cast<uint8_t>(0xF0 | c.firstZone);
        SetTileBuilding(20, 20, c.second);
        g_zoneLayer[20][20] = static_cast<uint8_t>(0xF0 | c.secondZone);
        DestroyBuilding(10, 10, false, false);
        DestroyBuilding(20, 20, false, false);
        EXPECT_EQ(g_disasterStoryParam, c.expected);
    }
    g_disasterStoryParam = -1;
}

TEST_F(DisasterSpread, ToxicCloudsFlowToTheFirstLowestNeighbourOrWanderOnFlatLand)
{
    // Neighbour altitudes in the order column - 1, row + 1, column + 1,
    // row - 1 around a cloud at altitude 5.
    struct Case {
        int alt[4];
        int wander; // the draw used when no neighbour is lower
        int row, col;
    };
    // The fourth case has two neighbours at altitude 3 and takes the first in order, column + 1.
    // The fifth has a lower neighbour at 4 in first place but flows to the one at 2, so the lowest
    // wins and not merely the first that is lower.
    const Case cases[] = {
        {{5, 5, 5, 5}, 0, 20, 19},
        {{5, 5, 5, 5}, 3, 19, 20},
        {{5, 4, 5, 5}, 0, 21, 20},
        {{5, 5, 3, 3}, 0, 20, 21},
        {{4, 6, 2, 3}, 0, 20, 21},
        {{6, 6, 6, 4}, 0, 19, 20},
    };
    // Must keep the same order as the altitudes in Case, since both are read with one index.
    const int steps[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.alt[0] * 1000 + c.alt[1] * 100 + c.alt[2] * 10 + c.alt[3]);
        ResetTestWorld();
        SetTileAltitude(20, 20, 5);
        for (int i = 0; i < 4; ++i)
            SetTileAltitude(static_cast<int16_t>(20 + steps[i][0]), static_cast<int16_t>(20 + steps[i][1]), c.alt[i]);
        g_labelLayer[20][20] = LABEL_TOXIC;
        // Comes after the world is set up and just before the step, so the cloud's first draw from
        // the generator is the one that was tested.
        SeedCloudKeeps();
        scriptedRand.clear();
        ScriptRand({0});
        // The wander draw is used only when no neighbour lies below 5. Scripting it in the other
        // cases would leave an extra value in front of the draws meant for the moved cloud.
        bool flat = c.alt[0] >= 5 && c.alt[1] >= 5 && c.alt[2] >= 5 && c.alt[3] >= 5;
        if (flat)
            ScriptRand({c.wander});
        ScriptRand({1, 1, 1, 1});
        SpreadDisaster();
        EXPECT_EQ(g_labelLayer[20][20], LABEL_NONE);
        EXPECT_EQ(g_labelLayer[c.row][c.col], LABEL_TOXIC);
    }
}

TEST_F(DisasterSpread, FloodWaterSpreadsOnlyOntoLandNoHigherAndOnlyWhileStrong)
{
    struct Case {
        const char* what;
        int neighbourAlt;
        int terrain;
        uint8_t code;
        // The flood's remaining strength. A value of 1 already behaves as spent in this step,
        // which is why the script below asks for more than 1.
        int ticks;
        bool flooded;
    };
    const Case cases[] = {
        {"lower land", 3, 0, 0, 60, true},
        {"level land", 5, 0, 0, 60, true},
        {"higher land", 6, 0, 0, 60, false},
        {"under the sea", 3, 16, 0, 60, false},
        {"a sign is freed", 5, 0, 9, 60, true},
        {"a moving thing", 5, 0, LABEL_THING_FIRST, 60, false},
        {"a connection", 5, 0, LABEL_NEIGHBOUR, 60, false},
        {"the water has no strength left", 3, 0, 0, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetTestWorld();
        SetTileAltitude(10, 10, 5);
        SetTileAltitude(9, 10, c.neighbourAlt);
        g_terrainLayer[9][10] = static_cast<uint8_t>(c.terrain);
        g_labelLayer[9][10] = c.code;
        g_labelLayer[10][10] = LABEL_FLOOD;
        g_floodTicks = static_cast<int16_t>(c.ticks);
        SetRandomSeed(7);
        scriptedRand.clear();
        // With strength left: the spread draw (row - 1). Without: the water
        // calms down (draw 0 of 4 acts) and no building is here to wash away.
        if (c.ticks > 1)
            ScriptRand({0});
        SpreadDisaster();
        // Compares two truths, so a refused case only requires that no flood code appeared,
        // whatever label the tile had before.
        EXPECT_EQ(g_labelLayer[9][10] == LABEL_FLOOD, c.flooded);
    }
}

TEST_F(DisasterSpread, FloodWaterDriesAboutHalfPerStepOnceItsStrengthIsGone)
{
    int placed = 0;
    // Water stands only where row and column are both even, so no two patches touch. A flood code
    // on an odd row or column can then only have come from spreading, which is what the count
    // below looks for.
    for (int r = 0; r < MAP_SIZE; r += 2)
        for (int c = 0; c < MAP_SIZE; c += 2) {
            g_labelLayer[r][c] = LABEL_FLOOD;
            ++placed;
        }
    g_floodTicks = 0;
    SpreadDisaster();
    int left = 0, spread = 0;
    for (int r = 0; r < MAP_SIZE; ++r)
        for (int c = 0; c < MAP_SIZE; ++c) {
            bool flood = g_labelLayer[r][c] == LABEL_FLOOD;
            left += flood;
            spread += flood && (r % 2 || c % 2);
        }
    EXPECT_EQ(spread, 0);
    // The drying is random, so a band is checked instead of a number. On a 128 x 128 map 4096
    // patches are placed, about 2048 should remain, and the test accepts 1639 to 2456.
    EXPECT_GT(left, placed * 2 / 5);
    EXPECT_LT(left, placed * 3 / 5);
}

TEST_F(DisasterSpread, RiotersWalkOnlyAlongStreetsAndTurnBackAtDeadEnds)
{
    struct Case {
        const char* what;
        uint8_t code;
        // Only two of the four matter to each code: LABEL_RIOT_2 looks up and left, LABEL_RIOT_1
        // down and right. The other two are often streets as well, to show that they do not
        // attract the group.
        uint8_t up, left, down, right; // ids at row - 1, col - 1, row + 1, col + 1
        int choose;                    // draw choosing between two streets
        // A group that moved leaves 0 behind. One at a dead end stays and changes to the other
        // code, which makes it look the other way on its next turn.
        uint8_t hereAfter;
        int row, col; // where the rioters are after the step (-1: nowhere)
    };
    const Case cases[] = {
        {"254 walks up a street", LABEL_RIOT_2, 29, 0, 29, 29, 0, 0, 9, 10},
        {"254 walks left over rubble", LABEL_RIOT_2, 0, TILE_RUBBLE_FIRST, 29, 29, 0, 0, 10, 9},
        {"254 chooses by its draw", LABEL_RIOT_2, 29, 29, 0, 0, 1, 0, 10, 9},
        {"254 turns back at a dead end", LABEL_RIOT_2, 112, 0, 29, 29, 0, LABEL_RIOT_1, -1, -1},
        {"253 walks down", LABEL_RIOT_1, 29, 29, 29, 112, 0, 0, 11, 10},
        {"253 turns back", LABEL_RIOT_1, 29, 29, 0, 6, 0, LABEL_RIOT_2, -1, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetTestWorld();
        SetTileBuilding(10, 10, 29);
        SetTileBuilding(9, 10, c.up);
        SetTileBuilding(10, 9, c.left);
        SetTileBuilding(11, 10, c.down);
        SetTileBuilding(10, 11, c.right);
        g_labelLayer[10][10] = c.code;
        scriptedRand.clear();
        // acts, does not disperse, sets no fire, leaves nobody behind, choice;
        // then draws that keep a moved group still on its next visit.
        ScriptRand({0, 1, 100, 1});
        // The choice is drawn only when both directions are streets. With one street or none, a
        // scripted choice would be taken for the next draw, so it is left out.
        bool twoStreets = c.code == LABEL_RIOT_2 ? IsRoadLike(c.up) && IsRoadLike(c.left)
                                                 : IsRoadLike(c.down) && IsRoadLike(c.right);
        if (twoStreets)
            ScriptRand({c.choose});
        ScriptRand({1, 1, 1, 1});
        SpreadDisaster();
        EXPECT_EQ(g_labelLayer[10][10], c.hereAfter);
        if (c.row >= 0) {
            EXPECT_EQ(g_labelLayer[c.row][c.col], c.code);
        }
    }
}

TEST_F(DisasterSpread, UnitsPutOutFiresAndClearRiotersBesideThem)
{
    struct Case {
        uint8_t type;
        uint8_t besideCode;
        bool cleared;
    };
    const Case cases[] = {
        {THING_FIRE_UNIT, LABEL_FIRE, true},
        {THING_FIRE_UNIT, LABEL_RIOT_1, false},
        {THING_MILITARY_UNIT, LABEL_FIRE, true},
        {THING_POLICE_UNIT, LABEL_RIOT_2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        ResetTestWorld();
        g_thingTable[4] = {};
        g_thingTable[4].type = c.type;
        // The record's row and column stay 0, because the step comes upon the unit through its
        // code on the map.
        g_labelLayer[10][10] = LABEL_THING_FIRST + 4;
        g_labelLayer[10][11] = c.besideCode; // column + 1: draw 3
        SetTileBuilding(10, 11, 29);
        scriptedRand.clear();
        // The mark's own draws come after the unit's (it is visited later).
        if (c.type == THING_MILITARY_UNIT)
            ScriptRand({3, 3, 1, 1, 1, 1});
        else
            ScriptRand({3, 1, 1, 1, 1, 1});
        SpreadDisaster();
        EXPECT_EQ(g_labelLayer[10][11] == LABEL_NONE, c.cleared);
        // Clearing a neighbour must not move or remove the unit itself.
        EXPECT_EQ(g_labelLayer[10][10], LABEL_THING_FIRST + 4);
    }
}

} // namespace
