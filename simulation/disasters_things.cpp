// The disaster things: explosions, the monster, tornadoes and the military
// aircraft sent against a disaster, with their spawners and movers, and the
// starters of the kinds that are things (tornado, monster, air crash).
#include "simulation/disasters.h"

#include "simulation/city_state.h"
#include "simulation/demolition.h"
#include "simulation/host.h"
#include "simulation/placement.h"
#include "simulation/random.h"
#include "simulation/terrain.h"
#include "simulation/things.h"
#include "simulation/world.h"

namespace {

// Runs the disaster things that occupy slots of g_thingTable. A starter or spawner takes a free
// slot, saves the tile's code in coveredLabel and writes the thing's own code into the label
// layer; the mover of that type then advances the slot call by call. g_disasterThingSlot names the
// monster or tornado being followed, and the military aircraft hunts it by that slot. An explosion
// that lights a fire outside a running disaster requests one through g_pendingDisaster. The movers
// of monster, tornado and aircraft add one to their count per call, so the counts have to be
// cleared before each round of moves.
constexpr uint8_t EXPLOSION_LAST_FRAME = 2;
constexpr uint8_t HELICOPTER_SHOT_DOWN = 5;
constexpr uint8_t MONSTER_TOP_HEIGHT = 15;
// The monster sinks while its height is 9 or more: from 15 it reaches 8 in seven calls, and the
// eighth starts the rampage.
constexpr uint8_t MONSTER_LANDED_HEIGHT = 9;
// Map rows end at 127, so the top bit of the byte is free to carry this flag.
constexpr uint8_t MONSTER_DESTROYED = 0x80; // bit 7 of the destination row
constexpr uint8_t CRASH_HEIGHT = 16;
constexpr int AIRCRAFT_START_DISTANCE = 16;
constexpr int AIRCRAFT_SEARCH = 32;
constexpr int RANDOM_TRIES = 200;

// MONSTER_COMING_DOWN has to stay first: PlaceDisasterThing clears the record, so a new monster
// starts in state 0.
enum MonsterState : uint8_t { MONSTER_COMING_DOWN, MONSTER_RAMPAGE, MONSTER_RISING, MONSTER_LEAVING };
// The values matter twice. A new aircraft starts in state 0, attacking, and without a target thing
// the state is added to the surface height, so it flies 1 higher when dodging and 2 higher when
// flying off.
enum AircraftState : uint8_t { AIRCRAFT_ATTACKING, AIRCRAFT_DODGING, AIRCRAFT_FLYING_OFF };

int ClampToMap(int v)
{
    return v < 0 ? 0 : v >= MAP_SIZE ? MAP_SIZE - 1 : v;
}

int16_t S16(int v)
{
    return static_cast<int16_t>(v);
}

bool IsWater(int row, int col)
{
    return (g_tileFlagLayer[row][col] & TILEFLAG_WATER) != 0;
}

// The code of a tile, 0 outside the map (nothing stands there).
uint8_t CodeAt(int row, int col)
{
    return OnMap(row, col) ? g_labelLayer[row][col] : LABEL_NONE;
}

// A thing standing where a disaster thing appears gives way to it.
void ClearThingAt(int row, int col)
{
    uint8_t code = g_labelLayer[row][col];
    if (IsThingCode(code))
        DropThing(code - LABEL_THING_FIRST);
}

// Puts a new disaster thing of `type` into the free slot at the tile
// (offsets 8, 8, the covered code kept).
void PlaceDisasterThing(int slot, uint8_t type, int row, int col)
{
    ThingRecord& t = g_thingTable[slot];
    // Clears what the slot held before, so heading, state, height and extra are 0 unless the
    // caller sets them.
    t = {};
    t.type = type;
    t.row = static_cast<uint8_t>(row);
    t.col = static_cast<uint8_t>(col);
    t.rowOffset = 8;
    t.colOffset = 8;
    // The old code has to be saved before the thing's own code overwrites it.
    t.coveredLabel = g_labelLayer[row][col];
    g_labelLayer[row][col] = ThingCode(slot);
}

// The monster and the tornado: on a free slot while none of their kind is
// about, at the requested tile (clamped into the map), the thing the
// disaster follows from then on. The slot, 0 when refused.
int StartFollowedThing(int16_t countOfKind, uint8_t type)
{
    int slot = FindFreeThingSlot();
    // Slot 0 means that the table is full, which lets 0 serve as the refusal too. g_disasterPos is
    // left as it was in that case.
    if (countOfKind >= 1 || slot == 0)
        return 0;
    g_disasterPos.row = ClampToMap(g_disasterPos.row);
    g_disasterPos.col = ClampToMap(g_disasterPos.col);
    ClearThingAt(g_disasterPos.row, g_disasterPos.col);
    PlaceDisasterThing(slot, type, g_disasterPos.row, g_disasterPos.col);
    g_disasterThingSlot = static_cast<int16_t>(slot);
    return slot;
}

bool Alive(int slot, uint8_t type)
{
    return g_thingTable[slot].type == type;
}

// The monster's attack on the tile ahead of it by its variant; true when it
// destroyed something.
bool MonsterAttack(int variant, int16_t r, int16_t c)
{
    uint8_t id = g_buildingLayer[r][c];
    // Variant 0 only sets fires. The others demolish the tile and leave something in its place: 1
    // a tile with id 9 to 12, 2 water, 3 wind power.
    if (variant == 0)
        return id >= TILE_TREES_FIRST && IgniteTile(r, c, false);
    // Wind power is spared, so variant 3 does not tear down what it has put up.
    if (IsWater(r, c) || id <= TILE_PARK || id == TILE_WIND_POWER)
        return false;
    DemolishAt(r, c, true);
    if (variant == 1)
        SetTileBuilding(r, c, static_cast<uint8_t>(9 + Rand() % 4));
    else if (variant == 2)
        FixWaterTile(r, c);
    else
        PlaceFootprint(r, c, TILE_WIND_POWER, 1);
    return true;
}

int StartHeight(int row, int col)
{
    uint16_t word = g_altitudeLayer[row][col];
    return IsWater(row, col) ? WaterLevel(word) : LandAltitude(word);
}

} // namespace

