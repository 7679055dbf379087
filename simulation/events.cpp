/*
 * Chooses the monthly status hint, may request a random disaster, and polls the citizens for the
 * mayor's approval. PickMonthlyEvents turns the hint code into a text and, for ordinary hints, a
 * news story, then lets PickRandomDisaster run unless disasters are switched off. A disaster is
 * not started here: its kind goes into g_pendingDisaster and, for kinds that need a place, its
 * tile into g_disasterPos. The poll is a separate path, entered through UpdateMayorsHouse or
 * directly, and its results stay in globals. Both paths draw from Rand, so adding or moving a draw
 * changes the later ones.
 */
#include "simulation/events.h"

#include "platform/core/strings.h"
#include "simulation/city_state.h"
#include "simulation/disasters.h"
#include "simulation/graph_history.h"
#include "simulation/host.h"
#include "simulation/news.h"
#include "simulation/passes.h"
#include "simulation/random.h"
#include "simulation/world.h"

std::u16string g_statusHint;
// Used twice, by difficulty 1 to 3: as the number of months without random disasters and as the
// odds afterwards. At difficulty 1 nothing comes before month 100, then the general draw succeeds
// about once in 100 months.
const int16_t g_disasterMonthGate[3] = {100, 60, 30};
int16_t g_pollRanking[POLL_PROBLEMS];
int16_t g_pollCounts[POLL_PROBLEMS];
int16_t g_mayorApproval;

namespace {

constexpr int STR_FIRST_HINT = 265;
constexpr int STR_FIRST_WEATHER_WARNING = 281; constexpr int HINT_NONE = -1;
constexpr int MSG_PARADE = 284;
constexpr int PICTURE_PARADE = 407;
constexpr int SOUND_PARADE = 513;

int32_t Count(int id)
{
    return g_buildingCounts[id];
}

int32_t TaxBase(int row)
{
    return g_budget->row[row].v[BUDGET_BASE];
}

// The samples of one series lie side by side, and this reads the first of them.
int32_t Newest(int series)
{
    return g_graphHistory[series * GRAPH_SAMPLES];
}

int RandomPlace()
{
    return Rand() % 126 + 1;
}

bool RiotersPossible()
{
    return g_unemploymentPercent >= 10 && g_temperature >= 170;
}

bool FloodPossible()
{
    return (g_terrainRiver || g_terrainCoast) && g_weatherKind >= 3;
}

// Looks for a heavily polluted cell for a toxic spill; false when none.
bool FindToxicSpillPlace(int* row, int* col)
{
    int best = -1;
    for (int r = 0; r < MAP_SIZE_64; ++r) {
        for (int c = 0; c < MAP_SIZE_64; ++c) {
            int p = g_pollutionMap[r][c];
            // A cell must beat the best so far and also win a draw, so the result is not always
            // the worst cell, and there may be none although some cells reach 150. A pollution
            // cell spans two tiles each way, hence the doubled indices.
            if (p >= 150 && p > best && Random(10) == 0) {
                best = p;
                *row = 2 * r - 5 + Random(10);
                *col = 2 * c - 5 + Random(10);
            }
        }
    }
    // The random offset can carry a place near the border off the map, so that is tested last. The
    // outputs may have been changed even when this returns false.
    return best >= 0 && OnMap(*row, *col);
}

void RequestDisaster(int kind, int row, int col)
{
    g_pendingDisaster = static_cast<int16_t>(kind);
    g_disasterPos.row = row;
    g_disasterPos.col = col;
}

void PickRandomDisaster()
{
    int difficulty = g_difficulty < 1 ? 1 : g_difficulty > 3 ? 3 : g_difficulty;
    int gate = g_disasterMonthGate[difficulty - 1];
    if (g_tickCount / DAYS_PER_MONTH < gate)
        return;
    int f = Rand() % gate;
    // Hurricane and tornado weather raise the odds: 15 of 100 at the lowest difficulty, 15 of 30
    // at the highest. The same draw f decides the general case below, which needs exactly 0.
    if (g_weatherKind == 10 && g_terrainCoast && f < 15) {
        g_pendingDisaster = DISASTER_HURRICANE;
        return;
    }
    if (g_weatherKind == 11 && f < 15) {
        // The row is drawn in its own statement because C++ leaves the evaluation order of
        // arguments open; two draws inside one call could swap row and column.
        int row = RandomPlace();
        RequestDisaster(DISASTER_TORNADO, row, RandomPlace());
        return;
    }
    if (f != 0)
        return;

    uint32_t population = static_cast<uint32_t>(g_population);
    // A kind whose conditions fail is not drawn again, so the month then passes without a
    // disaster.
    int d = Rand() % 19;
    switch (d) {
    case DISASTER_FIRE:
        // The bar lies between 127 and 254: below 127 degrees of the game's scale no fire starts,
        // at 190 about half the draws allow one, and from 254 on all do.
        if ((Rand() & 127) + 127 <= g_temperature) {
            int row = RandomPlace();
            RequestDisaster(d, row, RandomPlace());
        }
        break;
    case DISASTER_FLOOD:
        if (FloodPossible()) {
            int row = RandomPlace();
            RequestDisaster(d, row, RandomPlace());
        }
        break;
    case DISASTER_MASS_RIOTS:
        // Mass riots need 30000 people on top of the rioters' conditions. After the fallthrough d
        // is unchanged, so the request still names mass riots.
        if (population < 30000)
            break;
        [[fallthrough]];
    case DISASTER_RIOTERS:
        if (RiotersPossible()) {
            int row = g_cityCenterRow + (Rand() % 32 - 16);
            RequestDisaster(d, row, g_cityCenterCol + (Rand() % 32 - 16));
        }
        break;
    case DISASTER_TOXIC_SPILL: {
        int row = 0, col = 0;
        if (FindToxicSpillPlace(&row, &col))
            RequestDisaster(d, row, col);
        break;
    }
    case DISASTER_EARTHQUAKE: {
        int row = RandomPlace();
        RequestDisaster(d, row, RandomPlace());
        break;
    }
    case DISASTER_TORNADO:
        if (g_weatherKind >= 8) {
            int row = RandomPlace();
            RequestDisaster(d, row, RandomPlace());
        }
        break;
    case DISASTER_MONSTER:
        if (population >= 45000) {
            // The mask and the shift place it 15 tiles before to 16 tiles after the city centre on
            // each axis.
            int row = g_cityCenterRow + ((Rand() & 31) - 15);
            RequestDisaster(d, row, g_cityCenterCol + ((Rand() & 31) - 15));
        }
        break;
    case DISASTER_MELTDOWN:
        // Meltdown, microwave and hurricane set only the kind and leave g_disasterPos as it was.
        if (Count(TILE_NUCLEAR_POWER) > 0)
            g_pendingDisaster = static_cast<int16_t>(d);
        break;
    case DISASTER_MICROWAVE:
        if (Count(TILE_MICROWAVE_POWER) > 0)
            g_pendingDisaster = static_cast<int16_t>(d);
        break;
    case DISASTER_MAJOR_FLOOD:
        if (g_weatherKind >= 9 && FloodPossible()) {
            int row = RandomPlace();
            RequestDisaster(d, row, RandomPlace());
        }
        break;
    case DISASTER_TOXIC_AREA:
        if (TaxBase(BUDGET_IND_TAX) >= 10000) {
            int row = g_cityCenterRow + ((Rand() & 31) - 15);
            RequestDisaster(d, row, g_cityCenterCol + ((Rand() & 31) - 15));
        }
        break;
    case DISASTER_HURRICANE:
        if (g_weatherKind >= 8 && g_terrainCoast)
            g_pendingDisaster = static_cast<int16_t>(d);
        break;
    case DISASTER_AIR_CRASH:
        if (Count(TILE_RUNWAY_1) > 0) {
            int row = RandomPlace();
            RequestDisaster(d, row, RandomPlace());
        }
        break;
    default: // 0, 5, 11, 12 and 17 pick nothing
        break;
    }
}

} // namespace

