/*
 * Checks what UpdateCityMaps makes of pollution, land value, crime, police and fire coverage,
 * density and growth. Most tests share one order: the fixture clears the world, the test writes
 * tiles, flags, ordinances and old map values, the pass runs once, and the maps and totals are
 * compared. Two scales are in play: a cell of the 64-wide maps covers 2 x 2 tiles, a block of the
 * 32-wide maps 4 x 4 tiles, so tile (20, 22) lies in cell (10, 11) and block (5, 5). Old map
 * contents are input to the pass, so they must be set before it. StampCoverage and AddCoverage are
 * also tested directly.
 */
#include "simulation/budget.h"
#include "simulation/city_maps.h"
#include "simulation/passes.h"
#include "simulation/zones.h"
#include "tests/simulation/power_world_fixture.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace {

// The maps and totals are globals, so each test starts by clearing the world and then sets only
// what it needs.
class CityMapsTest : public ::testing::Test {
protected:
    void SetUp() override { ClearWorldForNetworks(); }
};


// A 3 x 3 station at (row, col) with the corner bits of rotation 0; the tile
// carrying 0x80 (first row, last column) is the one that stamps.
void PlaceStation(int row, int col, uint8_t id, bool powered)
{
    FillTiles(row, col, 3, 3, id, TILEFLAG_CONDUCTS | (powered ? TILEFLAG_POWERED : 0));
    // The corner bits share a byte with the zone value, so they are ORed in after the tiles are
    // filled.
    g_zoneLayer[row][col] |= 0x10;
    g_zoneLayer[row + 2][col] |= 0x20;
    g_zoneLayer[row + 2][col + 2] |= 0x40;
    g_zoneLayer[row][col + 2] |= 0x80;
}

// Adds up a square map from its row pointers. The caller must pass the side that belongs to the
// map, 64 or 32, because no bound is checked here.
template <class Map>
int64_t Sum(Map map, int size)
{
    int64_t sum = 0;
    for (int r = 0; r < size; ++r)
        for (int c = 0; c < size; ++c)
            sum += map[r][c];
    return sum;
}

TEST_F(CityMapsTest, LeavesAnEmptyMapAtZero)
{
    g_cityCenterRow = g_cityCenterCol = 64;
    // The totals and the centre start away from zero, so a pass that merely skipped them on an
    // empty map would fail.
    g_pollutionTotal = g_landValueTotal = 9;
    g_crimeTotal = 9;
    g_developedTileCount = 9;
    for (int r = 0; r < MAP_SIZE_32; ++r)
        for (int c = 0; c < MAP_SIZE_32; ++c)
            g_growthMap[r][c] = 127;

    UpdateCityMaps();

    EXPECT_EQ(Sum(g_pollutionMap, MAP_SIZE_64), 0);
    EXPECT_EQ(Sum(g_landValueMap, MAP_SIZE_64), 0);
    EXPECT_EQ(Sum(g_crimeMap, MAP_SIZE_64), 0);
    EXPECT_EQ(Sum(g_policeMap, MAP_SIZE_32) + Sum(g_fireMap, MAP_SIZE_32) + Sum(g_densityMap, MAP_SIZE_32), 0);
    EXPECT_EQ(Sum(g_growthMap, MAP_SIZE_32), 127 * MAP_SIZE_32 * MAP_SIZE_32); // no change
    EXPECT_EQ(g_cityCenterRow, 0);
    EXPECT_EQ(g_cityCenterCol, 0);
    EXPECT_EQ(g_pollutionTotal, 0);
    EXPECT_EQ(g_landValueTotal, 0);
    EXPECT_EQ(g_crimeTotal, 0u);
    EXPECT_EQ(g_developedTileCount, 0);
}

struct SpreadCase {
    const char* name;
    int16_t sewageTreated;
    int16_t heavyIndustry;
    bool pollutionControls;
    int row, col;   // the polluted cell
    // Both expected values are whole numbers after integer division, which drops the remainder:
    // 200 / 6 is 33.
    int centre;     // its value after the spread
    int beside;     // the value of the cell below it
};

class PollutionSpread : public CityMapsTest, public ::testing::WithParamInterface<SpreadCase> {};

// The polluted cell is the only source, so its own result is 2 x 200 over the divisor, while the
// cell below receives 200 once over its own divisor.
TEST_P(PollutionSpread, WeighsTheCellTwiceAgainstItsNeighbours)
{
    const SpreadCase& test = GetParam();
    g_sewageTreated = test.sewageTreated;
    g_heavyIndustryLevel = test.heavyIndustry;
    g_ordinanceFlags = test.pollutionControls ? OrdinanceBit(ORDINANCE_POLLUTION_CONTROLS) : 0;
    // The pass spreads what the map already holds, so this old value is the source.
    g_pollutionMap[test.row][test.col] = 200;

    UpdateCityMaps();

    EXPECT_EQ(g_pollutionMap[test.row][test.col], test.centre);
    EXPECT_EQ(g_pollutionMap[test.row + 1][test.col], test.beside);
}

