// The story text generator on small newspaper data written in the story
// language.
#include "windows/story_text.h"

#include "platform/core/crt_random.h"
#include "simulation/city_state.h"
#include "simulation/news.h"
#include "simulation/world.h"
#include "tests/support/world_fixture.h"
#include "tests/windows/news_fixture.h"

#include <cstring>
#include <set>

namespace {

constexpr int STORY = 3;      // the story kind the cases are written as
constexpr char COLOURS = 'F'; // kind 70: red, green, blue
constexpr char ONE = 'G';     // kind 71: one
// No list is installed for this kind, here or in Install, so a call on it finds nothing to expand.
constexpr char EMPTY = 'H';   // kind 72: no entries
constexpr char SELF = 'I';    // kind 73: calls on itself
constexpr char LONG = 'J';    // kind 74: a thousand characters

class StoryText : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        g_cityName = u"Riverton";
        // Label 0 is what `~` prints, the mayor. `>` prints label 251 plus the story's parameter:
        // parameter 1 gives 252, "Comets", and parameter 2 gives 253, which is empty, so the
        // city's name stands in.
        SetLabel(0, u"Ann Wells");
        SetLabel(252, u"Comets");
        SetLabel(253, u"");
    }
    void TearDown() override
    {
        // The pack table is global. Left filled, it would turn `#` into a list entry in whichever
        // test runs next.
        std::memset(g_storyPackTable, 0, sizeof g_storyPackTable);
        ResetNewsQueue();
        WorldTest::TearDown();
    }

    // Installs the fixture lists and `entries` as the story kind, and puts
    // that story with the parameter into queue slot 0.
    void Install(const std::vector<std::string>& entries, int parameter = 0)
    {
        NewsFixture::Kinds kinds = {
            {STORY, entries},
            {COLOURS, {"red", "green", "blue"}},
            {ONE, {"one"}},
            {SELF, {std::string("x*") + SELF}},
            {LONG, {std::string(1000, 'y')}},
        };
        ASSERT_TRUE(news.Install(kinds));
        // Writing the whole slot anew also puts the three kept choices back to 255, so a case
        // never sees what an earlier one kept.
        g_newsQueue[0] = {STORY, 1000, static_cast<uint8_t>(parameter), {255, 255, 255}};
    }
    std::u16string Headline(uint32_t seed = 1)
    {
        // Seeding before each build makes the text a function of the seed and the slot alone. Body
        // does the same, so both start from the same point of the random sequence.
        SeedStoryRandom(seed);
        std::u16string out;
        BuildStoryHeadline(0, out);
        return out;
    }
    std::u16string Body(uint32_t seed = 1)
    {
        SeedStoryRandom(seed);
        std::u16string out;
        BuildStoryBody(0, out);
        return out;
    }

    NewsFixture news;
};

// Builds argument bytes from numbers. A hex escape in a literal would swallow any hex digit that
// follows it, such as the `b` in "b+c".
std::string Bytes(std::initializer_list<int> bytes)
{
    std::string s;
    for (int b : bytes)
        s += static_cast<char>(b);
    return s;
}

