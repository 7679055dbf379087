// libFuzzer target over the city and scenario file readers: any bytes, as a
// file on disk, go through the city loader, the scenario loader and the
// scenario chunk search. None may crash, hang or touch memory outside the
// world.

#include "files/chunks.h"
#include "files/city_file.h"
#include "files/scenario_file.h"
#include "platform/core/strings.h"
#include "simulation/world.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

std::string g_path;

void WriteInput(const uint8_t* data, size_t size)
{
    FILE* f = std::fopen(g_path.c_str(), "wb");
    if (!f)
        return;
    if (size)
        std::fwrite(data, 1, size, f);
    std::fclose(f);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    AllocateWorld();
    const char* folder = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    g_path = std::string(folder) + "/tarvale-fuzz-" + std::to_string(getpid()) + ".trv";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WriteInput(data, size);
    std::u16string path = Utf8ToUtf16(g_path);
    LoadCityFile(path);
    LoadScenarioFile(path);
    CFile file;
    CFileException error;
    if (file.OpenRead(g_path, error)) {
        uint8_t buffer[SCENARIO_PICTURE_BYTES + 1];
        ReadScenarioChunk(file, "TEXT", SCENARIO_ID_BRIEFING, buffer);
        ReadScenarioChunk(file, "PICT", SCENARIO_ID_PICTURE, buffer);
    }
    // The decoder on its own, into a small target.
    uint8_t target[64];
    DecodeRunLength(data, size, target, sizeof target);
    return 0;
}
