/*
 * Plays one effect sound at a time over the music, both through the single player in g_modPlayer.
 * PlayEffect and PlayLoop choose a preloaded buffer or a resource, load it into g_effectSample and
 * start it on effect channel 0. When a sound ends, OnEffectEnded decides from the loop flag, the
 * saved ticks and the pending loop whether a loop resumes, another starts or the channel is idle.
 * A change of track replaces the whole player, so the sounding effect is carried across. Init must
 * run before the preloaded sounds can be used.
 */
#include "audio/sound_manager.h"

#include "platform/core/crt_random.h"
#include "platform/core/resources.h"
#include "platform/core/tick.h"
#include "simulation/bulldozer.h"
#include "simulation/city_state.h"
#include "simulation/disasters.h"
#include "simulation/host.h"
#include "simulation/tools.h"

#include <cstring>

CModPlayer* g_modPlayer = nullptr;
// The player keeps a pointer to this sample's bytes, so channel 0 must be stopped before the
// sample is loaded again.
WaveSample g_effectSample;
// In ticks of 200 ms. For a sounding loop, 0 means that it has no set end.
int32_t g_soundTicksLeft = 0;
int32_t g_loopTicksSaved = 0;
int32_t g_pendingLoopSound = -1;
int32_t g_soundLengths[SOUND_ID_COUNT] = {};
uint32_t g_musicStartTick = 0;
int32_t g_musicTimeLimit = 0;
std::u16string g_musicFolder;
int32_t g_musicRotation = 0;

namespace {

constexpr int MUSIC_VOLUME = 60;
constexpr int TICK_MS = 200;
constexpr int MIN_RESTART_TICKS = 3;

bool IsPlayableSound(int id)
{
    return id >= SOUND_ID_FIRST && id < SOUND_ID_END;
}

} // namespace

int IdleMusicTrack(bool rotate)
{
    if (!rotate)
        return g_musicRandomOrder[CrtRand() % MUSIC_TRACKS];
    // The stored value runs 1, 2, 3 and the remainder brings 3 back to 0, so the three entries
    // play in turn.
    const int k = g_musicRotation % 3;
    g_musicRotation = k + 1;
    return g_musicRotationOrder[k];
}

// ---- Player glue ---------------------------------------------------------------------

void StopAndDeletePlayer()
{
    if (!g_modPlayer)
        return;
    g_modPlayer->Stop();
    delete g_modPlayer;
    g_modPlayer = nullptr;
}

void LoadMusicResource(int track)
{
    // The effect sounding on the old player goes on, at the same place, on
    // the new one, so that a change of track does not cut it off.
    EffectChannel sounding;
    if (g_modPlayer)
        sounding = g_modPlayer->Effect(0);
    StopAndDeletePlayer();
    g_modPlayer = new CModPlayer(track);
    // The sample lives outside the player, so its bytes survive the deletion. SetChannelSample
    // rewinds the channel, which is why the old position is passed to PlayChannel.
    if (sounding.playing && g_modPlayer->SetChannelSample(g_effectSample, 0))
        g_modPlayer->PlayChannel(0, sounding.loop, sounding.position);
}

void StartMusicPlayback(int track)
{
    if (!g_modPlayer)
        return;
    // With music off the stream is still started, silent, because the effects are mixed into the
    // same stream.
    g_modPlayer->SetMusicVolume(Host().MusicOn() ? MUSIC_VOLUME : 0);
    g_musicStartTick = GetTickCount();
    g_musicTimeLimit = MusicTimeLimit(track);
    g_modPlayer->Start();
}

void MuteMusic()
{
    if (g_modPlayer)
        g_modPlayer->SetMusicVolume(0);
}

namespace {

int PlayEffectSample(int loop)
{
    if (!g_modPlayer->SetChannelSample(g_effectSample, 0))
        return 0;
    return g_modPlayer->PlayChannel(0, loop);
}

} // namespace

