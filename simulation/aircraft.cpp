// Planes and helicopters over the airport.

#include "simulation/city_state.h"
#include "simulation/disasters.h"
#include "simulation/host.h"
#include "simulation/random.h"
#include "simulation/things.h"
#include "simulation/world.h"

#include "platform/core/tick.h"

#include <algorithm>

namespace {

// Plane states (low four bits of byte 2; the high four hold the runway
// direction 0 or 2).
constexpr int PLANE_TAKE_OFF = 0;
constexpr int PLANE_LANDING = 1;
constexpr int PLANE_CRUISE = 2;
constexpr int PLANE_APPROACH = 3;
constexpr int PLANE_FINAL_TURN = 4;
constexpr int PLANE_CRASHING = 7;

constexpr int HELI_TAKE_OFF = 0;
constexpr int HELI_FLYING = 2;
constexpr int HELI_LANDING = 3;
constexpr int HELI_LANDED = 4;
constexpr int HELI_SHOT_DOWN = 5;

constexpr int SOUND_EXPLOSION_FALL = 515;
constexpr int SOUND_HELICOPTER_HIT = 516;
constexpr int SOUND_TAKE_OFF = 518;
constexpr int SOUND_TOUCH_DOWN = 519;
constexpr int SOUND_TRAFFIC_REPORT = 510;

constexpr int PLANE_CRUISE_HEIGHT = 14;
constexpr int PLANE_ARRIVAL_HEIGHT = 16;
constexpr int MAX_PLANES = 2;

int Clamp127(int v)
{
    return std::clamp(v, 0, MAP_SIZE - 1);
}

// The helicopter's next way point coordinate near the city centre.
int WayPoint(int centre)
{
    // The offset runs from -32 to 31. A result off the map is not clamped but drawn afresh from 32
    // to 95: centre 10 with offset -20 gives -10 and is replaced, so way points do not pile up
    // along the edge.
    int v = centre + Rand() % 64 - 32;
    if (v < 0 || v >= MAP_SIZE)
        v = Rand() % 64 + 32;
    return v;
}

// Tall buildings and arcologies bring down a plane flying over them; the
// airport's own buildings never do.
bool PlaneHitsBuilding(int slot)
{
    // True means the record has already been turned into an explosion, so the caller must stop
    // treating the slot as a plane.
    ThingRecord& t = g_thingTable[slot];
    int id = g_buildingLayer[t.row][t.col];
    if (id < 113 || (g_zoneLayer[t.row][t.col] & ZONE_CODE_MASK) == ZONE_AIRPORT)
        return false;
    if (id >= TILE_ARCOLOGY_FIRST) {
        BecomeExplosion(slot, DISASTER_PLANE_CRASH, Random(16) == 0 ? 1 : 0);
        return true;
    }
    // Integer division sets the limit: at height 14 a sprite height of 45 brings the plane down
    // (15 > 14), while 44 lets it pass (14 > 14 fails). Arcologies, handled above, bring it down
    // at any height.
    if (g_buildingSpriteHeights[id] / 3 > t.height) {
        BecomeExplosion(slot, DISASTER_PLANE_CRASH, 1);
        return true;
    }
    return false;
}

} // namespace

bool IsArcologyAhead(int row, int col, int heading)
{
    // Only the tile exactly three steps ahead is looked at, not those in between. A point off the
    // map counts as no arcology.
    int r = row + 3 * g_headingRowStep[heading & 7];
    int c = col + 3 * g_headingColStep[heading & 7];
    return OnMap(r, c) && g_buildingLayer[r][c] >= TILE_ARCOLOGY_FIRST;
}

// Each turn in g_avoidTurns is tried against the original heading, not added to the one before,
// and the first clear one wins. When none is clear, the last one tried is kept.
void AvoidArcologies(int slot)
{
    ThingRecord& t = g_thingTable[slot];
    if (!IsArcologyAhead(t.row, t.col, t.heading))
        return;
    int heading = t.heading;
    for (int turn : g_avoidTurns) {
        heading = (t.heading + turn) & 7;
        if (!IsArcologyAhead(t.row, t.col, heading))
            break;
    }
    t.heading = static_cast<uint8_t>(heading);
}

