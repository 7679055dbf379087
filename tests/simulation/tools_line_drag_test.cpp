// Line and area drags: the path rule, the prices with grading, the
// neighbour connections at the map edge, zoning, and the view's stylus state
// after a drag.
#include "simulation/line_drag.h"
#include "simulation/network_pieces.h"
#include "tests/simulation/tools_fixture.h"

#include <string>
#include <utility>
#include <vector>

namespace {

// Tests drags on two levels: the path, preview and grading routines called directly, and whole
// tools dragged through the scripted view. Path collects the tiles that a line may take, and
// obstacles are judged by where that list ends. The built results are judged by funds, tile
// pieces, zones, sounds and the questions put to the player. The direct calls depend on globals
// such as g_lineKind and g_lineDirection, which must be set first. Pieces and zones laid by a test
// are generally recounted before a tool runs, because the fixture compares the building counts.
class LineDrag : public ToolsTest {
protected:
    // The tiles of the path from start to end for a line kind.
    static std::vector<std::pair<int, int>> Path(int16_t kind, int row, int col, int endRow, int endCol)
    {
        // StartLinePath has no parameter for the kind and reads it from this global, so it must be
        // set before the call.
        g_lineKind = kind;
        std::vector<std::pair<int, int>> tiles;
        // A refused start gives an empty list, while a path that starts but cannot move on gives
        // one tile.
        if (!StartLinePath(static_cast<int16_t>(row), static_cast<int16_t>(col), static_cast<int16_t>(endRow),
                           static_cast<int16_t>(endCol)))
            return tiles;
        // StepLinePath moves these two variables itself and returns false when the path is over.
        // The do loop records the start tile before the first step.
        int16_t r = static_cast<int16_t>(row), c = static_cast<int16_t>(col);
        do
            tiles.push_back({r, c});
        while (StepLinePath(r, c));
        return tiles;
    }
};

TEST_F(LineDrag, DirectionsFollowTheLongerAxisAndTheRowOnATie)
{
    struct Case {
        int dr, dc, first, second;
    };
    // Directions 0 and 2 lower and raise the column, 1 and 3 raise and lower the row. A straight
    // drag has the same second direction as its first, and a drag that goes nowhere counts as
    // direction 2.
    const Case cases[] = {
        {0, 5, 2, 2},   {0, -5, 0, 0},  {5, 0, 1, 1},  {-5, 0, 3, 3},  {3, 3, 2, 1},
        {-3, -3, 0, 3}, {2, -6, 0, 1},  {6, 2, 1, 2},  {-6, -2, 3, 0}, {0, 0, 2, 2},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GetDirection(50, 50, 50 + c.dr, 50 + c.dc), c.first) << c.dr << "," << c.dc;
        EXPECT_EQ(GetSecondDirection(50, 50, 50 + c.dr, 50 + c.dc), c.second) << c.dr << "," << c.dc;
    }
}

TEST_F(LineDrag, ADiagonalRoadRunsAlongTheLongerAxisFirstAndAlongTheRowOnATie)
{
    std::vector<std::pair<int, int>> tie = Path(LINE_ROAD, 10, 10, 13, 13);
    // A path moves along one axis at a time, so its length is the row steps plus the column steps
    // plus the start: 3 + 3 + 1 = 7, and 6 + 2 + 1 = 9 for the tall one.
    ASSERT_EQ(tie.size(), 7u);
    EXPECT_EQ(tie[1], std::make_pair(10, 11)); // the column changes first
    EXPECT_EQ(tie.back(), std::make_pair(13, 13));
    std::vector<std::pair<int, int>> tall = Path(LINE_ROAD, 10, 10, 16, 12);
    ASSERT_EQ(tall.size(), 9u);
    EXPECT_EQ(tall[1], std::make_pair(11, 10)); // the row axis is longer
    EXPECT_EQ(tall.back(), std::make_pair(16, 12));
}