int PlayWaveData(const uint8_t* image, size_t size, int loop)
{
    if (!g_modPlayer)
        return 0;
    // The channel stops before its sample is replaced.
    g_modPlayer->StopChannel(0);
    if (!g_effectSample.LoadFromMemory(image, size))
        return 0;
    return PlayEffectSample(loop);
}

int PlayWaveResource(int resourceId, int loop)
{
    if (!g_modPlayer)
        return 0;
    g_modPlayer->StopChannel(0);
    if (!g_effectSample.LoadResource(resourceId))
        return 0;
    return PlayEffectSample(loop);
}

void StopEffectChannel()
{
    if (g_modPlayer)
        g_modPlayer->StopChannel(0);
}

// ---- CSoundManager ----------------------------------------------------------------------

CSoundManager::CSoundManager()
{
    StopAndDeletePlayer();
    g_modPlayer = new CModPlayer();
}

CSoundManager::~CSoundManager()
{
    StopAndDeletePlayer();
    FreeBuffers();
}

// Leaves null pointers, so it can be called again and LoadWaveResource refuses a freed buffer.
void CSoundManager::FreeBuffers()
{
    for (uint8_t** buffer : {&m_toolBuffer, &m_loopBuffer, &m_buffer505, &m_buffer504}) {
        delete[] *buffer;
        *buffer = nullptr;
    }
}

void CSoundManager::Init(CWnd* owner, const std::u16string& musicFolder)
{
    m_owner = owner;
    m_currentSound = m_toolSound = m_loopSound = -1;
    m_effectPlaying = m_loopActive = m_musicPlaying = 0;
    g_pendingLoopSound = -1;
    g_musicFolder = musicFolder;
    // Lengths become whole ticks and are at least 1: 1,485 ms gives 7 + 1 = 8.
    for (int i = 0; i < SOUND_ID_COUNT; ++i)
        g_soundLengths[i] = g_soundLengthsMs[i] / TICK_MS + 1;
    FreeBuffers();
    m_buffer505 = new uint8_t[BUFFER_505_SIZE]();
    LoadWaveResource(SOUND_ID_PRELOAD_505, m_buffer505, BUFFER_505_SIZE);
    m_toolBuffer = new uint8_t[TOOL_BUFFER_SIZE]();
    m_loopBuffer = new uint8_t[LOOP_BUFFER_SIZE]();
    m_buffer504 = new uint8_t[BUFFER_504_SIZE]();
    LoadWaveResource(SOUND_ID_PRELOAD_504, m_buffer504, BUFFER_504_SIZE);
    // Needs the loop buffer allocated and m_loopSound at -1; with an id already equal, the load
    // would be skipped.
    LoadLoopSound(SOUND_LOOP_BULLDOZER);
}

void CSoundManager::Shutdown()
{
    StopMusic();
    StopAll();
    FreeBuffers();
    m_toolSound = m_loopSound = -1;
    m_owner = nullptr;
}

int CSoundManager::LoadWaveResource(int id, uint8_t* buffer, size_t capacity)
{
    if (!buffer || id < SOUND_ID_FIRST || id >= SOUND_ID_FIRST + SOUND_ID_COUNT)
        return 0;
    EnsureEmbeddedResources();
    ResourceData resource = FindResourceData("WAVE", g_soundResourceIds[id - SOUND_ID_FIRST]);
    // A sound larger than its buffer is refused whole, never cut.
    if (!resource || resource.size > capacity)
        return 0;
    std::memcpy(buffer, resource.data, resource.size);
    // The whole buffer is later handed to PlayWaveData, so the tail of a longer earlier sound must
    // be cleared.
    std::memset(buffer + resource.size, 0, capacity - resource.size);
    return 1;
}