// Puts a new plane on the map, about half the time taking off at the given tile and otherwise
// arriving from a random map edge. The heading is the runway's direction. The record is built in a
// local and copied to the table only after every test has passed, so an early return leaves the
// slot free.
void SpawnPlane(int16_t row, int16_t col, int heading)
{
    if (!OnMap(row, col) || g_labelLayer[row][col] >= LABEL_THING_FIRST || g_monsterCount != 0 ||
        g_planeCount >= MAX_PLANES)
        return;
    int slot = FindFreeThingSlot();
    if (slot == 0)
        return;
    ThingRecord t{};
    t.type = THING_AIRPLANE;
    t.rowOffset = 8;
    t.colOffset = 8;
    if (Rand() % 10 >= 5) {
        t.row = static_cast<uint8_t>(row);
        t.col = static_cast<uint8_t>(col);
        t.heading = static_cast<uint8_t>(heading);
        t.height = 0;
        t.state = PLANE_TAKE_OFF;
    } else {
        int edge = Rand() % 4;
        int along = Rand() % 100 + 10;
        int r = edge == 0 ? 0 : edge == 2 ? MAP_SIZE - 1 : along;
        int c = edge == 1 ? 0 : edge == 3 ? MAP_SIZE - 1 : along;
        // An arrival never covers another thing, a connection or a mark.
        if (g_labelLayer[r][c] >= LABEL_THING_FIRST)
            return;
        t.row = static_cast<uint8_t>(r);
        t.col = static_cast<uint8_t>(c);
        t.heading = static_cast<uint8_t>(g_arrivalHeading[edge]);
        t.height = PLANE_ARRIVAL_HEIGHT;
        // The runway direction goes into the high four bits for later use by the landing:
        // direction 2 gives 2 * 16 + 3 = 35.
        t.state = static_cast<uint8_t>(heading * 16 + PLANE_APPROACH);
        // The approach point lies 16 tiles before the runway, kept on the map.
        t.destRow = static_cast<uint8_t>(heading != 0 ? Clamp127(row - 16) : row);
        // Direction 0 shifts the column and any other the row: a runway at row 40, column 40 gets
        // the point (40, 56) for direction 0 and (24, 40) for direction 2.
        t.destCol = static_cast<uint8_t>(heading != 0 ? col : Clamp127(col + 16));
    }
    // Saved before the thing's code is written to the layer; in the other order the record would
    // hold its own code instead of what lay there.
    t.coveredLabel = g_labelLayer[t.row][t.col];
    g_thingTable[slot] = t;
    g_labelLayer[t.row][t.col] = ThingCode(slot);
    ++g_planeCount;
    InvalidateThing(slot);
}

