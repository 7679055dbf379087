#include "simulation/things.h"

// Not built yet: there are no counters to clear.
void ResetThingCounters() {}