int CSoundManager::ChooseToolSound() const
{
    if (g_gameMode == GAME_MODE_TERRAIN)
        return g_terrainEditTool == TERRAIN_TOOL_TREE || g_terrainEditTool == TERRAIN_TOOL_FOREST ? 503 : 511;
    int group = g_currentToolGroup;
    int item = group >= 0 && group < TOOL_GROUPS ? g_toolItem[group] : 0;
    switch (group) {
    case TOOL_STREAM:
        return item == 0 ? 503 : 511;
    case TOOL_REDALERT:
        return item == 0 ? 506 : item == 1 ? 509 : 525;
    case TOOL_POWER:
        return item == 0 ? 514 : 500;
    case TOOL_WATER:
    case TOOL_PORT:
        return 500;
    case TOOL_BUILDINGS:
        return 513;
    case TOOL_ROADS:
        return item == 4 ? 521 : 500;
    case TOOL_RR:
        return item == 2 ? 524 : 500;
    case TOOL_RES:
    case TOOL_COMM:
    case TOOL_IND:
        return 503;
    case TOOL_EDU:
        return 523;
    case TOOL_EM:
        return item == 0 || item == 2 ? 506 : item == 1 ? 509 : 522;
    case TOOL_REC:
        return item == 2 ? 527 : 513;
    default:
        // Other groups keep the loaded sound, which LoadToolSound then takes as nothing to do.
        return m_toolSound;
    }
}

// The id changes only after a successful load. A refused load leaves the buffer untouched, so id
// and bytes still match.
int CSoundManager::LoadToolSound()
{
    int id = ChooseToolSound();
    if (id == m_toolSound)
        return 1;
    if (!LoadWaveResource(id, m_toolBuffer, TOOL_BUFFER_SIZE))
        return 0;
    m_toolSound = id;
    return 1;
}

int CSoundManager::LoadLoopSound(int id)
{
    if (id == m_loopSound)
        return 1;
    if (!LoadWaveResource(id, m_loopBuffer, LOOP_BUFFER_SIZE))
        return 0;
    m_loopSound = id;
    return 1;
}

void CSoundManager::PlayEffect(int id)
{
    if (!Host().SoundOn() || (!m_owner && id != SOUND_SIREN) || !IsPlayableSound(id))
        return;
    // The difference is the time already played: an 8-tick sound with 6 left has played 2 and is
    // not restarted; with 5 left it is.
    if (id == m_currentSound && TicksOf(id) - g_soundTicksLeft < MIN_RESTART_TICKS)
        return;
    // Remembers what a counted loop had left before this sound takes the channel; 0 stands for no
    // loop or one without end.
    g_loopTicksSaved = m_loopActive && m_currentSound == m_loopSound ? g_soundTicksLeft : 0;
    int played;
    if (id == SOUND_ID_PRELOAD_505)
        played = PlayWaveData(m_buffer505, BUFFER_505_SIZE, 0);
    else if (id == SOUND_ID_PRELOAD_504)
        played = PlayWaveData(m_buffer504, BUFFER_504_SIZE, 0);
    else if (id == m_toolSound)
        played = PlayWaveData(m_toolBuffer, TOOL_BUFFER_SIZE, 0);
    else if (id == m_loopSound)
        played = m_loopActive = PlayWaveData(m_loopBuffer, LOOP_BUFFER_SIZE, 1);
    else
        played = PlayWaveResource(g_soundResourceIds[id - SOUND_ID_FIRST], 0);
    m_effectPlaying = played;
    if (played) {
        m_currentSound = id;
        g_soundTicksLeft = m_loopActive && id == m_loopSound ? 0 : TicksOf(id);
    } else {
        OnEffectEnded();
    }
}

