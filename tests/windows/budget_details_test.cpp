// The detail windows of the Budget window: their month tables for a known
// budget (recorded months and the months to come, the carried remainders,
// the halved health costs), the colours of their rows, and the rates the
// taxes, education and transit windows step.
#include "windows/budget_details.h"

#include "platform/core/strings.h"
#include "tests/windows/budget_fixture.h"
#include "windows/bond_dialogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using Month = CBudgetTableDialog::Month;

// Figure k of each month from `first` on, and the running totals.
std::vector<int64_t> Figures(const CBudgetTableDialog& window, int k, int first, int count)
{
    std::vector<int64_t> out;
    const std::vector<Month> months = window.ComputeMonths();
    for (int i = first; i < first + count; ++i)
        out.push_back(months[size_t(i)].figure[k]);
    return out;
}

int64_t Total(const CBudgetTableDialog& window, int month)
{
    return window.ComputeMonths()[size_t(month)].total;
}

using BudgetTables = BudgetTest;

TEST_F(BudgetTables, TaxesCarryTheRunningRemainderAndShowTheCurrentRatesForTheMonthsToCome)
{
    // May: January to May recorded at 10,000 x 7 %; since then the base is
    // 12,000 and the rate 9 %.
    SetBudget(4, false, {{BUDGET_RES_TAX, 10000, 7}});
    BudgetCell(BUDGET_RES_TAX, BUDGET_BASE) = 12000;
    BudgetCell(BUDGET_RES_TAX, BUDGET_RATE) = 9;
    CTaxesDialog taxes(nullptr);
    const std::vector<Month> months = taxes.ComputeMonths();
    // 70,000 a month over 900, each month carrying the remainder of the sum
    // so far: (70,000 + 700) / 900, (70,000 + 500) / 900, ... (70,000 + 800) / 900.
    EXPECT_EQ(Figures(taxes, 0, 0, 5), (std::vector<int64_t>{78, 78, 78, 77, 78}));
    EXPECT_EQ(months[4].rate[0], 7);
    EXPECT_EQ(Total(taxes, 4), 388);
    // June: 108,000 on 350,000 so far; (108,000 + 458,000 mod 900) / 900.
    EXPECT_EQ(months[5].base[0], 12000);
    EXPECT_EQ(months[5].rate[0], 9);
    EXPECT_EQ(months[5].figure[0], 120);
    EXPECT_EQ(Total(taxes, 5), 508);
    // The commercial and industrial lines: no base at the new city's 7 %.
    EXPECT_EQ(taxes.RowText(months[0]), u"\tJan\t 7%\t78   \t 7%\t0    \t 7%\t0    \t  77");

    // At the year's closing every month is a recorded one.
    SetBudget(0, true, {{BUDGET_RES_TAX, 10000, 7}});
    BudgetCell(BUDGET_RES_TAX, BUDGET_BASE) = 12000;
    BudgetCell(BUDGET_RES_TAX, BUDGET_RATE) = 9;
    for (const Month& m : taxes.ComputeMonths()) {
        EXPECT_EQ(m.base[0], 10000) << m.index;
        EXPECT_EQ(m.rate[0], 7) << m.index;
    }
    EXPECT_EQ(Total(taxes, 11), 933);
}

TEST_F(BudgetTables, EachWindowShowsItsLinesInDollars)
{
    SetBudget(5, false,
              {{BUDGET_POLICE, 2, 100},
               {BUDGET_HEALTH, 2, 100},
               {BUDGET_SCHOOLS, 3, 100},
               {BUDGET_COLLEGES, 1, 60},
               {BUDGET_ROADS, 500, 100},
               {BUDGET_BONDS, 2, 55000}});
    CDepartmentDialog police(nullptr, DEPARTMENT_POLICE), health(nullptr, DEPARTMENT_HEALTH);
    CEducationDialog education(nullptr);
    CTransitDialog transit(nullptr);
    CBondsDialog bonds(nullptr);
    struct Case {
        const char* name;
        const CBudgetTableDialog* window;
        int line;
        std::vector<int64_t> firstThree;
        int64_t totalAfterThree;
    } cases[] = {
        // 200 a month over -12, carrying the remainder of the months before.
        {"police", &police, 0, {-16, -17, -17}, -50},
        // The same stations and funding cost half as much.
        {"health", &health, 0, {-8, -8, -9}, -25},
        // Schools: 300 over -48; colleges: 60 over -12; both in one total.
        {"schools", &education, 0, {-6, -6, -7}, -18 - 15},
        {"colleges", &education, 1, {-5, -5, -5}, -18 - 15},
        // Roads: 50,000 over -12,000.
        {"roads", &transit, 0, {-4, -4, -4}, -12},
        // Bonds: 110,000 over -1,200, carrying the sum including the month.
        {"bonds", &bonds, 0, {-92, -92, -91}, -275},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Figures(*c.window, c.line, 0, 3), c.firstThree) << c.name;
        EXPECT_EQ(Total(*c.window, 2), c.totalAfterThree) << c.name;
    }
    // Six months of roads add up to the year so far: 300,000 / -12,000.
    EXPECT_EQ(Figures(transit, 0, 0, 6), (std::vector<int64_t>{-4, -4, -4, -4, -4, -5}));
    EXPECT_EQ(Total(transit, 5), -25);
    const std::vector<Month> b = bonds.ComputeMonths();
    EXPECT_EQ(bonds.RowText(b[0]), u"\tJan\t20000\t  5%\t-92  \t -91");
    const std::vector<Month> p = police.ComputeMonths();
    EXPECT_EQ(police.RowText(p[0]), u"\tJan\t     2\t100%\t-16  \t-16 ");
}

