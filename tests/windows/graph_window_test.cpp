/*
 * Tests the graph window at two levels: the functions that make labels, curve points and axis
 * ticks are called directly, then the dialog is opened and its screenshots are measured. Both read
 * g_graphHistory, a flat table of GRAPH_SAMPLES values per series, and g_graphMaxima, which
 * GraphData resets before each test. In the window tests the steps run inside DoModal, where they
 * take rectangles and queue taps and shots by time. Escape has to be queued last, and the shots
 * are read once the dialog has closed.
 */
#include "windows/graph_window.h"

#include "simulation/city_state.h"
#include "simulation/world.h"
#include "tests/support/screen_color.h"
#include "tests/windows/dialog_fixture.h"
#include "windows/info_windows.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Division cuts off and does not round: 999999 gives 999k and 2500000 gives 2m. Series 14 moves to
// the next unit already at 1000, while the other series tested prints values up to 9999 in full.
// As unsigned, -1 is 4294967295, which gives 4294m.
TEST(GraphLabels, LargeValuesAreShortenedToThousandsMillionsAndBillions)
{
    struct Case {
        int series;
        int32_t value;
        const char16_t* label;
    } cases[] = {
        {0, 0, u"C:0"},          {0, 9999, u"C:9999"},      {0, 10000, u"C:10k"},
        {0, 999999, u"C:999k"},  {0, 1000000, u"C:1m"},     {0, 2500000, u"C:2m"},
        // The national population is kept in thousands.
        {14, 999, u"n:999k"},    {14, 1000, u"n:1m"},       {14, 5000, u"n:5m"},
        {14, 999999, u"n:999m"}, {14, 2500000, u"n:2b"},
        // Compared and divided as unsigned: a negative value is a huge one.
        {0, -1, u"C:4294m"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GraphValueLabel(c.series, c.series == 14 ? u'n' : u'C', c.value), c.label)
            << c.series << " " << c.value;
}

class GraphData : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        std::fill(g_graphHistory, g_graphHistory + GRAPH_SERIES * GRAPH_SAMPLES, 0);
        // With a maximum of 100 a sample's value is also its percentage of the full height.
        std::fill(g_graphMaxima, g_graphMaxima + GRAPH_SERIES, 100);
        g_windowBitmapsFailed = 0;
    }
    void TearDown() override
    {
        // Reset here as well, because the flag is a global and one test sets it to 1.
        g_windowBitmapsFailed = 0;
        DialogTest::TearDown();
    }
    // Series s takes the samples from s * GRAPH_SAMPLES up to, but not including, (s + 1) *
    // GRAPH_SAMPLES.
    static void Fill(int series, int32_t value)
    {
        std::fill(g_graphHistory + series * GRAPH_SAMPLES, g_graphHistory + (series + 1) * GRAPH_SAMPLES, value);
    }
};

TEST_F(GraphData, CurvesRunFromTheOldestSampleToTheNewestAtFiveSixthsOfTheWidth)
{
    constexpr int kWidth = 230, kHeight = 128;
    // Zero at the bottom row but one, the maximum at row 1.
    EXPECT_EQ(GraphCurveY(0, 100, kHeight), kHeight - 2);
    // At a height of 128 the maximum gives 126 - 125 = 1, and the half value below gives 126 - 50
    // * 125 / 100 = 126 - 62 = 64.
    EXPECT_EQ(GraphCurveY(100, 100, kHeight), 1);
    EXPECT_EQ(GraphCurveY(50, 100, kHeight), kHeight - 2 - 50 * (kHeight - 3) / 100);
    struct Case {
        int period;
        size_t points;
        // The periods lie one after another within a series, each with its newest sample first: 0
        // to 11 for one year, 12 to 31 for ten and 32 to 51 for a hundred.
        int oldest, newest; // sample indexes
    } cases[] = {{GRAPH_ONE_YEAR, 12, 11, 0}, {GRAPH_TEN_YEARS, 20, 31, 12}, {GRAPH_HUNDRED_YEARS, 20, 51, 32}};
    for (const Case& c : cases) {
        // Cleared for each case, so that only the two end samples leave the bottom row. The loop
        // over the points between them would then notice a sample taken from another place.
        Fill(5, 0);
        g_graphHistory[5 * GRAPH_SAMPLES + c.oldest] = 100;
        g_graphHistory[5 * GRAPH_SAMPLES + c.newest] = 50;
        const std::vector<POINT> points = GraphCurvePoints(5, c.period, kWidth, kHeight);
        ASSERT_EQ(points.size(), c.points) << c.period;
        EXPECT_EQ(points.front().x, 0);
        EXPECT_EQ(points.front().y, 1) << "the oldest sample on the left";
        // 229 * 5 / 6 is 190; one pixel either way is allowed for rounding.
        EXPECT_NEAR(points.back().x, (kWidth - 1) * 5 / 6, 1);
        EXPECT_EQ(points.back().y, GraphCurveY(50, 100, kHeight));
        for (size_t k = 1; k + 1 < points.size(); ++k)
            EXPECT_EQ(points[k].y, kHeight - 2) << c.period << " " << k;
    }
}

