/*
 * Advances the city by one day per Step and spreads the month's work over 25 phases, so that no
 * single day carries all of it. The day count is the only clock: month, season, year and phase are
 * derived from it. Power comes before the sixteen zone scans, then traffic, water and the
 * statistics, and only after these the goal check, the window refreshes and the monthly events.
 * The goal check hands out milestones first, then judges the scenario, then bankruptcy, and
 * EndScenario carries out the result.
 */
#include "simulation/engine.h"

#include "simulation/city_state.h"
#include "simulation/host.h"
#include "simulation/news.h"
#include "simulation/passes.h"
#include "simulation/world.h"

#include <cstring>

namespace {

// Cursor shown while a milestone is handed out.
constexpr int CURSOR_BUSY = 24;
// Bankruptcy: funds below this end the city.
constexpr int32_t BANKRUPTCY_FUNDS = -100000;

// Grants at most one level per call, so a city that jumps past several thresholds gets them over
// several months. The level is the index of the next threshold; a threshold of 0 or a level above
// 10 ends the series.
void ReachMilestones()
{
    if (g_milestoneLevel < 0 || g_milestoneLevel > 10)
        return;
    int32_t threshold = g_milestoneThresholds[g_milestoneLevel];
    if (threshold == 0 || static_cast<uint32_t>(g_population) <= static_cast<uint32_t>(threshold))
        return;
    Host().SetCursorId(CURSOR_BUSY);
    // The story takes the old level as its argument, while the switch below works with the raised
    // one: passing the first threshold posts story argument 0 and then runs case 1.
    PostNewsStory(STORY_MILESTONE, g_milestoneLevel);
    g_milestoneLevel++;
    Host().RebuildNewspaperMenu();
    switch (g_milestoneLevel) {
    case 1: SetRewardAvailable(0, 1); break; // Mayor's House
    case 2: SetRewardAvailable(1, 1); break; // City Hall
    case 3: SetRewardAvailable(2, 1); break; // statue
    case 4: OfferMilitaryBase(); break;
    case 5: SetRewardAvailable(3, 1); break; // the dome
    default: break;
    }
    UpdateToolAvailability();
    Host().RebuildNewspaperMenu();
    Host().SetCursorId(0);
}

} // namespace

CEngine::CEngine()
{
    g_tickCount = 0;
}

void ComputeCalendar()
{
    // Whole months since day 0, wrapped to the year: with 25-day months, day 80 falls in month 3.
    g_month = static_cast<int16_t>((g_tickCount / DAYS_PER_MONTH) % MONTHS_PER_YEAR);
    // The shift by one puts months 11, 0 and 1 together in season 0, months 2 to 4 in season 1,
    // and so on.
    g_season = static_cast<int16_t>(((g_month + 1) % MONTHS_PER_YEAR) / 3);
    g_year = static_cast<int16_t>(g_tickCount / DAYS_PER_YEAR);
}

// Minimum goals are met by an equal value, and limits are broken only by a higher one. A
// pollution, crime or traffic limit of 0 or less, or a building id of 0 or less, switches that
// test off.
bool ScenarioGoalsMet()
{
    const ScenarioGoals& g = g_scenario.goals;
    if (static_cast<uint32_t>(g_population) < g.populationGoal)
        return false;
    if (g_budget->row[BUDGET_RES_TAX].v[BUDGET_BASE] < g.residentialGoal ||
        g_budget->row[BUDGET_COMM_TAX].v[BUDGET_BASE] < g.commercialGoal ||
        g_budget->row[BUDGET_IND_TAX].v[BUDGET_BASE] < g.industrialGoal)
        return false;
    // The number of outstanding bonds is subtracted, not their value.
    if (static_cast<int64_t>(g_cityFunds) - g_bondCount < g.fundsGoal)
        return false;
    if (static_cast<uint32_t>(g_landValueTotal) < g.landValueGoal)
        return false;
    if (g_lifeExpectancy < static_cast<uint32_t>(static_cast<int32_t>(g.lifeExpectancyGoal)) ||
        g_educationQuotient < static_cast<uint32_t>(static_cast<int32_t>(g.educationGoal)))
        return false;
    if (g.pollutionLimit > 0 && static_cast<uint32_t>(g_pollutionTotal) > static_cast<uint32_t>(g.pollutionLimit))
        return false;
    if (g.crimeLimit > 0 && g_crimeTotal > static_cast<uint32_t>(g.crimeLimit))
        return false;
    if (g.trafficLimit > 0 && g_trafficTotal > static_cast<uint32_t>(g.trafficLimit))
        return false;
    if (g.buildingGoalId1 > 0 && g_buildingCounts[g.buildingGoalId1] < g.buildingGoalCount1)
        return false;
    if (g.buildingGoalId2 > 0 && g_buildingCounts[g.buildingGoalId2] < g.buildingGoalCount2)
        return false;
    return true;
}

