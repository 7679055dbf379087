#pragma once
// CModPlayer: reads a four-, six- or eight-channel tracker module into its
// samples, order list and patterns, plays it through the wave-out stream in
// buffers of an eighth of a second, and mixes its 16 effect channels over
// the music. The stream's callback renders each next buffer on the device's
// thread; everything it reads is guarded by the player's lock, which the
// game's thread takes only for a channel or volume change.

#include "audio/wave_sample.h"
#include "platform/waveout/waveout.h"

#include <atomic>
#include <bitset>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

constexpr int MOD_ROWS = 64;
constexpr int MOD_ORDERS = 128;
constexpr int MOD_PERIOD_COUNT = 296;
// 22,050 / 8: an eighth of a second.
constexpr int MOD_BUFFER_SAMPLES = 2756;

// Periods by eighth of a semitone, 907 down to 108; entry 8 is 856.
extern const int32_t g_modPeriodTable[MOD_PERIOD_COUNT];
// Half a sine wave in 32 steps (the wave sign gives the other half).
extern const uint8_t g_modSineTable[32];

// The note index of a period, in eighths of a semitone with 8 for period
// 856: the nearest index (periods up to 913 give the lowest, 0); -1 (no
// note) for period 0 and for periods of 914 and more.
int32_t PeriodToNoteIndex(int32_t period);

struct ModSample {
    std::string name;
    int32_t length = 0;    // bytes
    int32_t finetune = 0;  // -8..7 eighths of a semitone
    int32_t volume = 0;    // 0-64
    int32_t loopStart = 0; // bytes
    int32_t loopLength = 0;
    int32_t loopEnd = 0;   // loop start + loop length, not beyond the length
    std::vector<int8_t> data;
};

struct ModNote {
    uint8_t sample = 0;  // 0 = none
    int16_t note = -1;   // note index, -1 = none
    uint8_t effect = 0;  // 0-15
    uint8_t param = 0;
};

struct ModChannelState {
    int32_t sample = 0;
    int32_t position = 0; // 22.10 fixed point: 1,024 per sample byte
    int32_t note = 0;
    int32_t period = 0;
    float frequency = 0;
    int32_t volume = 0;
    int32_t currentVolume = 0; // what the mixer uses (tremolo changes it)
    int32_t portaTarget = 0;
    int32_t portaSpeed = 0;
    int32_t vibratoSpeed = 0;
    int32_t vibratoDepth = 0;
    int32_t tremoloSpeed = 0;
    int32_t tremoloDepth = 0;
    int32_t pan = 0;
    int32_t wavePosition = 0;
    int32_t waveSign = 0;
};

// How a module's bytes read (for the CLI's and the tools' messages).
enum class ModLoadResult { Loaded, Missing, TooShort };

class CModPlayer {
public:
    // A player without music (it still mixes effects); master volume 64.
    CModPlayer();
    // The "MOD" resource `id`; none for id 0 or a missing resource.
    explicit CModPlayer(int resourceId);
    // A module file; none when it cannot be read.
    explicit CModPlayer(const std::string& path);
    // A module image in memory.
    CModPlayer(const uint8_t* bytes, size_t size);
    virtual ~CModPlayer();
    CModPlayer(const CModPlayer&) = delete;
    CModPlayer& operator=(const CModPlayer&) = delete;

    // Opens the stream and queues the first two buffers: 1 when it runs.
    int Start();
    // Ends the stream: no callback runs on the player once this returns.
    void Stop();
    // Renders and queues one buffer; 0 when the device refuses it.
    int RenderBuffer();
    // Rebuilds the volume table for master volume 0-64 (0 silences the
    // music; effects are never scaled).
    void SetMusicVolume(int master);

    // Effect channels 0-15; each returns 0 for a channel above 15 (or
    // without data, where said).
    int SetChannelSample(const WaveSample& sample, int channel);
    // Starts the channel from `position` (0: its start).
    int PlayChannel(int channel, int loop, int32_t position = 0);
    int StopChannel(int channel);

