/*
 * Checks how stories enter, age in and leave the newspaper queue, and when a story opens the paper
 * at once. The expected priorities and monthly losses come from the newspaper data that the global
 * test environment loads. PostNewsStory inserts by priority and drops the last posted slot, while
 * AgeNewsStories lowers priorities and sorts again.
 */
#include "simulation/news.h"

#include "simulation/city_state.h"
#include "simulation/passes.h"
#include "tests/support/world_fixture.h"

#include <vector>

namespace {

// The queue and its two switches are globals that outlive a test, so they are set to the same
// state before and after each one.
class NewsQueue : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        ResetNewsQueue();
        g_newsExtra = 1;
        g_newsUnavailable = 0;
    }
    void TearDown() override
    {
        g_newsUnavailable = 0;
        g_newsExtra = 1;
        ResetNewsQueue();
        WorldTest::TearDown();
    }
    // Returns just the seven posted slots, in queue order, leaving out the weather and column
    // slots behind them.
    static std::vector<int> Kinds()
    {
        std::vector<int> kinds;
        for (int slot = 0; slot < NEWS_POSTED_SLOTS; ++slot)
            kinds.push_back(g_newsQueue[slot].kind);
        return kinds;
    }
};

TEST_F(NewsQueue, FreshQueueHoldsTheFillerStories)
{
    for (int slot = 0; slot < NEWS_QUEUE_SLOTS; ++slot) {
        EXPECT_EQ(g_newsQueue[slot].kind, 11 + slot);
        EXPECT_EQ(g_newsQueue[slot].priority, 0);
        EXPECT_EQ(g_newsQueue[slot].choices[2], STORY_CHOICE_NONE);
    }
}

TEST_F(NewsQueue, ImportantStoryGoesFirstAndPushesTheLastOneOut)
{
    PostNewsStory(STORY_MILESTONE, 2);
    EXPECT_EQ(Kinds(), (std::vector<int>{3, 11, 12, 13, 14, 15, 16}));
    EXPECT_EQ(g_newsQueue[0].priority, 1000);
    EXPECT_EQ(g_newsQueue[0].parameter, 2);
    EXPECT_EQ(g_newsQueue[0].choices[0], STORY_CHOICE_NONE);
    // The weather and column slots are not part of the queue.
    EXPECT_EQ(g_newsQueue[NEWS_WEATHER_SLOT].kind, 18);
    EXPECT_EQ(g_newsQueue[NEWS_COLUMN_SLOT].kind, 19);
}

TEST_F(NewsQueue, NewerStoryStandsBeforeOlderOnesOfEqualPriority)
{
    PostNewsStory(STORY_TRAFFIC, 1);   // 200
    PostNewsStory(STORY_POLLUTION, 2); // 200
    PostNewsStory(STORY_CITY_LIFE, 0); // 360
    PostNewsStory(STORY_CRIME, 3);     // 200
    // The 16, 18 and 17 are the posted crime, pollution and traffic stories, newest first, not
    // fillers with those numbers. Four posts have pushed out the fillers 14 to 17.
    EXPECT_EQ(Kinds(), (std::vector<int>{6, 16, 18, 17, 11, 12, 13}));
}

TEST_F(NewsQueue, StoryBelowEveryQueuedOneReplacesTheLastSlot)
{
    for (int i = 0; i < NEWS_POSTED_SLOTS; ++i)
        PostNewsStory(STORY_CITY_LIFE, i); // 360 each
    PostNewsStory(STORY_TRAFFIC, 9);       // 200
    ASSERT_EQ(g_newsQueue[6].kind, STORY_TRAFFIC);
    EXPECT_EQ(g_newsQueue[6].parameter, 9);
    EXPECT_EQ(g_newsQueue[5].kind, STORY_CITY_LIFE);
    // Newer equals go in front, so the parameters ran from 6 down to 0. Traffic replaced the
    // oldest, 0, which leaves 1 just before it.
    EXPECT_EQ(g_newsQueue[5].parameter, 1);
    PostNewsStory(STORY_ROUTINE, 0); // priority 0 replaces it in turn
    EXPECT_EQ(g_newsQueue[6].kind, STORY_ROUTINE);
}

