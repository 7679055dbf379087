// What the player hears: the game's stream on the headless wave-out device
// carries the music from the start, a tool's sound when a road is built and
// the siren when a disaster starts, mixed by the real player and manager.
#include "tests/shell/shell_fixture.h"
#include "tests/support/world_fixture.h"

#include "audio/sound_manager.h"
#include "platform/core/crt_random.h"
#include "shell/menu_commands.h"
#include "simulation/city_state.h"
#include "simulation/disasters.h"
#include "simulation/tools.h"
#include "simulation/world.h"
#include "shell/screen_tile.h"

#include <set>

namespace {

class GameSound : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        RecordWaveOut(&m_heard);
    }
    void TearDown() override
    {
        ShellTest::TearDown();
        RecordWaveOut(nullptr);
    }
    // Samples of the last stretch heard that are clearly away from silence.
    size_t LoudSamples(size_t from)
    {
        size_t n = 0;
        for (size_t i = from; i < m_heard.bytes.size(); ++i)
            n += std::abs(int(m_heard.bytes[i]) - 128) > 6;
        return n;
    }
    WaveOutRecording m_heard;
};

TEST_F(GameSound, TheStreamCarriesTheMusicAToolSoundAndTheSiren)
{
    StartGame();
    m_app->m_speed = SPEED_PAUSE;
    RunFor(3000);
    // Three seconds of music, without a gap.
    EXPECT_GE(m_heard.bytes.size(), size_t(22050) * 29 / 10);
    EXPECT_EQ(m_heard.starvedBytes, 0u);
    EXPECT_GT(LoudSamples(0), size_t(22050));

    // Music off (the Options menu): the stream falls silent once the two
    // queued buffers are played.
    ASSERT_TRUE(RunViewMenuCommand(CMD_MUSIC));
    RunFor(400);
    size_t quietFrom = m_heard.bytes.size();
    RunFor(1000);
    EXPECT_EQ(LoudSamples(quietFrom), 0u);

    // A road built with a tap: its tool sound follows within a quarter second.
    const int row = 60, col = 62;
    ClearLandFrom(row - 1, col - 1);
    g_cityFunds = 1000;
    g_currentToolGroup = TOOL_ROADS;
    g_toolItem[TOOL_ROADS] = 0;
    CenterViewOnTile(row, col);
    int16_t x, y;
    TileToScreen(row, col, x, y);
    POINT p = ViewToScreen(x + 6, y - 3);
    size_t tapAt = m_heard.bytes.size();
    Script().Tap(p.x, p.y);
    RunFor(800);
    ASSERT_GE(g_buildingLayer[row][col], 29);
    EXPECT_GT(LoudSamples(tapAt), size_t(2000));
    RunFor(1000);
    size_t afterTool = m_heard.bytes.size();
    RunFor(500);
    EXPECT_EQ(LoudSamples(afterTool), 0u);

    // A fire starts a disaster: the siren loops for its five rounds.
    g_noDisasters = 0;
    g_pendingDisaster = DISASTER_FIRE;
    g_disasterPos = {int16_t(row), int16_t(col)};
    m_app->m_speed = SPEED_FALCON;
    size_t disasterAt = m_heard.bytes.size();
    RunFor(3000);
    EXPECT_EQ(g_gameMode, GAME_MODE_DISASTER);
    EXPECT_GT(LoudSamples(disasterAt), size_t(22050));
    EXPECT_EQ(m_heard.starvedBytes, 0u);
}

TEST_F(GameSound, TracksRotateOrComeAtRandomOnceTheOneBeforeHasHadItsTime)
{
    StartGame();
    CSoundManager& sound = *m_app->m_soundManager;
    EXPECT_NE(sound.m_musicTrack, 0); // showing the frame started one
    g_musicRotation = 0;
    for (int track : {204, 203, 199, 204}) {
        m_app->PlayNextMusicTrack();
        EXPECT_EQ(sound.m_musicTrack, track);
    }
    // Track 199 counts as playing for 250 s: only then is another picked.
    m_app->PlayMusic(199);
    AdvanceVirtualClock(250 * 1000);
    m_app->PlayMusicIfIdle(false);
    EXPECT_EQ(sound.m_musicTrack, 199);
    AdvanceVirtualClock(1);
    // At random, every one of the ten tracks comes in time.
    std::set<int> picked;
    CrtSrand(5);
    for (int i = 0; i < 200; ++i) {
        m_app->PlayMusicIfIdle(false);
        picked.insert(sound.m_musicTrack);
        AdvanceVirtualClock(251 * 1000);
    }
    EXPECT_EQ(picked, (std::set<int>{196, 197, 198, 199, 200, 201, 202, 203, 204, 205}));
    // With the music off a silent track still starts (effects are mixed by
    // it), and it never ends by time: nothing new starts after it.
    RunViewMenuCommand(CMD_MUSIC);
    m_app->PlayMusicIfIdle(false);
    int track = sound.m_musicTrack;
    uint32_t started = g_musicStartTick;
    AdvanceVirtualClock(1000 * 1000);
    m_app->PlayMusicIfIdle(false);
    EXPECT_EQ(sound.m_musicTrack, track);
    EXPECT_EQ(g_musicStartTick, started);
    EXPECT_EQ(g_modPlayer->MasterVolume(), 0);
}

} // namespace