// The divisors fit the number of neighbours on the map plus a weight that starts at 4, drops by
// the heavy industry level and never goes below 1. Level 2 gives 4 + 2 = 6 and level 9 gives 4 + 1
// = 5. Treatment, pollution controls and level -1 together raise the weight to 7, hence 11. The
// corner cell has two neighbours, 2 + 4 = 6, but the cell below it has three, so there the divisor
// is 7.
INSTANTIATE_TEST_SUITE_P(
    Weights, PollutionSpread,
    ::testing::Values(SpreadCase{"Plain", 0, 0, false, 10, 10, 400 / 8, 200 / 8},
                      SpreadCase{"HeavyIndustryUntreated", 0, 2, false, 10, 10, 400 / 6, 200 / 6},
                      SpreadCase{"TreatedControlledLightIndustry", 1, -1, true, 10, 10, 400 / 11, 200 / 11},
                      SpreadCase{"WeightNeverBelowOne", 0, 9, false, 10, 10, 400 / 5, 200 / 5},
                      SpreadCase{"MapCorner", 0, 0, false, 0, 0, 400 / 6, 200 / 7}),
    [](const ::testing::TestParamInfo<SpreadCase>& param) { return std::string(param.param.name); });

struct SourceCase {
    const char* name;
    // Kept as a function because the case list is built before SetUp clears the world; the test
    // body calls it afterwards.
    std::function<void()> build; // around cell (10, 10), tiles 20-21
    int centre;
};

class PollutionSource : public CityMapsTest, public ::testing::WithParamInterface<SourceCase> {};

// With a single polluted cell and default settings the result is twice the source over 8, so each
// expected value shows the source directly.
TEST_P(PollutionSource, AddsUpInTheCellBeforeTheSpread)
{
    GetParam().build();

    UpdateCityMaps();

    EXPECT_EQ(g_pollutionMap[10][10], GetParam().centre);
}

// Traffic counts for a fifth, so 250 gives 50. Waste tiles add 200 each, and four of them must
// reach the spread as 800: a sum cut to 255 beforehand would end at 63 instead of 200.
INSTANTIATE_TEST_SUITE_P(
    Sources, PollutionSource,
    ::testing::Values(SourceCase{"Traffic", [] { g_trafficMap[10][10] = 250; }, 2 * 50 / 8},
                      SourceCase{"OneWasteTile", [] { FillTiles(20, 20, 1, 1, TILE_RADIOACTIVE, 0); }, 2 * 200 / 8},
                      SourceCase{"FourWasteTiles", [] { FillTiles(20, 20, 2, 2, TILE_RADIOACTIVE, 0); }, 2 * 800 / 8},
                      SourceCase{"SaturatesAt255",
                                 [] {
                                     // The old 255 and the four waste tiles make 1055; 2 x 1055 /
                                     // 8 is 263, which is held at 255 to fit the map's byte.
                                     FillTiles(20, 20, 2, 2, TILE_RADIOACTIVE, 0);
                                     g_pollutionMap[10][10] = 255;
                                 },
                                 255},
                      SourceCase{"BigFactory", [] { FillTiles(20, 20, 1, 1, 188, 0, ZONE_DENSE_IND); }, 2 * 24 / 8},
                      SourceCase{"Arcology", [] { FillTiles(20, 20, 2, 2, 251, 0); }, 2 * 100 / 8}),
    [](const ::testing::TestParamInfo<SourceCase>& param) { return std::string(param.param.name); });

TEST_F(CityMapsTest, CoalPlantPollutesItsCellsAndTheirNeighbours)
{
    FillTiles(8, 8, 4, 4, TILE_COAL_POWER, 0); // cells 4-5: 200 each before the spread

    UpdateCityMaps();

    // Each plant cell has two plant cells beside it, so it takes its own 200 twice and 200 from
    // each of them.
    for (int r = 4; r <= 5; ++r)
        for (int c = 4; c <= 5; ++c)
            EXPECT_EQ(g_pollutionMap[r][c], (400 + 200 + 200) / 8);
    EXPECT_EQ(g_pollutionMap[3][4], 200 / 8);
    // Cell (3, 3) touches the plant only diagonally and stays clean, since the spread goes by
    // sides.
    EXPECT_EQ(g_pollutionMap[3][3], 0);
    // The 2 x 2 group of cells has eight cells along its sides, each at 25. The total is taken
    // after the spread, so it is 600 and not the 800 put in.
    EXPECT_EQ(g_pollutionTotal, 4 * 100 + 8 * 25);
}

struct CentreCase {
    const char* name;
    std::vector<std::pair<int, int>> buildings;
    uint8_t id;
    int16_t row, col;
};

class CityCentre : public CityMapsTest, public ::testing::WithParamInterface<CentreCase> {};

// The result falls on even coordinates because it is doubled after the integer division; the
// buildings themselves may stand on odd ones.
TEST_P(CityCentre, IsTheMeanOfTheBuildingTilesOnEvenCoordinates)
{
    // A centre left over from before must be replaced, even when no building is found.
    g_cityCenterRow = g_cityCenterCol = 64;
    for (auto [r, c] : GetParam().buildings)
        FillTiles(r, c, 1, 1, GetParam().id, 0);

    UpdateCityMaps();

    EXPECT_EQ(g_cityCenterRow, GetParam().row);
    EXPECT_EQ(g_cityCenterCol, GetParam().col);
}

