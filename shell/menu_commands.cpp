/*
 * Carries out the shell's menu commands and tells the menus which items are enabled or checked.
 * RouteShellCommand is the way in: it decides whether an id belongs here, then either reports its
 * state or runs it as a file, view or build command. Options are switched in globals or through
 * the simulation host and then written to the settings store, while disasters are only requested
 * through globals. Windows open through a table of hooks that is filled on first use, so a caller
 * can replace them.
 */
#include "shell/menu_commands.h"

#include "shell/build_toolbar.h"
#include "shell/file_commands_menu.h"
#include "shell/main_frame.h"
#include "shell/newspaper_menu.h"
#include "files/game_paths.h"
#include "platform/core/crt_random.h"
#include "platform/settings/settings.h"
#include "simulation/city_state.h"
#include "simulation/disasters.h"
#include "simulation/graph_history.h"
#include "simulation/host.h"
#include "simulation/passes.h"
#include "simulation/tools.h"
#include "simulation/world.h"
#include "windows/building_choosers.h"
#include "windows/ordinances_dialog.h"
#include "windows/info_windows.h"
#include "windows/text_window.h"

#include <algorithm>
#include <fstream>
#include <vector>

namespace {
// Not owned here; null until SetMenuSettingsStore is called.
CSettingsStore* g_menuSettings = nullptr;
ShellWindowHooks g_shellWindows;
bool g_shellWindowsReady = false;

constexpr int32_t DEBUG_MONEY = 500000;
// The power group's first plant (after the lines and the chooser's own item).
constexpr int kFirstPlantItem = 2;

// Without a store the option still changes for the running game, it is just not kept.
void WriteOption(const char16_t* name, int32_t value)
{
    if (g_menuSettings)
        g_menuSettings->SetInt(u"OPTIONS", name, value);
}

// Where a disaster item starts its disaster.
enum DisasterPlace : uint8_t { PLACE_KEEP, PLACE_CENTER_ONLY, PLACE_NEAR_40, PLACE_NEAR_32, PLACE_ANYWHERE, PLACE_ORIGIN };
// Ties a menu id to the disaster it requests and to the rule for choosing its tile.
struct DisasterItem {
    UINT id;
    int16_t kind;
    DisasterPlace place;
};
// The order matters: GetViewMenuItemState takes entry 0 as the fire item and gives a state to the
// first kMenuDisasterItems entries only.
constexpr DisasterItem kDisasterItems[] = {
    {32776, DISASTER_FIRE, PLACE_NEAR_40},          {32777, DISASTER_FLOOD, PLACE_CENTER_ONLY},
    {32778, DISASTER_AIR_CRASH, PLACE_KEEP},        {32779, DISASTER_TORNADO, PLACE_ANYWHERE},
    {32780, DISASTER_EARTHQUAKE, PLACE_ANYWHERE},   {32781, DISASTER_MONSTER, PLACE_NEAR_32},
    {32919, DISASTER_HURRICANE, PLACE_KEEP},        {32920, DISASTER_RIOTERS, PLACE_NEAR_32},
    {32926, DISASTER_MELTDOWN, PLACE_ORIGIN},       {32927, DISASTER_MICROWAVE, PLACE_ORIGIN},
    {32923, DISASTER_VOLCANO, PLACE_ANYWHERE},      {32925, DISASTER_FIRE_STORM, PLACE_CENTER_ONLY},
    {32922, DISASTER_MASS_RIOTS, PLACE_CENTER_ONLY}, {32928, DISASTER_MAJOR_FLOOD, PLACE_ANYWHERE},
    {32924, DISASTER_TOXIC_SPILL, PLACE_CENTER_ONLY},
};
// The first eight are the Disasters menu's; the others the Debug menu's.
constexpr int kMenuDisasterItems = 8;

// Gives one coordinate; the caller asks once for the row and once for the column, with separate
// random draws. For a centre of 64, PLACE_NEAR_40 gives 44 to 83 and PLACE_NEAR_32 gives 49 to 80.
// PLACE_ANYWHERE ignores the centre and gives 1 to 126.
int PlaceAxis(DisasterPlace place, int centre)
{
    switch (place) {
    case PLACE_NEAR_40:
        return centre + CrtRand() % 40 - 20;
    case PLACE_NEAR_32:
        return centre + (CrtRand() & 31) - 15;
    case PLACE_ANYWHERE:
        return CrtRand() % 126 + 1;
    case PLACE_ORIGIN:
        return 0;
    default:
        return centre;
    }
}

// The result points into the table itself, so a caller can subtract the table's start to get the
// entry's position.
const DisasterItem* FindDisasterItem(UINT id)
{
    for (const DisasterItem& item : kDisasterItems)
        if (item.id == id)
            return &item;
    return nullptr;
}

struct WindowItem {
    UINT id;
    int dialogId;
};
// The same pairs stand in g_infoWindows. A dialog id added here alone would open nothing through
// the frame, since OpenInfoWindow ignores ids it does not find there.
constexpr WindowItem kWindowItems[] = {{32786, 128}, {32787, 160}, {32788, 152}, {32789, 157}, {32783, 246}};

// A city with a disaster under way still counts as a city; the terrain editor does not.
bool CityMode() { return g_gameMode == GAME_MODE_CITY || g_gameMode == GAME_MODE_DISASTER; }
} // namespace

