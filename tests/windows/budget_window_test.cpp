// The Budget window over a city with a known budget: its figures per tab
// and totals, what the rate arrows do to the budget and to the year's
// estimate, a held arrow, the tabs, the advisor animation of the year's
// closing, and the totals as the player sees them.
#include "windows/budget_dialog.h"

#include "platform/core/strings.h"
#include "platform/gdi/sys_colors.h"
#include "tests/windows/budget_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// A city in May (five months recorded) or at the year's closing: a
// residential tax base of 10,000 at 7 %, two police stations (18 tiles) and
// two bonds at 5 and 6 %; commercial tax at 9 % of nothing.
void KnownCity(int month, bool closing, int32_t policeRate = 100)
{
    g_bondCount = 2;
    g_bondRates[0] = 5;
    g_bondRates[1] = 6;
    g_bondRateSum = 11;
    BudgetTest::SetBudget(month, closing,
                          {{BUDGET_RES_TAX, 10000, 7},
                           {BUDGET_COMM_TAX, 0, 9},
                           {BUDGET_POLICE, 2, policeRate},
                           {BUDGET_BONDS, 2, 55000}});
}

CScrollBar* Bar(CWnd& dialog, UINT id)
{
    return dynamic_cast<CScrollBar*>(dialog.GetDlgItem(id));
}

class BudgetWindow : public BudgetTest {
protected:
    // Runs the Budget window; `step` runs once it is up, and Enter closes it
    // after `closeAfter` ms (0: the step closes it).
    INT_PTR Run(std::function<void(CBudgetDialog&)> step, uint32_t closeAfter = 200, int page = 0)
    {
        Scripted<CBudgetDialog> dialog(nullptr);
        dialog.m_page = page;
        dialog.onInit = [&](CBudgetDialog& d) {
            if (step)
                step(d);
            if (closeAfter)
                KeyLater(VK_RETURN, closeAfter);
        };
        return dialog.DoModal();
    }
};

TEST_F(BudgetWindow, FiguresOfEachTabAndTheTotalsForAKnownCity)
{
    struct Case {
        int month;
        bool closing;
        int32_t toDate[3], estimate[3]; // property, police, bonds
        int32_t toDateTotal, estimateTotal;
        int32_t recordedEstimates[3];   // rows 0, 5 and 4
    } cases[] = {
        // May: 5 x 70,000 / 900 = 388 so far; (11 - 4) + 5 months = 840,000 / 900 = 933 by December.
        // Police: 5 x 200 / -12 = -83, 2,400 / -12 = -200; bonds 550,000 / -1,200 = -458, -1,100.
        // Totals: (4,666 - 1,000 - 5,500) / 12 = -152 and (11,200 - 2,400 - 13,200) / 12 = -366.
        {4, false, {388, -83, -458}, {933, -200, -1100}, -152, -366, {840000, 2400, 1320000}},
        // At the year's closing the estimate is next year's: twelve months at today's rates.
        {0, true, {933, -200, -1100}, {933, -200, -1100}, -366, -366, {840000, 2400, 1320000}},
    };
    for (const Case& c : cases) {
        KnownCity(c.month, c.closing);
        Run([&](CBudgetDialog& d) {
            const int tabs[3] = {BUDGET_TAB_PROPERTY, BUDGET_TAB_POLICE, BUDGET_TAB_BOND};
            for (int k = 0; k < 3; ++k) {
                EXPECT_EQ(d.m_toDate[tabs[k]], c.toDate[k]) << "month " << c.month << " tab " << tabs[k];
                EXPECT_EQ(d.m_estimate[tabs[k]], c.estimate[k]) << "month " << c.month << " tab " << tabs[k];
            }
            // What the player reads in the fields.
            EXPECT_EQ(d.GetDlgItemText(200), FormatText("%d", c.toDate[0]));
            EXPECT_EQ(d.GetDlgItemText(213), FormatText("%d", c.estimate[1]));
            EXPECT_EQ(d.GetDlgItemText(102), u"8"); // (7 + 9 + 7 + 1) / 3
            EXPECT_EQ(d.m_toDateTotal, c.toDateTotal);
            EXPECT_EQ(d.m_estimateTotal, c.estimateTotal);
        });
        EXPECT_EQ(BudgetCell(BUDGET_RES_TAX, BUDGET_ESTIMATE), c.recordedEstimates[0]);
        EXPECT_EQ(BudgetCell(BUDGET_POLICE, BUDGET_ESTIMATE), c.recordedEstimates[1]);
        EXPECT_EQ(BudgetCell(BUDGET_BONDS, BUDGET_ESTIMATE), c.recordedEstimates[2]);
    }
}