TEST_F(LineDrag, APlainSlopeCrossedSidewaysTurnsTheStartOrStopsThePath)
{
    // Slope 1 blocks the column directions: a drag along the row turns to
    // the column axis, and a drag with no row change is one tile.
    g_terrainLayer[20][20] = 1;
    // Five columns against three rows would normally start along the columns, so a second tile at
    // (21, 20) shows that the slope turned the start.
    std::vector<std::pair<int, int>> turned = Path(LINE_ROAD, 20, 20, 23, 25);
    ASSERT_GE(turned.size(), 2u);
    EXPECT_EQ(turned[1], std::make_pair(21, 20));
    EXPECT_EQ(Path(LINE_ROAD, 20, 20, 20, 25).size(), 1u);
    // A plain slope ahead across the path cannot be entered sideways.
    g_terrainLayer[30][23] = 1;
    // Columns 20, 21 and 22 are kept, and the path ends before the slope at column 23.
    EXPECT_EQ(Path(LINE_ROAD, 30, 20, 30, 26).size(), 3u);
}

TEST_F(LineDrag, ARailStopsWhereTheLandChangesHeightAndNeverTurnsOnASlope)
{
    // Two slope tiles climbing along the row: the rail stops at the step.
    g_terrainLayer[40][22] = 4;
    g_terrainLayer[40][23] = 4;
    SetAltitude(40, 23, 3);
    // The rail keeps columns 20 to 22 and stops before the raised tile, while the road takes all
    // nine columns up to 28.
    EXPECT_EQ(Path(LINE_RAIL, 40, 20, 40, 28).size(), 3u);
    EXPECT_EQ(Path(LINE_ROAD, 40, 20, 40, 28).size(), 9u);
    // A turn onto a slope that can be climbed ends a rail, not a road.
    g_terrainLayer[51][22] = 1;
    EXPECT_EQ(Path(LINE_RAIL, 50, 20, 52, 23).size(), 3u);
    // 2 row steps, 3 column steps and the start make 6, so the road reaches its end where the rail
    // gave up halfway.
    EXPECT_EQ(Path(LINE_ROAD, 50, 20, 52, 23).size(), 6u);
}

TEST_F(LineDrag, ARoadCrossingAStraightRailGoesStraightOverIt)
{
    // Without the rail the path turns down at column 12.
    EXPECT_EQ(Path(LINE_ROAD, 10, 10, 13, 14)[3], std::make_pair(11, 12));
    // The rail runs past row 10 on both sides, so the tile to be crossed is a straight piece and
    // not the end of a line.
    for (int r = 8; r <= 14; ++r)
        PlaceRailPiece(static_cast<int16_t>(r), 12);
    ASSERT_EQ(Tile(10, 12), 45);
    std::vector<std::pair<int, int>> path = Path(LINE_ROAD, 10, 10, 13, 14);
    // Stops the test before path[3] is read from a list that is too short.
    ASSERT_GE(path.size(), 4u);
    EXPECT_EQ(path[2], std::make_pair(10, 12));
    EXPECT_EQ(path[3], std::make_pair(10, 13)); // no turn on the crossing
    EXPECT_EQ(Use(TOOL_ROADS, 0, 10, 10, 13, 14), 1);
    // The shared tile becomes the crossing piece 69, and the rail above it stays the straight 45,
    // so the rail is not cut.
    EXPECT_EQ(Tile(10, 12), 69);
    EXPECT_EQ(Tile(9, 12), 45);
}

