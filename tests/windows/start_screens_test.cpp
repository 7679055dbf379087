/*
 * Tests the start-up screens against a host that records their requests instead of carrying them
 * out: the logo that turns into the title, the selection dialog with its buttons, and the title's
 * colour cycling. A button enters a start state and calls a host command, and the state which that
 * command leaves behind decides whether the dialog ends or stays for another choice. DoModal does
 * not return until a dialog has ended, so input is queued for a later time or sent from a callback
 * that pumps messages inside the open dialog.
 */
#include "windows/start_screens.h"

#include "graphics/palette.h"
#include "platform/ui/window_system.h"
#include "simulation/host.h"
#include "tests/support/scripted_input.h"
#include "tests/windows/window_fixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

namespace {

// The application as the start-up screens see it: its start state, and
// the File commands' steps, each answering as the test asks.
class StartHost : public CGameWindowHost {
public:
    int AppStartState() override { return state; }
    void EnterStartState(int value) override
    {
        state = value;
        calls.push_back("enter " + std::to_string(value));
    }
    void SetFromMenu(int32_t value) override { calls.push_back("fromMenu " + std::to_string(value)); }
    void SetSaveAsked(int32_t value) override { calls.push_back("saveAsked " + std::to_string(value)); }
    bool TileSetsEnabled() override { return tileSets; }
    void PromptAndLoadCity() override { Step("load city"); }
    void StartNewCity() override { Step("new city"); }
    void EditNewMap() override { Step("edit map"); }
    void PromptAndLoadScenario() override { Step("load scenario"); }
    void ExitApp() override { calls.push_back("exit"); }
    void SetMainWindow(CWnd* window) override
    {
        mainWindow = window;
        if (onMainWindow)
            onMainWindow();
    }
    void RunIdlePass() override
    {
        calls.push_back("idle");
        if (onIdle)
            onIdle();
    }
    bool IsMusicPlaying() override { return false; }
    void PlayNextMusicTrack() override { calls.push_back("music"); }

    // Stands for a File command. The callback runs first, while the command is still under way,
    // and the state is set afterwards: running for a city that opened, select-mode for a command
    // that came back. The method returns nothing, so the state is how a dialog learns the outcome.
    void Step(const char* what)
    {
        calls.push_back(what);
        if (onStep)
            onStep();
        state = stepSucceeds ? START_STATE_RUNNING : START_STATE_SELECT_MODE;
    }

