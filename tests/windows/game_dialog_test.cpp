/*
 * Runs modal game dialogs on the headless backend and checks what they do to the host, to the main
 * frame and to their own paint state. A test puts its steps into onInit, which TestDialog calls at
 * the end of OnInitDialog, so they run inside DoModal; input queued there is handled by the modal
 * loop afterwards. The steps have to end the dialog, by a queued OK or Escape or by EndDialog, or
 * DoModal would not return. RecordingHost and RecordingFrame keep what reached them for the
 * comparisons.
 */
#include "windows/game_dialog.h"

#include "platform/ui/window_system.h"
#include "tests/support/scripted_input.h"
#include "tests/windows/window_fixture.h"
#include "windows/window_host.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr UINT TEMPLATE_PLAIN = 9001;
constexpr UINT ID_INNER = 10;
constexpr UINT ID_NAME = 11;
constexpr UINT CMD_PAUSE = 32768;

// The application as the windows see it: its speed and flags, and what was
// asked of it.
class RecordingHost : public CGameWindowHost {
public:
    int16_t Speed() override { return speed; }
    void SetSpeed(int16_t value) override { speed = value; }
    void SetModalDialogRunning(int32_t running) override { modalRunning = running; }
    CWnd* MainFrame() override { return frame; }
    // Keeps each call as text: id 0 becomes "0", or "0 restore" when restore is set.
    void SetCursorId(int cursorId, bool restore) override
    {
        cursorCalls.push_back(std::to_string(cursorId) + (restore ? " restore" : ""));
    }
    void SetStylusOverMap(int32_t where) override { stylusOverMap = where; }

    int16_t speed = 3;
    int32_t modalRunning = 0;
    // The stylus test sets this back to -1 and expects it unchanged after a tap on a button.
    int32_t stylusOverMap = -1;
    CWnd* frame = nullptr;
    std::vector<std::string> cursorCalls;
};

// A main frame that notes the keys and commands it receives.
class RecordingFrame : public CFrameWnd {
public:
    RecordingFrame()
    {
        // Turns Ctrl+P into CMD_PAUSE, which reaches OnCommand in place of the key press.
        static const ACCEL accelerators[] = {{FVIRTKEY | FCONTROL, 'P', CMD_PAUSE}};
        m_hAccelTable = CreateAcceleratorTable(accelerators, 1);
        RECT r{0, 0, SCREEN_WIDTH, SCREEN_HEIGHT - COMMAND_BAR_HEIGHT};
        CWnd::CreateEx(0, u"Frame", WS_POPUP | WS_VISIBLE, r, nullptr, 0);
    }
    // In MFC a frame window deletes itself here. The empty override leaves that to the unique_ptr
    // in the fixture, which would otherwise delete the object a second time.
    void PostNcDestroy() override {}
    // The low word of wParam is the command id; TRUE marks the command as handled.
    BOOL OnCommand(WPARAM wParam, LPARAM) override
    {
        heard.push_back("command " + std::to_string(LOWORD(wParam)));
        return TRUE;
    }
    std::vector<std::string> heard;

    DECLARE_MESSAGE_MAP()
    void Note(const char* what, WPARAM key) { heard.push_back(std::string(what) + " " + std::to_string(key)); }
};

// The number noted is wParam: the virtual-key code for "down" and "up", the character code for
// "char". A typed q is therefore heard as "char 113".
BEGIN_MESSAGE_MAP(RecordingFrame, CFrameWnd)
TV_MSG_ENTRY(WM_KEYDOWN, self->Note("down", w); return 0;)
TV_MSG_ENTRY(WM_KEYUP, self->Note("up", w); return 0;)
TV_MSG_ENTRY(WM_CHAR, self->Note("char", w); return 0;)
END_MESSAGE_MAP()

