#pragma once
// The budget windows over a small city whose budget is set by hand: a few
// lines with known bases and rates, so many months of them recorded, and
// the year's closing pending or not.

#include "simulation/budget.h"
#include "simulation/city_state.h"
#include "simulation/world.h"
#include "tests/support/later_action.h"
#include "tests/windows/dialog_fixture.h"
#include "windows/budget_common.h"

#include <initializer_list>

class BudgetTest : public DialogTest {
public:
    // One budget line: the same base and rate in every month.
    struct LineValues {
        int row;
        int32_t base;
        int32_t rate;
    };
    // Sets every line to base 0 at its new city rate, then the given lines;
    // the months 0 to `month` are recorded (all twelve at the year's
    // closing) and summed into the year so far.
    static void SetBudget(int month, bool closing, std::initializer_list<LineValues> lines)
    {
        g_month = int16_t(month);
        g_tickCount = month * DAYS_PER_MONTH + 5;
        g_yearEndPending = closing ? 1 : 0;
        for (int b = 0; b < BUDGET_ROWS; ++b) {
            for (int32_t& v : g_budget->row[b].v)
                v = 0;
            BudgetCell(b, BUDGET_RATE) = g_budgetDefaultRates[b];
        }
        for (const LineValues& l : lines) {
            BudgetCell(l.row, BUDGET_BASE) = l.base;
            BudgetCell(l.row, BUDGET_RATE) = l.rate;
        }
        const int recorded = closing ? 12 : month + 1;
        for (int b = 0; b < BUDGET_ROWS; ++b)
            for (int i = 0; i < recorded; ++i) {
                BudgetCell(b, BUDGET_MONTH_BASE + i) = BudgetCell(b, BUDGET_BASE);
                BudgetCell(b, BUDGET_MONTH_RATE + i) = BudgetCell(b, BUDGET_RATE);
                BudgetCell(b, BUDGET_YEAR_TO_DATE) += BudgetCell(b, BUDGET_BASE) * BudgetCell(b, BUDGET_RATE);
            }
    }
    // The industry rates all at `rate`, the industrial line's rate with them.
    static void SetIndustryRates(int16_t rate)
    {
        for (int j = 0; j < INDUSTRIES; ++j)
            g_industryTaxRates[j] = rate;
        BudgetCell(BUDGET_IND_TAX, BUDGET_RATE) = rate;
    }
protected:
    int Count(const std::string& what, int a) const
    {
        int n = 0;
        for (const auto& c : host.calls)
            n += c.what == what && c.a == a;
        return n;
    }
};
