// Module playback: the timing of ticks, rows and songs, the effects, the
// volume table and the exact bytes of the mix.
#include "tests/audio/mod_fixture.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

constexpr int TICK = 441; // samples of one tick at tempo 125
constexpr int ROW = 6 * TICK;

// A module of `orders` patterns played in order, with one square-wave sample.
TestModule SongOf(int orders)
{
    TestModule m;
    m.songLength = orders;
    for (int i = 0; i < orders; ++i)
        m.orders[size_t(i)] = uint8_t(i);
    m.samples = {TestSample{16, 0, 64, 0, 1, SquareWave(16, 100)}};
    return m;
}

size_t PassOf(const TestModule& m)
{
    std::vector<uint8_t> bytes = m.Bytes();
    CModPlayer player(bytes.data(), bytes.size());
    return OnePassLength(player);
}

TEST(ModPlayback, SamplesPerTickFollowTheTempo)
{
    const struct {
        int tempo;
        int samples;
    } cases[] = {{125, 441}, {32, 1837}, {150, 367}, {255, 216}};
    for (const auto& c : cases) {
        TestModule m = SongOf(1);
        m.Set(0, 0, 0, 0, 0, 15, c.tempo);
        std::vector<uint8_t> bytes = m.Bytes();
        CModPlayer player(bytes.data(), bytes.size());
        player.ResetSong();
        uint8_t out[1];
        player.Render(out, 1);
        EXPECT_EQ(player.SamplesPerTick(), c.samples) << c.tempo;
    }
    EXPECT_EQ(MOD_BUFFER_SAMPLES, 2756);
}

TEST(ModPlayback, OnePassLengthsFollowSpeedTempoJumpsAndBreaks)
{
    const struct {
        const char* what;
        int orders;
        int order, row, effect, param;
        size_t samples;
    } cases[] = {
        {"a plain pattern: 64 rows of 6 ticks", 1, 0, 0, 0, 0, size_t(64) * ROW},
        {"F00: every tick is a row tick", 1, 0, 0, 15, 0x00, size_t(64) * TICK},
        {"F03: three ticks a row", 1, 0, 0, 15, 0x03, size_t(64) * 3 * TICK},
        {"F20: tempo 32", 1, 0, 0, 15, 0x20, size_t(64) * 6 * 1837},
        {"B00 at the start of order 1 goes back to 0", 2, 1, 0, 11, 0x00, size_t(65) * ROW},
        {"B past the song's end goes to 0", 2, 1, 0, 11, 0x09, size_t(65) * ROW},
        {"B01 on order 1's row 5 repeats order 1 from its start", 2, 1, 5, 11, 0x01, size_t(70) * ROW},
        {"D00 on row 0: on to the next order", 3, 0, 0, 13, 0x00, size_t(129) * ROW},
        {"D10 on row 0: row 10 of the next order", 3, 0, 0, 13, 0x10, size_t(119) * ROW},
        {"D on row 63 lands two orders on", 3, 0, 63, 13, 0x00, size_t(128) * ROW},
        {"D70 (no row 70) goes to row 0", 3, 0, 0, 13, 0x70, size_t(129) * ROW},
    };
    for (const auto& c : cases) {
        TestModule m = SongOf(c.orders);
        m.Set(c.order, c.row, 1, 0, 0, c.effect, c.param);
        EXPECT_EQ(PassOf(m), c.samples) << c.what;
    }
}

TEST(ModPlayback, TheVolumeTableScalesBySampleVolumeAndMaster)
{
    TestModule m = SongOf(1);
    std::vector<uint8_t> bytes = m.Bytes();
    CModPlayer player(bytes.data(), bytes.size());
    const struct {
        int volume, byte, at60;
    } cases[] = {{64, 127, 7620}, {64, 0x80, -7680}, {32, 0xFF, -30}, {1, 0xFF, 0}, {3, 1, 2}, {0, 127, 0}};
    for (const auto& c : cases)
        EXPECT_EQ(player.VolumeTableEntry(c.volume, c.byte), c.at60) << c.volume << " " << c.byte;
    player.SetMusicVolume(0);
    for (const auto& c : cases)
        EXPECT_EQ(player.VolumeTableEntry(c.volume, c.byte), 0);
}

// Plays the square wave once at period 428 (8,363 Hz, 388/1024 of a sample
// byte per output sample) with its loop or not.
std::vector<uint8_t> RenderSquare(bool loop, int master, int samples)
{
    TestModule m = SongOf(1);
    if (loop)
        m.samples[0].loopLengthWords = 16;
    m.Set(0, 0, 0, 1, 428);
    std::vector<uint8_t> bytes = m.Bytes();
    CModPlayer player(bytes.data(), bytes.size());
    player.SetMusicVolume(master);
    player.ResetSong();
    std::vector<uint8_t> out(static_cast<size_t>(samples));
    player.Render(out.data(), samples);
    return out;
}

