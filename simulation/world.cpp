/*
 * Owns the global data of one city and the setters that keep its tile counts in step with the map.
 * AllocateWorld takes zeroed blocks through Allocate, which records each one so that FreeWorld can
 * release them together. Each map layer is a table of row pointers into a single block, read
 * directly as layer[row][col] once AllocateWorld has succeeded. Writes to building ids and
 * underground pieces belong in SetTileBuilding and SetTileUnderground, since a direct write would
 * leave the counts behind.
 */
#include "simulation/world.h"

#include "simulation/host.h"

#include <cstdlib>
#include <cstring>

// Indexed by id - 112, so the order and number of entries must follow the tile ids; BuildingSize
// does the subtraction.
const int16_t g_buildingSizes[144] = {
    // 112-139: small zone buildings
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    // 140-173: 2 x 2 zone buildings
    2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2,
    // 174-197: 3 x 3 zone buildings
    3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3,
    // 198-200: hydro and wind power
    1, 1, 1,
    // 201-207: gas, oil, nuclear, solar, microwave, fusion, coal power
    4, 4, 4, 4, 4, 4, 4,
    // 208-214: City Hall, hospital, police, fire, museum, big park, school
    3, 3, 3, 3, 3, 3, 3,
    // 215-218: stadium, prison, college, zoo
    4, 4, 4, 4,
    // 219-234: statue ... radar
    1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
    // 235-247: water tower ... church
    2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2, 2,
    // 248-250: marina, missile silo, desalinization
    3, 3, 3,
    // 251-255: arcologies and the dome
    4, 4, 4, 4, 4,
};

// Each row is the one above it shifted left by one place: the first corner carries 0x10 at
// rotation 0 and 0x20 at rotation 1.
const int16_t g_footprintCornerBits[4][4] = {
    {0x10, 0x20, 0x40, 0x80},
    {0x20, 0x40, 0x80, 0x10},
    {0x40, 0x80, 0x10, 0x20},
    {0x80, 0x10, 0x20, 0x40},
};

uint16_t* g_altitudeLayer[MAP_SIZE];
uint8_t* g_buildingLayer[MAP_SIZE];
uint8_t* g_zoneLayer[MAP_SIZE];
uint8_t* g_terrainLayer[MAP_SIZE];
uint8_t* g_undergroundLayer[MAP_SIZE];
uint8_t* g_labelLayer[MAP_SIZE];
uint8_t* g_tileFlagLayer[MAP_SIZE];
uint16_t* g_scratchLayer[MAP_SIZE];

uint8_t* g_trafficMap[MAP_SIZE_64];
uint8_t* g_pollutionMap[MAP_SIZE_64];
uint8_t* g_landValueMap[MAP_SIZE_64];
uint8_t* g_crimeMap[MAP_SIZE_64];
uint8_t* g_policeMap[MAP_SIZE_32];
uint8_t* g_fireMap[MAP_SIZE_32];
uint8_t* g_densityMap[MAP_SIZE_32];
uint8_t* g_growthMap[MAP_SIZE_32];

ThingRecord* g_thingTable;
FacilityRecord* g_facilityTable;
LabelRecord* g_labelTable;
char16_t g_neighbourNames[4][NEIGHBOUR_NAME_CHARS];
BudgetRecord* g_budget;
ScenarioRecord g_scenario;

int32_t* g_graphHistory;
int32_t* g_graphMaxima;

int32_t* g_monthlyTotals;
int32_t* g_zoneTotals;
int16_t* g_neighbourNameIds;
int32_t* g_neighbourPopulation;
int32_t* g_neighbourGnp;
int32_t* g_neighbourSpare;
uint32_t* g_ageGroupPopulation;
uint32_t* g_ageGroupEducation;
uint32_t* g_ageGroupHealth;
int32_t* g_industryRatios;
int16_t* g_industryTaxRates;
int16_t* g_industryDemand;
int16_t* g_buildingCounts;
int16_t* g_militaryCounts;
int16_t g_subwayTileCount;

