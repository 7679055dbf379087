/*
 * Checks the main window of a started game: its menu bar, and its replies to size, show, activate
 * and cursor messages. The menu test works through input and the screen, so it has to let the game
 * run before it looks at pixels or flags. The other tests use SendMessage, which returns only
 * after the window has handled the message, and can check the result at once.
 */
#include "tests/shell/shell_fixture.h"

#include "audio/sound_manager.h"
#include "platform/gdi/sys_colors.h"
#include "shell/tarvale_doc.h"
#include "simulation/city_state.h"

namespace {

using FrameWindow = ShellTest;

TEST_F(FrameWindow, EveryMenuOfTheBarIsOnTheScreenAndOpensFromItsTitle)
{
    StartGame();
    RunFor(300);
    // Takes the expected titles in order and can be used again after the bar changes. A failed
    // ASSERT in here leaves only the lambda, not the test.
    auto titlesFit = [&](std::vector<std::u16string> wanted) {
        CCommandBar* bar = g_mainFrame->GetCommandBar();
        const CMenu* menu = bar->GetMenu();
        ASSERT_EQ(menu->GetMenuItemCount(), int(wanted.size()));
        RunFor(100);
        const CBitmap& screen = GetScreenBitmap();
        const COLORREF text = GetSysColor(COLOR_MENUTEXT);
        // The screen bitmap holds 16-bit pixels, so the menu text colour is converted before the
        // two are compared.
        const uint16_t ink = Rgb565(GetRValue(text), GetGValue(text), GetBValue(text));
        for (int i = 0; i < menu->GetMenuItemCount(); ++i) {
            EXPECT_EQ(std::u16string(menu->GetItem(i)->text), wanted[size_t(i)]);
            RECT r = bar->GetTitleRect(i);
            bar->ClientToScreen(&r);
            EXPECT_GE(r.left, 0) << i;
            EXPECT_LE(r.right, SCREEN_WIDTH) << i;
            // Its name is written there, clear of its neighbours.
            int pixels = 0, atEdges = 0;
            for (int y = r.top; y < r.bottom; ++y)
                for (int x = r.left; x < std::min(int(r.right), SCREEN_WIDTH); ++x)
                    if (screen.GetPixelValue(x, y) == ink) {
                        ++pixels;
                        // Ink in the first or last column of a title's rectangle would mean that
                        // the name is cut off or touches its neighbour.
                        atEdges += x == r.left || x == r.right - 1;
                    }
            EXPECT_GT(pixels, 20) << i;
            EXPECT_EQ(atEdges, 0) << i;
        }
    };
    titlesFit({u"File", u"Speed", u"Options", u"Disasters", u"Newspaper"});
    // Items of each popup reached by its title.
    ChooseMenuItem(1, 32934); // Speed > Comet
    EXPECT_EQ(m_app->m_speed, SPEED_COMET);
    const int32_t autoGoto = g_autoGoto;
    ChooseMenuItem(2, 32773); // Options > Auto-Goto
    EXPECT_NE(g_autoGoto, autoGoto);
    const int32_t noDisasters = g_noDisasters;
    ChooseMenuItem(3, 32782); // Disasters > No Disasters
    EXPECT_NE(g_noDisasters, noDisasters);
    // The typed word that adds the Debug menu leaves room for it too.
    for (char c : std::string("DEBUGMENU"))
        Script().Key(UINT(c));
    // The keys are only queued above. The game has to run to read them and add the menu.
    RunFor(300);
    ASSERT_EQ(m_app->m_debugMenuAdded, 1);
    titlesFit({u"File", u"Speed", u"Options", u"Disasters", u"Newspaper", u"Debug"});
    const int32_t funds = g_cityFunds;
    ChooseMenuItem(5, 32909); // Debug > More Money
    EXPECT_EQ(g_cityFunds, funds + 500000);
}

// Only showing the window starts music. Restoring its size leaves the music as it was, whether
// playing or stopped, which is why SIZE_RESTORED appears twice.
TEST_F(FrameWindow, MinimisingOrHidingStopsTheMusicAndShowingStartsItAgain)
{
    StartGame();
    CSoundManager& sound = *m_app->m_soundManager;
    const struct {
        UINT message;
        WPARAM w;
        LPARAM l;
        bool playingBefore;
        bool playingAfter;
    } cases[] = {
        {WM_SIZE, SIZE_MINIMIZED, MAKELPARAM(240, 294), true, false},
        {WM_SIZE, SIZE_RESTORED, MAKELPARAM(240, 294), true, true},
        {WM_SIZE, SIZE_RESTORED, MAKELPARAM(240, 294), false, false},
        {WM_SHOWWINDOW, FALSE, 0, true, false},
        {WM_SHOWWINDOW, TRUE, 0, false, true},
    };
    for (const auto& c : cases) {
        // The cases share one sound manager, so each sets its own starting state and not the one
        // left by the case before.
        if (c.playingBefore)
            sound.PlayMusic(196);
        else
            sound.StopMusic();
        g_mainFrame->SendMessage(c.message, c.w, c.l);
        EXPECT_EQ(sound.IsMusicPlaying(), c.playingAfter) << c.message << " " << c.w;
    }
}

TEST_F(FrameWindow, ShowingAndActivatingRefreshTheTitleLine)
{
    StartGame();
    for (UINT message : {WM_SHOWWINDOW, WM_ACTIVATE}) {
        // Each message gets its own city name, so the title written for the first cannot satisfy
        // the check for the second.
        g_cityName = message == WM_ACTIVATE ? u"Activated" : u"Shown";
        g_mainFrame->SendMessage(message, message == WM_ACTIVATE ? WA_ACTIVE : TRUE, 0);
        EXPECT_NE(g_doc->m_titleLine.find(g_cityName), std::u16string::npos) << message;
    }
}

TEST_F(FrameWindow, TheStylusOverTheFramesOwnPartsIsNotOverTheMap)
{
    StartGame();
    const struct {
        int hitTest;
        int overMap;
    } cases[] = {{HTCLIENT, 0}, {HTCAPTION, 0}, {HTNOWHERE, 1}, {HTERROR, 1}};
    for (const auto& c : cases) {
        // Set again for each case: a 0 afterwards was written by the handler, and a 1 means it
        // left the flag alone.
        m_app->m_stylusOverMap = 1;
        // WM_SETCURSOR carries the hit test in the low word and the mouse message in the high
        // word. HTERROR is negative, so it is cut to 16 bits first.
        g_mainFrame->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(g_mainFrame),
                                 MAKELPARAM(uint16_t(c.hitTest), WM_MOUSEMOVE));
        EXPECT_EQ(m_app->m_stylusOverMap, c.overMap) << c.hitTest;
    }
}

} // namespace
