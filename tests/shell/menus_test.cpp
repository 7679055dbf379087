/*
 * Loads the menu and accelerator resources and compares ids and texts with fixed tables, then runs
 * commands by id through RunViewMenuCommand and RunBuildMenuCommand. What a command did is read
 * back from the game's globals, the settings store, the toolbar and the calls the fixture's host
 * counted. The resource tests need no set-up, while the command tests share a fixture that
 * installs a settings store in a temporary folder and a build toolbar. Because the globals carry
 * over from one command to the next, the order of the rows in many tables is part of the test.
 */
#include "tests/shell/toolbar_fixture.h"

#include "shell/build_toolbar.h"
#include "shell/main_frame.h"
#include "shell/menu_commands.h"
#include "platform/core/crt_random.h"
#include "platform/settings/settings.h"
#include "platform/ui/menu.h"
#include "simulation/city_state.h"
#include "simulation/disasters.h"
#include "simulation/graph_history.h"
#include "simulation/tools.h"
#include "simulation/world.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

// One expected item: the menu resource, the popup's index in it, the position within that popup,
// and the id and text found there. Separators take up a position too.
struct ItemCase {
    UINT menu;
    int popup;
    int position;
    UINT id;
    const char16_t* text;
};

TEST(MenuResources, HoldTheItemsAndTextsOfEachMenu)
{
    const ItemCase cases[] = {
        {132, 0, 0, 32802, u"New City"},      {132, 0, 5, 32917, u"Load Tile Set..."},
        {132, 0, 10, 57665, u"E&xit"},        {132, 1, 0, 32768, u"Pause"},
        {132, 1, 4, 32934, u"Comet"},         {132, 2, 0, 32772, u"Auto-Budget"},
        {132, 2, 3, 32775, u"Music"},         {132, 3, 2, 32778, u"Air Crash"},
        {132, 3, 7, 32920, u"Rioters"},       {132, 3, 9, 32782, u"No Disasters"},
        {3, 4, 0, 32784, u"&Budget"},         {3, 4, 5, 32789, u"Neig&hbors"},
        {3, 4, 6, 32783, u"&Map"},            {223, 0, 0, 32908, u"Show Version Info..."},
        {223, 0, 13, 32931, u"Graph Kludge"}, {136, 0, 4, 32835, u"De-zone"},
        {136, 3, 1, 32839, u"Power Plant..."}, {136, 5, 4, 32849, u"Arcologies..."},
        {136, 7, 4, 32862, u"Sub<-->Rail"},   {136, 14, 4, 32883, u"Marina"},
    };
    for (const ItemCase& c : cases) {
        CMenu menu;
        ASSERT_TRUE(menu.LoadMenu(c.menu)) << c.menu;
        CMenu* popup = menu.GetSubMenu(c.popup);
        ASSERT_NE(popup, nullptr) << c.menu << " " << c.popup;
        EXPECT_EQ(popup->GetMenuItemID(c.position), c.id);
        // The text is compared as stored, so the ampersand that marks the underlined letter
        // belongs to the expected string, as in "E&xit".
        CString text;
        popup->GetMenuString(UINT(c.position), text, MF_BYPOSITION);
        EXPECT_EQ(std::u16string(text), c.text);
    }
    CMenu build;
    ASSERT_TRUE(build.LoadMenu(136));
    EXPECT_EQ(build.GetMenuItemCount(), 18);
    // Positions 0 to 14 are the popups that the build menu test below walks through. Position 15
    // reports 65535, an id that RunBuildMenuCommand turns down.
    EXPECT_EQ(build.GetMenuItemID(15), 65535u);
}

TEST(MenuResources, TheFilePopupLosesLoadTileSetAndItsSeparatorAsItemsFiveAndFour)
{
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(132));
    CMenu* file = menu.GetSubMenu(0);
    // The higher position goes first: deleting item 4 first would move Load Tile Set from 5 to 4,
    // and the second call would remove the wrong item. After both deletions the items from
    // position 6 on have moved down by two, so old 6 is now 4 and old 7 is now 5.
    ASSERT_TRUE(file->DeleteMenu(5, MF_BYPOSITION));
    ASSERT_TRUE(file->DeleteMenu(4, MF_BYPOSITION));
    EXPECT_EQ(file->GetMenuItemID(3), 32804u);
    EXPECT_EQ(file->GetMenuItemID(4), 0u); // the separator before Save City
    EXPECT_EQ(file->GetMenuItemID(5), 32805u);
}

