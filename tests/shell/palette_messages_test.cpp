/*
 * Sends palette messages straight to the main frame and watches, from a second top-level window,
 * which game repaints the frame broadcasts in answer. SendMessage returns only after the frame has
 * handled the message, so the probe's list can be compared at once. The tests cover who is named
 * as the cause, a palette change that arrives during the broadcast, and a hidden frame.
 */
#include "tests/shell/shell_fixture.h"

#include <vector>

namespace {

// A top-level window that keeps the cause of every game repaint it is
// sent; when echoing, it answers each with a palette change of its own.
class RepaintProbe : public CWnd {
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_GAME_REPAINT) {
            causes.push_back(reinterpret_cast<CWnd*>(lParam));
            // The echo goes out from inside the repaint handler, so it reaches the frame while its
            // broadcast is still under way.
            if (echo && g_mainFrame)
                g_mainFrame->SendMessage(WM_PALETTECHANGED, reinterpret_cast<WPARAM>(this), 0);
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }
    std::vector<CWnd*> causes;
    bool echo = false;
};

using PaletteMessages = ShellTest;

TEST_F(PaletteMessages, EveryWindowHearsOfTheRepaintWithTheWindowThatCausedIt)
{
    StartGame();
    RunFor(50);
    RepaintProbe probe;
    ASSERT_TRUE(probe.CreateEx(0, CString(), WS_VISIBLE, RECT{0, 0, 40, 40}, nullptr, 0));
    CWnd* frame = g_mainFrame;
    CWnd* view = GetView();
    const struct {
        UINT message;
        CWnd* sender;                   // wParam of a palette change
        std::vector<CWnd*> causes;      // what the probe hears
    } cases[] = {
        {WM_QUERYNEWPALETTE, nullptr, {frame}},
        {WM_PALETTECHANGED, &probe, {&probe}},
        {WM_PALETTECHANGED, view, {view}},
        {WM_PALETTECHANGED, frame, {}}, // the frame's own change
    };
    for (const auto& c : cases) {
        // Emptying the list makes each comparison cover one message, without causes from the
        // probe's creation or the case before.
        probe.causes.clear();
        LRESULT result = g_mainFrame->SendMessage(c.message, reinterpret_cast<WPARAM>(c.sender), 0);
        EXPECT_EQ(probe.causes, c.causes) << c.message;
        // Only the query has an answer to check: TRUE says that the window realized its palette.
        if (c.message == WM_QUERYNEWPALETTE) {
            EXPECT_EQ(result, TRUE);
        }
    }
    // The probe lives on the stack, so its window has to go before the object does.
    probe.DestroyWindow();
}

TEST_F(PaletteMessages, AChangeCausedByTheFramesOwnBroadcastIsNotAnsweredAgain)
{
    StartGame();
    RunFor(50);
    RepaintProbe probe;
    ASSERT_TRUE(probe.CreateEx(0, CString(), WS_VISIBLE, RECT{0, 0, 40, 40}, nullptr, 0));
    probe.echo = true;
    for (UINT message : {WM_QUERYNEWPALETTE, WM_PALETTECHANGED}) {
        probe.causes.clear();
        g_mainFrame->SendMessage(message, reinterpret_cast<WPARAM>(GetView()), 0);
        // A second entry would mean that the frame had answered the echo with another broadcast.
        EXPECT_EQ(probe.causes.size(), 1u) << message;
    }
    probe.DestroyWindow();
}

TEST_F(PaletteMessages, AHiddenFrameLeavesAChangeOfAnotherWindowAlone)
{
    StartGame();
    RunFor(50);
    RepaintProbe probe;
    ASSERT_TRUE(probe.CreateEx(0, CString(), WS_VISIBLE, RECT{0, 0, 40, 40}, nullptr, 0));
    g_mainFrame->ShowWindow(SW_HIDE);
    // The same message with the same sender gives one repaint while the frame is visible, so
    // hiding it makes the difference.
    g_mainFrame->SendMessage(WM_PALETTECHANGED, reinterpret_cast<WPARAM>(&probe), 0);
    EXPECT_TRUE(probe.causes.empty());
    probe.DestroyWindow();
}

} // namespace