// In an entry the first plain `+` parts the headline from the body. Each case installs one entry
// and builds both halves from the same slot, so a case can also show that a token acts alike in
// both.
TEST_F(StoryText, EveryTokenPrintsWhatItStandsFor)
{
    struct Case {
        const char* what;
        std::string entry;
        int parameter;
        std::u16string headline;
        std::u16string body;
    };
    // Two groups need their numbers. `%` draws from 2 up to its argument, so argument 2 can only
    // give 2, while 1, or no argument at all, gives 0. `&` takes the alternative the parameter
    // counts to from 0: 2 is "blue", but 5 is past the three colours, so "red" is used and a later
    // `$` prints 0 in headline and body alike.
    const Case cases[] = {
        {"one-digit parameter", "p$+$ $", 7, u"P7", u"7 7"},
        {"two-digit parameter", "$+x", 45, u"45", u"x"},
        {"three-digit parameter", "$+x", 200, u"200", u"x"},
        {"a number to 0", "a%", 0, u"A0", u""},
        {"a number to 1", "a%" + Bytes({1}) + "+x", 0, u"A0", u"x"},
        {"a number to 2", "a%" + Bytes({2}) + "+%" + Bytes({2}), 0, u"A2", u"2"},
        {"the parameter's alternative", std::string("&") + COLOURS + " $+$", 2, u"Blue 2", u"2"},
        {"an alternative past the count", std::string("&") + COLOURS + " $+$", 5, u"Red 0", u"0"},
        {"a paragraph break", "h+a. b-c", 0, u"H", u"a. B\n     C"},
        {"the city, the mayor and a team", "=+~, >", 1, u"Riverton", u"Ann Wells, Comets"},
        {"a team without a name", "h+>", 2, u"H", u"Riverton"},
        {"a team beyond the labels", "h+>", 200, u"H", u"Riverton"},
        {"an escaped separator in a headline", "a\\+b+c", 0, u"A+B", u"c"},
        {"a separator inside a body", "h+x+y", 0, u"H", u"x+y"},
        {"a separator as an argument", "a&+b+c", 0, u"Ab", u"c"}, // '&' takes the '+' (kind 43)
        {"an escape at the end", "h+x\\", 0, u"H", u"x"},
        {"a list at the end", "h+x*", 0, u"H", u"x"},
        {"a kind beyond the tables", "a" + Bytes({'*', 250, '&', 255, '^', 251}) + "b+c", 0, u"Ab", u"c"},
        {"a kind without entries", std::string("a*") + EMPTY + "^" + EMPTY + "b+c", 0, u"Ab", u"c"},
        {"a headline without a body", "only", 0, u"Only", u""},
    };
    for (const Case& c : cases) {
        Install({c.entry}, c.parameter);
        EXPECT_EQ(Headline(), c.headline) << c.what;
        EXPECT_EQ(Body(), c.body) << c.what;
    }
}

// The only entry of the list is an "x" followed by a call on the same list, so each level of depth
// adds one letter. Fewer than 32 letters means the recursion was cut off, not run until the buffer
// was full.
TEST_F(StoryText, AListThatCallsOnItselfStopsAtTheDepthLimit)
{
    Install({std::string("*") + SELF + "+x"});
    std::u16string h = Headline();
    EXPECT_FALSE(h.empty());
    EXPECT_LT(h.size(), 32u);
    // The search starts at 1 because title case has made the first letter a capital "X".
    EXPECT_EQ(h.find_first_not_of(u"x", 1), std::u16string::npos) << std::string(h.begin(), h.end());
}

TEST_F(StoryText, APackedByteStandsForItsEntry)
{
    Install({"#+#s"});
    // The pack table holds entry numbers, not kinds. The number is read after Install, which
    // decides where the list's entries lie. The character 'G' is 71, so it serves directly as the
    // kind's index.
    g_storyPackTable[static_cast<unsigned char>('#')] = g_newsFirstEntry[static_cast<int>(ONE)];
    EXPECT_EQ(Headline(), u"One");
    EXPECT_EQ(Body(), u"ones");
}

TEST_F(StoryText, RandomNumbersStayWithinTheirRange)
{
    Install({"%" + Bytes({5}) + "+x"});
    std::set<std::u16string> seen;
    for (uint32_t seed = 0; seed < 200; ++seed)
        seen.insert(Headline(seed));
    // Comparing whole sets proves both ends of the range and that every number between them turns
    // up. The seeds are fixed, so the outcome is the same on each run.
    EXPECT_EQ(seen, (std::set<std::u16string>{u"2", u"3", u"4", u"5"}));
}