TEST(ModPlayback, ASquareWaveMixesToItsExactBytesAndStopsAtItsEnd)
{
    std::vector<uint8_t> out = RenderSquare(false, 60, 200);
    // +100 at volume 64 and master 60 is 6,000, >> 8 = 23; -100 gives -24.
    // Positions 388 k / 1024 stay in the first half for k 0-42, in the
    // second for 43-84; then the sample is over and silence follows.
    for (int k = 0; k < 200; ++k) {
        int expected = k <= 42 ? 151 : k <= 84 ? 104 : 128;
        ASSERT_EQ(out[size_t(k)], expected) << k;
    }
    // Looped, it repeats every 32 bytes of the sample.
    std::vector<uint8_t> looped = RenderSquare(true, 60, 200);
    EXPECT_EQ(looped[84], 104);
    EXPECT_EQ(looped[85], 151);
    EXPECT_EQ(looped[126], 151);
    EXPECT_EQ(looped[127], 104);
    // Master volume 0 silences the music.
    std::vector<uint8_t> muted = RenderSquare(false, 0, 100);
    EXPECT_EQ(std::count(muted.begin(), muted.end(), 128), 100);
}

TEST(ModPlayback, SilenceIs128AndAFullEffectOverLoudMusicClipsAt255)
{
    CModPlayer empty;
    uint8_t quiet[64];
    empty.Render(quiet, 64);
    EXPECT_EQ(std::count(quiet, quiet + 64, 128), 64);

    TestModule m = SongOf(1);
    m.samples[0].data = std::vector<int8_t>(32, 127);
    m.samples[0].loopLengthWords = 16;
    m.Set(0, 0, 0, 1, 428);
    std::vector<uint8_t> bytes = m.Bytes();
    CModPlayer player(bytes.data(), bytes.size());
    player.ResetSong();
    WaveSample loud;
    std::vector<uint8_t> image = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'd', 'a', 't', 'a', 8, 0, 0, 0};
    image.resize(44, 255);
    ASSERT_TRUE(loud.LoadFromMemory(image.data(), image.size()));
    player.SetChannelSample(loud, 3);
    player.PlayChannel(3, 0);
    uint8_t out[20];
    player.Render(out, 20);
    // 128 + 127 (the effect) + 7,620 >> 8 (the music) is far above 255.
    EXPECT_EQ(out[0], 255);
    // The effect's 16 widened bytes are over: the music alone (128 + 29).
    EXPECT_EQ(out[17], 157);
}

// Renders the first `ticks` ticks of a one-channel row and returns the
// channel's state afterwards.
ModChannelState AfterTicks(TestModule m, int ticks, CModPlayer** keep = nullptr)
{
    static std::unique_ptr<CModPlayer> player;
    std::vector<uint8_t> bytes = m.Bytes();
    player = std::make_unique<CModPlayer>(bytes.data(), bytes.size());
    player->ResetSong();
    std::vector<uint8_t> out(size_t(ticks * TICK + 1));
    player->Render(out.data(), int(out.size()));
    if (keep)
        *keep = player.get();
    return player->Channel(0);
}

TEST(ModPlayback, PeriodsGiveTheirFrequencyAndSlidesMoveThemByTick)
{
    TestModule m = SongOf(1);
    m.Set(0, 0, 0, 1, 428);
    ModChannelState c = AfterTicks(m, 0);
    EXPECT_EQ(c.period, 428);
    EXPECT_FLOAT_EQ(c.frequency, 3579545.25f / 428);
    EXPECT_EQ(int32_t(c.frequency * 1024.0f / 22050), 388);

    const struct {
        const char* what;
        int effect, param, ticks, period;
    } slides[] = {
        {"1xx slides up by 10 on each of 5 ticks", 1, 10, 5, 378},
        {"1xx stops at period 54", 1, 0xFF, 5, 54},
        {"2xx slides down", 2, 7, 3, 449},
        {"E1y at tick 0 only", 14, 0x14, 5, 424},
        {"E2y at tick 0 only", 14, 0x23, 5, 431},
    };
    for (const auto& s : slides) {
        TestModule t = SongOf(1);
        t.Set(0, 0, 0, 1, 428, s.effect, s.param);
        ModChannelState after = AfterTicks(t, s.ticks);
        EXPECT_EQ(after.period, s.period) << s.what;
        EXPECT_FLOAT_EQ(after.frequency, 3579545.25f / float(s.period)) << s.what;
    }
    // Tone portamento: the next row's 3xx slides towards its note's period
    // without passing it, and keeps the note from restarting.
    TestModule porta = SongOf(1);
    porta.Set(0, 0, 0, 1, 428);
    porta.Set(0, 1, 0, 0, 404, 3, 8);
    ModChannelState p = AfterTicks(porta, 6 + 2);
    EXPECT_EQ(p.portaTarget, 404);
    EXPECT_EQ(p.period, 412);
    p = AfterTicks(porta, 6 + 5);
    EXPECT_EQ(p.period, 404);
}

