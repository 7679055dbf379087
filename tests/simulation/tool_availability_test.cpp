/*
 * Exercises three parts of the simulation that work on shared global tables: unlocking tools,
 * valuing the city and siting a military base. A test starts from the world that WorldTest::SetUp
 * prepares, changes the globals that serve as input, calls UpdateToolAvailability,
 * ComputeCityValue or OfferMilitaryBase, and reads the resulting globals back. Effects on the user
 * interface are checked through the calls that host records. Because the state is global, tests
 * that run several cases have to reset whatever the previous case left behind.
 */
#include "simulation/tool_availability.h"

#include "simulation/budget.h"
#include "simulation/city_state.h"
#include "simulation/passes.h"
#include "simulation/random.h"
#include "tests/support/world_fixture.h"

namespace {

class ToolAvailability : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        for (int i = 0; i < INVENTIONS; ++i)
            g_inventionYears[i] = 2500; // nothing invented yet
        g_ordinanceFlags = 0;
        g_militaryStatus = MILITARY_NONE;
    }
    // Bit n of a group's word stands for item n, so item 3 tests the value 8.
    bool Has(int group, int item) const { return g_toolAvailable[group] & (1 << item); }
    bool Plant(int type) const { return g_powerPlantAvailable & (1 << type); }
};

TEST_F(ToolAvailability, NewCityOffersOnlyTheOldTools)
{
    UpdateToolAvailability();
    // 7 is binary 111: plant types 0, 1 and 2 are on offer, and the types that inventions unlock,
    // 3 to 8, are not.
    EXPECT_EQ(g_powerPlantAvailable, 7);
    EXPECT_FALSE(Has(TOOL_PORT, 1));  // airport
    EXPECT_FALSE(Has(TOOL_ROADS, 1)); // highway
    EXPECT_FALSE(Has(TOOL_ROADS, 4)); // bus depot
    EXPECT_FALSE(Has(TOOL_RR, 1));    // subway
    EXPECT_FALSE(Has(TOOL_WATER, 3)); // treatment
    EXPECT_FALSE(Has(TOOL_WATER, 4)); // desalinization
    EXPECT_FALSE(Has(TOOL_REDALERT, 2));
    // 31 is bits 0 to 4, so all five of these items are there from the start.
    EXPECT_EQ(g_toolAvailable[TOOL_BULLDOZE], 31);
    EXPECT_EQ(g_arcologyTypes, 0);
    EXPECT_EQ(host.Count("tools"), 1);
}

TEST_F(ToolAvailability, InventionsUnlockTheirTools)
{
    struct Case {
        int invention;
        int group; // -1: a power plant type
        int item;
    };
    // The plant numbers do not follow the invention order: invention 2 unlocks plant 6 and
    // invention 3 unlocks plant 5.
    const Case cases[] = {{0, -1, 3},  {1, -1, 4},  {2, -1, 6},  {3, -1, 5},  {4, -1, 7},
                          {5, -1, 8},  {6, TOOL_PORT, 1}, {7, TOOL_ROADS, 3}, {8, TOOL_ROADS, 4},
                          {9, TOOL_RR, 4}, {10, TOOL_WATER, 3}, {11, TOOL_WATER, 4}};
    for (const Case& c : cases) {
        // Pushing all years back into the future leaves one invention made per case, so an unlock
        // cannot come from an earlier case.
        for (int i = 0; i < INVENTIONS; ++i)
            g_inventionYears[i] = 2500;
        g_inventionYears[c.invention] = 0;
        UpdateToolAvailability();
        bool unlocked = c.group < 0 ? Plant(c.item) : Has(c.group, c.item);
        EXPECT_TRUE(unlocked) << c.invention;
    }
    // Five entries are set but the expected result is 4, so the value is not simply the number of
    // these inventions made.
    for (int i = 12; i <= 16; ++i)
        g_inventionYears[i] = 0;
    UpdateToolAvailability();
    EXPECT_EQ(g_arcologyTypes, 4);
}

TEST_F(ToolAvailability, NuclearFreeZoneWithdrawsTheNuclearPlant)
{
    g_inventionYears[1] = 0;
    UpdateToolAvailability();
    EXPECT_TRUE(Plant(4));
    // The invention stays made, so the second update has to clear a bit that the first one set.
    g_ordinanceFlags |= OrdinanceBit(ORDINANCE_NUCLEAR_FREE);
    UpdateToolAvailability();
    EXPECT_FALSE(Plant(4));
}

