// The Newspaper window: what its page prints, and the window as it runs on
// the headless backend with the game's own stories.
#include "windows/newspaper_window.h"

#include "platform/core/tick.h"
#include "platform/gdi/dc.h"
#include "platform/gdi/font.h"
#include "platform/ui/window_system.h"
#include "simulation/city_state.h"
#include "simulation/events.h"
#include "simulation/news.h"
#include "simulation/passes.h"
#include "simulation/world.h"
#include "tests/platform/ui_fixture.h"
#include "tests/support/fake_host.h"
#include "tests/support/scripted_input.h"
#include "tests/support/world_fixture.h"
#include "tests/windows/news_fixture.h"
#include "windows/window_host.h"

#include <cstring>
#include <functional>
#include <set>
#include <vector>

namespace {

// The application as the paper sees it: the music asked for, and every game
// dialog's end (each one restores the cursor once).
class PaperHost : public CGameWindowHost {
public:
    void PlayMusic(int trackId) override { tracks.push_back(trackId); }
    void StopMusic() override { ++stops; }
    void SetCursorId(int, bool restore) override { closedDialogs += restore ? 1 : 0; }
    std::vector<int> tracks;
    int stops = 0;
    int closedDialogs = 0;
};

// The paper as it runs: a step of the test once it is up, and every text its
// page draws with the rectangle it was drawn in.
class ProbedNewspaper : public CNewspaperDialog {
public:
    struct Drawn {
        std::u16string text;
        RECT rect;
    };
    // The base runs first, so the hook finds the page set up, and what the hook changes, such as
    // m_busy, is not overwritten by the opening. The hook runs inside DoModal, so delays queued
    // from it count from the opening.
    BOOL OnInitDialog() override
    {
        BOOL result = CNewspaperDialog::OnInitDialog();
        if (onInit)
            onInit(*this);
        return result;
    }
    // Keeps the rectangle as passed in, already scrolled, and then lets the base draw. The list is
    // not cleared between paints, so it holds the texts of every offset the page was painted at.
    void DrawPaperText(CDC& dc, const std::u16string& text, RECT r, int height, int alignment) override
    {
        drawn.push_back({text, r});
        CNewspaperDialog::DrawPaperText(dc, text, r, height, alignment);
    }
    // The text drawn first at a page area's top, or `down` pixels below it
    // (scrolled as painted).
    std::u16string TextAt(int area, int down = 0) const
    {
        // The current scroll offset is taken off the area's top, so ask once scrolling has ended:
        // at offset 350 an area whose top is 400 is looked up at 50. The bottom edge takes no part
        // in the match.
        const RECT a = g_paperRects[0][area];
        for (const Drawn& d : drawn)
            if (d.rect.left == a.left && d.rect.top == a.top + down - m_scrollOffset && d.rect.right == a.right)
                return d.text;
        // Differs from an empty text that really was drawn, so a test can tell the two apart.
        return u"(nothing)";
    }
    std::function<void(ProbedNewspaper&)> onInit;
    std::vector<Drawn> drawn;
};

class NewspaperTest : public UiTest {
protected:
    // The order matters: the simulation host and a reset world come first, then the data, an empty
    // queue and the names, and only then the opening story. The calls logged on the way are
    // cleared last, so a test starts with an empty log.
    void SetUp() override
    {
        UiTest::SetUp();
        SetHost(&m_simHost);
        ResetTestWorld();
        SetGameWindowHost(&m_host);
        ASSERT_TRUE(NewsFixture::UseGameData());
        ResetNewsQueue();
        g_cityName = u"Riverton";
        SetLabel(0, u"Ann Wells");
        for (int i = 0; i < NEWSPAPERS; ++i)
            g_newspapers[i] = {uint8_t(i), uint8_t(i % 3), uint8_t(i % 3), uint8_t(i), uint8_t(i)};
        PostNewsStory(STORY_NEW_CITY, 0);
        m_simHost.calls.clear();
    }
    // Both hosts are members of this fixture, so the global pointers to them are dropped before it
    // is destroyed.
    void TearDown() override
    {
        SetGameWindowHost(nullptr);
        SetHost(nullptr);
        UiTest::TearDown();
    }
    // A tap at a page point of the paper, some time after now.
    void TapLater(POINT p, uint32_t after) { QueueTapAfter(Script(), p, after); }
    void KeyLater(UINT key, uint32_t after) { QueueKeyAfter(Script(), key, after); }
    // The point is in client coordinates; convert it with ClientToScreen before queueing a tap.
    static POINT Middle(int area, int scroll = 0)
    {
        const RECT r = g_paperRects[0][area];
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2 - scroll};
    }

    FakeHost m_simHost;
    PaperHost m_host;
};