// Puts the default hooks in place, also over ones that were replaced. They read g_mainFrame when
// called, not when installed, so they may be set up before the frame exists.
void ResetShellWindows()
{
    // Going through the frame also resets the tool bar button and the menu check afterwards;
    // without a frame the window is simply run.
    g_shellWindows.openInfoWindow = [](int dialogId) {
        if (g_mainFrame)
            g_mainFrame->OpenInfoWindow(dialogId);
        else
            g_shellWindows.runInfoWindow(dialogId);
    };
    g_shellWindows.runInfoWindow = [](int dialogId) { RunInformationWindow(dialogId, g_mainFrame); };
    g_shellWindows.runOrdinances = [] {
        COrdinancesDialog dialog(nullptr);
        dialog.DoModal();
    };
    g_shellWindows.runPowerPlantChooser = [] { return RunPowerPlantChooser(g_mainFrame); };
    g_shellWindows.runArcologyChooser = [] { return RunArcologyChooser(); };
    g_shellWindows.showTextWindow = [](const std::u16string& text, UINT format) {
        ShowTextWindow(text, format, nullptr);
    };
    g_shellWindowsReady = true;
}

// Returns the table itself, not a copy, so a hook assigned through it stays in force. The defaults
// are installed before the first caller sees it and cannot overwrite that caller's hook later.
ShellWindowHooks& ShellWindows()
{
    if (!g_shellWindowsReady)
        ResetShellWindows();
    return g_shellWindows;
}

// Keeps only the pointer, so the store has to outlive the use of the menus.
void SetMenuSettingsStore(CSettingsStore* store) { g_menuSettings = store; }

// Turns a build menu id into a tool selection. True means the id was recognised, even if a chooser
// was cancelled or no bar exists. If an id stood in the table twice, the later entry would win.
bool RunBuildMenuCommand(UINT id)
{
    const BuildMenuCommand* command = nullptr;
    for (int i = 0; i < g_buildMenuCommandCount; ++i)
        if (g_buildMenuCommands[i].id == id)
            command = &g_buildMenuCommands[i];
    if (!command)
        return false;
    CBuildToolBar* bar = GetBuildToolBar();
    if (command->item == BUILD_ITEM_POWER_PLANT_CHOOSER) {
        // Only a plant chosen from the chooser selects a tool.
        const int chosen = ShellWindows().runPowerPlantChooser();
        if (chosen >= kFirstPlantItem && chosen < TOOL_ITEMS && bar)
            bar->SelectTool(TOOL_POWER, chosen);
    } else if (command->item == BUILD_ITEM_ARCOLOGY_CHOOSER) {
        const int chosen = ShellWindows().runArcologyChooser();
        // The choices 1 to 4 become items 5 to 8 of the buildings group, so choice 2 selects item
        // 6. Other results leave the tool as it was.
        if (chosen >= 1 && chosen <= 4 && bar)
            bar->SelectTool(TOOL_BUILDINGS, chosen + 4);
    } else if (bar) {
        bar->SelectTool(command->group, command->item);
    }
    return true;
}

