#pragma once
// The window tests' start: the SDL backend's window on a virtual display,
// and a connection to that display's X test extension to drive it.

#ifdef TARVALE_HAVE_XTEST
#include "platform/backend/sdl_backend.h"
#include "platform/core/tick.h"
#include "platform/ui/app.h"
#include "platform/ui/window_system.h"

#include "tests/support/start_up.h"

#include <SDL.h>

#include <atomic>
#include <chrono>
#include <memory>
#include <string>
#include <thread>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

struct XTestWindow {
    std::unique_ptr<CSdlBackend> sdl;
    Display* x = nullptr;
};

// Opens the window (installed as the backend) and the display; 0 when both
// are ready, 77 with the reason in message when there is no way to try.
inline int OpenXTestWindow(const std::string& displayName, XTestWindow* window, std::string* message)
{
    window->sdl = std::make_unique<CSdlBackend>();
    std::string why;
    if (!window->sdl->Open(2, &why)) {
        *message = "SDL cannot open a window on the virtual display: " + why;
        return 77;
    }
    SetBackend(window->sdl.get());
    window->x = XOpenDisplay(displayName.c_str());
    int event, error, major, minor;
    if (!window->x || !XTestQueryExtension(window->x, &event, &error, &major, &minor)) {
        *message = "the X server has no test extension";
        return 77;
    }
    return 0;
}

// Presses and releases a key on the display; it waits in the window's queue
// until the game reads it. Escape sent before the start-up closes the paper
// that greets the new city.
inline void PressKey(Display* x, KeySym key)
{
    KeyCode code = XKeysymToKeycode(x, key);
    XTestFakeKeyEvent(x, code, True, 0);
    XTestFakeKeyEvent(x, code, False, 0);
    XSync(x, False);
}

// The message loop with idle processing, on the real clock, until the
// condition holds or `ms` have passed.
template <class F>
bool RunGameUntil(CWinApp& app, uint32_t ms, F condition)
{
    uint32_t end = GetTickCount() + ms;
    MSG msg;
    long count = 0;
    while (!condition()) {
        if (int32_t(GetTickCount() - end) > 0)
            return false;
        if (!PeekMessage(&msg, nullptr, 0, 0, PM_NOREMOVE)) {
            app.OnIdle(count++);
            UpdateAllWindows();
            PresentScreen();
            continue;
        }
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE))
            FilterAndDispatch(&msg);
    }
    return true;
}

// The backend the game sees while a player thread clicks: the SDL window's,
// counting the stylus releases it hands on and the times the game waits for
// input, so that the thread clicks only once the game waits and knows when
// the game has taken a click.
class WatchedBackend : public CBackend {
public:
    explicit WatchedBackend(CBackend* inner) : m_inner(inner) {}
    bool PollInput(InputEvent* event) override
    {
        const bool got = m_inner->PollInput(event);
        if (got && event->kind == InputKind::StylusUp)
            ++releases;
        return got;
    }
    bool WaitForInput(bool hasDeadline, uint32_t untilTick) override
    {
        ++waits;
        return m_inner->WaitForInput(hasDeadline, untilTick);
    }
    void Present(const CBitmap& screen) override { m_inner->Present(screen); }
    bool IsKeyDown(UINT virtualKey) const override { return m_inner->IsKeyDown(virtualKey); }
    void Beep(UINT type) override { m_inner->Beep(type); }

    std::atomic<int> releases{0};
    std::atomic<int> waits{0};

private:
    CBackend* m_inner;
};

// The player clicking through the start-up screens to a new city while the
// game runs them (the game's InitInstance returns once the city runs): a
// thread with a connection of its own to the display clicks each place once
// the game waits for input and has taken the click before, a moment later,
// and then presses Escape for the paper that greets the new city.
// Joined when it goes; the SDL window's backend is the game's again then.
class StartUpClicker {
public:
    StartUpClicker(const std::string& displayName, const XTestWindow& window)
        : m_window(window), m_watched(window.sdl.get())
    {
        SetBackend(&m_watched);
        int wx = 0, wy = 0;
        SDL_GetWindowPosition(window.sdl->GetWindow(), &wx, &wy);
        m_thread = std::thread([this, displayName, wx, wy] {
            Display* own = XOpenDisplay(displayName.c_str());
            if (!own)
                return;
            auto waitFor = [](auto condition) {
                for (int i = 0; i < 2000 && !condition(); ++i)
                    std::this_thread::sleep_for(std::chrono::milliseconds(10));
            };
            int taken = 0;
            for (POINT p : start_up::NewCityTaps()) {
                const int waits = m_watched.waits;
                waitFor([&] { return m_watched.waits > waits + 2; });
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
                XTestFakeMotionEvent(own, -1, wx + p.x * 2 + 1, wy + p.y * 2 + 1, 0);
                XTestFakeButtonEvent(own, 1, True, 0);
                XTestFakeButtonEvent(own, 1, False, 0);
                XFlush(own);
                ++taken;
                waitFor([&] { return m_watched.releases >= taken; });
            }
            // Escape closes the paper that greets the new city.
            const int waits = m_watched.waits;
            waitFor([&] { return m_watched.waits > waits + 2; });
            std::this_thread::sleep_for(std::chrono::milliseconds(300));
            PressKey(own, XK_Escape);
            XCloseDisplay(own);
        });
    }
    ~StartUpClicker() { Join(); }
    void Join()
    {
        if (m_thread.joinable())
            m_thread.join();
        SetBackend(m_window.sdl.get());
    }

private:
    const XTestWindow& m_window;
    WatchedBackend m_watched;
    std::thread m_thread;
};
#endif
