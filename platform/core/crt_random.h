#pragma once
// The C library's random function as the game uses it: values 0-32767 from a
// generator of our own (never the host's rand), seedable, and replaceable by a
// scripted sequence in tests.

#include <cstdint>
#include <functional>

constexpr int CRT_RAND_MAX = 32767;

// Returns the next value, 0-32767.
int CrtRand();
// Reseeds the generator (the C library's srand).
void CrtSrand(uint32_t seed);

// Replaces the generator by a source of values (each taken modulo 32768);
// an empty function restores the generator.
void SetCrtRandSource(std::function<int()> source);