TEST_F(GraphData, TheTimeAxisLabelsMonthsOrEveryOtherHalfYearOrHalfDecade)
{
    constexpr int kWidth = 230;
    // g_year counts from this year, so 35 is 1985 and 53 is 2003, and g_month counts from 0, so 6
    // is July. In the ten-year case from July tick 0 reads 76 and tick 18 reads 85; before July
    // the same labels sit on ticks 1 to 19.
    g_startYear = 1950;
    struct Case {
        int period;
        int year, month;
        const char16_t* first; // the first two ticks' labels
        const char16_t* second;
        const char16_t* last;  // the last labelled tick's
    } cases[] = {
        {GRAPH_ONE_YEAR, 0, 0, u"1", u"2", u"12"},
        // 1985 from July: the even ticks, 1976 to 1985.
        {GRAPH_TEN_YEARS, 35, 6, u"76", u"", u"85"},
        // Before July the odd ticks.
        {GRAPH_TEN_YEARS, 35, 5, u"", u"76", u"85"},
        // 2003 (a year ending in 0-4): the odd ticks from the decade 1910.
        {GRAPH_HUNDRED_YEARS, 53, 0, u"", u"10", u"00"},
        // 2007: the even ticks.
        {GRAPH_HUNDRED_YEARS, 57, 0, u"10", u"", u"00"},
    };
    for (const Case& c : cases) {
        g_year = static_cast<int16_t>(c.year);
        g_month = static_cast<int16_t>(c.month);
        const std::vector<GraphTick> ticks = GraphAxisTicks(c.period, kWidth);
        ASSERT_EQ(ticks.size(), c.period == GRAPH_ONE_YEAR ? 12u : 20u);
        EXPECT_EQ(ticks[0].x, 0);
        EXPECT_EQ(ticks[0].label, c.first) << c.period << " " << c.month;
        EXPECT_EQ(ticks[1].label, c.second) << c.period << " " << c.month;
        // Searched from the end, because the final tick is blank when the even ticks carry the
        // labels.
        const auto last = std::find_if(ticks.rbegin(), ticks.rend(), [](const GraphTick& t) { return !t.label.empty(); });
        EXPECT_EQ(last->label, c.last) << c.period;
        for (size_t i = 1; i < ticks.size(); ++i)
            EXPECT_GT(ticks[i].x, ticks[i - 1].x);
        EXPECT_LE(ticks.back().x, (kWidth - 1) * 5 / 6);
    }
}

class GraphWindow : public GraphData {
protected:
    // Runs the window, calls `look` once it is up and closes it.
    void Open(const std::function<void(Scripted<CGraphDialog>&)>& look, uint32_t closeAfter = 400)
    {
        Scripted<CGraphDialog> dialog(nullptr);
        // The taps and shots that look queues must fall due before closeAfter, while the dialog is
        // still open.
        dialog.onInit = [&](Scripted<CGraphDialog>& d) {
            look(d);
            KeyLater(VK_ESCAPE, closeAfter);
        };
        dialog.DoModal();
    }
    // A client rectangle of the dialog on the screen.
    static RECT OnScreenRect(CWnd& dialog, RECT r)
    {
        dialog.ClientToScreen(&r);
        return r;
    }
    // Gives client coordinates, the form that OnScreenRect expects.
    static RECT GetDlgItemRect(CWnd& dialog, UINT id)
    {
        RECT r{};
        dialog.GetDlgItem(id)->GetWindowRect(&r);
        dialog.ScreenToClient(&r);
        return r;
    }
};

