// The game in its real window on a virtual X display with SDL's disk audio
// driver, which writes the stream the game plays to a file: the music plays
// from the start; with the music switched off, a road built with a tap is
// heard as its tool sound and a disaster as the siren, and the stream is
// silent between them. Skips (with the reason) without Xvfb or an SDL
// display.

#include "platform/backend/sdl_backend.h"
#include "platform/core/tick.h"
#include "platform/files/paths.h"
#include "platform/ui/window_system.h"
#include "shell/main_frame.h"
#include "shell/menu_commands.h"
#include "shell/screen_tile.h"
#include "shell/tarvale_app.h"
#include "shell/tarvale_view.h"
#include "simulation/city_state.h"
#include "simulation/disasters.h"
#include "simulation/tools.h"
#include "simulation/world.h"
#include "tests/support/temp_folder.h"
#include "tests/support/world_fixture.h"
#include "tests/support/virtual_display.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#ifdef TARVALE_HAVE_XTEST
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#endif
#include "tests/support/xtest_window.h"

namespace {

// Where each part of the run begins and ends in the stream, in bytes.
struct Marks {
    size_t musicEnd = 0, quietFrom = 0, quietTo = 0, tap = 0, toolTo = 0, disaster = 0, end = 0;
};

#ifdef TARVALE_HAVE_XTEST
size_t StreamSize(const std::string& path)
{
    std::error_code error;
    auto n = std::filesystem::file_size(path, error);
    return error ? 0 : size_t(n);
}

int PlayOnDisplay(const std::string& displayName, const std::string& stream, std::string* message)
{
    XTestWindow window;
    if (int code = OpenXTestWindow(displayName, &window, message))
        return code;
    Display* x = window.x;
    TempFolder folder;
    SetConfigFolder(folder.path() + "/config");
    SetDataFolder(folder.path() + "/data");
    Marks marks;
    {
        StartUpClicker player(displayName, window);
        CTarvaleApp app;
        const bool started = app.InitInstance();
        player.Join();
        if (!started || !g_mainFrame || !GetView()) {
            *message = "the game did not start";
            return 1;
        }
        app.m_speed = SPEED_PAUSE;
        auto wait = [&](uint32_t ms) { RunGameUntil(app, ms, [] { return false; }); };
        wait(2500);
        marks.musicEnd = StreamSize(stream);

        // Music off: after the queued buffers the stream is silent.
        RunViewMenuCommand(CMD_MUSIC);
        wait(800);
        marks.quietFrom = StreamSize(stream);
        wait(800);
        marks.quietTo = StreamSize(stream);

        // A tap with the road tool on cleared land.
        const int row = 60, col = 62;
        ClearLandFrom(row - 1, col - 1);
        g_cityFunds = 1000;
        g_currentToolGroup = TOOL_ROADS;
        g_toolItem[TOOL_ROADS] = 0;
        CenterViewOnTile(row, col);
        wait(300);
        int16_t tx, ty;
        TileToScreen(row, col, tx, ty);
        // The tap reaches the view as the window system delivers a click
        // (clicks faked on the virtual display are not always delivered
        // under load; the headless tests cover the input path itself).
        auto built = [&] { return g_buildingLayer[row][col] >= 29 && g_buildingLayer[row][col] <= 43; };
        marks.tap = StreamSize(stream);
        GetView()->PostMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(tx + 6, ty - 3));
        GetView()->PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(tx + 6, ty - 3));
        if (!RunGameUntil(app, 3000, built)) {
            *message = "the tap built no road";
            return 1;
        }
        wait(900);
        marks.toolTo = StreamSize(stream);
        wait(1500);

        // A fire: the siren (the city has a police station's worth of
        // police, so no picture message stops the loop).
        g_buildingCounts[TILE_POLICE] = 9;
        g_noDisasters = 0;
        g_pendingDisaster = DISASTER_FIRE;
        g_disasterPos = {row, col};
        app.m_speed = SPEED_FALCON;
        marks.disaster = StreamSize(stream);
        wait(3000);
        marks.end = StreamSize(stream);
        if (g_gameMode != GAME_MODE_DISASTER) {
            *message = "no disaster started";
            return 1;
        }
        app.m_exiting = 1;
        g_mainFrame->DestroyWindow();
    }
    XCloseDisplay(x);
    std::ofstream(stream + ".marks") << marks.musicEnd << ' ' << marks.quietFrom << ' ' << marks.quietTo << ' '
                                     << marks.tap << ' ' << marks.toolTo << ' ' << marks.disaster << ' ' << marks.end;
    return 0;
}
#endif

// Samples of [from, to) clearly away from silence.
size_t Loud(const std::vector<uint8_t>& s, size_t from, size_t to)
{
    size_t n = 0;
    for (size_t i = from; i < std::min(to, s.size()); ++i)
        n += std::abs(int(s[i]) - 128) > 6;
    return n;
}

TEST(GameSoundWindow, PlaysMusicAToolSoundAndTheSirenIntoTheStream)
{
#ifndef TARVALE_HAVE_XTEST
    GTEST_SKIP() << "built without the X test extension (libxtst-dev)";
#else
    CVirtualDisplay display;
    std::string why;
    if (!display.Start(&why))
        GTEST_SKIP() << why;
    TempFolder folder;
    std::string stream = folder.path() + "/stream.raw";
    setenv("DISPLAY", display.Name().c_str(), 1);
    setenv("SDL_VIDEODRIVER", "x11", 1);
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", stream.c_str(), 1);
    ChildRun run = RunInChildProcess([&](std::string* message) { return PlayOnDisplay(display.Name(), stream, message); });
    unsetenv("SDL_AUDIODRIVER");
    unsetenv("SDL_DISKAUDIOFILE");
    UseVirtualClock(true, 0);
    ASSERT_TRUE(run.exited) << "the window process crashed";
    if (run.code == 77)
        GTEST_SKIP() << run.message;
    ASSERT_EQ(run.code, 0) << run.message;

    std::ifstream in(stream, std::ios::binary);
    std::vector<uint8_t> s((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Marks m;
    std::ifstream(stream + ".marks") >> m.musicEnd >> m.quietFrom >> m.quietTo >> m.tap >> m.toolTo >> m.disaster >> m.end;
    // The disk driver writes 8-bit mono at 22,050 a second, in real time.
    ASSERT_GT(s.size(), size_t(22050) * 8);
    const size_t second = 22050;
    EXPECT_GT(Loud(s, m.musicEnd - second, m.musicEnd), second / 3) << "the music";
    EXPECT_LT(Loud(s, m.quietFrom, m.quietTo), size_t(50)) << "silence with the music off";
    EXPECT_GT(Loud(s, m.tap, m.toolTo), size_t(2000)) << "the road's tool sound";
    EXPECT_GT(Loud(s, m.disaster + second / 2, m.end), second) << "the siren";
#endif
}

} // namespace
