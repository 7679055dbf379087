#pragma once
// Disasters: a disaster is requested by writing its kind into
// g_pendingDisaster and its place into g_disasterPos (city_state.h).
// StepDisaster starts it with the kind's starter, switches the game into
// disaster mode, runs one spread step per call until nothing burns, floods,
// riots or moves any more, then posts the story and returns to city mode.
//
// Fires, flood water, toxic clouds and rioters live in the label layer as
// marks (LABEL_TOXIC ... LABEL_FIRE); the monster, tornadoes, explosions and
// the military aircraft are moving things.

#include "simulation/city_state.h"

#include <cstdint>

enum DisasterKind : int {
    DISASTER_NONE = 0,
    DISASTER_FIRE = 1,
    DISASTER_FLOOD = 2,
    DISASTER_RIOTERS = 3,
    DISASTER_TOXIC_SPILL = 4,
    DISASTER_PLANE_CRASH = 5,
    DISASTER_EARTHQUAKE = 6,
    DISASTER_TORNADO = 7,
    DISASTER_MONSTER = 8,
    DISASTER_MELTDOWN = 9,
    DISASTER_MICROWAVE = 10,
    DISASTER_VOLCANO = 11,
    DISASTER_FIRE_STORM = 12,
    DISASTER_MASS_RIOTS = 13,
    DISASTER_MAJOR_FLOOD = 14,
    DISASTER_TOXIC_AREA = 15,
    DISASTER_HURRICANE = 16,
    DISASTER_HELICOPTER_CRASH = 17,
    DISASTER_AIR_CRASH = 18,
};
constexpr int DISASTER_KINDS = 19; // 0-18

// ---- State ------------------------------------------------------------------
// Class of the most important building destroyed in the current disaster
// (-1 none): the story's parameter.
extern int16_t g_disasterStoryParam;
// g_floodTicks (the flood water's strength: 60 at a flood's or hurricane's
// start, one less every spread step while above 0) and g_stormTicks (the
// hurricane's gusts left) are in city_state.h.

// ---- Constant tables (disasters_driver_tables.cpp, disasters_spread_tables.cpp)
// Story kind posted when a disaster of each kind 0-18 ends (0 for kind 0).
extern const int16_t g_disasterStoryKind[DISASTER_KINDS];
// Building classes 0-66 (zone code, 10 for hydro dams, id - 189 above) and
// their story priority.
constexpr int BUILDING_CLASSES = 67;
extern const int16_t g_disasterPriority[BUILDING_CLASSES];
// Neighbour steps of the spreading marks: row - 1, column - 1, row + 1,
// column + 1.
extern const int8_t g_spreadNeighbours[4][2];
// Where a toxic cloud may flow, in the order compared: column - 1, row + 1,
// column + 1, row - 1.
extern const int8_t g_toxicFlowOrder[4][2];
// The spiral walk of the starters: directions column - 1, row + 1,
// column + 1, row - 1 in turn.
extern const int8_t g_spiralSteps[4][2];

// The microwave beam's row and column step by heading 0-7.
extern const int8_t g_beamSteps[8][2];
// How the hurricane comes from each map side 0-3.
struct HurricaneSide {
    bool alongRow;        // lines are rows (the walk changes the column)
    int8_t step;          // -1: from 127 downward, +1: from 0 upward
    bool animated;        // buildings fall with the explosion animation
    int8_t destroyWeight; // how many of the 20 building passes a destroying one uses
    int16_t floodMarks;
};
extern const HurricaneSide g_hurricaneSides[4];

// State of a crashing airplane (the low four bits of its state byte).
constexpr uint8_t AIRPLANE_CRASHING = 7;

// Sound effects of the disasters.
constexpr int SOUND_HURRICANE = 502;
constexpr int SOUND_EXPLOSION = 504;
constexpr int SOUND_VOLCANO = 507;
constexpr int SOUND_FIRE = 507;
constexpr int SOUND_FLOOD = 511;
constexpr int SOUND_RIOTS = 512;
constexpr int SOUND_MILITARY_AIRCRAFT = 513;
constexpr int SOUND_MONSTER = 514;
constexpr int SOUND_MICROWAVE = 514;
constexpr int SOUND_SIREN = 520;
// The fire starter's message: "There isn't much to burn here."
constexpr int MSG_NOTHING_TO_BURN = 245;

// ---- The driver and starters (disasters.cpp) ------------------------------------
// One disaster step: starts a pending request, spreads a running disaster,
// and ends it when nothing is left.
void StepDisaster();
// Starters: 1 when the disaster started, 0 when nothing happened. They read
// g_disasterPos (clamped into the map first) and move it to where the
// disaster actually began.
int StartFire();
int StartFlood();
int StartRiots();
int StartToxicSpill();
int StartEarthquake();
int StartTornado();
int StartMonster();
int StartMeltdown();
int StartMicrowave();
int StartVolcano();
int StartFireStorm();
int StartMassRiots();
int StartMajorFlood();
int SpreadToxicMarks();
int StartHurricane();
int StartAirCrash();
// The starter of a kind (kinds 5 and 17 always start); 0 for unknown kinds.
int StartDisasterKind(int kind);

// ---- Spread and tile effects (disasters_spread.cpp) -------------------------------
// One step of every mark's life; non-zero when any fire, rioter, toxic cloud
// or flood water was met.
int SpreadDisaster();
// Sets a fire; 1 when one was set. Unforced, clear land, rubble and
// radioactive waste do not burn.
int IgniteTile(int16_t row, int16_t col, bool forced);
// Floods the tile when its land is not above `level`.
void FloodTile(int16_t row, int16_t col, int level);
// Writes a mark where the tile's code is below 51 (none or a sign, which is
// freed).
void MarkTile(int16_t row, int16_t col, uint8_t code);
void MarkToxic(int16_t row, int16_t col);
// Writes a mark "whatever the tile holds": over none, a sign (freed) or
// another mark; the codes of moving things, facilities and neighbour
// connections are never overwritten. False when the tile kept its code.
bool ForceMark(int16_t row, int16_t col, uint8_t code);
// Ends the fire on a tile and leaves its remains.
void BurnOutTile(int16_t row, int16_t col);
// Clears rioters (253 or 254) from a tile.
void ClearRiotMark(int16_t row, int16_t col);
// Demolishes the whole building covering the tile, optionally setting its
// footprint on fire, and records the story class.
void DestroyBuilding(int16_t row, int16_t col, bool animated, bool setFire);
// Story class of a tile id (zone code for ids below 198).
int BuildingClass(int id, int zone);
// True for the rioters' streets: rubble, roads, tunnel portals, crossings
// with roads, highway-over-road pieces and on-ramps.
bool IsRoadLike(int id);
// The same without the rubble: where rioters gather and what counts as a
// road connection.
bool IsStreet(int id);

// ---- Disaster things (disasters_things.cpp) -----------------------------------------
// An explosion at a tile (nothing on a tile with a thing's or a connection's
// code, or with the table full); `kind` is the disaster it starts when it
// sets fires (0 means a fire).
void SpawnExplosion(int16_t row, int16_t col, int height, int kind, int setsFires);
// A military aircraft sent against a starting disaster.
void SpawnMilitaryAircraft(int disasterKind);
// Movers of the disaster things, called by UpdateThings.
void MoveExplosion(int slot);
void MoveMonster(int slot);
void MoveTornado(int slot);
void MoveMilitaryAircraft(int slot);
