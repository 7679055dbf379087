// The tool dispatcher: modifier keys, taps off the map, the result sounds
// and redraws, immediate network updates, the one-time rewards and the
// tools that act only on a tap.
#include "simulation/line_drag.h"
#include "simulation/network_pieces.h"
#include "simulation/placement.h"
#include "tests/simulation/tools_fixture.h"

#include <string>

namespace {

// Runs tools through a scripted view host and judges them by the returned result, the host's call
// log, the city's funds and the world layers. Tests mostly select a tool, then tap or drag with
// Use or feed a stroke of points, and some call ApplyToolAtPoint directly. The world and the call
// log are shared state, so tables reset the world for each case and clear the log before counting
// calls. Use and the fixture's TearDown also recount the buildings, so tiles laid by a test must
// leave those counts right.
class Dispatch : public ToolsTest {
protected:
    // Gives a pixel 8 past the start of tile v, so the point lies inside the tile and not on its
    // border. It serves rows and columns alike.
    int Point(int v) { return v * CScriptedViewHost::TILE_PIXELS + 8; }
};

TEST_F(Dispatch, ShiftQueriesAndControlDemolishesWhateverToolIsSelected)
{
    struct Case {
        int group, item, flags;
        const char* expect; // the call that shows which routine ran
    };
    // With both keys held the query is expected, so Shift has to be tested before Control.
    const Case cases[] = {
        {TOOL_ROADS, 0, KEYFLAG_SHIFT, "queryTile"},
        {TOOL_RES, 1, KEYFLAG_SHIFT, "queryTile"},
        {TOOL_EDU, 0, KEYFLAG_SHIFT | KEYFLAG_CONTROL, "queryTile"},
        // The bulldozer's stroke starts its loop sound.
        {TOOL_ROADS, 0, KEYFLAG_CONTROL, "loop"},
        {TOOL_REC, 0, KEYFLAG_CONTROL, "loop"},
        {TOOL_BULLDOZE, 3, KEYFLAG_CONTROL, "loop"},
    };
    for (const Case& c : cases) {
        ResetTestWorld();
        host.calls.clear();
        g_cityFunds = 100000;
        // Demolishing is item 0 and this preset is 3, so a Control tap that borrowed the bulldozer
        // and did not restore its item would show below.
        g_toolItem[TOOL_BULLDOZE] = 3;
        Use(c.group, c.item, 20, 20, -1, -1, c.flags);
        EXPECT_EQ(host.Count(c.expect), 1) << c.group << " flags " << c.flags;
        // Clear land gives the bulldozer nothing to charge for, so a changed balance or tile would
        // mean that the selected road, zone or building tool ran as well.
        EXPECT_EQ(g_cityFunds, 100000) << c.group << " flags " << c.flags;
        EXPECT_EQ(Tile(20, 20), 0);
        EXPECT_EQ(Zone(20, 20), 0);
        EXPECT_EQ(g_toolItem[TOOL_BULLDOZE], 3); // the bulldozer keeps its item
        EXPECT_EQ(g_currentToolGroup, c.group);
    }
    // A facility is queried with the facility query.
    ASSERT_EQ(PlaceBuilding(40, 40, TOOL_EM, 0), 1);
    // Drops what was logged so far, so the count below belongs to the Shift tap alone.
    host.calls.clear();
    Use(TOOL_ROADS, 0, 40, 40, -1, -1, KEYFLAG_SHIFT);
    EXPECT_EQ(host.Count("queryFacility"), 1);
}

TEST_F(Dispatch, APointOffTheMapDoesNothingAndPlaysNothing)
{
    // The map has 128 tiles of 16 pixels, so 2048 is the first pixel past it. The -1 points matter
    // because integer division gives -1 / 16 == 0: a range test made only after the division would
    // take them for tile 0.
    const std::pair<int, int> points[] = {{-1, 50}, {50, -1}, {128 * 16, 50}, {50, 128 * 16}, {-5000, -5000}};
    for (int group : {TOOL_ROADS, TOOL_BULLDOZE, TOOL_EDU, TOOL_CENTER}) {
        for (auto [x, y] : points) {
            Select(group, 0);
            // Must follow Select, which sets this same entry to 0 when the group is the bulldozer.
            // The Control call must then return before it touches the item.
            g_toolItem[TOOL_BULLDOZE] = 2;
            // -1 means that no tool ran, unlike the 0 of a tool that ran and refused.
            EXPECT_EQ(ApplyToolAtPoint(KEYFLAG_CONTROL, x, y), -1);
            EXPECT_EQ(ApplyToolAtPoint(0, x, y), -1);
            EXPECT_EQ(g_toolItem[TOOL_BULLDOZE], 2);
        }
    }
    // Sounds and redraws go into the same log, so an empty log rules out both.
    EXPECT_EQ(host.calls.size(), 0u);
    EXPECT_EQ(g_cityFunds, 100000);
}

TEST_F(Dispatch, ASelectionOutsideTheToolTableDoesNothing)
{
    for (int16_t group : {int16_t(-1), int16_t(TOOL_GROUPS)}) {
        // Written directly because Select would also index g_toolItem with this group, outside the
        // array.
        g_currentToolGroup = group;
        EXPECT_EQ(ApplyToolAtPoint(0, Point(20), Point(20)), -1);
    }
    for (int16_t item : {int16_t(-1), int16_t(TOOL_ITEMS), int16_t(300)}) {
        g_currentToolGroup = TOOL_RES;
        g_toolItem[TOOL_RES] = item;
        EXPECT_EQ(ApplyToolAtPoint(0, Point(20), Point(20)), -1);
    }
    EXPECT_EQ(host.calls.size(), 0u);
    EXPECT_EQ(g_cityFunds, 100000);
}

TEST_F(Dispatch, EachToolPlaysItsSoundAndRedraws)
{
    struct Case {
        const char* what;
        int group, item;
        // -2 is a tap too, made on row 0 instead of row 20.
        int toCol; // -1: a tap
        std::vector<int> sounds;
        const char* redraw;
        bool paint;
    };
    // The three cases that cannot be built expect sound 501 and still expect their redraw. The
    // rail depot expects two sounds, in that order.
    const Case cases[] = {
        {"power line", TOOL_POWER, 0, 24, {514}, "redrawDirty", false},
        {"coal plant", TOOL_POWER, 2, -1, {500}, "redrawDirty", false},
        {"wind power", TOOL_POWER, 7, -1, {500}, "redrawDirty", true},
        {"hydro off a waterfall", TOOL_POWER, 3, -1, {501}, "redrawDirty", false},
        {"pipes", TOOL_WATER, 0, 24, {500}, "redrawDirty", false},
        {"pump", TOOL_WATER, 1, -1, {500}, "redrawDirty", true},
        {"water tower", TOOL_WATER, 2, -1, {500}, "redrawDirty", false},
        {"Mayor's House", TOOL_BUILDINGS, 0, -1, {513}, "redrawDirty", true},
        {"road", TOOL_ROADS, 0, 24, {500}, "redraw", false},
        {"on-ramp with no highway", TOOL_ROADS, 3, -1, {501}, "redraw", false},
        {"bus depot", TOOL_ROADS, 4, -1, {521}, "redraw", false},
        {"rail", TOOL_RR, 0, 24, {500}, "redraw", false},
        {"rail depot", TOOL_RR, 2, -1, {524, 500}, "redraw", false},
        {"subway station", TOOL_RR, 3, -1, {500}, "redraw", true},
        {"seaport zone", TOOL_PORT, 0, 24, {500}, "redrawDirty", false},
        {"residential zone", TOOL_RES, 0, 24, {503}, "redrawDirty", false},
        {"industrial zone", TOOL_IND, 1, 24, {503}, "redrawDirty", false},
        {"school", TOOL_EDU, 0, -1, {523}, "redraw", true},
        {"police", TOOL_EM, 0, -1, {506}, "redraw", true},
        {"fire station", TOOL_EM, 1, -1, {509}, "redraw", true},
        {"hospital", TOOL_EM, 2, -1, {506}, "redraw", true},
        {"prison", TOOL_EM, 3, -1, {522}, "redraw", true},
        {"zoo", TOOL_REC, 2, -1, {527}, "redraw", true},
        {"big park", TOOL_REC, 1, -1, {513}, "redraw", true},
        {"centring", TOOL_CENTER, 0, -1, {505}, "redraw", true},
        {"a school on the edge", TOOL_EDU, 0, -2, {501}, "redraw", true},
    };
    for (const Case& c : cases) {
        ResetTestWorld();
        host.calls.clear();
        g_cityFunds = 100000;
        int row = c.toCol == -2 ? 0 : 20;
        // A drag stays in its row: toCol 24 runs from (20, 20) to (20, 24). Taps pass -1 as the
        // target row, which makes Use ignore toCol, so -2 never reaches the view as a column.
        Use(c.group, c.item, row, 20, c.toCol >= 0 ? row : -1, c.toCol);
        EXPECT_EQ(Sounds(), c.sounds) << c.what;
        EXPECT_GE(host.Count(c.redraw), 1) << c.what;
        // Drags paint the view as the preview moves; taps only where the
        // tool asks for the window update.
        if (c.toCol < 0) {
            // Compares two booleans, so a paint where none is expected fails just like a missing
            // one.
            EXPECT_EQ(host.Count("paint") > 0, c.paint) << c.what;
        }
    }
}

TEST_F(Dispatch, RecreationBuildingsStartTheirMusic)
{
    EXPECT_EQ(Use(TOOL_REC, 0, 20, 20), 1);
    ASSERT_EQ(host.Count("music"), 1);
    EXPECT_EQ(host.Of("music")[0].a, MUSIC_RECREATION);
    // Without this the music of the first tap would still be counted after the refused one.
    host.calls.clear();
    EXPECT_EQ(Use(TOOL_REC, 0, 20, 20), 0); // the tile is taken
    EXPECT_EQ(host.Count("music"), 0);
}

TEST_F(Dispatch, NewPowerLinesArePoweredAtOnceOnlyInSmallCities)
{
    struct Case {
        int32_t population;
        bool powered;
    };
    // 49999 and 50000 sit on either side of the limit, so an off-by-one comparison fails here.
    const Case cases[] = {{0, true}, {49999, true}, {50000, false}, {120000, false}};
    for (const Case& c : cases) {
        ResetTestWorld();
        g_cityFunds = 100000;
        // The plant is built at population 0 in each case, so the case's own figure, set
        // afterwards, can only affect the line.
        g_population = 0;
        ASSERT_EQ(Use(TOOL_POWER, 2, 20, 20), 1);
        ASSERT_TRUE(TestTileFlags(20, 20, TILEFLAG_POWERED));
        g_population = c.population;
        ASSERT_EQ(Use(TOOL_POWER, 0, 20, 23, 20, 30), 1);
        // Column 30 is the far end of the line, so power must have travelled its whole length.
        EXPECT_EQ(TestTileFlags(20, 30, TILEFLAG_POWERED) != 0, c.powered) << c.population;
    }
}

TEST_F(Dispatch, EveryToolReportsARefusalAsNothingDone)
{
    struct Case {
        const char* what;
        int group, item;
        int32_t funds;
        // A plain function pointer, so the lambdas below must capture nothing.
        void (*lay)(); // what stands at (20, 20)
        bool signAnswered;
        int result;
    };
    auto road = [] { PlaceRoadPiece(20, 20); };
    auto water = [] { SetWater(20, 20, 48); };
    auto nothing = [] {};
    auto sunk = [] { SetAltitude(20, 20, 0); };
    // Refusals for lack of money are paired with a funded twin that differs only in funds, such as
    // raising land with 24 and with 100. Signs succeed with no money at all.
    const Case cases[] = {
        {"demolish a road", TOOL_BULLDOZE, 0, 100, road, false, 1},
        {"demolish a road without money", TOOL_BULLDOZE, 0, 0, road, false, 0},
        {"demolish clear land", TOOL_BULLDOZE, 0, 100, nothing, false, 0},
        {"raise land", TOOL_BULLDOZE, 2, 100, nothing, false, 1},
        {"raise land without money", TOOL_BULLDOZE, 2, 24, nothing, false, 0},
        {"lower land at altitude 0", TOOL_BULLDOZE, 3, 100, sunk, false, 0},
        {"plant trees", TOOL_STREAM, 0, 100, nothing, false, 1},
        {"plant trees without money", TOOL_STREAM, 0, 2, nothing, false, 0},
        {"plant trees on water", TOOL_STREAM, 0, 100, water, false, 0},
        {"dig water on a road", TOOL_STREAM, 1, 1000, road, false, 0},
        {"write a sign", TOOL_SIGN, 0, 0, nothing, true, 1},
        {"cancel a sign", TOOL_SIGN, 0, 0, nothing, false, 0},
    };
    for (const Case& c : cases) {
        FreshCity();
        c.lay();
        // Use compares the kept building counts with a recount, so they are brought up to date
        // after the tile is laid.
        CountBuildings();
        g_cityFunds = c.funds;
        if (c.signAnswered)
            host.signAnswers.push_back({true, u"Old Town"});
        EXPECT_EQ(Use(c.group, c.item, 20, 20), c.result) << c.what;
        if (c.result == 0) {
            EXPECT_EQ(g_cityFunds, c.funds) << c.what;
        }
        // FreshCity does not empty this queue, and an unused answer would turn a later cancelled
        // sign into a written one.
        host.signAnswers.clear();
    }
}

TEST_F(Dispatch, ARewardIsPlacedOnceAndTheCentringToolTakesOver)
{
    Select(TOOL_BUILDINGS, 2); // the statue
    std::vector<int> results = host.RunStroke(0, {{20, 20}, {20, 21}, {20, 22}});
    // The centring tool that took over does nothing on the moves.
    EXPECT_EQ(results, std::vector<int>({1, 0, 0}));
    EXPECT_EQ(Tile(20, 20), TILE_STATUE);
    EXPECT_EQ(Tile(20, 21), 0);
    EXPECT_EQ(Tile(20, 22), 0);
    EXPECT_EQ(g_currentToolGroup, TOOL_CENTER);
    // Placing item 2 clears bit 2 of the mask: 0x0F without 0x04 is 0x0B. The other rewards stay
    // available.
    EXPECT_EQ(g_toolAvailable[TOOL_BUILDINGS], 0x0B);
}

TEST_F(Dispatch, DraggingABuildingToolPlacesItOnEveryNewTileThatTakesIt)
{
    Select(TOOL_REC, 0); // small parks, 20 each
    SetTile(20, 22, 29);
    std::vector<int> results = host.RunStroke(0, {{20, 20}, {20, 21}, {20, 22}, {20, 23}});
    // The road on the third tile refuses the park but does not end the stroke, so the fourth tile
    // is still built and three parks are paid for.
    EXPECT_EQ(results, std::vector<int>({1, 1, 0, 1}));
    EXPECT_EQ(g_cityFunds, 100000 - 3 * 20);
    ExpectCountsAreRight();
}

TEST_F(Dispatch, TapToolsDoNothingOnAStrokeThatHasMoved)
{
    Select(TOOL_CENTER, 0);
    std::vector<int> results = host.RunStroke(0, {{20, 20}, {20, 21}, {21, 21}});
    EXPECT_EQ(results, std::vector<int>({1, 0, 0}));
    EXPECT_EQ(host.Count("scrollTo"), 1);
    // One sound for three points: the moves return 0 without playing the failure sound.
    EXPECT_EQ(Sounds(), std::vector<int>{SOUND_CENTER});
    // The query ends the stroke itself: the view applies nothing more.
    host.calls.clear();
    Select(TOOL_QUERY, 0);
    results = host.RunStroke(0, {{20, 20}, {20, 21}});
    EXPECT_EQ(results, std::vector<int>{1});
    EXPECT_EQ(host.Count("queryTile"), 1);
}

TEST_F(Dispatch, TheSignToolOpensOnATapOfATileWithoutAFacilityAboveIt)
{
    Select(TOOL_SIGN, 0);
    host.RunStroke(0, {{20, 20}, {20, 21}});
    EXPECT_EQ(host.Count("signDialog"), 1); // the tap, not the move
    host.calls.clear();
    // Only the label layer is set and the tile has no building, so the label alone must keep the
    // dialog closed.
    g_labelLayer[30][30] = 130;
    host.Tap(30, 30);
    EXPECT_EQ(host.Count("signDialog"), 0);
}

TEST_F(Dispatch, OneTapBuildsAtMostOneTunnel)
{
    Select(TOOL_ROADS, 2);
    std::vector<int> results = host.RunStroke(0, {{20, 20}, {20, 21}, {20, 22}});
    // The size is what counts, not the result: the tool ends the stroke after the first point,
    // whether or not a tunnel could be built.
    EXPECT_EQ(results.size(), 1u);
    EXPECT_FALSE(host.stylusDown);
}

TEST_F(Dispatch, EveryItemHasItsNameString)
{
    LoadToolItemNames();
    EXPECT_EQ(std::u16string(g_toolItemNames[TOOL_BULLDOZE][0]), u"Demolish/Clear");
    EXPECT_EQ(std::u16string(g_toolItemNames[TOOL_RR][4]), u"Sub<-->Rail");
    EXPECT_EQ(std::u16string(g_toolItemNames[TOOL_CENTER][0]), u"Centering Tool");
    for (int g = 0; g < TOOL_GROUPS; ++g)
        for (int i = 0; i < TOOL_ITEMS; ++i) {
            // Three tables must agree on which slots are unused: name id 0, an empty name and a
            // negative cost go together. A free tool therefore needs cost 0, since -1 would mark
            // its slot as unused.
            EXPECT_EQ(g_toolItemNames[g][i].empty(), g_toolItemNameIds[g][i] == 0) << g << "/" << i;
            EXPECT_EQ(g_toolCosts[g][i] < 0, g_toolItemNameIds[g][i] == 0) << g << "/" << i;
        }
}

} // namespace