void SpawnExplosion(int16_t row, int16_t col, int height, int kind, int setsFires)
{
    if (!OnMap(row, col) || g_labelLayer[row][col] >= LABEL_THING_FIRST)
        return;
    int slot = FindFreeThingSlot();
    if (slot == 0)
        return;
    PlaceDisasterThing(slot, THING_EXPLOSION, row, col);
    ThingRecord& t = g_thingTable[slot];
    t.height = static_cast<uint8_t>(height);
    // An explosion has no states of its own: state carries the disaster kind to request and extra
    // tells whether to set fires, and MoveExplosion reads both back.
    t.state = static_cast<uint8_t>(kind);
    t.extra = static_cast<uint8_t>(setsFires);
    InvalidateThing(slot);
}

void MoveExplosion(int slot)
{
    ThingRecord& t = g_thingTable[slot];
    // heading counts the frames: the first call plays the sound and the first two advance it to 2,
    // then the third ends the explosion.
    if (t.heading == 0)
        Host().PlaySoundEffect(SOUND_EXPLOSION);
    if (t.heading < EXPLOSION_LAST_FRAME) {
        ++t.heading;
        return;
    }
    // Copied out before DropThing frees the slot. The explosion has to go first, because
    // IgniteTile refuses a tile that holds a thing.
    const int row = t.row, col = t.col, kind = t.state;
    const bool setsFires = t.extra != 0;
    DropThing(slot);
    if (!setsFires || (g_noDisasters && !g_scenario.active))
        return;
    bool caught = false;
    for (int i = 0; i < 4; ++i) {
        // Random(5) gives 0 to 4, so from row 10 the fires fall in rows 8 to 12. A tile drawn
        // twice or outside the map is refused by IgniteTile.
        int r = row - 2 + Random(5);
        int c = col - 2 + Random(5);
        caught |= IgniteTile(S16(r), S16(c), true) != 0;
    }
    // In a running disaster the new fires simply join its marks; otherwise a disaster must be
    // requested so that StepDisaster spreads them.
    if (caught && g_gameMode != GAME_MODE_DISASTER) {
        g_disasterPos = {row, col};
        g_pendingDisaster = static_cast<int16_t>(kind ? kind : DISASTER_FIRE);
    }
}

