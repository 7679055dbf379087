/*
 * Checks the monthly choice of a status hint and a disaster, and the opinion poll, by filling the
 * global city state and reading back what the calls leave there. ChooseStatusHint returns the
 * number of the first need that applies, or -1; PickMonthlyEvents turns the choice into
 * g_statusHint and may set g_pendingDisaster with its position. Chance is replaced by ScriptRand,
 * whose numbers are used up in the order the code draws them, so a script has to follow that
 * order. Leftover numbers are cleared after each case, or they would feed the next one.
 */
#include "simulation/events.h"

#include "platform/core/strings.h"
#include "simulation/city_state.h"
#include "simulation/disasters.h"
#include "simulation/graph_history.h"
#include "simulation/passes.h"
#include "simulation/world.h"
#include "tests/support/world_fixture.h"

namespace {

class MonthlyEvents : public WorldTest {
protected:
    // The base setup runs first so that it cannot undo the values set here. They make a quiet
    // month: weather 4 gives no warning, and power and water at 50 percent are below the 99 that
    // brings a hint.
    void SetUp() override
    {
        WorldTest::SetUp();
        g_noDisasters = 0;
        g_pendingDisaster = 0;
        g_weatherKind = 4;
        g_powerPercent = 50;
        g_waterPercent = 50;
        g_difficulty = 1;
    }
    // Sets the road figure that the hint compares with the population: for 500 people, 5 is too
    // little and 10 is enough.
    void Roads(int32_t n) { g_budget->row[BUDGET_ROADS].v[BUDGET_BASE] = n; }
};

TEST_F(MonthlyEvents, HintsComeInTheirOrder)
{
    // Every row but the third has several needs open at once, or one just met, so the result shows
    // which comes first. In the last row 9 police tiles satisfy the police need and the missing
    // fire station is reported instead.
    struct Case {
        const char* what;
        int32_t population;
        uint32_t power;
        int32_t roads;
        int16_t police;
        int hint;
    };
    const Case cases[] = {
        {"power first", 500, 99, 0, 0, 0},
        {"roads", 500, 50, 5, 0, 1},
        {"small town with roads", 900, 50, 100, 0, -1},
        {"police", 1500, 50, 100, 0, 2},
        {"fire", 1500, 50, 100, 9, 3},
    };
    for (const Case& c : cases) {
        g_population = c.population;
        g_powerPercent = c.power;
        Roads(c.roads);
        g_buildingCounts[TILE_POLICE] = c.police;
        EXPECT_EQ(ChooseStatusHint(), c.hint) << c.what;
    }
}

TEST_F(MonthlyEvents, LaterHintsNeedTheirPopulation)
{
    // A city whose roads, police and fire stations, hospitals and schools
    // meet the needs of 100,000 people; each case then takes one away, or
    // asks for a port, an airport or recreation through its tax base.
    struct Case {
        const char* what;
        int32_t population;
        uint32_t water;
        int16_t hospitals, schools;
        int32_t industry, commerce, residents;
        bool coast, airportZoning;
        int hint;
    };
    // Pairs of rows fix the limits: hospitals are asked for from 3,000 people and connections from
    // 8,000, a seaport from an industry base of 20,000 but not at 19,999. The last row keeps each
    // tax base just under a limit and expects no hint.
    const Case cases[] = {
        {"water", 1000, 99, 90, 90, 0, 0, 0, false, false, 4},
        {"no hospital below 3,000", 2999, 50, 0, 0, 0, 0, 0, false, false, -1},
        {"hospitals", 3000, 50, 0, 0, 0, 0, 0, false, false, 5},
        {"schools", 3000, 50, 9, 0, 0, 0, 0, false, false, 6},
        {"no connection below 8,000", 7999, 50, 90, 90, 90000, 90000, 90000, true, true, -1},
        {"seaport on a coast", 8000, 50, 90, 90, 20000, 0, 0, true, false, 7},
        {"connections inland", 8000, 50, 90, 90, 20000, 0, 0, false, false, 13},
        {"industry just short of a seaport", 8000, 50, 90, 90, 19999, 0, 0, true, false, -1},
        {"airport when it can be zoned", 8000, 50, 90, 90, 0, 4000, 0, false, true, 8},
        {"connections without airports", 8000, 50, 90, 90, 0, 4000, 0, false, false, 14},
        {"recreation", 8000, 50, 90, 90, 0, 0, 2000, false, false, 9},
        {"a city with all it needs", 8000, 50, 90, 90, 9999, 3999, 999, false, false, -1},
    };
    for (const Case& c : cases) {
        g_population = c.population;
        g_waterPercent = c.water;
        // Roads, police and fire stations are plentiful, because a need earlier in the order would
        // hide the one being tested.
        Roads(100000);
        g_buildingCounts[TILE_POLICE] = 90;
        g_buildingCounts[TILE_FIRE_STATION] = 90;
        g_buildingCounts[TILE_HOSPITAL] = c.hospitals;
        g_buildingCounts[TILE_SCHOOL] = c.schools;
        g_budget->row[BUDGET_IND_TAX].v[BUDGET_BASE] = c.industry;
        g_budget->row[BUDGET_COMM_TAX].v[BUDGET_BASE] = c.commerce;
        g_budget->row[BUDGET_RES_TAX].v[BUDGET_BASE] = c.residents;
        g_terrainCoast = c.coast ? 1 : 0;
        g_terrainRiver = 0;
        // Bit 1 of the mask is the airport: 3 offers both port items, while 1 leaves it out and
        // the hint becomes connections.
        g_toolAvailable[TOOL_PORT] = c.airportZoning ? 3 : 1;
        g_railConnections = 1;
        g_roadConnections = 1;
        // Used by the recreation case, where a draw of 0 selects the first of its four hints, 9.
        ScriptRand({0});
        EXPECT_EQ(ChooseStatusHint(), c.hint) << c.what;
        scriptedRand.clear();
    }
    // The residents' wish is drawn among zoo, stadium, marina and park.
    g_budget->row[BUDGET_RES_TAX].v[BUDGET_BASE] = 2000;
    for (int draw = 0; draw < 4; ++draw) {
        ScriptRand({draw});
        EXPECT_EQ(ChooseStatusHint(), 9 + draw);
        scriptedRand.clear();
    }
}

TEST_F(MonthlyEvents, WeatherWarningsComeBeforeEverythingAndPostNoStory)
{
    g_weatherKind = 10;
    // Would give the power hint by itself, which shows that the weather text wins.
    g_powerPercent = 99;
    g_noDisasters = 1;
    PickMonthlyEvents();
    EXPECT_EQ(g_statusHint, LoadString(282));
    EXPECT_EQ(host.Count("messageBar"), 1);
}

TEST_F(MonthlyEvents, HintTextIsItsString)
{
    g_noDisasters = 1;
    g_powerPercent = 99;
    PickMonthlyEvents();
    EXPECT_EQ(g_statusHint, LoadString(265));
    // Now no need applies: power is low and 10 is enough road for an empty town. The text of the
    // first call must be emptied, not left standing.
    g_powerPercent = 10;
    g_population = 0;
    Roads(10);
    PickMonthlyEvents();
    EXPECT_TRUE(g_statusHint.empty());
}

TEST_F(MonthlyEvents, NoDisastersWhenSwitchedOffOrTooEarly)
{
    g_noDisasters = 1;
    // 25 ticks are a month, so this is month 500, far past the first month in which disasters may
    // come. The draws are not scripted, hence the 200 tries.
    g_tickCount = 25 * 500;
    for (int i = 0; i < 200; ++i)
        PickMonthlyEvents();
    EXPECT_EQ(g_pendingDisaster, 0);

    // Easy: nothing before month 100, whatever the draws.
    g_noDisasters = 0;
    g_tickCount = 25 * 99;
    for (int i = 0; i < 200; ++i) {
        // The numbers would pass the draw of zero and name a disaster, so only the month, 99, can
        // hold it back.
        ScriptRand({0, 6, 5, 5});
        PickMonthlyEvents();
        scriptedRand.clear();
    }
    EXPECT_EQ(g_pendingDisaster, 0);
}

TEST_F(MonthlyEvents, GeneralPickNeedsADrawOfZeroAndAPrecondition)
{
    g_tickCount = 25 * 100;
    g_population = 0;
    Roads(10);
    // `gate` is the first draw, which must be 0 for anything to happen, and `kind` the second. The
    // last two numbers of the script are the row and column.
    struct Case {
        int gate;
        int kind;
        int pending;
    };
    const Case cases[] = {
        {1, DISASTER_EARTHQUAKE, 0},          // f = 1: nothing
        {0, DISASTER_EARTHQUAKE, DISASTER_EARTHQUAKE},
        {0, DISASTER_MONSTER, 0},             // too few people
        {0, DISASTER_MELTDOWN, 0},            // no nuclear plant
        {0, 5, 0},                            // kinds that are never picked
        {0, 11, 0},
    };
    for (const Case& c : cases) {
        // A disaster left pending by the case before would be taken for this one's result.
        g_pendingDisaster = 0;
        ScriptRand({c.gate, c.kind, 40, 50});
        PickMonthlyEvents();
        scriptedRand.clear();
        EXPECT_EQ(g_pendingDisaster, c.pending) << c.kind;
    }
    // Positions are the draw plus one: 40 and 50 become row 41 and column 51.
    EXPECT_EQ(g_disasterPos.row, 41);
    EXPECT_EQ(g_disasterPos.col, 51);
}

TEST_F(MonthlyEvents, DifficultyGatesTheMonths)
{
    Roads(10);
    // The first month with disasters is 100, 60 or 30 for difficulty 1, 2 or 3, and that month
    // itself already counts.
    const struct {
        int16_t difficulty;
        int32_t month;
        bool picks;
    } cases[] = {{1, 99, false}, {1, 100, true}, {2, 59, false}, {2, 60, true}, {3, 29, false}, {3, 30, true}};
    for (const auto& c : cases) {
        g_difficulty = c.difficulty;
        g_tickCount = 25 * c.month;
        g_pendingDisaster = 0;
        ScriptRand({0, DISASTER_EARTHQUAKE, 3, 3});
        PickMonthlyEvents();
        scriptedRand.clear();
        EXPECT_EQ(g_pendingDisaster != 0, c.picks) << c.difficulty << " " << c.month;
    }
}

TEST_F(MonthlyEvents, TornadoWeatherBringsATornado)
{
    g_tickCount = 25 * 200;
    g_weatherKind = 11;
    // The first draw is not 0, so the general pick cannot be the source. This path draws no kind:
    // 9 and 19 are the position and become row 10 and column 20.
    ScriptRand({14, 9, 19});
    PickMonthlyEvents();
    EXPECT_EQ(g_pendingDisaster, DISASTER_TORNADO);
    EXPECT_EQ(g_disasterPos.row, 10);
    EXPECT_EQ(g_disasterPos.col, 20);
}

class OpinionPoll : public WorldTest {};

TEST_F(OpinionPoll, OnlyContentCitizensApproveFully)
{
    g_population = 5000;
    g_educationQuotient = 120;
    g_lifeExpectancy = 80;
    g_unemploymentPercent = 0;
    g_budget->row[BUDGET_RES_TAX].v[BUDGET_RATE] = 0;
    // The parade belongs to the rise from below 80 to 80 or more, so a mayor who starts at 85 gets
    // none even though approval climbs to 100.
    g_mayorApproval = 85;
    TakeOpinionPoll();
    EXPECT_EQ(g_mayorApproval, 100);
    EXPECT_EQ(host.Count("picture"), 0); // already above 80: no parade
}

TEST_F(OpinionPoll, ApprovalReachingEightyThrowsAParade)
{
    g_population = 5000;
    g_educationQuotient = 120;
    g_lifeExpectancy = 80;
    g_unemploymentPercent = 0;
    g_budget->row[BUDGET_RES_TAX].v[BUDGET_RATE] = 0;
    // The one difference from the test before: starting at 79, the same poll crosses 80.
    g_mayorApproval = 79;
    TakeOpinionPoll();
    ASSERT_EQ(host.Count("picture"), 1);
    EXPECT_EQ(host.Of("picture")[0].a, 407);
    EXPECT_EQ(host.Of("picture")[0].b, 284);
    EXPECT_EQ(host.Of("sound")[0].a, 513);
}

TEST_F(OpinionPoll, RankingIsByCountWorstFirst)
{
    g_population = 5000;
    g_educationQuotient = 200;
    g_lifeExpectancy = 200;
    g_unemploymentPercent = 0;
    g_budget->row[BUDGET_RES_TAX].v[BUDGET_RATE] = 0;
    // The history holds GRAPH_SAMPLES values per graph one after another, so this is the first
    // sample of graph 7.
    g_graphHistory[7 * GRAPH_SAMPLES] = 1000; // crime
    g_graphHistory[4 * GRAPH_SAMPLES] = 200;  // traffic
    TakeOpinionPoll();
    // The ranking holds problem numbers: crime, with the much higher value, is problem 2 and comes
    // before traffic, problem 0.
    EXPECT_EQ(g_pollRanking[0], 2);
    EXPECT_EQ(g_pollRanking[1], 0);
    EXPECT_GE(g_pollCounts[0], g_pollCounts[1]);
    // The counts are shares of one hundred answers: whoever does not approve of the mayor names a
    // problem, so together they must give 100.
    int sum = g_mayorApproval;
    for (int k = 0; k < POLL_PROBLEMS; ++k)
        sum += g_pollCounts[k];
    EXPECT_EQ(sum, 100);
}

TEST_F(OpinionPoll, SmallTownsAreNotAsked)
{
    g_population = 99;
    g_mayorApproval = 42;
    // With 99 people the poll returns without touching the approval, which keeps its 42.
    TakeOpinionPoll();
    EXPECT_EQ(g_mayorApproval, 42);
}

} // namespace
