#pragma once
// The Newspaper menu: Subscription, Extra!!! and one item per paper the
// city's milestones have brought, and the commands behind them.

#include "shell/menu_commands.h"

constexpr UINT CMD_NEWS_SUBSCRIPTION = 32791;
constexpr UINT CMD_NEWS_EXTRA = 32792;
constexpr UINT CMD_NEWS_FIRST_PAPER = 32793; // + paper 0-5

// Rebuilds the paper items from the papers offered and sets every check.
void RebuildNewspaperMenu(CMenu* menuBar);
bool IsNewspaperCommand(UINT id);
// Toggles an option or opens a paper; false for other ids.
bool RunNewspaperCommand(UINT id);
MenuItemState GetNewspaperItemState(UINT id);
