/*
 * Turns a thing's record and the tile it is drawn with into sprite positions for the blitter.
 * DrawThingAtTile filters by slot, type and zoom, clears labels of things that have left, and
 * either draws the sprite itself or passes monsters, units, trains and tornadoes to their own
 * drawers. All of them work from the current zoom and view origin. DrawMonster must set
 * g_monsterShadow before its parts are drawn, because DrawMonsterPart reads it.
 */
#include "graphics/thing_draw.h"

#include "graphics/blitter.h"
#include "graphics/tile_draw.h"
#include "graphics/view_redraw.h"
#include "simulation/things.h"
#include "simulation/world.h"

int32_t g_monsterShadow = 0;

namespace {

constexpr int GROUND_RAISED = 13;
constexpr int MONSTER_SHADOW_BELOW = 113;
constexpr uint8_t TILE_RAIL_BRIDGE_FIRST = 90;
constexpr uint8_t TILE_RAIL_BRIDGE_LAST = 91;
constexpr uint8_t TILE_RAIL_PIECES_LAST = 78; // rails, tunnels, crossings, highway crossings

uint32_t g_drawRandomState = 1;

inline int Bit(int value, int k) { return (value >> k) & 1; }

// The ground altitude a thing stands on: the water level on water.
int GroundAltitude(int row, int col)
{
    const uint16_t word = g_altitudeLayer[row][col];
    return (g_tileFlagLayer[row][col] & TILEFLAG_WATER) ? WaterLevel(word) : LandAltitude(word);
}

// A sprite standing on the tile's centre at altitude a (the unit markers
// and the tornado).
void DrawStanding(int id, int row, int col, int a)
{
    // The sprite is centred on the tile with its bottom on the tile's line. At zoom 2, row 10,
    // column 4 and altitude 2 give x = origin + 7 * 16 less half the width, and y = origin + 14 *
    // 8 - 2 * 12 = origin + 88 less the height.
    const int z = g_drawZoom;
    const int x = g_viewOriginX + (row - col + 1) * (4 << z) - SpriteWidth(id) / 2;
    const int y = g_viewOriginY + (row + col) * (2 << z) - a * (3 << z) - SpriteHeight(id);
    DrawSprite(id, x, y, false, false);
}

bool UndergroundShown() { return g_layerFlags[LAYER_UNDERGROUND] != 0; }

} // namespace

// Zero is replaced because xorshift maps 0 to 0 and would return the same number forever.
void SetDrawRandomSeed(uint32_t seed) { g_drawRandomState = seed ? seed : 1; }

int DrawRandom(int n)
{
    // xorshift32: independent of every generator the simulation uses.
    uint32_t s = g_drawRandomState;
    s ^= s << 13;
    s ^= s >> 17;
    s ^= s << 5;
    g_drawRandomState = s;
    // The low 8 bits are dropped, leaving 24, so the result is never negative. From state 1 the
    // next state is 270369, and 270369 >> 8 = 1056 gives 0 for n = 3.
    return static_cast<int>((s >> 8) % static_cast<uint32_t>(n));
}

void DrawThingAtTile(int row, int col, int slot)
{
    if (slot < 0 || slot >= THING_SLOTS)
        return;
    const ThingRecord& t = g_thingTable[slot];
    const int type = t.type;
    const int z = g_drawZoom;
    if (type >= THING_TYPES || z < g_thingMinZoom[type])
        return;
    // Drawing writes to the label layer here. Trains are exempt: their position is not compared
    // with the tile, and DrawTrainCar goes by the rail piece it finds there.
    if ((t.row != row || t.col != col || type == THING_NONE) && type != THING_TRAIN && type != THING_TRAIN_CAR) {
        // The thing has moved on (or is gone): the code left here is stale.
        g_labelLayer[row][col] = LABEL_NONE;
        return;
    }

    int sprite = 0;
    bool mirrored = false;
    switch (type) {
    case THING_AIRPLANE:
    case THING_HELICOPTER:
    case THING_SHIP:
        if (UndergroundShown())
            return;
        // Opposite headings can share a picture: an airplane uses 359 + 2 = 361 for heading 1 and
        // the same sprite mirrored for heading 5.
        sprite = g_thingSpriteBase[type] + g_headingFrame[t.heading & 7];
        mirrored = g_headingMirrored[t.heading & 7] != 0;
        break;
    case THING_EXPLOSION:
        // The heading field is used as the explosion's frame number, so it is not masked to eight
        // directions.
        sprite = g_thingSpriteBase[type] + t.heading;
        mirrored = DrawRandom(2) != 0;
        break;
    case THING_MILITARY_AIRCRAFT:
        sprite = g_thingSpriteBase[type];
        mirrored = (t.heading & 7) >= 4;
        break;
    case THING_MONSTER: DrawMonster(row, col, slot); return;
    case THING_POLICE_UNIT:
    case THING_FIRE_UNIT:
    case THING_MILITARY_UNIT: DrawUnitMarker(row, col, slot); return;
    case THING_TRAIN:
    case THING_TRAIN_CAR: DrawTrainCar(row, col, slot); return;
    case THING_TORNADO: DrawTornado(row, col, slot); return;
    case THING_SUBWAY_TRAIN:
    case THING_SUBWAY_CAR: return;
    default:
        if (UndergroundShown())
            return;
        if (type == THING_BOAT && t.state != 0) {
            sprite = SPRITE_SINKING_BOAT;
            mirrored = (g_thingAnimTick & 1) != 0;
        } else {
            sprite = g_thingSpriteBase[type] + g_directionFrame[t.heading & 3];
            mirrored = g_directionMirrored[t.heading & 3] != 0;
        }
        break;
    }

    const int s = sprite + SPRITES_PER_ZOOM * z;
    const int a = GroundAltitude(row, col);
    const int h = t.height;
    // A unit of thing height is 2 << z pixels, a unit of altitude 3 << z. The offsets move the
    // sprite inside the tile: rowOffset 6 and colOffset 2 at zoom 2 shift it down 8 / 2 = 4 and
    // right 4 / 1 = 4.
    const int y = g_viewOriginY + (row + col) * (2 << z) - h * (2 << z) - a * (3 << z) +
                  (t.rowOffset + t.colOffset) / g_thingVerticalDivisor[z] - SpriteHeight(s);
    const int x = g_viewOriginX + (row - col + 1) * (4 << z) + (t.rowOffset - t.colOffset) / g_thingHorizontalDivisor[z] -
                  SpriteWidth(s) / 2;
    const bool flying = type == THING_AIRPLANE || type == THING_HELICOPTER || type == THING_MILITARY_AIRCRAFT;
    // The shadow goes first so the aircraft covers it. Moving it down h - 2 units leaves it two
    // units above the ground position whatever the height: h = 5 at zoom 2 puts it 24 pixels below
    // the aircraft.
    if (flying && g_buildingLayer[row][col] < TILE_BUILDING_FIRST)
        DrawSpriteShadow(s, x, y + (h - 2) * (2 << z), mirrored);
    DrawSprite(s, x, y, mirrored, false);
}

