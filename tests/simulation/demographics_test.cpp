#include "simulation/demographics.h"

#include "simulation/budget.h"
#include "simulation/city_state.h"
#include "simulation/passes.h"
#include "simulation/random.h"
#include "tests/support/world_fixture.h"

#include <numeric>

namespace {

class Demographics : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        g_nationalPopulation = 10000;
        g_nationalGnp = 3000;
        g_interestRate = 3;
        g_economyState = 0;
        g_startYear = 1900;
        g_year = 0;
        g_ordinanceFlags = 0;
        g_populationGain = 0;
        g_populationLoss = 0;
    }
    uint64_t People() const
    {
        return std::accumulate(g_ageGroupPopulation, g_ageGroupPopulation + AGE_GROUPS, uint64_t{0});
    }
};

TEST_F(Demographics, StateZeroKeepsTheNationAndGrowsGnpByOnePartInTwoHundred)
{
    g_nationalGnp = 200000;
    ScriptRand({1}); // no interest rate or state change this month
    UpdateNationalEconomy();
    EXPECT_EQ(g_nationalPopulation, 10000u);
    EXPECT_EQ(g_nationalGnp, 201000u);
}

TEST_F(Demographics, EconomyStateThresholds)
{
    struct Case {
        uint32_t gnp;
        int16_t state;
    };
    // Per head = gnp x 100 / (99 + 1); neither figure moves at this size.
    const Case cases[] = {{44, 0}, {45, 1}, {59, 1}, {60, 2}, {74, 2}, {75, 3}};
    for (const Case& c : cases) {
        g_nationalPopulation = 99;
        g_nationalGnp = c.gnp;
        g_economyState = c.state == 0 ? 1 : 0;
        ScriptRand({0, 2, 0}); // event month, no rate draw, state draw
        UpdateNationalEconomy();
        EXPECT_EQ(g_economyState, c.state) << c.gnp;
        scriptedRand.clear();
    }
}

TEST_F(Demographics, InterestRateNeverFallsBelowOne)
{
    g_interestRate = 1;
    g_nationalGnp = 0; // per head 0: the rise draw fails, the fall draw succeeds
    ScriptRand({0, 0, 5, 7, 1});
    UpdateNationalEconomy();
    EXPECT_EQ(g_interestRate, 1);
    EXPECT_EQ(host.Count("story"), 0);
}

TEST_F(Demographics, EraWeightsBlendOverFiftyYears)
{
    int32_t w[11];
    g_startYear = 1900;
    g_year = 75;
    IndustryEraWeights(w);
    for (int i = 0; i < 11; ++i)
        EXPECT_EQ(w[i], (g_industryEraWeights[1][i] + g_industryEraWeights[2][i]) / 2) << i;
    g_year = 200;
    IndustryEraWeights(w);
    EXPECT_EQ(w[9], g_industryEraWeights[4][9]);
    g_startYear = 2050;
    g_year = 0;
    IndustryEraWeights(w);
    EXPECT_EQ(w[1], g_industryEraWeights[3][1]);
    g_year = 50;
    IndustryEraWeights(w);
    EXPECT_EQ(w[1], g_industryEraWeights[4][1]);
    // A start year before 1900 from a file still reads the first era.
    g_startYear = 1500;
    g_year = 0;
    IndustryEraWeights(w);
    EXPECT_EQ(w[0], g_industryEraWeights[0][0]);
}

TEST_F(Demographics, TaxedOutIndustryGetsNoNewUnits)
{
    // Fresh demand stays below 10 in the first era; only food has demand
    // left from before, and only food is untaxed enough to attract units.
    for (int i = 0; i < INDUSTRIES; ++i) {
        g_industryRatios[i] = 0;
        g_industryDemand[i] = 0;
        g_industryTaxRates[i] = 20;
    }
    g_industryDemand[3] = 100;
    g_industryTaxRates[3] = 0;
    g_zoneTotals[2] = 500;
    UpdateIndustries();
    for (int i = 0; i < INDUSTRIES; ++i)
        EXPECT_EQ(g_industryRatios[i], i == 3 ? 500 : 0) << i;
    EXPECT_EQ(g_industryConcentration, (500 * 100 / 501 - 20) / 5);
    EXPECT_EQ(g_heavyIndustryLevel, -1);
}

