#pragma once
// Turning the world a quarter turn in place: every layer, overlay map, moving
// thing and dispatched unit, with the direction-dependent tile ids, terrain
// codes and underground pieces remapped. The view's part (keeping its centre
// tile in place) is the shell's.

#include <cstdint>

extern const uint8_t g_rotateIdsCw[256];
extern const uint8_t g_rotateIdsCcw[256];
extern const uint8_t g_rotateTerrainCw[72];
extern const uint8_t g_rotateTerrainCcw[72];
extern const uint8_t g_rotateUndergroundCw[36];
extern const uint8_t g_rotateUndergroundCcw[36];

// The tile (row, col) of a map of `size` cells a side after a turn.
void RotateCell(bool clockwise, int size, int& row, int& col);

// One quarter turn of the world: clockwise moves (row, col) to
// (127 - col, row), counter-clockwise to (col, 127 - row); g_mapRotation
// counts down (clockwise) or up, modulo 4.
void RotateWorld(bool clockwise);
void RotateOverlayMapsClockwise();
void RotateOverlayMapsCounterClockwise();
void RotateThingsClockwise();
void RotateThingsCounterClockwise();

// The dispatched emergency units' position tables follow the turn, so every
// unit keeps its tile.
void RotateEmergencyUnits(bool clockwise);