int StartTornado()
{
    int slot = StartFollowedThing(g_tornadoCount, THING_TORNADO);
    if (slot == 0)
        return 0;
    ThingRecord& t = g_thingTable[slot];
    t.heading = static_cast<uint8_t>(Rand() % 8);
    t.height = static_cast<uint8_t>(LandAltitude(g_altitudeLayer[t.row][t.col]));
    // Counted at once, so that a second start is refused even before MoveTornado has run.
    ++g_tornadoCount;
    InvalidateThing(slot);
    if (g_autoGoto)
        Host().CenterViewOnTile(t.row, t.col);
    return 1;
}

int StartMonster()
{
    int slot = StartFollowedThing(g_monsterCount, THING_MONSTER);
    if (slot == 0)
        return 0;
    ThingRecord& t = g_thingTable[slot];
    t.heading = 2;
    t.destRow = static_cast<uint8_t>(Rand() % MAP_SIZE);
    t.destCol = static_cast<uint8_t>(Rand() % MAP_SIZE);
    t.height = MONSTER_TOP_HEIGHT;
    // A scenario gets variant 0. Otherwise variant 0 comes up half the time and variants 1 to 3
    // one time in six each.
    if (g_scenario.active || (Rand() & 1))
        t.extra = 0;
    else
        t.extra = static_cast<uint8_t>(1 + Rand() % 3);
    ++g_monsterCount;
    InvalidateThing(slot);
    if (g_autoGoto)
        Host().CenterViewOnTile(t.row > 8 ? t.row - 8 : 0, t.col > 8 ? t.col - 8 : 0);
    return 1;
}

int StartAirCrash()
{
    // A bounded search: a city whose middle is all labelled gets no crash.
    int row = -1, col = -1;
    // row stays -1 until a tile without a label is found. The requested position is not used;
    // g_disasterPos is set to the tile found.
    for (int i = 0; i < RANDOM_TRIES && row < 0; ++i) {
        int r = RandomBits6() + 32;
        int c = RandomBits6() + 32;
        if (g_labelLayer[r][c] == LABEL_NONE) {
            row = r;
            col = c;
        }
    }
    int slot = FindFreeThingSlot();
    if (row < 0 || slot == 0)
        return 0;
    PlaceDisasterThing(slot, THING_AIRPLANE, row, col);
    ThingRecord& t = g_thingTable[slot];
    t.state = AIRPLANE_CRASHING;
    t.height = CRASH_HEIGHT;
    InvalidateThing(slot);
    g_disasterPos = {row, col};
    if (g_autoGoto)
        Host().CenterViewOnTile(row, col);
    return 1;
}

