// Fifty years of a growing city: the money moves only by the budget's own
// arithmetic, the age groups follow the population and no total wraps.
#include "simulation/budget.h"
#include "simulation/city_state.h"
#include "simulation/engine.h"
#include "simulation/new_city.h"
#include "simulation/world.h"
#include "tests/simulation/zones_city.h"
#include "tests/support/world_fixture.h"

#include <numeric>

namespace {

class EconomyLongRun : public WorldTest {};

int64_t YearEndIncome()
{
    int64_t sum = 0;
    for (int b = 0; b < BUDGET_ROWS; ++b)
        sum += g_budget->row[b].v[BUDGET_YEAR_TO_DATE] / (12 * g_budgetRowDivisors[b]);
    return sum;
}

TEST_F(EconomyLongRun, FiftyYearsOfAGrowingCity)
{
    ApplyNewCitySettings(u"Longview", 0, 0);
    zones_city::Build(6);
    CEngine engine;
    int32_t peak = 0;
    int yearEnds = 0;
    for (int day = 0; day < 50 * DAYS_PER_YEAR; ++day) {
        int64_t before = g_cityFunds;
        bool settles = g_yearEndPending && (g_tickCount + 1) % DAYS_PER_YEAR == 0;
        int64_t expected = before + (settles ? YearEndIncome() : 0);
        engine.Step();
        ASSERT_EQ(g_cityFunds, expected) << "day " << g_tickCount;
        yearEnds += settles;

        ASSERT_LE(g_powerPercent, 100u);
        ASSERT_LE(g_waterPercent, 100u);
        ASSERT_LT(g_lifeExpectancy, 1000u);
        ASSERT_LT(g_educationQuotient, 1000u);
        ASSERT_GE(g_interestRate, 1);
        if (g_tickCount % DAYS_PER_MONTH == 22) {
            // Right after the month's census and migration the age groups
            // hold exactly the city's people: births and deaths are balanced
            // by migration, and the groups gain and lose what the census did.
            uint64_t people = std::accumulate(g_ageGroupPopulation, g_ageGroupPopulation + AGE_GROUPS, uint64_t{0});
            ASSERT_EQ(people, static_cast<uint64_t>(g_population)) << "day " << g_tickCount;
        }
        peak = std::max(peak, g_population);
    }
    EXPECT_EQ(yearEnds, 50);
    EXPECT_GT(peak, 1000) << "final population " << g_population << ", funds " << g_cityFunds;
    EXPECT_EQ(host.Count("leaveCity"), 0);
}

} // namespace
