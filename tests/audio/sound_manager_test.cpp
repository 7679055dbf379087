// The sound manager: effect lengths in frame ticks, one-shots over the loop
// sound, the siren's pending loop, the music tracks and their time limits.
#include "audio/sound_manager.h"

#include "platform/core/resources.h"
#include "platform/core/tick.h"
#include "simulation/city_state.h"
#include "simulation/disasters.h"
#include "simulation/tools.h"
#include "tests/support/fake_host.h"

#include <gtest/gtest.h>

namespace {

// Runs the manager against a fake host and a virtual clock, so that neither real time nor a window
// is needed. Two separate times are in play: effects advance through Tick(), while the music
// limits follow the virtual clock, and moving one leaves the other where it is.
class SoundManager : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseVirtualClock(true, 1000);
        SetHost(&m_host);
        m_host.SetSoundOn(1);
        m_host.SetMusicOn(1);
        g_gameMode = GAME_MODE_CITY;
        m_sound = std::make_unique<CSoundManager>();
        m_sound->Init(reinterpret_cast<CWnd*>(&m_frame));
    }
    void TearDown() override
    {
        // The manager is shut down and destroyed while the host is still set; the host is detached
        // last.
        m_sound->Shutdown();
        m_sound.reset();
        SetHost(nullptr);
    }
    // One 200 ms frame tick as the main frame counts it.
    void Tick(int n = 1)
    {
        // Counts down and reports the end on the step that reaches zero. A count of zero means
        // nothing is timed, which is how a loop without end keeps sounding: it is skipped here and
        // OnEffectEnded is not called for it.
        for (int i = 0; i < n; ++i)
            if (g_soundTicksLeft != 0 && --g_soundTicksLeft == 0)
                m_sound->OnEffectEnded();
    }
    // Effects are mixed by the module player, so a loop is checked on the player's effect channel
    // 0 and not in the manager's own fields.
    bool ChannelLooping() { return g_modPlayer->Effect(0).playing && g_modPlayer->Effect(0).loop; }

    FakeHost m_host;
    int m_frame = 0;
    std::unique_ptr<CSoundManager> m_sound;
};

TEST_F(SoundManager, EffectsLastTheirLengthInFrameTicks)
{
    const struct {
        int id;
        int ticks;
    } cases[] = {{500, 3}, {501, 1}, {502, 8}, {505, 2}, {504, 6}, {513, 12}, {529, 9}};
    // Each effect has to run out completely before the next starts, which also proves that the
    // last tick, and not an earlier one, clears m_currentSound.
    for (const auto& c : cases) {
        m_sound->PlayEffect(c.id);
        EXPECT_EQ(m_sound->m_currentSound, c.id);
        EXPECT_EQ(g_soundTicksLeft, c.ticks) << c.id;
        EXPECT_TRUE(m_sound->IsEffectPlaying());
        Tick(c.ticks);
        EXPECT_EQ(m_sound->m_currentSound, -1) << c.id;
        EXPECT_FALSE(m_sound->IsEffectPlaying());
    }
    // Ids outside 500-529 are refused, and so is everything with effects off.
    for (int id : {499, 530, 1000})
        m_sound->PlayEffect(id);
    // With effects off even the valid ids 500 and 508 are refused. Then they are switched on
    // again, so that the refusal of 530 is due to its id alone.
    m_host.SetSoundOn(0);
    m_sound->PlayEffect(500);
    EXPECT_EQ(m_sound->m_currentSound, -1);
    EXPECT_EQ(m_sound->PlayLoop(508, 0), 0);
    m_host.SetSoundOn(1);
    EXPECT_EQ(m_sound->PlayLoop(530, 0), 0);
    EXPECT_EQ(m_sound->m_loopActive, 0);
}

TEST_F(SoundManager, AnEffectRestartsItselfOnlyFromItsThirdTick)
{
    // With one tick gone, asking again changes nothing and the count stays at 1. The different
    // sound 502 does not wait: it starts at once with 8 ticks, so two ticks later 6 are left.
    // Asked for again then, it is ignored; after a third tick (5 left) it restarts at 8.
    m_sound->PlayEffect(505); // two ticks: never restarts before its end
    Tick(1);
    m_sound->PlayEffect(505);
    EXPECT_EQ(g_soundTicksLeft, 1);
    m_sound->PlayEffect(502);
    Tick(2);
    m_sound->PlayEffect(502);
    EXPECT_EQ(g_soundTicksLeft, 6);
    Tick(1);
    m_sound->PlayEffect(502);
    EXPECT_EQ(g_soundTicksLeft, 8);
}