TEST(ModPlayback, VibratoMovesTheFrequencyOnlyAndTremoloTheVolume)
{
    TestModule vib = SongOf(1);
    vib.Set(0, 0, 0, 1, 428, 4, 0x88); // speed 8, depth 8
    // After tick 1 the wave was read at 0 (delta 0); after tick 2 at 8
    // (sine 180: delta 8 x 180 >> 7 = 11); after tick 4 it has passed 32
    // and turned over.
    ModChannelState a = AfterTicks(vib, 2);
    EXPECT_EQ(a.period, 428);
    EXPECT_FLOAT_EQ(a.frequency, 3579545.25f / float(428 + 11));
    EXPECT_EQ(a.wavePosition, 16);
    ModChannelState b = AfterTicks(vib, 4);
    EXPECT_EQ(b.wavePosition, 0);
    EXPECT_NE(b.waveSign, 0);
    ModChannelState c = AfterTicks(vib, 5);
    EXPECT_FLOAT_EQ(c.frequency, 3579545.25f / 428.0f); // sine 0 after the turn

    TestModule trem = SongOf(1);
    trem.samples[0].volume = 40;
    trem.Set(0, 0, 0, 1, 428, 7, 0x84); // speed 8, depth 4
    // Tick 2 reads sine 180: delta 180 x 4 >> 6 = 11, added while the sign
    // is clear.
    ModChannelState t = AfterTicks(trem, 2);
    EXPECT_EQ(t.volume, 40);
    EXPECT_EQ(t.currentVolume, 51);
    // Volume set by C and slid by A, within 0-64.
    TestModule vol = SongOf(1);
    vol.Set(0, 0, 0, 1, 428, 12, 0x50);
    EXPECT_EQ(AfterTicks(vol, 0).volume, 64);
    vol.Set(0, 0, 0, 1, 428, 10, 0x0F);
    EXPECT_EQ(AfterTicks(vol, 5).volume, 0);
    vol.Set(0, 0, 0, 1, 428, 14, 0xC2); // note cut at tick 2
    EXPECT_EQ(AfterTicks(vol, 1).currentVolume, 64);
    EXPECT_EQ(AfterTicks(vol, 3).currentVolume, 0);
}

TEST(ModPlayback, ALoopPastItsSampleKeepsThePositionInsideIt)
{
    TestModule m = SongOf(1);
    // Loop from byte 16 for 64 bytes of a 32-byte sample: it loops 16-32.
    m.samples[0].loopStartWords = 8;
    m.samples[0].loopLengthWords = 32;
    m.Set(0, 0, 0, 1, 214); // an octave up: 777/1024 bytes a sample
    CModPlayer* player = nullptr;
    for (int ticks : {1, 7, 13, 40}) {
        ModChannelState c = AfterTicks(m, ticks, &player);
        EXPECT_GE(c.position, 16 * 1024) << ticks;
        EXPECT_LT(c.position, 32 * 1024) << ticks;
    }
}

TEST(ModPlayback, APeriodSlidBelowZeroNeverBecomesAFrequency)
{
    TestModule m = SongOf(1);
    m.Set(0, 0, 0, 1, 113);
    for (int row = 1; row < 12; ++row)
        m.Set(0, row, 0, 0, 0, 14, 0x1F); // fine slide up by 15 each row
    m.Set(0, 12, 0, 0, 0, 4, 0xFF);       // and a deep vibrato on top
    ModChannelState c = AfterTicks(m, 13 * 6 + 3);
    EXPECT_LE(c.period, 0);
    EXPECT_TRUE(std::isfinite(c.frequency));
    EXPECT_GT(c.frequency, 0.0f);
}

TEST(ModPlayback, EffectChannelsPlayOnceOrLoopWithASilentSampleAtTheSeam)
{
    std::vector<uint8_t> image = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E', 'd', 'a', 't', 'a', 3, 0, 0, 0};
    image.resize(44, 0);
    image[20] = 138;
    image[21] = 148;
    image[22] = 158;
    WaveSample sample;
    ASSERT_TRUE(sample.LoadFromMemory(image.data(), image.size()));
    for (int loop : {0, 1}) {
        CModPlayer player;
        ASSERT_TRUE(player.SetChannelSample(sample, 15));
        ASSERT_TRUE(player.PlayChannel(15, loop));
        uint8_t out[14];
        player.Render(out, 14);
        const uint8_t once[14] = {138, 138, 148, 148, 158, 158, 128, 128, 128, 128, 128, 128, 128, 128};
        const uint8_t looped[14] = {138, 138, 148, 148, 158, 158, 128, 138, 138, 148, 148, 158, 158, 128};
        EXPECT_EQ(std::vector<uint8_t>(out, out + 14), std::vector<uint8_t>(loop ? looped : once, (loop ? looped : once) + 14));
        EXPECT_EQ(player.Effect(15).playing, loop);
    }
    CModPlayer player;
    EXPECT_EQ(player.SetChannelSample(sample, 16), 0);
    EXPECT_EQ(player.PlayChannel(16, 0), 0);
    EXPECT_EQ(player.StopChannel(16), 0);
    EXPECT_EQ(player.PlayChannel(2, 0), 0); // no sample yet
    WaveSample empty;
    EXPECT_EQ(player.SetChannelSample(empty, 2), 0);
}

} // namespace