// A game dialog that runs a step of the test once it is up and counts its
// paints and destroys. Its map lists WM_DESTROY and WM_PAINT of its own.
class TestDialog : public CGameDialog {
public:
    explicit TestDialog(CWnd* parent = nullptr) : CGameDialog(TEMPLATE_PLAIN, parent) {}
    BOOL OnInitDialog() override
    {
        // Cleared before the base class initialises, so that it already finds a dialog that is not
        // full screen. The size is set before centring because the centred position depends on it.
        m_bFullScreen = FALSE;
        CGameDialog::OnInitDialog();
        SetDialogSize(200, 120);
        CenterDialog();
        if (onInit)
            onInit(*this);
        // FALSE tells the dialog manager that the focus is already placed. After TRUE it would
        // give the focus to a control of its own choice and undo what onInit did.
        return keepFocus ? FALSE : TRUE;
    }
    void OnDestroyDialog() override
    {
        ++destroyHooks;
        CGameDialog::OnDestroyDialog();
    }
    std::function<void(TestDialog&)> onInit;
    std::function<void()> onInner;
    bool keepFocus = false; // onInit placed the focus itself
    int paints = 0;
    int destroyHooks = 0;
    int mapDestroys = 0;

    DECLARE_MESSAGE_MAP()
    void OnPaint()
    {
        ++paints;
        // Default handling of WM_PAINT validates the window. A handler that only counted would
        // leave the update region set, and further paint messages would follow.
        Default();
    }
    void OnDestroy() { ++mapDestroys; }
    void OnInner()
    {
        if (onInner)
            onInner();
    }
};

BEGIN_MESSAGE_MAP(TestDialog, CGameDialog)
ON_WM_PAINT()
ON_WM_DESTROY()
ON_BN_CLICKED(ID_INNER, OnInner)
END_MESSAGE_MAP()

class GameDialogTest : public GameWindowTest<RecordingHost> {
protected:
    void SetUp() override
    {
        GameWindowTest::SetUp();
        // The first number of each control line is its id: 10 is ID_INNER, 1 is IDOK and 11 is
        // ID_NAME. They must agree with the constants above, since the tests find controls by id.
        ASSERT_TRUE(RegisterDialogText(TEMPLATE_PLAIN, "dialog 0 0 200 120 \"Plain\"\n"
                                                       "button 10 10 10 80 24 \"Inner\"\n"
                                                       "defbutton 1 100 10 80 24 \"OK\"\n"
                                                       "edit 11 10 50 150 20 \"\"\n"));
        // The depth is a global; a count left over from elsewhere would make the first dialog of a
        // test look like an inner one.
        g_modalDepth = 0;
    }
    void TearDown() override
    {
        if (m_frame)
            m_frame->DestroyWindow();
        GameWindowTest::TearDown();
    }
    // The screen point of a control of the dialog.
    static POINT ControlPoint(const CWnd& dialog, UINT id) { return ControlCentre(dialog, id); }
    // In tests that do not call this, MainFrame() returns null.
    void MakeFrame()
    {
        m_frame = std::make_unique<RecordingFrame>();
        host.frame = m_frame.get();
    }
    // Taps OK on the dialog given, a little later.
    void TapOkLater(CWnd& dialog, uint32_t after = 100)
    {
        // The point is worked out now, not when the tap arrives, so the dialog must already have
        // its final size and place.
        QueueTapAfter(*m_backend, ControlPoint(dialog, IDOK), after);
    }

    std::unique_ptr<RecordingFrame> m_frame;
};

// With speed 5 before, the outer dialog sets speed 1 at depth 1, the inner one raises the depth to
// 2 and changes nothing else, and closing the outer one brings back 5. Closing the inner dialog
// must not restore the speed early.
TEST_F(GameDialogTest, OnlyTheOutermostDialogPausesTheGameAndRestoresTheSpeedItFound)
{
    struct Case {
        int16_t speedBefore;
        bool openInner;
    };
    const Case cases[] = {{3, false}, {5, true}, {1, true}};
    for (const Case& c : cases) {
        host.speed = c.speedBefore;
        TestDialog outer;
        std::vector<std::string> seen;
        auto note = [&](const char* where) {
            seen.push_back(std::string(where) + " speed " + std::to_string(host.speed) + " running " +
                           std::to_string(host.modalRunning) + " depth " + std::to_string(g_modalDepth));
        };
        outer.onInit = [&](TestDialog& self) {
            note("outer");
            if (c.openInner)
                m_backend->Tap(ControlPoint(self, ID_INNER).x, ControlPoint(self, ID_INNER).y);
            else
                TapOkLater(self);
        };
        outer.onInner = [&] {
            TestDialog inner;
            inner.onInit = [&](TestDialog& self) {
                note("inner");
                TapOkLater(self);
            };
            inner.DoModal();
            note("after inner");
            // Queued only after the inner DoModal has returned, because until then the inner
            // dialog is the one taking input.
            TapOkLater(outer);
        };
        EXPECT_EQ(outer.DoModal(), IDOK);
        std::vector<std::string> expected = {"outer speed 1 running 1 depth 1"};
        if (c.openInner) {
            expected.push_back("inner speed 1 running 1 depth 2");
            expected.push_back("after inner speed 1 running 1 depth 1");
        }
        EXPECT_EQ(seen, expected) << "speed before " << c.speedBefore;
        EXPECT_EQ(host.speed, c.speedBefore);
        EXPECT_EQ(host.modalRunning, 0);
        EXPECT_EQ(g_modalDepth, 0);
    }
}