// Returns the speed plus one, so that 0 can mean "not a speed command". Pause gives 1, the three
// ids after it 2 to 4, and the comet speed 5; callers subtract one again.
int SpeedOfCommand(UINT id)
{
    if (id >= CMD_SPEED_PAUSE && id <= CMD_SPEED_PAUSE + 3)
        return int(id - CMD_SPEED_PAUSE) + 1;
    return id == CMD_SPEED_COMET ? 5 : 0;
}

// The automatic budget is switched off just for this call and the player's setting put back
// afterwards. Nothing is written to the store.
void RunBudgetFromMenu()
{
    const int32_t autoBudget = g_autoBudget;
    g_autoBudget = 0;
    RunBudgetWindow(0);
    g_autoBudget = autoBudget;
}

// Reads 16-bit characters stored low byte first: the bytes 41 00 become the letter A. An odd last
// byte is ignored, so 7 bytes give 3 characters. A missing file returns false, an empty one true
// with an empty text.
bool ReadVersionText(const std::string& hostPath, std::u16string& text)
{
    std::ifstream file(hostPath, std::ios::binary);
    if (!file)
        return false;
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const size_t chars = bytes.size() / 2;
    text.assign(chars, u'\0');
    // The casts to uint8_t matter where char is signed: a byte such as F6 would otherwise become
    // negative and fill the upper half of the character with ones.
    for (size_t i = 0; i < chars; ++i)
        text[i] = char16_t(uint8_t(bytes[2 * i]) | (uint8_t(bytes[2 * i + 1]) << 8));
    // The text ends at its first zero, as a terminated string does.
    if (size_t zero = text.find(u'\0'); zero != std::u16string::npos)
        text.resize(zero);
    return true;
}

// A missing file shows nothing and reports nothing.
void ShowVersionInfo()
{
    const std::string path = MapGamePath(u".\\version.inf");
    std::u16string text;
    if (path.empty() || !ReadVersionText(path, text))
        return;
    ShellWindows().showTextWindow(text, DT_CENTER);
}

// Rebuilds each graph's scale from its floor and its first 12 samples, then cuts the whole series
// down to it. With a floor of 100, a peak of 250 among the first 12 and a 900 further on, the
// scale becomes 250 and the 900 becomes 250.
void RepairGraphScales()
{
    if (!g_graphMaxima || !g_graphHistory)
        return;
    for (int s = 0; s < GRAPH_SERIES; ++s) {
        int32_t* series = g_graphHistory + s * GRAPH_SAMPLES;
        int32_t maximum = g_graphScaleFloors[s];
        for (int i = 0; i < 12; ++i)
            maximum = std::max(maximum, series[i]);
        g_graphMaxima[s] = maximum;
        for (int i = 0; i < GRAPH_SAMPLES; ++i)
            series[i] = std::min(series[i], maximum);
    }
    // Series 1 to 3 share the scale of series 0. This has to follow the loop, which sets a
    // separate maximum for each series.
    for (int s = 1; s <= 3; ++s)
        g_graphMaxima[s] = g_graphMaxima[0];
}

