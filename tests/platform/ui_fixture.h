#pragma once
// A clean window system on the headless backend for each test.

#include "platform/backend/headless.h"
#include "platform/core/tick.h"
#include "platform/ui/window_system.h"

#include <gtest/gtest.h>

#include <memory>

class UiTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetWindowSystem();
        m_backend = std::make_unique<CHeadlessBackend>(1000);
        SetBackend(m_backend.get());
    }
    void TearDown() override
    {
        ResetWindowSystem();
        SetBackend(nullptr);
        UseVirtualClock(true, 0);
    }
    CHeadlessBackend& Script() { return *m_backend; }
    // Pumps until the script has run out and nothing is left in the queue.
    void PumpScript(uint32_t limitMs = 5000)
    {
        uint32_t end = GetTickCount() + limitMs;
        while (Script().HasPendingInput() && int32_t(GetTickCount() - end) < 0)
            PumpMessagesUntil(GetTickCount() + 20);
        PumpPendingMessages();
    }
public:
    static POINT PointIn(CWnd* w)
    {
        RECT r;
        w->GetWindowRect(&r);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }

protected:

    std::unique_ptr<CHeadlessBackend> m_backend;
};
