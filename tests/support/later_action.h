#pragma once
// An action run once, a while from now, from whatever loop pumps the
// messages then: a modal window's own run too, so that a test can look at a
// window or act on it while it is open.

#include "platform/ui/wnd.h"

#include <functional>
#include <utility>

class LaterAction : public CWnd {
public:
    LaterAction(uint32_t afterMs, std::function<void()> action) : m_action(std::move(action))
    {
        RECT r{0, 0, 1, 1};
        CreateEx(0, u"", WS_POPUP, r, nullptr, 0);
        SetTimer(1, afterMs);
    }
    ~LaterAction() override
    {
        if (IsWindow())
            DestroyWindow();
    }
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_TIMER) {
            KillTimer(1);
            if (auto action = std::exchange(m_action, nullptr))
                action();
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }

private:
    std::function<void()> m_action;
};

