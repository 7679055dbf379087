/*
 * Keeps the Newspaper popup in step with the simulation's news globals and carries out its
 * commands. Commands change just the globals; check marks and greying are derived from them,
 * either by RebuildNewspaperMenu on the popup itself or by GetNewspaperItemState for one item.
 */
#include "shell/newspaper_menu.h"

#include "platform/core/strings.h"
#include "platform/ui/menu.h"
#include "simulation/city_state.h"
#include "simulation/host.h"
#include "simulation/news.h"
#include "windows/newspaper_window.h"

#include <algorithm>

namespace {

// The paper items follow Subscription, Extra!!! and a separator.
constexpr int FIRST_PAPER_POSITION = 3;

// The Newspaper popup: the one holding Subscription.
CMenu* FindNewspaperPopup(CMenu* menuBar)
{
    // The popup is recognised by the id of its first item, so its place on the menu bar may change
    // but Subscription must stay first.
    if (!menuBar)
        return nullptr;
    for (int i = 0; i < menuBar->GetMenuItemCount(); ++i)
        if (CMenu* popup = menuBar->GetSubMenu(i); popup && popup->GetMenuItemID(0) == CMD_NEWS_SUBSCRIPTION)
            return popup;
    return nullptr;
}

int PapersOffered()
{
    // Level 0 or below offers one paper and level 3 offers four; high levels stop at NEWSPAPERS.
    return std::clamp<int>(g_milestoneLevel, 0, NEWSPAPERS - 1) + 1;
}

bool CityMode()
{
    return g_gameMode != GAME_MODE_TERRAIN;
}

} // namespace

void RebuildNewspaperMenu(CMenu* menuBar)
{
    CMenu* popup = FindNewspaperPopup(menuBar);
    if (!popup)
        return;
    // Deleting moves the later items up, so the same position is deleted until just the fixed
    // items remain.
    while (popup->GetMenuItemCount() > FIRST_PAPER_POSITION)
        popup->DeleteMenu(FIRST_PAPER_POSITION, MF_BYPOSITION);
    for (int i = 0; i < PapersOffered(); ++i) {
        // Without newspaper data the paper's own index picks the name.
        const int name = g_newspapers ? std::min<int>(g_newspapers[i].name, NEWSPAPERS - 1) : i;
        popup->AppendMenu(MF_STRING | (g_newsUnavailable ? MF_GRAYED : 0), CMD_NEWS_FIRST_PAPER + i,
                          CString(LoadString(g_paperNameIds[name])));
    }
    popup->CheckMenuItem(CMD_NEWS_SUBSCRIPTION, MF_BYCOMMAND | (g_newsSubscription ? MF_CHECKED : MF_UNCHECKED));
    popup->CheckMenuItem(CMD_NEWS_EXTRA, MF_BYCOMMAND | (g_newsExtra ? MF_CHECKED : MF_UNCHECKED));
    // Papers were appended in order, so paper 2 stands at position 5.
    popup->CheckMenuItem(FIRST_PAPER_POSITION + g_currentNewspaper, MF_BYPOSITION | MF_CHECKED);
    popup->EnableMenuItem(0, MF_BYPOSITION | (CityMode() ? MF_ENABLED : MF_GRAYED));
}

bool IsNewspaperCommand(UINT id)
{
    // Relies on the option and paper ids being consecutive. It accepts all NEWSPAPERS ids,
    // including papers not yet offered.
    return id >= CMD_NEWS_SUBSCRIPTION && id < CMD_NEWS_FIRST_PAPER + NEWSPAPERS;
}

bool RunNewspaperCommand(UINT id)
{
    if (!IsNewspaperCommand(id))
        return false;
    if (id == CMD_NEWS_SUBSCRIPTION) {
        g_newsSubscription = g_newsSubscription ? 0 : 1;
    } else if (id == CMD_NEWS_EXTRA) {
        g_newsExtra = g_newsExtra ? 0 : 1;
    } else {
        g_currentNewspaper = static_cast<int16_t>(id - CMD_NEWS_FIRST_PAPER);
        Host().RunNewspaper(g_currentNewspaper);
    }
    return true;
}

MenuItemState GetNewspaperItemState(UINT id)
{
    MenuItemState state;
    if (!IsNewspaperCommand(id))
        return state;
    state.known = true;
    state.enabled = CityMode();
    if (id == CMD_NEWS_SUBSCRIPTION)
        state.checked = CityMode() && g_newsSubscription;
    else if (id == CMD_NEWS_EXTRA)
        state.checked = CityMode() && g_newsExtra;
    else {
        state.enabled = CityMode() && !g_newsUnavailable;
        // Unlike the two options, a paper keeps its check in terrain mode, where it is greyed.
        state.checked = g_currentNewspaper == int(id - CMD_NEWS_FIRST_PAPER);
    }
    return state;
}