// Each coordinate sum is divided by twice the count plus one, then doubled. For the statue, 100 /
// (2 x 2) and 101 / (2 x 2) are both 25, giving 50. The extra one keeps the divisor above zero
// when there are no buildings, but it also pulls the centre of a few buildings towards (0, 0):
// three homes around (12, 22) give (8, 16).
INSTANTIATE_TEST_SUITE_P(
    Buildings, CityCentre,
    ::testing::Values(CentreCase{"NoBuildings", {}, 112, 0, 0},
                      // 36 / (2 x 4) and 66 / (2 x 4), doubled
                      CentreCase{"ThreeHomes", {{10, 20}, {12, 22}, {14, 24}}, 112, 8, 16},
                      CentreCase{"OneSpecialBuilding", {{100, 101}}, TILE_STATUE, 50, 50},
                      CentreCase{"RoadsAreNotBuildings", {{10, 20}, {12, 22}}, TILE_ROAD_BASE, 0, 0}),
    [](const ::testing::TestParamInfo<CentreCase>& param) { return std::string(param.param.name); });

struct LandValueCase {
    const char* name;
    uint8_t zone; // of every tile of the map, all clear land
    int row, col; // the cell looked at
    uint8_t density, crime, pollution; // last month's maps at the cell
    bool watered;
    int value;
};

class LandValue : public CityMapsTest, public ::testing::WithParamInterface<LandValueCase> {};

TEST_P(LandValue, FollowsTheZoneClassOfTheCell)
{
    // Every block of clear land attracts 16 x 4 = 64 (16 x 8 watered); water
    // attraction is 0 (16 x 4 watered); no buildings: the centre is (0, 0).
    const LandValueCase& test = GetParam();
    // Zoning the whole map gives the cell and its surroundings the same land, so attraction is the
    // same in each block and only the fields of the case change the result.
    FillTiles(0, 0, MAP_SIZE, MAP_SIZE, TILE_CLEAR, test.watered ? TILEFLAG_WATERED : 0, test.zone);
    // Density is kept per block, so the cell index is halved; crime and pollution are kept per
    // cell.
    g_densityMap[test.row / 2][test.col / 2] = test.density;
    g_crimeMap[test.row][test.col] = test.crime;
    // The polluted cases use cell (10, 20), which has four neighbours, so 200 becomes 50. At the
    // map corner the divisor would be 6 and the figure 66.
    g_pollutionMap[test.row][test.col] = test.pollution; // spreads to 2P / 8 inside the map

    UpdateCityMaps();

    EXPECT_EQ(g_landValueMap[test.row][test.col], test.value);
}

// The terms fit one scheme. With d as the row and column distance to the centre in cells, nearness
// is 64 - d, at least 0: shops get all of it, homes half, industry a quarter. At (10, 20) d is 30,
// which gives 34, 17 and 8. Homes gain (64 - density) / 3, so 21 at density 0 and nothing at 64,
// while shops gain density / 3. Crime costs a third of its value. Pollution of 50 costs homes 50 /
// 5, shops 50 / 4 and industry 50 / 16. Industry takes the water attraction in place of the
// land's.
INSTANTIATE_TEST_SUITE_P(
    Zones, LandValue,
    ::testing::Values(
        LandValueCase{"HomesAtTheCentre", ZONE_LIGHT_RES, 0, 0, 0, 0, 0, false, 64 + 21 + 32},
        LandValueCase{"HomesFartherOut", ZONE_DENSE_RES, 10, 20, 0, 0, 0, false, 64 + 21 + 17},
        LandValueCase{"HomesOutOfTheCentresReach", ZONE_LIGHT_RES, 40, 40, 0, 0, 0, false, 64 + 21},
        LandValueCase{"DenseHomesWithCrime", ZONE_LIGHT_RES, 0, 0, 64, 30, 0, false, 64 + 32 - 10},
        LandValueCase{"PollutedHomes", ZONE_LIGHT_RES, 10, 20, 0, 0, 200, false, 64 + 21 + 17 - 50 / 5},
        LandValueCase{"ShopsAtTheCentre", ZONE_LIGHT_COMM, 0, 0, 0, 0, 0, false, 64 + 64},
        LandValueCase{"DenseShopsFartherOut", ZONE_DENSE_COMM, 10, 20, 0, 0, 0, false, 64 + 34},
        LandValueCase{"BusyShopsWithCrime", ZONE_LIGHT_COMM, 0, 0, 90, 30, 0, false, 64 + 64 + 30 - 10},
        LandValueCase{"PollutedShops", ZONE_LIGHT_COMM, 10, 20, 0, 0, 200, false, 64 + 34 - 50 / 4},
        LandValueCase{"WateredBusyShopsSaturate", ZONE_LIGHT_COMM, 0, 0, 255, 0, 0, true, 255},
        LandValueCase{"LightIndustry", ZONE_LIGHT_IND, 0, 0, 0, 0, 0, false, 16},
        LandValueCase{"DenseIndustry", ZONE_DENSE_IND, 0, 0, 0, 0, 0, false, 21 + 16},
        LandValueCase{"DenseIndustryFartherOut", ZONE_DENSE_IND, 10, 20, 0, 0, 0, false, 21 + 8},
        LandValueCase{"PollutedIndustry", ZONE_LIGHT_IND, 10, 20, 0, 0, 200, false, 8 - 50 / 16},
        LandValueCase{"WateredIndustry", ZONE_LIGHT_IND, 0, 0, 0, 0, 0, true, 64 + 16},
        LandValueCase{"IndustryAmidCrimeStopsAtZero", ZONE_LIGHT_IND, 0, 0, 0, 255, 0, false, 0},
        LandValueCase{"MilitaryLand", ZONE_MILITARY, 0, 0, 0, 0, 0, false, 64 + 21 + 32}),
    [](const ::testing::TestParamInfo<LandValueCase>& param) { return std::string(param.param.name); });

