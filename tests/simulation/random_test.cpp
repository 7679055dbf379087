/*
 * Pins the exact number sequences and queue behaviour of a shift-register generator, a linear
 * congruential generator and a ring of coordinates. All three keep global state, so a test sets
 * the seed or resets the ring before it reads anything.
 */
#include "simulation/random.h"

#include <gtest/gtest.h>

namespace {

TEST(ShiftRegister, StepsByShiftAndFeedback)
{
    struct Case {
        uint32_t state;
        uint16_t next;
        int bit;
    };
    // For 0x8000 the shift leaves 0 in 16 bits and the feedback word 0x1BF5 is XORed in; 0x4000
    // has no high bit to lose, so it just doubles.
    const Case cases[] = {
        {0x8000, 0x1BF5, 1}, // high bit set: shifted out and fed back
        {0x4000, 0x8000, 0},
        {0x0001, 0x0002, 0},
        {0xFFFF, static_cast<uint16_t>(0xFFFE ^ 0x1BF5), 1},
    };
    for (const Case& c : cases) {
        SetRandomSeed(c.state);
        EXPECT_EQ(RandomBit(), c.bit) << std::hex << c.state;
        EXPECT_EQ(GetRandomSeed() & 0xFFFF, c.next) << std::hex << c.state;
    }
}

TEST(ShiftRegister, RandomIsTheNewStateModuloN)
{
    SetRandomSeed(0x4000);
    EXPECT_EQ(Random(1000), 0x8000 % 1000);
    SetRandomSeed(0x8000);
    EXPECT_EQ(Random(7), 0x1BF5 % 7);
}

TEST(ShiftRegister, BitHelpersReturnTheLowBitsOfTheNewState)
{
    int (*helpers[])() = {RandomBits2, RandomBits3, RandomBits4, RandomBits5,
                          RandomBits6, RandomBits7, RandomBits8};
    for (int i = 0; i < 7; ++i) {
        SetRandomSeed(0x8000);
        // The mask (4 << i) - 1 keeps i + 2 bits: 3 for RandomBits2, 255 for RandomBits8.
        EXPECT_EQ(helpers[i](), 0x1BF5 & ((4 << i) - 1)) << "bits " << i + 2;
    }
}

TEST(ShiftRegister, NonZeroSeedNeverReachesZero)
{
    SetRandomSeed(1);
    // More steps than the 65,535 non-zero states of 16 bits, so the walk goes through its whole
    // cycle.
    for (int i = 0; i < 70000; ++i) {
        Random(32767);
        ASSERT_NE(GetRandomSeed() & 0xFFFF, 0u);
    }
}

TEST(Lcg, FirstValueFromZeroState)
{
    SetLcgSeed(0);
    // The new state 12345 is below 65536, so its upper half, which supplies the value, is 0.
    EXPECT_EQ(LcgRandom(100), 0);
    EXPECT_EQ(GetLcgSeed(), 12345);
    // Next: 12345 * 1103515245 + 12345, taken modulo 2^32.
    uint32_t next = 12345u * 1103515245u + 12345u;
    EXPECT_EQ(LcgRandom(30000), static_cast<int>(((next >> 16) & 0x7FFF) % 30000));
    EXPECT_EQ(GetLcgSeed(), static_cast<int32_t>(next));
}

TEST(CoordRing, FullRingDropsTheOldestEntry)
{
    ResetCoordQueue(0, 0);
    CoordEntry e;
    // A reset leaves one entry in the ring, so it is popped to start from empty.
    PopCoordFront(&e);
    ASSERT_EQ(CoordQueueCount(), 0);
    for (int i = 0; i < 512; ++i)
        PushCoord(static_cast<int16_t>(i), static_cast<int16_t>(-i));
    // The 512th push dropped (0, 0), which leaves (1, -1) at the front.
    EXPECT_EQ(CoordQueueCount(), 511);
    PopCoordFront(&e);
    EXPECT_EQ(e.row, 1);
    EXPECT_EQ(e.col, -1);
}

TEST(CoordRing, WorksAsStackAndQueue)
{
    ResetCoordQueue(5, 6);
    PushCoord(7, 8);
    CoordEntry e;
    PeekCoordBack(&e);
    EXPECT_EQ(e.row, 7);
    EXPECT_EQ(CoordQueueCount(), 2);
    PopCoordBack(&e);
    EXPECT_EQ(e.row, 7);
    EXPECT_EQ(e.col, 8);
    EXPECT_EQ(CoordQueueCount(), 1);
    PopCoordFront(&e);
    EXPECT_EQ(e.row, 5);
    EXPECT_EQ(e.col, 6);
    EXPECT_EQ(CoordQueueCount(), 0);

    // Values are kept sign-extended from 16 bits.
    ResetCoordQueue(-3, 127);
    PopCoordFront(&e);
    EXPECT_EQ(e.row, -3);
}

} // namespace
