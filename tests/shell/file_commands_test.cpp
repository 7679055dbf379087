/*
 * Runs the save, load, exit and new-map commands of one CFileCommands object with no player
 * present. Answers to file dialogs and message boxes have to be queued before a command is called,
 * because the command uses them up before it returns. The fixture sends the documents folder into
 * a temporary directory, so a test can compare the files on disk with the city globals, the
 * command object's state and the logged messages. The map and the city variables are globals
 * shared by all tests, so each test sets the ones it relies on.
 */
#include "tests/shell/toolbar_fixture.h"

#include "shell/file_commands_menu.h"
#include "platform/core/strings.h"
#include "platform/files/paths.h"
#include "simulation/city_state.h"
#include "simulation/world.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

// One chosen path gives two results with different rules. The city name drops the extension only
// when it is exactly ".trv", while the path ends in lower-case ".trv" in each case. So
// "MyTown.TRV" names the city "MyTown.TRV" but is written to "MyTown.trv". ".Harbour" is not taken
// for the extension, so ".trv" is added after it.
TEST(SaveAsNames, TheCityIsNamedByTheFileAndOnlyTheExtensionIsForced)
{
    const struct {
        const char16_t* chosen;
        const char16_t* city;
        const char16_t* path;
    } cases[] = {
        {u"\\My Documents\\MyTown.trv", u"MyTown", u"\\My Documents\\MyTown.trv"},
        {u"\\My Documents\\MyTown.TRV", u"MyTown.TRV", u"\\My Documents\\MyTown.trv"},
        {u"\\My Documents\\MyTown.Trv", u"MyTown.Trv", u"\\My Documents\\MyTown.trv"},
        {u"\\My Documents\\MyTown", u"MyTown", u"\\My Documents\\MyTown.trv"},
        {u"\\Cities\\Old.Harbour", u"Old.Harbour", u"\\Cities\\Old.Harbour.trv"},
        {u"Plain.trv", u"Plain", u"Plain.trv"},
        {u"/home/a/River Bend.trv", u"River Bend", u"/home/a/River Bend.trv"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CityNameFromChosenPath(c.chosen), c.city);
        EXPECT_EQ(SaveAsPath(c.chosen), c.path);
    }
}

class FileCommandsTest : public ShellUiTest {
protected:
    void SetUp() override
    {
        ShellUiTest::SetUp();
        // The commands take their documents folder from this setting, so it must be in place
        // before a test calls one.
        SetDataFolder(std::filesystem::path(data.path()));
    }
    void TearDown() override
    {
        // The setting is not a member of the fixture and would outlive it, leaving later tests
        // pointed at this test's folder.
        SetDataFolder({});
        ShellUiTest::TearDown();
    }
    // A running city as the commands leave it.
    void OpenCity(const char16_t* name)
    {
        // Sets by hand the state that start-up would reach. g_cityFilePath is left alone, so a
        // test that saves must clear or set it itself.
        commands.m_documentMade = true;
        commands.m_firstStart = 0;
        commands.m_cityOpen = 1;
        commands.m_startState = START_STATE_RUNNING;
        g_cityName = name;
        g_gameMode = GAME_MODE_CITY;
    }
    std::vector<std::string> DocumentNames() const
    {
        // The folder must exist, since the iterator throws otherwise. Its order is unspecified, so
        // a comparison with a list is reliable only for a single file.
        std::vector<std::string> names;
        for (const auto& e : std::filesystem::directory_iterator(GetDocumentsFolder()))
            names.push_back(e.path().filename().string());
        return names;
    }

    TempFolder data;
    CFileCommands commands;
};

