/*
 * Drives the monthly budget close and the bond, tax, ordinance and budget window calls against a
 * test world, then checks the city's funds and the cells of g_budget. A cell is addressed by row
 * (a tax or expense line) and index (base, rate, year to date and so on). CloseBudgetMonth works
 * from the global g_month: the December close raises g_yearEndPending, and the next January close
 * settles the year into g_cityFunds and clears the flag. Tests that expect a settlement therefore
 * need a January close after the flag is up.
 */
#include "simulation/budget.h"

#include "platform/core/strings.h"
#include "simulation/city_state.h"
#include "simulation/passes.h"
#include "tests/support/world_fixture.h"

namespace {

class Budget : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        g_noDisasters = 1; // no random ordinances unless a test asks for them
        g_cityFunds = 0;
    }
    void TearDown() override
    {
        // These are globals that outlive a test; the fiscal crisis and budget window tests turn
        // g_autoBudget on, so it is cleared here for the next test.
        g_noDisasters = 0;
        g_autoBudget = 0;
        WorldTest::TearDown();
    }
    // Returns a reference, so tests use it both to plant a value and to read a result.
    int32_t& Cell(int row, int index) { return g_budget->row[row].v[index]; }
    // Closes the months of one year; the year-end settlement comes with the
    // next January's close.
    void CloseYear()
    {
        for (int m = 0; m < 12; ++m) {
            g_month = static_cast<int16_t>(m);
            CloseBudgetMonth();
        }
        g_month = 0;
        CloseBudgetMonth();
    }
};

TEST_F(Budget, YearOfResidentialTaxAtSevenPercent)
{
    // The base is set by the census each month; hold it there.
    for (int m = 0; m < 12; ++m) {
        g_month = static_cast<int16_t>(m);
        Cell(BUDGET_RES_TAX, BUDGET_BASE) = 10000;
        CloseBudgetMonth();
    }
    // The December close has only marked the settlement as due; the funds move with the January
    // close below.
    EXPECT_EQ(g_yearEndPending, 1);
    g_month = 0;
    CloseBudgetMonth();
    // The settlement divides once, at the end: 10000 * 7 * 12 = 840000, over 900 is 933.33, and
    // the fraction is dropped.
    EXPECT_EQ(g_cityFunds, 10000 * 7 * 12 / (12 * 75));
    EXPECT_EQ(g_cityFunds, 933);
    EXPECT_EQ(g_yearEndPending, 0);
}

TEST_F(Budget, TwoPoliceStationsCostTwoHundredAYear)
{
    // Counts are in tiles, and a police station covers 3 x 3, so 18 tiles are two stations.
    g_buildingCounts[TILE_POLICE] = 18;
    g_month = 11;
    CloseBudgetMonth(); // sets the bases for the next year
    // The December close also raised the year-end flag. Left up, it would make the first January
    // close in CloseYear settle early, and a leftover year-to-date sum would add to the 200.
    g_yearEndPending = 0;
    Cell(BUDGET_POLICE, BUDGET_YEAR_TO_DATE) = 0;
    CloseYear();
    EXPECT_EQ(g_cityFunds, -200);
}

// A close records the base that was in force before it computes the new one. The 40 road tiles
// thus show in the base for the coming month, while January's stored base and the year to date
// stay 0.
TEST_F(Budget, FirstCloseOfANewCityStoresZeroBases)
{
    g_buildingCounts[TILE_ROAD_BASE] = 40;
    g_month = 0;
    CloseBudgetMonth();
    EXPECT_EQ(Cell(BUDGET_ROADS, BUDGET_MONTH_BASE + 0), 0);
    EXPECT_EQ(Cell(BUDGET_ROADS, BUDGET_YEAR_TO_DATE), 0);
    EXPECT_EQ(Cell(BUDGET_ROADS, BUDGET_BASE), 40);
}

