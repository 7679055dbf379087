#pragma once
// Wave-out: one 8-bit mono 22,050 Hz stream. Buffers are prepared, written
// (queued) and unprepared; each finished buffer is reported to the callback
// with WOM_DONE on the device's own thread. Reset returns every queued
// buffer (reported done) and close ends the stream. Underneath is SDL audio,
// or a null device that plays silently in time (headless runs and machines
// without sound).

#include <cstdint>
#include <vector>

using MMRESULT = uint32_t;

constexpr MMRESULT MMSYSERR_NOERROR = 0;
constexpr MMRESULT MMSYSERR_ERROR = 1;
constexpr MMRESULT MMSYSERR_ALLOCATED = 4;
constexpr MMRESULT MMSYSERR_INVALHANDLE = 5;
constexpr MMRESULT MMSYSERR_NODRIVER = 6;
constexpr MMRESULT MMSYSERR_INVALPARAM = 11;
constexpr MMRESULT WAVERR_BADFORMAT = 32;
constexpr MMRESULT WAVERR_STILLPLAYING = 33;
constexpr MMRESULT WAVERR_UNPREPARED = 34;

constexpr uint32_t WAVE_MAPPER = 0xFFFFFFFFu;
constexpr uint16_t WAVE_FORMAT_PCM = 1;
constexpr uint32_t CALLBACK_NULL = 0x00000000;
constexpr uint32_t CALLBACK_FUNCTION = 0x00030000;

// Callback messages.
constexpr uint32_t WOM_OPEN = 0x3BB;
constexpr uint32_t WOM_CLOSE = 0x3BC;
constexpr uint32_t WOM_DONE = 0x3BD;

// Header flags.
constexpr uint32_t WHDR_DONE = 0x00000001;
constexpr uint32_t WHDR_PREPARED = 0x00000002;
constexpr uint32_t WHDR_INQUEUE = 0x00000010;

struct WAVEFORMATEX {
    uint16_t wFormatTag = WAVE_FORMAT_PCM;
    uint16_t nChannels = 1;
    uint32_t nSamplesPerSec = 22050;
    uint32_t nAvgBytesPerSec = 22050;
    uint16_t nBlockAlign = 1;
    uint16_t wBitsPerSample = 8;
    uint16_t cbSize = 0;
};

struct WAVEHDR {
    char* lpData = nullptr;
    uint32_t dwBufferLength = 0;
    uint32_t dwBytesRecorded = 0;
    uintptr_t dwUser = 0;
    uint32_t dwFlags = 0;
    uint32_t dwLoops = 0;
    WAVEHDR* lpNext = nullptr;
    uintptr_t reserved = 0;
};

struct WaveOutDevice;
using HWAVEOUT = WaveOutDevice*;
// (device, message, instance, parameter 1 = the WAVEHDR* for WOM_DONE, parameter 2)
using WaveOutProc = void (*)(HWAVEOUT, uint32_t, uintptr_t, uintptr_t, uintptr_t);

// Only PCM, 1 channel, 8 bits, 22,050 samples per second is accepted
// (WAVERR_BADFORMAT otherwise); one stream at a time (MMSYSERR_ALLOCATED).
MMRESULT waveOutOpen(HWAVEOUT* device, uint32_t deviceId, const WAVEFORMATEX* format, uintptr_t callback,
                     uintptr_t instance, uint32_t flags);
MMRESULT waveOutPrepareHeader(HWAVEOUT device, WAVEHDR* header, uint32_t size);
MMRESULT waveOutWrite(HWAVEOUT device, WAVEHDR* header, uint32_t size);
MMRESULT waveOutUnprepareHeader(HWAVEOUT device, WAVEHDR* header, uint32_t size);
// Stops the stream and reports every queued buffer done; returns once the
// callback has seen them (at once when called from the callback itself).
MMRESULT waveOutReset(HWAVEOUT device);
// WAVERR_STILLPLAYING while buffers are queued.
MMRESULT waveOutClose(HWAVEOUT device);

// Which device new streams play on.
enum class WaveOutKind { Null, Sdl };
void SetWaveOutKind(WaveOutKind kind);
WaveOutKind GetWaveOutKind();

// The null device's clock: buffers finish as the platform's tick count
// passes their play time, each reported (and its callback run) before the
// next plays. The window system calls this while it pumps. A device that
// cannot open SDL audio plays on the null device and says so once on stderr.
void ServiceWaveOut();

// What the null device played, for tests that listen to the game: every
// byte in play order, and the bytes that fell due while no buffer was
// queued (the stream ran dry).
struct WaveOutRecording {
    std::vector<uint8_t> bytes;
    uint64_t starvedBytes = 0;
    uint64_t longestStarvedRun = 0; // the most in one stretch
};
// Starts appending to `recording` (nullptr stops); it must outlive the use.
void RecordWaveOut(WaveOutRecording* recording);
