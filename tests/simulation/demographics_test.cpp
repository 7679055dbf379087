#include "simulation/demographics.h"

#include "simulation/budget.h"
#include "simulation/city_state.h"
#include "simulation/ordinances.h"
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
    // Nobody brings more than 100 years of life or of schooling, so a sum
    // above 100 a head can only be a wrap below zero.
    for (int k = 0; k < AGE_GROUPS; ++k) {
        EXPECT_LE(g_ageGroupHealth[k], 100u * g_ageGroupPopulation[k]) << k;
        EXPECT_LE(g_ageGroupEducation[k], 100u * g_ageGroupPopulation[k]) << k;
    }
}

TEST_F(Demographics, TheOldestDieWhenTheirLifeExpectancyIsBelowTheirAge)
{
    // The oldest group (95 and over) alone: it neither ages on nor receives
    // newcomers, so what it loses are its dead.
    struct Case {
        uint32_t people, meanLife;
        int draw; // the rounding draw of the deaths
        uint32_t left;
    };
    const Case cases[] = {
        {2400, 95, 0, 2400},  // at its age: nobody dies
        {2400, 76, 0, 2380},  // 80 % of the age: (100 - 80) x 2400 / 24 / 100 = 20
        {2400, 0, 0, 2300},   // no life left: 100 x 2400 / 24 / 100
        {2412, 76, 9, 2391},  // 2010 / 100 = 20, remainder 10: a draw below it adds one
        {2412, 76, 10, 2392}, // and one at it does not
    };
    for (const Case& c : cases) {
        ResetTestWorld();
        g_population = static_cast<int32_t>(c.people);
        g_populationGain = 0;
        g_populationLoss = 0;
        g_ageGroupPopulation[19] = c.people;
        g_ageGroupHealth[19] = c.people * c.meanLife;
        g_ageGroupEducation[19] = c.people * 90;
        if (c.meanLife < 95)
            ScriptRand({c.draw});
        ScriptRand({0}); // no births
        UpdateAgeGroups();
        EXPECT_TRUE(scriptedRand.empty()) << c.people << " " << c.meanLife;
        scriptedRand.clear();
        EXPECT_EQ(g_ageGroupPopulation[19], c.left) << c.people << " " << c.meanLife;
        EXPECT_EQ(g_ageGroupHealth[19], c.left * c.meanLife) << "each of the dead takes the mean life with them";
        EXPECT_EQ(g_ageGroupEducation[19], c.left * 90) << "and the mean schooling";
        // The dead are replaced by newcomers in the younger groups.
        EXPECT_EQ(People(), c.people) << c.people << " " << c.meanLife;
    }
}

TEST_F(Demographics, OneInSixtyAgesOnTakingSchoolingCollegeAndPollutionWithThem)
{
    struct Case {
        const char* what;
        int from;             // the group that ages on into from + 1
        uint32_t education;   // a head
        bool proReading;
        int32_t pollution;    // J = min(pollution / (population + 1), 3)
        uint32_t movedEducation, movedHealth;
    };
    // 600 people with 85 years of life each: 10 move on, taking 850 years.
    const Case cases[] = {
        {"into school: 10 x 10, + 10 places x 35, - 10", 0, 10, false, 0, 440, 850},
        {"the same with the reading campaign", 0, 10, true, 0, 450, 850},
        {"into college: 500, + half of it, - 10", 2, 50, false, 0, 740, 850},
        {"with the most pollution", 9, 50, false, 100000, 490, 847},
    };
    for (const Case& c : cases) {
        ResetTestWorld();
        g_population = 600;
        g_populationGain = 0;
        g_populationLoss = 0;
        g_pollutionTotal = c.pollution;
        g_ordinanceFlags = c.proReading ? OrdinanceBit(ORDINANCE_PRO_READING) : 0;
        g_buildingCounts[TILE_SCHOOL] = 9;   // 15 school places at full funding
        g_buildingCounts[TILE_COLLEGE] = 16; // 50 college places
        for (int row : {BUDGET_SCHOOLS, BUDGET_COLLEGES})
            g_budget->row[row].v[BUDGET_RATE] = 100;
        g_ageGroupPopulation[c.from] = 600;
        g_ageGroupHealth[c.from] = 600 * 85;
        g_ageGroupEducation[c.from] = 600 * c.education;
        ScriptRand({0, 0}); // the ageing's rounding, no births
        UpdateAgeGroups();
        EXPECT_TRUE(scriptedRand.empty()) << c.what;
        scriptedRand.clear();
        EXPECT_EQ(g_ageGroupPopulation[c.from], 590u) << c.what;
        EXPECT_EQ(g_ageGroupPopulation[c.from + 1], 10u) << c.what;
        EXPECT_EQ(g_ageGroupEducation[c.from + 1], c.movedEducation) << c.what;
        EXPECT_EQ(g_ageGroupHealth[c.from + 1], c.movedHealth) << c.what;
        EXPECT_EQ(g_ageGroupEducation[c.from], 590u * c.education) << c.what;
    }
    g_ordinanceFlags = 0;
}

TEST_F(Demographics, HospitalsGiveTheirBirthsTheLongerLife)
{
    // 3,000 parents give 10 births; covered births get 85 years (more with
    // the health ordinances), the others 35.
    struct Case {
        const char* what;
        int16_t hospitalTiles;
        int32_t funding;
        int32_t ordinances;
        int32_t residentialBase;
        uint32_t health;
    };
    const Case cases[] = {
        {"no hospital", 0, 100, 0, 0, 10 * 35},
        {"a hospital: 25 places", 9, 100, 0, 0, 10 * 85},
        {"a hospital at 20 %: 5 places", 9, 20, 0, 0, 5 * 85 + 5 * 35},
        {"anti-drug, CPR and smoking ban", 9, 100,
         OrdinanceBit(ORDINANCE_ANTI_DRUG) | OrdinanceBit(ORDINANCE_CPR) | OrdinanceBit(ORDINANCE_SMOKING_BAN), 0,
         10 * 100},
        {"free clinics: a base of 2,800 gives 7 places", 0, 100, OrdinanceBit(ORDINANCE_FREE_CLINICS), 2800,
         7 * 85 + 3 * 35},
    };
    for (const Case& c : cases) {
        ResetTestWorld();
        g_population = 3000;
        g_populationGain = 10; // the census already counted the newcomers
        g_populationLoss = 0;
        g_educationQuotient = 100;
        g_ordinanceFlags = c.ordinances;
        g_buildingCounts[TILE_HOSPITAL] = c.hospitalTiles;
        g_budget->row[BUDGET_HEALTH].v[BUDGET_RATE] = c.funding;
        g_budget->row[BUDGET_RES_TAX].v[BUDGET_BASE] = c.residentialBase;
        g_ageGroupPopulation[6] = 3000;
        g_ageGroupHealth[6] = 3000 * 80;
        g_ageGroupEducation[6] = 3000 * 90;
        ScriptRand({0, 0}); // the ageing's rounding, the births' rounding
        UpdateAgeGroups();
        EXPECT_TRUE(scriptedRand.empty()) << c.what;
        scriptedRand.clear();
        EXPECT_EQ(g_ageGroupPopulation[0], 10u) << c.what;
        EXPECT_EQ(g_ageGroupHealth[0], c.health) << c.what;
        EXPECT_EQ(g_ageGroupEducation[0], 100u * 10 / 5) << c.what;
    }
    g_ordinanceFlags = 0;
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
