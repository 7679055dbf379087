/*
 * Checks the zone scan and the building functions behind it on small hand-painted maps. Most tests
 * reset the world, paint zones, buildings, power and land value, queue the random draws the code
 * will take, run one scan phase or one direct call, and compare tiles, corners and counts. Draws
 * come from two sources: the scripted queue, used up in strict order, and the game generator,
 * steered by its seed. A change to the number or order of draws therefore breaks these tests even
 * when the odds stay the same. Many also recount the map to prove that the running building counts
 * were kept.
 */
#include "simulation/zones.h"

#include "simulation/city_state.h"
#include "simulation/news.h"
#include "simulation/passes.h"
#include "simulation/random.h"
#include "simulation/world.h"
#include "tests/support/world_fixture.h"

#include <cstring>
#include <initializer_list>
#include <vector>

namespace {

class Zones : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        // The decay tests look at slot 0 of the queue, so no earlier story may remain there.
        ResetNewsQueue();
    }

    // Writes one tile only. A larger building has to be put down tile by tile, with its corner
    // bits set separately, since the scan finds a building through its anchor corner.
    static void Put(int r, int c, uint8_t id, uint8_t corners = 0)
    {
        SetTileBuilding(static_cast<int16_t>(r), static_cast<int16_t>(c), id);
        SetTileCorners(static_cast<int16_t>(r), static_cast<int16_t>(c), corners);
    }
    static void Zone(int r, int c, uint8_t zone) { SetTileZone(static_cast<int16_t>(r), static_cast<int16_t>(c), zone); }
    static void Power(int r, int c) { SetTileFlags(static_cast<int16_t>(r), static_cast<int16_t>(c), TILEFLAG_POWERED); }
    // Zones the rectangle of rows r0-r1 and columns c0-c1, powered or not.
    static void ZoneArea(int r0, int c0, int r1, int c1, uint8_t zone, bool powered)
    {
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) {
                Zone(r, c, zone);
                if (powered)
                    Power(r, c);
            }
    }
    static uint8_t Id(int r, int c) { return g_buildingLayer[r][c]; }
    static uint8_t Corners(int r, int c) { return g_zoneLayer[r][c] & ZONE_CORNER_MASK; }
    // Land value is stored once per 2 x 2 tiles: (20, 21) and (21, 20) both set cell (10, 10).
    static void LandValue(int r, int c, uint8_t v) { g_landValueMap[r / 2][c / 2] = v; }
    // One phase visits every tile whose row and column have these remainders mod 4, not just (r,
    // c). Scan(10, 10) also reaches (14, 10), so anything else painted on the same phase takes
    // draws too.
    static void Scan(int r, int c) { ScanZones(static_cast<int16_t>(r & 3), static_cast<int16_t>(c & 3)); }
    // A zone tile of another kind one road tile away from (r, c), to the
    // east: the trip from (r, c) then takes exactly two draws and succeeds.
    static void TripTarget(int r, int c, uint8_t zone)
    {
        Put(r, c + 1, 29);
        // The target has to be of another kind than the origin: a commercial origin gets homes,
        // any other gets shops.
        Zone(r, c + 2, zone == ZONE_DENSE_COMM || zone == ZONE_LIGHT_COMM ? ZONE_DENSE_RES : ZONE_DENSE_COMM);
    }
    static void ExpectCountsMatchARecount()
    {
        // CountBuildings overwrites g_buildingCounts from the map, so the running counts are
        // copied first. After the call the global holds the recount.
        int16_t kept[256];
        std::memcpy(kept, g_buildingCounts, sizeof(kept));
        CountBuildings();
        for (int id = 0; id < 256; ++id)
            EXPECT_EQ(kept[id], g_buildingCounts[id]) << "id " << id;
    }
};

constexpr int TRIP_DRAWS_0 = 0, TRIP_DRAWS_1 = 0; // the turn sense and first direction of a trip

// With demand 0 an empty tile grows on a draw below 3 x 2000 = 6000 and a home declines on one
// below 2000, so each limit is tried from both sides. A site is finished on a draw below 16384,
// half of the range. The final draw then picks the id: 2 gives home 112 + 2 = 114 at land value
// 63, and 3 gives 116 + 3 = 119 at 64.
TEST_F(Zones, ZonedTileDevelopsDeclinesAndRebuildsByItsDraws)
{
    struct Case {
        const char* what;
        uint8_t zone, id;
        bool powered, road;
        int16_t demand;
        uint8_t landValue;
        std::vector<int> draws; // after the two draws of the trip, when there is one
        uint8_t after;
        // A developed tile counts in the slot of its zone code, an abandoned one in slot 7. Empty
        // tiles and building sites add nothing.
        int totalsSlot, totalsAdded;
    };
    const Case cases[] = {
        {"empty without a road", ZONE_LIGHT_RES, 0, true, false, 2000, 0, {}, 0, 0, 0},
        {"empty without power", ZONE_DENSE_RES, 0, false, true, 2000, 0, {0}, 0, 0, 0},
        {"empty, growth draw below 3 x 2000", ZONE_DENSE_RES, 0, true, true, 0, 0, {5999, 1}, 137, 0, 0},
        {"empty, growth draw at 3 x 2000", ZONE_DENSE_RES, 0, true, true, 0, 0, {6000}, 0, 0, 0},
        {"home, decline draw below 2000", ZONE_LIGHT_RES, 112, true, true, 0, 0, {1999, 0, 1}, 139, 1, 1},
        {"home, decline draw at 2000", ZONE_LIGHT_RES, 112, true, true, 0, 0, {2000}, 112, 1, 1},
        {"unpowered home, draw below 4000", ZONE_LIGHT_IND, 132, false, true, 2000, 0, {3999, 0, 0}, 138, 5, 1},
        {"unpowered home, draw at 4000", ZONE_LIGHT_IND, 132, false, true, 2000, 0, {4000}, 132, 5, 1},
        {"site finished, low land value", ZONE_DENSE_RES, 136, true, true, 2000, 63, {16383, 2}, 114, 0, 0},
        {"site finished, middle land value", ZONE_DENSE_RES, 137, true, true, 2000, 64, {0, 3}, 119, 0, 0},
        {"site finished, high land value", ZONE_DENSE_RES, 136, true, true, 2000, 255, {0, 0}, 120, 0, 0},
        {"site finished as a shop", ZONE_DENSE_COMM, 136, true, true, 2000, 0, {0, 13}, 129, 0, 0},
        {"site not finished", ZONE_DENSE_RES, 136, true, true, 2000, 0, {16384}, 136, 0, 0},
        {"abandoned rebuilt", ZONE_DENSE_IND, 138, true, true, 0, 0, {29999, 5}, 133, 7, 1},
        {"abandoned left", ZONE_DENSE_IND, 139, true, true, 0, 0, {30000}, 139, 7, 1},
        {"abandoned without power", ZONE_DENSE_IND, 139, false, true, 2000, 0, {0}, 139, 7, 1},
    };
    for (const Case& c : cases) {
        ResetTestWorld();
        scriptedRand.clear();
        Zone(10, 10, c.zone);
        if (c.id)
            Put(10, 10, c.id, 0xF0);
        if (c.powered)
            Power(10, 10);
        if (c.road)
            TripTarget(10, 10, c.zone);
        // Zone codes 1-6 come in light and dense pairs, so codes 1 and 2 use demand 0, codes 3 and
        // 4 demand 1, and codes 5 and 6 demand 2.
        int cls = (c.zone - 1) / 2;
        g_demand[cls] = c.demand;
        LandValue(10, 10, c.landValue);
        // A tile without power or without a road takes no draws for a trip; queueing them anyway
        // would shift every later draw.
        if (c.powered && c.road)
            ScriptRand({TRIP_DRAWS_0, TRIP_DRAWS_1});
        for (int v : c.draws)
            ScriptRand({v});
        std::memset(g_monthlyTotals, 0, sizeof(int32_t) * 8);
        Scan(10, 10);
        EXPECT_EQ(Id(10, 10), c.after) << c.what;
        // Proves the number of draws as well as the result: one that is skipped stays in the
        // queue.
        EXPECT_TRUE(scriptedRand.empty()) << c.what << ": draws left " << scriptedRand.size();
        int32_t total = 0;
        // Sums all eight slots so that an amount added to a wrong slot shows up too.
        for (int i = 0; i < 8; ++i)
            total += g_monthlyTotals[i];
        EXPECT_EQ(total, c.totalsAdded) << c.what;
        if (c.totalsAdded) {
            EXPECT_EQ(g_monthlyTotals[c.totalsSlot], c.totalsAdded) << c.what;
        }
    }
}

