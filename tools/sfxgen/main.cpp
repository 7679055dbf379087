// tarvale-sfxgen DIR: synthesises the game's 31 sound effects (sounds
// 500-530) and writes each as a canonical WAVE image of 8-bit mono PCM at
// 11,025 samples per second, DIR/wave_<resource id>.wav. Each sound is made
// from oscillators, filtered noise and envelopes; its data length is the one
// its length in milliseconds asks for (ms = bytes / 11.025 + 5), and the
// three sounds kept in buffers of fixed size fill them exactly.
#include "audio/sound_ids.h"
#include "audio/wave_image.h"
#include "tools/sound_kit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr double RATE = 11025.0;
constexpr double PI = 3.14159265358979323846;

// Data bytes of the sounds whose buffers fix their size: the 505 and 504
// buffers hold their images (44-byte header + data); the siren fills the
// loop buffer.
int DataBytes(int id, int ms)
{
    if (id == 505)
        return int(BUFFER_505_SIZE) - 44;
    if (id == 504)
        return int(BUFFER_504_SIZE) - 44;
    if (id == 520)
        return int(LOOP_BUFFER_SIZE) - 44;
    return ((ms - 5) * 11025 + 999) / 1000;
}

// ---- A small synthesis kit ---------------------------------------------------------

using Noise = SynthNoise;

struct LowPass {
    double y = 0;
    double Run(double x, double cutoff)
    {
        double a = 1.0 - std::exp(-2.0 * PI * cutoff / RATE);
        y += a * (x - y);
        return y;
    }
};

// A resonant band-pass (state-variable filter).
struct BandPass {
    double low = 0, band = 0;
    double Run(double x, double centre, double q)
    {
        double f = 2.0 * std::sin(PI * std::min(centre, RATE / 6) / RATE);
        low += f * band;
        double high = x - low - band / q;
        band += f * high;
        return band;
    }
};

double Sine(double phase)
{
    return std::sin(2.0 * PI * phase);
}
double Saw(double phase)
{
    return 2.0 * (phase - std::floor(phase)) - 1.0;
}
double Square(double phase, double duty = 0.5)
{
    return phase - std::floor(phase) < duty ? 1.0 : -1.0;
}
double Tri(double phase)
{
    double p = phase - std::floor(phase);
    return p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p;
}

// Attack-decay envelope over t seconds.
double Env(double t, double attack, double decay)
{
    if (t < attack)
        return t / attack;
    return std::exp(-(t - attack) / decay);
}

using Sound = std::vector<double>;

// An oscillator whose frequency follows a function of time.
struct Osc {
    double phase = 0;
    double Step(double hz)
    {
        double p = phase;
        phase += hz / RATE;
        return p;
    }
};

// A struck bell: inharmonic partials, each decaying on its own.
double Bell(double t, double hz, double decay)
{
    static const double ratios[] = {1.0, 2.01, 2.76, 4.07, 5.43};
    static const double gains[] = {1.0, 0.55, 0.35, 0.2, 0.12};
    double v = 0;
    for (int k = 0; k < 5; ++k)
        v += gains[k] * std::exp(-t * (1 + k) / decay) * Sine(hz * ratios[k] * t);
    return v * 0.5;
}

constexpr size_t LOOP_SEAM = 330; // 30 ms

bool IsLoop(int id)
{
    return id == 507 || id == 508 || id == 520;
}

// ---- The sounds ---------------------------------------------------------------------------

void Fill(Sound& s, const std::function<double(double, size_t)>& f)
{
    for (size_t i = 0; i < s.size(); ++i)
        s[i] = f(double(i) / RATE, i);
}

// 500: a tool has built something: two wooden knocks and a bright chime.
void ToolDone(Sound& s)
{
    Noise n(5);
    BandPass knock;
    Fill(s, [&](double t, size_t) {
        double v = 0;
        for (double at : {0.0, 0.09}) {
            double u = t - at;
            if (u >= 0)
                v += 0.9 * std::exp(-u / 0.018) * (Sine(180 * u) + 0.5 * knock.Run(n.Next(), 900, 3));
        }
        double u = t - 0.17;
        if (u >= 0)
            v += 0.45 * Env(u, 0.004, 0.12) * (Sine(1318.5 * u) + 0.5 * Sine(1975.5 * u));
        return v;
    });
}

