/*
 * Fills in the detail windows on top of the shared month table: taxes, education and transit
 * through a common class whose rates can be stepped, and a department window that just shows
 * figures. At opening, the current rates are copied from the budget rows into m_rates. An arrow
 * click goes through StepRate, which updates both m_rates and the row; RedrawAfterStep then
 * invalidates the window or its table, and OnPaint draws the months from the rows and copies
 * m_rates to the fields.
 */
#include "windows/budget_details.h"

#include "platform/core/strings.h"
#include "platform/ui/window_dc.h"
#include "simulation/city_state.h"
#include "simulation/world.h"

namespace {

constexpr UINT TABLE_TAXES = 204;
constexpr UINT TABLE_DEPARTMENT = 210;
constexpr UINT TABLE_EDUCATION = 218;
constexpr UINT TABLE_TRANSIT = 309;
// The Budget window has its own copies of these two limits, so a change to one has to be made in
// both places.
constexpr int TAX_RATE_MAXIMUM = 20;
constexpr int FUNDING_MAXIMUM = 100;
// The transit window's columns stand a little right of their headings.
constexpr int TRANSIT_TAB_OFFSET = 10;
constexpr int STRING_DEPARTMENT_FIRST = 407;

// The table shows the lines whose rates the window steps.
std::vector<CBudgetTableDialog::Line> LinesOf(const BudgetRateControl* rates, int count)
{
    // Line k and rate control k stand for the same budget row; RowText relies on this order when
    // it picks its columns.
    std::vector<CBudgetTableDialog::Line> lines;
    for (int k = 0; k < count; ++k)
        lines.push_back({rates[k].row, false});
    return lines;
}

} // namespace

// ---- Windows with rates ---------------------------------------------------------------

BEGIN_MESSAGE_MAP(CBudgetRatesDialog, CGameDialog)
ON_WM_PAINT()
ON_WM_VSCROLL()
END_MESSAGE_MAP()

CBudgetRatesDialog::CBudgetRatesDialog(UINT templateId, CWnd* parent, UINT tableId, bool carryIncludesMonth,
                                       const BudgetRateControl* rates, int rateCount, int maximum, int tabOffset)
    : CBudgetTableDialog(templateId, parent, tableId, BUDGET_FIRST_HEADING, 8, LinesOf(rates, rateCount),
                         carryIncludesMonth),
      m_rateControls(rates), m_rateCount(rateCount), m_maximum(maximum), m_tabOffset(tabOffset)
{
}

void CBudgetRatesDialog::DoDataExchange(CDataExchange* dx)
{
    // m_rates holds six values, so the rate count may not exceed six.
    for (int k = 0; k < m_rateCount; ++k) {
        DDX_Text(dx, m_rateControls[k].field, m_rates[k]);
        DDV_MinMaxInt(dx, m_rates[k], 0, m_maximum);
    }
}

BOOL CBudgetRatesDialog::OnInitDialog()
{
    m_bFullScreen = FALSE;
    SetFont(BudgetFont(), false);
    for (int k = 0; k < m_rateCount; ++k) {
        if (auto* bar = dynamic_cast<CScrollBar*>(GetDlgItem(m_rateControls[k].scrollBar))) {
            // An empty range gives the thumb nowhere to go; the 0 below is ESB_ENABLE_BOTH, which
            // leaves both arrows usable for stepping.
            bar->SetScrollRange(0, 0);
            bar->EnableScrollBar(0);
        }
        m_rates[k] = BudgetCell(m_rateControls[k].row, BUDGET_RATE);
    }
    CGameDialog::OnInitDialog();
    MeasureTable(m_tabOffset);
    CenterDialog();
    return TRUE;
}

void CBudgetRatesDialog::OnPaint()
{
    CPaintDC dc(this);
    DrawMonthTable(dc);
    // Copying the rates here lets a step reach its field through the repaint alone; OnVScroll
    // writes no field itself.
    UpdateData(FALSE);
}

void CBudgetRatesDialog::OnVScroll(UINT code, UINT, CScrollBar* bar)
{
    const int step = ArrowStep(code);
    if (!step || !bar)
        return;
    // The id is tested before StepRate runs, so the other rates stay untouched, and a step stopped
    // by a limit causes no redraw.
    for (int k = 0; k < m_rateCount; ++k)
        if (UINT(bar->GetDlgCtrlID()) == m_rateControls[k].scrollBar &&
            StepRate(m_rates[k], step, m_maximum, m_rateControls[k].row))
            RedrawAfterStep();
}

void CBudgetRatesDialog::RedrawAfterStep()
{
    Invalidate(true);
}

// ---- Taxes ------------------------------------------------------------------------------