void DrawUnitMarker(int row, int col, int slot)
{
    const int type = g_thingTable[slot].type;
    DrawStanding(g_thingSpriteBase[type] + SPRITES_PER_ZOOM * g_drawZoom, row, col,
                 LandAltitude(g_altitudeLayer[row][col]));
}

void DrawTrainCar(int row, int col, int slot)
{
    // Cars appear at zoom 2 only, which is why the positions below use fixed 16, 8 and 12 pixel
    // steps.
    if (!g_layerFlags[LAYER_INFRASTRUCTURE] || g_drawZoom != 2)
        return;
    const ThingRecord& thing = g_thingTable[slot];
    const int t = g_buildingLayer[row][col];
    const uint16_t word = g_altitudeLayer[row][col];
    int pose = 0;
    int lift = 0;
    if (t >= TILE_RAIL_BRIDGE_FIRST && t <= TILE_RAIL_BRIDGE_LAST) {
        pose = (g_tileFlagLayer[row][col] & TILEFLAG_ROTATED) ? 1 : 0;
        // One altitude unit above the water: level 3 lifts the car 48 pixels.
        lift = WaterLevel(word) * 12 + 12;
    } else if (t >= TILE_RAIL_BASE && t <= TILE_RAIL_PIECES_LAST) {
        // Folds the tile ids into the 25 entries of g_trainPose: 62 gives 18, 69 gives 19, 72
        // gives 22, 77 gives 23 and 78 gives 24.
        const int d = t <= 62 ? t - 44 : t <= 72 ? t - 50 : t - 54;
        pose = g_trainPose[d];
        // The marker 0xFF lies outside the 18 poses and must be replaced before the pose tables
        // are indexed. Piece 54 gives index 10, and with destRow 3 becomes pose 16.
        if (pose == TRAIN_POSE_BY_DIRECTION)
            pose = g_trainPoseByDirection[thing.destRow & 7];
        lift = LandAltitude(word) * 12 + (g_terrainLayer[row][col] == GROUND_RAISED ? 12 : 0);
    } else {
        return;
    }
    const int s = g_thingSpriteBase[thing.type] + g_trainFrame[pose] + 2 * SPRITES_PER_ZOOM;
    DrawSprite(s, g_viewOriginX + (row - col) * 16 + 16 + g_trainOffsetX[pose] - SpriteWidth(s) / 2,
               g_viewOriginY + (row + col) * 8 + g_trainOffsetY[pose] - lift - SpriteHeight(s),
               g_trainMirrored[pose] != 0, false);
}