    int state = 3;
    bool tileSets = false;
    bool stepSucceeds = true;
    CWnd* mainWindow = nullptr;
    std::vector<std::string> calls;
    std::function<void()> onIdle;
    std::function<void()> onStep;
    std::function<void()> onMainWindow;
};

class ProbedSelectMode : public Probed<CSelectModeDialog> {
public:
    ProbedSelectMode() : Probed<CSelectModeDialog>(nullptr) {}
};

class StartScreensTest : public GameWindowTest<StartHost> {
protected:
    void SetUp() override
    {
        GameWindowTest::SetUp();
        // The flag is global, so a tap in one test would otherwise carry over into the next.
        g_logoTapped = false;
    }
    // A tap at a screen point, `after` milliseconds from now.
    void TapAt(POINT p, uint32_t after)
    {
        // The release follows the press by 10 ms. Both are queued for a tick time, so the call
        // returns at once and the tap can wait for a dialog that is not open yet.
        InputEvent down, up;
        down.kind = InputKind::StylusDown;
        up.kind = InputKind::StylusUp;
        down.x = up.x = p.x;
        down.y = up.y = p.y;
        Script().QueueInput(down, GetTickCount() + after);
        Script().QueueInput(up, GetTickCount() + after + 10);
    }
    static POINT Centre(const CWnd& dialog, UINT id) { return ControlCentre(dialog, id); }
    bool Shown(CWnd& dialog, UINT id) { return (dialog.GetDlgItem(id)->GetStyle() & WS_VISIBLE) != 0; }
};

TEST_F(StartScreensTest, TheLogoActsOnceOnItsFirstTapOrItsTimerThenTheTitleWaitsForATap)
{
    struct Case {
        const char* name;
        std::function<void()> queue; // what the player does on the logo
        uint32_t titleAt;            // ms after the logo opened
    };
    const Case cases[] = {
        {"a tap", [&] { TapAt(POINT{120, 120}, 400); }, 400},
        {"the timer", [] {}, LOGO_MS},
        {"Enter", [&] {
             InputEvent key;
             key.kind = InputKind::KeyDown;
             key.key = VK_RETURN;
             Script().QueueInput(key, GetTickCount() + 600);
         },
         600},
    };
    for (const Case& c : cases) {
        g_logoTapped = false;
        host.calls.clear();
        const uint32_t start = GetTickCount();
        uint32_t titleAt = 0, idleAt = 0;
        c.queue();
        // The title stays until it is tapped, well after the logo's timer
        // would have fired a second time.
        TapAt(POINT{120, 120}, 4000);
        // The two callbacks time the stages: the dialog becomes the main window when the logo
        // gives way to the title, and the idle pass comes after the title's own tap at 4000 ms.
        host.onMainWindow = [&] { titleAt = GetTickCount() - start; };
        host.onIdle = [&] { idleAt = GetTickCount() - start; };
        CLogoDialog logo(nullptr);
        EXPECT_EQ(logo.DoModal(), 1) << c.name;
        EXPECT_NEAR(double(titleAt), double(c.titleAt), 20) << c.name;
        EXPECT_GE(idleAt, 4000u) << c.name;
        EXPECT_EQ(host.mainWindow, &logo) << c.name;
        EXPECT_EQ(host.calls, (std::vector<std::string>{"enter 7", "idle"})) << c.name;
        EXPECT_EQ(host.state, START_STATE_SELECT_MODE) << c.name;
        // The release due 10 ms after the last press is still queued when the dialog ends, and has
        // to be taken here so that it does not reach the next case.
        PumpMessagesUntil(GetTickCount() + 100); // the last release
    }
}

TEST_F(StartScreensTest, TheButtonsShowOnlyAfterTheFirstTapOnThePicture)
{
    ProbedSelectMode dialog;
    std::vector<bool> shown;
    dialog.onInit = [&](auto& self) {
        // A dialog is normally shown after its initialisation, but the taps below need a visible
        // window to land in.
        self.ShowWindow(SW_SHOW);
        shown.push_back(Shown(self, BUTTON_START_NEW_CITY));
        Script().Tap(120, 100);
        PumpMessagesUntil(GetTickCount() + 50);
        for (UINT id : {BUTTON_LOAD_SAVED_CITY, BUTTON_START_NEW_CITY, BUTTON_EDIT_NEW_MAP, BUTTON_LOAD_SCENARIO,
                        BUTTON_ABOUT, BUTTON_QUIT})
            shown.push_back(Shown(self, id));
        TapAt(Centre(self, BUTTON_START_NEW_CITY), 100);
    };
    EXPECT_EQ(dialog.DoModal(), SELECT_START_NEW_CITY);
    EXPECT_EQ(shown, (std::vector<bool>{false, true, true, true, true, true, true}));
}

TEST_F(StartScreensTest, EachButtonRunsItsCommandAndEndsWithItsResultUnlessTheCommandComesBack)
{
    struct Case {
        UINT button;
        bool succeeds;
        int result; // -1: the dialog stays open
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {BUTTON_LOAD_SAVED_CITY, true, SELECT_LOAD_SAVED_CITY, {"fromMenu 0", "enter 10", "load city"}},
        {BUTTON_START_NEW_CITY, true, SELECT_START_NEW_CITY, {"enter 11", "new city"}},
        {BUTTON_EDIT_NEW_MAP, true, SELECT_EDIT_NEW_MAP, {"enter 12", "edit map"}},
        {BUTTON_LOAD_SCENARIO, true, SELECT_LOAD_SCENARIO, {"fromMenu 0", "enter 13", "load scenario"}},
        {BUTTON_QUIT, true, SELECT_QUIT, {"saveAsked 1", "exit"}},
        {BUTTON_LOAD_SAVED_CITY, false, -1, {"fromMenu 0", "enter 10", "load city"}},
        {BUTTON_LOAD_SCENARIO, false, -1, {"fromMenu 0", "enter 13", "load scenario"}},
        {BUTTON_START_NEW_CITY, false, -1, {"enter 11", "new city"}},
    };
    for (const Case& c : cases) {
        host.stepSucceeds = c.succeeds;
        host.state = START_STATE_SELECT_MODE;
        ProbedSelectMode dialog;
        // The two enabled flags start at the values that fail, so a callback that is not run
        // cannot pass by accident. Quit goes to ExitApp and not through Step, which is why its
        // check of the first flag is left out below.
        bool enabledDuringStep = true, enabledAfter = false, openAfter = false;
        host.onStep = [&] { enabledDuringStep = dialog.IsWindowEnabled(); };
        dialog.onInit = [&](auto& self) {
            self.ShowWindow(SW_SHOW);
            Script().Tap(120, 100);
            PumpMessagesUntil(GetTickCount() + 50);
            // The first tap just uncovers the buttons; clearing here leaves the calls made by the
            // button under test.
            host.calls.clear();
            Script().Tap(Centre(self, c.button).x, Centre(self, c.button).y);
            PumpMessagesUntil(GetTickCount() + 50);
            enabledAfter = self.IsWindowEnabled();
            openAfter = !self.Closed();
            // A command that came back leaves the dialog open, so the test ends it with 99, the
            // value the result check below expects for those cases.
            if (openAfter)
                self.EndDialog(99);
        };
        const INT_PTR result = dialog.DoModal();
        EXPECT_EQ(host.calls, c.calls) << c.button;
        EXPECT_EQ(result, c.result < 0 ? 99 : c.result) << c.button;
        if (c.button != BUTTON_QUIT) {
            EXPECT_FALSE(enabledDuringStep) << c.button;
        }
        EXPECT_EQ(openAfter, c.result < 0) << c.button;
        if (c.result < 0) {
            EXPECT_TRUE(enabledAfter) << c.button;
        }
    }
}

TEST_F(StartScreensTest, AboutShowsTheTitleUntilItIsTappedAndTheSelectionStays)
{
    ProbedSelectMode dialog;
    uint32_t aboutTook = 0;
    bool openAfter = false, buttonsAfter = false;
    dialog.onInit = [&](auto& self) {
        self.ShowWindow(SW_SHOW);
        Script().Tap(120, 100);
        PumpMessagesUntil(GetTickCount() + 50);
        // About runs the title modally: the pump returns once the title's
        // tap has ended it.
        const uint32_t start = GetTickCount();
        Script().Tap(Centre(self, BUTTON_ABOUT).x, Centre(self, BUTTON_ABOUT).y);
        // This has to be queued before the pump starts, as the title's modal loop runs inside that
        // pump. The pump's 20 ms are over long before the tap at 300 ms, so the time taken shows
        // that the title held on until then.
        TapAt(POINT{120, 100}, 300);
        PumpMessagesUntil(GetTickCount() + 20);
        aboutTook = GetTickCount() - start;
        openAfter = !self.Closed();
        buttonsAfter = Shown(self, BUTTON_QUIT) && self.IsWindowEnabled();
        TapAt(Centre(self, BUTTON_START_NEW_CITY), 100);
    };
    EXPECT_EQ(dialog.DoModal(), SELECT_START_NEW_CITY);
    EXPECT_GE(aboutTook, 300u);
    EXPECT_TRUE(openAfter);
    EXPECT_TRUE(buttonsAfter);
}

TEST_F(StartScreensTest, WithTileSetsOnQuitMovesDownByTheGapFromLoadScenarioAndTheWindowGrows)
{
    RECT quit[2], scenario[2], window[2];
    for (int on = 0; on < 2; ++on) {
        host.tileSets = on == 1;
        ProbedSelectMode dialog;
        dialog.onInit = [&](auto& self) {
            quit[on] = self.GetDlgItem(BUTTON_QUIT)->GetRectInParent();
            scenario[on] = self.GetDlgItem(BUTTON_LOAD_SCENARIO)->GetRectInParent();
            self.GetWindowRect(&window[on]);
            self.EndDialog(1);
        };
        dialog.DoModal();
    }
    // If Load Scenario stood at 100 and Quit at 130, the gap would be 30: Quit moves to 160, Load
    // Scenario stays at 100 and the window grows by the same 30.
    const int gap = quit[0].top - scenario[0].top;
    ASSERT_GT(gap, 0);
    EXPECT_EQ(quit[1].top, quit[0].top + gap);
    EXPECT_EQ(quit[1].left, quit[0].left);
    EXPECT_EQ(scenario[1].top, scenario[0].top);
    EXPECT_EQ(window[1].bottom - window[1].top, window[0].bottom - window[0].top + gap);
}

TEST_F(StartScreensTest, OnlyRangeAOfTheTitleCyclesOneStepEverySecondTick)
{
    // Every entry of the title and of the game palette distinct; the title's
    // own colours in the cycling ranges differ from the game's.
    RGBQUAD title[256], game[256];
    for (int i = 0; i < 256; ++i) {
        game[i] = RGBQUAD{uint8_t(i), uint8_t(255 - i), uint8_t(i * 7), 0};
        title[i] = game[i];
    }
    for (int i = CYCLE_B_FIRST; i < CYCLE_B_FIRST + CYCLE_B_COUNT; ++i)
        title[i].rgbReserved = 1; // the picture's own light colours
    CTitleColors colors;
    colors.Init(title, game);
    auto changed = [](const RGBQUAD* before, const RGBQUAD* after) {
        std::vector<int> entries;
        for (int i = 0; i < 256; ++i)
            if (std::memcmp(&before[i], &after[i], sizeof(RGBQUAD)) != 0)
                entries.push_back(i);
        return entries;
    };
    std::vector<int> rangeB;
    for (int i = CYCLE_B_FIRST; i < CYCLE_B_FIRST + CYCLE_B_COUNT; ++i)
        rangeB.push_back(i);
    // An entry whose order index is its own number keeps its colour, so it is left out. The others
    // have to change, since no two colours in the palette are alike.
    std::vector<int> movedA;
    for (int i = 0; i < CYCLE_A_COUNT; ++i)
        if (g_cycleOrderA[i] != i)
            movedA.push_back(CYCLE_A_FIRST + i);
    ASSERT_FALSE(movedA.empty());

    const struct {
        int tick;
        std::vector<int> changes;
    } ticks[] = {
        {1, rangeB}, // range B written over the picture's own, not moved
        {2, movedA},
        {3, {}},
        {4, movedA},
    };
    for (const auto& t : ticks) {
        RGBQUAD before[256];
        // A tick is compared with a copy taken just before it. The same object goes through the
        // four ticks, so the rows of the table depend on their order.
        std::memcpy(before, colors.Colors(), sizeof before);
        colors.Tick();
        EXPECT_EQ(colors.Ticks(), t.tick);
        EXPECT_EQ(changed(before, colors.Colors()), t.changes) << "tick " << t.tick;
    }
    // The screen table follows the colours.
    const RGBQUAD& c = colors.Colors()[CYCLE_A_FIRST];
    // Red keeps its top 5 bits, green 6 and blue 5: red 200, green 100 and blue 50 give 25 << 11,
    // 25 << 5 and 6, together 52006.
    EXPECT_EQ(colors.Rgb565()[CYCLE_A_FIRST], uint16_t((c.rgbRed >> 3) << 11 | (c.rgbGreen >> 2) << 5 | c.rgbBlue >> 3));
}

} // namespace