// Runs for each rotation because the corner bits that mark the anchor turn with the view. The scan
// must still find one anchor among the four tiles; counting the building again from another tile
// would raise the total above 8.
TEST_F(Zones, MultiTileBuildingCountsOnceAMonthThroughItsAnchor)
{
    for (int16_t rotation = 0; rotation < 4; ++rotation) {
        ResetTestWorld();
        g_mapRotation = rotation;
        ZoneArea(20, 20, 21, 21, ZONE_DENSE_RES, true);
        PlaceZoneBuilding(20, 21, 2, CLASS_RESIDENTIAL); // a level-2 home
        TripTarget(20, 21, ZONE_DENSE_RES);
        g_demand[0] = 2000; // never declines
        std::memset(g_monthlyTotals, 0, sizeof(int32_t) * 8);
        // The 16 phases together visit each tile of the map exactly once, which makes one month.
        for (int phase = 0; phase < 16; ++phase)
            ScanZones(static_cast<int16_t>(phase / 4), static_cast<int16_t>(phase % 4));
        EXPECT_EQ(g_monthlyTotals[ZONE_DENSE_RES], 8) << rotation;
    }
}

// Four single buildings merge only in a dense zone, on level ground and, except for industry, with
// a land value of at least 32. The case with 31 just misses that.
TEST_F(Zones, DenseZonesMergeFourEqualTilesAndLightZonesNever)
{
    struct Case {
        const char* what;
        uint8_t zone;
        int altitudeOfLast;
        uint8_t landValue;
        int16_t rotation;
        bool merges;
    };
    const Case cases[] = {
        {"dense", ZONE_DENSE_RES, 2, 32, 0, true},
        {"dense, turned view", ZONE_DENSE_RES, 2, 32, 1, true},
        {"dense industry ignores land value", ZONE_DENSE_IND, 2, 0, 0, true},
        {"light", ZONE_LIGHT_RES, 2, 255, 0, false},
        {"dense, one tile higher", ZONE_DENSE_RES, 3, 255, 0, false},
        {"dense, land value 31", ZONE_DENSE_COMM, 2, 31, 0, false},
    };
    for (const Case& c : cases) {
        ResetTestWorld();
        scriptedRand.clear();
        g_mapRotation = c.rotation;
        for (int r = 20; r <= 21; ++r)
            for (int col = 20; col <= 21; ++col) {
                Zone(r, col, c.zone);
                // Relies on the order of the zone codes: industry is compared first, then
                // commerce, and what is left is residential. The ids are the first single-tile
                // building of each kind.
                Put(r, col, c.zone >= ZONE_LIGHT_IND ? 132 : c.zone >= ZONE_LIGHT_COMM ? 124 : 112, 0xF0);
                Power(r, col);
            }
        // Altitude 2 matches the other three tiles and allows the merge, while 3 makes this one
        // tile higher.
        SetTileAltitude(21, 21, c.altitudeOfLast);
        // The trip's road lies west of the tile the scan visits.
        Put(20, 19, 29);
        Zone(20, 18, c.zone >= ZONE_LIGHT_COMM && c.zone <= ZONE_DENSE_COMM ? ZONE_DENSE_RES : ZONE_DENSE_COMM);
        LandValue(20, 20, c.landValue);
        g_demand[(c.zone - 1) / 2] = 2000;
        // After the trip, 32767 is the highest draw and prevents a decline, 0 lets the tile grow,
        // and 1 picks the site id 166 + 1 = 167.
        ScriptRand({TRIP_DRAWS_0, TRIP_DRAWS_1, 32767, 0, 1});
        Scan(20, 20);
        if (c.merges) {
            for (int r = 20; r <= 21; ++r)
                for (int col = 20; col <= 21; ++col)
                    EXPECT_EQ(Id(r, col), 167) << c.what;
            // The entries run counter-clockwise from (20, 20): down, right, then up. A different
            // order in the table would put the anchor on the wrong tile.
            const int16_t* bits = g_footprintCornerBits[c.rotation];
            EXPECT_EQ(Corners(20, 20), bits[0]) << c.what;
            EXPECT_EQ(Corners(21, 20), bits[1]) << c.what;
            EXPECT_EQ(Corners(21, 21), bits[2]) << c.what;
            EXPECT_EQ(Corners(20, 21), bits[3]) << c.what;
        } else {
            // Ids below 140 cover a single tile, so this proves that no 2 x 2 was started.
            EXPECT_LT(Id(20, 20), 140) << c.what;
            EXPECT_EQ(Corners(20, 20), 0xF0) << c.what;
        }
        ExpectCountsMatchARecount();
    }
}

