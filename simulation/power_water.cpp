#include "simulation/power_water.h"

#include "simulation/budget.h"
#include "simulation/city_state.h"
#include "simulation/passes.h"
#include "simulation/random.h"
#include "simulation/world.h"

#include <algorithm>
#include <cstring>

namespace {

// The breadth-first work list of the fills. A tile enters it at most once per
// walk (its mark flips as it enters), so it never holds more than the map and
// never drops an entry; the tiles come out in the order of a queue that keeps
// every push and skips the tiles it has already seen.
uint16_t s_workList[MAP_SIZE * MAP_SIZE];

// Walks breadth-first from (row, col) over the tiles whose flags AND mask
// equal want, reaching each tile's neighbours left, up, right, down (column
// - 1, row - 1, column + 1, row + 1). TILEFLAG_MARK is part of mask and flips
// on every tile that enters, so the walk that marks a network (want without
// the mark) and the walk that clears it again (want = the mark) visit it in
// the same order. visit (row, col) is called as each tile comes out.
template <class Visit>
void WalkNetwork(int row, int col, uint8_t mask, uint8_t want, Visit&& visit)
{
    int head = 0, tail = 0;
    auto enter = [&](int r, int c) {
        uint8_t& flags = g_tileFlagLayer[r][c];
        if ((flags & mask) != want)
            return;
        flags ^= TILEFLAG_MARK;
        s_workList[tail++] = static_cast<uint16_t>(r * MAP_SIZE + c);
    };
    if (!OnMap(row, col))
        return;
    enter(row, col);
    while (head < tail) {
        int r = s_workList[head] / MAP_SIZE, c = s_workList[head] % MAP_SIZE;
        ++head;
        visit(r, c);
        if (c > 0)
            enter(r, c - 1);
        if (r > 0)
            enter(r - 1, c);
        if (c < MAP_SIZE - 1)
            enter(r, c + 1);
        if (r < MAP_SIZE - 1)
            enter(r + 1, c);
    }
}

// Tiles of the 3 x 3 block around (row, col), itself included, on the map,
// whose water flags (TILEFLAG_WATER, TILEFLAG_SALTWATER) equal want.
int CountWaterAround(int row, int col, uint8_t want)
{
    int count = 0;
    for (int r = row - 1; r <= row + 1; ++r)
        for (int c = col - 1; c <= col + 1; ++c)
            if (OnMap(r, c) && (g_tileFlagLayer[r][c] & (TILEFLAG_WATER | TILEFLAG_SALTWATER)) == want)
                ++count;
    return count;
}

// Clears bits and the mark on every tile; tiles holding keepId (-1: none)
// lose only the mark.
void ClearEveryTile(uint8_t bits, int keepId)
{
    for (int r = 0; r < MAP_SIZE; ++r)
        for (int c = 0; c < MAP_SIZE; ++c) {
            uint8_t clear = g_buildingLayer[r][c] == keepId ? TILEFLAG_MARK : (bits | TILEFLAG_MARK);
            g_tileFlagLayer[r][c] &= static_cast<uint8_t>(~clear);
        }
}

bool Powered(int r, int c) { return (g_tileFlagLayer[r][c] & TILEFLAG_POWERED) != 0; }

uint32_t s_powerServed; // users served in the power pass so far

// The plant tiles whose grid was measured in this power pass. A plant that
// the hand-out left dark belongs to a grid already counted: it must not start
// a second measure of it, or the grid's output and users count twice.
bool s_plantMeasured[MAP_SIZE][MAP_SIZE];
uint32_t s_waterServed; // users served in the water pass so far

} // namespace

int PlantTileOutput(int row, int col, int id)
{
    switch (id) {
    case TILE_WIND_POWER:
        return (LandAltitude(g_altitudeLayer[row][col]) + Rand() % (g_windSpeed / 8 + 1)) / 2;
    case TILE_SOLAR_POWER: {
        // Rainfall stays within 0-60; a larger value read from a file must not
        // leave nothing to divide by.
        int spread = std::max(1, (100 - g_rainfall) / 10);
        return Rand() % spread + 5;
    }
    default:
        return g_plantOutputPerTile[id - TILE_HYDRO_1];
    }
}

void FloodPowerFrom(int16_t row, int16_t col)
{
    // Measure: what the grid's plants produce and how many building tiles
    // draw from it. Lines and roads neither produce nor draw.
    int32_t output = 0, users = 0;
    WalkNetwork(row, col, TILEFLAG_CONDUCTS | TILEFLAG_MARK, TILEFLAG_CONDUCTS, [&](int r, int c) {
        int id = g_buildingLayer[r][c];
        if (IsPowerPlant(id)) {
            output += PlantTileOutput(r, c, id);
            s_plantMeasured[r][c] = true;
        } else if (id >= TILE_ZONE_BUILDING_FIRST)
            ++users;
    });
    g_powerProduced += static_cast<uint32_t>(output);
    // Energy Conservation stretches the grid's output by a twelfth.
    if (Enacted(ORDINANCE_ENERGY_CONSERVATION))
        output += output / 12;
    s_powerServed += static_cast<uint32_t>(std::max(0, std::min(users, output)));

    // Hand out from the starting tile outward: every tile is powered while
    // output is left, and each building tile (the plants' own included) takes
    // one unit; when the grid draws more than it has, the farthest tiles stay
    // dark.
    WalkNetwork(row, col, TILEFLAG_MARK, TILEFLAG_MARK, [&](int r, int c) {
        if (output <= 0)
            return;
        g_tileFlagLayer[r][c] |= TILEFLAG_POWERED;
        if (g_buildingLayer[r][c] >= TILE_ZONE_BUILDING_FIRST)
            --output;
    });
}