// Returns the first hint that applies, so the order of the tests is their priority. Codes from 0
// up are hints, -1 is none, and weather kinds 9 to 11 become -11 to -13, clear of both. The
// population steps at 1000, 3000 and 8000 keep later hints from small cities.
int ChooseStatusHint()
{
    if (g_weatherKind >= 9 && g_weatherKind <= 11)
        return -2 - g_weatherKind;
    uint32_t population = static_cast<uint32_t>(g_population);
    if (g_powerPercent > 98)
        return 0;
    if (static_cast<uint32_t>(TaxBase(BUDGET_ROADS) + Count(TILE_RAIL_DEPOT) + Count(TILE_SUBWAY_STATION)) <=
        population / 100)
        return 1;
    if (population < 1000)
        return HINT_NONE;
    // Tiles are divided by building size to get whole buildings, and equality still gives the
    // hint: at 45000 people the right side is 2, so three stations are needed to silence it.
    if (static_cast<uint32_t>(Count(TILE_POLICE) / 9 + Count(TILE_PRISON) / 16) <= population / 20000)
        return 2;
    if (static_cast<uint32_t>(Count(TILE_FIRE_STATION) / 9) <= population / 20000)
        return 3;
    if (g_waterPercent > 98)
        return 4;
    if (population < 3000)
        return HINT_NONE;
    if (static_cast<uint32_t>(Count(TILE_HOSPITAL) / 9) <= population / 25000)
        return 5;
    if (static_cast<uint32_t>(Count(TILE_SCHOOL) / 9) <= population / 20000)
        return 6;
    if (population < 8000)
        return HINT_NONE;
    int32_t arcology = g_arcologyPopulation;
    // Arcology residents are taken off the tax base before it sets the need. In the commercial
    // test below, a base of 9000 with 12000 arcology residents gives (9000 - 1000) / 2000 = 4
    // runway tiles and road connections wanted.
    if (Count(TILE_CRANE) + g_railConnections < (TaxBase(BUDGET_IND_TAX) - arcology / 12) / 10000)
        return g_terrainCoast || g_terrainRiver ? 7 : 13;
    if (Count(TILE_RUNWAY_1) + Count(TILE_RUNWAY_2) + g_roadConnections <
        (TaxBase(BUDGET_COMM_TAX) - arcology / 12) / 2000)
        return (g_toolAvailable[TOOL_PORT] & 2) ? 8 : 14;
    if (Count(TILE_BIG_PARK) / 3 + Count(TILE_MARINA) + Count(TILE_ZOO) + Count(TILE_STADIUM) <
        (TaxBase(BUDGET_RES_TAX) - 2 * arcology / 12) / 1000)
        return 9 + (Rand() & 3);
    return HINT_NONE;
}

