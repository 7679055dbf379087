/*
 * Tests the industry dialog in two layers. The first tests call the chart's free functions on
 * globals with known values and check the scale, the bar rectangles and the rate or row under a
 * point. The later ones run the modal dialog itself: onInit queues timed taps, stylus moves, keys
 * and screenshots, DoModal plays them until Escape closes it, and the checks then read the
 * globals, the dialog's members or the saved picture. Both layers work on the same g_industry
 * globals, so SetUp refills them before each test.
 */
#include "windows/industry_window.h"

#include "platform/gdi/sys_colors.h"
#include "simulation/budget.h"
#include "simulation/world.h"
#include "tests/support/screen_color.h"
#include "tests/windows/dialog_fixture.h"
#include "windows/info_windows.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace {

class IndustryData : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        // A test that runs without the window bitmaps sets this flag, so it is cleared here lest
        // the setting carry over.
        g_windowBitmapsFailed = 0;
        for (int i = 0; i < INDUSTRIES; ++i) {
            // Ratios run from 0 to 50 and demand from -30 to 70, so the largest value of each view
            // stays below its scale's floor. Row 0 has an empty ratio bar and rows 0 to 2 have
            // negative demand.
            g_industryRatios[i] = 5 * i;
            g_industryTaxRates[i] = static_cast<int16_t>(7);
            g_industryDemand[i] = static_cast<int16_t>(10 * i - 30);
        }
        // Called after the rates are written. The change is 0, and the tests below still expect 7
        // in the rows they leave alone.
        AdjustTaxRates(0);
        // A chart of 11 rows of 14 pixels, 120 wide.
        g_industryChartRect = RECT{110, 6, 230, 160};
        g_industryRowHeight = 154 * 0.09090909f;
        g_industryChartWidth = 120.0f;
    }
    // The result is in client coordinates; a check against a screenshot has to add the dialog's
    // origin.
    static int RowTopOf(int i) { return g_industryChartRect.top + static_cast<int>(i * g_industryRowHeight); }
    static int32_t IndustrialTaxRate() { return g_budget->row[BUDGET_IND_TAX].v[BUDGET_RATE]; }
};

TEST_F(IndustryData, TheScaleHasAFloorByViewAndWidensToTheLargestValue)
{
    // The largest ratio is 50, the rates are 7 and the largest demand is 70, so these three
    // results are the floors and not the data. Raising one ratio to 85 then lifts the scale past
    // its floor of 70.
    EXPECT_EQ(IndustryFullScale(INDUSTRY_RATIOS, IndustryValues(INDUSTRY_RATIOS)), 70);
    EXPECT_EQ(IndustryFullScale(INDUSTRY_TAX_RATES, IndustryValues(INDUSTRY_TAX_RATES)), 30);
    EXPECT_EQ(IndustryFullScale(INDUSTRY_DEMAND, IndustryValues(INDUSTRY_DEMAND)), 100);
    g_industryRatios[4] = 85;
    EXPECT_EQ(IndustryFullScale(INDUSTRY_RATIOS, IndustryValues(INDUSTRY_RATIOS)), 85);
    struct Case {
        int row;
        int32_t value, scale;
        int right; // 0: no bar
    } cases[] = {
        {0, 20, 30, 110 + 80},  // the highest rate leaves a third empty
        {3, 85, 85, 230},       // the widest value fills the chart
        {5, 0, 70, 0},
        {6, -30, 100, 0},       // a negative demand draws nothing
        {10, 1, 100, 110 + 1},
    };
    for (const Case& c : cases) {
        // A bar's length is value / scale of the 120 pixels, cut to a whole pixel: 20 of 30 gives
        // 80, and 1 of 100 gives 1.2, drawn as 1. Zero and negative values give a rectangle whose
        // right is not beyond its left, which callers must treat as empty.
        const RECT r = IndustryBarRect(c.row, c.value, c.scale);
        if (c.right == 0) {
            EXPECT_LE(r.right, r.left) << c.row;
            continue;
        }
        EXPECT_EQ(r.left, 110);
        EXPECT_EQ(r.right, c.right) << c.row;
        // Two pixels inside the row at the top and bottom.
        EXPECT_EQ(r.top, 6 + static_cast<int>(c.row * g_industryRowHeight) + 2) << c.row;
        EXPECT_EQ(r.bottom, static_cast<int>((c.row + 1) * g_industryRowHeight) + 6 - 2) << c.row;
    }
}