TEST_F(LineDrag, EachLineCrossesAndJoinsALineOfItsOwnKindAlongTheWholePath)
{
    struct Case {
        int group, item;
        void (*place)(int16_t, int16_t);
        bool underground;
        int32_t perTile;
        uint8_t along, cross, tee; // pieces along the row, four-way and three-way
    };
    // The old line runs down column 12; the new one along row 10 from column
    // 6. Crossing it, the crossing tile becomes the four-way piece; ending on
    // it, the three-way piece that joins column - 1, row + 1 and row - 1.
    const Case cases[] = {
        {TOOL_ROADS, 0, PlaceRoadPiece, false, 10, 29, 43, 39},
        {TOOL_RR, 0, PlaceRailPiece, false, 25, 44, 58, 54},
        {TOOL_POWER, 0, PlacePowerLinePiece, false, 2, 14, 28, 24},
        {TOOL_RR, 1, PlaceSubwayPiece, true, 100, 1, 15, 11},
        {TOOL_WATER, 0, PlacePipePiece, true, 3, 16, 30, 26},
    };
    for (const Case& c : cases) {
        // Column 18 carries the new line across the old one, and column 12 ends it there.
        for (int endCol : {18, 12}) {
            FreshCity();
            // Rows 6 to 14 give the tiles at rows 9 and 11 a neighbour on both sides, so they are
            // straight pieces before the new line arrives.
            for (int r = 6; r <= 14; ++r)
                c.place(static_cast<int16_t>(r), 12);
            CountBuildings();
            auto piece = [&](int row, int col) { return c.underground ? Under(row, col) : Tile(row, col); };
            EXPECT_EQ(Use(c.group, c.item, 10, 6, 10, endCol), 1) << c.group << "/" << c.item;
            // 13 tiles to column 18 and 7 to column 12. The shared tile is charged like the rest:
            // a road costs 130 or 70.
            int tiles = endCol - 6 + 1;
            EXPECT_EQ(g_cityFunds, 100000 - tiles * c.perTile) << c.group << "/" << c.item << " to " << endCol;
            // Skips both ends of the line, which join on one side only, and the shared tile, which
            // is tested separately.
            for (int col = 7; col < endCol; ++col) {
                if (col != 12) {
                    EXPECT_EQ(piece(10, col), c.along) << c.group << "/" << c.item << " column " << col;
                }
            }
            EXPECT_EQ(piece(10, 12), endCol == 12 ? c.tee : c.cross) << c.group << "/" << c.item;
            // The old line still joins through the crossing.
            EXPECT_EQ(piece(9, 12), c.along + 1) << c.group << "/" << c.item;
            EXPECT_EQ(piece(11, 12), c.along + 1) << c.group << "/" << c.item;
        }
    }
}

TEST_F(LineDrag, PathsStopAtWhatTheyMayNotEnter)
{
    struct Case {
        const char* what;
        int16_t kind;
        uint8_t id;      // at (60, 23)
        uint8_t under;   // underground at (60, 23)
        bool water;
        uint8_t zone;
        int depth;
        // The drag covers columns 20 to 26 with the obstacle at 23: 3 tiles mean that it stopped
        // the path, 7 that the path went through.
        size_t length;
    };
    // A line of another kind may be crossed but not followed: pipe 17 lies across the subway and
    // lets it pass, pipe 16 lies along it and stops it. Waste blocks a rail but not a pipe, which
    // runs below it.
    const Case cases[] = {
        {"a building", LINE_ROAD, 140, 0, false, 0, 0, 3},
        {"a park", LINE_POWER, 13, 0, false, 0, 0, 3},
        {"waste", LINE_RAIL, 5, 0, false, 0, 0, 3},
        {"water", LINE_ROAD, 0, 0, true, 0, 0, 3},
        {"a military zone", LINE_ROAD, 0, 0, false, ZONE_MILITARY, 0, 3},
        {"a road along the path", LINE_RAIL, 29, 0, false, 0, 0, 3},
        {"a tunnel", LINE_SUBWAY, 0, 0, false, 0, 2, 3},
        {"a pipe along the path", LINE_SUBWAY, 0, 16, false, 0, 0, 3},
        {"a pipe across the path", LINE_SUBWAY, 0, 17, false, 0, 0, 7},
        {"waste under a pipe", LINE_PIPE, 5, 0, false, 0, 0, 7},
        {"a rail across the path", LINE_ROAD, 45, 0, false, 0, 0, 7},
    };
    for (const Case& c : cases) {
        ResetTestWorld();
        SetTileZone(60, 23, c.zone);
        SetTile(60, 23, c.id);
        SetTileUnderground(60, 23, c.under);
        if (c.water)
            SetWater(60, 23);
        CountBuildings();
        SetTileDepth(60, 23, c.depth);
        EXPECT_EQ(Path(c.kind, 60, 20, 60, 26).size(), c.length) << c.what;
    }
}