// Homes need a land value of 96 to grow a level, tried from both sides, and shops are refused at
// 95 too. Industry grows even at 0.
TEST_F(Zones, TwoByTwoGrowsALevelOnlyWithTheLandValueItNeeds)
{
    struct Case {
        uint8_t zone, id, landValue;
        bool grows;
    };
    const Case cases[] = {
        {ZONE_DENSE_RES, 140, 95, false},
        {ZONE_DENSE_RES, 140, 96, true},
        {ZONE_DENSE_COMM, 148, 95, false},
        {ZONE_DENSE_COMM, 148, 200, true},
        {ZONE_DENSE_IND, 158, 0, true},
    };
    for (const Case& c : cases) {
        ResetTestWorld();
        scriptedRand.clear();
        // Anchored at (20, 21): rows 20-21, columns 20-21.
        ZoneArea(20, 20, 21, 21, c.zone, true);
        for (int r = 20; r <= 21; ++r)
            for (int col = 20; col <= 21; ++col)
                Put(r, col, c.id);
        // These are the corner bits of an unturned view. The tile with 0x80, at the top right, is
        // the anchor and the one the scan has to visit.
        SetTileCorners(20, 20, 0x10);
        SetTileCorners(21, 20, 0x20);
        SetTileCorners(21, 21, 0x40);
        SetTileCorners(20, 21, 0x80);
        TripTarget(20, 21, c.zone);
        LandValue(20, 21, c.landValue);
        g_demand[(c.zone - 1) / 2] = 2000;
        ScriptRand({TRIP_DRAWS_0, TRIP_DRAWS_1, 32767, 0, 0});
        Scan(20, 21);
        // Growth turns the building into the next level's site on the same four tiles: with a
        // final draw of 0 that is 168, not the 166 a fresh merge starts from.
        EXPECT_EQ(Id(20, 20), c.grows ? 168 : c.id) << int(c.id) << " at land value " << int(c.landValue);
        EXPECT_EQ(Corners(20, 21), 0x80);
    }
}

// A church appears when the population is above 10000 for each church already standing: with one
// church, 10000 people are not enough and 10001 are. With none, a single person is enough. Only
// home sites qualify, in light zones as well as dense ones.
TEST_F(Zones, FinishedDenseHomeSiteBecomesAChurchWhenThePeopleOutnumberTheChurches)
{
    struct Case {
        int32_t population;
        int churches;
        uint8_t zone, site;
        bool church;
    };
    const Case cases[] = {
        {0, 0, ZONE_DENSE_RES, 166, false},     {1, 0, ZONE_DENSE_RES, 166, true},
        {2501, 0, ZONE_DENSE_RES, 166, true},   {2501, 0, ZONE_LIGHT_RES, 168, true},
        {10000, 1, ZONE_DENSE_RES, 168, false}, {10001, 1, ZONE_DENSE_RES, 167, true},
        {20001, 2, ZONE_DENSE_RES, 166, true},  {5000, 0, ZONE_DENSE_COMM, 166, false},
        {5000, 0, ZONE_DENSE_IND, 169, false},
    };
    for (const Case& c : cases) {
        ResetTestWorld();
        scriptedRand.clear();
        // A church covers 2 x 2 tiles, so a step of four columns keeps them apart. They stand far
        // from the site under test.
        for (int i = 0; i < c.churches; ++i)
            PlaceChurch(static_cast<int16_t>(100), static_cast<int16_t>(10 + 4 * i));
        g_population = c.population;
        ZoneArea(20, 20, 21, 21, c.zone, true);
        for (int r = 20; r <= 21; ++r)
            for (int col = 20; col <= 21; ++col)
                Put(r, col, c.site);
        SetTileCorners(20, 21, 0x80);
        TripTarget(20, 21, c.zone);
        // After the trip, the first 0 finishes the site, being below 16384. The second is there
        // for the choice of an ordinary building.
        ScriptRand({TRIP_DRAWS_0, TRIP_DRAWS_1, 0, 0});
        Scan(20, 21);
        for (int r = 20; r <= 21; ++r)
            for (int col = 20; col <= 21; ++col) {
                if (c.church) {
                    EXPECT_EQ(Id(r, col), TILE_CHURCH) << c.population;
                    // A church leaves the zone: its four tiles lose their zone code, while an
                    // ordinary building keeps it.
                    EXPECT_EQ(g_zoneLayer[r][col] & ZONE_CODE_MASK, ZONE_NONE) << c.population;
                } else {
                    EXPECT_NE(Id(r, col), TILE_CHURCH) << c.population;
                    EXPECT_EQ(g_zoneLayer[r][col] & ZONE_CODE_MASK, c.zone) << c.population;
                }
            }
        // The count is in tiles, so each church adds 4.
        EXPECT_EQ(g_buildingCounts[TILE_CHURCH], 4 * (c.churches + (c.church ? 1 : 0)));
    }
}

// Without a split a building becomes one abandoned building of its own size; with a split it falls
// into smaller ones. One draw picks between two ids each time: 138 + d for a single tile, 170 + d
// and 172 + d for the two levels of 2 x 2, and 196 + d for a 3 x 3.
TEST_F(Zones, BreakUpLeavesAbandonedBuildingsOfTheLevelsAsked)
{
    struct Case {
        int level, split;
        std::vector<int> draws;
        // Expected ids of the 3 x 3 rows 20-22, columns 20-22 (the building
        // is anchored at (20, 22)).
        uint8_t ids[3][3];
    };
    const Case cases[] = {
        {1, 0, {1}, {{0, 0, 139}, {0, 0, 0}, {0, 0, 0}}},
        {2, 1, {0, 1, 0, 1}, {{0, 139, 138}, {0, 138, 139}, {0, 0, 0}}},
        {2, 0, {1}, {{0, 171, 171}, {0, 171, 171}, {0, 0, 0}}},
        {3, 1, {0}, {{0, 170, 170}, {0, 170, 170}, {0, 0, 0}}},
        {3, 0, {0}, {{0, 172, 172}, {0, 172, 172}, {0, 0, 0}}},
        {4, 0, {1}, {{197, 197, 197}, {197, 197, 197}, {197, 197, 197}}},
        // Eight small ones around the centre, then a 2 x 2 anchored one row
        // down and one column left (draw 3).
        {4, 1, {0, 0, 0, 0, 0, 0, 0, 0, 3, 1}, {{138, 138, 138}, {173, 173, 138}, {173, 173, 138}}},
    };
    for (const Case& c : cases) {
        ResetTestWorld();
        scriptedRand.clear();
        ZoneArea(20, 20, 22, 22, ZONE_DENSE_RES, false);
        for (int v : c.draws)
            ScriptRand({v});
        // The anchor is the top right tile, so the building reaches down and to the left from (20,
        // 22). In the level 4 split the 2 x 2 is anchored at (21, 21) and replaces three of the
        // eight small ones, which leaves five.
        BreakUpBuilding(20, 22, c.level, c.split);
        for (int r = 0; r < 3; ++r)
            for (int col = 0; col < 3; ++col)
                EXPECT_EQ(Id(20 + r, 20 + col), c.ids[r][col])
                    << "level " << c.level << " split " << c.split << " at " << r << "," << col;
        // Also fixes how many draws a split takes: four for a level 2 building and ten for level
        // 4.
        EXPECT_TRUE(scriptedRand.empty());
        ExpectCountsMatchARecount();
    }
}

