/*
 * Turns station and base counts into a limited pool of emergency units and puts them on the map as
 * labelled things. PrepareEmergencyUnits has to run first in a disaster, because it sets the
 * counts, the tool items and the blank position tables that the dispatch calls rely on. Those
 * calls share one routine, which checks the target, takes the next unit in turn, removes its old
 * marker and adds a new one. The position tables lead from a unit number to its tile, and the
 * label layer leads from that tile to a slot in the thing table.
 */
#include "simulation/dispatch.h"

#include "simulation/city_state.h"
#include "simulation/host.h"
#include "simulation/things.h"
#include "simulation/tools.h"
#include "simulation/world.h"

#include <algorithm>
#include <cstring>

int16_t g_unitCounts[UNIT_KINDS];
int16_t g_unitLastSent[UNIT_KINDS];
uint8_t g_policeUnitRows[POLICE_FIRE_UNIT_SLOTS], g_policeUnitCols[POLICE_FIRE_UNIT_SLOTS];
uint8_t g_fireUnitRows[POLICE_FIRE_UNIT_SLOTS], g_fireUnitCols[POLICE_FIRE_UNIT_SLOTS];
uint8_t g_militaryUnitRows[MILITARY_UNIT_SLOTS], g_militaryUnitCols[MILITARY_UNIT_SLOTS];
int16_t g_unitRefusalShown[UNIT_KINDS];

namespace {

// Every position starts as no tile, so that the first dispatch of a unit
// never takes another thing's marker for its own.
struct NoTileAtStart {
    // UNIT_NO_TILE is 0xFF, so a bytewise fill sets each entry correctly. The static instance runs
    // this at program start, and PrepareEmergencyUnits builds another one just to run it again.
    NoTileAtStart()
    {
        std::memset(g_policeUnitRows, UNIT_NO_TILE, sizeof g_policeUnitRows);
        std::memset(g_policeUnitCols, UNIT_NO_TILE, sizeof g_policeUnitCols);
        std::memset(g_fireUnitRows, UNIT_NO_TILE, sizeof g_fireUnitRows);
        std::memset(g_fireUnitCols, UNIT_NO_TILE, sizeof g_fireUnitCols);
        std::memset(g_militaryUnitRows, UNIT_NO_TILE, sizeof g_militaryUnitRows);
        std::memset(g_militaryUnitCols, UNIT_NO_TILE, sizeof g_militaryUnitCols);
    }
} g_noTileAtStart;

// A kind other than police or fire gets the military table, which has only 8 entries, so an index
// must first be held below Slots(kind).
uint8_t* Rows(int kind)
{
    return kind == UNIT_POLICE ? g_policeUnitRows : kind == UNIT_FIRE ? g_fireUnitRows : g_militaryUnitRows;
}

uint8_t* Cols(int kind)
{
    return kind == UNIT_POLICE ? g_policeUnitCols : kind == UNIT_FIRE ? g_fireUnitCols : g_militaryUnitCols;
}

int Slots(int kind)
{
    return kind == UNIT_MILITARY ? MILITARY_UNIT_SLOTS : POLICE_FIRE_UNIT_SLOTS;
}

bool IsUnitType(int type)
{
    for (const UnitKindInfo& k : g_unitKinds)
        if (k.thingType == type)
            return true;
    return false;
}

// The slot of the thing whose label code stands on a tile, or -1.
int ThingSlotAt(int row, int col)
{
    int code = g_labelLayer[row][col];
    return code >= LABEL_THING_FIRST && code <= LABEL_THING_LAST ? code - LABEL_THING_FIRST : -1;
}

void FreeMarker(int slot, int row, int col)
{
    InvalidateThing(slot);
    RemoveThing(slot);
    g_labelLayer[row][col] = LABEL_NONE;
}

int Dispatch(int kind, int16_t row, int16_t col)
{
    if (!OnMap(row, col))
        return 0;
    CSimHost& host = Host();
    const UnitKindInfo& info = g_unitKinds[kind];
    if (g_unitCounts[kind] <= 0) {
        host.ShowMessage(info.noUnitsMessage);
        return 0;
    }
    // A tile with any label is refused, even one where a unit already stands. The sound plays at
    // each refusal, the message once per kind until PrepareEmergencyUnits clears the flag.
    if ((g_tileFlagLayer[row][col] & TILEFLAG_WATER) || g_labelLayer[row][col] != LABEL_NONE) {
        host.PlaySoundEffect(SOUND_UNIT_REFUSED);
        if (!g_unitRefusalShown[kind]) {
            g_unitRefusalShown[kind] = 1;
            host.ShowMessage(info.refusedMessage);
        }
        return 0;
    }
    host.PlaySoundEffect(info.sound);
    // Units are numbered from 1, so entry 0 of the position tables stays unused. With 3 units the
    // calls send 1, 2, 3 and then 1 again, which moves the first unit.
    int unit = g_unitLastSent[kind] + 1;
    if (unit > g_unitCounts[kind] || unit >= Slots(kind))
        unit = 1;
    g_unitLastSent[kind] = static_cast<int16_t>(unit);
    uint8_t* rows = Rows(kind);
    uint8_t* cols = Cols(kind);
    int oldRow = rows[unit], oldCol = cols[unit];
    if (oldRow < MAP_SIZE && oldCol < MAP_SIZE) {
        int slot = ThingSlotAt(oldRow, oldCol);
        // Another thing may have taken this tile's label since, so the marker is freed only if the
        // slot still holds this kind's type.
        if (slot >= 0 && g_thingTable[slot].type == info.thingType)
            FreeMarker(slot, oldRow, oldCol);
    }
    AddThing(row, col, info.thingType, 0);
    rows[unit] = static_cast<uint8_t>(row);
    cols[unit] = static_cast<uint8_t>(col);
    return 1;
}

} // namespace

