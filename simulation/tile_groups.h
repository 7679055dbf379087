#pragma once
// The groups of tile ids that the passes read as one kind of network: trips,
// trains, the decay of unfunded transport, the budget's counts and the city
// loader's neighbour connections all take them from here.

#include "simulation/world.h"

// Roads and the pieces that carry a road: plain roads 29-43, tunnel portals
// 63-66, crossings with power lines 67-68 and with rail 69-70, highways over
// a road 75-76 and on-ramps 93-96.
constexpr bool IsRoadTile(int id)
{
    return (id >= TILE_ROAD_BASE && id <= TILE_ROAD_LAST) || (id >= TILE_TUNNEL_FIRST && id <= TILE_ROAD_RAIL_LAST) ||
           id == 75 || id == 76 || (id >= TILE_ONRAMP_FIRST && id <= TILE_ONRAMP_LAST);
}

// Rails and the pieces that carry a rail: plain rails 44-62, crossings with
// roads 69-70 and with power lines 71-72, highways over a rail 77-78 and the
// subway-to-rail connectors 108-111. A road-rail crossing is in both groups;
// the decay of transport asks for roads first, so a crossing falls with the
// roads' funding. Rail bridges (90, 91) are not here: trips and the budget
// count them as bridges, while a train runs over them (IsTrainTrackTile).
constexpr bool IsRailTile(int id)
{
    return (id >= TILE_RAIL_BASE && id <= TILE_RAIL_LAST) ||
           (id >= TILE_ROAD_RAIL_FIRST && id <= TILE_RAIL_POWER_LAST) || id == 77 || id == 78 ||
           (id >= TILE_SUBWAY_RAIL_FIRST && id <= TILE_SUBWAY_RAIL_LAST);
}

// The rail deck pieces of a rail bridge.
constexpr bool IsRailBridgeTile(int id)
{
    return id == 90 || id == 91;
}

// Every tile a surface train runs on: the rail group and the rail bridges.
constexpr bool IsTrainTrackTile(int id)
{
    return IsRailTile(id) || IsRailBridgeTile(id);
}

// Bridge decks 81-92 and the highway bridge blocks 106-107.
constexpr bool IsBridgeTile(int id)
{
    return (id >= TILE_BRIDGE_FIRST && id <= TILE_BRIDGE_LAST) || id == 106 || id == 107;
}

// Highway pieces 73-80 and highway blocks 97-107.
constexpr bool IsHighwayTile(int id)
{
    return (id >= TILE_HIGHWAY_FIRST && id <= TILE_HIGHWAY_LAST) ||
           (id >= TILE_HIGHWAY_BLOCK_FIRST && id <= TILE_HIGHWAY_BLOCK_LAST);
}

constexpr bool IsOnRamp(int id)
{
    return id >= TILE_ONRAMP_FIRST && id <= TILE_ONRAMP_LAST;
}

constexpr bool IsTunnelPortal(int id)
{
    return id >= TILE_TUNNEL_FIRST && id <= TILE_TUNNEL_LAST;
}