void CheckMonthlyGoals()
{
    ReachMilestones();

    bool timedOut = false;
    if (g_scenario.active) {
        if (ScenarioGoalsMet()) {
            EndScenario(SCENARIO_WON);
        } else {
            // A month is used up only when the goals are not met, so meeting them in the last
            // month still wins. With monthsLeft at 1, a failed check brings it to 0 and ends the
            // scenario at once.
            g_scenario.goals.monthsLeft--;
            if (g_scenario.goals.monthsLeft == 0) {
                EndScenario(SCENARIO_TIMED_OUT);
                timedOut = true;
            }
        }
    }

    // A scenario that has just timed out has already left the city: a
    // bankrupt one must not end a second time.
    if (!timedOut && g_cityFunds < BANKRUPTCY_FUNDS)
        EndScenario(SCENARIO_BANKRUPT);
}

void EndScenario(int outcome)
{
    if (outcome != SCENARIO_WON && outcome != SCENARIO_TIMED_OUT && outcome != SCENARIO_BANKRUPT)
        return;
    // Set before the messages and taken back at the end, so both exits, staying in the city after
    // a win or leaving it, restore the setting.
    Host().SetForceModal(true);
    if (outcome == SCENARIO_WON) {
        Host().PlaySoundEffect(513);
        Host().ShowPictureMessage(128, 285);
        g_scenario.active = 0;
    } else {
        Host().PlaySoundEffect(512);
        if (outcome == SCENARIO_TIMED_OUT)
            Host().ShowPictureMessage(403, 286);
        else
            Host().ShowPictureMessage(406, 287);
        g_scenario.active = 0;
        Host().LeaveCityForModeSelection();
    }
    Host().SetForceModal(false);
}

void RefreshCityMapWindow() { Host().RefreshWindow(WINDOW_CITY_MAP); }
void RefreshPopulationWindow() { Host().RefreshWindow(WINDOW_POPULATION); }
void RefreshIndustryWindow() { Host().RefreshWindow(WINDOW_INDUSTRY); }
void RefreshGraphsWindow() { Host().RefreshWindow(WINDOW_GRAPHS); }
void RefreshNeighboursWindow() { Host().RefreshWindow(WINDOW_NEIGHBOURS); }

void CEngine::Step()
{
    // The count rises before the work is chosen, so the first Step of a new engine runs phase 1,
    // and phase 0 first comes on day 25.
    g_tickCount++;
    ComputeCalendar();

    int autoSave = Host().AutoSaveYears();
    // True only on the first day of a matching year: an interval of 5 saves in years 5, 10 and 15.
    // The hook runs before that day's budget work.
    if (autoSave > 0 && g_year % autoSave == 0 && g_month == 0 && g_tickCount % DAYS_PER_MONTH == 0)
        Host().AutoSaveHook();

    int phase = g_tickCount % DAYS_PER_MONTH;
    switch (phase) {
    case 0:
        Host().UpdateTitleLine();
        if (g_yearEndPending)
            RunBudgetWindow(0);
        CloseBudgetMonth();
        if (g_newsSubscription && (g_month == 3 || g_month == 7))
            Host().RunNewspaper(g_currentNewspaper);
        ComputeCalendar();
        // Clears the eight running totals only after CloseBudgetMonth has run.
        std::memset(g_monthlyTotals, 0, sizeof(int32_t) * 8);
        break;
    case 1:
        UpdatePowerGrid();
        break;
    case 2:
        UpdateCityMaps();
        break;
    case 19:
        DecayTraffic();
        break;
    case 20:
        UpdateWaterSystem();
        break;
    case 21:
        UpdateDemand();
        UpdateDemographics();
        RecordGraphHistory();
        break;
    case 22:
        CheckMonthlyGoals();
        break;
    case 23:
        Host().UpdateAllViews(2);
        RefreshPopulationWindow();
        RefreshIndustryWindow();
        RefreshGraphsWindow();
        break;
    case 24:
        Host().InvalidateDemandStrip();
        RefreshCityMapWindow();
        RefreshNeighboursWindow();
        PickMonthlyEvents();
        break;
    default: // phases 3-18: one sixteenth of the map each
        // Phase 3 gives (0, 0), phase 9 gives (1, 2) and phase 18 gives (3, 3), so each of the
        // sixteen pairs comes up once a month.
        ScanZones(static_cast<int16_t>((phase - 3) / 4), static_cast<int16_t>((phase - 3) % 4));
        break;
    }
}
