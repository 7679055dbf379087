/*
 * Turns the city's bond count, interest rate and value into the texts of the two bond windows, and
 * passes issue and repay clicks on to the budget. The issuing limit and the loan rating come from
 * one ratio of bonds to city value, so ComputeCityValue has to run before either is read. After a
 * click the Bonds window refreshes the Budget window directly, while Show Bonds sets a flag for it
 * whenever it recomputes its texts.
 */
#include "windows/bond_dialogs.h"

#include "platform/core/strings.h"
#include "platform/ui/window_dc.h"
#include "simulation/budget.h"
#include "simulation/city_state.h"
#include "simulation/host.h"
#include "simulation/tool_availability.h"
#include "simulation/world.h"
#include "windows/budget_dialog.h"
#include "windows/number_format.h"
#include "windows/text_output.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr UINT TABLE_BONDS = 209;
constexpr int STRING_NO_MORE_BONDS = 293;
// Issuing stops once bonds x 2,500 reach six times the city value.
constexpr uint32_t ISSUE_WEIGHT = 2500;
constexpr uint32_t ISSUE_LIMIT = 6;
// Ten times ISSUE_WEIGHT, so the rating falls to "F" long before issuing stops. With a city value
// of 9,999 three bonds give 75,000 / 10,000 = 7, an "F", while issuing goes on until there are 24.
constexpr uint32_t RATING_WEIGHT = 25000;
constexpr uint32_t WORST_RATING = 6;
constexpr int BONDS_PER_COLUMN = 12;
constexpr int BOND_COLUMNS = 4;
constexpr int32_t CITY_VALUE_UNIT = 1000;
constexpr UINT SHOW_RATING = 310;
constexpr UINT SHOW_TOTAL = 311;
constexpr UINT SHOW_BANK_RATE = 312;
constexpr UINT SHOW_NEXT_BOND = 313;
constexpr UINT SHOW_CITY_VALUE = 314;
constexpr UINT SHOW_FIRST_COLUMN = 315;

// bonds x weight / (city value + 1), unsigned; a city value whose successor
// wraps to 0 counts as 1.
uint32_t BondsOverValue(uint32_t weight)
{
    uint32_t value = uint32_t(g_cityValue) + 1u;
    if (value == 0)
        value = 1;
    return uint32_t(g_bondCount) * weight / value;
}

} // namespace

uint32_t LoanRatingIndex()
{
    return BondsOverValue(RATING_WEIGHT);
}

const char16_t* LoanRatingName(uint32_t index)
{
    static const char16_t* const kRatings[7] = {u"AAA", u"AA", u"A", u"B", u"C", u"D", u"F"};
    return kRatings[index < WORST_RATING ? index : WORST_RATING];
}

// ---- Bonds ----------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CBondsDialog, CGameDialog)
ON_WM_PAINT()
ON_BN_CLICKED(BONDS_ISSUE, OnIssue)
ON_BN_CLICKED(BONDS_REPAY, OnRepay)
ON_BN_CLICKED(BONDS_SHOW, OnShow)
END_MESSAGE_MAP()

CBondsDialog::CBondsDialog(CWnd* parent)
    : CBudgetTableDialog(DIALOG_BONDS, parent, TABLE_BONDS, 316, 5, {{BUDGET_BONDS, false}}, true)
{
}

BOOL CBondsDialog::OnInitDialog()
{
    m_bFullScreen = FALSE;
    SetFont(BudgetFont(), false);
    CGameDialog::OnInitDialog();
    MeasureTable();
    CenterDialog();
    return TRUE;
}

void CBondsDialog::OnPaint()
{
    CPaintDC dc(this);
    DrawMonthTable(dc);
}

std::u16string CBondsDialog::RowText(const Month& m) const
{
    // The row's base is the number of bonds, its rate their mean rate x 10,000.
    return FormatText("\t%3s\t%-5ld\t%3.1ld%%\t%-5ld\t%4ld", MonthName(m.index).c_str(), long(m.base[0]) * BOND_VALUE,
                      long(m.rate[0] / BOND_VALUE), long(m.figure[0]), long(m.total));
}

void CBondsDialog::AfterBond()
{
    // m_budget stays null unless the opener sets it; the table is redrawn either way.
    if (m_budget)
        m_budget->Refresh();
    Invalidate(true);
}

