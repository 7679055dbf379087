#include "graphics/palette.h"

// New colour of range position i = old colour of position order[i].
// Range A: groups 171-178, 179-186, 187-194 and 195-198 step forwards,
// 199 stays, 200-207, 208-211 and 212-219 step backwards.
const int16_t g_cycleOrderA[CYCLE_A_COUNT] = {
    1, 2, 3, 4, 5, 6, 7, 0,
    9, 10, 11, 12, 13, 14, 15, 8,
    17, 18, 19, 20, 21, 22, 23, 16,
    25, 26, 27, 24,
    28,
    36, 29, 30, 31, 32, 33, 34, 35,
    40, 37, 38, 39,
    48, 41, 42, 43, 44, 45, 46, 47,
};

// Range B: the pairs 224/225 ... 236/237 swap, 238 stays, 239 takes the
// colour 224 had.
const int16_t g_cycleOrderB[CYCLE_B_COUNT] = {
    1, 0, 3, 2, 5, 4, 7, 6, 9, 8, 11, 10, 13, 12, 14, 0,
};
