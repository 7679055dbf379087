// The game's own newspaper data: every story of every kind, expanded with
// every parameter its posting event can give, reads as a whole story.
#include "windows/news_data.h"

#include "simulation/city_state.h"
#include "simulation/news.h"
#include "simulation/world.h"
#include "tests/support/world_fixture.h"
#include "tests/windows/news_fixture.h"
#include "windows/story_text.h"

#include <cstring>

namespace {

constexpr size_t STORY_WINDOW_CHARS = 2047; // one buffer of a tapped story

class StoryData : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        ASSERT_TRUE(NewsFixture::UseGameData());
    }
    void TearDown() override
    {
        // The expansion test writes straight into the queue, so it is emptied before the next
        // test.
        ResetNewsQueue();
        WorldTest::TearDown();
    }
};

TEST_F(StoryData, StoryKindsHaveTheirPrioritiesAndDecays)
{
    struct Case {
        int firstKind, lastKind, priority, decay;
    };
    // The ranges include both ends and cover kinds 0 to 79 without a gap, so a kind whose values
    // change may need a range to be split.
    const Case cases[] = {
        {0, 1, 0, 0},       {2, 3, 1000, 500},  {4, 5, 1000, 250},  {6, 6, 360, 10},   {7, 21, 200, 50},
        {22, 35, 1000, 250}, {36, 36, 1000, 100}, {37, 38, 200, 50}, {39, 39, 300, 50}, {40, 41, 200, 50},
        {42, 45, 0, 0},     {46, 60, 500, 500}, {61, 66, 200, 50},  {67, 79, 0, 0},
    };
    for (const Case& c : cases)
        for (int k = c.firstKind; k <= c.lastKind; ++k) {
            EXPECT_EQ(g_newsPriority[k], c.priority) << "kind " << k;
            EXPECT_EQ(g_newsDecay[k], c.decay) << "kind " << k;
        }
}

// The highest parameter each story kind is posted with.
int HighestParameter(int kind)
{
    switch (kind) {
    case 0: return 11;                 // the weather kind
    case 3: return 9;                  // the milestone level
    case 4: return 6;                  // inventions 0-6
    case 5: return 9;                  // inventions 7-16
    case 7: return 3;                  // the economy's state
    case 8: return 4;                  // the sport
    case 9: case 10: return 30;        // the interest rate
    case 36: return 6;                 // the power plant
    case 41: return 19;                // the ordinance
    case 42: case 43: case 44: case 45: return 6; // the poll's worst problem
    // A result of 0 gives the loop below a single round, with parameter 0; kinds 22 to 35 get 67
    // rounds, from 0 to 66.
    default: return kind >= 22 && kind <= 35 ? 66 : 0; // the class of the building lost
    }
}

TEST_F(StoryData, EveryStoryExpandsWithinTheWindowAndWithoutTokens)
{
    // Names as long as the game lets them be.
    g_cityName = u"Westmoreland Heights On The Bay"; // 31
    SetLabel(0, u"Mayor Bartholomew Quince");     // 24
    // Labels 251 to 255 get names, except 253, which is left empty so that the stories are also
    // tried with a missing name.
    for (int s = 0; s < 5; ++s)
        SetLabel(251 + s, s == 2 ? u"" : u"Fighting Thunderbirds XI");
    int stories = 0;
    for (int kind = 0; kind < STORY_KINDS && kind < 67; ++kind) {
        ASSERT_GT(g_newsEntryCount[kind], 0) << "kind " << kind;
        for (int e = g_newsFirstEntry[kind]; e < g_newsFirstEntry[kind] + g_newsEntryCount[kind]; ++e) {
            for (int parameter = 0; parameter <= HighestParameter(kind); ++parameter) {
                for (uint32_t seed : {1u, 502u, 1003u, 2999u}) {
                    g_newsQueue[0] = {static_cast<int16_t>(kind), 0, static_cast<uint8_t>(parameter), {255, 255, 255}};
                    // Wiping the memory of earlier choices makes a story depend on its seed and
                    // not on the stories expanded before it.
                    std::memset(g_storyChoiceMemory, 255, sizeof g_storyChoiceMemory);
                    std::u16string headline, body;
                    SeedStoryRandom(seed);
                    ExpandStoryText(headline, e, 0, STORY_MODE_HEADLINE);
                    ToTitleCase(headline);
                    // Seeding again gives the body the same random sequence the headline started
                    // from.
                    SeedStoryRandom(seed);
                    ExpandStoryText(body, e, 0, STORY_MODE_BODY);
                    ToSentenceCase(body);
                    std::string where = "kind " + std::to_string(kind) + " entry " + std::to_string(e) +
                                        " parameter " + std::to_string(parameter) + ": " +
                                        std::string(headline.begin(), headline.end());
                    ASSERT_EQ(g_newsQueue[0].parameter, parameter) << where << " (an alternative is missing)";
                    ASSERT_FALSE(headline.empty()) << where;
                    ASSERT_FALSE(body.empty()) << where;
                    // Three characters are allowed for besides the two texts, so a headline of 47
                    // leaves room for a body of 1997: 47 + 3 + 1997 = 2047.
                    ASSERT_LE(headline.size() + 3 + body.size(), STORY_WINDOW_CHARS) << where;
                    for (const std::u16string* text : {&headline, &body}) {
                        ASSERT_EQ(text->find_first_of(u"$%&*^@[=~<>\\{}+"), std::u16string::npos) << where;
                        // Two blanks may follow a line break, as an indent, or another blank,
                        // which lets longer indents through because the search moves on by one.
                        // After a letter, or at the very start of the text, they fail; testing at
                        // > 0 first also keeps the index from going below zero.
                        for (size_t at = text->find(u"  "); at != std::u16string::npos; at = text->find(u"  ", at + 1))
                            ASSERT_TRUE(at > 0 && ((*text)[at - 1] == u'\n' || (*text)[at - 1] == u' '))
                                << where << ": a double blank in " << std::string(text->begin(), text->end());
                    }
                    // The check rules out a small letter instead of asking for a capital, so a
                    // body may open with a quotation mark or a digit.
                    ASSERT_FALSE(body[0] >= u'a' && body[0] <= u'z') << where;
                    ++stories;
                }
            }
        }
    }
    // Guards against tables so small that the loops pass with next to nothing tested.
    EXPECT_GT(stories, 1000);
}

} // namespace
