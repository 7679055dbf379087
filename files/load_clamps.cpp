#include "files/city_file.h"

#include "simulation/city_state.h"
#include "simulation/engine.h"
#include "simulation/news.h"
#include "simulation/things.h"
#include "simulation/world.h"

#include <cstdint>

// A city file written by the game only holds values inside these ranges; a
// damaged or hand-made one may hold anything, and later code uses these
// values to index tables, to address tiles and in products and sums that
// must stay within 32 bits. Each is brought into its range here, so a valid
// file is unchanged.

namespace {

template <typename T>
void Clamp(T& v, int64_t lo, int64_t hi)
{
    if (static_cast<int64_t>(v) < lo)
        v = static_cast<T>(lo);
    else if (static_cast<int64_t>(v) > hi)
        v = static_cast<T>(hi);
}

// Values outside the range mean "none".
template <typename T>
void OrNone(T& v, int lo, int hi, int none)
{
    if (v < lo || v > hi)
        v = static_cast<T>(none);
}

constexpr int LAST_TILE = MAP_SIZE - 1;
constexpr int LAST_TERRAIN_CODE = 71;     // the rotation tables cover codes 0-71
constexpr int LAST_UNDERGROUND_CODE = 35; // subway and pipe pieces 1-35
constexpr int LAST_THING_TYPE = 16;
constexpr int LAST_DISASTER_KIND = 18;
constexpr int LAST_GRADE = 12;            // "F" ... "A+"
constexpr int LAST_SPORT = 4;
constexpr int LAST_WEATHER_KIND = 11;
constexpr int LAST_MILESTONE = 10;
constexpr int LAST_TAX_RATE = 20;
constexpr int LAST_FUNDING = 100; // percent
constexpr int LAST_BOND_RATE = 100; // percent

// Thirty thousand years of play: the year (int16) stays in range for the
// hundreds of years a city may still run after the load.
constexpr int32_t LAST_LOADED_TICK_COUNT = 30000 * DAYS_PER_YEAR;
// Far beyond what the ten funding lines and the tools can spend or earn in a
// long game, and far enough from the 32-bit limits that a year's income or
// a price cannot pass them.
constexpr int32_t FUNDS_LIMIT = 2000000000;
// A month's building units of one zone class (a full map of 3 x 3 buildings
// holds 65,536), and so one industry's share of the industrial units.
constexpr int32_t CENSUS_UNITS_LIMIT = 1000000;
// People: the city's population, the arcologies' residents, an age group.
// A full map holds well under a million; the sums and products of the passes
// stay within 32 and 64 bits below this.
constexpr int32_t PEOPLE_LIMIT = 100000000;
// A tax base (ten times a zone total plus the arcologies' share).
constexpr int32_t TAX_BASE_LIMIT = 100000000;
// The ordinance line: a few times the three tax bases, either sign.
constexpr int32_t ORDINANCE_BASE_LIMIT = 1000000000;
// A station count (tiles / 9) or a transport count (tiles, 250 per bus depot).
constexpr int32_t COUNT_BASE_LIMIT = 2000000;
// The bonds line's rate: the rate sum of fifty bonds x 10,000 / count.
constexpr int32_t BOND_LINE_RATE_LIMIT = LAST_BOND_RATE * 10000;

bool HasGrade(uint8_t kind)
{
    return kind == TILE_HOSPITAL || kind == TILE_SCHOOL || kind == TILE_COLLEGE || kind == TILE_LIBRARY ||
           (kind >= TILE_ARCOLOGY_FIRST && kind <= TILE_ARCOLOGY_LAST);
}

void ClampLayers()
{
    for (int r = 0; r < MAP_SIZE; ++r) {
        for (int c = 0; c < MAP_SIZE; ++c) {
            OrNone(g_terrainLayer[r][c], 0, LAST_TERRAIN_CODE, 0);
            OrNone(g_undergroundLayer[r][c], 0, LAST_UNDERGROUND_CODE, 0);
        }
    }
}

void ClampThings()
{
    for (int s = 0; s < THING_SLOTS; ++s) {
        ThingRecord& t = g_thingTable[s];
        OrNone(t.type, 0, LAST_THING_TYPE, 0);
        // A military aircraft's target: a thing slot or a disaster mark.
        if (t.type == THING_MILITARY_AIRCRAFT && (t.extra < FIRST_THING_SLOT || t.extra >= THING_SLOTS) &&
            t.extra < LABEL_TOXIC)
            t.extra = LABEL_FIRE;
        Clamp(t.heading, 0, 7);
        Clamp(t.row, 0, LAST_TILE);
        Clamp(t.col, 0, LAST_TILE);
        // Sub-tile offsets, or a train engine's next tile.
        Clamp(t.rowOffset, 0, LAST_TILE);
        Clamp(t.colOffset, 0, LAST_TILE);
    }
}

void ClampFacilities()
{
    for (int i = 0; i < FACILITY_SLOTS; ++i) {
        FacilityRecord& f = g_facilityTable[i];
        if (f.kind != 0 && f.kind < TILE_SPECIAL_FIRST)
            f.kind = 0;
        if (HasGrade(f.kind))
            Clamp(f.counter, 0, LAST_GRADE);
        if (f.kind == TILE_STADIUM) {
            Clamp(f.value[1], 0, LAST_SPORT);
            Clamp(f.value[2], 0, LABEL_SLOTS - 1); // the label of the club's name
        }
    }
}

void ClampNewspapers()
{
    if (g_newspapers) {
        for (int p = 0; p < NEWSPAPERS; ++p) {
            NewspaperRecord& n = g_newspapers[p];
            Clamp(n.name, 0, 5);
            Clamp(n.layout, 0, 2);
            Clamp(n.priceRow, 0, 2);
            Clamp(n.column, 0, 5);
            Clamp(n.weatherTitle, 0, 5);
        }
    }
    for (int s = 0; s < NEWS_QUEUE_SLOTS; ++s)
        OrNone(g_newsQueue[s].kind, 0, STORY_KINDS - 1, 0);
    Clamp(g_currentNewspaper, 0, NEWSPAPERS - 1);
}

// The budget lines: bases and rates within what each line can hold, so that
// base x rate and the ordinance amounts can be formed without overflow.
void ClampBudget()
{
    for (int b = 0; b < BUDGET_ROWS; ++b) {
        int64_t baseLo = 0, baseHi = COUNT_BASE_LIMIT, rateHi = LAST_FUNDING;
        switch (b) {
        case BUDGET_RES_TAX:
        case BUDGET_COMM_TAX:
        case BUDGET_IND_TAX:
            baseHi = TAX_BASE_LIMIT;
            rateHi = LAST_TAX_RATE;
            break;
        case BUDGET_ORDINANCES:
            baseLo = -ORDINANCE_BASE_LIMIT;
            baseHi = ORDINANCE_BASE_LIMIT;
            break;
        case BUDGET_BONDS:
            baseHi = MAX_BONDS;
            rateHi = BOND_LINE_RATE_LIMIT;
            break;
        default:
            break;
        }
        int32_t* v = g_budget->row[b].v;
        for (int m = 0; m < MONTHS_PER_YEAR; ++m) {
            Clamp(v[BUDGET_MONTH_BASE + m], baseLo, baseHi);
            Clamp(v[BUDGET_MONTH_RATE + m], 0, rateHi);
        }
        Clamp(v[BUDGET_BASE], baseLo, baseHi);
        Clamp(v[BUDGET_RATE], 0, rateHi);
    }
    for (int16_t& rate : g_bondRates)
        Clamp(rate, 0, LAST_BOND_RATE);
    for (int i = 0; i < INDUSTRIES; ++i)
        Clamp(g_industryTaxRates[i], 0, LAST_TAX_RATE);
}

// The census, the population and its age groups, and the industries' shares.
void ClampPeople()
{
    for (int k = 0; k < 8; ++k)
        Clamp(g_monthlyTotals[k], 0, CENSUS_UNITS_LIMIT);
    Clamp(g_population, 0, PEOPLE_LIMIT);
    Clamp(g_arcologyPopulation, 0, PEOPLE_LIMIT);
    Clamp(g_prevResidential, 0, PEOPLE_LIMIT);
    Clamp(g_cumulativePopulation, 0, INT32_MAX);
    for (int k = 0; k < AGE_GROUPS; ++k)
        Clamp(g_ageGroupPopulation[k], 0, PEOPLE_LIMIT);
    for (int i = 0; i < INDUSTRIES; ++i)
        Clamp(g_industryRatios[i], 0, CENSUS_UNITS_LIMIT);
    for (int k = 0; k < 8; ++k)
        Clamp(g_demand[k], -2000, 2000);
    Clamp(g_industryConcentration, 0, 16);
    Clamp(g_heavyIndustryLevel, -1, 2);
    Clamp(g_prisonsHaveRoom, 0, 1);
    Clamp(g_sewageTreated, 0, 1);
    Clamp(g_interestRate, 1, INT16_MAX);
}

// A disaster runs in disaster mode and only there: a city saved in disaster
// mode with nothing left to run would wait for ever, and one that holds a
// running disaster in city mode would never see it spread or end.
void MatchModeToDisaster()
{
    bool disaster = g_disasterActive != 0 || g_pendingDisaster != 0;
    if (g_gameMode == GAME_MODE_DISASTER && !disaster)
        g_gameMode = GAME_MODE_CITY;
    else if (g_gameMode == GAME_MODE_CITY && g_disasterActive)
        g_gameMode = GAME_MODE_DISASTER;
    else if (g_gameMode == GAME_MODE_TERRAIN)
        g_disasterActive = 0;
}

} // namespace

