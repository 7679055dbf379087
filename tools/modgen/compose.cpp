// The composer: each track is a form of sections (intro, themes, bridge,
// outro), each section four bars of chords in the track's key and mode.
// Bass, chords, drums and melody are written from the chords by rules of
// their own, with a seeded generator for the melody's choices, so a theme
// comes back the same each time its section returns.
#include "tools/modgen/modgen.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

constexpr int BAR = 16; // rows per bar: four beats of four rows
const int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
const int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};
const int kHarmonicMinor[7] = {0, 2, 3, 5, 7, 8, 11};
const int kDorian[7] = {0, 2, 3, 5, 7, 9, 10};
const int kMixolydian[7] = {0, 2, 4, 5, 7, 9, 10};

enum class Drums { None, Soft, Pop, Drive, Funk, Tense };
enum class Bass { Long, Pop, Eighths, Funk, Ostinato };
enum class Chords { Pad, Arpeggio, Broken, Stabs };

struct Rng {
    uint32_t s;
    explicit Rng(uint32_t seed) : s(seed * 2654435761u + 1) {}
    int Next(int n)
    {
        s = s * 1103515245u + 12345u;
        return int((s >> 16) % uint32_t(n));
    }
};

// One section: four bars of chords (scale degrees 0-6, +10 for a seventh),
// and how it is played.
struct Section {
    int chords[4];
    int theme;      // melody theme number; -1: no melody
    int transpose;  // semitones for this section
    int drums;      // 0 none, 1 as the track's style, 2 the same with a fill at its end
    bool full;      // every part playing (else bass and chords only, softer)
};

struct Style {
    const char* title;
    const char* tag;
    int channels;
    int speed;
    int tempo;
    int key;         // semitones above C
    const int* scale;
    Drums drums;
    Bass bass;
    Chords chords;
    int lead;        // instrument of the melody
    int chordSound;  // instrument of the chords
    int counter;     // second melody instrument (8 channels), 0 none
    double minSeconds;
    std::vector<Section> form;
};

// The pitch of scale degree `d` (any integer; 7 = the octave) in the key.
int Degree(const Style& st, int d)
{
    int octave = d >= 0 ? d / 7 : -((6 - d) / 7);
    int idx = d - octave * 7;
    return st.key + st.scale[idx] + 12 * octave;
}

// The three or four pitches of a chord on a degree, as semitones from C of
// the lowest instrument octave.
std::vector<int> ChordTones(const Style& st, int chord)
{
    int d = chord % 10;
    std::vector<int> tones = {Degree(st, d), Degree(st, d + 2), Degree(st, d + 4)};
    if (chord >= 10)
        tones.push_back(Degree(st, d + 6));
    return tones;
}

// Brings a pitch into [low, high] by octaves.
int Fit(int note, int low, int high)
{
    while (note < low)
        note += 12;
    while (note > high)
        note -= 12;
    return note;
}

class Writer {
public:
    Writer(Module& m, const Style& st) : m_m(m), m_st(st) {}
    Module& m_m;
    const Style& m_st;
    int m_pattern = 0;

    void Note(int row, int ch, int ins, int note, int effect = 0, int param = 0)
    {
        Cell& c = m_m.At(m_pattern, row, ch);
        c.sample = ins;
        c.note = std::clamp(note, 0, 35);
        c.effect = effect;
        c.param = param;
    }
    void Effect(int row, int ch, int effect, int param)
    {
        Cell& c = m_m.At(m_pattern, row, ch);
        if (c.effect == 0 && c.param == 0) {
            c.effect = effect;
            c.param = param;
        }
    }
    // Ends the note sounding on a channel: its volume slides to 0 over the
    // row's ticks rather than dropping at once, which would click.
    void Rest(int row, int ch)
    {
        if (row < ROWS)
            Effect(row, ch, 10, 0x0F);
    }
};

// ---- Parts -------------------------------------------------------------------------------

