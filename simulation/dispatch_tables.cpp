#include "simulation/dispatch.h"

// Thing type, dispatch sound, "no units" and "can't send here" messages.
const UnitKindInfo g_unitKinds[UNIT_KINDS] = {
    {7, 506, 120, 121},  // police
    {8, 509, 122, 123},  // firefighters
    {14, 525, 124, 125}, // military
};
// None, declined, army, air force, navy, missile silos.
const int16_t g_militaryUnitsByStatus[6] = {0, 0, 5, 2, 3, 0};
