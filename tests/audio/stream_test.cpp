// The stream under load: the game's thread starts and stops tracks and
// effects while the device's thread finishes buffers and the callback
// renders the next ones on a third. Run under the sanitizers, a use after
// free or a race on the player shows; the stream itself never runs dry for
// longer than a buffer.
#include "audio/sound_manager.h"

#include "platform/core/tick.h"
#include "platform/waveout/waveout.h"
#include "tests/support/fake_host.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

namespace {

TEST(SoundStream, TracksAndEffectsChangeWhileTheCallbackRendersWithoutARaceOrAGap)
{
    UseVirtualClock(true, 0);
    SetWaveOutKind(WaveOutKind::Null);
    FakeHost host;
    host.SetSoundOn(1);
    host.SetMusicOn(1);
    SetHost(&host);
    WaveOutRecording heard;
    RecordWaveOut(&heard);
    int frame = 0;
    {
        CSoundManager sound;
        sound.Init(reinterpret_cast<CWnd*>(&frame));
        // The device's clock: 3 ms at a time, as fast as it goes.
        std::atomic<bool> stop{false};
        std::atomic<int> serviced{0};
        std::thread device([&] {
            while (!stop.load()) {
                AdvanceVirtualClock(3);
                ServiceWaveOut();
                serviced.fetch_add(1);
                std::this_thread::yield();
            }
        });
        for (int i = 0; i < 240; ++i) {
            switch (i % 8) {
            case 0: sound.PlayMusic(196 + (i / 8) % 10); break;
            case 1: sound.PlayEffect(500 + i % 30); break;
            case 2: sound.PlayLoop(508, 0); break;
            case 3: sound.PlayEffect(505); break;
            case 4: sound.PlayLoop(520, 2); break;
            case 5: sound.StopMusic(); break;
            case 6: sound.StopAll(); break;
            default: sound.OnEffectEnded(); break;
            }
            // Let the device play a few buffers' worth now and then.
            int target = serviced.load() + (i % 8 == 0 ? 60 : 4);
            while (serviced.load() < target)
                std::this_thread::yield();
        }
        stop.store(true);
        device.join();
        sound.Shutdown();
    }
    RecordWaveOut(nullptr);
    SetHost(nullptr);
    EXPECT_GT(heard.bytes.size(), size_t(22050));
    EXPECT_LE(heard.longestStarvedRun, uint64_t(MOD_BUFFER_SAMPLES));
    size_t loud = 0;
    for (uint8_t b : heard.bytes)
        loud += std::abs(int(b) - 128) > 6;
    EXPECT_GT(loud, size_t(5000));
}

} // namespace