TEST_F(ToolAvailability, MilitaryDispatchNeedsABaseWithUnits)
{
    const struct {
        uint8_t status;
        bool dispatch;
    } cases[] = {{MILITARY_NONE, false},     {MILITARY_DECLINED, false}, {MILITARY_ARMY, true},
                 {MILITARY_AIR_FORCE, true}, {MILITARY_NAVY, true},      {MILITARY_MISSILE_SILOS, false}};
    // The status changes without a reset in between, so the silo case also shows that the dispatch
    // bit set for the navy is taken away again.
    for (const auto& c : cases) {
        g_militaryStatus = c.status;
        UpdateToolAvailability();
        EXPECT_EQ(Has(TOOL_REDALERT, 2), c.dispatch) << int(c.status);
    }
}

TEST_F(ToolAvailability, RewardWordIsLeftAlone)
{
    // 0x5 is items 0 and 2. Comparing the low four bits shows that the update neither clears these
    // two nor adds items 1 and 3.
    g_toolAvailable[TOOL_BUILDINGS] = 0x5;
    UpdateToolAvailability();
    EXPECT_EQ(g_toolAvailable[TOOL_BUILDINGS] & 0xF, 0x5);
}

TEST_F(ToolAvailability, CityValueOfRoadsAndStations)
{
    ComputeCityValue();
    EXPECT_EQ(g_cityValue, 0);
    g_buildingCounts[TILE_ROAD_BASE] = 100;
    g_buildingCounts[TILE_POLICE] = 18;
    ComputeCityValue();
    EXPECT_EQ(g_cityValue, 2000);
    struct Case {
        int id;
        int16_t tiles;
        int32_t value;
    };
    // Counts are in tiles, but value is given for whole buildings: 207 covers 16 tiles, so 16
    // tiles are worth 40000 and 15 are worth nothing.
    const Case cases[] = {{198, 1, 4000}, {200, 1, 6600}, {207, 16, 40000}, {207, 15, 0},
                          {254, 32, 400000}, {236, 8, 500}, {246, 3, 750}, {242, 2, 300}};
    for (const Case& c : cases) {
        for (int id = 1; id < 256; ++id)
            g_buildingCounts[id] = 0;
        g_buildingCounts[c.id] = c.tiles;
        ComputeCityValue();
        EXPECT_EQ(g_cityValue, c.value) << c.id;
    }
    // The last case left two tiles of 242 on the books, worth 300; ten subway tiles then lower the
    // value by one each, to 290.
    g_subwayTileCount = 10;
    ComputeCityValue();
    EXPECT_EQ(g_cityValue, 300 - 10);
    g_subwayTileCount = 0;
}

// Starts each test with no base decided. The tests shape the land through altitudes and water
// flags before making the offer, since the kind of base follows from the land found.
class MilitaryBase : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        g_militaryStatus = MILITARY_NONE;
    }
    int MilitaryTiles() const
    {
        int n = 0;
        // The mask strips the other bits kept in the zone byte, and each match adds 1.
        for (int r = 0; r < MAP_SIZE; ++r)
            for (int c = 0; c < MAP_SIZE; ++c)
                n += (g_zoneLayer[r][c] & ZONE_CODE_MASK) == ZONE_MILITARY;
        return n;
    }
    void FloodEverything()
    {
        for (int r = 0; r < MAP_SIZE; ++r)
            for (int c = 0; c < MAP_SIZE; ++c)
                g_tileFlagLayer[r][c] |= TILEFLAG_WATER;
    }
};

TEST_F(MilitaryBase, DecliningTheOfferSetsTheStatus)
{
    // The refusal has to be scripted; the tests that leave the answers alone go on to the site
    // search.
    host.answers = {ANSWER_NO};
    OfferMilitaryBase();
    EXPECT_EQ(g_militaryStatus, MILITARY_DECLINED);
    EXPECT_EQ(MilitaryTiles(), 0);
}

TEST_F(MilitaryBase, FlatDryLandBecomesAnAirForceBase)
{
    OfferMilitaryBase();
    EXPECT_EQ(g_militaryStatus, MILITARY_AIR_FORCE);
    // A base is one 8 x 8 area. Its 64 tiles move from the count of building 0 to
    // g_militaryCounts[0], so both totals have to change together.
    EXPECT_EQ(MilitaryTiles(), 64);
    EXPECT_EQ(g_militaryCounts[0], 64);
    EXPECT_EQ(g_buildingCounts[0], MAP_SIZE * MAP_SIZE - 64);
    ASSERT_EQ(host.Count("message"), 1);
    EXPECT_EQ(host.Of("message")[0].a, 242);
    EXPECT_EQ(host.Count("center"), 1);
}

