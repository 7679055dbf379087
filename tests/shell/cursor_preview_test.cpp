/*
 * Tests the footprint highlight, the choice of tool cursor and the cost label without a real
 * window. The highlight tests hand a fake view to the preview functions, which ask it for the
 * pointer position and the tile there, then toggle tiles on it. The tool, the game mode and the
 * highlight's last state are globals, so the fixture resets the highlight state around each test
 * and a test sets its tool before it shows the footprint. The cost label is drawn into a bitmap
 * and judged by its pixels.
 */
#include "tests/support/world_fixture.h"

#include "shell/cursor_preview.h"
#include "shell/shared_resources.h"
#include "shell/terrain_toolbar.h"
#include "graphics/view_redraw.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/font.h"
#include "simulation/city_state.h"
#include "simulation/tools.h"

#include <gtest/gtest.h>

#include <set>
#include <utility>

namespace {

// A view whose tiles are 16 x 16 squares; it records the highlighted tiles.
class GridView : public CPreviewView {
public:
    POINT point{0, 0};
    bool doubleSize = false;
    bool ctrl = false, shift = false;
    std::set<std::pair<int, int>> lit;
    int toggles = 0, invalidations = 0;

    POINT LastPoint() override { return point; }
    // The client area is 128 tiles of 16 pixels each way, so the whole map is in view and a
    // footprint is hidden only for leaving the map.
    RECT ClientRect() override { return RECT{0, 0, 2048, 2048}; }
    bool InDoubleSize() override { return doubleSize; }
    // Packs the tile as row + 256 * column, or -1 past the map's right or bottom edge. Row 50,
    // column 60 gives 50 + 15360 = 15410.
    int ScreenToTile(int x, int y) override
    {
        const int row = y / 16, col = x / 16;
        return row < 128 && col < 128 ? row + 256 * col : -1;
    }
    bool LockBuffer() override { return true; }
    void UnlockBuffer() override {}
    // A second toggle of the same tile takes it out again, so lit holds what is highlighted now
    // and a missed erase shows up as leftover tiles.
    void ToggleTileHighlight(int row, int col) override
    {
        ++toggles;
        auto key = std::make_pair(row, col);
        if (!lit.erase(key))
            lit.insert(key);
    }
    void InvalidateDirtyArea(int, int) override { ++invalidations; }
    bool KeyHeld(bool control) override { return control ? ctrl : shift; }
    // Aims at the middle of the tile, which leaves room to move up to 7 pixels right or down
    // within it.
    void MoveTo(int row, int col) { point = POINT{col * 16 + 8, row * 16 + 8}; }
};

class CursorPreview : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        g_gameMode = GAME_MODE_CITY;
        g_stylusOverMap = 1;
        g_footprintShown = 0;
        g_highlightRow = g_highlightCol = -1;
    }
    void TearDown() override
    {
        g_stylusOverMap = 0;
        g_footprintShown = 0;
        WorldTest::TearDown();
    }
    // A tool of that footprint size.
    static void SelectSize(int size)
    {
        // Takes the first tool with that size. Item 1 of the roads is passed over because its
        // footprint snaps to even tiles and would not follow the blocks expected here.
        for (int g = 0; g < 15; ++g)
            for (int i = 0; i < TOOL_ITEMS; ++i)
                if (g_toolSizes[g][i] == size && !(g == TOOL_ROADS && i == 1)) {
                    g_currentToolGroup = int16_t(g);
                    g_toolItem[g] = int16_t(i);
                    return;
                }
        FAIL() << "no tool of size " << size;
    }
    GridView view;
};