namespace {

// Every block the world owns, so FreeWorld can give them back.
constexpr int MAX_BLOCKS = 64;
// One AllocateWorld records 36 blocks, and each separate AllocateGraphHistory adds two. Raise
// MAX_BLOCKS before the total can pass it, as only recorded blocks are released by FreeWorld.
void* g_blocks[MAX_BLOCKS];
int g_blockCount = 0;
// Countdown of the test hook: set to 3, the third Allocate call returns null and leaves it at 0,
// so later calls work normally.
int g_failAfter = 0;
bool g_allocated = false;

void* Allocate(size_t bytes)
{
    if (g_failAfter > 0 && --g_failAfter == 0)
        return nullptr;
    void* p = std::calloc(1, bytes);
    if (p && g_blockCount < MAX_BLOCKS)
        g_blocks[g_blockCount++] = p;
    return p;
}

// Gets all rows from one block, which lets ZeroRows clear the layer in one go. With N = 128 and
// width 128, row 2 starts 256 elements in. On failure the row pointers keep their old values.
template <typename T, size_t N>
bool AllocateRows(T* (&rows)[N], int width)
{
    T* block = static_cast<T*>(Allocate(sizeof(T) * N * width));
    if (!block)
        return false;
    for (size_t r = 0; r < N; ++r)
        rows[r] = block + r * width;
    return true;
}

template <typename T>
bool AllocateArray(T*& out, size_t count)
{
    out = static_cast<T*>(Allocate(sizeof(T) * count));
    return out != nullptr;
}

template <typename T, size_t N>
void ZeroRows(T* (&rows)[N], int width)
{
    // Relies on rows[0] being the start of the whole block, as AllocateRows leaves it.
    std::memset(rows[0], 0, sizeof(T) * N * width);
}

// Returns false so that AllocateWorld can report the failure and leave in one statement.
bool AllocationFailed()
{
    ShowMessageById(61); // "Error allocating memory"
    return false;
}

// Military count slots by tile id; every other id is slot 0.
struct MilitarySlotRow {
    uint8_t id;
    uint8_t slot;
};
constexpr MilitarySlotRow kMilitarySlots[] = {
    {221, 1}, {222, 2}, {239, 3}, {242, 4}, {234, 5}, {227, 6}, {228, 7}, {229, 8},
    {241, 9}, {224, 10}, {226, 11}, {231, 12}, {232, 13}, {246, 14}, {249, 15},
};

} // namespace

int BuildingSize(int id)
{
    if (id < TILE_ZONE_BUILDING_FIRST || id > 255)
        return 1;
    // The test above limits the index to 0-143, the exact range of the table.
    return g_buildingSizes[id - TILE_ZONE_BUILDING_FIRST];
}

// Slot 0 collects every id outside the table, so in g_militaryCounts it mixes clear land, roads
// and all else without a slot of its own.
int MilitarySlot(int id)
{
    for (const MilitarySlotRow& row : kMilitarySlots)
        if (row.id == id)
            return row.slot;
    return 0;
}

// The gap at 33 is deliberate in the counts: that value never adds to g_subwayTileCount.
bool IsSubwayPiece(uint8_t underground)
{
    return (underground >= 1 && underground <= 15) || underground == 31 || underground == 32 ||
           underground == 34 || underground == 35;
}

void SetTileBuilding(int16_t row, int16_t col, uint8_t id)
{
    if (!OnMap(row, col))
        return;
    // The old id must be read before the layer is overwritten, because its count goes down as the
    // new one goes up. Planting id 6 on clear land takes one from count 0 and adds one to count 6;
    // writing the same id again changes nothing.
    uint8_t old = g_buildingLayer[row][col];
    // The zone at the time of the call picks the set of counts, so the zone byte must already be
    // right.
    if ((g_zoneLayer[row][col] & ZONE_CODE_MASK) == ZONE_MILITARY) {
        g_militaryCounts[MilitarySlot(old)]--;
        g_militaryCounts[MilitarySlot(id)]++;
    } else {
        g_buildingCounts[old]--;
        g_buildingCounts[id]++;
    }
    g_buildingLayer[row][col] = id;
}

void SetTileUnderground(int16_t row, int16_t col, uint8_t id)
{
    if (!OnMap(row, col))
        return;
    if ((g_zoneLayer[row][col] & ZONE_CODE_MASK) != ZONE_MILITARY) {
        // Old and new piece are tested separately, so swapping one subway piece for another nets
        // zero, and laying a non-subway piece over one takes off 1.
        if (IsSubwayPiece(g_undergroundLayer[row][col]))
            g_subwayTileCount--;
        if (IsSubwayPiece(id))
            g_subwayTileCount++;
    }
    g_undergroundLayer[row][col] = id;
}