void WriteDrums(Writer& w, const Section& sec, int kickCh, int hatCh)
{
    Drums style = w.m_st.drums;
    if (sec.drums == 0 || style == Drums::None)
        return;
    bool oneChannel = kickCh == hatCh;
    for (int bar = 0; bar < 4; ++bar) {
        int base = bar * BAR;
        bool fill = sec.drums == 2 && bar == 3;
        auto kick = [&](int r) { w.Note(base + r, kickCh, INS_KICK, 12); };
        auto snare = [&](int r, int vol = -1) {
            if (vol < 0)
                w.Note(base + r, kickCh, INS_SNARE, 24);
            else
                w.Note(base + r, kickCh, INS_SNARE, 24, 12, vol);
        };
        auto hat = [&](int r, int vol) {
            if (oneChannel && w.m_m.At(w.m_pattern, base + r, kickCh).sample)
                return;
            w.Note(base + r, hatCh, INS_HAT, 24, 12, vol);
        };
        switch (style) {
        case Drums::Soft:
            kick(0);
            if (sec.full)
                snare(8, 28);
            for (int r = 4; r < BAR; r += 4)
                hat(r, r == 8 ? 12 : 20);
            break;
        case Drums::Pop:
            kick(0);
            kick(8);
            if (bar % 2)
                kick(10);
            snare(4);
            snare(12);
            for (int r = 0; r < BAR; r += 2)
                hat(r, r % 4 ? 16 : 26);
            break;
        case Drums::Drive:
            for (int r = 0; r < BAR; r += 4)
                kick(r);
            snare(4);
            snare(12);
            for (int r = 2; r < BAR; r += 4)
                w.Note(base + r, hatCh, INS_OPEN_HAT, 24, 12, 18);
            if (!oneChannel)
                for (int r = 0; r < BAR; r += 4)
                    hat(r, 14);
            break;
        case Drums::Funk:
            kick(0);
            kick(6);
            kick(10);
            snare(4);
            snare(12);
            if (bar % 2)
                snare(15, 18);
            for (int r = 0; r < BAR; r++)
                if (r % 2 == 0 || (!oneChannel && r % 4 == 3))
                    hat(r, r % 4 == 2 ? 26 : 14);
            break;
        case Drums::Tense:
            kick(0);
            kick(3);
            kick(8);
            snare(4);
            snare(12);
            if (bar % 2)
                kick(11);
            for (int r = 0; r < BAR; r += 2)
                hat(r, 14 + (r % 4) * 3);
            break;
        default:
            break;
        }
        if (fill) {
            // A fill of toms falling over the last half bar.
            int tomCh = oneChannel ? kickCh : hatCh;
            const int toms[4] = {26, 23, 19, 16};
            for (int k = 0; k < 4; ++k)
                w.Note(base + 8 + 2 * k, tomCh, INS_TOM, toms[k]);
        }
    }
}

void WriteBass(Writer& w, const Section& sec, int ch)
{
    Bass style = w.m_st.bass;
    for (int bar = 0; bar < 4; ++bar) {
        int base = bar * BAR;
        std::vector<int> tones = ChordTones(w.m_st, sec.chords[bar]);
        int root = Fit(tones[0] + sec.transpose, 2, 13);
        int fifth = Fit(tones[2] + sec.transpose, root, root + 11);
        int next = Fit(ChordTones(w.m_st, sec.chords[(bar + 1) % 4])[0] + sec.transpose, 2, 13);
        switch (sec.full ? style : Bass::Long) {
        case Bass::Long:
            w.Note(base, ch, INS_BASS, root);
            w.Note(base + 8, ch, INS_BASS, bar % 2 ? fifth : root);
            break;
        case Bass::Pop:
            w.Note(base, ch, INS_BASS, root);
            w.Note(base + 6, ch, INS_BASS, root);
            w.Note(base + 8, ch, INS_BASS, fifth);
            w.Note(base + 12, ch, INS_BASS, root + 12 <= 35 ? root + 12 : root);
            w.Note(base + 14, ch, INS_BASS, next > root ? next - 1 : next + 1);
            break;
        case Bass::Eighths:
            for (int r = 0; r < BAR; r += 2)
                w.Note(base + r, ch, INS_BASS, r == 14 ? (next > root ? next - 1 : next + 1) : (r % 4 == 2 ? root + 12 : root));
            break;
        case Bass::Funk:
            w.Note(base, ch, INS_BASS, root);
            w.Rest(base + 2, ch);
            w.Note(base + 3, ch, INS_BASS, root + 12);
            w.Note(base + 6, ch, INS_BASS, fifth);
            w.Note(base + 8, ch, INS_BASS, root);
            w.Note(base + 11, ch, INS_BASS, root + 10 <= 35 ? root + 10 : root);
            w.Rest(base + 12, ch);
            w.Note(base + 14, ch, INS_BASS, fifth);
            break;
        case Bass::Ostinato:
            for (int r = 0; r < BAR; r += 2) {
                int n = r == 6 || r == 14 ? root + 1 : (r == 10 ? fifth : root);
                w.Note(base + r, ch, INS_BASS, n);
            }
            break;
        }
    }
}

