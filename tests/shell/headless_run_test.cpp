#include "tests/shell/shell_fixture.h"

#include "shell/tarvale_doc.h"
#include "simulation/city_state.h"
#include "simulation/tools.h"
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
}

} // namespace
