#pragma once
// What the two sound generators share: a seeded noise source (xorshift), so
// that every build synthesises the same bytes.

#include <cstdint>

struct SynthNoise {
    uint32_t state;
    explicit SynthNoise(uint32_t seed) : state(seed | 1) {}
    // -1 .. 1
    double Next()
    {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return double(state) / 2147483648.0 - 1.0;
    }
};
