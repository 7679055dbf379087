// The drawing layer's hot paths: showing the 8-bit city picture on the
// 16-bit screen, and drawing text.
#include "platform/gdi/convert.h"
#include "platform/gdi/dc.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int SCREEN_WIDTH = 240;
constexpr int SCREEN_HEIGHT = 320;

// A full-screen 8-bit picture with every index in use and its colour table.
struct ScreenScene {
    RGBQUAD table[256];
    CBitmap picture;
    CBitmap screen;
    ScreenScene()
    {
        for (int i = 0; i < 256; ++i) {
            table[i] = RGBQUAD{uint8_t(i), uint8_t(i * 3), uint8_t(255 - i), 0};
        }
        picture.CreateIndexed(SCREEN_WIDTH, SCREEN_HEIGHT, table);
        for (int y = 0; y < SCREEN_HEIGHT; ++y) {
            for (int x = 0; x < SCREEN_WIDTH; ++x) {
                picture.SetPixelValue(x, y, uint32_t((x * 7 + y * 13) & 255));
            }
        }
        screen.CreateRgb565(SCREEN_WIDTH, SCREEN_HEIGHT);
    }
};

// The view's per-paint conversion through a 256-entry RGB565 table.
void BM_ConvertFullScreenThroughTable(benchmark::State& state)
{
    ScreenScene scene;
    uint16_t lookup[256];
    BuildRgb565Table(scene.table, 256, lookup);
    RECT all{0, 0, SCREEN_WIDTH, SCREEN_HEIGHT};
    for (auto _ : state) {
        ConvertIndexedToRgb565(scene.picture, all, &scene.screen, 0, 0, lookup);
        benchmark::DoNotOptimize(scene.screen.GetBits());
    }
    state.SetItemsProcessed(state.iterations() * SCREEN_WIDTH * SCREEN_HEIGHT);
}
BENCHMARK(BM_ConvertFullScreenThroughTable);

// The same conversion through a block copy between the two contexts.
void BM_BlitFullScreenEightToSixteen(benchmark::State& state)
{
    ScreenScene scene;
    CDC source(&scene.picture), target(&scene.screen);
    for (auto _ : state) {
        target.BitBlt(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, &source, 0, 0, SRCCOPY);
        benchmark::DoNotOptimize(scene.screen.GetBits());
    }
    state.SetItemsProcessed(state.iterations() * SCREEN_WIDTH * SCREEN_HEIGHT);
}
BENCHMARK(BM_BlitFullScreenEightToSixteen);

// The double-size view: half the picture stretched over the whole screen.
void BM_StretchHalfScreenDouble(benchmark::State& state)
{
    ScreenScene scene;
    CDC source(&scene.picture), target(&scene.screen);
    for (auto _ : state) {
        target.StretchBlt(0, 0, SCREEN_WIDTH, SCREEN_HEIGHT, &source, 0, 0, SCREEN_WIDTH / 2, SCREEN_HEIGHT / 2,
                          SRCCOPY);
        benchmark::DoNotOptimize(scene.screen.GetBits());
    }
    state.SetItemsProcessed(state.iterations() * SCREEN_WIDTH * SCREEN_HEIGHT);
}
BENCHMARK(BM_StretchHalfScreenDouble);

// A line of a window's text: 40 characters, transparent, on either depth.
void BM_DrawTextLine(benchmark::State& state)
{
    ScreenScene scene;
    CDC dc(state.range(0) == 8 ? &scene.picture : &scene.screen);
    CFont font;
    font.CreateFont(12, FW_NORMAL, false, u"Tahoma");
    dc.SelectObject(&font);
    dc.SetBkMode(TRANSPARENT);
    dc.SetTextColor(RGB(0, 0, 0));
    const std::u16string line = u"Residential zones need power and roads.";
    dc.TextOut(0, 0, line);   // glyphs rendered once, as in a running game
    int y = 0;
    for (auto _ : state) {
        dc.TextOut(2, y, line);
        y = (y + 13) % (SCREEN_HEIGHT - 13);
    }
    state.SetItemsProcessed(state.iterations() * int64_t(line.size()));
}
BENCHMARK(BM_DrawTextLine)->Arg(8)->Arg(16);

// Word-wrapped text in a rectangle, as the message and text windows draw it.
void BM_DrawWrappedParagraph(benchmark::State& state)
{
    ScreenScene scene;
    CDC dc(&scene.screen);
    CFont font;
    font.CreateFont(12, FW_NORMAL, false, u"Tahoma");
    dc.SelectObject(&font);
    dc.SetBkColor(RGB(255, 255, 255));
    const std::u16string text =
        u"The city council has approved the new budget. Taxes stay where they are, but the roads will get more "
        u"money this year, and the fire department asks for two new stations near the harbour.";
    for (auto _ : state) {
        RECT box{4, 4, SCREEN_WIDTH - 4, SCREEN_HEIGHT - 4};
        benchmark::DoNotOptimize(dc.DrawText(text, &box, DT_WORDBREAK));
    }
}
BENCHMARK(BM_DrawWrappedParagraph);

}  // namespace
