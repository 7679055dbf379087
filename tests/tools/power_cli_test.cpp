// tarvale-cli runs the power pass of a city file: one grid with a plant at
// each end is measured once.
#include "files/city_file.h"
#include "platform/core/strings.h"
#include "simulation/city_state.h"
#include "simulation/reset.h"
#include "simulation/world.h"
#include "tests/support/temp_folder.h"
#include "tests/tools/cli_runner.h"

#include <gtest/gtest.h>

#include <string>

namespace {

void Fill(int row, int col, int rows, int cols, uint8_t id)
{
    for (int r = row; r < row + rows; ++r)
        for (int c = col; c < col + cols; ++c) {
            SetTileBuilding(static_cast<int16_t>(r), static_cast<int16_t>(c), id);
            SetTileFlags(static_cast<int16_t>(r), static_cast<int16_t>(c), TILEFLAG_CONDUCTS);
        }
}

TEST(PowerCli, AGridWithAPlantAtEachEndIsCountedOnce)
{
    TempFolder folder;
    ASSERT_FALSE(folder.path().empty());
    ASSERT_TRUE(WorldAllocated() || AllocateWorld());
    g_keepEditedMap = 0;
    ResetWorld();
    // Two coal plants (704 units each) and 2,176 building tiles between
    // them: the hand-out from the first plant runs dry before the second.
    Fill(0, 0, 4, 4, TILE_COAL_POWER);
    Fill(4, 0, 17, 128, TILE_ZONE_BUILDING_FIRST);
    Fill(21, 127, 103, 1, TILE_POWERLINE_BASE);
    Fill(124, 124, 4, 4, TILE_COAL_POWER);
    g_gameMode = GAME_MODE_CITY;
    std::u16string grid = Utf8ToUtf16(folder.path() + "/grid.trv");
    ASSERT_TRUE(SaveCityFile(grid));

    CliResult ran = RunCli("run --days 1 --in " + folder.path() + "/grid.trv --out " + folder.path() + "/ran.trv");
    ASSERT_EQ(ran.status, 0) << ran.out;
    EXPECT_NE(ran.out.find("\"powerPercent\":100"), std::string::npos) << ran.out;

    ASSERT_TRUE(LoadCityFile(Utf8ToUtf16(folder.path() + "/ran.trv")));
    int powered = 0;
    for (int r = 0; r < MAP_SIZE; ++r)
        for (int c = 0; c < MAP_SIZE; ++c)
            powered += g_buildingLayer[r][c] >= TILE_ZONE_BUILDING_FIRST && TestTileFlags(r, c, TILEFLAG_POWERED);
    EXPECT_EQ(powered, 1408) << "1,408 units: the first plant's 16 tiles and 1,392 buildings";
    EXPECT_FALSE(TestTileFlags(124, 124, TILEFLAG_POWERED)) << "the far plant stays dark";
}

} // namespace