// Returns the matching bits themselves, not 0 or 1; with several bits in the mask the result is
// non-zero if any of them is set. Off the map it is 0.
uint8_t TestTileFlags(int16_t row, int16_t col, uint8_t mask)
{
    if (!OnMap(row, col))
        return 0;
    return g_tileFlagLayer[row][col] & mask;
}

void SetTileFlags(int16_t row, int16_t col, uint8_t bits)
{
    if (OnMap(row, col))
        g_tileFlagLayer[row][col] |= bits;
}

void ClearTileFlags(int16_t row, int16_t col, uint8_t bits)
{
    if (OnMap(row, col))
        g_tileFlagLayer[row][col] &= static_cast<uint8_t>(~bits);
}

namespace {

// Replaces one field of a tile's altitude word, keeping the others.
void SetAltitudeField(int16_t row, int16_t col, uint16_t mask, int shift, int value)
{
    if (!OnMap(row, col))
        return;
    uint16_t& word = g_altitudeLayer[row][col];
    // Masking after the shift keeps a large value out of the neighbouring fields, but its high
    // bits are lost. Water level 5 on the word 66 (land 2, water 2) gives 2 + 160 = 162, while
    // level 33 would be stored as 1.
    word = static_cast<uint16_t>((word & ~mask) | ((value << shift) & mask));
}

} // namespace

void SetTileAltitude(int16_t row, int16_t col, int altitude)
{
    SetAltitudeField(row, col, ALTITUDE_LAND_MASK, 0, altitude);
}

void SetTileWaterLevel(int16_t row, int16_t col, int level)
{
    SetAltitudeField(row, col, ALTITUDE_WATER_MASK, ALTITUDE_WATER_SHIFT, level);
}

void SetTileDepth(int16_t row, int16_t col, int depth)
{
    SetAltitudeField(row, col, ALTITUDE_DEPTH_MASK, ALTITUDE_DEPTH_SHIFT, depth);
}

// Changes the low four bits and keeps the corner bits: 0x17 set to zone 2 becomes 0x12. No counts
// move, so a tile taken into or out of a military zone stays counted where it was until the caller
// corrects it.
void SetTileZone(int16_t row, int16_t col, uint8_t zone)
{
    if (!OnMap(row, col))
        return;
    uint8_t& byte = g_zoneLayer[row][col];
    byte = static_cast<uint8_t>((byte & ZONE_CORNER_MASK) | (zone & ZONE_CODE_MASK));
}

// The counterpart of SetTileZone: replaces all four corner bits at once and keeps the zone code.
void SetTileCorners(int16_t row, int16_t col, uint8_t bits)
{
    if (!OnMap(row, col))
        return;
    uint8_t& byte = g_zoneLayer[row][col];
    byte = static_cast<uint8_t>((byte & ZONE_CODE_MASK) | (bits & ZONE_CORNER_MASK));
}

void CountBuildings()
{
    // The size is spelled out because g_buildingCounts is a pointer, whose sizeof would not cover
    // the 256 entries. The military and subway counts are not rebuilt here.
    std::memset(g_buildingCounts, 0, sizeof(int16_t) * 256);
    for (int r = 0; r < MAP_SIZE; ++r)
        for (int c = 0; c < MAP_SIZE; ++c)
            if ((g_zoneLayer[r][c] & ZONE_CODE_MASK) != ZONE_MILITARY)
                g_buildingCounts[g_buildingLayer[r][c]]++;
}

// Both blocks must be there before either global changes, so a failure leaves the previous history
// in use. It returns false without a message.
bool AllocateGraphHistory()
{
    int32_t* history = static_cast<int32_t*>(Allocate(sizeof(int32_t) * GRAPH_SERIES * GRAPH_SAMPLES));
    if (!history)
        return false;
    int32_t* maxima = static_cast<int32_t*>(Allocate(sizeof(int32_t) * GRAPH_SERIES));
    if (!maxima) {
        // Give the first block back; it is the newest one recorded.
        for (int i = g_blockCount - 1; i >= 0; --i) {
            if (g_blocks[i] == history) {
                // The last entry fills the gap, as the order of the records does not matter. The
                // block has to leave the list before it is freed, or FreeWorld would free it a
                // second time.
                g_blocks[i] = g_blocks[--g_blockCount];
                break;
            }
        }
        std::free(history);
        return false;
    }
    g_graphHistory = history;
    g_graphMaxima = maxima;
    std::memset(g_graphHistory, 0, sizeof(int32_t) * GRAPH_SERIES * GRAPH_SAMPLES);
    // Every scale maximum starts above zero; series 8 to 11 then get starting values of their own.
    for (int i = 0; i < GRAPH_SERIES; ++i)
        g_graphMaxima[i] = 1;
    g_graphMaxima[8] = 100;
    g_graphMaxima[9] = 100;
    g_graphMaxima[10] = 90;
    g_graphMaxima[11] = 150;
    return true;
}