struct CellZoneCase {
    uint8_t firstTileZone;   // tile (0, 0)
    uint8_t diagonalZone;    // tile (1, 1)
    int value;
};

class LandValueZone : public CityMapsTest, public ::testing::WithParamInterface<CellZoneCase> {};

// The other two tiles of the cell stay light residential throughout, so a change in the result
// comes from one of the two tiles set here.
TEST_P(LandValueZone, ComesFromTheFirstTileOrElseTheDiagonalOne)
{
    FillTiles(0, 0, MAP_SIZE, MAP_SIZE, TILE_CLEAR, 0, ZONE_LIGHT_RES);
    g_zoneLayer[0][0] = GetParam().firstTileZone;
    g_zoneLayer[1][1] = GetParam().diagonalZone;

    UpdateCityMaps();

    EXPECT_EQ(g_landValueMap[0][0], GetParam().value);
}

// 128 is the shop value 64 + 64, taken from the diagonal tile when the first has no zone. 16 is
// the industry value, which shows that a zoned first tile wins. With neither zoned the cell is
// valued like homes, 64 + 21 + 32 = 117.
INSTANTIATE_TEST_SUITE_P(Tiles, LandValueZone,
                         ::testing::Values(CellZoneCase{ZONE_NONE, ZONE_LIGHT_COMM, 128},
                                           CellZoneCase{ZONE_LIGHT_IND, ZONE_LIGHT_COMM, 16},
                                           CellZoneCase{ZONE_NONE, ZONE_NONE, 117}));

TEST_F(CityMapsTest, HalvesTheValueOfAnAbandonedBuilding)
{
    FillTiles(0, 0, MAP_SIZE, MAP_SIZE, TILE_CLEAR, 0, ZONE_LIGHT_RES);
    // This must follow the fill of the whole map, which would otherwise overwrite the building.
    FillTiles(0, 0, 1, 1, 138, 0); // its block attracts 60, the average (60 + 64 + 64) / 3

    UpdateCityMaps();

    // The cell would be worth 62 + 21 + 32 = 115. Half is taken away after rounding down, 115 - 57
    // = 58, so an odd value keeps the larger half.
    EXPECT_EQ(g_landValueMap[0][0], 115 - 115 / 2);
    // The next cell shares the lowered average but is not halved. It is one step from the centre,
    // so its nearness is 63 / 2 = 31.
    EXPECT_EQ(g_landValueMap[0][1], 62 + 21 + 31);
}

TEST_F(CityMapsTest, GivesValueOnlyToDevelopedCells)
{
    FillTiles(20, 20, 1, 1, TILE_ROAD_BASE, 0);      // develops cell (10, 10)
    FillTiles(40, 40, 4, 4, TILE_TREES_LAST, 0);      // trees do not develop
    FillTiles(60, 60, 1, 1, TILE_POWERLINE_BASE, 0);  // nor do power lines

    UpdateCityMaps();

    // Block (5, 5) attracts 15 x 4, its neighbours 64: (60 + 4 x 64) / 5 = 63.
    EXPECT_EQ(g_landValueMap[10][10], 63 + 21 + 22);
    // The total equals the value of this one cell, so the trees and the power line received none.
    EXPECT_EQ(g_landValueTotal, 63 + 21 + 22);
    EXPECT_EQ(g_developedTileCount, 1);
}

// Ten road tiles count, and so do six tiles of zoned clear land. The three power lines on unzoned
// land do not, but the two on zoned land do. The second pass must give 18 again, not 36.
TEST_F(CityMapsTest, CountsDevelopedTilesAfreshEachPass)
{
    FillTiles(10, 0, 1, 10, TILE_ROAD_BASE, 0);
    FillTiles(20, 0, 2, 3, TILE_CLEAR, 0, ZONE_LIGHT_COMM);
    FillTiles(30, 0, 1, 3, TILE_POWERLINE_BASE, 0);
    FillTiles(31, 0, 1, 2, TILE_POWERLINE_BASE, 0, ZONE_LIGHT_IND);

    UpdateCityMaps();
    EXPECT_EQ(g_developedTileCount, 10 + 6 + 2);
    UpdateCityMaps();
    EXPECT_EQ(g_developedTileCount, 10 + 6 + 2);
}

