// Module loading: the header forms, periods as note indexes, samples and
// their loops, and the damaged modules the player must still read safely.
#include "tests/audio/mod_fixture.h"

#include "platform/core/resources.h"

#include <gtest/gtest.h>

namespace {

TEST(ModLoading, TheTagChoosesChannelsSamplesAndWhereThePatternsBegin)
{
    const struct {
        const char* tag;
        int channels;
        int samples;
    } cases[] = {{"M.K.", 4, 31}, {"FLT4", 4, 31}, {"FLT8", 8, 31}, {"6CHN", 6, 31}, {"8CHN", 8, 31}, {"", 4, 15}};
    for (const auto& c : cases) {
        TestModule m;
        m.tag = c.tag;
        m.channels = c.channels;
        m.samples = {TestSample{2, 0, 64, 0, 1, {1, 2, 3, 4}}};
        m.Set(0, 0, 0, 1, 428, 12, 0x20);
        m.Set(0, 1, c.channels - 1, 1, 856);
        std::vector<uint8_t> bytes = m.Bytes();
        // The first pattern starts at 1,084 (31 samples) or 600 (15).
        size_t first = c.samples == 31 ? 1084 : 600;
        EXPECT_EQ(bytes[first + 1], 428 & 0xFF) << c.tag;
        CModPlayer player(bytes.data(), bytes.size());
        ASSERT_TRUE(player.IsLoaded()) << c.tag;
        EXPECT_EQ(player.ChannelCount(), c.channels) << c.tag;
        EXPECT_EQ(player.SampleCount(), c.samples) << c.tag;
        EXPECT_EQ(player.Note(0, 0, 0).note, 104) << c.tag;
        EXPECT_EQ(player.Note(0, 0, 0).effect, 12) << c.tag;
        EXPECT_EQ(player.Note(0, 0, 0).param, 0x20) << c.tag;
        EXPECT_EQ(player.Note(0, 1, c.channels - 1).note, 8) << c.tag;
        EXPECT_EQ(player.Sample(1).data, (std::vector<int8_t>{1, 2, 3, 4})) << c.tag;
    }
}

TEST(ModLoading, PeriodsBecomeTheNearestEighthOfASemitone)
{
    const struct {
        int period;
        int index;
    } cases[] = {{856, 8}, {428, 104}, {0, -1}, {907, 0}, {913, 0}, {914, -1}, {4000, -1}, {108, 295}, {-5, -1}};
    for (const auto& c : cases)
        EXPECT_EQ(PeriodToNoteIndex(c.period), c.index) << c.period;
    // Every standard tracker period lands on its semitone (truncation would
    // put nine of them an eighth of a semitone flat).
    const int standard[36] = {856, 808, 762, 720, 678, 640, 604, 570, 538, 508, 480, 453, 428, 404, 381, 360, 339, 320,
                              302, 285, 269, 254, 240, 226, 214, 202, 190, 180, 170, 160, 151, 143, 135, 127, 120, 113};
    for (int k = 0; k < 36; ++k) {
        EXPECT_EQ(PeriodToNoteIndex(standard[k]), 8 + 8 * k) << standard[k];
        EXPECT_EQ(g_modPeriodTable[8 + 8 * k], standard[k]) << k;
    }
}

TEST(ModLoading, SampleHeadersGiveFinetunesAndLoopsThatFit)
{
    TestModule m;
    m.samples = {
        TestSample{8, 15, 64, 0, 1, std::vector<int8_t>(16, 1)},   // finetune -1
        TestSample{8, 8, 70, 2, 4, std::vector<int8_t>(16, 2)},    // -8; volume held at 64
        TestSample{8, 7, 10, 6, 10, std::vector<int8_t>(16, 3)},   // loop past the end: ends at 16
        TestSample{100, 0, 64, 0, 1, std::vector<int8_t>(10, 4)},  // the file ends inside it
    };
    std::vector<uint8_t> bytes = m.Bytes();
    CModPlayer player(bytes.data(), bytes.size());
    EXPECT_EQ(player.Sample(1).finetune, -1);
    EXPECT_EQ(player.Sample(2).finetune, -8);
    EXPECT_EQ(player.Sample(2).volume, 64);
    EXPECT_EQ(player.Sample(2).loopStart, 4);
    EXPECT_EQ(player.Sample(2).loopEnd, 12);
    EXPECT_EQ(player.Sample(3).finetune, 7);
    EXPECT_EQ(player.Sample(3).loopStart, 12);
    EXPECT_EQ(player.Sample(3).loopLength, 20);
    EXPECT_EQ(player.Sample(3).loopEnd, 16);
    EXPECT_EQ(player.Sample(4).length, 10);
    EXPECT_EQ(player.Sample(4).data.size(), 10u);
}

TEST(ModLoading, OrderEntriesPastTheSongCountAndOutOfRangeValuesAreHeldIn)
{
    TestModule m;
    m.tag = "";
    m.songLength = 200; // more than the order list holds
    m.orders[0] = 1;
    m.orders[100] = 3; // beyond the song's end, still counted
    m.samples = {TestSample{1, 0, 64, 0, 1, {5, 5}}};
    m.Set(1, 0, 0, 20, 428); // sample 20 in a 15-sample module
    m.Set(1, 1, 0, 1, 428);
    // The file ends inside pattern 1's third row.
    std::vector<uint8_t> bytes = m.Bytes(64 * 4 * 4 + 2 * 4 * 4 + 2);
    CModPlayer player(bytes.data(), bytes.size());
    ASSERT_TRUE(player.IsLoaded());
    EXPECT_EQ(player.PatternCount(), 4);
    EXPECT_EQ(player.SongLength(), 128);
    EXPECT_EQ(player.Note(1, 0, 0).sample, 0);
    EXPECT_EQ(player.Note(1, 0, 0).note, 104);
    EXPECT_EQ(player.Note(1, 1, 0).sample, 1);
    EXPECT_EQ(player.Note(3, 10, 2).note, -1);
    EXPECT_EQ(player.Note(3, 10, 2).sample, 0);
    EXPECT_TRUE(player.Sample(1).data.empty());
    // It still plays: one pass of the 128 entries.
    EXPECT_EQ(OnePassLength(player), size_t(128) * 64 * 6 * 441);
}

TEST(ModLoading, MissingAndTruncatedModulesHaveNoMusicButStillMix)
{
    const uint8_t tooShort[599] = {};
    CModPlayer fromShort(tooShort, sizeof tooShort);
    EXPECT_FALSE(fromShort.IsLoaded());
    EXPECT_EQ(fromShort.LoadResult(), ModLoadResult::TooShort);
    CModPlayer noId(0);
    CModPlayer missingId(177);
    CModPlayer missingFile(std::string("/nonexistent/temp12341234.mod"));
    for (CModPlayer* p : {&noId, &missingId, &missingFile})
        EXPECT_FALSE(p->IsLoaded());
    // The file form without a file keeps master volume 64; the others 60.
    EXPECT_EQ(missingFile.MasterVolume(), 64);
    EXPECT_EQ(missingId.MasterVolume(), 60);
    EXPECT_EQ(fromShort.MasterVolume(), 60);
    WaveSample sample;
    const uint8_t wave[48] = {'R', 'I', 'F', 'F', 40, 0, 0, 0, 'W', 'A', 'V', 'E', 'd', 'a', 't', 'a', 4, 0, 0, 0,
                              228, 228, 228, 228};
    ASSERT_TRUE(sample.LoadFromMemory(wave, sizeof wave));
    ASSERT_TRUE(missingFile.SetChannelSample(sample, 0));
    ASSERT_TRUE(missingFile.PlayChannel(0, 0));
    uint8_t out[4];
    missingFile.Render(out, 4);
    EXPECT_EQ(out[0], 228);
}

} // namespace
