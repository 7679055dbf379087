/*
 * Runs the moving things of the map, which live both in g_thingTable and as slot codes in
 * g_labelLayer; the two must change together. UpdateThings walks the table and hands each moving
 * thing to its mover, with its screen box gathered before and after the move so one redraw covers
 * both places. Movers can steer with the heading functions, where 0-7 is a circle, and advance
 * with MoveThingStep, which lifts the code off one tile and lays it on the next. A thing remembers
 * the label it covers so that leaving can restore it.
 */
#include "simulation/things.h"

#include "simulation/city_state.h"
#include "simulation/disasters.h"
#include "simulation/host.h"
#include "simulation/random.h"
#include "simulation/world.h"

#include <cstdlib>

int16_t g_planeCount;
int16_t g_helicopterCount;
int16_t g_shipCount;
int16_t g_militaryAircraftCount;
int16_t g_boatCount;
int16_t g_monsterCount;
int16_t g_trainCount;
int16_t g_tornadoCount;
int16_t g_thingAnimTick;

namespace {

constexpr int SOUND_TRAFFIC = 521;
constexpr int SOUND_POLICE_CALL = 506;
// Series numbers in g_graphHistory; multiplied by GRAPH_SAMPLES they give the index of the series'
// first sample.
constexpr int TRAFFIC_SERIES = 4;
constexpr int CRIME_SERIES = 7;

void ZeroUpdateCounters()
{
    g_planeCount = 0;
    g_helicopterCount = 0;
    g_shipCount = 0;
    g_militaryAircraftCount = 0;
    g_boatCount = 0;
    g_monsterCount = 0;
    g_trainCount = 0;
    g_tornadoCount = 0;
}

bool IsTrainPart(int type)
{
    return type >= THING_TRAIN && type <= THING_SUBWAY_CAR;
}

// The slot a full table gives up in disaster mode: the highest one that is
// no part of a train and not the thing the disaster follows; 0 when none.
int SlotToGiveUp()
{
    for (int s = THING_SLOTS - 1; s >= FIRST_THING_SLOT; --s) {
        if (IsTrainPart(g_thingTable[s].type) || s == g_disasterThingSlot)
            continue;
        return s;
    }
    return 0;
}

// Steps one offset by `delta`: beyond 16 it wraps and the tile steps +1,
// below 0 it wraps and the tile steps -1. Returns the tile step.
int StepOffset(uint8_t& offset, int delta)
{
    int v = offset + delta;
    int step = 0;
    if (v > 16) {
        v -= 16;
        step = 1;
    } else if (v < 0) {
        v += 16;
        step = -1;
    }
    offset = static_cast<uint8_t>(v);
    return step;
}

int16_t Wrap8(int h)
{
    // The mask also wraps negative headings: -1 becomes 7, where % 8 would leave -1.
    return static_cast<int16_t>(h & 7);
}

} // namespace

void ResetThingCounters()
{
    ZeroUpdateCounters();
    g_thingAnimTick = 0;
}

int FindFreeThingSlot()
{
    for (int s = FIRST_THING_SLOT; s < THING_SLOTS; ++s)
        if (g_thingTable[s].type == THING_NONE)
            return s;
    // Slot 0 is never searched, so 0 can stand for "none".
    return 0;
}

void RemoveThing(int slot)
{
    ThingRecord& t = g_thingTable[slot];
    t.type = THING_NONE;
    if (OnMap(t.row, t.col) && g_labelLayer[t.row][t.col] == ThingCode(slot))
        g_labelLayer[t.row][t.col] = LABEL_NONE;
}

void DropThing(int slot)
{
    ThingRecord& t = g_thingTable[slot];
    if (OnMap(t.row, t.col) && g_labelLayer[t.row][t.col] == ThingCode(slot))
        g_labelLayer[t.row][t.col] = t.coveredLabel;
    // The tile no longer shows this slot's code, so RemoveThing leaves the restored label alone
    // and just frees the slot.
    RemoveThing(slot);
}

void AddThing(int16_t row, int16_t col, int type, int heading)
{
    if (!OnMap(row, col))
        return;
    int slot = 0;
    for (int s = FIRST_THING_SLOT; s < THING_SLOTS; ++s) {
        if (g_thingTable[s].type == THING_NONE) {
            slot = s;
            break;
        }
        InvalidateThing(s);
    }
    // Tested before a slot is given up, so no thing is lost for a tile that cannot take the new
    // one.
    if (g_labelLayer[row][col] != LABEL_NONE)
        return;
    if (slot == 0) {
        if (g_gameMode != GAME_MODE_DISASTER)
            return;
        slot = SlotToGiveUp();
        if (slot == 0)
            return;
        // Must come before DropThing: once the slot is free, InvalidateThing ignores it and the
        // old picture would not be redrawn.
        InvalidateThing(slot);
        DropThing(slot);
    }
    ThingRecord& t = g_thingTable[slot];
    t.type = static_cast<uint8_t>(type);
    t.heading = static_cast<uint8_t>(heading);
    t.row = static_cast<uint8_t>(row);
    t.col = static_cast<uint8_t>(col);
    t.rowOffset = 0;
    t.colOffset = 0;
    t.height = g_thingStartHeight[type];
    t.coveredLabel = g_labelLayer[row][col];
    g_labelLayer[row][col] = ThingCode(slot);
    InvalidateThing(slot);
}