TEST_F(CursorPreview, FootprintsCoverTheirBlockAroundTheTile)
{
    // A block is first row, first column, last row, last column, inclusive. Sizes 3 and 4 start
    // one tile up and left of the pointer: size 4 at 125 covers 124 to 127 and just fits, while at
    // 126 it would reach 128. A footprint that crosses an edge is not shown at all, rather than
    // clipped.
    const struct {
        int size;
        int row;
        int col;
        bool shown;
        int16_t block[4];
    } cases[] = {
        {1, 0, 0, true, {0, 0, 0, 0}},       {2, 50, 60, true, {50, 60, 51, 61}},
        {3, 50, 60, true, {49, 59, 51, 61}}, {4, 50, 60, true, {49, 59, 52, 62}},
        {3, 0, 5, false, {}},                {4, 5, 0, false, {}},
        {3, 127, 5, false, {}},              {4, 126, 5, false, {}},
        {4, 125, 125, true, {124, 124, 127, 127}}, {2, 127, 127, false, {}},
    };
    for (const auto& c : cases) {
        // Clears the block of the case before, so that lit holds only what this case draws.
        EraseFootprintHighlight(view);
        SelectSize(c.size);
        view.MoveTo(c.row, c.col);
        ShowFootprintHighlight(view);
        EXPECT_EQ(g_footprintShown != 0, c.shown) << c.size << " at " << c.row << "," << c.col;
        if (!c.shown) {
            EXPECT_TRUE(view.lit.empty());
            continue;
        }
        std::set<std::pair<int, int>> expected;
        for (int r = c.block[0]; r <= c.block[2]; ++r)
            for (int col = c.block[1]; col <= c.block[3]; ++col)
                expected.insert({r, col});
        EXPECT_EQ(view.lit, expected) << c.size << " at " << c.row << "," << c.col;
    }
}

TEST_F(CursorPreview, MovingWithinATileDoesNotRedraw)
{
    SelectSize(3);
    view.MoveTo(40, 40);
    ShowFootprintHighlight(view);
    // Counts are compared, not the lit set, because an erase followed by a redraw would leave the
    // same set.
    const int toggles = view.toggles, invalidations = view.invalidations;
    view.point.x += 5;
    view.point.y += 3;
    ShowFootprintHighlight(view);
    EXPECT_EQ(view.toggles, toggles);
    EXPECT_EQ(view.invalidations, invalidations);
    view.MoveTo(41, 40);
    ShowFootprintHighlight(view);
    // The block moves from rows 39-41 to rows 40-42. Nine tiles, with the old corner gone, show
    // that the old block was toggled off.
    EXPECT_EQ(view.lit.size(), 9u);
    EXPECT_TRUE(view.lit.count({42, 41}));
    EXPECT_FALSE(view.lit.count({39, 39}));
}

TEST_F(CursorPreview, TheHighwayFootprintStartsOnEvenTiles)
{
    g_currentToolGroup = TOOL_ROADS;
    g_toolItem[TOOL_ROADS] = 1;
    // Both coordinates are odd, so each must round down: 41 to 40 and 43 to 42.
    view.MoveTo(41, 43);
    ShowFootprintHighlight(view);
    EXPECT_EQ(g_highlightRow, 40);
    EXPECT_EQ(g_highlightCol, 42);
}

TEST_F(CursorPreview, TheTerrainEditorHighlightsOneTileButNotForTheCentreTool)
{
    g_gameMode = GAME_MODE_TERRAIN;
    for (int tool = 1; tool <= 9; ++tool) {
        EraseFootprintHighlight(view);
        g_terrainEditTool = int16_t(tool);
        view.MoveTo(20, 30);
        ShowFootprintHighlight(view);
        EXPECT_EQ(view.lit.size(), tool == 9 ? 0u : 1u) << tool;
    }
}

TEST_F(CursorPreview, LeavingTheMapErasesTheHighlight)
{
    SelectSize(2);
    view.MoveTo(10, 10);
    ShowFootprintHighlight(view);
    ASSERT_EQ(view.lit.size(), 4u);
    // 2 is nonzero but still counts as off the map; the fixture's 1 is the value that lets the
    // footprint show.
    g_stylusOverMap = 2;
    ShowFootprintHighlight(view);
    EXPECT_TRUE(view.lit.empty());
    EXPECT_EQ(g_footprintShown, 0);
}