// Chords: held voices, a tracker arpeggio, a broken chord or stabs.
void WriteChords(Writer& w, const Section& sec, const std::vector<int>& channels)
{
    int ins = w.m_st.chordSound;
    for (int bar = 0; bar < 4; ++bar) {
        int base = bar * BAR;
        std::vector<int> tones = ChordTones(w.m_st, sec.chords[bar]);
        for (int& t : tones)
            t = Fit(t + sec.transpose, 5, 17);
        std::sort(tones.begin(), tones.end());
        Chords style = w.m_st.chords;
        if (style == Chords::Broken || (style == Chords::Arpeggio && channels.size() > 1)) {
            // Up and down the chord in eighths, an octave spread.
            int order[8] = {0, 1, 2, 3, 4, 3, 2, 1};
            std::vector<int> spread = tones;
            spread.push_back(tones[0] + 12);
            spread.push_back(tones[1] + 12);
            for (int k = 0; k < 8; ++k)
                w.Note(base + 2 * k, channels[0], ins, spread[size_t(order[k]) % spread.size()]);
            for (size_t v = 1; v < channels.size() && v < 3; ++v) {
                w.Note(base, channels[v], INS_PAD, tones[v]);
            }
        } else if (style == Chords::Arpeggio) {
            // One channel plays the chord as a fast arpeggio.
            int x = (tones[1] - tones[0]) & 15, y = (tones[2] - tones[0]) & 15;
            w.Note(base, channels[0], ins, tones[0], 0, x << 4 | y);
            for (int r = 1; r < BAR; ++r)
                w.Effect(base + r, channels[0], 0, x << 4 | y);
        } else if (style == Chords::Stabs) {
            for (size_t v = 0; v < channels.size(); ++v) {
                int tone = tones[v % tones.size()] + (v >= tones.size() ? 12 : 0);
                for (int r : {0, 6, 12}) {
                    w.Note(base + r, channels[v], ins, tone);
                    w.Rest(base + r + 3, channels[v]);
                }
            }
        } else if (channels.size() == 1) {
            // One channel for the chord: its tones in quarter notes, low to
            // high and back.
            const int order[4] = {0, 1, 2, 1};
            for (int k = 0; k < 4; ++k)
                w.Note(base + 4 * k, channels[0], ins, tones[size_t(order[k])]);
        } else {
            for (size_t v = 0; v < channels.size(); ++v) {
                int tone = tones[v % tones.size()] + (v >= tones.size() ? 12 : 0);
                w.Note(base, channels[v], ins, tone);
            }
        }
    }
}

// Bar rhythms: onset rows with the row the note ends (rests between).
struct Rhythm {
    int onsets[8];
    int count;
};
const Rhythm kRhythms[] = {
    {{0, 4, 8, 12}, 4},        {{0, 4, 6, 8, 12}, 5}, {{0, 2, 4, 8, 10, 12}, 6},
    {{0, 6, 8, 12, 14}, 5},    {{0, 8}, 2},           {{0, 3, 6, 8, 12}, 5},
    {{0, 4, 8, 10, 12, 14}, 6}, {{0, 6, 12}, 3},
};
const Rhythm kCadence[] = {{{0}, 1}, {{0, 8}, 2}, {{0, 4, 8}, 3}};

