#include "simulation/power_water.h"

// Power units per plant tile, by id - 198; every tile of a plant counts, so a
// 4 x 4 coal plant gives 16 x 44. Wind and solar are drawn each pass.
const int16_t g_plantOutputPerTile[10] = {
    40,  // 198 hydro
    40,  // 199 hydro
    0,   // 200 wind: (land altitude + rand mod (wind speed / 8 + 1)) / 2
    11,  // 201 gas
    48,  // 202 oil
    111, // 203 nuclear
    0,   // 204 solar: rand mod ((100 - rainfall) / 10) + 5
    355, // 205 microwave
    555, // 206 fusion
    44,  // 207 coal
};
