#include "simulation/passes.h"

// Not built yet.
void SetRewardAvailable(int, int) {}
