/*
 * Checks how scenario files are searched and loaded. ReadScenarioChunk is called on an open file
 * to find a chunk by name and id, copy its data and leave the file position as it was;
 * LoadScenarioFile is called on whole files to see the goals, the disaster request and the city
 * end up in globals. The files are built in memory from chunks, with Text and GoalBytes supplying
 * bodies whose contents can be recognised afterwards.
 */
#include "files/byte_order.h"
#include "files/chunks.h"
#include "files/file_io.h"
#include "files/scenario_file.h"
#include "simulation/city_state.h"
#include "simulation/world.h"
#include "tests/files/file_fixtures.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

class ScenarioFileTest : public FileTest {};

// Repeats a run of 20 characters from the given one, so 'A' gives A to T over and over. A copy
// that starts at the wrong offset or stops early is therefore visible.
Bytes Text(size_t n, char first)
{
    Bytes t(n);
    for (size_t i = 0; i < n; ++i)
        t[i] = static_cast<uint8_t>(first + i % 20);
    return t;
}

// The 54 goal bytes, big-endian, with recognisable values.
Bytes GoalBytes()
{
    // Starts from zeros, so setting only the second byte of a big-endian word gives a small
    // number: bytes 4 and 5 hold 0 and 24, which is 24 months.
    Bytes g(54, 0);
    g[1] = 7;                     // tornado
    g[2] = 40;                    // row
    g[3] = 200;                   // column, off the map
    g[5] = 24;                    // months
    WriteBigEndian32(&g[8], 50000);
    WriteBigEndian32(&g[24], static_cast<uint32_t>(-100));
    g[33] = 75;                   // life expectancy
    WriteBigEndian32(&g[36], 900);
    g[48] = 215;
    g[51] = 2;
    return g;
}

} // namespace

TEST_F(ScenarioFileTest, FindsEachChunkByNameAndIdInAnyOrderAndKeepsThePosition)
{
    Bytes description = Text(40, 'a'), briefing = Text(1000, 'A'), picture(300, 0x5A);
    // The XBLD chunk carries two bytes, fewer than a 32-bit id, and has to be passed over by name.
    // The two TEXT chunks differ only in their ids.
    WriteFileBytes(Path("s.scn"),
                   BuildForm({ScenarioChunk("TEXT", 128, description), {"XBLD", {0x81, 0}},
                              ScenarioChunk("PICT", 128, picture), ScenarioChunk("TEXT", 129, briefing)}));
    CFile file;
    CFileException error;
    ASSERT_TRUE(file.OpenRead(Path("s.scn"), error));
    // An arbitrary position in the middle of the data, so a search that rewinds to 0 instead of
    // restoring the position is caught.
    ASSERT_TRUE(file.Seek(17, error));
    struct Request {
        const char* name;
        int16_t id;
        bool found;
        Bytes data;
    };
    // Text is cut at 768 characters, so the 1000-byte briefing loses its tail.
    Bytes briefing768(briefing.begin(), briefing.begin() + 768);
    const Request requests[] = {
        {"TEXT", 129, true, briefing768}, {"PICT", 128, true, picture}, {"TEXT", 128, true, description},
        {"TEXT", 130, false, {}},         {"SCEN", 128, false, {}},     {"PICT", 129, false, {}},
    };
    for (const Request& r : requests) {
        uint8_t buffer[SCENARIO_PICTURE_BYTES + 1];
        // The filler is nonzero, so the terminator checked below must really have been written.
        std::memset(buffer, 0xEE, sizeof buffer);
        size_t got = 0;
        char name[5];
        std::memcpy(name, r.name, 5);
        EXPECT_EQ(ReadScenarioChunk(file, name, r.id, buffer, &got), r.found) << r.name << r.id;
        EXPECT_EQ(file.GetPosition(), 17) << r.name << r.id;
        if (!r.found)
            continue;
        EXPECT_EQ(Bytes(buffer, buffer + got), r.data) << r.name << r.id;
        if (std::strcmp(r.name, "TEXT") == 0) {
            // The reported size does not count the terminating zero, which sits right behind the
            // text.
            EXPECT_EQ(buffer[got], 0);
        }
    }
}