TEST_F(GameDialogTest, KeysGoOnToTheMainFrameUnlessTheFocusedControlTakesThem)
{
    MakeFrame();
    struct Case {
        const char* name;
        UINT focus; // the control with the focus (0: the dialog itself)
        std::function<void(CHeadlessBackend&)> type;
        std::vector<std::string> frameHears;
    };
    // Each case gives the focus, the input and the exact record expected of the frame. For Ctrl+P
    // the press of P becomes the command, so there is no "down 80", while its release and both
    // Control events still arrive as keys. The two edit field cases expect an empty record.
    const std::vector<Case> cases = {
        {"an arrow over a button", ID_INNER, [](CHeadlessBackend& s) { s.Key(VK_LEFT); },
         {"down 37", "up 37"}},
        {"an arrow over the dialog", 0, [](CHeadlessBackend& s) { s.Key(VK_DOWN); }, {"down 40", "up 40"}},
        {"a typed letter over a button", ID_INNER, [](CHeadlessBackend& s) { s.Type(u"q"); }, {"char 113"}},
        {"a hardware key", ID_INNER, [](CHeadlessBackend& s) { s.Key(VK_NEXT); }, {"down 34", "up 34"}},
        {"an accelerator runs its command", ID_INNER,
         [](CHeadlessBackend& s) {
             s.KeyDown(VK_CONTROL);
             s.Key('P');
             s.KeyUp(VK_CONTROL);
         },
         {"down 17", "command 32768", "up 80", "up 17"}},
        {"typing into the name field", ID_NAME, [](CHeadlessBackend& s) { s.Type(u"ab"); }, {}},
        {"an arrow in the name field", ID_NAME, [](CHeadlessBackend& s) { s.Key(VK_LEFT); }, {}},
    };
    for (const Case& c : cases) {
        m_frame->heard.clear();
        TestDialog dialog;
        dialog.keepFocus = true;
        dialog.onInit = [&](TestDialog& self) {
            if (c.focus)
                self.GetDlgItem(c.focus)->SetFocus();
            else
                self.SetFocus();
            c.type(*m_backend);
            // Closes the dialog with IDCANCEL after the case's own keys. The press itself must not
            // appear in the frame's record.
            m_backend->Key(VK_ESCAPE);
        };
        EXPECT_EQ(dialog.DoModal(), IDCANCEL) << c.name;
        EXPECT_EQ(m_frame->heard, c.frameHears) << c.name;
        // Handled before the next case clears the record, so that this release is not counted
        // among that case's keys.
        PumpMessagesUntil(GetTickCount() + 20); // the release of Escape

    }
}

// The lParam of WM_GAME_REPAINT names the window that caused it. The dialog's own pointer gives 0
// paints, a null cause gives 1 before SendMessage returns, and WM_GAME_INVALIDATE only leaves an
// update pending, so the count stays at 1.
TEST_F(GameDialogTest, APaletteRepaintIsAnsweredAtOnceUnlessTheDialogCausedIt)
{
    TestDialog dialog;
    struct Seen {
        int paintsAfterOwnCause;
        int paintsAfterOtherCause;
        bool invalidAfterRequest;
        int paintsAfterInvalidate;
    } seen{};
    dialog.onInit = [&](TestDialog& self) {
        self.ShowWindow(SW_SHOW);
        // Carries out the paint due from showing the window, so that the differences from start
        // come from the requests alone.
        self.UpdateWindow();
        const int start = self.paints;
        self.SendMessage(WM_GAME_REPAINT, 0, reinterpret_cast<LPARAM>(&self));
        seen.paintsAfterOwnCause = self.paints - start;
        self.SendMessage(WM_GAME_REPAINT, 0, 0);
        seen.paintsAfterOtherCause = self.paints - start;
        self.SendMessage(WM_GAME_INVALIDATE, 0, 0);
        seen.invalidAfterRequest = self.HasUpdate();
        seen.paintsAfterInvalidate = self.paints - start;
        self.EndDialog(IDOK);
    };
    dialog.DoModal();
    EXPECT_EQ(seen.paintsAfterOwnCause, 0);
    EXPECT_EQ(seen.paintsAfterOtherCause, 1);
    EXPECT_TRUE(seen.invalidAfterRequest);
    EXPECT_EQ(seen.paintsAfterInvalidate, 1);
}

