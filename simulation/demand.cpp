/*
 * Turns the monthly totals into population, tax bases and zone demand, then runs the smaller
 * monthly chores. TakeCensus leaves a pressure per class in g_pressure, which UpdateZoneDemand
 * combines with the tax rate, so the census has to come first. It also sets the zone totals and
 * the population gain and loss that the industry and age group updates in demographics.cpp work
 * from. Trees, stories, inventions and weather rest mainly on random draws and do not read the
 * pressures.
 */
#include "simulation/demand.h"

#include "simulation/city_state.h"
#include "simulation/host.h"
#include "simulation/news.h"
#include "simulation/ordinances.h"
#include "simulation/passes.h"
#include "simulation/random.h"
#include "simulation/world.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int DEMAND_LIMIT = 2000;
// Demand moves by this much per unit of pressure.
constexpr double PRESSURE_EFFECT = 600.0;
// Graph series the trend stories read.
constexpr int SERIES_TRAFFIC = 4;
constexpr int SERIES_POLLUTION = 5;
constexpr int SERIES_CRIME = 7;

// Target size over present size, less 1: zero is balance, a positive value means the class wants
// to grow.
double g_pressure[3]; // this month's pressure per class

int32_t NewestSample(int series)
{
    return g_graphHistory[series * GRAPH_SAMPLES];
}

int Count(int id)
{
    return g_buildingCounts[id];
}

// A high and a low trend story for one graph series.
void PostTrendStories(int series, int highStory, int lowStory)
{
    // Both tests can pass in one month. A value of 64 posts the high story half the time; a value
    // of 5 posts the low story for draws 6 to 15, and from 15 up it cannot appear.
    int32_t value = NewestSample(series);
    if ((Rand() & 127) < value)
        PostNewsStory(highStory, 0);
    if ((Rand() & 15) > value)
        PostNewsStory(lowStory, 0);
}

} // namespace

int EffectiveTaxRate(int k)
{
    // k is an offset from the residential row, so the three tax rows must stay consecutive and in
    // class order.
    int rate = g_budget->row[BUDGET_RES_TAX + k].v[BUDGET_RATE];
    switch (k) {
    case 0:
        rate += Enacted(ORDINANCE_INCOME_TAX) - Enacted(ORDINANCE_CITY_BEAUTIFICATION);
        break;
    case 1:
        rate += Enacted(ORDINANCE_SALES_TAX) - Enacted(ORDINANCE_TOURIST_ADVERTISING) -
                Enacted(ORDINANCE_ANNUAL_CARNIVAL) - Enacted(ORDINANCE_HOMELESS_SHELTER);
        break;
    default:
        rate += Enacted(ORDINANCE_POLLUTION_CONTROLS) - Enacted(ORDINANCE_BUSINESS_ADVERTISING);
        break;
    }
    // A rate read from a damaged file cannot reach past the table.
    return rate < 0 ? 0 : rate > TAX_RATES - 1 ? TAX_RATES - 1 : rate;
}

