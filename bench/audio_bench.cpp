// The mixer's speed: one minute of the eight-channel main theme rendered as
// the stream renders it, reported as seconds of music per second of work
// (the ratio to real time).
#include "audio/mod_player.h"
#include "platform/core/resources.h"

#include <benchmark/benchmark.h>

#include <vector>

static void BM_RenderAMinuteOfEightChannelMusic(benchmark::State& state)
{
    EnsureEmbeddedResources();
    CModPlayer player(204);
    std::vector<uint8_t> block(MOD_BUFFER_SAMPLES);
    for (auto _ : state) {
        player.ResetSong();
        for (int n = 0; n < 60 * 22050; n += MOD_BUFFER_SAMPLES)
            player.Render(block.data(), MOD_BUFFER_SAMPLES);
        benchmark::DoNotOptimize(block.data());
    }
    state.counters["times_real_time"] = benchmark::Counter(60.0 * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RenderAMinuteOfEightChannelMusic)->Unit(benchmark::kMillisecond);
