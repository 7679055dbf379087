/*
 * Loads small archives into the global sprite table and checks which ids are filled, which images
 * are dropped and which messages the host receives. LoadSpriteArchive(0) reads resource 141 and
 * LoadSpriteArchive(1) reads 142, which the tests replace through ScopedResource. A faulty
 * directory fails the whole load, while a faulty image costs only its own entry. The table must be
 * allocated before loading and freed afterwards. The last test covers the clip rectangle that
 * BeginSpriteDrawing sets.
 */
#include "graphics/resource_stream.h"
#include "graphics/sprites.h"

#include "simulation/host.h"
#include "simulation/world.h"
#include "sprite_fixtures.h"
#include "tests/support/fake_host.h"

#include <gtest/gtest.h>

namespace {

// The two pictures differ in width and height, so the size alone tells which one an id received.
const std::vector<std::vector<int>> kSmall = {{1, 2, -1}, {-1, 3, 4}};   // 3 x 2
const std::vector<std::vector<int>> kTall = {{7}, {7}, {7}, {7}};        // 1 x 4

// Sets the host before allocating the table, since a failed allocation reports through it, and
// zeroes the byte counter so a test sees only its own loads.
class SpriteTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetHost(&host);
        ASSERT_EQ(AllocSpriteTable(), 1);
        g_artBytesLoaded = 0;
    }
    void TearDown() override
    {
        FreeSpriteTable();
        SetHost(nullptr);
        SetGraphicsAllocationFailure(0);
    }
    // Looks through all recorded calls, so other calls before or after the message do not matter.
    bool Messaged(int id) const
    {
        for (const auto& c : host.calls)
            if (c.what == "message" && c.a == id)
                return true;
        return false;
    }
    FakeHost host;
    ScopedResource archive{"DAT", 141};
};

TEST_F(SpriteTableTest, LoadsEveryEntryIntoItsId)
{
    archive.Set(BuildArchive({SpriteEntry(1001, kSmall), SpriteEntry(1499, kTall)}));
    ASSERT_TRUE(LoadSpriteArchive(0));
    EXPECT_EQ(g_spriteTable[1001].width, 3);
    EXPECT_EQ(g_spriteTable[1001].height, 2);
    EXPECT_NE(g_spriteTable[1001].pixels, nullptr);
    EXPECT_EQ(g_spriteTable[1499].height, 4);
    EXPECT_EQ(g_spriteTable[1000].pixels, nullptr);
}

TEST_F(SpriteTableTest, AnIdListedTwiceKeepsTheSecondEntry)
{
    archive.Set(BuildArchive({SpriteEntry(1005, kSmall), SpriteEntry(1005, kTall)}));
    ASSERT_TRUE(LoadSpriteArchive(0));
    EXPECT_EQ(g_spriteTable[1005].width, 1);
    EXPECT_EQ(g_spriteTable[1005].height, 4);
    // A row of the tall picture encodes as 4 1, 1 4, 7 0: byte 1 is the row code and byte 4 the
    // pixel.
    EXPECT_EQ(g_spriteTable[1005].pixels[1], 1) << "the second image's first pair is a row start";
    EXPECT_EQ(g_spriteTable[1005].pixels[4], 7) << "and its pixel";
}

TEST_F(SpriteTableTest, TheLastImageRunsToTheEndOfTheResource)
{
    ArchiveEntry last = SpriteEntry(1002, kSmall);
    const size_t streamBytes = last.image.size();
    last.image.insert(last.image.end(), {9, 9, 9, 9}); // bytes after the end pair still belong to it
    archive.Set(BuildArchive({SpriteEntry(1001, kTall), last}));
    ASSERT_TRUE(LoadSpriteArchive(0));
    const int32_t directory = 2 * 10;
    const int32_t firstImage = static_cast<int32_t>(EncodeSprite(kTall).size());
    // The count covers the directory entries and the images but not the leading 2-byte entry
    // count: 20 + 26 + 16 + 4 = 66.
    EXPECT_EQ(g_artBytesLoaded, directory + firstImage + static_cast<int32_t>(streamBytes) + 4);
}

