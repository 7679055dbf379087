/*
 * Saves cities to disk and loads them back, checking the exact bytes, the chunk order, the repair
 * of odd values, the messages shown and what is left behind after a failure. Tests either save a
 * sample city through SaveCityFile or put together a FORM image by hand, then hand it to
 * LoadCityFile and look at the world, which lives in globals. Snapshot and ExpectSameWorld compare
 * that world before and after. The fake host records messages and view calls, so tests that count
 * them clear the record first. Injected write and allocation failures are switched off again
 * straight after each save.
 */
#include "files/byte_order.h"
#include "files/chunks.h"
#include "files/city_file.h"
#include "files/file_errors.h"
#include "files/misc_record.h"
#include "platform/core/strings.h"
#include "simulation/city_state.h"
#include "simulation/news.h"
#include "simulation/reset.h"
#include "simulation/world.h"
#include "tests/files/file_fixtures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

namespace {

// Every block a city file carries, copied out of the world.
struct WorldSnapshot {
    // One entry per chunk that has an address in the chunk table, in table order. The comparison
    // goes by position, so its "block" number counts these entries and is not the index in
    // g_cityChunks.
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
        // Chunks without an address have no block of memory to copy and are passed over. The MISC
        // record, the name and the labels are gathered separately below.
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
    // Stops here if the counts differ, since the loop below indexes both lists by the first one's
    // size. The remaining checks go on after a mismatch, so one run lists every block and slot
    // that differs.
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
    // Done before the snapshot, or the loaded world would differ from it in the derived values and
    // the comparison would fail on a correct load.
    RecomputeAfterLoad(); // the derived values a load computes
    std::u16string first = WidePath("first.trv");
    ASSERT_TRUE(SaveCityFile(first));
    WorldSnapshot saved = Snapshot();

