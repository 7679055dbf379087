// Highways: block paths, straight runs with crossings, ramps on hillsides,
// corners and junctions, refusals, the price and the neighbour connection.
#include "simulation/highways.h"
#include "simulation/line_drag.h"
#include "simulation/network_pieces.h"
#include "simulation/terrain.h"
#include "tests/simulation/tools_fixture.h"

#include <string>

namespace {

class HighwaysTest : public ToolsTest {
protected:
    void Fresh()
    {
        FreshCity();
        g_railConnections = 0;
    }
    // Land altitudes by column from `col` on, across every row, with the
    // slope codes of the result.
    static void Terraces(int col, int altitude)
    {
        for (int r = 0; r < MAP_SIZE; ++r)
            for (int c = col; c < MAP_SIZE; ++c)
                SetAltitude(r, c, altitude);
        for (int r = 0; r < MAP_SIZE; ++r)
            for (int c = 0; c < MAP_SIZE; ++c)
                UpdateSlopeCode(static_cast<int16_t>(r), static_cast<int16_t>(c));
    }
    static bool BlockIs(int row, int col, uint8_t id)
    {
        return Tile(row, col) == id && Tile(row + 1, col) == id && Tile(row, col + 1) == id &&
               Tile(row + 1, col + 1) == id;
    }
};

TEST_F(HighwaysTest, AFlatRunOfTenBlocksIsStraightAndCostsAThousand)
{
    EXPECT_EQ(Use(TOOL_ROADS, 1, 20, 10, 21, 29), 1);
    EXPECT_EQ(g_cityFunds, 100000 - 1000);
    for (int c = 10; c <= 28; c += 2)
        EXPECT_TRUE(BlockIs(20, c, 73)) << c;
    EXPECT_EQ(Tile(20, 30), 0);
    EXPECT_EQ(g_lineDirection, 0) << "the drag path is reset after the build";
    // The preview showed 40 tiles at 25 each.
    auto labels = host.Of("costLabel");
    ASSERT_FALSE(labels.empty());
    EXPECT_EQ(labels.back().a, 1000);
    EXPECT_EQ(g_zoneLayer[20][10] & ZONE_CORNER_MASK, 0xF0);
}

TEST_F(HighwaysTest, ARunAlongAColumnUsesTheColumnPieces)
{
    EXPECT_EQ(Use(TOOL_ROADS, 1, 11, 40, 30, 41), 1);
    for (int r = 10; r <= 30; r += 2)
        EXPECT_TRUE(BlockIs(r, 40, 74)) << r;
    EXPECT_EQ(g_cityFunds, 100000 - 11 * 100);
}

TEST_F(HighwaysTest, ARoadAcrossTheRunBecomesACrossingAndTheBlockRunsAcrossIt)
{
    struct Case {
        uint8_t road;      // the straight piece under the highway's first column
        int fromRow, toRow, fromCol, toCol;
        uint8_t crossing, plain;
    } cases[] = {
        {30, 20, 20, 10, 29, 75, 73}, // a road along the column under a run along the row
        {29, 10, 29, 40, 40, 76, 74}, // a road along the row under a run along the column
    };
    for (const Case& k : cases) {
        Fresh();
        int crossRow = k.fromRow == k.toRow ? k.fromRow : 20, crossCol = k.fromRow == k.toRow ? 20 : k.fromCol;
        if (k.road == 30)
            for (int r = 10; r < 30; ++r)
                SetTile(r, 20, 30);
        else
            for (int c = 30; c < 50; ++c)
                SetTile(20, c, 29);
        ASSERT_EQ(Use(TOOL_ROADS, 1, k.fromRow, k.fromCol, k.toRow, k.toCol), 1);
        if (k.road == 30) {
            EXPECT_EQ(Tile(crossRow, 20), k.crossing);
            EXPECT_EQ(Tile(crossRow + 1, 20), k.crossing);
            EXPECT_EQ(Tile(crossRow, 21), k.plain);
            EXPECT_EQ(GetHighwayPieceClass(20, 20), 1);
        } else {
            EXPECT_EQ(Tile(20, crossCol), k.crossing);
            EXPECT_EQ(Tile(20, crossCol + 1), k.crossing);
            EXPECT_EQ(Tile(21, crossCol), k.plain);
            EXPECT_EQ(GetHighwayPieceClass(20, 40), 0);
        }
        // The path went on over the road.
        EXPECT_EQ(g_cityFunds, 100000 - 1000);
    }
}

TEST_F(HighwaysTest, AOneStepHillGetsARampAndATwoStepCliffStopsThePath)
{
    Terraces(20, 3);
    ASSERT_EQ(Use(TOOL_ROADS, 1, 20, 10, 20, 29), 1);
    // The block over the slope (columns 18-19) is the ramp rising towards
    // column + 1; the blocks on both terraces are straight.
    EXPECT_TRUE(BlockIs(20, 18, HIGHWAY_SHAPED_ID_BASE + 7));
    EXPECT_TRUE(BlockIs(20, 16, 73));
    EXPECT_TRUE(BlockIs(20, 20, 73));
    EXPECT_TRUE(BlockIs(20, 28, 73));
    EXPECT_EQ(g_terrainLayer[20][18], 4);
    EXPECT_EQ(g_terrainLayer[20][19], 13);
    EXPECT_EQ(g_cityFunds, 100000 - 1000);

    Fresh();
    // A cliff of two units with no slope between: the path stops before it.
    for (int r = 0; r < MAP_SIZE; ++r)
        for (int c = 20; c < MAP_SIZE; ++c)
            SetAltitude(r, c, 4);
    ASSERT_EQ(Use(TOOL_ROADS, 1, 20, 10, 20, 29), 1);
    EXPECT_TRUE(BlockIs(20, 18, 73));
    EXPECT_EQ(Tile(20, 20), 0);
    EXPECT_EQ(g_cityFunds, 100000 - 500);
}

TEST_F(HighwaysTest, MeetingHighwaysFormCornersAndJunctions)
{
    // An L: a run along row 20 ending at column 20, then one down from it.
    ASSERT_EQ(Use(TOOL_ROADS, 1, 20, 10, 20, 21), 1);
    ASSERT_EQ(Use(TOOL_ROADS, 1, 22, 20, 31, 20), 1);
    EXPECT_TRUE(BlockIs(20, 20, 93 + 8));
    EXPECT_TRUE(BlockIs(22, 20, 74));

    Fresh();
    // A T: the run along row 20 goes on past column 20.
    ASSERT_EQ(Use(TOOL_ROADS, 1, 20, 10, 20, 31), 1);
    ASSERT_EQ(Use(TOOL_ROADS, 1, 22, 20, 31, 20), 1);
    EXPECT_TRUE(BlockIs(20, 20, 105));
    EXPECT_EQ(GetHighwayPieceClass(20, 20), 12);
}

TEST_F(HighwaysTest, ABlockWithAStructureRefusesTheStartAndEndsThePath)
{
    struct Case {
        const char* what;
        uint8_t id;
    } cases[] = {{"a building", 210}, {"a curved road", 35}, {"a curved rail", 50},
                 {"a park", 13},      {"radioactive waste", 5}};
    for (const Case& k : cases) {
        Fresh();
        SetTile(21, 11, k.id);
        EXPECT_EQ(Use(TOOL_ROADS, 1, 20, 10), 0) << k.what;
        EXPECT_EQ(g_cityFunds, 100000) << k.what;
        EXPECT_EQ(Tile(20, 10), 0) << k.what;
        EXPECT_EQ(GetBlockSlopeClass(20, 10), HIGHWAY_BLOCK_INVALID) << k.what;

        // Further along, the path stops before the block.
        Fresh();
        SetTile(21, 17, k.id);
        ASSERT_EQ(Use(TOOL_ROADS, 1, 20, 10, 20, 29), 1) << k.what;
        EXPECT_TRUE(BlockIs(20, 14, 73)) << k.what;
        EXPECT_EQ(Tile(20, 16), 0) << k.what;
        EXPECT_EQ(g_cityFunds, 100000 - 300) << k.what;
    }
}

TEST_F(HighwaysTest, TooLittleMoneyOrShiftBuildsNothing)
{
    g_cityFunds = 999;
    EXPECT_EQ(Use(TOOL_ROADS, 1, 20, 10, 20, 29), 0);
    EXPECT_EQ(Tile(20, 10), 0);
    g_cityFunds = 100000;
    Select(TOOL_ROADS, 1);
    host.stylusEvents.clear();
    // Shift during the drag cancels it (the tap itself had no Shift).
    host.stylusDown = true;
    host.stroke = true;
    host.stylusEvents.push_back({STYLUS_MOVE, CScriptedViewHost::PointX(20), CScriptedViewHost::PointY(20), KEYFLAG_SHIFT});
    EXPECT_EQ(PlaceHighway(20, 10), 0);
    EXPECT_EQ(Tile(20, 10), 0);
    EXPECT_EQ(g_cityFunds, 100000);
    EXPECT_FALSE(host.busy);
}

TEST_F(HighwaysTest, DraggedToTheMapEdgeItOffersAPaidConnection)
{
    ASSERT_EQ(Use(TOOL_ROADS, 1, 20, 10, 20, 0), 1);
    auto questions = host.Of("question");
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].a, MSG_HIGHWAY_CONNECTION);
    EXPECT_EQ(g_labelLayer[20][0], LABEL_NEIGHBOUR);
    EXPECT_EQ(g_railConnections, 1);
    EXPECT_EQ(g_cityFunds, 100000 - 600 - 1500);
    EXPECT_TRUE(BlockIs(20, 0, 73));

    // Asked only once for the same block; No builds the highway alone.
    host.calls.clear();
    ASSERT_EQ(Use(TOOL_ROADS, 1, 20, 2, 20, 0), 1);
    EXPECT_EQ(host.Count("question"), 0);
    host.answers = {ANSWER_NO};
    ASSERT_EQ(Use(TOOL_ROADS, 1, 40, 4, 40, 0), 1);
    EXPECT_EQ(host.Count("question"), 1);
    EXPECT_EQ(g_labelLayer[40][0], LABEL_NONE);
    EXPECT_EQ(g_railConnections, 1);

    // A block whose first tile is a road crossing is still a highway
    // connection, counted with the rail connections.
    Fresh();
    for (int r = 58; r <= 63; ++r)
        PlaceRoadPiece(static_cast<int16_t>(r), 0);
    CountBuildings();
    ASSERT_EQ(Use(TOOL_ROADS, 1, 60, 8, 60, 0), 1);
    EXPECT_EQ(Tile(60, 0), 75);
    EXPECT_EQ(g_labelLayer[60][0], LABEL_NEIGHBOUR);
    EXPECT_EQ(g_railConnections, 1);
    EXPECT_EQ(g_roadConnections, 0);
}

