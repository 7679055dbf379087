/*
 * Drives a real terrain tool bar with stylus taps and checks what each tap leaves in the shared
 * terrain globals, the button states and the host's call counts. The fixture creates the bar under
 * a parent window, registers it globally and switches to terrain mode; the tests then set globals,
 * tap and compare. The slider arithmetic is tested apart from this, without a window.
 */
#include "tests/shell/toolbar_fixture.h"

#include "shell/terrain_toolbar.h"
#include "simulation/city_state.h"
#include "simulation/world.h"

#include <gtest/gtest.h>

namespace {

class TerrainToolBar : public ShellUiTest {
protected:
    void SetUp() override
    {
        ShellUiTest::SetUp();
        bar = std::make_unique<CTerrainToolBar>();
        ASSERT_TRUE(bar->SetUpButtons());
        ASSERT_TRUE(bar->Create(Parent()));
        SetTerrainToolBar(bar.get());
        g_gameMode = GAME_MODE_TERRAIN;
    }
    void TearDown() override
    {
        // The global pointer is cleared before the bar goes, so that nothing can reach a destroyed
        // window through it. The base class is torn down last because the bar's parent comes from
        // it.
        SetTerrainToolBar(nullptr);
        bar->DestroyWindow();
        bar.reset();
        ShellUiTest::TearDown();
    }
    POINT Centre(int button) const
    {
        RECT r = bar->GetItemRect(button);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    void Tap(int page, POINT p)
    {
        // A Centre(...) argument is worked out before this line turns the page, so GetItemRect
        // must give a button's place whatever page is showing.
        bar->SetPage(page);
        AdvanceVirtualClock(300);
        bar->StylusDown(p);
        bar->ReleaseStylus(false);
    }
    std::unique_ptr<CTerrainToolBar> bar;
};

// With the left edge at 115, offsets up to 10 hold the value at 47. Then 11 gives 45, 20 gives 35,
// 39 gives 12, and 40 drops straight to 0. Taps further out on either side keep the end values.
TEST(TerrainSlider, ValueFallsFromTheLeftEdgeOverFortyPixels)
{
    const struct {
        int x;
        int value;
    } cases[] = {{100, 47}, {115, 47}, {116, 47}, {125, 47}, {126, 45}, {127, 44}, {135, 35}, {154, 12}, {155, 0},
                 {200, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(SliderValueAt(115, c.x), c.value) << c.x;
}

TEST_F(TerrainToolBar, PagesStartAtTheLeftEdgeInTheirOrder)
{
    // x is counted from the left edge of the button's own page, so buttons 19, 0 and 8 each stand
    // at 0.
    const struct {
        int button;
        int page;
        int x;
    } cases[] = {{19, 0, 0}, {20, 0, 55}, {16, 0, 112}, {21, 0, 172}, {0, 1, 0}, {7, 1, 195}, {8, 2, 0},
                 {14, 2, 152}, {22, 2, 179}, {15, 2, 2170}};
    for (const auto& c : cases) {
        EXPECT_EQ(bar->GetButton(c.button)->page, c.page) << c.button;
        EXPECT_EQ(bar->GetButton(c.button)->position[0], c.x) << c.button;
    }
    EXPECT_EQ(bar->GetButton(16)->position[1], -2);
    EXPECT_EQ(bar->GetButtonState(TERRAIN_BUTTON_CENTER), BUTTON_CHECKBOX | BUTTON_CHECKED);
}

TEST_F(TerrainToolBar, ToolButtonsSetTheToolAndCursor)
{
    const struct {
        int button;
        int page;
        int tool;
        int cursor;
    } cases[] = {{0, 1, 1, 12}, {3, 1, 4, 15}, {6, 1, 5, 16}, {7, 1, 6, 17}, {8, 2, 7, 3}, {9, 2, 8, 18}, {10, 2, 9, 11}};
    for (const auto& c : cases) {
        Tap(c.page, Centre(c.button));
        EXPECT_EQ(g_terrainEditTool, c.tool) << c.button;
        EXPECT_EQ(LastCursor(), c.cursor) << c.button;
        EXPECT_TRUE(bar->GetButtonState(c.button) & BUTTON_CHECKED) << c.button;
        // The button of the previous case is still checked at the tap, even on another page:
        // tapping 8 on page 2 must clear 7 on page 1.
        for (int other : {0, 1, 2, 3, 6, 7, 8, 9, 10})
            if (other != c.button) {
                EXPECT_FALSE(bar->GetButtonState(other) & BUTTON_CHECKED) << c.button << " " << other;
            }
    }
}

TEST_F(TerrainToolBar, TheRightOfThePageArrowTurnsThePageOnly)
{
    g_terrainEditTool = 3;
    Tap(0, POINT{230, 15});
    EXPECT_EQ(bar->GetPage(), 1);
    // From page 2 the arrow wraps round to page 0.
    Tap(2, POINT{236, 31});
    EXPECT_EQ(bar->GetPage(), 0);
    Tap(0, POINT{160, 15}); // between buttons, left of the arrow
    EXPECT_EQ(bar->GetPage(), 0);
    EXPECT_EQ(g_terrainEditTool, 3);
}

TEST_F(TerrainToolBar, SlidersTakeTheirValueFromTheTap)
{
    g_terrainHills = g_terrainWater = g_terrainTrees = 20;
    const RECT hills = bar->GetItemRect(TERRAIN_BUTTON_HILLS);
    Tap(0, POINT{hills.left + 1, (hills.top + hills.bottom) / 2});
    EXPECT_EQ(g_terrainHills, 47);
    const RECT trees = bar->GetItemRect(TERRAIN_BUTTON_HILLS + 2);
    Tap(0, POINT{trees.left + 37, (trees.top + trees.bottom) / 2});
    EXPECT_EQ(g_terrainTrees, 15);
    EXPECT_EQ(g_terrainWater, 20);
}

TEST_F(TerrainToolBar, CoastTappedTwiceReturnsToItsFirstState)
{
    g_terrainCoast = 0;
    // The global was set behind the bar's back, so the button's look has to be brought into line
    // before the first tap.
    bar->SyncSwitchButtons();
    Tap(0, Centre(TERRAIN_BUTTON_COAST));
    EXPECT_EQ(g_terrainCoast, 1);
    EXPECT_TRUE(bar->GetButtonState(TERRAIN_BUTTON_COAST) & BUTTON_CHECKED);
    Tap(0, Centre(TERRAIN_BUTTON_COAST));
    EXPECT_EQ(g_terrainCoast, 0);
    EXPECT_FALSE(bar->GetButtonState(TERRAIN_BUTTON_COAST) & BUTTON_CHECKED);
}

TEST_F(TerrainToolBar, MakeRegeneratesWithTheSlidersAndKeepsThem)
{
    g_terrainCoast = 1;
    g_terrainRiver = 0;
    g_terrainHills = 30;
    g_terrainWater = 2;
    g_terrainTrees = 40;
    Tap(0, Centre(TERRAIN_BUTTON_MAKE));
    EXPECT_EQ(g_terrainHills, 30);
    EXPECT_EQ(g_terrainTrees, 40);
    EXPECT_EQ(g_terrainCoast, 1);
    int trees = 0;
    for (int r = 0; r < MAP_SIZE; ++r)
        for (int c = 0; c < MAP_SIZE; ++c)
            trees += g_buildingLayer[r][c] >= 6 && g_buildingLayer[r][c] <= 12;
    EXPECT_GT(trees, 0);
    EXPECT_TRUE(bar->GetButtonState(TERRAIN_BUTTON_CENTER) & BUTTON_CHECKED);
    EXPECT_EQ(bar->GetButtonState(TERRAIN_BUTTON_MAKE), 0);
}

TEST_F(TerrainToolBar, ADisabledZoomButtonDoesNothing)
{
    host.viewZoom = 0;
    host.doubleSize = false;
    bar->ResetTerrainBar();
    EXPECT_TRUE(bar->GetButtonState(TERRAIN_BUTTON_ZOOM_OUT) & BUTTON_DISABLED);
    Tap(2, Centre(TERRAIN_BUTTON_ZOOM_OUT));
    EXPECT_EQ(Count("zoomOut", 0), 0);
    // The working button on the same page shows that taps do arrive there, so the zero above comes
    // from the disabled state.
    Tap(2, Centre(TERRAIN_BUTTON_ZOOM_IN));
    EXPECT_EQ(Count("zoomIn", 0), 1);
}

} // namespace
