#pragma once
// Small modules built in code for the player's tests: a format tag (or the
// old 15-sample form), samples, an order list and cells set one by one.

#include "audio/mod_player.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

struct TestSample {
    int lengthWords = 0;
    int finetuneByte = 0;
    int volume = 64;
    int loopStartWords = 0;
    int loopLengthWords = 1;
    std::vector<int8_t> data; // written after the patterns (may be shorter)
};

struct TestModule {
    std::string tag = "M.K."; // empty: the old 15-sample format
    int channels = 4;
    int songLength = 1;
    std::array<uint8_t, 128> orders{};
    std::vector<TestSample> samples; // from sample 1
    std::vector<std::array<uint8_t, 4>> cells; // pattern, row, channel

    int SampleSlots() const { return tag.empty() ? 15 : 31; }
    int Patterns() const
    {
        int most = 0;
        for (uint8_t o : orders)
            most = std::max(most, int(o));
        return most + 1;
    }
    // A cell: sample number, period, effect and parameter.
    void Set(int pattern, int row, int channel, int sample, int period, int effect = 0, int param = 0)
    {
        size_t at = (size_t(pattern) * 64 + size_t(row)) * size_t(channels) + size_t(channel);
        if (cells.size() <= at)
            cells.resize(at + 1, std::array<uint8_t, 4>{});
        cells[at] = {uint8_t((sample & 0xF0) | (period >> 8)), uint8_t(period), uint8_t((sample & 15) << 4 | effect),
                     uint8_t(param)};
    }
    // The file's bytes; `patternBytes` < 0 writes every pattern in full.
    std::vector<uint8_t> Bytes(long patternBytes = -1) const
    {
        std::vector<uint8_t> out(20, 'T');
        for (int s = 0; s < SampleSlots(); ++s) {
            TestSample sample = s < int(samples.size()) ? samples[size_t(s)] : TestSample{0, 0, 0, 0, 1, {}};
            out.insert(out.end(), 22, 0);
            auto word = [&](int v) {
                out.push_back(uint8_t(v >> 8));
                out.push_back(uint8_t(v));
            };
            word(sample.lengthWords);
            out.push_back(uint8_t(sample.finetuneByte));
            out.push_back(uint8_t(sample.volume));
            word(sample.loopStartWords);
            word(sample.loopLengthWords);
        }
        out.push_back(uint8_t(songLength));
        out.push_back(0);
        out.insert(out.end(), orders.begin(), orders.end());
        if (!tag.empty())
            out.insert(out.end(), tag.begin(), tag.end());
        size_t patternSize = size_t(Patterns()) * 64 * size_t(channels) * 4;
        std::vector<uint8_t> patterns(patternSize, 0);
        for (size_t i = 0; i < cells.size() && i * 4 < patternSize; ++i)
            for (int b = 0; b < 4; ++b)
                patterns[i * 4 + size_t(b)] = cells[i][size_t(b)];
        if (patternBytes >= 0)
            patterns.resize(size_t(patternBytes));
        out.insert(out.end(), patterns.begin(), patterns.end());
        for (const TestSample& s : samples)
            for (int8_t b : s.data)
                out.push_back(uint8_t(b));
        return out;
    }
};

// A square wave: `half` bytes of +level, then `half` of -level.
inline std::vector<int8_t> SquareWave(int half, int level)
{
    std::vector<int8_t> v(size_t(2 * half), int8_t(level));
    std::fill(v.begin() + half, v.end(), int8_t(-level));
    return v;
}

// Renders one pass of a module (to the first repeated row) and returns the
// number of samples it took.
inline size_t OnePassLength(CModPlayer& player)
{
    player.ResetSong();
    player.SetStopAtRepeat(true);
    std::vector<uint8_t> block(MOD_BUFFER_SAMPLES);
    size_t total = 0;
    while (!player.PassEnded() && total < size_t(22050) * 3600)
        total += size_t(player.Render(block.data(), MOD_BUFFER_SAMPLES));
    return total;
}