void PrepareEmergencyUnits()
{
    CSimHost& host = Host();
    std::fill(std::begin(g_unitRefusalShown), std::end(g_unitRefusalShown), int16_t{0});
    // Whole-number division: 7 tiles give no unit, 9 give one and 18 give two. The cap of 31 keeps
    // the highest unit number inside the 32-entry tables.
    g_unitCounts[UNIT_POLICE] = static_cast<int16_t>(std::min(g_buildingCounts[TILE_POLICE] / STATION_TILES_PER_UNIT, UNIT_MAX));
    g_unitCounts[UNIT_FIRE] =
        static_cast<int16_t>(std::min(g_buildingCounts[TILE_FIRE_STATION] / STATION_TILES_PER_UNIT, UNIT_MAX));
    // The table ends at status 5; a higher status counts as no units instead of reading past it.
    g_unitCounts[UNIT_MILITARY] = g_militaryStatus < 6 ? g_militaryUnitsByStatus[g_militaryStatus] : 0;
    if (g_unitCounts[UNIT_POLICE] == 0 && g_unitCounts[UNIT_FIRE] == 0 && g_unitCounts[UNIT_MILITARY] == 0) {
        // The National Guard.
        g_unitCounts[UNIT_MILITARY] = 1;
        host.StopLoopSound();
        host.PlaySoundEffect(SOUND_REWARD);
        host.ShowPictureMessage(PICTURE_NATIONAL_GUARD, MSG_NATIONAL_GUARD);
    }
    // Each kind with units makes its item available; the last one set is
    // selected, so police come first, then firefighters, then the military.
    g_toolAvailable[TOOL_REDALERT] = 0;
    for (int kind = UNIT_MILITARY; kind >= UNIT_POLICE; --kind) {
        if (g_unitCounts[kind] > 0) {
            // One bit per kind: police and military without firefighters give 1 | 4 = 5.
            g_toolAvailable[TOOL_REDALERT] |= 1 << kind;
            g_toolItem[TOOL_REDALERT] = static_cast<int16_t>(kind);
        }
    }
    std::fill(std::begin(g_unitLastSent), std::end(g_unitLastSent), int16_t{0});
    NoTileAtStart reset;
    (void)reset;
    // Markers left from an earlier disaster go.
    for (int r = 0; r < MAP_SIZE; ++r) {
        for (int c = 0; c < MAP_SIZE; ++c) {
            // The position tables are blank by now, so old markers have to be found through their
            // labels, over the whole map.
            int slot = ThingSlotAt(r, c);
            if (slot >= 0 && IsUnitType(g_thingTable[slot].type)) {
                g_labelLayer[r][c] = LABEL_NONE;
                g_thingTable[slot].type = THING_NONE;
            }
        }
    }
}

int DispatchPolice(int16_t row, int16_t col)
{
    return Dispatch(UNIT_POLICE, row, col);
}

int DispatchFirefighters(int16_t row, int16_t col)
{
    return Dispatch(UNIT_FIRE, row, col);
}

int DispatchMilitary(int16_t row, int16_t col)
{
    return Dispatch(UNIT_MILITARY, row, col);
}