// The melody of a theme: bar 1 a motif, bar 2 the motif again on its chord,
// bar 3 a new figure, bar 4 a cadence on the chord's root or third.
void WriteMelody(Writer& w, const Section& sec, int ch, int ins, int low, int high, uint32_t seed)
{
    Rng rng(seed * 7919u + uint32_t(sec.theme) * 104729u);
    const Rhythm& motif = kRhythms[rng.Next(8)];
    const Rhythm& third = kRhythms[rng.Next(8)];
    const Rhythm& cadence = kCadence[rng.Next(3)];
    // Steps of the line between strong beats: never a repeated note.
    const int stepChoices[8] = {-2, -1, 1, 2, 1, -1, 2, -3};
    int steps[8];
    for (int& s : steps)
        s = stepChoices[rng.Next(8)];
    int degree = 7 + rng.Next(5); // scale degree in the melody's octave
    // The octave that puts the middle of the line (a fourth above the upper
    // tonic) between F-2 and F-3, so that the line stays inside the range.
    int shift = 12;
    while (Degree(w.m_st, 10) + sec.transpose + shift > 29)
        shift -= 12;
    while (Degree(w.m_st, 10) + sec.transpose + shift < 18)
        shift += 12;
    for (int bar = 0; bar < 4; ++bar) {
        const Rhythm& r = bar == 3 ? cadence : bar == 2 ? third : motif;
        std::vector<int> tones = ChordTones(w.m_st, sec.chords[bar]);
        int dir = bar < 2 ? 1 : -1;
        for (int k = 0; k < r.count; ++k) {
            int row = bar * BAR + r.onsets[k];
            if (k == 0 || r.onsets[k] == 8) {
                // Strong beats take a chord tone near the line, moving to
                // another one rather than repeating the note before.
                int best = degree, bestCost = 99;
                for (int d = degree - 3; d <= degree + 3; ++d) {
                    int pitch = Degree(w.m_st, d) % 12;
                    int cost = 2 * std::abs(d - degree) + (d == degree && (k > 0 || bar > 0) ? 5 : 0);
                    for (int t : tones)
                        if ((t % 12 + 12) % 12 == (pitch + 12) % 12 && cost < bestCost) {
                            best = d;
                            bestCost = cost;
                        }
                }
                degree = best;
            } else {
                degree += bar == 2 ? dir * std::abs(steps[k]) : steps[k];
            }
            // The line stays within about an octave and a half, turning at
            // its edges rather than jumping by an octave.
            if (degree > 13)
                degree -= 3;
            if (degree < 4)
                degree += 3;
            if (bar == 3 && k == r.count - 1) {
                // The cadence lands on the chord's root.
                int d0 = sec.chords[3] % 10;
                while (d0 + 7 <= degree + 3)
                    d0 += 7;
                degree = d0;
            }
            int note = Fit(Degree(w.m_st, degree) + sec.transpose + shift, low, high);
            int end = k + 1 < r.count ? bar * BAR + r.onsets[k + 1] : (bar + 1) * BAR;
            bool longNote = end - row >= 6;
            // Long notes get a gentle vibrato after they have begun.
            w.Note(row, ch, ins, note);
            if (longNote)
                for (int v = row + 3; v < end - 1; ++v)
                    w.Effect(v, ch, 4, 0x52);
            if (end - row >= 4 && (k + 1 == r.count) && bar != 3)
                w.Rest(end - 1, ch);
        }
    }
    w.Rest(ROWS - 2, ch);
}

// A counter-melody: long notes on chord tones, a third or sixth under the
// line, moving once or twice a bar.
void WriteCounter(Writer& w, const Section& sec, int ch, int ins)
{
    for (int bar = 0; bar < 4; ++bar) {
        std::vector<int> tones = ChordTones(w.m_st, sec.chords[bar]);
        int a = Fit(tones[1] + sec.transpose + 12, 14, 26);
        int b = Fit(tones[2] + sec.transpose + 12, 14, 26);
        w.Note(bar * BAR, ch, ins, a);
        w.Note(bar * BAR + 8, ch, ins, bar % 2 ? b : a);
    }
}

// ---- Tracks ----------------------------------------------------------------------------------

Section S(int a, int b, int c, int d, int theme, int drums, bool full, int transpose = 0)
{
    return Section{{a, b, c, d}, theme, transpose, drums, full};
}