// The slot stays the same, so the code on the tile remains valid. The height is kept too, and
// InvalidateThing uses it as the extent of the explosion's box.
void BecomeExplosion(int slot, int kind, int setsFires)
{
    ThingRecord& t = g_thingTable[slot];
    t.type = THING_EXPLOSION;
    t.state = static_cast<uint8_t>(kind);
    t.extra = static_cast<uint8_t>(setsFires);
    t.heading = 0;
}

void UpdateThings()
{
    CSimHost& host = Host();
    if (++g_thingAnimTick > 1023)
        g_thingAnimTick = 0;
    host.EraseFootprintHighlight();
    host.EmptyDirtyRect();
    ZeroUpdateCounters();

    // Once the level is high enough, the sound has a chance of 1 in 256 per update. The random
    // number is drawn only when the level test passes.
    if (g_graphHistory[TRAFFIC_SERIES * GRAPH_SAMPLES] > 35 && (Rand() & 0xFF) == 0)
        host.PlaySoundEffect(SOUND_TRAFFIC);
    if (g_buildingCounts[TILE_POLICE] > 0 && g_graphHistory[CRIME_SERIES * GRAPH_SAMPLES] > 40 &&
        (Rand() & 0xFF) == 0)
        host.PlaySoundEffect(SOUND_POLICE_CALL);

    const int zoom = host.ViewGeometry().zoom;
    for (int s = FIRST_THING_SLOT; s < THING_SLOTS; ++s) {
        const int type = g_thingTable[s].type;
        if (type == THING_NONE || type >= THING_TYPES)
            continue;
        if (type == THING_POLICE_UNIT || type == THING_FIRE_UNIT || type == THING_TRAIN_CAR ||
            type == THING_SUBWAY_CAR || type == THING_MILITARY_UNIT)
            continue;
        // Taken from the type before the move, since a mover may free the slot or change its type.
        // The first call adds the old box, the second the new one; for a freed slot the second
        // does nothing.
        const bool drawn = zoom >= g_thingMinZoom[type];
        if (drawn)
            InvalidateThing(s);
        switch (type) {
        case THING_AIRPLANE: MovePlane(s); break;
        case THING_HELICOPTER: MoveHelicopter(s); break;
        case THING_SHIP: MoveShip(s); break;
        case THING_MONSTER: MoveMonster(s); break;
        case THING_EXPLOSION: MoveExplosion(s); break;
        case THING_BOAT: MoveBoat(s); break;
        case THING_TRAIN:
        case THING_SUBWAY_TRAIN:
            ++g_trainCount;
            MoveTrain(s);
            break;
        case THING_TORNADO: MoveTornado(s); break;
        case THING_MILITARY_AIRCRAFT: MoveMilitaryAircraft(s); break;
        default: break; // type 4 has no mover
        }
        if (drawn)
            InvalidateThing(s);
    }

    host.RedrawDirtyRect();
    host.ShowFootprintHighlight();
}

void InvalidateThing(int slot)
{
    const ThingRecord& t = g_thingTable[slot];
    if (t.type == THING_NONE || t.type >= THING_TYPES || t.row >= MAP_SIZE || t.col >= MAP_SIZE)
        return;
    CSimHost& host = Host();
    const CityViewGeometry view = host.ViewGeometry();
    const int z = view.zoom;
    if (z < g_thingMinZoom[t.type])
        return;
    const int scale = 1 << z;
    const uint16_t word = g_altitudeLayer[t.row][t.col];
    // On water the box is placed from the water surface, not from the land below it.
    const int altitude = (g_tileFlagLayer[t.row][t.col] & TILEFLAG_WATER) ? WaterLevel(word) : LandAltitude(word);
    // At zoom 1, row 10, column 6 and altitude 2 give x = originX + 4 * 8 + 8 = originX + 40 and y
    // = originY + 16 * 4 - 2 * 6 = originY + 52.
    const int x = view.originX + (t.row - t.col) * (4 << z) + (4 << z);
    const int y = view.originY + (t.row + t.col) * (2 << z) - altitude * (3 << z);

    int above = g_thingBoxAbove[t.type];
    if (t.type == THING_MONSTER)
        above = t.height + 6;
    else if (t.type == THING_EXPLOSION)
        above = t.height;
    const int left = x - 4 * g_thingBoxHalfWidth[t.type] * scale;
    const int right = x + 4 * g_thingBoxHalfWidth[t.type] * scale;
    const int top = y - 4 * above * scale;
    int bottom = y + 4 * g_thingBoxBelow[t.type] * scale;
    if (t.type == THING_SHIP)
        bottom += 16 << z;

    const int margin = 8 << z;
    if (bottom < view.clientTop || top > view.clientBottom || right < view.clientLeft || left > view.clientRight)
        return;
    // A box reaching less than the margin into the view from the left or right is skipped as well:
    // at zoom 1, less than 16 pixels.
    if (left > view.clientRight - margin || right < view.clientLeft + margin)
        return;
    host.AddDirtyRect(left, top, right, bottom);
    if (view.doubleSize)
        host.InvalidateWholeView();
}

