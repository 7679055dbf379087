/*
 * Checks how a tile set file, a tagged container with a 12-byte header, replaces sprites and
 * building names in global tables. Tests build the file as bytes, sometimes damage a length or a
 * tag, write it to a temporary folder and pass it to ReadTileSetFile. They then compare the tables
 * with what Reset left there: kSprite at 3 by 2 and no names. The fake host records the redraw and
 * paint that follow a completed read. Loops that read several files call Reset before each one, or
 * results would carry over.
 */
#include "graphics/tile_set.h"

#include "graphics/resource_stream.h"
#include "graphics/sprites.h"
#include "simulation/host.h"
#include "sprite_fixtures.h"
#include "tests/support/fake_host.h"
#include "tests/support/temp_folder.h"
#include "tools/tpkwrite/tile_set_writer.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

const std::vector<std::vector<int>> kOld = {{1, 2, -1}, {-1, 3, 4}}; // 3 x 2, in the table before each test
const std::vector<std::vector<int>> kTwoRows = {{9, 9}, {9, -1}};     // 2 x 2
const std::vector<std::vector<int>> kTall = {{7}, {7}, {7}, {7}};     // 1 x 4
const std::vector<std::vector<int>> kOneRow = {{5, 5, 5, 5}};         // 4 x 1
constexpr int kSprite = 1208;

// Takes the width from the first row, so rows must not be empty. Tests that need a size at odds
// with the pixels call ShapeSubChunk directly.
Bytes Shape(int id, const std::vector<std::vector<int>>& rows)
{
    return ShapeSubChunk(id, static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), EncodeSprite(rows));
}

class TileSetTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetHost(&host);
        ASSERT_FALSE(folder.path().empty());
        Reset();
    }
    // A fresh table holding only the old sprite, no names, no host calls.
    void Reset()
    {
        // Reset also runs in the middle of tests, with a filled table, so the old one is freed
        // first.
        FreeSpriteTable();
        ASSERT_EQ(AllocSpriteTable(), 1);
        const Bytes old = EncodeSprite(kOld);
        ASSERT_TRUE(ReplaceSprite(kSprite, 3, 2, static_cast<int32_t>(old.size()), old.data()));
        host.calls.clear();
    }
    void TearDown() override
    {
        SetGraphicsAllocationFailure(0);
        FreeSpriteTable();
        // The host is a member of this fixture, so the global pointer must not outlast it.
        SetHost(nullptr);
    }

    std::string Write(const Bytes& bytes)
    {
        const std::string path = folder.path() + "/set" + std::to_string(++files) + ".tpk";
        EXPECT_TRUE(WriteBytes(path, bytes));
        return path;
    }
    void Read(const Bytes& bytes)
    {
        CFile file;
        CFileException error;
        ASSERT_TRUE(file.OpenRead(Write(bytes), error));
        // The header is not checked here, while the tool test calls CheckTileSetHeader on the same
        // file first; the read is expected to work either way.
        ReadTileSetFile(file);
    }
    int Redraws() const
    {
        int n = 0;
        for (const auto& c : host.calls)
            n += c.what == "redraw";
        return n;
    }
    std::u16string Name(int id) const { return g_tileNames[id] ? std::u16string(g_tileNames[id]) : u"(none)"; }
    const SpriteRecord& Sprite(int id) const { return g_spriteTable[id]; }

    FakeHost host;
    TempFolder folder;
    int files = 0;
};

