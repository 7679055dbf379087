#pragma once
// The music generator's pieces: a module being written (samples, patterns,
// order list), the synthesised instruments, and the composer that fills a
// module from a track's style.

#include <cstdint>
#include <string>
#include <vector>

constexpr int ROWS = 64;
constexpr double BASE_RATE = 8363.0; // a sample's rate at note C-2

// One pattern cell; note is a semitone number from C-1 (0) to B-3 (35), -1
// for none.
struct Cell {
    int sample = 0;
    int note = -1;
    int effect = 0;
    int param = 0;
};

struct Instrument {
    std::string name;
    std::vector<int8_t> data;
    int volume = 64;
    int loopStart = 0; // bytes; loopLength 0 = no loop
    int loopLength = 0;
};

struct Module {
    std::string title;
    std::string tag; // "M.K.", "6CHN", "8CHN"
    int channels = 4;
    std::vector<Instrument> instruments; // up to 31, sample numbers from 1
    std::vector<std::vector<Cell>> patterns; // ROWS x channels each
    std::vector<int> orders;

    Cell& At(int pattern, int row, int channel) { return patterns[size_t(pattern)][size_t(row * channels + channel)]; }
    int NewPattern()
    {
        patterns.emplace_back(size_t(ROWS * channels));
        return int(patterns.size()) - 1;
    }
    // The module file's bytes: 31 sample headers, restart position 0.
    std::vector<uint8_t> Bytes() const;
};

// The instrument set every track draws from, by sample number.
enum InstrumentId {
    INS_BASS = 1, INS_PLUCK, INS_PAD, INS_LEAD_SQUARE, INS_LEAD_BRASS, INS_BELL, INS_ORGAN, INS_MARIMBA,
    INS_STRINGS, INS_CHOIR, INS_KICK, INS_SNARE, INS_HAT, INS_OPEN_HAT, INS_TOM, INS_SUB_BASS, INS_FLUTE,
    INS_COUNT
};
std::vector<Instrument> MakeInstruments();

// Composes track `id` (196-205) into a module.
Module ComposeTrack(int id);
// Seconds one pattern plays at a tempo and speed.
double PatternSeconds(int speed, int tempo);
