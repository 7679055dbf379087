/*
 * Drives a build tool bar through its page layout, tool selection, stylus taps and popup menus,
 * then reads back the button states, the global tool state and the calls the fake host recorded.
 * The fixture sets known layer flags, builds the bar and registers it as the current one. Tests
 * that call the bar directly need no window; those that depend on how long the stylus stays down
 * call MakeWindow first and send timed input through the scripted queue. Time is virtual, so
 * direct taps come after a 300 ms advance that clears the debounce.
 */
#include "tests/shell/toolbar_fixture.h"

#include "shell/build_toolbar.h"
#include "shell/cursor_preview.h"
#include "platform/gdi/dc.h"
#include "simulation/city_state.h"
#include "simulation/tools.h"

#include <gtest/gtest.h>

namespace {

class BuildToolBar : public ShellUiTest {
protected:
    void SetUp() override
    {
        ShellUiTest::SetUp();
        LoadToolItemNames();
        // The live flags start equal to the saved surface set in entry 0, while entry 1 holds the
        // underground set, so a switch in either direction has known values to bring back.
        std::copy(std::begin(kSurface), std::end(kSurface), g_layerFlags);
        std::copy(std::begin(kSurface), std::end(kSurface), g_savedLayerFlags[0]);
        std::copy(std::begin(kUnderground), std::end(kUnderground), g_savedLayerFlags[1]);
        bar = std::make_unique<CBuildToolBar>();
        // A failure here skips the test body, but TearDown still runs, with a bar that was not yet
        // registered.
        ASSERT_TRUE(bar->SetUpButtons());
        SetBuildToolBar(bar.get());
    }
    void TearDown() override
    {
        // The global pointer is cleared before the bar goes, so nothing can reach a destroyed bar
        // through it. The bar's window must also go before the base class destroys the parent
        // window it was created in.
        SetBuildToolBar(nullptr);
        if (bar && bar->IsWindow())
            bar->DestroyWindow();
        bar.reset();
        ShellUiTest::TearDown();
    }
    void MakeWindow() { ASSERT_TRUE(bar->Create(Parent())); }
    POINT Centre(int button) const
    {
        RECT r = bar->GetItemRect(button);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    // A tap on a button of the page it shows on, a debounce apart.
    void TapButton(int button)
    {
        bar->SetPage(bar->GetButton(button)->page);
        AdvanceVirtualClock(300);
        MakeQuickRelease(button);
    }
    // With a window, the press and a release 100 ms later go through the input queue, well short
    // of the 500 ms at which a hold opens the popup. Without one, the press is handed straight to
    // the bar and no release follows. The queued point is used as a screen point without adding
    // the window's origin, which relies on the bar lying at the top left of the screen.
    void MakeQuickRelease(int button)
    {
        const POINT p = Centre(button);
        if (bar->IsWindow()) {
            QueueStylus(InputKind::StylusDown, p.x, p.y, GetTickCount());
            QueueStylus(InputKind::StylusUp, p.x, p.y, GetTickCount() + 100);
            PumpScript();
        } else {
            bar->StylusDown(p);
        }
    }

    static constexpr int32_t kSurface[5] = {0, 1, 1, 1, 1};
    static constexpr int32_t kUnderground[5] = {0, 0, 1, 0, 0};
    std::unique_ptr<CBuildToolBar> bar;
};

TEST_F(BuildToolBar, EveryPageStartsWhereTheFirstPageDoes)
{
    struct Case {
        int button;
        int page;
        int x; // position x after the frame's move and the page shift
        int y;
    };
    // The pairs are the first and last button of each page: 0 to 5, 6 to 11, 12 to 16, 17 to 21,
    // 22 to 27 and 28 to 32. The first one stands at x 32 whatever the page. Button 33 counts as
    // page 5 too, but its x of 60199 puts it far outside the 240 pixels of the parent window.
    const Case cases[] = {
        {0, 0, 32, -2},  {5, 0, 182, -2}, {6, 1, 32, -2},  {11, 1, 182, -2}, {12, 2, 32, -2},
        {16, 2, 175, -2}, {17, 3, 32, -1}, {21, 3, 162, -2}, {22, 4, 32, 0},  {27, 4, 181, 0},
        {28, 5, 32, 3},  {32, 5, 164, 1}, {33, 5, 60199, -2},
    };
    for (const Case& c : cases) {
        const ToolButton* b = bar->GetButton(c.button);
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->page, c.page) << c.button;
        EXPECT_EQ(b->position[0], c.x) << c.button;
        EXPECT_EQ(b->position[1], c.y) << c.button;
    }
    // Button 15 still follows a step of 23 pixels, giving 345. The same step would put button 33
    // at 759, so 843 shows that the step does not hold for the whole strip.
    EXPECT_EQ(bar->PictureX(15), 15 * 23);
    EXPECT_EQ(bar->PictureX(33), 843);
}

TEST_F(BuildToolBar, StartsWithTheCentreToolCheckedAndThreeButtonsDisabled)
{
    // Comparing the whole state also proves that no other bit, such as the disabled one, is set.
    // The loop below tests a single bit instead, because those buttons may carry others.
    EXPECT_EQ(bar->GetButtonState(BUILD_BUTTON_CENTER), BUTTON_CHECKBOX | BUTTON_CHECKED);
    for (int b : {2, 5, 19})
        EXPECT_TRUE(bar->GetButtonState(b) & BUTTON_DISABLED) << b;
    EXPECT_EQ(bar->GetButtonState(BUILD_BUTTON_UNDERGROUND), BUTTON_CHECKBOX);
    EXPECT_EQ(bar->GetButtonState(28), BUTTON_CHECKBOX | BUTTON_CHECKED);
    EXPECT_EQ(g_currentToolGroup, TOOL_CENTER);
}

TEST_F(BuildToolBar, SelectToolSetsTheGroupItemAndCursorOfEveryItem)
{
    const int16_t groupCursor[15] = {2, 3, 28, 8, 19, 24, 21, 22, 25, 4, 5, 6, 7, 20, 26};
    for (int group = 0; group < 15; ++group)
        for (int item = 0; item < TOOL_ITEMS; ++item) {
            // A size of 255 marks a slot of the table that holds no item, so there is nothing to
            // select.
            if (g_toolSizes[group][item] == 255)
                continue;
            // The recorded calls are dropped before each selection; otherwise the message bar
            // count would add up over the loop and LastCursor could return the cursor of an
            // earlier item.
            host.calls.clear();
            bar->SelectTool(group, item);
            EXPECT_EQ(g_currentToolGroup, group);
            EXPECT_EQ(g_toolItem[group], item);
            // Item 1 of the stream group is the one exception to a single cursor per group: it
            // uses 16 instead of 19.
            const int expected = group == TOOL_STREAM && item == 1 ? 16 : groupCursor[group];
            EXPECT_EQ(LastCursor(), expected) << group << " " << item;
            EXPECT_EQ(Count("messageBar", 0), 1);
            // The remembered item of the buildings group stops at 4, while g_toolItem above keeps
            // the item that was really chosen.
            EXPECT_EQ(bar->RememberedItem(group), group == TOOL_BUILDINGS && item > 4 ? 4 : item);
        }
    // These actions lie beyond the fifteen groups of the loop. SelectTool takes them as button
    // numbers and turns them into the group that ends up in g_currentToolGroup.
    const struct {
        int action;
        int group;
        int cursor;
    } others[] = {{15, TOOL_SIGN, 27}, {16, TOOL_QUERY, 23}, {21, TOOL_CENTER, 11}};
    for (const auto& o : others) {
        bar->SelectTool(o.action, 0);
        EXPECT_EQ(g_currentToolGroup, o.group);
        EXPECT_EQ(LastCursor(), o.cursor);
    }
}

TEST_F(BuildToolBar, PipesAndSubwayGoUndergroundAndRoadComesBackWithTheSurfaceSwitches)
{
    // Only the live flag changes; the saved surface set still comes from the fixture. Signs that
    // stay hidden after the trip underground therefore show that the live flags were saved on the
    // way and not replaced by the old set.
    g_layerFlags[LAYER_SIGNS] = 0; // the player hid the signs on the surface
    bar->ResetButtons(false);
    // The steps build on each other, so their order matters: the four that leave the view alone
    // prove something only because the pipes before them have already gone underground.
    const struct {
        int group;
        int item;
        int underground;
    } steps[] = {
        {TOOL_WATER, 0, 1}, // pipes
        {TOOL_BULLDOZE, 2, 1}, {TOOL_WATER, 1, 1}, {TOOL_RR, 3, 1}, {TOOL_RR, 4, 1}, // leave it as it is
        {TOOL_ROADS, 0, 0}, // road
        {TOOL_RR, 1, 1},    // subway
        {TOOL_RES, 1, 0},
    };
    for (const auto& s : steps) {
        bar->SelectTool(s.group, s.item);
        EXPECT_EQ(g_layerFlags[LAYER_UNDERGROUND], s.underground) << s.group << " " << s.item;
        EXPECT_EQ((bar->GetButtonState(BUILD_BUTTON_UNDERGROUND) & BUTTON_CHECKED) != 0, s.underground != 0);
        // There is no table for the surface, since the hidden signs make the expected flags differ
        // from kSurface; the else branch checks the flags one by one.
        const int32_t* expected = s.underground ? kUnderground : nullptr;
        if (expected) {
            // The loop starts at 1, so entry 0 of the table is not compared. The underground flag
            // has its own check above.
            for (int layer = 1; layer < 5; ++layer)
                EXPECT_EQ(g_layerFlags[layer], expected[layer]) << layer;
        } else {
            EXPECT_EQ(g_layerFlags[LAYER_SIGNS], 0);
            EXPECT_EQ(g_layerFlags[LAYER_ZONES], 1);
            // Button 29 has to agree with the signs flag, which is still off.
            EXPECT_FALSE(bar->GetButtonState(29) & BUTTON_CHECKED);
        }
    }
}

TEST_F(BuildToolBar, ZoomButtonsDisableAtTheEnds)
{
    // The bar reads the zoom from the host, so the values are set first and ResetButtons then
    // brings the buttons in line with them.
    host.viewZoom = 0;
    host.doubleSize = false;
    bar->ResetButtons(false);
    EXPECT_TRUE(bar->GetButtonState(BUILD_BUTTON_ZOOM_OUT) & BUTTON_DISABLED);
    EXPECT_FALSE(bar->GetButtonState(BUILD_BUTTON_ZOOM_IN) & BUTTON_DISABLED);
    bar->SelectTool(BUILD_BUTTON_ZOOM_IN, 0); // the fake host goes to double size
    EXPECT_TRUE(bar->GetButtonState(BUILD_BUTTON_ZOOM_IN) & BUTTON_DISABLED);
    host.viewZoom = 1;
    bar->SelectTool(BUILD_BUTTON_ZOOM_OUT, 0);
    // Exactly 0 means enabled again, and also that a zoom button has no checkbox bit, unlike the
    // tool buttons.
    EXPECT_EQ(bar->GetButtonState(BUILD_BUTTON_ZOOM_OUT), 0);
}

TEST_F(BuildToolBar, WindowButtonsOpenTheirWindowsAndTheBudgetRunsWithAutoBudgetOff)
{
    // Buttons 22 to 26 are pressed in order, so the list of opened ids must match in order as well
    // as in content.
    for (int b = 22; b <= 26; ++b)
        bar->SelectTool(b, 0);
    EXPECT_EQ(windowsOpened, (std::vector<int>{246, 128, 157, 152, 160}));
    // Starting from 1 lets the last check show that the button leaves the player's setting as it
    // found it.
    g_autoBudget = 1;
    bar->SelectTool(BUILD_BUTTON_BUDGET, 0);
    EXPECT_EQ(Count("budget", 0), 1);
    EXPECT_EQ(g_autoBudget, 1);
}

TEST_F(BuildToolBar, TheQueryToolChecksTheQueryButton)
{
    bar->SelectTool(BUILD_BUTTON_QUERY, 0);
    bar->CheckCurrentToolButton();
    EXPECT_TRUE(bar->GetButtonState(BUILD_BUTTON_QUERY) & BUTTON_CHECKED);
    EXPECT_FALSE(bar->GetButtonState(BUILD_BUTTON_ZOOM_IN) & BUTTON_CHECKED);
    EXPECT_FALSE(bar->GetButtonState(BUILD_BUTTON_CENTER) & BUTTON_CHECKED);
    // Each pair is a tool group and its button. Sign, query and centre lead to 15, 16 and 21, the
    // same numbers that SelectTool accepts as actions.
    const int groups[][2] = {{TOOL_BULLDOZE, 0}, {TOOL_REC, 14}, {TOOL_SIGN, 15}, {TOOL_QUERY, 16}, {TOOL_CENTER, 21}};
    for (const auto& g : groups)
        EXPECT_EQ(BuildButtonOfToolGroup(g[0]), g[1]);
}

TEST_F(BuildToolBar, ADisabledButtonOnlyPlaysTheRefusal)
{
    // Roads are selected first so that a tap wrongly accepted would show as a change of group.
    // This call is recorded too, so it must play neither of the two sounds counted below.
    bar->SelectTool(TOOL_ROADS, 0);
    bar->SetPage(0);
    AdvanceVirtualClock(300);
    bar->StylusDown(Centre(BUILD_BUTTON_REWARDS));
    EXPECT_EQ(Count("sound", 501), 1);
    EXPECT_EQ(Count("sound", 505), 0);
    EXPECT_EQ(g_currentToolGroup, TOOL_ROADS);
    EXPECT_EQ(bar->GetPressedButton(), -1);
    EXPECT_EQ(bar->GetButtonState(BUILD_BUTTON_REWARDS), BUTTON_CHECKBOX | BUTTON_DISABLED);
}

TEST_F(BuildToolBar, ASecondTapWithinTheDebounceIsIgnored)
{
    bar->SetPage(2);
    AdvanceVirtualClock(300);
    bar->StylusDown(Centre(BUILD_BUTTON_SIGN));
    EXPECT_EQ(g_currentToolGroup, TOOL_SIGN);
    // The limit is 250 ms: a tap after 249 ms is dropped and one after 250 ms counts. The accepted
    // tap comes just 1 ms after the dropped one, so a dropped tap must not restart the interval.
    AdvanceVirtualClock(249);
    bar->StylusDown(Centre(BUILD_BUTTON_QUERY));
    EXPECT_EQ(g_currentToolGroup, TOOL_SIGN);
    AdvanceVirtualClock(1);
    bar->StylusDown(Centre(BUILD_BUTTON_QUERY));
    EXPECT_EQ(g_currentToolGroup, TOOL_QUERY);
    EXPECT_TRUE(bar->GetButtonState(BUILD_BUTTON_QUERY) & BUTTON_CHECKED);
    EXPECT_FALSE(bar->GetButtonState(BUILD_BUTTON_SIGN) & BUTTON_CHECKED);
}

TEST_F(BuildToolBar, ATapBetweenButtonsTurnsThePageAndSelectsTheCentreTool)
{
    bar->SelectTool(TOOL_ROADS, 0);
    // A tap at x 230 goes one page forward and one at x 6 goes one page back. Both directions wrap
    // round, from page 5 to 0 and from page 0 to 5.
    const struct {
        int from;
        int x;
        int to;
    } cases[] = {{0, 230, 1}, {5, 230, 0}, {0, 6, 5}, {3, 6, 2}};
    for (const auto& c : cases) {
        bar->SetPage(c.from);
        AdvanceVirtualClock(300);
        bar->StylusDown(POINT{c.x, 10});
        EXPECT_EQ(bar->GetPage(), c.to);
        EXPECT_EQ(g_currentToolGroup, TOOL_CENTER);
    }
}

TEST_F(BuildToolBar, AQuickTapOnAZoneSelectsTheDenseZone)
{
    // The window makes TapButton queue a release as well as a press, and the quick release is what
    // this test is about.
    MakeWindow();
    g_toolItem[TOOL_RES] = 0;
    TapButton(TOOL_RES);
    EXPECT_EQ(g_currentToolGroup, TOOL_RES);
    EXPECT_EQ(g_toolItem[TOOL_RES], 1);
    EXPECT_FALSE(bar->IsHolding());
    // A group without a fixed item keeps its current one.
    g_toolItem[TOOL_EDU] = 2;
    TapButton(TOOL_EDU);
    EXPECT_EQ(g_currentToolGroup, TOOL_EDU);
    EXPECT_EQ(g_toolItem[TOOL_EDU], 2);
    EXPECT_TRUE(bar->GetButtonState(TOOL_EDU) & BUTTON_CHECKED);
    EXPECT_FALSE(bar->GetButtonState(TOOL_RES) & BUTTON_CHECKED);
}

TEST_F(BuildToolBar, APressedButtonNamesTheItemATapOnItSelects)
{
    // The remembered items are passed in as an argument, so this array stands in for the bar's
    // own. The values differ from the current items on purpose: roads have 3 remembered and 1
    // current, so the name shows which source was used.
    int32_t remembered[15] = {};
    remembered[TOOL_BUILDINGS] = 2;
    remembered[TOOL_ROADS] = 3;
    g_toolItem[TOOL_ROADS] = 1;
    g_toolItem[TOOL_RES] = 0;
    g_toolItem[TOOL_BULLDOZE] = 2;
    struct Case {
        int button;
        const char16_t* text;
    };
    const Case cases[] = {
        {0, u"Demolish/Clear"},             // always item 0, whatever is current
        {BUILD_BUTTON_REWARDS, u"Statue"},  // the remembered item
        {TOOL_ROADS, u"Highway"},           // the current item, not the remembered one
        {TOOL_RES, u"Dense Residential"},   // the dense zone
        {BUILD_BUTTON_SIGN, u"Sign Tool"},
        {BUILD_BUTTON_QUERY, u"Query Tool"},
        {BUILD_BUTTON_CENTER, u"Centering Tool"},
        {BUILD_BUTTON_ROTATE_CW, u""},
        {BUILD_BUTTON_ZOOM_IN, u""},
        {BUILD_BUTTON_BUDGET, u""},
        {BUILD_BUTTON_UNDERGROUND, u""},
        {BUILD_BUTTONS - 1, u""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BuildButtonMessage(c.button, remembered), std::u16string(c.text)) << c.button;
}

TEST_F(BuildToolBar, HoldingOpensThePopupWithTheRememberedItemChecked)
{
    MakeWindow();
    // Selecting the zone stores its item, and changing to roads afterwards makes the later return
    // to the zone visible in g_currentToolGroup.
    bar->SelectTool(TOOL_RES, 1); // remembered: Dense Residential
    bar->SelectTool(TOOL_ROADS, 0);
    bar->SetPage(1);
    AdvanceVirtualClock(300);
    const POINT p = Centre(TOOL_RES);
    const uint32_t t = GetTickCount();
    QueueStylus(InputKind::StylusDown, p.x, p.y, t);
    // The stylus is still down at 500 ms: the popup opens; a tap outside it
    // dismisses it, and the group's remembered item is selected again.
    QueueStylus(InputKind::StylusDown, 230, 300, t + 700);
    QueueStylus(InputKind::StylusUp, 230, 300, t + 710);
    PumpScript();
    CMenu* popup = bar->GroupPopup(TOOL_RES);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->GetMenuState(0, MF_BYPOSITION) & MF_CHECKED, 0u);
    EXPECT_EQ(popup->GetMenuState(1, MF_BYPOSITION) & MF_CHECKED, MF_CHECKED);
    EXPECT_EQ(g_currentToolGroup, TOOL_RES);
    EXPECT_EQ(g_toolItem[TOOL_RES], 1);
    EXPECT_TRUE(bar->GetButtonState(TOOL_RES) & BUTTON_CHECKED);
    // The virtual clock must have passed the hold time; a popup that opened at once would not need
    // that.
    EXPECT_GE(GetTickCount() - t, 500u);
}

TEST_F(BuildToolBar, ChoosingFromThePopupSelectsAndRemembersTheItem)
{
    MakeWindow();
    // The dense zone is current and remembered beforehand, so finding item 0 in both places at the
    // end can come only from the choice in the popup.
    bar->SelectTool(TOOL_RES, 1);
    bar->SetPage(1);
    AdvanceVirtualClock(300);
    const POINT p = Centre(TOOL_RES);
    RECT barRect;
    bar->GetWindowRect(&barRect);
    // The anchor lies three pixels right of and below the press. It has to match the point where
    // the bar opens its popup, because the rectangle of item 0 is worked out from it and the
    // second tap is aimed at the middle of that rectangle.
    const int sx = barRect.left + p.x + 3, sy = barRect.top + p.y + 3;
    CMenu* popup = bar->GroupPopup(TOOL_RES);
    const RECT light = GetPopupItemRect(*popup, sx, sy, TPM_LEFTALIGN, 0);
    const uint32_t t = GetTickCount();
    QueueStylus(InputKind::StylusDown, p.x + barRect.left, p.y + barRect.top, t);
    QueueStylus(InputKind::StylusDown, (light.left + light.right) / 2, (light.top + light.bottom) / 2, t + 700);
    QueueStylus(InputKind::StylusUp, (light.left + light.right) / 2, (light.top + light.bottom) / 2, t + 720);
    PumpScript();
    EXPECT_EQ(g_currentToolGroup, TOOL_RES);
    EXPECT_EQ(g_toolItem[TOOL_RES], 0);
    EXPECT_EQ(bar->RememberedItem(TOOL_RES), 0);
    EXPECT_EQ(bar->RememberedItemName(TOOL_RES), g_toolItemNames[TOOL_RES][0]);
}

TEST_F(BuildToolBar, DemandBarsGrowFromTheirCentres)
{
    // The lengths fit value * 29 / 2000 rounded towards zero: 69 * 29 is 2001 and gives 1, while
    // 68 * 29 is 1972 and gives 0.
    EXPECT_EQ(DemandBarLength(2000), 29);
    EXPECT_EQ(DemandBarLength(68), 0);
    EXPECT_EQ(DemandBarLength(69), 1);
    EXPECT_EQ(DemandBarLength(-2000), -29);
    CBitmap picture;
    ASSERT_TRUE(picture.CreateRgb565(240, 70));
    CDC dc(&picture);
    // Positive demand grows to the left and negative to the right. The first bar covers columns 6
    // to 34 and the second columns 125 to 153, 29 each, so the checks look at both ends and at the
    // pixel just beyond.
    const int16_t demand[3] = {2000, -2000, 68};
    DrawDemandStrip(dc, demand, RGB(0, 0, 0));
    // The background colour is read from the strip itself and confirmed at a second point, so the
    // bar checks do not depend on its exact value.
    const COLORREF grey = dc.GetPixel(60, 60);
    EXPECT_EQ(grey, dc.GetPixel(1, 63));
    // Residential: 29 pixels left of x 35; commercial: right of x 125.
    EXPECT_NE(dc.GetPixel(6, 32), grey);
    EXPECT_EQ(dc.GetPixel(5, 32), grey);
    EXPECT_NE(dc.GetPixel(34, 32), grey);
    EXPECT_EQ(dc.GetPixel(35, 32), grey);
    EXPECT_NE(dc.GetPixel(125, 30), grey);
    EXPECT_NE(dc.GetPixel(153, 34), grey);
    EXPECT_EQ(dc.GetPixel(154, 34), grey);
    // The second bar still has colour in row 34, so row 35 marks its lower edge.
    EXPECT_EQ(dc.GetPixel(125, 35), grey);
    for (int x = 165; x < 230; ++x)
        if (x < 190 || x > 210) { // the letter I stands at 200
            EXPECT_EQ(dc.GetPixel(x, 32), grey) << x; // industrial 68: no bar
        }
}

} // namespace
