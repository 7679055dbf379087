// Slope codes, water shapes, the river walk and the sea level: the rules every
// change of the land relies on.

#include "simulation/terrain.h"

#include "simulation/city_state.h"
#include "simulation/host.h"
#include "simulation/random.h"
#include "simulation/demolition.h"
#include "simulation/world.h"

namespace {

int LandAt(int row, int col)
{
    return LandAltitude(g_altitudeLayer[row][col]);
}

bool IsWater(int row, int col)
{
    return TestTileFlags(static_cast<int16_t>(row), static_cast<int16_t>(col), TILEFLAG_WATER) != 0;
}

bool IsTreeOrPark(uint8_t id)
{
    return id >= TILE_TREES_FIRST && id <= TILE_PARK;
}

// What stands on a tile whose slope code changes goes: buildings and networks
// are demolished; in a running city the tile is cleared (radioactive waste
// stays) together with any underground piece, and a tile that goes under the
// sea is cleared in the editor as well.
void ClearChangedTile(int16_t row, int16_t col, bool becomesWater)
{
    if (g_buildingLayer[row][col] > TILE_TREES_LAST)
        DemolishAt(row, col, true);
    bool running = g_gameMode != GAME_MODE_TERRAIN;
    if ((running || becomesWater) && g_buildingLayer[row][col] != TILE_RADIOACTIVE)
        SetTileBuilding(row, col, TILE_CLEAR);
    if (running)
        SetTileUnderground(row, col, 0);
}

} // namespace

int CornerMask(int16_t row, int16_t col)
{
    int land = LandAt(row, col);
    int mask = 0;
    for (const NeighbourCorners& n : g_neighbourCorners) {
        int r = row + n.dRow, c = col + n.dCol;
        if (OnMap(r, c) && LandAt(r, c) > land)
            mask |= n.corners;
    }
    return mask;
}

void UpdateSlopeCode(int16_t row, int16_t col)
{
    if (!OnMap(row, col))
        return;
    int land = LandAt(row, col);
    int slope = g_slopeCodeByCorners[CornerMask(row, col)];
    uint8_t oldCode = g_terrainLayer[row][col];

    // All four corners raised: the tile rises with its neighbours.
    int newLand = slope == SLOPE_LIFTED ? land + 1 : land;
    // Lakes, rivers and player-made water (the water shape codes) hold water
    // of their own, at their land's height: above the sea level they stay
    // water, a waterfall on a slope and a pool shaped by its neighbours on
    // the flat.
    bool ownWater = IsWater(row, col) && oldCode >= TERRAIN_WATER_SHAPE && newLand >= g_seaLevel;
    bool water = ownWater || newLand < g_seaLevel;
    int code;
    if (ownWater) {
        bool wasFall = oldCode == TERRAIN_WATERFALL;
        bool flat = slope == 0 || slope == SLOPE_LIFTED;
        code = !flat ? TERRAIN_WATERFALL : wasFall ? TERRAIN_WATER_SHAPE + WaterShapeAt(row, col) : oldCode;
    } else if (land != newLand) {
        code = water ? TERRAIN_UNDERWATER : 0;
    } else {
        code = slope;
        if (water)
            code += land == g_seaLevel - 1 ? TERRAIN_SHORE : TERRAIN_UNDERWATER;
    }

    if (newLand != land || code != oldCode)
        ClearChangedTile(row, col, water);
    if (slope != 0)
        SetTileZone(row, col, ZONE_NONE);
    if (newLand != land)
        SetTileAltitude(row, col, newLand);
    if (water) {
        SetTileFlags(row, col, TILEFLAG_WATER);
        SetTileWaterLevel(row, col, ownWater ? newLand : g_seaLevel);
    } else {
        ClearTileFlags(row, col, TILEFLAG_WATER);
    }
    g_terrainLayer[row][col] = static_cast<uint8_t>(code);
}

void UpdateSlopeCodes3x3(int16_t row, int16_t col)
{
    for (int r = row - 1; r <= row + 1; ++r)
        for (int c = col - 1; c <= col + 1; ++c) {
            if (!OnMap(r, c))
                continue;
            auto r16 = static_cast<int16_t>(r), c16 = static_cast<int16_t>(c);
            Host().InvalidateTile(r16, c16);
            UpdateSlopeCode(r16, c16);
            Host().InvalidateTile(r16, c16);
        }
}

int WaterShapeAt(int16_t row, int16_t col)
{
    uint8_t code = g_terrainLayer[row][col];
    if (code >= 1 && code <= 15)
        return WATER_SHAPE_WATERFALL; // water running down a slope
    int sides = (IsWater(row, col - 1) ? 1 : 0) | (IsWater(row + 1, col) ? 2 : 0) |
                (IsWater(row, col + 1) ? 4 : 0) | (IsWater(row - 1, col) ? 8 : 0);
    if (sides != 15)
        return g_waterShapeBySides[sides];
    int dry = (IsWater(row - 1, col - 1) ? 0 : 1) | (IsWater(row + 1, col - 1) ? 0 : 2) |
              (IsWater(row + 1, col + 1) ? 0 : 4) | (IsWater(row - 1, col + 1) ? 0 : 8);
    for (const DiagonalShape& d : g_waterShapeByDryDiagonal)
        if (d.dryMask == dry)
            return d.shape;
    return 0;
}

