#include "simulation/trees_water.h"

// Not built yet: the stroke does nothing.
void RunStreamStroke(int, int) {}