// Tries the newspaper, speed, disaster and window ids before the single commands. False lets
// RouteShellCommand go on to the build commands.
bool RunViewMenuCommand(UINT id)
{
    CSimHost& host = Host();
    if (RunNewspaperCommand(id))
        return true;
    if (const int speed = SpeedOfCommand(id)) {
        host.SetGameSpeed(speed - 1);
        host.UpdateMessageBar();
        WriteOption(u"SPEED", speed - 1);
        return true;
    }
    if (const DisasterItem* item = FindDisasterItem(id)) {
        g_pendingDisaster = item->kind;
        // Items with PLACE_KEEP leave the last disaster position untouched.
        if (item->place != PLACE_KEEP) {
            g_disasterPos.row = PlaceAxis(item->place, g_cityCenterRow);
            g_disasterPos.col = PlaceAxis(item->place, g_cityCenterCol);
        }
        return true;
    }
    for (const WindowItem& w : kWindowItems)
        if (w.id == id) {
            ShellWindows().openInfoWindow(w.dialogId);
            return true;
        }
    switch (id) {
    case CMD_AUTO_BUDGET:
        g_autoBudget = g_autoBudget ? 0 : 1;
        WriteOption(u"AUTOBUDGET", g_autoBudget);
        return true;
    case CMD_AUTO_GOTO:
        g_autoGoto = g_autoGoto ? 0 : 1;
        WriteOption(u"AUTOGOTO", g_autoGoto);
        return true;
    case CMD_SOUND:
        if (host.SoundOn()) {
            host.SetSoundOn(0);
            host.StopSoundEffects();
        } else {
            host.SetSoundOn(1);
            host.ResumeLoopSound();
        }
        // The value written is read back from the host, so the store records the state actually
        // reached. The music case does the same.
        WriteOption(u"SOUND", host.SoundOn() ? 1 : 0);
        return true;
    case CMD_MUSIC:
        if (host.MusicOn()) {
            host.SetMusicOn(0);
            host.StopMusic();
        } else {
            host.SetMusicOn(1);
            host.PlayNextMusicTrack();
        }
        WriteOption(u"MUSIC", host.MusicOn() ? 1 : 0);
        return true;
    case CMD_NO_DISASTERS:
        g_noDisasters = g_noDisasters ? 0 : 1;
        // The stored option has the opposite sense of the global: with g_noDisasters at 1,
        // DISASTERS is written as 0.
        WriteOption(u"DISASTERS", g_noDisasters ? 0 : 1);
        return true;
    case 32784:
        RunBudgetFromMenu();
        return true;
    case 32785:
        ShellWindows().runOrdinances();
        return true;
    case 32790:
    case 32911:
        return true;
    case CMD_SHOW_VERSION:
        ShowVersionInfo();
        return true;
    case 32909:
        g_cityFunds += DEBUG_MONEY;
        return true;
    case 32910:
        // The invention years and the milestone level are changed first, so that
        // UpdateToolAvailability runs with the new values.
        std::fill(g_inventionYears, g_inventionYears + INVENTIONS, int16_t(0));
        g_milestoneLevel = 6;
        UpdateToolAvailability();
        for (int n = 0; n <= 4; ++n)
            SetRewardAvailable(n, 1);
        host.UpdateTitleLine();
        host.PlaySoundEffect(SOUND_REWARD);
        g_cityFunds += DEBUG_MONEY;
        if (CBuildToolBar* bar = GetBuildToolBar())
            bar->EnableButton(BUILD_BUTTON_REWARDS, true);
        return true;
    case CMD_GRAPH_KLUDGE:
        RepairGraphScales();
        return true;
    default:
        return false;
    }
}

