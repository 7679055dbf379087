/*
 * Clears the simulation's global state in stages: ResetWorld wipes the land unless an edited map
 * is kept, then ResetCityState wipes what was built on it. The second stage works on the tile
 * layers the first one leaves, keeping tree ids and water flags. For a new editor map it stops
 * halfway; otherwise it goes on to statistics, weather, neighbours, taxes, budget and disasters.
 * The neighbours are drawn with Rand(), so the C library's generator has to be seeded beforehand
 * for a repeatable city.
 */
#include "simulation/reset.h"

#include "platform/core/strings.h"
#include "simulation/budget.h"
#include "simulation/city_state.h"
#include "simulation/disasters.h"
#include "simulation/facilities.h"
#include "simulation/graph_history.h"
#include "simulation/host.h"
#include "simulation/random.h"
#include "simulation/things.h"
#include "simulation/world.h"

#include <cstring>

namespace {

// Neighbour city names are strings 548-583.
constexpr int NEIGHBOUR_NAME_STRING_BASE = 547;
constexpr int NEIGHBOUR_NAMES = 36;

// Each layer is an array of N pointers to rows, so the fill goes through every pointer. N comes
// from the array type, but the caller must pass the matching row width.
template <typename T, size_t N>
void FillRows(T* (&rows)[N], int width, T value)
{
    for (size_t r = 0; r < N; ++r)
        for (int c = 0; c < width; ++c)
            rows[r][c] = value;
}

void SetNeighbourName(int side, const std::u16string& name)
{
    // A longer name is cut so that the terminating zero still fits within NEIGHBOUR_NAME_CHARS.
    size_t n = name.size() < NEIGHBOUR_NAME_CHARS - 1 ? name.size() : NEIGHBOUR_NAME_CHARS - 1;
    std::memcpy(g_neighbourNames[side], name.data(), n * sizeof(char16_t));
    g_neighbourNames[side][n] = 0;
}

void ResetNeighbours()
{
    for (int k = 0; k < 4; ++k) {
        int n;
        bool taken;
        // Draws again until the id differs from those of the sides before it, so the four
        // neighbours get four different names; ids run from 1 to 36.
        do {
            n = Rand() % NEIGHBOUR_NAMES + 1;
            taken = false;
            for (int j = 0; j < k; ++j)
                taken |= g_neighbourNameIds[j] == n;
        } while (taken);
        g_neighbourNameIds[k] = static_cast<int16_t>(n);
        SetNeighbourName(k, LoadString(NEIGHBOUR_NAME_STRING_BASE + n));
        // The smallest of three draws from 100 to 7499 is kept, which favours small neighbours;
        // the huge start value lets the first draw in. Draws of 5000, 900 and 3200 give 900, and
        // the GNP below is then 900, 450 or 300.
        int32_t population = 0x7FFFFFFF;
        for (int d = 0; d < 3; ++d) {
            int32_t draw = Rand() % 7400 + 100;
            if (draw < population)
                population = draw;
        }
        g_neighbourPopulation[k] = population;
        g_neighbourGnp[k] = population / (Rand() % 3 + 1);
        g_neighbourSpare[k] = 0;
    }
}

} // namespace

void ClearMap()
{
    FillRows(g_altitudeLayer, MAP_SIZE, ALTITUDE_CLEARED);
    FillRows(g_terrainLayer, MAP_SIZE, uint8_t{0});
    FillRows(g_buildingLayer, MAP_SIZE, uint8_t{0});
    FillRows(g_tileFlagLayer, MAP_SIZE, uint8_t{0});
}

void ResetWorld()
{
    // With an edited map kept, its altitudes, trees and water flags reach ResetCityState
    // untouched, and the generator settings stay as they were.
    if (!g_keepEditedMap) {
        ClearMap();
        g_terrainHills = 12;
        g_terrainWater = 5;
        g_terrainTrees = 15;
        g_terrainRiver = 1;
        g_terrainCoast = 0;
    }
    ResetCityState();
}