// Turns are considered once in n calls on average, and a third of those draw 0 and keep the
// heading. n must not be 0.
int16_t RandomTurn(int16_t heading, int16_t n)
{
    if (Rand() % n != 0)
        return heading;
    return Wrap8(heading + static_cast<int>(Rand() % 3) - 1);
}

// Takes one step the shorter way round: from 1 to 7 the difference 6 exceeds 4, so it goes to 0.
// Equal headings would still turn by +1, which is why TurnTowardTile tests for equality first.
int16_t TurnToward(int16_t heading, int16_t target)
{
    if (target >= heading)
        return Wrap8(target - heading > 4 ? heading - 1 : heading + 1);
    return Wrap8(heading - target <= 4 ? heading - 1 : heading + 1);
}

int16_t TurnTowardTile(int16_t heading, int16_t row, int16_t col, int16_t toRow, int16_t toCol)
{
    int16_t target = HeadingToward(row, col, toRow, toCol);
    return target == heading ? heading : TurnToward(heading, target);
}

// Looks only at the signs, so any offset in both axes gives a diagonal: 1 row and 50 columns ahead
// is 3, where HeadingToward answers 4.
int16_t HeadingBySign(int16_t row, int16_t col, int16_t toRow, int16_t toCol)
{
    int dr = toRow - row, dc = toCol - col;
    if (dr < 0)
        return dc < 0 ? 7 : dc == 0 ? 6 : 5;
    if (dr == 0)
        return dc < 0 ? 0 : 4;
    return dc < 0 ? 1 : dc == 0 ? 2 : 3;
}

int16_t HeadingToward(int16_t row, int16_t col, int16_t toRow, int16_t toCol)
{
    int dr = toRow - row, dc = toCol - col;
    int a = std::abs(dr), b = std::abs(dc);
    // Straight when one distance is under half the other, rounded up: 1 row and 4 columns gives 1
    // < 2, so heading 4; 2 rows and 4 columns gives the diagonal 3. The same tile also yields 3.
    if (a < (b + 1) / 2)
        return dc < 0 ? 0 : 4;
    if (b < (a + 1) / 2)
        return dr < 0 ? 6 : 2;
    if (dr < 0)
        return dc < 0 ? 7 : 5;
    return dc < 0 ? 1 : 3;
}

int16_t TileDistance(int16_t row1, int16_t col1, int16_t row2, int16_t col2)
{
    return static_cast<int16_t>(std::abs(row2 - row1) + std::abs(col2 - col1));
}

void MoveThingStep(int type, int slot, int heading)
{
    ThingRecord& t = g_thingTable[slot];
    const int speed = g_thingSpeed[type];
    const int dr = StepOffset(t.rowOffset, speed * g_headingRowStep[heading & 7]);
    const int dc = StepOffset(t.colOffset, speed * g_headingColStep[heading & 7]);
    // Still on the same tile, so the labels stay as they are.
    if (dr == 0 && dc == 0)
        return;
    if (OnMap(t.row, t.col) && g_labelLayer[t.row][t.col] == ThingCode(slot))
        g_labelLayer[t.row][t.col] = t.coveredLabel;
    int row = t.row + dr, col = t.col + dc;
    // Landing on another thing would store its code as the covered label and put it back after
    // that thing had gone. At least one step is nonzero here, so the loop ends at the map edge at
    // the latest.
    while (OnMap(row, col) && g_labelLayer[row][col] >= LABEL_THING_FIRST) {
        row += dr;
        col += dc;
    }
    if (!OnMap(row, col)) {
        // The old tile already has its covered label back, and RemoveThing leaves it there.
        RemoveThing(slot);
        return;
    }
    t.row = static_cast<uint8_t>(row);
    t.col = static_cast<uint8_t>(col);
    t.coveredLabel = g_labelLayer[row][col];
    g_labelLayer[row][col] = ThingCode(slot);
}