void ClampLoadedWorld()
{
    Clamp(g_tickCount, 0, LAST_LOADED_TICK_COUNT);
    ComputeCalendar();
    Clamp(g_cityFunds, -FUNDS_LIMIT, FUNDS_LIMIT);
    Clamp(g_gameMode, GAME_MODE_TERRAIN, GAME_MODE_DISASTER);
    Clamp(g_mapRotation, 0, 3);
    Clamp(g_difficulty, 1, 3);
    Clamp(g_bondCount, 0, MAX_BONDS);
    Clamp(g_milestoneLevel, 0, LAST_MILESTONE);
    Clamp(g_weatherKind, 0, LAST_WEATHER_KIND);
    OrNone(g_pendingDisaster, 0, LAST_DISASTER_KIND, 0);
    OrNone(g_disasterKind, 0, LAST_DISASTER_KIND, 0);
    MatchModeToDisaster();
    OrNone(g_disasterThingSlot, 0, THING_SLOTS - 1, -1);
    Clamp(g_disasterPos.row, 0, LAST_TILE);
    Clamp(g_disasterPos.col, 0, LAST_TILE);
    Clamp(g_cityCenterRow, 0, LAST_TILE);
    Clamp(g_cityCenterCol, 0, LAST_TILE);
    Clamp(g_loadedViewRow, 0, LAST_TILE);
    Clamp(g_loadedViewCol, 0, LAST_TILE);
    Clamp(g_loadedViewZoom, 0, 2);
    Clamp(g_seaLevel, 0, 31);
    ClampBudget();
    ClampPeople();
    ClampLayers();
    ClampThings();
    ClampFacilities();
    ClampNewspapers();
}
