#pragma once
// Moving things: the 40-slot thing table, the label codes that put a thing on
// its tile, the per-update driver, the eight-direction arithmetic and the
// sub-tile motion step every mover shares. Aircraft, ships and boats are in
// aircraft.cpp and ships.cpp, trains in trains.cpp.

#include <cstdint>

// ---- Thing types (byte 0 of a ThingRecord; 0 = free slot) ------------------
constexpr uint8_t THING_NONE = 0;
constexpr uint8_t THING_AIRPLANE = 1;
constexpr uint8_t THING_HELICOPTER = 2;
constexpr uint8_t THING_SHIP = 3;
constexpr uint8_t THING_MONSTER = 5;
constexpr uint8_t THING_EXPLOSION = 6;
constexpr uint8_t THING_POLICE_UNIT = 7;
constexpr uint8_t THING_FIRE_UNIT = 8;
constexpr uint8_t THING_BOAT = 9;
constexpr uint8_t THING_TRAIN = 10;
constexpr uint8_t THING_TRAIN_CAR = 11;
constexpr uint8_t THING_SUBWAY_TRAIN = 12;
constexpr uint8_t THING_SUBWAY_CAR = 13;
constexpr uint8_t THING_MILITARY_UNIT = 14;
constexpr uint8_t THING_TORNADO = 15;
constexpr uint8_t THING_MILITARY_AIRCRAFT = 16;
constexpr int THING_TYPES = 17;
constexpr int FIRST_THING_SLOT = 1; // slot 0 is the bulldozer's work record

// ---- Per-type tables (indexed by type 0-16) --------------------------------
extern const int16_t g_headingRowStep[8];
extern const int16_t g_headingColStep[8];
extern const uint8_t g_thingSpeed[THING_TYPES];       // offset steps per move
extern const uint8_t g_thingStartHeight[THING_TYPES]; // height AddThing writes
extern const int16_t g_thingMinZoom[THING_TYPES];     // smallest zoom drawn at
// Redraw box in units of 4 pixels at zoom 0 (doubled per zoom level): the
// extent above and below the tile's ground point and half the width.
extern const uint8_t g_thingBoxAbove[THING_TYPES];
extern const uint8_t g_thingBoxBelow[THING_TYPES];
extern const uint8_t g_thingBoxHalfWidth[THING_TYPES];
// The four directions of boats and trains: 0 column - 1, 1 row + 1,
// 2 column + 1, 3 row - 1.
extern const int16_t g_directionRowStep[4];
extern const int16_t g_directionColStep[4];

// ---- Counters --------------------------------------------------------------
// Zeroed at the start of every UpdateThings and raised by each mover, so
// between updates they hold the things of the last update. The spawners use
// them as limits.
extern int16_t g_planeCount;
extern int16_t g_helicopterCount;
extern int16_t g_shipCount;
extern int16_t g_militaryAircraftCount;
extern int16_t g_boatCount;
extern int16_t g_monsterCount;
extern int16_t g_trainCount; // engines of surface and subway trains
extern int16_t g_tornadoCount;
// Counts updates, 0-1023; its low bit makes some sprites blink.
extern int16_t g_thingAnimTick;

// Zeroes the counters and the animation tick (new city).
void ResetThingCounters();

// ---- The table ---------------------------------------------------------------
// Label code of a slot on the map.
inline uint8_t ThingCode(int slot) { return static_cast<uint8_t>(201 + slot); }
// True for a label code 201-240 (a thing's).
inline bool IsThingCode(int code) { return code >= 201 && code <= 240; }

// Puts a standing thing (the emergency unit markers) on a tile whose label
// code is 0. With the table full, disaster mode gives up a thing for it:
// the highest slot that is no part of a train and not the thing the disaster
// follows; city mode adds nothing.
void AddThing(int16_t row, int16_t col, int type, int heading);
// Frees a slot; its code is cleared from its tile when the tile still holds
// it (a code put back there meanwhile survives).
void RemoveThing(int slot);
// Puts the thing's covered code back on its tile (when the tile shows the
// thing) and frees the slot: how movers take a thing off the map.
void DropThing(int slot);
// First free slot 1-39, 0 when all are taken.
int FindFreeThingSlot();
// Moves every thing once and redraws what changed.
void UpdateThings();
// Adds the thing's screen box to the view's dirty rectangle.
void InvalidateThing(int slot);

