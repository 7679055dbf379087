#include "graphics/tile_draw.h"

#include "graphics/blitter.h"
#include "graphics/label_draw.h"
#include "graphics/view_redraw.h"
#include "simulation/city_state.h"
#include "simulation/things.h"
#include "simulation/world.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr int GROUND_RAISED = 13; // a fully raised tile: pieces stand one unit higher
constexpr int GROUND_WATER_FIRST = 16;
constexpr int TRAFFIC_LIGHT = 85;
constexpr int TRAFFIC_HEAVY = 170;
constexpr int HIGHWAY_LIGHT = 28;
constexpr int HIGHWAY_HEAVY = 56;
constexpr int DRAWBRIDGE_REACH = 8; // a ship nearer than this raises it
constexpr int HEIGHT_MAX = 31;      // land altitudes and water levels are five bits

inline int ZoomId(int id) { return id + SPRITES_PER_ZOOM * g_drawZoom; }

// While a tile is measured (MeasureTilePictures) the drawers draw nothing and
// gather here the rectangles of what they would draw.
RECT* g_measured = nullptr;

// Every sprite of the tile drawers goes through here: drawn (on the key
// colour for traffic), or measured: the blitter draws the lines below `top`.
void Blit(int id, int x, int top, bool mirrored, bool onKeyColor = false)
{
    if (g_measured) {
        if (SpriteWidth(id) > 0)
            UniteRect(*g_measured, RECT{x, top + 1, x + SpriteWidth(id), top + 1 + SpriteHeight(id)});
        return;
    }
    if (onKeyColor)
        DrawSpriteOnKeyColor(id, x, top, mirrored);
    else
        DrawSprite(id, x, top, mirrored, false);
}

// A tile's label: drawn, or measured (moving things measure their own
// boxes, see InvalidateThing).
void Label(int row, int col, int x, int y)
{
    if (g_measured)
        UniteRect(*g_measured, TileLabelRect(row, col, x, y));
    else
        DrawTileLabel(row, col, x, y);
}

// The sprite with its bottom row on line `line`.
inline void Stand(int id, int x, int line, bool mirrored)
{
    if (id > 0)
        Blit(ZoomId(id), x, line - SpriteHeight(ZoomId(id)), mirrored);
}

// The sprite with its top-left at (x, top), as the blitter places it.
inline void Place(int id, int x, int top, bool mirrored)
{
    if (id > 0)
        Blit(ZoomId(id), x, top, mirrored);
}

// Visible height: land on land codes, the water level on water codes.
inline int SurfaceHeight(int row, int col)
{
    const uint16_t word = g_altitudeLayer[row][col];
    return g_terrainLayer[row][col] < GROUND_WATER_FIRST ? LandAltitude(word) : WaterLevel(word);
}

inline bool AtDrawingCorner(int row, int col) { return (g_zoneLayer[row][col] & g_drawCornerBit) != 0; }

inline bool IsHighwayBlock(int id) { return id >= TILE_HIGHWAY_BLOCK_FIRST && id <= TILE_HIGHWAY_BLOCK_LAST; }

// The tile of a 2 x 2 highway block that the walk reaches before the block's
// drawing corner: (row, col - 1) of the corner, the footprint position whose
// corner bit follows the drawing corner's in the rotation cycle. Its label
// is drawn with the block, over it.
inline bool IsHighwayBackTile(int row, int col)
{
    const int backBit = g_drawCornerBit == 0x80 ? 0x10 : g_drawCornerBit << 1;
    return IsHighwayBlock(g_buildingLayer[row][col]) && (g_zoneLayer[row][col] & backBit) != 0;
}

// At a highway block's drawing corner (x, y, row, col): the label of the
// block's back tile, (row, col - 1), drawn where that tile stands.
void DrawHighwayBackLabel(int x, int y, int row, int col)
{
    if (col > 0 && IsHighwayBackTile(row, col - 1) && g_labelLayer[row][col - 1] != LABEL_NONE)
        Label(row, col - 1, x + (4 << g_drawZoom),
                      y - (2 << g_drawZoom) - (3 << g_drawZoom) * SurfaceHeight(row, col - 1));
}

inline bool Unpowered(uint8_t flags)
{
    return (flags & TILEFLAG_CONDUCTS) && !(flags & TILEFLAG_POWERED);
}

// The no-power marker over a piece of width w whose line is `line`.
void NoPowerMarker(uint8_t flags, int x, int w, int line)
{
    const int z = g_drawZoom;
    if (Unpowered(flags))
        Place(SPRITE_NO_POWER, x + w / 2 - (4 << z), line - (4 << z), false);
}


