/*
 * Checks the monthly water pass by painting small pipe networks straight into the map layers,
 * running UpdateWaterSystem once and reading back the supply, the percentage used, the sewage
 * result and the watered flags. Sea level, rainfall, map rotation and the tile layers are shared
 * globals, so the fixture clears the world first and each test sets its inputs before the pass
 * runs. Parameterised cases cover what a source yields, treatment capacity, tower refilling and
 * the source a network starts from. The remaining tests cover a shortage, a tower with no pump,
 * and a grid across the whole map.
 */
#include "simulation/passes.h"
#include "simulation/power_water.h"
#include "tests/simulation/power_world_fixture.h"

#include <functional>
#include <string>

namespace {

constexpr uint8_t kPiped = TILEFLAG_PIPED;
constexpr uint8_t kWater = TILEFLAG_WATER;
// Salt water carries the plain water bit as well, so a test of TILEFLAG_WATER alone cannot tell it
// from fresh water.
constexpr uint8_t kSalt = TILEFLAG_WATER | TILEFLAG_SALTWATER;

class WaterSystemTest : public ::testing::Test {
protected:
    void SetUp() override { ClearWorldForNetworks(); }
};

void PlacePump(int row, int col, bool powered = true)
{
    // The power flag is painted on directly; no power pass runs here, so a pump works only if its
    // tile already has the flag.
    FillTiles(row, col, 1, 1, TILE_WATER_PUMP, kPiped | (powered ? TILEFLAG_POWERED : 0));
}

// n piped building tiles (id 112), row by row from (row, 0).
void FillWaterUsers(int row, int n)
{
    // Users wrap at the map edge: 130 users from row 1 fill all 128 columns of row 1 and columns
    // 0-1 of row 2.
    for (int i = 0; i < n; ++i)
        FillTiles(row + i / MAP_SIZE, i % MAP_SIZE, 1, 1, 112, kPiped);
}

struct SourceCase {
    const char* name;
    std::function<void()> build;
    uint32_t supply;
};

class WaterSource : public WaterSystemTest, public ::testing::WithParamInterface<SourceCase> {};

TEST_P(WaterSource, SuppliesByWhatLiesAroundIt)
{
    // These give a lone pump 5 x 3 + 20 / 2 = 25. Against that base the cases show 10 more for
    // each fresh water tile around the pump (25 + 3 x 10 = 55), 20 for each salt tile a
    // desalinization tile counts (8 x 20 = 160) and 100 for each full tower tile (25 + 4 x 100 =
    // 425).
    g_seaLevel = 3;
    g_rainfall = 20;
    GetParam().build();

    UpdateWaterSystem();

    EXPECT_EQ(g_waterSupply, GetParam().supply);
    // Nobody draws, so the share used is 0 of any supply and 100 of none.
    EXPECT_EQ(g_waterPercent, GetParam().supply > 0 ? 0u : 100u);
}

INSTANTIATE_TEST_SUITE_P(
    Sources, WaterSource,
    ::testing::Values(
        // 5 x 3 + 20 / 2
        SourceCase{"PumpAwayFromWater", [] { PlacePump(10, 10); }, 25},
        SourceCase{"PumpByThreeFreshWaterTiles",
                   [] {
                       PlacePump(10, 10);
                       FillTiles(9, 11, 3, 1, 0, kWater);
                   },
                   55},
        SourceCase{"PumpBySaltWater",
                   [] {
                       PlacePump(10, 10);
                       FillTiles(9, 11, 3, 1, 0, kSalt);
                   },
                   25},
        SourceCase{"PumpInTheMapCorner",
                   [] {
                       PlacePump(0, 0);
                       FillTiles(0, 1, 2, 1, 0, kWater);
                   },
                   45},
        SourceCase{"UnpoweredPump", [] { PlacePump(10, 10, false); }, 0},
        // Each of the 9 tiles counts the salt tiles of its own 3 x 3: 2 + 3 + 3.
        SourceCase{"DesalinizationBySaltWater",
                   [] {
                       FillTiles(0, 0, 3, 3, TILE_DESALINIZATION, kPiped | TILEFLAG_POWERED);
                       FillTiles(0, 3, 4, 1, 0, kSalt);
                   },
                   160},
        SourceCase{"DesalinizationByFreshWater",
                   [] {
                       FillTiles(0, 0, 3, 3, TILE_DESALINIZATION, kPiped | TILEFLAG_POWERED);
                       FillTiles(0, 3, 4, 1, 0, kWater);
                   },
                   0},
        SourceCase{"UnpoweredDesalinization",
                   [] {
                       FillTiles(0, 0, 3, 3, TILE_DESALINIZATION, kPiped);
                       FillTiles(0, 3, 4, 1, 0, kSalt);
                   },
                   0},
        SourceCase{"PumpWithAFullTower",
                   [] {
                       PlacePump(10, 10);
                       FillTiles(10, 11, 2, 2, TILE_WATER_TOWER, kPiped | TILEFLAG_POWERED | TILEFLAG_WATERED);
                   },
                   425}),
    [](const ::testing::TestParamInfo<SourceCase>& param) { return std::string(param.param.name); });

TEST_F(WaterSystemTest, LeavesTheFarthestBuildingsDryWhenUsersExceedTheSupply)
{
    g_seaLevel = 5; // 25 units
    PlacePump(0, 0);
    FillTiles(0, 1, 1, 100, 112, kPiped);
    // This pipe touches the pump and must end up watered, yet it uses no unit: all 25 still reach
    // the buildings in columns 1-25.
    FillTiles(1, 0, 1, 1, TILE_CLEAR, kPiped); // a pipe under clear land
    FillTiles(0, 101, 1, 20, TILE_CLEAR, kPiped);

    UpdateWaterSystem();

    EXPECT_EQ(g_waterSupply, 25u);
    // 100 users on 25 units would be 400 percent; the figure stops at 100.
    EXPECT_EQ(g_waterPercent, 100u);
    EXPECT_TRUE(TestTileFlags(1, 0, TILEFLAG_WATERED));
    EXPECT_TRUE(TestTileFlags(0, 25, TILEFLAG_WATERED));
    EXPECT_FALSE(TestTileFlags(0, 26, TILEFLAG_WATERED));
    EXPECT_FALSE(TestTileFlags(0, 110, TILEFLAG_WATERED));
    // The id argument keeps the watered pipe at (1, 0) out of the count, because its tile is clear
    // land.
    EXPECT_EQ(CountTiles(TILEFLAG_WATERED, TILE_ZONE_BUILDING_FIRST), 1 + 25); // the pump and 25 users
}

// Four treatment tiles make one plant and a part of a plant adds nothing: 6 tiles still cover 2000
// users, so 4000 are too many. With no plant, even one user leaves the sewage untreated.
struct TreatmentCase {
    int treatmentTiles;
    int users;
    int16_t treated;
};

class SewageTreatment : public WaterSystemTest, public ::testing::WithParamInterface<TreatmentCase> {};

TEST_P(SewageTreatment, CoversTwoThousandUsersPerPlant)
{
    const TreatmentCase& test = GetParam();
    g_seaLevel = 31;
    g_rainfall = 60; // 185 units a pump
    // Rounds up past the demand so that every user is served: 2000 users get 2000 / 185 + 1 = 11
    // pumps, or 2035 units. A shortage would mix a second effect into the treatment result.
    int pumps = test.users / 185 + 1;
    for (int c = 0; c < pumps; ++c)
        PlacePump(0, c);
    FillWaterUsers(1, test.users);
    // Two rows hold the tiles, so treatmentTiles must be even. The plants get no pipe and no power
    // flag and must count all the same. Row 120 lies clear of the users, as 8000 of them end in
    // row 63.
    FillTiles(120, 0, 2, test.treatmentTiles / 2, TILE_WATER_TREATMENT, 0);
    // Starts from the opposite of the expected value, so a pass that never writes the result
    // fails.
    g_sewageTreated = 1 - test.treated;

    UpdateWaterSystem();

    EXPECT_EQ(g_sewageTreated, test.treated);
    EXPECT_EQ(g_waterPercent, static_cast<uint32_t>(test.users) * 100u / (pumps * 185u));
}

INSTANTIATE_TEST_SUITE_P(Capacity, SewageTreatment,
                         ::testing::Values(TreatmentCase{0, 0, 1}, TreatmentCase{0, 1, 0},
                                           TreatmentCase{4, 2000, 1}, TreatmentCase{4, 2001, 0},
                                           TreatmentCase{4, 8000, 0}, TreatmentCase{16, 8000, 1},
                                           TreatmentCase{6, 4000, 0}));

struct TowerCase {
    const char* name;
    bool full;         // the tower starts full
    bool powered;      // the tower has power
    int16_t seaLevel;  // the pump gives 5 x sea level
    int users;
    int fullTiles;     // tower tiles full after the pass
    uint32_t supply;
};

class TowerRefill : public WaterSystemTest, public ::testing::WithParamInterface<TowerCase> {};

// A full tower tile first adds 100 to the supply, then the tower is refilled from what the users
// leave. The cases fit one tile for each 100 left, with a remainder of 50 or more filling another:
// 50 fills one, 49 none, and 425 - 100 = 325 fills three. An unpowered tower gives up its water
// but is not refilled.
TEST_P(TowerRefill, FillsTowerTilesFromTheSurplus)
{
    const TowerCase& test = GetParam();
    g_seaLevel = test.seaLevel;
    PlacePump(0, 0);
    FillTiles(0, 1, 2, 2, TILE_WATER_TOWER,
              kPiped | (test.powered ? TILEFLAG_POWERED : 0) | (test.full ? TILEFLAG_WATERED : 0));
    // Row 2 lies directly under the tower's lower row, which joins the users to the network.
    FillWaterUsers(2, test.users);

    UpdateWaterSystem();

    int full = 0;
    for (int r = 0; r < 2; ++r)
        for (int c = 1; c < 3; ++c)
            full += TestTileFlags(static_cast<int16_t>(r), static_cast<int16_t>(c), TILEFLAG_WATERED) ? 1 : 0;
    EXPECT_EQ(full, test.fullTiles);
    EXPECT_EQ(g_waterSupply, test.supply);
}

INSTANTIATE_TEST_SUITE_P(
    Towers, TowerRefill,
    ::testing::Values(TowerCase{"SurplusOf25FillsNothing", false, true, 5, 0, 0, 25},
                      TowerCase{"SurplusOf50FillsOneTile", false, true, 10, 0, 1, 50},
                      TowerCase{"SurplusOf49FillsNothing", false, true, 15, 26, 0, 75},
                      TowerCase{"SurplusOf50AfterUsersFillsOneTile", false, true, 15, 25, 1, 75},
                      TowerCase{"FullTowerSuppliesAndRefills", true, true, 5, 0, 4, 425},
                      TowerCase{"FullTowerRefillsWhatIsLeft", true, true, 5, 100, 3, 425},
                      TowerCase{"UnpoweredTowerStaysEmpty", true, false, 5, 0, 0, 425},
                      TowerCase{"FullTowerBehindADryPump", true, true, 0, 100, 3, 400}),
    [](const ::testing::TestParamInfo<TowerCase>& param) { return std::string(param.param.name); });

TEST_F(WaterSystemTest, TowerWithoutAPumpKeepsItsWater)
{
    // No pump means no network to start from: the tower keeps its four tiles of water and adds
    // nothing to the supply, while the stale flag on the building at (5, 5) must go.
    FillTiles(0, 1, 2, 2, TILE_WATER_TOWER, kPiped | TILEFLAG_POWERED | TILEFLAG_WATERED);
    FillTiles(5, 5, 1, 1, 112, kPiped | TILEFLAG_WATERED);

    UpdateWaterSystem();

    EXPECT_EQ(CountTiles(TILEFLAG_WATERED), 4);
    EXPECT_EQ(g_waterSupply, 0u);
    EXPECT_EQ(g_waterPercent, 100u);
}

struct ScanCase {
    bool firstPumpAtLeft; // pump A at (10, 0) and B at (20, 127), or A at (10, 127) and B at (20, 0)
    int16_t rotation;
    bool leftEndWatered; // which end of the row of users gets the water
};

// The cases fix the order of sources for each rotation: 0 takes the lowest column first, 1 the
// lowest row, 2 the highest column and 3 the highest row. Both pumps share one network, so its 20
// units spread from the first source alone.
class WaterScanOrder : public WaterSystemTest, public ::testing::WithParamInterface<ScanCase> {};

TEST_P(WaterScanOrder, StartsFromTheSourceAtTheScreensTopCorner)
{
    const ScanCase& test = GetParam();
    g_seaLevel = 2; // two pumps of 10 units for 126 users
    int aCol = test.firstPumpAtLeft ? 0 : 127, bCol = 127 - aCol;
    FillTiles(10, 1, 1, 126, 112, kPiped);
    PlacePump(10, aCol);
    // A pipe down rows 10-19 joins pump B to the row of users. It lies under clear land and so
    // takes no water from them.
    FillTiles(10, bCol, 10, 1, TILE_CLEAR, kPiped);
    PlacePump(20, bCol);
    g_mapRotation = test.rotation;

    UpdateWaterSystem();

    EXPECT_EQ(g_waterSupply, 20u);
    EXPECT_EQ(TestTileFlags(10, 1, TILEFLAG_WATERED) != 0, test.leftEndWatered);
    EXPECT_EQ(TestTileFlags(10, 126, TILEFLAG_WATERED) != 0, !test.leftEndWatered);
    EXPECT_EQ(CountTiles(TILEFLAG_WATERED, 112) - 2, 20); // less the two pumps
}

INSTANTIATE_TEST_SUITE_P(Rotations, WaterScanOrder,
                         ::testing::Values(ScanCase{true, 0, true}, ScanCase{true, 1, true},
                                           ScanCase{true, 2, false}, ScanCase{true, 3, false},
                                           ScanCase{false, 0, true}, ScanCase{false, 1, false},
                                           ScanCase{false, 2, false}, ScanCase{false, 3, true}));

TEST_F(WaterSystemTest, WatersEveryBuildingOfAMapWidePipeGrid)
{
    // Pipes along every even row and column, a building on each crossing,
    // stale marks everywhere, and 23 pumps along the top edge.
    for (int r = 0; r < MAP_SIZE; ++r)
        for (int c = 0; c < MAP_SIZE; ++c) {
            // Tiles with odd row and column get no pipe but are marked too, so the count of 0 at
            // the end needs the marks cleared away from the network as well.
            g_tileFlagLayer[r][c] |= TILEFLAG_MARK;
            if (r % 2 == 0 && c % 2 == 0)
                FillTiles(r, c, 1, 1, 112, kPiped);
            else if (r % 2 == 0 || c % 2 == 0)
                FillTiles(r, c, 1, 1, TILE_CLEAR, kPiped);
        }
    g_seaLevel = 31;
    g_rainfall = 60;
    // The pumps replace 23 of the 4096 buildings on the crossings. That leaves 4073 users for 23 x
    // 185 = 4255 units, or 95 percent, so nothing may stay dry.
    for (int k = 0; k < 23; ++k)
        PlacePump(0, 2 * k);

    UpdateWaterSystem();

    EXPECT_EQ(g_waterSupply, 23u * 185u);
    EXPECT_EQ(CountTiles(TILEFLAG_WATERED, TILE_ZONE_BUILDING_FIRST), 64 * 64);
    EXPECT_EQ(g_waterPercent, (64u * 64u - 23u) * 100u / (23u * 185u));
    EXPECT_EQ(CountTiles(TILEFLAG_MARK), 0);
}

} // namespace
