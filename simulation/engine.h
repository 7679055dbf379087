#pragma once
// CEngine, the simulation's clock: each Step advances the city by one day and
// runs that day's work; a month is 25 phases.

#include <cstdint>

class CEngine {
public:
    // A new engine starts the day count at 0.
    CEngine();
    // One day of the city.
    void Step();
};

// Outcomes of EndScenario.
constexpr int SCENARIO_TIMED_OUT = 0;
constexpr int SCENARIO_WON = 1;
constexpr int SCENARIO_BANKRUPT = 2;
// Ends a scenario (or, bankrupt, any city) with its message; other values do
// nothing.
void EndScenario(int outcome);

// Dialog ids of the information windows for the frame's refresh requests.
constexpr int WINDOW_POPULATION = 128;
constexpr int WINDOW_GRAPHS = 152;
constexpr int WINDOW_NEIGHBOURS = 157;
constexpr int WINDOW_INDUSTRY = 160;
constexpr int WINDOW_CITY_MAP = 246;
void RefreshCityMapWindow();
void RefreshPopulationWindow();
void RefreshIndustryWindow();
void RefreshGraphsWindow();
void RefreshNeighboursWindow();

// Sets g_month, g_season and g_year from g_tickCount.
void ComputeCalendar();
// The milestone, scenario goal and bankruptcy tests of the month.
void CheckMonthlyGoals();
// True when the scenario's goals are all met now.
bool ScenarioGoalsMet();