TEST_F(LineDrag, StartsThatThePathRuleRefuses)
{
    struct Case {
        const char* what;
        int16_t kind;
        uint8_t id;
        uint8_t terrain;
        uint8_t zone;
        bool starts;
    };
    // Surface contents stop surface lines only: a park refuses a rail but not a subway, and waste
    // refuses a road but not a pipe. A military zone refuses the subway as well. For a road,
    // highway piece 80 is a valid start and block 97 is not.
    const Case cases[] = {
        {"road on a highway block", LINE_ROAD, 97, 0, 0, false},
        {"road on a highway piece", LINE_ROAD, 80, 0, 0, true},
        {"power under water", LINE_POWER, 0, 20, 0, false},
        {"rail on a park", LINE_RAIL, 13, 0, 0, false},
        {"subway on a park", LINE_SUBWAY, 13, 0, 0, true},
        {"road on waste", LINE_ROAD, 5, 0, 0, false},
        {"pipe on waste", LINE_PIPE, 5, 0, 0, true},
        {"subway in a military zone", LINE_SUBWAY, 0, 0, ZONE_MILITARY, false},
    };
    for (const Case& c : cases) {
        ResetTestWorld();
        SetTileZone(70, 70, c.zone);
        SetTile(70, 70, c.id);
        g_terrainLayer[70][70] = c.terrain;
        CountBuildings();
        g_lineKind = c.kind;
        EXPECT_EQ(StartLinePath(70, 70, 70, 75) != 0, c.starts) << c.what;
    }
}

TEST_F(LineDrag, ThePriceCountsEveryTileAndTwentyFiveMoreForEachToGrade)
{
    struct Case {
        uint8_t terrain; // of the middle tile of a five-tile road
        int32_t price;
    };
    // Five tiles at 10 make 50, and grading the middle one adds 25. The cases from 5 to 12 pay for
    // it, while 0, 13 and 48 do not.
    const Case cases[] = {{0, 50}, {5, 75}, {8, 75}, {9, 75}, {12, 75}, {13, 50}, {48, 50}};
    for (const Case& c : cases) {
        ResetTestWorld();
        g_terrainLayer[80][82] = c.terrain;
        // A tile with three or two opposite corners raised stands one unit
        // lower than the flat land beside it.
        if ((c.terrain % 16 >= 5 && c.terrain % 16 <= 8) || c.terrain == 13)
            SetAltitude(80, 82, 1);
        g_lineKind = LINE_ROAD;
        // Works out the path and its price without building; 10 is the price of a tile. The kind
        // is set by hand above because no tool has been selected here.
        TraceLinePreview(80, 80, 80, 84, 10, false);
        // Guards the price below: a path cut short at the slope would also give a different cost.
        EXPECT_EQ(g_dragTileCount, 5) << int(c.terrain);
        EXPECT_EQ(g_dragCost, c.price) << int(c.terrain);
    }
}