TEST_F(CityMapsTest, NeitherReadsNorLeavesMarksInTheFlagLayer)
{
    // Stale marks from another walk must not make land developed...
    for (int r = 0; r < MAP_SIZE; ++r)
        for (int c = 0; c < MAP_SIZE; ++c)
            g_tileFlagLayer[r][c] |= TILEFLAG_MARK;
    UpdateCityMaps();
    EXPECT_EQ(Sum(g_landValueMap, MAP_SIZE_64), 0);
    EXPECT_EQ(Sum(g_crimeMap, MAP_SIZE_64), 0);

    // ...and a developed city keeps no marks of the pass.
    ClearWorldForNetworks();
    // The world was cleared again first, since the marks set above would otherwise still be there
    // to be counted.
    FillTiles(0, 0, MAP_SIZE, MAP_SIZE, 112, TILEFLAG_CONDUCTS, ZONE_LIGHT_RES);
    UpdateCityMaps();
    EXPECT_EQ(CountTiles(TILEFLAG_MARK), 0);
    // The conducting flag shares its byte with the mark, so removing marks must leave it in place.
    EXPECT_EQ(CountTiles(TILEFLAG_CONDUCTS), MAP_SIZE * MAP_SIZE);
}

struct StampCase {
    int strength;
    // Holds one expected value per ring, indexed by distance class; the cells named here stand for
    // their mirror images too.
    int ring[COVERAGE_STAMP_RINGS]; // cells (0, 0), (1, 0), (1, 1), (2, 1), (2, 2)
};

class CoverageStamp : public CityMapsTest, public ::testing::WithParamInterface<StampCase> {};

TEST_P(CoverageStamp, FallsOffRingByRing)
{
    const StampCase& test = GetParam();
    StampCoverage(g_policeMap, 10, 10, test.strength);

    // Each ring, in every direction it reaches.
    const std::vector<std::vector<std::pair<int, int>>> rings = {
        {{0, 0}},
        {{1, 0}, {-1, 0}, {0, 1}, {0, -1}},
        {{1, 1}, {-1, -1}, {1, -1}, {-1, 1}},
        {{2, 0}, {-2, 1}, {1, 2}, {-1, -2}, {0, 2}, {2, -1}},
        {{3, 0}, {-3, -1}, {1, 3}, {0, -3}, {2, 2}, {-2, -2}, {2, -2}, {-2, 2}},
    };
    for (int ring = 0; ring < COVERAGE_STAMP_RINGS; ++ring)
        for (auto [dr, dc] : rings[ring])
            EXPECT_EQ(g_policeMap[10 + dr][10 + dc], test.ring[ring]) << "ring " << ring << " at " << dr << ", " << dc;
    for (auto [dr, dc] : std::vector<std::pair<int, int>>{{3, 2}, {2, 3}, {4, 0}, {0, -4}, {3, 3}})
        EXPECT_EQ(g_policeMap[10 + dr][10 + dc], 0) << dr << ", " << dc;
    // These counts follow from symmetry. The fourth ring has 4 cells like (2, 0) and 8 like (2,
    // 1); the last has 4 like (3, 0), 8 like (3, 1) and 4 like (2, 2).
    const int ringCells[COVERAGE_STAMP_RINGS] = {1, 4, 4, 12, 16}; // 37 cells in all
    int covered = 0, expected = 0;
    // Counting the nonzero cells of the whole map finds a stray value that the sampled offsets
    // would miss.
    for (int r = 0; r < MAP_SIZE_32; ++r)
        for (int c = 0; c < MAP_SIZE_32; ++c)
            covered += g_policeMap[r][c] != 0;
    // Rings that fade to zero are left out, so strength 1 is expected to cover just its centre
    // cell.
    for (int ring = 0; ring < COVERAGE_STAMP_RINGS; ++ring)
        expected += test.ring[ring] > 0 ? ringCells[ring] : 0;
    EXPECT_EQ(covered, expected);
}

// The centre is held at 255, but the rings are taken from the full strength: 300 gives 240 beside
// it, not 204. Strength 7 shows the rounding. Taking each ring from the one before fits: 7 x 4 / 5
// = 5, 5 x 3 / 4 = 3, 3 x 2 / 3 = 2, 2 / 2 = 1. Working from 7 each time would make the third ring
// 7 x 3 / 5 = 4.
INSTANTIATE_TEST_SUITE_P(Strengths, CoverageStamp,
                         ::testing::Values(StampCase{250, {250, 200, 150, 100, 50}},
                                           StampCase{125, {125, 100, 75, 50, 25}},
                                           StampCase{300, {255, 240, 180, 120, 60}},
                                           StampCase{7, {7, 5, 3, 2, 1}},
                                           StampCase{1, {1, 0, 0, 0, 0}}));

