#pragma once
// Shared fixtures of the file tests: a world allocated for each test, a
// private data folder, files built from chunks in code, and a small city.

#include "tests/support/fake_host.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

// A chunk as it stands in the file.
struct RawChunk {
    std::string id;
    Bytes body;
};

// "FORM", the length (given, or the true one), "TRVD", the chunks.
Bytes BuildForm(const std::vector<RawChunk>& chunks, int64_t formLength = -1);
// A chunk whose body is the run-length code of data.
RawChunk Coded(const std::string& id, const Bytes& data);
// A MISC body (coded) from 1,200 slot values.
RawChunk MiscChunk(const std::vector<int32_t>& slots);
// A scenario chunk: a little-endian id, then the data.
RawChunk ScenarioChunk(const std::string& id, uint32_t scenarioId, const Bytes& data);

// The chunks of a whole file, in their order (the FORM header left out).
std::vector<RawChunk> SplitForm(const Bytes& file);
// A city file with some of its MISC slots changed: (slot, value) pairs.
Bytes WithMiscSlots(const Bytes& file, const std::vector<std::pair<int, int32_t>>& slots);

Bytes ReadFileBytes(const std::string& path);
void WriteFileBytes(const std::string& path, const Bytes& bytes);

// Fills the world with a small developed city: terrain, roads, zones,
// buildings, labels, things, facilities, maps, graph history and the scalars.
void BuildSampleCity();

class FileTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // A host path inside this test's folder.
    std::string Path(const std::string& name) const { return m_dir + "/" + name; }
    std::u16string WidePath(const std::string& name) const;

    ScopedFakeHost m_host;
    TempFolder m_folder;
    std::string m_dir;

private:
    std::string m_oldXdg;
    bool m_hadXdg = false;
};
