#include "simulation/highways.h"

// Not built yet: no highway is built and no block is recognised.
int PlaceHighway(int16_t, int16_t) { return 0; }
int GetHighwayPieceClass(int16_t, int16_t) { return -1; }