TEST_F(CityMapsTest, StampAtTheMapCornerKeepsToTheMap)
{
    StampCoverage(g_fireMap, 0, 0, 250);
    StampCoverage(g_fireMap, 31, 31, 250);

    EXPECT_EQ(g_fireMap[0][0], 250);
    EXPECT_EQ(g_fireMap[0][3], 50);
    EXPECT_EQ(g_fireMap[31][31], 250);
    EXPECT_EQ(g_fireMap[29][29], 50);
    // One corner keeps a quarter of the stamp: the centre, two cells at 200, one at 150, four at
    // 100 and five at 50. The sum would differ if the cells beyond the edge wrapped round to the
    // other side.
    EXPECT_EQ(Sum(g_fireMap, MAP_SIZE_32), 2 * (250 + 2 * 200 + 150 + 2 * 2 * 100 + 2 * 2 * 50 + 50));
}

struct AddCase {
    int start, amount, result;
};

class AddCoverageCell : public CityMapsTest, public ::testing::WithParamInterface<AddCase> {};

// The sum has to be limited before it is stored in a byte: 250 + 10 would wrap to 4 and 10 - 20 to
// 246.
TEST_P(AddCoverageCell, SaturatesAtBothEnds)
{
    g_policeMap[5][6] = static_cast<uint8_t>(GetParam().start);
    AddCoverage(g_policeMap, 5, 6, GetParam().amount);
    EXPECT_EQ(g_policeMap[5][6], GetParam().result);
}

INSTANTIATE_TEST_SUITE_P(Amounts, AddCoverageCell,
                         ::testing::Values(AddCase{100, 55, 155}, AddCase{250, 10, 255}, AddCase{0, 300, 255},
                                           AddCase{10, -20, 0}, AddCase{200, -50, 150}));

TEST_F(CityMapsTest, AddCoverageIgnoresCellsOffTheMap)
{
    // The pairs step just past each edge, with 32 being one beyond the last index, and the final
    // pair is off the map both ways.
    for (auto [r, c] : std::vector<std::pair<int16_t, int16_t>>{{-1, 0}, {0, -1}, {32, 0}, {0, 32}, {-5, 40}})
        AddCoverage(g_policeMap, r, c, 100);
    EXPECT_EQ(Sum(g_policeMap, MAP_SIZE_32), 0);
}

struct StationCase {
    const char* name;
    uint8_t id;
    int funding;
    bool powered;
    int16_t prisonsHaveRoom;
    int own, beside;
};

class StationCoverage : public CityMapsTest, public ::testing::WithParamInterface<StationCase> {};

TEST_P(StationCoverage, GrowsWithFundingAndPower)
{
    const StationCase& test = GetParam();
    PlaceStation(20, 20, test.id, test.powered); // stamps from tile (20, 22): block (5, 5)
    // The service not under test stays at full funding, so its empty map comes from having no
    // station and not from having no money.
    g_budget->row[BUDGET_POLICE].v[BUDGET_RATE] = test.id == TILE_POLICE ? test.funding : 100;
    g_budget->row[BUDGET_FIRE].v[BUDGET_RATE] = test.id == TILE_FIRE_STATION ? test.funding : 100;
    g_prisonsHaveRoom = test.prisonsHaveRoom;

    UpdateCityMaps();

    uint8_t** covered = test.id == TILE_POLICE ? g_policeMap : g_fireMap;
    uint8_t** other = test.id == TILE_POLICE ? g_fireMap : g_policeMap;
    EXPECT_EQ(covered[5][5], test.own);
    // The four cells beside the stamped block form the second ring, worth four fifths of the
    // strength.
    for (auto [r, c] : std::vector<std::pair<int, int>>{{4, 5}, {6, 5}, {5, 4}, {5, 6}})
        EXPECT_EQ(covered[r][c], test.beside) << r << ", " << c;
    EXPECT_EQ(Sum(other, MAP_SIZE_32), 0);
}

// Full funding gives strength 250. Losing power halves it to 125, and so does half the funding.
// Room in the prisons raises police to 300, seen as 255 in the block itself and 240 beside it.
// Without funding a powered station covers nothing.
INSTANTIATE_TEST_SUITE_P(
    Stations, StationCoverage,
    ::testing::Values(StationCase{"PoliceFullyFunded", TILE_POLICE, 100, true, 0, 250, 200},
                      StationCase{"PoliceUnpowered", TILE_POLICE, 100, false, 0, 125, 100},
                      StationCase{"PoliceWithRoomInPrisons", TILE_POLICE, 100, true, 1, 255, 240},
                      StationCase{"PoliceHalfFunded", TILE_POLICE, 50, true, 0, 125, 100},
                      StationCase{"FireFullyFunded", TILE_FIRE_STATION, 100, true, 0, 250, 200},
                      StationCase{"FireUnpowered", TILE_FIRE_STATION, 100, false, 0, 125, 100},
                      StationCase{"FireUnfunded", TILE_FIRE_STATION, 0, true, 0, 0, 0}),
    [](const ::testing::TestParamInfo<StationCase>& param) { return std::string(param.param.name); });

