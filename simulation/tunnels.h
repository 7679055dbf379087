#pragma once
// Road tunnels: driven straight into a hill from a tap on a hillside, until
// the land comes back down to the height of the entrance. Both ends become
// portals; the tiles between carry their depth below the surface.

#include <cstdint>

// Refusals of the tunnel builder.
constexpr int MSG_TUNNEL_CROSSES_TUNNEL = 111;
constexpr int MSG_TUNNEL_CITY_LIMITS = 112;
constexpr int MSG_TUNNEL_TOO_DEEP = 113;
constexpr int MSG_TUNNEL_UNSTABLE_EXIT = 114;
constexpr int MSG_TUNNEL_SUBWAY_OR_SEWER = 115;
constexpr int MSG_TUNNEL_NOT_HILLSIDE = 116;
// The engineer's question with the price.
constexpr int MSG_TUNNEL_QUESTION = 346;
// Price of each tile of a tunnel, portals included.
constexpr int32_t TUNNEL_TILE_COST = 150;
// A tunnel may run at most this much below the entrance.
constexpr int TUNNEL_MAX_DEPTH = 30;

// The direction into the hill from an entrance of plain slope code 1-4.
int TunnelDirection(int slopeCode);
// A road tunnel from a tap on a hillside; 1 when built.
int BuildRoadTunnel(int16_t row, int16_t col);