TEST_F(IndustryData, ATapAndADragReadTheRateUnderTheStylusHeldToZeroToTwenty)
{
    struct Case {
        int x;
        int tap, drag;
    } cases[] = {{110, 0, 0}, {109, 0, 0}, {150, 10, 10}, {189, 19, 19}, {190, 20, 20}, {229, 20, 20}};
    for (const Case& c : cases) {
        // At a scale of 30 over 120 pixels a percent is 4 pixels wide. x = 189 is 79 pixels in,
        // 19.75, cut to 19; x = 229 would read 29 and is held to 20; x = 109, left of the chart,
        // is held to 0.
        EXPECT_EQ(IndustryRateAtTap(c.x, 30), c.tap) << c.x;
        EXPECT_EQ(IndustryRateAtDrag(c.x, 30), c.drag) << c.x;
    }
    EXPECT_EQ(IndustryRowAt(6), 0);
    // y = 159 is the last line inside the chart, since the rectangle's bottom of 160 is exclusive:
    // 153 / 14 is 10.9, row 10.
    EXPECT_EQ(IndustryRowAt(159), 10);
    EXPECT_EQ(IndustryRowAt(6 + 14), 1);
}

class IndustryWindow : public IndustryData {
protected:
    // A stylus event at a point of the dialog's client area, `after` ms on.
    void StylusLater(CWnd& d, InputKind kind, POINT p, uint32_t after)
    {
        // Queued input is in screen coordinates, so the client point is converted while the dialog
        // has its place on the screen.
        d.ClientToScreen(&p);
        InputEvent e;
        e.kind = kind;
        e.x = p.x;
        e.y = p.y;
        Script().QueueInput(e, GetTickCount() + after);
    }
    // The half row puts the point in the middle of the row, away from rounding at the row borders.
    static POINT RowPoint(int row, int x)
    {
        return POINT{x, g_industryChartRect.top + static_cast<int>((row + 0.5f) * g_industryRowHeight)};
    }
};