TEST_F(ScenarioFileTest, IdMatchesInAllThirtyTwoBits)
{
    // 0x10080 has 128 in its low 16 bits, so comparing only those would find a false match.
    WriteFileBytes(Path("id.scn"), BuildForm({ScenarioChunk("TEXT", 0x10080, Text(5, 'x'))}));
    CFile file;
    CFileException error;
    ASSERT_TRUE(file.OpenRead(Path("id.scn"), error));
    uint8_t buffer[SCENARIO_TEXT_CHARS + 1];
    EXPECT_FALSE(ReadScenarioChunk(file, "TEXT", 128, buffer));
}

TEST_F(ScenarioFileTest, LoadsGoalsAndRequestsTheDisaster)
{
    Bytes goals = GoalBytes();
    goals.resize(60, 0x77); // a longer body: only 54 bytes are read
    // Not part of the goals in the file; loading must leave it alone.
    g_scenario.spare = 0x1234;
    WriteFileBytes(Path("g.scn"), BuildForm({{"JUNK", {}}, ScenarioChunk("SCEN", 128, goals)}));
    ASSERT_TRUE(LoadScenarioFile(WidePath("g.scn")));
    const ScenarioGoals& g = g_scenario.goals;
    EXPECT_EQ(g_scenario.active, 1);
    EXPECT_EQ(g_scenario.spare, 0x1234);
    EXPECT_EQ(g.disasterKind, 7);
    EXPECT_EQ(g.monthsLeft, 24);
    EXPECT_EQ(g.populationGoal, 50000u);
    EXPECT_EQ(g.fundsGoal, -100);
    EXPECT_EQ(g.lifeExpectancyGoal, 75);
    EXPECT_EQ(g.pollutionLimit, 900);
    EXPECT_EQ(g.buildingGoalId1, 215);
    EXPECT_EQ(g.buildingGoalCount1, 2);
    EXPECT_EQ(g_pendingDisaster, 7);
    EXPECT_EQ(g_disasterPos.row, 40);
    EXPECT_EQ(g_disasterPos.col, 127); // brought onto the map
}

TEST_F(ScenarioFileTest, ScenarioWithoutGoalsKeepsItsCityAndSaysSo)
{
    // 16384 bytes is one per tile of a 128 x 128 map. The load reports failure for want of a SCEN
    // chunk, yet the layer has been read and the scenario is marked active.
    WriteFileBytes(Path("n.scn"), BuildForm({Coded("XBLD", Bytes(16384, 3))}));
    EXPECT_FALSE(LoadScenarioFile(WidePath("n.scn")));
    auto messages = m_host.host.Of("message");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].a, 239);
    EXPECT_EQ(g_buildingLayer[9][9], 3);
    EXPECT_EQ(g_scenario.active, 1);
}

TEST_F(ScenarioFileTest, CorruptChunkLengthsEndTheSearch)
{
    Bytes file = BuildForm({ScenarioChunk("TEXT", 128, Text(10, 'a'))});
    // Twelve bytes of form header and four of chunk name put the length at offset 16. Added to the
    // body's start at 20, it exceeds the largest signed 32-bit offset, so the search must stop
    // rather than step to the next chunk.
    WriteBigEndian32(&file[16], 0x7FFFFFF0); // the TEXT body length
    WriteFileBytes(Path("c.scn"), file);
    CFile f;
    CFileException error;
    ASSERT_TRUE(f.OpenRead(Path("c.scn"), error));
    uint8_t buffer[SCENARIO_TEXT_CHARS + 1];
    EXPECT_FALSE(ReadScenarioChunk(f, "TEXT", 128, buffer));
    EXPECT_EQ(f.GetPosition(), 0);
}
