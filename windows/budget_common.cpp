/*
 * Computes, measures and draws the month-by-month table of the budget's detail windows, and holds
 * the font, flag and arrow direction they share with the Budget window. A detail window calls
 * MeasureTable once its controls exist; DrawMonthTable then computes the twelve months from the
 * live budget rows and has the subclass format each through RowText. StepRate is the way back,
 * writing a new rate into the row and raising the refresh flag.
 */
#include "windows/budget_common.h"

#include "platform/core/strings.h"
#include "platform/ui/window_dc.h"
#include "simulation/budget.h"
#include "simulation/city_state.h"
#include "simulation/world.h"
#include "windows/text_output.h"

#include <algorithm>
#include <cstdio>
#include <utility>

CFont g_budgetFont;
int32_t g_budgetNeedsRefresh = 0;
int32_t g_budgetScrollUp = 1;

namespace {

constexpr int BUDGET_FONT_HEIGHT = 12;
constexpr int BUDGET_FONT_WEIGHT = 500;
constexpr int STRING_MONTH_SHORT_FIRST = 33240;
constexpr int TABLE_TOP_MARGIN = 2;

} // namespace

void CreateBudgetFont()
{
    if (!g_budgetFont.IsValid())
        g_budgetFont.CreateFont(BUDGET_FONT_HEIGHT, BUDGET_FONT_WEIGHT, false, u"MS Sans Serif");
}

void DeleteBudgetFont()
{
    g_budgetFont.DeleteObject();
}

CFont* BudgetFont()
{
    return g_budgetFont.IsValid() ? &g_budgetFont : GetStockFont();
}

int ArrowStep(UINT scrollCode)
{
    if (scrollCode == SB_LINEUP)
        return 1;
    if (scrollCode == SB_LINEDOWN)
        return -1;
    return 0;
}

// The reference points into the live budget, so assigning to it changes the city at once; g_budget
// must be set.
int32_t& BudgetCell(int row, int index)
{
    return g_budget->row[row].v[index];
}

// ---- The month table ------------------------------------------------------------------

CBudgetTableDialog::CBudgetTableDialog(UINT templateId, CWnd* parent, UINT tableId, UINT firstHeading, int headings,
                                       std::vector<Line> lines, bool carryIncludesMonth)
    : CGameDialog(templateId, parent), m_tableId(tableId), m_firstHeading(firstHeading), m_headings(headings),
      m_lines(std::move(lines)), m_carryIncludesMonth(carryIncludesMonth)
{
}

std::vector<CBudgetTableDialog::Month> CBudgetTableDialog::ComputeMonths() const
{
    std::vector<Month> months(12);
    int64_t sums[6] = {};
    for (int i = 0; i < 12; ++i) {
        Month& m = months[size_t(i)];
        m.index = i;
        // Recorded months, or the current base and rate for the months to come.
        const bool recorded = g_yearEndPending || i <= g_month;
        // Month and sums have room for six lines, which the transit window fills.
        for (size_t k = 0; k < m_lines.size(); ++k) {
            const Line& line = m_lines[k];
            m.base[k] = BudgetCell(line.row, recorded ? BUDGET_MONTH_BASE + i : BUDGET_BASE);
            m.rate[k] = BudgetCell(line.row, recorded ? BUDGET_MONTH_RATE + i : BUDGET_RATE);
            int64_t amount = int64_t(m.base[k]) * m.rate[k];
            int64_t divisor = int64_t(g_budgetRowDivisors[line.row]) * 12;
            if (line.halved) {
                amount /= 2;
                divisor /= 2;
            }
            // Each month carries the remainder of the running sum, so that
            // the months add up to the year.
            const int64_t before = sums[k];
            // For amounts of 100 and a divisor of 120, with the earlier remainder carried, the
            // first seven months show 0, 1, 1, 1, 1, 1, 0: five in all, and 700 / 120 is 5 as
            // well.
            sums[k] += amount;
            const int64_t carried = m_carryIncludesMonth ? sums[k] : before;
            m.figure[k] = (amount + carried % divisor) / divisor;
            // The total is the year so far, not the month: each line's running sum is truncated on
            // its own and then added.
            m.total += sums[k] / divisor;
        }
    }
    return months;
}

bool CBudgetTableDialog::StepRate(int32_t& rate, int step, int maximum, int row)
{
    rate = std::clamp(rate + step, 0, maximum);
    // At a limit the clamp gives back the row's own rate: 20 plus 1 with a maximum of 20 stays 20,
    // and the caller has nothing to redraw.
    if (rate == BudgetCell(row, BUDGET_RATE))
        return false;
    BudgetCell(row, BUDGET_RATE) = rate;
    g_budgetNeedsRefresh = 1;
    return true;
}

void CBudgetTableDialog::MeasureTable(int tabOffset)
{
    if (CWnd* table = GetDlgItem(m_tableId))
        m_table = table->GetRectInParent();
    m_rowHeight = (m_table.bottom - m_table.top) / 12;
    m_tabStops.clear();
    for (int k = 0; k < m_headings; ++k)
        if (CWnd* heading = GetDlgItem(m_firstHeading + UINT(k)))
            m_tabStops.push_back(heading->GetRectInParent().left + tabOffset);
}

std::string CBudgetTableDialog::MonthName(int month)
{
    return LoadStringUtf8(STRING_MONTH_SHORT_FIRST + month);
}

void CBudgetTableDialog::DrawMonthTable(CDC& dc)
{
    CFont* oldFont = dc.SelectObject(BudgetFont());
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF oldColor = dc.SetTextColor(BUDGET_BLUE);
    // Months come in order, and the colour changes after the current month's text is drawn: with
    // g_month at 4, rows 0 to 4 are blue and 5 to 11 red.
    for (const Month& m : ComputeMonths()) {
        const int y = m_table.top + TABLE_TOP_MARGIN + m.index * m_rowHeight;
        DrawTabbedText(dc, 0, y, RowText(m), int(m_tabStops.size()), m_tabStops.data(), 0);
        // The months still to come are red.
        if (m.index == g_month && (m_redAlways || !g_yearEndPending))
            dc.SetTextColor(BUDGET_RED);
    }
    dc.SetTextColor(oldColor);
    dc.SetBkMode(oldMode);
    dc.SelectObject(oldFont);
}
