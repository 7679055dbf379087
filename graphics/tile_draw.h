#pragma once
// The tile drawers of the city view: what one tile shows in the surface view,
// the underground view and the City Map overlay, in which order and where.
// (x, y) is the tile's point at height 0: x the left corner of its diamond,
// y the line of its bottom corner. Sprite ids are given at zoom 0; the id
// drawn is id + 500 x zoom (g_drawZoom).

#include "graphics/blitter.h"
#include "graphics/view_redraw.h"
#include "simulation/world.h"

#include <cstdint>

// Sprite ids (zoom 0) of the tile drawers.
constexpr int SPRITE_GROUND_FLAT = 256;
constexpr int SPRITE_LAND_FACE = 269;  // front face of land, ground of codes 13 and 14
constexpr int SPRITE_WATER_FACE = 284; // front face of water
constexpr int SPRITE_VACANT_LOT = 290; // + zone code 1-9
constexpr int SPRITE_ZONE_MARKER = 300; // + g_zoneKindSprite
constexpr int SPRITE_UNDERGROUND_PIECE = 318; // + underground code
constexpr int SPRITE_WATERED_PIPE_SHIFT = 116;
constexpr int SPRITE_PIPE_FLOW_DRY = 351;
constexpr int SPRITE_DEEP_TUNNEL = 352;
constexpr int SPRITE_BUILDING_MARKER = 354; // + g_zoneKindSprite
constexpr int SPRITE_NO_POWER = 386;
constexpr int SPRITE_TRAFFIC = 399;     // + traffic index 1-50
constexpr int SPRITE_PIPE_FLOW_WET = 467;
constexpr int SPRITE_OVERLAY_SHADE = 468; // + value / 32
constexpr int SPRITE_GROWTH_RISING = 476;
constexpr int SPRITE_GROWTH_FALLING = 477;
constexpr int SPRITE_TUNNEL_PORTAL = 62; // + ground code, underground view

constexpr uint8_t TILE_DRAWBRIDGE = 88;
constexpr uint8_t TILE_DRAWBRIDGE_RAISED = 89;

extern const int16_t g_terrainSpriteIds[72];
extern const int16_t g_undergroundTerrainSpriteIds[72];
extern const uint8_t g_zoneKindSprite[16];
extern const uint8_t g_trafficSpriteIndex[256];
extern const uint8_t g_heavyTrafficIndex[28];

void DrawSurfaceTile(int x, int y, int row, int col);
void DrawUndergroundTile(int x, int y, int row, int col);
void DrawOverlayTile(int x, int y, int row, int col);
// The rectangle of the lines and columns a tile drawer would draw into for
// the tile at (x, y), at zoom g_drawZoom and without culling: its sprites
// and its label (TileLabelRect). Nothing is drawn.
RECT MeasureTilePictures(void (*drawer)(int, int, int, int), int x, int y, int row, int col);

// How far the pictures DrawSurfaceTile draws for any tile, its label apart,
// reach above (up) and below (down) the tile's height-0 line, at the current
// sprite table and zoom (g_drawZoom); also fills g_surfaceReach for
// SurfaceTileMayShow.
struct SurfaceReach {
    int up = 0, down = 0;
};
SurfaceReach PrepareSurfaceReach();

// By tile id: how far its pictures reach above its visible height line, and,
// at a drawing corner, how wide its pictures are and how far below its
// height-0 line they reach.
struct SurfaceReachTables {
    int zoom = 0;
    int16_t up[256] = {};
    int16_t cornerWidth[256] = {};
    int16_t cornerDown[256] = {};
};
extern SurfaceReachTables g_surfaceReach;

// True at a highway block's drawing corner whose back tile, (row, col - 1),
// has a label: the surface and underground drawers draw that label at the
// corner, after the block, which would otherwise cover it.
inline bool HighwayCornerHasBackLabel(int row, int col)
{
    const uint8_t e = g_buildingLayer[row][col];
    return e >= TILE_HIGHWAY_BLOCK_FIRST && e <= TILE_HIGHWAY_BLOCK_LAST && col > 0 &&
           (g_zoneLayer[row][col] & g_drawCornerBit) && g_labelLayer[row][col - 1] != LABEL_NONE;
}

// True when DrawSurfaceTile draws a label at the tile: its own, or at a
// highway block's drawing corner the label of the block's back tile.
inline bool SurfaceTileHasLabel(int row, int col)
{
    return g_labelLayer[row][col] != LABEL_NONE || HighwayCornerHasBackLabel(row, col);
}

// False when DrawSurfaceTile would put no pixel of the tile's own pictures
// into the blitter's clip and draws no label there: the walk skips such
// tiles and the picture stays the same. After PrepareSurfaceReach.
inline bool SurfaceTileMayShow(int x, int y, int row, int col)
{
    if (SurfaceTileHasLabel(row, col))
        return true;
    const Rect& clip = g_blitClip;
    const SurfaceReachTables& t = g_surfaceReach;
    const int z = t.zoom;
    // Every picture of a tile starts at its left corner.
    if (x >= clip.right)
        return false;
    const uint8_t e = g_buildingLayer[row][col];
    int width = 8 << z, down = 2 << z;
    if (g_zoneLayer[row][col] & g_drawCornerBit) {
        width = t.cornerWidth[e];
        down = t.cornerDown[e];
    }
    if (x + width <= clip.left || y + down < clip.top)
        return false;
    const uint16_t word = g_altitudeLayer[row][col];
    int height = g_terrainLayer[row][col] < 16 ? LandAltitude(word) : WaterLevel(word);
    // The faces stacked along the map's front edges reach the higher of the
    // land and the water.
    if (row == MAP_SIZE - 1 || col == MAP_SIZE - 1)
        height = LandAltitude(word) > WaterLevel(word) ? LandAltitude(word) : WaterLevel(word);
    return y - (3 << z) * height - t.up[e] < clip.bottom;
}

// The ground sprite of a tile (zoom 0): its ground code's, or the vacant lot
// of its zone on flat ground code 0.
int GroundSpriteOf(int row, int col);
// The sprite of a road or highway piece's traffic for a density d, with its
// mirroring, or 0 when none is drawn; light and heavy are the thresholds.
int TrafficSprite(int id, int row, int col, int d, int light, int heavy, bool rotated, bool* mirrored);
// The tile id the surface view draws for e at (row, col): the drawbridge
// raised while the first ship is near at zoom 1 and 2.
int SurfacePieceId(int e, int row, int col, int zoom);

// Sprite size helpers over the sprite table (0 for a missing sprite).
int SpriteHeight(int id);
int SpriteWidth(int id);
