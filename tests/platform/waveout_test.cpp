// Wave-out on the null device: buffers finish as the virtual clock passes
// their play time and are reported on the device's own thread; reset
// returns every queued buffer.
#include "platform/core/tick.h"
#include "platform/waveout/waveout.h"

#include <gtest/gtest.h>

#include <condition_variable>
#include <cstdlib>
#include <string>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// The device calls back on its own thread while the test body runs on another, so the callback and
// the test share this record under one mutex. The callback appends to it and signals; the test
// advances the clock, services the device, then waits here until enough buffers have come back.
struct Reports {
    std::mutex mutex;
    std::condition_variable changed;
    std::vector<WAVEHDR*> done;
    std::vector<uint32_t> messages;
    std::thread::id thread;
    // Waits for the device thread's reports (not for time to pass).
    void WaitFor(size_t count)
    {
        // The predicate is checked before sleeping, so reports that arrived before the call count
        // too. There is no timeout: a buffer that never comes back hangs the test instead of
        // failing it.
        std::unique_lock lock(mutex);
        changed.wait(lock, [&] { return done.size() >= count; });
    }
};

void Callback(HWAVEOUT, uint32_t message, uintptr_t instance, uintptr_t header, uintptr_t)
{
    // The instance value is the address of the fixture's Reports, handed over in waveOutOpen. Open
    // and close messages go into the message list too, but only WOM_DONE carries a header to keep.
    auto* reports = reinterpret_cast<Reports*>(instance);
    std::lock_guard lock(reports->mutex);
    reports->messages.push_back(message);
    reports->thread = std::this_thread::get_id();
    if (message == WOM_DONE)
        reports->done.push_back(reinterpret_cast<WAVEHDR*>(header));
    reports->changed.notify_all();
}

class WaveOut : public ::testing::Test {
protected:
    void SetUp() override
    {
        UseVirtualClock(true, 5000);
        SetWaveOutKind(WaveOutKind::Null);
        ASSERT_EQ(waveOutOpen(&m_device, WAVE_MAPPER, &m_format, reinterpret_cast<uintptr_t>(&Callback),
                              reinterpret_cast<uintptr_t>(&m_reports), CALLBACK_FUNCTION),
                  MMSYSERR_NOERROR);
        // Both headers point at the same samples, so the tests tell buffers apart by header
        // address, not by data.
        for (auto& h : m_headers) {
            h.lpData = m_buffer.data();
            h.dwBufferLength = 2756;   // an eighth of a second
            ASSERT_EQ(waveOutPrepareHeader(m_device, &h, sizeof h), MMSYSERR_NOERROR);
        }
    }
    void TearDown() override
    {
        // A test that has closed the device itself sets the handle to null to skip this. Reset
        // comes first because closing with buffers still queued fails with WAVERR_STILLPLAYING.
        if (m_device) {
            waveOutReset(m_device);
            EXPECT_EQ(waveOutClose(m_device), MMSYSERR_NOERROR);
        }
        UseVirtualClock(true, 0);
    }

    WAVEFORMATEX m_format;
    HWAVEOUT m_device = nullptr;
    Reports m_reports;
    std::vector<char> m_buffer = std::vector<char>(2756, char(128));
    WAVEHDR m_headers[2];
};

TEST_F(WaveOut, BuffersFinishInOrderAsTheirPlayTimePassesOnTheDeviceThread)
{
    ASSERT_EQ(waveOutWrite(m_device, &m_headers[0], sizeof(WAVEHDR)), MMSYSERR_NOERROR);
    ASSERT_EQ(waveOutWrite(m_device, &m_headers[1], sizeof(WAVEHDR)), MMSYSERR_NOERROR);
    // The buffers play back to back, 125 ms each: at 100 ms neither is over, at 130 ms the first
    // is, and at 255 ms the second, which ended at 250 ms.
    AdvanceVirtualClock(100);
    ServiceWaveOut();
    EXPECT_TRUE(m_headers[0].dwFlags & WHDR_INQUEUE);   // 100 ms of 125 played
    AdvanceVirtualClock(30);
    ServiceWaveOut();
    m_reports.WaitFor(1);
    AdvanceVirtualClock(125);
    ServiceWaveOut();
    m_reports.WaitFor(2);
    EXPECT_EQ(m_reports.done[0], &m_headers[0]);
    EXPECT_EQ(m_reports.done[1], &m_headers[1]);
    EXPECT_TRUE(m_headers[1].dwFlags & WHDR_DONE);
    EXPECT_NE(m_reports.thread, std::this_thread::get_id());
    EXPECT_EQ(waveOutUnprepareHeader(m_device, &m_headers[0], sizeof(WAVEHDR)), MMSYSERR_NOERROR);
}