TEST_F(IndustryWindow, DraggingABarInTheTaxRatesViewSetsItsRateAndAltSetsAll)
{
    Scripted<CIndustryDialog> dialog(nullptr);
    dialog.onInit = [&](Scripted<CIndustryDialog>& d) {
        // The view is switched at 50 ms, before the first stylus event at 100, because the stylus
        // sets rates only in the tax rates view. The delays keep the strokes in order and Escape
        // last.
        TapControlLater(d, INDUSTRY_VIEW_FIRST + INDUSTRY_TAX_RATES, 50);
        const RECT& chart = g_industryChartRect;
        const int w = chart.right - chart.left;
        // Adding 29 rounds the division up. On a chart 100 wide, rate 10 begins at 33.3: pixel 33
        // would still read 9, while (1000 + 29) / 30 = 34 reads 10.
        auto at = [&](int rate) { return chart.left + (rate * w + 29) / 30; }; // the first x of a rate
        // Row 3 from the left edge past the scale's 20; row 5 from 15 down
        // to 10, ending over another row.
        StylusLater(d, InputKind::StylusDown, RowPoint(3, chart.left), 100);
        StylusLater(d, InputKind::StylusMove, RowPoint(3, at(25)), 120);
        StylusLater(d, InputKind::StylusUp, RowPoint(3, at(25)), 130);
        StylusLater(d, InputKind::StylusDown, RowPoint(5, at(15)), 140);
        StylusLater(d, InputKind::StylusMove, RowPoint(6, at(10)), 150);
        StylusLater(d, InputKind::StylusUp, RowPoint(6, at(10)), 160);
        // Row 7 tapped at 0.
        StylusLater(d, InputKind::StylusDown, RowPoint(7, chart.left), 200);
        StylusLater(d, InputKind::StylusUp, RowPoint(7, chart.left), 220);
        KeyLater(VK_ESCAPE, 400);
    };
    dialog.DoModal();
    EXPECT_EQ(dialog.m_view, INDUSTRY_TAX_RATES);
    EXPECT_EQ(g_industryTaxRates[3], 20);
    EXPECT_EQ(g_industryTaxRates[5], 10);
    EXPECT_EQ(g_industryTaxRates[6], 7) << "a drag stays with its row";
    EXPECT_EQ(g_industryTaxRates[7], 0);
    EXPECT_EQ(g_industryTaxRates[0], 7) << "the other rows keep theirs";
    // Eight rows keep 7 and three hold 20, 10 and 0, a sum of 86. The 6 added before dividing by
    // 11 rounds to the nearest: 92 / 11 gives 8, where plain division would give 7.
    EXPECT_EQ(IndustrialTaxRate(), (7 * 8 + 20 + 10 + 0 + 6) / 11);
    // Lifting the stylus must clear the drag state, or a later move would go on changing the last
    // row.
    EXPECT_EQ(dialog.m_stylusDown, 0);
    EXPECT_EQ(dialog.m_dragRow, -1);

    // With Alt held a tap on any row sets all eleven.
    Scripted<CIndustryDialog> again(nullptr);
    again.onInit = [&](Scripted<CIndustryDialog>& d) {
        TapControlLater(d, INDUSTRY_VIEW_FIRST + INDUSTRY_TAX_RATES, 50);
        // Alt goes down at 90 ms and up at 140, so it is held through the whole tap from 100 to
        // 120.
        QueueKeyAfter(Script(), VK_MENU, 90, true, false);
        const RECT& chart = g_industryChartRect;
        // The extra pixel moves the tap off the exact start of rate 12, where the division's cut
        // could read 11.
        StylusLater(d, InputKind::StylusDown, RowPoint(9, chart.left + (chart.right - chart.left) * 12 / 30 + 1), 100);
        StylusLater(d, InputKind::StylusUp, RowPoint(9, chart.left + (chart.right - chart.left) * 12 / 30 + 1), 120);
        QueueKeyAfter(Script(), VK_MENU, 140, false, true);
        KeyLater(VK_ESCAPE, 400);
    };
    again.DoModal();
    // The first dialog left 20, 10, 0 and 7 in the rows, so twelve everywhere can come only from
    // this one tap on row 9.
    for (int i = 0; i < INDUSTRIES; ++i)
        EXPECT_EQ(g_industryTaxRates[i], 12) << i;
    EXPECT_EQ(IndustrialTaxRate(), 12);
}

TEST_F(IndustryWindow, TheStylusChangesNothingInTheOtherViewsOrOutsideTheChart)
{
    for (const int view : {INDUSTRY_RATIOS, INDUSTRY_TAX_RATES, INDUSTRY_DEMAND}) {
        Scripted<CIndustryDialog> dialog(nullptr);
        dialog.onInit = [&](Scripted<CIndustryDialog>& d) {
            TapControlLater(d, INDUSTRY_VIEW_FIRST + view, 50);
            const RECT& chart = g_industryChartRect;
            // Inside the chart in the ratios and demand views; above and
            // below it (and left of it) in the tax rates view.
            const POINT points[3] = {view == INDUSTRY_TAX_RATES ? POINT{chart.left + 30, chart.top - 3}
                                                                : POINT{chart.left + 30, chart.top + 20},
                                     POINT{chart.left + 30, chart.bottom + 2}, POINT{chart.left - 4, chart.top + 20}};
            for (int k = 0; k < 3; ++k) {
                StylusLater(d, InputKind::StylusDown, points[k], 100 + 40 * k);
                // The stroke that starts 4 pixels left of the chart moves 40 to the right and so
                // ends inside it. A stroke that did not begin on a row must not pick one up on the
                // way.
                StylusLater(d, InputKind::StylusMove, POINT{points[k].x + 40, points[k].y}, 110 + 40 * k);
                StylusLater(d, InputKind::StylusUp, POINT{points[k].x + 40, points[k].y}, 120 + 40 * k);
            }
            KeyLater(VK_ESCAPE, 400);
        };
        dialog.DoModal();
        for (int i = 0; i < INDUSTRIES; ++i) {
            EXPECT_EQ(g_industryTaxRates[i], 7) << view << " " << i;
            EXPECT_EQ(dialog.m_lastPoints[i].x, -1) << view << " " << i;
        }
    }
}

