#pragma once
// The commands of the Speed, Options, Disasters, Windows and Debug menus and
// of the build menu (one popup per tool group), their item states by game
// mode, and the windows the commands open.

#include "platform/ui/wnd.h"

#include <cstdint>
#include <functional>
#include <string>

class CSettingsStore;

// The windows the menus and tool bars open, by their final function.
struct ShellWindowHooks {
    std::function<void(int dialogId)> openInfoWindow;   // CMainFrame::OpenInfoWindow
    std::function<void(int dialogId)> runInfoWindow;    // the information window itself
    std::function<void()> runOrdinances;                // the Ordinances window
    std::function<int()> runPowerPlantChooser;          // the chosen index
    std::function<int()> runArcologyChooser;            // 0 = none, 1-4 the arcologies
    std::function<void(const std::u16string&, UINT format)> showTextWindow; // ShowTextWindow
};
// The hooks in use; ResetShellWindows sets the real windows (tests put fakes in).
ShellWindowHooks& ShellWindows();
void ResetShellWindows();

// The store the option commands write to (the application's).
void SetMenuSettingsStore(CSettingsStore* store);

// ---- The build menu --------------------------------------------------------------------
struct BuildMenuCommand {
    uint16_t id;
    int8_t group;
    int8_t item; // -1: the power plant chooser, -2: the arcology chooser
};
extern const BuildMenuCommand g_buildMenuCommands[];
extern const int g_buildMenuCommandCount;
constexpr int BUILD_ITEM_POWER_PLANT_CHOOSER = -1;
constexpr int BUILD_ITEM_ARCOLOGY_CHOOSER = -2;
// Selects the command's tool on the build tool bar; false for other ids.
bool RunBuildMenuCommand(UINT id);

// ---- Speed, Options, Disasters, Windows, Debug --------------------------------------------
constexpr UINT CMD_SPEED_PAUSE = 32768;
constexpr UINT CMD_SPEED_COMET = 32934;
constexpr UINT CMD_AUTO_BUDGET = 32772;
constexpr UINT CMD_AUTO_GOTO = 32773;
constexpr UINT CMD_SOUND = 32774;
constexpr UINT CMD_MUSIC = 32775;
constexpr UINT CMD_NO_DISASTERS = 32782;
constexpr UINT CMD_SHOW_VERSION = 32908;
constexpr UINT CMD_GRAPH_KLUDGE = 32931;

// The speed (1 pause - 5 comet) of a Speed menu command, 0 for others.
int SpeedOfCommand(UINT id);
// Runs one of these menus' commands; false for other ids.
bool RunViewMenuCommand(UINT id);

struct MenuItemState {
    bool known = false;
    bool enabled = true;
    bool checked = false;
};
// The item's state by game mode and option (what the update handlers show).
MenuItemState GetViewMenuItemState(UINT id);

// Whether the id is one of these menus' commands (the build menu's too).
bool IsShellMenuCommand(UINT id);
// The frame's command routing for these commands and the File commands:
// runs a command, or answers an update or a probe; false for other ids.
bool RouteShellCommand(UINT id, int code, void* extra, bool probe);

// Runs the Budget window with Auto-Budget off for the call.
void RunBudgetFromMenu();

// The version file's bytes as UTF-16 text: whole characters only (an odd
// last byte is dropped); false when it cannot be read.
bool ReadVersionText(const std::string& hostPath, std::u16string& text);
void ShowVersionInfo();
// Repairs the graph scales: every maximum from its floor and monthly
// values, values above it lowered, series 1-3 taking series 0's maximum.
void RepairGraphScales();