TEST_F(TileSetTest, AShapeReplacesItsSpriteOnlyWhenItFitsAndIsAtLeastTwoRowsHigh)
{
    const Bytes good = EncodeSprite(kTwoRows);
    Bytes streamTooLong = ShapeSubChunk(kSprite, 2, 2, good);
    // Passes the 8-byte tag and length and 6 bytes of the shape's own header to reach the low byte
    // of the stream length.
    streamTooLong[8 + 6 + 3] += 4; // the stream's length now reaches past the sub-chunk
    struct Case {
        const char* what;
        Bytes subChunk;
        int width; // expected afterwards
        int height;
    } cases[] = {
        {"two rows", Shape(kSprite, kTwoRows), 2, 2},
        {"four rows", Shape(kSprite, kTall), 1, 4},
        {"one row leaves it", Shape(kSprite, kOneRow), 3, 2},
        {"height 0 leaves it", ShapeSubChunk(kSprite, 2, 0, good), 3, 2},
        {"a stream that does not match its size", ShapeSubChunk(kSprite, 1, 2, good), 3, 2},
        {"a stream longer than its sub-chunk", streamTooLong, 3, 2},
        {"a header cut short", TaggedBlock(TileSetTag("SHAP"), Bytes{0x04, 0xb8, 0, 2}), 3, 2},
    };
    for (const Case& c : cases) {
        Reset();
        Read(TileSetFile({TileChunk({c.subChunk})}));
        EXPECT_EQ(Sprite(kSprite).width, c.width) << c.what;
        EXPECT_EQ(Sprite(kSprite).height, c.height) << c.what;
        // A refused shape must leave the old pixels in place, so they cannot be dropped before the
        // new data has passed its checks.
        EXPECT_NE(Sprite(kSprite).pixels, nullptr) << c.what;
    }
}

TEST_F(TileSetTest, SpriteIdsOutsideTheTableAreSkippedAndTheWalkGoesOn)
{
    // 1499 is the last valid id. It stands behind the refused ones, 0 among them, so its arrival
    // shows that they were stepped over.
    Read(TileSetFile({TileChunk({Shape(1500, kTwoRows), Shape(0xffff, kTwoRows), Shape(0, kTwoRows),
                                 Shape(1499, kTall)})}));
    EXPECT_EQ(Sprite(1499).height, 4);
    EXPECT_EQ(Sprite(0).pixels, nullptr);
    EXPECT_EQ(Sprite(kSprite).width, 3) << "no other sprite is touched";
}

TEST_F(TileSetTest, NamesAreStoredAndALaterOneReplacesTheFirst)
{
    Bytes textTooLong = NameSubChunk(210, "Police");
    // After the 8-byte header and the two-byte id comes the text length; its low byte now claims
    // 40 where "Police" has 6.
    textTooLong[8 + 3] = 40;
    // The explicit 12 keeps std::string from stopping at the zero byte itself. Name 211 follows
    // the broken 210, which shows that the walk went on.
    Read(TileSetFile({TileChunk({NameSubChunk(208, "Town Hall"), NameSubChunk(499, "Caf\xe9"),
                                 NameSubChunk(500, "Too far"), NameSubChunk(208, "Guildhall"), textTooLong,
                                 NameSubChunk(211, std::string("Fire\0Brigade", 12))})}));
    EXPECT_EQ(Name(208), u"Guildhall");
    EXPECT_EQ(Name(499), u"Caf\u00e9") << "narrow text in the Western code page";
    EXPECT_EQ(Name(210), u"(none)") << "a text longer than its sub-chunk";
    EXPECT_EQ(Name(211), u"Fire") << "a name ends at a zero byte";
}

TEST_F(TileSetTest, UnknownChunksAndSubChunksOfOddLengthAreSkipped)
{
    // Payloads of 3, 5 and 1 bytes stand before blocks that must still be found. A reader one byte
    // off after an odd length would look for the next tag in the wrong place.
    const Bytes file = TileSetFile({
        TaggedBlock(TileSetTag("JUNK"), Bytes{1, 2, 3}),
        TaggedBlock(TileSetTag("NAME"), Bytes{0, 1, 0, 1, 'x'}), // a name outside "TILE" is not read
        TileChunk({NameSubChunk(220, "Pump"), TaggedBlock(TileSetTag("XTRA"), Bytes{7}),
                   NameSubChunk(221, "Seaport"), Shape(kSprite, kTall)}),
    });
    Read(file);
    EXPECT_EQ(Name(1), u"(none)");
    EXPECT_EQ(Name(220), u"Pump");
    EXPECT_EQ(Name(221), u"Seaport");
    EXPECT_EQ(Sprite(kSprite).height, 4);
    EXPECT_EQ(Redraws(), 1);
    EXPECT_EQ(host.calls.back().what, "paint") << "the view is painted at once after the redraw";
}

