// The instruments, synthesised as 8-bit samples. A sample plays at its
// written pitch at 8,363 samples per second for note C-2; the melodic ones
// hold a whole number of 32-sample cycles (64 for the basses) in their loop,
// so that a loop repeats without a seam and every note is in tune.
#include "tools/modgen/modgen.h"
#include "tools/sound_kit.h"

#include <algorithm>
#include <cmath>
#include <functional>

namespace {

constexpr double PI = 3.14159265358979323846;

using Noise = SynthNoise;

std::vector<int8_t> ToBytes(const std::vector<double>& v, double level)
{
    double peak = 1e-9;
    for (double x : v)
        peak = std::max(peak, std::fabs(x));
    std::vector<int8_t> out(v.size());
    for (size_t i = 0; i < v.size(); ++i)
        out[i] = int8_t(std::clamp(int(std::lround(127.0 * level * v[i] / peak)), -127, 127));
    return out;
}

// A tone of harmonics `amplitude(h, t)` (h from 1) over `cycles` cycles of
// `cycle` samples, with `voices` detuned copies: copy k runs cycles + k - mid
// whole cycles over each `loopCycles` stretch, so every stretch repeats.
std::vector<double> Additive(int cycle, int totalCycles, int loopCycles, int voices, int harmonics,
                             const std::function<double(int, double)>& amplitude,
                             const std::function<double(double)>& envelope)
{
    size_t n = size_t(cycle) * size_t(totalCycles);
    std::vector<double> v(n, 0.0);
    int mid = voices / 2;
    for (size_t i = 0; i < n; ++i) {
        double t = double(i) / double(n);
        double x = 0;
        for (int k = 0; k < voices; ++k) {
            double rate = double(loopCycles + k - mid) / double(loopCycles);
            double phase = double(i) / double(cycle) * rate;
            for (int h = 1; h <= harmonics; ++h) {
                double a = amplitude(h, t);
                if (a != 0)
                    x += a * std::sin(2 * PI * h * phase + 0.7 * k * h);
            }
        }
        v[i] = x * envelope(t);
    }
    return v;
}

Instrument Looped(const std::string& name, std::vector<double> wave, int loopStart, int volume, double level = 0.95)
{
    Instrument ins;
    ins.name = name;
    ins.data = ToBytes(wave, level);
    ins.volume = volume;
    ins.loopStart = loopStart;
    ins.loopLength = int(ins.data.size()) - loopStart;
    return ins;
}

Instrument OneShot(const std::string& name, const std::vector<double>& wave, int volume, double level = 0.95)
{
    Instrument ins;
    ins.name = name;
    ins.data = ToBytes(wave, level);
    ins.volume = volume;
    return ins;
}

// Rises over the first `attack` share and stays.
std::function<double(double)> Rise(double attack)
{
    return [attack](double t) { return std::min(1.0, t / attack); };
}

// A drum from a function of time in seconds at `rate`.
std::vector<double> Drum(double seconds, double rate, const std::function<double(double)>& f)
{
    std::vector<double> v(size_t(seconds * rate));
    for (size_t i = 0; i < v.size(); ++i)
        v[i] = f(double(i) / rate);
    return v;
}

} // namespace