TEST_F(CityMapsTest, OverlappingStationsSaturate)
{
    PlaceStation(20, 20, TILE_POLICE, true);
    PlaceStation(20, 25, TILE_POLICE, true); // stamps block (5, 6)

    UpdateCityMaps();

    // Each station gives its own block 250 and the other's 200, so both sums of 450 are held at
    // 255.
    EXPECT_EQ(g_policeMap[5][5], 255);
    EXPECT_EQ(g_policeMap[5][6], 255);
    EXPECT_EQ(g_policeMap[4][5], 255); // 200 + 150
}

struct WatchCase {
    int32_t ordinances;
    int police, fire; // of block (10, 10) with three homes
};

class NeighbourhoodOrdinances : public CityMapsTest, public ::testing::WithParamInterface<WatchCase> {};

// The three homes in tiles 41 to 43 fall in block (10, 10) and add 3 x 2 = 6. Each ordinance must
// raise its own map only.
TEST_P(NeighbourhoodOrdinances, AddTwoPerZoneBuilding)
{
    FillTiles(41, 41, 1, 3, 112, 0, ZONE_LIGHT_RES);
    g_ordinanceFlags = GetParam().ordinances;

    UpdateCityMaps();

    EXPECT_EQ(g_policeMap[10][10], GetParam().police);
    EXPECT_EQ(g_fireMap[10][10], GetParam().fire);
}

INSTANTIATE_TEST_SUITE_P(
    Ordinances, NeighbourhoodOrdinances,
    ::testing::Values(WatchCase{0, 0, 0}, WatchCase{OrdinanceBit(ORDINANCE_NEIGHBORHOOD_WATCH), 6, 0},
                      WatchCase{OrdinanceBit(ORDINANCE_VOLUNTEER_FIRE), 0, 6},
                      WatchCase{OrdinanceBit(ORDINANCE_NEIGHBORHOOD_WATCH) | OrdinanceBit(ORDINANCE_VOLUNTEER_FIRE), 6, 6}));

TEST_F(CityMapsTest, NeighbourhoodWatchStopsBelowFullCoverage)
{
    PlaceStation(20, 20, TILE_POLICE, true);        // block (5, 5) at 250
    FillTiles(23, 20, 1, 4, 112, 0, ZONE_LIGHT_RES); // four homes after the station
    g_ordinanceFlags = OrdinanceBit(ORDINANCE_NEIGHBORHOOD_WATCH);

    UpdateCityMaps();

    // Two homes raise 250 to 254 and the other two add nothing, so the coverage neither reaches
    // 255 nor wraps past it.
    EXPECT_EQ(g_policeMap[5][5], 254);
}

struct GrowthCase {
    const char* name;
    std::function<void()> build; // in block (5, 5), tiles 20-23, unless it says otherwise
    int blockRow, blockCol;
    uint8_t oldDensity, oldGrowth;
    int density, growth;
};

class DensityAndGrowth : public CityMapsTest, public ::testing::WithParamInterface<GrowthCase> {};

TEST_P(DensityAndGrowth, FollowTheBuildingsOfTheBlock)
{
    const GrowthCase& test = GetParam();
    test.build();
    // Old density is needed to tell how the block has changed, and old growth is blended into the
    // new value, so both go in before the pass.
    g_densityMap[test.blockRow][test.blockCol] = test.oldDensity;
    g_growthMap[test.blockRow][test.blockCol] = test.oldGrowth;

    UpdateCityMaps();

    EXPECT_EQ(g_densityMap[test.blockRow][test.blockCol], test.density);
    EXPECT_EQ(g_growthMap[test.blockRow][test.blockCol], test.growth);
}

// Each of these homes adds 4 to the density of block (5, 5), 16 in all.
void FourHomes() { FillTiles(21, 21, 2, 2, 112, 0, ZONE_LIGHT_RES); }

