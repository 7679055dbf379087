/*
 * Checks quarter turns of the whole world: tile layers, coarser maps, moving things, dispatched
 * units, and the ids and codes that have a direction. Small cases compare single positions and
 * directions with worked values, while a world of random values is turned and compared with a
 * snapshot to show that turns undo each other. Building ids change during a turn, so the kept
 * counts are compared with a fresh count. The remap tables are checked entry by entry against
 * lists of cycles.
 */
#include "simulation/rotation.h"

#include "simulation/city_state.h"
#include "simulation/dispatch.h"
#include "simulation/random.h"
#include "simulation/world.h"
#include "tests/support/world_fixture.h"

#include <cstring>
#include <vector>

namespace {

class Rotation : public WorldTest {
protected:
    // A snapshot of everything a turn moves.
    struct Snapshot {
        // Layers, maps and raw thing records follow each other in one fixed order, so equal worlds
        // give equal vectors.
        std::vector<uint8_t> bytes;
        std::vector<uint16_t> words;
        std::vector<int16_t> counts;
        bool operator==(const Snapshot& o) const = default;
    };
    // Leaves out g_mapRotation and the dispatched units' positions, so a test has to check those
    // separately.
    static Snapshot Take()
    {
        Snapshot s;
        for (uint8_t** layer : {g_buildingLayer, g_terrainLayer, g_undergroundLayer, g_labelLayer, g_zoneLayer,
                                g_tileFlagLayer})
            for (int r = 0; r < MAP_SIZE; ++r)
                s.bytes.insert(s.bytes.end(), layer[r], layer[r] + MAP_SIZE);
        for (uint8_t** map : {g_trafficMap, g_pollutionMap, g_landValueMap, g_crimeMap})
            for (int r = 0; r < MAP_SIZE_64; ++r)
                s.bytes.insert(s.bytes.end(), map[r], map[r] + MAP_SIZE_64);
        for (uint8_t** map : {g_policeMap, g_fireMap, g_densityMap, g_growthMap})
            for (int r = 0; r < MAP_SIZE_32; ++r)
                s.bytes.insert(s.bytes.end(), map[r], map[r] + MAP_SIZE_32);
        const uint8_t* things = reinterpret_cast<const uint8_t*>(g_thingTable);
        s.bytes.insert(s.bytes.end(), things, things + sizeof(ThingRecord) * THING_SLOTS);
        for (int r = 0; r < MAP_SIZE; ++r)
            s.words.insert(s.words.end(), g_altitudeLayer[r], g_altitudeLayer[r] + MAP_SIZE);
        s.counts.assign(g_buildingCounts, g_buildingCounts + 256);
        return s;
    }
    // A world of random values, avoiding only the terrain codes a turn sends
    // to 0 and bit 7 of a plane's state, which a turn clears.
    void Scramble()
    {
        // A fixed seed builds the same world on each run, so a failure can be repeated.
        SetLcgSeed(99);
        for (int r = 0; r < MAP_SIZE; ++r) {
            for (int c = 0; c < MAP_SIZE; ++c) {
                g_buildingLayer[r][c] = static_cast<uint8_t>(LcgRandom(256));
                int t;
                // These codes are redrawn because a turn flattens them to 0 for good, and no
                // number of further turns would bring them back.
                do
                    t = LcgRandom(72);
                while (t == 14 || t == 15 || t == 30 || t == 31 || t == 47 || t == 63 || t == 70 || t == 71);
                g_terrainLayer[r][c] = static_cast<uint8_t>(t);
                // The limits 36 here and 72 above are the sizes of the remap tables, so each value
                // drawn has an entry.
                g_undergroundLayer[r][c] = static_cast<uint8_t>(LcgRandom(36));
                g_labelLayer[r][c] = static_cast<uint8_t>(LcgRandom(256));
                g_zoneLayer[r][c] = static_cast<uint8_t>(LcgRandom(256) & 0xF0) | static_cast<uint8_t>(LcgRandom(7));
                g_tileFlagLayer[r][c] = static_cast<uint8_t>(LcgRandom(256));
                g_altitudeLayer[r][c] = static_cast<uint16_t>(LcgRandom(30000));
            }
        }
        // The largest value is 63 * 3 + 63 = 252, so nothing wraps in a byte, and the unequal
        // weights make swapped rows and columns show up.
        for (int r = 0; r < MAP_SIZE_64; ++r)
            for (int c = 0; c < MAP_SIZE_64; ++c)
                g_pollutionMap[r][c] = static_cast<uint8_t>(r * 3 + c);
        for (int r = 0; r < MAP_SIZE_32; ++r)
            for (int c = 0; c < MAP_SIZE_32; ++c)
                g_growthMap[r][c] = static_cast<uint8_t>(r * 5 + c);
        for (int slot = 1; slot < THING_SLOTS; ++slot) {
            ThingRecord& t = g_thingTable[slot];
            t.type = static_cast<uint8_t>(slot % 17);
            t.row = static_cast<uint8_t>(LcgRandom(128));
            t.col = static_cast<uint8_t>(LcgRandom(128));
            t.destRow = static_cast<uint8_t>(LcgRandom(128));
            t.destCol = static_cast<uint8_t>(LcgRandom(128));
            // Types 10 to 13 have a heading from 0 to 3 and use destRow for a direction from 0 to
            // 7. The other types have a heading from 0 to 7 and a tile coordinate in destRow.
            bool train = t.type >= 10 && t.type <= 13;
            t.heading = static_cast<uint8_t>(LcgRandom(train ? 4 : 8));
            if (train) {
                t.destRow = static_cast<uint8_t>(LcgRandom(8));
                t.rowOffset = static_cast<uint8_t>(LcgRandom(128));
                t.colOffset = static_cast<uint8_t>(LcgRandom(128));
            }
            t.state = static_cast<uint8_t>(LcgRandom(128));
        }
        // The ids were written straight to the layer, so the counts must be redone before a
        // snapshot or a turn relies on them.
        CountBuildings();
    }
    // CountBuildings overwrites g_buildingCounts, so the counts kept through the turn are copied
    // first and then compared. Afterwards the global holds the fresh count.
    void ExpectCountsMatchTheLayer()
    {
        int16_t kept[256];
        std::memcpy(kept, g_buildingCounts, sizeof(kept));
        CountBuildings();
        for (int id = 0; id < 256; ++id)
            ASSERT_EQ(kept[id], g_buildingCounts[id]) << "id " << id;
    }
};

// A clockwise turn sends (r, c) to (size - 1 - c, r): tile (3, 10) goes to (117, 3), and on the
// coarser maps (1, 5) goes to (58, 1) and (2, 9) to (22, 2). The rotation counter steps down and
// wraps from 0 to 3.
TEST_F(Rotation, ContentMovesAQuarterTurn)
{
    g_altitudeLayer[3][10] = 0x1234;
    g_pollutionMap[1][5] = 77;
    g_growthMap[2][9] = 99;
    RotateWorld(true);
    EXPECT_EQ(g_altitudeLayer[127 - 10][3], 0x1234);
    EXPECT_EQ(g_pollutionMap[63 - 5][1], 77);
    EXPECT_EQ(g_growthMap[31 - 9][2], 99);
    EXPECT_EQ(g_mapRotation, 3);
    RotateWorld(false);
    EXPECT_EQ(g_altitudeLayer[3][10], 0x1234);
    EXPECT_EQ(g_mapRotation, 0);
}

// Some pieces turn by id alone, such as 16 to 17. Piece 81 has only two ids, 81 and 85, and needs
// the rotated flag on and off to tell four directions apart.
TEST_F(Rotation, PiecesFollowTheTurn)
{
    struct Case {
        uint8_t id;
        bool flag;
        std::vector<std::pair<uint8_t, bool>> turns; // after each clockwise turn
    };
    const Case cases[] = {
        {29, false, {{30, false}, {29, false}, {30, false}, {29, false}}},
        {16, false, {{17, false}, {18, false}, {19, false}, {16, false}}},
        {81, false, {{85, true}, {85, false}, {81, true}, {81, false}}},
        {93, false, {{96, true}, {95, false}, {94, true}, {93, false}}},
    };
    for (const Case& c : cases) {
        ResetTestWorld();
        SetTileBuilding(20, 30, c.id);
        if (c.flag)
            SetTileFlags(20, 30, TILEFLAG_ROTATED);
        int r = 20, col = 30;
        for (const auto& [id, flag] : c.turns) {
            RotateWorld(true);
            // Moves r and col to where the turn has put the tile, so the checks follow it round
            // the map.
            RotateCell(true, MAP_SIZE, r, col);
            EXPECT_EQ(g_buildingLayer[r][col], id) << int(c.id);
            EXPECT_EQ(TestTileFlags(static_cast<int16_t>(r), static_cast<int16_t>(col), TILEFLAG_ROTATED) != 0, flag)
                << int(c.id);
            ExpectCountsMatchTheLayer();
        }
    }
}

// The remap cycles have two or four members, so four turns bring each value back; a cycle of three
// would not pass.
TEST_F(Rotation, FourTurnsRestoreARandomWorld)
{
    Scramble();
    Snapshot before = Take();
    for (int i = 0; i < 4; ++i) {
        RotateWorld(true);
        ExpectCountsMatchTheLayer();
    }
    EXPECT_TRUE(Take() == before);
    for (int i = 0; i < 4; ++i)
        RotateWorld(false);
    EXPECT_TRUE(Take() == before);
    EXPECT_EQ(g_mapRotation, 0);
}

TEST_F(Rotation, ClockwiseThenBackIsTheIdentity)
{
    Scramble();
    Snapshot before = Take();
    RotateWorld(true);
    // Rules out a turn that does nothing, which would pass the round-trip checks as well.
    EXPECT_FALSE(Take() == before);
    RotateWorld(false);
    EXPECT_TRUE(Take() == before);
    RotateWorld(false);
    RotateWorld(true);
    EXPECT_TRUE(Take() == before);
}

TEST_F(Rotation, ThingsTurnWithTheirTiles)
{
    ThingRecord& plane = g_thingTable[5];
    plane = ThingRecord{};
    plane.type = 1;
    plane.row = 10;
    plane.col = 20;
    plane.destRow = 30;
    plane.destCol = 40;
    plane.heading = 7;
    // The parts make 0xE3: bit 7, direction 6 in bits 4 to 6, and 3 in the low bits. After the
    // turn 0x03 is left.
    plane.state = 0x80 | (6 << 4) | 3;
    ThingRecord& train = g_thingTable[6];
    train = ThingRecord{};
    train.type = 10;
    train.row = 1;
    train.col = 2;
    train.heading = 3;
    train.destRow = 7;
    train.rowOffset = 5;
    train.colOffset = 6;
    RotateWorld(true);
    EXPECT_EQ(plane.row, 127 - 20);
    EXPECT_EQ(plane.col, 10);
    EXPECT_EQ(plane.destRow, 127 - 40);
    EXPECT_EQ(plane.destCol, 30);
    // With eight headings a quarter turn adds 2, so 7 + 2 = 9 wraps to 1.
    EXPECT_EQ(plane.heading, 1);
    EXPECT_EQ(plane.state, (0 << 4) | 3); // runway direction 6 + 2, bit 7 cleared
    // With four headings a train's turn adds 1, so 3 wraps to 0. Its destRow is an eight-way
    // direction and goes from 7 to 1 instead of being mirrored like a coordinate.
    EXPECT_EQ(train.heading, 0);
    EXPECT_EQ(train.destRow, 1);
    EXPECT_EQ(train.rowOffset, 127 - 6);
    EXPECT_EQ(train.colOffset, 5);
}

TEST_F(Rotation, DispatchedUnitsKeepTheirTiles)
{
    g_policeUnitRows[1] = 10;
    g_policeUnitCols[1] = 20;
    g_militaryUnitRows[2] = 5;
    g_militaryUnitCols[2] = 6;
    // A unit without a tile must keep this marker in both directions; turned like a coordinate, it
    // would no longer equal UNIT_NO_TILE.
    g_fireUnitRows[3] = UNIT_NO_TILE;
    g_fireUnitCols[3] = UNIT_NO_TILE;
    RotateWorld(true);
    EXPECT_EQ(g_policeUnitRows[1], 127 - 20);
    EXPECT_EQ(g_policeUnitCols[1], 10);
    EXPECT_EQ(g_militaryUnitRows[2], 127 - 6);
    EXPECT_EQ(g_militaryUnitCols[2], 5);
    EXPECT_EQ(g_fireUnitRows[3], UNIT_NO_TILE);
    RotateWorld(false);
    EXPECT_EQ(g_policeUnitRows[1], 10);
    EXPECT_EQ(g_policeUnitCols[1], 20);
}

TEST_F(Rotation, EveryRemapCycleTurnsOneStepAndBackAndNothingElseMoves)
{
    // The direction-dependent values as cycles of the clockwise turn (a
    // becomes b, ..., the last becomes a); the counter-clockwise tables read
    // them backwards, and every other value stays (terrain codes without a
    // turned shape become 0).
    struct Table {
        const char* what;
        const uint8_t* cw;
        const uint8_t* ccw;
        int size;
        std::vector<std::vector<int>> cycles;
        std::vector<int> flattened;
    };
    // Tile ids 93 to 96 are in no cycle, so the table must map them to themselves. The step from
    // 93 to 96 that PiecesFollowTheTurn expects does not come from this table.
    const Table tables[] = {
        {"tile ids", g_rotateIdsCw, g_rotateIdsCcw, 256,
         {{14, 15}, {29, 30}, {44, 45}, {67, 68}, {69, 70}, {71, 72}, {73, 74}, {75, 76}, {77, 78}, {79, 80},
          {81, 85}, {82, 84}, {16, 17, 18, 19}, {20, 21, 22, 23}, {24, 25, 26, 27}, {31, 32, 33, 34},
          {35, 36, 37, 38}, {39, 40, 41, 42}, {46, 47, 48, 49}, {50, 51, 52, 53}, {54, 55, 56, 57},
          {59, 60, 61, 62}, {63, 64, 65, 66}, {97, 98, 99, 100}, {101, 102, 103, 104}, {108, 109, 110, 111}},
         {}},
        {"terrain codes", g_rotateTerrainCw, g_rotateTerrainCcw, 72,
         {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}, {17, 18, 19, 20}, {21, 22, 23, 24}, {25, 26, 27, 28},
          {33, 34, 35, 36}, {37, 38, 39, 40}, {41, 42, 43, 44}, {49, 50, 51, 52}, {53, 54, 55, 56},
          {57, 58, 59, 60}, {66, 67, 68, 69}, {64, 65}},
         {14, 15, 30, 31, 47, 63, 70, 71}},
        {"underground pieces", g_rotateUndergroundCw, g_rotateUndergroundCcw, 36,
         {{1, 2}, {16, 17}, {31, 32}, {3, 4, 5, 6}, {7, 8, 9, 10}, {11, 12, 13, 14}, {18, 19, 20, 21},
          {22, 23, 24, 25}, {26, 27, 28, 29}},
         {}},
    };
    for (const Table& t : tables) {
        std::vector<int> cw(t.size), ccw(t.size);
        // Starting from the identity means that a value in no list must map to itself, which
        // catches stray entries in the tables.
        for (int v = 0; v < t.size; ++v)
            cw[v] = ccw[v] = v;
        for (int v : t.flattened)
            cw[v] = ccw[v] = 0;
        for (const std::vector<int>& cycle : t.cycles) {
            const size_t n = cycle.size();
            // The last member wraps to the first: in the cycle 16, 17, 18, 19 the clockwise entry
            // of 19 is 16, and the counter-clockwise entry of 16 is 19.
            for (size_t k = 0; k < n; ++k) {
                cw[cycle[k]] = cycle[(k + 1) % n];
                ccw[cycle[(k + 1) % n]] = cycle[k];
            }
        }
        for (int v = 0; v < t.size; ++v) {
            EXPECT_EQ(t.cw[v], cw[v]) << t.what << " " << v << " clockwise";
            EXPECT_EQ(t.ccw[v], ccw[v]) << t.what << " " << v << " counter-clockwise";
        }
    }
}

TEST_F(Rotation, TerrainCodesWithoutATurnedShapeBecomeFlat)
{
    for (uint8_t code : {14, 15, 30, 31, 47, 63, 70, 71}) {
        g_terrainLayer[5][5] = code;
        RotateWorld(true);
        EXPECT_EQ(g_terrainLayer[127 - 5][5], 0) << int(code);
        // Turning back restores the orientation but not the code, so the next one written at (5,
        // 5) is again looked for at (122, 5).
        RotateWorld(false);
    }
    // Code 1 is the contrast: it belongs to the cycle 1, 2, 3, 4 and becomes 2 instead of 0.
    g_terrainLayer[5][5] = 1;
    RotateWorld(true);
    EXPECT_EQ(g_terrainLayer[127 - 5][5], 2);
}

} // namespace
