#include "platform/waveout/waveout.h"

#include "platform/core/tick.h"

#include <SDL.h>

#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <deque>
#include <mutex>
#include <thread>

constexpr uint32_t OUTPUT_RATE = 22050;

struct WaveOutDevice {
    WaveOutProc callback = nullptr;
    uintptr_t instance = 0;
    WaveOutKind kind = WaveOutKind::Null;

    std::mutex mutex;
    std::condition_variable changed;
    std::deque<WAVEHDR*> queue;   // written and still playing, in order
    std::deque<WAVEHDR*> done;    // finished, not yet reported
    int reporting = 0;            // reports being delivered right now
    size_t playOffset = 0;        // bytes of queue.front() already played
    bool stopping = false;
    std::thread thread;
    std::thread::id threadId;

    // Null device clock.
    uint32_t lastTick = 0;
    uint64_t carry = 0;


    // Moves the played bytes forward; called with the mutex held.
    void Consume(size_t bytes)
    {
        while (bytes > 0 && !queue.empty()) {
            WAVEHDR* h = queue.front();
            size_t left = h->dwBufferLength - playOffset;
            size_t take = std::min(left, bytes);
            playOffset += take;
            bytes -= take;
            if (playOffset >= h->dwBufferLength) {
                queue.pop_front();
                done.push_back(h);
                playOffset = 0;
            }
        }
    }

    void Run()
    {
        threadId = std::this_thread::get_id();
        if (callback)
            callback(this, WOM_OPEN, instance, 0, 0);
        std::unique_lock lock(mutex);
        for (;;) {
            changed.wait(lock, [&] { return stopping || !done.empty(); });
            if (done.empty() && stopping)
                break;
            WAVEHDR* h = done.front();
            done.pop_front();
            h->dwFlags = (h->dwFlags & ~WHDR_INQUEUE) | WHDR_DONE;
            ++reporting;
            lock.unlock();
            if (callback)
                callback(this, WOM_DONE, instance, reinterpret_cast<uintptr_t>(h), 0);
            lock.lock();
            --reporting;
            changed.notify_all();
        }
        lock.unlock();
        if (callback)
            callback(this, WOM_CLOSE, instance, 0, 0);
    }
};

namespace {

std::mutex g_openMutex;
WaveOutDevice* g_open = nullptr;
WaveOutKind g_kind = WaveOutKind::Null;
WaveOutRecording* g_recording = nullptr;
bool g_silenceReported = false;

// Without a sound device the game plays on silently; the player hears why once.
void ReportNoSoundDevice()
{
    if (g_silenceReported)
        return;
    g_silenceReported = true;
    std::fprintf(stderr, "tarvale: no sound device (%s); the game runs without sound\n", SDL_GetError());
}

// The SDL device stays open from its first stream to the end of the
// program, playing whichever stream is open (silence between them), so that
// a change of stream (a new music track) neither reopens the sound device
// nor leaves a gap longer than the few milliseconds of the change.
std::mutex g_sdlMutex;
SDL_AudioDeviceID g_sdlDevice = 0;
WaveOutDevice* g_sdlStream = nullptr;

void SdlAudioCallback(void*, Uint8* stream, int length)
{
    std::lock_guard sdlLock(g_sdlMutex);
    int written = 0;
    if (WaveOutDevice* device = g_sdlStream) {
        std::lock_guard lock(device->mutex);
        while (written < length && !device->queue.empty()) {
            WAVEHDR* h = device->queue.front();
            size_t left = h->dwBufferLength - device->playOffset;
            size_t take = std::min(left, size_t(length - written));
            std::memcpy(stream + written, h->lpData + device->playOffset, take);
            written += int(take);
            device->Consume(take);
        }
        if (!device->done.empty())
            device->changed.notify_all();
    }
    if (written < length)
        std::memset(stream + written, 128, size_t(length - written));
}

bool OpenSdl(WaveOutDevice* device)
{
    std::lock_guard sdlLock(g_sdlMutex);
    if (!(SDL_WasInit(SDL_INIT_AUDIO) & SDL_INIT_AUDIO)) {
        g_sdlDevice = 0;
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0)
            return false;
    }
    if (!g_sdlDevice) {
        SDL_AudioSpec want{};
        want.freq = int(OUTPUT_RATE);
        want.format = AUDIO_U8;
        want.channels = 1;
        want.samples = 512;
        want.callback = SdlAudioCallback;
        SDL_AudioSpec have{};
        g_sdlDevice = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
        if (!g_sdlDevice)
            return false;
        SDL_PauseAudioDevice(g_sdlDevice, 0);
    }
    g_sdlStream = device;
    return true;
}

