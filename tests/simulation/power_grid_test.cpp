/*
 * Lays out small cities as building ids and tile flags, runs the power pass over them, and checks
 * which tiles it lights and the produced and percent figures it sets. World and figures are
 * globals, cleared before each test. A second, plainer power pass floods each grid twice, once to
 * measure output and users while marking tiles, once to hand out power while clearing the marks.
 * Random small grids go through both passes, the reference first, with its results copied before
 * the real pass overwrites them.
 */
#include "simulation/passes.h"
#include "simulation/ordinances.h"
#include "simulation/power_water.h"
#include "simulation/random.h"
#include "tests/simulation/power_world_fixture.h"

#include <vector>

namespace {

constexpr uint8_t kConducts = TILEFLAG_CONDUCTS;
constexpr int32_t kEnergyConservation = OrdinanceBit(ORDINANCE_ENERGY_CONSERVATION);

class PowerGridTest : public ::testing::Test {
protected:
    void SetUp() override { ClearWorldForNetworks(); }
};

// n building tiles (id 112) that conduct, row by row from (row, 0).
void FillBuildings(int row, int n)
{
    // A run wraps at the map's right edge: FillBuildings(4, 800) fills six whole rows of 128 and
    // 32 tiles of the seventh. The caller must choose row and n so that the last tile is still on
    // the map.
    for (int i = 0; i < n; ++i)
        FillTiles(row + i / MAP_SIZE, i % MAP_SIZE, 1, 1, 112, kConducts);
}

struct CoalCase {
    bool energyConservation;
    int poweredBuildingTiles; // plant tiles included
};

class CoalPlantAgainst800Users : public PowerGridTest, public ::testing::WithParamInterface<CoalCase> {};

// The plant's 16 tiles draw on its output like buildings, so 704 units leave 688 for the 800
// users. Energy conservation stretches what is handed out by a twelfth, 704 / 12 = 58 in whole
// numbers, which lights 762 tiles, while the reported output stays at 704.
TEST_P(CoalPlantAgainst800Users, PowersTheNearestTilesUntilTheOutputRunsOut)
{
    const CoalCase& test = GetParam();
    FillTiles(0, 0, 4, 4, TILE_COAL_POWER, kConducts);
    FillBuildings(4, 800); // rows 4-9 and 32 tiles of row 10
    if (test.energyConservation)
        g_ordinanceFlags = kEnergyConservation;

    UpdatePowerGrid();

    EXPECT_EQ(g_powerProduced, 704u);
    EXPECT_EQ(g_powerPercent, 100u);
    EXPECT_EQ(CountTiles(TILEFLAG_POWERED, TILE_ZONE_BUILDING_FIRST), test.poweredBuildingTiles);
    EXPECT_TRUE(TestTileFlags(4, 0, TILEFLAG_POWERED));      // next to the plant
    EXPECT_FALSE(TestTileFlags(9, 127, TILEFLAG_POWERED));   // the farthest tile
}

INSTANTIATE_TEST_SUITE_P(Ordinance, CoalPlantAgainst800Users,
                         ::testing::Values(CoalCase{false, 704}, CoalCase{true, 762}));

TEST_F(PowerGridTest, LeavesEverythingDarkWithoutAPlant)
{
    FillBuildings(0, 300);
    // Stale powered flags go on conducting lines here and on buildings in the next line, where
    // FillTiles ORs them in beside the conducting flag. The pass must wipe both although no plant
    // starts a flood.
    FillTiles(5, 0, 1, 128, TILE_POWERLINE_BASE, kConducts | TILEFLAG_POWERED);
    FillTiles(0, 0, 2, 128, 112, TILEFLAG_POWERED);
    g_powerPercent = 40;
    g_powerProduced = 99;

    UpdatePowerGrid();

    // With nothing produced the share is defined as 100, not 0; the 40 set above proves that the
    // pass writes it.
    EXPECT_EQ(g_powerPercent, 100u);
    EXPECT_EQ(g_powerProduced, 0u);
    EXPECT_EQ(CountTiles(TILEFLAG_POWERED), 0);
}

TEST_F(PowerGridTest, LinesAndRoadsArePoweredWithoutDrawing)
{
    // Gas plant (176 units) at the top left, a line down column 0 with a
    // stretch of conducting road, and 254 buildings at the far end.
    FillTiles(0, 0, 4, 4, TILE_GAS_POWER, kConducts);
    // The line runs down to row 127. The road laid next replaces ten of its tiles, and the
    // buildings touch it only in rows 126 and 127, so power must cross the road to reach them.
    FillTiles(4, 0, 124, 1, TILE_POWERLINE_BASE, kConducts);
    FillTiles(60, 0, 10, 1, TILE_ROAD_BASE, kConducts);
    FillTiles(126, 1, 2, 127, 112, kConducts);

    UpdatePowerGrid();

    int poweredNetwork = 0;
    for (int r = 4; r < MAP_SIZE; ++r)
        poweredNetwork += TestTileFlags(static_cast<int16_t>(r), 0, TILEFLAG_POWERED) ? 1 : 0;
    EXPECT_EQ(poweredNetwork, 124);
    // 176 units: 16 for the plant's own tiles, 160 for the buildings.
    EXPECT_EQ(CountTiles(TILEFLAG_POWERED, TILE_ZONE_BUILDING_FIRST), 176);
}

struct PlantCase {
    const char* name;
    uint8_t id;
    int side;
    int altitude;
    uint8_t windSpeed;
    uint8_t rainfall;
    int rand;
    uint32_t produced;
};

class PlantOutput : public PowerGridTest, public ::testing::WithParamInterface<PlantCase> {};

TEST_P(PlantOutput, CountsEveryTileOfThePlant)
{
    const PlantCase& test = GetParam();
    FillTiles(10, 10, test.side, test.side, test.id, kConducts);
    for (int r = 10; r < 10 + test.side; ++r)
        for (int c = 10; c < 10 + test.side; ++c)
            SetTileAltitude(static_cast<int16_t>(r), static_cast<int16_t>(c), test.altitude);
    g_windSpeed = test.windSpeed;
    g_rainfall = test.rainfall;
    ScopedCrtRand rand(test.rand);

    UpdatePowerGrid();

    EXPECT_EQ(g_powerProduced, test.produced);
    // Each plant tile takes one unit of what the plant makes.
    EXPECT_EQ(CountTiles(TILEFLAG_POWERED), std::min<int>(test.side * test.side, test.produced));
}

// A 4 x 4 plant's output is the sum over its 16 tiles: gas 16 x 11 = 176, coal 16 x 44 = 704. The
// wind cases round down: (10 + 3) / 2 = 6 and (30 + 31) / 2 = 30. The flood case comes to 16 x 5 =
// 80, so the random part adds nothing there.
INSTANTIATE_TEST_SUITE_P(
    Plants, PlantOutput,
    ::testing::Values(PlantCase{"Hydro", TILE_HYDRO_1, 1, 2, 0, 0, 0, 40},
                      PlantCase{"HydroSecond", TILE_HYDRO_2, 1, 2, 0, 0, 0, 40},
                      PlantCase{"WindOnTheFlat", TILE_WIND_POWER, 1, 0, 0, 0, 5, 0},
                      // (10 + 7 mod 4) / 2
                      PlantCase{"WindAtAltitude10", TILE_WIND_POWER, 1, 10, 24, 0, 7, 6},
                      // (30 + 31 mod 32) / 2
                      PlantCase{"WindAtAltitude30InAGale", TILE_WIND_POWER, 1, 30, 255, 0, 31, 30},
                      PlantCase{"Gas", TILE_GAS_POWER, 4, 2, 0, 0, 0, 176},
                      PlantCase{"Oil", TILE_OIL_POWER, 4, 2, 0, 0, 0, 768},
                      PlantCase{"Nuclear", TILE_NUCLEAR_POWER, 4, 2, 0, 0, 0, 1776},
                      // 16 x (13 mod 6 + 5)
                      PlantCase{"SolarInRain", TILE_SOLAR_POWER, 4, 2, 0, 40, 13, 96},
                      // 16 x (9 mod 10 + 5)
                      PlantCase{"SolarInSun", TILE_SOLAR_POWER, 4, 2, 0, 0, 9, 224},
                      // rainfall beyond the weather's range, as a file may hold it
                      PlantCase{"SolarInAFlood", TILE_SOLAR_POWER, 4, 2, 0, 95, 9, 80},
                      PlantCase{"Microwave", TILE_MICROWAVE_POWER, 4, 2, 0, 0, 0, 5680},
                      PlantCase{"Fusion", TILE_FUSION_POWER, 4, 2, 0, 0, 0, 8880},
                      PlantCase{"Coal", TILE_COAL_POWER, 4, 2, 0, 0, 0, 704}),
    [](const ::testing::TestParamInfo<PlantCase>& param) { return std::string(param.param.name); });

struct PercentCase {
    int users;
    bool energyConservation;
    uint32_t percent;
};

class PowerPercent : public PowerGridTest, public ::testing::WithParamInterface<PercentCase> {};

// Users are the buildings without the plant's own tiles: no buildings give 0 percent, and 100 give
// 100 * 100 / 704 = 14, rounded down.
TEST_P(PowerPercent, IsTheShareOfTheOutputTaken)
{
    const PercentCase& test = GetParam();
    FillTiles(0, 0, 4, 4, TILE_COAL_POWER, kConducts);
    FillBuildings(4, test.users);
    if (test.energyConservation)
        g_ordinanceFlags = kEnergyConservation;

    UpdatePowerGrid();

    EXPECT_EQ(g_powerPercent, test.percent);
}

// The share is of the plain output, so 352 of 704 is 50 percent with or without the ordinance.
// With 2000 users the ordinance serves 762, which would be 108 percent, and the figure is held at
// 100.
INSTANTIATE_TEST_SUITE_P(Users, PowerPercent,
                         ::testing::Values(PercentCase{0, false, 0}, PercentCase{100, false, 14},
                                           PercentCase{352, false, 50}, PercentCase{352, true, 50},
                                           PercentCase{2000, false, 100}, PercentCase{2000, true, 100}));

TEST_F(PowerGridTest, EachGridServesItsOwnUsers)
{
    // Two coal plants on separate grids: 100 users on one, 800 on the other.
    FillTiles(0, 0, 4, 4, TILE_COAL_POWER, kConducts);
    FillBuildings(4, 100);
    FillTiles(60, 0, 4, 4, TILE_COAL_POWER, kConducts);
    FillBuildings(64, 800);

    UpdatePowerGrid();

    EXPECT_EQ(g_powerProduced, 1408u);
    // Served users of both grids are added before dividing: 804 * 100 / 1408 = 57. The second
    // grid's unmet demand cannot draw on what the first leaves over.
    EXPECT_EQ(g_powerPercent, (100u + 704u) * 100u / 1408u);
    EXPECT_EQ(CountTiles(TILEFLAG_POWERED, TILE_ZONE_BUILDING_FIRST), 100 + 704 + 16);
}

// A second measurement would report 2816 units. The far plant is still dark after the first flood,
// so a missing powered flag does not prove that its grid is unmeasured; the reference pass keeps a
// table of measured plants for this.
TEST_F(PowerGridTest, MeasuresAGridWithTwoPlantsOnce)
{
    // Two coal plants (1,408 units together) at opposite ends of one grid of
    // 2,176 building tiles: the hand-out runs dry before it reaches the far
    // plant, which must not measure the same grid again.
    FillTiles(0, 0, 4, 4, TILE_COAL_POWER, kConducts);
    FillBuildings(4, 2176); // rows 4-20
    FillTiles(21, 127, 103, 1, TILE_POWERLINE_BASE, kConducts);
    FillTiles(124, 124, 4, 4, TILE_COAL_POWER, kConducts);

    UpdatePowerGrid();

    EXPECT_EQ(g_powerProduced, 1408u);
    EXPECT_EQ(g_powerPercent, 100u);
    EXPECT_EQ(CountTiles(TILEFLAG_POWERED, TILE_ZONE_BUILDING_FIRST), 1408);
    EXPECT_FALSE(TestTileFlags(20, 127, TILEFLAG_POWERED)); // the last building
    EXPECT_FALSE(TestTileFlags(124, 124, TILEFLAG_POWERED)); // the far plant
}

TEST_F(PowerGridTest, PowersAMapWideGridOfLinesEverywhere)
{
    // Lines along every even row and column, the land between them empty, one
    // plant in the middle: the fill's front grows as wide as the map, with
    // every empty tile beside it reached from several sides. A queue that
    // dropped entries would leave dark patches here.
    for (int r = 0; r < MAP_SIZE; ++r)
        for (int c = 0; c < MAP_SIZE; ++c)
            if (r % 2 == 0 || c % 2 == 0)
                FillTiles(r, c, 1, 1, TILE_POWERLINE_BASE, kConducts);
    FillTiles(62, 62, 4, 4, TILE_COAL_POWER, kConducts);
    // Counted after the plant is laid, because it fills four of the empty tiles: 12,288 line tiles
    // plus 4 make 12,292.
    int conducting = CountTiles(kConducts);

    UpdatePowerGrid();

    EXPECT_EQ(CountTiles(TILEFLAG_POWERED), conducting);
    EXPECT_EQ(CountTiles(TILEFLAG_MARK), 0);
}

TEST_F(PowerGridTest, PowersAMapFullOfBuildingsWhenTheOutputSuffices)
{
    FillTiles(0, 0, MAP_SIZE, MAP_SIZE, 112, kConducts);
    // The corner plants replace 64 buildings, leaving 16,320 users for 35,520 units, a share of 45
    // percent after rounding down.
    for (int corner : {0, MAP_SIZE - 4})
        for (int other : {0, MAP_SIZE - 4})
            FillTiles(corner, other, 4, 4, TILE_FUSION_POWER, kConducts);

    UpdatePowerGrid();

    EXPECT_EQ(CountTiles(TILEFLAG_POWERED), MAP_SIZE * MAP_SIZE);
    EXPECT_EQ(g_powerProduced, 4u * 8880u);
    EXPECT_EQ(g_powerPercent, (MAP_SIZE * MAP_SIZE - 64u) * 100u / (4u * 8880u));
}

TEST_F(PowerGridTest, IgnoresMarksLeftByAnotherWalk)
{
    FillTiles(0, 0, 4, 4, TILE_COAL_POWER, kConducts);
    FillBuildings(4, 300);
    // With a mark on every tile, a flood that reads marks as visited would stop at its first tile,
    // so the pass has to clear them first.
    for (int r = 0; r < MAP_SIZE; ++r)
        for (int c = 0; c < MAP_SIZE; ++c)
            g_tileFlagLayer[r][c] |= TILEFLAG_MARK;

    UpdatePowerGrid();

    EXPECT_EQ(CountTiles(TILEFLAG_POWERED), 316);
    EXPECT_EQ(CountTiles(TILEFLAG_MARK), 0);
}

// The power pass as a queue that keeps every push would run it, on the
// coordinate ring; on grids whose front stays well inside the ring it must
// power the same tiles.
uint32_t g_referenceServed;
int g_referenceLargestQueue;
bool g_referenceMeasured[MAP_SIZE][MAP_SIZE]; // plants whose grid was measured

// Pushes the on-map neighbours whose mark state equals wantMarked, so one helper serves both
// floods: false finds tiles not yet measured, true finds tiles not yet handed power. The order
// left, up, right, down settles which of several equally near tiles is served first, and so which
// go dark.
void PushUnmarkedNeighbours(const CoordEntry& at, bool wantMarked)
{
    const int steps[4][2] = {{0, -1}, {-1, 0}, {0, 1}, {1, 0}};
    for (const auto& step : steps) {
        int r = at.row + step[0], c = at.col + step[1];
        if (OnMap(r, c) && ((g_tileFlagLayer[r][c] & TILEFLAG_MARK) != 0) == wantMarked)
            PushCoord(static_cast<int16_t>(r), static_cast<int16_t>(c));
    }
    g_referenceLargestQueue = std::max(g_referenceLargestQueue, CoordQueueCount());
}

// Walks the grid around (row, col) breadth first, twice. Marks carry the state between the walks:
// the first sets them and the second clears them, so the grid ends with none.
void ReferenceFloodPowerFrom(int16_t row, int16_t col)
{
    int32_t output = 0, users = 0;
    CoordEntry at;
    ResetCoordQueue(row, col);
    while (CoordQueueCount() > 0) {
        PopCoordFront(&at);
        uint8_t& flags = g_tileFlagLayer[at.row][at.col];
        // Several neighbours can queue a tile before it is popped, so this test keeps it from
        // being counted twice. Tiles that do not conduct are queued too and dropped here.
        if ((flags & TILEFLAG_MARK) || !(flags & TILEFLAG_CONDUCTS))
            continue;
        int id = g_buildingLayer[at.row][at.col];
        // Plants are tested first, so their tiles add output without counting as users, although
        // those with an id of 112 or more still take a unit in the second walk.
        if (IsPowerPlant(id)) {
            output += PlantTileOutput(at.row, at.col, id);
            g_referenceMeasured[at.row][at.col] = true;
        } else if (id >= 112)
            ++users;
        flags |= TILEFLAG_MARK;
        PushUnmarkedNeighbours(at, false);
    }
    // Added before the ordinance raises output, so that the share is of plain production: a lone
    // hydro tile reports 40 but hands out 40 + 40 / 12 = 43.
    g_powerProduced += static_cast<uint32_t>(output);
    if (g_ordinanceFlags & kEnergyConservation)
        output += output / 12;
    g_referenceServed += static_cast<uint32_t>(std::min(users, output));
    ResetCoordQueue(row, col);
    while (CoordQueueCount() > 0) {
        PopCoordFront(&at);
        uint8_t& flags = g_tileFlagLayer[at.row][at.col];
        if (!(flags & TILEFLAG_MARK))
            continue;
        // Lines light up at no cost, but only while a unit is left. Once output reaches 0 the walk
        // goes on just to clear the marks.
        if (output > 0) {
            flags |= TILEFLAG_POWERED;
            if (g_buildingLayer[at.row][at.col] >= 112)
                --output;
        }
        flags &= static_cast<uint8_t>(~TILEFLAG_MARK);
        PushUnmarkedNeighbours(at, true);
    }
}

void ReferenceUpdatePowerGrid()
{
    for (int r = 0; r < MAP_SIZE; ++r)
        for (int c = 0; c < MAP_SIZE; ++c)
            g_tileFlagLayer[r][c] &= static_cast<uint8_t>(~(TILEFLAG_POWERED | TILEFLAG_MARK));
    g_referenceServed = 0;
    g_powerProduced = 0;
    std::memset(g_referenceMeasured, 0, sizeof g_referenceMeasured);
    // Scan order decides where a grid's flood begins. The measured test matters for a plant that
    // the hand-out of its own grid never reached.
    for (int r = 0; r < MAP_SIZE; ++r)
        for (int c = 0; c < MAP_SIZE; ++c)
            if (IsPowerPlant(g_buildingLayer[r][c]) && !(g_tileFlagLayer[r][c] & TILEFLAG_POWERED) &&
                !g_referenceMeasured[r][c])
                ReferenceFloodPowerFrom(static_cast<int16_t>(r), static_cast<int16_t>(c));
    g_powerPercent = g_powerProduced > 0 ? std::min(100u, g_referenceServed * 100 / g_powerProduced) : 100;
}

TEST_F(PowerGridTest, PowersTheTilesTheRingOrderWouldOnSmallGrids)
{
    for (int32_t seed = 1; seed <= 40; ++seed) {
        ClearWorldForNetworks();
        SetLcgSeed(seed);
        // A 24 x 24 patch of lines, buildings, gaps and a few hydro plants.
        int top = 30 + LcgRandom(60), left = 30 + LcgRandom(60);
        for (int r = top; r < top + 24; ++r)
            for (int c = left; c < left + 24; ++c) {
                // Of the 64 possible draws 18 leave a gap, 12 a line, 33 a building and 1 a hydro
                // plant, or about nine plants in 576 tiles.
                int draw = LcgRandom(64);
                if (draw < 18)
                    continue;
                uint8_t id = draw < 30 ? TILE_POWERLINE_BASE : draw < 63 ? 112 : TILE_HYDRO_1;
                FillTiles(r, c, 1, 1, id, kConducts);
            }
        g_ordinanceFlags = (seed & 1) ? kEnergyConservation : 0;

        g_referenceLargestQueue = 0;
        ReferenceUpdatePowerGrid();
        // A full ring drops its oldest entry, and the reference would then no longer keep every
        // push. The comparison means something only below that length.
        ASSERT_LT(g_referenceLargestQueue, COORD_QUEUE_SIZE - 1) << "seed " << seed;
        std::vector<uint8_t> expected;
        for (int r = 0; r < MAP_SIZE; ++r)
            expected.insert(expected.end(), g_tileFlagLayer[r], g_tileFlagLayer[r] + MAP_SIZE);
        uint32_t expectedProduced = g_powerProduced, expectedPercent = g_powerPercent;

        // The layer still carries the reference's powered flags, which the pass must clear before
        // it starts.
        UpdatePowerGrid();

        EXPECT_EQ(g_powerProduced, expectedProduced) << "seed " << seed;
        EXPECT_EQ(g_powerPercent, expectedPercent) << "seed " << seed;
        for (int r = 0; r < MAP_SIZE; ++r)
            for (int c = 0; c < MAP_SIZE; ++c)
                ASSERT_EQ(g_tileFlagLayer[r][c], expected[r * MAP_SIZE + c])
                    << "seed " << seed << " tile " << r << ", " << c;
    }
}

} // namespace