TEST_F(SpriteTableTest, RefusesBrokenArchivesWithoutTouchingTheTable)
{
    // Two entries put the first image at 22 and the second at 22 + 16 = 38, in 64 bytes
    // altogether. The changes below each touch the lowest byte of one offset.
    std::vector<uint8_t> good = BuildArchive({SpriteEntry(1001, kSmall), SpriteEntry(1002, kTall)});
    std::vector<uint8_t> pastEnd = good;
    pastEnd[2 + 10 + 5] = 0xF0; // the second offset points far past the resource
    std::vector<uint8_t> intoDirectory = good;
    intoDirectory[2 + 5] = 3;   // the first image would start inside the directory
    std::vector<uint8_t> descending = good;
    // Makes the first offset 39, one more than the second, so the first image would have a
    // negative length.
    descending[2 + 5] = static_cast<uint8_t>(good[2 + 10 + 5] + 1);
    struct Case { const char* what; std::vector<uint8_t> bytes; bool present; };
    // The directory of two entries needs 22 bytes, so 15 cut it off inside the second entry.
    const Case cases[] = {
        {"missing", {}, false},
        {"empty", {}, true},
        {"one byte", {0}, true},
        {"no entries", {0, 0}, true},
        {"truncated directory", std::vector<uint8_t>(good.begin(), good.begin() + 15), true},
        {"entry past the end", pastEnd, true},
        {"entry inside the directory", intoDirectory, true},
        {"offsets descend", descending, true},
    };
    for (const Case& c : cases) {
        host.calls.clear();
        if (c.present)
            archive.Set(c.bytes);
        else
            archive.Remove();
        EXPECT_FALSE(LoadSpriteArchive(0)) << c.what;
        EXPECT_TRUE(Messaged(48)) << c.what;
        // Id 1001 must stay empty even when only the second entry's offset was changed, so nothing
        // may be stored from a directory that fails.
        EXPECT_EQ(g_spriteTable[1001].pixels, nullptr) << c.what;
        EXPECT_EQ(g_spriteTable[1001].width, 0) << c.what;
    }
}

TEST_F(SpriteTableTest, DropsImagesWhoseStreamDoesNotFitTheirRecord)
{
    ArchiveEntry wrongHeight = SpriteEntry(1003, kSmall);
    // The stream has two rows, but the record now claims five.
    wrongHeight.height = 5;
    ArchiveEntry tooWide = SpriteEntry(1004, kSmall);
    // The second row skips 1 pixel and draws 2, reaching 3 in a record only 2 wide.
    tooWide.width = 2;
    ArchiveEntry noEnd = SpriteEntry(1006, kSmall);
    // Cuts off the end pair. The entry is placed last, so reading on for an end would leave the
    // resource.
    noEnd.image.resize(noEnd.image.size() - 2);
    archive.Set(BuildArchive({SpriteEntry(1001, kSmall), wrongHeight, tooWide, SpriteEntry(1005, kTall), noEnd}));
    ASSERT_TRUE(LoadSpriteArchive(0));
    EXPECT_NE(g_spriteTable[1001].pixels, nullptr);
    EXPECT_EQ(g_spriteTable[1003].pixels, nullptr);
    EXPECT_EQ(g_spriteTable[1004].pixels, nullptr);
    EXPECT_NE(g_spriteTable[1005].pixels, nullptr);
    EXPECT_EQ(g_spriteTable[1006].pixels, nullptr) << "the last image may not run off the resource";
}

TEST_F(SpriteTableTest, AnImageWithoutMemoryIsSkippedAndTheRestLoads)
{
    archive.Set(BuildArchive({SpriteEntry(1001, kSmall), SpriteEntry(1002, kTall)}));
    // SetUp has already allocated the table, so the first allocation from here on is the one for
    // image 1001.
    SetGraphicsAllocationFailure(1);
    ASSERT_TRUE(LoadSpriteArchive(0));
    EXPECT_EQ(g_spriteTable[1001].pixels, nullptr);
    EXPECT_NE(g_spriteTable[1002].pixels, nullptr);
}

