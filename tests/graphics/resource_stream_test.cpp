/*
 * Checks reads from a ResourceStream and the lookup of keyed records by LoadDatRecord. An archive
 * is a pair of resources, the data and an index of keys and offsets; a record's length is not
 * stored but follows from the next present offset or the end of the data. Most tests swap in small
 * archives through ScopedResource, and a FakeHost records the messages shown. The last test reads
 * the embedded archives, so it depends on the earlier ones having put their resources back.
 */
#include "graphics/resource_stream.h"

#include "simulation/host.h"
#include "sprite_fixtures.h"
#include "tests/support/fake_host.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Each entry becomes 8 bytes, key then offset, low byte first. The cast to unsigned keeps the
// shifts well defined for negative offsets: -1 becomes four FF bytes.
std::vector<uint8_t> Index(const std::vector<DatIndexEntry>& entries)
{
    std::vector<uint8_t> out;
    for (const DatIndexEntry& e : entries)
        for (int32_t v : {e.key, e.offset})
            for (int i = 0; i < 4; ++i)
                out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
    return out;
}

// No terminator is added, so the zero expected after a text record has to come from the loader.
std::vector<uint8_t> Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

class ResourceStreamTest : public ::testing::Test {
protected:
    ScopedResource res{"DAT", 9001};
};

TEST_F(ResourceStreamTest, ReadsAtAndPastTheEnd)
{
    res.Set(Bytes("abcdef"));
    ResourceStream s;
    ASSERT_NE(s.Open(9001, "DAT"), nullptr);
    EXPECT_EQ(s.GetSize(), 6);
    // {seek to, ask for, bytes returned, position after}
    struct Case { int32_t at, ask, got, after; };
    // Seeking past the end is allowed: position 9 in 6 bytes stays 9 and reads give 0. A read that
    // crosses the end is shortened, so asking for 4 at position 4 returns 2.
    const Case cases[] = {{0, 4, 4, 4}, {4, 4, 2, 6}, {6, 1, 0, 6}, {9, 3, 0, 9}, {2, 0, 0, 2}, {0, 6, 6, 6}};
    for (const Case& c : cases) {
        char buf[16] = {};
        s.Seek(c.at, 0);
        EXPECT_EQ(s.Read(buf, c.ask), c.got) << "at " << c.at;
        EXPECT_EQ(s.GetPosition(), c.after) << "at " << c.at;
        if (c.got > 0) {
            EXPECT_EQ(std::string(buf, static_cast<size_t>(c.got)), std::string("abcdef").substr(static_cast<size_t>(c.at), static_cast<size_t>(c.got)));
        }
    }
}

TEST_F(ResourceStreamTest, OpeningAMissingResourceGivesNothing)
{
    // Removes whatever is registered under the id, so Open has nothing to find. A stream that
    // failed to open must still answer reads with 0.
    res.Remove();
    ResourceStream s;
    EXPECT_EQ(s.Open(9001, "DAT"), nullptr);
    char c;
    EXPECT_EQ(s.Read(&c, 1), 0);
}

// Supplies both archives and the host for the record tests. TearDown detaches the host, a member
// of the fixture, before it is destroyed, and disarms any allocation failure still pending.
class DatRecordTest : public ::testing::Test {
protected:
    void SetUp() override { SetHost(&host); }
    void TearDown() override
    {
        SetHost(nullptr);
        SetGraphicsAllocationFailure(0);
    }
    // Gives both archives the same contents, so one set of expectations serves "DATA" and "TEXT".
    // The parameter hides the member of the same name, hence this->data.
    void Archive(const std::string& data, const std::vector<DatIndexEntry>& index)
    {
        text.Set(Bytes(data));
        textIndex.Set(Index(index));
        this->data.Set(Bytes(data));
        dataIndex.Set(Index(index));
    }
    FakeHost host;
    // 146 and 148 hold the data, 147 and 149 the indexes that belong to them.
    ScopedResource data{"DAT", 146}, dataIndex{"DAT", 147}, text{"DAT", 148}, textIndex{"DAT", 149};
};

TEST_F(DatRecordTest, FindsRecordsByKey)
{
    // Key 10 runs from 0 to 5. Key 20 starts at 5 and skips the absent key 30, so it ends at 10
    // where key 40 begins. Key 40 gets the remaining 11 - 10 = 1 byte.
    Archive("HelloWorld!", {{10, 0}, {20, 5}, {30, -1}, {40, 10}});
    // {archive, key, record or null}
    struct Case { const char* name; int32_t key; const char* expected; };
    const Case cases[] = {
        {"TEXT", 10, "Hello"},
        {"TEXT", 40, "!"},        // the last entry runs to the end of the data
        {"TEXT", 20, "World"},    // its next entry is absent: the length comes from the next present one
        {"TEXT", 30, nullptr},    // absent
        {"TEXT", 99, nullptr},    // missing key
        {"DATA", 10, "Hello"},
        {"SOUND", 10, nullptr},   // no such archive
        {"text", 10, nullptr},
    };
    // Archive names must match exactly, so "text" in lower case finds nothing.
    for (const Case& c : cases) {
        int32_t length = -1;
        uint8_t* r = LoadDatRecord(c.name, c.key, &length);
        if (!c.expected) {
            EXPECT_EQ(r, nullptr) << c.name << " " << c.key;
            continue;
        }
        ASSERT_NE(r, nullptr) << c.name << " " << c.key;
        EXPECT_EQ(length, static_cast<int32_t>(std::strlen(c.expected)));
        EXPECT_EQ(std::string(reinterpret_cast<char*>(r), static_cast<size_t>(length)), c.expected);
        // The terminator lies one byte past the reported length, so length does not count it. Only
        // text records are checked for it.
        if (std::string(c.name) == "TEXT") {
            EXPECT_EQ(r[length], 0) << "text records end with a terminator";
        }
        FreeDatRecord(r);
    }
    EXPECT_TRUE(host.calls.empty()) << "missing records show no message";
}

