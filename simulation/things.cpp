#include "simulation/things.h"

int16_t g_trainCount;
int16_t g_boatCount;

void ResetThingCounters()
{
    g_trainCount = 0;
    g_boatCount = 0;
}

// Not built yet: no moving thing is started.
void SpawnTrainNear(int16_t, int16_t) {}
void SpawnBoatsAround(int16_t, int16_t) {}
void SpawnShip(int16_t, int16_t) {}
void SpawnPlane(int16_t, int16_t, int) {}
void SpawnHelicopter(int16_t, int16_t) {}

// Not built yet: no helicopter is hit.
void HitHelicopterAt(int16_t, int16_t) {}