bool AllocateWorld()
{
    // The old blocks go first, since the allocations below overwrite the only pointers the rest of
    // the program has to them.
    if (g_allocated)
        FreeWorld();

    if (!AllocateGraphHistory())
        return false;

    if (!AllocateRows(g_altitudeLayer, MAP_SIZE) || !AllocateRows(g_buildingLayer, MAP_SIZE) ||
        !AllocateRows(g_zoneLayer, MAP_SIZE) || !AllocateRows(g_terrainLayer, MAP_SIZE) ||
        !AllocateRows(g_undergroundLayer, MAP_SIZE) || !AllocateRows(g_labelLayer, MAP_SIZE) ||
        !AllocateArray(g_labelTable, LABEL_SLOTS) || !AllocateArray(g_facilityTable, FACILITY_SLOTS) ||
        !AllocateArray(g_thingTable, THING_SLOTS))
        return AllocationFailed();

    // A new world therefore starts with altitude words of 0, not ALTITUDE_CLEARED, and with no
    // buildings, zones or labels.
    ZeroRows(g_altitudeLayer, MAP_SIZE);
    ZeroRows(g_terrainLayer, MAP_SIZE);
    ZeroRows(g_buildingLayer, MAP_SIZE);
    ZeroRows(g_zoneLayer, MAP_SIZE);
    ZeroRows(g_undergroundLayer, MAP_SIZE);
    ZeroRows(g_labelLayer, MAP_SIZE);

    if (!AllocateRows(g_scratchLayer, MAP_SIZE) || !AllocateRows(g_tileFlagLayer, MAP_SIZE) ||
        !AllocateRows(g_trafficMap, MAP_SIZE_64) || !AllocateRows(g_pollutionMap, MAP_SIZE_64) ||
        !AllocateRows(g_landValueMap, MAP_SIZE_64) || !AllocateRows(g_crimeMap, MAP_SIZE_64) ||
        !AllocateRows(g_policeMap, MAP_SIZE_32) || !AllocateRows(g_fireMap, MAP_SIZE_32) ||
        !AllocateRows(g_densityMap, MAP_SIZE_32) || !AllocateRows(g_growthMap, MAP_SIZE_32))
        return AllocationFailed();

    if (!AllocateArray(g_budget, 1) || !AllocateArray(g_monthlyTotals, 8) ||
        !AllocateArray(g_zoneTotals, 3) || !AllocateArray(g_neighbourNameIds, 4) ||
        !AllocateArray(g_neighbourPopulation, 4) || !AllocateArray(g_neighbourGnp, 4) ||
        !AllocateArray(g_neighbourSpare, 4) || !AllocateArray(g_ageGroupPopulation, AGE_GROUPS) ||
        !AllocateArray(g_ageGroupEducation, AGE_GROUPS) || !AllocateArray(g_ageGroupHealth, AGE_GROUPS) ||
        !AllocateArray(g_industryRatios, INDUSTRIES) || !AllocateArray(g_industryTaxRates, INDUSTRIES) ||
        !AllocateArray(g_industryDemand, INDUSTRIES) || !AllocateArray(g_buildingCounts, 256) ||
        !AllocateArray(g_militaryCounts, 16))
        return AllocationFailed();

    for (int i = 0; i < LABEL_SLOTS; ++i)
        g_labelTable[i].text[0] = 0;
    // Set only after the last block has arrived, so WorldAllocated stays false after a partial
    // allocation.
    g_allocated = true;
    return true;
}

// Goes by the number of recorded blocks, not by g_allocated, so it also releases what a failed
// AllocateWorld had obtained, and a second call does nothing. The layer and table pointers keep
// their old values and must not be used until AllocateWorld succeeds again.
void FreeWorld()
{
    for (int i = 0; i < g_blockCount; ++i)
        std::free(g_blocks[i]);
    g_blockCount = 0;
    g_allocated = false;
}

bool WorldAllocated()
{
    return g_allocated;
}

void SetWorldAllocationFailure(int n)
{
    // Counts every block, the two of the graph history included: with 3, AllocateWorld fails at
    // the altitude layer.
    g_failAfter = n;
}
