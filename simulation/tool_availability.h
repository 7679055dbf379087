#pragma once
// Which tools may be used, and what the city's infrastructure is worth.

#include <cstdint>

extern const int32_t g_toolAvailableDefaults[18];
// Bit b: power plant type b is offered by the chooser (0 coal, 1 hydro,
// 2 oil, 3 gas, 4 nuclear, 5 wind, 6 solar, 7 microwave, 8 fusion).
extern int16_t g_powerPlantAvailable;
// Number of arcology types invented, 0-4.
extern int16_t g_arcologyTypes;

// Recomputes g_cityValue from the building counts.
void ComputeCityValue();
