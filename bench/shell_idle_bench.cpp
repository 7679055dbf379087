// The game loop as the player feels it: one idle pass that redraws the whole
// city and paints the view (the conversion of the map area to RGB565 with
// the dimmed title band), the paint alone, and the screen-tile conversion.

#include "platform/backend/headless.h"
#include "platform/files/paths.h"
#include "platform/settings/settings.h"
#include "platform/ui/window_system.h"
#include "shell/main_frame.h"
#include "shell/screen_tile.h"
#include "shell/tarvale_app.h"
#include "shell/tarvale_view.h"
#include "tests/support/start_up.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

namespace {

// The game started headless into a new city, settings in a fresh folder.
class GameFixture {
public:
    GameFixture()
    {
        m_folder = std::filesystem::temp_directory_path() / "tarvale-bench-shell";
        std::filesystem::create_directories(m_folder);
        ResetWindowSystem();
        SetBackend(&m_backend);
        SetConfigFolder(m_folder / "config");
        SetDataFolder(m_folder / "data");
        m_app = std::make_unique<CTarvaleApp>();
        // The player's taps from the logo to a new city.
        m_ok = m_backend.LoadScript(start_up::NewCityScript(), nullptr) && m_app->InitInstance() && GetView();
        if (m_ok)
            m_app->m_speed = SPEED_PAUSE;
    }
    ~GameFixture()
    {
        m_app->m_exiting = 1;
        if (g_mainFrame)
            g_mainFrame->DestroyWindow();
        m_app.reset();
        ResetWindowSystem();
        SetBackend(nullptr);
        std::error_code ec;
        std::filesystem::remove_all(m_folder, ec);
    }
    bool Ok() const { return m_ok; }
    CTarvaleApp& App() { return *m_app; }

private:
    std::filesystem::path m_folder;
    CHeadlessBackend m_backend;
    std::unique_ptr<CTarvaleApp> m_app;
    bool m_ok = false;
};

void BM_IdlePassWithFullRedraw(benchmark::State& state)
{
    GameFixture game;
    if (!game.Ok()) {
        state.SkipWithError("the game did not start");
        return;
    }
    CTarvaleView* view = GetView();
    for (auto _ : state) {
        view->RedrawCity();
        game.App().m_cycleADue = 1;
        game.App().m_cycleBDue = 1;
        game.App().RunIdleStep();
        UpdateAllWindows();
    }
}
BENCHMARK(BM_IdlePassWithFullRedraw)->Unit(benchmark::kMillisecond);

void BM_ViewPaint(benchmark::State& state)
{
    GameFixture game;
    if (!game.Ok()) {
        state.SkipWithError("the game did not start");
        return;
    }
    CTarvaleView* view = GetView();
    for (auto _ : state) {
        view->InvalidateRect(nullptr, false);
        view->UpdateWindow();
    }
}
BENCHMARK(BM_ViewPaint)->Unit(benchmark::kMicrosecond);

void BM_ScreenToTile(benchmark::State& state)
{
    GameFixture game;
    if (!game.Ok()) {
        state.SkipWithError("the game did not start");
        return;
    }
    RECT r;
    GetView()->GetMapClientRect(&r);
    int x = 0, y = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(ScreenToTile(x, y));
        x = (x + 7) % r.right;
        y = (y + 3) % r.bottom;
    }
}
BENCHMARK(BM_ScreenToTile);

} // namespace
