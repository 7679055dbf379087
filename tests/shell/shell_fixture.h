#pragma once
// The game's application on the headless backend: settings and files in a
// fresh folder, the virtual clock, and a loop that runs the idle game loop
// for a stretch of virtual time the way the message loop does.

#include "platform/backend/headless.h"
#include "platform/core/tick.h"
#include "platform/files/paths.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/png_io.h"
#include "platform/settings/settings.h"
#include "platform/ui/menu.h"
#include "platform/ui/window_system.h"
#include "platform/waveout/waveout.h"
#include "shell/main_frame.h"
#include "shell/tarvale_app.h"
#include "shell/tarvale_view.h"
#include "tests/support/screen_color.h"
#include "tests/support/start_up.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <memory>

// A pixel dark enough to be text or a line.
inline bool IsDark(COLORREF c)
{
    return GetRValue(c) + GetGValue(c) + GetBValue(c) < 200;
}

class ShellTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetWindowSystem();
        m_backend = std::make_unique<CHeadlessBackend>(1000);
        SetBackend(m_backend.get());
        SetConfigFolder(m_folder.path() + "/config");
        SetDataFolder(m_folder.path() + "/data");
        m_app = std::make_unique<CTarvaleApp>();
    }
    void TearDown() override
    {
        if (g_mainFrame) {
            m_app->m_exiting = 1;
            g_mainFrame->DestroyWindow();
        }
        m_app.reset();
        ResetWindowSystem();
        SetBackend(nullptr);
        UseVirtualClock(true, 0);
    }
    // Start-up as the program runs it, up to the first city: the player
    // taps through the logo, the title and the mode selection to a new
    // city with the new city dialog's defaults. The paper that greets the
    // city closes by itself after a minute unless the test closes it.
    void StartGame()
    {
        std::string error;
        ASSERT_TRUE(Script().LoadScript(start_up::NewCityScript(false), &error)) << error;
        ASSERT_TRUE(m_app->InitInstance());
        ASSERT_NE(g_mainFrame, nullptr);
        ASSERT_NE(GetView(), nullptr);
    }
public:
    // The message loop with idle processing for `ms` of virtual time.
    void RunFor(uint32_t ms)
    {
        uint32_t end = GetTickCount() + ms;
        MSG msg;
        long count = 0;
        while (int32_t(GetTickCount() - end) < 0) {
            while (!PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE) && int32_t(GetTickCount() - end) < 0) {
                m_app->OnIdle(count++);
                UpdateAllWindows();
                PresentScreen();
                ServiceWaveOut();
            }
            while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
                ASSERT_NE(msg.message, WM_QUIT);
                FilterAndDispatch(&msg);
            }
        }
    }
protected:
    CHeadlessBackend& Script() { return *m_backend; }
    // Queues a screenshot of the screen at a tick of the virtual clock (taken
    // even inside a modal window's own loop); ReadScreenshot reads it later.
    std::string QueueScreenshot(uint32_t atTick, const std::string& name)
    {
        InputEvent shot;
        shot.kind = InputKind::Screenshot;
        shot.path = m_folder.path() + "/" + name + ".png";
        Script().QueueInput(shot, atTick);
        return shot.path;
    }
    static RgbImage ReadScreenshot(const std::string& path)
    {
        RgbImage image;
        EXPECT_TRUE(ReadPng(path, &image)) << path;
        return image;
    }
    // A tap of the stylus at a screen point, and the game running on for a
    // moment after it.
    void TapScreen(POINT p, uint32_t thenMs = 300)
    {
        Script().Tap(p.x, p.y);
        RunFor(thenMs);
    }
    // Taps a tool bar button, turning the bar's pages with its right-hand
    // arrow until the button's page shows.
    template <typename Bar> void TapBarButton(Bar* bar, int button)
    {
        ASSERT_NE(bar, nullptr);
        ASSERT_TRUE(bar->IsWindowVisible());
        const int page = bar->GetButton(button)->page;
        for (int turns = 0; bar->GetPage() != page && turns < 8; ++turns) {
            RECT client;
            bar->GetClientRect(&client);
            POINT arrow{client.right - 8, (client.top + client.bottom) / 2};
            bar->ClientToScreen(&arrow);
            TapScreen(arrow);
        }
        ASSERT_EQ(bar->GetPage(), page);
        RECT r = bar->GetItemRect(button);
        bar->ClientToScreen(&r);
        TapScreen(POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2});
    }
    // Chooses the item of command id from the menu bar's popup at position,
    // with two taps as the player makes them: on the title, then on the item.
    void ChooseMenuItem(int position, UINT id)
    {
        CCommandBar* bar = g_mainFrame->GetCommandBar();
        ASSERT_NE(bar, nullptr);
        RECT title = bar->GetTitleRect(position);
        bar->ClientToScreen(&title);
        const CMenu* popup = bar->GetMenu()->GetSubMenu(position);
        ASSERT_NE(popup, nullptr);
        int index = -1;
        for (int i = 0; i < popup->GetMenuItemCount(); ++i)
            if (popup->GetMenuItemID(i) == id)
                index = i;
        ASSERT_GE(index, 0) << id;
        const RECT item = GetPopupItemRect(*popup, title.left, title.top, TPM_LEFTALIGN | TPM_BOTTOMALIGN, index);
        Script().Tap((title.left + title.right) / 2, (title.top + title.bottom) / 2);
        Script().Tap((item.left + item.right) / 2, (item.top + item.bottom) / 2);
        RunFor(500);
    }
    // Enter at a tick: OK on the new city dialog that a command opens before
    // then (its OK button has the focus).
    void OkTheNewCityDialogAt(uint32_t tick)
    {
        InputEvent key;
        key.kind = InputKind::KeyDown;
        key.key = VK_RETURN;
        Script().QueueInput(key, tick);
        key.kind = InputKind::KeyUp;
        Script().QueueInput(key, tick + 20);
    }
    // A view point in screen coordinates.
    static POINT ViewToScreen(int x, int y)
    {
        POINT p{x, y};
        GetView()->ClientToScreen(&p);
        return p;
    }

    TempFolder m_folder;
    std::unique_ptr<CHeadlessBackend> m_backend;
    std::unique_ptr<CTarvaleApp> m_app;
};
