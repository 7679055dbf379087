#include "simulation/network_pieces.h"

// Neighbour mask -> piece offset.
const int16_t g_pieceByMask[16] = {0, 0, 1, 6, 0, 0, 7, 11, 1, 9, 1, 10, 8, 13, 12, 14};

// Plain slope code -> slope piece offset.
const int16_t g_slopePieceOffset[5] = {0, 2, 3, 4, 5};

// Codes 0-15 land, 16-31 under water, 32-47 shore (each with the same
// sixteen shapes), 48-63 water features, 64-71.
const uint8_t g_terrainConnects[2][TERRAIN_CONNECT_CODES] = {
    // joined from column - 1 or column + 1
    {
        1, 0, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0,
        1, 0, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0,
        1, 0, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0,
        1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
        1, 1, 1, 1, 0, 0, 0, 0,
    },
    // joined from row - 1 or row + 1
    {
        1, 1, 0, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0,
        1, 1, 0, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0,
        1, 1, 0, 1, 0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 0,
        1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1,
        1, 1, 1, 1, 0, 0, 0, 0,
    },
};
