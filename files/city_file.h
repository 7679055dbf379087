#pragma once
// City files "*.trv": the city name, the MISC record, the seven map layers,
// the labels, the facility and thing tables, the eight overlay maps and the
// graph history, each one chunk of the container.

#include "files/file_io.h"

#include <cstddef>
#include <cstdint>
#include <string>

// How a chunk's body is kept.
enum CityChunkKind : uint8_t {
    CHUNK_CITY_NAME,  // CNAM: raw 32 bytes
    CHUNK_MISC,       // the MISC record
    CHUNK_RAW_WORDS,  // ALTM: raw big-endian 16-bit words
    CHUNK_BYTES,      // run-length coded bytes
    CHUNK_LABELS,     // XLAB: run-length coded, through the label conversion
    CHUNK_FACILITIES, // XMIC: run-length coded facility records
    CHUNK_LONGS,      // XGRP: run-length coded big-endian 32-bit words
};

// One chunk of a city file: its id, its decoded size and where it goes in
// the world (nullptr for the chunks the file code builds itself). The table
// lists them in the order of writing.
struct CityChunk {
    uint32_t id;
    CityChunkKind kind;
    uint32_t size;
    void* (*address)();
};
extern const CityChunk g_cityChunks[];
extern const int g_cityChunkCount;
// The table row of a chunk id, or nullptr.
const CityChunk* FindCityChunk(uint32_t id);

constexpr int CNAM_BYTES = 32;
constexpr int CITY_NAME_FILE_CHARS = 31;
constexpr int LABEL_SLOT_BYTES = 25;
constexpr int LABEL_FILE_CHARS = 23; // characters a label keeps in the file
constexpr int LABEL_BUFFER_BYTES = 256 * LABEL_SLOT_BYTES;

// ---- Loading and saving ------------------------------------------------------------
// Loads a city file into the world. On failure (after its message) the
// world is as it was before.
bool LoadCityFile(const std::u16string& path);
// Saves the world; the path gets the ".trv" extension when it lacks it.
// The file is written beside the old one and put in its place only when
// everything was written, so a failed save leaves the old file as it was.
bool SaveCityFile(std::u16string& path);
// The chunk reader and writer under these.
bool ReadCityChunks(CFile& file, const std::u16string& path);
bool WriteCityChunks(CFile& file, const std::u16string& path);
bool WriteCnamChunk(CFile& file, uint32_t id, const std::u16string& name);

// ---- Labels between the wide strings of the program and the file ------------------------
// The label's text in the narrow character set, at most 24 bytes and a zero.
void LabelToNarrow(uint8_t* slot, const char16_t* label);
// Every slot of the 6,400-byte buffer to (length byte, at most 23 characters).
void PackLabels(uint8_t* buffer);
// Back to zero-terminated texts (a length above 23 counts as 23).
void UnpackLabels(uint8_t* buffer);
void LabelToWide(char16_t* label, const uint8_t* text);
void ClearLabels();

// ---- Helpers -----------------------------------------------------------------------
// The file's name after its last folder separator, upper case.
std::u16string CityNameFromPath(const std::u16string& path);
// Appends "." + extension unless the path already ends in it (in any case).
void ForceCityExtension(std::u16string& path, const std::u16string& extension);
// Scale of every graph series: its largest sample, at least its floor;
// series 1-3 take series 0's scale.
void ComputeGraphScales();
// What is derived from the map after a load: road connections, power and
// water, the development scan, the hurricane counters, the bond rate sum.
void RecomputeAfterLoad();
// Brings every value that later code uses as a table index or coordinate
// into its range; a valid file's values are unchanged.
void ClampLoadedWorld();