TEST_F(BudgetWindow, ARateStepChangesTheBudgetAndNextYearsEstimateAtOnce)
{
    KnownCity(0, true, 80);
    Run([&](CBudgetDialog& d) {
        d.OnVScroll(SB_LINEUP, 0, Bar(d, 441));
        EXPECT_EQ(BudgetCell(BUDGET_POLICE, BUDGET_RATE), 85);
        // 2 x 85 x 12 / -12.
        EXPECT_EQ(d.m_estimate[BUDGET_TAB_POLICE], -170);
        EXPECT_EQ(BudgetCell(BUDGET_POLICE, BUDGET_ESTIMATE), 2040);
        EXPECT_EQ(d.GetDlgItemText(104), u"85");
        d.OnVScroll(SB_LINEUP, 0, Bar(d, 440));
        // 10,000 x 8 x 12 / 900.
        EXPECT_EQ(d.m_estimate[BUDGET_TAB_PROPERTY], 1066);
        EXPECT_EQ(d.m_estimateTotal, (12800 - 2040 - 13200) / 12);
    });
}

TEST_F(BudgetWindow, EachArrowStepsItsRatesWithinTheirLimits)
{
    struct Case {
        UINT bar;
        UINT code;
        std::vector<int> rows;
        std::vector<int32_t> before, after;
        int sound; // 0: none
    } cases[] = {
        // Property: residential, commercial and the industries together.
        {440, SB_LINEUP, {0, 1, 2}, {20, 20, 20}, {20, 20, 20}, 512},
        {440, SB_LINEUP, {0, 1, 2}, {19, 5, 10}, {20, 6, 11}, 512},
        {440, SB_LINEDOWN, {0, 1, 2}, {0, 0, 0}, {0, 0, 0}, 513},
        {440, SB_LINEDOWN, {0, 1, 2}, {7, 1, 3}, {6, 0, 2}, 513},
        // Services by five points, kept within 0-100.
        {441, SB_LINEUP, {5}, {100}, {100}, 0},
        {441, SB_LINEDOWN, {5}, {0}, {0}, 0},
        {441, SB_LINEDOWN, {5}, {3}, {0}, 0},
        {442, SB_LINEUP, {6}, {97}, {100}, 0},
        {445, SB_LINEDOWN, {7}, {50}, {45}, 0},
        {443, SB_LINEUP, {8, 9}, {100, 40}, {100, 45}, 0},
        {444, SB_LINEDOWN, {10, 11, 12, 13, 14, 15}, {100, 0, 3, 50, 5, 100}, {95, 0, 0, 45, 0, 95}, 0},
        // Codes that are not arrows change nothing.
        {441, SB_ENDSCROLL, {5}, {50}, {50}, 0},
        {441, SB_THUMBTRACK, {5}, {50}, {50}, 0},
        {441, SB_PAGEUP, {5}, {50}, {50}, 0},
    };
    for (const Case& c : cases) {
        SetBudget(4, false, {});
        if (c.bar == 440)
            SetIndustryRates(int16_t(c.before[2]));
        for (size_t k = 0; k < c.rows.size(); ++k)
            BudgetCell(c.rows[k], BUDGET_RATE) = c.before[k];
        host.calls.clear();
        Run([&](CBudgetDialog& d) { d.OnVScroll(c.code, 0, Bar(d, c.bar)); });
        for (size_t k = 0; k < c.rows.size(); ++k)
            EXPECT_EQ(BudgetCell(c.rows[k], BUDGET_RATE), c.after[k]) << "bar " << c.bar << " row " << c.rows[k];
        EXPECT_EQ(Count("sound", 512) + Count("sound", 513), c.sound ? 1 : 0) << "bar " << c.bar;
        if (c.sound) {
            EXPECT_EQ(Count("sound", c.sound), 1) << "bar " << c.bar;
        }
        if (c.bar == 440) {
            for (int j = 0; j < INDUSTRIES; ++j)
                EXPECT_EQ(g_industryTaxRates[j], c.after[2]) << "industry " << j;
        }
    }
}