TEST_F(GraphWindow, AZeroSeriesRunsAlongTheBottomAndAFullOneAlongTheTopWithItsLabelBelow)
{
    // City size (black) all 0, residents (green) at the maximum; commerce
    // and industry, shown too, in between.
    Fill(1, 100);
    Fill(2, 30);
    Fill(3, 60);
    RECT curves{};
    std::string shot;
    Open([&](Scripted<CGraphDialog>& d) {
        curves = OnScreenRect(d, d.m_curveRect);
        shot = ShotLater("graph", 200);
    });
    const RgbImage image = ReadShot(shot);
    const int h = curves.bottom - curves.top, w = curves.right - curves.left;
    // The column of the newest sample, where the curves end and the vertical line stands.
    const int newest = (w - 1) * 5 / 6;
    const COLORREF black = OnScreen(RGB(0, 0, 0)), green = OnScreen(RGB(0, 176, 0));
    // The two lines, from the left edge's frame to the newest sample.
    const RECT bottom{curves.left + 1, curves.top + h - 2, curves.left + newest, curves.top + h - 1};
    const RECT top{curves.left + 1, curves.top + 1, curves.left + newest, curves.top + 2};
    // The rectangle is one row high and covers columns 1 to newest - 1, so this count means a line
    // without gaps.
    EXPECT_EQ(CountPixels(image, bottom, black), newest - 1);
    EXPECT_EQ(CountPixels(image, top, green), newest - 1);
    // Labels right of the ends: "R:100" below the top line, "C:0" above
    // the bottom one.
    const int labelLeft = curves.left + newest + 3;
    // A lower bound is enough here, as the exact number of pixels in a label depends on the font.
    EXPECT_GT(CountPixels(image, RECT{labelLeft, curves.top + 2, curves.right - 1, curves.top + 14}, green), 15);
    // No green in the middle band, 14 rows in from top and bottom, shows that the label stays
    // close under its line.
    EXPECT_EQ(CountPixels(image, RECT{labelLeft, curves.top + 14, curves.right - 1, curves.top + h - 14}, green), 0);
    EXPECT_GT(CountPixels(image, RECT{labelLeft, curves.top + h - 14, curves.right - 1, curves.top + h - 2}, black), 10);
    // The black line at five sixths from top to bottom.
    EXPECT_EQ(CountPixels(image, RECT{curves.left + newest, curves.top + 3, curves.left + newest + 1, curves.top + h - 3},
                    black),
              h - 6);
}

