#pragma once
// The window tests' start: the SDL backend's window on a virtual display,
// and a connection to that display's X test extension to drive it.

#ifdef TARVALE_HAVE_XTEST
#include "platform/backend/sdl_backend.h"
#include "platform/core/tick.h"
#include "platform/ui/app.h"
#include "platform/ui/window_system.h"

#include <memory>
#include <string>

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
#endif