TEST_F(DatRecordTest, RefusesIndexesThatPointOutsideTheData)
{
    struct Case { std::vector<DatIndexEntry> index; int32_t key; };
    // The data is 10 bytes long. The first case would give a length of 99 - 4 = 95, the third 3 -
    // 8 = -5. Only -1 marks an absent record, but -7 must not be used as a position either.
    const Case cases[] = {
        {{{1, 4}, {2, 99}}, 1},  // the next record starts past the data
        {{{1, 99}}, 1},          // the record starts past the data
        {{{1, 8}, {2, 3}}, 1},   // offsets descend: the length would be negative
        {{{1, -7}}, 1},
    };
    for (const Case& c : cases) {
        Archive("0123456789", c.index);
        EXPECT_EQ(LoadDatRecord("DATA", c.key), nullptr);
    }
}

TEST_F(DatRecordTest, MissingArchiveResourceGivesNothing)
{
    Archive("abc", {{1, 0}});
    // Taking away one index must leave the other archive usable, as the "DATA" lookup then shows.
    textIndex.Remove();
    EXPECT_EQ(LoadDatRecord("TEXT", 1), nullptr);
    uint8_t* r = LoadDatRecord("DATA", 1);
    EXPECT_NE(r, nullptr);
    FreeDatRecord(r);
}

TEST_F(DatRecordTest, AllocationFailureShowsTheMemoryMessage)
{
    Archive("abc", {{1, 0}});
    for (int n : {1, 2}) { // the index buffer, then the record
        // Each pass expects exactly one call, so the message of the previous pass has to go first.
        host.calls.clear();
        SetGraphicsAllocationFailure(n);
        EXPECT_EQ(LoadDatRecord("TEXT", 1), nullptr);
        ASSERT_EQ(host.calls.size(), 1u);
        EXPECT_EQ(host.calls[0].what, "message");
        EXPECT_EQ(host.calls[0].a, 61);
    }
}

} // namespace

namespace {

TEST(DataArchives, HoldEveryRecordTheGameAsksFor)
{
    // {archive, first key, last key, length or -1 for any}
    struct Case { const char* name; int first, last; int32_t length; };
    // Key ranges include both ends. A fixed length is given where the record's size must match
    // exactly.
    const Case cases[] = {
        {"DATA", 1000, 1001, 500}, {"DATA", 1002, 1002, 10000}, {"DATA", 1003, 1003, -1},
        {"DATA", 1004, 1005, 160}, {"TEXT", 128, 128, -1},      {"TEXT", 500, 500, -1},
        {"TEXT", 1000, 1012, -1},  {"TEXT", 1100, 1133, -1},    {"TEXT", 1222, 1222, -1},
        {"TEXT", 1685, 1686, -1},  {"TEXT", 3000, 3003, -1},
    };
    for (const Case& c : cases)
        for (int key = c.first; key <= c.last; ++key) {
            int32_t length = 0;
            uint8_t* r = LoadDatRecord(c.name, key, &length);
            ASSERT_NE(r, nullptr) << c.name << " " << key;
            EXPECT_GT(length, 0);
            if (c.length >= 0) {
                EXPECT_EQ(length, c.length) << c.name << " " << key;
            }
            FreeDatRecord(r);
        }
    // The key just below the listed 1222 must not resolve to a neighbouring record.
    EXPECT_EQ(LoadDatRecord("TEXT", 1221), nullptr);
    // The last text record runs to the end of its resource.
    int32_t length = 0;
    uint8_t* last = LoadDatRecord("TEXT", 3003, &length);
    ASSERT_NE(last, nullptr);
    // Building the string without a length relies on the terminator after text records. The check
    // on its last characters then shows that the record was not cut short.
    const std::string lastText(reinterpret_cast<char*>(last));
    EXPECT_EQ(lastText.substr(0, 11), "ON TIME\r\n\r\n");
    EXPECT_EQ(lastText.substr(lastText.size() - 6), " fade.");
    FreeDatRecord(last);
    uint8_t* credits = LoadDatRecord("TEXT", 128);
    ASSERT_NE(credits, nullptr);
    EXPECT_NE(std::string(reinterpret_cast<char*>(credits)).find("TARVALE\r\n\r\nA city"), std::string::npos);
    FreeDatRecord(credits);
}

} // namespace