TEST(MenuResources, TheBuildMenuCommandsFollowThePopupsInOrder)
{
    CMenu menu;
    ASSERT_TRUE(menu.LoadMenu(136));
    // k is not reset between popups. It walks the flat command table in step with the items of all
    // 15 popups, so an item added to the resource needs its row at the same place in
    // g_buildMenuCommands.
    int k = 0;
    for (int group = 0; group < 15; ++group) {
        CMenu* popup = menu.GetSubMenu(group);
        ASSERT_NE(popup, nullptr);
        for (int i = 0; i < popup->GetMenuItemCount(); ++i, ++k) {
            // Stops the test before a longer menu would read past the end of the table.
            ASSERT_LT(k, g_buildMenuCommandCount);
            EXPECT_EQ(popup->GetMenuItemID(i), g_buildMenuCommands[k].id);
            EXPECT_EQ(g_buildMenuCommands[k].group, group);
        }
    }
    // Catches the opposite case, rows left in the table after the last menu item.
    EXPECT_EQ(k, g_buildMenuCommandCount);
}

// Key, modifier flags and command must all agree in a single entry. The flags matter because
// Ctrl+T and Ctrl+Shift+T lead to different commands, 32790 and 32908, while Ctrl+Shift+U shares
// the latter.
TEST(MenuResources, AcceleratorsReachTheirCommands)
{
    HACCEL table = LoadAccelerators(2);
    ASSERT_NE(table, nullptr);
    const struct {
        uint16_t key;
        uint8_t virt;
        uint16_t cmd;
    } cases[] = {
        {'P', FVIRTKEY | FCONTROL, 32768}, {'4', FVIRTKEY | FCONTROL, 32934}, {'C', FVIRTKEY | FCONTROL, 32786},
        {'X', FVIRTKEY | FCONTROL, 57665}, {'T', FVIRTKEY | FCONTROL, 32790},
        {'T', FVIRTKEY | FCONTROL | FSHIFT, 32908}, {'U', FVIRTKEY | FCONTROL | FSHIFT, 32908},
    };
    for (const auto& c : cases) {
        bool found = false;
        for (const ACCEL& a : table->entries)
            found |= a.key == c.key && a.fVirt == c.virt && a.cmd == c.cmd;
        EXPECT_TRUE(found) << char(c.key) << " " << c.cmd;
    }
}

// Gives each test a fresh settings file and build toolbar, and hands both to the menu code as raw
// pointers that the fixture keeps ownership of.
class MenuCommands : public ShellUiTest {
protected:
    void SetUp() override
    {
        ShellUiTest::SetUp();
        LoadToolItemNames();
        store = std::make_unique<CSettingsStore>(std::filesystem::path(folder.path()) / "settings.ini", u"Software\\Test");
        SetMenuSettingsStore(store.get());
        bar = std::make_unique<CBuildToolBar>();
        ASSERT_TRUE(bar->SetUpButtons());
        SetBuildToolBar(bar.get());
        g_gameMode = GAME_MODE_CITY;
    }
    void TearDown() override
    {
        // The menu code's pointers are cleared before the toolbar is destroyed here and the store
        // along with the fixture, so that neither is left pointing at a dead object.
        SetMenuSettingsStore(nullptr);
        SetBuildToolBar(nullptr);
        bar.reset();
        ShellUiTest::TearDown();
    }
    // The default of -99 is a value no test expects, so a setting that was never written cannot
    // pass for a stored 0.
    int Option(const char16_t* name) const { return store->GetInt(u"OPTIONS", name, -99); }

    // Declared before the store because members are destroyed in reverse order: the store goes
    // first, while the folder of its file still exists.
    TempFolder folder;
    std::unique_ptr<CSettingsStore> store;
    std::unique_ptr<CBuildToolBar> bar;
};