// Degrees: 0 I, 1 ii, 2 iii, 3 IV, 4 V, 5 vi, 6 vii; +10 with its seventh.
Style StyleOf(int id)
{
    switch (id) {
    case 196: // Morning: a calm start to the day's building.
        return {"Morning Lots", "6CHN", 6, 6, 100, 5, kMajor, Drums::Soft, Bass::Long, Chords::Broken, INS_FLUTE, INS_PLUCK, 0, 70,
                {S(0, 3, 0, 4, -1, 0, false), S(0, 5, 3, 4, 0, 1, true), S(0, 5, 3, 4, 0, 1, true), S(5, 3, 0, 4, 1, 1, true),
                 S(5, 3, 1, 14, 1, 2, true), S(0, 5, 3, 4, 0, 1, true), S(3, 4, 2, 5, 2, 1, true), S(3, 14, 0, 0, 3, 2, true),
                 S(0, 5, 3, 4, 0, 1, true), S(3, 0, 14, 0, -1, 1, false)}};
    case 197: // Busy streets: quick and bright.
        return {"Main Street", "M.K.", 4, 6, 140, 0, kMixolydian, Drums::Pop, Bass::Pop, Chords::Arpeggio, INS_LEAD_SQUARE, INS_ORGAN,
                0, 70,
                {S(0, 6, 3, 0, -1, 1, false), S(0, 6, 3, 0, 0, 1, true), S(0, 6, 3, 4, 0, 2, true), S(3, 3, 0, 0, 1, 1, true),
                 S(3, 6, 4, 4, 1, 2, true), S(0, 6, 3, 0, 0, 1, true), S(5, 3, 6, 0, 2, 1, true), S(5, 3, 4, 4, 2, 2, true),
                 S(0, 6, 3, 0, 0, 1, true), S(0, 6, 3, 4, 0, 2, true), S(3, 6, 0, 0, -1, 1, false)}};
    case 198: // Evening in the park: unhurried.
        return {"Park Evening", "M.K.", 4, 6, 108, 7, kMajor, Drums::Soft, Bass::Long, Chords::Broken, INS_MARIMBA, INS_PLUCK, 0, 70,
                {S(0, 2, 5, 3, -1, 0, false), S(0, 2, 5, 3, 0, 1, true), S(1, 14, 0, 0, 0, 1, true), S(5, 2, 3, 14, 1, 1, true),
                 S(5, 2, 13, 14, 1, 2, true), S(0, 2, 5, 3, 0, 1, true), S(1, 14, 0, 0, 0, 1, true), S(3, 3, 0, 0, 2, 1, true),
                 S(3, 14, 5, 5, 2, 2, true), S(0, 2, 5, 3, -1, 1, false)}};
    case 199: // The growing city: the long piece, with four themes and a lift.
        return {"The City Grows", "8CHN", 8, 6, 120, 2, kMajor, Drums::Pop, Bass::Eighths, Chords::Pad, INS_LEAD_BRASS, INS_STRINGS,
                INS_FLUTE, 250,
                {S(0, 4, 5, 3, -1, 0, false), S(0, 4, 5, 3, -1, 1, false), S(0, 4, 5, 3, 0, 1, true), S(0, 4, 5, 3, 0, 2, true),
                 S(5, 3, 0, 4, 1, 1, true), S(5, 3, 1, 14, 1, 2, true), S(3, 4, 2, 5, 2, 1, true), S(3, 4, 14, 14, 2, 2, true),
                 S(0, 4, 5, 3, 0, 1, true), S(0, 4, 5, 3, 0, 2, true), S(5, 2, 3, 0, -1, 0, false), S(1, 4, 0, 5, 3, 1, false),
                 S(5, 2, 3, 0, 3, 1, true), S(1, 4, 14, 14, 3, 2, true), S(5, 3, 0, 4, 1, 1, true), S(5, 3, 1, 14, 1, 2, true),
                 S(0, 4, 5, 3, 0, 1, true, 2), S(0, 4, 5, 3, 0, 2, true, 2), S(3, 4, 2, 5, 2, 1, true, 2), S(3, 4, 14, 14, 2, 2, true, 2),
                 S(5, 3, 0, 4, 4, 1, true), S(1, 3, 4, 4, 4, 2, true), S(0, 3, 0, 4, 5, 1, false), S(5, 1, 14, 14, 5, 2, true),
                 S(0, 4, 5, 3, 0, 1, true), S(0, 4, 5, 3, 0, 2, true), S(5, 3, 0, 4, 1, 1, true), S(5, 3, 1, 14, 1, 2, true),
                 S(3, 4, 2, 5, 2, 1, true), S(3, 4, 14, 14, 2, 2, true), S(0, 4, 5, 3, 0, 1, true), S(0, 4, 5, 3, 0, 2, true),
                 S(3, 4, 0, 0, -1, 1, false), S(3, 14, 0, 0, -1, 0, false)}};
    case 200: // Rush hour: a funky groove.
        return {"Rush Hour", "M.K.", 4, 6, 128, 9, kDorian, Drums::Funk, Bass::Funk, Chords::Arpeggio, INS_LEAD_SQUARE, INS_ORGAN, 0,
                70,
                {S(0, 3, 0, 3, -1, 1, false), S(0, 3, 0, 3, 0, 1, true), S(0, 3, 6, 4, 0, 2, true), S(2, 3, 2, 3, 1, 1, true),
                 S(5, 6, 4, 4, 1, 2, true), S(0, 3, 0, 3, 0, 1, true), S(0, 3, 6, 4, 0, 2, true), S(2, 5, 3, 4, 2, 1, true),
                 S(0, 3, 0, 3, -1, 2, false)}};
    case 201: // City hall: stately.
        return {"City Hall", "M.K.", 4, 6, 104, 10, kMajor, Drums::Soft, Bass::Long, Chords::Pad, INS_LEAD_BRASS, INS_ORGAN, 0, 110,
                {S(0, 3, 4, 0, -1, 0, false), S(0, 3, 4, 0, 0, 1, true), S(0, 5, 1, 14, 0, 2, true), S(5, 2, 3, 0, 1, 1, true),
                 S(3, 0, 1, 14, 1, 2, true), S(0, 3, 4, 0, 0, 1, true), S(0, 5, 1, 14, 0, 2, true), S(3, 3, 0, 0, 2, 1, true),
                 S(3, 4, 5, 5, 2, 1, true), S(1, 4, 2, 5, 3, 1, true), S(1, 4, 14, 14, 3, 2, true), S(0, 3, 4, 0, 0, 1, true),
                 S(0, 5, 1, 14, 0, 2, true), S(3, 14, 0, 0, -1, 0, false)}};
    case 202: // Industry: driving.
        return {"Factory Shift", "M.K.", 4, 6, 134, 4, kMinor, Drums::Drive, Bass::Eighths, Chords::Arpeggio, INS_LEAD_SQUARE,
                INS_ORGAN, 0, 70,
                {S(0, 0, 5, 6, -1, 1, false), S(0, 5, 6, 6, 0, 1, true), S(0, 5, 3, 4, 0, 2, true), S(3, 3, 0, 0, 1, 1, true),
                 S(3, 6, 4, 4, 1, 2, true), S(0, 5, 6, 6, 0, 1, true), S(0, 5, 3, 4, 0, 2, true), S(5, 6, 0, 0, 2, 1, true),
                 S(5, 3, 4, 4, 2, 2, true), S(0, 0, 5, 6, -1, 1, false)}};
    case 203: // A disaster: tense and urgent.
        return {"Alarm", "8CHN", 8, 6, 150, 2, kHarmonicMinor, Drums::Tense, Bass::Ostinato, Chords::Stabs, INS_LEAD_BRASS,
                INS_STRINGS, INS_CHOIR, 150,
                {S(0, 0, 0, 0, -1, 1, false), S(0, 0, 5, 4, -1, 2, false), S(0, 5, 3, 4, 0, 1, true), S(0, 5, 1, 4, 0, 2, true),
                 S(3, 0, 5, 4, 1, 1, true), S(3, 5, 1, 4, 1, 2, true), S(0, 0, 0, 0, -1, 1, false), S(0, 5, 3, 4, 0, 1, true),
                 S(0, 5, 1, 4, 0, 2, true), S(5, 5, 3, 3, 2, 1, true), S(1, 1, 4, 4, 2, 2, true), S(0, 0, 5, 4, 3, 1, true, 1),
                 S(0, 5, 1, 4, 3, 2, true, 1), S(3, 0, 5, 4, 1, 1, true), S(3, 5, 1, 4, 1, 2, true), S(0, 5, 3, 4, 0, 1, true),
                 S(0, 5, 1, 4, 0, 2, true), S(5, 5, 3, 3, 2, 1, true), S(1, 1, 4, 4, 2, 2, true), S(0, 0, 4, 4, -1, 2, false)}};
    case 204: // The main theme: bright and heroic.
        return {"Tarvale", "8CHN", 8, 6, 118, 0, kMajor, Drums::Pop, Bass::Pop, Chords::Pad, INS_LEAD_BRASS, INS_STRINGS, INS_BELL,
                110,
                {S(0, 4, 5, 3, -1, 0, false), S(0, 4, 5, 3, 0, 1, true), S(0, 4, 3, 14, 0, 2, true), S(5, 3, 0, 4, 1, 1, true),
                 S(5, 3, 1, 14, 1, 2, true), S(0, 4, 5, 3, 0, 1, true), S(0, 4, 3, 14, 0, 2, true), S(3, 4, 2, 5, 2, 1, true),
                 S(1, 3, 14, 14, 2, 2, true), S(0, 4, 5, 3, 0, 1, true, 2), S(0, 4, 3, 14, 0, 2, true, 2), S(3, 14, 0, 0, -1, 1, false),
                 S(3, 3, 0, 0, -1, 0, false)}};
    default: // 205, recreation: playful.
        return {"Fair Day", "6CHN", 6, 6, 124, 3, kMajor, Drums::Pop, Bass::Pop, Chords::Broken, INS_BELL, INS_MARIMBA, 0, 70,
                {S(0, 5, 1, 4, -1, 1, false), S(0, 5, 1, 4, 0, 1, true), S(0, 5, 1, 14, 0, 2, true), S(3, 4, 0, 5, 1, 1, true),
                 S(3, 4, 1, 14, 1, 2, true), S(0, 5, 1, 4, 0, 1, true), S(2, 5, 3, 4, 2, 1, true), S(2, 5, 1, 14, 2, 2, true),
                 S(0, 5, 1, 4, 0, 1, true), S(3, 14, 0, 0, -1, 1, false)}};
    }
}

} // namespace