// 501: refused: a short low buzz.
void ToolFailed(Sound& s)
{
    LowPass lp;
    Fill(s, [&](double t, size_t) { return 0.8 * Env(t, 0.005, 0.09) * lp.Run(Square(110 * t) + Square(116.5 * t), 1500); });
}

// 502: wind of a storm: noise through a slowly sweeping resonance.
void Storm(Sound& s, double length)
{
    Noise n(502);
    BandPass bp1, bp2;
    Fill(s, [&](double t, size_t) {
        double sweep = 500 + 350 * std::sin(2 * PI * t * 1.3) + 200 * std::sin(2 * PI * t * 0.55);
        double x = n.Next();
        double v = bp1.Run(x, sweep, 6) + 0.6 * bp2.Run(x, sweep * 1.9, 8);
        return 1.2 * v * std::min(1.0, t / 0.25) * std::min(1.0, (length - t) / 0.4);
    });
}

// 503: zoning or planting: a soft rising pop.
void Pop(Sound& s)
{
    Osc o;
    Fill(s, [&](double t, size_t) { return 0.8 * Env(t, 0.004, 0.04) * Sine(o.Step(400 + 2600 * t)); });
}

// 504: demolition: an explosion's crack and rumble.
void Explosion(Sound& s)
{
    Noise n(504);
    LowPass lp, sub;
    Fill(s, [&](double t, size_t) {
        double cutoff = 3000 * std::exp(-t / 0.12) + 180;
        double v = lp.Run(n.Next(), cutoff) * 1.6 * Env(t, 0.003, 0.35);
        v += 0.6 * sub.Run(n.Next(), 60) * 4 * Env(t, 0.02, 0.5);
        return v + 0.5 * Sine(55 * t * (1 - t * 0.3)) * Env(t, 0.005, 0.25);
    });
}

// 505: a button or key: a short two-note blip.
void Click(Sound& s)
{
    Fill(s, [&](double t, size_t) {
        double hz = t < 0.06 ? 1046.5 : 1568.0;
        double u = t < 0.06 ? t : t - 0.06;
        return 0.55 * Env(u, 0.002, 0.035) * (Square(hz * t, 0.3) * 0.5 + Sine(hz * t));
    });
}

// 506: police: the two-tone siren of a patrol car.
void Police(Sound& s, double length)
{
    Osc o;
    Fill(s, [&](double t, size_t) {
        double hz = std::fmod(t, 0.5) < 0.25 ? 960 : 770;
        double p = o.Step(hz);
        double v = 0.6 * (Square(p, 0.45) * 0.4 + Tri(p));
        return v * std::min(1.0, t / 0.02) * std::min(1.0, (length - t) / 0.05);
    });
}

// 507: fire (a loop): crackling over a low roar. Every component repeats
// whole over the sound, so that its seam does not click.
void Fire(Sound& s, double length)
{
    Noise n(507);
    LowPass roar;
    std::vector<double> crackle(s.size(), 0.0);
    Noise pick(71);
    for (int k = 0; k < 90; ++k) {
        size_t at = size_t((pick.Next() * 0.5 + 0.5) * double(s.size()));
        double gain = 0.4 + 0.4 * std::fabs(pick.Next());
        for (size_t j = 0; j < 60; ++j)
            crackle[(at + j) % s.size()] += gain * n.Next() * std::exp(-double(j) / 9.0);
    }
    Fill(s, [&](double t, size_t i) {
        double flicker = 0.75 + 0.25 * std::sin(2 * PI * t * std::round(5 * length) / length);
        return roar.Run(n.Next(), 400) * 2.2 * flicker + crackle[i];
    });
}

