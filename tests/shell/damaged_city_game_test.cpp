// The whole game, headless: a city file damaged the ways a broken or hand-made
// file can be (a negative day count, disaster mode with no disaster left, a
// military aircraft aiming past the thing table) is loaded with File > Load
// City, runs, and is saved again with File > Save City As.

#include "tests/support/world_fixture.h"

#include "files/city_file.h"
#include "platform/core/strings.h"
#include "simulation/city_state.h"
#include "simulation/things.h"
#include "simulation/world.h"
#include "tests/simulation/zones_city.h"
#include "tests/shell/game_run.h"
#include "tests/support/start_up.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#ifdef TARVALE_GAME_PATH

namespace {

class DamagedCity : public WorldTest {};

TEST_F(DamagedCity, LoadsRunsAndSavesAgain)
{
    TempFolder home;
    ASSERT_FALSE(home.path().empty());
    const std::filesystem::path folder = std::filesystem::path(home.path()) / "data/tarvale/My Documents";
    std::filesystem::create_directories(folder);

    ApplyNewCitySettings(u"Broken", 0, 0);
    zones_city::Build(2);
    g_gameMode = GAME_MODE_DISASTER;
    g_disasterActive = 0;
    g_pendingDisaster = 0;
    g_tickCount = -30;
    ThingRecord aircraft = {THING_MILITARY_AIRCRAFT, 2, 1, 60, 60, 4, 8, 8, 70, 70, 0, 150};
    g_thingTable[5] = aircraft;
    g_labelLayer[60][60] = ThingCode(5);
    host.SetGameSpeed(3); // the file asks for a running speed
    std::u16string broken = Utf8ToUtf16((folder / "Broken.trv").string());
    ASSERT_TRUE(SaveCityFile(broken));

    const std::string script = start_up::NewCityScript() + "tap 15 308\nwait 500\nanswer 7\nfile \\My Documents\\Broken.trv\n"
                               "tap 60 196\nwait 30000\n"
                               "tap 15 308\nwait 500\nfile \\My Documents\\After.trv\nanswer 1\ntap 60 257\nwait 800\n"
                               "answer 7\nquit\n";
    const std::string output = RunGame(home.path(), script);
    EXPECT_EQ(output.find("Load City failed."), std::string::npos) << output;
    const size_t ran = output.find("the city ran ");
    ASSERT_NE(ran, std::string::npos) << output;
    EXPECT_GT(std::atoi(output.c_str() + ran + 13), 0) << output;

    // What the game saved: a running city on a valid day, the aircraft aiming
    // at a disaster mark (or flown off).
    ASSERT_TRUE(LoadCityFile(Utf8ToUtf16((folder / "After.trv").string()))) << output;
    EXPECT_EQ(g_gameMode, GAME_MODE_CITY);
    EXPECT_GT(g_tickCount, 0);
    EXPECT_LT(g_tickCount, DAYS_PER_YEAR);
    if (g_thingTable[5].type == THING_MILITARY_AIRCRAFT) {
        EXPECT_GE(g_thingTable[5].extra, LABEL_TOXIC);
    }
}

} // namespace

#endif