TEST_F(GameDialogTest, AHiddenDialogIgnoresBothRequests)
{
    TestDialog dialog;
    // Both results start at the opposite of what is expected, so the test fails if onInit never
    // runs.
    int paints = -1;
    bool invalid = true;
    dialog.onInit = [&](TestDialog& self) {
        self.ShowWindow(SW_HIDE);
        const int start = self.paints;
        self.SendMessage(WM_GAME_REPAINT, 0, 0);
        self.SendMessage(WM_GAME_INVALIDATE, 0, 0);
        paints = self.paints - start;
        invalid = self.HasUpdate();
        self.EndDialog(IDOK);
    };
    dialog.DoModal();
    EXPECT_EQ(paints, 0);
    EXPECT_FALSE(invalid);
}

// The map of TestDialog lists WM_DESTROY, yet its handler is expected to get no call while
// OnDestroyDialog gets exactly one. Clean-up placed in the hook therefore does not depend on the
// map.
TEST_F(GameDialogTest, TheCleanUpHookRunsOnDestroyWhateverTheMapLists)
{
    TestDialog dialog;
    dialog.onInit = [&](TestDialog& self) { TapOkLater(self); };
    dialog.DoModal();
    EXPECT_EQ(dialog.destroyHooks, 1);
    EXPECT_EQ(dialog.mapDestroys, 0);
    // An ASSERT, because back() on an empty vector is undefined.
    ASSERT_FALSE(host.cursorCalls.empty());
    EXPECT_EQ(host.cursorCalls.back(), "0 restore");
}

TEST_F(GameDialogTest, TheStylusFlagAndTheCursorFollowTapsOnTheDialogsOwnSurface)
{
    TestDialog dialog;
    std::vector<int> flags;
    std::vector<std::string> cursorsOnSurface, cursorsOnButton;
    dialog.onInit = [&](TestDialog& self) {
        self.ShowWindow(SW_SHOW);
        RECT r;
        self.GetWindowRect(&r);
        // In the 200 by 120 dialog this is about (190, 110), right of and below the three
        // controls.
        const POINT surface{r.right - 10, r.bottom - 10};
        m_backend->StylusDown(surface.x, surface.y);
        // The press is only queued until messages are pumped; reading the flag sooner would show
        // the old state.
        PumpMessagesUntil(GetTickCount() + 20);
        flags.push_back(self.m_stylusDown);
        cursorsOnSurface = host.cursorCalls;
        m_backend->StylusUp(surface.x, surface.y);
        PumpMessagesUntil(GetTickCount() + 20);
        flags.push_back(self.m_stylusDown);
        // Emptied so that the second half sees only what the tap on the button causes.
        host.cursorCalls.clear();
        host.stylusOverMap = -1;
        const POINT button = ControlPoint(self, ID_INNER);
        m_backend->StylusDown(button.x, button.y);
        PumpMessagesUntil(GetTickCount() + 20);
        flags.push_back(self.m_stylusDown);
        cursorsOnButton = host.cursorCalls;
        m_backend->StylusUp(button.x, button.y);
        m_backend->Key(VK_ESCAPE);
    };
    dialog.DoModal();
    EXPECT_EQ(flags, (std::vector<int>{1, 0, 0}));
    EXPECT_EQ(cursorsOnSurface, std::vector<std::string>{"0"});
    EXPECT_TRUE(cursorsOnButton.empty());
    EXPECT_EQ(host.stylusOverMap, -1);
}

} // namespace