// 508: the bulldozer (a loop): a diesel engine's pulsing rumble; its firing
// rate repeats a whole number of times over the loop.
void Bulldozer(Sound& s, double length)
{
    Noise n(508);
    LowPass lp, clank;
    double rate = std::round(16 * length) / length; // firings per second
    Fill(s, [&](double t, size_t) {
        double firing = std::pow(0.5 + 0.5 * std::cos(2 * PI * rate * t), 6);
        double body = lp.Run(Saw(rate * 3 * t) * 0.7 + n.Next() * 0.5, 500);
        double tracks = clank.Run(n.Next(), 2500) * (0.5 + 0.5 * Square(rate / 4 * t, 0.15)) * 0.25;
        return 1.3 * body * (0.35 + 0.65 * firing) + tracks;
    });
}

// 509: firefighters: a fire engine's bell, rung.
void FireBell(Sound& s)
{
    Fill(s, [&](double t, size_t) {
        double v = 0;
        for (int k = 0; k < 6; ++k) {
            double u = t - 0.22 * k;
            if (u >= 0)
                v += Bell(u, 1480, 0.25);
        }
        return v * 0.9;
    });
}

// 510: a helicopter: rotor chops over a turbine whine.
void Helicopter(Sound& s, double length)
{
    Noise n(510);
    LowPass lp;
    Fill(s, [&](double t, size_t) {
        double chop = std::pow(0.5 + 0.5 * std::cos(2 * PI * 13 * t), 8);
        double v = lp.Run(n.Next(), 700) * 3 * chop + 0.12 * Sine(1900 * t) + 0.2 * Saw(26 * t) * chop;
        return v * std::min(1.0, t / 0.3) * std::min(1.0, (length - t) / 0.3);
    });
}

// 511: water: a splash and bubbles.
void Water(Sound& s)
{
    Noise n(511);
    LowPass lp;
    Noise pick(311);
    std::vector<double> starts, pitches;
    for (int k = 0; k < 14; ++k) {
        starts.push_back(0.05 + 0.7 * (pick.Next() * 0.5 + 0.5));
        pitches.push_back(500 + 500 * (pick.Next() * 0.5 + 0.5));
    }
    Fill(s, [&](double t, size_t) {
        double v = lp.Run(n.Next(), 2500) * 1.2 * Env(t, 0.01, 0.12);
        for (size_t k = 0; k < starts.size(); ++k) {
            double u = t - starts[k];
            if (u >= 0 && u < 0.06)
                v += 0.35 * std::exp(-u / 0.02) * Sine(pitches[k] * u * (1 + 8 * u));
        }
        return v;
    });
}

// 512: a crowd protesting: many voices' vowels over a murmur, swelling.
void Crowd(Sound& s, double length)
{
    Noise n(512);
    BandPass f1, f2, f3;
    Osc voices[5];
    const double pitch[5] = {130, 155, 175, 205, 240};
    Fill(s, [&](double t, size_t) {
        double buzz = 0;
        for (int k = 0; k < 5; ++k)
            buzz += Saw(voices[k].Step(pitch[k] * (1 + 0.06 * std::sin(2 * PI * (0.7 + 0.3 * k) * t))));
        double x = 0.25 * buzz + 0.6 * n.Next();
        double vowel = 0.5 + 0.5 * std::sin(2 * PI * 1.7 * t);
        double v = f1.Run(x, 600 + 200 * vowel, 5) + 0.7 * f2.Run(x, 1100 + 400 * vowel, 6) + 0.3 * f3.Run(x, 2500, 7);
        double swell = 0.6 + 0.4 * std::sin(2 * PI * 0.9 * t);
        return 0.9 * v * swell * std::min(1.0, t / 0.2) * std::min(1.0, (length - t) / 0.4);
    });
}

// 513: a pleasant chime: a rising major arpeggio on a struck bell.
void Chime(Sound& s)
{
    const double notes[] = {783.99, 987.77, 1174.66, 1567.98};
    Fill(s, [&](double t, size_t) {
        double v = 0;
        for (int k = 0; k < 4; ++k) {
            double u = t - 0.16 * k;
            if (u >= 0)
                v += Bell(u, notes[k], 0.5);
        }
        return v * 0.7;
    });
}

