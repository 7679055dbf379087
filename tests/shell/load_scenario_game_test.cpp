// The scenario chooser in the whole game: File > Load Scenario lists the
// scenario a test made, with its picture and description; the chosen one
// loads and its briefing shows in the text window.

#include "tests/shell/shell_fixture.h"

#include "files/city_file.h"
#include "shell/file_commands_menu.h"
#include "simulation/city_state.h"
#include "simulation/world.h"
#include "tests/support/scenario_maker.h"
#include "windows/load_scenario_dialog.h"

#include <filesystem>

namespace {

namespace sm = scenario_maker;

using LoadScenarioInTheGame = ShellTest;

TEST_F(LoadScenarioInTheGame, TheChosenScenarioShowsItsPictureAndDescriptionThenLoadsWithItsBriefing)
{
    StartGame();
    m_app->m_speed = SPEED_PAUSE;
    // The scenario: the running city saved as "Harbor" with a description,
    // a briefing, a picture of colour bands and goals.
    g_cityName = u"Harbor";
    std::u16string cityPath = u"\\My Documents\\Harbor.trv";
    ASSERT_TRUE(SaveCityFile(cityPath));
    const std::string hostPath = (GetDocumentsFolder() / "Harbor.scn").string();
    std::filesystem::rename(GetDocumentsFolder() / "Harbor.trv", hostPath);
    ASSERT_TRUE(sm::AppendToCity(hostPath, {{"SCEN", 128, sm::PlainGoals()},
                                            {"TEXT", 128, sm::Text("Harbor: a port town on a busy river.")},
                                            {"TEXT", 129, sm::Text("Grow the harbor to a thousand people.")},
                                            {"PICT", 128, sm::Picture(171 - 8)}}));
    g_cityName = u"Elsewhere";

    const POINT item = start_up::ControlCentre(DIALOG_LOAD_SCENARIO, LOAD_SCENARIO_LIST);
    const POINT select = start_up::ControlCentre(DIALOG_LOAD_SCENARIO, IDOK);
    const std::string list = m_folder.path() + "/list.png", briefing = m_folder.path() + "/briefing.png";
    // The menu's taps come first (ChooseMenuItem), then these.
    const std::string script = "wait 700\nscreenshot " + list + "\n" + start_up::Tap(item) + "wait 300\nscreenshot " +
                               m_folder.path() + "/chosen.png\n" + start_up::Tap(select) + "answer 7\nwait 800\n" +
                               "screenshot " + briefing + "\nkey Q\nwait 300\n";
    std::string error;
    ASSERT_TRUE(Script().LoadScript(script, &error)) << error;
    ChooseMenuItem(0, FILE_COMMAND_LOAD_SCENARIO);
    RunFor(2000);

    EXPECT_EQ(m_app->m_startState, START_STATE_RUNNING);
    EXPECT_TRUE(g_scenario.active);
    EXPECT_EQ(g_cityName, u"Harbor");
    EXPECT_EQ(m_app->m_modalDialogRunning, 0);

    // The list's item: the picture's bands 3 pixels in from its corner,
    // the description to its right.
    const RgbImage shown = ReadScreenshot(list);
    RECT listRect = FindDialogTemplate(DIALOG_LOAD_SCENARIO)->controls[2].rect;
    const POINT origin{item.x - (listRect.right - listRect.left) / 2, item.y - (listRect.bottom - listRect.top) / 2};
    std::set<COLORREF> bands;
    for (int y = 4; y < 64; y += 8)
        for (int x = 4; x < 64; x += 8)
            bands.insert(shown.At(origin.x + 3 + x, origin.y + 3 + y));
    EXPECT_GT(bands.size(), 6u);
    int dark = 0;
    for (int y = origin.y + 2; y < origin.y + 40; ++y)
        for (int x = origin.x + 75; x < origin.x + 200; ++x)
            dark += IsDark(shown.At(x, y));
    EXPECT_GT(dark, 50);

    // Chosen: the picture again below the list, its text beside it.
    const RgbImage chosen = ReadScreenshot(m_folder.path() + "/chosen.png");
    std::set<COLORREF> below;
    for (int y = 4; y < 64; y += 8)
        for (int x = 4; x < 64; x += 8)
            below.insert(chosen.At(1 + 5 + x, 21 + 110 + y));
    EXPECT_GT(below.size(), 6u);

    // The briefing on the text window's grey page.
    const RgbImage page = ReadScreenshot(briefing);
    const COLORREF grey = OnScreen(RGB(192, 192, 192));
    int greyRows = 0;
    for (int y = 20; y < 255; ++y)
        greyRows += page.At(3, y) == grey && page.At(236, y) == grey;
    EXPECT_GT(greyRows, 50);
}

} // namespace
