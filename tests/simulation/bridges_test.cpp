// Bridges: the types offered by span, the deck of each type, the prices, the
// direction chosen from the view, and the engineers' refusals.
#include "platform/core/strings.h"
#include "simulation/bridges.h"
#include "simulation/highways.h"
#include "simulation/line_drag.h"
#include "tests/simulation/tools_fixture.h"

#include <string>
#include <vector>

namespace {

// Lays straight stretches of water, scripts the answer of the bridge chooser through
// host.bridgeChoices, and reads the finished bridge back from the tile, terrain and flag layers.
// Spans count both shore tiles, so a span of 5 from column 10 covers columns 10 to 14 and has its
// deck on 11 to 13.
class BridgesTest : public ToolsTest {
protected:
    // Water along row `row` from column `col` for `span` tiles (the first a
    // shore tile offering column + 1), land at altitude 2 around, the water's
    // land at 1.
    void River(int row, int col, int span, uint8_t shoreCode = 34)
    {
        for (int r = row - 2; r <= row + 2; ++r)
            for (int c = col; c < col + span; ++c) {
                SetWater(r, c, 16);
                SetAltitude(r, c, 1);
            }
        // Set after the loop, because the loop lays water on this tile too.
        g_terrainLayer[row][col] = shoreCode;
    }
    std::vector<uint8_t> Row(int row, int from, int to) const
    {
        std::vector<uint8_t> ids;
        for (int c = from; c <= to; ++c)
            ids.push_back(Tile(row, c));
        return ids;
    }
    // A fresh world for the next case of a table.
    void Fresh()
    {
        FreshCity();
        // An answer left over from one case would otherwise be given to the chooser of the next.
        host.bridgeChoices.clear();
    }
    std::u16string LastText() const { return host.texts.empty() ? u"" : host.texts.back(); }
    // A report is the common heading followed directly by the reason, so the whole text shown is
    // compared.
    static std::u16string Report(int id) { return LoadString(MSG_ENGINEERS_REPORT) + LoadString(id); }
};

TEST_F(BridgesTest, TheChooserOffersTheRoadTypesThatSuitTheSpan)
{
    struct Case {
        int span;
        // A bit mask with bit n standing for type n: 12 is 4 + 8, 28 is 4 + 8 + 16. The type of
        // bit 3 is gone again at span 12, which leaves 4 + 16 = 20.
        int offered;
    } cases[] = {{2, 4}, {4, 4}, {5, 12}, {6, 12}, {7, 28}, {11, 28}, {12, 20}};
    for (const Case& k : cases) {
        Fresh();
        River(20, 10, k.span);
        // -1 cancels the chooser, so the types on offer can be read without anything being built.
        host.bridgeChoices = {-1};
        EXPECT_EQ(Use(TOOL_ROADS, 0, 20, 10), 0);
        auto shown = host.Of("bridgeChooser");
        ASSERT_EQ(shown.size(), 1u) << k.span;
        EXPECT_EQ(shown[0].a, k.span);
        EXPECT_EQ(shown[0].b, k.offered) << "span " << k.span;
        EXPECT_EQ(g_cityFunds, 100000) << "a cancelled chooser costs nothing";
        EXPECT_EQ(Tile(20, 10), 0);
    }
}

TEST_F(BridgesTest, EachTypeLaysItsDeckAndCostsItsPricePerTile)
{
    struct Case {
        int group, item, type, span;
        std::vector<uint8_t> deck;
        // The price of the whole bridge, both ramps included: 675 for a span of 9 is 75 per tile,
        // 125 for a span of 5 is 25.
        int32_t price;
    } cases[] = {
        {TOOL_POWER, 0, BRIDGE_RAISED_WIRES, 4, {92, 92}, 40},
        {TOOL_RR, 0, BRIDGE_RAIL, 9, {90, 91, 91, 90, 91, 91, 90}, 675},
        {TOOL_ROADS, 0, BRIDGE_CAUSEWAY, 5, {87, 87, 87}, 125},
        {TOOL_ROADS, 0, BRIDGE_RAISING, 8, {87, 86, 88, 88, 86, 87}, 400},
        // Direction 2: the cable pieces run 85 down to 81.
        {TOOL_ROADS, 0, BRIDGE_SUSPENSION, 9, {87, 85, 84, 83, 82, 81, 87}, 675},
        {TOOL_ROADS, 0, BRIDGE_CAUSEWAY, 2, {}, 50},
    };
    for (const Case& k : cases) {
        Fresh();
        River(20, 10, k.span);
        host.bridgeChoices = {k.type};
        ASSERT_EQ(Use(k.group, k.item, 20, 10), 1) << "type " << k.type;
        EXPECT_EQ(g_cityFunds, 100000 - k.price) << "type " << k.type;
        if (!k.deck.empty()) {
            // The deck leaves out the two ramps, so it has span - 2 pieces. A span of 2 is ramps
            // only and has no deck to compare.
            EXPECT_EQ(Row(20, 11, 10 + k.span - 2), k.deck) << "type " << k.type;
        }
        // Both ramps: one higher than the water's land, sloped towards the
        // bridge, dry, and holding the family's piece.
        for (int c : {10, 10 + k.span - 1}) {
            EXPECT_EQ(LandAltitude(g_altitudeLayer[20][c]), 2) << c;
            EXPECT_FALSE(g_tileFlagLayer[20][c] & TILEFLAG_WATER) << c;
            uint8_t id = Tile(20, c);
            if (k.type == BRIDGE_RAISED_WIRES)
                EXPECT_TRUE(id >= 14 && id <= 28) << int(id);
            else if (k.type == BRIDGE_RAIL)
                EXPECT_TRUE(id >= 44 && id <= 62) << int(id);
            else
                EXPECT_TRUE(id >= 29 && id <= 43) << int(id);
        }
        // The two ends slope in opposite ways, 4 at the start and 2 at the far end; along a column
        // the codes are 3 and 1.
        EXPECT_EQ(g_terrainLayer[20][10], 4);
        EXPECT_EQ(g_terrainLayer[20][10 + k.span - 1], 2);
        for (int c = 11; c <= 10 + k.span - 2; ++c) {
            EXPECT_FALSE(g_tileFlagLayer[20][c] & TILEFLAG_ROTATED) << "a bridge along a row";
            // Only the raised wires carry power across, so the flag must be set on their deck and
            // clear on that of the other types.
            EXPECT_EQ((g_tileFlagLayer[20][c] & TILEFLAG_CONDUCTS) != 0, k.type == BRIDGE_RAISED_WIRES);
        }
    }
}

TEST_F(BridgesTest, ASuspensionBridgeTowardsColumnMinusOneRunsItsCablesUpwards)
{
    // Water from column 10 to 18; the shore tile at 18 offers column - 1.
    River(20, 10, 9, 0);
    // River marks its first tile as the shore, but this bridge starts at the other end; so column
    // 10 becomes plain water and column 18 gets the shore code.
    g_terrainLayer[20][10] = 16;
    g_terrainLayer[20][18] = 36;
    host.bridgeChoices = {BRIDGE_SUSPENSION};
    ASSERT_EQ(Use(TOOL_ROADS, 0, 20, 18), 1);
    // Built from column 18 downwards, the cable pieces are laid as 81 to 85. Read from left to
    // right, the deck looks the same as one built the other way.
    EXPECT_EQ(Row(20, 11, 17), (std::vector<uint8_t>{87, 85, 84, 83, 82, 81, 87}));
}

TEST_F(BridgesTest, ABridgeAlongAColumnCarriesTheOrientationFlag)
{
    for (int r = 20; r < 26; ++r) {
        SetWater(r, 10, 16);
        SetAltitude(r, 10, 1);
    }
    g_terrainLayer[20][10] = 33; // offers row + 1
    // No answer is scripted here, and the bridge comes out as a causeway, piece 87 on the whole
    // deck.
    ASSERT_EQ(Use(TOOL_ROADS, 0, 20, 10), 1);
    for (int r = 21; r <= 24; ++r) {
        EXPECT_EQ(Tile(r, 10), 87);
        // Bridges along a row and along a column use the same piece ids; this flag alone tells
        // them apart.
        EXPECT_TRUE(g_tileFlagLayer[r][10] & TILEFLAG_ROTATED);
    }
    EXPECT_EQ(g_terrainLayer[20][10], 3);
    EXPECT_EQ(g_terrainLayer[25][10], 1);
}

TEST_F(BridgesTest, TheViewDirectionComesFirstThenTheOppositeThenTheSides)
{
    // A pond from (20, 10) to (26, 16); its corner offers row + 1 and column + 1.
    struct Case {
        int rotation;
        bool alongRow;
    } cases[] = {{0, true}, {1, false}, {2, true}, {3, false}};
    for (const Case& k : cases) {
        Fresh();
        for (int r = 20; r <= 26; ++r)
            for (int c = 10; c <= 16; ++c) {
                SetWater(r, c, 16);
                SetAltitude(r, c, 1);
            }
        g_terrainLayer[20][10] = 32 + 5;
        g_mapRotation = static_cast<int16_t>(k.rotation);
        ASSERT_EQ(Use(TOOL_ROADS, 0, 20, 10), 1) << k.rotation;
        // Tile (20, 12) lies on the deck of the bridge along the row, (22, 10) on that of the one
        // along the column. Comparing with the flag checks that one is there and the other is not.
        EXPECT_EQ(Tile(20, 12) == 87, k.alongRow) << k.rotation;
        EXPECT_EQ(Tile(22, 10) == 87, !k.alongRow) << k.rotation;
    }
}

TEST_F(BridgesTest, RefusalsShowTheEngineersReportAndChangeNothing)
{
    struct Case {
        const char* what;
        int reportId; // 0: refused silently
    };
    const Case cases[] = {
        {"far shore off the map", MSG_NEEDS_OPPOSITE_SHORE},
        {"a span of one tile", MSG_NEEDS_OPPOSITE_SHORE},
        {"another crossing in the way", MSG_BLOCKED_BY_CROSSING},
        {"too little money", MSG_COSTS_EXCEED_FUNDS},
        {"a water tile that is no shore", 0},
    };
    for (const Case& k : cases) {
        Fresh();
        std::string what = k.what;
        if (what == "far shore off the map") {
            // The water runs from column 120 to 127, the last one, so there is no land beyond it.
            River(20, 120, 8);
        } else if (what == "a span of one tile") {
            River(20, 10, 1);
        } else if (what == "another crossing in the way") {
            River(20, 10, 6);
            SetTile(20, 13, 87);
        } else if (what == "too little money") {
            River(20, 10, 6);
            // One less than the cheapest bridge costs here: 6 tiles at 25 make 150.
            g_cityFunds = 149;
        } else {
            River(20, 10, 6, 16);
        }
        int tapCol = what == "far shore off the map" ? 120 : 10;
        int32_t funds = g_cityFunds;
        // Taken after the case is set up, and wide enough to cover both tap columns, so any piece
        // left behind by a refused bridge shows up.
        std::vector<uint8_t> before = Row(20, 8, 127);
        EXPECT_EQ(Use(TOOL_ROADS, 0, 20, tapCol), 0) << what;
        EXPECT_EQ(g_cityFunds, funds) << what;
        EXPECT_EQ(Row(20, 8, 127), before) << what;
        // Even a silent refusal is checked: no text at all may have been shown.
        if (k.reportId)
            EXPECT_EQ(LastText(), Report(k.reportId)) << what;
        else
            EXPECT_TRUE(host.texts.empty()) << what;
    }
}

TEST_F(BridgesTest, ALineEndingAtTheShoreBuildsOnWithOnlyTheFundsReportShown)
{
    River(20, 10, 6);
    // A road dragged from column 4 to the shore goes on as a bridge.
    ASSERT_EQ(Use(TOOL_ROADS, 0, 20, 4, 20, 9), 1);
    EXPECT_EQ(Row(20, 11, 14), (std::vector<uint8_t>{87, 87, 87, 87}));
    // Six road tiles on columns 4 to 9 at 10 each, then six causeway tiles on columns 10 to 15 at
    // 25 each: 60 + 150 = 210.
    EXPECT_EQ(g_cityFunds, 100000 - 6 * 10 - 6 * 25);

    // Facing water whose far shore is off the map, the line is built alone
    // and nothing is said.
    Fresh();
    host.texts.clear();
    River(30, 120, 8);
    ASSERT_EQ(Use(TOOL_ROADS, 0, 30, 114, 30, 119), 1);
    EXPECT_TRUE(host.texts.empty());
    // The shore tile stays empty, so the road really stops on land at column 119.
    EXPECT_EQ(Tile(30, 120), 0);

    // Too little money for the bridge is reported even then.
    Fresh();
    River(20, 10, 6);
    // Enough for the road, which costs 60, but the 40 left do not pay for a bridge of 150. The
    // drag still returns 1, because the road itself is built.
    g_cityFunds = 100;
    ASSERT_EQ(Use(TOOL_ROADS, 0, 20, 4, 20, 9), 1);
    EXPECT_EQ(LastText(), Report(MSG_COSTS_EXCEED_FUNDS));
    EXPECT_EQ(Tile(20, 10), 0);
}

// ---- Highway bridges ------------------------------------------------------------

class HighwayBridgesTest : public BridgesTest {
protected:
    // A channel of water over columns 11-15 (rows 18-23), so that the block
    // at (20, 10) is half land, half water and the land goes on at column 16.
    void Channel(int lastWaterCol = 15)
    {
        for (int r = 18; r <= 23; ++r)
            for (int c = 11; c <= lastWaterCol; ++c) {
                SetWater(r, c, 16);
                SetAltitude(r, c, 1);
            }
    }
};

TEST_F(HighwayBridgesTest, AHiwayCrossesBlockByBlockToTheFlatShore)
{
    Channel();
    // The tap on column 11 belongs to the block of columns 10 and 11, since highway blocks are two
    // tiles wide and start on even columns.
    ASSERT_EQ(Use(TOOL_ROADS, 1, 20, 11), 1);
    auto shown = host.Of("bridgeChooser");
    ASSERT_EQ(shown.size(), 1u);
    // Highway spans are counted in blocks, not tiles: columns 10-11, 12-13 and 14-15 make three.
    EXPECT_EQ(shown[0].a, 3);
    EXPECT_EQ(shown[0].b, (1 << BRIDGE_HIWAY) | (1 << BRIDGE_REINFORCED));
    EXPECT_EQ(g_cityFunds, 100000 - 3 * 200);
    for (int c = 10; c <= 15; ++c)
        for (int r = 20; r <= 21; ++r)
            EXPECT_EQ(Tile(r, c), 73) << r << "," << c;
    // The far bank at column 16 is land already and gets no bridge piece.
    EXPECT_EQ(Tile(20, 16), 0);
}

TEST_F(HighwayBridgesTest, AReinforcedBridgeRampsItsApproaches)
{
    Channel();
    host.bridgeChoices = {BRIDGE_REINFORCED};
    ASSERT_EQ(Use(TOOL_ROADS, 1, 20, 11), 1);
    EXPECT_EQ(g_cityFunds, 100000 - 3 * 300);
    // Blocks 0, 1, 2 from the start: 107, 106, 107; both approaches become
    // ramps rising towards the bridge (type 7 towards column + 1 behind it,
    // type 5 towards column - 1 beyond it).
    EXPECT_EQ(Tile(20, 10), 107);
    EXPECT_EQ(Tile(20, 12), 106);
    EXPECT_EQ(Tile(20, 14), 107);
    // The ramps lie on the blocks just outside the bridge, which starts at column 10 and ends at
    // 15: one begins at column 8, the other at 16. The price above covers only the three blocks of
    // the bridge.
    EXPECT_EQ(Tile(20, 8), HIGHWAY_SHAPED_ID_BASE + 7);
    EXPECT_EQ(Tile(20, 16), HIGHWAY_SHAPED_ID_BASE + 5);
    EXPECT_EQ(GetHighwayPieceClass(20, 12), 15);
}

TEST_F(HighwayBridgesTest, ReinforcedIsOfferedOnlyForThreeBlocksWithGoodApproaches)
{
    struct Case {
        const char* what;
        int lastWaterCol;
        int blockedApproachCol; // -1: none
        // 96 is 32 + 64, both highway types; 32 is the plain one alone, which stays on offer when
        // a condition for the reinforced bridge fails.
        int offered;
    } cases[] = {
        {"three blocks", 15, -1, 96},
        {"two blocks", 13, -1, 32},
        {"a far shore two units higher", 15, 16, 32},
        {"a building behind the start", 15, 8, 32},
    };
    for (const Case& k : cases) {
        Fresh();
        Channel(k.lastWaterCol);
        // The land lies at altitude 2, so 4 puts the whole block of the far approach two units too
        // high for a ramp.
        if (k.blockedApproachCol == 16)
            for (int r = 20; r <= 21; ++r)
                for (int c = 16; c <= 17; ++c)
                    SetAltitude(r, c, 4);
        // The block behind the start covers columns 8 and 9; one occupied tile in it is enough to
        // rule out the ramp.
        if (k.blockedApproachCol == 8)
            SetTile(20, 8, 210);
        host.bridgeChoices = {-1};
        EXPECT_EQ(Use(TOOL_ROADS, 1, 20, 11), 0) << k.what;
        auto shown = host.Of("bridgeChooser");
        ASSERT_EQ(shown.size(), 1u) << k.what;
        EXPECT_EQ(shown[0].b, k.offered) << k.what;
        SetTile(20, 8, 0);
    }
}

TEST_F(HighwayBridgesTest, RefusalsShowTheirReports)
{
    // Each case spoils one thing about a crossing that would otherwise succeed, so the report
    // names the reason under test.
    struct Case {
        const char* what;
        int reportId;
    } cases[] = {
        {"shoreline needs clearing", MSG_SHORELINE_NEEDS_CLEARING},
        {"shore too steep", MSG_SHORE_TOO_STEEP},
        {"cannot cross ocean", MSG_CANNOT_CROSS_OCEAN},
        {"blocked by another crossing", MSG_HIGHWAY_BLOCKED_BY_CROSSING},
        {"opposite shore too steep", MSG_OPPOSITE_SHORE_TOO_STEEP},
        {"costs exceed funds", MSG_COSTS_EXCEED_FUNDS},
    };
    for (const Case& k : cases) {
        Fresh();
        std::string what = k.what;
        // Water up to column 127 leaves no far shore at all, which is what the ocean report stands
        // for.
        Channel(what == "cannot cross ocean" ? 127 : 15);
        if (what == "shoreline needs clearing")
            SetTile(21, 10, 29);
        // Column 10 is the land half of the starting block, and a single sloped tile there is
        // enough for a refusal. The far shore is spoiled in the same way below, on column 16.
        if (what == "shore too steep")
            g_terrainLayer[21][10] = 4;
        if (what == "blocked by another crossing")
            SetTile(20, 13, 87);
        if (what == "opposite shore too steep")
            g_terrainLayer[21][16] = 2;
        // Three blocks at 200 cost 600, so the city is short by one.
        if (what == "costs exceed funds")
            g_cityFunds = 599;
        int32_t funds = g_cityFunds;
        EXPECT_EQ(Use(TOOL_ROADS, 1, 20, 11), 0) << what;
        EXPECT_EQ(g_cityFunds, funds) << what;
        // The first and the middle block are both looked at, so a bridge that was begun and then
        // given up would be noticed.
        EXPECT_EQ(Tile(20, 10), 0) << what;
        EXPECT_EQ(Tile(20, 12), 0) << what;
        EXPECT_EQ(LastText(), Report(k.reportId)) << what;
    }
}

} // namespace