// The SDL device no longer plays this stream; once this returns no callback
// touches it.
void DetachSdl(WaveOutDevice* device)
{
    std::lock_guard sdlLock(g_sdlMutex);
    if (g_sdlStream == device)
        g_sdlStream = nullptr;
}

} // namespace

void SetWaveOutKind(WaveOutKind kind)
{
    g_kind = kind;
}

WaveOutKind GetWaveOutKind()
{
    return g_kind;
}

MMRESULT waveOutOpen(HWAVEOUT* out, uint32_t, const WAVEFORMATEX* format, uintptr_t callback, uintptr_t instance,
                     uint32_t flags)
{
    if (!out || !format)
        return MMSYSERR_INVALPARAM;
    if (format->wFormatTag != WAVE_FORMAT_PCM || format->nChannels != 1 || format->wBitsPerSample != 8 ||
        format->nSamplesPerSec != OUTPUT_RATE)
        return WAVERR_BADFORMAT;
    std::lock_guard openLock(g_openMutex);
    if (g_open)
        return MMSYSERR_ALLOCATED;
    auto* device = new WaveOutDevice;
    if ((flags & CALLBACK_FUNCTION) == CALLBACK_FUNCTION)
        device->callback = reinterpret_cast<WaveOutProc>(callback);
    device->instance = instance;
    device->kind = g_kind;
    device->lastTick = GetTickCount();
    if (device->kind == WaveOutKind::Sdl && !OpenSdl(device)) {
        ReportNoSoundDevice();
        device->kind = WaveOutKind::Null;
    }
    device->thread = std::thread([device] { device->Run(); });
    g_open = device;
    *out = device;
    return MMSYSERR_NOERROR;
}

MMRESULT waveOutPrepareHeader(HWAVEOUT device, WAVEHDR* header, uint32_t)
{
    if (!device)
        return MMSYSERR_INVALHANDLE;
    if (!header || !header->lpData)
        return MMSYSERR_INVALPARAM;
    std::lock_guard lock(device->mutex);
    header->dwFlags = (header->dwFlags & ~WHDR_DONE) | WHDR_PREPARED;
    return MMSYSERR_NOERROR;
}

MMRESULT waveOutWrite(HWAVEOUT device, WAVEHDR* header, uint32_t)
{
    if (!device)
        return MMSYSERR_INVALHANDLE;
    if (!header)
        return MMSYSERR_INVALPARAM;
    std::lock_guard lock(device->mutex);
    if (!(header->dwFlags & WHDR_PREPARED))
        return WAVERR_UNPREPARED;
    if (header->dwFlags & WHDR_INQUEUE)
        return WAVERR_STILLPLAYING;
    if (device->stopping)
        return MMSYSERR_ERROR;
    header->dwFlags = (header->dwFlags & ~WHDR_DONE) | WHDR_INQUEUE;
    // A stream that ran dry starts again from the null device's last look at
    // the clock (the clock is only read on the main thread).
    device->queue.push_back(header);
    return MMSYSERR_NOERROR;
}