// The headline's five words come from `^`, `@`, `<`, `[` and `[`, the body's two from `[` and `*`.
// The first three are kept in the slot's choices and must survive any seed. `[` holds only within
// one month's story, and `*` is drawn afresh.
TEST_F(StoryText, KeptChoicesLastAcrossMonthsAndRandomOnesDoNot)
{
    const std::string f(1, COLOURS);
    Install({"^" + f + " @" + f + " <" + Bytes({200}) + " [" + f + " [" + f + "+[" + f + " *" + f});
    std::u16string first = Headline(11);
    // The first two choices are indexes into the three colours, so 0 to 2. The third belongs to
    // the number from `<`.
    ASSERT_TRUE(g_newsQueue[0].choices[0] < 3 && g_newsQueue[0].choices[1] < 3);
    ASSERT_NE(g_newsQueue[0].choices[2], STORY_CHOICE_NONE);
    // The same month (the same seed) reads the same.
    EXPECT_EQ(Headline(11), first);
    std::set<std::u16string> kept, same, any;
    for (uint32_t seed = 12; seed < 60; ++seed) {
        std::u16string h = Headline(seed);
        std::u16string b = Body(seed);
        // Finds the third space. In "Red Blue 57 Green Green" it is at 11, so the kept part is
        // "Red Blue 57" and the remembered word is the five letters from 12.
        size_t third = h.find(u' ', h.find(u' ', h.find(u' ') + 1) + 1);
        kept.insert(h.substr(0, third)); // the two kept alternatives and the kept number
        std::u16string remembered = h.substr(third + 1, h.find(u' ', third + 1) - third - 1);
        EXPECT_EQ(h.substr(h.rfind(u' ') + 1), remembered) << "both '[' of one headline agree";
        std::u16string lower = remembered;
        lower[0] = static_cast<char16_t>(lower[0] - u'A' + u'a'); // the headline is in title case
        EXPECT_EQ(b.substr(0, b.find(u' ')), lower) << "the body shares the headline's '['";
        same.insert(remembered);
        any.insert(b.substr(b.find(u' ') + 1));
    }
    EXPECT_EQ(kept.size(), 1u);
    // `first` also holds the two `[` words, which may differ, so only its beginning is compared.
    EXPECT_EQ(*kept.begin(), first.substr(0, kept.begin()->size()));
    EXPECT_GT(same.size(), 1u);
    EXPECT_GT(any.size(), 1u);
}

TEST_F(StoryText, ExpansionStopsAtTheBuffersEnd)
{
    std::string entry;
    // Nine calls on a thousand letters make 9000 on each side of the separator. The body must
    // still be found and filled although the headline before it overflows by itself.
    for (int i = 0; i < 9; ++i)
        entry += std::string("*") + LONG;
    Install({entry + "+" + entry});
    EXPECT_EQ(Headline().size(), static_cast<size_t>(STORY_BUFFER_SIZE - 1));
    EXPECT_EQ(Body().size(), static_cast<size_t>(STORY_BUFFER_SIZE - 1));
    // An entry number past the text table and the first slot number past the queue are both
    // refused with -1.
    EXPECT_EQ(ExpandStoryEntry(0, NEWS_TEXT_ENTRIES + 100, 0, STORY_MODE_HEADLINE), -1);
    EXPECT_EQ(ExpandStoryEntry(0, 0, NEWS_QUEUE_SLOTS, STORY_MODE_HEADLINE), -1);
}

TEST_F(StoryText, HeadlinesAreInTitleCaseAndBodiesInSentenceCase)
{
    struct Case {
        std::u16string text, title, sentence;
    };
    // Title case raises a letter after anything but a letter or an apostrophe, hence "3Rd" and
    // "A.B.". Sentence case leaves the first letter as it is and needs a space after the stop, so
    // "a.b. c" changes only the "c"; a quotation mark in between does not hinder it.
    const Case cases[] = {
        {u"the mayor's o'brien park", u"The Mayor's O'brien Park", u"the mayor's o'brien park"},
        {u"it rained. then, it snowed.", u"It Rained. Then, It Snowed.", u"it rained. Then, it snowed."},
        {u"why? because! \"yes\" 3rd", u"Why? Because! \"Yes\" 3Rd", u"why? Because! \"Yes\" 3rd"},
        {u"a.b. c", u"A.B. C", u"a.b. C"},
    };
    for (const Case& c : cases) {
        std::u16string title = c.text, sentence = c.text;
        ToTitleCase(title);
        ToSentenceCase(sentence);
        EXPECT_EQ(title, c.title);
        EXPECT_EQ(sentence, c.sentence);
    }
}

TEST_F(StoryText, BuildingAStoryLeavesTheSimulationsRandomNumbersAlone)
{
    Install({std::string("*") + COLOURS + " %" + Bytes({99}) + "+[" + COLOURS});
    int draws = 0;
    // The source counts each draw on the simulation's generator. It refers to the local `draws`,
    // so it has to be taken out again before the test returns.
    SetCrtRandSource([&draws] { return ++draws; });
    Headline(5);
    Body(5);
    SetCrtRandSource({});
    EXPECT_EQ(draws, 0);
}

} // namespace