TEST_F(FileCommandsTest, SaveAsAndLoadRoundTripKeepingTheNamesCase)
{
    const struct {
        const char16_t* chosen;
        const char* onDisk;
        const char16_t* city;
    } cases[] = {
        {u"\\My Documents\\MyTown.TRV", "MyTown.trv", u"MyTown.TRV"},
        {u"\\My Documents\\RiverBend", "RiverBend.trv", u"RiverBend"},
    };
    for (const auto& c : cases) {
        // Without this the second case would find the first case's file beside its own, and the
        // one-name comparison below would fail.
        std::filesystem::remove_all(GetDocumentsFolder());
        OpenCity(u"Old Name");
        g_cityFilePath.clear();
        // The building 13 and the funds 4321 are marks: they are overwritten after the save, so
        // seeing them again proves that the load read them from the file.
        g_buildingLayer[20][21] = 13;
        g_cityFunds = 4321;
        Script().QueueFileDialogAnswer(c.chosen);
        commands.OnSaveCity(); // no path yet: Save As
        ASSERT_EQ(commands.m_saveSucceeded, 1);
        EXPECT_EQ(DocumentNames(), std::vector<std::string>{c.onDisk});
        EXPECT_EQ(g_cityName, c.city);
        // Built from the name on disk, not from the chosen path: for "MyTown.TRV" the remembered
        // path must end in "MyTown.trv".
        const std::u16string saved = u"\\My Documents\\" + Utf8ToUtf16(c.onDisk);
        EXPECT_EQ(g_cityFilePath, saved);
        ASSERT_FALSE(host.texts.empty());
        EXPECT_EQ(host.texts.back(), LoadString(51) + saved);
        const auto& request = Script().FileDialogLog().back();
        EXPECT_FALSE(request.open);
        EXPECT_EQ(std::u16string(request.title), u"Tarvale (*.trv) ");
        EXPECT_EQ(std::u16string(request.initialName), u"Old Name.trv");

        // The city changes; the player loads the saved one without saving.
        g_buildingLayer[20][21] = 0;
        g_cityFunds = 1;
        // Answers the question whether to save the running city. Yes would write the changed
        // values over the file about to be loaded.
        host.answers.push_back(ANSWER_NO);
        Script().QueueFileDialogAnswer(saved);
        commands.OnLoadCity();
        EXPECT_EQ(commands.m_startState, START_STATE_RUNNING);
        EXPECT_EQ(commands.m_cityOpen, 1);
        EXPECT_EQ(g_buildingLayer[20][21], 13);
        EXPECT_EQ(g_cityFunds, 4321);
        EXPECT_EQ(g_cityFilePath, saved);
        EXPECT_TRUE(Script().FileDialogLog().back().open);
    }
}

// With a path already known, saving opens no dialog, which the empty dialog log shows. The second
// half makes the write fail and expects m_saveSucceeded to fall back from 1 to 0.
TEST_F(FileCommandsTest, SaveCityWritesToTheCurrentPath)
{
    OpenCity(u"Harbour");
    g_cityFilePath = u"\\My Documents\\Harbour.trv";
    commands.OnSaveCity();
    EXPECT_EQ(commands.m_saveSucceeded, 1);
    EXPECT_TRUE(Script().FileDialogLog().empty());
    EXPECT_EQ(DocumentNames(), std::vector<std::string>{"Harbour.trv"});
    // A path that cannot be written: "Game not saved", then the path.
    g_cityFilePath = u"\\..\\outside.trv";
    // Drops the messages of the first save, so that the count below covers the failed one only.
    host.texts.clear();
    commands.OnSaveCity();
    EXPECT_EQ(commands.m_saveSucceeded, 0);
    ASSERT_GE(host.texts.size(), 2u);
    EXPECT_EQ(host.texts[host.texts.size() - 2], LoadString(60));
}

TEST_F(FileCommandsTest, ExitAsksYesNoOrCancel)
{
    const struct {
        int answer;
        bool closes;
        bool saved;
    } cases[] = {{ANSWER_YES, true, true}, {ANSWER_NO, true, false}, {ANSWER_CANCEL, false, false}};
    for (const auto& c : cases) {
        // A file left by the Yes case would make the No and Cancel cases look as if they had
        // saved.
        std::filesystem::remove_all(GetDocumentsFolder());
        OpenCity(u"Exit Town");
        g_cityFilePath = u"\\My Documents\\Exit Town.trv";
        host.answers.push_back(c.answer);
        // The question is found by its index, not as the last text, because saving after Yes can
        // add further messages behind it.
        const size_t asked = host.texts.size();
        EXPECT_EQ(commands.OnAppExit(), c.closes) << c.answer;
        ASSERT_GT(host.texts.size(), asked);
        EXPECT_EQ(host.texts[asked], LoadString(23) + u"\nExit Town");
        EXPECT_EQ(std::filesystem::exists(GetDocumentsFolder() / "Exit Town.trv"), c.saved) << c.answer;
        // The No case leaves this at 1 and OpenCity does not touch it, so the 0 expected after
        // Cancel has to be written by OnAppExit.
        EXPECT_EQ(commands.m_exiting, c.closes ? 1 : 0);
    }
    // Yes with a save that fails counts as Cancel.
    OpenCity(u"Exit Town");
    g_cityFilePath = u"\\..\\nowhere.trv";
    host.answers.push_back(ANSWER_YES);
    EXPECT_FALSE(commands.OnAppExit());
}

