/*
 * Turns the whole simulation state a quarter turn in place. RotateRows moves the cells of each
 * layer and remaps direction-dependent codes; coordinates stored in things and unit tables go
 * through RotateCell with the same mapping, so labels and records still meet on the same tile.
 * RotateWorld turns the tile layers first, because TurnOrientedPieces works on ids and flags that
 * have already moved. Calling just one of the partial turns leaves that part out of step with the
 * rest.
 */
#include "simulation/rotation.h"

#include "simulation/city_state.h"
#include "simulation/dispatch.h"
#include "simulation/world.h"

#include <cstring>

namespace {

// Moves every cell of a size x size table of rows a quarter turn, through
// four-cell cycles over the square's rings, passing each value through
// `remap`.
template <typename T, typename Remap>
void RotateRows(T** rows, int size, bool clockwise, Remap remap)
{
    const int last = size - 1;
    // Ring j is walked along one side, and k stops one short of the corner so that no cell moves
    // twice. On 128 cells with j = 0 and k = 5, clockwise takes (5, 0) to (127, 5), then (122,
    // 127), (0, 122) and back. An odd size would leave the centre cell without its remap.
    for (int j = 0; j < size / 2; ++j) {
        for (int k = j; k < last - j; ++k) {
            // Clockwise (row, col) goes to (last - col, row): a -> d -> c -> b -> a.
            T* a = &rows[k][j];
            T* b = &rows[j][last - k];
            T* c = &rows[last - k][last - j];
            T* d = &rows[last - j][k];
            T va = *a, vb = *b, vc = *c, vd = *d;
            if (clockwise) {
                *d = remap(va);
                *c = remap(vd);
                *b = remap(vc);
                *a = remap(vb);
            } else {
                *b = remap(va);
                *c = remap(vb);
                *d = remap(vc);
                *a = remap(vd);
            }
        }
    }
}

template <typename T>
T Same(T v)
{
    return v;
}

void RotateOverlayMaps(bool clockwise)
{
    for (uint8_t** map : {g_trafficMap, g_pollutionMap, g_landValueMap, g_crimeMap})
        RotateRows(map, MAP_SIZE_64, clockwise, Same<uint8_t>);
    for (uint8_t** map : {g_policeMap, g_fireMap, g_densityMap, g_growthMap})
        RotateRows(map, MAP_SIZE_32, clockwise, Same<uint8_t>);
}

void TurnByteCell(bool clockwise, uint8_t& row, uint8_t& col)
{
    int r = row, c = col;
    RotateCell(clockwise, MAP_SIZE, r, c);
    row = static_cast<uint8_t>(r);
    col = static_cast<uint8_t>(c);
}

void RotateThings(bool clockwise)
{
    // Headings count in eighths of a circle or, for trains, in quarters; 6 and 3 are the turns -2
    // and -1 modulo 8 and 4.
    const int turn8 = clockwise ? 2 : 6;
    const int turn4 = clockwise ? 1 : 3;
    for (int slot = 1; slot < THING_SLOTS; ++slot) {
        ThingRecord& t = g_thingTable[slot];
        if (t.type == 0)
            continue;
        TurnByteCell(clockwise, t.row, t.col);
        // Trains use some fields differently: destRow holds a direction from 0 to 7, and rowOffset
        // and colOffset hold a tile, so each gets the turn that suits its content.
        bool train = t.type >= 10 && t.type <= 13;
        if (!train) {
            TurnByteCell(clockwise, t.destRow, t.destCol);
            t.heading = static_cast<uint8_t>((t.heading + turn8) & 7);
            if (t.type == 1) {
                // A plane keeps its runway direction in bits 4-6.
                int runway = ((t.state >> 4) + turn8) & 7;
                t.state = static_cast<uint8_t>((t.state & 0x0F) | (runway << 4));
            }
        } else {
            t.heading = static_cast<uint8_t>((t.heading + turn4) & 3);
            t.destRow = static_cast<uint8_t>((t.destRow + turn8) & 7);
            TurnByteCell(clockwise, t.rowOffset, t.colOffset);
        }
    }
}

bool IsBridgePiece(int id)
{
    return (id >= TILE_BRIDGE_FIRST && id <= TILE_BRIDGE_LAST) || id == 106 || id == 107;
}

// The bridge and on-ramp pieces carry their orientation in TILEFLAG_ROTATED.
void TurnOrientedPieces(bool clockwise, const uint8_t* idTable)
{
    // Each table undoes itself and the flag flips on every turn, so turning back picks the same
    // table: 93 with the flag set becomes 94 with it clear, and counter-clockwise that 94 becomes
    // 93.
    static const uint8_t kRampSwap[4] = {94, 93, 96, 95};     // 93-96 with the flag set (clockwise)
    static const uint8_t kRampReverse[4] = {96, 95, 94, 93};  // 93-96 with the flag clear (clockwise)
    for (int r = 0; r < MAP_SIZE; ++r) {
        for (int c = 0; c < MAP_SIZE; ++c) {
            int16_t tr = static_cast<int16_t>(r), tc = static_cast<int16_t>(c);
            // The layers have already turned, so this id has been through idTable once and the
            // flag read next belongs to the same piece.
            uint8_t id = g_buildingLayer[r][c];
            bool flag = g_tileFlagLayer[r][c] & TILEFLAG_ROTATED;
            if (IsBridgePiece(id)) {
                // A clockwise turn remaps a piece once more when its flag was
                // set; the counter-clockwise turn undoes exactly that, so it
                // remaps when the flag was clear.
                if (flag == clockwise)
                    SetTileBuilding(tr, tc, idTable[id]);
                if (flag)
                    ClearTileFlags(tr, tc, TILEFLAG_ROTATED);
                else
                    SetTileFlags(tr, tc, TILEFLAG_ROTATED);
            } else if (id >= TILE_ONRAMP_FIRST && id <= TILE_ONRAMP_LAST) {
                const uint8_t* table = (flag == clockwise) ? kRampSwap : kRampReverse;
                SetTileBuilding(tr, tc, table[id - TILE_ONRAMP_FIRST]);
                if (flag)
                    ClearTileFlags(tr, tc, TILEFLAG_ROTATED);
                else
                    SetTileFlags(tr, tc, TILEFLAG_ROTATED);
            }
        }
    }
}

} // namespace

