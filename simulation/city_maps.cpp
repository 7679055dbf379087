#include "simulation/city_maps.h"

#include "simulation/budget.h"
#include "simulation/city_state.h"
#include "simulation/ordinances.h"
#include "simulation/passes.h"
#include "simulation/world.h"
#include "simulation/zones.h"

#include <algorithm>
#include <cstdlib>

namespace {


// Work arrays in the scratch layer (signed 16-bit values in its words):
// the block sums A (attraction, later density) at rows 0-31 and W (water
// attraction) at rows 32-63 of columns 0-31; the 64 x 64 work map at rows
// 64-127, columns 0-63; the developed cells at rows 64-127, columns 64-127.
int16_t& Scratch(int row, int col) { return reinterpret_cast<int16_t&>(g_scratchLayer[row][col]); }
int16_t& BlockA(int br, int bc) { return Scratch(br, bc); }
int16_t& BlockW(int br, int bc) { return Scratch(MAP_SIZE_32 + br, bc); }
int16_t& Work(int r, int c) { return Scratch(MAP_SIZE_64 + r, c); }
int16_t& Developed(int r, int c) { return Scratch(MAP_SIZE_64 + r, MAP_SIZE_64 + c); }

int Clamp255(int v) { return std::clamp(v, 0, 255); }

// Adds value (r, c) of the four neighbours of a cell that lie on a size x
// size map to sum, and their number to count.
template <class Value>
void AddNeighbours(int row, int col, int size, Value value, int& sum, int& count)
{
    constexpr int steps[4][2] = {{0, -1}, {-1, 0}, {0, 1}, {1, 0}};
    for (const auto& step : steps) {
        int r = row + step[0], c = col + step[1];
        if (r >= 0 && r < size && c >= 0 && c < size) {
            sum += value(r, c);
            ++count;
        }
    }
}

// Plain average of a 64 x 64 work map over a cell and its neighbours.
int WorkAverage(int r, int c)
{
    int sum = Work(r, c), count = 1;
    AddNeighbours(r, c, MAP_SIZE_64, Work, sum, count);
    return sum / count;
}

// Average of a block sum over the block and its neighbour blocks on the map.
int BlockAverage(int16_t& (*block)(int, int), int br, int bc)
{
    int sum = block(br, bc), count = 1;
    AddNeighbours(br, bc, MAP_SIZE_32, block, sum, count);
    return sum / count;
}

int TilePollution(int id)
{
    if (id >= TILE_ZONE_BUILDING_FIRST)
        return g_pollutionById[id - TILE_ZONE_BUILDING_FIRST];
    return id == TILE_RADIOACTIVE ? RADIOACTIVE_POLLUTION : 0;
}

// Raw pollution of each cell into the work map, then the spread: each cell
// weighs itself twice and its neighbours once against w, which grows with
// sewage treatment and Pollution Controls and shrinks with heavy industry.
void UpdatePollution()
{
    for (int r = 0; r < MAP_SIZE_64; ++r)
        for (int c = 0; c < MAP_SIZE_64; ++c) {
            int p = g_pollutionMap[r][c] + g_trafficMap[r][c] / 5;
            for (int t = 0; t < 4; ++t)
                p += TilePollution(g_buildingLayer[2 * r + t / 2][2 * c + t % 2]);
            Work(r, c) = static_cast<int16_t>(p);
        }
    int w = std::max(1, 4 + g_sewageTreated - g_heavyIndustryLevel + (Enacted(ORDINANCE_POLLUTION_CONTROLS) ? 1 : 0));
    int32_t total = 0;
    for (int r = 0; r < MAP_SIZE_64; ++r)
        for (int c = 0; c < MAP_SIZE_64; ++c) {
            int n = w, s = 2 * Work(r, c);
            AddNeighbours(r, c, MAP_SIZE_64, Work, s, n);
            g_pollutionMap[r][c] = static_cast<uint8_t>(std::min(255, s / n));
            total += g_pollutionMap[r][c];
        }
    g_pollutionTotal = total;
}

// The mean position of the building tiles, pulled toward (0, 0) by one, on
// even coordinates.
void UpdateCityCenter()
{
    int32_t rowSum = 0, colSum = 0, count = 0;
    for (int r = 0; r < MAP_SIZE; ++r)
        for (int c = 0; c < MAP_SIZE; ++c)
            if (g_buildingLayer[r][c] >= TILE_ZONE_BUILDING_FIRST) {
                rowSum += r;
                colSum += c;
                ++count;
            }
    int32_t k = count + 1;
    g_cityCenterRow = static_cast<int16_t>(2 * (rowSum / (2 * k)));
    g_cityCenterCol = static_cast<int16_t>(2 * (colSum / (2 * k)));
}

bool IsAbandoned(int id)
{
    return id >= TILE_ZONE_BUILDING_FIRST && id <= TILE_ZONE_BUILDING_LAST &&
           g_zoneBuildingKind[id - TILE_ZONE_BUILDING_FIRST] == ZONE_KIND_ABANDONED;
}

void UpdateLandValue()
{
    int centreRow = g_cityCenterRow / 2, centreCol = g_cityCenterCol / 2;
    int32_t total = 0;
    for (int r = 0; r < MAP_SIZE_64; ++r)
        for (int c = 0; c < MAP_SIZE_64; ++c) {
            int v = 0;
            if (Developed(r, c)) {
                int z = g_zoneLayer[2 * r][2 * c] & ZONE_CODE_MASK;
                if (z == ZONE_NONE)
                    z = g_zoneLayer[2 * r + 1][2 * c + 1] & ZONE_CODE_MASK;
                int br = r / 2, bc = c / 2;
                int t = 64 - std::abs(centreRow - r) - std::abs(centreCol - c);
                int p = g_pollutionMap[r][c], crime = g_crimeMap[r][c], d = g_densityMap[br][bc];
                if (z == ZONE_LIGHT_COMM || z == ZONE_DENSE_COMM)
                    v = BlockAverage(BlockA, br, bc) + std::max(0, t) + d / 3 - p / 4 - crime / 3;
                else if (z == ZONE_LIGHT_IND || z == ZONE_DENSE_IND)
                    v = BlockAverage(BlockW, br, bc) + (z == ZONE_DENSE_IND ? 21 : 0) + std::max(0, t / 4) -
                        p / 16 - crime / 4;
                else
                    v = BlockAverage(BlockA, br, bc) + (d < 64 ? 21 : 0) + std::max(0, t / 2) - crime / 3 - p / 5;
                if (IsAbandoned(g_buildingLayer[2 * r][2 * c]))
                    v -= v / 2;
            }
            g_landValueMap[r][c] = static_cast<uint8_t>(Clamp255(v));
            total += g_landValueMap[r][c];
        }
    g_landValueTotal = total;
}

// Stations stamp their coverage; every building adds to its block's density
// sum (A, cleared first).
void UpdateCoverageAndDensitySums()
{
    for (int br = 0; br < MAP_SIZE_32; ++br)
        for (int bc = 0; bc < MAP_SIZE_32; ++bc) {
            BlockA(br, bc) = 0;
            g_policeMap[br][bc] = 0;
            g_fireMap[br][bc] = 0;
        }
    int policeFunding = g_budget->row[BUDGET_POLICE].v[BUDGET_RATE];
    int fireFunding = g_budget->row[BUDGET_FIRE].v[BUDGET_RATE];
    bool watch = Enacted(ORDINANCE_NEIGHBORHOOD_WATCH), volunteers = Enacted(ORDINANCE_VOLUNTEER_FIRE);
    for (int r = 1; r < MAP_SIZE - 1; ++r)
        for (int c = 1; c < MAP_SIZE - 1; ++c) {
            int id = g_buildingLayer[r][c];
            if (id < TILE_ZONE_BUILDING_FIRST)
                continue;
            int br = r / 4, bc = c / 4;
            BlockA(br, bc) = static_cast<int16_t>(BlockA(br, bc) + g_densityById[id - TILE_ZONE_BUILDING_FIRST]);
            if (id <= TILE_ZONE_BUILDING_LAST) {
                if (watch && g_policeMap[br][bc] < 254)
                    g_policeMap[br][bc] += 2;
                if (volunteers && g_fireMap[br][bc] < 254)
                    g_fireMap[br][bc] += 2;
                continue;
            }
            if ((id != TILE_POLICE && id != TILE_FIRE_STATION) || !(g_zoneLayer[r][c] & 0x80))
                continue;
            // Funding is a percent: a fully funded station has strength 250.
            int strength = id == TILE_POLICE ? policeFunding * (5 + g_prisonsHaveRoom) / 2 : fireFunding * 5 / 2;
            if (!(g_tileFlagLayer[r][c] & TILEFLAG_POWERED))
                strength /= 2;
            StampCoverage(id == TILE_POLICE ? g_policeMap : g_fireMap, static_cast<int16_t>(br),
                          static_cast<int16_t>(bc), strength);
        }
}

// New density from the block sums; growth follows the change, drifting
// toward 128 while the density holds.
void UpdateDensityAndGrowth()
{
    for (int br = 0; br < MAP_SIZE_32; ++br)
        for (int bc = 0; bc < MAP_SIZE_32; ++bc) {
            int density = std::min(255, 4 * BlockA(br, bc));
            int growth = (7 * g_growthMap[br][bc] + 8 * (density - g_densityMap[br][bc] + 16)) / 8;
            g_densityMap[br][bc] = static_cast<uint8_t>(Clamp255(density));
            g_growthMap[br][bc] = static_cast<uint8_t>(Clamp255(growth));
        }
}

// Crime arises in developed cells from density against land value and
// police, then spreads as a plain average with the neighbours.
void UpdateCrime()
{
    int gambling = Enacted(ORDINANCE_LEGALIZED_GAMBLING) ? 16 : 0;
    for (int r = 0; r < MAP_SIZE_64; ++r)
        for (int c = 0; c < MAP_SIZE_64; ++c) {
            int source = 0;
            if (Developed(r, c))
                source = g_densityMap[r / 2][c / 2] - g_landValueMap[r][c] / 4 - g_policeMap[r / 2][c / 2] / 2 +
                         gambling;
            Work(r, c) = static_cast<int16_t>(source);
        }
    uint32_t total = 0;
    for (int r = 0; r < MAP_SIZE_64; ++r)
        for (int c = 0; c < MAP_SIZE_64; ++c) {
            g_crimeMap[r][c] = static_cast<uint8_t>(Clamp255(WorkAverage(r, c)));
            total += g_crimeMap[r][c];
        }
    g_crimeTotal = total;
}

} // namespace

