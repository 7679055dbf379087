// The whole game, headless, started with a city file on its command line
// (`tarvale CITY.trv`) or loading it with File > Load City: either way the
// city opens in the game mode its disaster asks for, so a flood saved while
// it was going on runs on to its end.

#include "tests/support/world_fixture.h"

#include "files/city_file.h"
#include "platform/core/strings.h"
#include "simulation/city_state.h"
#include "simulation/disasters.h"
#include "simulation/new_city.h"
#include "simulation/world.h"
#include "tests/shell/game_run.h"
#include "tests/support/start_up.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#ifdef TARVALE_GAME_PATH

namespace {

class StartCity : public WorldTest {};

int FloodMarks()
{
    int marks = 0;
    for (int r = 0; r < MAP_SIZE; ++r)
        for (int c = 0; c < MAP_SIZE; ++c)
            marks += g_labelLayer[r][c] == LABEL_FLOOD;
    return marks;
}

TEST_F(StartCity, AFileWithAnActiveDisasterRunsItToItsEnd)
{
    TempFolder home;
    ASSERT_FALSE(home.path().empty());
    const std::filesystem::path folder = std::filesystem::path(home.path()) / "data/tarvale/My Documents";
    std::filesystem::create_directories(folder);

    // A flood going on when the city was saved: disaster mode, the disaster
    // active, water marks on the land.
    ApplyNewCitySettings(u"Flooded", 0, 0);
    g_tickCount = 100;
    for (int c = 60; c < 66; ++c)
        MarkTile(60, static_cast<int16_t>(c), LABEL_FLOOD);
    ASSERT_EQ(FloodMarks(), 6);
    g_disasterKind = DISASTER_FLOOD;
    g_disasterActive = 1;
    g_gameMode = GAME_MODE_DISASTER;
    host.SetGameSpeed(3);
    const std::string flooded = (folder / "Flooded.trv").string();
    std::u16string path = Utf8ToUtf16(flooded);
    ASSERT_TRUE(SaveCityFile(path));

    // The game opens the file it is started with, or loads it with File >
    // Load City. Entering disaster mode without police or fire stations
    // shows the National Guard's picture message, and the flood's end brings
    // the paper (Escape closes each); then File > Save City As.
    const struct {
        const char* way;
        std::string open;
        std::string arguments;
    } ways[] = {
        {"command line", "key ESCAPE\n", "'" + flooded + "'"},
        {"Load City",
         start_up::NewCityScript() + "tap 15 308\nwait 500\nanswer 7\nfile \\My Documents\\Flooded.trv\n"
                                     "tap 60 196\nwait 500\nkey ESCAPE\n",
         ""},
    };
    for (const auto& way : ways) {
        std::filesystem::remove(folder / "After.trv");
        const std::string script = way.open + "wait 20000\nkey ESCAPE\nwait 500\n"
                                   "tap 15 308\nwait 500\nfile \\My Documents\\After.trv\nanswer 1\ntap 60 257\n"
                                   "wait 800\nanswer 7\nquit\n";
        const std::string output = RunGame(home.path(), script, way.arguments);
        EXPECT_EQ(output.find("Load City failed."), std::string::npos) << way.way << ": " << output;

        // The flood ran down and ended, and the city ran on after it.
        ASSERT_TRUE(LoadCityFile(Utf8ToUtf16((folder / "After.trv").string()))) << way.way << ": " << output;
        EXPECT_EQ(g_cityName, u"After") << way.way;
        EXPECT_EQ(FloodMarks(), 0) << way.way;
        EXPECT_EQ(g_disasterActive, 0) << way.way;
        EXPECT_EQ(g_gameMode, GAME_MODE_CITY) << way.way;
        EXPECT_GT(g_tickCount, 100) << way.way;
    }
}

} // namespace

#endif
