// Sprite blitter: sprites per second into a view-sized 8-bit picture, for
// the generated art of each zoom level, wholly inside the clip (the fast
// path) and straddling its edges (the clipped path).
#include "graphics/blitter.h"
#include "graphics/sprites.h"

#include <benchmark/benchmark.h>

#include <vector>

namespace {

constexpr int VIEW_W = 240, VIEW_H = 320;

struct Art {
    Art()
    {
        AllocSpriteTable();
        for (int n : {2, 0, 1})
            LoadSpriteArchive(n);
    }
    ~Art() { FreeSpriteTable(); }
};

const Art& LoadedArt()
{
    static Art art;
    return art;
}

// Ground, a road, a tree, a 2 x 2 building and traffic of one zoom level.
std::vector<int> Mix(int zoom)
{
    std::vector<int> ids;
    for (int id : {256, 257, 270, 29, 40, 8, 150, 230, 409})
        ids.push_back(id + 500 * zoom);
    return ids;
}

void Blit(benchmark::State& state, bool clipped, bool mirrored)
{
    LoadedArt();
    const int zoom = static_cast<int>(state.range(0));
    std::vector<uint8_t> view(VIEW_W * VIEW_H, 161);
    const Rect clip = clipped ? Rect{40, 40, 200, 280} : Rect{0, 0, VIEW_W, VIEW_H};
    SetSpriteTarget(view.data(), g_spriteTable, VIEW_W, VIEW_H, clip);
    const std::vector<int> ids = Mix(zoom);
    // Placements: inside the view, or half across the clip's left, top,
    // right and bottom edges (each sprite cut in half).
    struct Placed { int id, x, y; };
    std::vector<Placed> placed;
    for (size_t k = 0; k < ids.size() * 4; ++k) {
        const int id = ids[k % ids.size()];
        const int w = g_spriteTable[id].width, h = g_spriteTable[id].height;
        const int side = static_cast<int>(k / ids.size());
        if (!clipped)
            placed.push_back({id, 40 + static_cast<int>(k * 37) % 100, 60 + static_cast<int>(k * 53) % 100});
        else if (side == 0)
            placed.push_back({id, clip.left - w / 2, 120});
        else if (side == 1)
            placed.push_back({id, 100, clip.top - h / 2});
        else if (side == 2)
            placed.push_back({id, clip.right - w / 2, 120});
        else
            placed.push_back({id, 100, clip.bottom - h / 2});
    }
    size_t i = 0;
    for (auto _ : state) {
        const Placed& p = placed[i % placed.size()];
        benchmark::DoNotOptimize(DrawSprite(p.id, p.x, p.y, mirrored, false));
        ++i;
    }
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

void BM_GfxBlitPlain(benchmark::State& state) { Blit(state, false, false); }
void BM_GfxBlitPlainMirrored(benchmark::State& state) { Blit(state, false, true); }
void BM_GfxBlitClipped(benchmark::State& state) { Blit(state, true, false); }

void BM_GfxBlitKeyColorTraffic(benchmark::State& state)
{
    LoadedArt();
    const int zoom = static_cast<int>(state.range(0));
    std::vector<uint8_t> view(VIEW_W * VIEW_H, 161);
    SetSpriteTarget(view.data(), g_spriteTable, VIEW_W, VIEW_H, Rect{0, 0, VIEW_W, VIEW_H});
    for (auto _ : state)
        benchmark::DoNotOptimize(DrawSpriteOnKeyColor(400 + 28 + 500 * zoom, 100, 150, false));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations()));
}

BENCHMARK(BM_GfxBlitPlain)->DenseRange(0, 2);
BENCHMARK(BM_GfxBlitPlainMirrored)->DenseRange(0, 2);
BENCHMARK(BM_GfxBlitClipped)->DenseRange(0, 2);
BENCHMARK(BM_GfxBlitKeyColorTraffic)->DenseRange(0, 2);

} // namespace