// 514: electricity: a buzzing hum with sparks.
void Zap(Sound& s)
{
    Noise n(514);
    LowPass lp;
    Fill(s, [&](double t, size_t) {
        double hum = Square(120 * t, 0.2) * 0.4 + Saw(240 * t) * 0.3;
        double spark = n.Next() * (std::fmod(t, 0.07) < 0.012 ? 1.0 : 0.1);
        return Env(t, 0.005, 0.25) * (lp.Run(hum, 2500) + 0.6 * spark);
    });
}

// 515: something falls: a descending whistle ending in a thud.
void Fall(Sound& s)
{
    Osc o;
    Noise n(515);
    LowPass lp;
    Fill(s, [&](double t, size_t) {
        double v = t < 0.42 ? 0.5 * Sine(o.Step(1800 - 2800 * t)) * std::min(1.0, t / 0.05) : 0.0;
        double u = t - 0.42;
        if (u >= 0)
            v += lp.Run(n.Next(), 350) * 4 * Env(u, 0.003, 0.08) + 0.5 * Sine(60 * u) * Env(u, 0.003, 0.08);
        return v;
    });
}

// 516: a helicopter hit: a metallic crash.
void Crash(Sound& s)
{
    Noise n(516);
    LowPass lp;
    Fill(s, [&](double t, size_t) {
        double metal = Sine(523 * t) + 0.8 * Sine(1371 * t) + 0.6 * Sine(2217 * t) + 0.4 * Sine(3120 * t);
        return Env(t, 0.002, 0.22) * (0.35 * metal + lp.Run(n.Next(), 3500) * 0.9);
    });
}

// 517: a ship's horn: a deep, swelling two-note blast.
void ShipHorn(Sound& s, double length)
{
    LowPass lp;
    Fill(s, [&](double t, size_t) {
        double v = Saw(98 * t) + Saw(123.5 * t) * 0.8;
        double env = std::min(1.0, t / 0.15) * std::min(1.0, (length - t) / 0.25);
        return 0.7 * lp.Run(v, 900) * env;
    });
}

// 518: a take-off: a jet's roar rising.
void TakeOff(Sound& s, double length)
{
    Noise n(518);
    LowPass lp;
    Osc o;
    Fill(s, [&](double t, size_t) {
        double x = t / length;
        double v = lp.Run(n.Next(), 300 + 2500 * x) * 1.8 + 0.15 * Sine(o.Step(600 + 1400 * x));
        return v * std::min(1.0, t / 0.6) * std::min(1.0, (length - t) / 0.5);
    });
}

// 519: a touch-down: tyres squeal and the engines spool down.
void TouchDown(Sound& s, double length)
{
    Noise n(519);
    LowPass lp;
    BandPass squeal;
    Fill(s, [&](double t, size_t) {
        double x = t / length;
        double v = lp.Run(n.Next(), 2200 - 1900 * x) * 1.6 * (1 - x);
        v += 0.6 * squeal.Run(n.Next(), 2700, 25) * Env(t, 0.01, 0.12);
        return v * std::min(1.0, t / 0.01);
    });
}

// 520: the disaster siren (a loop): one full rise and fall over the loop.
void Siren(Sound& s, double length)
{
    Osc o;
    LowPass lp;
    Fill(s, [&](double t, size_t) {
        double hz = 420 + 380 * (0.5 - 0.5 * std::cos(2 * PI * t / length));
        double p = o.Step(hz);
        return 0.75 * lp.Run(Tri(p) + 0.3 * Square(p), 2500);
    });
}

// 521: traffic: a car horn, twice.
void CarHorn(Sound& s)
{
    LowPass lp;
    Fill(s, [&](double t, size_t) {
        bool on = t < 0.22 || (t > 0.34 && t < 0.82);
        double v = on ? Square(415 * t) * 0.5 + Square(523 * t) * 0.4 : 0.0;
        return 0.9 * lp.Run(v, 1800);
    });
}