double PatternSeconds(int speed, int tempo)
{
    return ROWS * speed * double(22050 / ((tempo * 2) / 5)) / 22050.0;
}

Module ComposeTrack(int id)
{
    Style st = StyleOf(id);
    Module m;
    m.title = st.title;
    m.tag = st.tag;
    m.channels = st.channels;
    m.instruments = MakeInstruments();
    // The form repeats (the sections after the intro) until one pass is at
    // least the track's time limit, a little over.
    std::vector<Section> form = st.form;
    for (size_t k = 0; double(form.size()) * PatternSeconds(st.speed, st.tempo) < st.minSeconds + 4; ++k)
        form.insert(form.end() - 1, st.form[1 + k % (st.form.size() - 2)]);

    for (size_t si = 0; si < form.size(); ++si) {
        const Section& sec = form[si];
        int p = m.NewPattern();
        m.orders.push_back(p);
        Writer w(m, st);
        w.m_pattern = p;
        bool last = si + 1 == form.size();
        switch (st.channels) {
        case 4:
            WriteDrums(w, sec, 0, 0);
            WriteBass(w, sec, 1);
            WriteChords(w, sec, {2});
            if (sec.theme >= 0)
                WriteMelody(w, sec, 3, st.lead, 10, 35, uint32_t(id));
            break;
        case 6:
            WriteDrums(w, sec, 0, 1);
            WriteBass(w, sec, 2);
            WriteChords(w, sec, {3, 4});
            if (sec.theme >= 0)
                WriteMelody(w, sec, 5, st.lead, 10, 35, uint32_t(id));
            break;
        default:
            WriteDrums(w, sec, 0, 1);
            WriteBass(w, sec, 2);
            WriteChords(w, sec, {3, 4, 5});
            if (sec.full && st.counter)
                WriteCounter(w, sec, 6, st.counter);
            if (sec.theme >= 0)
                WriteMelody(w, sec, 7, st.lead, 10, 35, uint32_t(id));
            break;
        }
        if (last) {
            // The last bar fades, so the song returns to its start softly.
            for (int r = 48; r < ROWS; r += 2)
                for (int ch = 0; ch < m.channels; ++ch)
                    w.Effect(r, ch, 10, 0x02);
        }
    }
    // The tempo and speed, on the first row's first free cells.
    int slot = 0;
    for (int value : {st.tempo, st.speed}) {
        while (slot < m.channels && (m.At(0, 0, slot).effect || m.At(0, 0, slot).param))
            ++slot;
        if (slot < m.channels)
            m.At(0, 0, slot++) = Cell{m.At(0, 0, slot).sample, m.At(0, 0, slot).note, 15, value};
    }
    return m;
}