TEST_F(LineDrag, GradingFlattensThreeCornerSlopesAndTurnsOneCornerSlopesAlongThePath)
{
    struct Case {
        uint8_t terrain;
        int16_t direction;
        uint8_t graded;
    };
    // Grading keeps the multiple of 16 and changes only the rest: 21 is 16 + 5 and becomes 16 + 13
    // = 29. For 9 to 12 the direction decides: 0 and 2 give an even slope, 1 and 3 an odd one, so
    // 9 becomes 2 or 1. Plain slopes, 13 and 50 stay as they are.
    const Case cases[] = {
        {5, 0, 13}, {8, 3, 13}, {21, 1, 29}, {9, 0, 2}, {9, 1, 1},  {10, 1, 3},
        {11, 0, 4}, {12, 3, 1}, {25, 2, 18}, {1, 0, 1}, {13, 0, 13}, {50, 0, 50},
    };
    for (const Case& c : cases) {
        g_terrainLayer[5][5] = c.terrain;
        // Set beforehand so that its removal can be seen. Only flattening clears it; a one-corner
        // slope that is turned keeps it.
        g_tileFlagLayer[5][5] = TILEFLAG_WATER;
        g_lineDirection = c.direction;
        GradeLineTile(5, 5);
        EXPECT_EQ(g_terrainLayer[5][5], c.graded) << int(c.terrain) << " dir " << c.direction;
        bool flattened = c.terrain % 16 >= 5 && c.terrain % 16 <= 8 && c.terrain < 48;
        EXPECT_EQ((g_tileFlagLayer[5][5] & TILEFLAG_WATER) == 0, flattened) << int(c.terrain);
    }
}

TEST_F(LineDrag, ABuiltLineIsChargedAsPreviewedAndGraded)
{
    g_terrainLayer[12][13] = 6;
    SetAltitude(12, 13, 1);
    EXPECT_EQ(Use(TOOL_ROADS, 0, 12, 10, 12, 15), 1);
    // Six tiles at 10 and one grading at 25: 85 in all, the same sum that the preview rule gives.
    EXPECT_EQ(g_cityFunds, 100000 - 6 * 10 - 25);
    EXPECT_EQ(g_terrainLayer[12][13], 13);
    for (int c = 10; c <= 15; ++c)
        EXPECT_TRUE(RoadJoinable(Tile(12, c))) << c;
    // The title is updated once for the whole line, not once for each of its six tiles.
    EXPECT_EQ(host.Count("title"), 1);
}

TEST_F(LineDrag, EachLineToolTakesItsPriceAndItsPieces)
{
    struct Case {
        int group, item;
        int32_t perTile;
        bool underground;
        uint8_t piece; // along the row
    };
    const Case cases[] = {
        {TOOL_ROADS, 0, 10, false, 29}, {TOOL_RR, 0, 25, false, 44},  {TOOL_POWER, 0, 2, false, 14},
        {TOOL_RR, 1, 100, true, 1},      {TOOL_WATER, 0, 3, true, 16},
    };
    for (const Case& c : cases) {
        ResetTestWorld();
        g_cityFunds = 100000;
        EXPECT_EQ(Use(c.group, c.item, 50, 50, 50, 53), 1) << c.group;
        EXPECT_EQ(g_cityFunds, 100000 - 4 * c.perTile) << c.group;
        // Column 51 lies inside the line with a neighbour on both sides, so it holds the straight
        // piece.
        EXPECT_EQ(c.underground ? Under(50, 51) : Tile(50, 51), c.piece) << c.group;
    }
}

TEST_F(LineDrag, TooLittleMoneyBuildsNothing)
{
    // One short of the 40 that four tiles cost. The money would pay for three of them, but a line
    // is built whole or not at all.
    g_cityFunds = 39;
    EXPECT_EQ(Use(TOOL_ROADS, 0, 50, 50, 50, 53), 0);
    EXPECT_EQ(Tile(50, 50), 0);
    EXPECT_EQ(g_cityFunds, 39);
    EXPECT_EQ(Sounds(), std::vector<int>{SOUND_TOOL_FAILED});
}

