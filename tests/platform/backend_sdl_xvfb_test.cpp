// The SDL2 backend in a real window on a virtual X display: it opens, takes
// a synthetic click and a key through the X server, and shows exactly what
// the headless backend draws for the same scene. Skips (with the reason)
// when Xvfb, the X test extension or an SDL display is not there.
#include "platform/backend/headless.h"
#include "platform/backend/sdl_backend.h"
#include "platform/core/tick.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/png_io.h"
#include "platform/ui/controls.h"
#include "platform/ui/window_system.h"
#include "tests/support/virtual_display.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#ifdef TARVALE_HAVE_XTEST
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>
#endif
// After the test framework: the X headers define None, which it uses.
#include "tests/support/xtest_window.h"

namespace {

// The scene: a window with a field and a button whose caption changes when
// it is tapped.
class CScene : public CWnd {
public:
    CEdit m_edit;
    CButton m_button;
    bool m_clicked = false;
    bool Build()
    {
        if (!CreateEx(0, u"Scene", WS_POPUP | WS_VISIBLE | WS_CAPTION | WS_BORDER, RECT{10, 20, 230, 150}, nullptr, 0))
            return false;
        return m_edit.Create(u"", WS_CHILD | WS_VISIBLE, RECT{10, 10, 200, 28}, this, 10) &&
               m_button.Create(u"Go", WS_CHILD | WS_VISIBLE, RECT{10, 40, 90, 64}, this, 11);
    }
    // Where the button is on the screen.
    POINT ButtonPoint() const
    {
        RECT r;
        m_button.GetWindowRect(&r);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    BOOL OnCommand(WPARAM w, LPARAM l) override
    {
        if (LOWORD(w) == 11) {
            m_clicked = true;
            m_button.SetWindowText(u"Done");
            m_edit.SetFocus();
            return TRUE;
        }
        return CWnd::OnCommand(w, l);
    }
};

CBitmap CopyOf(const CBitmap& picture)
{
    CBitmap out;
    out.CreateRgb565(picture.GetWidth(), picture.GetHeight());
    CDC to(&out);
    CDC from(const_cast<CBitmap*>(&picture));
    to.BitBlt(0, 0, picture.GetWidth(), picture.GetHeight(), &from, 0, 0, SRCCOPY);
    return out;
}

// Pumps until the condition holds; the X server's events come in their own
// time, so this waits for them (at most a few seconds).
template <class F>
bool PumpUntil(F condition)
{
    uint32_t end = GetTickCount() + 5000;
    while (!condition()) {
        if (int32_t(GetTickCount() - end) > 0)
            return false;
        PumpMessagesUntil(GetTickCount() + 20);
    }
    return true;
}

#ifdef TARVALE_HAVE_XTEST
// Shows the scene in an SDL window on the display, clicks its button and
// types a key through the X server, and compares what the window shows with
// expected. 0 when they match, 77 when there is no way to try, else 1.
int RunOnDisplay(const std::string& displayName, const CBitmap& expected, std::string* message)
{
    XTestWindow window;
    if (int code = OpenXTestWindow(displayName, &window, message))
        return code;
    CSdlBackend* sdl = window.sdl.get();
    Display* x = window.x;
    CScene scene;
    if (!scene.Build()) {
        *message = "the scene was not built";
        return 1;
    }
    PumpMessagesUntil(GetTickCount() + 50);
    int wx = 0, wy = 0;
    SDL_GetWindowPosition(sdl->GetWindow(), &wx, &wy);
    POINT p = scene.ButtonPoint();
    XTestFakeMotionEvent(x, -1, wx + p.x * 2 + 1, wy + p.y * 2 + 1, 0);
    XTestFakeButtonEvent(x, 1, True, 0);
    XTestFakeButtonEvent(x, 1, False, 0);
    XFlush(x);
    if (!PumpUntil([&] { return scene.m_clicked; })) {
        *message = "the click did not arrive";
        return 1;
    }
    KeyCode a = XKeysymToKeycode(x, XK_a);
    XTestFakeKeyEvent(x, a, True, 0);
    XTestFakeKeyEvent(x, a, False, 0);
    XFlush(x);
    if (!PumpUntil([&] { return scene.m_edit.GetWindowText() == u"a"; })) {
        *message = "the key did not arrive";
        return 1;
    }
    UpdateAllWindows();
    PresentScreen();
    CBitmap shown;
    if (!sdl->ReadWindowPixels(&shown)) {
        *message = "the window's pixels could not be read";
        return 1;
    }
    RgbImage actual = ToRgbImage(shown);
    RgbImage wanted = ToRgbImage(expected);
    int differences = 0;
    for (int y = 0; y < wanted.height; ++y)
        for (int xx = 0; xx < wanted.width; ++xx)
            differences += actual.At(xx, y) != wanted.At(xx, y);
    if (differences) {
        std::string path = (std::filesystem::temp_directory_path() / "backend_sdl_actual.png").string();
        WritePng(shown, path);
        *message = std::to_string(differences) + " pixels differ from the headless picture; written to " + path;
        return 1;
    }
    return 0;
}
#endif

TEST(BackendSdl, RealWindowTakesAClickAndAKeyAndShowsTheHeadlessPicture)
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

