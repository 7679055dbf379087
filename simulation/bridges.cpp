#include "simulation/bridges.h"

// Not built yet: no bridge is built.
int BuildRoadBridge(int16_t, int16_t, int) { return 0; }
int BuildRailBridge(int16_t, int16_t, int) { return 0; }
int BuildPowerLineBridge(int16_t, int16_t, int) { return 0; }