// Pieces 63, 69 and 106 each serve two networks and are counted in full on both lines. Buildings
// are converted from tiles: 32 college tiles make 2 colleges.
TEST_F(Budget, NetworkBasesCountSharedPiecesForBothLines)
{
    struct Case {
        int id;
        int count;
        int row;
        int32_t base;
    };
    const Case cases[] = {
        {63, 2, BUDGET_ROADS, 2},        {63, 2, BUDGET_TUNNELS, 2}, {69, 3, BUDGET_RAIL, 3},
        {69, 3, BUDGET_ROADS, 3},        {106, 4, BUDGET_BRIDGES, 4}, {106, 4, BUDGET_HIGHWAYS, 4},
        {TILE_BUS_DEPOT, 8, BUDGET_ROADS, 500}, {TILE_RAIL_DEPOT, 4, BUDGET_RAIL, 4},
        {TILE_SUBWAY_STATION, 1, BUDGET_SUBWAY, 1}, {TILE_COLLEGE, 32, BUDGET_COLLEGES, 2},
    };
    for (const Case& c : cases) {
        // Clears the previous case's count, which could otherwise add to the same line.
        for (int id = 1; id < 256; ++id)
            g_buildingCounts[id] = 0;
        g_buildingCounts[c.id] = static_cast<int16_t>(c.count);
        ComputeBudgetBases();
        EXPECT_EQ(Cell(c.row, BUDGET_BASE), c.base) << "id " << c.id << " row " << c.row;
    }
}

TEST_F(Budget, BondRatesAndCounts)
{
    IssueBond(5);
    IssueBond(5);
    IssueBond(6);
    EXPECT_EQ(g_bondRateSum, 16);
    EXPECT_EQ(g_bondCount, 3);
    EXPECT_EQ(Cell(BUDGET_BONDS, BUDGET_BASE), 3);
    // The bond line's rate is the average in ten-thousandths of a percent: 16 * 10000 / 3 = 53333,
    // truncated.
    EXPECT_EQ(Cell(BUDGET_BONDS, BUDGET_RATE), 53333);
    EXPECT_EQ(g_cityFunds, 30000);
    ASSERT_EQ(host.texts.size(), 3u);
    // The rate must appear exactly where the message text has its placeholder.
    EXPECT_EQ(Utf16ToUtf8(host.texts[2]).find("6%"), LoadStringUtf8(289).find("%d%%"));

    RepayOldestBond();
    RepayOldestBond();
    // Repayment takes the oldest bond and moves the rest down, so after the two bonds at 5 are
    // gone the one at 6 is at index 0.
    EXPECT_EQ(g_bondRates[0], 6);
    RepayOldestBond();
    EXPECT_EQ(g_bondCount, 0);
    // With no bonds left there is no average to take, and the rate is 0.
    EXPECT_EQ(Cell(BUDGET_BONDS, BUDGET_RATE), 0);
    EXPECT_EQ(g_cityFunds, 0);
}

TEST_F(Budget, FiftyFirstBondIsRefused)
{
    for (int i = 0; i < 50; ++i)
        IssueBond(4);
    // Drops the messages of the first fifty issues, so that the count below covers the refusal
    // alone.
    host.calls.clear();
    IssueBond(4);
    EXPECT_EQ(g_bondCount, 50);
    ASSERT_EQ(host.Count("message"), 1);
    EXPECT_EQ(host.Of("message")[0].a, 288);
}

TEST_F(Budget, AnsweringNoIssuesNothing)
{
    host.answers = {ANSWER_NO};
    IssueBond(4);
    EXPECT_EQ(g_bondCount, 0);
    EXPECT_EQ(g_cityFunds, 0);
}

TEST_F(Budget, RepayingWithoutTheCashIsRefused)
{
    IssueBond(4);
    // One short of the 10000 that a bond pays back.
    g_cityFunds = 9999;
    host.calls.clear();
    RepayOldestBond();
    EXPECT_EQ(g_bondCount, 1);
    ASSERT_EQ(host.Count("message"), 1);
    EXPECT_EQ(host.Of("message")[0].a, 290);
}

// Rates stay within 0 to 20. With all eleven industries at 20 the budget line shows (220 + 6) / 11
// = 20, the 6 being there to round to nearest.
TEST_F(Budget, AdjustTaxRatesClampsAndAveragesTheIndustries)
{
    AdjustTaxRates(25);
    for (int j = 0; j < INDUSTRIES; ++j)
        EXPECT_EQ(g_industryTaxRates[j], 20);
    EXPECT_EQ(Cell(BUDGET_IND_TAX, BUDGET_RATE), (220 + 6) / 11);
    AdjustTaxRates(-30);
    EXPECT_EQ(g_industryTaxRates[0], 0);
    EXPECT_EQ(Cell(BUDGET_IND_TAX, BUDGET_RATE), 0);
}