// Draws the traffic of piece e (already substituted) with its bottom on line.
void DrawTraffic(int e, int row, int col, int x, int bottom, int light, int heavy, bool allowMirror)
{
    bool mirrored = false;
    const int rotated = allowMirror && (g_tileFlagLayer[row][col] & TILEFLAG_ROTATED);
    const int t = TrafficSprite(e, row, col, g_trafficMap[row / 2][col / 2], light, heavy, rotated, &mirrored);
    if (t == 0)
        return;
    if (!allowMirror)
        mirrored = false;
    const int id = ZoomId(t);
    Blit(id, x, bottom - SpriteHeight(id), mirrored, true);
}

} // namespace

int SpriteHeight(int id)
{
    if (!g_spriteTable || id < 0 || id >= SPRITE_TABLE_SIZE || !g_spriteTable[id].pixels)
        return 0;
    return g_spriteTable[id].height;
}

int SpriteWidth(int id)
{
    if (!g_spriteTable || id < 0 || id >= SPRITE_TABLE_SIZE || !g_spriteTable[id].pixels)
        return 0;
    return g_spriteTable[id].width;
}

int GroundSpriteOf(int row, int col)
{
    const int code = g_terrainLayer[row][col];
    const int zone = g_zoneLayer[row][col] & ZONE_CODE_MASK;
    if (code == 0 && zone != ZONE_NONE)
        return SPRITE_VACANT_LOT + zone;
    return code < 72 ? g_terrainSpriteIds[code] : 0;
}

int TrafficSprite(int id, int row, int col, int d, int light, int heavy, bool rotated, bool* mirrored)
{
    int t = id >= 0 && id < 256 ? g_trafficSpriteIndex[id] : 0;
    if (d <= light || t == 0)
        return 0;
    *mirrored = rotated;
    if (t == 11) {
        if (row & 1)
            t = 12;
    } else if (t == 12) {
        *mirrored = true;
        if (col & 1)
            t = 11;
    }
    if (d > heavy)
        t = g_heavyTrafficIndex[t];
    return SPRITE_TRAFFIC + t;
}

int SurfacePieceId(int e, int row, int col, int zoom)
{
    if (e != TILE_DRAWBRIDGE || zoom == 0 || g_shipCount == 0)
        return e;
    for (int s = FIRST_THING_SLOT; s < THING_SLOTS; ++s) {
        const ThingRecord& t = g_thingTable[s];
        if (t.type != THING_SHIP)
            continue;
        if (std::abs(t.row - row) + std::abs(t.col - col) < DRAWBRIDGE_REACH)
            return TILE_DRAWBRIDGE_RAISED;
        break;
    }
    return e;
}

