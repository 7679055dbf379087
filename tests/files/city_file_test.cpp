#include "files/chunks.h"
#include "files/city_file.h"
#include "files/file_errors.h"
#include "files/misc_record.h"
#include "platform/core/strings.h"
#include "simulation/city_state.h"
#include "simulation/reset.h"
#include "simulation/world.h"
#include "tests/files/file_fixtures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

namespace {

// Every block a city file carries, copied out of the world.
struct WorldSnapshot {
    std::vector<Bytes> blocks;
    std::vector<int32_t> misc;
    std::u16string name;
    std::vector<std::u16string> labels;
};

WorldSnapshot Snapshot()
{
    WorldSnapshot s;
    for (int k = 0; k < g_cityChunkCount; ++k) {
        const CityChunk& c = g_cityChunks[k];
        if (c.address) {
            const uint8_t* p = static_cast<const uint8_t*>(c.address());
            s.blocks.emplace_back(p, p + c.size);
        }
    }
    s.misc.resize(MISC_SLOTS);
    FillMiscRecord(s.misc.data());
    s.name = g_cityName;
    for (int i = 0; i < LABEL_SLOTS; ++i)
        s.labels.emplace_back(g_labelTable[i].text);
    return s;
}

void ExpectSameWorld(const WorldSnapshot& a, const WorldSnapshot& b)
{
    ASSERT_EQ(a.blocks.size(), b.blocks.size());
    for (size_t k = 0; k < a.blocks.size(); ++k)
        EXPECT_EQ(a.blocks[k], b.blocks[k]) << "block " << k;
    for (int i = 0; i < MISC_SLOTS; ++i)
        EXPECT_EQ(a.misc[i], b.misc[i]) << "MISC slot " << i;
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.labels, b.labels);
}

class CityFileTest : public FileTest {};

} // namespace

TEST_F(CityFileTest, SavedCityLoadsAndSavesAgainToTheSameBytes)
{
    BuildSampleCity();
    RecomputeAfterLoad(); // the derived values a load computes
    std::u16string first = WidePath("first.trv");
    ASSERT_TRUE(SaveCityFile(first));
    WorldSnapshot saved = Snapshot();

    ResetWorld();
    ASSERT_TRUE(LoadCityFile(first));
    ExpectSameWorld(saved, Snapshot());

    std::u16string second = WidePath("second.trv");
    ASSERT_TRUE(SaveCityFile(second));
    Bytes a = ReadFileBytes(Path("first.trv"));
    EXPECT_EQ(a, ReadFileBytes(Path("second.trv")));
    EXPECT_EQ(m_host.host.Count("messageText") + m_host.host.Count("message"), 0);

    // The FORM length counts everything after its own 8 bytes.
    ASSERT_GT(a.size(), 12u);
    EXPECT_EQ(uint32_t(a[4]) << 24 | uint32_t(a[5]) << 16 | uint32_t(a[6]) << 8 | a[7], a.size() - 8);
}

TEST_F(CityFileTest, WritesEveryChunkInTheFixedOrder)
{
    BuildSampleCity();
    std::u16string path = WidePath("order.trv");
    ASSERT_TRUE(SaveCityFile(path));
    Bytes file = ReadFileBytes(Path("order.trv"));
    std::vector<std::string> ids;
    for (size_t pos = 12; pos + 8 <= file.size();) {
        ids.emplace_back(reinterpret_cast<char*>(&file[pos]), 4);
        pos += 8 + (uint32_t(file[pos + 4]) << 24 | uint32_t(file[pos + 5]) << 16 | uint32_t(file[pos + 6]) << 8 |
                    file[pos + 7]);
    }
    EXPECT_EQ(ids, (std::vector<std::string>{"CNAM", "MISC", "ALTM", "XTER", "XBLD", "XZON", "XUND",
                                             "XTXT", "XLAB", "XMIC", "XTHG", "XBIT", "XTRF", "XPLT",
                                             "XVAL", "XCRM", "XPLC", "XFIR", "XPOP", "XROG", "XGRP"}));
    // CNAM: the byte 31, then the name in 31 bytes filled up with zeros.
    Bytes cnam(file.begin() + 20, file.begin() + 52);
    Bytes expected(32, 0);
    expected[0] = 31;
    std::memcpy(&expected[1], "Harbour Point", 13);
    EXPECT_EQ(cnam, expected);
}

TEST_F(CityFileTest, LabelsKeepTwentyThreeCharactersInFileAndMemory)
{
    BuildSampleCity();
    const char16_t long24[] = u"ABCDEFGHIJKLMNOPQRSTUVWX";
    std::memcpy(g_labelTable[60].text, long24, sizeof long24);
    g_labelTable[5].text[0] = 0;
    std::u16string path = WidePath("labels.trv");
    ASSERT_TRUE(SaveCityFile(path));
    EXPECT_EQ(std::u16string(g_labelTable[60].text), u"ABCDEFGHIJKLMNOPQRSTUVW");
    std::memcpy(g_labelTable[60].text, u"other", 12);
    ASSERT_TRUE(LoadCityFile(path));
    EXPECT_EQ(std::u16string(g_labelTable[60].text), u"ABCDEFGHIJKLMNOPQRSTUVW");
    EXPECT_EQ(std::u16string(g_labelTable[61].text), u"Riverside Stadium");
    EXPECT_EQ(std::u16string(g_labelTable[5].text), u"");
}

TEST_F(CityFileTest, NameComesFromThePathWithoutAUsableCnam)
{
    struct Case {
        const char* what;
        std::vector<RawChunk> chunks;
        std::u16string name;
    };
    Bytes named(32, 0);
    named[0] = 31;
    std::memcpy(&named[1], "Oak Vale", 8);
    Bytes shortBody = {31, 'A', 'b'};
    Bytes longBody = named;
    longBody.resize(72, 'x');
    const Case cases[] = {
        {"no CNAM", {}, u"HARBOUR.TRV"},
        {"empty CNAM", {{"CNAM", {}}}, u"HARBOUR.TRV"},
        {"CNAM with an empty name", {{"CNAM", Bytes(32, 0)}}, u"HARBOUR.TRV"},
        {"CNAM with a name", {{"CNAM", named}}, u"Oak Vale"},
        {"CNAM shorter than 32 bytes", {{"CNAM", shortBody}}, u"Ab"},
        {"CNAM longer than 32 bytes", {{"CNAM", longBody}}, u"Oak Vale"},
    };
    std::filesystem::create_directories(m_dir + "/data/tarvale/cities");
    for (const Case& c : cases) {
        std::vector<RawChunk> chunks = c.chunks;
        chunks.push_back({"JUNK", {}}); // a file always holds one chunk at least
        WriteFileBytes(m_dir + "/data/tarvale/cities/Harbour.trv", BuildForm(chunks));
        ASSERT_TRUE(LoadCityFile(u"\\My Documents\\Harbour.trv")) << c.what;
        EXPECT_EQ(g_cityName, c.name) << c.what;
    }
}
