#include "simulation/bulldozer.h"

// Not built yet: the stroke does nothing.
void RunBulldozeStroke(int16_t, int16_t) {}
