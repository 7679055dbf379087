// The whole game, headless: from the start-up screens to a new city, built
// with the build tool bar (a road, two zones, a coal plant chosen from the
// power popup), saved with File > Save City As under a mixed-case name, then
// the program started again and the city loaded with File > Load City; two
// roads dragged across each other; a city named on the command line.

#include "tests/support/world_fixture.h"

#include "files/city_file.h"
#include "platform/files/paths.h"
#include "simulation/city_state.h"
#include "simulation/world.h"
#include "tests/shell/game_run.h"
#include "tests/support/scenario_maker.h"
#include "tests/support/start_up.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#ifdef TARVALE_GAME_PATH

namespace {

class GameRun : public WorldTest {};

TEST_F(GameRun, ACityBuiltWithTheToolBarIsSavedAndLoadedAfterARestart)
{
    TempFolder home;
    ASSERT_FALSE(home.path().empty());
    const std::string build =
        start_up::NewCityScript() +
        "tap 230 15\nwait 400\ntap 49 15\nwait 400\n"                          // page 1, roads
        "down 30 150\nmove 80 150\nmove 130 150\nmove 180 150\nmove 210 150\nup 210 150\nwait 400\n"
        "tap 141 15\nwait 400\ndown 60 165\nmove 100 200\nup 100 200\nwait 400\n" // dense residential
        "tap 170 15\nwait 400\ndown 140 165\nmove 190 200\nup 190 200\nwait 400\n" // dense commercial
        "tap 10 15\nwait 400\ndown 141 15\nwait 700\n"                          // page 0, hold power
        "tap 170 46\nwait 400\ntap 57 119\nwait 400\ntap 160 180\nwait 400\n" // Power Plant..., coal, place it
        "tap 15 308\nwait 500\nfile \\My Documents\\MyTown.TRV\nanswer 1\ntap 60 257\nwait 800\n" // Save As
        "answer 7\nquit\n";
    const std::string first = RunGame(home.path(), build);
    EXPECT_NE(first.find("Game Saved As: \\My Documents\\MyTown.trv"), std::string::npos) << first;
    const std::filesystem::path folder = std::filesystem::path(home.path()) / "data/tarvale/My Documents";
    ASSERT_TRUE(std::filesystem::exists(folder));
    std::vector<std::string> names;
    for (const auto& e : std::filesystem::directory_iterator(folder))
        names.push_back(e.path().filename().string());
    EXPECT_EQ(names, std::vector<std::string>{"MyTown.trv"});

    const std::string load = start_up::NewCityScript() + "tap 15 308\nwait 500\nanswer 7\nfile \\My Documents\\MyTown.trv\n"
                             "tap 60 196\nwait 1500\nanswer 7\nquit\n";
    const std::string second = RunGame(home.path(), load);
    EXPECT_EQ(second.find("Load City failed."), std::string::npos) << second;
    EXPECT_NE(second.find("MyTown.TRV"), std::string::npos) << second; // the save question names it

    // What the file holds: the road, the zones and the plant, paid for.
    ASSERT_TRUE(LoadCityFile((folder / "MyTown.trv").u16string()));
    EXPECT_EQ(g_cityName, u"MyTown.TRV");
    EXPECT_LT(g_cityFunds, 20000);
    int roads = 0, plant = 0;
    for (int r = 0; r < MAP_SIZE; ++r)
        for (int c = 0; c < MAP_SIZE; ++c) {
            roads += g_buildingLayer[r][c] >= 29 && g_buildingLayer[r][c] <= 43;
            plant += g_buildingLayer[r][c] == 207;
        }
    EXPECT_GT(roads, 5);
    EXPECT_EQ(plant, 16);
}

TEST_F(GameRun, ARoadDraggedAcrossAnotherCrossesItAndRunsOn)
{
    // Two roads dragged with the build tool bar, one down each axis of the
    // map through the other's middle (over flat land of the new city's map),
    // then the city saved.
    TempFolder home;
    ASSERT_FALSE(home.path().empty());
    const std::string script =
        start_up::NewCityScript() + "tap 230 15\nwait 400\ntap 49 15\nwait 400\n" // page 1, roads
        "down 100 180\nmove 120 190\nmove 140 200\nmove 160 210\nmove 180 220\nup 180 220\nwait 400\n"
        "down 180 180\nmove 160 190\nmove 140 200\nmove 120 210\nmove 100 220\nup 100 220\nwait 400\n"
        "tap 15 308\nwait 500\nfile \\My Documents\\Cross.trv\nanswer 1\ntap 60 257\nwait 800\n"
        "answer 7\nquit\n";
    const std::string out = RunGame(home.path(), script);
    const std::filesystem::path file = std::filesystem::path(home.path()) / "data/tarvale/My Documents/Cross.trv";
    ASSERT_TRUE(LoadCityFile(file.u16string())) << out;
    auto road = [](int r, int c) {
        return r >= 0 && c >= 0 && r < MAP_SIZE && c < MAP_SIZE && g_buildingLayer[r][c] >= 29 &&
               g_buildingLayer[r][c] <= 43;
    };
    int crossings = 0;
    for (int r = 0; r < MAP_SIZE; ++r)
        for (int c = 0; c < MAP_SIZE; ++c) {
            if (g_buildingLayer[r][c] != 43)
                continue;
            ++crossings;
            // Each arm runs on well past the crossing.
            for (int k = 1; k <= 8; ++k) {
                EXPECT_TRUE(road(r - k, c) && road(r + k, c) && road(r, c - k) && road(r, c + k))
                    << "crossing at " << r << "," << c << ", step " << k;
            }
        }
    EXPECT_EQ(crossings, 1) << out;
}

TEST_F(GameRun, ACityFileOnTheCommandLineOpensAtOnceWithoutTheStartUpScreens)
{
    TempFolder home;
    ASSERT_FALSE(home.path().empty());
    g_cityName = u"Harbour";
    std::u16string path = (std::filesystem::path(home.path()) / "Harbour.trv").u16string();
    ASSERT_TRUE(SaveCityFile(path));
    // No tap at all: the city runs at once, and the closing question names it.
    const std::string output = RunGame(home.path(), "key ESCAPE\nwait 2000\nanswer 7\nquit\n",
                                       "'" + (std::filesystem::path(home.path()) / "Harbour.trv").string() + "'");
    EXPECT_NE(output.find("Do You Want To Save Your City: \nHarbour"), std::string::npos) << output;
    EXPECT_NE(output.find("the city ran"), std::string::npos) << output;
    EXPECT_EQ(output.find("the city ran 0 days"), std::string::npos) << output;
}

TEST_F(GameRun, LoadScenarioOnTheModeSelectionStartsTheChosenScenario)
{
    TempFolder home;
    ASSERT_FALSE(home.path().empty());
    const std::filesystem::path documents = std::filesystem::path(home.path()) / "data/tarvale/My Documents";
    std::filesystem::create_directories(documents);
    g_cityName = u"Harbor";
    std::u16string path = (documents / "Harbor.trv").u16string();
    ASSERT_TRUE(SaveCityFile(path));
    std::filesystem::rename(documents / "Harbor.trv", documents / "Harbor.scn");
    ASSERT_TRUE(scenario_maker::AppendToCity((documents / "Harbor.scn").string(),
                                             {{"SCEN", 128, scenario_maker::PlainGoals()},
                                              {"TEXT", 128, scenario_maker::Text("A port town.")},
                                              {"TEXT", 129, scenario_maker::Text("Grow the harbor.")}}));
    // Logo, title, the picture, Load Scenario, the listed file, Select
    // Scenario; Q closes the briefing; the scenario runs for two seconds.
    const std::vector<POINT> taps = start_up::NewCityTaps();
    const std::string script = start_up::Tap(taps[0]) + "wait 200\n" + start_up::Tap(taps[1]) + "wait 200\n" +
                               start_up::Tap(taps[2]) + "wait 200\n" +
                               start_up::Tap(start_up::ControlCentre(103, 114)) + "wait 500\n" +
                               start_up::Tap(start_up::ControlCentre(145, 245)) + "wait 300\n" +
                               start_up::Tap(start_up::ControlCentre(145, 1)) + "wait 800\nkey Q\nwait 2000\n"
                               "answer 7\nquit\n";
    const std::string output = RunGame(home.path(), script);
    EXPECT_NE(output.find("Do You Want To Save Your City: \nHarbor"), std::string::npos) << output;
    EXPECT_EQ(output.find("the city ran 0 days"), std::string::npos) << output;
}

} // namespace

#endif