TEST_F(TileSetTest, OnlyTheFirstTileChunkIsRead)
{
    Read(TileSetFile({TileChunk({NameSubChunk(230, "First")}), TileChunk({NameSubChunk(231, "Second")})}));
    EXPECT_EQ(Name(230), u"First");
    EXPECT_EQ(Name(231), u"(none)");
}

TEST_F(TileSetTest, ASubChunkReachingPastItsChunkEndsTheWalk)
{
    Bytes tooLong = NameSubChunk(241, "Later");
    // Low byte of the sub-chunk's length, now beyond the chunk's end. The start of the next
    // sub-chunk can no longer be known, so 242 is lost too, while 240 was already stored.
    tooLong[7] = 200;
    Read(TileSetFile({TileChunk({NameSubChunk(240, "Earlier"), tooLong, NameSubChunk(242, "After")})}));
    EXPECT_EQ(Name(240), u"Earlier");
    EXPECT_EQ(Name(241), u"(none)");
    EXPECT_EQ(Name(242), u"(none)");
}

TEST_F(TileSetTest, AFileThatEndsEarlyStopsCleanly)
{
    const Bytes whole = TileSetFile({TaggedBlock(TileSetTag("JUNK"), Bytes(6, 0)),
                                     TileChunk({NameSubChunk(250, "Name"), Shape(kSprite, kTall)})});
    // The JUNK header fills bytes 12 to 19 and its data 20 to 25, so the tile chunk starts at 26.
    // With 3 bytes missing at the end, the name is complete in the file but still not stored: an
    // incomplete tile chunk changes nothing.
    struct Case {
        const char* what;
        size_t keep;
        int redraws;
    } cases[] = {
        {"only the header", 12, 0},
        {"inside a chunk header", 16, 0},
        {"inside the skipped chunk", 24, 0},
        {"inside the tile chunk's header", 30, 0},
        {"inside the tile chunk", whole.size() - 3, 0},
        {"whole", whole.size(), 1},
    };
    for (const Case& c : cases) {
        Reset();
        Read(Bytes(whole.begin(), whole.begin() + static_cast<long>(c.keep)));
        EXPECT_EQ(Redraws(), c.redraws) << c.what;
        EXPECT_EQ(Name(250), c.redraws ? u"Name" : u"(none)") << c.what;
        EXPECT_EQ(Sprite(kSprite).height, c.redraws ? 4 : 2) << c.what;
    }
}

TEST_F(TileSetTest, ACountBeyondTheSubChunksStopsAtTheChunksEnd)
{
    // Announces 900 sub-chunks but holds two. Running out of chunk is a normal end here, so the
    // redraw still follows.
    Read(TileSetFile({TileChunk({NameSubChunk(201, "One"), NameSubChunk(202, "Two")}, 900)}));
    EXPECT_EQ(Name(201), u"One");
    EXPECT_EQ(Name(202), u"Two");
    EXPECT_EQ(Redraws(), 1);
}

