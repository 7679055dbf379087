#include "simulation/passes.h"

// Not built yet: stories are dropped.
void PostNewsStory(int, int) {}