TEST_F(MilitaryBase, UnevenLandBecomesAnArmyBaseAndRoadsStayCivil)
{
    // Every other row one unit higher: 32 of 64 tiles level with any origin,
    // too few; then raise only a few rows so that at least 40 stay level.
    for (int r = 0; r < MAP_SIZE; ++r)
        for (int c = 0; c < MAP_SIZE; ++c)
            if (r % 8 == 7)
                SetTileAltitude(static_cast<int16_t>(r), static_cast<int16_t>(c), 3);
    // Eight successive rows hold one raised row, so up to 56 of 64 tiles are level: enough for a
    // base, but not the fully flat land of the air force case. The roads run through row 3 of each
    // group of eight, so a site is likely to contain some.
    for (int c = 0; c < MAP_SIZE; c += 3)
        for (int r = 0; r < MAP_SIZE; ++r)
            if (r % 8 == 3)
                SetTileBuilding(static_cast<int16_t>(r), static_cast<int16_t>(c), TILE_ROAD_BASE);
    OfferMilitaryBase();
    EXPECT_EQ(g_militaryStatus, MILITARY_ARMY);
    ASSERT_EQ(host.Count("message"), 1);
    EXPECT_EQ(host.Of("message")[0].a, 241);
    for (int r = 0; r < MAP_SIZE; ++r)
        for (int c = 0; c < MAP_SIZE; ++c)
            if (g_buildingLayer[r][c] == TILE_ROAD_BASE) {
                ASSERT_NE(g_zoneLayer[r][c] & ZONE_CODE_MASK, ZONE_MILITARY);
            }
}

TEST_F(MilitaryBase, NoSiteAnywhereThanksTheMayor)
{
    // With no dry tile left, the search ends in the same status as a refusal; message 411 is what
    // tells the two apart.
    FloodEverything();
    OfferMilitaryBase();
    EXPECT_EQ(g_militaryStatus, MILITARY_DECLINED);
    ASSERT_EQ(host.Count("message"), 1);
    EXPECT_EQ(host.Of("message")[0].a, 411);
    EXPECT_EQ(MilitaryTiles(), 0);
}

TEST_F(MilitaryBase, DryButUnevenLandTriesNoSilos)
{
    // Alternate altitudes column by column: every 8 x 8 area is dry, but only
    // half its tiles are level with its corner.
    for (int r = 0; r < MAP_SIZE; ++r)
        for (int c = 1; c < MAP_SIZE; c += 2)
            SetTileAltitude(static_cast<int16_t>(r), static_cast<int16_t>(c), 3);
    // 32 level tiles fall short of the 40 needed, and the outcome is a declined base, not
    // MILITARY_MISSILE_SILOS.
    OfferMilitaryBase();
    EXPECT_EQ(g_militaryStatus, MILITARY_DECLINED);
    ASSERT_EQ(host.Count("message"), 1);
    EXPECT_EQ(host.Of("message")[0].a, 411);
}

TEST_F(MilitaryBase, SmallDryPatchesGetSixMissileSites)
{
    // Dry 3 x 3 squares in a grid of water channels: every 8 x 8 area holds
    // only 36 dry tiles, so the base search fails and the silo search runs.
    bool found = false;
    // Whether the silo search succeeds depends on the random seed, so seeds are tried until one
    // gives silos. A seed that fails must still end as declined with message 411.
    for (int seed = 1; seed < 400 && !found; ++seed) {
        // World, recorded calls and status are all renewed per seed; otherwise the first message
        // read below could belong to an earlier attempt.
        ResetTestWorld();
        host.calls.clear();
        g_militaryStatus = MILITARY_NONE;
        for (int r = 0; r < MAP_SIZE; ++r)
            for (int c = 0; c < MAP_SIZE; ++c)
                if (r % 4 == 3 || c % 4 == 3)
                    g_tileFlagLayer[r][c] |= TILEFLAG_WATER;
        SetLcgSeed(seed);
        OfferMilitaryBase();
        if (g_militaryStatus != MILITARY_MISSILE_SILOS) {
            ASSERT_EQ(g_militaryStatus, MILITARY_DECLINED);
            ASSERT_EQ(host.Of("message")[0].a, 411);
            continue;
        }
        found = true;
        EXPECT_EQ(host.Of("message")[0].a, 244);
        int tiles = MilitaryTiles();
        // A site is 3 x 3, so the bounds are one site (9 tiles) and six separate sites (54).
        EXPECT_GE(tiles, 9);
        EXPECT_LE(tiles, 54);
        EXPECT_EQ(g_militaryCounts[0], tiles);
        for (int r = 0; r < MAP_SIZE; ++r)
            for (int c = 0; c < MAP_SIZE; ++c)
                if ((g_zoneLayer[r][c] & ZONE_CODE_MASK) == ZONE_MILITARY) {
                    ASSERT_FALSE(g_tileFlagLayer[r][c] & TILEFLAG_WATER);
                }
    }
    EXPECT_TRUE(found);
}

} // namespace