TEST_F(LineDrag, HoldingShiftWhileDraggingCancelsWithNothingCharged)
{
    Select(TOOL_ROADS, 0);
    host.RunStroke(0, {{50, 50}, {50, 52}});
    // The same kind of drag without Shift builds three tiles and pays 30, which shows that the
    // cancelled one below fails because of the key.
    ASSERT_EQ(g_cityFunds, 100000 - 30);
    g_cityFunds = 100000;
    std::vector<int> results;
    host.stylusDown = false;
    // Down without Shift, then a move with Shift held.
    host.stylusEvents.clear();
    Select(TOOL_ROADS, 0);
    // The drag reads its later stylus events from this queue while the tool is still running, so
    // the move has to be queued before the call.
    host.stylusEvents.push_back({STYLUS_MOVE, host.PointX(56), host.PointY(60), KEYFLAG_SHIFT});
    host.stylusDown = true;
    host.stroke = true;
    // Called directly so that the press carries no flags: Shift on the press itself would run the
    // query tool and no drag would begin.
    EXPECT_EQ(ApplyToolAtPoint(0, host.PointX(50), host.PointY(60)), 0);
    EXPECT_EQ(g_cityFunds, 100000);
    EXPECT_EQ(Tile(60, 50), 0);
    // Cancelling has to undo the state of the drag too: the view must be neither busy nor waiting
    // for the stylus.
    EXPECT_FALSE(host.busy);
    EXPECT_FALSE(host.stylusDown);
}

TEST_F(LineDrag, AfterADragTheNextTapIsNotIgnored)
{
    EXPECT_EQ(Use(TOOL_ROADS, 0, 20, 20, 20, 25), 1);
    EXPECT_FALSE(host.stylusDown);
    EXPECT_FALSE(host.busy);
    // A view that still thought the stylus was down would ignore this stroke, and Use would return
    // -2.
    EXPECT_EQ(Use(TOOL_ROADS, 0, 30, 20, 30, 25), 1);
    EXPECT_EQ(Use(TOOL_RES, 0, 40, 20, 42, 25), 1);
    EXPECT_EQ(Use(TOOL_RES, 0, 50, 20, 52, 25), 1);
    EXPECT_EQ(Zone(51, 22), ZONE_LIGHT_RES);
}

TEST_F(LineDrag, ThePreviewIsRemovedAndThePriceLabelFollowsTheDrag)
{
    EXPECT_EQ(Use(TOOL_ROADS, 0, 20, 20, 20, 24), 1);
    // Every tile highlighted is toggled back: one tile, then five twice.
    EXPECT_EQ(host.Count("highlight") % 2, 0);
    std::vector<int> labels;
    for (const auto& c : host.Of("costLabel"))
        labels.push_back(c.a);
    // The first label prices the tile under the press, 10, and the second the whole drag of five
    // tiles, 50.
    EXPECT_EQ(labels, (std::vector<int>{10, 50}));
    EXPECT_EQ(host.Count("eraseFootprint"), 1);
}

TEST_F(LineDrag, ARoadToTheMapEdgeOffersTheConnectionOnce)
{
    // Queued before the drag because the question is asked while the tool is still running.
    host.answers = {ANSWER_YES};
    EXPECT_EQ(Use(TOOL_ROADS, 0, 30, 3, 30, 0), 1);
    EXPECT_EQ(host.Of("question").at(0).a, 109);
    // Four tiles cost 40 and the connection 1000 on top.
    EXPECT_EQ(g_cityFunds, 100000 - 40 - 1000);
    EXPECT_EQ(g_labelLayer[30][0], LABEL_NEIGHBOUR);
    EXPECT_EQ(g_roadConnections, 1);
    EXPECT_EQ(Tile(30, 0), 29); // joins the edge along the row
    host.calls.clear();
    // Tapping the connected tile again asks nothing.
    EXPECT_EQ(Use(TOOL_ROADS, 0, 30, 0), 1);
    EXPECT_EQ(host.Count("question"), 0);
    EXPECT_EQ(g_roadConnections, 1);
}

