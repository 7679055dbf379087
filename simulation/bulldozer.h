#pragma once
// The bulldozer group's stroke (Demolish/Clear, Level, Raise, Lower and
// De-zone along the stylus, shown as a small vehicle in thing slot 0) and the
// terrain editor's strokes. A raise or lower spreads to the neighbouring
// tiles so that no two neighbours differ by more than one unit, except where
// a structure stands.

#include "simulation/host.h"

#include <cstdint>

// The vehicle's thing type in slot 0.
constexpr uint8_t BULLDOZER_THING_TYPE = 4;
constexpr uint8_t BULLDOZER_LABEL = 201; // label code of slot 0
// The tools hold land altitudes within 0-30.
constexpr int TERRAIN_TOOL_MAX_ALTITUDE = 30;
constexpr int SOUND_PROTEST_FOREST = 512;
constexpr int MSG_PROTEST_FOREST = 236;
constexpr int NEWS_FOREST_PROTEST = 40;
// One tree bulldozing in this many raises a protest.
constexpr int FOREST_PROTEST_CHANCE = 20;
constexpr int CURSOR_STRETCH = 14;

// Terrain editor tools (g_terrainEditTool).
enum TerrainEditTool : int16_t {
    TERRAIN_TOOL_BULLDOZE = 0, TERRAIN_TOOL_RAISE, TERRAIN_TOOL_LOWER, TERRAIN_TOOL_STRETCH, TERRAIN_TOOL_LEVEL,
    TERRAIN_TOOL_WATER, TERRAIN_TOOL_RIVER, TERRAIN_TOOL_TREE, TERRAIN_TOOL_FOREST, TERRAIN_TOOL_CENTER
};
extern int16_t g_terrainEditTool;

// The modal wait for the next stylus point of a stroke: 1 with the point of
// a stylus move, 0 when the stylus was lifted (the view's stylus-down flag is
// then cleared).
int TrackStylus(StylusEvent& point);
// -1 for the same tile; else the direction (0-3) of the larger change.
int DragDirection(int newRow, int newCol, int oldRow, int oldCol);

// The bulldozer group's stroke from the tapped tile, tracking the stylus; 1
// when it changed at least one tile, 0 when every tile was refused.
int RunBulldozeStroke(int16_t row, int16_t col);
// Demolish/Clear on one tile; 1 when something was done.
int BulldozeTile(int16_t row, int16_t col);
// Raises a tile below the altitude or lowers one above it (charged).
int LevelTileTo(int16_t row, int16_t col, int altitude);
// One tile up with everything downhill from it (each tile charged).
int RaiseTerrainAt(int16_t row, int16_t col);
// One tile down, pulling its neighbours along; charged when charge is set.
int LowerTerrainAt(int16_t row, int16_t col, int charge);
// The raise test (marks the tiles it passes) and the raise of marked tiles.
int CheckRaiseTerrain(int16_t row, int16_t col);
void RaiseTerrainRecursive(int16_t row, int16_t col);
// Pulls the four neighbours of a changed tile to within one unit.
void PropagateSlope(int16_t row, int16_t col);
// 1 when the tile is at most 30 high and not above any of its neighbours.
int IsLocalMinimum(int16_t row, int16_t col);

// The terrain editor's stroke (flags: the stylus key flags).
void RunTerrainEditDrag(int flags, int x, int y);
void RaiseBrushStroke(int x, int y);
void LowerBrushStroke(int x, int y);
void StretchStroke(int16_t row, int16_t col, int y0);
void LevelStroke(int16_t row, int16_t col);