// ---- Direction arithmetic (headings 0-7) -------------------------------------
int16_t RandomTurn(int16_t heading, int16_t n);
int16_t TurnToward(int16_t heading, int16_t target);
int16_t TurnTowardTile(int16_t heading, int16_t row, int16_t col, int16_t toRow, int16_t toCol);
int16_t HeadingBySign(int16_t row, int16_t col, int16_t toRow, int16_t toCol);
int16_t HeadingToward(int16_t row, int16_t col, int16_t toRow, int16_t toCol);
int16_t TileDistance(int16_t row1, int16_t col1, int16_t row2, int16_t col2);

// One motion step of a thing at its type's speed: offsets move, the tile
// changes beyond 16 or below 0, tiles holding codes 201 and above are jumped
// over, and a thing leaving the map is removed.
void MoveThingStep(int type, int slot, int heading);

// Turns a thing in place into an explosion that will start disaster kind
// `kind` (0 none) and set fires when `setsFires` is 1; it keeps its tile and
// the code it covers.
void BecomeExplosion(int slot, int kind, int setsFires);

// ---- Aircraft (aircraft.cpp) ------------------------------------------------
extern const int8_t g_avoidTurns[7];
extern const uint8_t g_arrivalHeading[4];
// A plane from the runway tile at (row, col); heading 0 or 2 along the runway.
void SpawnPlane(int16_t row, int16_t col, int heading);
// A helicopter from the runway tile at (row, col).
void SpawnHelicopter(int16_t row, int16_t col);
// The centring tool's tap: a helicopter at (row + 4, col + 4) is shot down.
void HitHelicopterAt(int16_t row, int16_t col);
void MovePlane(int slot);
void MoveHelicopter(int slot);
// Turns a plane or helicopter away from an arcology or dome three tiles ahead.
void AvoidArcologies(int slot);
bool IsArcologyAhead(int row, int col, int heading);

// ---- Ships and boats (ships.cpp) -----------------------------------------------
struct ShipOrigin {
    int16_t row;
    int16_t col;
};
extern ShipOrigin g_shipOrigin; // where the last ship appeared
// Ship offsets per heading (offsets wrap at 12) and the probe ahead, in tiles.
extern const int16_t g_shipStepRow[8];
extern const int16_t g_shipStepCol[8];
// A ship bound for the seaport crane at (row, col).
void SpawnShip(int16_t row, int16_t col);
// Boats on the water around a marina tile.
void SpawnBoatsAround(int16_t row, int16_t col);
bool SpawnBoat(int16_t row, int16_t col);
void MoveShip(int slot);
void MoveBoat(int slot);
bool ShipCanMove(int slot, int heading);
bool IsShipWater(int row, int col);
void ShipStep(int slot);
bool BoatCanMove(int slot, int direction);
void BoatStep(int slot);

// ---- Trains (trains.cpp) --------------------------------------------------------
extern const int8_t g_depotTrackRow[4];
extern const int8_t g_depotTrackCol[4];
extern const int8_t g_trackTurnOrder[2][4];
// Drawing direction 0-7 of a train turning from direction w to direction f.
extern const int8_t g_trainTurnDirection[4][4];
constexpr int MAX_TRAINS = 5;
// A train next to the 2 x 2 rail depot whose tile is (row, col).
void SpawnTrainNear(int16_t row, int16_t col);
// An engine and two cars on a plain rail tile; true when the train started.
bool SpawnTrain(int16_t row, int16_t col);
void MoveTrain(int slot);
// Subway-to-rail connector ids 108-111.
bool IsConnector(int id);
// A tile a train of `type` (10 surface, 12 subway) may enter.
bool IsTrackTile(int row, int col, int type);
// A tile with neither rail nor subway track.
bool IsOffTrack(int row, int col);
// First direction from w (w, then a side, then back) whose tile is track;
// -1 when none.
int FindTrackDirection(int row, int col, int w, int type);
void CopyThingTo(int from, int to);
void ReverseTrain(int engine, int lastCar);