// The ids of the first four speeds are consecutive but Comet's is 32934, so the stored number
// cannot be had by subtracting from the id.
TEST_F(MenuCommands, SpeedCommandsSetTheSpeedAndWriteItLessOne)
{
    const struct {
        UINT id;
        int stored;
    } cases[] = {{32768, 0}, {32769, 1}, {32770, 2}, {32771, 3}, {32934, 4}};
    for (const auto& c : cases) {
        ASSERT_TRUE(RunViewMenuCommand(c.id));
        EXPECT_EQ(Option(u"SPEED"), c.stored);
        EXPECT_EQ(host.GameSpeed(), c.stored);
        EXPECT_TRUE(GetViewMenuItemState(c.id).checked);
    }
    // Comet was chosen last, so the mark must have left Pause, which the first row had checked.
    EXPECT_FALSE(GetViewMenuItemState(32768).checked);
}

// The rows run in order on the start values set here, and a repeated id switches the option back.
// DISASTERS is stored the other way round from g_noDisasters: the first toggle turns the flag from
// 0 to 1 and writes 0.
TEST_F(MenuCommands, OptionCommandsToggleAndWriteTheSettings)
{
    g_autoBudget = 0;
    g_autoGoto = 1;
    g_noDisasters = 0;
    host.SetSoundOn(1);
    host.SetMusicOn(0);
    const struct {
        UINT id;
        const char16_t* name;
        int stored;
    } cases[] = {
        {32772, u"AUTOBUDGET", 1}, {32772, u"AUTOBUDGET", 0}, {32773, u"AUTOGOTO", 0},
        {32774, u"SOUND", 0},      {32774, u"SOUND", 1},      {32775, u"MUSIC", 1},
        {32775, u"MUSIC", 0},      {32782, u"DISASTERS", 0},  {32782, u"DISASTERS", 1},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(RunViewMenuCommand(c.id));
        EXPECT_EQ(Option(c.name), c.stored) << c.id;
    }
    // Sound and music are each switched off once in the table, so each is stopped exactly once.
    EXPECT_EQ(Count("stopSounds", 0), 1);
    EXPECT_EQ(Count("stopMusic", 0), 1);
    // Effects switched on resume the loop sound; music switched on plays the
    // next track of the rotation.
    EXPECT_EQ(Count("resumeLoop", 0), 1);
    EXPECT_EQ(Count("nextTrack", 0), 1);
}

TEST_F(MenuCommands, InTerrainEditingTheCityItemsAreGreyAndUnchecked)
{
    // Every option is on, so a missing check mark in terrain mode comes from the mode and not from
    // an option that is off.
    g_autoBudget = g_autoGoto = g_noDisasters = 1;
    host.SetSoundOn(1);
    host.SetMusicOn(1);
    for (int16_t mode : {GAME_MODE_TERRAIN, GAME_MODE_CITY, GAME_MODE_DISASTER}) {
        g_gameMode = mode;
        const bool city = mode != GAME_MODE_TERRAIN;
        for (UINT id : {32768u, 32770u, 32934u, 32772u, 32773u, 32776u, 32781u, 32919u, 32920u, 32782u}) {
            const MenuItemState s = GetViewMenuItemState(id);
            EXPECT_TRUE(s.known) << id;
            EXPECT_EQ(s.enabled, city) << id << " mode " << mode;
            if (!city) {
                EXPECT_FALSE(s.checked) << id;
            }
        }
        // Sound and music do not depend on the city and stay enabled and checked in all three
        // modes.
        for (UINT id : {32774u, 32775u}) {
            EXPECT_TRUE(GetViewMenuItemState(id).enabled);
            EXPECT_TRUE(GetViewMenuItemState(id).checked);
        }
    }
}

