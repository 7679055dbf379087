// Ships sailing to the seaport and boats around the marinas.

#include "simulation/host.h"
#include "simulation/random.h"
#include "simulation/things.h"
#include "simulation/world.h"

// Set by SpawnShip and read back in MoveShip when the ship leaves the dock; one record is enough
// because SpawnShip refuses while a ship is counted.
ShipOrigin g_shipOrigin;

namespace {

// A ship sails until blocked, turns toward its target, then sails on or looks for any free
// heading. A pier two tiles away docks it; after that it leaves and does not go back to sailing.
constexpr int SHIP_SAILING = 0;
constexpr int SHIP_TURNING = 1;
constexpr int SHIP_LOOKING = 2;
constexpr int SHIP_DOCKED = 3;
constexpr int SHIP_LEAVING = 4;

constexpr int BOAT_DRIFTING = 0;
constexpr int BOAT_SINKING = 1;

constexpr int SOUND_SHIP_HORN = 517;
constexpr int SOUND_BOAT_SINKS = 527;

constexpr uint8_t TERRAIN_OPEN_WATER = 16;
constexpr int SHIP_OFFSET_WRAP = 12;
constexpr int MAX_BOATS_TO_SPAWN = 3; // more are spawned while at most this many move
constexpr int MAX_BOATS = 5;          // a boat counted as the fifth is removed

bool IsWater(int row, int col)
{
    return (g_tileFlagLayer[row][col] & TILEFLAG_WATER) != 0;
}

// Bridge pieces a ship passes under.
bool IsShipBridge(int id)
{
    switch (id) {
    case 81: case 82: case 84: case 85: case 88: case 89: case 91: case 92: case 107:
        return true;
    default:
        return false;
    }
}

// Looks only at double steps in the four directions; the tile in between is not tested.
bool IsPierTwoAway(int row, int col)
{
    for (int d = 0; d < 4; ++d) {
        int r = row + 2 * g_directionRowStep[d], c = col + 2 * g_directionColStep[d];
        if (OnMap(r, c) && g_buildingLayer[r][c] == TILE_PIER)
            return true;
    }
    return false;
}

// Moves an offset within a tile and returns the tile step it causes. From 11, a delta of 3 gives
// 14, so the offset becomes 2 and the step 1; from 1, a delta of -3 gives offset 10 and step -1.
// Exactly 12 is still inside the tile.
int StepShipOffset(uint8_t& offset, int delta)
{
    int v = offset + delta;
    int step = 0;
    if (v > SHIP_OFFSET_WRAP) {
        v -= SHIP_OFFSET_WRAP;
        step = 1;
    } else if (v < 0) {
        v += SHIP_OFFSET_WRAP;
        step = -1;
    }
    offset = static_cast<uint8_t>(v);
    return step;
}

} // namespace

bool IsShipWater(int row, int col)
{
    if (!IsWater(row, col))
        return false;
    // The water flag alone is not enough: the terrain code must be 16-31, and the tile empty or
    // one of the listed bridge pieces.
    int terrain = g_terrainLayer[row][col];
    if (terrain < 16 || terrain > 31)
        return false;
    int id = g_buildingLayer[row][col];
    return id != TILE_MARINA && (id == TILE_CLEAR || IsShipBridge(id));
}

bool ShipCanMove(int slot, int heading)
{
    const ThingRecord& t = g_thingTable[slot];
    int r = t.row + g_shipStepRow[heading & 7], c = t.col + g_shipStepCol[heading & 7];
    // Off the map counts as free, so a ship can sail out; ShipStep then removes it.
    if (!OnMap(r, c))
        return true;
    return IsShipWater(r, c) && g_labelLayer[r][c] <= LABEL_FACILITY_LAST;
}

void ShipStep(int slot)
{
    ThingRecord& t = g_thingTable[slot];
    const uint8_t oldRow = t.rowOffset, oldCol = t.colOffset;
    int dr = StepShipOffset(t.rowOffset, g_shipStepRow[t.heading & 7]);
    int dc = StepShipOffset(t.colOffset, g_shipStepCol[t.heading & 7]);
    // While neither offset wraps, the ship stays on its tile and the label layer needs no change.
    if (dr == 0 && dc == 0)
        return;
    int r = t.row + dr, c = t.col + dc;
    if (OnMap(r, c) && g_labelLayer[r][c] >= LABEL_THING_FIRST) {
        // Another thing (or a connection or mark) right ahead: the ship holds
        // its place rather than cover it.
        t.rowOffset = oldRow;
        t.colOffset = oldCol;
        return;
    }
    // The old label goes back before the new one is read and before a ship off the map is removed,
    // so its code does not stay behind. It is left alone if something else has since been written
    // there.
    if (g_labelLayer[t.row][t.col] == ThingCode(slot))
        g_labelLayer[t.row][t.col] = t.coveredLabel;
    if (!OnMap(r, c)) {
        RemoveThing(slot);
        return;
    }
    t.row = static_cast<uint8_t>(r);
    t.col = static_cast<uint8_t>(c);
    t.coveredLabel = g_labelLayer[r][c];
    g_labelLayer[r][c] = ThingCode(slot);
}

