// Every module and effect the game ships: the formats, sizes and lengths the
// game relies on, and that each one sounds.
#include "audio/sound_manager.h"
#include "tests/audio/mod_fixture.h"

#include "platform/core/resources.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

namespace {

// Looks up each shipped module twice, once as raw resource bytes for its header fields and once
// through CModPlayer, so a mistake in the file and a mistake in the loader show up as different
// failures.
TEST(ShippedSounds, EveryModuleHasItsFormatAndPlaysAtLeastItsTimeLimit)
{
    EnsureEmbeddedResources();
    const struct {
        int id;
        const char* tag;
        int channels;
    } cases[] = {{196, "6CHN", 6}, {197, "M.K.", 4}, {198, "M.K.", 4}, {199, "8CHN", 8}, {200, "M.K.", 4},
                 {201, "M.K.", 4}, {202, "M.K.", 4}, {203, "8CHN", 8}, {204, "8CHN", 8}, {205, "6CHN", 6}};
    for (const auto& c : cases) {
        ResourceData raw = FindResourceData("MOD", c.id);
        ASSERT_TRUE(raw) << c.id;
        // The tag sits at 1080 because a 31-sample module has a 20-byte title, 31 sample headers
        // of 30 bytes, two single bytes (song length at 950, restart position at 951) and 128
        // order bytes: 20 + 930 + 2 + 128 = 1080.
        EXPECT_EQ(std::memcmp(raw.data + 1080, c.tag, 4), 0) << c.id;
        EXPECT_EQ(raw.data[951], 0) << c.id; // restart position
        CModPlayer player(c.id);
        ASSERT_TRUE(player.IsLoaded()) << c.id;
        EXPECT_EQ(player.ChannelCount(), c.channels) << c.id;
        EXPECT_EQ(player.SampleCount(), 31) << c.id;
        // One pass is measured in output samples at 22050 per second. It must cover the time limit
        // yet stay below one and a half times it: a limit of 70 s accepts 70 s up to just under
        // 105 s.
        double seconds = double(OnePassLength(player)) / 22050.0;
        EXPECT_GE(seconds, MusicTimeLimit(c.id)) << c.id;
        EXPECT_LT(seconds, MusicTimeLimit(c.id) * 1.5) << c.id;
    }
}

TEST(ShippedSounds, EveryEffectIsACanonicalWaveOfItsLengthThatFitsItsBuffer)
{
    EnsureEmbeddedResources();
    // The expected first 36 bytes: PCM, one channel, 0x2B11 = 11025 samples a second, 8 bits.
    // Bytes 4 to 7 hold the RIFF length, which varies by file, so the comparisons below step over
    // them.
    const uint8_t header[36] = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'f', 'm', 't', ' ', 16, 0,
                                0,   0,   1,   0,   1, 0, 0x11, 0x2B, 0, 0, 0x11, 0x2B, 0, 0, 1, 0, 8, 0};
    for (int i = 0; i < SOUND_ID_COUNT; ++i) {
        int id = SOUND_ID_FIRST + i;
        ResourceData wave = FindResourceData("WAVE", g_soundResourceIds[i]);
        ASSERT_TRUE(wave) << id;
        EXPECT_EQ(std::memcmp(wave.data, header, 4), 0) << id;
        EXPECT_EQ(std::memcmp(wave.data + 8, header + 8, 28), 0) << id;
        EXPECT_EQ(std::memcmp(wave.data + 36, "data", 4), 0) << id;
        uint32_t n = uint32_t(wave.data[40]) | uint32_t(wave.data[41]) << 8 | uint32_t(wave.data[42]) << 16;
        EXPECT_EQ(n + 44, wave.size) << id;
        // Length in whole milliseconds, rounded down, plus 5. For 5380 data bytes that is 5380000
        // / 11025 = 487, so the table must say 492. A replaced sound needs its table entry changed
        // with it.
        EXPECT_EQ(int(n * 1000 / 11025) + 5, g_soundLengthsMs[i]) << id;
        // It sounds: a peak well away from silence.
        int peak = 0;
        // Samples are unsigned 8-bit, so silence is 128 and the peak is the largest distance from
        // it.
        for (uint32_t k = 0; k < n; ++k)
            peak = std::max(peak, std::abs(int(wave.data[44 + k]) - 128));
        EXPECT_GT(peak, 60) << id;
    }
    auto size = [](int id) { return FindResourceData("WAVE", g_soundResourceIds[id - SOUND_ID_FIRST]).size; };
    EXPECT_EQ(size(505), BUFFER_505_SIZE);
    EXPECT_EQ(size(504), BUFFER_504_SIZE);
    EXPECT_EQ(size(520), LOOP_BUFFER_SIZE);
    for (int id : {500, 503, 506, 509, 511, 513, 514, 521, 522, 523, 524, 525, 527})
        EXPECT_LE(size(id), TOOL_BUFFER_SIZE) << id;
    for (int id : {507, 508, 520}) {
        EXPECT_LE(size(id), LOOP_BUFFER_SIZE) << id;
        // A loop's end runs on into its start: no jump at the seam.
        const uint8_t* d = FindResourceData("WAVE", g_soundResourceIds[id - SOUND_ID_FIRST]).data + 44;
        // The sizes compared above include the 44-byte header; it is taken off here to reach the
        // last sample of the data.
        size_t n = size(id) - 44;
        EXPECT_LT(std::abs(int(d[n - 1]) - int(d[0])), 40) << id;
    }
}

} // namespace
