/*
 * Builds small patches of land and checks the slope code derived from a tile's eight neighbours.
 * Higher neighbours raise corners of the tile, the corners form a four-bit mask, and the mask
 * selects the code; the sea level then moves it into the dry, shore or deep-water range. The tests
 * write the land, run the update and read the layers back, so the land has to be in place before
 * the call. The later ones follow what a new code does to buildings, pipes, zones and redrawing.
 */
#include "simulation/terrain.h"

#include "tests/simulation/terrain_fixture.h"

#include <vector>

namespace {

class SlopeCode : public TerrainTest {};

struct Offset {
    int dRow;
    int dCol;
};

// The mask has one bit per corner: 1 is row - 1 column - 1, 2 is row + 1 column - 1, 4 is row + 1
// column + 1 and 8 is row - 1 column + 1. A side neighbour raises both corners it touches, a
// diagonal one only its own. Sides column - 1 and row + 1 give 3 | 6 = 7, the same as side column
// - 1 with diagonal (1, 1), 3 | 4, so both cases expect code 6.
TEST_F(SlopeCode, RaisedNeighboursGiveTheCornerMaskAndCode)
{
    struct Case {
        const char* name;
        std::vector<Offset> raised;
        int mask;
        int code;
    };
    const Case cases[] = {
        {"flat", {}, 0, 0},
        {"side column - 1", {{0, -1}}, 3, 2},
        {"side row + 1", {{1, 0}}, 6, 3},
        {"side column + 1", {{0, 1}}, 12, 4},
        {"side row - 1", {{-1, 0}}, 9, 1},
        {"corner row - 1 column - 1", {{-1, -1}}, 1, 9},
        {"corner row + 1 column - 1", {{1, -1}}, 2, 10},
        {"corner row + 1 column + 1", {{1, 1}}, 4, 11},
        {"corner row - 1 column + 1", {{-1, 1}}, 8, 12},
        {"opposite corners", {{-1, -1}, {1, 1}}, 5, 13},
        {"other opposite corners", {{1, -1}, {-1, 1}}, 10, 13},
        {"three corners", {{0, -1}, {1, 0}}, 7, 6},
        {"three corners open towards row - 1 column + 1", {{0, -1}, {1, 1}}, 7, 6},
        {"three corners open towards row - 1 column - 1", {{1, 0}, {0, 1}}, 14, 7},
        {"three corners open towards row + 1 column + 1", {{-1, 0}, {0, -1}}, 11, 5},
        {"three corners open towards row + 1 column - 1", {{-1, 0}, {0, 1}}, 13, 8},
    };
    for (const Case& c : cases) {
        // The layers are globals, so without the reset the raised neighbours of one case would add
        // corners to the next.
        ResetTestWorld();
        g_seaLevel = 0;
        for (const Offset& o : c.raised)
            SetLand(40 + o.dRow, 40 + o.dCol, 3);
        SetLand(60, 60, 1); // a lower tile elsewhere changes nothing
        EXPECT_EQ(CornerMask(40, 40), c.mask) << c.name;
        UpdateSlopeCode(40, 40);
        EXPECT_EQ(Code(40, 40), c.code) << c.name;
        EXPECT_EQ(Land(40, 40), 2) << c.name;
    }
}

TEST_F(SlopeCode, LowerNeighboursRaiseNoCorner)
{
    for (int dr = -1; dr <= 1; ++dr)
        for (int dc = -1; dc <= 1; ++dc)
            if (dr || dc)
                SetLand(40 + dr, 40 + dc, 1);
    UpdateSlopeCode(40, 40);
    EXPECT_EQ(Code(40, 40), 0);
}

// The code is the slope plus 0 on land at or above the sea, 32 one level below it and 16 further
// down, so slope 2 becomes 34 or 18. With all eight neighbours higher the tile itself rises by one
// and ends flat. The pit lifted from 2 to 3 under sea level 4 expects the deep code 16, although
// an unlifted tile at 3 expects 32.
TEST_F(SlopeCode, SeaLevelDecidesBetweenLandShoreAndDeepWater)
{
    struct Case {
        const char* name;
        int land;
        int seaLevel;
        bool raisedSide; // the column - 1 side is one higher (slope 2)
        bool allRaised;  // all eight neighbours one higher
        int code;
        bool water;
        int finalLand;
    };
    const Case cases[] = {
        {"dry flat", 4, 4, false, false, 0, false, 4},
        {"flat shore", 3, 4, false, false, 32, true, 3},
        {"sloped shore", 3, 4, true, false, 34, true, 3},
        {"deep flat", 1, 4, false, false, 16, true, 1},
        {"deep slope", 1, 4, true, false, 18, true, 1},
        {"pit lifted onto dry land", 3, 4, false, true, 0, false, 4},
        {"pit lifted under the sea", 2, 4, false, true, 16, true, 3},
        {"pit lifted on a map without sea", 2, 0, false, true, 0, false, 3},
    };
    for (const Case& c : cases) {
        ResetTestWorld();
        g_seaLevel = static_cast<int16_t>(c.seaLevel);
        for (int dr = -1; dr <= 1; ++dr)
            for (int dc = -1; dc <= 1; ++dc)
                SetLand(40 + dr, 40 + dc, c.land + ((c.allRaised && (dr || dc)) ? 1 : 0));
        if (c.raisedSide)
            SetLand(40, 39, c.land + 1);
        SetTileBuilding(40, 40, TILE_TREES_FIRST);
        UpdateSlopeCode(40, 40);
        EXPECT_EQ(Code(40, 40), c.code) << c.name;
        EXPECT_EQ(Water(40, 40), c.water) << c.name;
        EXPECT_EQ(Land(40, 40), c.finalLand) << c.name;
        if (c.water) {
            EXPECT_EQ(WaterLevel(g_altitudeLayer[40][40]), c.seaLevel) << c.name;
            EXPECT_EQ(g_buildingLayer[40][40], TILE_CLEAR) << c.name;
        }
    }
}

TEST_F(SlopeCode, TilesOnTheMapEdgeSeeOnlyNeighboursOnTheMap)
{
    SetLand(0, 1, 3);
    SetLand(1, 0, 3);
    UpdateSlopeCode(0, 0);
    // Side column + 1 gives 12 and side row + 1 gives 6, together 14, which is code 7; the missing
    // neighbours add nothing.
    EXPECT_EQ(CornerMask(0, 0), 12 | 6);
    EXPECT_EQ(Code(0, 0), 7);
    UpdateSlopeCode(-1, 0); // off the map: nothing happens
    UpdateSlopeCode(0, MAP_SIZE);
}

// Raising the tile at row - 1 gives (50, 50) a slope where the case asks for one. A slope change
// takes the pipe in the city and disaster modes but not in the editor, and radioactive waste keeps
// its id.
TEST_F(SlopeCode, OnlyTilesWhoseCodeChangesLoseWhatStandsOnThem)
{
    struct Case {
        const char* name;
        int16_t mode;
        uint8_t id;
        uint8_t underground;
        bool slopeChanges;
        bool idStays;
        bool undergroundStays;
    };
    const uint8_t pipe = 20;
    const uint8_t road = TILE_ROAD_BASE;
    const Case cases[] = {
        {"trees on a visited tile of a city", GAME_MODE_CITY, TILE_TREES_FIRST + 2, pipe, false, true, true},
        {"road and pipe on a visited tile of a city", GAME_MODE_CITY, road, pipe, false, true, true},
        {"police station on a visited tile", GAME_MODE_CITY, TILE_POLICE, 0, false, true, true},
        {"trees on a sloped tile of a city", GAME_MODE_CITY, TILE_TREES_FIRST + 2, pipe, true, false, false},
        {"road on a sloped tile of a city", GAME_MODE_CITY, road, pipe, true, false, false},
        {"radioactive waste on a sloped tile", GAME_MODE_CITY, TILE_RADIOACTIVE, pipe, true, true, false},
        {"trees on a sloped tile in the editor", GAME_MODE_TERRAIN, TILE_TREES_FIRST + 2, pipe, true, true, true},
        {"road on a sloped tile in the editor", GAME_MODE_TERRAIN, road, pipe, true, false, true},
        {"road on a sloped tile during a disaster", GAME_MODE_DISASTER, road, pipe, true, false, false},
    };
    for (const Case& c : cases) {
        ResetTestWorld();
        g_seaLevel = 0;
        g_gameMode = c.mode;
        SetTileBuilding(50, 50, c.id);
        SetTileUnderground(50, 50, c.underground);
        if (c.slopeChanges)
            SetLand(49, 50, 3);
        UpdateSlopeCodes3x3(50, 50);
        if (c.idStays) {
            EXPECT_EQ(g_buildingLayer[50][50], c.id) << c.name;
        } else {
            // Only the range of the replacement is fixed, not which id below TILE_RADIOACTIVE is
            // put down.
            EXPECT_LT(g_buildingLayer[50][50], TILE_RADIOACTIVE) << c.name;
        }
        EXPECT_EQ(g_undergroundLayer[50][50] == c.underground, c.undergroundStays) << c.name;
    }
}

TEST_F(SlopeCode, ASlopeClearsTheZoneButAFlatTileKeepsIt)
{
    SetTileZone(20, 20, ZONE_DENSE_RES);
    SetTileZone(30, 30, ZONE_DENSE_RES);
    SetLand(20, 21, 3);
    UpdateSlopeCode(20, 20);
    UpdateSlopeCode(30, 30);
    EXPECT_EQ(g_zoneLayer[20][20] & ZONE_CODE_MASK, ZONE_NONE);
    EXPECT_EQ(g_zoneLayer[30][30] & ZONE_CODE_MASK, ZONE_DENSE_RES);
}

// Four tiles with two calls each make eight, and the calls come in pairs, tile by tile, not as one
// pass before and one after. The raised tile (0, 1) is a side of (0, 0), mask 12 and code 4, but a
// diagonal of (1, 0), mask 8 and code 12.
TEST_F(SlopeCode, TheBlockOfNineIsInvalidatedBeforeAndAfter)
{
    SetLand(0, 1, 3);
    UpdateSlopeCodes3x3(0, 0); // only the four tiles on the map
    std::vector<FakeHost::Call> calls = host.Of("invalidate");
    ASSERT_EQ(calls.size(), 8u);
    const int expected[4][2] = {{0, 0}, {0, 1}, {1, 0}, {1, 1}};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(calls[2 * i].a, expected[i][0]);
        EXPECT_EQ(calls[2 * i].b, expected[i][1]);
        EXPECT_EQ(calls[2 * i + 1].a, expected[i][0]);
        EXPECT_EQ(calls[2 * i + 1].b, expected[i][1]);
    }
    EXPECT_EQ(Code(0, 0), 4);
    EXPECT_EQ(Code(1, 0), 12);
}

} // namespace
