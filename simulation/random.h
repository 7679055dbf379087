#pragma once
// The game's own random generators and the coordinate ring of the flood fills
// and map walks.

#include <cstdint>

// 16-bit shift register, the game's main random source. The state lives in a
// 32-bit word of which only the low 16 bits are used.
extern uint32_t g_randomState;
void SetRandomSeed(uint32_t seed);
uint32_t GetRandomSeed();
// Steps the state and returns the new state modulo n (n > 0).
int16_t Random(int16_t n);
// Steps the state and returns the bit shifted out (the new state's low bit).
int RandomBit();
// Step the state and return its low 2 ... 8 bits.
int RandomBits2();
int RandomBits3();
int RandomBits4();
int RandomBits5();
int RandomBits6();
int RandomBits7();
int RandomBits8();

// 32-bit linear congruential generator (multiplier 1103515245, increment
// 12345).
extern int32_t g_lcgState;
void SetLcgSeed(int32_t seed);
int32_t GetLcgSeed();
// Steps the state; returns ((state >> 16) & 0x7FFF) modulo n (n > 0).
int16_t LcgRandom(int16_t n);

// Seeds the shift register (from the low 16 bits, never 0), the linear
// congruential generator and the C library's generator from one number, so
// that a scripted run repeats.
void SeedAllGenerators(uint32_t seed);

// The platform C library's random function, 0-32767, as an unsigned 16-bit
// value: what the simulation's "rand" means. A chance of 1 in n is
// Rand() % n == 0.
uint16_t Rand();

// The ring of 512 tile coordinates: a queue for breadth-first fills and a
// stack for walks. It holds at most 511 entries; a push onto a full ring drops
// the oldest entry. No pop checks for emptiness.
struct CoordEntry {
    int32_t row;
    int32_t col;
};
constexpr int COORD_QUEUE_SIZE = 512;
constexpr int COORD_QUEUE_MASK = 511;
extern CoordEntry g_coordQueue[COORD_QUEUE_SIZE];
extern int16_t g_coordQueueHead;
extern int16_t g_coordQueueTail;

void ResetCoordQueue(int16_t row, int16_t col);
void PushCoord(int16_t row, int16_t col);
void PopCoordFront(CoordEntry* out);
void PopCoordBack(CoordEntry* out);
void PeekCoordBack(CoordEntry* out);
int CoordQueueCount();
