#pragma once
// CSoundManager: the game's numbered sound effects (500-529) on effect
// channel 0 of the one module player, the preload buffers of the tool sound,
// the loop sound and two frequent effects, the loop sound that a one-shot
// interrupts and that resumes after it, and the music tracks with their time
// limits. The end of an effect is counted in 200 ms frame ticks, not read
// from the stream.

#include "audio/mod_player.h"
#include "audio/wave_sample.h"

#include <cstdint>
#include <string>

class CWnd;

#include "audio/sound_ids.h"

extern CModPlayer* g_modPlayer;
extern WaveSample g_effectSample;
// Frame ticks until the sounding effect is over; 0 = no count (an endless
// loop or nothing).
extern int32_t g_soundTicksLeft;
extern int32_t g_loopTicksSaved;
extern int32_t g_pendingLoopSound;
// Lengths of sounds 500-530 in milliseconds, made ticks (ms / 200 + 1) by
// CSoundManager::Init.
extern int32_t g_soundLengths[SOUND_ID_COUNT];
extern uint32_t g_musicStartTick;
extern int32_t g_musicTimeLimit;
extern std::u16string g_musicFolder;
extern int32_t g_musicRotation;

// A track's time limit in seconds.
int32_t MusicTimeLimit(int track);
// The order PlayMusicIfIdle picks from at random, and the rotation.
extern const int32_t g_musicRandomOrder[MUSIC_TRACKS];
extern const int32_t g_musicRotationOrder[3];
// The track that starts when no music plays: the next of the rotation
// (g_musicRotation) when rotate is set, else one of the random order picked
// with the C library's random function, which the simulation shares.
int IdleMusicTrack(bool rotate);
// The track of disaster mode.
constexpr int MUSIC_DISASTER = 203;

class CSoundManager {
public:
    // Makes the initial player: no music, never started.
    CSoundManager();
    // Stops and deletes the player.
    ~CSoundManager();
    CSoundManager(const CSoundManager&) = delete;
    CSoundManager& operator=(const CSoundManager&) = delete;

    // The main frame's creation: the state, the lengths in ticks, the preload
    // buffers with sounds 505, 504 and the bulldozer loop.
    void Init(CWnd* owner, const std::u16string& musicFolder = u".\\sounds");
    void Shutdown();
    void PlayEffect(int id);
    int PlayLoop(int id, int repeats);
    void StopLoop(int id);
    void StopAll();
    void OnEffectEnded();
    int ChooseToolSound() const;
    int LoadToolSound();
    int LoadLoopSound(int id);
    // Copies the whole "WAVE" resource of sound `id` into `buffer` of
    // `capacity` bytes; FALSE without a buffer, for a missing resource or
    // one larger than the buffer.
    int LoadWaveResource(int id, uint8_t* buffer, size_t capacity);
    void PlayMusic(int track);
    void StopMusic();
    bool IsMusicPlaying() const;
    bool IsEffectPlaying() const { return m_effectPlaying != 0; }

    // State, in the order the game keeps it.
    CWnd* m_owner = nullptr;
    int32_t m_effectPlaying = 0;
    int32_t m_currentSound = -1;
    uint8_t* m_toolBuffer = nullptr;
    int32_t m_toolSound = -1;
    uint8_t* m_loopBuffer = nullptr;
    int32_t m_loopActive = 0;
    int32_t m_loopSound = -1;
    uint8_t* m_buffer505 = nullptr;
    uint8_t* m_buffer504 = nullptr;
    int32_t m_musicPlaying = 0;
    int32_t m_musicTrack = 0; // the track started last

private:
    int TicksOf(int id) const { return g_soundLengths[id - SOUND_ID_FIRST]; }
    void PlayPendingLoop();
    void FreeBuffers();
};

// Player glue.
void StopAndDeletePlayer();
void LoadMusicResource(int track);
void StartMusicPlayback(int track);
void MuteMusic();
int PlayWaveData(const uint8_t* image, size_t size, int loop);
int PlayWaveResource(int resourceId, int loop);
void StopEffectChannel();
