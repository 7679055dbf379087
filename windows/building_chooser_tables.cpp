#include "windows/building_choosers.h"

// By power plant kind: coal, hydro, oil, gas, nuclear, wind, solar,
// microwave, fusion.
const int16_t g_powerPlantOutputs[POWER_PLANT_KINDS] = {200, 20, 220, 50, 500, 4, 50, 1600, 2500};
// The plant's tile id at the medium zoom (500 + tile id).
const int16_t g_powerPlantSprites[POWER_PLANT_KINDS] = {707, 698, 702, 701, 703, 700, 704, 705, 706};

// By arcology kind: harbor, forest, mesa, launch (500 + tile id 251-254).
const int16_t g_arcologySprites[ARCOLOGY_KINDS] = {751, 752, 753, 754};
const int16_t g_arcologyCaptionIds[ARCOLOGY_KINDS] = {396, 397, 398, 399};

// By bridge kind: raised wires, rail, causeway, raising, suspension, hiway,
// reinforced.
const UINT g_bridgeKindButtons[BRIDGE_KINDS] = {123, 127, 129, 124, 131, 133, 135};
const UINT g_bridgeInfoButtons[BRIDGE_KINDS] = {120, 126, 128, 121, 130, 132, 134};
