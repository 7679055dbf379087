// The build tool bar's paint (a page of buttons, the demand strip and the
// page arrows) into a screen-sized picture, and the view's quarter turn
// with its centre tile kept.

#include "platform/gdi/dc.h"
#include "shell/build_toolbar.h"
#include "shell/view_rotation.h"
#include "simulation/city_state.h"
#include "simulation/reset.h"
#include "simulation/world.h"

#include <benchmark/benchmark.h>

namespace {

// Times two unrelated pieces of the shell: painting the build tool bar into an off-screen bitmap,
// and turning the city view by a quarter. The paint steps through the tool bar's pages, one each
// iteration. The turn works on BenchView, a stand-alone view that only does the tile and screen
// arithmetic and keeps the moved origin from one turn to the next.
void BM_BuildToolBarPaint(benchmark::State& state)
{
    static CBuildToolBar bar;
    // Set up on the first call only; later calls of this function reuse the bar and the result.
    static bool ready = bar.SetUpButtons();
    if (!ready) {
        state.SkipWithError("tool bar set-up failed");
        return;
    }
    CBitmap picture;
    picture.CreateRgb565(240, 64);
    CDC dc(&picture);
    g_demand[0] = 1500;
    g_demand[1] = -700;
    g_demand[2] = 300;
    int page = 0;
    for (auto _ : state) {
        bar.SetPage(page);
        bar.PaintBar(dc);
        page = (page + 1) % BUILD_PAGES;
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_BuildToolBarPaint);

// A flat isometric view of the map.
class BenchView : public CRotationView {
public:
    int ox = 120, oy = -400;
    int ScreenToTile(int x, int y) override
    {
        // Inverts TileToScreen: u + v is 32 * col and v - u is 32 * row. Tile (60, 61) lies at x =
        // 136, y = 568, so u = 16 and v = 1936, giving col 1952 / 32 = 61 and row 1920 / 32 = 60.
        const int u = x - ox, v = 2 * (y - oy);
        const int col = (u + v) / 32, row = (v - u) / 32;
        return row >= 0 && row < 128 && col >= 0 && col < 128 ? row + 256 * col : -1;
    }
    void TileToScreen(int row, int col, int& x, int& y) override
    {
        x = ox + 16 * (col - row);
        y = oy + 8 * (col + row);
    }
    int HalfWidth() override { return 120; }
    int HalfHeight() override { return 120; }
    int Zoom() override { return 1; }
    bool InDoubleSize() override { return false; }
    void LeaveDoubleSize() override {}
    void EnterDoubleSize() override {}
    void MoveOrigin(int dx, int dy) override
    {
        ox += dx;
        oy += dy;
    }
    void UpdateScrollBars() override {}
    void Redraw() override {}
};

void BM_ViewQuarterTurn(benchmark::State& state)
{
    if (!WorldAllocated())
        AllocateWorld();
    ResetWorld();
    BenchView view;
    for (auto _ : state) {
        RotateViewClockwise(view);
        benchmark::DoNotOptimize(view.ox);
    }
}
BENCHMARK(BM_ViewQuarterTurn);

} // namespace
