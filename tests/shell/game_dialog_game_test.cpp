// A game dialog over the running city, in the whole game: the city stands
// still while it is open, the keys still steer the view behind it, and the
// speed comes back when it closes.

#include "tests/shell/shell_fixture.h"

#include "graphics/view_redraw.h"
#include "simulation/city_state.h"
#include "windows/game_dialog.h"

namespace {

// The constructor below and the text registered in the test must use the same id, or the dialog
// would not find its layout.
constexpr UINT TEMPLATE_NOTICE = 9002;

// A small dialog that lets a test run code from inside DoModal, through onInit.
class NoticeDialog : public CGameDialog {
public:
    NoticeDialog() : CGameDialog(TEMPLATE_NOTICE) {}
    BOOL OnInitDialog() override
    {
        // Set before the base class initialises, so that it already sees a dialog that does not
        // fill the screen.
        m_bFullScreen = FALSE;
        CGameDialog::OnInitDialog();
        SetDialogSize(180, 80);
        // Centring depends on the size, so it comes after SetDialogSize.
        CenterDialog();
        // Calling an empty std::function throws, so the hook is optional. It runs last, when the
        // dialog has its final size and place.
        if (onInit)
            onInit();
        return TRUE;
    }
    std::function<void()> onInit;
};

using GameDialogInTheGame = ShellTest;

TEST_F(GameDialogInTheGame, TheCityStandsStillWhileTheViewStillScrollsByKey)
{
    StartGame();
    ASSERT_TRUE(RegisterDialogText(TEMPLATE_NOTICE, "dialog 0 0 180 80 \"Notice\"\ndefbutton 1 50 30 80 24 \"OK\"\n"));
    m_app->m_speed = SPEED_FALCON;
    RunFor(1000);
    const int32_t daysBefore = g_tickCount;
    const int16_t originBefore = g_viewOriginX;
    NoticeDialog dialog;
    int32_t runningInside = -1;
    int16_t speedInside = 0;
    // DoModal blocks until the dialog closes, so the state inside it is recorded here and the keys
    // are queued here. The right arrow is held from 500 to 550 ms, and Return closes the dialog at
    // 10000 ms, leaving the city many seconds in which a day could wrongly pass.
    dialog.onInit = [&] {
        runningInside = m_app->m_modalDialogRunning;
        speedInside = m_app->m_speed;
        const uint32_t now = GetTickCount();
        InputEvent key;
        key.kind = InputKind::KeyDown;
        key.key = VK_RIGHT;
        Script().QueueInput(key, now + 500);
        key.kind = InputKind::KeyUp;
        Script().QueueInput(key, now + 550);
        key.kind = InputKind::KeyDown;
        key.key = VK_RETURN;
        Script().QueueInput(key, now + 10000);
    };
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(runningInside, 1);
    EXPECT_EQ(speedInside, SPEED_PAUSE);
    // Equal counts show that no day passed while the dialog was open. The check after the last
    // RunFor shows that they pass again.
    EXPECT_EQ(g_tickCount, daysBefore);
    EXPECT_NE(g_viewOriginX, originBefore);
    EXPECT_EQ(m_app->m_speed, SPEED_FALCON);
    EXPECT_EQ(m_app->m_modalDialogRunning, 0);
    RunFor(1000);
    EXPECT_GT(g_tickCount, daysBefore);
}

} // namespace