TEST_F(TileSetTest, MemoryShortagesSkipOnlyWhatTheyMust)
{
    const Bytes file = TileSetFile({TileChunk({NameSubChunk(203, "Name"), Shape(kSprite, kTall),
                                               Shape(1300, kTwoRows)})});
    // Failures run in a row from failAt on. From 1 they hit the chunk's buffer, its second try,
    // then the work buffer: two still leave reading from the file, three leave nothing. From 2
    // they hit the copy of sprite 1208: one is made good by the retry, two leave its old 2 rows,
    // and sprite 1300 loads regardless.
    struct Case {
        const char* what;
        int failAt; // the allocation that fails first (1 = the chunk's buffer)
        int failures;
        bool named;
        int spriteHeight;
        bool otherSprite;
    } cases[] = {
        {"the chunk's buffer at the first try", 1, 1, true, 4, true},
        {"no buffer for the chunk: read from the file", 1, 2, true, 4, true},
        {"no buffer and no work buffer", 1, 3, false, 2, false},
        {"a sprite's copy once: tried again", 2, 1, true, 4, true},
        {"a sprite's copy twice: skipped", 2, 2, true, 2, true},
    };
    for (const Case& c : cases) {
        Reset();
        // Armed after Reset, so that the table and sprite set up there stay out of the count.
        SetGraphicsAllocationFailure(c.failAt, c.failures);
        Read(file);
        SetGraphicsAllocationFailure(0);
        EXPECT_EQ(Name(203), c.named ? u"Name" : u"(none)") << c.what;
        EXPECT_EQ(Sprite(kSprite).height, c.spriteHeight) << c.what;
        EXPECT_NE(Sprite(kSprite).pixels, nullptr) << c.what;
        EXPECT_EQ(Sprite(1300).pixels != nullptr, c.otherSprite) << c.what;
    }
}

TEST_F(TileSetTest, TheHeaderNeedsBothTags)
{
    const Bytes good = TileSetFile({});
    Bytes form = good;
    form[0] = 'F';
    Bytes type = good;
    // The last of the 12 header bytes. The same header cut to 11 is refused, while a file without
    // chunks passes.
    type[11] = 'D';
    struct Case {
        const char* what;
        Bytes bytes;
        bool accepted;
    } cases[] = {
        {"a tile set", good, true},
        {"another form", form, false},
        {"another type", type, false},
        {"shorter than the header", Bytes(good.begin(), good.begin() + 11), false},
        {"empty", Bytes(), false},
    };
    for (const Case& c : cases) {
        CFile file;
        CFileException error;
        ASSERT_TRUE(file.OpenRead(Write(c.bytes), error)) << c.what;
        EXPECT_EQ(CheckTileSetHeader(file), c.accepted) << c.what;
    }
}

#ifdef TARVALE_TPKWRITE_PATH
TEST_F(TileSetTest, TheWriterToolSwapsAPictureAndNamesABuilding)
{
    // The tool loads the game's own art: the hospital's picture at zoom
    // level 2 (sprite 1209) becomes City Hall's (1208).
    const std::string path = folder.path() + "/tool.tpk";
    const std::string command = std::string(TARVALE_TPKWRITE_PATH) + " " + path +
                                " name 208 'Town Hall' sprite 1208 1209 > /dev/null 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0);

    LoadTileSet(std::u16string(path.begin(), path.end()));
    EXPECT_EQ(Name(208), u"(none)") << "the loader reads nothing";
    EXPECT_EQ(Sprite(kSprite).width, 3);

    for (int n = 0; n < SPRITE_ARCHIVES; ++n)
        ASSERT_TRUE(LoadSpriteArchive(n));
    // A copy, taken once the archives have supplied sprite 1209 and before the read changes the
    // table.
    const SpriteRecord source = Sprite(1209);
    CFile file;
    CFileException error;
    ASSERT_TRUE(file.OpenRead(path, error));
    ASSERT_TRUE(CheckTileSetHeader(file));
    ReadTileSetFile(file);
    EXPECT_EQ(Name(208), u"Town Hall");
    EXPECT_EQ(Sprite(1208).width, source.width);
    EXPECT_EQ(Sprite(1208).height, source.height);
    // Counted since SetUp, so neither LoadTileSet nor loading the archives may ask for a redraw.
    EXPECT_EQ(Redraws(), 1);
}
#endif

} // namespace