// 522: a prison: a heavy cell door slams and echoes.
void CellDoor(Sound& s)
{
    Noise n(522);
    LowPass lp;
    Fill(s, [&](double t, size_t) {
        double v = 0;
        for (int k = 0; k < 4; ++k) {
            double u = t - 0.33 * k;
            if (u >= 0) {
                double g = std::pow(0.45, k);
                v += g * Env(u, 0.002, 0.15) * (0.6 * Sine(196 * u) + 0.4 * Sine(411 * u) + 0.3 * Sine(887 * u));
                v += g * lp.Run(n.Next(), 1200) * 1.5 * Env(u, 0.001, 0.04);
            }
        }
        return v;
    });
}

// 523: a school: an electric bell ringing.
void SchoolBell(Sound& s, double length)
{
    Fill(s, [&](double t, size_t) {
        double strike = std::fmod(t, 1.0 / 28);
        double v = Bell(strike + 0.02, 1760, 0.08) * 0.8 + 0.25 * Sine(1760 * t);
        return v * std::min(1.0, t / 0.01) * std::min(1.0, (length - t) / 0.15);
    });
}

// 524: a train: steam chuffs, then the whistle's chord.
void TrainWhistle(Sound& s, double length)
{
    Noise n(524);
    LowPass lp;
    Fill(s, [&](double t, size_t) {
        double chuff = lp.Run(n.Next(), 1500) * 1.5 * std::pow(0.5 + 0.5 * std::cos(2 * PI * 4 * t), 6);
        double v = chuff * (t < 0.9 ? 1.0 : 0.5);
        double u = t - 0.8;
        if (u >= 0) {
            double env = std::min(1.0, u / 0.08) * std::min(1.0, (length - t) / 0.3);
            v += 0.45 * env * (Sine(587 * t) + Sine(740 * t) + Sine(880 * t)) + 0.1 * env * n.Next();
        }
        return v;
    });
}

// 525: the military: a bugle call.
void Bugle(Sound& s)
{
    const double notes[] = {392, 523.25, 659.25, 783.99, 659.25, 783.99};
    const double lengths[] = {0.15, 0.15, 0.15, 0.3, 0.12, 0.28};
    LowPass lp;
    Fill(s, [&](double t, size_t) {
        double at = 0;
        for (int k = 0; k < 6; ++k) {
            if (t < at + lengths[k]) {
                double u = t - at;
                double env = std::min(1.0, u / 0.015) * std::min(1.0, (lengths[k] - u) / 0.02);
                double hz = notes[k];
                return 0.7 * env * lp.Run(Saw(hz * t) * 0.6 + Square(hz * t, 0.3) * 0.3, 2600);
            }
            at += lengths[k];
        }
        return lp.Run(0.0, 2600);
    });
}

// 526: information: a soft two-note bell.
void InfoBell(Sound& s)
{
    Fill(s, [&](double t, size_t) {
        double v = Bell(t, 659.25, 0.6);
        if (t > 0.35)
            v += Bell(t - 0.35, 880, 0.7);
        return v * 0.8;
    });
}

// 527: a zoo: an elephant's trumpeting call.
void Elephant(Sound& s, double length)
{
    Osc o;
    Noise n(527);
    BandPass nose;
    Fill(s, [&](double t, size_t) {
        double x = t / length;
        double hz = 300 + 350 * std::sin(PI * std::min(1.0, x * 1.6)) + 20 * std::sin(2 * PI * 7 * t);
        double v = Saw(o.Step(hz)) * 0.6 + 0.3 * n.Next();
        double env = std::min(1.0, t / 0.1) * std::min(1.0, (length - t) / 0.4);
        return 1.4 * nose.Run(v, hz * 2.5, 3) * env;
    });
}

// 528: (not used by the game) a gentle rising tone.
void Spare(Sound& s, double length)
{
    Fill(s, [&](double t, size_t) {
        return 0.4 * (Sine(523.25 * t) + 0.5 * Sine(659.25 * t)) * std::min(1.0, t / 0.3) * std::min(1.0, (length - t) / 0.5);
    });
}

// 529: new land: a deep rumble of the earth with a rushing sweep.
void EarthRumble(Sound& s, double length)
{
    Noise n(529);
    LowPass low, sweep;
    Fill(s, [&](double t, size_t) {
        double x = t / length;
        double v = low.Run(n.Next(), 120) * 5 + sweep.Run(n.Next(), 300 + 2000 * std::sin(PI * x)) * 0.6;
        return v * std::min(1.0, t / 0.2) * std::min(1.0, (length - t) / 0.4);
    });
}

