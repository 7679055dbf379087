/*
 * Routes tool, zoom and view requests to the tool bars when they exist, and otherwise does a
 * reduced form of the work directly on the simulation's globals and host. The Debug gifts are
 * applied here too.
 */
#include "shell/stand_ins.h"

#include "shell/build_toolbar.h"
#include "shell/main_frame.h"
#include "shell/terrain_toolbar.h"
#include "shell/tarvale_app.h"
#include "shell/tarvale_view.h"
#include "simulation/city_state.h"
#include "simulation/passes.h"

int32_t g_cityShown = 0;

void SelectBuildTool(int group, int item)
{
    if (CBuildToolBar* bar = GetBuildToolBar()) {
        bar->SelectTool(group, item);
        return;
    }
    // Without a bar the two zoom actions are handled before the range check, as they are not tools
    // to be stored.
    if (group == 19) {
        Host().ZoomViewOut();
        return;
    }
    if (group == 20) {
        Host().ZoomViewIn();
        return;
    }
    // Guards the g_toolItem index below.
    if (group < 0 || group >= TOOL_GROUPS || item < 0 || item >= TOOL_ITEMS)
        return;
    g_currentToolGroup = static_cast<int16_t>(group);
    g_toolItem[group] = static_cast<int16_t>(item);
    g_app->UpdateMessageBar(0);
}

void RunTerrainBarAction(int action)
{
    if (CTerrainToolBar* bar = GetTerrainToolBar()) {
        bar->SelectTerrainButton(action, POINT{});
        return;
    }
    // The terrain bar's zoom actions 11 and 12 become the build bar's 19 and 20; other actions
    // need the bar.
    if (action == 11)
        SelectBuildTool(19, 0);
    else if (action == 12)
        SelectBuildTool(20, 0);
}

void ShowCityViewControls()
{
    g_cityShown = 1;
    if (CTarvaleView* view = GetView())
        view->ShowBars(true);
    if (g_mainFrame && g_gameMode != GAME_MODE_TERRAIN)
        g_mainFrame->ShowMessageBar(true);
}


void AddAllGifts()
{
    for (int16_t& year : g_inventionYears)
        year = 0;
    // High enough for the Newspaper menu to offer all its papers.
    g_milestoneLevel = 6;
    UpdateToolAvailability();
    for (int n = 0; n <= 4; ++n)
        SetRewardAvailable(n, 1);
    Host().UpdateTitleLine();
    Host().PlaySoundEffect(513);
    g_cityFunds += 500000;
}