void MovePlane(int slot)
{
    // The count goes up with each plane moved as well as at each spawn, so it matches the planes
    // in the air only if it is zeroed before a round of moves.
    ++g_planeCount;
    if (PlaneHitsBuilding(slot))
        return;
    ThingRecord& t = g_thingTable[slot];
    const int runway = t.state >> 4;
    CSimHost& host = Host();
    switch (t.state & 0x0F) {
    case PLANE_TAKE_OFF:
        MoveThingStep(THING_AIRPLANE, slot, t.heading);
        // The step can end the plane. The type is tested after it because t refers to the table
        // entry itself, which may by then hold something else.
        if (t.type != THING_AIRPLANE)
            return;
        if (t.height == 0)
            host.PlaySoundEffect(SOUND_TAKE_OFF);
        // The height rises by one a call, so a plane starting at 0 reaches 14 after fourteen calls
        // and changes to cruise on the fifteenth. The mask keeps the runway direction.
        if (t.height >= PLANE_CRUISE_HEIGHT)
            t.state = static_cast<uint8_t>((t.state & 0xF0) | PLANE_CRUISE);
        else
            ++t.height;
        break;
    case PLANE_CRUISE:
        t.heading = static_cast<uint8_t>(RandomTurn(t.heading, 5));
        AvoidArcologies(slot);
        MoveThingStep(THING_AIRPLANE, slot, t.heading);
        break;
    case PLANE_APPROACH:
        t.heading = static_cast<uint8_t>(HeadingBySign(t.row, t.col, t.destRow, t.destCol));
        AvoidArcologies(slot);
        MoveThingStep(THING_AIRPLANE, slot, t.heading);
        // Near the approach point the plane makes a first turn towards the runway. The next state
        // steers for the same point again before the heading is set to the runway exactly.
        if (t.type == THING_AIRPLANE && TileDistance(t.row, t.col, t.destRow, t.destCol) <= 1) {
            t.heading = static_cast<uint8_t>(TurnToward(t.heading, static_cast<int16_t>(runway)));
            t.state = static_cast<uint8_t>(runway * 16 + PLANE_FINAL_TURN);
        }
        break;
    case PLANE_FINAL_TURN:
        t.heading = static_cast<uint8_t>(TurnTowardTile(t.heading, t.row, t.col, t.destRow, t.destCol));
        MoveThingStep(THING_AIRPLANE, slot, t.heading);
        if (t.type == THING_AIRPLANE && TileDistance(t.row, t.col, t.destRow, t.destCol) <= 1) {
            t.heading = static_cast<uint8_t>(runway);
            t.state = static_cast<uint8_t>(runway * 16 + PLANE_LANDING);
        }
        break;
    case PLANE_LANDING:
        MoveThingStep(THING_AIRPLANE, slot, t.heading);
        if (t.type != THING_AIRPLANE)
            return;
        // One level is lost a call: a plane that begins to land at height 16 touches down on the
        // sixteenth.
        if (t.height > 0)
            --t.height;
        if (t.height == 0) {
            host.PlaySoundEffect(SOUND_TOUCH_DOWN);
            // Off the runway the plane becomes its explosion where it stands,
            // still holding its tile; on the runway it gives the tile back.
            if (g_buildingLayer[t.row][t.col] == TILE_RUNWAY_1)
                DropThing(slot);
            else
                BecomeExplosion(slot, DISASTER_PLANE_CRASH, 1);
        }
        break;
    case PLANE_CRASHING:
        // Tested before the decrement so that the height cannot fall below zero. A plane that
        // starts to crash at height 14 spins down, sounds at 8 on the sixth call and explodes on
        // the fifteenth.
        if (t.height == 0) {
            BecomeExplosion(slot, DISASTER_PLANE_CRASH, 1);
            break;
        }
        if (--t.height == 8)
            host.PlaySoundEffect(SOUND_EXPLOSION_FALL);
        t.heading = static_cast<uint8_t>((t.heading + 1) & 7);
        MoveThingStep(THING_AIRPLANE, slot, t.heading);
        break;
    default:
        break;
    }
}

void SpawnHelicopter(int16_t row, int16_t col)
{
    if (!OnMap(row, col) || g_labelLayer[row][col] >= LABEL_THING_FIRST || g_monsterCount != 0 ||
        g_helicopterCount > 0)
        return;
    int slot = FindFreeThingSlot();
    if (slot == 0)
        return;
    ThingRecord t{};
    t.type = THING_HELICOPTER;
    t.heading = 2;
    t.row = static_cast<uint8_t>(row);
    t.col = static_cast<uint8_t>(col);
    t.rowOffset = 8;
    t.colOffset = 8;
    // The first destination may be anywhere on the map; only later ones are drawn near the city
    // centre.
    t.destRow = static_cast<uint8_t>(Rand() % 128);
    t.destCol = static_cast<uint8_t>(Rand() % 128);
    t.height = 0;
    t.state = HELI_TAKE_OFF;
    t.coveredLabel = g_labelLayer[row][col];
    g_thingTable[slot] = t;
    g_labelLayer[row][col] = ThingCode(slot);
    ++g_helicopterCount;
    // Zero lets the first report come as soon as the new helicopter meets heavy traffic.
    g_trafficReportTime = 0;
    InvalidateThing(slot);
}

