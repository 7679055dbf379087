#pragma once
// The graph history's scale floors: no series' scale maximum goes below its
// floor (series 8 and 9 are percentages, 10 life expectancy, 11 education,
// 12 unemployment, 15 the interest rate).

#include <cstdint>

extern const int32_t g_graphScaleFloors[16];

// Sets every sample to 0 and every maximum to its floor.
void ClearGraphHistory();
