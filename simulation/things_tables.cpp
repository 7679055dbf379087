#include "simulation/things.h"

// Row and column step of each of the eight headings.
const int16_t g_headingRowStep[8] = {0, 1, 1, 1, 0, -1, -1, -1};
const int16_t g_headingColStep[8] = {-1, -1, 0, 1, 1, 1, 0, -1};

// Per type 0-16: offset steps per move.
const uint8_t g_thingSpeed[THING_TYPES] = {0, 16, 8, 4, 0, 8, 0, 0, 0, 0, 0, 0, 0, 0, 0, 8, 16};
// Per type 0-16: height above ground when added.
const uint8_t g_thingStartHeight[THING_TYPES] = {0, 6, 4, 6, 0, 8, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 1};
// Per type 0-16: smallest view zoom level at which the type is drawn.
const int16_t g_thingMinZoom[THING_TYPES] = {0, 0, 2, 0, 0, 0, 1, 0, 0, 2, 2, 2, 2, 3, 0, 0, 2};

// Per type 0-16, in 4-pixel units at zoom 0: box extent above the ground
// point, below it, and half the box width.
const uint8_t g_thingBoxAbove[THING_TYPES] = {0, 10, 6, 6, 4, 15, 2, 6, 6, 2, 4, 4, 0, 0, 6, 9, 12};
const uint8_t g_thingBoxBelow[THING_TYPES] = {0, 0, 0, 1, 4, 0, 0, 2, 2, 2, 4, 4, 0, 0, 2, 0, 2};
const uint8_t g_thingBoxHalfWidth[THING_TYPES] = {0, 2, 2, 5, 4, 8, 2, 2, 2, 2, 6, 6, 0, 0, 2, 5, 2};

// Row and column step of the four directions of boats and trains.
const int16_t g_directionRowStep[4] = {0, 1, 0, -1};
const int16_t g_directionColStep[4] = {-1, 0, 1, 0};

// Per heading: a ship's offset step (offsets wrap at 12) and, in tiles, the
// probe it looks at before moving.
const int16_t g_shipStepRow[8] = {0, 3, 4, 3, 0, -3, -4, -3};
const int16_t g_shipStepCol[8] = {-4, -3, 0, 3, 4, 3, 0, -3};

// Turns a plane tries, in order, away from an arcology ahead.
const int8_t g_avoidTurns[7] = {1, -1, 2, -2, 3, -3, 4};
// Heading of a plane arriving from map edge 0 (row 0), 1 (column 0),
// 2 (row 127) and 3 (column 127).
const uint8_t g_arrivalHeading[4] = {3, 5, 7, 1};

// Tiles around a 2 x 2 rail depot where a train may start, in order, from
// the depot tile (row, col).
const int8_t g_depotTrackRow[4] = {0, 2, 0, -1};
const int8_t g_depotTrackCol[4] = {-1, 0, 2, 0};
// Orders in which a train tries directions w + offset (mod 4): the first
// when LcgRandom(2) is 0, the second otherwise.
const int8_t g_trackTurnOrder[2][4] = {{0, 3, 1, 2}, {0, 1, 3, 2}};

// Drawing direction of a train turning from direction w (row) to f (column).
const int8_t g_trainTurnDirection[4][4] = {
    {0, 1, 2, 7},
    {1, 2, 3, 4},
    {2, 3, 4, 5},
    {7, 4, 5, 6},
};