std::vector<Instrument> MakeInstruments()
{
    std::vector<Instrument> set(INS_COUNT - 1);
    auto put = [&](int id, Instrument ins) { set[size_t(id - 1)] = std::move(ins); };

    // Bass: a bright pluck settling into a round tone; 64-sample cycles,
    // the last 32 cycles loop.
    put(INS_BASS, Looped("bass", Additive(64, 64, 32, 1, 14,
                                          [](int h, double t) {
                                              double bright = t < 0.5 ? std::exp(-t * 9) : std::exp(-4.5);
                                              return (h == 1 ? 1.0 : 0.8 / h) * (h == 1 ? 1.0 : 0.25 + 2.5 * bright);
                                          },
                                          [](double t) { return t < 0.5 ? 1.0 - 0.35 * (t / 0.5) : 0.65; }),
                         64 * 32, 52));
    // Pluck: a plucked string, bright then mellow, dying away.
    {
        std::vector<double> v = Additive(32, 320, 320, 1, 12, [](int h, double t) { return std::exp(-t * (1.5 + h * 1.4)) / h; },
                                         [](double t) { return std::exp(-t * 2.5) * std::min(1.0, t * 400); });
        put(INS_PLUCK, OneShot("pluck", v, 50));
    }
    // Pad: a soft chorus of three voices with a slow swell.
    put(INS_PAD, Looped("pad", Additive(32, 256, 128, 3, 6, [](int h, double) { return 1.0 / (h * h); }, [](double t) {
                            return t < 0.5 ? std::sin(PI / 2 * t / 0.5) : 1.0;
                        }),
                        32 * 128, 34));
    // Square lead: odd harmonics, slightly softened.
    put(INS_LEAD_SQUARE, Looped("square", Additive(32, 64, 32, 1, 13,
                                                   [](int h, double) { return h % 2 ? 1.0 / h * std::exp(-h * 0.08) : 0.0; },
                                                   Rise(0.02)),
                                32 * 32, 40));
    // Brass: a saw whose brightness swells in.
    put(INS_LEAD_BRASS, Looped("brass", Additive(32, 128, 64, 2, 12,
                                                 [](int h, double t) {
                                                     double open = std::min(1.0, 0.35 + t * 2.5);
                                                     return std::pow(open, h * 0.5) / h;
                                                 },
                                                 Rise(0.06)),
                               32 * 64, 42));
    // Bell: a struck bar with inharmonic partials.
    {
        double f0 = BASE_RATE / 32;
        std::vector<double> v = Drum(1.6, BASE_RATE, [f0](double t) {
            return std::exp(-t * 2.2) * std::sin(2 * PI * f0 * t) + 0.5 * std::exp(-t * 4) * std::sin(2 * PI * f0 * 2.76 * t) +
                   0.3 * std::exp(-t * 7) * std::sin(2 * PI * f0 * 5.4 * t) + 0.15 * std::exp(-t * 12) * std::sin(2 * PI * f0 * 8.93 * t);
        });
        put(INS_BELL, OneShot("bell", v, 46));
    }
    // Organ: drawbars 16', 8', 5 1/3', 4', 2'.
    put(INS_ORGAN, Looped("organ", Additive(32, 32, 16, 1, 8,
                                            [](int h, double) {
                                                switch (h) {
                                                case 1: return 1.0;
                                                case 2: return 0.8;
                                                case 3: return 0.5;
                                                case 4: return 0.45;
                                                case 8: return 0.25;
                                                default: return 0.0;
                                                }
                                            },
                                            Rise(0.03)),
                          32 * 16, 30));
    // Marimba: a wooden bar, quick to fade.
    {
        double f0 = BASE_RATE / 32;
        std::vector<double> v = Drum(0.7, BASE_RATE, [f0](double t) {
            return std::min(1.0, t * 800) * (std::exp(-t * 6) * std::sin(2 * PI * f0 * t) + 0.35 * std::exp(-t * 20) * std::sin(2 * PI * f0 * 3.93 * t));
        });
        put(INS_MARIMBA, OneShot("marimba", v, 58));
    }
    // Strings: a bright ensemble, swelling more slowly than the pad.
    put(INS_STRINGS, Looped("strings", Additive(32, 256, 128, 3, 10, [](int h, double) { return 1.0 / h * std::exp(-h * 0.12); },
                                                [](double t) { return t < 0.5 ? t / 0.5 : 1.0; }),
                            32 * 128, 32));
    // Choir: "aah", harmonics near two vowel formants.
    put(INS_CHOIR, Looped("choir", Additive(32, 256, 128, 3, 12,
                                            [](int h, double) {
                                                double hz = h * BASE_RATE / 32 * 2;
                                                return (std::exp(-std::pow((hz - 750) / 300, 2)) +
                                                        0.6 * std::exp(-std::pow((hz - 1200) / 300, 2)) + 0.3 / h);
                                            },
                                            [](double t) { return t < 0.5 ? std::sin(PI / 2 * t / 0.5) : 1.0; }),
                          32 * 128, 32));
    // Drums, made at the rate they play at: the kick at C-2, the others at
    // C-3 (twice the rate).
    {
        std::vector<double> v = Drum(0.32, BASE_RATE, [](double t) {
            double phase = 2 * PI * (45 * t + 75 * (1 - std::exp(-t * 28)) / 28);
            return std::exp(-t * 9) * std::sin(phase) + (t < 0.004 ? 0.5 : 0.0);
        });
        put(INS_KICK, OneShot("kick", v, 60));
    }
    {
        Noise n(11);
        double low = 0;
        std::vector<double> v = Drum(0.22, BASE_RATE * 2, [&](double t) {
            double x = n.Next();
            low += 0.35 * (x - low);
            return std::exp(-t * 18) * (0.9 * (x - 0.5 * low)) + 0.6 * std::exp(-t * 30) * std::sin(2 * PI * 190 * t);
        });
        put(INS_SNARE, OneShot("snare", v, 46));
    }
    // Hats: high-passed noise, the closed one short, the open one ringing.
    auto hat = [](uint32_t seed, double length, double decay) {
        Noise n(seed);
        double prev = 0;
        return Drum(length, BASE_RATE * 2, [&](double t) {
            double x = n.Next(), high = x - prev;
            prev = x;
            return std::exp(-t * decay) * high;
        });
    };
    put(INS_HAT, OneShot("hat", hat(12, 0.05, 90), 26));
    put(INS_OPEN_HAT, OneShot("open hat", hat(13, 0.4, 9), 22));
    {
        std::vector<double> v = Drum(0.4, BASE_RATE, [](double t) {
            double phase = 2 * PI * (130 * t + 60 * (1 - std::exp(-t * 12)) / 12);
            return std::exp(-t * 8) * std::sin(phase);
        });
        put(INS_TOM, OneShot("tom", v, 50));
    }
    // Sub bass: an almost pure low tone.
    put(INS_SUB_BASS, Looped("sub", Additive(64, 32, 16, 1, 3, [](int h, double) { return h == 1 ? 1.0 : 0.15 / h; }, Rise(0.05)),
                             64 * 16, 50));
    // Flute: a breathy near-sine.
    {
        std::vector<double> v = Additive(32, 128, 64, 1, 3, [](int h, double) { return h == 1 ? 1.0 : 0.12; }, Rise(0.1));
        Noise n(17);
        for (size_t i = 0; i < v.size() / 2; ++i)
            v[i] += 0.12 * n.Next() * (1.0 - double(i) / double(v.size() / 2));
        put(INS_FLUTE, Looped("flute", v, 32 * 64, 46));
    }
    return set;
}