// Follows g_keepEditedMap: editing a map sets it to 1, and the next new city uses it up, keeping
// the landscape and putting it back to 0.
TEST_F(FileCommandsTest, NewCityAfterEditNewMapAsksNothingAndKeepsTheMap)
{
    commands.OnEditNewMap(); // the first start: generates a landscape
    EXPECT_EQ(commands.m_startState, START_STATE_TERRAIN_EDIT);
    EXPECT_EQ(g_gameMode, GAME_MODE_TERRAIN);
    EXPECT_EQ(g_keepEditedMap, 1);
    EXPECT_EQ(g_generateAtEdit, 1);
    // A value set by hand after the landscape was generated. Generating again in OnNewCity would
    // be expected to overwrite it.
    g_terrainLayer[30][30] = 50;
    g_altitudeLayer[30][30] = 0x0042;
    const size_t shown = host.texts.size();
    // Queued ahead because the dialog is modal: OnNewCity does not return until it is closed.
    Script().Key(VK_RETURN); // OK on the new city dialog
    commands.OnNewCity();
    EXPECT_EQ(host.texts.size(), shown); // no question
    EXPECT_EQ(host.Count("question"), 0);
    EXPECT_EQ(g_cityName, u"New City");
    EXPECT_EQ(g_terrainLayer[30][30], 50);
    EXPECT_EQ(g_keepEditedMap, 0);
    EXPECT_EQ(g_gameMode, GAME_MODE_CITY);
    EXPECT_EQ(commands.m_startState, START_STATE_RUNNING);
    EXPECT_EQ(g_cityFunds, 20000);
    // A second Edit New Map asks to save the running city first.
    host.answers.push_back(ANSWER_CANCEL);
    commands.OnEditNewMap();
    EXPECT_EQ(host.texts.back(), LoadString(23) + u"\nNew City");
    EXPECT_EQ(commands.m_startState, START_STATE_RUNNING);
    EXPECT_EQ(g_gameMode, GAME_MODE_CITY);
}

TEST_F(FileCommandsTest, LoadCancelledFromSelectModeReturnsThere)
{
    commands.m_startState = START_STATE_SELECT_MODE;
    // An empty path is how the scripted file dialog reports that the player cancelled.
    Script().QueueFileDialogAnswer(CString());
    commands.PromptAndLoadCity();
    EXPECT_EQ(commands.m_startState, START_STATE_SELECT_MODE);
    EXPECT_EQ(commands.m_cityOpen, 0);
    const auto& request = Script().FileDialogLog().back();
    EXPECT_EQ(std::u16string(request.filter), LoadString(4002));
    EXPECT_EQ(std::u16string(request.title), LoadString(4003));
}

// The running city is not restored when the file turns out to be unreadable: the game goes back to
// mode selection with no city open, although the command came from a running game.
TEST_F(FileCommandsTest, AFailedLoadReturnsToSelectModeEvenFromTheMenu)
{
    OpenCity(u"Kept");
    // Opening an output stream creates a file but not its folder.
    std::filesystem::create_directories(GetDocumentsFolder());
    // The unnamed stream is closed at the end of this statement, so the text is on disk before the
    // load begins.
    std::ofstream(GetDocumentsFolder() / "Broken.trv") << "not a city";
    host.answers.push_back(ANSWER_NO);
    Script().QueueFileDialogAnswer(u"\\My Documents\\Broken.trv");
    commands.OnLoadCity();
    EXPECT_EQ(commands.m_startState, START_STATE_SELECT_MODE);
    EXPECT_EQ(commands.m_cityOpen, 0);
    EXPECT_EQ(commands.m_fromMenu, 0);
    // Searches the whole call log for message 412, so the test does not depend on what is shown
    // before or after it.
    bool failed = false;
    for (const auto& call : host.calls)
        failed |= call.what == "message" && call.a == 412;
    EXPECT_TRUE(failed);
}

} // namespace
