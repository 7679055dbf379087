#pragma once
// Moving things.

#include <cstdint>

// Zeroes the per-type counters of moving things.
void ResetThingCounters();

// Counters of the last update of the moving things: train engines and boats
// moving (the zone scan starts more while depots and marinas outnumber them).
extern int16_t g_trainCount;
extern int16_t g_boatCount;

// Spawners the zone scan calls.
// A train next to the 2 x 2 rail depot whose tile is (row, col).
void SpawnTrainNear(int16_t row, int16_t col);
// Boats on the water around a marina tile.
void SpawnBoatsAround(int16_t row, int16_t col);
// A ship bound for the seaport crane at (row, col).
void SpawnShip(int16_t row, int16_t col);
// A plane from the runway tile at (row, col); heading 0 or 2 along the runway.
void SpawnPlane(int16_t row, int16_t col, int heading);
// A helicopter from the runway tile at (row, col).
void SpawnHelicopter(int16_t row, int16_t col);
// The centring tool's tap: a helicopter near the tile is shot down.
void HitHelicopterAt(int16_t row, int16_t col);