void SpawnShip(int16_t row, int16_t col)
{
    if (g_shipCount >= 1)
        return;
    int line = Rand() % 4;
    int startRow = -1, startCol = -1;
    for (int i = 0; i < MAP_SIZE; ++i) {
        int r = line == 0 ? 2 : line == 1 ? 126 : i;
        int c = line == 2 ? 2 : line == 3 ? 126 : i;
        if (g_terrainLayer[r][c] == TERRAIN_OPEN_WATER) {
            startRow = r;
            startCol = c;
        }
    }
    if (startRow < 0 || g_labelLayer[startRow][startCol] >= LABEL_THING_FIRST)
        return;
    int slot = FindFreeThingSlot();
    if (slot == 0)
        return;
    ThingRecord t{};
    t.type = THING_SHIP;
    t.row = static_cast<uint8_t>(startRow);
    t.col = static_cast<uint8_t>(startCol);
    t.heading = static_cast<uint8_t>(HeadingToward(static_cast<int16_t>(startRow), static_cast<int16_t>(startCol), row, col));
    t.rowOffset = 8;
    t.colOffset = 8;
    t.height = 1;
    t.coveredLabel = g_labelLayer[startRow][startCol];
    t.state = SHIP_SAILING;
    t.destRow = static_cast<uint8_t>(row);
    t.destCol = static_cast<uint8_t>(col);
    g_thingTable[slot] = t;
    g_shipOrigin = {static_cast<int16_t>(startRow), static_cast<int16_t>(startCol)};
    Host().PlaySoundEffect(SOUND_SHIP_HORN);
    ++g_shipCount;
    g_labelLayer[startRow][startCol] = ThingCode(slot);
}

void MoveShip(int slot)
{
    // Each moving ship counts itself, so the counter has to be cleared between passes or SpawnShip
    // would stay blocked.
    ++g_shipCount;
    CSimHost& host = Host();
    if (Rand() % 256 == 0)
        host.PlaySoundEffect(SOUND_SHIP_HORN);
    ThingRecord& t = g_thingTable[slot];
    if (!IsWater(t.row, t.col)) {
        BecomeExplosion(slot, 0, 0);
        return;
    }
    switch (t.state) {
    case SHIP_SAILING:
        // The course is corrected only when this draw is 0 and the new way is free; otherwise the
        // ship holds its heading.
        if (Random(10) == 0) {
            int toward = TurnTowardTile(t.heading, t.row, t.col, t.destRow, t.destCol);
            if (ShipCanMove(slot, toward))
                t.heading = static_cast<uint8_t>(toward);
        }
        if (ShipCanMove(slot, t.heading))
            ShipStep(slot);
        else
            t.state = SHIP_TURNING;
        // ShipStep may have removed the ship at the map edge, so the type is checked before the
        // position is used. Docking also overrides the turning state set just above.
        if (t.type == THING_SHIP && IsPierTwoAway(t.row, t.col))
            t.state = SHIP_DOCKED;
        break;
    case SHIP_TURNING: {
        int toward = HeadingToward(t.row, t.col, t.destRow, t.destCol);
        if (t.heading != toward)
            t.heading = static_cast<uint8_t>(TurnToward(t.heading, static_cast<int16_t>(toward)));
        if (t.heading == toward)
            t.state = ShipCanMove(slot, toward) ? SHIP_SAILING : SHIP_LOOKING;
        break;
    }
    case SHIP_LOOKING: {
        int sign = Random(2) == 0 ? -1 : 1;
        // Starts at the current heading and works round to one random side through all eight; a
        // ship with no way out is dropped.
        for (int k = 0; k < 8; ++k) {
            int h = (t.heading + sign * k) & 7;
            if (ShipCanMove(slot, h)) {
                t.heading = static_cast<uint8_t>(h);
                t.state = SHIP_SAILING;
                return;
            }
        }
        DropThing(slot);
        break;
    }
    case SHIP_DOCKED:
        if (Random(30) == 0) {
            t.state = SHIP_LEAVING;
            host.PlaySoundEffect(SOUND_SHIP_HORN);
            t.destRow = static_cast<uint8_t>(g_shipOrigin.row);
            t.destCol = static_cast<uint8_t>(g_shipOrigin.col);
        }
        break;
    case SHIP_LEAVING:
        if (ShipCanMove(slot, t.heading)) {
            ShipStep(slot);
            break;
        }
        // A blocked ship only turns here and moves on a later call; with no free heading it waits.
        // This state has no pier test, so the ship does not dock again.
        for (int k = Random(2); k < 8; ++k) {
            int h = (t.heading + k) & 7;
            if (ShipCanMove(slot, h)) {
                t.heading = static_cast<uint8_t>(h);
                break;
            }
        }
        break;
    default:
        break;
    }
}

