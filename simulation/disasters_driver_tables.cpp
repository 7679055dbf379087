#include "simulation/disasters.h"

// Story kind of each disaster kind 0-18 when it ends.
const int16_t g_disasterStoryKind[DISASTER_KINDS] = {
    0,  // none
    22, // fire
    23, // flood
    35, // rioters
    32, // toxic spill
    24, // plane crash
    27, // earthquake
    26, // tornado
    28, // monster
    29, // meltdown
    30, // microwave
    31, // volcano
    22, // fire storm
    35, // mass riots
    23, // major flood
    33, // toxic area
    34, // hurricane
    25, // helicopter crash
    24, // air crash
};

// Spiral walk directions: column - 1, row + 1, column + 1, row - 1.
const int8_t g_spiralSteps[4][2] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};

// The microwave beam's steps by heading 0-7 (row, column), the headings of
// the moving things.
const int8_t g_beamSteps[8][2] = {{0, -1}, {1, -1}, {1, 0}, {1, 1}, {0, 1}, {-1, 1}, {-1, 0}, {-1, -1}};

// The hurricane by the map side it comes from: buildings hit from the edge
// of rows (or columns) going down from 127 or up from 0.
const HurricaneSide g_hurricaneSides[4] = {
    // along a row, walking down, animated, a destroying pass counts once, 50 flood marks
    {true, -1, true, 1, 50},
    {false, -1, false, 1, 100},
    {true, 1, false, 2, 100},
    {false, 1, true, 1, 50},
};
