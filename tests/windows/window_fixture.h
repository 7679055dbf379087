#pragma once
// The game windows' tests: a clean window system on the headless backend
// with a host of the test's own installed, and a way to look at a window
// while it runs.

#include "tests/platform/ui_fixture.h"
#include "windows/window_host.h"

#include <functional>
#include <utility>

template <class Host = CGameWindowHost>
class GameWindowTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        SetGameWindowHost(&host);
    }
    void TearDown() override
    {
        SetGameWindowHost(nullptr);
        UiTest::TearDown();
    }
    Host host;
};

// A window that runs `onInit` once it is laid out (shown first when asked),
// and says whether its modal run has been told to end.
template <class Dialog>
class Probed : public Dialog {
public:
    template <class... Args>
    explicit Probed(Args&&... args) : Dialog(std::forward<Args>(args)...)
    {
    }
    BOOL OnInitDialog() override
    {
        BOOL result = Dialog::OnInitDialog();
        if (show)
            this->ShowWindow(SW_SHOW);
        if (onInit)
            onInit(*this);
        return result;
    }
    bool Closed() const { return this->m_endModal; }
    std::function<void(Probed&)> onInit;
    bool show = false;
};
