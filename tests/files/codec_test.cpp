/*
 * Pins the run-length code and the byte swaps to exact byte sequences. Tables of cases go through
 * the encoder and the decoder separately, so that a mistake mirrored in both cannot cancel out,
 * and a round trip over generated data then joins the two. The decoder cases check the whole
 * target buffer besides the return value, since a failed call may already have written its first
 * packets.
 */
#include "files/byte_order.h"
#include "files/chunks.h"
#include "tests/files/file_fixtures.h"

#include <gtest/gtest.h>

namespace {

Bytes Repeat(uint8_t v, size_t n)
{
    return Bytes(n, v);
}

Bytes Concat(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

Bytes Counting(size_t n)
{
    Bytes out(n);
    for (size_t i = 0; i < n; ++i)
        out[i] = static_cast<uint8_t>(i);
    return out;
}

struct EncodeCase {
    const char* what;
    Bytes data;
    Bytes coded;
};

} // namespace

TEST(RunLengthCode, EncodesAsTheFormatDefines)
{
    Bytes literal127 = Counting(127);
    Bytes literal127Coded = Concat({0x7F}, literal127);
    // A control byte below 0x80 counts the literal bytes after it; from 0x80 up it stands for a
    // run of one byte, control minus 0x7F long. A run of 300 is thus 128 + 128 + 44, and 44 gives
    // 0x7F + 44 = 0xAB. A last byte that no run takes in gets a literal packet of its own.
    const EncodeCase cases[] = {
        {"empty body", {}, {}},
        {"one byte", {0x42}, {0x01, 0x42}},
        {"three different bytes end with a lone last byte", {1, 2, 3}, {0x02, 1, 2, 0x01, 3}},
        {"run of 2", {9, 9}, {0x81, 9}},
        {"run of 128", Repeat(7, 128), {0xFF, 7}},
        {"run of 300", Repeat(7, 300), {0xFF, 7, 0xFF, 7, 0xAB, 7}},
        {"run of 128 then a different last byte", Concat(Repeat(7, 128), {8}), {0xFF, 7, 0x01, 8}},
        {"run of 129", Repeat(7, 129), {0xFF, 7, 0x01, 7}},
        {"high bytes run like others", Repeat(0xC3, 5), {0x84, 0xC3}},
        {"literal stops before a pair", {1, 2, 5, 5, 5}, {0x02, 1, 2, 0x82, 5}},
        {"literal of 127 then the last byte", Concat(literal127, {0xEE}), Concat(literal127Coded, {0x01, 0xEE})},
        {"literal longer than 127 is split", Counting(130),
         Concat(Concat(Concat({0x7F}, Counting(127)), {0x02, 127, 128}), {0x01, 129})},
    };
    for (const EncodeCase& c : cases) {
        Bytes coded = EncodeRunLength(c.data.data(), c.data.size());
        EXPECT_EQ(coded, c.coded) << c.what;
        EXPECT_LE(coded.size(), RunLengthBound(c.data.size())) << c.what;
    }
}

struct DecodeCase {
    const char* what;
    Bytes body;
    size_t capacity;
    bool ok;
    Bytes expected; // the whole target afterwards (it starts as 0xAA bytes)
};

TEST(RunLengthCode, DecodesWithinBodyAndCapacity)
{
    // The call succeeds even if the final run overshoots the target: 0x85 asks for 6 bytes where 2
    // remain, and 2 are written. Bytes left over behind a full target make it fail, and so does a
    // packet that lacks its data.
    const DecodeCase cases[] = {
        {"run and literal", {0x82, 4, 0x02, 1, 2}, 6, true, {4, 4, 4, 1, 2, 0xAA}},
        {"control byte 0 is skipped", {0x00, 0x01, 9, 0x00}, 2, true, {9, 0xAA}},
        {"a run of one is accepted", {0x80, 5}, 2, true, {5, 0xAA}},
        {"empty body leaves the target", {}, 3, true, {0xAA, 0xAA, 0xAA}},
        {"extra packets after the target is full", {0x83, 1, 0x01, 2}, 4, false, {1, 1, 1, 1}},
        {"final run cut at the capacity", {0x81, 3, 0x85, 6}, 4, true, {3, 3, 6, 6}},
        {"literal running past the body", {0x03, 1, 2}, 4, false, {0xAA, 0xAA, 0xAA, 0xAA}},
        {"run without its byte", {0x01, 1, 0x85}, 4, false, {1, 0xAA, 0xAA, 0xAA}},
    };
    for (const DecodeCase& c : cases) {
        Bytes target(c.capacity, 0xAA);
        EXPECT_EQ(DecodeRunLength(c.body.data(), c.body.size(), target.data(), target.size()), c.ok) << c.what;
        EXPECT_EQ(target, c.expected) << c.what;
    }
}

TEST(RunLengthCode, OverlongLayerBodyFailsAfterFillingTheLayer)
{
    Bytes layer = Counting(16384);
    // The appended run of two comes when all 16,384 bytes are already decoded, so the call must
    // return false yet report the full count.
    Bytes body = Concat(EncodeRunLength(layer.data(), layer.size()), {0x81, 1});
    Bytes target(16384, 0);
    size_t decoded = 0;
    EXPECT_FALSE(DecodeRunLength(body.data(), body.size(), target.data(), target.size(), &decoded));
    EXPECT_EQ(decoded, 16384u);
    EXPECT_EQ(target, layer);
}

TEST(RunLengthCode, RoundTripsMixedData)
{
    uint32_t state = 12345;
    for (size_t n : {size_t{1}, size_t{2}, size_t{3}, size_t{255}, size_t{4800}, size_t{16384}}) {
        Bytes data(n);
        for (size_t i = 0; i < n; ++i) {
            state = state * 1103515245u + 12345u;
            // Runs of varying length mixed with noise.
            data[i] = (state >> 16) % 3 == 0 && i > 0 ? data[i - 1] : static_cast<uint8_t>(state >> 24);
        }
        Bytes coded = EncodeRunLength(data.data(), n);
        ASSERT_LE(coded.size(), RunLengthBound(n));
        Bytes back(n, 0);
        EXPECT_TRUE(DecodeRunLength(coded.data(), coded.size(), back.data(), n)) << n;
        EXPECT_EQ(back, data) << n;
    }
}

TEST(ByteOrder, SwapsAreTheirOwnInverse)
{
    EXPECT_EQ(SwapLong(0x11223344u), 0x44332211u);
    // 0x0180 becomes 0x8001, which is -32767 as a signed short.
    EXPECT_EQ(SwapShort(0x0180), int16_t{-32767});
    uint8_t words[7] = {1, 2, 3, 4, 5, 6, 7};
    // Only whole 4-byte words are swapped, so of 7 bytes the last three stay.
    SwapLongs(words, sizeof words);
    EXPECT_EQ(Bytes(words, words + 7), (Bytes{4, 3, 2, 1, 5, 6, 7}));
    SwapShorts(words, sizeof words);
    EXPECT_EQ(Bytes(words, words + 7), (Bytes{3, 4, 1, 2, 6, 5, 7}));
    uint8_t records[8] = {0xC6, 9, 1, 2, 3, 4, 5, 6};
    // The first two bytes of a record are single bytes and keep their place; the three shorts
    // after them are swapped.
    SwapFacilityRecords(records, sizeof records);
    EXPECT_EQ(Bytes(records, records + 8), (Bytes{0xC6, 9, 2, 1, 4, 3, 6, 5}));
}
