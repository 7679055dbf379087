// The start-up screens in the whole game, as a new player sees them: the
// logo, the title, the mode selection over the animated title picture with
// its buttons after the first tap, and the ways out of it.

#include "tests/shell/shell_fixture.h"

#include "platform/gdi/bmp.h"
#include "platform/gdi/sys_colors.h"
#include "simulation/city_state.h"
#include "windows/start_screens.h"

namespace {

class StartUpInTheGame : public ShellTest {
protected:
    // Loads the script and runs the start-up; true when the game then runs.
    bool RunStartUp(const std::string& script)
    {
        std::string error;
        EXPECT_TRUE(Script().LoadScript(script, &error)) << error;
        return m_app->InitInstance() != FALSE;
    }
    std::string Shot(const char* name) { return m_folder.path() + "/" + name + ".png"; }
    std::string ShotLine(const char* name) { return "screenshot " + Shot(name) + "\n"; }
    // Counts the sample points where the screen does not show the picture
    // drawn from its row `firstRow` into the client area of a full-screen
    // window with a caption; pixels whose colour index `skip` says are left out.
    template <class Skip>
    static int Mismatches(const RgbImage& shot, const CBitmap& picture, int firstRow, Skip skip)
    {
        const RGBQUAD* colors = picture.GetColorTable();
        int wrong = 0;
        for (int y = 0; y < 272 && y + firstRow < picture.GetHeight(); y += 7)
            for (int x = 0; x < 238; x += 7) {
                const uint8_t index = picture.Row(y + firstRow)[x];
                if (skip(index, x, y))
                    continue;
                const RGBQUAD& c = colors[index];
                wrong += shot.At(x + 1, y + 21) != OnScreen(RGB(c.rgbRed, c.rgbGreen, c.rgbBlue));
            }
        return wrong;
    }
    static POINT ButtonCentre(UINT id) { return start_up::ControlCentre(DIALOG_SELECT_MODE, id); }
};

TEST_F(StartUpInTheGame, TheLogoTheTitleAndTheModeSelectionShowTheirPicturesAndLeadToANewCity)
{
    const std::vector<POINT> taps = start_up::NewCityTaps();
    const std::string script = "wait 100\n" + ShotLine("logo") + start_up::Tap(taps[0]) + "wait 200\n" +
                               ShotLine("title") + start_up::Tap(taps[1]) + "wait 300\n" + ShotLine("select1") +
                               "wait 200\n" + ShotLine("select2") + start_up::Tap(taps[2]) + "wait 200\n" +
                               ShotLine("buttons") + start_up::Tap(taps[3]) + "wait 500\n" + start_up::Tap(taps[4]) +
                               "wait 500\n";
    ASSERT_TRUE(RunStartUp(script));
    EXPECT_EQ(m_app->m_startState, START_STATE_RUNNING);
    EXPECT_EQ(g_cityName, u"New City");
    EXPECT_EQ(m_app->m_startMenuChoice, SELECT_START_NEW_CITY);
    EXPECT_TRUE(g_mainFrame->IsWindowVisible());

    CBitmap logo, title, modes;
    ASSERT_TRUE(LoadBitmapResource(133, &logo));
    ASSERT_TRUE(LoadBitmapResource(211, &title));
    ASSERT_TRUE(LoadBitmapResource(134, &modes));
    auto none = [](uint8_t, int, int) { return false; };
    EXPECT_EQ(Mismatches(ReadScreenshot(Shot("logo")), logo, 0, none), 0);
    EXPECT_EQ(Mismatches(ReadScreenshot(Shot("title")), title, 0, none), 0);

    // The mode selection: the title picture from its row 24, its cycling
    // colours aside and "Ver 1.0" at the top right; no button yet.
    const RgbImage select1 = ReadScreenshot(Shot("select1")), select2 = ReadScreenshot(Shot("select2"));
    auto cyclingOrVersion = [](uint8_t index, int x, int y) {
        return (index >= 171 && index <= 239) || (x >= 180 && y < 20);
    };
    EXPECT_EQ(Mismatches(select1, modes, 24, cyclingOrVersion), 0);
    int yellow = 0;
    for (int y = 21; y < 41; ++y)
        for (int x = 181; x < 238; ++x)
            yellow += select1.At(x, y) == OnScreen(RGB(255, 255, 0));
    EXPECT_GT(yellow, 10);
    // Between two pictures 200 ms apart only range A's pixels changed.
    int changedA = 0, changedOther = 0;
    for (int y = 0; y < 272; ++y)
        for (int x = 0; x < 238; ++x) {
            if (select1.At(x + 1, y + 21) == select2.At(x + 1, y + 21))
                continue;
            const uint8_t index = modes.Row(y + 24)[x];
            (index >= 171 && index <= 219 ? changedA : changedOther)++;
        }
    EXPECT_GT(changedA, 100);
    EXPECT_EQ(changedOther, 0);

    // The buttons: not there before the first tap, there after it.
    const COLORREF face = OnScreen(GetSysColor(COLOR_BTNFACE));
    auto faceAround = [&](const RgbImage& shot, POINT c) {
        int n = 0;
        for (int dy = -5; dy <= 5; ++dy)
            for (int dx = -40; dx <= 40; dx += 4)
                n += shot.At(c.x + dx, c.y + dy) == face;
        return n;
    };
    const RgbImage buttons = ReadScreenshot(Shot("buttons"));
    for (UINT id : {BUTTON_LOAD_SAVED_CITY, BUTTON_START_NEW_CITY, BUTTON_EDIT_NEW_MAP, BUTTON_LOAD_SCENARIO,
                    BUTTON_ABOUT, BUTTON_QUIT}) {
        EXPECT_LT(faceAround(select2, ButtonCentre(id)), 10) << id;
        EXPECT_GT(faceAround(buttons, ButtonCentre(id)), 100) << id;
    }
}

TEST_F(StartUpInTheGame, CancellingLoadSavedCityLeavesTheModeSelectionOpenAndItsButtonsWork)
{
    const std::vector<POINT> taps = start_up::NewCityTaps();
    const std::string script = start_up::Tap(taps[0]) + "wait 200\n" + start_up::Tap(taps[1]) + "wait 200\n" +
                               start_up::Tap(taps[2]) + "wait 200\ncancelfile\n" +
                               start_up::Tap(ButtonCentre(BUTTON_LOAD_SAVED_CITY)) + "wait 500\n" +
                               ShotLine("after") + start_up::Tap(taps[3]) + "wait 500\n" + start_up::Tap(taps[4]) +
                               "wait 500\n";
    ASSERT_TRUE(RunStartUp(script));
    ASSERT_EQ(Script().FileDialogLog().size(), 1u);
    EXPECT_EQ(m_app->m_startState, START_STATE_RUNNING);
    EXPECT_EQ(m_app->m_startMenuChoice, SELECT_START_NEW_CITY);
    // Still the mode selection after the cancel: its buttons, its picture.
    const RgbImage after = ReadScreenshot(Shot("after"));
    CBitmap modes;
    ASSERT_TRUE(LoadBitmapResource(134, &modes));
    const RGBQUAD& sky = modes.GetColorTable()[modes.Row(24 + 60)[4]];
    EXPECT_EQ(after.At(5, 21 + 60), OnScreen(RGB(sky.rgbRed, sky.rgbGreen, sky.rgbBlue)));
    const POINT load = ButtonCentre(BUTTON_LOAD_SAVED_CITY);
    EXPECT_EQ(after.At(load.x - 45, load.y), OnScreen(GetSysColor(COLOR_BTNFACE)));
}

TEST_F(StartUpInTheGame, QuitOnTheModeSelectionEndsTheProgramBeforeAnyCity)
{
    const std::vector<POINT> taps = start_up::NewCityTaps();
    const std::string script = start_up::Tap(taps[0]) + "wait 200\n" + start_up::Tap(taps[1]) + "wait 200\n" +
                               start_up::Tap(taps[2]) + "wait 200\n" + start_up::Tap(ButtonCentre(BUTTON_QUIT)) +
                               "wait 200\n";
    EXPECT_FALSE(RunStartUp(script));
    EXPECT_EQ(g_mainFrame, nullptr);
    EXPECT_EQ(m_app->m_startMenuChoice, SELECT_QUIT);
    EXPECT_TRUE(Script().MessageBoxLog().empty()); // nothing to save, nothing asked
}

TEST_F(StartUpInTheGame, ClosingTheWindowDuringTheModeSelectionEndsTheProgram)
{
    const std::vector<POINT> taps = start_up::NewCityTaps();
    const std::string script = start_up::Tap(taps[0]) + "wait 200\n" + start_up::Tap(taps[1]) + "wait 200\nquit\n";
    EXPECT_FALSE(RunStartUp(script));
    EXPECT_EQ(g_mainFrame, nullptr);
}

TEST_F(StartUpInTheGame, ACityLeftForTheModeSelectionShowsItOverTheCityAndANewCityStartsFromIt)
{
    StartGame();
    RunFor(61000); // the new city's paper closes by itself
    g_cityName = u"Lost Harbor";
    // A lost scenario sends the player back to the mode selection, without
    // a save question; the screens show over the city's frame.
    m_app->LeaveCityForModeSelection();
    const std::vector<POINT> taps = start_up::NewCityTaps();
    const std::string script = "wait 300\n" + ShotLine("modes") + start_up::Tap(taps[2]) + "wait 200\n" +
                               start_up::Tap(taps[3]) + "wait 500\n" + start_up::Tap(taps[4]) + "wait 500\nkey ESCAPE\n";
    std::string error;
    ASSERT_TRUE(Script().LoadScript(script, &error)) << error;
    RunFor(2500);
    EXPECT_EQ(m_app->m_startState, START_STATE_RUNNING);
    EXPECT_EQ(m_app->m_startMenuChoice, SELECT_START_NEW_CITY);
    EXPECT_EQ(g_cityName, u"New City");
    EXPECT_TRUE(Script().MessageBoxLog().empty());
    // The game runs again, and the message bar says so.
    EXPECT_NE(m_app->m_speed, SPEED_PAUSE);
    EXPECT_EQ(g_mainFrame->m_messageBar.m_fields[1].find(u"PAUSED"), std::u16string::npos);
    // The mode selection's picture filled the screen above the command bar.
    CBitmap modes;
    ASSERT_TRUE(LoadBitmapResource(134, &modes));
    auto cyclingOrVersion = [](uint8_t index, int x, int y) {
        return (index >= 171 && index <= 239) || (x >= 180 && y < 20);
    };
    EXPECT_EQ(Mismatches(ReadScreenshot(Shot("modes")), modes, 24, cyclingOrVersion), 0);
}

} // namespace