void MoveMonster(int slot)
{
    ++g_monsterCount;
    // Each move of the monster sends all airplanes and helicopters down. An airplane keeps the
    // high four bits of its state: 0x23 becomes 0x27.
    if (g_planeCount > 0 || g_helicopterCount > 0) {
        for (int s = FIRST_THING_SLOT; s < THING_SLOTS; ++s) {
            ThingRecord& other = g_thingTable[s];
            if (g_planeCount > 0 && other.type == THING_AIRPLANE)
                other.state = static_cast<uint8_t>((other.state & 0xF0) | AIRPLANE_CRASHING);
            else if (g_helicopterCount > 0 && other.type == THING_HELICOPTER)
                other.state = HELICOPTER_SHOT_DOWN;
        }
    }
    ThingRecord& t = g_thingTable[slot];
    int16_t h = t.heading;
    switch (t.state) {
    case MONSTER_COMING_DOWN:
        if (t.height < MONSTER_LANDED_HEIGHT)
            t.state = MONSTER_RAMPAGE;
        else
            --t.height;
        t.destRow = 0;
        t.destCol = 0;
        h = HeadingToward(t.row, t.col, g_cityCenterRow, g_cityCenterCol);
        break;
    case MONSTER_RAMPAGE:
        if (Rand() % 25 == 0)
            t.state = MONSTER_RISING;
        t.destRow = static_cast<uint8_t>(Rand() % MAP_SIZE);
        t.destCol = static_cast<uint8_t>(Rand() % MAP_SIZE);
        h = RandomTurn(t.heading, 5);
        // The attack hits the tile one row and one column further, whatever the heading. The flag
        // is set only after destRow has its new random value, which would wipe it out.
        if (t.row < MAP_SIZE - 1 && t.col < MAP_SIZE - 1 && MonsterAttack(t.extra, S16(t.row + 1), S16(t.col + 1)))
            t.destRow |= MONSTER_DESTROYED;
        break;
    case MONSTER_RISING: {
        if (t.height < MONSTER_TOP_HEIGHT)
            ++t.height;
        // The next state is drawn in the same call that brings the height to 15: one time in three
        // the monster leaves, otherwise it comes down again.
        if (t.height >= MONSTER_TOP_HEIGHT)
            t.state = Rand() % 3 == 0 ? MONSTER_LEAVING : MONSTER_COMING_DOWN;
        int k = Rand() % 8;
        // At most 7 * 9 = 63, so the destroyed flag stays clear while rising.
        t.destRow = static_cast<uint8_t>(k * 9);
        t.destCol = static_cast<uint8_t>(k * 9);
        h = RandomTurn(t.heading, 5);
        break;
    }
    default:
        t.destRow = t.destCol = (Rand() & 1) ? 36 : 0;
        // Each call has a chance of 1 in 100 to remove the leaving monster. The return is needed
        // because its slot is free from then on.
        if (Random(100) == 0) {
            DropThing(slot);
            return;
        }
        break;
    }
    // A military unit straight ahead makes the monster leave, and it stands still for this call.
    if (t.state != MONSTER_LEAVING) {
        uint8_t ahead = CodeAt(t.row + g_headingRowStep[h & 7], t.col + g_headingColStep[h & 7]);
        if (IsThingCode(ahead) && g_thingTable[ahead - LABEL_THING_FIRST].type == THING_MILITARY_UNIT) {
            t.state = MONSTER_LEAVING;
            return;
        }
    }
    t.heading = static_cast<uint8_t>(h & 7);
    // Read before the step, which can remove the thing and its record.
    const bool destroyed = (t.destRow & MONSTER_DESTROYED) != 0;
    MoveThingStep(THING_MONSTER, slot, t.heading);
    if (destroyed)
        Host().PlaySoundEffect(SOUND_MONSTER);
}

void MoveTornado(int slot)
{
    ++g_tornadoCount;
    ThingRecord& t = g_thingTable[slot];
    const uint8_t id = g_buildingLayer[t.row][t.col];
    if (id >= TILE_TREES_FIRST) {
        // The code the tornado covers is on the tile while it is demolished,
        // so that what the demolition frees is taken off the map as well.
        g_labelLayer[t.row][t.col] = t.coveredLabel;
        DemolishAt(t.row, t.col, true);
        t.coveredLabel = g_labelLayer[t.row][t.col];
        g_labelLayer[t.row][t.col] = ThingCode(slot);
    }
    // id is what stood here before the demolition: the tornado takes two steps over ids below the
    // park and one over the rest.
    const int steps = id >= TILE_PARK ? 1 : 2;
    for (int step = 0; step < steps; ++step) {
        int spread = step == 0 ? 3 : 2;
        int turnRight = Rand() % spread;
        int turnLeft = Rand() % spread;
        // The difference of the two draws turns by up to 2 either way in the first step and up to
        // 1 in the second. From heading 0 a left turn of 2 gives -2 & 7 = 6.
        MoveThingStep(THING_TORNADO, slot, (t.heading + turnRight - turnLeft) & 7);
        if (!Alive(slot, THING_TORNADO))
            return;
        if (Rand() % 256 == 0) {
            DropThing(slot);
            return;
        }
    }
}

