/*
 * Checks the monthly simulation steps around zone demand: census, demand, weather, tree growth,
 * inventions, news stories and the request for music. For demand, a test plants the zone scan's
 * sums in g_monthlyTotals, TakeCensus turns them into population and zone totals, and
 * UpdateZoneDemand then moves g_demand. Steps that use chance read their draws from a script, so
 * the order of the scripted numbers is part of what is tested. State is held in globals, which
 * tests set before each step and in places put back by hand.
 */
#include "simulation/demand.h"

#include "simulation/city_state.h"
#include "simulation/news.h"
#include "simulation/ordinances.h"
#include "simulation/passes.h"
#include "simulation/world.h"
#include "tests/support/world_fixture.h"

#include <cstring>
#include <vector>

namespace {

class Demand : public WorldTest {
protected:
    void SetUp() override
    {
        WorldTest::SetUp();
        // The news tests read fixed slots, so a story left in the queue would shift what they
        // find.
        ResetNewsQueue();
    }
    // This month's zone-scan sums: residential, commercial, industrial
    // units (dense zones) and abandoned units.
    static void Totals(int32_t r, int32_t c, int32_t i, int32_t abandoned = 0)
    {
        // Clears all eight entries, light zones and entry 0 included, so a test that wants light
        // homes must set them after this call.
        std::memset(g_monthlyTotals, 0, sizeof(int32_t) * 8);
        g_monthlyTotals[ZONE_DENSE_RES] = r;
        g_monthlyTotals[ZONE_DENSE_COMM] = c;
        g_monthlyTotals[ZONE_DENSE_IND] = i;
        g_monthlyTotals[7] = abandoned;
    }
    // Runs just the census and the demand step, in that order, because the demand step needs this
    // month's totals. Tests use it in place of UpdateDemand when they want no other part of the
    // month.
    static void MoveDemand()
    {
        TakeCensus();
        UpdateZoneDemand();
    }
};

// Population counts units of all three classes, ten people each: 30 + 40 + 4 + 6 = 80 units make
// 800, a loss of 200 from 1000. Gain and loss are two separate non-negative figures, and both are
// 0 when nothing changed.
TEST_F(Demand, CensusCountsTenPeoplePerUnitAndTheMonthsGainOrLoss)
{
    struct Case {
        int32_t before;
        int32_t lightHomes, denseHomes, shops, factories;
        int32_t population, gain, loss;
    };
    const Case cases[] = {
        {1000, 30, 40, 4, 6, 800, 0, 200},
        {0, 0, 110, 4, 6, 1200, 1200, 0},
        {500, 20, 20, 4, 6, 500, 0, 0},
    };
    for (const Case& c : cases) {
        g_population = c.before;
        g_cumulativePopulation = 7;
        // The 99 abandoned units are there to show up in the population if they were counted.
        Totals(c.denseHomes, c.shops, c.factories, 99);
        g_monthlyTotals[ZONE_LIGHT_RES] = c.lightHomes;
        TakeCensus();
        EXPECT_EQ(g_population, c.population) << c.before;
        EXPECT_EQ(g_populationGain, c.gain) << c.before;
        EXPECT_EQ(g_populationLoss, c.loss) << c.before;
        EXPECT_EQ(g_cumulativePopulation, 7 + c.population);
        // Entry 0 of the monthly totals is filled by the census itself with the sum of units, 80
        // in the first case.
        EXPECT_EQ(g_monthlyTotals[0], c.population / 10); // abandoned units not counted
        EXPECT_EQ(g_zoneTotals[0], c.lightHomes + c.denseHomes);
        EXPECT_EQ(g_zoneTotals[1], c.shops);
        EXPECT_EQ(g_zoneTotals[2], c.factories);
        EXPECT_EQ(g_prevResidential, c.lightHomes + c.denseHomes);
    }
}

// Of 1200 arcology residents a sixth (200) goes to the residential base and a twelfth (100) to
// each of the other two.
TEST_F(Demand, TaxBasesAreTenPerUnitPlusTheArcologyResidents)
{
    Totals(100, 20, 30);
    g_arcologyPopulation = 1200;
    TakeCensus();
    EXPECT_EQ(g_budget->row[BUDGET_RES_TAX].v[BUDGET_BASE], 1000 + 200);
    EXPECT_EQ(g_budget->row[BUDGET_COMM_TAX].v[BUDGET_BASE], 200 + 100);
    EXPECT_EQ(g_budget->row[BUDGET_IND_TAX].v[BUDGET_BASE], 300 + 100);
    g_arcologyPopulation = 0;
}

// Homes and shops fall by 600 a month and stop at the floor: -1800 - 600 would be -2400 and is
// held at -2000. Industry reaches its ceiling of 2000 in the first month.
TEST_F(Demand, EmptyCityLosesHomesAndShopsAndWantsIndustry)
{
    const int16_t residential[] = {-600, -1200, -1800, -2000, -2000};
    for (int month = 0; month < 5; ++month) {
        Totals(0, 0, 0);
        UpdateDemand();
        EXPECT_EQ(g_demand[0], residential[month]) << month;
        EXPECT_EQ(g_demand[1], residential[month]) << month;
        EXPECT_EQ(g_demand[2], 2000) << month;
    }
}

// An ordinance shifts the rate of the classes it concerns by one point. For shops, sales tax adds
// 1 and three others take 1 each, so 7 becomes 5. The result stays within 0 to 22. For homes, the
// expected change is the tax part, such as +25 at 6 or -650 at 21, plus the -600 of an empty city.
TEST_F(Demand, OrdinancesMoveTheEffectiveTaxRates)
{
    struct Case {
        int k, rate;
        std::vector<int> ordinances;
        int effective;
        int16_t residentialChange; // an empty city's residential demand change
    };
    const Case cases[] = {
        {0, 20, {ORDINANCE_INCOME_TAX}, 21, -650 - 600},
        {0, 7, {ORDINANCE_CITY_BEAUTIFICATION}, 6, 25 - 600},
        {0, 0, {ORDINANCE_CITY_BEAUTIFICATION}, 0, 200 - 600},
        {0, 7, {ORDINANCE_SALES_TAX, ORDINANCE_POLLUTION_CONTROLS}, 7, -600},
        {0, 99, {}, 22, -700 - 600}, // a damaged file's rate stays inside the table
        {1, 7, {ORDINANCE_SALES_TAX, ORDINANCE_TOURIST_ADVERTISING, ORDINANCE_ANNUAL_CARNIVAL,
                ORDINANCE_HOMELESS_SHELTER}, 5, 0},
        {1, 20, {ORDINANCE_SALES_TAX}, 21, 0},
        {2, 7, {ORDINANCE_BUSINESS_ADVERTISING}, 6, 0},
        {2, 20, {ORDINANCE_POLLUTION_CONTROLS, ORDINANCE_INCOME_TAX}, 21, 0},
    };
    for (const Case& c : cases) {
        g_ordinanceFlags = 0;
        for (int o : c.ordinances)
            g_ordinanceFlags |= OrdinanceBit(o);
        // The other two classes stay at 7, the rate at which the tax part for homes is 0.
        for (int k = 0; k < 3; ++k)
            g_budget->row[BUDGET_RES_TAX + k].v[BUDGET_RATE] = k == c.k ? c.rate : 7;
        EXPECT_EQ(EffectiveTaxRate(c.k), c.effective) << c.k << " at " << c.rate;
        // The demand change is checked for homes alone; the zeros in the rows for classes 1 and 2
        // are placeholders.
        if (c.k == 0) {
            // Starting from 0 keeps even the largest change, -1300, clear of the -2000 limit,
            // which would hide a wrong value.
            g_demand[0] = 0;
            Totals(0, 0, 0);
            MoveDemand();
            EXPECT_EQ(g_demand[0], c.residentialChange) << c.rate;
        }
    }
    g_ordinanceFlags = 0;
}

// The expected changes fit (target / (units + 1) - 1) * 600, truncated toward zero. Homes capped
// at 1500 give 1500 / 401, a change of 1644; with a zoo the full 2008 counts, and 2404 takes -1000
// to 1404. Shops capped at 1500 give 1500 / 1001, so 299. With no residents the industry target is
// 15, hence a rise at 13 units, no change at 14 and a fall at 15.
TEST_F(Demand, TargetsAreCappedByLeisureCommerceConnectionsAndCranes)
{
    struct Case {
        const char* what;
        int32_t r, c, i, previousResidents;
        int16_t zooTiles, roadConnections, railConnections, difficulty, concentration;
        int k;               // the class whose demand is checked
        int16_t before, after;
    };
    const Case cases[] = {
        // Homes: 400/50 + 2000 jobs, at most 10 x 150 without leisure.
        {"homes capped by leisure", 400, 1000, 1000, 0, 0, 0, 0, 1, 0, 0, 0, 1644},
        {"homes with a zoo", 400, 1000, 1000, 0, 16, 0, 0, 1, 0, 0, -1000, 1404},
        {"homes capped by commerce", 400, 0, 2000, 0, 0, 0, 0, 1, 0, 0, 0, 148},
        // Shops: 3666 wanted, at most (connections / 5 + 1) x 1500.
        {"shops without connections", 0, 1000, 5000, 6000, 0, 0, 0, 1, 0, 1, 0, 299},
        {"shops with 5 connections", 0, 1000, 5000, 6000, 0, 5, 0, 1, 0, 1, 0, 1198},
        {"shops with 10 connections", 0, 1000, 5000, 6000, 0, 10, 0, 1, 0, 1, 0, 1597},
        // Industry: the difficulty's factor and the concentration, at most
        // (cranes + rail connections + 1) x 1500.
        {"industry, easy", 0, 0, 1000, 1001, 0, 0, 0, 1, 0, 2, 0, 119},
        {"industry, hard", 0, 0, 1000, 1001, 0, 0, 0, 3, 0, 2, 0, -30},
        {"industry, concentrated", 0, 0, 1000, 1001, 0, 0, 0, 1, 10, 2, 0, 179},
        {"industry capped", 0, 0, 2000, 2001, 0, 0, 0, 1, 0, 2, 0, -150},
        {"industry with a rail connection", 0, 0, 2000, 2001, 0, 0, 1, 1, 0, 2, 0, 119},
        {"industry below 14 units", 0, 0, 13, 0, 0, 0, 0, 1, 0, 2, -1000, -1000 + 42},
        {"industry at 14 units", 0, 0, 14, 0, 0, 0, 0, 1, 0, 2, -1000, -1000},
        {"industry at 15 units", 0, 0, 15, 0, 0, 0, 0, 1, 0, 2, -1000, -1000 - 37},
        // Demand stays within -2000..2000 whatever the pressure.
        {"pressure 14 near the top", 0, 0, 0, 0, 0, 0, 0, 1, 0, 2, 1990, 2000},
        {"no demand at all", 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, -1990, -2000},
        {"a difficulty out of range counts as hard", 0, 0, 1000, 1001, 0, 0, 0, 9, 0, 2, 0, -30},
    };
    for (const Case& c : cases) {
        // Wipes what the last case left, so it has to come before the planted values.
        ResetTestWorld();
        Totals(c.r, c.c, c.i);
        // Must be set before MoveDemand, since the census replaces it with this month's homes.
        g_prevResidential = c.previousResidents;
        g_buildingCounts[TILE_ZOO] = c.zooTiles;
        g_roadConnections = c.roadConnections;
        g_railConnections = c.railConnections;
        g_difficulty = c.difficulty;
        g_industryConcentration = c.concentration;
        g_demand[c.k] = c.before;
        MoveDemand();
        EXPECT_EQ(g_demand[c.k], c.after) << c.what;
    }
    // Puts back the difficulty and concentration that the last cases changed.
    g_difficulty = 1;
    g_industryConcentration = 0;
}

// The season, the current kind and one draw choose the next kind, and the readings then move from
// their old values toward that kind's targets. The last case must match the first in full, since
// kind 200 is treated as kind 0.
TEST_F(Demand, WeatherFollowsTheSeasonsTransitionsAndAveragesTowardItsTargets)
{
    struct Case {
        int16_t season;
        uint8_t kind;
        int draw;
        uint8_t next, rain, wind, temperature;
    };
    // From rain 20, wind 10, temperature 150.
    const Case cases[] = {
        {0, 0, 7, 8, 25, 35, 162},  {2, 8, 7, 11, 40, 55, 162}, {3, 6, 7, 0, 10, 12, 115},
        {1, 9, 0, 7, 25, 20, 150},  {0, 4, 0, 4, 17, 12, 147},  {1, 10, 8, 10, 40, 55, 145},
        {0, 200, 7, 8, 25, 35, 162}, // a kind out of range starts over from kind 0
    };
    for (const Case& c : cases) {
        g_season = c.season;
        g_weatherKind = c.kind;
        // The new readings build on the old ones, so each case starts again from the same three.
        g_rainfall = 20;
        g_windSpeed = 10;
        g_temperature = 150;
        ScriptRand({c.draw});
        StepWeather();
        // The cast makes the kind print as a number; a uint8_t would be streamed as a character.
        EXPECT_EQ(g_weatherKind, c.next) << c.season << "/" << int(c.kind) << "/" << c.draw;
        EXPECT_EQ(g_rainfall, c.rain);
        EXPECT_EQ(g_windSpeed, c.wind);
        EXPECT_EQ(g_temperature, c.temperature);
    }
}

// The first two draws pick the tile. Trees and parks then draw a direction: 0 is the next row, 1
// the column before, 2 the column after, 3 the row before. Clear land first needs a draw divisible
// by 16, so 16 passes and 1 does not. Waste has a draw of its own ahead of that, where 0 clears
// it. Trees run from 6 to 12, and spreading adds one step or starts a new growth at 6.
TEST_F(Demand, TreesGrowAndSpreadOnlyOntoOpenLand)
{
    struct Case {
        const char* what;
        int row, col;
        uint8_t centre;
        bool centreWater;
        int dRow, dCol; // the neighbour the draws choose
        uint8_t neighbour;
        bool neighbourWater;
        std::vector<int> draws;
        uint8_t centreAfter, neighbourAfter;
    };
    const Case cases[] = {
        {"young trees grow and spread", 40, 40, 6, false, 1, 0, 0, false, {40, 40, 0}, 7, 6},
        {"densest trees only spread", 40, 40, 12, false, 1, 0, 8, false, {40, 40, 0}, 12, 9},
        {"a park seeds rubble", 40, 40, 13, false, 1, 0, 2, false, {40, 40, 0}, 13, 6},
        {"no trees on water", 40, 40, 7, false, 0, -1, 0, true, {40, 40, 1}, 8, 0},
        {"no trees on waste", 40, 40, 7, false, 0, 1, 5, false, {40, 40, 2}, 8, 5},
        {"no trees on roads", 40, 40, 7, false, -1, 0, 29, false, {40, 40, 3}, 8, 29},
        {"densest neighbour stays", 40, 40, 7, false, 1, 0, 12, false, {40, 40, 0}, 8, 12},
        {"no trees on buildings", 40, 40, 7, false, 1, 0, 112, false, {40, 40, 0}, 8, 112},
        {"clear land seeds on 1 in 16", 40, 40, 0, false, 0, 1, 0, false, {40, 40, 16, 2}, 0, 6},
        {"clear land misses", 40, 40, 0, false, 0, 1, 0, false, {40, 40, 1}, 0, 0},
        {"waste cleared, then misses", 40, 40, 5, false, 0, 1, 0, false, {40, 40, 0, 3}, 0, 0},
        {"waste stays and seeds", 40, 40, 5, false, 0, -1, 0, false, {40, 40, 1, 0, 1}, 5, 6},
        {"nothing beyond the map edge", 0, 40, 6, false, -1, 0, 0, false, {0, 40, 3}, 7, 0},
        {"trees under water do nothing", 40, 40, 6, true, 1, 0, 0, false, {40, 40}, 6, 0},
    };
    for (const Case& c : cases) {
        ResetTestWorld();
        scriptedRand.clear();
        SetTileBuilding(static_cast<int16_t>(c.row), static_cast<int16_t>(c.col), c.centre);
        if (c.centreWater)
            SetTileFlags(static_cast<int16_t>(c.row), static_cast<int16_t>(c.col), TILEFLAG_WATER);
        int nr = c.row + c.dRow, nc = c.col + c.dCol;
        // In the map edge case the neighbour's row is -1, which must not be used as an index.
        if (OnMap(nr, nc)) {
            SetTileBuilding(static_cast<int16_t>(nr), static_cast<int16_t>(nc), c.neighbour);
            if (c.neighbourWater)
                SetTileFlags(static_cast<int16_t>(nr), static_cast<int16_t>(nc), TILEFLAG_WATER);
        }
        for (int v : c.draws)
            ScriptRand({v});
        GrowTrees();
        // An empty script shows that all the listed draws were consumed, so a step that stopped
        // early is caught even if the tiles look right.
        EXPECT_TRUE(scriptedRand.empty()) << c.what;
        EXPECT_EQ(g_buildingLayer[c.row][c.col], c.centreAfter) << c.what;
        if (OnMap(nr, nc)) {
            EXPECT_EQ(g_buildingLayer[nr][nc], c.neighbourAfter) << c.what;
        }
        // GrowTrees has to keep the building counts in step with the map. The running count is
        // saved, a full recount replaces it, and the two must agree.
        int16_t kept = g_buildingCounts[c.neighbourAfter];
        CountBuildings();
        EXPECT_EQ(g_buildingCounts[c.neighbourAfter], kept) << c.what;
    }
}

// An invention is due once its year is reached, and a draw divisible by 8 lets one in: 1 fails, 8
// and 0 succeed. An arrived invention has its year set to 0.
TEST_F(Demand, InventionsArriveOneAtATimeOnAOneInEightDraw)
{
    // Moves all inventions far into the future, so that only the ones set below can fall due.
    for (int i = 0; i < INVENTIONS; ++i)
        g_inventionYears[i] = 3000;
    g_startYear = 1900;
    g_year = 5;
    g_inventionYears[0] = 0;    // already here
    g_inventionYears[1] = 1905; // due this year
    g_inventionYears[9] = 1903;
    g_inventionYears[2] = 1906; // next year

    ScriptRand({1});
    ArriveInventions();
    EXPECT_EQ(g_inventionYears[1], 1905);

    ScriptRand({8});
    ArriveInventions();
    EXPECT_EQ(g_inventionYears[1], 0);
    // Both 1 and 9 were due, and one arrives per call. The lower index goes first, although 9 has
    // the earlier year.
    EXPECT_EQ(g_inventionYears[9], 1903);
    EXPECT_EQ(g_newsQueue[0].kind, STORY_INVENTION);
    EXPECT_EQ(g_newsQueue[0].parameter, 1);

    ScriptRand({0});
    ArriveInventions();
    EXPECT_EQ(g_inventionYears[9], 0);
    EXPECT_EQ(g_newsQueue[0].kind, STORY_LATE_INVENTION);
    EXPECT_EQ(g_newsQueue[0].parameter, 2);

    ScriptRand({0});
    ArriveInventions();
    // The draw succeeds, but 1906 is still ahead of the present 1905, so nothing arrives.
    EXPECT_EQ(g_inventionYears[2], 1906);
}

TEST_F(Demand, RoutineAndTrendStoriesFollowTheirDrawsInOrder)
{
    // The history holds one block of GRAPH_SAMPLES values per graph, and the stories read the
    // first sample of a block.
    g_graphHistory[4 * GRAPH_SAMPLES] = 50;  // traffic
    g_graphHistory[5 * GRAPH_SAMPLES] = 0;   // pollution
    g_graphHistory[7 * GRAPH_SAMPLES] = 200; // crime
    g_unemploymentPercent = 0;
    g_educationQuotient = 90;
    g_lifeExpectancy = 30;
    // Traffic, pollution, crime and unemployment take two draws each, one for the high story and
    // one for the low; education and life expectancy take one each. An added or dropped draw would
    // shift all the later ones.
    ScriptRand({
        6, 0, 1,  // r mod 6 = 0: city life story (r mod 4 = 0), no economy story
        49, 15,   // traffic 50: heavy traffic, not light
        0, 1,     // pollution 0: not dirty, clean
        127, 15,  // crime 200: high, not low
        0, 1,     // unemployment 0: not high, full employment
        9,        // education 90: 9 < 10, good schools
        31,       // life expectancy 30: 31 > 30, poor health
    });
    PostRoutineStories();
    EXPECT_TRUE(scriptedRand.empty());
    std::vector<int> kinds;
    for (int slot = 0; slot < NEWS_POSTED_SLOTS; ++slot)
        kinds.push_back(g_newsQueue[slot].kind);
    // The city life story leads; the others, newest first; the routine
    // story of priority 0 has fallen out.
    EXPECT_EQ(kinds, (std::vector<int>{STORY_CITY_LIFE, STORY_POOR_HEALTH, STORY_GOOD_EDUCATION,
                                       STORY_FULL_EMPLOYMENT, STORY_CRIME, STORY_CLEAN_AIR, STORY_TRAFFIC}));
}

// The drawn team gets a story only if its bit is set in the mask. Bit 3 alone is set, so draw 2
// leaves the filler story in front and draw 3 puts sports there.
TEST_F(Demand, StadiumStoryNeedsTheDrawnSportsTeam)
{
    g_buildingCounts[TILE_STADIUM] = 16;
    g_stadiumTeamMask = 1 << 3;
    g_graphHistory[4 * GRAPH_SAMPLES] = 0;
    g_graphHistory[5 * GRAPH_SAMPLES] = 0;
    g_graphHistory[7 * GRAPH_SAMPLES] = 0;
    g_educationQuotient = 80;
    g_lifeExpectancy = 60;
    for (int team : {2, 3}) {
        // Without this the second turn would still hold the stories of the first.
        ResetNewsQueue();
        // Filler draw 1, the team, then no trend story.
        ScriptRand({1, team, 127, 0, 127, 0, 127, 0, 63, 0, 79, 59});
        PostRoutineStories();
        EXPECT_TRUE(scriptedRand.empty());
        bool sports = false;
        // Kind and parameter have to match in the same slot, so a sports story about another team
        // does not count.
        for (int slot = 0; slot < NEWS_POSTED_SLOTS; ++slot)
            sports |= g_newsQueue[slot].kind == STORY_SPORTS && g_newsQueue[slot].parameter == team;
        EXPECT_EQ(sports, team == 3);
        EXPECT_EQ(g_newsQueue[0].kind, team == 3 ? STORY_SPORTS : STORY_FILLER_FIRST);
    }
    g_stadiumTeamMask = 0;
}

// A full month asks for music exactly once, with 0 as the argument.
TEST_F(Demand, MonthAsksForMusic)
{
    Totals(0, 0, 0);
    UpdateDemand();
    ASSERT_EQ(host.Count("musicIfIdle"), 1);
    EXPECT_EQ(host.Of("musicIfIdle")[0].a, 0);
}

} // namespace