// The limit lies between 0 and -1: a city with no money can still start a fire. Terrain mode greys
// both items whatever the funds.
TEST_F(MenuCommands, FireIsGreyWhileTheCityIsInDebtAndTheOtherDisastersStayOpen)
{
    const struct {
        int16_t mode;
        int32_t funds;
        bool fire;
        bool flood;
    } cases[] = {
        {GAME_MODE_CITY, 0, true, true},          {GAME_MODE_CITY, -1, false, true},
        {GAME_MODE_DISASTER, -500, false, true},  {GAME_MODE_DISASTER, 20000, true, true},
        {GAME_MODE_TERRAIN, 20000, false, false},
    };
    for (const auto& c : cases) {
        g_gameMode = c.mode;
        g_cityFunds = c.funds;
        EXPECT_EQ(GetViewMenuItemState(32776).enabled, c.fire) << c.mode << " " << c.funds;
        EXPECT_EQ(GetViewMenuItemState(32777).enabled, c.flood) << c.mode << " " << c.funds;
    }
    g_gameMode = GAME_MODE_CITY;
}

// Places come about in three ways. Some disasters take the city centre as it is, some add a random
// offset to it, and some draw from the whole map. For the monster a draw of 63 wraps to 31, giving
// row 60 + 31 - 15 = 76. Whole-map draws are taken modulo 126 plus 1, so 125 gives 126, 126 gives
// 1, and row or column 0 never comes up. Meltdown and microwave write 0, 0 over the place the
// rioters left.
TEST_F(MenuCommands, DisasterItemsRequestTheirDisasterAtTheirPlace)
{
    g_cityCenterRow = 60;
    g_cityCenterCol = 70;
    const struct {
        UINT id;
        int kind;
        int draw; // the scripted random value of both axes (-1: none drawn)
        int row;
        int col;
    } cases[] = {
        {32776, DISASTER_FIRE, 45, 60 + 5 - 20, 70 + 5 - 20},
        {32777, DISASTER_FLOOD, -1, 60, 70},
        {32779, DISASTER_TORNADO, 300, 300 % 126 + 1, 300 % 126 + 1},
        {32780, DISASTER_EARTHQUAKE, 125, 126, 126},
        {32781, DISASTER_MONSTER, 63, 60 + 31 - 15, 70 + 31 - 15},
        {32920, DISASTER_RIOTERS, 0, 45, 55},
        {32926, DISASTER_MELTDOWN, -1, 0, 0},
        {32927, DISASTER_MICROWAVE, -1, 0, 0},
        {32923, DISASTER_VOLCANO, 1, 2, 2},
        {32925, DISASTER_FIRE_STORM, -1, 60, 70},
        {32922, DISASTER_MASS_RIOTS, -1, 60, 70},
        {32928, DISASTER_MAJOR_FLOOD, 126, 1, 1},
        {32924, DISASTER_TOXIC_SPILL, -1, 60, 70},
    };
    for (const auto& c : cases) {
        if (c.draw >= 0)
            ScriptRand({c.draw, c.draw});
        ASSERT_TRUE(RunViewMenuCommand(c.id));
        EXPECT_EQ(g_pendingDisaster, c.kind) << c.id;
        EXPECT_EQ(g_disasterPos.row, c.row) << c.id;
        EXPECT_EQ(g_disasterPos.col, c.col) << c.id;
    }
    // Air Crash and Hurricane keep the previous place.
    g_disasterPos = DisasterPos{12, 34};
    for (UINT id : {32778u, 32919u}) {
        ASSERT_TRUE(RunViewMenuCommand(id));
        EXPECT_EQ(g_disasterPos.row, 12);
        EXPECT_EQ(g_disasterPos.col, 34);
    }
    // A new request replaces the pending one, so only the last command run is left.
    EXPECT_EQ(g_pendingDisaster, DISASTER_HURRICANE);
}

TEST_F(MenuCommands, WindowCommandsOpenTheirWindows)
{
    for (UINT id : {32786u, 32787u, 32788u, 32789u, 32783u})
        ASSERT_TRUE(RunViewMenuCommand(id));
    EXPECT_EQ(windowsOpened, (std::vector<int>{128, 160, 152, 157, 246}));
    // The budget window must open from the menu even with auto-budget on, and the option must
    // still be on afterwards.
    g_autoBudget = 1;
    ASSERT_TRUE(RunViewMenuCommand(32784));
    EXPECT_EQ(Count("budget", 0), 1);
    EXPECT_EQ(g_autoBudget, 1);
    EXPECT_FALSE(RunViewMenuCommand(12345));
}