void DrawSurfaceTile(int x, int y, int row, int col)
{
    const int z = g_drawZoom;
    const int u = 3 << z;
    const uint16_t word = g_altitudeLayer[row][col];
    const uint8_t flags = g_tileFlagLayer[row][col];
    const int code = g_terrainLayer[row][col];
    const int e = g_buildingLayer[row][col];
    const bool infrastructure = g_layerFlags[LAYER_INFRASTRUCTURE] != 0;
    // A highway block's drawing corner draws its back tile's label, even
    // when the corner itself ends early.
    const bool highwayCorner = infrastructure && IsHighwayBlock(e) && AtDrawingCorner(row, col);

    // 1. Front faces along the map's two front edges.
    if (row == MAP_SIZE - 1 || col == MAP_SIZE - 1) {
        const int land = LandAltitude(word);
        int faces = land;
        if (flags & TILEFLAG_WATER)
            faces += WaterLevel(word) - land;
        for (int i = 0; i < faces; ++i) {
            const int id = ZoomId(i < land ? SPRITE_LAND_FACE : SPRITE_WATER_FACE);
            const int top = y - u * i - SpriteHeight(id);
            if (top < g_drawClip.top) {
                if (highwayCorner)
                    DrawHighwayBackLabel(x, y, row, col);
                return;
            }
            if (top >= g_drawClip.bottom)
                continue;
            Blit(id, x, top, false);
        }
    }

    // 2, 3. Height, and low tiles above the clip end here.
    const int base = y - u * SurfaceHeight(row, col);
    if (e < TILE_BUILDING_FIRST && base < g_drawClip.top) {
        if (highwayCorner)
            DrawHighwayBackLabel(x, y, row, col);
        return;
    }
    const int line = code == GROUND_RAISED ? base - u : base;
    const bool rotated = (flags & TILEFLAG_ROTATED) != 0;

    // 4. By the tile id.
    if (e == TILE_CLEAR) {
        Stand(GroundSpriteOf(row, col), x, base, false);
    } else if (e <= TILE_POWERLINE_LAST) {
        Stand(GroundSpriteOf(row, col), x, base, false);
        if (infrastructure) {
            Stand(e, x, line, false);
            NoPowerMarker(flags, x, SpriteWidth(ZoomId(e)), base);
        }
    } else if (e <= TILE_SUBWAY_RAIL_LAST && !infrastructure) {
        Stand(code < 72 ? g_terrainSpriteIds[code] : 0, x, base, false);
    } else if (IsHighwayBlock(e)) {
        // The block is drawn at its drawing corner; the other tiles draw
        // only their labels, the back tile's with the block.
        if (!AtDrawingCorner(row, col)) {
            if (IsHighwayBackTile(row, col))
                return;
            if (g_labelLayer[row][col] != LABEL_NONE)
                Label(row, col, x, base);
            return;
        }
        if (z > 0) {
            Stand(GroundSpriteOf(row, col), x, base, false);
            if (col > 0)
                Stand(GroundSpriteOf(row, col - 1), x + (4 << z), base - (2 << z), false);
            if (row < MAP_SIZE - 1 && col > 0)
                Stand(GroundSpriteOf(row + 1, col - 1), x + (8 << z), base, false);
            if (row < MAP_SIZE - 1)
                Stand(GroundSpriteOf(row + 1, col), x + (4 << z), base + (2 << z), false);
        }
        const int bottom = base + (2 << z);
        Stand(e, x, bottom, rotated);
        DrawTraffic(e, row, col, x, bottom, HIGHWAY_LIGHT, HIGHWAY_HEAVY, false);
        DrawHighwayBackLabel(x, y, row, col);
    } else if (e <= TILE_SUBWAY_RAIL_LAST) {
        if (z == 0) {
            if (code == GROUND_RAISED)
                Stand(g_terrainSpriteIds[GROUND_RAISED], x, base, false);
        } else {
            Stand(code < 72 ? g_terrainSpriteIds[code] : 0, x, base, false);
        }
        const int piece = SurfacePieceId(e, row, col, z);
        Stand(piece, x, line, rotated);
        const bool highway = e >= TILE_HIGHWAY_FIRST && e <= TILE_HIGHWAY_LAST;
        DrawTraffic(piece, row, col, x, line, highway ? HIGHWAY_LIGHT : TRAFFIC_LIGHT,
                    highway ? HIGHWAY_HEAVY : TRAFFIC_HEAVY, true);
        NoPowerMarker(flags, x, SpriteWidth(ZoomId(piece)), base);
    } else {
        const int zone = g_zoneLayer[row][col] & ZONE_CODE_MASK;
        if (!g_layerFlags[LAYER_BUILDINGS]) {
            const bool marker = g_layerFlags[LAYER_ZONES] || zone == ZONE_NONE;
            Stand(marker ? SPRITE_ZONE_MARKER + g_zoneKindSprite[zone] : SPRITE_VACANT_LOT + zone, x, base, false);
        } else if (!g_layerFlags[LAYER_ZONES] && zone != ZONE_NONE) {
            Stand(SPRITE_VACANT_LOT + zone, x, base, false);
        } else if (AtDrawingCorner(row, col)) {
            const int id = ZoomId(e);
            const int w = SpriteWidth(id);
            const bool mirrored = rotated != ((g_mapRotation & 1) != 0);
            Blit(id, x, base + w / 4 - (2 << z) - SpriteHeight(id), mirrored);
            NoPowerMarker(flags, x, w, base);
        }
    }

    // 5. Signs, names, things and marks.
    if (g_labelLayer[row][col] != LABEL_NONE)
        Label(row, col, x, base);
}

SurfaceReachTables g_surfaceReach;

