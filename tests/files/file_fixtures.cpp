/*
 * Builds city and scenario files in memory, takes them apart again and fills the world with known
 * values. A test can make chunks, coded or plain, and join them into a form, or split a saved
 * file, alter some slots and rebuild it. The sample city writes straight into the global world
 * arrays, which the fixture allocates in SetUp and frees in TearDown, so it must be built between
 * the two.
 */
#include "tests/files/file_fixtures.h"

#include "files/byte_order.h"
#include "files/chunks.h"
#include "files/file_io.h"
#include "files/misc_record.h"
#include "platform/core/crt_random.h"
#include "platform/core/strings.h"
#include "simulation/city_state.h"
#include "simulation/news.h"
#include "simulation/reset.h"
#include "simulation/world.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

void PutBigEndian(Bytes& out, uint32_t v)
{
    uint8_t b[4];
    WriteBigEndian32(b, v);
    out.insert(out.end(), b, b + 4);
}

// Pads a short id with blanks to four characters and cuts a longer one, so the fields after it
// stay in place.
void PutId(Bytes& out, const std::string& id)
{
    for (int i = 0; i < 4; ++i)
        out.push_back(static_cast<uint8_t>(i < static_cast<int>(id.size()) ? id[i] : ' '));
}

} // namespace

Bytes BuildForm(const std::vector<RawChunk>& chunks, int64_t formLength)
{
    Bytes out;
    PutId(out, "FORM");
    PutBigEndian(out, 0);
    PutId(out, "TRVD");
    for (const RawChunk& c : chunks) {
        PutId(out, c.id);
        PutBigEndian(out, static_cast<uint32_t>(c.body.size()));
        out.insert(out.end(), c.body.begin(), c.body.end());
    }
    // The length counts what follows the first 8 bytes. One chunk with a 3-byte body makes 12 + 8
    // + 3 = 23 bytes and a length of 15. A formLength of 0 or more is written as given, even if it
    // is untrue.
    uint32_t length = formLength < 0 ? static_cast<uint32_t>(out.size() - 8) : static_cast<uint32_t>(formLength);
    WriteBigEndian32(out.data() + 4, length);
    return out;
}

RawChunk Coded(const std::string& id, const Bytes& data)
{
    return {id, EncodeRunLength(data.data(), data.size())};
}

RawChunk MiscChunk(const std::vector<int32_t>& slots)
{
    Bytes data(slots.size() * 4);
    for (size_t i = 0; i < slots.size(); ++i)
        WriteBigEndian32(data.data() + 4 * i, static_cast<uint32_t>(slots[i]));
    return Coded("MISC", data);
}

RawChunk ScenarioChunk(const std::string& id, uint32_t scenarioId, const Bytes& data)
{
    RawChunk c{id, {}};
    // The id goes low byte first, unlike the chunk length: 128 becomes 80 00 00 00 in hex.
    for (int i = 0; i < 4; ++i)
        c.body.push_back(static_cast<uint8_t>(scenarioId >> (8 * i)));
    c.body.insert(c.body.end(), data.begin(), data.end());
    return c;
}

std::vector<RawChunk> SplitForm(const Bytes& file)
{
    std::vector<RawChunk> chunks;
    size_t at = FORM_HEADER_BYTES;
    while (at + CHUNK_HEADER_BYTES <= file.size()) {
        RawChunk c{std::string(file.begin() + static_cast<long>(at), file.begin() + static_cast<long>(at) + 4), {}};
        size_t length = ReadBigEndian32(file.data() + at + 4);
        size_t body = at + CHUNK_HEADER_BYTES;
        // A chunk that claims more than the file holds is cut at the end of the file. The next
        // position still uses the claimed length, so the loop then stops.
        size_t end = std::min(file.size(), body + length);
        c.body.assign(file.begin() + static_cast<long>(body), file.begin() + static_cast<long>(end));
        chunks.push_back(std::move(c));
        at = body + length;
    }
    return chunks;
}