TEST_F(MenuCommands, TheFrameOpensEachInformationWindowAndLeavesItsButtonPlain)
{
    ResetShellWindows();
    std::vector<int> run;
    ShellWindows().runInfoWindow = [&](int id) { run.push_back(id); };
    CMainFrame frame;
    const struct {
        UINT id;
        int button;
        int dialog;
    } cases[] = {
        {32786, 23, 128}, {32788, 25, 152}, {32789, 24, 157}, {32787, 26, 160}, {32783, 22, 246},
    };
    for (const auto& c : cases) {
        // The button is pressed in beforehand, so the state of 0 after the command shows that it
        // was released and not merely never set.
        bar->SetButtonState(c.button, BUTTON_CHECKED);
        ASSERT_TRUE(RunViewMenuCommand(c.id));
        ASSERT_FALSE(run.empty());
        EXPECT_EQ(run.back(), c.dialog);
        EXPECT_EQ(bar->GetButtonState(c.button), 0) << c.id;
    }
    const size_t opened = run.size();
    // An id that belongs to no information window is ignored and nothing is run.
    frame.OpenInfoWindow(999);
    EXPECT_EQ(run.size(), opened);
}

// Each of the two commands adds 500,000: 100 becomes 500,100 and then 1,000,100. The milestone,
// inventions, rewards button and sound are checked after both have run, and the sound must have
// played once in all.
TEST_F(MenuCommands, DebugGiftsMakeEverythingAvailable)
{
    g_cityFunds = 100;
    ASSERT_TRUE(RunViewMenuCommand(32909));
    EXPECT_EQ(g_cityFunds, 500100);
    ASSERT_TRUE(RunViewMenuCommand(32910));
    EXPECT_EQ(g_cityFunds, 1000100);
    EXPECT_EQ(g_milestoneLevel, 6);
    for (int i = 0; i < INVENTIONS; ++i)
        EXPECT_EQ(g_inventionYears[i], 0);
    EXPECT_FALSE(bar->GetButtonState(BUILD_BUTTON_REWARDS) & BUTTON_DISABLED);
    EXPECT_EQ(Count("sound", SOUND_REWARD), 1);
}

TEST_F(MenuCommands, GraphRepairOnlyLowersValuesAboveTheNewMaximum)
{
    // The history is one flat array with the series one after another. Half of its floor
    // everywhere means no series raises its own maximum until a test value is planted.
    for (int s = 0; s < GRAPH_SERIES; ++s)
        for (int i = 0; i < GRAPH_SAMPLES; ++i)
            g_graphHistory[s * GRAPH_SAMPLES + i] = g_graphScaleFloors[s] / 2;
    int32_t* s0 = g_graphHistory;
    s0[3] = g_graphScaleFloors[0] + 500;    // a monthly value raises the maximum
    s0[20] = g_graphScaleFloors[0] + 9000;  // an older value above it is lowered
    s0[30] = g_graphScaleFloors[0] + 100;   // one below it stays
    // Series 5 gets a high value only among its older samples. That does not raise the maximum,
    // which stays at the floor, so floor + 7 is cut back to the floor.
    int32_t* s5 = g_graphHistory + 5 * GRAPH_SAMPLES;
    s5[40] = g_graphScaleFloors[5] + 7;
    ASSERT_TRUE(RunViewMenuCommand(32931));
    EXPECT_EQ(g_graphMaxima[0], g_graphScaleFloors[0] + 500);
    EXPECT_EQ(s0[20], g_graphScaleFloors[0] + 500);
    EXPECT_EQ(s0[30], g_graphScaleFloors[0] + 100);
    EXPECT_EQ(s0[3], g_graphScaleFloors[0] + 500);
    EXPECT_EQ(g_graphMaxima[5], g_graphScaleFloors[5]);
    EXPECT_EQ(s5[40], g_graphScaleFloors[5]);
    EXPECT_EQ(s5[0], g_graphScaleFloors[5] / 2);
    // Series 1 to 3 share the maximum of series 0, although their own values all lie below their
    // floors.
    for (int s = 1; s <= 3; ++s)
        EXPECT_EQ(g_graphMaxima[s], g_graphMaxima[0]);
}