TEST_F(BudgetWindow, AHeldArrowStepsOncePerRepeatAndTheStylusLiftingStepsNothing)
{
    SetBudget(4, false, {{BUDGET_POLICE, 2, 50}});
    int32_t afterHold = -1;
    LaterAction look(900, [&] { afterHold = BudgetCell(BUDGET_POLICE, BUDGET_RATE); });
    Run(
        [&](CBudgetDialog& d) {
            KeyLater(VK_RETURN, 1500);
            CScrollBar* bar = Bar(d, 441);
            ASSERT_NE(bar, nullptr);
            ASSERT_TRUE(bar->GetStyle() & WS_VISIBLE);
            RECT down = bar->GetArrowRect(true), up = bar->GetArrowRect(false);
            POINT pd{(down.left + down.right) / 2, (down.top + down.bottom) / 2};
            POINT pu{(up.left + up.right) / 2, (up.top + up.bottom) / 2};
            bar->ClientToScreen(&pd);
            bar->ClientToScreen(&pu);
            // Held 650 ms: the tap and repeats at 400, 500 and 600 ms.
            InputEvent e;
            e.kind = InputKind::StylusDown;
            e.x = pd.x;
            e.y = pd.y;
            Script().QueueInput(e, GetTickCount() + 100);
            e.kind = InputKind::StylusUp;
            Script().QueueInput(e, GetTickCount() + 750);
            // Then one tap on the other arrow.
            TapLater(pu, 1000);
        },
        0, BUDGET_TAB_POLICE);
    EXPECT_EQ(afterHold, 50 - 4 * 5);
    EXPECT_EQ(BudgetCell(BUDGET_POLICE, BUDGET_RATE), 50 - 4 * 5 + 5);
    EXPECT_EQ(g_budgetScrollUp, 1);
}

TEST_F(BudgetWindow, ATappedTabShowsItsOwnControlsOnly)
{
    SetBudget(4, false, {});
    Scripted<CBudgetDialog> dialog(nullptr);
    std::vector<UINT> shownAfterTap;
    dialog.onInit = [&](CBudgetDialog& d) {
        auto* tabs = dynamic_cast<CTabCtrl*>(d.GetDlgItem(BUDGET_TAB_CONTROL));
        ASSERT_NE(tabs, nullptr);
        ASSERT_EQ(tabs->GetItemCount(), BUDGET_TABS);
        RECT police;
        ASSERT_TRUE(tabs->GetItemRect(BUDGET_TAB_POLICE, &police));
        POINT p{(police.left + police.right) / 2, (police.top + police.bottom) / 2};
        tabs->ClientToScreen(&p);
        TapLater(p, 100);
        KeyLater(VK_RETURN, 600);
    };
    // Which of the rate fields, to-date figures and BOOK buttons are shown
    // after the tap.
    LaterAction look(400, [&] {
        for (const BudgetTabControls& c : g_budgetTabControls)
            for (UINT id : {c.rateField, c.toDate, c.book})
                if (CWnd* w = id ? dialog.GetDlgItem(id) : nullptr; w && w->IsWindowVisible())
                    shownAfterTap.push_back(id);
    });
    dialog.DoModal();
    EXPECT_EQ(dialog.m_page, BUDGET_TAB_POLICE);
    EXPECT_EQ(shownAfterTap, (std::vector<UINT>{104, 203, 136}));
}