TEST_F(LineDrag, TheConnectionQuestionDependsOnTheEdgeTheMoneyAndTheAnswer)
{
    struct Case {
        const char* what;
        int group;
        int row, col, toRow, toCol;
        int32_t funds;
        int answer;
        int question; // 0 = none
        int16_t road, rail;
        bool roadAcrossTheEnd = false; // a road down the end tile's column
    };
    // 1039 is one short of the 40 for the road plus 1000 for the connection, so the question is
    // not asked. A road running along row 0 does not ask either, though it ends on a border tile,
    // while a tap on that row does. A refused offer is asked but not counted.
    const Case cases[] = {
        {"road to column 0, yes", TOOL_ROADS, 30, 3, 30, 0, 5000, ANSWER_YES, 109, 1, 0},
        {"road to row 127, no", TOOL_ROADS, 124, 30, 127, 30, 5000, ANSWER_NO, 109, 0, 0},
        {"road to the edge, too poor", TOOL_ROADS, 30, 3, 30, 0, 1039, ANSWER_YES, 0, 0, 0},
        {"road along the edge", TOOL_ROADS, 0, 10, 0, 14, 5000, ANSWER_YES, 0, 0, 0},
        {"a tap on a border tile", TOOL_ROADS, 0, 10, -1, -1, 5000, ANSWER_YES, 109, 1, 0},
        {"a tap inland", TOOL_ROADS, 10, 10, -1, -1, 5000, ANSWER_YES, 0, 0, 0},
        {"rail to column 127", TOOL_RR, 30, 124, 30, 127, 5000, ANSWER_YES, 110, 0, 1},
        {"rail to column 127 over a road", TOOL_RR, 30, 124, 30, 127, 5000, ANSWER_YES, 110, 0, 1, true},
        {"power line to the edge", TOOL_POWER, 30, 3, 30, 0, 5000, ANSWER_YES, 0, 0, 0},
    };
    for (const Case& c : cases) {
        ResetTestWorld();
        host.calls.clear();
        g_roadConnections = g_railConnections = 0;
        g_cityFunds = c.funds;
        if (c.roadAcrossTheEnd) {
            // Three road tiles down the column make the end tile a straight road, which the rail
            // can cross at a right angle.
            for (int r = c.toRow - 1; r <= c.toRow + 1; ++r)
                PlaceRoadPiece(static_cast<int16_t>(r), static_cast<int16_t>(c.toCol));
            CountBuildings();
        }
        host.answers = {c.answer};
        Use(c.group, 0, c.row, c.col, c.toRow, c.toCol);
        if (c.roadAcrossTheEnd) {
            // The end tile is a crossing here and not a plain rail, and the rail connection must
            // still be offered and counted.
            EXPECT_EQ(Tile(c.toRow, c.toCol), 70) << c.what; // the crossing ends the rail
        }
        std::vector<FakeHost::Call> asked = host.Of("question");
        EXPECT_EQ(asked.empty() ? 0 : asked[0].a, c.question) << c.what;
        EXPECT_EQ(g_roadConnections, c.road) << c.what;
        EXPECT_EQ(g_railConnections, c.rail) << c.what;
        host.answers.clear();
    }
}

TEST_F(LineDrag, ZoningChargesOnlyTheTilesWhoseZoneChanges)
{
    EXPECT_EQ(Use(TOOL_RES, 0, 10, 10, 12, 14), 1);
    // 3 rows by 5 columns at 5 each cost 75. The wider drag then pays only for the 3 tiles of
    // column 15.
    EXPECT_EQ(g_cityFunds, 100000 - 15 * 5);
    EXPECT_EQ(Zone(11, 12), ZONE_LIGHT_RES);
    // Over the same area and one more column: only the new column is charged.
    EXPECT_EQ(Use(TOOL_RES, 0, 10, 10, 12, 15), 1);
    EXPECT_EQ(g_cityFunds, 100000 - 15 * 5 - 3 * 5);
    // Dense residential over it changes every tile again.
    EXPECT_EQ(Use(TOOL_RES, 1, 10, 10, 12, 15), 1);
    // Light and dense are different zones, so all 18 tiles count as changed and cost 10 each, on
    // top of the 90 already spent.
    EXPECT_EQ(g_cityFunds, 100000 - 90 - 18 * 10);
    EXPECT_EQ(Zone(10, 15), ZONE_DENSE_RES);
}

