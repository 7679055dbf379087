#pragma once
// A developed city for the city view's benchmarks: a road grid with
// traffic, a highway of 2 x 2 blocks, a rail line, a river with a bridge,
// trees, zone buildings of every size and special buildings up to 4 x 4, and a few moving things.

#include "simulation/reset.h"
#include "simulation/things.h"
#include "simulation/world.h"

// A building of `side` whose footprint starts at (row, col) (its first row
// and column), with the corner bits of rotation 0.
inline void PlaceViewCityBuilding(int row, int col, int side, int id, uint8_t zone)
{
    for (int r = row; r < row + side; ++r)
        for (int c = col; c < col + side; ++c) {
            g_buildingLayer[r][c] = static_cast<uint8_t>(id);
            uint8_t corners = 0;
            if (r == row && c == col)
                corners |= 0x10;
            if (r == row + side - 1 && c == col)
                corners |= 0x20;
            if (r == row + side - 1 && c == col + side - 1)
                corners |= 0x40;
            if (r == row && c == col + side - 1)
                corners |= 0x80;
            g_zoneLayer[r][c] = static_cast<uint8_t>(corners | zone);
        }
}

// A thing standing in the middle of its tile, its code on the tile.
inline void PlaceViewCityThing(int slot, int type, int row, int col, int heading, int height)
{
    ThingRecord& t = g_thingTable[slot];
    t = ThingRecord{};
    t.type = static_cast<uint8_t>(type);
    t.heading = static_cast<uint8_t>(heading);
    t.row = static_cast<uint8_t>(row);
    t.col = static_cast<uint8_t>(col);
    t.height = static_cast<uint8_t>(height);
    t.rowOffset = 8;
    t.colOffset = 8;
    t.coveredLabel = g_labelLayer[row][col];
    g_labelLayer[row][col] = static_cast<uint8_t>(201 + slot);
}

inline void BuildViewCity()
{
    if (!WorldAllocated())
        AllocateWorld();
    ResetWorld();
    uint32_t seed = 12345;
    auto next = [&seed](int n) {
        seed = seed * 1103515245u + 12345u;
        return static_cast<int>((seed >> 16) % static_cast<uint32_t>(n));
    };
    // A river down column 100 with a road bridge.
    for (int r = 0; r < MAP_SIZE; ++r)
        for (int c = 99; c <= 102; ++c) {
            g_tileFlagLayer[r][c] |= TILEFLAG_WATER;
            g_terrainLayer[r][c] = 48;
            g_altitudeLayer[r][c] = static_cast<uint16_t>(1 | (2 << ALTITUDE_WATER_SHIFT));
        }
    // Roads every eighth row and column, with traffic.
    for (int r = 24; r < 96; ++r)
        for (int c = 24; c < 98; ++c) {
            if (r % 8 == 0 && c % 8 == 0)
                g_buildingLayer[r][c] = 39; // crossroads
            else if (r % 8 == 0)
                g_buildingLayer[r][c] = 29;
            else if (c % 8 == 0)
                g_buildingLayer[r][c] = 30;
        }
    for (int c = 98; c <= 103; ++c)
        g_buildingLayer[48][c] = c >= 99 && c <= 102 ? 81 : 29;
    for (int r = 0; r < MAP_SIZE_64; ++r)
        for (int c = 0; c < MAP_SIZE_64; ++c)
            g_trafficMap[r][c] = static_cast<uint8_t>(next(256));
    // A rail line along row 100 and a highway of 2 x 2 blocks along row 110.
    for (int c = 10; c < 98; ++c)
        g_buildingLayer[100][c] = 44;
    for (int c = 10; c < 96; c += 2)
        PlaceViewCityBuilding(110, c, 2, 97, ZONE_NONE);
    // Zone buildings of every size inside the blocks; trees at the edges.
    for (int br = 24; br < 96; br += 8)
        for (int bc = 24; bc < 96; bc += 8) {
            const uint8_t zone = static_cast<uint8_t>(1 + (br / 8 + bc / 8) % 6);
            const int kind = (br / 8 * 3 + bc / 8) % 5;
            if (kind == 0) {
                PlaceViewCityBuilding(br + 1, bc + 1, 4, 251, ZONE_NONE); // an arcology
                PlaceViewCityBuilding(br + 5, bc + 5, 2, 150, zone);
            } else if (kind == 1) {
                PlaceViewCityBuilding(br + 1, bc + 1, 3, TILE_POLICE, ZONE_NONE);
                PlaceViewCityBuilding(br + 4, bc + 4, 3, 180, zone);
            } else {
                for (int r = br + 1; r < br + 8; ++r)
                    for (int c = bc + 1; c < bc + 8; ++c)
                        PlaceViewCityBuilding(r, c, 1, 112 + next(80), zone);
            }
        }
    for (int r = 20; r < 110; ++r)
        for (int c = 104; c < 120; ++c)
            if (next(3) == 0)
                g_buildingLayer[r][c] = static_cast<uint8_t>(6 + next(7));
    // Subways and pipes under the grid for the underground view.
    for (int c = 24; c < 96; ++c) {
        g_undergroundLayer[56][c] = 1;
        g_undergroundLayer[64][c] = 16;
    }
    // Things: planes, a ship on the river, a train and the monster.
    PlaceViewCityThing(1, THING_AIRPLANE, 40, 44, 2, 12);
    PlaceViewCityThing(2, THING_AIRPLANE, 70, 60, 5, 8);
    PlaceViewCityThing(3, THING_SHIP, 60, 100, 2, 0);
    PlaceViewCityThing(4, THING_TRAIN, 100, 50, 0, 0);
    PlaceViewCityThing(5, THING_TRAIN_CAR, 100, 51, 0, 0);
    PlaceViewCityThing(6, THING_MONSTER, 88, 90, 0, 0);
    g_thingTable[6].destRow = 0x15;
    g_thingTable[6].destCol = 0x2A;
    for (int r = 0; r < MAP_SIZE; ++r)
        for (int c = 0; c < MAP_SIZE; ++c)
            if (g_buildingLayer[r][c] >= TILE_ZONE_BUILDING_FIRST)
                g_tileFlagLayer[r][c] |= TILEFLAG_CONDUCTS | TILEFLAG_POWERED | TILEFLAG_PIPED | TILEFLAG_WATERED;
    CountBuildings();
}