void TakeCensus()
{
    int32_t* t = g_monthlyTotals;
    // Jobs count as well as homes: entries adding up to 500 give a population of 5000.
    t[0] = t[1] + t[2] + t[3] + t[4] + t[5] + t[6];
    int32_t population = 10 * t[0];
    // UpdateAgeGroups later adds deaths to the gain and births to the loss, then settles the
    // difference by migration.
    if (g_population > population) {
        g_populationLoss = g_population - population;
        g_populationGain = 0;
    } else {
        g_populationGain = population - g_population;
        g_populationLoss = 0;
    }
    g_population = population;
    // The running sum of a large city passes 32 bits within a few centuries.
    g_cumulativePopulation = SaturateToInt32(static_cast<int64_t>(g_cumulativePopulation) + population);

    int32_t residential = t[1] + t[2], commercial = t[3] + t[4], industrial = t[5] + t[6];
    g_zoneTotals[0] = residential;
    g_zoneTotals[1] = commercial;
    g_zoneTotals[2] = industrial;
    int32_t jobs = commercial + industrial;

    // Residents per job, from the previous census.
    double ratio = g_prevResidential / (jobs + 1.0);
    // Replaced only after the ratio is taken, which needs the previous figure.
    g_prevResidential = residential;

    int leisure = Count(TILE_BIG_PARK) / 3 + Count(TILE_MARINA) + Count(TILE_ZOO) + Count(TILE_STADIUM);
    // Jobs draw residents, but leisure and commerce each set a ceiling. With neither, the ceilings
    // are 1500 and 500, so the target stops at 500 however many jobs industry offers.
    double targetR = residential / 50 + jobs;
    targetR = std::min(targetR, (leisure + 10) * 150.0);
    targetR = std::min(targetR, (commercial + 125) * 4.0);

    double targetC = industrial * (g_population + 50000.0) / 150000.0 * ratio;
    int airAndRoads = Count(TILE_RUNWAY_1) + Count(TILE_RUNWAY_2) + g_roadConnections;
    // Each full five runways and road connections raise the ceiling by 1500.
    targetC = std::min(targetC, (airAndRoads / 5 + 1) * 1500.0);

    int difficulty = g_difficulty < 1 ? 1 : g_difficulty > 3 ? 3 : g_difficulty;
    double targetI = (g_difficultyIndustryFactor[difficulty - 1] + 0.01 * g_industryConcentration) * industrial * ratio;
    // The floor lets industry start from nothing: a target of 15 against a total of 0 gives a
    // pressure of 14.
    targetI = std::max(targetI, 15.0);
    targetI = std::min(targetI, (Count(TILE_CRANE) + g_railConnections + 1) * 1500.0);

    const double targets[3] = {targetR, targetC, targetI};
    const int32_t totals[3] = {residential, commercial, industrial};
    for (int k = 0; k < 3; ++k) {
        // The added 1 avoids dividing by zero. A target of 300 against a total of 149 gives a
        // pressure of 1.
        g_pressure[k] = targets[k] / (totals[k] + 1) - 1.0;
        g_budget->row[BUDGET_RES_TAX + k].v[BUDGET_BASE] = 10 * totals[k];
    }
    // Arcology residents pay taxes too.
    g_budget->row[BUDGET_RES_TAX].v[BUDGET_BASE] += g_arcologyPopulation / 6;
    g_budget->row[BUDGET_COMM_TAX].v[BUDGET_BASE] += g_arcologyPopulation / 12;
    g_budget->row[BUDGET_IND_TAX].v[BUDGET_BASE] += g_arcologyPopulation / 12;
}

void UpdateZoneDemand()
{
    for (int k = 0; k < 3; ++k) {
        double change = g_taxDemandEffect[EffectiveTaxRate(k)] + PRESSURE_EFFECT * g_pressure[k];
        // Clamp before converting: a huge pressure must not overflow.
        double demand = g_demand[k] + std::trunc(std::clamp(change, -4.0 * DEMAND_LIMIT, 4.0 * DEMAND_LIMIT));
        // Demand accumulates: with no tax effect, a steady pressure of 0.5 adds 300 a month and
        // reaches the limit from zero in the seventh.
        g_demand[k] = static_cast<int16_t>(std::clamp(demand, -1.0 * DEMAND_LIMIT, 1.0 * DEMAND_LIMIT));
    }
}

void GrowTrees()
{
    int16_t row = static_cast<int16_t>(Rand() % MAP_SIZE);
    int16_t col = static_cast<int16_t>(Rand() % MAP_SIZE);
    if (g_buildingLayer[row][col] == TILE_RADIOACTIVE && (Rand() & 15) == 0)
        SetTileBuilding(row, col, TILE_CLEAR);
    if (TestTileFlags(row, col, TILEFLAG_WATER))
        return;
    int id = g_buildingLayer[row][col];
    // Tiles outside the tree to park range go on only once in 16 draws, which lets trees seed on
    // open ground now and then.
    if (!(id >= TILE_TREES_FIRST && id <= TILE_PARK) && (Rand() & 15) != 0)
        return;
    if (id >= TILE_TREES_FIRST && id < TILE_TREES_LAST)
        SetTileBuilding(row, col, static_cast<uint8_t>(id + 1));
    static const int kSpreadSteps[4][2] = {{1, 0}, {0, -1}, {0, 1}, {-1, 0}};
    int d = Rand() & 3;
    int16_t r = static_cast<int16_t>(row + kSpreadSteps[d][0]), c = static_cast<int16_t>(col + kSpreadSteps[d][1]);
    if (!OnMap(r, c) || TestTileFlags(r, c, TILEFLAG_WATER))
        return;
    int next = g_buildingLayer[r][c];
    // Full-grown trees and everything numbered above them are left alone, so spreading cannot
    // overwrite buildings there.
    if (next >= TILE_TREES_LAST || next == TILE_RADIOACTIVE)
        return;
    SetTileBuilding(r, c, static_cast<uint8_t>(next < TILE_TREES_FIRST ? TILE_TREES_FIRST : next + 1));
}

