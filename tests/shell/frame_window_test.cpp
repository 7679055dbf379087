#include "tests/shell/shell_fixture.h"

#include "audio/sound_manager.h"
#include "shell/tarvale_doc.h"
#include "simulation/city_state.h"

namespace {

using FrameWindow = ShellTest;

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
        m_app->m_stylusOverMap = 1;
        g_mainFrame->SendMessage(WM_SETCURSOR, reinterpret_cast<WPARAM>(g_mainFrame),
                                 MAKELPARAM(uint16_t(c.hitTest), WM_MOUSEMOVE));
        EXPECT_EQ(m_app->m_stylusOverMap, c.overMap) << c.hitTest;
    }
}

} // namespace
