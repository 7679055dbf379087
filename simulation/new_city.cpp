/*
 * Sets up a new city's economy from the chosen start year and difficulty. The choices are clamped
 * before they index the tables, and the start year is set before invention years are compared with
 * it. Tool availability is updated after those years are final, and the title line and first news
 * story come last, once name and funds are in place.
 */
#include "simulation/new_city.h"

#include "simulation/city_state.h"
#include "simulation/host.h"
#include "simulation/news.h"
#include "simulation/passes.h"
#include "simulation/random.h"
#include "simulation/world.h"

namespace {

// National population (thousands) by start year 1900, 1950, 2000, 2050.
constexpr uint32_t kNationalPopulation[4] = {10000, 25000, 60000, 150000};
// Funds by difficulty: easy, medium, hard.
constexpr int32_t kStartFunds[3] = {20000, 10000, 10000};

int Clamp(int v, int lo, int hi)
{
    return v < lo ? lo : v > hi ? hi : v;
}

} // namespace

void ApplyNewCitySettings(const std::u16string& name, int yearChoice, int difficultyChoice)
{
    yearChoice = Clamp(yearChoice, 0, 3);
    difficultyChoice = Clamp(difficultyChoice, 0, 2);

    g_cityName = name;
    g_startYear = static_cast<int16_t>(1900 + 50 * yearChoice);
    g_difficulty = static_cast<int16_t>(difficultyChoice + 1);

    g_nationalPopulation = kNationalPopulation[yearChoice];
    // Multiplied before dividing, since 3 / 10 alone is 0 in integers: 25000 gives 7500.
    g_nationalGnp = g_nationalPopulation * 3 / 10;
    g_interestRate = 3;
    g_economyState = static_cast<int16_t>(difficultyChoice);
    g_graphHistory[13 * GRAPH_SAMPLES] = 3;
    g_graphHistory[14 * GRAPH_SAMPLES] = static_cast<int32_t>(g_nationalPopulation);

    for (int i = 0; i < INVENTIONS; ++i) {
        int year = g_inventionBaseYears[i] + Rand() % 20;
        // For a 1950 start and a base year of 1940, a draw of 5 gives 1945 and is stored as 0,
        // while a draw of 10 gives 1950 and is kept.
        g_inventionYears[i] = static_cast<int16_t>(year < g_startYear ? 0 : year);
    }
    UpdateToolAvailability();

    g_cityFunds = kStartFunds[difficultyChoice];
    if (difficultyChoice == 2) {
        // A hard city starts with one bond at the interest rate.
        g_bondRateSum = 3;
        g_bondRates[g_bondCount] = 3;
        g_bondCount++;
        int32_t* row = g_budget->row[BUDGET_BONDS].v;
        row[BUDGET_MONTH_BASE] = 1;
        // The count was raised above, so it is not zero here. With no earlier bonds the rate is 3
        // * 10000 / 1 = 30000, and the year's estimate 360000.
        int32_t rate = g_bondRateSum * 10000 / g_bondCount;
        row[BUDGET_MONTH_RATE] = rate;
        row[BUDGET_RATE] = rate;
        row[BUDGET_BASE] = g_bondCount;
        row[BUDGET_YEAR_TO_DATE] = rate * row[BUDGET_BASE];
        row[BUDGET_ESTIMATE] = row[BUDGET_YEAR_TO_DATE] * 12;
    }

    if (g_terrainCoast) {
        g_neighbourNameIds[0] = 0;
        const char16_t ocean[] = u"Ocean";
        // Six units: the five letters and the terminating zero.
        for (int i = 0; i < 6; ++i)
            g_neighbourNames[0][i] = ocean[i];
        g_neighbourPopulation[0] = 0;
        g_neighbourGnp[0] = 0;
        g_neighbourSpare[0] = 0;
    }

    Host().UpdateTitleLine();
    PostNewsStory(STORY_NEW_CITY, 0);
}