TEST_F(IndustryWindow, TheChartShowsNamesPicturesBarsAndInTheTaxViewRatesAndTheIndustrialRate)
{
    g_industryTaxRates[2] = 20;
    // Row 2 was written directly, so the rates are adjusted again before the dialog draws them.
    AdjustTaxRates(0);
    for (const int view : {INDUSTRY_RATIOS, INDUSTRY_TAX_RATES}) {
        Scripted<CIndustryDialog> dialog(nullptr);
        std::string shot;
        POINT origin{0, 0};
        RECT strip{};
        std::vector<POINT> firstName, rateText;
        dialog.onInit = [&](Scripted<CIndustryDialog>& d) {
            // The shot is of the screen, while the chart and strip are in client coordinates; the
            // origin is kept for use after the dialog has closed.
            d.ClientToScreen(&origin);
            strip = d.m_stripRect;
            firstName = TextInk(*d.GetFont(), d.m_names[0]);
            rateText = TextInk(*d.GetFont(), u"20%");
            // No tap is queued for the ratios: the test relies on the dialog opening in that view.
            if (view != INDUSTRY_RATIOS)
                TapControlLater(d, INDUSTRY_VIEW_FIRST + view, 50);
            shot = ShotLater("industry", 200);
            KeyLater(VK_ESCAPE, 300);
        };
        dialog.DoModal();
        const RgbImage image = ReadShot(shot);
        auto screen = [&](RECT r) {
            OffsetRect(&r, origin.x, origin.y);
            return r;
        };
        const RECT& chart = g_industryChartRect;
        const auto values = IndustryValues(view);
        const int32_t scale = IndustryFullScale(view, values);
        const COLORREF fill = OnScreen(RGB(0, 0, 192)), black = OnScreen(RGB(0, 0, 0));
        const COLORREF text = OnScreen(GetSysColor(COLOR_BTNTEXT));
        for (int i = 0; i < INDUSTRIES; ++i) {
            // The expected bars come from the same functions the first tests check by number, so
            // here only the drawing is in question.
            const RECT bar = screen(IndustryBarRect(i, values[i], scale));
            const int y = (bar.top + bar.bottom) / 2;
            if (bar.right <= bar.left) {
                EXPECT_NE(image.At(origin.x + chart.left + 2, origin.y + RowTopOf(i) + 6), fill) << view << " " << i;
                continue;
            }
            EXPECT_EQ(image.At(bar.left + 2, y), fill) << view << " " << i;
            EXPECT_EQ(image.At(bar.right - 3, y), fill) << view << " " << i;
            // One pixel beyond the bar must not have the fill colour, which catches a bar drawn
            // too long.
            EXPECT_NE(image.At(bar.right + 1, y), fill) << view << " " << i;
        }
        // The first name at the left, in the system's button text colour.
        EXPECT_EQ(InkOf(image, screen(RECT{0, chart.top, strip.left - 10, chart.top + 14}), text), firstName);
        // The strip's pictures: more than the frame's colours.
        std::set<COLORREF> colours;
        const RECT s = screen(strip);
        for (int y = s.top; y < s.bottom; ++y)
            for (int x = s.left; x < s.right; ++x)
                colours.insert(image.At(x, y));
        EXPECT_GT(colours.size(), 8u);
        if (view == INDUSTRY_TAX_RATES) {
            // "20%" at the right of row 2, and the dashed line at the
            // industrial rate.
            const RECT label = screen(RECT{chart.left + 90, RowTopOf(2) + 1, chart.right - 1, RowTopOf(3)});
            EXPECT_EQ(InkOf(image, label, black), rateText);
            const int x =
                origin.x + chart.left + static_cast<int>(IndustrialTaxRate() * double(g_industryChartWidth) / scale);
            int dashes = 0;
            for (int y = origin.y + chart.top; y < origin.y + chart.bottom - 1; ++y)
                dashes += image.At(x, y) == black;
            // The two bounds tell a dashed line from a solid or a missing one: over half of the
            // column is black, yet more than ten pixels short of the full height.
            EXPECT_GT(dashes, (chart.bottom - chart.top) / 2);
            EXPECT_LT(dashes, chart.bottom - chart.top - 10);
        }
    }
}

} // namespace
