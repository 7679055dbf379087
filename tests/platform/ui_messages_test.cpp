// Messages, timers, pumps, the idle loop and modal dialogs on the headless
// backend.
#include "platform/ui/app.h"
#include "platform/ui/dialog.h"
#include "platform/ui/msgbox.h"
#include "ui_fixture.h"

#include <functional>
#include <vector>

namespace {

// A top-level window that records the messages it is sent.
class CRecorder : public CWnd {
public:
    // Holds posted and sent messages alike, in order of arrival.
    std::vector<MSG> seen;
    bool Open(RECT r = RECT{0, 0, 240, 294})
    {
        return CreateEx(0, u"recorder", WS_POPUP | WS_VISIBLE, r, nullptr, 0);
    }
    int Count(UINT message) const
    {
        int n = 0;
        for (const MSG& m : seen)
            n += m.message == message;
        return n;
    }
    LRESULT WindowProc(UINT message, WPARAM w, LPARAM l) override
    {
        MSG m;
        m.message = message;
        m.wParam = w;
        m.lParam = l;
        // Recorded before the base class acts, so messages sent while this one is handled come
        // after it in the list. The message is then handled as usual.
        seen.push_back(m);
        return CWnd::WindowProc(message, w, l);
    }
};

class UiMessages : public UiTest {};

TEST_F(UiMessages, FrameGetsExactlyFiveTimerMessagesPerVirtualSecondAt200Ms)
{
    CRecorder frame;
    ASSERT_TRUE(frame.Open());
    ASSERT_EQ(frame.SetTimer(1, 200), 1u);
    uint32_t start = GetTickCount();
    // Timers due at 200, 400, 600, 800 and 1000 ms make five, with the one exactly at the end
    // included. The second stretch has to bring the total to ten, so the rhythm does not drift.
    ASSERT_TRUE(PumpMessagesUntil(start + 1000));
    EXPECT_EQ(frame.Count(WM_TIMER), 5);
    ASSERT_TRUE(PumpMessagesUntil(start + 2000));
    EXPECT_EQ(frame.Count(WM_TIMER), 10);
}

TEST_F(UiMessages, ATimerThatFellBehindGivesOneMessageNotABurst)
{
    CRecorder frame;
    ASSERT_TRUE(frame.Open());
    frame.SetTimer(1, 200);
    // The clock jumps over five periods without a pump in between. Missed ticks are merged, so a
    // slow program is not flooded when it returns to its queue.
    AdvanceVirtualClock(1000);
    PumpPendingMessages();
    EXPECT_EQ(frame.Count(WM_TIMER), 1);
}

TEST_F(UiMessages, KilledTimerSendsNothingMore)
{
    CRecorder frame;
    ASSERT_TRUE(frame.Open());
    frame.SetTimer(7, 100);
    // In 250 ms a 100 ms timer is due at 100 and at 200.
    PumpMessagesUntil(GetTickCount() + 250);
    EXPECT_EQ(frame.Count(WM_TIMER), 2);
    EXPECT_TRUE(frame.KillTimer(7));
    PumpMessagesUntil(GetTickCount() + 500);
    EXPECT_EQ(frame.Count(WM_TIMER), 2);
    // A timer that is already gone is reported as not found.
    EXPECT_FALSE(frame.KillTimer(7));
}

TEST_F(UiMessages, TimerOnlyPumpDispatchesOnlyTimers)
{
    CRecorder frame;
    ASSERT_TRUE(frame.Open());
    frame.SetTimer(1, 200);
    frame.PostMessage(WM_USER + 5, 1, 2);
    Script().Tap(10, 10);
    // Moves the clock by exactly one period, so one timer is due while a posted message and a tap
    // are waiting as well.
    AdvanceVirtualClock(200);
    MSG msg;
    int dispatched = 0;
    // Equal lower and upper bounds let only WM_TIMER through.
    while (PeekMessage(&msg, nullptr, WM_TIMER, WM_TIMER, PM_REMOVE)) {
        EXPECT_EQ(msg.message, WM_TIMER);
        FilterAndDispatch(&msg);
        ++dispatched;
    }
    EXPECT_EQ(dispatched, 1);
    EXPECT_EQ(frame.Count(WM_TIMER), 1);
    EXPECT_EQ(frame.Count(WM_USER + 5), 0);
    EXPECT_EQ(frame.Count(WM_LBUTTONDOWN), 0);
    // The other messages wait in the queue for the next full pump.
    PumpPendingMessages();
    EXPECT_EQ(frame.Count(WM_USER + 5), 1);
    EXPECT_EQ(frame.Count(WM_LBUTTONDOWN), 1);
}

TEST_F(UiMessages, WindowFilteredPumpLeavesOtherWindowsMessages)
{
    CRecorder a, b;
    ASSERT_TRUE(a.Open(RECT{0, 0, 100, 100}));
    ASSERT_TRUE(b.Open(RECT{100, 0, 200, 100}));
    a.PostMessage(WM_USER, 0, 0);
    b.PostMessage(WM_USER, 0, 0);
    MSG msg;
    // The two zeros set no limit on the message number, so the window alone decides. The message
    // for the other window has to stay, which the queue length of 1 confirms.
    while (PeekMessage(&msg, &b, 0, 0, PM_REMOVE))
        FilterAndDispatch(&msg);
    EXPECT_EQ(a.Count(WM_USER), 0);
    EXPECT_EQ(b.Count(WM_USER), 1);
    EXPECT_EQ(GetQueueLength(), 1u);
}

// Every message a pump takes goes through the application's filter.
class CFilteringApp : public CWinApp {
public:
    int filtered = 0;
    UINT swallow = 0;
    BOOL PreTranslateMessage(MSG* msg) override
    {
        // Counted before the swallow test, so a message that is held back counts too.
        ++filtered;
        // TRUE means the message is dealt with, and it is not dispatched to its window.
        if (msg->message == swallow)
            return TRUE;
        return CWinApp::PreTranslateMessage(msg);
    }
};

TEST_F(UiMessages, PumpsPassEveryMessageThroughTheApplicationFilter)
{
    // The application is not passed to the pump; constructing it is enough for its filter to be
    // used.
    CFilteringApp app;
    app.swallow = WM_USER + 1;
    CRecorder frame;
    ASSERT_TRUE(frame.Open());
    frame.PostMessage(WM_USER + 1, 0, 0);
    frame.PostMessage(WM_USER + 2, 0, 0);
    PumpPendingMessages();
    EXPECT_EQ(app.filtered, 2);
    EXPECT_EQ(frame.Count(WM_USER + 1), 0);
    EXPECT_EQ(frame.Count(WM_USER + 2), 1);
}

// An application whose idle step counts passes and quits after a few.
class CIdleApp : public CWinApp {
public:
    int passes = 0;
    BOOL OnIdle(long) override
    {
        // The tenth pass posts the exit code 3, which Run returns. TRUE asks for another idle pass
        // even when no message has arrived.
        if (++passes == 10)
            PostQuitMessage(3);
        return TRUE;
    }
};

TEST_F(UiMessages, MainLoopRunsTheIdleStepOncePerDisplayFrame)
{
    CIdleApp app;
    CRecorder frame;
    ASSERT_TRUE(frame.Open());
    // Ten passes at 16 ms each make the 160 ms that are checked below.
    Script().SetFramePeriod(16);
    uint32_t start = GetTickCount();
    EXPECT_EQ(app.Run(), 3);
    EXPECT_EQ(app.passes, 10);
    // Each pass lasted one display frame, though nothing changed on the
    // screen after the first.
    EXPECT_GE(GetTickCount() - start, 10u * 16u);
    EXPECT_LE(Script().PresentCount(), 2);
}

// A window whose 200 ms timer changes it on every second tick and quits
// after ten; the application's idle step has never anything more to do.
class CTickingWindow : public CRecorder {
public:
    int ticks = 0;
    LRESULT WindowProc(UINT message, WPARAM w, LPARAM l) override
    {
        // The counter moves only on timer messages, because the left side is tested first. Ticks
        // 2, 4, 6, 8 and 10 change the window, which gives the five presentations the test
        // expects.
        if (message == WM_TIMER && ++ticks % 2 == 0)
            Invalidate(false);
        // Reads the counter that the line above has already raised. Tick 10 both changes the
        // window and quits, so its change still has to be presented.
        if (message == WM_TIMER && ticks == 10)
            PostQuitMessage(0);
        return CRecorder::WindowProc(message, w, l);
    }
};

class CSleepyApp : public CWinApp {
public:
    int passes = 0;
    BOOL OnIdle(long) override
    {
        ++passes;
        // FALSE lets the loop wait for the next message instead of calling again at once.
        return FALSE;
    }
};

TEST_F(UiMessages, AnIdleLoopWithNothingToDoSleepsToItsTimerAndPresentsOnlyWhatChanged)
{
    CSleepyApp app;
    CTickingWindow window;
    ASSERT_TRUE(window.Open());
    const uint32_t start = GetTickCount();
    window.SetTimer(1, 200);
    Script().SetFramePeriod(16);
    // Shows the window's first drawing now, so that it is not counted among the changes.
    PresentScreen();
    const int presentsBefore = Script().PresentCount();
    EXPECT_EQ(app.Run(), 0);
    // Two seconds: one idle pass after each message, not one per display
    // frame, and a presentation only for the five changes.
    EXPECT_GE(GetTickCount() - start, 2000u);
    // Ten timer messages give about ten passes, with a little room for others. One pass per
    // display frame would be 2000 / 16 = 125.
    EXPECT_LE(app.passes, 12);
    EXPECT_EQ(Script().PresentCount() - presentsBefore, 5);
}

// ---- Modal dialogs ------------------------------------------------------------------------

const char* kSmallDialog =
    "dialog 40 60 160 100 \"Question\" center\n"
    "button 41 10 10 60 20 \"Forty-one\"\n"
    "button 42 90 10 60 20 \"Forty-two\"\n";

// Ends with the id of the button tapped (the script taps one).
class CButtonsDialog : public CDialog {
public:
    using CDialog::CDialog;
    // Zero scripts no tap, and the dialog then has to be ended in another way.
    UINT tapButton = 0;
    // Runs once from inside the dialog's own loop, which lets a test act while DoModal has not yet
    // returned.
    std::function<void()> whileOpen;
    BOOL OnInitDialog() override
    {
        // Cleared before the base class sets up the dialog, so that the box keeps its own size.
        m_bFullScreen = FALSE;
        CDialog::OnInitDialog();
        if (tapButton) {
            // The position is read from the window itself after the base call, because the text
            // asks for a centred dialog and its 40, 60 need not be the final place.
            POINT p = UiTest::PointIn(GetDlgItem(tapButton));
            static_cast<CHeadlessBackend*>(GetBackend())->Tap(p.x, p.y);
        }
        // Posted rather than called, so that it runs after initialization, once the modal loop is
        // taking messages.
        if (whileOpen)
            PostMessage(WM_USER + 9, 0, 0);
        return TRUE;
    }
    BOOL OnCommand(WPARAM w, LPARAM l) override
    {
        UINT id = LOWORD(w);
        if (id == 41 || id == 42) {
            EndDialog(int(id));
            return TRUE;
        }
        return CDialog::OnCommand(w, l);
    }
    LRESULT WindowProc(UINT message, WPARAM w, LPARAM l) override
    {
        if (message == WM_USER + 9 && whileOpen) {
            // The member is emptied before the call, so a nested loop cannot start the function
            // again. The local copy keeps it alive while it runs.
            auto f = whileOpen;
            whileOpen = nullptr;
            f();
            return 0;
        }
        return CDialog::WindowProc(message, w, l);
    }
};

TEST_F(UiMessages, NestedModalDialogsReturnTheirEndIdsAndRestoreTheirOwners)
{
    ASSERT_TRUE(RegisterDialogText(900, kSmallDialog));
    CRecorder main;
    ASSERT_TRUE(main.Open());
    // The outer dialog is given no parent, so the main window is the one it has to disable and
    // later enable.
    AfxSetMainWnd(&main);

    CButtonsDialog outer(900);
    INT_PTR innerResult = 0;
    bool outerDisabledDuringInner = false;
    bool mainDisabledDuringInner = false;
    // The outer dialog's loop runs this function, which opens the inner dialog. The inner one
    // notes who is disabled and ends with 41; only then is the tap on 42 scripted, which ends the
    // outer one.
    outer.whileOpen = [&] {
        CButtonsDialog inner(900, &outer);
        inner.tapButton = 41;
        inner.whileOpen = [&] {
            // Noted before the scripted tap closes the inner dialog. If the tap were handled
            // first, both flags would stay false.
            outerDisabledDuringInner = !outer.IsWindowEnabled();
            mainDisabledDuringInner = !main.IsWindowEnabled();
        };
        innerResult = inner.DoModal();
        EXPECT_TRUE(outer.IsWindowEnabled());
        // Closing the inner dialog enables its direct owner only; the main window waits for the
        // outer dialog.
        EXPECT_FALSE(main.IsWindowEnabled());
        POINT p = PointIn(outer.GetDlgItem(42));
        Script().Tap(p.x, p.y);
    };
    INT_PTR outerResult = outer.DoModal();
    EXPECT_EQ(innerResult, 41);
    EXPECT_EQ(outerResult, 42);
    EXPECT_TRUE(outerDisabledDuringInner);
    EXPECT_TRUE(mainDisabledDuringInner);
    EXPECT_TRUE(main.IsWindowEnabled());
    EXPECT_EQ(CWnd::GetActiveWindow(), &main);
    EXPECT_TRUE(GetModalDialogs().empty());
}

TEST_F(UiMessages, DialogWithoutTemplateFailsWithMinusOne)
{
    CDialog missing(12345);
    EXPECT_EQ(missing.DoModal(), -1);
}

TEST_F(UiMessages, EscapeCancelsAndReturnPressesTheDefaultButton)
{
    ASSERT_TRUE(RegisterDialogText(901, "dialog 0 0 200 100 \"Keys\" center\n"
                                        "defbutton 1 10 10 60 20 \"OK\"\n"
                                        "button 2 90 10 60 20 \"Cancel\"\n"));
    // The buttons numbered 1 and 2 in the text are IDOK and IDCANCEL. Each key gets a fresh dialog
    // and is scripted before DoModal, which blocks until it is pressed.
    for (auto [key, expected] : {std::pair{VK_ESCAPE, IDCANCEL}, std::pair{VK_RETURN, IDOK}}) {
        CDialog dialog(901);
        dialog.m_bFullScreen = FALSE;
        Script().Key(key);
        EXPECT_EQ(dialog.DoModal(), expected) << "key " << key;
    }
}

// ---- Message boxes --------------------------------------------------------------------------

TEST_F(UiMessages, ScriptedYesNoCancelAnswerIsReturnedAndTheQuestionLogged)
{
    // The queued answer takes the place of a key or tap, and none is scripted here.
    Script().QueueMessageBoxAnswer(IDCANCEL);
    int answer = MessageBox(nullptr, u"Save your city?", u"Tarvale", MB_YESNOCANCEL | MB_ICONQUESTION);
    EXPECT_EQ(answer, IDCANCEL);
    // Stops the test here if the log is empty, because the lines below read its first entry.
    ASSERT_EQ(Script().MessageBoxLog().size(), 1u);
    EXPECT_EQ(Script().MessageBoxLog()[0].text, u"Save your city?");
    EXPECT_EQ(Script().MessageBoxLog()[0].caption, u"Tarvale");
    EXPECT_EQ(Script().MessageBoxLog()[0].type, MB_YESNOCANCEL | MB_ICONQUESTION);
}

TEST_F(UiMessages, UnscriptedMessageBoxIsAnsweredByItsButtons)
{
    struct Case {
        UINT type;
        UINT key;   // a key pressed in the box
        int expected;
    };
    const Case cases[] = {
        {MB_YESNOCANCEL, VK_ESCAPE, IDCANCEL},
        {MB_YESNO | MB_DEFBUTTON2, VK_RETURN, IDNO},
        {MB_YESNO, VK_RETURN, IDYES},
        {MB_OK | MB_ICONEXCLAMATION, VK_RETURN, IDOK},
    };
    for (const Case& c : cases) {
        // No answer is queued, so the box runs its own loop and the key decides. With
        // MB_DEFBUTTON2 Return gives No, without it Yes.
        Script().Key(c.key);
        EXPECT_EQ(MessageBox(nullptr, u"Question", u"Box", c.type), c.expected) << "type " << c.type;
    }
}

TEST_F(UiMessages, YesNoBoxIgnoresEscapeUntilAButtonIsTapped)
{
    // A box without a Cancel button has nothing for Escape to choose. Tab then moves from Yes to
    // No, and Return presses No.
    Script().Key(VK_ESCAPE);
    // The No button is the second of two centred buttons.
    // Its place: found from the box once it is open, by tapping through keys.
    Script().Key(VK_TAB);
    Script().Key(VK_RETURN);
    EXPECT_EQ(MessageBox(nullptr, u"Really?", u"Box", MB_YESNO), IDNO);
}

} // namespace

