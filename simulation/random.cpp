/*
 * Keeps three separate random streams and a ring of tile coordinates, all in global state that
 * every caller shares. Each draw advances its stream, so adding, removing or reordering draws
 * changes the later results from the same seed. SeedAllGenerators starts all three streams from
 * one number; ResetCoordQueue empties the ring and gives it its first entry for a fill or walk.
 */
#include "simulation/random.h"

#include "platform/core/crt_random.h"

uint32_t g_randomState = 1;
int32_t g_lcgState = 1;

CoordEntry g_coordQueue[COORD_QUEUE_SIZE];
int16_t g_coordQueueHead;
int16_t g_coordQueueTail;

namespace {

// One step of the shift register; returns the new 16-bit state.
uint16_t StepRandom()
{
    // The bit shifted out decides whether the mask goes in, and the mask is odd, so that bit comes
    // back as the low bit: 0x8000 becomes 0x1BF5. A state of 0 would stay 0 for ever.
    uint16_t old = static_cast<uint16_t>(g_randomState);
    uint16_t next = static_cast<uint16_t>(old << 1);
    if (old & 0x8000)
        next ^= 7157; // 0x1BF5
    g_randomState = (g_randomState & 0xFFFF0000u) | next;
    return next;
}

} // namespace

void SetRandomSeed(uint32_t seed)
{
    g_randomState = seed;
}

uint32_t GetRandomSeed()
{
    return g_randomState;
}

int16_t Random(int16_t n)
{
    return static_cast<int16_t>(StepRandom() % n);
}

int RandomBit()
{
    return StepRandom() & 1;
}

int RandomBits2() { return StepRandom() & 0x03; }
int RandomBits3() { return StepRandom() & 0x07; }
int RandomBits4() { return StepRandom() & 0x0F; }
int RandomBits5() { return StepRandom() & 0x1F; }
int RandomBits6() { return StepRandom() & 0x3F; }
int RandomBits7() { return StepRandom() & 0x7F; }
int RandomBits8() { return StepRandom() & 0xFF; }

void SetLcgSeed(int32_t seed)
{
    g_lcgState = seed;
}

int32_t GetLcgSeed()
{
    return g_lcgState;
}

void SeedAllGenerators(uint32_t seed)
{
    SetRandomSeed((seed & 0xFFFF) | 1);
    SetLcgSeed(static_cast<int32_t>(seed | 1));
    CrtSrand(seed);
}

int16_t LcgRandom(int16_t n)
{
    // Unsigned arithmetic wraps at 32 bits where a signed product would overflow. From state 1 the
    // step gives 1103527590, whose bits 16-30 are 16838, so LcgRandom(10) returns 8.
    uint32_t next = static_cast<uint32_t>(g_lcgState) * 1103515245u + 12345u;
    g_lcgState = static_cast<int32_t>(next);
    return static_cast<int16_t>(static_cast<int16_t>((next >> 16) & 0x7FFF) % n);
}

uint16_t Rand()
{
    return static_cast<uint16_t>(CrtRand());
}

void ResetCoordQueue(int16_t row, int16_t col)
{
    g_coordQueueHead = 0;
    g_coordQueueTail = 0;
    PushCoord(row, col);
}

void PushCoord(int16_t row, int16_t col)
{
    g_coordQueue[g_coordQueueTail] = CoordEntry{row, col};
    g_coordQueueTail = static_cast<int16_t>((g_coordQueueTail + 1) & COORD_QUEUE_MASK);
    if (g_coordQueueTail == g_coordQueueHead)
        g_coordQueueHead = static_cast<int16_t>((g_coordQueueHead + 1) & COORD_QUEUE_MASK);
}

void PopCoordFront(CoordEntry* out)
{
    *out = g_coordQueue[g_coordQueueHead];
    g_coordQueueHead = static_cast<int16_t>((g_coordQueueHead + 1) & COORD_QUEUE_MASK);
}

void PopCoordBack(CoordEntry* out)
{
    g_coordQueueTail = static_cast<int16_t>((g_coordQueueTail - 1) & COORD_QUEUE_MASK);
    *out = g_coordQueue[g_coordQueueTail];
}

void PeekCoordBack(CoordEntry* out)
{
    *out = g_coordQueue[(g_coordQueueTail - 1) & COORD_QUEUE_MASK];
}

int CoordQueueCount()
{
    // The mask keeps the difference right after the tail has wrapped: head 510 and tail 2 give
    // -508 & 511 = 4. Popping an empty ring makes this read 511.
    return (g_coordQueueTail - g_coordQueueHead) & COORD_QUEUE_MASK;
}
