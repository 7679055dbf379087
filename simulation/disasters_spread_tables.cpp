#include "simulation/disasters.h"

// Story priority of each building class: the most important class destroyed
// becomes the story's parameter.
const int16_t g_disasterPriority[BUILDING_CLASSES] = {
    0,                                              // 0: no zone
    1, 1, 1, 1, 1, 1, 1,                            // 1-7: zones up to military
    4, 8,                                           // 8, 9: airport, seaport
    5, 5, 5, 5, 5, 5, 5, 5, 5,                      // 10-18: power plants
    3, 4, 4, 4, 2, 2, 3, 2, 4, 3, 2, 3, 2,          // 19-31
    8, 8, 2, 4, 8, 1, 4, 1, 1, 8, 1, 1, 3, 8, 2, 2, // 32-47
    2, 1, 1, 4, 1, 1, 2, 2, 2, 1, 3, 2, 5, 3, 6, 6, 6, 6, 6, // 48-66
};

// Neighbours a mark spreads to, by the draw 0-3: row - 1, column - 1,
// row + 1, column + 1.
const int8_t g_spreadNeighbours[4][2] = {{-1, 0}, {0, -1}, {1, 0}, {0, 1}};

// A toxic cloud's neighbours in the order they are compared: column - 1,
// row + 1, column + 1, row - 1.
const int8_t g_toxicFlowOrder[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