// Each outer corner accepts its own road shapes, so a road tile alone is not enough: 35 counts at
// the top right corner but 36 does not, and the straight piece 29 fails at the bottom right.
TEST_F(Zones, ThreeByThreeNeedsARoadAtAnOuterCorner)
{
    struct Case {
        int dRow, dCol;
        uint8_t road;
        bool grows;
    };
    // The level-3 2 x 2 anchored at (30, 31) grows into the 3 x 3 anchored
    // at (30, 31): rows 30-32, columns 29-31. Its outer corners are (29, 32),
    // (29, 28), (33, 28), (33, 32).
    const Case cases[] = {
        {29, 32, 35, true}, {29, 32, 36, false}, {29, 28, 41, true},
        {33, 28, 37, true}, {33, 32, 42, true},  {33, 32, 29, false},
    };
    for (const Case& c : cases) {
        ResetTestWorld();
        scriptedRand.clear();
        ZoneArea(29, 28, 33, 32, ZONE_DENSE_COMM, false);
        // Fills the 3 x 3 with powered single shops first. The level-3 building then overwrites
        // four of them, which leaves five for the growth to replace.
        for (int r = 30; r <= 32; ++r)
            for (int col = 29; col <= 31; ++col) {
                Put(r, col, 124, 0xF0);
                Power(r, col);
            }
        for (int r = 30; r <= 31; ++r)
            for (int col = 30; col <= 31; ++col)
                Put(r, col, 153);
        SetTileCorners(30, 30, 0x10);
        SetTileCorners(31, 30, 0x20);
        SetTileCorners(31, 31, 0x40);
        SetTileCorners(30, 31, 0x80);
        Put(c.dRow, c.dCol, c.road);
        // The corner tile was zoned with the area above; a road tile carries no zone, so the code
        // is taken off again.
        Zone(c.dRow, c.dCol, ZONE_NONE);
        // The trip: a road from the anchor's east side to homes.
        Put(30, 32, 29);
        Zone(30, 32, ZONE_NONE);
        Zone(30, 33, ZONE_DENSE_RES);
        LandValue(30, 31, 192);
        g_demand[1] = 2000;
        // Trip, decline, growth; the 2 x 2 reaching into the area splits
        // into four abandoned tiles (one draw each) before the site's id.
        ScriptRand({TRIP_DRAWS_0, TRIP_DRAWS_1, 32767, 0});
        // When the corner fails, the building must stay 153. When it passes, the last draw picks
        // the site id 194 + 1 = 195.
        if (c.grows)
            ScriptRand({0, 0, 0, 0, 1});
        Scan(30, 31);
        EXPECT_EQ(Id(31, 30), c.grows ? 195 : 153) << int(c.road) << " at " << c.dRow << "," << c.dCol;
        if (c.grows) {
            // The bottom left tile lies outside the old 2 x 2, so its id and its 0x20 corner prove
            // that the whole 3 x 3 was taken.
            EXPECT_EQ(Id(32, 29), 195);
            EXPECT_EQ(Corners(30, 31), 0x80);
            EXPECT_EQ(Corners(32, 29), 0x20);
        }
        ExpectCountsMatchARecount();
    }
}

// ---- Airport, seaport and military pieces --------------------------------------