void PickMonthlyEvents()
{
    int hint = ChooseStatusHint();
    if (hint <= -2) {
        // Undoes the coding of ChooseStatusHint: -11 gives kind 9 and so the first warning string.
        int weather = -2 - hint;
        g_statusHint = LoadString(STR_FIRST_WEATHER_WARNING + weather - 9);
    } else if (hint >= 0) {
        g_statusHint = LoadString(STR_FIRST_HINT + hint);
        PostNewsStory(STORY_FIRST_HINT + hint, 0);
    } else {
        g_statusHint.clear();
    }
    Host().UpdateMessageBar();

    if (!g_noDisasters)
        PickRandomDisaster();
}

void TakeOpinionPoll()
{
    // Education and health weigh only by their shortfall, below 100 and 70: a quotient of 85 adds
    // 15, one of 120 adds nothing.
    int32_t education = g_educationQuotient > 100 ? 0 : 100 - static_cast<int32_t>(g_educationQuotient);
    int32_t health = g_lifeExpectancy > 70 ? 0 : 70 - static_cast<int32_t>(g_lifeExpectancy);
    int32_t weights[POLL_PROBLEMS] = {
        Newest(4), Newest(5), Newest(7), 3 * g_budget->row[BUDGET_RES_TAX].v[BUDGET_RATE], g_unemploymentPercent,
        education, health,
    };
    int32_t content = Newest(6) + 50;
    int64_t total = content;
    for (int32_t w : weights)
        total += w;

    int16_t counts[POLL_PROBLEMS] = {};
    for (int i = 0; i < POLL_PROBLEMS; ++i) {
        g_pollRanking[i] = static_cast<int16_t>(i);
        g_pollCounts[i] = 0;
    }
    // The ranking and counts are already reset here, but the approval keeps its last value.
    if (total <= 0 || g_population < 100)
        return;

    int16_t oldApproval = g_mayorApproval;
    g_mayorApproval = 0;
    for (int draw = 0; draw < 100; ++draw) {
        // Each of the 100 draws lands on one problem in proportion to its weight, or past them all
        // on the content share, which counts as approval. Counts and approval thus add up to 100:
        // with content 90 of a total of 150, approval is about 60.
        int64_t r = Rand() % total;
        int i = 0;
        for (; i < POLL_PROBLEMS; ++i) {
            if (r < weights[i])
                break;
            r -= weights[i];
        }
        if (i < POLL_PROBLEMS)
            counts[i]++;
        else
            g_mayorApproval++;
    }

    // Stable sort of the problems by their counts, highest first.
    for (int a = 1; a < POLL_PROBLEMS; ++a) {
        int16_t problem = g_pollRanking[a];
        int b = a - 1;
        // The strict comparison leaves ties in problem order: counts of 5, 9 and 9 for the first
        // three problems rank them 1, 2, 0.
        while (b >= 0 && counts[g_pollRanking[b]] < counts[problem]) {
            g_pollRanking[b + 1] = g_pollRanking[b];
            --b;
        }
        g_pollRanking[b + 1] = problem;
    }
    for (int k = 0; k < POLL_PROBLEMS; ++k)
        g_pollCounts[k] = counts[g_pollRanking[k]];

    // The parade comes only on crossing 80 from below; staying above it brings no second one.
    if (oldApproval < 80 && g_mayorApproval >= 80) {
        Host().PlaySoundEffect(SOUND_PARADE);
        Host().ShowPictureMessage(PICTURE_PARADE, MSG_PARADE);
    }
}

void UpdateMayorsHouse()
{
    // The poll runs first so that the records below get this round's approval; it runs even when
    // no such house stands.
    TakeOpinionPoll();
    for (int i = 1; i < FACILITY_SLOTS; ++i) {
        FacilityRecord& f = g_facilityTable[i];
        if (f.kind != TILE_MAYORS_HOUSE)
            continue;
        f.value[1] = g_mayorApproval;
        // While value[2] lasts, each call moves one from it to counter: a value of 3 adds 3 over
        // three calls and then stops.
        if (f.value[2] != 0) {
            f.value[2]--;
            f.counter++;
        }
    }
}
