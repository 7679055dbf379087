#pragma once
// Traffic: whether a zone reaches transport and the rest of the city, and
// how busy the roads are. DecayTraffic, the monthly pass, is in passes.h.

#include "simulation/tile_groups.h"

#include <cstdint>

// A tile offset.
struct TileOffset {
    int8_t row;
    int8_t col;
};

// The 24 tiles within Manhattan distance 3, nearest first (the order in
// which the start of a trip is searched).
constexpr int NEARBY_OFFSETS = 24;
extern const TileOffset g_nearbyOffsets[NEARBY_OFFSETS];

// Walk directions 0-3: column - 1, row + 1, column + 1, row - 1.
extern const int16_t g_tripRowSteps[4];
extern const int16_t g_tripColSteps[4];
// After arriving in direction d: the directions the next move may take
// (every one but the way back).
extern const uint8_t g_tripTurnMasks[4];
// By origin zone code: bit z set when a tile of zone z ends the trip.
extern const uint16_t g_tripDestinationMasks[16];

// How a trip travels on the tile it stands on.
enum TripMode : uint8_t {
    TRIP_ROAD = 0,
    TRIP_HIGHWAY = 1,
    TRIP_TUNNEL = 2,
    TRIP_BRIDGE = 3,
    TRIP_BUS_ROAD = 4,
    TRIP_BUS_HIGHWAY = 5,
    TRIP_BUS_TUNNEL = 6,
    TRIP_BUS_BRIDGE = 7,
    TRIP_BUS_DEPOT = 8,
    TRIP_LEAVING_TRANSIT = 9,
    TRIP_RAIL_DEPOT = 10,
    TRIP_SUBWAY_STATION = 11,
    TRIP_RAIL = 12,
    TRIP_SUBWAY = 13,
};

// True when one of the 24 nearby tiles lies on the map and holds a road
// tile, a subway station, a bus depot or a rail depot (plain rails do not
// count).
bool FindNearbyTransport(int16_t row, int16_t col);

// Walks a trip from the tile of a building of the given zone code. Weight
// is the building's level (0 for an empty tile); a successful trip with a
// weight adds it to the traffic cells of the roads it used and to the
// riders of the transit it took. Budget bounds the trip's cost (weight 1
// has a quarter less).
bool WalkTrip(int16_t row, int16_t col, int zone, int weight, int budget);
