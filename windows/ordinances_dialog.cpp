/*
 * Lets the player switch ordinances on and off, with the result written straight into the city's
 * flags and budget as each box is clicked. Opening sums the enacted amounts into the budget line's
 * base and into one sum per group; a click then adds or subtracts a single amount and refreshes
 * the totals. All the groups' controls exist at once, and ShowTab reveals those of the current
 * page. Closing replaces the running base with a freshly computed one.
 */
#include "windows/ordinances_dialog.h"

#include "simulation/budget.h"
#include "simulation/city_state.h"
#include "simulation/ordinances.h"
#include "simulation/passes.h"
#include "simulation/world.h"
#include "windows/budget_common.h"
#include "windows/number_format.h"

namespace {

constexpr UINT FIRST_GROUP_BOX = 471;
constexpr int PER_GROUP = 4;
// The shown amounts are yearly dollars of the monthly amounts.
constexpr int32_t AMOUNT_DIVISOR = 75;
// Twelve times AMOUNT_DIVISOR, because the totals cover a year of months: a monthly 7500 shows as
// 100, and so does its twelve-month sum of 90000.
constexpr int32_t TOTAL_DIVISOR = 900;
constexpr RECT kTabControlRect{2, 0, 234, 122};
constexpr int WINDOW_WIDTH = 240;
constexpr int WINDOW_HEIGHT = 320;

// The ordinances of each group, by bit.
int GroupOf(int bit)
{
    // Bits 0-3 form group 0, and bit 6 falls in group 1 as its third row.
    return bit / PER_GROUP;
}

// Adds without passing what an int32 holds.
void Add(int32_t& value, int64_t amount)
{
    value = SaturateToInt32(int64_t(value) + amount);
}

// Returns a reference into the budget table, so an assignment or Add through it changes the city's
// budget at once.
int32_t& OrdinanceBase()
{
    return BudgetCell(BUDGET_ORDINANCES, BUDGET_BASE);
}

void MoveControl(CWnd& dialog, UINT id, int x, int y)
{
    if (CWnd* control = dialog.GetDlgItem(id)) {
        const RECT r = control->GetRectInParent();
        control->MoveWindow(x, y, r.right - r.left, r.bottom - r.top);
    }
}

} // namespace

BEGIN_MESSAGE_MAP(COrdinancesDialog, CGameDialog)
ON_NOTIFY(TCN_SELCHANGE, ORDINANCES_TAB_CONTROL, OnTabClick)
END_MESSAGE_MAP()

COrdinancesDialog::COrdinancesDialog(CWnd* parent) : CGameDialog(DIALOG_ORDINANCES, parent) {}

BOOL COrdinancesDialog::OnInitDialog()
{
    // Set before the base class's OnInitDialog runs, so that it already sees the value.
    m_bFullScreen = FALSE;
    CGameDialog::OnInitDialog();
    CenterDialog();

    // The line's base is the sum of what is enacted.
    OrdinanceBase() = 0;
    // The sums are built by addition below, so they must start from zero, just as the base does.
    for (int32_t& sum : m_groupSums)
        sum = 0;
    for (int bit = 0; bit < ORDINANCES; ++bit) {
        if (!Enacted(bit))
            continue;
        const int32_t amount = GetOrdinanceAmount(bit);
        CheckDlgButton(g_ordinanceControls[bit].checkBox, 1);
        Add(OrdinanceBase(), int64_t(amount));
        Add(m_groupSums[GroupOf(bit)], int64_t(amount));
        SetDlgItemText(g_ordinanceControls[bit].amount, FormatCompactAmount(amount / AMOUNT_DIVISOR));
    }
    // Comes after the loop, since it prints the finished sums; ShowTotals likewise needs the
    // finished base.
    for (int group = 0; group < ORDINANCE_GROUPS; ++group)
        ShowGroupTotal(group);
    ShowTotals();

    if (auto* tabs = dynamic_cast<CTabCtrl*>(GetDlgItem(ORDINANCES_TAB_CONTROL))) {
        // The tab titles are the captions of the group boxes, which ShowTab keeps hidden.
        for (int group = 0; group < ORDINANCE_GROUPS; ++group)
            tabs->InsertItem(group, GetDlgItemText(FIRST_GROUP_BOX + UINT(group)));
        tabs->MoveWindow(kTabControlRect.left, kTabControlRect.top, kTabControlRect.right - kTabControlRect.left,
                         kTabControlRect.bottom - kTabControlRect.top);
    }
    SetDialogSize(WINDOW_WIDTH, WINDOW_HEIGHT);
    ShowTab();
    return TRUE;
}

