/*
 * Keeps a rolling history of sixteen city figures at three time scales, newest first within each
 * span: samples 0-11 shift at each call, 12-31 in months 0 and 6, and 32-51 in month 0 of years
 * divisible by 5. RecordGraphHistory gathers the figures from the city's totals and raises the
 * scale maxima to fit them. It relies on one call a month, since a repeated call would shift the
 * spans again.
 */
#include "simulation/graph_history.h"

#include "simulation/city_state.h"
#include "simulation/passes.h"
#include "simulation/world.h"

#include <cstring>

// ClearGraphHistory loads these as the starting maxima and RecordGraphHistory only raises them,
// which keeps a scale from falling below its floor.
const int32_t g_graphScaleFloors[16] = {1, 1, 1, 1, 1, 1, 1, 1, 100, 100, 90, 150, 15, 1, 1, 15};

namespace {

int32_t* Series(int i)
{
    return g_graphHistory + i * GRAPH_SAMPLES;
}

int32_t Max(int32_t a, int32_t b)
{
    return a > b ? a : b;
}

} // namespace

void RecordGraphHistory()
{
    for (int s = 0; s < GRAPH_SERIES; ++s) {
        int32_t* v = Series(s);
        // Runs from the old end down, so a sample is copied before its slot is overwritten.
        for (int i = 11; i > 0; --i)
            v[i] = v[i - 1];
    }

    // Arcologies beyond 140 add population of their own.
    int arcologyTiles = 0;
    for (int id = TILE_ARCOLOGY_FIRST; id <= TILE_ARCOLOGY_LAST; ++id)
        arcologyTiles += g_buildingCounts[id];
    // Sixteen tiles make one arcology; 150 of them add 10 * 20000 = 200000 people.
    int arcologies = arcologyTiles / 16;
    int32_t extra = arcologies > 140 ? (arcologies - 140) * 20000 : 0;
    int32_t arcology = g_arcologyPopulation + extra;

    // The added 1 keeps the divisor above zero in a city without roads.
    uint32_t networkTiles = static_cast<uint32_t>(g_budget->row[BUDGET_ROADS].v[BUDGET_BASE] +
                                                  g_budget->row[BUDGET_HIGHWAYS].v[BUDGET_BASE] +
                                                  g_budget->row[BUDGET_BRIDGES].v[BUDGET_BASE] + 1);
    uint32_t developed = static_cast<uint32_t>(g_developedTileCount / 4 + 1);

    uint32_t allUnits = static_cast<uint32_t>(g_monthlyTotals[0]);
    uint32_t unemployed = static_cast<uint32_t>(g_monthlyTotals[7]);
    // With 50 unemployed and 949 units this is 5000 / 1000 = 5 percent.
    g_unemploymentPercent = static_cast<int32_t>(100 * unemployed / (unemployed + allUnits + 1));

    int32_t sample[GRAPH_SERIES] = {
        10 * g_monthlyTotals[0] + arcology,
        10 * g_zoneTotals[0] + arcology / 2,
        10 * g_zoneTotals[1] + arcology / 4,
        10 * g_zoneTotals[2] + arcology / 4,
        static_cast<int32_t>(g_trafficTotal / networkTiles),
        static_cast<int32_t>(static_cast<uint32_t>(g_pollutionTotal) / developed),
        static_cast<int32_t>(static_cast<uint32_t>(g_landValueTotal) / developed),
        static_cast<int32_t>(g_crimeTotal / developed),
        static_cast<int32_t>(100 - g_powerPercent),
        static_cast<int32_t>(100 - g_waterPercent),
        static_cast<int32_t>(g_lifeExpectancy),
        static_cast<int32_t>(g_educationQuotient),
        g_unemploymentPercent,
        static_cast<int32_t>(g_nationalGnp),
        static_cast<int32_t>(g_nationalPopulation),
        g_interestRate,
    };
    for (int s = 0; s < GRAPH_SERIES; ++s)
        Series(s)[0] = sample[s];

    // City size, residents, commerce and industry share one scale.
    int32_t sizeMax = Max(g_graphMaxima[0], sample[0]);
    for (int s = 0; s <= 3; ++s)
        g_graphMaxima[s] = sizeMax;
    // Traffic, pollution, land value and crime share another.
    int32_t mapMax = 0;
    for (int s = 4; s <= 7; ++s)
        mapMax = Max(mapMax, Max(g_graphMaxima[s], sample[s]));
    for (int s = 4; s <= 7; ++s)
        g_graphMaxima[s] = mapMax;
    for (int s = 8; s < GRAPH_SERIES; ++s)
        g_graphMaxima[s] = Max(g_graphMaxima[s], sample[s]);
    // Series 13 must also fit series 14, but not the reverse, so this follows the loop that
    // updates both.
    g_graphMaxima[13] = Max(g_graphMaxima[13], g_graphMaxima[14]);

    if (g_month == 0 || g_month == 6) {
        for (int s = 0; s < GRAPH_SERIES; ++s) {
            int32_t* v = Series(s);
            for (int i = 31; i > 12; --i)
                v[i] = v[i - 1];
            // The longer spans store the current month's sample, not an average over the span.
            v[12] = v[0];
        }
    }
    if (g_month == 0 && g_year % 5 == 0) {
        for (int s = 0; s < GRAPH_SERIES; ++s) {
            int32_t* v = Series(s);
            for (int i = 51; i > 32; --i)
                v[i] = v[i - 1];
            v[32] = v[0];
        }
    }
}

void ClearGraphHistory()
{
    std::memset(g_graphHistory, 0, sizeof(int32_t) * GRAPH_SERIES * GRAPH_SAMPLES);
    for (int s = 0; s < GRAPH_SERIES; ++s)
        g_graphMaxima[s] = g_graphScaleFloors[s];
}