void SpawnMilitaryAircraft(int disasterKind)
{
    if (g_militaryAircraftCount != 0)
        return;
    int slot = FindFreeThingSlot();
    if (slot == 0)
        return;
    const int pr = ClampToMap(g_disasterPos.row), pc = ClampToMap(g_disasterPos.col);
    int row = pr, col = pc;
    // The aircraft starts 16 tiles from the disaster on a random side. Near the map edge the
    // clamping shortens this: row 120 + 16 = 136 becomes 127.
    switch (Rand() % 4) {
    case 0: row += AIRCRAFT_START_DISTANCE; break;
    case 1: col += AIRCRAFT_START_DISTANCE; break;
    case 2: row -= AIRCRAFT_START_DISTANCE; break;
    default: col -= AIRCRAFT_START_DISTANCE; break;
    }
    row = ClampToMap(row);
    col = ClampToMap(col);
    if (IsThingCode(g_labelLayer[row][col]))
        return;
    PlaceDisasterThing(slot, THING_MILITARY_AIRCRAFT, row, col);
    ThingRecord& t = g_thingTable[slot];
    t.heading = static_cast<uint8_t>(HeadingToward(S16(row), S16(col), S16(pr), S16(pc)));
    t.height = static_cast<uint8_t>(LandAltitude(g_altitudeLayer[row][col]) + 2);
    t.destRow = static_cast<uint8_t>(pr);
    t.destCol = static_cast<uint8_t>(pc);
    // extra holds either a mark code, from LABEL_TOXIC up, or the slot of the tornado or monster
    // to hunt. MoveMilitaryAircraft tells them apart by comparing with LABEL_TOXIC. Without a
    // followed slot the target is fire.
    switch (disasterKind) {
    case DISASTER_FLOOD:
    case DISASTER_MAJOR_FLOOD:
    case DISASTER_HURRICANE: t.extra = LABEL_FLOOD; break;
    case DISASTER_RIOTERS:
    case DISASTER_MASS_RIOTS: t.extra = (Rand() & 1) ? LABEL_RIOT_2 : LABEL_RIOT_1; break;
    case DISASTER_TOXIC_SPILL:
    case DISASTER_TOXIC_AREA: t.extra = LABEL_TOXIC; break;
    case DISASTER_TORNADO:
    case DISASTER_MONSTER:
        t.extra = g_disasterThingSlot > 0 ? static_cast<uint8_t>(g_disasterThingSlot) : LABEL_FIRE;
        break;
    default: t.extra = LABEL_FIRE; break;
    }
    Host().CenterViewOnAtZoom(S16(row), S16(col), 2);
    Host().PlaySoundEffect(SOUND_MILITARY_AIRCRAFT);
    ++g_militaryAircraftCount;
    InvalidateThing(slot);
}