TEST_F(Demographics, ShrinkingIndustryLosesUnitsInProportion)
{
    for (int i = 0; i < INDUSTRIES; ++i)
        g_industryRatios[i] = 100;
    g_zoneTotals[2] = 550;
    UpdateIndustries();
    int64_t sum = 0;
    for (int i = 0; i < INDUSTRIES; ++i) {
        EXPECT_GE(g_industryRatios[i], 49);
        EXPECT_LE(g_industryRatios[i], 50);
        sum += g_industryRatios[i];
    }
    EXPECT_EQ(sum, 550);
}

TEST_F(Demographics, EmptyCityClearsTheGroupsAndKeepsTheQuotients)
{
    g_population = 0;
    g_ageGroupPopulation[5] = 40;
    g_lifeExpectancy = 71;
    g_educationQuotient = 95;
    UpdateDemographics();
    EXPECT_EQ(People(), 0u);
    EXPECT_EQ(g_lifeExpectancy, 71u);
    EXPECT_EQ(g_educationQuotient, 95u);
}

TEST_F(Demographics, ImmigrationOfThirtyThreeComesInPortionsOfThree)
{
    g_population = 1000;
    g_populationGain = 33;
    // Nobody dies, ages or is born: all groups empty.
    UpdateAgeGroups();
    const uint32_t expected[AGE_GROUPS] = {3, 3, 3, 3, 6, 6, 6, 3, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    for (int k = 0; k < AGE_GROUPS; ++k)
        EXPECT_EQ(g_ageGroupPopulation[k], expected[k]) << k;
    EXPECT_EQ(g_ageGroupEducation[0], 3u * 17);
    EXPECT_EQ(g_ageGroupEducation[2], 3u * 87);
    EXPECT_EQ(g_ageGroupHealth[4], 6u * 61);
    EXPECT_EQ(g_populationGain, 0);
}

TEST_F(Demographics, SixHundredParentsGiveTwoBirths)
{
    g_population = 600;
    for (int k = 4; k <= 8; ++k) {
        g_ageGroupPopulation[k] = 120;
        g_ageGroupHealth[k] = 120 * 80;
        g_ageGroupEducation[k] = 120 * 90;
    }
    // Every ageing draw rounds down and nobody dies at 80 years.
    ScriptRand({99, 99, 99, 99, 99, 99, 99, 99, 99, 99, 299});
    g_populationLoss = 0;
    g_populationGain = 2; // the census already counted the newcomers
    UpdateAgeGroups();
    EXPECT_EQ(g_ageGroupPopulation[0], 2u);
    EXPECT_EQ(g_ageGroupHealth[0], 2u * 35); // no hospitals
}

TEST_F(Demographics, EmigrationStopsWhenEveryGroupIsEmpty)
{
    g_population = 10;
    g_populationLoss = 500;
    g_ageGroupPopulation[6] = 3;
    g_ageGroupHealth[6] = 3 * 70;
    UpdateAgeGroups();
    EXPECT_EQ(People(), 0u);
}

TEST_F(Demographics, HealthAndEducationNeverWrapBelowZero)
{
    g_population = 100000;
    g_pollutionTotal = 1000000000; // the most ageing damage
    for (int k = 0; k < AGE_GROUPS; ++k) {
        g_ageGroupPopulation[k] = 5000;
        g_ageGroupHealth[k] = 0;
        g_ageGroupEducation[k] = 0;
    }
    for (int month = 0; month < 24; ++month)
        UpdateAgeGroups();
    for (int k = 0; k < AGE_GROUPS; ++k) {
        EXPECT_LT(g_ageGroupHealth[k], 1000000000u) << k;
        EXPECT_LT(g_ageGroupEducation[k], 1000000000u) << k;
    }
}

TEST_F(Demographics, NeighboursGrowAndSlump)
{
    g_neighbourPopulation[0] = 12000;
    g_neighbourGnp[0] = 6000;
    g_neighbourPopulation[1] = 0;
    g_neighbourPopulation[2] = 0;
    g_neighbourPopulation[3] = 0;
    g_economyState = 2;
    // Population: (2 + 2) x 12000 / 1200 = 40; per head 6000 x 100 / 12040
    // = 49, state 1. GNP: f = 3 + 0 - 3 - 1 = -1, d = -5, applied below the
    // limit as a fall. Then the slump hits side 0.
    ScriptRand({2, 3, 0, 0});
    UpdateNeighbourCities();
    EXPECT_EQ(g_neighbourPopulation[0], static_cast<int32_t>(12040 * 0.75));
    EXPECT_EQ(g_neighbourGnp[0], static_cast<int32_t>(5995 * 0.5));
    EXPECT_EQ(g_neighbourPopulation[1], 0);
}

} // namespace
