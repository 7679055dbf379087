/*
 * Loads a scenario in two passes over the same file: the city loader reads it first, then it is
 * opened again for the goal chunk. The chunk reader scans the FORM from its start on every call,
 * so chunks may be asked for in any order. The decoded goals go to g_scenario, and the disaster
 * fields are copied from there to the simulation's own globals.
 */
#include "files/scenario_file.h"

#include "files/byte_order.h"
#include "files/chunks.h"
#include "files/city_file.h"
#include "files/file_errors.h"
#include "files/game_paths.h"
#include "simulation/city_state.h"
#include "simulation/host.h"
#include "simulation/world.h"

namespace {

bool ReadExactly(CFile& file, void* buffer, size_t n)
{
    return file.Read(buffer, n) == n;
}

bool Skip(CFile& file, int64_t n)
{
    // A stored length beyond the end of the file stops the scan here instead of seeking past the
    // data.
    if (n > file.Remaining())
        return false;
    CFileException error;
    return file.Seek(file.GetPosition() + n, error);
}

size_t DataLimit(uint32_t name)
{
    if (name == ChunkId("TEXT"))
        return SCENARIO_TEXT_CHARS;
    if (name == ChunkId("SCEN"))
        return SCENARIO_GOAL_BYTES;
    return SCENARIO_PICTURE_BYTES;
}

bool FindAndRead(CFile& file, uint32_t name, int16_t id, uint8_t* buffer, size_t* bytesRead)
{
    uint8_t header[FORM_HEADER_BYTES];
    CFileException error;
    if (!file.Seek(0, error) || !ReadExactly(file, header, 4) || ReadBigEndian32(header) != CHUNK_FORM || !ReadExactly(file, header, 4) ||
        !ReadExactly(file, header, 4) || ReadBigEndian32(header) != FORM_TYPE_CITY)
        return false;
    for (;;) {
        uint32_t chunkId = 0, length = 0;
        if (!ReadChunkHeader(file, chunkId, length) || length > file.Remaining())
            return false;
        // A body under 4 bytes has no room for the id, and length - 4 below would wrap around.
        if (chunkId != name || length < 4) {
            if (!Skip(file, length))
                return false;
            continue;
        }
        uint8_t idBytes[4];
        if (!ReadExactly(file, idBytes, 4))
            return false;
        // The id is little-endian although the chunk headers and goals are big-endian: bytes 80 00
        // 00 00 give 128.
        uint32_t storedId = uint32_t{idBytes[0]} | uint32_t{idBytes[1]} << 8 | uint32_t{idBytes[2]} << 16 |
                            uint32_t{idBytes[3]} << 24;
        // The wanted id is sign-extended to 32 bits first, so -1 would match a stored FFFFFFFF.
        if (storedId != static_cast<uint32_t>(static_cast<int32_t>(id))) {
            if (!Skip(file, length - 4))
                return false;
            continue;
        }
        // The 4 id bytes are not data: a TEXT chunk of length 1000 has 996 bytes of it, and 768
        // are read.
        size_t wanted = length - 4 < DataLimit(name) ? length - 4 : DataLimit(name);
        size_t got = file.Read(buffer, wanted);
        // The zero goes right after the last byte read, at index 768 at most, hence the 769-byte
        // TEXT buffer.
        if (name == ChunkId("TEXT"))
            buffer[got] = 0;
        if (bytesRead)
            *bytesRead = got;
        return got == wanted;
    }
}

int16_t Short(const uint8_t* p)
{
    // Big-endian and signed: bytes 01 2C give 300, FF FF give -1.
    return static_cast<int16_t>(p[0] << 8 | p[1]);
}

} // namespace

bool ReadScenarioChunk(CFile& file, const char (&name)[5], int16_t id, void* buffer, size_t* bytesRead)
{
    int64_t position = file.GetPosition();
    if (position < 0)
        return false;
    bool found = FindAndRead(file, ChunkId(name), id, static_cast<uint8_t*>(buffer), bytesRead);
    CFileException error;
    // The old position is restored on failure too, since the scan may have stopped anywhere.
    file.Seek(position, error);
    return found;
}

void DecodeScenarioGoals(const uint8_t* d)
{
    ScenarioGoals& g = g_scenario.goals;
    g.disasterKind = Short(d + 0);
    g.disasterRow = d[2];
    g.disasterCol = d[3];
    g.monthsLeft = Short(d + 4);
    g.reserved[0] = d[6];
    g.reserved[1] = d[7];
    g.populationGoal = ReadBigEndian32(d + 8);
    g.residentialGoal = static_cast<int32_t>(ReadBigEndian32(d + 12));
    g.commercialGoal = static_cast<int32_t>(ReadBigEndian32(d + 16));
    g.industrialGoal = static_cast<int32_t>(ReadBigEndian32(d + 20));
    g.fundsGoal = static_cast<int32_t>(ReadBigEndian32(d + 24));
    g.landValueGoal = ReadBigEndian32(d + 28);
    g.lifeExpectancyGoal = Short(d + 32);
    g.educationGoal = Short(d + 34);
    g.pollutionLimit = static_cast<int32_t>(ReadBigEndian32(d + 36));
    g.crimeLimit = static_cast<int32_t>(ReadBigEndian32(d + 40));
    g.trafficLimit = static_cast<int32_t>(ReadBigEndian32(d + 44));
    g.buildingGoalId1 = d[48];
    g.buildingGoalId2 = d[49];
    g.buildingGoalCount1 = Short(d + 50);
    g.buildingGoalCount2 = Short(d + 52);
}

bool LoadScenarioFile(const std::u16string& path)
{
    bool loaded = LoadCityFile(path);
    g_scenario.active = loaded;
    if (!loaded)
        return false;
    CFile file;
    if (!file.OpenRead(MapGamePath(path), g_fileError)) {
        ShowMessageById(MSG_ERROR_OPENING_FILE);
        return false;
    }
    // Zeroed because a short SCEN chunk still counts as found; the goals it doesn't reach then
    // decode as 0.
    uint8_t goals[SCENARIO_GOAL_BYTES] = {};
    if (!ReadScenarioChunk(file, "SCEN", SCENARIO_ID_GOALS, goals)) {
        ShowMessageById(MSG_NO_SCENARIO_RESOURCE);
        return false;
    }
    DecodeScenarioGoals(goals);
    file.Close();
    g_pendingDisaster = g_scenario.goals.disasterKind;
    g_disasterPos.row = g_scenario.goals.disasterRow;
    g_disasterPos.col = g_scenario.goals.disasterCol;
    ClampLoadedWorld();
    return true;
}
