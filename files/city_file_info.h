#pragma once
// What a city or scenario file holds, read without changing the world: its
// chunks with their decoded sizes and the file version of its MISC record.

#include <cstdint>
#include <string>
#include <vector>

struct ChunkInfo {
    std::string id;        // four characters
    uint32_t bodyLength;   // bytes in the file
    uint32_t decodedSize;  // bytes the body decodes to (raw chunks: the body length)
};

struct CityFileInfo {
    std::vector<ChunkInfo> chunks; // in file order
    int32_t fileVersion = 0;       // slot 0 of the last MISC chunk, 0 without one
    bool hasScenarioGoals = false; // a SCEN chunk of id 128
};

// Walks the chunks of the FORM (stopping at its length or at the end of the
// file). False when the file cannot be read or is not a city file.
bool ReadCityFileInfo(const std::string& hostPath, CityFileInfo& info);