TEST_F(SpriteTableTest, TableAllocationFailureShowsTheMemoryMessage)
{
    // The table from SetUp has to go first, so that the call below really allocates.
    FreeSpriteTable();
    SetGraphicsAllocationFailure(1);
    EXPECT_EQ(AllocSpriteTable(), 0);
    EXPECT_TRUE(Messaged(61));
    SetGraphicsAllocationFailure(0);
    // Gives TearDown a table to free again.
    ASSERT_EQ(AllocSpriteTable(), 1);
}

TEST_F(SpriteTableTest, PublishesZoomZeroBuildingHeightsToTheSimulation)
{
    ScopedResource zoomZero{"DAT", 142};
    // Id 630 is 130 + 500, the same building one zoom level up. Its height of 2 must not replace
    // the 4 that zoom level zero supplies.
    zoomZero.Set(BuildArchive({SpriteEntry(130, kTall), SpriteEntry(630, kSmall)}));
    ASSERT_TRUE(LoadSpriteArchive(1));
    EXPECT_EQ(g_buildingSpriteHeights[130], 4);
    EXPECT_EQ(g_buildingSpriteHeights[131], 0);
}

TEST(EmbeddedArt, FillsTheZoomLevelsFromTheirArchives)
{
    ASSERT_EQ(AllocSpriteTable(), 1);
    // Loads out of numeric order, so no archive may depend on an earlier one.
    for (int n : {2, 0, 1})
        EXPECT_TRUE(LoadSpriteArchive(n));
    for (int z = 0; z < 3; ++z) {
        // Each zoom level starts 500 ids after the one before. Sprite 256 doubles in size with
        // each: 8 x 4, 16 x 8, 32 x 16.
        EXPECT_NE(g_spriteTable[1 + 500 * z].pixels, nullptr) << z;
        EXPECT_EQ(g_spriteTable[256 + 500 * z].width, 8 << z);
        EXPECT_EQ(g_spriteTable[256 + 500 * z].height, 4 << z);
    }
    EXPECT_NE(g_spriteTable[573].pixels, nullptr) << "from the archive of larger buildings";
    FreeSpriteTable();
}

TEST(BeginSpriteDrawing, ClipsToTheClientArea)
{
    uint8_t pixels[16 * 16] = {};
    const Rect client{0, 0, 16, 16};
    struct Case { Rect clip; int result; Rect expected; };
    // The clip is cut to the client area, so {-5, -5, 8, 40} becomes {0, 0, 8, 16}. Right and
    // bottom are exclusive: a clip that starts at y = 16 touches the area but shares no pixel with
    // it, and the call gives 0.
    const Case cases[] = {
        {{0, 0, 0, 0}, 1, {0, 0, 16, 16}},     // empty clip: the whole client area
        {{4, 5, 10, 12}, 1, {4, 5, 10, 12}},
        {{-5, -5, 8, 40}, 1, {0, 0, 8, 16}},
        {{20, 0, 30, 10}, 0, {0, 0, 0, 0}},    // outside the client area
        {{0, 16, 16, 20}, 0, {0, 0, 0, 0}},
    };
    for (const Case& c : cases) {
        // Empties the clip of the previous case; otherwise a refused call could seem to have set
        // it.
        EndSpriteDrawing();
        EXPECT_EQ(BeginSpriteDrawing(client, pixels, 16, 16, c.clip), c.result);
        EXPECT_EQ(g_spriteClipRect.left, c.expected.left);
        EXPECT_EQ(g_spriteClipRect.top, c.expected.top);
        EXPECT_EQ(g_spriteClipRect.right, c.expected.right);
        EXPECT_EQ(g_spriteClipRect.bottom, c.expected.bottom);
    }
    EndSpriteDrawing();
    EXPECT_TRUE(g_spriteClipRect.IsEmpty());
}

} // namespace
