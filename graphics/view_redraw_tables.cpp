// Constant tables of the city view's redraw.
#include "graphics/view_redraw.h"

// Footprint corner bit at which multi-tile pieces are drawn, by rotation.
const int16_t g_cornerBitByRotation[4] = {0x80, 0x10, 0x20, 0x40};