// The table's rows that hold ink of a colour, by row.
std::vector<int> RowsWith(const RgbImage& image, const RECT& table, int rowHeight, COLORREF colour)
{
    std::vector<int> rows;
    for (int r = 0; r < 12; ++r) {
        bool found = false;
        for (int y = table.top + r * rowHeight; y < table.top + (r + 1) * rowHeight && !found; ++y)
            for (int x = table.left; x < table.right && !found; ++x)
                found = image.At(x, y) == colour;
        if (found)
            rows.push_back(r);
    }
    return rows;
}

TEST_F(BudgetTables, RowsAreBlueUpToTheCurrentMonthAndRedAfterIt)
{
    struct Case {
        bool department;
        bool closing;
        std::vector<int> blue;
    } cases[] = {
        {false, false, {0, 1, 2, 3, 4}},
        {true, false, {0, 1, 2, 3, 4}},
        // At the year's closing the departments show the whole year blue;
        // the others still turn red after the current month.
        {true, true, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {false, true, {0}},
    };
    for (const Case& c : cases) {
        SetBudget(c.closing ? 0 : 4, c.closing, {{BUDGET_RES_TAX, 10000, 7}, {BUDGET_POLICE, 2, 100}});
        std::unique_ptr<CBudgetTableDialog> window;
        if (c.department)
            window = std::make_unique<Scripted<CDepartmentDialog>>(nullptr);
        else
            window = std::make_unique<Scripted<CTaxesDialog>>(nullptr);
        RECT table{};
        std::string shot;
        auto step = [&](CBudgetTableDialog& d) {
            table = d.GetDlgItem(c.department ? 210 : 204)->GetRectInParent();
            POINT origin{0, 0};
            d.ClientToScreen(&origin);
            OffsetRect(&table, origin.x, origin.y);
            shot = ShotLater("table", 200);
            KeyLater(VK_RETURN, 300);
        };
        if (c.department)
            static_cast<Scripted<CDepartmentDialog>&>(*window).onInit = step;
        else
            static_cast<Scripted<CTaxesDialog>&>(*window).onInit = step;
        window->DoModal();
        const RgbImage image = ReadShot(shot);
        const int rowHeight = (table.bottom - table.top) / 12;
        std::vector<int> red;
        for (int r = 0; r < 12; ++r)
            if (std::find(c.blue.begin(), c.blue.end(), r) == c.blue.end())
                red.push_back(r);
        EXPECT_EQ(RowsWith(image, table, rowHeight, BUDGET_BLUE), c.blue) << c.department << c.closing;
        EXPECT_EQ(RowsWith(image, table, rowHeight, BUDGET_RED), red) << c.department << c.closing;
    }
}

TEST_F(BudgetTables, RatesStepByOnePointAndReachTheBudgetOnlyWhenTheyChange)
{
    struct Case {
        const char* window;
        UINT bar, field;
        UINT code;
        int row;
        int32_t before, after;
        bool refresh;
    } cases[] = {
        {"taxes", 442, 202, SB_LINEUP, BUDGET_RES_TAX, 20, 20, false},
        {"taxes", 442, 202, SB_LINEUP, BUDGET_RES_TAX, 19, 20, true},
        {"taxes", 443, 103, SB_LINEDOWN, BUDGET_COMM_TAX, 0, 0, false},
        {"taxes", 444, 104, SB_LINEUP, BUDGET_IND_TAX, 7, 8, true},
        {"taxes", 444, 104, SB_ENDSCROLL, BUDGET_IND_TAX, 7, 7, false},
        {"education", 447, 214, SB_LINEDOWN, BUDGET_SCHOOLS, 1, 0, true},
        {"education", 446, 216, SB_LINEUP, BUDGET_COLLEGES, 100, 100, false},
        {"transit", 447, 104, SB_LINEUP, BUDGET_BRIDGES, 99, 100, true},
        {"transit", 448, 105, SB_LINEDOWN, BUDGET_TUNNELS, 50, 49, true},
    };
    for (const Case& c : cases) {
        SetBudget(4, false, {{c.row, 10, c.before}});
        SetIndustryRates(7);
        BudgetCell(c.row, BUDGET_RATE) = c.before;
        g_budgetNeedsRefresh = 0;
        std::unique_ptr<CBudgetRatesDialog> window;
        const std::string name = c.window;
        if (name == "taxes")
            window = std::make_unique<CTaxesDialog>(nullptr);
        else if (name == "education")
            window = std::make_unique<CEducationDialog>(nullptr);
        else
            window = std::make_unique<CTransitDialog>(nullptr);
        CString shown;
        LaterAction step(100, [&] {
            auto* bar = dynamic_cast<CScrollBar*>(window->GetDlgItem(c.bar));
            ASSERT_NE(bar, nullptr);
            window->OnVScroll(c.code, 0, bar);
        });
        LaterAction look(300, [&] { shown = window->GetDlgItemText(c.field); });
        KeyLater(VK_RETURN, 400);
        window->DoModal();
        EXPECT_EQ(BudgetCell(c.row, BUDGET_RATE), c.after) << c.window << " bar " << c.bar;
        EXPECT_EQ(shown, FormatText("%d", c.after)) << c.window << " bar " << c.bar;
        EXPECT_EQ(g_budgetNeedsRefresh, c.refresh ? 1 : 0) << c.window << " bar " << c.bar;
        // The taxes window moves the industrial line alone, not the industries.
        EXPECT_EQ(g_industryTaxRates[0], 7);
    }
}

} // namespace