TEST_F(LineDrag, AZoningTapOnTheSameZoneChargesNothingAndFails)
{
    EXPECT_EQ(Use(TOOL_COMM, 0, 10, 10), 1);
    EXPECT_EQ(g_cityFunds, 100000 - 5);
    host.calls.clear();
    // With no tile to change the tool reports 0 and plays the failure sound, rather than
    // succeeding at a price of 0.
    EXPECT_EQ(Use(TOOL_COMM, 0, 10, 10), 0);
    EXPECT_EQ(g_cityFunds, 100000 - 5);
    EXPECT_EQ(Sounds(), std::vector<int>{SOUND_TOOL_FAILED});
}

TEST_F(LineDrag, ZoningSkipsWhatItCannotZoneAndDezoningClearsRubble)
{
    SetTile(20, 20, 29);   // road
    SetTile(20, 21, 13);   // park
    SetTile(20, 22, 14);   // power line: zoned
    SetTile(20, 23, 3);    // rubble: zoned
    SetTile(20, 24, 8);    // trees: zoned
    g_terrainLayer[20][25] = 1;
    SetTileZone(20, 26, ZONE_MILITARY);
    CountBuildings();
    EXPECT_EQ(Use(TOOL_IND, 1, 20, 20, 20, 26), 1);
    // Only columns 22, 23 and 24 are zoned and paid for. The road, the park, the slope and the
    // military zone are passed over without ending the drag.
    EXPECT_EQ(g_cityFunds, 100000 - 3 * 10);
    const int expected[7] = {0, 0, ZONE_DENSE_IND, ZONE_DENSE_IND, ZONE_DENSE_IND, 0, ZONE_MILITARY};
    for (int c = 0; c < 7; ++c)
        EXPECT_EQ(Zone(20, 20 + c), expected[c]) << c;
    // De-zone runs the same area drag from the bulldozer's stroke.
    host.stylusEvents = {{STYLUS_UP, host.PointX(26), host.PointY(20), 0}};
    // Called directly with the bulldozer's item 4, so the lifting of the stylus at column 26 is
    // queued by hand to end the drag.
    EXPECT_EQ(ZoneArea(20, 20, TOOL_BULLDOZE, 4), 1);
    // The three zoned tiles cost 1 each to clear. The rubble goes with its zone at no extra
    // charge, and the trees stay.
    EXPECT_EQ(g_cityFunds, 100000 - 30 - 3);
    EXPECT_EQ(Zone(20, 23), 0);
    EXPECT_EQ(Tile(20, 23), 0);
    EXPECT_EQ(Tile(20, 24), 8);
}

TEST_F(LineDrag, AZoningDragStartingOnWaterIsRefused)
{
    // Terrain 0 leaves the water flag as the only sign of water, so the flag alone must be enough
    // to refuse the start.
    SetWater(10, 10, 0);
    EXPECT_EQ(Use(TOOL_PORT, 0, 10, 10), 0);
    EXPECT_EQ(g_cityFunds, 100000);
    EXPECT_EQ(Zone(10, 10), 0);
}

TEST_F(LineDrag, SeaportAndAirportZonesArePaintedAtTheirPrices)
{
    EXPECT_EQ(Use(TOOL_PORT, 0, 10, 10, 10, 11), 1);
    EXPECT_EQ(Zone(10, 11), ZONE_SEAPORT);
    EXPECT_EQ(Use(TOOL_PORT, 1, 20, 10, 20, 11), 1);
    EXPECT_EQ(Zone(20, 11), ZONE_AIRPORT);
    // Two tiles of each: 300 for the seaport and 500 for the airport.
    EXPECT_EQ(g_cityFunds, 100000 - 2 * 150 - 2 * 250);
}

} // namespace