TEST_F(CursorPreview, TheCursorFollowsTheToolAndTheKeys)
{
    // Ctrl wins over Shift: with both held the residential tool gives 2, not the 23 of Shift
    // alone.
    const struct {
        int16_t mode;
        int group;
        int item;
        bool ctrl;
        bool shift;
        int cursor;
    } cases[] = {
        {GAME_MODE_CITY, TOOL_RES, 0, false, false, 4},  {GAME_MODE_CITY, TOOL_RES, 0, true, true, 2},
        {GAME_MODE_CITY, TOOL_RES, 0, false, true, 23},  {GAME_MODE_DISASTER, TOOL_STREAM, 1, false, false, 16},
        {GAME_MODE_CITY, TOOL_STREAM, 0, false, false, 3}, {GAME_MODE_CITY, TOOL_QUERY, 0, false, false, 23},
    };
    for (const auto& c : cases) {
        g_gameMode = c.mode;
        g_currentToolGroup = int16_t(c.group);
        g_toolItem[c.group] = int16_t(c.item);
        EXPECT_EQ(ChooseToolCursorId(c.ctrl, c.shift), c.cursor);
    }
    g_gameMode = GAME_MODE_TERRAIN;
    g_terrainEditTool = 4;
    EXPECT_EQ(ChooseToolCursorId(false, false), 15);
    EXPECT_EQ(ChooseToolCursorId(true, false), 11);
}

TEST_F(CursorPreview, ThePriceIsBlackWhenAffordableAndRedOneDollarAbove)
{
    // The label's price is 500, so funds of exactly 500 still count as enough.
    const struct {
        long funds;
        COLORREF color;
    } cases[] = {{500, RGB(0, 0, 0)}, {499, RGB(255, 0, 0)}, {100000, RGB(0, 0, 0)}};
    for (const auto& c : cases) {
        g_cityFunds = int32_t(c.funds);
        CBitmap picture;
        ASSERT_TRUE(picture.CreateRgb565(200, 60));
        CDC dc(&picture);
        // The green ground matches none of the colours counted below, so every counted pixel comes
        // from the label.
        dc.FillSolidRect(RECT{0, 0, 200, 60}, RGB(0, 128, 0));
        CFont font;
        ASSERT_TRUE(font.CreateFont(g_costFontHeights[0], 700, false, u"Arial"));
        dc.SelectObject(&font);
        const RECT r = DrawCostLabelOn(dc, 500, 100, 40, g_costFontHeights[0]);
        EXPECT_EQ(r.top, 40 - 18);
        EXPECT_EQ(r.bottom, 40 + 9);
        int inside = 0, white = 0, wrong = 0;
        for (int y = 0; y < 60; ++y)
            for (int x = 0; x < 200; ++x) {
                const COLORREF p = dc.GetPixel(x, y);
                inside += p == c.color;
                white += p == RGB(255, 255, 255);
                wrong += p == (c.color == RGB(0, 0, 0) ? RGB(255, 0, 0) : RGB(0, 0, 0));
            }
        EXPECT_GT(inside, 10) << c.funds;
        EXPECT_GT(white, inside) << c.funds; // the outline is wider than the price
        EXPECT_EQ(wrong, 0) << c.funds;
    }
    // The label drawn last lies around x = 100, so erasing it must widen this area to the right.
    // Its top, 22, is below 10, so the area's top stays. The stored label rectangle is then
    // emptied.
    RECT dirty{10, 10, 20, 20};
    EraseCostLabel(dirty);
    EXPECT_EQ(dirty.top, 10);
    EXPECT_GE(dirty.right, 100);
    EXPECT_EQ(g_costLabelRect.right, 0);
}

} // namespace
