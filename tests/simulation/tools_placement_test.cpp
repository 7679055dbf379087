// Building placement: the edge, near-homes, marina, hydro, on-ramp and
// connector rules, the footprints in every rotation, the follow-ups and the
// reward bits.
#include "simulation/network_pieces.h"
#include "simulation/passes.h"
#include "simulation/placement.h"
#include "simulation/random.h"
#include "simulation/tool_availability.h"
#include "tests/simulation/tools_fixture.h"

#include <string>

namespace {

// Runs the placement functions on a test world and compares the return value with what they leave
// behind: tile ids, zone and corner bits, flags, funds and the calls recorded by the host. Most
// tests go through PlaceBuilding with a row, column, tool group and item, where 1 means placed and
// 0 refused; footprints, hydro dams, on-ramps and connectors are also called directly. World,
// funds and recorded calls carry over between the cases of a test, so they are set again before a
// case compares them.
class Placement : public ToolsTest {};

// Tries sizes 1 to 4 on both sides of their limits. A single tile may stand on the border, while
// larger buildings must leave the outermost row and column free: size 4 at row 124 covers 123 to
// 126 and fits, at 125 it would reach 127. A refusal sends one message and costs nothing.
TEST_F(Placement, TheMapEdgeRuleDependsOnTheBuildingsSize)
{
    struct Case {
        // The size appears only in the failure text; group and item decide which building is
        // tried.
        int group, item, size;
        int row, col;
        bool placed;
    };
    const Case cases[] = {
        {TOOL_WATER, 1, 1, 0, 0, true},      {TOOL_WATER, 1, 1, 127, 127, true},
        {TOOL_WATER, 2, 2, 0, 50, false},    {TOOL_WATER, 2, 2, 1, 50, true},
        {TOOL_WATER, 2, 2, 125, 50, true},   {TOOL_WATER, 2, 2, 126, 50, false},
        {TOOL_WATER, 2, 2, 50, 126, false},  {TOOL_EDU, 0, 3, 1, 50, false},
        {TOOL_EDU, 0, 3, 2, 50, true},       {TOOL_EDU, 0, 3, 125, 50, true},
        {TOOL_EDU, 0, 3, 126, 50, false},    {TOOL_EDU, 0, 3, 50, 1, false},
        {TOOL_POWER, 2, 4, 124, 50, true},   {TOOL_POWER, 2, 4, 125, 50, false},
        {TOOL_POWER, 2, 4, 50, 124, true},   {TOOL_POWER, 2, 4, 2, 2, true},
    };
    for (const Case& c : cases) {
        ResetTestWorld();
        host.calls.clear();
        g_cityFunds = 100000;
        EXPECT_EQ(PlaceBuilding(static_cast<int16_t>(c.row), static_cast<int16_t>(c.col), c.group, c.item), c.placed ? 1 : 0)
            << "size " << c.size << " at " << c.row << "," << c.col;
        EXPECT_EQ(host.Count("message"), c.placed ? 0 : 1) << "size " << c.size << " at " << c.row << "," << c.col;
        if (!c.placed) {
            EXPECT_EQ(host.Of("message")[0].a, MSG_EDGE_OF_MAP);
        }
        EXPECT_EQ(g_cityFunds, 100000 - (c.placed ? g_toolCosts[c.group][c.item] : 0));
        ExpectCountsAreRight();
    }
}

// Compares every tile of a 10 by 10 square around the site, so a tile written outside the
// footprint is noticed as well as one left out. The corner bits must follow the map rotation.
TEST_F(Placement, FootprintsOfEverySizeInEveryRotation)
{
    struct Building {
        uint8_t id;
        int size;
    };
    const Building buildings[] = {{200, 1}, {235, 2}, {214, 3}, {207, 4}};
    for (int rotation = 0; rotation < 4; ++rotation) {
        for (const Building& b : buildings) {
            ResetTestWorld();
            g_mapRotation = static_cast<int16_t>(rotation);
            ASSERT_EQ(PlaceFootprint(40, 40, b.id, b.size), 1);
            // Sizes 1 and 2 start at the given tile, while 3 and 4 start one row and one column
            // before it. Size 4 at (40, 40) therefore covers 39 to 42.
            int r0 = b.size >= 3 ? 39 : 40, c0 = r0;
            // The four entries are used in the order first row and first column, last row and
            // first column, last row and last column, first row and last column.
            const int16_t* k = g_footprintCornerBits[rotation];
            for (int r = 36; r < 46; ++r) {
                for (int c = 36; c < 46; ++c) {
                    bool inside = r >= r0 && r < r0 + b.size && c >= c0 && c < c0 + b.size;
                    EXPECT_EQ(Tile(r, c), inside ? b.id : 0) << int(b.id) << " rot " << rotation << " " << r << "," << c;
                    // Tiles inside the footprint that are no corner, such as the middle of a 3 by
                    // 3 building, must carry no corner bits. A single tile is all four corners at
                    // once, hence 0xF0.
                    int corner = 0;
                    int last = b.size - 1;
                    if (!inside)
                        corner = 0;
                    else if (b.size == 1)
                        corner = 0xF0;
                    else if (r == r0 && c == c0)
                        corner = k[0];
                    else if (r == r0 + last && c == c0)
                        corner = k[1];
                    else if (r == r0 + last && c == c0 + last)
                        corner = k[2];
                    else if (r == r0 && c == c0 + last)
                        corner = k[3];
                    EXPECT_EQ(g_zoneLayer[r][c] & ZONE_CORNER_MASK, corner) << int(b.id) << " rot " << rotation;
                }
            }
            ExpectCountsAreRight();
        }
    }
}

// Varies one tile, (40, 41), of a 2 by 2 footprint placed at (40, 40); a single bad tile must
// refuse the whole building.
TEST_F(Placement, TheFootprintNeedsFlatDryFreeLandInsideTheMap)
{
    struct Case {
        const char* what;
        uint8_t id;     // at (40, 41)
        uint8_t terrain;
        bool water;
        uint8_t zone;
        bool placed;
    };
    const Case cases[] = {
        {"clear land", 0, 0, false, 0, true},   {"rubble", 3, 0, false, 0, true},
        {"trees", 11, 0, false, 0, true},       {"power lines", 20, 0, false, 0, true},
        {"waste", 5, 0, false, 0, false},       {"a park", 13, 0, false, 0, false},
        {"a road", 29, 0, false, 0, false},     {"a slope", 0, 3, false, 0, false},
        {"water", 0, 0, true, 0, false},        {"a military zone", 0, 0, false, ZONE_MILITARY, false},
        {"a zone", 0, 0, false, ZONE_LIGHT_RES, true},
    };
    for (const Case& c : cases) {
        ResetTestWorld();
        SetTileZone(40, 41, c.zone);
        SetTile(40, 41, c.id);
        g_terrainLayer[40][41] = c.terrain;
        if (c.water)
            g_tileFlagLayer[40][41] |= TILEFLAG_WATER;
        // The tile was set up by hand, so buildings are counted again here; the check at the end
        // then measures what the placement changed.
        CountBuildings();
        EXPECT_EQ(PlaceFootprint(40, 40, TILE_WATER_TOWER, 2), c.placed ? 1 : 0) << c.what;
        if (c.placed) {
            // An ordinary zone does not block the building but is wiped from the tiles it takes; a
            // military zone does block it.
            EXPECT_EQ(Zone(40, 41), 0) << c.what;
            EXPECT_TRUE(TestTileFlags(40, 41, TILEFLAG_CONDUCTS)) << c.what;
        }
        ExpectCountsAreRight();
    }
}

// The line with id 14 blocks the park, although a water tower may replace power lines. The free
// tile beside it accepts the park, which gets pipes but does not conduct.
TEST_F(Placement, ASmallParkWillNotReplacePowerLinesAndCarriesNoPower)
{
    SetTile(10, 10, 14);
    EXPECT_EQ(PlaceBuilding(10, 10, TOOL_REC, 0), 0);
    EXPECT_EQ(PlaceBuilding(10, 11, TOOL_REC, 0), 1);
    EXPECT_EQ(Tile(10, 11), TILE_PARK);
    EXPECT_FALSE(TestTileFlags(10, 11, TILEFLAG_CONDUCTS));
    EXPECT_TRUE(TestTileFlags(10, 11, TILEFLAG_PIPED));
}

// The rule holds for certain items only: the last two cases are placed although 300 homes are
// near. Homes are laid in rows of twenty from (42, 45), so 200 of them fill rows 42 to 51.
TEST_F(Placement, PollutingBuildingsAreRefusedNearManyHomes)
{
    struct Case {
        int group, item;
        int homes; // residential tiles in the square around the site
        bool placed;
    };
    const Case cases[] = {
        {TOOL_POWER, 2, 0, true},  {TOOL_POWER, 4, 0, true},  {TOOL_EM, 3, 0, true},
        {TOOL_POWER, 2, 200, false}, {TOOL_POWER, 5, 250, false}, {TOOL_POWER, 6, 200, false},
        {TOOL_EM, 3, 300, false},  {TOOL_WATER, 3, 200, false}, {TOOL_EM, 0, 300, true},
        {TOOL_POWER, 8, 300, true},
    };
    // The same result is required under three random seeds, so the home counts must give a clear
    // answer for each of them.
    for (int seed = 1; seed <= 3; ++seed) {
        for (const Case& c : cases) {
            ResetTestWorld();
            host.calls.clear();
            // Seeding inside the inner loop keeps a case independent of how many random numbers
            // the earlier ones used.
            SetRandomSeed(static_cast<uint32_t>(seed * 7919));
            g_cityFunds = 100000;
            // Homes in the rows above the site, within eight tiles.
            for (int i = 0; i < c.homes; ++i)
                SetTileZone(static_cast<int16_t>(42 + i / 20), static_cast<int16_t>(45 + i % 20), ZONE_DENSE_RES);
            bool placed = PlaceBuilding(50, 50, c.group, c.item) == 1;
            EXPECT_EQ(placed, c.placed) << c.group << "/" << c.item << " homes " << c.homes;
            // A refusal has a fixed set of effects: the loop is stopped once, the protest sound is
            // the only sound, one picture carries the message, and the funds stay whole.
            if (!c.placed) {
                EXPECT_EQ(host.Count("stopLoop"), 1);
                EXPECT_EQ(Sounds(), std::vector<int>{SOUND_PROTEST});
                ASSERT_EQ(host.Count("picture"), 1);
                EXPECT_EQ(host.Of("picture")[0].a, PICTURE_PROTEST);
                EXPECT_EQ(host.Of("picture")[0].b, MSG_CITIZENS_URGE);
                EXPECT_EQ(g_cityFunds, 100000);
            }
        }
    }
}

// The 3 by 3 site needs both water and land. With one or two water columns it has both; with none
// it is all land and with three all water, and each of those is refused with one message.
TEST_F(Placement, AMarinaMustStraddleTheShore)
{
    struct Case {
        int waterColumns; // of the three columns 49-51, from the left
        bool placed;
    };
    const Case cases[] = {{0, false}, {1, true}, {2, true}, {3, false}};
    for (const Case& c : cases) {
        ResetTestWorld();
        host.calls.clear();
        for (int r = 49; r <= 51; ++r)
            for (int col = 49; col < 49 + c.waterColumns; ++col)
                SetWater(r, col, 48);
        EXPECT_EQ(PlaceBuilding(50, 50, TOOL_REC, 4), c.placed ? 1 : 0) << c.waterColumns;
        EXPECT_EQ(host.Count("message"), c.placed ? 0 : 1);
        if (!c.placed) {
            EXPECT_EQ(host.Of("message")[0].a, MSG_MARINA_SHORE);
        }
    }
}

// Unlike a refusal at the map edge, a lack of money makes no host call at all. An item without a
// price passes even with zero funds.
TEST_F(Placement, TooLittleMoneyRefusesSilentlyButFreeBuildingsNeedNone)
{
    g_cityFunds = 3999;
    EXPECT_EQ(PlaceBuilding(50, 50, TOOL_POWER, 2), 0);
    EXPECT_EQ(host.calls.size(), 0u);
    g_cityFunds = 0;
    EXPECT_EQ(PlaceBuilding(50, 50, TOOL_BUILDINGS, 0), 1); // the Mayor's House is free
    EXPECT_EQ(PlaceBuilding(60, 60, TOOL_POWER, 1), 0);     // the chooser item has no building
}

// The first part checks that certain buildings raise the base value of their budget row by exactly
// one; the second checks single buildings for flags, underground pieces and host calls.
TEST_F(Placement, FollowUpsOfParticularBuildings)
{
    struct Case {
        int group, item;
        int budgetRow; // -1: none
    };
    const Case cases[] = {{TOOL_EM, 2, BUDGET_HEALTH}, {TOOL_EM, 0, BUDGET_POLICE}, {TOOL_EM, 1, BUDGET_FIRE},
                          {TOOL_EDU, 0, BUDGET_SCHOOLS}, {TOOL_EDU, 1, BUDGET_COLLEGES}, {TOOL_EDU, 3, -1}};
    for (const Case& c : cases) {
        ResetTestWorld();
        // The value is read after the reset and before placing, so only the growth is compared.
        // The row is tested first because -1 must not be used as an index.
        int32_t before = c.budgetRow >= 0 ? g_budget->row[c.budgetRow].v[BUDGET_BASE] : 0;
        ASSERT_EQ(PlaceBuilding(50, 50, c.group, c.item), 1);
        if (c.budgetRow >= 0) {
            EXPECT_EQ(g_budget->row[c.budgetRow].v[BUDGET_BASE], before + 1) << c.group << "/" << c.item;
        }
    }
    ResetTestWorld();
    ASSERT_EQ(PlaceBuilding(20, 20, TOOL_BUILDINGS, 2), 1); // statue
    EXPECT_FALSE(TestTileFlags(20, 20, TILEFLAG_CONDUCTS));
    ASSERT_EQ(PlaceBuilding(30, 30, TOOL_WATER, 1), 1); // pump
    // This is the lone pipe piece, 16 + 14, laid beneath the pump.
    EXPECT_EQ(Under(30, 30), 30);
    ASSERT_EQ(PlaceBuilding(40, 40, TOOL_RR, 3), 1); // subway station
    // The station gets the connector piece underground and, unlike the small park, no pipes.
    EXPECT_EQ(Under(40, 40), UNDERGROUND_UNDER_CONNECTOR);
    EXPECT_FALSE(TestTileFlags(40, 40, TILEFLAG_PIPED));
    // Earlier placements may have made host calls, so the record is emptied to count those of the
    // stadium alone.
    host.calls.clear();
    ASSERT_EQ(PlaceBuilding(60, 60, TOOL_REC, 3), 1); // stadium with its record
    ASSERT_NE(g_labelLayer[60][60], 0);
    EXPECT_EQ(host.Count("teamName"), 1);
    EXPECT_EQ(host.Count("messageBar"), 1);
}

// The plant covers columns 19 to 22, so the line starts right beside it at 23. The school covers
// columns 29 to 31 and replaces the last two line pieces, leaving 28 as the end of the line.
TEST_F(Placement, ABuildingOverPowerLinesReplacesThemAndIsPoweredAtOnce)
{
    // A coal plant, then a line from it, then a school over the line's end.
    ASSERT_EQ(PlaceBuilding(20, 20, TOOL_POWER, 2), 1);
    for (int c = 23; c <= 30; ++c)
        PlacePowerLinePiece(20, static_cast<int16_t>(c));
    ASSERT_EQ(PlaceBuilding(20, 30, TOOL_EDU, 0), 1);
    EXPECT_EQ(Tile(20, 30), TILE_SCHOOL);
    EXPECT_EQ(Tile(20, 28), 14);
    EXPECT_TRUE(TestTileFlags(20, 30, TILEFLAG_CONDUCTS));
    // This is the school's corner away from the line. The test runs no power pass itself, so the
    // flag must come from the placement and reach across the footprint.
    EXPECT_TRUE(TestTileFlags(21, 31, TILEFLAG_POWERED));
}

// Only terrain 46 and 62 of the values tried accept a dam. One higher side along the row gives 199
// and one along the column 198, but two opposite sides give the other id: mask 5 gives 198, mask
// 10 gives 199. An odd rotation swaps the ids, so mask 2 changes from 198 to 199.
TEST_F(Placement, HydroDamsGoOnWaterfallsFacingTheHigherLand)
{
    struct Case {
        uint8_t terrain;
        int higher; // mask of higher neighbours: 1 column - 1, 2 row + 1, 4 column + 1, 8 row - 1
        int rotation;
        int result;
        uint8_t id;
    };
    const Case cases[] = {
        {46, 0, 0, 1, 199}, {62, 1, 0, 1, 199}, {46, 2, 0, 1, 198}, {46, 4, 0, 1, 199}, {46, 8, 0, 1, 198},
        {46, 5, 0, 1, 198}, {46, 10, 0, 1, 199}, {46, 2, 1, 1, 199}, {46, 4, 3, 1, 198}, {45, 0, 0, 0, 0},
        {0, 0, 0, 0, 0},
    };
    // Entry d matches bit 1 << d of the higher mask.
    constexpr int dr[4] = {0, 1, 0, -1}, dc[4] = {-1, 0, 1, 0};
    for (const Case& c : cases) {
        ResetTestWorld();
        host.calls.clear();
        g_cityFunds = 1000;
        g_mapRotation = static_cast<int16_t>(c.rotation);
        g_terrainLayer[30][30] = c.terrain;
        for (int d = 0; d < 4; ++d)
            if (c.higher & (1 << d))
                SetAltitude(30 + dr[d], 30 + dc[d], 5);
        EXPECT_EQ(PlaceHydroDam(30, 30), c.result) << int(c.terrain) << " mask " << c.higher;
        EXPECT_EQ(Tile(30, 30), c.id) << int(c.terrain) << " mask " << c.higher << " rot " << c.rotation;
        // A dam takes 400 from the 1000; a refused one takes nothing.
        EXPECT_EQ(g_cityFunds, c.result ? 600 : 1000);
        if (!c.result) {
            EXPECT_EQ(host.Of("message").at(0).a, MSG_HYDRO_WATERFALL);
        } else {
            EXPECT_TRUE(TestTileFlags(30, 30, TILEFLAG_CONDUCTS));
        }
    }
}

// The road must lie at a right angle to the highway; on the opposite side it is refused. Each of
// the four ramp ids serves two layouts, and the rotated flag, set when the road lies to the left
// or right, tells them apart: 94 is both highway above with road left, and highway left with road
// above.
TEST_F(Placement, OnRampsJoinAHighwayToARoadBesideIt)
{
    struct Case {
        const char* what;
        int highway;  // sides holding highway pieces (mask)
        int road;     // sides holding roads
        uint8_t ramp; // 0 = refused
        // The value -1 goes with a refused ramp, where the side is not looked up.
        int roadSide; // the side whose road becomes 43
        bool rotated;
    };
    const Case cases[] = {
        {"highway above, road left", 8, 1, 94, 0, true},
        {"highway below, road left", 2, 1, 95, 0, true},
        {"highway left, road below", 1, 2, 93, 1, false},
        {"highway right, road below", 4, 2, 96, 1, false},
        {"highway below, road right", 2, 4, 96, 2, true},
        {"highway above, road right", 8, 4, 93, 2, true},
        {"highway left, road above", 1, 8, 94, 3, false},
        {"highway right, road above", 4, 8, 95, 3, false},
        {"highway left, road right", 1, 4, 0, -1, false},
        {"no highway", 0, 15, 0, -1, false},
        {"highway, no road", 8, 0, 0, -1, false},
    };
    constexpr int dr[4] = {0, 1, 0, -1}, dc[4] = {-1, 0, 1, 0};
    for (const Case& c : cases) {
        ResetTestWorld();
        g_cityFunds = 100;
        for (int d = 0; d < 4; ++d) {
            if (c.highway & (1 << d))
                SetTile(50 + dr[d], 50 + dc[d], 73);
            else if (c.road & (1 << d))
                SetTile(50 + dr[d], 50 + dc[d], 29);
        }
        EXPECT_EQ(PlaceOnRamp(50, 50), c.ramp ? 1 : 0) << c.what;
        // A refused ramp has the value 0, which is also the id of the untouched tile, so one
        // comparison serves both outcomes.
        EXPECT_EQ(Tile(50, 50), c.ramp) << c.what;
        // A ramp costs 25, taken only when it is placed.
        EXPECT_EQ(g_cityFunds, c.ramp ? 75 : 100) << c.what;
        if (c.ramp) {
            EXPECT_EQ(Tile(50 + dr[c.roadSide], 50 + dc[c.roadSide]), 43) << c.what;
            EXPECT_EQ(TestTileFlags(50, 50, TILEFLAG_ROTATED) != 0, c.rotated) << c.what;
        }
    }
}

// With rail present the id is 108 plus the index of the rail side. With only a subway it faces the
// opposite way: side 3 gives 108 + (3 + 2) % 4 = 109. Rail wins when both are there, as "rail
// left" shows with 111 where the subway alone would give 109.
TEST_F(Placement, TheSubwayToRailConnectorFacesTheRailOrTheSubwayAndIsFree)
{
    struct Case {
        const char* what;
        int railSide;   // index in the order row + 1, column + 1, row - 1, column - 1; -1 none
        int subwaySide;
        int result;
        uint8_t id;
    };
    const Case cases[] = {
        {"rail below", 0, -1, 1, 108},        {"rail right", 1, -1, 1, 109},
        {"rail above", 2, -1, 1, 110},        {"rail left", 3, 3, 1, 111},
        {"subway below", -1, 0, 1, 110},      {"subway left", -1, 3, 1, 109},
        {"nothing", -1, -1, 0, 0},
    };
    // The sides start at row + 1 here, not at column - 1 as in the dam and ramp tests, because the
    // expected ids count up in this order.
    constexpr int dr[4] = {1, 0, -1, 0}, dc[4] = {0, 1, 0, -1};
    for (const Case& c : cases) {
        ResetTestWorld();
        if (c.railSide >= 0)
            SetTile(50 + dr[c.railSide], 50 + dc[c.railSide], 44);
        if (c.subwaySide >= 0)
            SetTileUnderground(static_cast<int16_t>(50 + dr[c.subwaySide]), static_cast<int16_t>(50 + dc[c.subwaySide]), 1);
        g_cityFunds = 1000;
        EXPECT_EQ(PlaceSubwayRailConnector(50, 50), c.result) << c.what;
        EXPECT_EQ(Tile(50, 50), c.id) << c.what;
        EXPECT_EQ(g_cityFunds, 1000) << c.what; // the shown price is never charged
        if (c.result) {
            EXPECT_EQ(Under(50, 50), UNDERGROUND_UNDER_CONNECTOR) << c.what;
        }
    }
}

// The first argument is the item's bit number and the second sets or clears it: clearing bit 1
// turns 0x0F into 0x0D. Clearing also calls toolButton once, while granting the item again does
// not.
TEST_F(Placement, RewardBitsAreClearedOnPlacementAndGrantedAgain)
{
    g_toolAvailable[TOOL_BUILDINGS] = 0x0F;
    SetRewardAvailable(1, 0);
    EXPECT_EQ(g_toolAvailable[TOOL_BUILDINGS], 0x0D);
    ASSERT_EQ(host.Count("toolButton"), 1);
    EXPECT_EQ(host.Of("toolButton")[0].a, 21);
    EXPECT_EQ(host.Count("updateTools"), 2);
    host.calls.clear();
    SetRewardAvailable(1, 1);
    EXPECT_EQ(g_toolAvailable[TOOL_BUILDINGS], 0x0F);
    EXPECT_EQ(host.Count("toolButton"), 0);
    // The arcologies need the milestone and an invented type.
    struct Case {
        int16_t milestone, types;
        bool granted;
    };
    // Each condition fails once by itself: level 5 with a type, then level 6 without one. Only
    // both together set bit 4, which is 0x10.
    const Case cases[] = {{5, 4, false}, {6, 0, false}, {6, 1, true}};
    for (const Case& c : cases) {
        // The bits start from zero in each case, so a grant from one case cannot show up in the
        // next.
        g_toolAvailable[TOOL_BUILDINGS] = 0;
        g_milestoneLevel = c.milestone;
        g_arcologyTypes = c.types;
        SetRewardAvailable(4, 1);
        EXPECT_EQ(g_toolAvailable[TOOL_BUILDINGS] == 0x10, c.granted) << c.milestone << "/" << c.types;
    }
}

} // namespace
