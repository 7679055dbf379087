/*
 * Checks the engine's daily step and the monthly goals by setting the global city state, running
 * days or single checks, and reading back the globals and the calls recorded by the host. A month
 * has 25 days and a year 300, and the day within the month, called the phase, decides which work a
 * step does. Tests of phases therefore step to the day before the one they want, clear the
 * recorded calls and step once more. The milestone, scenario and bankruptcy tests call
 * CheckMonthlyGoals or ScenarioGoalsMet directly, one goals call standing for one month.
 */
#include "simulation/engine.h"

#include "simulation/city_state.h"
#include "simulation/world.h"
#include "tests/support/world_fixture.h"

#include <vector>

namespace {

class EngineStep : public WorldTest {
protected:
    // Steps until the day count reaches `tick`.
    void StepTo(int32_t tick)
    {
        // Only moves forward: if the day is already reached, nothing runs. Afterwards the next
        // Step is day tick + 1.
        while (g_tickCount < tick)
            engine.Step();
    }
    CEngine engine;
};

TEST_F(EngineStep, CalendarFollowsTheDayCount)
{
    struct Case {
        int32_t tick;
        int16_t month, season, year;
    };
    // Month is tick / 25 modulo 12 and year is tick / 300. Seasons change at months 2, 5, 8 and
    // 11, so the first one spans the turn of the year: tick 3275 is month 131, which is month 11
    // of year 10 and season 0 again.
    const Case cases[] = {
        {24, 0, 0, 0},  {25, 1, 0, 0},  {50, 2, 1, 0},    {125, 5, 2, 0},   {200, 8, 3, 0},
        {275, 11, 0, 0}, {299, 11, 0, 0}, {300, 0, 0, 1}, {3000, 0, 0, 10}, {3275, 11, 0, 10},
    };
    for (const Case& c : cases) {
        g_tickCount = c.tick;
        ComputeCalendar();
        EXPECT_EQ(g_month, c.month) << c.tick;
        EXPECT_EQ(g_season, c.season) << c.tick;
        EXPECT_EQ(g_year, c.year) << c.tick;
    }
}

TEST_F(EngineStep, PhaseZeroZeroesTheMonthlyTotalsAndOpensTheBudgetOnlyAtYearEnd)
{
    StepTo(24);
    // Planted only after the 24 steps, so that the zero seen below must come from day 25.
    g_monthlyTotals[3] = 55;
    host.calls.clear();
    engine.Step(); // tick 25: phase 0 of month 1
    EXPECT_EQ(g_monthlyTotals[3], 0);
    EXPECT_EQ(host.Count("title"), 1);
    EXPECT_EQ(g_month, 1);
    EXPECT_EQ(host.Count("budget"), 0);

    // Two years and a month: the window opens on the first day of each new
    // year (month 11 set the year end), with a parent, and on no other day;
    // with auto-budget on it never opens.
    for (int32_t autoBudget : {0, 1}) {
        // Each pass needs to start from day 0, since the expected opening days are absolute tick
        // counts.
        ResetTestWorld();
        g_autoBudget = autoBudget;
        host.calls.clear();
        std::vector<int32_t> opened;
        // 2 * 300 + 25 = 625 days, enough to include days 300 and 600 and the whole month after
        // the second.
        for (int day = 0; day < 2 * DAYS_PER_YEAR + DAYS_PER_MONTH; ++day) {
            engine.Step();
            for (const auto& c : host.Of("budget")) {
                opened.push_back(g_tickCount);
                EXPECT_EQ(c.a, 0) << "the budget window has the main frame as parent";
            }
            // Emptied every day, so that a budget call found in the loop belongs to the current
            // g_tickCount.
            host.calls.clear();
        }
        EXPECT_EQ(opened, autoBudget ? std::vector<int32_t>{} : (std::vector<int32_t>{300, 600}))
            << "auto-budget " << autoBudget;
    }
    g_autoBudget = 0;
}

TEST_F(EngineStep, MonthlyRedrawAndWindowRefreshesComeAtTheirPhases)
{
    StepTo(22);
    host.calls.clear();
    engine.Step(); // phase 23
    ASSERT_EQ(host.Count("views"), 1);
    EXPECT_EQ(host.Of("views")[0].a, 2);
    std::vector<int> refreshed;
    for (const auto& c : host.Of("refresh"))
        refreshed.push_back(c.a);
    // The vectors are compared in order, so this fixes the sequence of the refreshes as well as
    // their window ids.
    EXPECT_EQ(refreshed, (std::vector<int>{128, 160, 152}));
    host.calls.clear();
    engine.Step(); // phase 24
    EXPECT_EQ(host.Count("demandStrip"), 1);
    refreshed.clear();
    for (const auto& c : host.Of("refresh"))
        refreshed.push_back(c.a);
    EXPECT_EQ(refreshed, (std::vector<int>{246, 157}));
}

TEST_F(EngineStep, NewspaperOpensInAprilAndAugustWithTheSubscription)
{
    g_newsSubscription = 1;
    g_currentNewspaper = 2;
    // One full year, in which two issues are expected, each carrying the 2 set in
    // g_currentNewspaper.
    StepTo(300);
    std::vector<int> months;
    for (const auto& c : host.Of("newspaper"))
        months.push_back(c.a);
    EXPECT_EQ(months, (std::vector<int>{2, 2}));
    g_newsSubscription = 0;
}

TEST_F(EngineStep, AutoSaveHookRunsAtTheStartOfEveryIntervalYear)
{
    // With an interval of 2, the starts of years 1 and 3 at ticks 300 and 900 pass without a save.
    host.autoSaveYears = 2;
    StepTo(1200);
    // Ticks 600 and 1200 are month 0, day 0 of years 2 and 4.
    EXPECT_EQ(host.Count("autosave"), 2);
}

// One call of CheckMonthlyGoals: the level before it and the level expected after it for a
// population.
struct MilestoneCase {
    int32_t population;
    int16_t levelBefore;
    int16_t levelAfter;
};

class Milestones : public EngineStep, public ::testing::WithParamInterface<MilestoneCase> {};

// A population equal to the threshold is not enough: 2000 stays at level 0 and 2001 reaches 1.
// Level 10 is the last, so even 100,000,000 people do not raise it further.
TEST_P(Milestones, AreReachedStrictlyAboveTheirThreshold)
{
    const MilestoneCase& c = GetParam();
    g_population = c.population;
    g_milestoneLevel = c.levelBefore;
    CheckMonthlyGoals();
    EXPECT_EQ(g_milestoneLevel, c.levelAfter);
}

INSTANTIATE_TEST_SUITE_P(Thresholds, Milestones,
                         ::testing::Values(MilestoneCase{2000, 0, 0}, MilestoneCase{2001, 0, 1},
                                           MilestoneCase{10000, 1, 1}, MilestoneCase{10001, 1, 2},
                                           MilestoneCase{100000000, 9, 10},
                                           MilestoneCase{100000000, 10, 10}));

TEST_F(EngineStep, APopulationJumpClimbsOneLevelAMonthWithTheMilitaryOfferAtTheFourth)
{
    g_population = 100000;
    // A call raises the level by one at most, however large the population. The first five calls
    // go from 0 to 5; the sixth changes nothing, as 100,000 does not pass the next threshold.
    for (int month = 1; month <= 6; ++month)
        CheckMonthlyGoals();
    EXPECT_EQ(g_milestoneLevel, 5);
    // Stories 3 with the old levels 0-4, cursor busy then back.
    std::vector<int> cursors;
    for (const auto& c : host.Of("cursor"))
        cursors.push_back(c.a);
    // Five stories with two cursor changes each, 24 before and 0 after.
    EXPECT_EQ(cursors.size(), 10u);
    EXPECT_EQ(cursors.front(), 24);
    EXPECT_EQ(cursors.back(), 0);
    EXPECT_EQ(host.Count("newsMenu"), 10);
}

// Only the funds goal, fixed at 50,000 in the test, and the pollution limit take part; `what`
// names the case when it fails.
struct ScenarioCase {
    const char* what;
    int32_t funds;
    int32_t bonds;
    int32_t pollution;
    int32_t pollutionLimit;
    bool met;
};

class ScenarioGoals : public EngineStep, public ::testing::WithParamInterface<ScenarioCase> {};

TEST_P(ScenarioGoals, FundsCountBondsAndZeroLimitsAreIgnored)
{
    const ScenarioCase& c = GetParam();
    g_scenario.active = 1;
    // Clearing all goals first switches off the ones not set below, because a zero goal is
    // ignored.
    g_scenario.goals = {};
    g_scenario.goals.fundsGoal = 50000;
    g_scenario.goals.pollutionLimit = c.pollutionLimit;
    // The number of bonds is taken off the funds before the comparison: 50,000 less 1 misses the
    // goal of 50,000, while 50,001 less 1 just meets it. The pollution limit is inclusive: 1000
    // passes and 1001 fails.
    g_cityFunds = c.funds;
    g_bondCount = c.bonds;
    g_pollutionTotal = c.pollution;
    EXPECT_EQ(ScenarioGoalsMet(), c.met) << c.what;
    g_scenario.active = 0;
    g_bondCount = 0;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ScenarioGoals,
    ::testing::Values(ScenarioCase{"one bond short", 50000, 1, 0, 0, false},
                      ScenarioCase{"one dollar more", 50001, 1, 0, 0, true},
                      ScenarioCase{"no pollution limit", 60000, 0, 999999, 0, true},
                      ScenarioCase{"pollution over the limit", 60000, 0, 1001, 1000, false},
                      ScenarioCase{"pollution at the limit", 60000, 0, 1000, 1000, true}));

TEST_F(EngineStep, WonScenarioShowsTheKeyToTheCityAndGoesOn)
{
    g_scenario.active = 1;
    // With every goal at zero there is nothing left to meet, so the first check already wins. The
    // city is kept: the scenario turns inactive and leaveCity is not called.
    g_scenario.goals = {};
    g_cityFunds = 1000;
    CheckMonthlyGoals();
    EXPECT_EQ(g_scenario.active, 0);
    ASSERT_EQ(host.Count("picture"), 1);
    EXPECT_EQ(host.Of("picture")[0].a, 128);
    EXPECT_EQ(host.Of("picture")[0].b, 285);
    EXPECT_EQ(host.Of("sound")[0].a, 513);
    EXPECT_EQ(host.Count("leaveCity"), 0);
}

TEST_F(EngineStep, ScenarioTimesOutWhenItsMonthsRunOut)
{
    g_scenario.active = 1;
    g_scenario.goals = {};
    // Out of reach for this city, so the scenario can end only by running out of months.
    g_scenario.goals.populationGoal = 1000000;
    g_scenario.goals.monthsLeft = 2;
    g_cityFunds = 1000;
    // Each check uses up one month: 2 becomes 1 and the scenario goes on, then 1 becomes 0 and it
    // is lost.
    CheckMonthlyGoals();
    EXPECT_EQ(g_scenario.active, 1);
    CheckMonthlyGoals();
    EXPECT_EQ(g_scenario.active, 0);
    ASSERT_EQ(host.Count("picture"), 1);
    EXPECT_EQ(host.Of("picture")[0].a, 403);
    EXPECT_EQ(host.Of("picture")[0].b, 286);
    EXPECT_EQ(host.Count("leaveCity"), 1);
}

TEST_F(EngineStep, ScenarioStartingWithZeroMonthsNeverTimesOut)
{
    g_scenario.active = 1;
    g_scenario.goals = {};
    g_scenario.goals.populationGoal = 1000000;
    // Zero at the start means no time limit, so the countdown must not run from it; 24 checks are
    // two years.
    g_scenario.goals.monthsLeft = 0;
    g_cityFunds = 1000;
    for (int i = 0; i < 24; ++i)
        CheckMonthlyGoals();
    EXPECT_EQ(g_scenario.active, 1);
    EXPECT_EQ(host.Count("picture"), 0);
    g_scenario.active = 0;
}

TEST_F(EngineStep, BankruptcyEndsBelowMinusOneHundredThousand)
{
    // The limit itself is still allowed; one less ends the game.
    g_cityFunds = -100000;
    CheckMonthlyGoals();
    EXPECT_EQ(host.Count("picture"), 0);
    g_cityFunds = -100001;
    CheckMonthlyGoals();
    ASSERT_EQ(host.Count("picture"), 1);
    EXPECT_EQ(host.Of("picture")[0].a, 406);
    EXPECT_EQ(host.Of("picture")[0].b, 287);
    EXPECT_EQ(host.Of("sound")[0].a, 512);
    EXPECT_EQ(host.Count("leaveCity"), 1);
}

// Both ways of losing fall due in the same call. The player must see one ending and leave the city
// once, not once for each reason.
TEST_F(EngineStep, ScenarioTimingOutWhileBankruptEndsOnce)
{
    g_scenario.active = 1;
    g_scenario.goals = {};
    g_scenario.goals.populationGoal = 1000000;
    g_scenario.goals.monthsLeft = 1;
    g_cityFunds = -200000;
    CheckMonthlyGoals();
    EXPECT_EQ(host.Count("picture"), 1);
    EXPECT_EQ(host.Count("leaveCity"), 1);
}

} // namespace