// June 1962 worked through: 1950 + 12 + season 2 + month 5 is 1969, which leaves 2 when divided by
// 7, so the day is 3. Months count from 0, and the weekday is Sunday in all three cases.
TEST_F(NewspaperTest, TheDateLineNamesTheDayMonthAndYear)
{
    struct Case {
        int16_t startYear, year, month;
        std::u16string line;
    };
    // The day is (start year + years + season + month) mod 7 + 1.
    const Case cases[] = {
        {1900, 0, 0, u"Sunday  4, January 1900"},
        {1950, 12, 5, u"Sunday  3, June 1962"},
        {2000, 3, 11, u"Sunday  6, December 2003"},
    };
    for (const Case& c : cases) {
        g_startYear = c.startYear;
        g_year = c.year;
        g_month = c.month;
        // Seasons start in December: month 11 gives 12 % 12 / 3 = 0, the same as January and
        // February, and March gives 3 / 3 = 1.
        g_season = static_cast<int16_t>((c.month + 1) % 12 / 3);
        EXPECT_EQ(NewspaperDateLine(), c.line);
    }
}

// The price does not follow the calendar year alone: 1925 + 25 and 1950 + 0 are both 1950, yet
// cost one cent and five. The cases fit whole fifty-year steps counted separately in the start
// year since 1900 and in the years played, then added. 2100 + 150 would be step 7 and is held at
// the last price, and a start in 1850, a step below 0, at the first.
TEST_F(NewspaperTest, ThePriceFollowsTheEraAndABefore1900StartPaysTheFirst)
{
    struct Case {
        int16_t startYear, year;
        std::u16string price;
    };
    const Case cases[] = {
        {1900, 0, u"One Cent"},      {1900, 49, u"One Cent"},          {1900, 50, u"Five Cents"},
        {1925, 25, u"One Cent"},     {1950, 0, u"Five Cents"},         {2000, 0, u"Twenty-Five Cents"},
        {2050, 0, u"One Dollar"},    {2100, 0, u"Five Dollars"},       {2100, 150, u"Five Dollars"},
        {1851, 0, u"One Cent"},      {1850, 0, u"One Cent"},           {1750, 0, u"One Cent"},
    };
    for (const Case& c : cases) {
        g_startYear = c.startYear;
        g_year = c.year;
        EXPECT_EQ(NewspaperPrice(2), c.price) << c.startYear << " + " << c.year;
    }
}

// The cases fit one more paper turning to "The" with every second milestone, in order of paper
// number: at 4 milestones papers 0 and 1 are below 4 / 2 and paper 2 is not. An odd milestone
// changes nothing, as 0 and 1 show.
TEST_F(NewspaperTest, OlderPapersPrintTheBeforeTheirNameAndNewerOnesTheCitysName)
{
    struct Case {
        int16_t milestones;
        int paper;
        std::u16string masthead;
    };
    const Case cases[] = {
        {0, 0, u"Riverton Picayune"}, {1, 0, u"Riverton Picayune"}, {2, 0, u"The Picayune"},
        {4, 1, u"The Courier"},       {4, 2, u"Riverton Herald"},  {4, 4, u"Riverton Times"},
        {6, 2, u"The Herald"},        {6, 3, u"Riverton Journal"},
    };
    for (const Case& c : cases) {
        g_milestoneLevel = c.milestones;
        EXPECT_EQ(NewspaperMasthead(c.paper), c.masthead) << c.milestones << " milestones, paper " << c.paper;
    }
}

// The stored temperature is 100 above the degrees shown, so 172 prints 72 and 90 prints -10; the
// subtraction has to be signed. A wind of 255 must not turn negative.
TEST_F(NewspaperTest, TheWeatherLineShowsDegreesWindAndRain)
{
    struct Case {
        uint8_t temperature, wind, rain;
        std::u16string line;
    };
    const Case cases[] = {
        {172, 10, 15, u"72\u00B0 10mph 15mm"},
        {90, 0, 0, u"-10\u00B0 0mph 0mm"},
        {100, 255, 120, u"0\u00B0 255mph 120mm"},
    };
    for (const Case& c : cases) {
        g_temperature = c.temperature;
        g_windSpeed = c.wind;
        g_rainfall = c.rain;
        EXPECT_EQ(BuildWeatherLine(), c.line);
    }
}