// Returns 0 just for sound off or a refused id; 1 does not prove that the sound started. Fewer
// than 1 repeats means no set end.
int CSoundManager::PlayLoop(int id, int repeats)
{
    if (!Host().SoundOn() || !IsPlayableSound(id))
        return 0;
    if (id == m_loopSound && m_loopActive && m_effectPlaying)
        return 1;
    // The siren is not interrupted by another loop: that one waits for it.
    if (m_loopActive && m_loopSound == SOUND_SIREN && m_currentSound == SOUND_SIREN && m_effectPlaying) {
        // A later request replaces the waiting one, and its repeat count is not kept.
        g_pendingLoopSound = id;
        return 1;
    }
    if (id != m_loopSound)
        LoadLoopSound(id);
    m_loopActive = 1;
    int ticks = repeats < 1 ? 0 : repeats * TicksOf(id);
    if (m_loopSound == id) {
        if (PlayWaveData(m_loopBuffer, LOOP_BUFFER_SIZE, 1)) {
            m_currentSound = id;
            m_effectPlaying = 1;
            g_soundTicksLeft = ticks;
        } else {
            m_loopActive = 0;
        }
    } else {
        // Reached when the loop buffer could not take the sound, for example because it is too
        // large; it then plays straight from its resource.
        m_effectPlaying = m_loopActive = PlayWaveResource(g_soundResourceIds[id - SOUND_ID_FIRST], 1);
        m_currentSound = id;
        g_soundTicksLeft = ticks;
    }
    return 1;
}

// Expects a pending id. Clearing m_loopSound makes PlayLoop load the buffer afresh.
void CSoundManager::PlayPendingLoop()
{
    int pending = g_pendingLoopSound;
    m_loopSound = -1;
    g_pendingLoopSound = -1;
    PlayLoop(pending, 0);
}

void CSoundManager::OnEffectEnded()
{
    // Cleared first, since PlayLoop would otherwise take the loop as still sounding and return
    // without restarting it.
    m_effectPlaying = 0;
    if (!m_loopActive) {
        g_soundTicksLeft = 0;
        m_currentSound = -1;
    } else if (m_currentSound != m_loopSound) {
        // A one-shot interrupted the loop: the loop resumes with what it had
        // left, or without end.
        if (g_loopTicksSaved) {
            int saved = g_loopTicksSaved;
            g_loopTicksSaved = 0;
            // The remaining time becomes whole passes: 10 ticks left of an 8-tick loop give 10 / 8
            // + 1 = 2.
            PlayLoop(m_loopSound, saved / TicksOf(m_loopSound) + 1);
        } else if (g_pendingLoopSound < 0) {
            PlayLoop(m_loopSound, 0);
        } else {
            PlayPendingLoop();
        }
    } else if (g_pendingLoopSound < 0) {
        // The loop's count is over; the channel goes on looping until a stop.
        g_soundTicksLeft = 0;
        m_currentSound = -1;
    } else {
        PlayPendingLoop();
    }
}

// If a one-shot has interrupted the loop, it plays on; clearing the flag just keeps the loop from
// resuming after it.
void CSoundManager::StopLoop(int id)
{
    if (id != m_loopSound)
        return;
    m_loopActive = 0;
    g_pendingLoopSound = -1;
    if (id == m_currentSound) {
        StopEffectChannel();
        m_effectPlaying = 0;
        m_currentSound = -1;
    }
}

void CSoundManager::StopAll()
{
    StopEffectChannel();
    // Loop and pending id are cleared before OnEffectEnded, which would otherwise start a loop
    // again.
    m_loopActive = 0;
    g_pendingLoopSound = -1;
    OnEffectEnded();
}

void CSoundManager::PlayMusic(int track)
{
    m_musicPlaying = 1;
    m_musicTrack = track;
    LoadMusicResource(track);
    StartMusicPlayback(track);
}

// Mutes instead of stopping the player, whose stream the effects still need.
void CSoundManager::StopMusic()
{
    m_musicPlaying = 0;
    MuteMusic();
}

bool CSoundManager::IsMusicPlaying() const
{
    if (!g_modPlayer || !m_musicPlaying)
        return false;
    // With the music option on, a track counts as playing for its time limit
    // (the module itself loops until it is replaced).
    if (Host().MusicOn())
        return GetTickCount() - g_musicStartTick <= uint32_t(g_musicTimeLimit) * 1000u;
    // With the music option off no time limit applies: the track counts as playing until
    // StopMusic.
    return true;
}