void MoveHelicopter(int slot)
{
    ++g_helicopterCount;
    ThingRecord& t = g_thingTable[slot];
    // Tested before the state is looked at, so an arcology under the helicopter destroys it
    // whatever its height.
    if (g_buildingLayer[t.row][t.col] >= TILE_ARCOLOGY_FIRST) {
        BecomeExplosion(slot, DISASTER_PLANE_CRASH, 0);
        return;
    }
    CSimHost& host = Host();
    switch (t.state) {
    case HELI_TAKE_OFF:
        t.heading = static_cast<uint8_t>((t.heading + 1) & 7);
        if (t.height < 10)
            ++t.height;
        else
            t.state = HELI_FLYING;
        break;
    case HELI_FLYING: {
        t.heading = static_cast<uint8_t>(TurnTowardTile(t.heading, t.row, t.col, t.destRow, t.destCol));
        AvoidArcologies(slot);
        MoveThingStep(THING_HELICOPTER, slot, t.heading);
        if (t.type != THING_HELICOPTER)
            return;
        const int64_t now = GetTickCount();
        // The traffic map has one cell for 2 by 2 tiles, hence the halved indices. After a report,
        // the next waits at least 5000 milliseconds.
        if (g_trafficMap[t.row / 2][t.col / 2] > 169 && now > g_trafficReportTime) {
            g_trafficReportTime = static_cast<int32_t>(now + 5000);
            host.PlaySoundEffect(SOUND_TRAFFIC_REPORT);
        }
        // The next way point is set before landing is considered, so a helicopter that lands
        // already has somewhere to go when it takes off again.
        if (TileDistance(t.row, t.col, t.destRow, t.destCol) <= 1) {
            t.destRow = static_cast<uint8_t>(WayPoint(g_cityCenterRow));
            t.destCol = static_cast<uint8_t>(WayPoint(g_cityCenterCol));
            if ((Rand() & 1) && g_buildingLayer[t.row][t.col] == TILE_CLEAR && g_terrainLayer[t.row][t.col] == 0)
                t.state = HELI_LANDING;
        }
        break;
    }
    case HELI_LANDING:
        t.heading = static_cast<uint8_t>((t.heading + 1) & 7);
        // It comes to rest at height 2, not 0: from 10, eight calls bring it down to 2 and the
        // ninth marks it landed.
        if (t.height < 3)
            t.state = HELI_LANDED;
        else
            --t.height;
        break;
    case HELI_LANDED:
        if (Rand() % 20 == 0)
            t.state = HELI_TAKE_OFF;
        break;
    case HELI_SHOT_DOWN:
        t.heading = static_cast<uint8_t>((t.heading + 2) & 7);
        // A helicopter hit below height 4 makes no falling sound: one resting at height 2 explodes
        // on its next move.
        if (t.height == 4)
            host.PlaySoundEffect(SOUND_EXPLOSION_FALL);
        if (t.height < 3)
            BecomeExplosion(slot, DISASTER_HELICOPTER_CRASH, 1);
        else
            --t.height;
        break;
    default:
        break;
    }
}

void HitHelicopterAt(int16_t row, int16_t col)
{
    // The helicopter is looked for four rows and four columns on from the given tile: (50, 60)
    // tests (54, 64).
    int r = row + 4, c = col + 4;
    if (!OnMap(r, c))
        return;
    int code = g_labelLayer[r][c];
    // The code must be known to be a thing's before it is used to index the table.
    if (!IsThingCode(code) || g_thingTable[code - LABEL_THING_FIRST].type != THING_HELICOPTER)
        return;
    // Only the state changes here; MoveHelicopter then brings the helicopter down from its present
    // height.
    g_thingTable[code - LABEL_THING_FIRST].state = HELI_SHOT_DOWN;
    Host().PlaySoundEffect(SOUND_HELICOPTER_HIT);
}
