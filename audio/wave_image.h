#pragma once
// The canonical WAVE image of 8-bit mono PCM: a 44-byte header (RIFF, a
// 16-byte "fmt " chunk, "data") and the samples. The effect generator
// writes the game's effects with it and the CLI its renderings.

#include <cstdint>
#include <vector>

inline std::vector<uint8_t> MakeWaveImage(const std::vector<uint8_t>& samples, uint32_t rate)
{
    std::vector<uint8_t> out;
    auto le = [&](uint32_t v, int n) {
        for (int i = 0; i < n; ++i)
            out.push_back(uint8_t(v >> (8 * i)));
    };
    auto tag = [&](const char* t) {
        for (int i = 0; i < 4; ++i)
            out.push_back(uint8_t(t[i]));
    };
    tag("RIFF");
    le(uint32_t(36 + samples.size()), 4);
    tag("WAVE");
    tag("fmt ");
    le(16, 4);
    le(1, 2); // PCM
    le(1, 2); // mono
    le(rate, 4);
    le(rate, 4); // bytes per second
    le(1, 2);    // block
    le(8, 2);    // bits
    tag("data");
    le(uint32_t(samples.size()), 4);
    out.insert(out.end(), samples.begin(), samples.end());
    return out;
}