TEST_F(HighwaysTest, ARunEndingAtTheWaterGoesOnAsAHighwayBridge)
{
    for (int r = 18; r <= 23; ++r)
        for (int c = 12; c <= 15; ++c) {
            SetWater(r, c, 16);
            SetAltitude(r, c, 1);
        }
    ASSERT_EQ(Use(TOOL_ROADS, 1, 20, 4, 20, 11), 1);
    EXPECT_TRUE(BlockIs(20, 10, 73));
    EXPECT_TRUE(BlockIs(20, 12, 73));
    EXPECT_TRUE(BlockIs(20, 14, 73));
    EXPECT_EQ(GetHighwayPieceClass(20, 12), 13) << "a straight piece standing on water";
    EXPECT_EQ(g_cityFunds, 100000 - 400 - 2 * 200);
}

TEST_F(HighwaysTest, ADiagonalDragTurnsTowardsItsEndAlongTheLongerAxis)
{
    ASSERT_EQ(Use(TOOL_ROADS, 1, 20, 10, 25, 21), 1);
    // Along the row while the column difference is the larger, then a
    // staircase of corners down to the end block.
    for (int c = 10; c <= 16; c += 2)
        EXPECT_TRUE(BlockIs(20, c, 73)) << c;
    EXPECT_TRUE(BlockIs(20, 18, 93 + 8)); // joins left and below
    EXPECT_TRUE(BlockIs(22, 18, 93 + 10)); // joins above and right
    EXPECT_TRUE(BlockIs(22, 20, 93 + 8));
    EXPECT_TRUE(BlockIs(24, 20, 74));
    EXPECT_EQ(g_cityFunds, 100000 - 800);
}

} // namespace