// With steady density the new growth is (7 x old + 128) / 8, which drifts towards the middle: 0
// becomes 16 and 255 becomes 239, while 127 and 128 both stay put because of rounding. A rise in
// density from 0 to 16 lifts 127 to 143. Large changes stop at 0 and 255. The nine tiles of the
// large building add 16 each, those of the school 8 each, and abandoned ones nothing. Homes in map
// row 0 leave density at 0.
INSTANTIATE_TEST_SUITE_P(
    Blocks, DensityAndGrowth,
    ::testing::Values(
        GrowthCase{"SteadyStaysAtRest", FourHomes, 5, 5, 16, 127, 16, 127},
        GrowthCase{"SteadyHolds128", FourHomes, 5, 5, 16, 128, 16, 128},
        GrowthCase{"SteadyRisesFromZero", FourHomes, 5, 5, 16, 0, 16, (0 + 128) / 8},
        GrowthCase{"SteadyFallsFromTheTop", FourHomes, 5, 5, 16, 255, 16, (7 * 255 + 128) / 8},
        GrowthCase{"NewHomes", FourHomes, 5, 5, 0, 127, 16, (7 * 127 + 8 * 32) / 8},
        GrowthCase{"EmptiedBlock", [] {}, 5, 5, 255, 0, 0, 0},
        GrowthCase{"Arcology", [] { FillTiles(20, 20, 4, 4, TILE_ARCOLOGY_FIRST, 0); }, 5, 5, 0, 127, 255, 255},
        GrowthCase{"LargeBuilding", [] { FillTiles(21, 21, 3, 3, 174, 0, ZONE_DENSE_RES); }, 5, 5, 144, 127, 144, 127},
        GrowthCase{"SpecialBuilding", [] { FillTiles(21, 21, 3, 3, TILE_SCHOOL, 0); }, 5, 5, 72, 127, 72, 127},
        GrowthCase{"AbandonedBuildings", [] { FillTiles(21, 21, 2, 2, 138, 0, ZONE_LIGHT_RES); }, 5, 5, 0, 127, 0, 127},
        GrowthCase{"MapEdgeRowIsLeftOut", [] { FillTiles(0, 20, 1, 4, 112, 0, ZONE_LIGHT_RES); }, 0, 5, 0, 127, 0, 127}),
    [](const ::testing::TestParamInfo<GrowthCase>& param) { return std::string(param.param.name); });

struct CrimeCase {
    const char* name;
    int32_t ordinances;
    int corner, opposite, beside; // cells (10, 10), (11, 11), (10, 9)
    uint32_t total;
};

class Crime : public CityMapsTest, public ::testing::WithParamInterface<CrimeCase> {};

TEST_P(Crime, ArisesInDevelopedCellsAndSpreadsAsAnAverage)
{
    // Sixteen homes fill block (5, 5): density 64, centre (20, 20), land
    // values 104 at cell (10, 10) and 103 at the other three, so crime
    // sources of 38 and 39 before the ordinances.
    const CrimeCase& test = GetParam();
    FillTiles(20, 20, 4, 4, 112, 0, ZONE_LIGHT_RES);
    g_ordinanceFlags = test.ordinances;

    UpdateCityMaps();

    // The land values are checked first because the crime sources expected below rest on them.
    EXPECT_EQ(g_landValueMap[10][10], 104);
    EXPECT_EQ(g_landValueMap[11][11], 103);
    EXPECT_EQ(g_crimeMap[10][10], test.corner);
    EXPECT_EQ(g_crimeMap[11][11], test.opposite);
    EXPECT_EQ(g_crimeMap[10][9], test.beside);
    // This cell touches the block only at its corner, so no crime reaches it.
    EXPECT_EQ(g_crimeMap[9][9], 0);
    EXPECT_EQ(g_crimeTotal, test.total);
}

// Each cell becomes the sum of itself and its four side neighbours over 5. In the plain case cell
// (10, 10) gets 116 / 5 = 23 and the cells outside get 38 / 5 or 39 / 5, both 7, so the total is 4
// x 23 + 8 x 7 = 148. Gambling adds 16 to each source, exactly what the watch takes away, so
// together they give the plain figures again.
INSTANTIATE_TEST_SUITE_P(
    Ordinances, Crime,
    ::testing::Values(
        CrimeCase{"Plain", 0, (38 + 39 + 39) / 5, (39 * 3) / 5, 38 / 5, 4 * 23 + 8 * 7},
        CrimeCase{"LegalizedGambling", OrdinanceBit(ORDINANCE_LEGALIZED_GAMBLING), (54 + 55 + 55) / 5, (55 * 3) / 5,
                  54 / 5, 32 + 32 + 32 + 33 + 2 * 10 + 6 * 11},
        // 16 homes add 32 police coverage, which takes 16 from each source.
        CrimeCase{"NeighborhoodWatch", OrdinanceBit(ORDINANCE_NEIGHBORHOOD_WATCH), (22 + 23 + 23) / 5, (23 * 3) / 5,
                  22 / 5, 4 * 13 + 2 * 4 + 6 * 4},
        CrimeCase{"BothCancel", OrdinanceBit(ORDINANCE_NEIGHBORHOOD_WATCH) | OrdinanceBit(ORDINANCE_LEGALIZED_GAMBLING),
                  (38 + 39 + 39) / 5, (39 * 3) / 5, 38 / 5, 4 * 23 + 8 * 7}),
    [](const ::testing::TestParamInfo<CrimeCase>& param) { return std::string(param.param.name); });

// The tables start at the first zone building, so they are indexed by id minus
// TILE_ZONE_BUILDING_FIRST and not by the id itself.
TEST(CityMapTables, DensityOfZoneBuildingsIsTheirLevelUnlessAbandoned)
{
    for (int id = TILE_ZONE_BUILDING_FIRST; id <= TILE_ZONE_BUILDING_LAST; ++id) {
        int i = id - TILE_ZONE_BUILDING_FIRST;
        int expected = g_zoneBuildingKind[i] == ZONE_KIND_ABANDONED ? 0 : g_zoneBuildingLevel[i];
        EXPECT_EQ(g_densityById[i], expected) << "id " << id;
    }
}

} // namespace