TEST_F(Zones, RunwayNeedsFiveZonedTilesInALineAndNeverBothCoordinatesEven)
{
    struct Case {
        const char* what;
        int row, col;
        bool oddCount, powered;
        int result;
        int rowStep, colStep;
    };
    const Case cases[] = {
        {"odd row runs along the columns", 31, 30, false, true, 1, 0, 1},
        {"even row and odd column run along the rows", 30, 31, false, true, 1, 1, 0},
        {"both even", 30, 30, false, true, 0, 0, 0},
        {"only four tiles of the zone ahead", 31, 37, false, true, 0, 0, 0},
        {"odd count and odd column run along the rows", 31, 31, true, true, 1, 1, 0},
        {"odd count, even column, odd row", 31, 32, true, true, 1, 0, 1},
        {"no power near", 31, 30, false, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        ResetTestWorld();
        ZoneArea(30, 30, 40, 40, ZONE_AIRPORT, c.powered);
        // This single tile makes the count odd. It lies outside the airport, so the count of
        // runways below does not see it.
        if (c.oddCount)
            Put(5, 5, TILE_RUNWAY_1); // a runway tile elsewhere
        EXPECT_EQ(PlacePortPiece(static_cast<int16_t>(c.row), static_cast<int16_t>(c.col), TILE_RUNWAY_1, ZONE_AIRPORT),
                  c.result)
            << c.what;
        int runways = 0;
        for (int r = 30; r <= 40; ++r)
            for (int col = 30; col <= 40; ++col)
                runways += Id(r, col) == TILE_RUNWAY_1;
        EXPECT_EQ(runways, c.result ? 5 : 0) << c.what;
        if (c.result) {
            bool alongRows = c.rowStep == 1;
            for (int i = 0; i < 5; ++i) {
                int r = c.row + i * c.rowStep, col = c.col + i * c.colStep;
                EXPECT_EQ(Id(r, col), TILE_RUNWAY_1) << c.what << " tile " << i;
                // All four corners are set on every tile: a runway is five separate one-tile
                // buildings, not one long one.
                EXPECT_EQ(Corners(r, col), 0xF0);
                EXPECT_EQ(TestTileFlags(static_cast<int16_t>(r), static_cast<int16_t>(col), TILEFLAG_ROTATED) != 0,
                          alongRows)
                    << c.what;
            }
        }
        ExpectCountsMatchARecount();
    }
}

// The rotated flag depends on both the runway's direction and the view, so an odd rotation swaps
// it. The second runway starts with five tiles on the map, an odd count, which sends it along
// column 31.
TEST_F(Zones, RunwaysOfTheOtherDirectionCrossAndTurnedViewsFlipTheOrientation)
{
    for (int16_t rotation : {0, 1}) {
        ResetTestWorld();
        g_mapRotation = rotation;
        ZoneArea(30, 30, 40, 40, ZONE_AIRPORT, true);
        // Even count, odd row: along the columns of row 33.
        ASSERT_EQ(PlacePortPiece(33, 30, TILE_RUNWAY_1, ZONE_AIRPORT), 1);
        bool firstRotated = TestTileFlags(33, 30, TILEFLAG_ROTATED) != 0;
        EXPECT_EQ(firstRotated, rotation == 1);
        // Odd count, odd column: along the rows of column 31, over row 33.
        ASSERT_EQ(PlacePortPiece(31, 31, TILE_RUNWAY_1, ZONE_AIRPORT), 1);
        EXPECT_EQ(Id(33, 31), TILE_RUNWAY_2);
        EXPECT_FALSE(TestTileFlags(33, 31, TILEFLAG_ROTATED));
        // The crossing is passed: five new tiles from row 31 to row 36.
        for (int r : {31, 32, 34, 35, 36}) {
            EXPECT_EQ(Id(r, 31), TILE_RUNWAY_1) << r;
            EXPECT_EQ(TestTileFlags(static_cast<int16_t>(r), 31, TILEFLAG_ROTATED) != 0, rotation == 0) << r;
        }
        EXPECT_EQ(Id(37, 31), 0);
        // Two runways of five share no tile count: the crossing turns one of the first five into
        // TILE_RUNWAY_2, which leaves 4 + 5 = 9 plain tiles.
        EXPECT_EQ(g_buildingCounts[TILE_RUNWAY_1], 9);
        EXPECT_EQ(g_buildingCounts[TILE_RUNWAY_2], 1);
    }
}

// The crane stands on the shore and its pier runs over the next four water tiles. The fifth must
// be free water at least 2 deep and stays empty.
TEST_F(Zones, CraneNeedsFiveFreeWaterTilesAndDeepWaterAtTheEnd)
{
    struct Case {
        const char* what;
        int row;
        int waterTiles;
        int depthAtEnd;
        int blockedAt; // a tile of the line that is not free (0 = none)
        int16_t rotation;
        int result;
    };
    const Case cases[] = {
        {"five tiles, deep end", 50, 5, 2, 0, 0, 1},
        {"five tiles, deep end, turned view", 50, 5, 3, 0, 1, 1},
        {"end only 1 deep", 50, 5, 1, 0, 0, 0},
        {"four water tiles", 50, 4, 2, 0, 0, 0},
        {"a pier in the way", 50, 5, 2, 3, 0, 0},
        {"odd row for a pier to the east", 51, 5, 2, 0, 0, 0},
    };
    for (const Case& c : cases) {
        ResetTestWorld();
        g_mapRotation = c.rotation;
        Zone(c.row, 50, ZONE_SEAPORT);
        Power(c.row, 50);
        for (int i = 1; i <= c.waterTiles; ++i) {
            int16_t col = static_cast<int16_t>(50 + i);
            SetTileFlags(static_cast<int16_t>(c.row), col, TILEFLAG_WATER);
            int depth = i == 5 ? c.depthAtEnd : 2;
            // Depth is the water surface less the ground. The ground is at 2, so a depth of 3
            // stores a surface of 5 in the upper field.
            g_altitudeLayer[c.row][50 + i] = static_cast<uint16_t>(2 | ((2 + depth) << ALTITUDE_WATER_SHIFT));
        }
        if (c.blockedAt)
            Put(c.row, 50 + c.blockedAt, TILE_PIER);
        EXPECT_EQ(PlacePortPiece(static_cast<int16_t>(c.row), 50, TILE_CRANE, ZONE_SEAPORT), c.result) << c.what;
        EXPECT_EQ(Id(c.row, 50), c.result ? TILE_CRANE : 0) << c.what;
        EXPECT_EQ(g_zoneLayer[c.row][50] & ZONE_CODE_MASK, ZONE_SEAPORT) << c.what;
        for (int i = 1; i <= 4; ++i) {
            if (c.result) {
                EXPECT_EQ(Id(c.row, 50 + i), TILE_PIER) << c.what << " " << i;
                EXPECT_EQ(Corners(c.row, 50 + i), 0xF0);
                // A pier along a row is turned in an odd rotation.
                EXPECT_EQ(TestTileFlags(static_cast<int16_t>(c.row), static_cast<int16_t>(50 + i), TILEFLAG_ROTATED) != 0,
                          c.rotation == 1)
                    << c.what;
            } else if (i != c.blockedAt) {
                EXPECT_EQ(Id(c.row, 50 + i), 0) << c.what << " " << i;
            }
        }
        EXPECT_EQ(Id(c.row, 55), 0) << c.what;
    }
}

// Anchored at (127, 127), the silo reaches up and left over rows and columns 125-127, but only
// tiles of row 127 are military. Of those, (127, 126) holds a road, so just two tiles are built.
TEST_F(Zones, SiloIsBuiltOnlyOnFreeMilitaryTilesInsideTheMap)
{
    g_militaryStatus = MILITARY_MISSILE_SILOS;
    // Military land along the bottom row, with a road through it and city
    // land above.
    for (int col = 120; col < MAP_SIZE; ++col)
        Zone(127, col, ZONE_MILITARY);
    CountBuildings();
    std::memset(g_militaryCounts, 0, sizeof(int16_t) * 16);
    // Columns 120-127 are eight clear military tiles. The road put down next has no slot of its
    // own and leaves this number at 8; the two silo tiles then bring it to 6.
    g_militaryCounts[0] = 8;
    Put(127, 126, 29);
    Zone(126, 127, ZONE_DENSE_RES);
    Put(126, 127, 112, 0xF0);
    int16_t counts[256];
    // Taken after the road and the home are in place: the silo may change the military counts
    // only, so each of the 256 city counts has to match this copy.
    std::memcpy(counts, g_buildingCounts, sizeof(counts));

    ASSERT_EQ(PlacePortPiece(127, 127, TILE_MISSILE_SILO, ZONE_MILITARY), 1);
    EXPECT_EQ(Id(127, 125), TILE_MISSILE_SILO);
    EXPECT_EQ(Id(127, 127), TILE_MISSILE_SILO);
    EXPECT_EQ(g_undergroundLayer[127][127], 34);
    EXPECT_EQ(Id(127, 126), 29);     // the road stays
    EXPECT_EQ(Id(126, 127), 112);    // the home outside the base stays
    EXPECT_EQ(Id(127, 124), 0);      // beyond the 3 x 3
    EXPECT_EQ(g_militaryCounts[MilitarySlot(TILE_MISSILE_SILO)], 2);
    EXPECT_EQ(g_militaryCounts[0], 6);
    for (int id = 0; id < 256; ++id)
        EXPECT_EQ(g_buildingCounts[id], counts[id]) << id;
    // The silo writes the underground layer too, and that piece must not count as a subway.
    EXPECT_EQ(g_subwayTileCount, 0);

    // A base in the middle of the map gets the whole 3 x 3 reaching up and
    // left, with its corners.
    ZoneArea(60, 60, 64, 64, ZONE_MILITARY, false);
    // This silo is anchored at its bottom right tile, where a zone building has its anchor at the
    // top right. Only the four outer tiles get corner bits; the centre has none.
    ASSERT_EQ(PlacePortPiece(64, 64, TILE_MISSILE_SILO, ZONE_MILITARY), 1);
    for (int r = 62; r <= 64; ++r)
        for (int col = 62; col <= 64; ++col)
            EXPECT_EQ(Id(r, col), TILE_MISSILE_SILO) << r << "," << col;
    EXPECT_EQ(Corners(62, 62), 0x10);
    EXPECT_EQ(Corners(64, 62), 0x20);
    EXPECT_EQ(Corners(64, 64), 0x40);
    EXPECT_EQ(Corners(62, 64), 0x80);
    EXPECT_EQ(Corners(63, 63), 0);
    EXPECT_EQ(Id(61, 64), 0);
}

TEST_F(Zones, EmptyAirportGrowsARunwayFirstAndOnlyOnItsOneInFourDraw)
{
    // Seeds of the game generator whose next draw does or does not hit.
    struct Case {
        int seed;
        bool runway;
    };
    // The one-in-four draw comes from the game generator, not from the scripted queue, so the seed
    // decides it.
    for (auto [seed, runway] : {Case{0x4000, true}, Case{0x4001, false}}) {
        ResetTestWorld();
        ZoneArea(30, 30, 40, 40, ZONE_AIRPORT, true);
        SetRandomSeed(static_cast<uint32_t>(seed));
        ScanZones(3, 0); // visits (31, 32): odd row, runway along the columns
        EXPECT_EQ(Id(31, 32) == TILE_RUNWAY_1, runway) << seed;
    }
}

// Military pieces move counts between military slots and airport pieces move the city counts, and
// in both cases the tiles keep their zone code.
TEST_F(Zones, PiecesAreBuiltOnTheirLandAndKeepItsZone)
{
    // An army base of 4 x 4 and an airport of 4 x 4, counted as the base
    // offer and the reset count them.
    ZoneArea(70, 70, 73, 73, ZONE_MILITARY, false);
    ZoneArea(80, 80, 83, 83, ZONE_AIRPORT, true);
    CountBuildings();
    g_militaryCounts[0] = 16;
    g_terrainLayer[73][73] = 3; // one sloped tile on the base
    g_militaryStatus = MILITARY_ARMY;

    EXPECT_EQ(PlacePortPiece(71, 71, TILE_MILITARY_PARKING, ZONE_MILITARY), 1);
    EXPECT_EQ(PlacePortPiece(72, 72, TILE_BARRACKS, ZONE_MILITARY), 1);
    // The result is 1 although the sloped tile stays empty, so the return value does not prove
    // that something was built.
    EXPECT_EQ(PlacePortPiece(73, 73, TILE_BARRACKS, ZONE_MILITARY), 1); // sloped: nothing built
    EXPECT_EQ(PlacePortPiece(81, 81, TILE_CIVIL_PARKING, ZONE_AIRPORT), 1);
    EXPECT_EQ(PlacePortPiece(82, 83, TILE_TOWER, ZONE_AIRPORT), 1);

    for (int r = 70; r <= 71; ++r)
        for (int col = 70; col <= 71; ++col) {
            EXPECT_EQ(Id(r, col), TILE_MILITARY_PARKING);
            EXPECT_EQ(g_zoneLayer[r][col] & ZONE_CODE_MASK, ZONE_MILITARY);
            // Mask 0xF0 covers the upper four tile flags; none of them may be set on the base's
            // parking tiles.
            EXPECT_FALSE(TestTileFlags(static_cast<int16_t>(r), static_cast<int16_t>(col), 0xF0));
        }
    EXPECT_EQ(Corners(70, 71), 0x80);
    EXPECT_EQ(Id(72, 72), TILE_BARRACKS);
    EXPECT_EQ(Corners(72, 72), 0xF0);
    EXPECT_EQ(Id(73, 73), 0);
    EXPECT_EQ(g_militaryCounts[MilitarySlot(TILE_MILITARY_PARKING)], 4);
    EXPECT_EQ(g_militaryCounts[MilitarySlot(TILE_BARRACKS)], 1);
    // Of the 16 clear tiles, the parking took 4 and the barracks 1, which leaves 11.
    EXPECT_EQ(g_militaryCounts[0], 11);

    for (int r = 80; r <= 81; ++r)
        for (int col = 80; col <= 81; ++col) {
            EXPECT_EQ(Id(r, col), TILE_CIVIL_PARKING);
            EXPECT_EQ(g_zoneLayer[r][col] & ZONE_CODE_MASK, ZONE_AIRPORT);
        }
    EXPECT_EQ(Id(82, 83), TILE_TOWER);
    EXPECT_EQ(g_zoneLayer[82][83] & ZONE_CODE_MASK, ZONE_AIRPORT);
    EXPECT_EQ(g_buildingCounts[TILE_CIVIL_PARKING], 4);
    EXPECT_EQ(g_buildingCounts[TILE_MILITARY_PARKING], 0);
    ExpectCountsMatchARecount();
}

// Each choice compares the counts of the pieces already there with the number of runways or
// cranes, and starts another runway or crane once the set is complete. Parking on an army base is
// divided by its 4 tiles: with 4 parking tiles and no barracks, 1 > 0 asks for barracks, while
// with 12 barracks 1 > 1 fails and parking comes next.
TEST_F(Zones, PortsChooseTheirNextPieceFromThePiecesTheyHave)
{
    enum Land { AIR, SEA, ARMY };
    struct Count {
        uint8_t id;
        int16_t n;
    };
    struct Case {
        Land land;
        bool military;
        std::vector<Count> counts;
        int piece;
    };
    const Case cases[] = {
        // Airports: R = runway tiles / 5.
        {AIR, false, {}, TILE_RUNWAY_1},
        {AIR, false, {{221, 5}}, TILE_TOWER},
        {AIR, false, {{221, 5}, {225, 1}}, TILE_RADAR},
        {AIR, false, {{221, 5}, {225, 1}, {234, 1}}, TILE_CIVIL_AIR},
        {AIR, false, {{221, 5}, {225, 1}, {234, 1}, {230, 1}}, TILE_SUPPORT_2},
        {AIR, false, {{221, 5}, {225, 1}, {234, 1}, {230, 1}, {228, 2}}, TILE_SUPPORT_3},
        {AIR, false, {{221, 5}, {225, 1}, {234, 1}, {230, 1}, {228, 2}, {229, 2}}, TILE_HANGAR},
        {AIR, false, {{221, 5}, {225, 1}, {234, 1}, {230, 1}, {228, 2}, {229, 2}, {246, 4}}, TILE_CIVIL_PARKING},
        {AIR, false, {{221, 5}, {238, 4}}, TILE_RUNWAY_1},
        {AIR, false, {{221, 9}, {222, 1}, {238, 4}, {225, 1}}, TILE_RADAR}, // R = 2: 2 > 2 x 1 fails
        // Air force bases count their own pieces only.
        {AIR, true, {{221, 5}}, TILE_MILITARY_TOWER},
        {AIR, true, {{221, 5}, {239, 4}}, TILE_RUNWAY_1},
        {AIR, true, {{221, 5}, {226, 1}, {234, 1}}, TILE_MILITARY_AIR},
        {AIR, true, {{221, 5}, {226, 1}, {234, 1}, {231, 1}, {228, 2}, {229, 2}, {246, 4}}, TILE_MILITARY_PARKING},
        // Seaports: C = cranes.
        {SEA, false, {}, TILE_CRANE},
        {SEA, false, {{224, 1}}, TILE_WAREHOUSE},
        {SEA, false, {{224, 1}, {240, 4}}, TILE_SUPPORT_1},
        {SEA, false, {{224, 1}, {240, 4}, {227, 3}}, TILE_STACKS},
        {SEA, false, {{224, 1}, {242, 4}}, TILE_CRANE},
        {SEA, true, {{224, 1}}, TILE_MILITARY_WAREHOUSE},
        {SEA, true, {{224, 1}, {241, 4}, {227, 3}}, TILE_STACKS},
        // Army bases: barracks while parking / 4 outgrows barracks / 12.
        {ARMY, true, {}, TILE_MILITARY_PARKING},
        {ARMY, true, {{239, 4}}, TILE_BARRACKS},
        {ARMY, true, {{239, 4}, {232, 12}}, TILE_MILITARY_PARKING},
    };
    for (const Case& c : cases) {
        ResetTestWorld();
        std::memset(g_militaryCounts, 0, sizeof(int16_t) * 16);
        // The other kind of land holds plenty of everything: it must not count.
        for (int id : {221, 224, 225, 226, 227, 228, 229, 230, 231, 232, 234, 238, 239, 240, 241, 242, 246}) {
            if (c.military)
                g_buildingCounts[id] = 40;
            else
                g_militaryCounts[MilitarySlot(id)] = 40;
        }
        // Runs after the fill above and writes to the table that should be read, so the case's own
        // small numbers stand against 40 of everything in the other table.
        for (const Count& n : c.counts) {
            if (c.military)
                g_militaryCounts[MilitarySlot(n.id)] = n.n;
            else
                g_buildingCounts[n.id] = n.n;
        }
        int piece = c.land == AIR ? ChooseAirPiece(c.military) : c.land == SEA ? ChooseSeaPiece(c.military) : ChooseArmyPiece();
        EXPECT_EQ(piece, c.piece) << "land " << c.land << " military " << c.military << " with " << c.counts.size()
                                  << " counts";
    }
}

// The expected values fit 12 plus land value / 32, less pollution / 32 and crime / 32, halved
// without power and again without water, and then held to 0-12. For land value 64, pollution 96
// and no power that is (12 + 2 - 3) / 2 = 5. The limit comes after the halving: land value 255
// with neither gives 19 / 4 = 4, where a limit set first would give 3.
TEST_F(Zones, ArcologyQualityFollowsItsCellsPowerAndWater)
{
    struct Case {
        uint8_t landValue, pollution, crime;
        bool powered, watered;
        uint8_t corners;
        int quality;
    };
    const Case cases[] = {
        {31, 31, 31, true, true, 0x80, 12},  {31, 0, 0, false, true, 0x80, 6},
        {0, 0, 0, true, false, 0x80, 6},     {0, 0, 0, false, false, 0x80, 3},
        {255, 0, 0, true, true, 0x80, 12},   {0, 255, 255, true, true, 0x80, 0},
        {64, 96, 0, false, true, 0x80, 5},   {255, 0, 0, false, false, 0x80, 4},
        {0, 0, 0, true, true, 0x10, 99},     // not the record's tile
    };
    for (const Case& c : cases) {
        ResetTestWorld();
        Put(60, 60, TILE_ARCOLOGY_FIRST + 1, c.corners);
        // The label ties the tile to entry 10 of the facility table, which is where the scan
        // writes the quality.
        g_labelLayer[60][60] = LABEL_FACILITY_FIRST + 10;
        g_facilityTable[10].kind = TILE_ARCOLOGY_FIRST + 1;
        // 99 lies outside the possible results, so the final case can show that a tile without the
        // anchor corner leaves the record alone.
        g_facilityTable[10].counter = 99;
        g_landValueMap[30][30] = c.landValue;
        g_pollutionMap[30][30] = c.pollution;
        g_crimeMap[30][30] = c.crime;
        if (c.powered)
            Power(60, 60);
        if (c.watered)
            SetTileFlags(60, 60, TILEFLAG_WATERED);
        Scan(60, 60);
        EXPECT_EQ(g_facilityTable[10].counter, c.quality)
            << int(c.landValue) << "/" << int(c.pollution) << "/" << int(c.crime) << " " << c.powered << c.watered;
    }
}

// ---- Transport decay -------------------------------------------------------------

TEST_F(Zones, UnfundedTransportDecaysByItsOwnBudgetLine)
{
    struct Case {
        const char* what;
        uint8_t id;
        int row, col;
        int budgetRow, funding, wind;
        uint32_t seed; // 0x40: the 1-in-128 draw hits, 0x41: it misses
        std::vector<int> draws;
        uint8_t after;
        bool collapses;
    };
    const Case cases[] = {
        {"road at full funding", 29, 40, 40, BUDGET_ROADS, 100, 0, 0x40, {}, 29, false},
        {"road at 0%", 29, 40, 40, BUDGET_ROADS, 0, 0, 0x40, {0, 2}, 3, false},
        {"road at 50%, draw 49", 30, 40, 40, BUDGET_ROADS, 50, 0, 0x40, {49}, 30, false},
        {"road at 50%, draw 50", 30, 40, 40, BUDGET_ROADS, 50, 0, 0x40, {150, 0}, 1, false},
        {"road at 0%, decay draw missed", 29, 40, 40, BUDGET_ROADS, 0, 0, 0x41, {}, 29, false},
        {"tunnel portal with the roads", 63, 40, 40, BUDGET_ROADS, 0, 0, 0x40, {0, 3}, 4, false},
        {"on-ramp with the roads", 94, 40, 40, BUDGET_ROADS, 0, 0, 0x40, {0, 0}, 1, false},
        {"rail at 0%", 44, 40, 40, BUDGET_RAIL, 0, 0, 0x40, {0, 1}, 2, false},
        {"rail with only the roads cut", 44, 40, 40, BUDGET_ROADS, 0, 0, 0x40, {}, 44, false},
        {"subway connector with the rail", 108, 40, 40, BUDGET_RAIL, 10, 0, 0x40, {99, 0}, 1, false},
        {"highway block at even row and column", 73, 40, 40, BUDGET_HIGHWAYS, 0, 0, 0x40, {0, 0, 1, 2, 3}, 1, false},
        {"highway at an odd row", 73, 41, 40, BUDGET_HIGHWAYS, 0, 0, 0x40, {}, 73, false},
        {"bridge holds: 49 + wind 10 below 60", 81, 40, 40, BUDGET_BRIDGES, 60, 10, 0x40, {49}, 81, false},
        // A fallen bridge is demolished: nothing of it is left on the tile.
        {"bridge falls: 49 + wind 11", 81, 40, 40, BUDGET_BRIDGES, 60, 11, 0x40, {49}, 0, true},
    };
    for (const Case& c : cases) {
        ResetTestWorld();
        scriptedRand.clear();
        host.calls.clear();
        ResetNewsQueue();
        Put(c.row, c.col, c.id);
        SetTileFlags(static_cast<int16_t>(c.row), static_cast<int16_t>(c.col), TILEFLAG_CONDUCTS);
        // A highway piece covers 2 x 2 tiles and decays as a block, visited from the tile whose
        // row and column are both even. The case at row 41 starts on an odd row and must take no
        // draw.
        if (c.id == 73)
            for (int r = c.row; r <= c.row + 1; ++r)
                for (int col = c.col; col <= c.col + 1; ++col)
                    Put(r, col, 73);
        // Cuts one budget line only; the case of the rail with the roads cut depends on the rail
        // line still being fully funded.
        g_budget->row[c.budgetRow].v[BUDGET_RATE] = c.funding;
        g_windSpeed = static_cast<uint8_t>(c.wind);
        SetRandomSeed(c.seed);
        for (int v : c.draws)
            ScriptRand({v});
        Scan(c.row, c.col);
        if (c.collapses) {
            EXPECT_NE(Id(c.row, c.col), c.id) << c.what;
        } else {
            EXPECT_EQ(Id(c.row, c.col), c.after) << c.what;
        }
        EXPECT_TRUE(scriptedRand.empty()) << c.what;
        // Rubble carries no power, so the flag has to go with the road or rail. Highway blocks and
        // fallen bridges are left to the other checks.
        if (c.after != c.id && c.after <= TILE_RUBBLE_LAST && c.id != 73 && !c.collapses) {
            EXPECT_FALSE(TestTileFlags(static_cast<int16_t>(c.row), static_cast<int16_t>(c.col), TILEFLAG_CONDUCTS))
                << c.what;
        }
        // A fallen bridge moves the view to the spot once and puts its story first in the news;
        // ordinary decay does neither.
        EXPECT_EQ(host.Count("center"), c.collapses ? 1 : 0) << c.what;
        EXPECT_EQ(g_newsQueue[0].kind == STORY_BRIDGE_COLLAPSE, c.collapses) << c.what;
        ExpectCountsMatchARecount();
    }
}

TEST_F(Zones, HighwayBlockDecaysIntoRubbleAndWaterIntoClearLand)
{
    for (int r = 40; r <= 41; ++r)
        for (int col = 40; col <= 41; ++col)
            Put(r, col, 98);
    SetTileFlags(41, 41, TILEFLAG_WATER);
    g_budget->row[BUDGET_HIGHWAYS].v[BUDGET_RATE] = 0;
    SetRandomSeed(0x40);
    // The first 0 decides the decay; 1, 2 and 3 then give rubble 2, 3 and 4 in row order. The
    // water tile becomes clear land and takes no draw, so a fifth value is not needed.
    ScriptRand({0, 1, 2, 3});
    Scan(40, 40);
    EXPECT_EQ(Id(40, 40), 2);
    EXPECT_EQ(Id(40, 41), 3);
    EXPECT_EQ(Id(41, 40), 4);
    EXPECT_EQ(Id(41, 41), 0);
}

// A road or rail at the map edge with a neighbour label is a counted connection. Its decay must
// remove the label and lower the count of its own kind only, which is why the two counts start at
// different values.
TEST_F(Zones, DecayedNeighbourConnectionLeavesTheConnectionCount)
{
    struct Case {
        uint8_t id;
        int budgetRow;
        bool road;
    };
    for (const Case& c : {Case{29, BUDGET_ROADS, true}, Case{44, BUDGET_RAIL, false}}) {
        ResetTestWorld();
        scriptedRand.clear();
        Put(64, 0, c.id);
        g_labelLayer[64][0] = LABEL_NEIGHBOUR;
        g_roadConnections = 2;
        g_railConnections = 3;
        g_budget->row[c.budgetRow].v[BUDGET_RATE] = 0;
        SetRandomSeed(0x40);
        // The first 0 makes the piece decay and the second leaves rubble 1.
        ScriptRand({0, 0});
        Scan(64, 0);
        EXPECT_EQ(Id(64, 0), 1);
        EXPECT_EQ(g_labelLayer[64][0], LABEL_NONE);
        EXPECT_EQ(g_roadConnections, c.road ? 1 : 2);
        EXPECT_EQ(g_railConnections, c.road ? 3 : 2);
    }
}

} // namespace
