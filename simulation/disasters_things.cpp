// The disaster things: explosions, the monster, tornadoes and the military
// aircraft.
//
// They stand in the thing table; until its operations (free slots, the
// motion step, the per-update counters) are in place, no disaster thing is
// started and the crash kinds start from their explosions alone.
#include "simulation/disasters.h"

void SpawnExplosion(int16_t, int16_t, int, int, int) {}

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
