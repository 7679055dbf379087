/*
 * Ties the slots of the MISC record to the simulation's variables in one table that saving and
 * loading both walk, so a value is read from the slot it was written to. Entries hold small
 * functions instead of addresses, so pointers such as g_budget and g_newspapers are followed at
 * the time of the save or load, not at program start. Interleaved records take several entries
 * with one step and neighbouring first slots, as the age groups do with 31, 32, 33 and step 3.
 * Changing a slot, step or width changes the file format.
 */
#include "files/misc_record.h"

#include "simulation/city_state.h"
#include "simulation/news.h"
#include "simulation/world.h"

namespace {

// A single global or one element of a global array.
#define MISC_ONE(slot, width, var) {slot, 1, 1, width, [](int) -> void* { return &(var); }, MISC_PLAIN}
// count values of an array (or a block behind a pointer), one slot each.
#define MISC_ARRAY(slot, count, width, var) \
    {slot, count, 1, width, [](int i) -> void* { return &(var)[i]; }, MISC_PLAIN}
// Field of interleaved records: value i of the field every step slots.
#define MISC_FIELD(slot, count, step, width, expr, hook) \
    {slot, count, step, width, []([[maybe_unused]] int i) -> void* { return expr; }, hook}

// A budget row in the file: current base, current rate, year-to-date, then
// the 12 months as pairs of base and rate; the estimate is not stored.
void* BudgetSlot(int i)
{
    // A row takes 27 slots, 3 current values and 12 pairs, so the quotient picks the row and the
    // remainder the place in it. Value 30 is row 1, place 3: the base of that row's first month,
    // in slot 509.
    int32_t* row = g_budget->row[i / 27].v;
    int k = i % 27;
    // The first three places are copied straight through, which relies on the base, the rate and
    // the year-to-date value lying side by side in memory from BUDGET_BASE on.
    if (k < 3)
        return &row[BUDGET_BASE + k];
    // The file alternates base and rate while memory keeps the 12 bases and the 12 rates in
    // separate runs. Place 7 gives month index 2 with remainder 0, its base; place 8 gives the
    // same month with remainder 1, its rate.
    int m = (k - 3) / 2;
    return &row[(k - 3) % 2 == 0 ? BUDGET_MONTH_BASE + m : BUDGET_MONTH_RATE + m];
}

// Treats the newspaper table as plain bytes and gives each byte a slot of its own, so the order of
// the members in NewspaperRecord is also their order in the file, and moving one would change the
// meaning of saved slots. With five bytes a record, byte 7 is the third byte of the second
// newspaper, in slot 923. Without a table the null result makes the writer store 0 and the reader
// skip the slot.
void* NewspaperByte(int i)
{
    return g_newspapers ? reinterpret_cast<uint8_t*>(g_newspapers) + i : nullptr;
}

// Gives the table entries a typed record whose members they can take the address of. A story spans
// six slots, so the story at index 2 has its kind in slot 958 and its priority in 959.
StoryRecord* Story(int i)
{
    return &g_newsQueue[i];
}

} // namespace