void CBondsDialog::OnIssue()
{
    // The ratio reads g_cityValue, so the value is brought up to date first. With a value of
    // 9,999, 23 bonds give 57,500 / 10,000 = 5 and pass; 24 give 6 and are refused.
    ComputeCityValue();
    if (BondsOverValue(ISSUE_WEIGHT) >= ISSUE_LIMIT)
        Host().ShowMessage(STRING_NO_MORE_BONDS);
    else
        IssueBond(g_interestRate + 1);
    AfterBond();
}

void CBondsDialog::OnRepay()
{
    if (g_bondCount <= 0 || g_cityFunds < BOND_VALUE)
        return;
    RepayOldestBond();
    AfterBond();
}

void CBondsDialog::OnShow()
{
    CShowBondsDialog window(this);
    window.DoModal();
}

// ---- Show Bonds -------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CShowBondsDialog, CGameDialog)
ON_WM_PAINT()
END_MESSAGE_MAP()

CShowBondsDialog::CShowBondsDialog(CWnd* parent) : CGameDialog(DIALOG_SHOW_BONDS, parent) {}

void CShowBondsDialog::DoDataExchange(CDataExchange* dx)
{
    DDX_Text(dx, SHOW_BANK_RATE, m_bankRate);
    DDX_Text(dx, SHOW_CITY_VALUE, m_cityValue);
    DDX_Text(dx, SHOW_NEXT_BOND, m_nextBond);
    for (int c = 0; c < BOND_COLUMNS; ++c)
        DDX_Text(dx, SHOW_FIRST_COLUMN + UINT(c), m_columns[c]);
    DDX_Text(dx, SHOW_RATING, m_rating);
    DDX_Text(dx, SHOW_TOTAL, m_total);
}

BOOL CShowBondsDialog::OnInitDialog()
{
    m_bFullScreen = FALSE;
    // The base class's initialisation copies the members to the controls, so the texts must be
    // ready before it.
    ComputeTexts();
    CDialog::OnInitDialog();
    CenterDialog();
    return TRUE;
}

bool CShowBondsDialog::ComputeTexts()
{
    const CString before[] = {m_bankRate, m_cityValue, m_nextBond, m_columns[0], m_columns[1],
                              m_columns[2], m_columns[3], m_rating,   m_total};
    ComputeCityValue();
    const uint32_t rating = LoanRatingIndex();
    const std::string language = MoneyLanguage();
    m_rating = LoanRatingName(rating);
    m_total = FormatMoney(double(g_bondCount) * BOND_VALUE, language);
    m_bankRate = FormatText("%d%%", int(g_interestRate));
    // The product is taken in double, since a city value above 2,147,483 times 1,000 would
    // overflow 32 bits.
    m_cityValue = FormatMoney(double(g_cityValue) * CITY_VALUE_UNIT, language);
    // At interest rate 5 and rating index 2 this reads 8%; from index 6 on it shows dashes.
    m_nextBond = rating < WORST_RATING ? FormatText("%d%%", int(g_interestRate + rating + 1)) : CString(u"--");
    // Column 0 holds the first eleven bonds, the others twelve each.
    for (CString& column : m_columns)
        column.clear();
    int column = 0;
    for (int i = 0; i < g_bondCount && i < MAX_BONDS; ++i) {
        // Index 11 opens the second column, 23 and 35 the next two; index 47 would need a fifth,
        // so the list ends after 47 bonds.
        if (i % BONDS_PER_COLUMN == BONDS_PER_COLUMN - 1)
            ++column;
        if (column >= BOND_COLUMNS)
            break;
        m_columns[column] += FormatText("%d%%\n", int(g_bondRates[i]));
    }
    // Set even when no text changed, so opening this window makes the Budget window recompute at
    // its next paint.
    g_budgetNeedsRefresh = 1;
    const CString after[] = {m_bankRate, m_cityValue, m_nextBond, m_columns[0], m_columns[1],
                             m_columns[2], m_columns[3], m_rating,   m_total};
    return !std::equal(std::begin(before), std::end(before), std::begin(after));
}

void CShowBondsDialog::OnPaint()
{
    // The texts follow the city on every paint.
    if (ComputeTexts())
        UpdateData(FALSE);
    // No paint DC is created here, so the default handling has to paint and validate the window;
    // without it Windows would keep sending paint messages.
    Default();
}
