/*
 * Checks how RecordGraphHistory turns the city's totals into graph samples, scales and the
 * unemployment rate. Each series keeps its newest monthly sample at 0, with the half-year samples
 * starting at 12 and the five-year samples at 32. A test sets the global totals, calls RecordAt
 * for a chosen tick and reads the result, and a second call shows how older samples move back and
 * maxima persist.
 */
#include "simulation/city_state.h"
#include "simulation/graph_history.h"
#include "simulation/passes.h"
#include "simulation/world.h"
#include "tests/support/world_fixture.h"

namespace {

class GraphHistory : public WorldTest {
protected:
    int32_t Sample(int series, int k) const { return g_graphHistory[series * GRAPH_SAMPLES + k]; }
    void RecordAt(int32_t tick)
    {
        // The date is derived from the tick, with 25 ticks a month and 300 a year, so the three
        // cannot disagree. Tick 171 gives month 6 of year 0, and tick 1,521 gives month 0 of year
        // 5.
        g_tickCount = tick;
        g_month = static_cast<int16_t>((tick / 25) % 12);
        g_year = static_cast<int16_t>(tick / 300);
        RecordGraphHistory();
    }
};

TEST_F(GraphHistory, FirstMonthWritesOnlyTheNewestSample)
{
    // Population totals are stored times ten, so 50 becomes 500.
    g_monthlyTotals[0] = 50;
    g_zoneTotals[0] = 30;
    g_zoneTotals[1] = 12;
    g_zoneTotals[2] = 8;
    RecordAt(46); // February: no half-year sample
    EXPECT_EQ(Sample(0, 0), 500);
    EXPECT_EQ(Sample(1, 0), 300);
    EXPECT_EQ(Sample(2, 0), 120);
    EXPECT_EQ(Sample(3, 0), 80);
    for (int s = 0; s < 4; ++s)
        for (int k = 1; k < GRAPH_SAMPLES; ++k)
            ASSERT_EQ(Sample(s, k), 0) << s << " " << k;
}

TEST_F(GraphHistory, HalfYearAndFiveYearSamplesComeAtTheirMonths)
{
    g_monthlyTotals[0] = 7;
    RecordAt(6 * 25 + 21); // July of year 0: half-year sample
    EXPECT_EQ(Sample(0, 12), 70);
    EXPECT_EQ(Sample(0, 32), 0);
    g_monthlyTotals[0] = 9;
    RecordAt(5 * 300 + 21); // January of year 5: both
    // The new half-year sample pushes July's 70 from 12 to 13, just as the monthly one moves from
    // 0 to 1.
    EXPECT_EQ(Sample(0, 12), 90);
    EXPECT_EQ(Sample(0, 13), 70);
    EXPECT_EQ(Sample(0, 32), 90);
    EXPECT_EQ(Sample(0, 1), 70);
}

TEST_F(GraphHistory, MaximaNeverFallAndAreSharedByGroup)
{
    g_monthlyTotals[0] = 100;
    g_trafficTotal = 500;
    g_pollutionTotal = 40;
    RecordAt(21);
    // Series 0 to 3 share one maximum and series 4 to 7 another, so pollution of 40 is drawn on
    // the scale of traffic's 500.
    EXPECT_EQ(g_graphMaxima[0], 1000);
    EXPECT_EQ(g_graphMaxima[3], 1000);
    EXPECT_EQ(g_graphMaxima[4], 500);
    EXPECT_EQ(g_graphMaxima[5], 500);
    EXPECT_EQ(g_graphMaxima[7], 500);
    g_monthlyTotals[0] = 1;
    g_trafficTotal = 0;
    RecordAt(46);
    EXPECT_EQ(g_graphMaxima[0], 1000);
    EXPECT_EQ(g_graphMaxima[4], 500);
}

TEST_F(GraphHistory, NationalEconomyScaleFollowsThePopulationScale)
{
    g_nationalGnp = 300;
    g_nationalPopulation = 10000;
    RecordAt(21);
    // The output of 300 does not set its own scale; it takes the 10,000 of the population.
    EXPECT_EQ(g_graphMaxima[14], 10000);
    EXPECT_EQ(g_graphMaxima[13], 10000);
}

TEST_F(GraphHistory, WithoutDevelopmentTheMapSeriesShowRawTotals)
{
    // With no developed tiles the totals must not be divided by zero. With 40 the divisor is 11,
    // and 321 / 11 is cut to 29.
    g_developedTileCount = 0;
    g_pollutionTotal = 321;
    g_landValueTotal = 77;
    g_crimeTotal = 5;
    RecordAt(21);
    EXPECT_EQ(Sample(5, 0), 321);
    EXPECT_EQ(Sample(6, 0), 77);
    EXPECT_EQ(Sample(7, 0), 5);
    g_developedTileCount = 40; // d = 11
    RecordAt(46);
    EXPECT_EQ(Sample(5, 0), 321 / 11);
}

TEST_F(GraphHistory, UnemploymentIsTheShareOfAbandonedUnits)
{
    struct Case {
        int32_t all, abandoned, percent;
    };
    // The values match abandoned x 100 / (all + abandoned + 1). The added 1 keeps an empty city
    // from dividing by zero, and 50 with 49 gives 4,900 / 100 = 49.
    const Case cases[] = {{0, 0, 0}, {99, 0, 0}, {50, 49, 49}, {0, 99, 99}};
    for (const Case& c : cases) {
        g_monthlyTotals[0] = c.all;
        g_monthlyTotals[7] = c.abandoned;
        RecordAt(21);
        EXPECT_EQ(g_unemploymentPercent, c.percent);
        EXPECT_EQ(Sample(12, 0), c.percent);
    }
}

TEST_F(GraphHistory, ArcologiesBeyondOneHundredFortyAddPopulation)
{
    g_arcologyPopulation = 1000;
    g_buildingCounts[TILE_ARCOLOGY_FIRST] = 142 * 16; // 142 arcologies
    RecordAt(21);
    // Arcology residents are already people and are not multiplied by ten. Series 1 receives half
    // of the 41,000.
    EXPECT_EQ(Sample(0, 0), 1000 + 2 * 20000);
    EXPECT_EQ(Sample(1, 0), (1000 + 2 * 20000) / 2);
    g_buildingCounts[TILE_ARCOLOGY_FIRST] = 0;
}

TEST(GraphScaleFloors, HealthAndEducationFloorsAreNinetyAndOneHundredFifty)
{
    EXPECT_EQ(g_graphScaleFloors[10], 90);
    EXPECT_EQ(g_graphScaleFloors[11], 150);
    EXPECT_EQ(g_graphScaleFloors[12], 15);
    EXPECT_EQ(g_graphScaleFloors[15], 15);
}

} // namespace
