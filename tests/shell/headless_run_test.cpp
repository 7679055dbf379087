#include "tests/shell/shell_fixture.h"
#include "tests/support/world_fixture.h"

#include "shell/tarvale_doc.h"
#include "simulation/city_state.h"
#include "simulation/news.h"
#include "simulation/tools.h"
#include "shell/screen_tile.h"
#include "simulation/world.h"

namespace {

using HeadlessRun = ShellTest;

TEST_F(HeadlessRun, StartsIntoANewCityInItsView)
{
    StartGame();
    EXPECT_EQ(m_app->m_startState, START_STATE_RUNNING);
    EXPECT_EQ(g_gameMode, GAME_MODE_CITY);
    EXPECT_EQ(g_tickCount, 0);
    EXPECT_TRUE(g_mainFrame->IsWindowVisible());
    EXPECT_TRUE(GetView()->IsWindowVisible());
    // Before the first frame tick, the screen already shows the view's
    // picture of the city (the frame paints nothing over it).
    RunFor(50);
    const CBitmap* picture = GetView()->GetScreenPicture();
    ASSERT_NE(picture, nullptr);
    const CBitmap& screen = GetScreenBitmap();
    int differences = 0;
    for (int y = 0; y < picture->GetHeight(); y += 7) {
        for (int x = 0; x < picture->GetWidth(); x += 7) {
            POINT p = ViewToScreen(x, y);
            uint16_t shown = reinterpret_cast<const uint16_t*>(screen.GetBits())[p.y * screen.GetPitch() / 2 + p.x];
            differences += shown != reinterpret_cast<const uint16_t*>(picture->GetBits())[y * picture->GetPitch() / 2 + x];
        }
    }
    EXPECT_EQ(differences, 0);
}

TEST_F(HeadlessRun, StartsWithTheNewspaperDataLoaded)
{
    StartGame();
    EXPECT_EQ(m_app->m_newspaperUnavailable, 0);
    EXPECT_EQ(g_newsUnavailable, 0);
    EXPECT_EQ(g_newsQueue[0].kind, STORY_NEW_CITY);
    EXPECT_EQ(m_app->m_startState, START_STATE_RUNNING);
}

// Runs until the next frame tick has been handled, then starts the tick
// counter afresh, so that runs of whole periods can be counted exactly.
void AlignToTick(ShellTest& test, CTarvaleApp& app)
{
    int32_t phase = g_tickPhase;
    while (g_tickPhase == phase)
        test.RunFor(1);
    g_tickPhase = 0;
    app.m_tickDue = 0;
}

TEST_F(HeadlessRun, OneYearTakesThreeHundredStepsAtEachSpeedsPace)
{
    StartGame();
    g_newsExtra = 0; // an invention's paper would pause the year
    // Auto-Budget settles the years' ends without the Budget window, which
    // would hold the game until it closes.
    g_autoBudget = 1;
    struct Case {
        int16_t speed;
        uint32_t periodMs; // of one engine step
    };
    const Case cases[] = {{SPEED_SNAIL, 800}, {SPEED_HARE, 400}, {SPEED_FALCON, 200}};
    for (const Case& c : cases) {
        m_app->m_speed = c.speed;
        AlignToTick(*this, *m_app);
        int32_t days = g_tickCount;
        int64_t steps = m_app->m_engineSteps;
        RunFor(300 * c.periodMs + c.periodMs / 2);
        EXPECT_EQ(g_tickCount - days, 300) << "speed " << c.speed;
        EXPECT_EQ(m_app->m_engineSteps - steps, 300) << "speed " << c.speed;
    }
    // At Pause nothing steps, however long it runs.
    m_app->m_speed = SPEED_PAUSE;
    int32_t days = g_tickCount;
    RunFor(240000);
    EXPECT_EQ(g_tickCount, days);
}

TEST_F(HeadlessRun, AtTheTopSpeedEveryIdlePassStepsOnceAStepIsDue)
{
    StartGame();
    g_newsExtra = 0; // an invention's paper would pause the year
    // Auto-Budget settles the year's end without the Budget window, which
    // would hold the game until it closes.
    g_autoBudget = 1;
    m_app->m_speed = SPEED_COMET;
    AlignToTick(*this, *m_app);
    int32_t days = g_tickCount;
    uint32_t start = GetTickCount();
    while (g_tickCount - days < 300)
        RunFor(16);
    // One step per display frame of 16 ms, from the first tick on: a year in
    // about five seconds instead of a minute at Falcon.
    uint32_t elapsed = GetTickCount() - start;
    EXPECT_GE(elapsed, 299u * 16);
    EXPECT_LE(elapsed, 200u + 302 * 16);
}

TEST_F(HeadlessRun, ATapInTheViewBuildsARoad)
{
    StartGame();
    m_app->m_speed = SPEED_PAUSE;
    const int row = 60, col = 62;
    // Flat open land around the tile (and behind it, where a hill could
    // cover the point).
    ClearLandFrom(row - 1, col - 1);
    g_cityFunds = 1000;
    g_currentToolGroup = TOOL_ROADS;
    g_toolItem[TOOL_ROADS] = 0;
    CenterViewOnTile(row, col);
    int16_t x, y;
    TileToScreen(row, col, x, y);
    ASSERT_EQ(ScreenToTile(x + 6, y - 3), row + 256 * col);
    POINT p = ViewToScreen(x + 6, y - 3);
    Script().Tap(p.x, p.y);
    RunFor(200);
    EXPECT_GE(g_buildingLayer[row][col], 29);
    EXPECT_LE(g_buildingLayer[row][col], 43);
    EXPECT_EQ(g_cityFunds, 1000 - g_toolCosts[TOOL_ROADS][0]);
    EXPECT_EQ(GetView()->m_stylusDown, 0);
}

TEST_F(HeadlessRun, TheCloseBoxAsksToSaveAndEndsTheMessageLoop)
{
    StartGame();
    InputEvent quit;
    quit.kind = InputKind::Quit;
    Script().QueueInput(quit, GetTickCount() + 1000);
    Script().QueueMessageBoxAnswer(IDNO);
    EXPECT_EQ(m_app->Run(), 0);
    EXPECT_EQ(g_mainFrame, nullptr);
    EXPECT_EQ(m_app->m_exiting, 1);
    ASSERT_EQ(Script().MessageBoxLog().size(), 1u);
    EXPECT_EQ(Script().MessageBoxLog()[0].text.substr(0, 30), u"Do You Want To Save Your City:");
    EXPECT_EQ(m_app->ExitInstance(), 0);
}

TEST_F(HeadlessRun, CancellingTheSaveQuestionKeepsTheGameRunning)
{
    StartGame();
    Script().QueueMessageBoxAnswer(IDCANCEL);
    m_app->OnAppExit();
    EXPECT_NE(g_mainFrame, nullptr);
    EXPECT_EQ(m_app->m_exiting, 0);
    EXPECT_EQ(m_app->m_saveAsked, 0);
}

TEST_F(HeadlessRun, ExitAnsweredYesForACityWithoutAFileSavesThroughSaveAs)
{
    StartGame();
    g_cityFilePath.clear();
    Script().QueueMessageBoxAnswer(IDYES);
    Script().QueueFileDialogAnswer(u"\\My Documents\\Bay");
    Script().QueueMessageBoxAnswer(IDOK); // "Game saved as"
    m_app->OnAppExit();
    EXPECT_EQ(g_mainFrame, nullptr);
    EXPECT_EQ(m_app->m_exiting, 1);
    EXPECT_TRUE(std::filesystem::exists(GetDocumentsFolder() / "Bay.trv"));
    EXPECT_EQ(g_cityFilePath, u"\\My Documents\\Bay.trv");
}

} // namespace

namespace {

TEST_F(HeadlessRun, HoldingControlNamesTheBulldozerInTheMessageBarUntilItIsReleased)
{
    StartGame();
    g_currentToolGroup = TOOL_ROADS;
    g_toolItem[TOOL_ROADS] = 0;
    m_app->UpdateMessageBar(1);
    EXPECT_EQ(g_mainFrame->m_messageBar.m_fields[0], u"Road  $10");
    Script().KeyDown(VK_CONTROL);
    RunFor(50);
    EXPECT_EQ(g_mainFrame->m_messageBar.m_fields[0], u"Demolish/Clear  $1");
    Script().KeyUp(VK_CONTROL);
    RunFor(50);
    EXPECT_EQ(g_mainFrame->m_messageBar.m_fields[0], u"Road  $10");
}

} // namespace