void DrawMonster(int row, int col, int slot)
{
    if (UndergroundShown())
        return;
    const ThingRecord& t = g_thingTable[slot];
    const int a = GroundAltitude(row, col) + t.height;
    g_monsterShadow = g_buildingLayer[row][col] < MONSTER_SHADOW_BELOW;
    const int X = (row - col - 3) * 16;
    const int Y = (row + col) * 8 - a * 12;
    // For a monster these two fields hold pose bits, not a destination. P has the left arm in bits
    // 0-2, the right arm in 3-5 and the flame in 7; Q has the left leg in 0-2, the right leg in
    // 3-5 and the body's flicker in 7.
    const int P = t.destRow, Q = t.destCol;

    // Left arm, from its far end inward.
    DrawMonsterPart(SPRITE_MONSTER_HAND + Bit(P, 2), X - 20 + g_monsterT1[Bit(P, 0)] + g_monsterT2[Bit(P, 1)],
                    Y - 75 + g_monsterT3[Bit(P, 0)] + g_monsterT4[Bit(P, 1)], false, slot);
    // Each joint adds the offsets of the joints nearer the body. With P = 5 the forearm is at X -
    // 23, Y - 23 and the hand at X - 47, Y + 20.
    DrawMonsterPart(SPRITE_MONSTER_FOREARM + Bit(P, 1), X - 20 + g_monsterT1[Bit(P, 0)], Y - 75 + g_monsterT3[Bit(P, 0)],
                    false, slot);
    DrawMonsterPart(SPRITE_MONSTER_UPPER_ARM + Bit(P, 0), X - 20, Y - 75, false, slot);
    // Right arm, mirrored.
    DrawMonsterPart(SPRITE_MONSTER_HAND + Bit(P, 5), X + 82 - g_monsterT1[Bit(P, 3)] - g_monsterT2[Bit(P, 4)],
                    Y - 75 + g_monsterT3[Bit(P, 3)] + g_monsterT4[Bit(P, 4)], true, slot);
    // On the mirrored side horizontal offsets are subtracted while vertical ones are still added.
    DrawMonsterPart(SPRITE_MONSTER_FOREARM + Bit(P, 4), X + 82 - g_monsterT1[Bit(P, 3)], Y - 75 + g_monsterT3[Bit(P, 3)],
                    true, slot);
    DrawMonsterPart(SPRITE_MONSTER_UPPER_ARM + Bit(P, 3), X + 82, Y - 75, true, slot);
    // The flame, after it destroyed something on this move.
    if (Bit(P, 7))
        DrawMonsterPart(SPRITE_MONSTER_FLAME, X + 46, Y - 18, false, slot);
    // The body, in two mirrored halves.
    const int body = g_thingSpriteBase[THING_MONSTER] + (Bit(Q, 7) ? DrawRandom(2) : 0);
    // The random frame was drawn once above, so both halves always match.
    DrawMonsterPart(body, X, Y - 110, false, slot);
    DrawMonsterPart(body, X + 60, Y - 110, true, slot);
    // Legs.
    const int Yl = Y - 50;
    DrawMonsterPart(SPRITE_MONSTER_THIGH + Bit(Q, 0), X - 20, Yl, false, slot);
    // Legs are drawn from the body outward, the foot last. With Q = 1 the shin is at X - 18, Yl +
    // 32 and the foot at X - 38, Yl + 81.
    const int lx = X - 20 + g_monsterT5[Bit(Q, 0)], ly = Yl + g_monsterT7[Bit(Q, 0)];
    DrawMonsterPart(SPRITE_MONSTER_SHIN + Bit(Q, 1), lx, ly, false, slot);
    DrawMonsterPart(SPRITE_MONSTER_FOOT + Bit(Q, 2), lx + g_monsterT6[Bit(Q, 1)], ly + g_monsterT8[Bit(Q, 1)], false, slot);
    DrawMonsterPart(SPRITE_MONSTER_THIGH + Bit(Q, 3), X + 80, Yl, true, slot);
    const int rx = X + 80 - g_monsterT5[Bit(Q, 3)], ry = Yl + g_monsterT7[Bit(Q, 3)];
    DrawMonsterPart(SPRITE_MONSTER_SHIN + Bit(Q, 4), rx, ry, true, slot);
    DrawMonsterPart(SPRITE_MONSTER_FOOT + Bit(Q, 5), rx - g_monsterT6[Bit(Q, 4)], ry + g_monsterT8[Bit(Q, 4)], true, slot);
}

void DrawMonsterPart(int sprite, int x, int y, bool mirrored, int slot)
{
    const int z = g_drawZoom;
    // Part positions arrive in zoom-2 pixels relative to the view origin. They are scaled before
    // the origin is added, since the origin is already in pixels of the current zoom.
    if (z == 1) {
        x /= 2;
        y /= 2;
    } else if (z == 0) {
        x /= 4;
        y /= 4;
    }
    const int id = sprite + SPRITES_PER_ZOOM * z;
    if (g_monsterShadow)
        DrawSpriteShadow(id, g_viewOriginX + x, g_viewOriginY + y + g_thingTable[slot].height * (2 << z), mirrored);
    DrawSprite(id, g_viewOriginX + x, g_viewOriginY + y, mirrored, false);
}

void DrawTornado(int row, int col, int slot)
{
    if (UndergroundShown())
        return;
    const int type = g_thingTable[slot].type;
    // Picks one of three frames at every redraw. Sprites 497-499 are the last of a zoom's 500, so
    // a fourth frame would run into the next zoom's entries.
    DrawStanding(g_thingSpriteBase[type] + SPRITES_PER_ZOOM * g_drawZoom + DrawRandom(3), row, col,
                 GroundAltitude(row, col));
}