// The width limit is inclusive: a headline exactly as wide as its space stays whole, and one pixel
// less costs the entire last word. Room for "Fire Rag" leaves "Fire", without half a word or a
// trailing space, and a single word that does not fit leaves an empty text.
TEST_F(NewspaperTest, AHeadlineTooWideLosesWordsFromItsEnd)
{
    CBitmap picture;
    ASSERT_TRUE(picture.CreateRgb565(240, 40));
    CDC dc(&picture);
    CFont font;
    ASSERT_TRUE(font.CreateFont(10, 400, false, u"Times New Roman"));
    dc.SelectObject(&font);
    const std::u16string text = u"Fire Rages Through The Old Quarter";
    const int full = dc.GetTextExtent(text).cx;
    EXPECT_EQ(FitHeadline(dc, text, full), text);
    const std::u16string cut = FitHeadline(dc, text, full - 1);
    EXPECT_EQ(cut, u"Fire Rages Through The Old");
    EXPECT_EQ(FitHeadline(dc, text, dc.GetTextExtent(u"Fire Rag").cx), u"Fire");
    EXPECT_EQ(FitHeadline(dc, u"Unbelievable", 5), u"");
}

// Each pass gives paper 1 another column and opens it afresh, because the two slots are filled on
// opening. The weather slot gets kind 0 with the weather as its parameter; the column slot's kind
// depends on the paper's column.
TEST_F(NewspaperTest, OpeningPutsTheWeatherAndTheColumnInTheLastSlotsAndPlaysMusic)
{
    g_weatherKind = 7;
    for (int column = 0; column < NEWSPAPERS; ++column) {
        g_newspapers[1].column = static_cast<uint8_t>(column);
        m_host.tracks.clear();
        ProbedNewspaper paper;
        paper.m_paperIndex = 1;
        paper.onInit = [&](ProbedNewspaper& self) { KeyLater('Q', 200); (void)self; };
        EXPECT_EQ(paper.DoModal(), IDOK);
        // Indexed by column, so it needs an entry for each of the NEWSPAPERS values the loop runs
        // through.
        const int kinds[] = {42, 43, 43, 44, 44, 45};
        EXPECT_EQ(g_newsQueue[NEWS_COLUMN_SLOT].kind, kinds[column]) << "column " << column;
        EXPECT_EQ(g_newsQueue[NEWS_COLUMN_SLOT].parameter, g_pollRanking[0]);
        EXPECT_EQ(g_newsQueue[NEWS_WEATHER_SLOT].kind, 0);
        EXPECT_EQ(g_newsQueue[NEWS_WEATHER_SLOT].parameter, 7);
        ASSERT_EQ(m_host.tracks.size(), 1u);
        // The track may be any one of these five, so only membership is tested.
        EXPECT_EQ(std::set<int>({200, 196, 201, 202, 197}).count(m_host.tracks[0]), 1u) << m_host.tracks[0];
    }
    // Unlike the tracks, the stops are not cleared between passes: one for each closed paper.
    EXPECT_EQ(m_host.stops, NEWSPAPERS);
}

// Compares two separate routes to a story, the page as drawn and the text a tap would open, for
// the same paper number 2. The opened text ends its headline with " -" and a line break.
TEST_F(NewspaperTest, APrintedHeadlineIsTheHeadlineOfTheStoryItOpens)
{
    ProbedNewspaper paper;
    paper.m_paperIndex = 2;
    KeyLater('Q', 300);
    paper.DoModal();
    for (int area = 4; area <= 10; ++area) {
        const std::u16string story = CNewspaperDialog::TappedStoryText(area, 2);
        const size_t end = story.find(u" -\n");
        ASSERT_NE(end, std::u16string::npos) << area;
        ASSERT_GT(end, 0u) << area;
        // The columns print their title first, their headline a line below.
        const std::u16string printed = paper.TextAt(area, area == 5 || area == 6 ? 15 : 0);
        // The page fits a headline to its area, so it may have lost words.
        EXPECT_EQ(story.compare(0, printed.size(), printed), 0)
            << "area " << area << ": " << std::string(printed.begin(), printed.end());
        // An empty text is a prefix of any story and would pass the comparison above.
        EXPECT_FALSE(printed.empty()) << area;
    }
    // The lead story reads differently in another paper.
    EXPECT_NE(CNewspaperDialog::TappedStoryText(4, 2), CNewspaperDialog::TappedStoryText(4, 3));
}

// Stories are counted through cursor restores: the paper's own end gives one, and a story that was
// opened and closed gives another.
TEST_F(NewspaperTest, OnlyTheStoryAreasOpenAStoryAndOnlyWhileNoneIsOpen)
{
    struct Case {
        const char* what;
        POINT at;
        bool busy;
        int stories;
    };
    const Case cases[] = {
        {"the masthead", Middle(0), false, 0},   {"the date", Middle(1), false, 0},
        {"the price", Middle(2), false, 0},      {"the picture", Middle(3), false, 0},
        {"the lead story", Middle(4), false, 1}, {"a story", Middle(7), false, 1},
        {"a story in the lower half", Middle(8), false, 1}, {"a story while one is read", Middle(7), true, 0},
    };
    for (const Case& c : cases) {
        m_host.closedDialogs = 0;
        ProbedNewspaper paper;
        paper.onInit = [&](ProbedNewspaper& self) {
            self.m_busy = c.busy ? 1 : 0;
            POINT at = c.at;
            self.ClientToScreen(&at);
            TapLater(at, 300);
            // Where nothing was opened, this point must not open a story either, or the count
            // would be off.
            TapLater(POINT{120, 150}, 800); // closes the story, when one opened
            KeyLater('Q', 1500);
        };
        EXPECT_EQ(paper.DoModal(), IDOK) << c.what;
        EXPECT_EQ(m_host.closedDialogs, 1 + c.stories) << c.what;
    }
}