TEST_F(BudgetWindow, AtTheYearsClosingTheAdvisorPlaysEightFramesAndTheWindowClosesItself)
{
    struct Case {
        bool closing;
        uint32_t stepAt;      // a rate step restarts the animation (0: none)
        uint32_t closedAfter; // ms after opening
    } cases[] = {
        {true, 0, 48000},
        {true, 30000, 78000},
        // At any other time the window waits for the player (Enter at 100 s).
        {false, 0, 100000},
    };
    for (const Case& c : cases) {
        SetBudget(c.closing ? 0 : 4, c.closing, {{BUDGET_POLICE, 2, 50}});
        std::vector<int> frames;
        std::vector<std::string> shots;
        const uint32_t opened = GetTickCount();
        Scripted<CBudgetDialog> dialog(nullptr);
        std::unique_ptr<LaterAction> step;
        POINT origin{0, 0};
        dialog.onInit = [&](CBudgetDialog& d) {
            d.ClientToScreen(&origin);
            if (!c.closing)
                KeyLater(VK_RETURN, 100000);
            if (c.stepAt)
                step = std::make_unique<LaterAction>(c.stepAt, [&d] { d.OnVScroll(SB_LINEUP, 0, Bar(d, 441)); });
            shots.push_back(ShotLater("first", 1000));
            shots.push_back(ShotLater("second", 7000));
        };
        // The frame shown, sampled every six seconds from 3 s on.
        std::vector<std::unique_ptr<LaterAction>> samples;
        for (uint32_t t = 3000; t < 60000; t += 6000)
            samples.push_back(std::make_unique<LaterAction>(t, [&] {
                if (!GetModalDialogs().empty())
                    frames.push_back(dialog.m_advisorFrame);
            }));
        EXPECT_EQ(dialog.DoModal(), IDOK);
        const uint32_t elapsed = GetTickCount() - opened;
        EXPECT_GE(elapsed, c.closedAfter) << "closing " << c.closing << " step " << c.stepAt;
        EXPECT_LT(elapsed, c.closedAfter + 200) << "closing " << c.closing << " step " << c.stepAt;
        if (!c.closing) {
            EXPECT_EQ(frames, std::vector<int>(10, -1));
            continue;
        }
        if (!c.stepAt) {
            EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7}));
            // The picture changes between the first two frames, in the
            // advisor's place.
            const RgbImage first = ReadShot(shots[0]), second = ReadShot(shots[1]);
            const int left = origin.x + dialog.m_advisorX, top = origin.y + dialog.m_advisorY;
            int changed = 0;
            for (int y = top; y < top + 64; ++y)
                for (int x = left; x < left + 64; ++x)
                    changed += first.At(x, y) != second.At(x, y);
            EXPECT_GT(changed, 20);
            int outside = 0;
            for (int y = 0; y < top; ++y)
                for (int x = 0; x < first.width; ++x)
                    outside += first.At(x, y) != second.At(x, y);
            EXPECT_EQ(outside, 0);
        } else {
            // Back to frame 0 at 30 s: 0-4, then 0 again from 33 s.
            EXPECT_EQ(frames, (std::vector<int>{0, 1, 2, 3, 4, 0, 1, 2, 3, 4}));
        }
    }
}

TEST_F(BudgetWindow, TotalsStandRightOfTheirColumnsByTheWidthOfTheMoneysSuffix)
{
    struct Case {
        const char* language;
        const char16_t* suffix;
    } cases[] = {{"usa", u""}, {"ger", u" DM"}, {"fre", u" FF"}};
    for (const Case& c : cases) {
        host.language = c.language;
        SetBudget(4, false, {{BUDGET_RES_TAX, 10000, 7}});
        g_cityFunds = 20000;
        std::string shot;
        RECT totals{}, client{};
        POINT origin{0, 0};
        Run([&](CBudgetDialog& d) {
            d.ClientToScreen(&origin);
            d.GetClientRect(&client);
            totals = d.GetDlgItem(451)->GetRectInParent();
            shot = ShotLater(c.language, 100);
        });
        // The columns of the to-date total's ink (blue) and of the estimate's
        // and the funds' (red, black) over the totals' white ground.
        const RgbImage image = ReadShot(shot);
        std::vector<bool> blue(240), other(240);
        for (int y = origin.y + totals.top; y < origin.y + totals.bottom; ++y)
            for (int x = origin.x + totals.left; x < origin.x + totals.right; ++x) {
                const COLORREF colour = image.At(x, y);
                const size_t column = size_t(x - origin.x);
                blue[column] = blue[column] || colour == BUDGET_BLUE;
                other[column] = other[column] || colour == BUDGET_RED || colour == BUDGET_BLACK;
            }
        // The number ends where the blank before the suffix begins, or at
        // the last ink without a suffix.
        auto numberEnd = [](const std::vector<bool>& ink) {
            int last = -1;
            for (int x = 0; x < int(ink.size()); ++x)
                if (ink[size_t(x)]) {
                    if (last >= 0 && x - last > 3)
                        return last + 1;
                    last = x;
                }
            return last + 1;
        };
        auto lastInk = [](const std::vector<bool>& ink) {
            int last = -1;
            for (int x = 0; x < int(ink.size()); ++x)
                if (ink[size_t(x)])
                    last = x;
            return last + 1;
        };
        // The to-date total's number ends under its column in every
        // language, its suffix beyond it.
        EXPECT_NEAR(numberEnd(blue), 160, 1) << c.language;
        // (The window deletes its font when it closes.)
        CreateBudgetFont();
        const int suffix = BudgetFont()->MeasureWidth(c.suffix);
        DeleteBudgetFont();
        EXPECT_GE(lastInk(blue), 160 + suffix - 5) << c.language;
        // The second column keeps the whole suffix inside the window.
        EXPECT_NEAR(numberEnd(other), std::min(230, int(client.right) - 2 - suffix), 1) << c.language;
        EXPECT_LE(lastInk(other), int(client.right)) << c.language;
    }
}

} // namespace
