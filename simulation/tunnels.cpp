#include "simulation/tunnels.h"

// Not built yet: no tunnel is built.
int BuildRoadTunnel(int16_t, int16_t) { return 0; }