void SpawnBoatsAround(int16_t row, int16_t col)
{
    // The limit is checked once per call, so up to four boats can be added on top of it; MoveBoat
    // drops boats once the count reaches five.
    if (g_boatCount > MAX_BOATS_TO_SPAWN)
        return;
    for (int d = 0; d < 4; ++d) {
        int r = row + g_directionRowStep[d], c = col + g_directionColStep[d];
        if (OnMap(r, c) && IsWater(r, c) && g_labelLayer[r][c] == LABEL_NONE)
            SpawnBoat(static_cast<int16_t>(r), static_cast<int16_t>(c));
    }
}

// Does not test for water itself; SpawnBoatsAround does so before the call.
bool SpawnBoat(int16_t row, int16_t col)
{
    if (!OnMap(row, col) || g_buildingLayer[row][col] != TILE_CLEAR || g_labelLayer[row][col] != LABEL_NONE)
        return false;
    int slot = FindFreeThingSlot();
    if (slot == 0)
        return false;
    ThingRecord t{};
    t.type = THING_BOAT;
    t.heading = static_cast<uint8_t>(Random(3));
    t.row = static_cast<uint8_t>(row);
    t.col = static_cast<uint8_t>(col);
    t.rowOffset = 4;
    t.colOffset = 4;
    t.state = BOAT_DRIFTING;
    g_thingTable[slot] = t;
    g_labelLayer[row][col] = ThingCode(slot);
    ++g_boatCount;
    return true;
}

// More than a test: a marina ahead drops the boat. The false result then keeps MoveBoat from
// stepping a slot that has been given up.
bool BoatCanMove(int slot, int direction)
{
    const ThingRecord& t = g_thingTable[slot];
    int r = t.row + g_directionRowStep[direction & 3], c = t.col + g_directionColStep[direction & 3];
    if (!OnMap(r, c))
        return true;
    int id = g_buildingLayer[r][c];
    if (id == TILE_MARINA) {
        // Docked: the boat is home.
        DropThing(slot);
        return false;
    }
    if (id == TILE_PIER || g_labelLayer[r][c] != LABEL_NONE)
        return false;
    return IsWater(r, c);
}

void BoatStep(int slot)
{
    ThingRecord& t = g_thingTable[slot];
    int r = t.row + g_directionRowStep[t.heading & 3], c = t.col + g_directionColStep[t.heading & 3];
    if (g_labelLayer[t.row][t.col] == ThingCode(slot))
        g_labelLayer[t.row][t.col] = t.coveredLabel;
    // Row or column 127 already counts as off the map here, so a boat reaching it is removed,
    // after its old label has been restored.
    if (r < 0 || c < 0 || r > 126 || c > 126) {
        RemoveThing(slot);
        return;
    }
    t.row = static_cast<uint8_t>(r);
    t.col = static_cast<uint8_t>(c);
    t.coveredLabel = g_labelLayer[r][c];
    g_labelLayer[r][c] = ThingCode(slot);
}

void MoveBoat(int slot)
{
    if (++g_boatCount >= MAX_BOATS) {
        DropThing(slot);
        return;
    }
    ThingRecord& t = g_thingTable[slot];
    if (t.state == BOAT_SINKING) {
        if (Random(5) == 0)
            DropThing(slot);
        return;
    }
    // Three draws out of four go straight on; only a 0 reaches the water check, the sinking draw
    // and the turn below.
    if (Random(4) != 0) {
        if (BoatCanMove(slot, t.heading))
            BoatStep(slot);
        return;
    }
    if (!IsWater(t.row, t.col)) {
        DropThing(slot);
        return;
    }
    if (Random(4000) == 0) {
        t.state = BOAT_SINKING;
        Host().PlaySoundEffect(SOUND_BOAT_SINKS);
    }
    // Turns by -1, 0 or 1; the mask wraps heading 0 minus 1 round to 3.
    t.heading = static_cast<uint8_t>((t.heading + Rand() % 3 - 1) & 3);
}