SurfaceReach PrepareSurfaceReach()
{
    const int z = g_drawZoom;
    const int u = 3 << z;
    SurfaceReachTables& t = g_surfaceReach;
    t.zoom = z;
    // The small pictures any tile may carry above its line: ground, faces,
    // zone marks, traffic and the no-power marker; one unit more for pieces
    // standing on raised ground.
    int small = 4 << z;
    for (int id = SPRITE_GROUND_FLAT; id <= SPRITE_ZONE_MARKER + 4; ++id)
        small = std::max(small, SpriteHeight(ZoomId(id)));
    for (int k = 1; k <= 50; ++k)
        small = std::max(small, SpriteHeight(ZoomId(SPRITE_TRAFFIC + k)));
    small += u;
    SurfaceReach reach;
    reach.up = small;
    reach.down = 2 << z;
    for (int e = 0; e <= 255; ++e) {
        int up = small;
        if (e != TILE_CLEAR)
            up = std::max(up, SpriteHeight(ZoomId(e)) + u);
        if (e == TILE_DRAWBRIDGE)
            up = std::max(up, SpriteHeight(ZoomId(TILE_DRAWBRIDGE_RAISED)) + u);
        const bool wide = IsHighwayBlock(e) || e >= TILE_BUILDING_FIRST;
        const int w = wide ? std::max(8 << z, SpriteWidth(ZoomId(e))) : 8 << z;
        t.up[e] = static_cast<int16_t>(up);
        t.cornerWidth[e] = static_cast<int16_t>(w);
        t.cornerDown[e] = static_cast<int16_t>(std::max(2 << z, wide ? w / 4 : 0));
        reach.up = std::max(reach.up, up);
        reach.down = std::max<int>(reach.down, t.cornerDown[e]);
    }
    // Tiles stand up to the highest altitude or water level above their line.
    reach.up += u * HEIGHT_MAX;
    return reach;
}

namespace {

// The underground view's ground of a tile whose point is at line y: its
// base line, ground sprite and the top of that sprite; false when the drawer
// skips the tile, label and all (its ground lies outside the clip's rows).
struct UndergroundGround {
    int base = 0, sprite = 0, top = 0;
};

bool FindUndergroundGround(int y, int row, int col, UndergroundGround& ground)
{
    const int z = g_drawZoom;
    ground.base = y - (3 << z) * LandAltitude(g_altitudeLayer[row][col]);
    if (ground.base + (4 << z) < g_drawClip.top || ground.base > g_drawClip.bottom)
        return false;
    const int code = g_terrainLayer[row][col];
    ground.sprite = code < 72 ? g_undergroundTerrainSpriteIds[code] : 0;
    ground.top = ground.base - SpriteHeight(ZoomId(ground.sprite));
    return true;
}

// At a highway block's drawing corner (x, y, row, col) in the underground
// view: the label of the block's back tile, (row, col - 1), on the top of
// that tile's ground, as the tile itself would draw it.
void DrawUndergroundBackLabel(int x, int y, int row, int col)
{
    if (col == 0 || !IsHighwayBackTile(row, col - 1) || g_labelLayer[row][col - 1] == LABEL_NONE)
        return;
    const int z = g_drawZoom;
    UndergroundGround back;
    if (FindUndergroundGround(y - (2 << z), row, col - 1, back))
        Label(row, col - 1, x + (4 << z), back.top);
}

} // namespace

void DrawUndergroundTile(int x, int y, int row, int col)
{
    const int z = g_drawZoom;
    const int u = 3 << z;
    const uint16_t word = g_altitudeLayer[row][col];
    const uint8_t flags = g_tileFlagLayer[row][col];
    const int code = g_terrainLayer[row][col];
    const int land = LandAltitude(word);
    const int e = g_buildingLayer[row][col];
    const bool infrastructure = g_layerFlags[LAYER_INFRASTRUCTURE] != 0;
    // A highway block's back tile leaves its label to the block's drawing
    // corner, which draws it after the block, even when the corner itself is
    // skipped.
    const bool highwayCorner = infrastructure && IsHighwayBlock(e) && AtDrawingCorner(row, col);
    const bool labelAtCorner = infrastructure && IsHighwayBackTile(row, col);

    // 1, 2. Height and the clip.
    UndergroundGround ground;
    if (!FindUndergroundGround(y, row, col, ground)) {
        if (highwayCorner)
            DrawUndergroundBackLabel(x, y, row, col);
        return;
    }
    const int base = ground.base;
    const int g = ground.sprite;
    const int top = ground.top;

    // 3. Tunnels.
    const int depth = TunnelDepth(word);
    if (depth == 1)
        Stand(SPRITE_TUNNEL_PORTAL + code, x, base, false);
    else if (depth >= 2)
        Stand(SPRITE_DEEP_TUNNEL, x, base + u * (depth - 1), false);

    // 4. The underground piece, placed by its top.
    const int p = g_undergroundLayer[row][col];
    const bool piped = (flags & TILEFLAG_PIPED) != 0;
    const int flow = (flags & TILEFLAG_WATERED) ? SPRITE_PIPE_FLOW_WET : SPRITE_PIPE_FLOW_DRY;
    if (p == 0) {
        Place(piped ? flow : g, x, top, false);
    } else if (p >= 16 && p <= 32) {
        Place(SPRITE_UNDERGROUND_PIECE + p + (piped && (flags & TILEFLAG_WATERED) ? SPRITE_WATERED_PIPE_SHIFT : 0), x,
              top, false);
    } else {
        Place(SPRITE_UNDERGROUND_PIECE + p, x, top, false);
        if (piped)
            Place(flow, x, top, false);
    }

    // 5. The surface's pieces and building markers.
    int labelTop = top;
    const bool rotated = (flags & TILEFLAG_ROTATED) != 0;
    if (e >= TILE_POWERLINE_BASE && e <= TILE_SUBWAY_RAIL_LAST && infrastructure) {
        int line = (flags & TILEFLAG_WATER) ? base - u * (WaterLevel(word) - land) : base;
        const int id = ZoomId(e);
        if (IsHighwayBlock(e)) {
            if (highwayCorner) {
                Stand(e, x, line + (2 << z), rotated);
                labelTop = line + (2 << z) - SpriteHeight(id);
                DrawUndergroundBackLabel(x, y, row, col);
            }
        } else {
            if (!(flags & TILEFLAG_WATER) && g == SPRITE_UNDERGROUND_PIECE)
                line -= u;
            Stand(e, x, line, rotated);
            labelTop = line - SpriteHeight(id);
            NoPowerMarker(flags, x, SpriteWidth(id), line);
        }
    } else if (e >= TILE_BUILDING_FIRST && g_layerFlags[LAYER_BUILDINGS]) {
        const int marker = SPRITE_BUILDING_MARKER + g_zoneKindSprite[g_zoneLayer[row][col] & ZONE_CODE_MASK];
        Place(marker, x, top, false);
        NoPowerMarker(flags, x, SpriteWidth(ZoomId(marker)), base);
    }

    // 6. Labels.
    if (g_labelLayer[row][col] != LABEL_NONE && !labelAtCorner)
        Label(row, col, x, labelTop);
}

