// Trains: an engine and two cars that follow it tile by tile on the rails
// and, through the connectors, on the subway.
//
// The engine keeps its next tile in the offset bytes, its drawing direction
// in byte 8 and the first car's slot in byte 2; the first car keeps the second
// car's slot in byte 2. The codes of the whole train are moved by the engine.

#include "simulation/disasters.h"
#include "simulation/host.h"
#include "simulation/random.h"
#include "simulation/things.h"
#include "simulation/tile_groups.h"
#include "simulation/world.h"

namespace {

constexpr int SOUND_TRAIN_WHISTLE = 524;
// Trains start only on a plain rail piece: straight, sloped or a bend.
constexpr int TILE_RAIL_PLAIN_LAST = 53;

// A slot holding a car (a surface or a subway car: the cars change kind only
// as they pass the connector behind the engine).
bool IsCar(int slot)
{
    return slot >= FIRST_THING_SLOT && slot < THING_SLOTS &&
           (g_thingTable[slot].type == THING_TRAIN_CAR || g_thingTable[slot].type == THING_SUBWAY_CAR);
}

// The tile (row, col) shows one of the train's codes.
bool ShowsTrain(int row, int col, int engine, int car1, int car2)
{
    int code = g_labelLayer[row][col];
    return code == ThingCode(engine) || code == ThingCode(car1) || code == ThingCode(car2);
}

void CrashTrain(int engine, int car1, int car2)
{
    const ThingRecord e = g_thingTable[engine];
    DropThing(car2);
    DropThing(car1);
    DropThing(engine);
    --g_trainCount;
    SpawnExplosion(e.row, e.col, 0, 0, 0);
}

} // namespace

bool IsConnector(int id)
{
    return id >= TILE_SUBWAY_RAIL_FIRST && id <= TILE_SUBWAY_RAIL_LAST;
}

bool IsTrackTile(int row, int col, int type)
{
    if (!OnMap(row, col) || g_labelLayer[row][col] >= LABEL_THING_FIRST)
        return false;
    int id = g_buildingLayer[row][col];
    if (type == THING_SUBWAY_TRAIN)
        return IsSubwayPiece(g_undergroundLayer[row][col]) || IsConnector(id);
    return IsTrainTrackTile(id);
}

bool IsOffTrack(int row, int col)
{
    return !IsTrainTrackTile(g_buildingLayer[row][col]) && !IsSubwayPiece(g_undergroundLayer[row][col]);
}

int FindTrackDirection(int row, int col, int w, int type)
{
    const int8_t* order = g_trackTurnOrder[LcgRandom(2) == 0 ? 0 : 1];
    for (int i = 0; i < 4; ++i) {
        int d = (w + order[i]) & 3;
        if (IsTrackTile(row + g_directionRowStep[d], col + g_directionColStep[d], type))
            return d;
    }
    return -1;
}

void CopyThingTo(int from, int to)
{
    const ThingRecord& f = g_thingTable[from];
    ThingRecord& t = g_thingTable[to];
    t.row = f.row;
    t.col = f.col;
    t.rowOffset = f.rowOffset;
    t.colOffset = f.colOffset;
    t.coveredLabel = f.coveredLabel;
    t.heading = f.heading;
    t.destRow = f.destRow;
    t.type = f.type == THING_SUBWAY_TRAIN || f.type == THING_SUBWAY_CAR ? THING_SUBWAY_CAR : THING_TRAIN_CAR;
}

void ReverseTrain(int engine, int lastCar)
{
    ThingRecord& e = g_thingTable[engine];
    ThingRecord& c = g_thingTable[lastCar];
    const ThingRecord oldEngine = e, oldCar = c;
    c.row = oldEngine.row;
    c.col = oldEngine.col;
    c.rowOffset = oldEngine.rowOffset;
    c.colOffset = oldEngine.colOffset;
    c.coveredLabel = oldEngine.coveredLabel;
    e.row = oldCar.row;
    e.col = oldCar.col;
    e.rowOffset = oldCar.row;
    e.colOffset = oldCar.col;
    e.coveredLabel = oldCar.coveredLabel;
    e.heading = static_cast<uint8_t>((oldCar.heading + 2) & 3);
    e.destRow = static_cast<uint8_t>((e.heading + 4) & 7);
    // The two swap their codes on the map too, so each tile shows the thing
    // that stands on it.
    uint8_t& engineTile = g_labelLayer[oldEngine.row][oldEngine.col];
    if (engineTile == ThingCode(engine))
        engineTile = ThingCode(lastCar);
    uint8_t& carTile = g_labelLayer[oldCar.row][oldCar.col];
    if (carTile == ThingCode(lastCar))
        carTile = ThingCode(engine);
}

