/*
 * Lets tests script stylus input by tick and look at what came of it. Events are queued on the
 * headless backend, PumpScript runs the message loop until they are used up, and Count and
 * LastCursor then search the calls recorded by the host. Info windows are not opened; their ids
 * are collected instead.
 */
#pragma once
// A world with a recording host on a clean headless window system, and a
// parent window for the tool bars at the top of the screen.

#include "tests/support/world_fixture.h"

#include "platform/backend/headless.h"
#include "platform/core/tick.h"
#include "platform/ui/window_system.h"
#include "shell/menu_commands.h"

#include <memory>

class ShellUiTest : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        ResetWindowSystem();
        m_backend = std::make_unique<CHeadlessBackend>(1000);
        SetBackend(m_backend.get());
        ResetShellWindows();
        ShellWindows().openInfoWindow = [this](int id) { windowsOpened.push_back(id); };
    }
    void TearDown() override
    {
        // The parent window is destroyed while the window system and the backend are still in
        // place; the backend is detached only after the windows are reset.
        m_parent.reset();
        ResetWindowSystem();
        SetBackend(nullptr);
        UseVirtualClock(true, 0);
        ResetShellWindows();
        WorldTest::TearDown();
    }
    // A top-level window over the screen's top rows to hold a bar.
    CWnd* Parent()
    {
        if (!m_parent) {
            m_parent = std::make_unique<CWnd>();
            m_parent->CreateEx(0, CString(), WS_VISIBLE, RECT{0, 0, 240, 80}, nullptr, 0);
        }
        return m_parent.get();
    }
    CHeadlessBackend& Script() { return *m_backend; }
    void QueueStylus(InputKind kind, int x, int y, uint32_t atTick)
    {
        InputEvent e;
        e.kind = kind;
        e.x = x;
        e.y = y;
        Script().QueueInput(e, atTick);
    }
    void PumpScript()
    {
        // The wait ends after 5000 ticks even if input is left over. The signed difference keeps
        // the comparison right when the tick counter wraps.
        const uint32_t end = GetTickCount() + 5000;
        while (Script().HasPendingInput() && int32_t(GetTickCount() - end) < 0)
            PumpMessagesUntil(GetTickCount() + 20);
        PumpPendingMessages();
    }
    int Count(const std::string& what, int a) const
    {
        int n = 0;
        for (const auto& c : host.calls)
            n += c.what == what && c.a == a;
        return n;
    }
    int LastCursor() const
    {
        // The search runs from the newest call backwards, and -1 means that no cursor was set.
        for (auto it = host.calls.rbegin(); it != host.calls.rend(); ++it)
            if (it->what == "cursor")
                return it->a;
        return -1;
    }

    std::unique_ptr<CHeadlessBackend> m_backend;
    std::unique_ptr<CWnd> m_parent;
    std::vector<int> windowsOpened;
};