TEST_F(SoundManager, AToolSoundInterruptsTheBulldozerLoopWhichResumesWithoutEnd)
{
    // Zero repeats means a loop without end, and its tick count stays 0.
    EXPECT_EQ(m_sound->m_loopSound, 508); // preloaded by Init
    ASSERT_EQ(m_sound->PlayLoop(508, 0), 1);
    EXPECT_EQ(g_soundTicksLeft, 0);
    EXPECT_TRUE(ChannelLooping());
    m_sound->PlayEffect(500);
    EXPECT_EQ(m_sound->m_currentSound, 500);
    EXPECT_FALSE(ChannelLooping());
    // Effect 500 lasts three ticks. The third one calls OnEffectEnded, which puts the interrupted
    // loop back on the channel, again with no count.
    Tick(3);
    EXPECT_EQ(m_sound->m_currentSound, 508);
    EXPECT_EQ(g_soundTicksLeft, 0);
    EXPECT_TRUE(ChannelLooping());
    m_sound->StopLoop(508);
    EXPECT_FALSE(g_modPlayer->Effect(0).playing);
    EXPECT_EQ(m_sound->m_currentSound, -1);
}

TEST_F(SoundManager, ALoopAskedForDuringTheSirenStartsWhenItsCountIsOver)
{
    // One round of the siren takes 13 ticks, so five take 65. A loop requested meanwhile is only
    // noted in g_pendingLoopSound; the siren goes on through tick 64 and the pending loop takes
    // over on tick 65.
    ASSERT_EQ(m_sound->PlayLoop(SOUND_SIREN, 5), 1);
    EXPECT_EQ(g_soundTicksLeft, 5 * 13);
    m_sound->PlayLoop(507, 0);
    EXPECT_EQ(g_pendingLoopSound, 507);
    EXPECT_EQ(m_sound->m_currentSound, SOUND_SIREN);
    Tick(5 * 13 - 1);
    EXPECT_EQ(m_sound->m_currentSound, SOUND_SIREN);
    Tick(1);
    EXPECT_EQ(m_sound->m_currentSound, 507);
    EXPECT_EQ(m_sound->m_loopSound, 507);
    EXPECT_EQ(g_pendingLoopSound, -1);
    EXPECT_TRUE(ChannelLooping());
    // A stop forgets a pending loop: it never starts afterwards.
    for (bool all : {false, true}) {
        // Starts each round from silence. The siren is given a single round of 13 ticks, so the 20
        // ticks below go past the moment at which a pending loop that had survived the stop would
        // have started.
        m_sound->StopAll();
        m_sound->PlayLoop(SOUND_SIREN, 1);
        m_sound->PlayLoop(507, 0);
        if (all)
            m_sound->StopAll();
        else
            m_sound->StopLoop(SOUND_SIREN);
        EXPECT_EQ(g_pendingLoopSound, -1) << all;
        Tick(20);
        EXPECT_EQ(m_sound->m_currentSound, -1) << all;
        EXPECT_FALSE(g_modPlayer->Effect(0).playing) << all;
    }
}

TEST_F(SoundManager, TheLoopsCountResumesAfterAOneShot)
{
    m_sound->PlayLoop(SOUND_SIREN, 2); // 26 ticks
    Tick(6);
    m_sound->PlayEffect(500); // saves the 20 left
    EXPECT_EQ(g_loopTicksSaved, 20);
    Tick(3);
    // 20 / 13 + 1 = 2 repeats again.
    EXPECT_EQ(m_sound->m_currentSound, SOUND_SIREN);
    // The count resumes in whole rounds, since the loop starts again from its beginning: the 20
    // ticks saved become 2 rounds of 13, or 26, so an interruption can lengthen the loop.
    EXPECT_EQ(g_soundTicksLeft, 26);
}

