#pragma once
// Helpers of the moving-thing tests: water, rails and things written straight
// into the layers, and the check that the thing table and the label layer
// agree.

#include "simulation/things.h"
#include "simulation/world.h"
#include "tests/support/world_fixture.h"

#include <string>

namespace things_fixture {

// Open water (terrain code 16, the water flag, water level 4 over land 1)
// over rows r0-r1 and columns c0-c1.
inline void Water(int r0, int c0, int r1, int c1)
{
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c) {
            g_terrainLayer[r][c] = 16;
            g_altitudeLayer[r][c] = static_cast<uint16_t>(1 | (4 << ALTITUDE_WATER_SHIFT));
            SetTileFlags(static_cast<int16_t>(r), static_cast<int16_t>(c), TILEFLAG_WATER);
        }
}

inline void Build(int r, int c, int id)
{
    SetTileBuilding(static_cast<int16_t>(r), static_cast<int16_t>(c), static_cast<uint8_t>(id));
}

// A straight rail from (r0, c0) to (r1, c1) (one of them equal).
inline void Rail(int r0, int c0, int r1, int c1, int id = 44)
{
    for (int r = r0; r <= r1; ++r)
        for (int c = c0; c <= c1; ++c)
            Build(r, c, id);
}

// Puts a thing of `type` into `slot` on (row, col), writing its code.
inline ThingRecord& Place(int slot, int type, int row, int col, int heading = 0)
{
    ThingRecord& t = g_thingTable[slot];
    t = ThingRecord{};
    t.type = static_cast<uint8_t>(type);
    t.row = static_cast<uint8_t>(row);
    t.col = static_cast<uint8_t>(col);
    t.heading = static_cast<uint8_t>(heading);
    t.rowOffset = 8;
    t.colOffset = 8;
    t.coveredLabel = g_labelLayer[row][col];
    g_labelLayer[row][col] = ThingCode(slot);
    return t;
}

inline int LiveThings()
{
    int n = 0;
    for (int s = FIRST_THING_SLOT; s < THING_SLOTS; ++s)
        n += g_thingTable[s].type != THING_NONE;
    return n;
}

// Empty when every code 201-240 on the map belongs to a live thing standing
// on that tile and no live thing covers another thing's code; otherwise what
// is wrong.
inline std::string ThingsDisagree()
{
    for (int r = 0; r < MAP_SIZE; ++r)
        for (int c = 0; c < MAP_SIZE; ++c) {
            int code = g_labelLayer[r][c];
            if (!IsThingCode(code))
                continue;
            const ThingRecord& t = g_thingTable[code - LABEL_THING_FIRST];
            if (code == LABEL_THING_FIRST || t.type == THING_NONE || t.row != r || t.col != c)
                return "code " + std::to_string(code) + " at " + std::to_string(r) + "," + std::to_string(c) +
                       " has no thing there";
        }
    for (int s = FIRST_THING_SLOT; s < THING_SLOTS; ++s) {
        const ThingRecord& t = g_thingTable[s];
        if (t.type != THING_NONE && IsThingCode(t.coveredLabel))
            return "slot " + std::to_string(s) + " covers thing code " + std::to_string(t.coveredLabel);
    }
    return std::string();
}

// True when the tile shows `code` or a live thing on it covers `code`.
inline bool CodeKept(int row, int col, int code)
{
    if (g_labelLayer[row][col] == code)
        return true;
    for (int s = FIRST_THING_SLOT; s < THING_SLOTS; ++s) {
        const ThingRecord& t = g_thingTable[s];
        if (t.type != THING_NONE && t.row == row && t.col == col && t.coveredLabel == code)
            return true;
    }
    return false;
}

} // namespace things_fixture