// 530: (not used by the game) a tick.
void Tick(Sound& s)
{
    Fill(s, [&](double t, size_t) { return 0.6 * Env(t, 0.001, 0.01) * Sine(2000 * t); });
}

void Compose(int id, Sound& s, double length)
{
    switch (id) {
    case 500: ToolDone(s); break;
    case 501: ToolFailed(s); break;
    case 502: Storm(s, length); break;
    case 503: Pop(s); break;
    case 504: Explosion(s); break;
    case 505: Click(s); break;
    case 506: Police(s, length); break;
    case 507: Fire(s, length); break;
    case 508: Bulldozer(s, length); break;
    case 509: FireBell(s); break;
    case 510: Helicopter(s, length); break;
    case 511: Water(s); break;
    case 512: Crowd(s, length); break;
    case 513: Chime(s); break;
    case 514: Zap(s); break;
    case 515: Fall(s); break;
    case 516: Crash(s); break;
    case 517: ShipHorn(s, length); break;
    case 518: TakeOff(s, length); break;
    case 519: TouchDown(s, length); break;
    case 520: Siren(s, length); break;
    case 521: CarHorn(s); break;
    case 522: CellDoor(s); break;
    case 523: SchoolBell(s, length); break;
    case 524: TrainWhistle(s, length); break;
    case 525: Bugle(s); break;
    case 526: InfoBell(s); break;
    case 527: Elephant(s, length); break;
    case 528: Spare(s, length); break;
    case 529: EarthRumble(s, length); break;
    default: Tick(s); break;
    }
}


// Scales a sound to a common loudness and makes it 8-bit unsigned; one-shots
// fade in and out over a few milliseconds, so that none starts or ends with
// a click.
std::vector<uint8_t> ToBytes(int id, Sound& s)
{
    double peak = 1e-9;
    for (double v : s)
        peak = std::max(peak, std::fabs(v));
    // A little below full scale: effects are mixed over the music unscaled.
    double gain = 0.8 / peak;
    if (!IsLoop(id)) {
        size_t fade = std::min<size_t>(40, s.size() / 4);
        for (size_t j = 0; j < fade; ++j) {
            double w = double(j) / double(fade);
            s[j] *= w;
            s[s.size() - 1 - j] *= w;
        }
    }
    std::vector<uint8_t> bytes(s.size());
    for (size_t i = 0; i < s.size(); ++i)
        bytes[i] = uint8_t(std::clamp(int(std::lround(128 + 127 * gain * s[i])), 1, 255));
    return bytes;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: tarvale-sfxgen DIR\n");
        return 1;
    }
    for (int i = 0; i < SOUND_ID_COUNT; ++i) {
        int id = SOUND_ID_FIRST + i;
        size_t length = size_t(DataBytes(id, g_soundLengthsMs[i]));
        // A loop is made longer by a tail that is faded into its head, so
        // that its end runs on into its start without a seam.
        Sound s(length + (IsLoop(id) ? LOOP_SEAM : 0), 0.0);
        Compose(id, s, double(length) / RATE);
        if (IsLoop(id)) {
            for (size_t j = 0; j < LOOP_SEAM; ++j) {
                double w = double(j) / double(LOOP_SEAM);
                s[j] = s[j] * w + s[length + j] * (1 - w);
            }
            s.resize(length);
        }
        std::vector<uint8_t> image = MakeWaveImage(ToBytes(id, s), uint32_t(RATE));
        std::string path = std::string(argv[1]) + "/wave_" + std::to_string(g_soundResourceIds[i]) + ".wav";
        FILE* f = std::fopen(path.c_str(), "wb");
        if (!f || std::fwrite(image.data(), 1, image.size(), f) != image.size() || std::fclose(f) != 0) {
            std::fprintf(stderr, "tarvale-sfxgen: cannot write %s\n", path.c_str());
            return 1;
        }
    }
    return 0;
}