void MoveMilitaryAircraft(int slot)
{
    ++g_militaryAircraftCount;
    ThingRecord& t = g_thingTable[slot];
    // All mark codes mean the same from here on: the aircraft goes for whatever mark it meets, not
    // only the kind stored in extra.
    const bool thingTarget = t.extra < LABEL_TOXIC;
    const int target = t.extra;
    // Only a slot of the table is looked at: a damaged byte may name none.
    const bool targetInTable = thingTarget && target >= FIRST_THING_SLOT && target < THING_SLOTS;
    // A target thing that has gone (destroyed, left the map) leaves nothing
    // to attack: the aircraft flies off the map.
    if (thingTarget && t.state == AIRCRAFT_ATTACKING &&
        (!targetInTable || g_thingTable[target].type == THING_NONE ||
         g_thingTable[target].type == THING_MILITARY_AIRCRAFT))
        t.state = AIRCRAFT_FLYING_OFF;
    switch (t.state) {
    case AIRCRAFT_ATTACKING: {
        if (!thingTarget && CodeAt(t.destRow, t.destCol) < LABEL_TOXIC) {
            // Only disaster marks are searched for: a neighbour connection
            // would hold the aircraft for ever.
            t.state = AIRCRAFT_FLYING_OFF;
            // Searches the 65 by 65 tiles around the aircraft row by row and takes the first mark,
            // not the nearest. The state doubles as the found flag; with nothing found the
            // aircraft starts flying off on the next call. CodeAt makes places outside the map
            // count as empty.
            for (int r = t.row - AIRCRAFT_SEARCH; r <= t.row + AIRCRAFT_SEARCH && t.state != AIRCRAFT_ATTACKING; ++r)
                for (int c = t.col - AIRCRAFT_SEARCH; c <= t.col + AIRCRAFT_SEARCH; ++c)
                    if (CodeAt(r, c) >= LABEL_TOXIC) {
                        t.destRow = static_cast<uint8_t>(r);
                        t.destCol = static_cast<uint8_t>(c);
                        t.state = AIRCRAFT_ATTACKING;
                        break;
                    }
            if (t.state != AIRCRAFT_ATTACKING)
                return;
        }
        // A target thing moves, so its present place is read on each call; marks are approached at
        // the stored destination.
        int toRow = targetInTable ? g_thingTable[target].row : t.destRow;
        int toCol = targetInTable ? g_thingTable[target].col : t.destCol;
        t.heading = static_cast<uint8_t>(HeadingToward(t.row, t.col, S16(toRow), S16(toCol)) & 7);
        int ar = t.row + g_headingRowStep[t.heading], ac = t.col + g_headingColStep[t.heading];
        uint8_t ahead = CodeAt(ar, ac);
        if (ahead >= LABEL_TOXIC) {
            // A mark in the way is wiped out on a coin toss; until then the aircraft waits in
            // front of it.
            if (Rand() & 1) {
                g_labelLayer[ar][ac] = LABEL_NONE;
                Host().InvalidateTile(S16(ar), S16(ac));
                MoveThingStep(THING_MILITARY_AIRCRAFT, slot, t.heading);
            }
        } else if (ahead >= LABEL_THING_FIRST) {
            if (targetInTable && ahead == ThingCode(target) && Rand() % 4 == 0) {
                Host().PlaySoundEffect(SOUND_EXPLOSION);
                // The target must be dropped before SpawnExplosion, which refuses a tile that
                // holds a thing's code.
                DropThing(target);
                if (g_disasterThingSlot == target)
                    g_disasterThingSlot = -1;
                SpawnExplosion(S16(ar), S16(ac), t.height, 0, 1);
                t.state = AIRCRAFT_FLYING_OFF;
            } else {
                // Also reached when the target is ahead but survives the draw, so the aircraft
                // dodges before it attacks again.
                t.state = AIRCRAFT_DODGING;
            }
        } else {
            MoveThingStep(THING_MILITARY_AIRCRAFT, slot, t.heading);
            // The first step may have removed the aircraft, so that is checked before its record
            // is used for the second step.
            if (Alive(slot, THING_MILITARY_AIRCRAFT) &&
                CodeAt(t.row + g_headingRowStep[t.heading], t.col + g_headingColStep[t.heading]) < LABEL_THING_FIRST)
                MoveThingStep(THING_MILITARY_AIRCRAFT, slot, t.heading);
        }
        break;
    }
    case AIRCRAFT_DODGING:
        if (Rand() % 4 != 0) {
            int d = Rand() % 8;
            if (CodeAt(t.row + g_headingRowStep[d], t.col + g_headingColStep[d]) < LABEL_THING_FIRST)
                MoveThingStep(THING_MILITARY_AIRCRAFT, slot, d);
        } else {
            t.state = AIRCRAFT_ATTACKING;
        }
        break;
    default:
        // Keeps its heading for two steps a call, without looking at what is ahead, until a step
        // removes it.
        MoveThingStep(THING_MILITARY_AIRCRAFT, slot, t.heading);
        if (Alive(slot, THING_MILITARY_AIRCRAFT))
            MoveThingStep(THING_MILITARY_AIRCRAFT, slot, t.heading);
        break;
    }
    if (!Alive(slot, THING_MILITARY_AIRCRAFT))
        return;
    // An aircraft hunting a thing flies level with it, even while dodging; otherwise it follows
    // the land or water surface.
    if (targetInTable && g_thingTable[target].type != THING_NONE)
        t.height = g_thingTable[target].height;
    else
        t.height = static_cast<uint8_t>(StartHeight(t.row, t.col) + t.state);
}