void RotateCell(bool clockwise, int size, int& row, int& col)
{
    // Copies are needed because row is overwritten before col is worked out. The two turns undo
    // each other: with size 128, (10, 20) goes clockwise to (107, 10), and counter-clockwise from
    // there back to (10, 20).
    int r = row, c = col;
    if (clockwise) {
        row = size - 1 - c;
        col = r;
    } else {
        row = c;
        col = size - 1 - r;
    }
}

void RotateOverlayMapsClockwise() { RotateOverlayMaps(true); }
void RotateOverlayMapsCounterClockwise() { RotateOverlayMaps(false); }
void RotateThingsClockwise() { RotateThings(true); }
void RotateThingsCounterClockwise() { RotateThings(false); }

void RotateWorld(bool clockwise)
{
    const uint8_t* ids = clockwise ? g_rotateIdsCw : g_rotateIdsCcw;
    const uint8_t* terrain = clockwise ? g_rotateTerrainCw : g_rotateTerrainCcw;
    const uint8_t* underground = clockwise ? g_rotateUndergroundCw : g_rotateUndergroundCcw;

    // The id table covers all 256 byte values, while the terrain and underground tables end after
    // 72 and 36 entries, so higher codes pass unchanged.
    RotateRows(g_buildingLayer, MAP_SIZE, clockwise, [ids](uint8_t v) { return ids[v]; });
    RotateRows(g_terrainLayer, MAP_SIZE, clockwise,
               [terrain](uint8_t v) { return v < 72 ? terrain[v] : v; });
    RotateRows(g_undergroundLayer, MAP_SIZE, clockwise,
               [underground](uint8_t v) { return v < 36 ? underground[v] : v; });
    RotateRows(g_labelLayer, MAP_SIZE, clockwise, Same<uint8_t>);
    RotateRows(g_zoneLayer, MAP_SIZE, clockwise, Same<uint8_t>);
    RotateRows(g_altitudeLayer, MAP_SIZE, clockwise, Same<uint16_t>);
    RotateRows(g_tileFlagLayer, MAP_SIZE, clockwise, Same<uint8_t>);

    // The counts of the direction-dependent ids follow their pieces.
    int16_t before[112];
    // The copy keeps a count from being overwritten before it is read. The table must map 0-111
    // one to one onto itself, or counts would be lost.
    std::memcpy(before, g_buildingCounts, sizeof(before));
    for (int id = 0; id < 112; ++id)
        g_buildingCounts[ids[id]] = before[id];

    TurnOrientedPieces(clockwise, ids);
    RotateOverlayMaps(clockwise);
    RotateThings(clockwise);
    RotateEmergencyUnits(clockwise);
    // Adding 3 modulo 4 counts down by one without going negative: 0 becomes 3.
    g_mapRotation = static_cast<int16_t>((g_mapRotation + (clockwise ? 3 : 1)) & 3);
}

void RotateEmergencyUnits(bool clockwise)
{
    struct Table {
        uint8_t* rows;
        uint8_t* cols;
        int size;
    };
    const Table tables[] = {
        {g_policeUnitRows, g_policeUnitCols, POLICE_FIRE_UNIT_SLOTS},
        {g_fireUnitRows, g_fireUnitCols, POLICE_FIRE_UNIT_SLOTS},
        {g_militaryUnitRows, g_militaryUnitCols, MILITARY_UNIT_SLOTS},
    };
    // TurnByteCell would change a coordinate of 255 into 128 on one of the axes, so off-map
    // entries are skipped to keep their exact value.
    for (const Table& t : tables)
        for (int i = 0; i < t.size; ++i)
            if (t.rows[i] < MAP_SIZE && t.cols[i] < MAP_SIZE) // entries of no tile stay so
                TurnByteCell(clockwise, t.rows[i], t.cols[i]);
}