CTaxesDialog::CTaxesDialog(CWnd* parent)
    : CBudgetRatesDialog(DIALOG_TAXES, parent, TABLE_TAXES, true, g_taxRateControls, 3, TAX_RATE_MAXIMUM, 0)
{
}

std::u16string CTaxesDialog::RowText(const Month& m) const
{
    return FormatText("\t%3s\t%2ld%%\t%-5ld\t%2ld%%\t%-5ld\t%2ld%%\t%-5ld\t%4ld", MonthName(m.index).c_str(),
                      long(m.rate[0]), long(m.figure[0]), long(m.rate[1]), long(m.figure[1]), long(m.rate[2]),
                      long(m.figure[2]), long(m.total));
}

// ---- Departments --------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CDepartmentDialog, CGameDialog)
ON_WM_PAINT()
END_MESSAGE_MAP()

CDepartmentDialog::CDepartmentDialog(CWnd* parent, int department)
    : CBudgetTableDialog(DIALOG_DEPARTMENT, parent, TABLE_DEPARTMENT, BUDGET_FIRST_HEADING, 5,
                         {{BUDGET_POLICE + department, department == DEPARTMENT_HEALTH}}, false),
      m_department(department)
{
    // With the closing pending, ComputeMonths takes all twelve months as recorded, so no row is
    // still to come.
    m_redAlways = false;
}

BOOL CDepartmentDialog::OnInitDialog()
{
    // The department is set after construction: the line follows it.
    m_lines = {{BUDGET_POLICE + m_department, m_department == DEPARTMENT_HEALTH}};
    m_bFullScreen = FALSE;
    SetFont(BudgetFont(), false);
    CGameDialog::OnInitDialog();
    // The names follow one another from 407 in department order, police, fire, health; one text
    // serves as both the second heading and the window title.
    const std::u16string name = LoadString(STRING_DEPARTMENT_FIRST + m_department);
    SetDlgItemText(BUDGET_FIRST_HEADING + 1, name);
    SetWindowText(name);
    MeasureTable();
    CenterDialog();
    return TRUE;
}

void CDepartmentDialog::OnPaint()
{
    CPaintDC dc(this);
    DrawMonthTable(dc);
}

std::u16string CDepartmentDialog::RowText(const Month& m) const
{
    return FormatText("\t%3s\t%6ld\t%-3.1ld%%\t%-5ld\t%-4ld", MonthName(m.index).c_str(), long(m.base[0]),
                      long(m.rate[0]), long(m.figure[0]), long(m.total));
}

// ---- Education ----------------------------------------------------------------------------

CEducationDialog::CEducationDialog(CWnd* parent)
    : CBudgetRatesDialog(DIALOG_EDUCATION, parent, TABLE_EDUCATION, true, g_educationRateControls, 2, FUNDING_MAXIMUM,
                         0)
{
}

std::u16string CEducationDialog::RowText(const Month& m) const
{
    return FormatText("\t%3s\t%3ld\t%3ld%%\t  %3ld\t%3ld\t%3ld%%\t %4ld\t %4ld", MonthName(m.index).c_str(),
                      long(m.base[0]), long(m.rate[0]), long(m.figure[0]), long(m.base[1]), long(m.rate[1]),
                      long(m.figure[1]), long(m.total));
}

void CEducationDialog::RedrawAfterStep()
{
    // The table at once, then the whole window.
    {
        // This draws without erasing, so new figures lie over the old until the repaint below
        // clears them. The block releases the DC before that.
        CClientDC dc(this);
        DrawMonthTable(dc);
    }
    Invalidate(true);
}

// ---- Transit --------------------------------------------------------------------------------

CTransitDialog::CTransitDialog(CWnd* parent)
    : CBudgetRatesDialog(DIALOG_TRANSIT, parent, TABLE_TRANSIT, false, g_transitRateControls, 6, FUNDING_MAXIMUM,
                         TRANSIT_TAB_OFFSET)
{
}

std::u16string CTransitDialog::RowText(const Month& m) const
{
    return FormatText("\t%3s\t%-5ld\t%-5ld\t%-5ld\t%-5ld\t%-5ld\t%-5ld\t%-5ld", MonthName(m.index).c_str(),
                      long(m.figure[0]), long(m.figure[1]), long(m.figure[2]), long(m.figure[3]), long(m.figure[4]),
                      long(m.figure[5]), long(m.total));
}

void CTransitDialog::RedrawAfterStep()
{
    // Erasing is needed because the text is drawn with a transparent background. The rate fields
    // are still updated, as OnPaint copies them whatever area it repaints.
    InvalidateRect(&m_table, true);
}
