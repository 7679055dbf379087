#pragma once
// WaveSample: one sound effect's samples, read from a WAVE image of 8-bit
// mono PCM and widened to the player's output rate, so that the mixer
// steps through it one byte per output sample. Every effect is taken as
// 11,025 samples per second, whatever its format block says.

#include <cstddef>
#include <cstdint>
#include <string>

// The rate the module player renders at.
constexpr int32_t g_outputSampleRate = 22050;
// The rate every effect is recorded at.
constexpr int32_t EFFECT_SOURCE_RATE = 11025;

// The parts of a WAVE image the game reads.
struct WaveImageView {
    const uint8_t* format = nullptr; // the "fmt " chunk's body
    uint32_t formatSize = 0;
    const uint8_t* samples = nullptr; // the "data" chunk's bytes present in the image
    uint32_t length = 0;
};
// Walks the chunks of a RIFF WAVE image for its format and data. False, with
// the reason in `error`, for an image shorter than its 44-byte header, one
// that is not RIFF WAVE, or one without a data chunk. A data chunk longer
// than the image gives only the bytes present.
bool ParseWaveImage(const uint8_t* image, size_t size, WaveImageView* view, std::string* error);

class WaveSample {
public:
    WaveSample() = default;
    ~WaveSample();
    WaveSample(const WaveSample&) = delete;
    WaveSample& operator=(const WaveSample&) = delete;

    // Loads "WAVE" resource `id`: 0 when it is missing or unreadable, else 1.
    int LoadResource(int id);
    // The same from an image in memory of `size` bytes; 0 for a NULL or bad
    // image (the previous samples are kept then). The samples are widened for
    // `outputRate`.
    int LoadFromMemory(const uint8_t* image, size_t size, int32_t outputRate = g_outputSampleRate);

    const uint8_t* Data() const { return m_data; }
    int32_t Length() const { return m_length; }
    void Clear();

    // The 18 bytes from the format block on (kept, never read).
    uint8_t m_format[18] = {};
    uint8_t* m_data = nullptr;
    int32_t m_length = 0;
};

// One of the player's 16 channels of effects, mixed over the music.
struct EffectChannel {
    const uint8_t* data = nullptr; // the sample's bytes (not owned)
    int32_t position = 0;          // next byte
    int32_t length = 0;
    uint8_t playing = 0;
    uint8_t loop = 0;
};
constexpr int EFFECT_CHANNELS = 16;