    // Clears the world so that a match can only come from the file, not from values still in
    // memory.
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
    // The length is big-endian, highest byte first.
    EXPECT_EQ(uint32_t(a[4]) << 24 | uint32_t(a[5]) << 16 | uint32_t(a[6]) << 8 | a[7], a.size() - 8);
}

TEST_F(CityFileTest, WritesEveryChunkInTheFixedOrder)
{
    BuildSampleCity();
    std::u16string path = WidePath("order.trv");
    ASSERT_TRUE(SaveCityFile(path));
    Bytes file = ReadFileBytes(Path("order.trv"));
    std::vector<std::string> ids;
    // The first chunk follows the 12 bytes of FORM, length and form type. Each step is the 8-byte
    // chunk header plus the body length, with no pad byte after an odd body. A list of exactly the
    // expected ids therefore also proves that the lengths lead from one header to the next.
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
    // The first chunk's header takes bytes 12 to 19, so its body is bytes 20 to 51. The leading
    // byte is 31 whatever the name's length; "Harbour Point" has only 13 characters.
    Bytes expected(32, 0);
    expected[0] = 31;
    std::memcpy(&expected[1], "Harbour Point", 13);
    EXPECT_EQ(cnam, expected);
}

TEST_F(CityFileTest, LabelsKeepTwentyThreeCharactersInFileAndMemory)
{
    BuildSampleCity();
    const char16_t long24[] = u"ABCDEFGHIJKLMNOPQRSTUVWX";
    // Copies 24 characters and the terminator. Saving cuts the label to 23 in memory as well,
    // which is checked before the load.
    std::memcpy(g_labelTable[60].text, long24, sizeof long24);
    g_labelTable[5].text[0] = 0;
    std::u16string path = WidePath("labels.trv");
    ASSERT_TRUE(SaveCityFile(path));
    EXPECT_EQ(std::u16string(g_labelTable[60].text), u"ABCDEFGHIJKLMNOPQRSTUVW");
    // Overwrites the label, so that the 23 characters seen after the load must have come from the
    // file.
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
    // Shared by two cases: alone it is a complete 32-byte body, and extended with x's to 72 bytes
    // it shows that what lies past byte 32 does not reach the name.
    Bytes named(32, 0);
    named[0] = 31;
    std::memcpy(&named[1], "Oak Vale", 8);
    // The length byte says 31 but only two characters follow. The name has to stop where the body
    // stops.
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
    // The folder that the path \My Documents stands for on disk. The file is written there
    // directly and then loaded by its device path, whose last part, in capitals, is the fallback
    // name.
    std::filesystem::create_directories(m_dir + "/data/tarvale/My Documents");
    for (const Case& c : cases) {
        std::vector<RawChunk> chunks = c.chunks;
        chunks.push_back({"JUNK", {}}); // a file always holds one chunk at least
        WriteFileBytes(m_dir + "/data/tarvale/My Documents/Harbour.trv", BuildForm(chunks));
        ASSERT_TRUE(LoadCityFile(u"\\My Documents\\Harbour.trv")) << c.what;
        EXPECT_EQ(g_cityName, c.name) << c.what;
    }
}

TEST_F(CityFileTest, ChunksLoadInAnyOrderAndTheLastOfAnIdWins)
{
    Bytes first(16384, 1), second(16384, 2), terrain(16384, 3);
    std::vector<int32_t> misc(MISC_SLOTS, 0);
    // The version has to be the current one, or the load is refused as an old file. Slot 5 holds
    // the funds, checked at the end.
    misc[0] = MISC_FILE_VERSION;
    misc[7] = 1;
    misc[1040] = -1;
    misc[5] = 4242;
    WriteFileBytes(Path("order.trv"),
                   BuildForm({Coded("XBLD", first), {"ZZZZ", {1, 2, 3}}, Coded("XTER", terrain),
                              {"EMPT", {}}, MiscChunk(misc), Coded("XBLD", second)}));
    ASSERT_TRUE(LoadCityFile(WidePath("order.trv")));
    // The layers are uniform, so one cell tells which chunk was used: 2 is the second XBLD. Cell
    // [127][127] is byte 16383 of the terrain, the last one, so the whole layer was filled.
    EXPECT_EQ(g_buildingLayer[5][9], 2);
    EXPECT_EQ(g_terrainLayer[127][127], 3);
    EXPECT_EQ(g_cityFunds, 4242);
}

TEST_F(CityFileTest, ReadingStopsAtTheFormLength)
{
    Bytes one(16384, 1), two(16384, 2);
    RawChunk a = Coded("XBLD", one);
    // The FORM length ends after the first chunk; the second is never read.
    Bytes file = BuildForm({a, Coded("XBLD", two)}, 4 + 8 + static_cast<int64_t>(a.body.size()));
    WriteFileBytes(Path("short.trv"), file);
    ASSERT_TRUE(LoadCityFile(WidePath("short.trv")));
    // A 2 here would mean the second chunk had been read, as the last chunk of an id wins.
    EXPECT_EQ(g_buildingLayer[0][0], 1);
}

TEST_F(CityFileTest, CorruptFilesFailWithTheirMessageAndLeaveTheWorld)
{
    BuildSampleCity();
    WorldSnapshot before = Snapshot();
    Bytes layer(16384, 9);
    RawChunk xbld = Coded("XBLD", layer);
    // A good layer with two more coded bytes, too much for the 16384 bytes it should give. It is
    // placed after a valid XBLD, so a loader that put chunks into the world as it read them would
    // already have changed it.
    RawChunk overlong = xbld;
    overlong.body.insert(overlong.body.end(), {0x81, 1});
    std::vector<int32_t> oldMisc(MISC_SLOTS, 0);
    oldMisc[0] = 289;
    Bytes notTrvd = BuildForm({xbld});
    notTrvd[11] = 'X';
    Bytes notForm = BuildForm({xbld});
    notForm[0] = 'C';
    Bytes hugeBody = BuildForm({xbld, {"XTER", {0x81, 0}}});
    // The last chunk is 10 bytes: id, length, and a body of two. Five from the end is the second
    // byte of the big-endian length, which turns 2 into 0x7F0002, or 8323074.
    hugeBody[hugeBody.size() - 5] = 0x7F; // body length far beyond the file
    // Four bytes of a next chunk header inside the FORM length.
    Bytes truncatedHeader = BuildForm({xbld});
    truncatedHeader.insert(truncatedHeader.end(), {'X', 'T', 'E', 'R'});
    // The FORM length is raised to take in the four extra bytes; otherwise reading would end
    // before them and the file would load.
    WriteBigEndian32(&truncatedHeader[4], static_cast<uint32_t>(truncatedHeader.size() - 8));
    Bytes longForm = BuildForm({xbld}, 100000);
    // A FORM too short to hold its own form type, with a whole chunk after it.
    Bytes formOfThree = BuildForm({xbld}, 3);
    Bytes formOfZero = BuildForm({xbld}, 0);

    const std::u16string path = WidePath("bad.trv");
    const std::u16string eof = u"The end of file was reached";
    struct Case {
        const char* what;
        Bytes file;
        std::u16string text; // the message text shown, or empty for a string id
        // With no text and no id, as for a file that is not a FORM, the load fails without either
        // kind of message. The path appears in the text of just one case, the cut chunk header.
        int messageId;       // the string shown without a text, or 0
    };
    const Case cases[] = {
        {"not FORM", notForm, u"", 0},
        {"not TRVD", notTrvd, u"", 54},
        {"overlong body", BuildForm({xbld, overlong}), u"", 49},
        {"old version after a good layer", BuildForm({xbld, MiscChunk(oldMisc)}),
         u"Unable To Load. Old File Version = \r\n289", 0},
        {"body length beyond the file", hugeBody, u"Error Reading File\r\n" + eof, 0},
        {"FORM length beyond the file", longForm, u"Error Reading File\r\n" + eof, 0},
        {"FORM length of 3", formOfThree, u"Error Reading File\r\n" + eof, 0},
        {"FORM length of 0", formOfZero, u"Error Reading File\r\n" + eof, 0},
        {"chunk header cut short", truncatedHeader, u"Error Reading File\r\n" + path + u"\r\n" + eof, 0},
        {"empty file", {}, u"Error Reading File\r\n" + eof, 0},
    };
    for (const Case& c : cases) {
        // Calls and texts add up in the fake host, so both are emptied before each load to count
        // only its own messages.
        m_host.host.calls.clear();
        m_host.host.texts.clear();
        WriteFileBytes(Path("bad.trv"), c.file);
        EXPECT_FALSE(LoadCityFile(path)) << c.what;
        if (c.messageId != 0) {
            auto messages = m_host.host.Of("message");
            ASSERT_EQ(messages.size(), 1u) << c.what;
            EXPECT_EQ(messages[0].a, c.messageId) << c.what;
        } else {
            EXPECT_EQ(m_host.host.Count("message"), 0) << c.what;
        }
        if (c.text.empty()) {
            EXPECT_TRUE(m_host.host.texts.empty()) << c.what;
        } else {
            EXPECT_EQ(m_host.host.texts, std::vector<std::u16string>{c.text}) << c.what;
        }
        // Compared after each case against the one snapshot from the start, so even a partial
        // change by any failed load is caught, including those that fail after a good chunk.
        ExpectSameWorld(before, Snapshot());
        EXPECT_EQ(ReadFileBytes(Path("bad.trv")), c.file) << c.what;
    }
}

TEST_F(CityFileTest, MissingFileShowsMessagePathAndCause)
{
    EXPECT_FALSE(LoadCityFile(WidePath("none.trv")));
    // Three lines in one text: what failed, the path, and the cause.
    EXPECT_EQ(m_host.host.texts,
              std::vector<std::u16string>{u"Error Opening File\r\n" + WidePath("none.trv") +
                                          u"\r\nThe file could not be located"});
}

TEST_F(CityFileTest, FileWithoutLabelsLoadsWithEveryLabelEmpty)
{
    // The sample city has labels, "Riverside Stadium" among them, so the load has to clear them
    // and not merely leave them alone.
    BuildSampleCity();
    WriteFileBytes(Path("nolabels.trv"), BuildForm({{"JUNK", {}}}));
    ASSERT_TRUE(LoadCityFile(WidePath("nolabels.trv")));
    for (int i = 0; i < LABEL_SLOTS; ++i)
        EXPECT_EQ(g_labelTable[i].text[0], 0) << i;
}

TEST_F(CityFileTest, FailedSaveLeavesTheOldFileAsItWas)
{
    BuildSampleCity();
    std::u16string path = WidePath("city.trv");
    ASSERT_TRUE(SaveCityFile(path));
    Bytes old = ReadFileBytes(Path("city.trv"));
    // Makes the new city differ from the saved one, so that a file overwritten by a failed save
    // would not compare equal to the old bytes.
    g_cityFunds = 1;
    // Every write of a save in turn fails: the header, each chunk, the final header.
    for (int n = 1; n <= 44; ++n) {
        m_host.host.texts.clear();
        // Makes the n-th write fail; 0 turns this off before the file is read back. Each n has to
        // hit a real write, or the save succeeds and the test fails. The limit of 44 matches two
        // writes for each of the 21 chunks plus the two headers, so a new chunk would need a
        // higher one.
        SetFileWriteFailure(n);
        EXPECT_FALSE(SaveCityFile(path)) << n;
        SetFileWriteFailure(0);
        EXPECT_EQ(m_host.host.texts, std::vector<std::u16string>{u"Error Writing File\r\nThe disk is full"}) << n;
        EXPECT_EQ(ReadFileBytes(Path("city.trv")), old) << n;
    }
    // Nothing else is left in the folder.
    int files = 0;
    // Counts regular files only. One is the old city; a second would be a leftover of one of the
    // failed saves.
    for (auto& entry : std::filesystem::directory_iterator(m_dir))
        files += entry.is_regular_file();
    EXPECT_EQ(files, 1);
}

TEST_F(CityFileTest, FailedAllocationFailsTheSaveWithTheMemoryMessage)
{
    BuildSampleCity();
    std::u16string path = WidePath("city.trv");
    ASSERT_TRUE(SaveCityFile(path));
    Bytes old = ReadFileBytes(Path("city.trv"));
    // Fails different allocations of the save, early and later ones. Each has to end in exactly
    // one message, number 61, with the old file untouched.
    for (int n : {1, 2, 5}) {
        m_host.host.calls.clear();
        SetFileAllocationFailure(n);
        EXPECT_FALSE(SaveCityFile(path)) << n;
        SetFileAllocationFailure(0);
        auto messages = m_host.host.Of("message");
        ASSERT_EQ(messages.size(), 1u) << n;
        EXPECT_EQ(messages[0].a, 61) << n;
        EXPECT_EQ(ReadFileBytes(Path("city.trv")), old) << n;
    }
}

TEST_F(CityFileTest, SavePathsGetTheExtensionAndLandInTheCityFolder)
{
    BuildSampleCity();
    struct Case {
        std::u16string path;
        std::u16string after;
        std::string onDisk;
    };
    // The order matters: the third case needs the Foo.trv written by the first. An extension is
    // added only where it is missing, and .TRV in capitals counts as one. Folder names are matched
    // without regard to case as well.
    const Case cases[] = {
        {u"\\My Documents\\Foo", u"\\My Documents\\Foo.trv", "data/tarvale/My Documents/Foo.trv"},
        {u"\\My Documents\\Baz.TRV", u"\\My Documents\\Baz.TRV", "data/tarvale/My Documents/Baz.TRV"},
        // An existing file whose name differs only in case is the same file, as on the handheld.
        {u"\\My Documents\\FOO.trv", u"\\My Documents\\FOO.trv", "data/tarvale/My Documents/Foo.trv"},
        {u"\\my documents\\Sub\\Bar.trv", u"\\my documents\\Sub\\Bar.trv", "data/tarvale/My Documents/Sub/Bar.trv"},
        {u".\\Here", u".\\Here.trv", "data/tarvale/Here.trv"},
    };
    for (const Case& c : cases) {
        // A copy, because saving changes the path it is given when it adds the extension; the load
        // then uses the changed path.
        std::u16string path = c.path;
        ASSERT_TRUE(SaveCityFile(path)) << c.onDisk;
        EXPECT_EQ(path, c.after);
        EXPECT_TRUE(std::filesystem::is_regular_file(Path(c.onDisk))) << c.onDisk;
        ASSERT_TRUE(LoadCityFile(path)) << c.onDisk;
    }
    EXPECT_FALSE(std::filesystem::exists(Path("data/tarvale/My Documents/FOO.trv")));
    // Two steps up from My Documents lead out of data/tarvale, to data/x.trv. Such a save is
    // refused and nothing is written there.
    std::u16string escape = u"\\My Documents\\..\\..\\x.trv";
    EXPECT_FALSE(SaveCityFile(escape));
    EXPECT_FALSE(std::filesystem::exists(Path("data/x.trv")));
}

TEST_F(CityFileTest, SaveLeavesDoubleSizeModeForTheTimeOfWriting)
{
    BuildSampleCity();
    m_host.host.doubleSize = true;
    // The host packs the centre as 17 + 256 * 71 = 18193, with 17 in the low byte. The load
    // centres on 17 * 256 + 71 = 4423, the same pair with the bytes swapped, so the two packings
    // must not be mixed up.
    m_host.host.viewCentreTile = 17 + 256 * 71;
    m_host.host.viewZoom = 2;
    m_host.host.calls.clear();
    std::u16string path = WidePath("double.trv");
    ASSERT_TRUE(SaveCityFile(path));
    EXPECT_TRUE(m_host.host.doubleSize);
    std::vector<std::string> order;
    for (auto& call : m_host.host.calls)
        if (call.what == "zoomOut" || call.what == "zoomIn" || call.what == "title")
            order.push_back(call.what);
    // The mode is left before the title call and entered again after it, so that the host is back
    // in double size when the save returns.
    EXPECT_EQ(order, (std::vector<std::string>{"zoomOut", "title", "zoomIn"}));
    m_host.host.calls.clear();
    ASSERT_TRUE(LoadCityFile(path));
    auto centred = m_host.host.Of("center");
    ASSERT_EQ(centred.size(), 1u);
    EXPECT_EQ(centred[0].a, 17 * 256 + 71);
    EXPECT_EQ(centred[0].b, 2);
}

TEST_F(CityFileTest, LoadBringsOutOfRangeValuesIntoRange)
{
    BuildSampleCity();
    g_terrainLayer[3][4] = 200;
    g_undergroundLayer[5][6] = 36;
    // Type 99 is unknown and becomes 0, while the heading and the positions are clamped: 12 to 7,
    // 200 and 140 to 127. So a bad kind removes a record's type but a bad number is moved to the
    // nearest limit.
    g_thingTable[7] = {99, 12, 0, 200, 140, 0, 200, 3, 0, 0, 0, 0};
    g_facilityTable[20] = {50, 0, {0, 0, 0}};
    // The limits differ by field: 9 becomes 4 and 300 becomes 255. The counter is limited by kind:
    // the stadium keeps its 30, while the school's 40 comes down to 12.
    g_facilityTable[21] = {TILE_STADIUM, 30, {0, 9, 300}};
    g_facilityTable[22] = {TILE_SCHOOL, 40, {0, 0, 0}};
    g_mapRotation = 7;
    g_bondCount = 400;
    g_difficulty = 0;
    g_currentNewspaper = 9;
    // A slot number out of range becomes -1, not the nearest slot, which would tie the disaster to
    // some other thing.
    g_disasterThingSlot = 77;
    g_newspapers[0] = {9, 9, 9, 9, 9};
    g_newsQueue[0].kind = 500;
    std::u16string path = WidePath("odd.trv");
    ASSERT_TRUE(SaveCityFile(path));
    ASSERT_TRUE(LoadCityFile(path));
    EXPECT_EQ(g_terrainLayer[3][4], 0);
    EXPECT_EQ(g_undergroundLayer[5][6], 0);
    const ThingRecord& t = g_thingTable[7];
    EXPECT_EQ(t.type, 0);
    EXPECT_EQ(t.heading, 7);
    EXPECT_EQ(t.row, 127);
    EXPECT_EQ(t.col, 127);
    EXPECT_EQ(t.rowOffset, 127);
    EXPECT_EQ(g_facilityTable[20].kind, 0);
    EXPECT_EQ(g_facilityTable[21].value[1], 4);
    EXPECT_EQ(g_facilityTable[21].value[2], 255);
    EXPECT_EQ(g_facilityTable[21].counter, 30); // a stadium's wins are no grade
    EXPECT_EQ(g_facilityTable[22].counter, 12);
    EXPECT_EQ(g_mapRotation, 3);
    EXPECT_EQ(g_bondCount, 50);
    // The rate sum is worked out again from the bond records and is not thrown off by the count of
    // 400.
    EXPECT_EQ(g_bondRateSum, 12);
    EXPECT_EQ(g_difficulty, 1);
    EXPECT_EQ(g_currentNewspaper, 5);
    EXPECT_EQ(g_disasterThingSlot, -1);
    EXPECT_EQ(g_newspapers[0].layout, 2);
    EXPECT_EQ(g_newsQueue[0].kind, 0);
}

TEST_F(CityFileTest, RecomputesWhatIsDerivedFromTheMap)
{
    BuildSampleCity();
    // Wrong values are put in before the save, so the right ones after the load have to come from
    // a new calculation.
    g_roadConnections = 0;
    g_bondRateSum = 0;
    g_graphMaxima[0] = 1;
    std::u16string path = WidePath("derived.trv");
    ASSERT_TRUE(SaveCityFile(path));
    // Zeroed after the save; the load counts the buildings again from the map.
    g_buildingCounts[TILE_STADIUM] = 0;
    ASSERT_TRUE(LoadCityFile(path));
    EXPECT_EQ(g_roadConnections, 1);
    EXPECT_EQ(g_bondRateSum, 12);
    EXPECT_EQ(g_buildingCounts[TILE_STADIUM], 16);
    // Series 0-3 share series 0's scale: its largest sample.
    int32_t largest = 0 * 1000 + 51 * 7 - 20;
    // The largest sample of series 0 is 51 * 7 - 20 = 337, and series 1 to 3 get that same
    // maximum. Series 8 has a scale of its own: 8000 + 337 = 8337.
    for (int s = 0; s < 4; ++s)
        EXPECT_EQ(g_graphMaxima[s], largest) << s;
    EXPECT_EQ(g_graphMaxima[8], 8 * 1000 + 51 * 7 - 20);
    EXPECT_GT(g_developedTileCount, 1600);
    // The flag layer has one entry for each two by two tiles, so tile (20, 20) is found at
    // [10][10].
    EXPECT_TRUE(g_tileFlagLayer[10][10] & TILEFLAG_MARK); // tile (20, 20), a road
}
