#include "simulation/demolition.h"

// Not built yet: nothing is removed.
void DemolishAt(int16_t, int16_t, bool) {}
