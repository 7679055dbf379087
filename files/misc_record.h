#pragma once
// The MISC chunk: 1,200 signed 32-bit slots carrying every scalar and small
// table of the city that is not a map layer or a record table. One table of
// slot descriptors (misc_tables.cpp) drives both the writer and the reader.

#include "files/file_io.h"

#include <cstdint>

constexpr int MISC_SLOTS = 1200;
constexpr int MISC_BYTES = MISC_SLOTS * 4;
constexpr int32_t MISC_FILE_VERSION = 290;
constexpr int MISC_FIRST_UNUSED_SLOT = 1044; // slots from here on are written as 0

// How a slot's value is kept in memory: written widened to 32 bits (signed
// values sign-extended, unsigned ones zero-extended), read cut to the width.
enum MiscWidth : uint8_t { MISC_I32, MISC_U32, MISC_I16, MISC_U16, MISC_U8 };

// Slots whose two directions differ from a plain copy.
enum MiscHook : uint8_t {
    MISC_PLAIN,
    MISC_PREV_RESIDENTIAL, // written from the graph history, read into g_prevResidential
    MISC_REWARD_WORD,      // tool word 5: written whole, read as its low 16 bits
    MISC_NEIGHBOUR_NAME,   // a neighbour's name id: the reader rebuilds its name
    MISC_SPEED,            // the application's values, through the host
    MISC_SOUND,
    MISC_MUSIC,
    MISC_VIEW_CENTRE, // the view's centre tile
    MISC_VIEW_ZOOM,   // the view's zoom level
};

// A run of values: value i sits in slot (slot + i x step) and in memory at
// address(i) (nullptr when the record is not there: written as 0, not read).
struct MiscField {
    int16_t slot;
    int16_t count;
    int16_t step;
    MiscWidth width;
    void* (*address)(int i);
    MiscHook hook;
};

extern const MiscField g_miscFields[];
extern const int g_miscFieldCount;

// The work buffer of one load or save, 1,200 slots in host order.
extern int32_t* g_miscBuffer;
// Allocates (and zeroes) g_miscBuffer; shows the memory message on failure.
bool AllocMiscBuffer();
void FreeMiscBuffer();

// Fills g_miscBuffer from the world and the host and writes it as the MISC chunk.
bool WriteMiscChunk(CFile& file);
// Decodes a MISC body into g_miscBuffer (zeroed first) and checks the
// version; the city reader copies the values back with ApplyMiscRecord once
// the whole file was read. The buffer stays allocated.
bool ReadMiscChunk(CFile& file, uint32_t bodyLength);

// The slot values of the world as the writer builds them (slot 0 included).
void FillMiscRecord(int32_t* slots);
// Copies slots 1-1043 into the world, as the reader does after its version check.
void ApplyMiscRecord(const int32_t* slots);