TEST_F(GraphWindow, LettersComeFromTheCaptionsAndTheSecondPageTakesTheFirstsPlaces)
{
    // The boxes shown, and their places, after each press of Next.
    struct Page {
        std::vector<int> shown;
        std::vector<POINT> places;
    };
    std::vector<Page> pages;
    auto look = [&](CWnd& d) {
        Page page;
        for (int s = 0; s < 16; ++s) {
            CWnd* box = d.GetDlgItem(GRAPH_CHECK_FIRST + s);
            // Looks at the box's own style bit, since during OnInitDialog the dialog around it may
            // not be on show yet.
            if (!(box->GetStyle() & WS_VISIBLE))
                continue;
            RECT r;
            box->GetWindowRect(&r);
            d.ScreenToClient(&r);
            page.shown.push_back(s);
            page.places.push_back(POINT{r.left, r.top});
        }
        pages.push_back(page);
    };
    Scripted<CGraphDialog> dialog(nullptr);
    dialog.onInit = [&](Scripted<CGraphDialog>& d) {
        look(d);
        for (int press = 0; press < 2; ++press) {
            // Sent, not queued, so the page has changed before look reads the boxes. A queued tap
            // would wait until onInit is over.
            d.SendMessage(WM_COMMAND, MAKEWPARAM(GRAPH_NEXT_PAGE, BN_CLICKED), 0);
            look(d);
        }
        // And once with the stylus, as the player does.
        TapControlLater(d, GRAPH_NEXT_PAGE, 100);
        KeyLater(VK_ESCAPE, 300);
    };
    dialog.DoModal();
    // The two sent presses lead back to page 0, and the tap handled later by the modal loop leads
    // to page 1.
    EXPECT_EQ(dialog.m_page, 1);
    EXPECT_EQ(std::u16string(g_graphSeriesLetters, 16), u"CRCITPVCpwheugn%");
    ASSERT_EQ(pages.size(), 3u);
    const std::vector<int> first{0, 1, 2, 3, 4, 5, 6, 7}, second{8, 9, 10, 11, 12, 13, 14, 15};
    EXPECT_EQ(pages[0].shown, first);
    EXPECT_EQ(pages[1].shown, second);
    EXPECT_EQ(pages[2].shown, first) << "a second press returns to the first page";
    // Box i of either page stands at place i, so series 8 appears where series 0 was.
    for (const Page& page : pages)
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(page.places[i].x, GraphCheckBoxPlace(i).x);
            EXPECT_EQ(page.places[i].y, GraphCheckBoxPlace(i).y);
        }
}

TEST_F(GraphWindow, AnotherPeriodAndAnotherSeriesAreDrawnWhenTheirButtonsAreTapped)
{
    // Crime (series 7, second column of the first page) is full only over
    // the ten years' samples.
    std::fill(g_graphHistory + 7 * GRAPH_SAMPLES + 12, g_graphHistory + 7 * GRAPH_SAMPLES + 32, 100);
    RECT curves{};
    std::string before, after;
    Open(
        [&](Scripted<CGraphDialog>& d) {
            curves = OnScreenRect(d, d.m_curveRect);
            // The times keep each shot 200 ms behind the tap it depends on: tap at 100 and shot at
            // 300, tap at 400 and shot at 600, then Escape at 800.
            TapControlLater(d, GRAPH_CHECK_FIRST + 7, 100);
            before = ShotLater("one-year", 300);
            TapControlLater(d, GRAPH_PERIOD_FIRST + GRAPH_TEN_YEARS, 400);
            after = ShotLater("ten-years", 600);
        },
        800);
    const COLORREF crime = OnScreen(g_graphSeriesColors[7]);
    // Columns 1 to 149 of the row where a full value is drawn, 149 pixels in all. The one-year
    // samples are still 0 from SetUp, so that row stays free of the colour until the period
    // changes.
    const RECT topRow{curves.left + 1, curves.top + 1, curves.left + 150, curves.top + 2};
    EXPECT_EQ(CountPixels(ReadShot(before), topRow, crime), 0) << "its last year is 0";
    EXPECT_EQ(CountPixels(ReadShot(after), topRow, crime), 149);
}

TEST_F(GraphWindow, WithoutItsPicturesTheWindowOpensWithoutCurves)
{
    // A full series 1 would draw a green line along the top, so finding no green at all shows that
    // no curve was drawn.
    Fill(1, 100);
    g_windowBitmapsFailed = 1;
    RECT curves{};
    std::string shot;
    // Starts as true so that the test fails if the steps never run.
    bool bitmaps = true;
    Open([&](Scripted<CGraphDialog>& d) {
        curves = OnScreenRect(d, GetDlgItemRect(d, GRAPH_CURVE_FRAME));
        bitmaps = d.m_curveBitmap.IsValid() || d.m_axisBitmap.IsValid();
        shot = ShotLater("no-curves", 200);
    });
    EXPECT_FALSE(bitmaps);
    EXPECT_EQ(CountPixels(ReadShot(shot), curves, OnScreen(RGB(0, 176, 0))), 0);
    // Opening and closing the window must leave the flag as it was set.
    EXPECT_EQ(g_windowBitmapsFailed, 1);
}

} // namespace