#include "platform/ui/game_keys.h"

namespace {

TEST_F(UiMessages, ModifierKeysReadHeldOnlyBetweenTheirDownAndUp)
{
    CRecorder frame;
    ASSERT_TRUE(frame.Open());
    frame.SetFocus();
    for (UINT key : {VK_SHIFT, VK_CONTROL, VK_MENU}) {
        Script().KeyDown(key);
        // The key state follows the script only as messages are pumped, so both the press and the
        // release need a pump before they are checked.
        PumpPendingMessages();
        EXPECT_EQ(GetAsyncKeyState(key) & 0x8000, 0x8000) << key;
        Script().KeyUp(key);
        PumpPendingMessages();
        // The whole value has to be zero, not just the high bit that marks a key as held.
        EXPECT_EQ(GetAsyncKeyState(key), 0) << key;
    }
}

TEST_F(UiMessages, GameKeyListNamesThePadAndTheFourButtons)
{
    GXKeyList keys = GXGetDefaultKeys(GX_NORMALKEYS);
    EXPECT_EQ(keys.vkUp, VK_UP);
    EXPECT_EQ(keys.vkDown, VK_DOWN);
    EXPECT_EQ(keys.vkLeft, VK_LEFT);
    EXPECT_EQ(keys.vkRight, VK_RIGHT);
    // The expected code is narrowed to 16 bits to match the list's field in the comparison.
    EXPECT_EQ(keys.vkA, int16_t(VK_APP1));
    EXPECT_EQ(keys.vkStart, int16_t(VK_APP4));
    // A held Alt turns key messages into system key messages.
    CRecorder frame;
    ASSERT_TRUE(frame.Open());
    frame.SetFocus();
    Script().KeyDown(VK_MENU);
    Script().Key('X');
    Script().KeyUp(VK_MENU);
    // Pressed after Alt is released, so it arrives as an ordinary key message, while X does not.
    Script().Key(UINT(keys.vkA));
    PumpPendingMessages();
    EXPECT_EQ(frame.Count(WM_SYSKEYDOWN), 1);
    EXPECT_EQ(frame.Count(WM_KEYDOWN), 2);   // Alt itself and the A button
}

TEST_F(UiMessages, SystemMetricsDescribeTheHandheldScreen)
{
    EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 240);
    EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 320);
    // The two bar sizes only have to agree; their value is left open.
    EXPECT_EQ(GetSystemMetrics(SM_CXVSCROLL), GetSystemMetrics(SM_CYHSCROLL));
    // The bitmap has to have the size the metrics report, or programs that lay out by the metrics
    // would miss its edges.
    EXPECT_EQ(GetScreenBitmap().GetWidth(), 240);
    EXPECT_EQ(GetScreenBitmap().GetHeight(), 320);
}

} // namespace