void PostRoutineStories()
{
    AgeNewsStories();
    PostNewsStory(STORY_ROUTINE, 0);
    // Draw 0 gives two separate one in four chances; draws 1 to 5 pick one of five consecutive
    // filler stories.
    int draw = Rand() % 6;
    if (draw == 0) {
        if (Rand() % 4 == 0)
            PostNewsStory(STORY_CITY_LIFE, 0);
        if (Rand() % 4 == 0)
            PostNewsStory(STORY_ECONOMY, g_economyState);
    } else {
        PostNewsStory(STORY_FILLER_FIRST + draw - 1, 0);
    }
    if (Count(TILE_STADIUM) > 0) {
        int team = Rand() % 5;
        if ((g_stadiumTeamMask >> team) & 1)
            PostNewsStory(STORY_SPORTS, team);
    }

    PostTrendStories(SERIES_TRAFFIC, STORY_TRAFFIC, STORY_LIGHT_TRAFFIC);
    PostTrendStories(SERIES_POLLUTION, STORY_POLLUTION, STORY_CLEAN_AIR);
    PostTrendStories(SERIES_CRIME, STORY_CRIME, STORY_LOW_CRIME);
    int32_t unemployment = g_unemploymentPercent;
    if ((Rand() & 63) < unemployment)
        PostNewsStory(STORY_UNEMPLOYMENT, 0);
    if ((Rand() & 3) > unemployment)
        PostNewsStory(STORY_FULL_EMPLOYMENT, 0);

    uint32_t education = g_educationQuotient;
    // 80 is the neutral point, where neither story can appear. A quotient of 100 posts the good
    // story for 20 of 80 draws; health below works the same way around 60.
    if (education < 80) {
        if (Rand() % 80u > education)
            PostNewsStory(STORY_POOR_EDUCATION, 0);
    } else if (Rand() % 80u < education - 80) {
        PostNewsStory(STORY_GOOD_EDUCATION, 0);
    }
    uint32_t health = g_lifeExpectancy;
    if (health < 60) {
        if (Rand() % 60u > health)
            PostNewsStory(STORY_POOR_HEALTH, 0);
    } else if (Rand() % 60u < health - 60) {
        PostNewsStory(STORY_GOOD_HEALTH, 0);
    }
}

void ArriveInventions()
{
    if ((Rand() & 7) != 0)
        return;
    int year = g_startYear + g_year;
    for (int i = 0; i < INVENTIONS; ++i) {
        // Zero marks an invention that has already arrived. The first due entry ends the call, so
        // several due at once arrive in separate months.
        if (g_inventionYears[i] == 0 || g_inventionYears[i] > year)
            continue;
        if (i < 7)
            PostNewsStory(STORY_INVENTION, i);
        else
            PostNewsStory(STORY_LATE_INVENTION, i - 7);
        g_inventionYears[i] = 0;
        UpdateToolAvailability();
        return;
    }
}

void StepWeather()
{
    int season = g_season & 3;
    // An out-of-range kind falls back to 0 to keep the table lookups in bounds.
    int kind = g_weatherKind < WEATHER_KINDS ? g_weatherKind : 0;
    kind = g_weatherTransitions[season][kind][Rand() & 7];
    g_weatherKind = static_cast<uint8_t>(kind);
    // Each reading moves halfway to its target: rainfall 100 with a target of 0 becomes 50, then
    // 25.
    g_rainfall = static_cast<uint8_t>((g_weatherRain[kind] + g_rainfall) / 2);
    g_windSpeed = static_cast<uint8_t>((g_weatherWind[kind] + g_windSpeed) / 2);
    g_temperature = static_cast<uint8_t>((g_weatherTemperature[kind] + g_temperature) / 2);
}

void UpdateDemand()
{
    Host().PlayMusicIfIdle(false);
    TakeCensus();
    UpdateZoneDemand();
    GrowTrees();
    PostRoutineStories();
    ArriveInventions();
    StepWeather();
}