void FixWaterTile(int16_t row, int16_t col)
{
    if (!OnMap(row, col))
        return;
    uint8_t code = g_terrainLayer[row][col];
    if (code == TERRAIN_SHORE_WATERFALL || code == TERRAIN_WATERFALL)
        return;
    int target = TERRAIN_WATER_SHAPE + WaterShapeAt(row, col);
    if (code < TERRAIN_UNDERWATER) {
        g_terrainLayer[row][col] = static_cast<uint8_t>(target);
    } else if (code >= TERRAIN_WATER_SHAPE) {
        if (code == target)
            return;
        g_terrainLayer[row][col] = static_cast<uint8_t>(target);
    } else if (code >= TERRAIN_SHORE) {
        if ((target & 15) == (code & 15))
            return;
        g_terrainLayer[row][col] = static_cast<uint8_t>(code - 16);
    }
    // Codes 16-31 (under the sea) keep their code.

    if (IsWater(row, col))
        return;
    SetTileBuilding(row, col, TILE_CLEAR);
    SetTileWaterLevel(row, col, LandAt(row, col));
    SetTileFlags(row, col, TILEFLAG_WATER);
    Host().InvalidateTile(row, col);
    // The new water changes the shapes of the water around it.
    for (const auto& d : g_waterNeighbourOrder) {
        int r = row + d[0], c = col + d[1];
        if (IsWater(r, c))
            FixWaterTile(static_cast<int16_t>(r), static_cast<int16_t>(c));
    }
    for (int i = 0; i < 4; ++i)
        Host().InvalidateTile(static_cast<int16_t>(row + g_waterNeighbourOrder[i][0]),
                              static_cast<int16_t>(col + g_waterNeighbourOrder[i][1]));
}

void CarveRiver(int16_t row, int16_t col, int length)
{
    FixWaterTile(row, col);
    if (!OnMap(row, col))
        return;
    int dir = 1;
    for (int step = 0; step < length; ++step) {
        int height = LandAt(row, col) + (g_terrainLayer[row][col] == TERRAIN_WATERFALL ? 1 : 0);
        int takenRow = -1, takenCol = -1, takenTurn = 0;
        for (uint8_t turn : g_riverTurns) {
            const int8_t* d = g_riverDirections[(dir + turn) & 3];
            int r = row + d[0], c = col + d[1];
            if (!OnMap(r, c))
                return;
            int land = LandAt(r, c);
            uint8_t code = g_terrainLayer[r][c];
            if (land > height)
                continue;
            if (code >= TERRAIN_UNDERWATER && code < TERRAIN_WATER_SHAPE)
                return; // joined the sea
            if (land < height || code == 0) {
                takenRow = r, takenCol = c, takenTurn = turn;
                break;
            }
        }
        if (takenRow < 0)
            return;
        row = static_cast<int16_t>(takenRow);
        col = static_cast<int16_t>(takenCol);
        FixWaterTile(row, col);
        dir = (dir + takenTurn) & 3;
        // Two times in three the river bends once more, either way.
        int bend = Rand() % 3;
        if (bend == 1)
            dir = (dir + 1) & 3;
        else if (bend == 2)
            dir = (dir + 3) & 3;
    }
}

void ApplySeaLevel(int level)
{
    for (int r = 0; r < MAP_SIZE; ++r)
        for (int c = 0; c < MAP_SIZE; ++c) {
            auto r16 = static_cast<int16_t>(r), c16 = static_cast<int16_t>(c);
            int land = LandAt(r, c);
            uint8_t code = g_terrainLayer[r][c];
            int slope = code & 15;
            if (land < level) {
                SetTileWaterLevel(r16, c16, level);
                if (IsTreeOrPark(g_buildingLayer[r][c]))
                    SetTileBuilding(r16, c16, TILE_CLEAR);
                SetTileFlags(r16, c16, TILEFLAG_WATER);
                if (code >= TERRAIN_WATER_SHAPE)
                    code = TERRAIN_UNDERWATER;
                else if (land == level - 1 && slope != 0)
                    code = static_cast<uint8_t>(TERRAIN_SHORE + slope);
                else
                    code = static_cast<uint8_t>(TERRAIN_UNDERWATER + slope);
                g_terrainLayer[r][c] = code;
            } else if (IsWater(r, c) && code < TERRAIN_WATER_SHAPE) {
                // Sea water above the new level drains away. Lakes, rivers
                // and player-made water (shape codes) hold water of their own
                // and stay.
                ClearTileFlags(r16, c16, TILEFLAG_WATER);
                SetTileWaterLevel(r16, c16, level);
                g_terrainLayer[r][c] = static_cast<uint8_t>(slope);
            }
        }
}

namespace {

bool ChangeSeaLevel(int delta)
{
    Host().SetCursorId(CURSOR_WAIT);
    int level = g_seaLevel + delta;
    bool changed = level >= 0 && level <= ALTITUDE_MAX;
    if (changed) {
        g_seaLevel = static_cast<int16_t>(level);
        ApplySeaLevel(level);
        Host().RedrawCityView();
    }
    Host().SetCursorId(CURSOR_NORMAL);
    return changed;
}

} // namespace

bool RaiseSeaLevel()
{
    return ChangeSeaLevel(1);
}

bool LowerSeaLevel()
{
    return ChangeSeaLevel(-1);
}

uint64_t TerrainChecksum()
{
    uint64_t hash = 14695981039346656037ull;
    auto add = [&hash](unsigned byte) {
        hash ^= byte & 0xFF;
        hash *= 1099511628211ull;
    };
    for (int r = 0; r < MAP_SIZE; ++r)
        for (int c = 0; c < MAP_SIZE; ++c) {
            add(g_altitudeLayer[r][c]);
            add(g_altitudeLayer[r][c] >> 8);
            add(g_terrainLayer[r][c]);
            add(g_buildingLayer[r][c]);
            add(g_zoneLayer[r][c]);
            add(g_tileFlagLayer[r][c]);
        }
    add(static_cast<unsigned>(g_seaLevel));
    add(static_cast<unsigned>(g_seaLevel) >> 8);
    return hash;
}
