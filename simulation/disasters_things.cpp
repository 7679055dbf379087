// The disaster things: explosions, the monster, tornadoes and the military
// aircraft.
//
// Explosions animate through their three frames and end, giving back the
// code they cover; the fires they set, the monster, the tornado and the
// military aircraft come with the disaster things' own movers. Until then the
// movers only count their things and no monster, tornado or military
// aircraft is started.
#include "simulation/disasters.h"

#include "simulation/host.h"
#include "simulation/things.h"
#include "simulation/world.h"

void SpawnExplosion(int16_t row, int16_t col, int height, int kind, int setsFires)
{
    if (!OnMap(row, col) || g_labelLayer[row][col] >= LABEL_THING_FIRST)
        return;
    int slot = FindFreeThingSlot();
    if (slot == 0)
        return;
    ThingRecord& t = g_thingTable[slot];
    t.type = THING_EXPLOSION;
    t.heading = 0;
    t.row = static_cast<uint8_t>(row);
    t.col = static_cast<uint8_t>(col);
    t.rowOffset = 8;
    t.colOffset = 8;
    t.height = static_cast<uint8_t>(height);
    t.extra = static_cast<uint8_t>(setsFires);
    t.state = static_cast<uint8_t>(kind);
    t.coveredLabel = g_labelLayer[row][col];
    g_labelLayer[row][col] = ThingCode(slot);
}

void MoveExplosion(int slot)
{
    ThingRecord& t = g_thingTable[slot];
    if (t.heading == 0)
        Host().PlaySoundEffect(SOUND_EXPLOSION);
    if (t.heading < 2) {
        ++t.heading;
        return;
    }
    DropThing(slot);
}

void MoveMonster(int)
{
    ++g_monsterCount;
}

void MoveTornado(int)
{
    ++g_tornadoCount;
}

void MoveMilitaryAircraft(int)
{
    ++g_militaryAircraftCount;
}

void SpawnMilitaryAircraft(int) {}

int StartTornado()
{
    return 0;
}

int StartMonster()
{
    return 0;
}

int StartAirCrash()
{
    return 0;
}
