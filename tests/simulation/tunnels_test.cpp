// Road tunnels: direction from the hillside, the portals and the depths
// between, the price question, and every refusal.
#include "platform/core/strings.h"
#include "simulation/bridges.h"
#include "simulation/tunnels.h"
#include "tests/simulation/tools_fixture.h"

#include <string>

namespace {

// Fixture that shapes a hill for the road tool to tunnel through and reads back depths and
// messages. A test that tries several hills calls Fresh before each one, so funds, tiles and
// terrain start over.
class TunnelsTest : public ToolsTest {
protected:
    void Fresh()
    {
        FreshCity();
    }
    // A hill across row `row`: the entrance at (row, col) with slope code s
    // (its direction into the hill), `heights` the land altitudes of the
    // tiles after it (the entrance at 2), and the exit after them with the
    // opposite slope code.
    void Hill(int row, int col, int s, std::initializer_list<int> heights)
    {
        // The hill is laid out with the game's own direction function, so it faces wherever that
        // function says. The first test therefore lists the expected row and column steps
        // separately for each slope code.
        int d = TunnelDirection(s);
        constexpr int dr[4] = {0, 1, 0, -1}, dc[4] = {-1, 0, 1, 0};
        SetAltitude(row, col, 2);
        g_terrainLayer[row][col] = static_cast<uint8_t>(s);
        int r = row, c = col;
        for (int h : heights) {
            r += dr[d], c += dc[d];
            SetAltitude(r, c, h);
        }
        r += dr[d], c += dc[d];
        // The exit may fall outside the map, which one refusal case wants; the layers must not be
        // written there.
        if (OnMap(r, c)) {
            SetAltitude(r, c, 2);
            // Turns the slope code half way round within 1 to 4: 1 becomes 3, 2 becomes 4, 3
            // becomes 1 and 4 becomes 2.
            g_terrainLayer[r][c] = static_cast<uint8_t>((s + 1) % 4 + 1);
        }
    }
    int Messages() const { return host.Count("message"); }
    // Gives 0 when there was no message, matching the 0 that marks a silent refusal in the case
    // table.
    int LastMessage() const { return host.Of("message").empty() ? 0 : host.Of("message").back().a; }
    int Depth(int row, int col) const { return TunnelDepth(g_altitudeLayer[row][col]); }
};

TEST_F(TunnelsTest, EachHillsideDrivesIntoTheHillAndOutOnTheOppositeSlope)
{
    // Slope code, the direction into the hill and the portal ids.
    struct Case {
        // An entrance id is 62 plus the slope code, and the exit takes the id of the opposite
        // slope. Slope 4 gives 66 at the entrance and 64, the id for slope 2, at the exit.
        int s, dRow, dCol, entranceId, exitId;
    } cases[] = {{1, -1, 0, 63, 65}, {2, 0, -1, 64, 66}, {3, 1, 0, 65, 63}, {4, 0, 1, 66, 64}};
    for (const Case& k : cases) {
        Fresh();
        // Three hill tiles put the exit four steps from the entrance, which makes five tiles at
        // 150 each, or 750.
        Hill(60, 60, k.s, {3, 4, 3});
        ASSERT_EQ(Use(TOOL_ROADS, 2, 60, 60), 1) << k.s;
        EXPECT_EQ(g_cityFunds, 100000 - 5 * 150) << k.s;
        EXPECT_EQ(Tile(60, 60), k.entranceId) << k.s;
        EXPECT_EQ(Tile(60 + 4 * k.dRow, 60 + 4 * k.dCol), k.exitId) << k.s;
        // Portals at depth 1, the tiles between at their height over the
        // entrance plus one.
        EXPECT_EQ(Depth(60, 60), 1);
        EXPECT_EQ(Depth(60 + k.dRow, 60 + k.dCol), 2);
        EXPECT_EQ(Depth(60 + 2 * k.dRow, 60 + 2 * k.dCol), 3);
        EXPECT_EQ(Depth(60 + 3 * k.dRow, 60 + 3 * k.dCol), 2);
        EXPECT_EQ(Depth(60 + 4 * k.dRow, 60 + 4 * k.dCol), 1);
        EXPECT_EQ(Tile(60 + k.dRow, 60 + k.dCol), 0) << "the hill above stays as it was";
    }
}

TEST_F(TunnelsTest, PricesCountBothPortals)
{
    struct Case {
        std::initializer_list<int> heights;
        // The price is 150 times the hill tiles plus two. No tiles between the portals gives 300,
        // with the exit right beside the entrance, and four tiles give 900.
        int32_t price;
    } cases[] = {{{}, 300}, {{3}, 450}, {{3, 3, 3, 3}, 900}};
    for (const Case& k : cases) {
        Fresh();
        Hill(60, 60, 4, k.heights);
        ASSERT_EQ(Use(TOOL_ROADS, 2, 60, 60), 1);
        EXPECT_EQ(g_cityFunds, 100000 - k.price);
        ASSERT_EQ(host.texts.size(), 1u);
        std::u16string price = host.MoneyText(k.price);
        EXPECT_NE(host.texts[0].find(u"Construction Costs Will Be " + price + u"\r\n"), std::u16string::npos)
            << k.price;
    }
}

TEST_F(TunnelsTest, TheRoadsBesideThePortalsJoinThem)
{
    // One hill tile puts the portals at columns 60 and 62, so the roads at 59 and 63 touch them
    // from outside.
    Hill(60, 60, 4, {3});
    SetTile(60, 59, 29);
    SetTile(60, 63, 29);
    ASSERT_EQ(Use(TOOL_ROADS, 2, 60, 60), 1);
    // A road joining only column + 1 or column - 1 lies along the row.
    EXPECT_EQ(Tile(60, 59), 29);
    EXPECT_EQ(Tile(60, 63), 29);
    EXPECT_EQ(Tile(60, 62), 64);
}

TEST_F(TunnelsTest, RefusalsChangeNothing)
{
    struct Case {
        const char* what;
        int message; // 0: silent
    } cases[] = {
        {"a building at the entrance", 0},
        {"radioactive waste at the entrance", 0},
        {"a pipe under the entrance", 0},
        {"flat land", MSG_TUNNEL_NOT_HILLSIDE},
        {"a corner slope", MSG_TUNNEL_NOT_HILLSIDE},
        {"another tunnel", MSG_TUNNEL_CROSSES_TUNNEL},
        {"row 127 on the way", MSG_TUNNEL_CITY_LIMITS},
        {"the exit off the map", MSG_TUNNEL_UNSTABLE_EXIT},
        {"too deep", MSG_TUNNEL_TOO_DEEP},
        {"a pipe one unit under", MSG_TUNNEL_SUBWAY_OR_SEWER},
        {"a subway one unit under", MSG_TUNNEL_SUBWAY_OR_SEWER},
        {"the exit on the wrong slope", MSG_TUNNEL_UNSTABLE_EXIT},
        {"a building at the exit", MSG_TUNNEL_UNSTABLE_EXIT},
        {"radioactive waste at the exit", MSG_TUNNEL_UNSTABLE_EXIT},
        {"a pipe under the exit", MSG_TUNNEL_SUBWAY_OR_SEWER},
    };
    for (const Case& k : cases) {
        Fresh();
        std::string what = k.what;
        int row = 60, col = 60;
        if (what == "row 127 on the way") {
            // The three hill tiles are rows 125, 126 and 127, so the tunnel reaches the last row
            // before any exit. In the next case columns 1 and 0 are still passed and the exit
            // would be column -1, which gives a different message.
            row = 124;
            Hill(row, col, 3, {3, 3, 3});
        } else if (what == "the exit off the map") {
            col = 2;
            Hill(row, col, 2, {3, 3});
        } else if (what == "too deep") {
            // With the entrance lowered to 0, the tile of height 31 would need depth 31 - 0 + 1 =
            // 32.
            Hill(row, col, 4, {3, 31});
            SetAltitude(row, col, 0);
        } else {
            // The common hill has its entrance at column 60, hill tiles at 61 and 62 and its exit
            // at 63. The changes below refer to those columns, and each spoils one thing in a hill
            // that would otherwise do.
            Hill(row, col, 4, {3, 4});
        }
        if (what == "a building at the entrance")
            SetTile(row, col, 210);
        if (what == "radioactive waste at the entrance")
            SetTile(row, col, 5);
        if (what == "a pipe under the entrance")
            SetTileUnderground(60, 60, 16);
        if (what == "flat land")
            g_terrainLayer[60][60] = 0;
        if (what == "a corner slope")
            g_terrainLayer[60][60] = 9;
        if (what == "another tunnel")
            SetTileDepth(60, 62, 1);
        // Column 61 has height 3, one unit over the entrance, so the tunnel would run close
        // beneath the surface where the pipe lies.
        if (what == "a pipe one unit under")
            SetTileUnderground(60, 61, 17);
        if (what == "a subway one unit under")
            SetTileUnderground(60, 61, 1);
        // The exit needs slope 2 to face the entrance's 4; here it gets the same slope as the
        // entrance.
        if (what == "the exit on the wrong slope")
            g_terrainLayer[60][63] = 4;
        if (what == "a building at the exit")
            SetTile(60, 63, 29);
        if (what == "radioactive waste at the exit")
            SetTile(60, 63, 5);
        if (what == "a pipe under the exit")
            SetTileUnderground(60, 63, 16);
        // Read after the changes above, because some cases put their own id on the entrance and
        // that id must survive the refusal.
        uint8_t entrance = Tile(row, col);
        EXPECT_EQ(Use(TOOL_ROADS, 2, row, col), 0) << what;
        EXPECT_EQ(g_cityFunds, 100000) << what;
        EXPECT_EQ(Tile(row, col), entrance) << what;
        // Checked at column 61 because one case sets a depth on 62 itself.
        EXPECT_EQ(Depth(60, 61), 0) << what;
        EXPECT_TRUE(host.texts.empty()) << what << ": no price question";
        EXPECT_EQ(LastMessage(), k.message) << what;
        EXPECT_EQ(Messages(), k.message ? 1 : 0) << what;
    }
}

TEST_F(TunnelsTest, APipeUnderADeeperTileDoesNotBlock)
{
    Hill(60, 60, 4, {3, 4, 3});
    // Column 62 has height 4, two units over the entrance, so the tunnel passes deeper below this
    // pipe than below the one refused at column 61.
    SetTileUnderground(60, 62, 16);
    EXPECT_EQ(Use(TOOL_ROADS, 2, 60, 60), 1);
}

TEST_F(TunnelsTest, NoToThePriceOrTooLittleMoneyBuildsNothing)
{
    Hill(60, 60, 4, {3});
    // One refusal is queued for the first attempt; the second attempt below gets past its question
    // and fails on the money.
    host.answers = {ANSWER_NO};
    EXPECT_EQ(Use(TOOL_ROADS, 2, 60, 60), 0);
    EXPECT_EQ(Tile(60, 60), 0);
    EXPECT_EQ(g_cityFunds, 100000);

    // This tunnel costs 3 * 150 = 450, so 449 is one short. The funds are checked after the price
    // question, which is why the second attempt asks as well before it reports.
    g_cityFunds = 449;
    EXPECT_EQ(Use(TOOL_ROADS, 2, 60, 60), 0);
    EXPECT_EQ(Tile(60, 60), 0);
    EXPECT_EQ(g_cityFunds, 449);
    ASSERT_EQ(host.texts.size(), 3u); // two questions, then the report
    EXPECT_EQ(host.texts[2], LoadString(MSG_ENGINEERS_REPORT) + LoadString(MSG_COSTS_EXCEED_FUNDS));
}

TEST_F(TunnelsTest, OneTapBuildsOneTunnel)
{
    Hill(60, 60, 4, {3});
    // The same shape as the first hill, so nothing about the land itself would stop a second
    // tunnel here.
    Hill(70, 60, 4, {3});
    // A stroke over two hillsides: the view forgets the stylus after the
    // first tunnel.
    Select(TOOL_ROADS, 2);
    // The stroke has two points but yields a single result, which shows that the second point
    // never reached the tool.
    EXPECT_EQ(host.RunStroke(0, {{60, 60}, {70, 60}}), (std::vector<int>{1}));
    EXPECT_EQ(Tile(60, 60), 66);
    EXPECT_EQ(Tile(70, 60), 0);
}

} // namespace
