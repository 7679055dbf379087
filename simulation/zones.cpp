#include "simulation/passes.h"

// Not built yet: the pass does nothing.
void ScanZones(int16_t, int16_t) {}
