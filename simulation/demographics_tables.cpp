#include "simulation/demographics.h"

// GNP growth per month in parts of 1200, by the nation's economy state.
const int16_t g_gnpGrowthByState[4] = {6, 3, 0, -3};

// Weight of each industry (0 steel/mining ... 10 tourism) in the eras that
// begin in 1900, 1950, 2000, 2050 and 2100.
const int32_t g_industryEraWeights[5][11] = {
    {20, 20, 10, 10, 15, 5, 0, 15, 8, 0, 10},     // 1900
    {30, 20, 40, 10, 20, 40, 20, 20, 16, 10, 20}, // 1950
    {35, 20, 30, 10, 25, 40, 30, 25, 24, 80, 30}, // 2000
    {20, 50, 20, 10, 20, 30, 40, 30, 40, 80, 40}, // 2050
    {10, 20, 10, 10, 20, 20, 50, 30, 20, 80, 50}, // 2100
};