TEST_F(WaveOut, ResetReturnsEveryQueuedBufferAndCloseThenSucceeds)
{
    waveOutWrite(m_device, &m_headers[0], sizeof(WAVEHDR));
    waveOutWrite(m_device, &m_headers[1], sizeof(WAVEHDR));
    EXPECT_EQ(waveOutClose(m_device), WAVERR_STILLPLAYING);
    EXPECT_EQ(waveOutUnprepareHeader(m_device, &m_headers[0], sizeof(WAVEHDR)), WAVERR_STILLPLAYING);
    ASSERT_EQ(waveOutReset(m_device), MMSYSERR_NOERROR);
    // Reset returns once the callback has seen both.
    {
        // The lock is confined to this block because Callback takes the same mutex for the
        // WOM_CLOSE that waveOutClose brings.
        std::lock_guard lock(m_reports.mutex);
        EXPECT_EQ(m_reports.done.size(), 2u);
    }
    EXPECT_EQ(waveOutClose(m_device), MMSYSERR_NOERROR);
    m_device = nullptr;
    std::lock_guard lock(m_reports.mutex);
    EXPECT_EQ(m_reports.messages.front(), WOM_OPEN);
    EXPECT_EQ(m_reports.messages.back(), WOM_CLOSE);
}

TEST_F(WaveOut, RefusesOtherFormatsASecondStreamAndUnpreparedBuffers)
{
    HWAVEOUT second = nullptr;
    EXPECT_EQ(waveOutOpen(&second, WAVE_MAPPER, &m_format, 0, 0, CALLBACK_NULL), MMSYSERR_ALLOCATED);
    WAVEFORMATEX stereo = m_format;
    stereo.nChannels = 2;
    // The first stream is still open here, yet the answer is the format error: a bad format is
    // reported ahead of a device in use.
    EXPECT_EQ(waveOutOpen(&second, WAVE_MAPPER, &stereo, 0, 0, CALLBACK_NULL), WAVERR_BADFORMAT);
    WAVEHDR raw;
    raw.lpData = m_buffer.data();
    raw.dwBufferLength = 10;
    EXPECT_EQ(waveOutWrite(m_device, &raw, sizeof raw), WAVERR_UNPREPARED);
}

TEST_F(WaveOut, BufferRefilledFromTheCallbackKeepsTheStreamGoing)
{
    // The callback writes the buffer again, as a player renders the next one.
    struct Refill {
        HWAVEOUT device;
        WAVEHDR* header;
        int left;
        Reports reports;
    };
    // Static, so that the lambda can reach it without a capture; only a captureless lambda
    // converts to the plain function pointer the device takes.
    static Refill refill;
    refill.header = &m_headers[0];
    refill.left = 2;
    // The fixture's stream has to go first, as a second open would be refused with
    // MMSYSERR_ALLOCATED.
    waveOutReset(m_device);
    waveOutClose(m_device);
    m_device = nullptr;
    auto cb = [](HWAVEOUT device, uint32_t message, uintptr_t, uintptr_t header, uintptr_t) {
        if (message != WOM_DONE)
            return;
        std::lock_guard lock(refill.reports.mutex);
        refill.reports.done.push_back(reinterpret_cast<WAVEHDR*>(header));
        // With left at 2, the first and second completions write the buffer again and the third
        // does not, giving three plays in all.
        if (refill.left-- > 0)
            waveOutWrite(device, reinterpret_cast<WAVEHDR*>(header), sizeof(WAVEHDR));
        refill.reports.changed.notify_all();
    };
    ASSERT_EQ(waveOutOpen(&refill.device, WAVE_MAPPER, &m_format, reinterpret_cast<uintptr_t>(+cb), 0,
                          CALLBACK_FUNCTION),
              MMSYSERR_NOERROR);
    waveOutPrepareHeader(refill.device, refill.header, sizeof(WAVEHDR));
    waveOutWrite(refill.device, refill.header, sizeof(WAVEHDR));
    for (size_t played = 1; played <= 3; ++played) {
        AdvanceVirtualClock(125);
        ServiceWaveOut();
        // The callback rewrites the buffer before it releases the mutex, so once this wait returns
        // the next play is already queued and the clock can move on.
        refill.reports.WaitFor(played);
    }
    EXPECT_EQ(refill.reports.done.size(), 3u);
    waveOutReset(refill.device);
    EXPECT_EQ(waveOutClose(refill.device), MMSYSERR_NOERROR);
}

} // namespace

namespace {

TEST(WaveOutWithoutADevice, PlaysSilentlyOnTheNullDeviceAndSaysSoOnce)
{
    // No such SDL driver: the stream opens on the null device and the
    // player is told once why there is no sound.
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    SetWaveOutKind(WaveOutKind::Sdl);
    WAVEFORMATEX format;
    testing::internal::CaptureStderr();
    for (int i = 0; i < 2; ++i) {
        HWAVEOUT device = nullptr;
        ASSERT_EQ(waveOutOpen(&device, WAVE_MAPPER, &format, 0, 0, CALLBACK_NULL), MMSYSERR_NOERROR);
        EXPECT_EQ(waveOutClose(device), MMSYSERR_NOERROR);
    }
    std::string said = testing::internal::GetCapturedStderr();
    SetWaveOutKind(WaveOutKind::Null);
    unsetenv("SDL_AUDIODRIVER");
    EXPECT_NE(said.find("no sound device"), std::string::npos) << said;
    // The first and last match coincide only if the text occurs once. The check above is needed as
    // well, since both searches also agree when the text is absent.
    EXPECT_EQ(said.find("no sound device"), said.rfind("no sound device")) << said;
}

} // namespace
