#pragma once
// What the Budget window and its sub-windows share: their font, the flag
// that tells the Budget window to recompute, the direction of the last
// arrow, their colours, the rate arrows, and the month-by-month table of
// the detail windows (taxes, departments, education, transit, bonds).

#include "platform/gdi/font.h"
#include "windows/game_dialog.h"

#include <cstdint>
#include <string>
#include <vector>

// The font of every budget window's figures and tables: "MS Sans Serif"
// 12 pixels, weight 500, made and deleted by the Budget window.
extern CFont g_budgetFont;
// Set by a sub-window that changed what the Budget window shows; the Budget
// window recomputes when it next paints.
extern int32_t g_budgetNeedsRefresh;
// The last arrow tapped on one of the Budget window's scroll bars: 1 up, 0 down.
extern int32_t g_budgetScrollUp;

constexpr COLORREF BUDGET_BLUE = RGB(0, 0, 255);
constexpr COLORREF BUDGET_RED = RGB(255, 0, 0);
constexpr COLORREF BUDGET_BLACK = RGB(0, 0, 0);

void CreateBudgetFont();
void DeleteBudgetFont();
// The budget font, or the stock font while no Budget window made it.
CFont* BudgetFont();

// What a scroll message does to a rate: +1 for the up arrow, -1 for the
// down arrow, 0 for everything else. A held arrow repeats its own code, so
// every repeat is one step; the end-of-scroll message that follows the
// arrows, and every other code, steps nothing.
int ArrowStep(UINT scrollCode);

// Budget row `row`'s cell `index`.
int32_t& BudgetCell(int row, int index);

// A detail window: twelve rows, one per month of the current year, drawn
// in the budget font over the table area (a hidden control), in columns at
// the left edges of the headings.
class CBudgetTableDialog : public CGameDialog {
public:
    // One budget row shown by the table: its amount is base x rate (half of
    // it when halved), its figures are in dollars.
    struct Line {
        int row;
        bool halved = false;
    };
    // What a month's row of the table shows per line, and the total.
    struct Month {
        int index = 0;
        int32_t base[6] = {};
        int32_t rate[6] = {};
        int64_t figure[6] = {};
        int64_t total = 0;
    };

    CBudgetTableDialog(UINT templateId, CWnd* parent, UINT tableId, UINT firstHeading, int headings,
                       std::vector<Line> lines, bool carryIncludesMonth);

    // The figures of month 0-11 as the table shows them.
    std::vector<Month> ComputeMonths() const;
    // The text of one row of the table.
    virtual std::u16string RowText(const Month& month) const = 0;

protected:
    // Steps a rate shown by the window by `step` within 0..maximum and writes
    // it into the budget row when it differs from the row's current rate;
    // true then (and the Budget window is told to recompute).
    bool StepRate(int32_t& rate, int step, int maximum, int row);
    // The table area, the row height and the columns, from the controls.
    void MeasureTable(int tabOffset = 0);
    void DrawMonthTable(CDC& dc);
    // The month's short name.
    static std::string MonthName(int month);

    UINT m_tableId;
    UINT m_firstHeading;
    int m_headings;
    std::vector<Line> m_lines;
    bool m_carryIncludesMonth;
    // Rows after the current month are red; false: only while the year's
    // closing is not pending (the departments).
    bool m_redAlways = true;
    RECT m_table{};
    int m_rowHeight = 0;
    std::vector<int> m_tabStops;
};
