// The city view: a full redraw of the handheld's map area at each zoom level
// over a developed city, and the dirty-rectangle redraw of one changed tile.
#include "bench/view_city.h"
#include "graphics/offscreen_bitmap.h"
#include "graphics/palette.h"
#include "graphics/sprites.h"
#include "graphics/view_redraw.h"

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {

constexpr int MAP_W = 227, MAP_H = 255;

struct ViewCity {
    ViewCity()
    {
        PALETTEENTRY colors[256];
        if (LoadGamePaletteColors(colors))
            InitPaletteTables(colors);
        SetUpDisplay();
        if (!g_spriteTable)
            AllocSpriteTable();
        for (int n : {2, 0, 1})
            LoadSpriteArchive(n);
        BuildViewCity();
    }
};

void SetUpView(CViewState& view, int zoom, int row, int col)
{
    static ViewCity city;
    view.m_zoom = static_cast<int16_t>(zoom);
    view.m_clientRect = RECT{0, 0, MAP_W, MAP_H};
    view.m_newBufferWidth = MAP_W;
    view.m_newBufferHeight = MAP_H;
    g_viewOriginX = static_cast<int16_t>(MAP_W / 2 - (row - col) * (4 << zoom));
    g_viewOriginY = static_cast<int16_t>(MAP_H / 2 - (row + col) * (2 << zoom) + 2 * (3 << zoom));
    CreateViewBuffer(view);
    SetRenderView(&view);
}

void FullRedraw(benchmark::State& state)
{
    CViewState view;
    SetUpView(view, static_cast<int>(state.range(0)), 60, 60);
    for (auto _ : state) {
        RedrawCityView(view);
        benchmark::DoNotOptimize(view.m_bufferBits[MAP_W * MAP_H / 2]);
    }
    SetRenderView(nullptr);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(FullRedraw)->DenseRange(0, 2)->ArgName("zoom");

// One changed tile: (60, 61) holds a one-tile building with a picture as
// wide as two tiles, so its rectangle reaches up to the building's top;
// (64, 61) a road. The counter "area" is the share of the view's pixels the
// redraw draws again (the tile's pictures).
void DirtyRedraw(benchmark::State& state, int row, int col)
{
    CViewState view;
    SetUpView(view, static_cast<int>(state.range(0)), 60, 60);
    RedrawCityView(view);
    InvalidateTile(static_cast<int16_t>(row), static_cast<int16_t>(col));
    const RECT& d = g_dirtyRect;
    const int w = std::clamp<int>(d.right, 0, MAP_W) - std::clamp<int>(d.left, 0, MAP_W);
    const int h = std::clamp<int>(d.bottom, 0, MAP_H) - std::clamp<int>(d.top, 0, MAP_H);
    state.counters["area"] = static_cast<double>(w) * h / (MAP_W * MAP_H);
    EmptyDirtyRect();
    for (auto _ : state) {
        InvalidateTile(static_cast<int16_t>(row), static_cast<int16_t>(col));
        RedrawDirtyRect(view);
        benchmark::DoNotOptimize(view.m_bufferBits[MAP_W * MAP_H / 2]);
    }
    SetRenderView(nullptr);
    state.SetItemsProcessed(state.iterations());
}

void DirtyRedrawOfOneTile(benchmark::State& state) { DirtyRedraw(state, 60, 61); }
BENCHMARK(DirtyRedrawOfOneTile)->DenseRange(0, 2)->ArgName("zoom");

void DirtyRedrawOfOneRoadTile(benchmark::State& state) { DirtyRedraw(state, 64, 61); }
BENCHMARK(DirtyRedrawOfOneRoadTile)->DenseRange(0, 2)->ArgName("zoom");

} // namespace