bool SpawnTrain(int16_t row, int16_t col)
{
    if (g_trainCount >= MAX_TRAINS || row < 2 || row > 124 || col < 2 || col > 124)
        return false;
    int id = g_buildingLayer[row][col];
    if (id < TILE_RAIL_BASE || id > TILE_RAIL_PLAIN_LAST || g_labelLayer[row][col] != LABEL_NONE)
        return false;
    int d = FindTrackDirection(row, col, Random(4), THING_TRAIN);
    if (d < 0)
        return false;
    int slots[3], found = 0;
    for (int s = FIRST_THING_SLOT; s < THING_SLOTS && found < 3; ++s)
        if (g_thingTable[s].type == THING_NONE)
            slots[found++] = s;
    if (found < 3)
        return false;
    for (int i = 0; i < 3; ++i) {
        ThingRecord t{};
        t.type = i == 0 ? THING_TRAIN : THING_TRAIN_CAR;
        t.heading = static_cast<uint8_t>(d);
        t.row = static_cast<uint8_t>(row);
        t.col = static_cast<uint8_t>(col);
        t.rowOffset = static_cast<uint8_t>(i == 0 ? row + g_directionRowStep[d] : row);
        t.colOffset = static_cast<uint8_t>(i == 0 ? col + g_directionColStep[d] : col);
        t.destRow = static_cast<uint8_t>(2 * d);
        t.coveredLabel = i == 0 ? g_labelLayer[row][col] : LABEL_NONE;
        t.state = static_cast<uint8_t>(i < 2 ? slots[i + 1] : 0);
        g_thingTable[slots[i]] = t;
    }
    g_labelLayer[row][col] = ThingCode(slots[0]);
    ++g_trainCount;
    return true;
}

void SpawnTrainNear(int16_t row, int16_t col)
{
    for (int i = 0; i < 4; ++i)
        if (SpawnTrain(static_cast<int16_t>(row + g_depotTrackRow[i]), static_cast<int16_t>(col + g_depotTrackCol[i])))
            return;
}

void MoveTrain(int engine)
{
    ThingRecord& e = g_thingTable[engine];
    const int car1 = e.state;
    const int car2 = IsCar(car1) ? g_thingTable[car1].state : 0;
    if (!IsCar(car1) || !IsCar(car2) || car2 == car1) {
        // A train that lost its cars (a damaged city file) is taken off.
        DropThing(engine);
        return;
    }

    // A rail depot beside the track holds the train for this update.
    if (e.type == THING_TRAIN && RandomBit() == 1) {
        int side = LcgRandom(2) == 0 ? -1 : 1;
        int r = e.row, c = e.col;
        if (e.heading & 1)
            c += side;
        else
            r += side;
        if (OnMap(r, c) && g_buildingLayer[r][c] == TILE_RAIL_DEPOT)
            return;
    }

    if (IsOffTrack(e.row, e.col)) {
        CrashTrain(engine, car1, car2);
        return;
    }

    const int nextRow = e.rowOffset, nextCol = e.colOffset;
    if (OnMap(nextRow, nextCol) && (nextRow != e.row || nextCol != e.col)) {
        const int code = g_labelLayer[nextRow][nextCol];
        if (code >= LABEL_THING_FIRST && code != ThingCode(car2))
            return; // something stands on the next tile: wait
        ThingRecord& c1 = g_thingTable[car1];
        ThingRecord& c2 = g_thingTable[car2];
        if (ShowsTrain(e.row, e.col, engine, car1, car2))
            g_labelLayer[e.row][e.col] = ThingCode(car1);
        if (ShowsTrain(c1.row, c1.col, engine, car1, car2))
            g_labelLayer[c1.row][c1.col] = ThingCode(car2);
        if (ShowsTrain(c2.row, c2.col, engine, car1, car2))
            g_labelLayer[c2.row][c2.col] = c2.coveredLabel;
        CopyThingTo(car1, car2);
        CopyThingTo(engine, car1);
        e.coveredLabel = g_labelLayer[nextRow][nextCol];
        g_labelLayer[nextRow][nextCol] = ThingCode(engine);
        e.row = static_cast<uint8_t>(nextRow);
        e.col = static_cast<uint8_t>(nextCol);
        // A connector takes the train between the rails and the subway.
        if (IsConnector(g_buildingLayer[e.row][e.col]))
            e.type = e.type == THING_TRAIN ? THING_SUBWAY_TRAIN : THING_TRAIN;
    }

    int w = e.heading & 3;
    if (Random(4) == 0) {
        int side = (w + (Random(2) == 0 ? -1 : 1)) & 3;
        if (IsTrackTile(e.row + g_directionRowStep[side], e.col + g_directionColStep[side], e.type))
            w = side;
        if (Rand() % 256 == 0)
            Host().PlaySoundEffect(SOUND_TRAIN_WHISTLE);
    }
    if (IsTrackTile(e.row + g_directionRowStep[w], e.col + g_directionColStep[w], e.type)) {
        e.destRow = static_cast<uint8_t>(2 * w);
        e.rowOffset = static_cast<uint8_t>(e.row + g_directionRowStep[w]);
        e.colOffset = static_cast<uint8_t>(e.col + g_directionColStep[w]);
        return;
    }
    int f = FindTrackDirection(e.row, e.col, w, e.type);
    if (f < 0) {
        ReverseTrain(engine, car2);
        return;
    }
    e.heading = static_cast<uint8_t>(f);
    e.destRow = static_cast<uint8_t>(g_trainTurnDirection[w][f]);
    e.rowOffset = static_cast<uint8_t>(e.row + g_directionRowStep[f]);
    e.colOffset = static_cast<uint8_t>(e.col + g_directionColStep[f]);
}