void ResetCityState()
{
    g_tickCount = 0;
    g_milestoneLevel = 0;
    ResetLabelsAndFacilities();

    // Buildings go, trees and water stay.
    for (int r = 0; r < MAP_SIZE; ++r) {
        for (int c = 0; c < MAP_SIZE; ++c) {
            uint8_t id = g_buildingLayer[r][c];
            if (id < TILE_TREES_FIRST || id > TILE_TREES_LAST)
                g_buildingLayer[r][c] = 0;
            g_zoneLayer[r][c] = 0;
            g_undergroundLayer[r][c] = 0;
            g_tileFlagLayer[r][c] &= TILEFLAG_SALTWATER | TILEFLAG_WATER;
        }
    }

    // Has to follow the sweep above, or the counts would still include the removed buildings.
    CountBuildings();
    std::memset(g_militaryCounts, 0, sizeof(int16_t) * 16);
    g_roadConnections = 0;
    g_railConnections = 0;
    g_subwayTileCount = 0;

    FillRows(g_trafficMap, MAP_SIZE_64, uint8_t{0});
    FillRows(g_pollutionMap, MAP_SIZE_64, uint8_t{0});
    FillRows(g_landValueMap, MAP_SIZE_64, uint8_t{0});
    FillRows(g_crimeMap, MAP_SIZE_64, uint8_t{0});
    FillRows(g_policeMap, MAP_SIZE_32, uint8_t{0});
    FillRows(g_fireMap, MAP_SIZE_32, uint8_t{0});
    FillRows(g_densityMap, MAP_SIZE_32, uint8_t{0});
    // Growth starts at 127, the middle of a byte, and not at zero like the other overlay maps.
    FillRows(g_growthMap, MAP_SIZE_32, uint8_t{127});

    std::memset(g_toolItem, 0, sizeof(g_toolItem));
    g_currentToolGroup = TOOL_CENTER;

    // The editor leaves here with every tool on item 0, while budget, weather, neighbours and
    // disaster state keep their old values.
    if (Host().StartState() == START_STATE_EDIT_NEW_MAP)
        return;

    // A new city zones densely by default.
    g_toolItem[TOOL_RES] = 1;
    g_toolItem[TOOL_COMM] = 1;
    g_toolItem[TOOL_IND] = 1;

    g_cityValue = 0;
    g_landValueTotal = 0;
    g_crimeTotal = 0;
    g_trafficTotal = 0;
    g_pollutionTotal = 0;
    g_miscReserved[0] = 0;
    g_miscReserved[1] = 0;
    g_waterPercent = 0;
    g_powerPercent = 0;
    g_cumulativePopulation = 0;
    g_populationLoss = 0;
    g_populationGain = 0;
    g_population = 0;
    g_educationQuotient = 0;
    g_lifeExpectancy = 0;
    g_workForcePercent = 0;
    std::memset(g_ageGroupPopulation, 0, sizeof(uint32_t) * AGE_GROUPS);
    std::memset(g_ageGroupEducation, 0, sizeof(uint32_t) * AGE_GROUPS);
    std::memset(g_ageGroupHealth, 0, sizeof(uint32_t) * AGE_GROUPS);
    std::memset(g_monthlyTotals, 0, sizeof(int32_t) * 8);
    std::memset(g_zoneTotals, 0, sizeof(int32_t) * 3);

    g_temperature = 150;
    g_windSpeed = 10;
    g_rainfall = 15;
    g_weatherKind = 4;

    ClearGraphHistory();

    ResetNeighbours();

    std::memset(g_demand, 0, sizeof(g_demand));
    for (int j = 0; j < INDUSTRIES; ++j) {
        g_industryDemand[j] = 0;
        g_industryTaxRates[j] = 7;
        g_industryRatios[j] = 0;
    }

    std::memset(g_bondRates, 0, sizeof(g_bondRates));
    g_bondRateSum = 0;
    g_bondCount = 0;

    for (int b = 0; b < BUDGET_ROWS; ++b) {
        // Both rate columns start from the same default, while the amounts start at zero.
        int32_t* row = g_budget->row[b].v;
        row[0] = 0;
        row[BUDGET_MONTH_RATE] = g_budgetDefaultRates[b];
        row[BUDGET_BASE] = 0;
        row[BUDGET_RATE] = g_budgetDefaultRates[b];
        row[BUDGET_YEAR_TO_DATE] = 0;
        row[BUDGET_ESTIMATE] = 0;
    }

    g_yearEndPending = 0;
    g_ordinanceFlags = 0;
    g_prevResidential = 0;
    g_unemploymentPercent = 0;
    g_arcologyPopulation = 0;
    g_heavyIndustryLevel = 0;
    g_industryConcentration = 0;
    g_stadiumTeamMask = 0;
    g_arrestTotal = 0;
    g_prisonsHaveRoom = 0;
    ResetThingCounters();
    g_trafficReportTime = 0;
    g_busRiders = 0;
    g_railRiders = 0;
    g_subwayRiders = 0;

    g_disasterThingSlot = -1;
    g_disasterKind = 0;
    g_disasterActive = 0;
    g_pendingDisaster = 0;
    g_disasterStoryParam = -1;
    g_floodTicks = 0;
    g_stormTicks = 0;

    g_toolAvailable[TOOL_BUILDINGS] = 0;

    g_sewageTreated = 0;
    g_scenario.active = 0;

    Host().UpdateTitleLine();
}