// Hides every group box, then shows the rows whose group equals m_page. The groups share the same
// four positions, so two visible at once would overlap. Bit 6 is row 2: its label goes to y = 81
// and its check box to 83.
void COrdinancesDialog::ShowTab()
{
    for (int group = 0; group < ORDINANCE_GROUPS; ++group)
        if (CWnd* box = GetDlgItem(FIRST_GROUP_BOX + UINT(group)))
            box->ShowWindow(SW_HIDE);
    for (int bit = 0; bit < ORDINANCES; ++bit) {
        const OrdinanceControls& c = g_ordinanceControls[bit];
        const bool shown = GroupOf(bit) == m_page;
        for (UINT id : {c.label, c.checkBox, c.amount})
            if (CWnd* control = GetDlgItem(id))
                control->ShowWindow(shown ? SW_SHOW : SW_HIDE);
        if (!shown)
            continue;
        const int k = bit % PER_GROUP;
        MoveControl(*this, c.label, 7, 41 + 20 * k);
        MoveControl(*this, c.checkBox, 138, 43 + 20 * k);
        MoveControl(*this, c.amount, 168, 41 + 20 * k);
    }
}

void COrdinancesDialog::OnTabClick(NMHDR*, LRESULT*)
{
    if (auto* tabs = dynamic_cast<CTabCtrl*>(GetDlgItem(ORDINANCES_TAB_CONTROL)))
        m_page = tabs->GetCurFocus();
    ShowTab();
}

BOOL COrdinancesDialog::OnCommand(WPARAM wParam, LPARAM lParam)
{
    // Check boxes are found through the control table, so they need no message map entries. Other
    // commands go on to the base class.
    if (HIWORD(wParam) == BN_CLICKED)
        for (int bit = 0; bit < ORDINANCES; ++bit)
            if (LOWORD(wParam) == g_ordinanceControls[bit].checkBox) {
                Toggle(bit);
                return TRUE;
            }
    return CGameDialog::OnCommand(wParam, lParam);
}

void COrdinancesDialog::Toggle(int bit)
{
    // The flag flips first, so the Enacted test below sees the new state and the check box is set
    // from it. Adding and later subtracting cancel out only if GetOrdinanceAmount gives the same
    // value both times.
    g_ordinanceFlags ^= OrdinanceBit(bit);
    const int32_t amount = GetOrdinanceAmount(bit);
    const OrdinanceControls& c = g_ordinanceControls[bit];
    const int group = GroupOf(bit);
    if (Enacted(bit)) {
        CheckDlgButton(c.checkBox, 1);
        SetDlgItemText(c.amount, FormatCompactAmount(amount / AMOUNT_DIVISOR));
        Add(OrdinanceBase(), int64_t(amount));
        Add(m_groupSums[group], int64_t(amount));
    } else {
        CheckDlgButton(c.checkBox, 0);
        SetDlgItemInt(c.amount, 0);
        Add(OrdinanceBase(), -int64_t(amount));
        Add(m_groupSums[group], -int64_t(amount));
    }
    ShowTotals();
    ShowGroupTotal(group);
}

void COrdinancesDialog::ShowTotals()
{
    const int64_t base = OrdinanceBase();
    const int64_t yearToDate = BudgetCell(BUDGET_ORDINANCES, BUDGET_YEAR_TO_DATE);
    // Months still to come are counted at the current base and added to the year so far. Month 4
    // with base 3000 and 12000 to date gives 7 * 3000 + 12000 = 33000, shown as 36. With the year
    // end pending, all twelve months count at the base. The 64-bit sum is clamped only when
    // stored.
    const int64_t estimate = g_yearEndPending ? base * 12 : (11 - g_month) * base + yearToDate;
    BudgetCell(BUDGET_ORDINANCES, BUDGET_ESTIMATE) = SaturateToInt32(estimate);
    SetDlgItemText(ORDINANCES_YEAR_TO_DATE,
                   FormatCompactAmount(BudgetCell(BUDGET_ORDINANCES, BUDGET_YEAR_TO_DATE) / TOTAL_DIVISOR));
    SetDlgItemText(ORDINANCES_ESTIMATE,
                   FormatCompactAmount(BudgetCell(BUDGET_ORDINANCES, BUDGET_ESTIMATE) / TOTAL_DIVISOR));
}

void COrdinancesDialog::ShowGroupTotal(int group)
{
    SetDlgItemText(g_ordinanceGroupTotals[group], FormatCompactAmount(m_groupSums[group] / AMOUNT_DIVISOR));
}

void COrdinancesDialog::OnDestroyDialog()
{
    CGameDialog::OnDestroyDialog();
    // Add clamps at the int32 limits, after which subtracting no longer restores the earlier sum.
    // Taking the base from EnactedOrdinanceAmount keeps such a difference out of the budget.
    OrdinanceBase() = EnactedOrdinanceAmount();
    UpdateToolAvailability();
}
