/*
 * Defines the 256-entry table of building sprite heights, initially all zero.
 */
#include "simulation/world.h"

int16_t g_buildingSpriteHeights[256] = {};