TEST_F(SoundManager, MusicCountsAsPlayingForItsTimeLimitWithTheOptionOn)
{
    const struct {
        int track;
        int seconds;
    } cases[] = {{199, 250}, {201, 110}, {204, 110}, {203, 150}, {196, 70}, {205, 70}};
    for (const auto& c : cases) {
        m_sound->PlayMusic(c.track);
        ASSERT_NE(g_modPlayer, nullptr);
        EXPECT_TRUE(g_modPlayer->IsLoaded()) << c.track;
        EXPECT_TRUE(g_modPlayer->IsPlaying()) << c.track;
        EXPECT_EQ(g_modPlayer->MasterVolume(), 60);
        EXPECT_EQ(g_musicTimeLimit, c.seconds);
        // The limit is inclusive: at exactly 70 s track 196 still counts as playing, and one
        // millisecond later it does not. The player itself may well go on; IsMusicPlaying answers
        // from the elapsed time.
        AdvanceVirtualClock(uint32_t(c.seconds) * 1000);
        EXPECT_TRUE(m_sound->IsMusicPlaying()) << c.track;
        AdvanceVirtualClock(1);
        EXPECT_FALSE(m_sound->IsMusicPlaying()) << c.track;
    }
    // Stopped (the window minimised): no longer playing, so it can restart.
    m_sound->PlayMusic(196);
    // Stopping mutes the music and leaves the player running, because the effects are mixed into
    // the same output and would fall silent with it.
    m_sound->StopMusic();
    EXPECT_FALSE(m_sound->IsMusicPlaying());
    EXPECT_EQ(g_modPlayer->MasterVolume(), 0);
    EXPECT_TRUE(g_modPlayer->IsPlaying());
}

TEST_F(SoundManager, WithTheMusicOffATrackStillStartsSilentlySoEffectsAreHeard)
{
    m_host.SetMusicOn(0);
    m_sound->PlayMusic(197);
    EXPECT_TRUE(g_modPlayer->IsPlaying());
    EXPECT_EQ(g_modPlayer->MasterVolume(), 0);
    // A thousand seconds is beyond the limits in the table of the test above. With the option off
    // the track still counts as playing, so the time limit does not apply then; StopMusic below
    // does end it.
    AdvanceVirtualClock(1000000);
    EXPECT_TRUE(m_sound->IsMusicPlaying());
    m_sound->PlayEffect(501);
    EXPECT_TRUE(g_modPlayer->Effect(0).playing);
    // An effect sounding when the track changes goes on on the new player.
    m_sound->PlayEffect(513);
    // Changing the track replaces the player, so the sounding effect has to be carried over to the
    // new one.
    m_sound->PlayMusic(198);
    EXPECT_TRUE(g_modPlayer->Effect(0).playing);
    m_sound->StopMusic();
    EXPECT_FALSE(m_sound->IsMusicPlaying());
}

TEST_F(SoundManager, ToolSoundsFollowTheToolAndASoundTooLargeForItsBufferIsRefused)
{
    const struct {
        int group, item, sound;
    } cases[] = {{TOOL_ROADS, 0, 500}, {TOOL_ROADS, 4, 521}, {TOOL_POWER, 0, 514}, {TOOL_EM, 3, 522},
                 {TOOL_REC, 2, 527}, {TOOL_STREAM, 1, 511}, {TOOL_QUERY, 0, 511}};
    // The sound depends on the tool group and on the item chosen in it, so both globals are set
    // before each load. The last case leaves 511 loaded, which the refusal below relies on.
    for (const auto& c : cases) {
        g_currentToolGroup = int16_t(c.group);
        g_toolItem[c.group] = int16_t(c.item);
        ASSERT_TRUE(m_sound->LoadToolSound());
        EXPECT_EQ(m_sound->m_toolSound, c.sound) << c.group << " " << c.item;
    }
    // Sound 523 made larger than the tool buffer: refused, nothing copied.
    ResourceData original = FindResourceData("WAVE", g_soundResourceIds[523 - 500]);
    // A valid 44-byte header followed by silence, 100 bytes over the buffer, so that the size is
    // what gets it refused.
    std::vector<uint8_t> huge(TOOL_BUFFER_SIZE + 100, 128);
    std::copy(original.data, original.data + 44, huge.begin());
    RegisterResource("WAVE", g_soundResourceIds[523 - 500], huge.data(), huge.size());
    g_currentToolGroup = TOOL_EDU;
    EXPECT_FALSE(m_sound->LoadToolSound());
    // The refused load keeps 511 from the last case above, so the manager never names a sound
    // whose data it did not take.
    EXPECT_EQ(m_sound->m_toolSound, 511);
    // The original goes back before the last load. The same tool then gets its sound 523, which
    // shows that the size alone caused the refusal.
    RegisterResource("WAVE", g_soundResourceIds[523 - 500], original.data, original.size);
    EXPECT_TRUE(m_sound->LoadToolSound());
    EXPECT_EQ(m_sound->m_toolSound, 523);
}

} // namespace