Bytes WithMiscSlots(const Bytes& file, const std::vector<std::pair<int, int32_t>>& slots)
{
    std::vector<RawChunk> chunks = SplitForm(file);
    for (RawChunk& c : chunks) {
        if (c.id != "MISC")
            continue;
        // Starts as zeros, so slots that the stored body does not reach read as 0. Slot numbers
        // must lie in 0 to MISC_SLOTS - 1.
        Bytes data(MISC_SLOTS * 4);
        DecodeRunLength(c.body.data(), c.body.size(), data.data(), data.size());
        for (const auto& [slot, value] : slots)
            WriteBigEndian32(data.data() + 4 * slot, static_cast<uint32_t>(value));
        c = Coded("MISC", data);
    }
    // The form is rebuilt because a changed slot can change the coded size, and with it both
    // lengths.
    return BuildForm(chunks);
}

Bytes ReadFileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteFileBytes(const std::string& path, const Bytes& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

void BuildSampleCity()
{
    SetCrtRandSource(nullptr);
    // The fixed seed, set before the reset, makes later draws from this generator repeat from run
    // to run.
    CrtSrand(7);
    ResetWorld();
    g_cityName = u"Harbour Point";
    // Hills and a lake.
    for (int r = 0; r < MAP_SIZE; ++r) {
        for (int c = 0; c < MAP_SIZE; ++c) {
            int land = (r * 7 + c * 3) % 9 < 3 ? 3 : 2;
            g_altitudeLayer[r][c] = static_cast<uint16_t>(land | (2 << ALTITUDE_WATER_SHIFT));
            g_terrainLayer[r][c] = static_cast<uint8_t>((r + c) % 5 == 0 ? 1 : 0);
        }
    }
    for (int r = 100; r < 110; ++r) {
        for (int c = 10; c < 30; ++c) {
            // The lake bed is at 1 and the water level at 4, with the difference, 3, in the depth
            // bits.
            g_altitudeLayer[r][c] = static_cast<uint16_t>(1 | (4 << ALTITUDE_WATER_SHIFT) | (3 << ALTITUDE_DEPTH_SHIFT));
            g_terrainLayer[r][c] = 16;
            g_tileFlagLayer[r][c] = TILEFLAG_WATER | TILEFLAG_SALTWATER;
        }
    }
    // A road grid with zones and buildings between its roads.
    for (int r = 20; r < 60; ++r) {
        for (int c = 20; c < 60; ++c) {
            if (r % 8 == 0 || c % 8 == 0) {
                g_buildingLayer[r][c] = TILE_ROAD_BASE + ((r + c) % 15);
                g_tileFlagLayer[r][c] |= TILEFLAG_CONDUCTS;
            } else {
                // Tiles of one block share a zone of 1 to 6, and the upper four bits are all set.
                // At row 25, column 33 the sum 3 + 4 gives 1 + 7 % 6 = 2, so the byte is 0xF2.
                g_zoneLayer[r][c] = static_cast<uint8_t>(1 + (r / 8 + c / 8) % 6) | 0xF0;
                g_buildingLayer[r][c] = static_cast<uint8_t>(112 + (r * c) % 28);
                g_tileFlagLayer[r][c] |= TILEFLAG_POWERED | TILEFLAG_WATERED;
            }
            g_undergroundLayer[r][c] = static_cast<uint8_t>(r % 8 == 0 ? 16 + c % 15 : 0);
        }
    }
    for (int r = 70; r < 74; ++r)
        for (int c = 70; c < 74; ++c)
            g_buildingLayer[r][c] = TILE_STADIUM;
    g_labelLayer[70][70] = 61;
    g_labelLayer[20][0] = LABEL_NEIGHBOUR;
    g_buildingLayer[20][0] = TILE_ROAD_BASE;
    for (int r = 0; r < MAP_SIZE_64; ++r) {
        for (int c = 0; c < MAP_SIZE_64; ++c) {
            // Each map has its own formula, so maps that change places show up. The cast keeps the
            // low byte: row 20, column 20 gives 400, stored as 144.
            g_trafficMap[r][c] = static_cast<uint8_t>(r * c);
            g_pollutionMap[r][c] = static_cast<uint8_t>(r + c);
            g_landValueMap[r][c] = static_cast<uint8_t>(3 * r);
            g_crimeMap[r][c] = static_cast<uint8_t>(5 * c);
        }
    }
    for (int r = 0; r < MAP_SIZE_32; ++r) {
        for (int c = 0; c < MAP_SIZE_32; ++c) {
            g_policeMap[r][c] = static_cast<uint8_t>(r ^ c);
            g_fireMap[r][c] = static_cast<uint8_t>(r | c);
            g_densityMap[r][c] = static_cast<uint8_t>(r * 8);
            g_growthMap[r][c] = static_cast<uint8_t>(120 + c % 16);
        }
    }
    // The sizes are in bytes: 7 letters and the terminator take 8 * 2 = 16, and the 17 characters
    // of the next label take 18 * 2 = 36.
    std::memcpy(g_labelTable[1].text, u"Welcome", 16);
    std::memcpy(g_labelTable[61].text, u"Riverside Stadium", 36);
    // Shorts such as 1200 (0x04B0) and -5 (0xFFFB) have two different bytes, so a missed swap
    // changes them.
    g_facilityTable[10] = {TILE_STADIUM, 21, {1200, 2, 251}};
    g_facilityTable[11] = {TILE_POLICE, 100, {-5, 300, 17}};
    g_thingTable[3] = {3, 5, 2, 40, 41, 6, 8, 9, 60, 61, 0, 1};
    for (int s = 0; s < GRAPH_SERIES; ++s)
        for (int i = 0; i < GRAPH_SAMPLES; ++i)
            g_graphHistory[s * GRAPH_SAMPLES + i] = s * 1000 + i * 7 - 20;
    g_tickCount = 4321;
    g_cityFunds = -1234567;
    g_population = 87650;
    g_bondCount = 2;
    g_bondRates[0] = 5;
    g_bondRates[1] = 7;
    g_toolAvailable[TOOL_BUILDINGS] = 0x0005;
    g_mapRotation = 2;
    g_weatherKind = 7;
    g_budget->row[BUDGET_POLICE].v[BUDGET_MONTH_RATE + 3] = 85;
    g_neighbourPopulation[2] = 4000;
    g_newsQueue[2] = {12, 300, 4, {1, 255, 2}};
    g_newspapers[1] = {3, 1, 2, 4, 5};
    g_loadedViewRow = 33;
    g_loadedViewCol = 44;
    g_loadedViewZoom = 2;
}

void FileTest::SetUp()
{
    ASSERT_TRUE(AllocateWorld());
    m_dir = m_folder.path();
    ASSERT_FALSE(m_dir.empty());
    const char* xdg = std::getenv("XDG_DATA_HOME");
    m_hadXdg = xdg != nullptr;
    // Copied, because setenv may invalidate the pointer that getenv returned.
    if (xdg)
        m_oldXdg = xdg;
    setenv("XDG_DATA_HOME", (m_dir + "/data").c_str(), 1);
    // The cause is global and would otherwise carry over from an earlier test.
    g_fileError.m_cause = FILE_ERROR_NONE;
}

void FileTest::TearDown()
{
    // Both settings outlive a test, so they go back to 0 here for the next one.
    SetFileWriteFailure(0);
    SetFileAllocationFailure(0);
    if (m_hadXdg)
        setenv("XDG_DATA_HOME", m_oldXdg.c_str(), 1);
    else
        unsetenv("XDG_DATA_HOME");
    FreeWorld();
}

std::u16string FileTest::WidePath(const std::string& name) const
{
    return Utf8ToUtf16(Path(name));
}
