// Writes the seed files of the city file fuzzer into a folder: a saved city,
// a scenario made of it, and a few small files, all built in code.

#include "files/byte_order.h"
#include "files/chunks.h"
#include "files/city_file.h"
#include "platform/core/strings.h"
#include "simulation/city_state.h"
#include "simulation/reset.h"
#include "simulation/world.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

std::vector<uint8_t> ReadBytes(const std::string& path)
{
    std::vector<uint8_t> out;
    FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return out;
    // An int, so that EOF stays distinct from the byte 0xFF.
    int c;
    while ((c = std::fgetc(f)) != EOF)
        out.push_back(static_cast<uint8_t>(c));
    std::fclose(f);
    return out;
}

// Adds one uncoded scenario chunk to a file that already starts with a FORM header. The chunk
// length counts the 4 id bytes as well: 54 data bytes give 58, and the file grows by 66.
void AppendChunk(std::vector<uint8_t>& file, const char* id, uint32_t scenarioId, const std::vector<uint8_t>& data)
{
    uint8_t header[12];
    std::memcpy(header, id, 4);
    WriteBigEndian32(header + 4, static_cast<uint32_t>(data.size() + 4));
    for (int i = 0; i < 4; ++i)
        header[8 + i] = static_cast<uint8_t>(scenarioId >> (8 * i));
    file.insert(file.end(), header, header + 12);
    file.insert(file.end(), data.begin(), data.end());
    // The FORM length is brought up to date after each chunk; it leaves out the tag and itself, 8
    // bytes.
    WriteBigEndian32(file.data() + 4, static_cast<uint32_t>(file.size() - 8));
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s FOLDER\n", argv[0]);
        return 2;
    }
    std::string folder = argv[1];
    // The world arrays must exist before the reset and the writes below.
    if (!AllocateWorld())
        return 1;
    ResetWorld();
    g_cityName = u"Seed City";
    for (int r = 10; r < 40; ++r)
        for (int c = 10; c < 40; ++c)
            g_buildingLayer[r][c] = static_cast<uint8_t>(r % 4 == 0 ? 29 : 112 + c % 20);
    // Four letters and the terminator, two bytes each.
    std::memcpy(g_labelTable[1].text, u"Sign", 10);
    std::u16string path = Utf8ToUtf16(folder + "/city.trv");
    if (!SaveCityFile(path))
        return 1;
    // Read back from disk, so the scenario is built on the exact bytes that the save wrote.
    std::vector<uint8_t> city = ReadBytes(folder + "/city.trv");
    // A copy, since the plain city is still needed below for the header seed.
    std::vector<uint8_t> scenario = city;
    AppendChunk(scenario, "SCEN", 128, std::vector<uint8_t>(54, 1));
    AppendChunk(scenario, "TEXT", 129, std::vector<uint8_t>(20, 'b'));
    AppendChunk(scenario, "PICT", 128, std::vector<uint8_t>(30, 7));
    WriteBytes(folder + "/scenario.scn", scenario);
    // Just the FORM tag, length and type, with no chunk after them.
    WriteBytes(folder + "/header.trv", std::vector<uint8_t>(city.begin(), city.begin() + 12));
    return 0;
}