TEST_F(Budget, OrdinanceAmountsTruncateTowardZero)
{
    Cell(BUDGET_RES_TAX, BUDGET_BASE) = 100;
    Cell(BUDGET_COMM_TAX, BUDGET_BASE) = 7;
    Cell(BUDGET_IND_TAX, BUDGET_BASE) = 30;
    g_population = 1000;
    g_arcologyPopulation = 5;
    // Positive amounts are income and negative ones costs. The -1005 takes in both population
    // figures, 1000 + 5.
    const int32_t expected[ORDINANCES] = {7,   100, 14,  50, -33, -1,  -50, -25, -16, -20,
                                          -16, -33, -7,  -30, -25, -2, -1005, 0, -50, -30};
    for (int k = 0; k < ORDINANCES; ++k)
        EXPECT_EQ(GetOrdinanceAmount(k), expected[k]) << k;
    g_ordinanceFlags = OrdinanceBit(ORDINANCE_SALES_TAX) | OrdinanceBit(ORDINANCE_VOLUNTEER_FIRE);
    ComputeBudgetBases();
    // Only the enacted ordinances enter the base: 7 of income and 33 of cost.
    EXPECT_EQ(Cell(BUDGET_ORDINANCES, BUDGET_BASE), 7 - 33);
}

// The three draws are the gate, the money draw and the ordinance. Funds must exceed 50000 plus the
// money draw: 60000 passes against 59999, and 82768 passes even against the largest draw, 32767.
TEST_F(Budget, RandomOrdinanceNeedsFundsAboveTheDraw)
{
    g_noDisasters = 0;
    struct Case {
        int32_t funds;
        int gate;
        int money;
        bool enacted;
    };
    const Case cases[] = {
        {50000, 0, 0, false},      // 50000 + 0 is not below the funds
        {82768, 0, 32767, true},   // above every draw
        {82768, 1, 0, false},      // the 1-in-8 gate closed
        {60000, 0, 9999, true},
    };
    for (const Case& c : cases) {
        g_ordinanceFlags = 0;
        g_cityFunds = c.funds;
        ScriptRand({c.gate, c.money, 17});
        g_month = 3;
        CloseBudgetMonth();
        EXPECT_EQ(g_ordinanceFlags != 0, c.enacted) << c.funds;
        if (c.enacted) {
            EXPECT_EQ(g_ordinanceFlags, 1 << 17);
        }
        // A refused case leaves draws unused, and the next case would read them as its own.
        scriptedRand.clear();
    }
}

TEST_F(Budget, FiscalCrisisSwitchesAutoBudgetOff)
{
    g_autoBudget = 1;
    g_cityFunds = 10;
    g_yearEndPending = 1;
    g_month = 0;
    // The settlement divides the year-to-date sum by 12, so 1200 costs 100 and takes the funds
    // from 10 to -90.
    Cell(BUDGET_POLICE, BUDGET_YEAR_TO_DATE) = 12 * 100;
    CloseBudgetMonth();
    EXPECT_EQ(g_cityFunds, -90);
    EXPECT_EQ(g_autoBudget, 0);
    EXPECT_EQ(host.Count("autoBudgetOff"), 1);
    ASSERT_EQ(host.Count("message"), 1);
    EXPECT_EQ(host.Of("message")[0].a, 292);
}

TEST_F(Budget, BudgetWindowTitleAndHeadings)
{
    g_cityName = u"Oakdale";
    g_startYear = 1950;
    // A year is 300 ticks, so 900 ticks after 1950 is 1953; the estimate heading names the year
    // after.
    g_tickCount = 300 * 3;
    g_month = 0;
    g_yearEndPending = 1;
    RunBudgetWindow(0);
    ASSERT_EQ(host.budgetTexts.size(), 1u);
    EXPECT_EQ(Utf16ToUtf8(host.budgetTexts[0].title),
              "Oakdale\r\n1953 Budget\r\n" + LoadStringUtf8(33220) + " 1953");
    EXPECT_EQ(host.budgetTexts[0].expenseHeading, FormatString(890, 1953));
    EXPECT_EQ(host.budgetTexts[0].estimateHeading, FormatString(892, 1954));

    // With auto-budget on the window is not shown, so the count of texts stays at one.
    g_autoBudget = 1;
    RunBudgetWindow(0);
    EXPECT_EQ(host.budgetTexts.size(), 1u);
}

} // namespace