TEST_F(NewsQueue, AgeingLowersPrioritiesToZeroAndSortsTheQueue)
{
    PostNewsStory(STORY_CITY_LIFE, 0); // 360, loses 10 a month
    PostNewsStory(STORY_NEW_CITY, 0);  // 1000, loses 500 a month
    ASSERT_EQ(Kinds()[0], STORY_NEW_CITY);
    AgeNewsStories();
    EXPECT_EQ(g_newsQueue[0].kind, STORY_NEW_CITY);
    EXPECT_EQ(g_newsQueue[0].priority, 500);
    AgeNewsStories();
    // 0 against 340: the city life story now leads.
    EXPECT_EQ(g_newsQueue[0].kind, STORY_CITY_LIFE);
    EXPECT_EQ(g_newsQueue[0].priority, 340);
    bool found = false;
    // At priority 0 the story ties with the fillers, so it is searched for instead of being
    // expected in a fixed slot.
    for (int slot = 1; slot < NEWS_POSTED_SLOTS; ++slot)
        if (g_newsQueue[slot].kind == STORY_NEW_CITY) {
            EXPECT_EQ(g_newsQueue[slot].priority, 0);
            found = true;
        }
    EXPECT_TRUE(found);
    // A third month would take another 500 from a story already at 0, so this checks that
    // priorities stop there.
    AgeNewsStories();
    for (int slot = 0; slot < NEWS_POSTED_SLOTS; ++slot)
        EXPECT_GE(g_newsQueue[slot].priority, 0);
}

TEST_F(NewsQueue, BigStoriesOpenThePaperAsTheExtraOptionSays)
{
    struct Case {
        int kind;
        int32_t extra;
        bool opens;
    };
    // A new city opens the paper even with the extra option off; the milestone and old power plant
    // rows open it only with the option on.
    const Case cases[] = {
        {STORY_NEW_CITY, 0, true},  {STORY_NEW_CITY, 1, true},       {STORY_MILESTONE, 1, true},
        {STORY_MILESTONE, 0, false}, {STORY_INVENTION, 1, true},     {STORY_LATE_INVENTION, 1, true},
        {STORY_OLD_POWER_PLANT, 1, true}, {STORY_OLD_POWER_PLANT, 0, false}, {STORY_ROUTINE, 1, false},
        {STORY_BRIDGE_COLLAPSE, 1, false},
    };
    // A number other than 0 shows that the host is given the current newspaper.
    g_currentNewspaper = 4;
    for (const Case& c : cases) {
        host.calls.clear();
        g_newsExtra = c.extra;
        PostNewsStory(c.kind, 0);
        ASSERT_EQ(host.Count("newspaper"), c.opens ? 1 : 0) << c.kind << " extra " << c.extra;
        if (c.opens) {
            EXPECT_EQ(host.Of("newspaper")[0].a, 4);
        }
    }
    // TearDown does not reset this global, so it is put back here.
    g_currentNewspaper = 0;
}

TEST_F(NewsQueue, NothingIsPostedOrAgedWithoutTheNewspaperData)
{
    PostNewsStory(STORY_CITY_LIFE, 0);
    g_newsUnavailable = 1;
    PostNewsStory(STORY_NEW_CITY, 0);
    AgeNewsStories();
    EXPECT_EQ(g_newsQueue[0].kind, STORY_CITY_LIFE);
    // Ageing would have left 350, and the new city story would have taken the first slot.
    EXPECT_EQ(g_newsQueue[0].priority, 360);
    EXPECT_EQ(host.Count("newspaper"), 0);
}

TEST_F(NewsQueue, UnknownKindsAreIgnored)
{
    // These are the nearest values on either side of the valid kinds, 0 to STORY_KINDS - 1.
    PostNewsStory(-1, 0);
    PostNewsStory(STORY_KINDS, 0);
    EXPECT_EQ(Kinds(), (std::vector<int>{11, 12, 13, 14, 15, 16, 17}));
}

} // namespace