void DrawOverlayTile(int x, int y, int row, int col)
{
    const int z = g_drawZoom;
    const int base = y - (3 << z) * SurfaceHeight(row, col);
    if (base < g_drawClip.top || base > g_drawClip.bottom)
        return;
    const int code = g_terrainLayer[row][col];
    const int g = code < 72 ? g_terrainSpriteIds[code] : 0;
    if (g != SPRITE_GROUND_FLAT) {
        Stand(g, x, base, false);
        return;
    }
    auto shade = [](int value) { return value <= 15 ? SPRITE_GROUND_FLAT : SPRITE_OVERLAY_SHADE + value / 32; };
    const uint8_t flags = g_tileFlagLayer[row][col];
    const int r2 = row / 2, c2 = col / 2, r4 = row / 4, c4 = col / 4;
    int sprite = SPRITE_GROUND_FLAT;
    switch (g_viewOverlay) {
    case 1: sprite = shade(g_trafficMap[r2][c2]); break;
    case 2: sprite = shade(g_densityMap[r4][c4]); break;
    case 3: sprite = shade(g_growthMap[r4][c4]); break;
    case 4: sprite = shade(g_crimeMap[r2][c2]); break;
    case 5: sprite = shade(g_policeMap[r4][c4]); break;
    case 6: sprite = shade(g_pollutionMap[r2][c2]); break;
    case 7: sprite = shade(g_landValueMap[r2][c2]); break;
    case 8: sprite = shade(g_fireMap[r4][c4]); break;
    case 9:
        if (flags & TILEFLAG_CONDUCTS)
            sprite = (flags & TILEFLAG_POWERED) ? SPRITE_ZONE_MARKER : SPRITE_ZONE_MARKER + 3;
        break;
    case 10:
        if (flags & TILEFLAG_PIPED)
            sprite = (flags & TILEFLAG_WATERED) ? SPRITE_ZONE_MARKER : SPRITE_ZONE_MARKER + 3;
        break;
    case 11: {
        const int v = g_growthMap[r4][c4];
        sprite = v >= 131 ? SPRITE_GROWTH_RISING : v <= 124 ? SPRITE_GROWTH_FALLING : SPRITE_GROUND_FLAT;
        break;
    }
    default: break;
    }
    Place(sprite, x, base - SpriteHeight(ZoomId(SPRITE_GROUND_FLAT)), false);
}

RECT MeasureTilePictures(void (*drawer)(int, int, int, int), int x, int y, int row, int col)
{
    RECT measured = {0, 0, 0, 0};
    const RECT clip = g_drawClip;
    // Nothing is culled while measuring.
    g_drawClip = RECT{-0x3FFFFFFF, -0x3FFFFFFF, 0x3FFFFFFF, 0x3FFFFFFF};
    g_measured = &measured;
    drawer(x, y, row, col);
    g_measured = nullptr;
    g_drawClip = clip;
    return measured;
}