TEST_F(MenuCommands, TheVersionFileIsReadAsWholeCharactersOnly)
{
    // The file holds two bytes per character, low byte first, and the text ends at the first zero
    // character. The lengths are given because the strings contain zero bytes, and the literals
    // are split because "\01" would be read as a single octal escape.
    const struct {
        std::string bytes;
        std::u16string text;
    } cases[] = {
        {std::string("v\0" "1\0", 4), u"v1"},
        {std::string("v\0" "1\0" "x", 5), u"v1"}, // an odd last byte is dropped
        {std::string("x"), u""},
        {std::string(), u""},
        {std::string("a\0\0\0" "b\0", 6), u"a"},
    };
    for (const auto& c : cases) {
        const auto path = std::filesystem::path(folder.path()) / "version.inf";
        std::ofstream(path, std::ios::binary).write(c.bytes.data(), std::streamsize(c.bytes.size()));
        // The old content shows that a file without one whole character still succeeds and empties
        // the text. Only a file that cannot be opened returns false, as the missing one does
        // below.
        std::u16string text = u"old";
        ASSERT_TRUE(ReadVersionText(path.string(), text));
        EXPECT_EQ(text, c.text);
    }
    std::u16string text;
    EXPECT_FALSE(ReadVersionText((std::filesystem::path(folder.path()) / "missing.inf").string(), text));
}

TEST_F(MenuCommands, BuildMenuCommandsSelectTheirToolAndRememberIt)
{
    ASSERT_TRUE(RunBuildMenuCommand(32866)); // Dense Residential
    EXPECT_EQ(g_currentToolGroup, TOOL_RES);
    EXPECT_EQ(g_toolItem[TOOL_RES], 1);
    EXPECT_EQ(bar->RememberedItem(TOOL_RES), 1);
    EXPECT_EQ(bar->RememberedItemName(TOOL_RES), g_toolItemNames[TOOL_RES][1]);
    for (int k = 0; k < g_buildMenuCommandCount; ++k) {
        const BuildMenuCommand& c = g_buildMenuCommands[k];
        // A negative item stands for no fixed tool, so there is no value to compare g_toolItem
        // with.
        if (c.item < 0)
            continue;
        ASSERT_TRUE(RunBuildMenuCommand(c.id));
        EXPECT_EQ(g_currentToolGroup, c.group) << c.id;
        EXPECT_EQ(g_toolItem[c.group], c.item) << c.id;
    }
    EXPECT_FALSE(RunBuildMenuCommand(65535));
}

TEST_F(MenuCommands, TheChoosersSelectWhatWasChosen)
{
    bar->SelectTool(TOOL_ROADS, 0);
    int arcology = 0;
    // The chooser captures the variable by reference, so changing arcology below changes its next
    // answer. An answer of 0 means cancelled, and the command still counts as handled.
    ShellWindows().runArcologyChooser = [&] { return arcology; };
    ASSERT_TRUE(RunBuildMenuCommand(32849)); // cancelled: the tool stays
    EXPECT_EQ(g_currentToolGroup, TOOL_ROADS);
    arcology = 3;
    ASSERT_TRUE(RunBuildMenuCommand(32849));
    EXPECT_EQ(g_currentToolGroup, TOOL_BUILDINGS);
    // The chooser's answer is added to the four items before "Arcologies...": 4 + 3 = 7. The
    // toolbar remembers menu position 4 instead, so it shows the menu entry and not the arcology
    // chosen.
    EXPECT_EQ(g_toolItem[TOOL_BUILDINGS], 7);
    EXPECT_EQ(bar->RememberedItem(TOOL_BUILDINGS), 4); // remembered as "Arcologies..."
    ShellWindows().runPowerPlantChooser = [] { return 5; };
    ASSERT_TRUE(RunBuildMenuCommand(32839));
    EXPECT_EQ(g_currentToolGroup, TOOL_POWER);
    // The power plant answer is used as the item number directly, without an offset.
    EXPECT_EQ(g_toolItem[TOOL_POWER], 5);
}

} // namespace
