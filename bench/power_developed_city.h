#pragma once
// A full, developed city for the network and map benchmarks: every tile
// conducts and is piped; power lines on every eighth row and column, zone
// buildings of every class and level between them, plants, pumps by a lake,
// water towers, police and fire stations, traffic.

#include "simulation/city_state.h"
#include "simulation/random.h"
#include "simulation/reset.h"
#include "simulation/world.h"

inline void PlaceBenchBuilding(int row, int col, int side, uint8_t id, uint8_t zone, uint8_t flags)
{
    for (int r = row; r < row + side; ++r)
        for (int c = col; c < col + side; ++c) {
            g_buildingLayer[r][c] = id;
            g_zoneLayer[r][c] = zone;
            g_tileFlagLayer[r][c] = flags;
        }
    g_zoneLayer[row][col + side - 1] |= 0x80;
}

inline void BuildDevelopedCity()
{
    if (!WorldAllocated())
        AllocateWorld();
    ResetWorld();
    SetLcgSeed(1234);
    constexpr uint8_t network = TILEFLAG_CONDUCTS | TILEFLAG_PIPED;
    for (int r = 0; r < MAP_SIZE; ++r)
        for (int c = 0; c < MAP_SIZE; ++c) {
            if (r % 8 == 0 || c % 8 == 0) {
                PlaceBenchBuilding(r, c, 1, TILE_POWERLINE_BASE, ZONE_NONE, network);
                continue;
            }
            uint8_t zone = static_cast<uint8_t>(1 + (r / 8 + c / 8) % 6);
            static const uint8_t ids[6] = {112, 140, 124, 148, 132, 158};
            PlaceBenchBuilding(r, c, 1, static_cast<uint8_t>(ids[zone - 1] + LcgRandom(4)), zone, network);
        }
    // Plants, stations and towers replace some buildings.
    for (int k = 0; k < 6; ++k)
        PlaceBenchBuilding(17 + 16 * k, 9, 4, k < 2 ? TILE_FUSION_POWER : TILE_COAL_POWER, ZONE_NONE, network);
    for (int k = 0; k < 7; ++k) {
        PlaceBenchBuilding(9 + 16 * k, 41, 3, TILE_POLICE, ZONE_NONE, network);
        PlaceBenchBuilding(9 + 16 * k, 81, 3, TILE_FIRE_STATION, ZONE_NONE, network);
        PlaceBenchBuilding(1 + 16 * k, 105, 2, TILE_WATER_TOWER, ZONE_NONE, network | TILEFLAG_WATERED);
    }
    PlaceBenchBuilding(113, 57, 2, TILE_WATER_TREATMENT, ZONE_NONE, network);
    // A lake along the right edge with a pump beside each of its rows.
    for (int r = 0; r < MAP_SIZE; ++r) {
        PlaceBenchBuilding(r, 127, 1, TILE_CLEAR, ZONE_NONE, TILEFLAG_WATER);
        PlaceBenchBuilding(r, 126, 1, TILE_WATER_PUMP, ZONE_NONE, network);
    }
    for (int r = 0; r < MAP_SIZE_64; ++r)
        for (int c = 0; c < MAP_SIZE_64; ++c)
            g_trafficMap[r][c] = static_cast<uint8_t>(LcgRandom(200));
    g_seaLevel = 2;
    g_rainfall = 30;
    g_windSpeed = 16;
    CountBuildings();
}
