#include "simulation/passes.h"

// Not built yet: the pass does nothing.
void PickMonthlyEvents() {}