    // Renders `count` output samples of music and effects as the stream does,
    // without a device. With the one-pass stop set, rendering ends at the row
    // tick that would play an (order, row) already played; returns the
    // samples written.
    int Render(uint8_t* out, int count);
    void SetStopAtRepeat(bool on) { m_stopAtRepeat = on; }
    bool PassEnded() const { return m_passEnded; }
    // The song's start state (Start does it too): speed 6, tempo 125,
    // position 0, every channel zeroed, no row played yet.
    void ResetSong();

    bool IsLoaded() const { return m_loaded != 0; }
    bool IsPlaying() const { return m_playing.load() != 0; }
    ModLoadResult LoadResult() const { return m_loadResult; }
    int ChannelCount() const { return m_channelCount; }
    int SampleCount() const { return m_sampleCount; }
    int SongLength() const { return m_songLength; }
    int PatternCount() const { return int(m_patterns.size() / (MOD_ROWS * size_t(m_channelCount))); }
    int MasterVolume() const { return m_masterVolume; }
    const std::string& Title() const { return m_title; }
    const ModSample& Sample(int number) const { return m_samples[size_t(number)]; }
    const ModNote& Note(int pattern, int row, int channel) const;
    int32_t Order(int position) const { return m_orders[size_t(position)]; }
    int32_t VolumeTableEntry(int volume, int byte) const { return m_volumeTable[volume][byte]; }
    // Song state between ticks (tests).
    const ModChannelState& Channel(int channel) const { return m_channels[size_t(channel)]; }
    const EffectChannel& Effect(int channel) const { return m_effects[size_t(channel)]; }
    int Speed() const { return m_speed; }
    int Tempo() const { return m_tempo; }
    int OrderPosition() const { return m_orderPosition; }
    int Row() const { return m_row; }
    // Output samples of one tick at the current tempo.
    int SamplesPerTick() const;

    // The device's callback.
    static void WaveOutCallback(HWAVEOUT device, uint32_t message, uintptr_t instance, uintptr_t header, uintptr_t);

private:
    void Parse(const uint8_t* bytes, size_t size);
    int RenderLocked(uint8_t* out, int count);
    int RenderMusic(int32_t* accumulator, int count);
    void ProcessRow();
    void ProcessTickEffects();
    void MixChannels(int32_t* accumulator, int count);
    void SlideVolume(ModChannelState& c, int delta);
    void DoTonePortamento(ModChannelState& c);
    void DoVibrato(ModChannelState& c);
    void DoTremolo(ModChannelState& c);
    void AdvanceWave(ModChannelState& c, int speed);
    int32_t LookUpPeriod(int32_t index) const;
    int32_t SampleFinetune(int32_t sample) const;

    int32_t m_volumeTable[65][256] = {};
    EffectChannel m_effects[EFFECT_CHANNELS];
    std::string m_title;
    int32_t m_songLength = 0;
    int32_t m_orders[MOD_ORDERS] = {};
    std::vector<ModNote> m_patterns; // pattern, row, channel
    std::vector<ModSample> m_samples; // 1..count; 0 stays empty
    int32_t m_sampleCount = 0;
    HWAVEOUT m_device = nullptr;
    std::vector<ModChannelState> m_channels;
    int32_t m_speed = 6;
    int32_t m_orderPosition = 0;
    int32_t m_row = 0;
    int32_t m_tickCounter = 0;
    int32_t m_tempo = 125;
    int32_t m_samplesLeftInTick = 0;
    int32_t m_channelCount = 4;
    const ModNote* m_currentRow = nullptr;
    std::atomic<int32_t> m_playing{0};
    int32_t m_loaded = 0;
    int32_t m_masterVolume = 64;
    ModLoadResult m_loadResult = ModLoadResult::Missing;

    std::mutex m_lock;
    std::vector<int32_t> m_accumulator;
    std::bitset<MOD_ORDERS * MOD_ROWS> m_played;
    bool m_stopAtRepeat = false;
    bool m_passEnded = false;
};
