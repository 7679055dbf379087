// New City as the player reaches it: from the File menu and from the
// terrain editor's DONE, the city that starts runs, and its title line
// follows the calendar.

#include "tests/shell/shell_fixture.h"

#include "shell/file_commands_menu.h"
#include "shell/tarvale_doc.h"
#include "shell/terrain_toolbar.h"
#include "simulation/city_state.h"
#include "simulation/world.h"

namespace {

class NewCityGame : public ShellTest {
protected:
    // Runs the game at Falcon for a month and a half and checks that the
    // calendar moved and that the title line names the new month.
    void ExpectTheCityRuns()
    {
        EXPECT_EQ(m_app->m_startState, START_STATE_RUNNING);
        EXPECT_EQ(g_gameMode, GAME_MODE_CITY);
        m_app->m_speed = SPEED_FALCON;
        const int32_t days = g_tickCount;
        RunFor(40 * 200);
        EXPECT_GE(g_tickCount - days, 30);
        ASSERT_NE(g_doc, nullptr);
        const std::u16string expected = FormatTitleLine(g_tickCount, g_startYear, g_cityName, g_cityFunds,
                                                        m_app->m_language, m_app->m_monthShortNames);
        EXPECT_EQ(g_doc->m_titleLine, expected);
        EXPECT_EQ(g_doc->m_titleLine.substr(0, 9), u"Feb 1900 ");
    }
};

TEST_F(NewCityGame, FileNewCityStartsANamedCityThatRuns)
{
    StartGame();
    RunFor(500);
    g_tickCount = 260; // the old city is in its eleventh month
    g_cityName = u"Old Town";
    Script().QueueMessageBoxAnswer(IDNO); // do not save Old Town
    OkTheNewCityDialogAt(GetTickCount() + 1000);
    ChooseMenuItem(0, FILE_COMMAND_NEW_CITY);
    RunFor(1000);
    EXPECT_EQ(g_cityName, u"New City");
    EXPECT_LT(g_tickCount, 25);
    ExpectTheCityRuns();
    EXPECT_NE(g_doc->m_titleLine.find(u"<New City>"), std::u16string::npos);
}

TEST_F(NewCityGame, DoneStartsACityThatRunsOnTheEditedMap)
{
    StartGame();
    RunFor(500);
    Script().QueueMessageBoxAnswer(IDNO);
    ChooseMenuItem(0, FILE_COMMAND_EDIT_NEW_MAP);
    ASSERT_EQ(m_app->m_startState, START_STATE_TERRAIN_EDIT);
    ASSERT_EQ(g_gameMode, GAME_MODE_TERRAIN);
    g_buildingLayer[10][10] = 0;
    g_terrainLayer[10][10] = 50; // water the player drew
    const size_t questions = Script().MessageBoxLog().size();
    OkTheNewCityDialogAt(GetTickCount() + 2000);
    TapBarButton(GetTerrainToolBar(), TERRAIN_BUTTON_DONE);
    RunFor(2000);
    // The edited map is kept, and nothing asks to save it first.
    EXPECT_EQ(g_terrainLayer[10][10], 50);
    for (size_t i = questions; i < Script().MessageBoxLog().size(); ++i)
        EXPECT_EQ(Script().MessageBoxLog()[i].text.find(u"Save"), std::u16string::npos);
    EXPECT_TRUE(g_mainFrame->m_buildBar->IsWindowVisible());
    ExpectTheCityRuns();
}

} // namespace
