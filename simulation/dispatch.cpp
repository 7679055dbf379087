#include "simulation/dispatch.h"

// Not built yet: no unit is sent.
void DispatchPolice(int16_t, int16_t) {}
void DispatchFirefighters(int16_t, int16_t) {}
void DispatchMilitary(int16_t, int16_t) {}
