// Loading the newspaper data: sound records are taken, damaged ones refused.
#include "windows/news_data.h"

#include "simulation/news.h"
#include "simulation/passes.h"
#include "tests/support/world_fixture.h"
#include "tests/windows/news_fixture.h"

namespace {

using NewsData = WorldTest;

// The fixture packs its numbers high byte first, so the bytes 0x03 0xE8 must come out as 1000.
// Offsets count text bytes: "a+b" and its terminator take 4, which puts entry 1 at 4 and kind 70's
// entry at 9.
TEST_F(NewsData, TablesAreInHostOrderAndTextsEndAtTheRecordsEnd)
{
    NewsFixture news;
    StoryRecords r = NewsFixture::Records({{2, {"a+b", "cd+e"}}, {70, {"x"}}});
    NewsFixture::Put16(r[1004], 2, 1000);
    NewsFixture::Put16(r[1005], 2, 40000); // a decay read as unsigned
    r[1003].pop_back();                     // the last text without its terminator
    ASSERT_TRUE(news.Install(r));
    EXPECT_EQ(g_newsUnavailable, 0);
    EXPECT_EQ(g_newsFirstEntry[2], 0);
    EXPECT_EQ(g_newsEntryCount[2], 2);
    EXPECT_EQ(g_newsFirstEntry[70], 2);
    EXPECT_EQ(g_newsEntryOffsets[1], 4);
    EXPECT_EQ(g_newsPriority[2], 1000);
    EXPECT_EQ(static_cast<uint16_t>(g_newsDecay[2]), 40000);
    EXPECT_EQ(g_newsTextSize, 10);
    EXPECT_EQ(g_newsData.sizes[0], 500);
    EXPECT_EQ(g_newsData.sizes[2], 10000);
    // Slot 5 is the text's size, 4 + 5 + 2 bytes less the terminator dropped above, although
    // record 1003 is only the fourth by number.
    EXPECT_EQ(g_newsData.sizes[5], 10);
}

// One broken table must refuse the whole set. The bad offset sits in entry 2499, which no kind
// here uses, so unused offsets are checked too; 200 lies beyond the 10 text bytes. Entries 2499 +
// 2 end at 2501, past the 2500 that 10000 bytes hold.
TEST_F(NewsData, DamagedRecordsPutTheNewspaperOnStrike)
{
    struct Case {
        const char* what;
        void (*damage)(StoryRecords&);
    };
    const Case cases[] = {
        {"a missing record", [](StoryRecords& r) { r.erase(1005); }},
        {"a short kind table", [](StoryRecords& r) { r[1000].resize(498); }},
        {"a long priority table", [](StoryRecords& r) { r[1004].resize(162); }},
        {"a short offset table", [](StoryRecords& r) { r[1002].resize(9996); }},
        {"an empty text", [](StoryRecords& r) { r[1003].clear(); }},
        {"an offset past the text", [](StoryRecords& r) { r[1002][4 * 2499 + 3] = 200; }},
        {"a negative offset", [](StoryRecords& r) { r[1002][0] = 0x80; }},
        {"entries past the entry table", [](StoryRecords& r) { NewsFixture::Put16(r[1000], 9, 2499); NewsFixture::Put16(r[1001], 9, 2); }},
        {"a negative count", [](StoryRecords& r) { NewsFixture::Put16(r[1001], 9, -1); }},
    };
    for (const Case& c : cases) {
        NewsFixture news;
        StoryRecords r = NewsFixture::Records({{1, {"quiet+day"}}});
        // Kind 6 is the one posted below, and Records would leave its priority at 0.
        NewsFixture::Put16(r[1004], 6, 360);
        c.damage(r);
        // Earlier cases logged their message too; clearing makes the count this case's alone.
        host.calls.clear();
        EXPECT_FALSE(news.Install(r)) << c.what;
        EXPECT_EQ(g_newsUnavailable, 1) << c.what;
        EXPECT_EQ(host.Count("message"), 1) << c.what;
        EXPECT_EQ(host.Of("message")[0].a, 366) << c.what;
        EXPECT_EQ(g_newsText, nullptr) << c.what;
        EXPECT_EQ(g_newsPriority, nullptr) << c.what;
        // The game goes on without stories.
        ResetNewsQueue();
        PostNewsStory(6, 0);
        EXPECT_EQ(g_newsQueue[0].kind, 11) << c.what;
    }
}

} // namespace