MMRESULT waveOutUnprepareHeader(HWAVEOUT device, WAVEHDR* header, uint32_t)
{
    if (!device)
        return MMSYSERR_INVALHANDLE;
    if (!header)
        return MMSYSERR_INVALPARAM;
    std::lock_guard lock(device->mutex);
    if (header->dwFlags & WHDR_INQUEUE)
        return WAVERR_STILLPLAYING;
    header->dwFlags &= ~WHDR_PREPARED;
    return MMSYSERR_NOERROR;
}

MMRESULT waveOutReset(HWAVEOUT device)
{
    if (!device)
        return MMSYSERR_INVALHANDLE;
    std::unique_lock lock(device->mutex);
    bool fromCallback = std::this_thread::get_id() == device->threadId;
    // A callback that was already running may queue one more buffer while
    // the first ones are returned: those are returned too, so that the
    // stream is empty (and can be closed) when this returns.
    do {
        while (!device->queue.empty()) {
            device->done.push_back(device->queue.front());
            device->queue.pop_front();
        }
        device->playOffset = 0;
        device->changed.notify_all();
        if (fromCallback)
            break;
        device->changed.wait(lock, [&] { return device->done.empty() && device->reporting == 0; });
    } while (!device->queue.empty());
    return MMSYSERR_NOERROR;
}

MMRESULT waveOutClose(HWAVEOUT device)
{
    if (!device)
        return MMSYSERR_INVALHANDLE;
    {
        std::lock_guard lock(device->mutex);
        if (!device->queue.empty())
            return WAVERR_STILLPLAYING;
    }
    if (device->kind == WaveOutKind::Sdl)
        DetachSdl(device);
    {
        std::lock_guard lock(device->mutex);
        device->stopping = true;
        device->changed.notify_all();
    }
    {
        std::lock_guard openLock(g_openMutex);
        if (g_open == device)
            g_open = nullptr;
    }
    if (std::this_thread::get_id() == device->threadId) {
        // Closed from its own callback: the thread ends after this report.
        device->thread.detach();
        return MMSYSERR_NOERROR;
    }
    device->thread.join();
    delete device;
    return MMSYSERR_NOERROR;
}

void RecordWaveOut(WaveOutRecording* recording)
{
    std::lock_guard openLock(g_openMutex);
    g_recording = recording;
}

void ServiceWaveOut()
{
    std::lock_guard openLock(g_openMutex);
    WaveOutDevice* device = g_open;
    if (!device || device->kind != WaveOutKind::Null)
        return;
    std::unique_lock lock(device->mutex);
    uint32_t now = GetTickCount();
    if (device->queue.empty()) {
        device->lastTick = now;
        device->carry = 0;
        return;
    }
    uint64_t budget = uint64_t(now - device->lastTick) * OUTPUT_RATE + device->carry;
    device->lastTick = now;
    device->carry = budget % 1000;
    size_t due = size_t(budget / 1000);
    // The due bytes play buffer by buffer; each finished buffer is reported
    // and its callback has run (queuing the next one) before the clock goes
    // on, so the null device's stream is the same on every run, as a real
    // device's is when its client keeps up.
    while (due > 0) {
        if (device->queue.empty()) {
            if (g_recording) {
                g_recording->starvedBytes += due;
                g_recording->longestStarvedRun = std::max<uint64_t>(g_recording->longestStarvedRun, due);
            }
            break;
        }
        WAVEHDR* h = device->queue.front();
        size_t take = std::min(due, size_t(h->dwBufferLength - device->playOffset));
        if (g_recording) {
            const auto* bytes = reinterpret_cast<const uint8_t*>(h->lpData) + device->playOffset;
            g_recording->bytes.insert(g_recording->bytes.end(), bytes, bytes + take);
        }
        device->Consume(take);
        due -= take;
        if (!device->done.empty()) {
            device->changed.notify_all();
            device->changed.wait(lock, [&] { return device->done.empty() && device->reporting == 0; });
        }
    }
}
