// The bond windows: Issue Bond and Repay Bond as the player taps them (the
// funds, the bonds, their rates, the Budget window's figures, the refusals),
// and Show Bonds' rating, next rate and columns of rates.
#include "windows/bond_dialogs.h"

#include "windows/budget_dialog.h"
#include "tests/windows/budget_fixture.h"

#include "windows/number_format.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <string>
#include <vector>

namespace {

// Bridge tiles worth `value` thousand dollars to the city (100 a tile).
void CityWorth(int32_t value)
{
    for (int id = 0; id < 256; ++id)
        g_buildingCounts[id] = 0;
    g_subwayTileCount = 0;
    g_buildingCounts[81] = int16_t(value / 100);
}

void SetBonds(std::vector<int16_t> rates)
{
    g_bondCount = int32_t(rates.size());
    g_bondRateSum = 0;
    for (size_t i = 0; i < rates.size(); ++i) {
        g_bondRates[i] = rates[i];
        g_bondRateSum += rates[i];
    }
    BudgetCell(BUDGET_BONDS, BUDGET_BASE) = g_bondCount;
    BudgetCell(BUDGET_BONDS, BUDGET_RATE) = g_bondCount ? g_bondRateSum * BOND_VALUE / g_bondCount : 0;
}

std::vector<int16_t> Bonds()
{
    return std::vector<int16_t>(g_bondRates, g_bondRates + g_bondCount);
}

class BondWindows : public BudgetTest {
protected:
    void SetUp() override
    {
        BudgetTest::SetUp();
        SetBudget(4, false, {});
        g_interestRate = 3;
    }
    // Runs the Bonds window over a Budget window that was not opened; taps
    // `button` once it is up.
    void TapInBondsWindow(UINT button, CBudgetDialog* budget)
    {
        Scripted<CBondsDialog> window(nullptr);
        window.m_budget = budget;
        window.onInit = [&](CBondsDialog& d) {
            TapControlLater(d, button, 100);
            // (Enter would press the tapped button again.)
            KeyLater(VK_ESCAPE, 600);
        };
        window.DoModal();
    }
};

TEST_F(BondWindows, IssueAndRepayAskThenChangeTheFundsAndTheBonds)
{
    struct Case {
        const char* name;
        UINT button;
        std::vector<int16_t> before;
        int32_t value, funds;
        int answer;
        std::vector<int16_t> after;
        int32_t fundsAfter;
        std::vector<std::string> shown; // messages and questions, in order
    } cases[] = {
        {"issue", BONDS_ISSUE, {}, 0, 5000, ANSWER_YES, {4}, 15000, {"question"}},
        {"issue declined", BONDS_ISSUE, {}, 0, 5000, ANSWER_NO, {}, 5000, {"question"}},
        // 1 x 2,500 / (0 + 1) is above 6: the credit rating refuses.
        {"no credit", BONDS_ISSUE, {5}, 0, 5000, ANSWER_YES, {5}, 5000, {"message 293"}},
        {"credit", BONDS_ISSUE, {5}, 1000, 5000, ANSWER_YES, {5, 4}, 15000, {"question"}},
        // Fifty bonds are the council's limit.
        {"fifty", BONDS_ISSUE, std::vector<int16_t>(50, 5), 2000000, 5000, ANSWER_YES,
         std::vector<int16_t>(50, 5), 5000, {"message 288"}},
        {"repay", BONDS_REPAY, {5, 6, 7}, 0, 20000, ANSWER_YES, {6, 7}, 10000, {"question"}},
        {"repay declined", BONDS_REPAY, {5, 6, 7}, 0, 20000, ANSWER_NO, {5, 6, 7}, 20000, {"question"}},
        // Short of $10,000 or without bonds the button does nothing at all.
        {"no cash", BONDS_REPAY, {5}, 0, 9999, ANSWER_YES, {5}, 9999, {}},
        {"no bonds", BONDS_REPAY, {}, 0, 50000, ANSWER_YES, {}, 50000, {}},
    };
    for (const Case& c : cases) {
        SetBonds(c.before);
        CityWorth(c.value);
        g_cityFunds = c.funds;
        host.calls.clear();
        host.answers = {c.answer};
        TapInBondsWindow(c.button, nullptr);
        EXPECT_EQ(Bonds(), c.after) << c.name;
        EXPECT_EQ(g_cityFunds, c.fundsAfter) << c.name;
        std::vector<std::string> shown;
        for (const auto& call : host.calls)
            if (call.what == "messageText")
                shown.push_back("question");
            else if (call.what == "message")
                shown.push_back("message " + std::to_string(call.a));
        EXPECT_EQ(shown, c.shown) << c.name;
        EXPECT_EQ(BudgetCell(BUDGET_BONDS, BUDGET_BASE), g_bondCount) << c.name;
    }
}

TEST_F(BondWindows, ABondIssuedShowsInTheBudgetWindowsFiguresAndTheBondsTable)
{
    SetBonds({});
    CityWorth(0);
    g_cityFunds = 5000;
    CBudgetDialog budget(nullptr);
    budget.Refresh();
    EXPECT_EQ(budget.m_estimate[BUDGET_TAB_BOND], 0);
    TapInBondsWindow(BONDS_ISSUE, &budget);
    // One bond at 4 %: 40,000 a month over -1,200, for the seven months left.
    EXPECT_EQ(BudgetCell(BUDGET_BONDS, BUDGET_RATE), 40000);
    EXPECT_EQ(budget.m_estimate[BUDGET_TAB_BOND], 7 * 40000 / -1200);
    CBondsDialog bonds(nullptr);
    const std::vector<CBudgetTableDialog::Month> months = bonds.ComputeMonths();
    EXPECT_EQ(bonds.RowText(months[6]), u"\tJul\t10000\t  4%\t-34  \t -66");
}

TEST_F(BondWindows, ShowBondsRatesTheCityAndListsItsBonds)
{
    struct Case {
        size_t bonds;
        int32_t value;
        const char16_t *rating, *next;
        int listed;
    } cases[] = {
        {0, 0, u"AAA", u"4%", 0},
        {0, 900000, u"AAA", u"4%", 0},
        // 25,000 / 15,001 = 1; 50,000 / 15,001 = 3.
        {1, 15000, u"AA", u"5%", 1},
        {2, 15000, u"B", u"7%", 2},
        // Two bonds on nothing: 50,000, far beyond six.
        {2, 0, u"F", u"--", 2},
        {12, 50000, u"D", u"9%", 12},
        {50, 2000000, u"AAA", u"4%", 47},
    };
    for (const Case& c : cases) {
        std::vector<int16_t> rates;
        for (size_t i = 0; i < c.bonds; ++i)
            rates.push_back(int16_t(5 + i % 3));
        SetBonds(rates);
        CityWorth(c.value);
        CShowBondsDialog window(nullptr);
        window.ComputeTexts();
        EXPECT_EQ(window.m_rating, c.rating) << c.bonds << " on " << c.value;
        EXPECT_EQ(window.m_nextBond, c.next) << c.bonds << " on " << c.value;
        EXPECT_EQ(window.m_bankRate, u"3%");
        EXPECT_EQ(window.m_total, FormatMoney(double(c.bonds) * 10000, ""));
        EXPECT_EQ(window.m_cityValue, FormatMoney(double(c.value) * 1000, ""));
        int listed = 0;
        for (const CString& column : window.m_columns)
            for (char16_t ch : column)
                listed += ch == u'\n';
        EXPECT_EQ(listed, c.listed) << c.bonds;
        if (c.bonds >= 12) {
            // The first column holds eleven, the others twelve each.
            EXPECT_EQ(std::count(window.m_columns[0].begin(), window.m_columns[0].end(), u'\n'), 11);
            EXPECT_EQ(window.m_columns[0].substr(0, 6), u"5%\n6%\n");
        }
    }
}

TEST_F(BondWindows, ShowBondsOpensFromTheBondsWindowWithItsTexts)
{
    SetBonds({5, 6});
    CityWorth(15000);
    CString rating, column;
    Scripted<CBondsDialog> window(nullptr);
    window.onInit = [&](CBondsDialog& d) {
        TapControlLater(d, BONDS_SHOW, 100);
        KeyLater(VK_RETURN, 500);
        KeyLater(VK_ESCAPE, 800);
    };
    LaterAction look(300, [&] {
        CDialog& shown = *GetModalDialogs().back();
        rating = shown.GetDlgItemText(310);
        column = shown.GetDlgItemText(315);
    });
    window.DoModal();
    EXPECT_EQ(rating, u"B");
    EXPECT_EQ(column, u"5%\n6%\n");
    EXPECT_EQ(g_budgetNeedsRefresh, 1);
}

} // namespace
