#pragma once
// The trees and water tools: planted and dug tile by tile along the stylus,
// each tile charged in a running city, free in the terrain editor. Trees
// grow denser when planted again; with Shift held they thin instead.

#include <cstdint>

constexpr int SOUND_TREES_PLANTED = 503;
constexpr int SOUND_WATER_MADE = 511;
// Tries of one spray of the forest tool.
constexpr int SPRAY_TRIES = 20;

// The stream group's stroke from the view point where the stylus went down;
// 1 when it planted or dug at least one tile, 0 otherwise.
int RunStreamStroke(int x, int y);
// Plants or thickens one tree tile (clears it with Shift); 1 when changed.
int PlantTree(int16_t row, int16_t col);
// The forest tool: 20 random tries within 7 tiles.
void SprayTrees(int16_t row, int16_t col);
// Turns one dry tile into water; 1 when done.
int MakeWater(int16_t row, int16_t col);