    // The headless picture of the scene after the same input.
    ResetWindowSystem();
    CBitmap expected;
    {
        CHeadlessBackend headless;
        SetBackend(&headless);
        CScene scene;
        ASSERT_TRUE(scene.Build());
        POINT p = scene.ButtonPoint();
        headless.Tap(p.x, p.y);
        PumpMessagesUntil(GetTickCount() + 100);
        ASSERT_TRUE(scene.m_clicked);
        headless.KeyDown('A');
        headless.Type(u"a");
        headless.KeyUp('A');
        PumpMessagesUntil(GetTickCount() + 100);
        ASSERT_EQ(scene.m_edit.GetWindowText(), u"a");
        UpdateAllWindows();
        expected = CopyOf(GetScreenBitmap());
        scene.DestroyWindow();
        ResetWindowSystem();
        SetBackend(nullptr);
    }

    ChildRun run = RunInChildProcess([&](std::string* message) {
        return RunOnDisplay(display.Name(), expected, message);
    });
    UseVirtualClock(true, 0);
    ASSERT_TRUE(run.exited) << "the window process crashed";
    if (run.code == 77)
        GTEST_SKIP() << run.message;
    EXPECT_EQ(run.code, 0) << run.message;
#endif
}

} // namespace

namespace {

TEST(BackendSdl, TheWindowScaleIsTheLargestThatFitsOrTheAskedOneWhenItFits)
{
    const struct {
        int asked, width, height, scale;
    } cases[] = {
        {0, 800, 900, 2},   {3, 800, 900, 2},  {2, 800, 900, 2}, {1, 800, 900, 1},
        {0, 1920, 1040, 3}, {3, 1920, 1040, 3}, {8, 1920, 1040, 3}, {0, 2560, 1400, 4},
        {0, 300, 300, 1},   {2, 200, 200, 1},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FitWindowScale(c.asked, c.width, c.height), c.scale)
            << c.asked << " on " << c.width << " x " << c.height;
}

TEST(BackendSdl, AScaleTooLargeForTheDisplayIsReducedSoTheWholeWindowShows)
{
#ifndef TARVALE_HAVE_XTEST
    GTEST_SKIP() << "built without the X test extension (libxtst-dev)";
#else
    CVirtualDisplay display; // 640 x 800: scale 2 fits, 3 does not
    std::string why;
    if (!display.Start(&why))
        GTEST_SKIP() << why;
    setenv("DISPLAY", display.Name().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    ChildRun run = RunInChildProcess([](std::string* message) {
        CSdlBackend sdl;
        std::string error;
        if (!sdl.Open(3, &error)) {
            *message = error;
            return 77;
        }
        int w = 0, h = 0;
        SDL_GetWindowSize(sdl.GetWindow(), &w, &h);
        if (sdl.GetScale() != 2 || w != 2 * SCREEN_WIDTH || h != 2 * SCREEN_HEIGHT) {
            *message = "scale 3 gave " + std::to_string(sdl.GetScale()) + ", " + std::to_string(w) + " x " +
                       std::to_string(h);
            return 1;
        }
        return 0;
    });
    ASSERT_TRUE(run.exited) << "the window process crashed";
    if (run.code == 77)
        GTEST_SKIP() << run.message;
    EXPECT_EQ(run.code, 0) << run.message;
#endif
}

} // namespace
