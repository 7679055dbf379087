// The game in its real window on a virtual X display: clicked through the
// start-up screens into a new city, it scrolls with an arrow key and with a
// drag of the scroll bar, and the window shows exactly the screen the game
// composed. The last picture is
// written to the temporary folder as tarvale_game_window.png. Skips (with
// the reason) without Xvfb, the X test extension or an SDL display.

#include "platform/backend/sdl_backend.h"
#include "platform/core/tick.h"
#include "platform/files/paths.h"
#include "platform/gdi/png_io.h"
#include "platform/settings/settings.h"
#include "platform/ui/window_system.h"
#include "shell/main_frame.h"
#include "shell/tarvale_app.h"
#include "shell/tarvale_view.h"
#include "tests/support/temp_folder.h"
#include "tests/support/virtual_display.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#ifdef TARVALE_HAVE_XTEST
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#endif
// After the test framework: the X headers define None, which it uses.
#include "tests/support/xtest_window.h"

namespace {

#ifdef TARVALE_HAVE_XTEST
int RunGameOnDisplay(const std::string& displayName, const std::string& picturePath, std::string* message)
{
    XTestWindow window;
    if (int code = OpenXTestWindow(displayName, &window, message))
        return code;
    CSdlBackend* sdl = window.sdl.get();
    Display* x = window.x;
    TempFolder folder;
    SetConfigFolder(folder.path() + "/config");
    SetDataFolder(folder.path() + "/data");
    int wx = 0, wy = 0;
    SDL_GetWindowPosition(sdl->GetWindow(), &wx, &wy);
    StartUpClicker player(displayName, window);
    CTarvaleApp app;
    const bool started = app.InitInstance();
    player.Join();
    if (!started || !g_mainFrame || !GetView()) {
        *message = "the game did not start";
        return 1;
    }
    CTarvaleView* view = GetView();
    RunGameUntil(app, 300, [] { return false; });
    if (!view->IsWindowVisible() || !view->m_hScrollBar || !view->m_hScrollBar->IsWindowVisible()) {
        *message = "the view or its scroll bars are not shown";
        return 1;
    }
    auto moveTo = [&](POINT p) { XTestFakeMotionEvent(x, -1, wx + p.x * 2 + 1, wy + p.y * 2 + 1, 0); };

    // The left arrow moves the map right by a quarter of the view.
    int16_t before = g_viewOriginX;
    KeyCode left = XKeysymToKeycode(x, XK_Left);
    XTestFakeKeyEvent(x, left, True, 0);
    XTestFakeKeyEvent(x, left, False, 0);
    XFlush(x);
    if (!RunGameUntil(app, 5000, [&] { return g_viewOriginX > before; })) {
        *message = "the arrow key did not scroll the view";
        return 1;
    }

    // A drag of the horizontal bar's thumb to the left end shows the
    // map's left part: the origin moves right again.
    CScrollBar& bar = *view->m_hScrollBar;
    RECT thumb = bar.GetThumbRect();
    POINT from{(thumb.left + thumb.right) / 2, (thumb.top + thumb.bottom) / 2};
    bar.ClientToScreen(&from);
    POINT to{from.x - 60, from.y};
    before = g_viewOriginX;
    moveTo(from);
    XTestFakeButtonEvent(x, 1, True, 0);
    XFlush(x);
    RunGameUntil(app, 200, [] { return false; });
    for (int step = 1; step <= 6; ++step) {
        moveTo(POINT{from.x - 10 * step, from.y});
        XFlush(x);
        RunGameUntil(app, 30, [] { return false; });
    }
    moveTo(to);
    XTestFakeButtonEvent(x, 1, False, 0);
    XFlush(x);
    if (!RunGameUntil(app, 5000, [&] { return g_viewOriginX > before; })) {
        *message = "the drag of the scroll bar did not scroll the view";
        return 1;
    }

    // What the window shows is the composed screen, the city in it.
    RunGameUntil(app, 300, [] { return false; });
    UpdateAllWindows();
    PresentScreen();
    CBitmap shown;
    if (!sdl->ReadWindowPixels(&shown)) {
        *message = "the window's pixels could not be read";
        return 1;
    }
    WritePng(shown, picturePath);
    RgbImage actual = ToRgbImage(shown);
    RgbImage wanted = ToRgbImage(GetScreenBitmap());
    int differences = 0;
    for (int yy = 0; yy < wanted.height; ++yy)
        for (int xx = 0; xx < wanted.width; ++xx)
            differences += actual.At(xx, yy) != wanted.At(xx, yy);
    if (differences) {
        *message = std::to_string(differences) + " pixels differ from the composed screen; see " + picturePath;
        return 1;
    }
    app.m_exiting = 1;
    g_mainFrame->DestroyWindow();
    XCloseDisplay(x);
    return 0;
}
#endif

TEST(GameWindow, StartsANewCityAndScrollsWithTheArrowKeysAndADrag)
{
#ifndef TARVALE_HAVE_XTEST
    GTEST_SKIP() << "built without the X test extension (libxtst-dev)";
#else
    CVirtualDisplay display;
    std::string why;
    if (!display.Start(&why))
        GTEST_SKIP() << why;
    setenv("DISPLAY", display.Name().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::string picture = (std::filesystem::temp_directory_path() / "tarvale_game_window.png").string();

    ChildRun run = RunInChildProcess([&](std::string* message) {
        return RunGameOnDisplay(display.Name(), picture, message);
    });
    UseVirtualClock(true, 0);
    ASSERT_TRUE(run.exited) << "the window process crashed";
    if (run.code == 77)
        GTEST_SKIP() << run.message;
    EXPECT_EQ(run.code, 0) << run.message;
#endif
}

} // namespace