void UpdatePowerGrid()
{
    ClearEveryTile(TILEFLAG_POWERED, -1);
    std::memset(s_plantMeasured, 0, sizeof s_plantMeasured);
    s_powerServed = 0;
    g_powerProduced = 0;
    for (int r = 0; r < MAP_SIZE; ++r)
        for (int c = 0; c < MAP_SIZE; ++c)
            if (IsPowerPlant(g_buildingLayer[r][c]) && !Powered(r, c) && !s_plantMeasured[r][c])
                FloodPowerFrom(static_cast<int16_t>(r), static_cast<int16_t>(c));
    uint32_t percent = g_powerProduced > 0 ? s_powerServed * 100 / g_powerProduced : 100;
    g_powerPercent = std::min<uint32_t>(percent, 100);
}

int32_t PumpSupply(int row, int col)
{
    if (!OnMap(row, col) || !(g_tileFlagLayer[row][col] & TILEFLAG_POWERED))
        return 0;
    return PUMP_SEA_LEVEL_FACTOR * g_seaLevel + g_rainfall / 2 +
           PUMP_FRESH_WATER_TILE * CountWaterAround(row, col, TILEFLAG_WATER);
}

void FloodWaterFrom(int16_t row, int16_t col)
{
    // Measure: the supply of the pumps, desalinization plants and full towers,
    // the tower room, and the building tiles that use water.
    int32_t supply = 0, users = 0, towerCapacity = 0;
    WalkNetwork(row, col, TILEFLAG_PIPED | TILEFLAG_MARK, TILEFLAG_PIPED, [&](int r, int c) {
        uint8_t& flags = g_tileFlagLayer[r][c];
        switch (int id = g_buildingLayer[r][c]) {
        case TILE_WATER_PUMP:
            supply += PumpSupply(r, c);
            break;
        case TILE_DESALINIZATION:
            if (flags & TILEFLAG_POWERED)
                supply += DESALINIZATION_SALT_TILE *
                          CountWaterAround(r, c, TILEFLAG_WATER | TILEFLAG_SALTWATER);
            break;
        case TILE_WATER_TOWER:
            // A full tower gives its water to this month's network and waits
            // to be filled again from the surplus.
            towerCapacity += WATER_TOWER_CAPACITY;
            if (flags & TILEFLAG_WATERED) {
                supply += WATER_TOWER_CAPACITY;
                flags &= static_cast<uint8_t>(~TILEFLAG_WATERED);
            }
            break;
        case TILE_WATER_TREATMENT:
            break;
        default:
            if (id >= TILE_ZONE_BUILDING_FIRST)
                ++users;
            break;
        }
    });
    users = std::min(users, supply);
    int32_t surplus = supply - users;
    int32_t towersToFill = (std::min(towerCapacity, surplus) + WATER_TOWER_CAPACITY / 2) / WATER_TOWER_CAPACITY;
    g_waterSupply += static_cast<uint32_t>(std::max(0, supply));
    s_waterServed += static_cast<uint32_t>(std::max(0, users));

    // Hand out from the starting tile outward: the works are watered when
    // powered, the towers filled while the surplus lasts, every other tile
    // watered while users are left to serve.
    WalkNetwork(row, col, TILEFLAG_MARK, TILEFLAG_MARK, [&](int r, int c) {
        uint8_t& flags = g_tileFlagLayer[r][c];
        switch (int id = g_buildingLayer[r][c]) {
        case TILE_WATER_PUMP:
        case TILE_WATER_TREATMENT:
        case TILE_DESALINIZATION:
            if (flags & TILEFLAG_POWERED)
                flags |= TILEFLAG_WATERED;
            break;
        case TILE_WATER_TOWER:
            if ((flags & TILEFLAG_POWERED) && towersToFill > 0) {
                flags |= TILEFLAG_WATERED;
                --towersToFill;
            }
            break;
        default:
            if (users > 0) {
                flags |= TILEFLAG_WATERED;
                if (id >= TILE_ZONE_BUILDING_FIRST)
                    --users;
            }
            break;
        }
    });
}

namespace {

// The tile of the water scan's step (outer, inner): the screen's top corner
// of the current rotation comes first.
void WaterScanTile(int outer, int inner, int& row, int& col)
{
    constexpr int last = MAP_SIZE - 1;
    switch (g_mapRotation & 3) {
    case 0: row = inner, col = outer; break;
    case 1: row = outer, col = last - inner; break;
    case 2: row = last - inner, col = last - outer; break;
    default: row = last - outer, col = inner; break;
    }
}

} // namespace

void UpdateWaterSystem()
{
    // A tower keeps its watered flag: it means the tower is full.
    ClearEveryTile(TILEFLAG_WATERED, TILE_WATER_TOWER);
    s_waterServed = 0;
    g_waterSupply = 0;
    int treatmentTiles = 0;
    for (int outer = 0; outer < MAP_SIZE; ++outer)
        for (int inner = 0; inner < MAP_SIZE; ++inner) {
            int r, c;
            WaterScanTile(outer, inner, r, c);
            int id = g_buildingLayer[r][c];
            if (id == TILE_WATER_TREATMENT)
                ++treatmentTiles;
            if ((id == TILE_WATER_PUMP || id == TILE_DESALINIZATION) && Powered(r, c) &&
                !(g_tileFlagLayer[r][c] & TILEFLAG_WATERED))
                FloodWaterFrom(static_cast<int16_t>(r), static_cast<int16_t>(c));
        }
    g_sewageTreated = static_cast<uint32_t>(treatmentTiles / 4) * TREATMENT_CAPACITY >= s_waterServed ? 1 : 0;
    g_waterPercent = g_waterSupply > 0 ? s_waterServed * 100 / g_waterSupply : 100;
}
