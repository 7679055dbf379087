#pragma once
// The C library's random function as the game uses it: values 0-32767 from a
// generator of our own (never the host's rand), seedable, and replaceable by a
// scripted sequence in tests.

#include <cstdint>
#include <functional>

constexpr int CRT_RAND_MAX = 32767;

// The generator behind CrtRand as a value of its own, for code that draws
// the same kind of numbers without moving the shared sequence.
class CCrtRandGenerator {
public:
    void Seed(uint32_t seed) { m_state = seed; }
    // The next value, 0-32767.
    int Next()
    {
        // A 32-bit linear congruential step; the high half gives the value,
        // since the low bits of such a generator repeat quickly.
        m_state = m_state * 214013u + 2531011u;
        return static_cast<int>((m_state >> 16) & CRT_RAND_MAX);
    }

private:
    uint32_t m_state = 1;
};

// Returns the next value, 0-32767.
int CrtRand();
// Reseeds the generator (the C library's srand).
void CrtSrand(uint32_t seed);

// Replaces the generator by a source of values (each taken modulo 32768);
// an empty function restores the generator.
void SetCrtRandSource(std::function<int()> source);