// A page is 50 pixels, and right and left act as down and up. Eight downs would make 400 but stop
// at 350, and the next up gives 300, so the surplus is not remembered. At the top an up leaves 0.
TEST_F(NewspaperTest, ArrowKeysScrollAPageAtATimeAndAnyOtherKeyCloses)
{
    struct Case {
        std::vector<UINT> keys;
        int offset;
    };
    const Case cases[] = {
        {{VK_DOWN}, 50},
        {{VK_DOWN, VK_RIGHT, VK_DOWN}, 150},
        {{VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN}, 350},
        {{VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_DOWN, VK_UP}, 300},
        {{VK_DOWN, VK_LEFT, VK_UP}, 0},
    };
    for (const Case& c : cases) {
        ProbedNewspaper paper;
        uint32_t at = 200;
        for (UINT key : c.keys)
            KeyLater(key, at += 50);
        KeyLater(VK_SPACE, at += 200);
        const uint32_t start = GetTickCount();
        EXPECT_EQ(paper.DoModal(), IDOK);
        EXPECT_EQ(paper.m_scrollOffset, c.offset);
        EXPECT_EQ(paper.m_scrollBar.GetScrollPos(), c.offset);
        // Far less than the idle limit, so it was the space key that ended the paper and not the
        // timer.
        EXPECT_LT(GetTickCount() - start, at + 1000) << "the key closed it";
    }
    // Scrolled to the end, the bottom stories are painted on the screen.
    ProbedNewspaper paper;
    for (int i = 0; i < 8; ++i)
        KeyLater(VK_DOWN, 100 + 20 * i);
    KeyLater('Q', 600);
    paper.DoModal();
    for (int area : {5, 6, 9, 10}) {
        const RECT r = g_paperRects[0][area];
        // An area whose top stays at or below the window's upper edge at full scroll can be read
        // from its first line.
        EXPECT_GE(r.top - NEWSPAPER_SCROLL_MAX, 0) << area;
        EXPECT_NE(paper.TextAt(area), u"(nothing)") << area;
    }
}

// Both halves bound the closing time from below and above, with 500 ms of slack for the timer.
TEST_F(NewspaperTest, AMinuteUntouchedClosesThePaperButReadingAStoryDoesNot)
{
    {
        ProbedNewspaper paper;
        const uint32_t start = GetTickCount();
        EXPECT_EQ(paper.DoModal(), IDOK);
        const uint32_t open = GetTickCount() - start;
        EXPECT_GE(open, NEWSPAPER_CLOSE_MS);
        EXPECT_LT(open, NEWSPAPER_CLOSE_MS + 500);
    }
    {
        // A story opened after a second and read for eighty seconds: the
        // minute starts again when it closes.
        ProbedNewspaper paper;
        paper.onInit = [&](ProbedNewspaper& self) {
            POINT at = Middle(7);
            self.ClientToScreen(&at);
            TapLater(at, 1000);
            TapLater(POINT{120, 150}, 81000);
        };
        const uint32_t start = GetTickCount();
        EXPECT_EQ(paper.DoModal(), IDOK);
        const uint32_t open = GetTickCount() - start;
        // A count merely paused between 1000 and 81000 would already end at 80000 +
        // NEWSPAPER_CLOSE_MS, so this lower bound proves a fresh start.
        EXPECT_GE(open, 81000 + NEWSPAPER_CLOSE_MS);
        EXPECT_LT(open, 81000 + NEWSPAPER_CLOSE_MS + 500);
    }
}

// No input is queued, so a paper that did open would stay until its idle limit. The result 1
// equals IDOK and proves little by itself; the short time and the absence of music show that
// nothing ran.
TEST_F(NewspaperTest, WithoutItsDataThePaperEndsAtOnce)
{
    g_newsUnavailable = 1;
    ProbedNewspaper paper;
    const uint32_t start = GetTickCount();
    EXPECT_EQ(paper.DoModal(), 1);
    EXPECT_LT(GetTickCount() - start, 100u);
    EXPECT_TRUE(m_host.tracks.empty());
    g_newsUnavailable = 0;
}

} // namespace