// Every slot 1-1043, in slot order (slot 0 is the file version).
const MiscField g_miscFields[] = {
    MISC_ONE(1, MISC_I16, g_gameMode),
    MISC_ONE(2, MISC_I16, g_mapRotation),
    MISC_ONE(3, MISC_I16, g_startYear),
    MISC_ONE(4, MISC_I32, g_tickCount),
    MISC_ONE(5, MISC_I32, g_cityFunds),
    MISC_ONE(6, MISC_I32, g_bondCount),
    MISC_ONE(7, MISC_I16, g_difficulty),
    MISC_ONE(8, MISC_I16, g_milestoneLevel),
    MISC_ONE(9, MISC_I32, g_cityValue),
    MISC_ONE(10, MISC_I32, g_landValueTotal),
    MISC_ONE(11, MISC_U32, g_crimeTotal),
    MISC_ONE(12, MISC_U32, g_trafficTotal),
    MISC_ONE(13, MISC_I32, g_pollutionTotal),
    MISC_ARRAY(14, 2, MISC_I32, g_miscReserved),
    MISC_ONE(16, MISC_I32, g_cumulativePopulation),
    MISC_ONE(17, MISC_I32, g_workForcePercent),
    MISC_ONE(18, MISC_U32, g_lifeExpectancy),
    MISC_ONE(19, MISC_U32, g_educationQuotient),
    MISC_ONE(20, MISC_U32, g_nationalPopulation),
    MISC_ONE(21, MISC_U32, g_nationalGnp),
    MISC_ONE(22, MISC_I16, g_interestRate),
    MISC_ONE(23, MISC_I16, g_economyState),
    MISC_ONE(24, MISC_U8, g_temperature),
    MISC_ONE(25, MISC_U8, g_windSpeed),
    MISC_ONE(26, MISC_U8, g_rainfall),
    MISC_ONE(27, MISC_U8, g_weatherKind),
    MISC_ONE(28, MISC_I16, g_pendingDisaster),
    MISC_FIELD(29, 1, 1, MISC_I32, &g_prevResidential, MISC_PREV_RESIDENTIAL),
    MISC_FIELD(30, 1, 1, MISC_I32, &g_toolAvailable[TOOL_BUILDINGS], MISC_REWARD_WORD),
    // 20 age groups: population, education, health.
    MISC_FIELD(31, AGE_GROUPS, 3, MISC_U32, &g_ageGroupPopulation[i], MISC_PLAIN),
    MISC_FIELD(32, AGE_GROUPS, 3, MISC_U32, &g_ageGroupEducation[i], MISC_PLAIN),
    MISC_FIELD(33, AGE_GROUPS, 3, MISC_U32, &g_ageGroupHealth[i], MISC_PLAIN),
    // 11 industries: demand, tax rate, share.
    MISC_FIELD(91, INDUSTRIES, 3, MISC_I16, &g_industryDemand[i], MISC_PLAIN),
    MISC_FIELD(92, INDUSTRIES, 3, MISC_I16, &g_industryTaxRates[i], MISC_PLAIN),
    MISC_FIELD(93, INDUSTRIES, 3, MISC_I32, &g_industryRatios[i], MISC_PLAIN),
    MISC_ARRAY(124, 256, MISC_I16, g_buildingCounts),
    MISC_ARRAY(380, 8, MISC_I32, g_monthlyTotals),
    MISC_ARRAY(388, MAX_BONDS, MISC_I16, g_bondRates),
    // 4 neighbours: name id, population, economic value, fourth value.
    MISC_FIELD(438, 4, 4, MISC_I16, &g_neighbourNameIds[i], MISC_NEIGHBOUR_NAME),
    MISC_FIELD(439, 4, 4, MISC_I32, &g_neighbourPopulation[i], MISC_PLAIN),
    MISC_FIELD(440, 4, 4, MISC_I32, &g_neighbourGnp[i], MISC_PLAIN),
    MISC_FIELD(441, 4, 4, MISC_I32, &g_neighbourSpare[i], MISC_PLAIN),
    MISC_ARRAY(454, 8, MISC_I16, g_demand),
    MISC_ARRAY(462, INVENTIONS, MISC_I16, g_inventionYears),
    MISC_FIELD(479, BUDGET_ROWS * 27, 1, MISC_I32, BudgetSlot(i), MISC_PLAIN),
    MISC_ONE(911, MISC_I32, g_yearEndPending),
    MISC_ONE(912, MISC_I16, g_seaLevel),
    MISC_ONE(913, MISC_I32, g_terrainCoast),
    MISC_ONE(914, MISC_I32, g_terrainRiver),
    MISC_ONE(915, MISC_U8, g_militaryStatus),
    MISC_FIELD(916, NEWSPAPERS * 5, 1, MISC_U8, NewspaperByte(i), MISC_PLAIN),
    // 9 queued stories: kind, priority, parameter, three choices.
    MISC_FIELD(946, NEWS_QUEUE_SLOTS, 6, MISC_I16, &Story(i)->kind, MISC_PLAIN),
    MISC_FIELD(947, NEWS_QUEUE_SLOTS, 6, MISC_I16, &Story(i)->priority, MISC_PLAIN),
    MISC_FIELD(948, NEWS_QUEUE_SLOTS, 6, MISC_U8, &Story(i)->parameter, MISC_PLAIN),
    MISC_FIELD(949, NEWS_QUEUE_SLOTS, 6, MISC_U8, &Story(i)->choices[0], MISC_PLAIN),
    MISC_FIELD(950, NEWS_QUEUE_SLOTS, 6, MISC_U8, &Story(i)->choices[1], MISC_PLAIN),
    MISC_FIELD(951, NEWS_QUEUE_SLOTS, 6, MISC_U8, &Story(i)->choices[2], MISC_PLAIN),
    MISC_ONE(1000, MISC_I32, g_ordinanceFlags),
    MISC_ONE(1001, MISC_I32, g_unemploymentPercent),
    MISC_ARRAY(1002, 16, MISC_I16, g_militaryCounts),
    MISC_ONE(1018, MISC_I16, g_subwayTileCount),
    MISC_FIELD(1019, 1, 1, MISC_I16, nullptr, MISC_SPEED),
    MISC_ONE(1020, MISC_I32, g_autoBudget),
    MISC_ONE(1021, MISC_I32, g_autoGoto),
    MISC_FIELD(1022, 1, 1, MISC_I32, nullptr, MISC_SOUND),
    MISC_FIELD(1023, 1, 1, MISC_I32, nullptr, MISC_MUSIC),
    MISC_ONE(1024, MISC_I32, g_noDisasters),
    MISC_ONE(1025, MISC_I32, g_newsSubscription),
    MISC_ONE(1026, MISC_I32, g_newsExtra),
    MISC_ONE(1027, MISC_I16, g_currentNewspaper),
    MISC_FIELD(1028, 1, 1, MISC_I16, nullptr, MISC_VIEW_CENTRE),
    MISC_FIELD(1029, 1, 1, MISC_I16, &g_loadedViewZoom, MISC_VIEW_ZOOM),
    MISC_ONE(1030, MISC_I16, g_cityCenterRow),
    MISC_ONE(1031, MISC_I16, g_cityCenterCol),
    MISC_ONE(1032, MISC_I32, g_arcologyPopulation),
    MISC_ONE(1033, MISC_I16, g_miscReservedShort),
    MISC_ONE(1034, MISC_I16, g_stadiumTeamMask),
    MISC_ONE(1035, MISC_I32, g_population),
    MISC_ONE(1036, MISC_I16, g_industryConcentration),
    MISC_ONE(1037, MISC_I16, g_heavyIndustryLevel),
    MISC_ONE(1038, MISC_U16, g_arrestTotal),
    MISC_ONE(1039, MISC_I16, g_prisonsHaveRoom),
    MISC_ONE(1040, MISC_I16, g_disasterThingSlot),
    MISC_ONE(1041, MISC_I16, g_disasterKind),
    MISC_ONE(1042, MISC_I32, g_disasterActive),
    MISC_ONE(1043, MISC_I16, g_sewageTreated),
};
// Has to be computed here, where the array's size is known; the header declares the array without
// one. A new entry is therefore picked up by FillMiscRecord and ApplyMiscRecord without further
// change, but its slots must not overlap those of another entry, and its last one, slot + (count -
// 1) x step, must stay below MISC_SLOTS.
const int g_miscFieldCount = sizeof(g_miscFields) / sizeof(g_miscFields[0]);
