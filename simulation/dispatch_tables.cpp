#include "simulation/dispatch.h"

#include "simulation/things.h"

// Thing type, dispatch sound, "no units" and "can't send here" messages.
const UnitKindInfo g_unitKinds[UNIT_KINDS] = {
    {THING_POLICE_UNIT, 506, 120, 121},  // police
    {THING_FIRE_UNIT, 509, 122, 123},  // firefighters
    {THING_MILITARY_UNIT, 525, 124, 125}, // military
};
// None, declined, army, air force, navy, missile silos.
const int16_t g_militaryUnitsByStatus[6] = {0, 0, 5, 2, 3, 0};
