#pragma once
// Runs steps of a test from inside the modal runs of the game's dialogs:
// each step gets the next dialog that comes up, once it is laid out (a
// timer of a hidden window of its own notices it), and usually queues the
// taps and keys that answer it at its controls.

#include "platform/ui/dialog.h"

#include <deque>
#include <functional>
#include <utility>
#include <vector>

class ModalProbe : public CWnd {
public:
    ModalProbe()
    {
        RECT r{0, 0, 1, 1};
        CreateEx(0, u"", WS_POPUP, r, nullptr, 0);
    }
    ~ModalProbe() override
    {
        if (IsWindow())
            DestroyWindow();
    }
    ModalProbe(const ModalProbe&) = delete;
    ModalProbe& operator=(const ModalProbe&) = delete;

    // The step for the next dialog that opens (steps run in order). The
    // timer runs only while steps wait, so that a dialog left open by a
    // failing test ends with the script instead of waiting for ever.
    void Then(std::function<void(CDialog&)> step)
    {
        m_steps.push_back(std::move(step));
        SetTimer(1, 10);
    }
    bool Done() const { return m_steps.empty(); }
    // The templates of the dialogs the steps were given, in order.
    std::vector<UINT> m_seen;

    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_TIMER) {
            // A dialog not seen yet is on top. (Each modal run starts with a
            // result of -1, which the probe marks once it has seen it.)
            const std::vector<CDialog*>& open = GetModalDialogs();
            if (!m_steps.empty() && !open.empty() && open.back()->m_nModalResult != kSeen &&
                (open.back()->GetStyle() & WS_VISIBLE)) {
                CDialog& dialog = *open.back();
                dialog.m_nModalResult = kSeen;
                m_seen.push_back(dialog.m_nIDTemplate);
                auto step = std::move(m_steps.front());
                m_steps.pop_front();
                if (m_steps.empty())
                    KillTimer(1);
                step(dialog);
            }
            return 0;
        }
        return CWnd::WindowProc(message, wParam, lParam);
    }

private:
    std::deque<std::function<void(CDialog&)>> m_steps;
    static constexpr int kSeen = -0x5EE;
};
