#pragma once
// Scenario files "*.scn": a city file with goals (SCEN 128), texts (TEXT 128
// the description, TEXT 129 the briefing) and a picture (PICT 128). Each of
// these chunks starts its body with a 4-byte little-endian id.

#include "files/file_io.h"

#include <cstdint>
#include <string>

constexpr int SCENARIO_TEXT_CHARS = 768;     // a TEXT buffer holds 769 bytes
constexpr int SCENARIO_PICTURE_BYTES = 4300;
constexpr int SCENARIO_ID_GOALS = 128;
constexpr int SCENARIO_ID_DESCRIPTION = 128;
constexpr int SCENARIO_ID_BRIEFING = 129;
constexpr int SCENARIO_ID_PICTURE = 128;

// Finds the chunk of that name and id and reads its data into buffer (TEXT
// at most 768 bytes and a zero, SCEN 54 bytes, PICT 4,300 bytes). The file
// position is where it was afterwards. bytesRead (optional) receives the
// data's length.
bool ReadScenarioChunk(CFile& file, const char (&name)[5], int16_t id, void* buffer, size_t* bytesRead = nullptr);
// Loads the city part of a scenario file and its goals, and requests the
// scenario's disaster.
bool LoadScenarioFile(const std::u16string& path);
// The goal block from its 54 big-endian bytes.
void DecodeScenarioGoals(const uint8_t* data);
