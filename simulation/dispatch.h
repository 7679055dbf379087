#pragma once
// Emergency dispatch during disasters: police, firefighters and military
// units, counted from the city's stations and base when the disaster starts,
// are sent one by one (round robin) to the tapped tiles, where each stands
// as a moving-thing marker.

#include <cstdint>

// Unit kinds, the items of TOOL_REDALERT.
constexpr int UNIT_POLICE = 0;
constexpr int UNIT_FIRE = 1;
constexpr int UNIT_MILITARY = 2;
constexpr int UNIT_KINDS = 3;
// Police and fire units are limited to this many; the military has at most 5.
constexpr int UNIT_MAX = 31;
constexpr int MILITARY_UNIT_SLOTS = 8;
constexpr int POLICE_FIRE_UNIT_SLOTS = 32;
// A position-table entry of 128 or more is no tile.
constexpr uint8_t UNIT_NO_TILE = 0xFF;
// Tiles of one station (a 3 x 3 building gives one unit).
constexpr int STATION_TILES_PER_UNIT = 8;

constexpr int MSG_NATIONAL_GUARD = 119;
constexpr int PICTURE_NATIONAL_GUARD = 406;
constexpr int SOUND_UNIT_REFUSED = 501;

// ---- Constant tables (dispatch_tables.cpp) -------------------------------------
// One row per kind: the thing type of its markers, the sound of a dispatch,
// the messages for no units and for a tile the units cannot go to.
struct UnitKindInfo {
    uint8_t thingType;
    int sound;
    int noUnitsMessage;
    int refusedMessage;
};
extern const UnitKindInfo g_unitKinds[UNIT_KINDS];
// Military units by g_militaryStatus (0-5).
extern const int16_t g_militaryUnitsByStatus[6];

// The dispatch state of one disaster.
extern int16_t g_unitCounts[UNIT_KINDS];
extern int16_t g_unitLastSent[UNIT_KINDS];
extern uint8_t g_policeUnitRows[POLICE_FIRE_UNIT_SLOTS], g_policeUnitCols[POLICE_FIRE_UNIT_SLOTS];
extern uint8_t g_fireUnitRows[POLICE_FIRE_UNIT_SLOTS], g_fireUnitCols[POLICE_FIRE_UNIT_SLOTS];
extern uint8_t g_militaryUnitRows[MILITARY_UNIT_SLOTS], g_militaryUnitCols[MILITARY_UNIT_SLOTS];
extern int16_t g_unitRefusalShown[UNIT_KINDS];

// Called when the game enters disaster mode.
void PrepareEmergencyUnits();
// Sends the next unit of a kind to a tile: 1 when one was sent, 0 when there
// are none or the tile was refused.
int DispatchPolice(int16_t row, int16_t col);
int DispatchFirefighters(int16_t row, int16_t col);
int DispatchMilitary(int16_t row, int16_t col);