void CoverageRingAmounts(int strength, int amounts[COVERAGE_STAMP_RINGS])
{
    amounts[0] = strength;
    amounts[1] = 4 * amounts[0] / 5;
    amounts[2] = 3 * amounts[1] / 4;
    amounts[3] = 2 * amounts[2] / 3;
    amounts[4] = amounts[3] / 2;
}

void StampCoverage(uint8_t* map[], int16_t row, int16_t col, int strength)
{
    int amounts[COVERAGE_STAMP_RINGS];
    CoverageRingAmounts(strength, amounts);
    for (const CoverageStampCell& cell : g_coverageStamp)
        AddCoverage(map, static_cast<int16_t>(row + cell.dRow), static_cast<int16_t>(col + cell.dCol),
                    amounts[cell.ring]);
}

void AddCoverage(uint8_t* map[], int16_t row, int16_t col, int amount)
{
    if (row < 0 || row >= MAP_SIZE_32 || col < 0 || col >= MAP_SIZE_32)
        return;
    map[row][col] = static_cast<uint8_t>(Clamp255(map[row][col] + amount));
}

void ScanDevelopment()
{
    g_developedTileCount = 0;
    for (int br = 0; br < MAP_SIZE_32; ++br)
        for (int bc = 0; bc < MAP_SIZE_32; ++bc)
            BlockA(br, bc) = BlockW(br, bc) = 0;
    for (int r = 0; r < MAP_SIZE_64; ++r)
        for (int c = 0; c < MAP_SIZE_64; ++c)
            Developed(r, c) = 0;
    for (int r = 0; r < MAP_SIZE; ++r)
        for (int c = 0; c < MAP_SIZE; ++c) {
            int id = g_buildingLayer[r][c];
            uint8_t flags = g_tileFlagLayer[r][c];
            if (id >= TILE_ROAD_BASE || (g_zoneLayer[r][c] & ZONE_CODE_MASK) != ZONE_NONE) {
                Developed(r / 2, c / 2) = 1;
                ++g_developedTileCount;
            }
            int a = 0, w = 0;
            if (id == TILE_CLEAR) {
                if (flags & TILEFLAG_WATER)
                    a = w = 12;
                else
                    a = 4;
            } else if (id == TILE_BIG_PARK)
                a = 40;
            else if (id >= TILE_TREES_FIRST && id <= TILE_PARK)
                a = 20;
            else if (id >= TILE_RUBBLE_FIRST && id <= TILE_RADIOACTIVE)
                a = -20;
            if (flags & TILEFLAG_WATERED) {
                a += 4;
                w += 4;
            }
            int terrain = g_terrainLayer[r][c];
            if (terrain >= 1 && terrain <= 15) // a slope above water
                a += 12;
            int br = r / 4, bc = c / 4;
            BlockA(br, bc) = static_cast<int16_t>(BlockA(br, bc) + a);
            BlockW(br, bc) = static_cast<int16_t>(BlockW(br, bc) + w);
        }
}

bool CellDeveloped(int row, int col)
{
    return row >= 0 && row < MAP_SIZE_64 && col >= 0 && col < MAP_SIZE_64 && Developed(row, col) != 0;
}

void UpdateCityMaps()
{
    UpdatePollution();
    UpdateCityCenter();
    ScanDevelopment();
    UpdateLandValue();
    UpdateCoverageAndDensitySums();
    UpdateDensityAndGrowth();
    UpdateCrime();
}