// Only reports, it changes nothing. For ids without a rule here, among them the Debug menu's
// disasters, the state goes back as constructed and known is not set.
MenuItemState GetViewMenuItemState(UINT id)
{
    if (IsNewspaperCommand(id))
        return GetNewspaperItemState(id);
    MenuItemState state;
    CSimHost& host = Host();
    const bool city = CityMode();
    if (const int speed = SpeedOfCommand(id)) {
        state.known = true;
        state.enabled = city;
        // The host's speed is raised by one to match the numbering of SpeedOfCommand.
        state.checked = city && host.GameSpeed() + 1 == speed;
        return state;
    }
    const DisasterItem* disaster = FindDisasterItem(id);
    if (disaster && disaster - kDisasterItems < kMenuDisasterItems) {
        state.known = true;
        // A city in debt cannot be set on fire from the menu.
        state.enabled = city && !(id == kDisasterItems[0].id && g_cityFunds < 0);
        return state;
    }
    switch (id) {
    case CMD_AUTO_BUDGET:
    case CMD_AUTO_GOTO:
    case CMD_NO_DISASTERS: {
        const int32_t value = id == CMD_AUTO_BUDGET ? g_autoBudget : id == CMD_AUTO_GOTO ? g_autoGoto : g_noDisasters;
        state.known = true;
        state.enabled = city;
        state.checked = city && value != 0;
        return state;
    }
    // Sound and music do not depend on the game mode, so unlike the options above they show their
    // check without a city too.
    case CMD_SOUND:
        state.known = true;
        state.checked = host.SoundOn() != 0;
        return state;
    case CMD_MUSIC:
        state.known = true;
        state.checked = host.MusicOn() != 0;
        return state;
    default:
        return state;
    }
}

// Has to list every id that RunViewMenuCommand and RunBuildMenuCommand carry out:
// RouteShellCommand turns away an id that is missing here before either of them is asked.
bool IsShellMenuCommand(UINT id)
{
    if (SpeedOfCommand(id) || FindDisasterItem(id) || IsNewspaperCommand(id))
        return true;
    for (const WindowItem& w : kWindowItems)
        if (w.id == id)
            return true;
    for (int i = 0; i < g_buildMenuCommandCount; ++i)
        if (g_buildMenuCommands[i].id == id)
            return true;
    switch (id) {
    case CMD_AUTO_BUDGET:
    case CMD_AUTO_GOTO:
    case CMD_SOUND:
    case CMD_MUSIC:
    case CMD_NO_DISASTERS:
    case 32784:
    case 32785:
    case 32790:
    case 32909:
    case 32910:
    case 32911:
    case CMD_SHOW_VERSION:
    case CMD_GRAPH_KLUDGE:
        return true;
    default:
        return false;
    }
}

// Returning false passes the message on to the base frame's routing. A probe only asks whether the
// id would be handled, so it neither runs the command nor changes the menu item.
bool RouteShellCommand(UINT id, int code, void* extra, bool probe)
{
    const bool file = id == FILE_COMMAND_NEW_CITY || id == FILE_COMMAND_EDIT_NEW_MAP || id == FILE_COMMAND_LOAD_CITY ||
                      id == FILE_COMMAND_LOAD_SCENARIO || id == FILE_COMMAND_LOAD_TILE_SET ||
                      id == FILE_COMMAND_SAVE_CITY || id == FILE_COMMAND_SAVE_CITY_AS;
    if (!file && !IsShellMenuCommand(id))
        return false;
    if (code == CN_UPDATE_COMMAND_UI) {
        auto* ui = static_cast<CCmdUI*>(extra);
        const MenuItemState state = GetViewMenuItemState(id);
        if (ui && !probe) {
            ui->Enable(state.enabled ? TRUE : FALSE);
            // The check mark is left alone for items whose state is not known here, the file
            // commands among them.
            if (state.known)
                ui->SetCheck(state.checked ? 1 : 0);
        }
        return true;
    }
    if (code != CN_COMMAND)
        return false;
    if (probe)
        return true;
    // File ids go to their own handler only; for the rest the build commands are tried when the
    // view commands decline.
    return file ? RunAppFileCommand(id) : (RunViewMenuCommand(id) || RunBuildMenuCommand(id));
}
