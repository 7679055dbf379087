#include "simulation/passes.h"
#include "simulation/placement.h"

// Not built yet.
void SetRewardAvailable(int, int) {}
// Not built yet: every footprint is refused.
int PlaceFootprint(int16_t, int16_t, uint8_t, int) { return 0; }
