// The choosers, the queries, the team name and the sign windows in the
// whole game, reached as the player reaches them: the tool bar's popup, a
// tap with a tool, a tap with Shift held.

#include "tests/shell/shell_fixture.h"

#include "shell/build_toolbar.h"
#include "shell/menu_commands.h"
#include "shell/screen_tile.h"
#include "simulation/bridges.h"
#include "simulation/city_state.h"
#include "simulation/facilities.h"
#include "simulation/placement.h"
#include "simulation/tool_availability.h"
#include "simulation/tools.h"
#include "simulation/world.h"
#include "tests/support/later_action.h"
#include "tests/support/modal_probe.h"
#include "tests/support/scripted_input.h"
#include "windows/analyze_dialog.h"
#include "windows/building_choosers.h"
#include "windows/query_dialogs.h"
#include "windows/sign_text_dialog.h"
#include "windows/team_name_dialog.h"

#include <memory>
#include <set>
#include <string>

namespace {

class BuildingWindowsInTheGame : public ShellTest {
protected:
    void Start()
    {
        StartGame();
        m_app->m_speed = SPEED_PAUSE;
        g_cityFunds = 100000;
        // Flat open land around the middle of the map.
        for (int r = 40; r < 90; ++r)
            for (int c = 40; c < 90; ++c) {
                SetTileBuilding(int16_t(r), int16_t(c), 0);
                g_altitudeLayer[r][c] = ALTITUDE_CLEARED;
                SetTileAltitude(int16_t(r), int16_t(c), g_seaLevel + 1); // dry land
                g_terrainLayer[r][c] = 0;
                g_zoneLayer[r][c] = 0;
                g_labelLayer[r][c] = 0;
                g_tileFlagLayer[r][c] = 0;
            }
        CenterViewOnTile(kRow, kCol);
        RunFor(100);
        m_probe = std::make_unique<ModalProbe>();
    }
    void TearDown() override
    {
        m_probe.reset();
        ShellTest::TearDown();
    }
    // The screen point of a tile (the view centred near it): the first view
    // point near the tile's corner that the view takes for the tile.
    static POINT TilePoint(int row, int col)
    {
        int16_t x, y;
        TileToScreen(row, col, x, y);
        for (int dy = 0; dy < 16; ++dy)
            for (int dx = 0; dx < 16; ++dx)
                if (ScreenToTile(x + dx, y - dy) == row + 256 * col)
                    return ViewToScreen(x + dx, y - dy);
        ADD_FAILURE() << "no point of the view shows tile " << row << ", " << col;
        return POINT{0, 0};
    }
    // Input `after` milliseconds from now.
    void TapLater(POINT p, uint32_t after) { QueueTapAfter(Script(), p, after); }
    void KeyLater(UINT key, uint32_t after, bool down = true, bool up = true)
    {
        QueueKeyAfter(Script(), key, after, down, up);
    }
    void TypeLater(const std::u16string& text, uint32_t after) { QueueTextAfter(Script(), text, after); }
    static POINT ControlPoint(const CWnd& dialog, UINT id) { return ControlCentre(dialog, id); }
    static POINT Centre(const RECT& r) { return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }
    // Taps the input panel's keys for the text, one every 60 ms, takes a
    // screenshot and taps the button; the screenshot's path.
    std::string TypeOnPanelThenTap(const std::u16string& text, const RECT& button, const std::string& name)
    {
        uint32_t after = 0;
        for (char16_t c : text)
            TapLater(Centre(GetInputPanelKeyRect(c)), after += 60);
        const std::string shot = QueueScreenshot(GetTickCount() + after + 60, name);
        TapLater(Centre(button), after + 120);
        return shot;
    }
    // Taps the tile and runs the game for `ms`; false when a window was
    // still open half a second before the end (it is closed then, so that
    // the run ends).
    bool TapTileAndCloseEverything(uint32_t ms)
    {
        bool leftOpen = false;
        LaterAction closer(ms - 500, [&] {
            if ((leftOpen = !GetModalDialogs().empty()))
                GetModalDialogs().back()->EndDialog(IDCANCEL);
        });
        TapLater(TilePoint(kRow, kCol), 0);
        RunFor(ms);
        return !leftOpen;
    }
    // Distinct colours in a screen rectangle.
    static size_t Colours(const RgbImage& image, const RECT& r)
    {
        std::set<COLORREF> seen;
        for (int y = r.top; y < r.bottom; ++y)
            for (int x = r.left; x < r.right; ++x)
                seen.insert(image.At(x, y));
        return seen.size();
    }
    static RECT ControlRect(const CWnd& dialog, UINT id)
    {
        RECT r{};
        dialog.GetDlgItem(id)->GetWindowRect(&r);
        return r;
    }
    // Holds a group's tool bar button until its popup opens and picks the
    // popup's item by keys.
    void PickFromPopup(int group, int item, uint32_t after)
    {
        RECT r = GetBuildToolBar()->GetItemRect(group);
        GetBuildToolBar()->ClientToScreen(&r);
        InputEvent e;
        e.x = (r.left + r.right) / 2;
        e.y = (r.top + r.bottom) / 2;
        e.kind = InputKind::StylusDown;
        Script().QueueInput(e, GetTickCount() + after);
        e.kind = InputKind::StylusUp; // held past the popup's wait
        Script().QueueInput(e, GetTickCount() + after + 900);
        for (int i = 0; i <= item; ++i)
            KeyLater(VK_DOWN, after + 1000 + 20 * i);
        KeyLater(VK_RETURN, after + 1100);
    }

    // A City Hall on the tile, with its facility record; its label code.
    int PlaceCityHall()
    {
        EXPECT_EQ(PlaceFootprint(kRow, kCol, TILE_CITY_HALL, BuildingSize(TILE_CITY_HALL)), 1);
        const int code = AllocateFacility(kRow, kCol, TILE_CITY_HALL);
        for (int r = kRow - 1; r <= kRow + 1; ++r)
            for (int c = kCol - 1; c <= kCol + 1; ++c)
                if (g_buildingLayer[r][c] == TILE_CITY_HALL)
                    g_labelLayer[r][c] = static_cast<uint8_t>(code);
        CountBuildings();
        m_app->RedrawCityView();
        return code;
    }

    static constexpr int kRow = 64, kCol = 64;
    std::unique_ptr<ModalProbe> m_probe;
};

TEST_F(BuildingWindowsInTheGame, APowerPlantChosenFromTheChooserIsPlacedAndPaidFor)
{
    Start();
    g_powerPlantAvailable = 0x007; // coal, hydro, oil
    GetBuildToolBar()->SelectTool(TOOL_ROADS, 0);
    std::string shot;
    RECT coal{}, oil{}, empty{};
    m_probe->Then([&](CDialog& d) {
        coal = ControlRect(d, POWER_PLANT_KIND_BUTTON);
        oil = ControlRect(d, POWER_PLANT_KIND_BUTTON + 2);
        // Where a fourth plant would stand.
        empty = RECT{oil.right + 16, oil.top, oil.right + 16 + 100, oil.bottom};
        shot = QueueScreenshot(GetTickCount() + 100, "chooser");
        TapLater(ControlPoint(d, POWER_PLANT_KIND_BUTTON), 200);
        TapLater(TilePoint(kRow, kCol), 600);
    });
    PickFromPopup(TOOL_POWER, 1, 0); // "Power Plant..."
    RunFor(3000);
    ASSERT_TRUE(m_probe->Done());

    const RgbImage image = ReadScreenshot(shot);
    EXPECT_GT(Colours(image, coal), 12u) << "the coal plant's picture and texts";
    EXPECT_GT(Colours(image, oil), 12u);
    EXPECT_EQ(Colours(image, empty), 1u) << "no fourth plant on offer";

    EXPECT_EQ(g_currentToolGroup, TOOL_POWER);
    EXPECT_EQ(g_toolItem[TOOL_POWER], 2);
    EXPECT_EQ(g_cityFunds, 100000 - g_toolCosts[TOOL_POWER][2]);
    int coalTiles = 0;
    for (int r = kRow - 3; r <= kRow + 3; ++r)
        for (int c = kCol - 3; c <= kCol + 3; ++c)
            coalTiles += g_buildingLayer[r][c] == TILE_COAL_POWER;
    EXPECT_EQ(coalTiles, 16);
}

TEST_F(BuildingWindowsInTheGame, AChooserLeftByEnterOrCancelSelectsNothing)
{
    Start();
    g_arcologyTypes = 2;
    struct Case {
        UINT command;
        bool enter; // else Cancel
    } cases[] = {{32839, true}, {32839, false}, {32849, true}, {32849, false}};
    for (const Case& c : cases) {
        GetBuildToolBar()->SelectTool(TOOL_ROADS, 1);
        m_probe->Then([&](CDialog& d) {
            if (c.enter)
                KeyLater(VK_RETURN, 100);
            else
                TapLater(ControlPoint(d, IDCANCEL), 100);
        });
        EXPECT_TRUE(RouteShellCommand(c.command, CN_COMMAND, nullptr, false));
        EXPECT_TRUE(m_probe->Done());
        EXPECT_EQ(g_currentToolGroup, TOOL_ROADS) << c.command;
        EXPECT_EQ(g_toolItem[TOOL_ROADS], 1);
        EXPECT_GE(g_toolItem[TOOL_POWER], 0);
        EXPECT_GE(g_toolItem[TOOL_BUILDINGS], 0);
    }
}

TEST_F(BuildingWindowsInTheGame, TheArcologyChooserPagesThroughTheInventedArcologies)
{
    Start();
    g_arcologyTypes = 3;
    std::string first, second;
    RECT left{}, right{};
    m_probe->Then([&](CDialog& d) {
        left = ControlRect(d, ARCOLOGY_KIND_BUTTON);
        right = ControlRect(d, ARCOLOGY_KIND_BUTTON + 1);
        first = QueueScreenshot(GetTickCount() + 100, "page1");
        TapLater(ControlPoint(d, ARCOLOGY_NEXT), 200);
        second = QueueScreenshot(GetTickCount() + 300, "page2");
        // The mesa arcology now stands where the harbor arcology stood.
        TapLater(POINT{(left.left + left.right) / 2, (left.top + left.bottom) / 2}, 400);
    });
    // The build menu's "Arcologies..." (the popup lists only the rewards won).
    EXPECT_TRUE(RouteShellCommand(32849, CN_COMMAND, nullptr, false));
    ASSERT_TRUE(m_probe->Done());
    const RgbImage a = ReadScreenshot(first), b = ReadScreenshot(second);
    EXPECT_GT(Colours(a, left), 12u);
    EXPECT_GT(Colours(a, right), 12u);
    EXPECT_GT(Colours(b, left), 12u);
    EXPECT_EQ(Colours(b, right), Colours(a, RECT{right.left, right.bottom + 2, right.right, right.bottom + 4}))
        << "the second page has one arcology only";
    EXPECT_EQ(g_currentToolGroup, TOOL_BUILDINGS);
    EXPECT_EQ(g_toolItem[TOOL_BUILDINGS], 7) << "the mesa arcology";
}

TEST_F(BuildingWindowsInTheGame, ARoadToTheRiverOffersThreeBridgesAndBuildsTheChosenOne)
{
    Start();
    // A river seven tiles wide across the road's way, east of the shore.
    const int row = kRow, col = kCol;
    for (int r = row - 2; r <= row + 2; ++r)
        for (int c = col; c < col + 7; ++c) {
            g_tileFlagLayer[r][c] |= TILEFLAG_WATER;
            g_terrainLayer[r][c] = 16;
            SetTileAltitude(int16_t(r), int16_t(c), 1);
        }
    g_terrainLayer[row][col] = 34; // the shore, facing column + 1
    m_app->RedrawCityView();
    GetBuildToolBar()->SelectTool(TOOL_ROADS, 0);
    std::string shot;
    int offered = 0;
    RECT pictures{};
    m_probe->Then([&](CDialog& d) {
        for (int k = 0; k < BRIDGE_KINDS; ++k)
            offered += d.GetDlgItem(g_bridgeKindButtons[k])->IsWindowVisible() ? 1 << k : 0;
        d.GetWindowRect(&pictures);
        shot = QueueScreenshot(GetTickCount() + 100, "bridges");
        TapLater(ControlPoint(d, g_bridgeKindButtons[BRIDGE_SUSPENSION]), 200);
    });
    TapLater(TilePoint(row, col), 0);
    RunFor(2000);
    ASSERT_TRUE(m_probe->Done());
    EXPECT_EQ(offered, BRIDGE_MASK_ROAD);
    const RgbImage image = ReadScreenshot(shot);
    // The three pictures in their frames.
    const RECT frames[3] = {{10, 5, 110, 119}, {126, 5, 226, 119}, {10, 125, 110, 239}};
    for (const RECT& f : frames) {
        const RECT onScreen{pictures.left + 1 + f.left, pictures.top + 21 + f.top, pictures.left + 1 + f.right,
                            pictures.top + 21 + f.bottom};
        EXPECT_GT(Colours(image, onScreen), 8u);
    }
    EXPECT_EQ(g_cityFunds, 100000 - 7 * g_bridgeCosts[BRIDGE_SUSPENSION]);
    int cables = 0;
    for (int c = col; c < col + 7; ++c)
        cables += g_buildingLayer[row][c] >= 81 && g_buildingLayer[row][c] <= 85;
    EXPECT_GT(cables, 0) << "a suspension bridge's cable pieces";
}

// Bands of rows with dark pixels (lines of text) in a screen rectangle.
int TextLines(const RgbImage& image, const RECT& r)
{
    int lines = 0;
    bool inLine = false;
    for (int y = r.top; y < r.bottom; ++y) {
        bool dark = false;
        for (int x = r.left; x < r.right; ++x)
            dark |= GetRValue(image.At(x, y)) + GetGValue(image.At(x, y)) + GetBValue(image.At(x, y)) < 150;
        lines += dark && !inLine;
        inLine = dark;
    }
    return lines;
}

TEST_F(BuildingWindowsInTheGame, ANewStadiumsTeamIsNamed)
{
    Start();
    g_stadiumTeamMask = 0b00101; // football and soccer have teams
    GetBuildToolBar()->SelectTool(TOOL_REC, 3);
    std::string shot;
    RECT list{};
    m_probe->Then([&](CDialog& d) {
        // The sport list by taps: open it, then its second entry.
        RECT box;
        d.GetDlgItem(TEAM_SPORT_LIST)->GetWindowRect(&box);
        const int itemHeight = d.GetDlgItem(TEAM_SPORT_LIST)->GetFont()->GetTextMetrics().tmHeight + 3;
        list = RECT{box.left + 2, box.bottom + 1, box.right - 2, box.bottom + 1 + 3 * itemHeight};
        TapLater(ControlPoint(d, TEAM_SPORT_LIST), 100);
        shot = QueueScreenshot(GetTickCount() + 150, "sports");
        TapLater(POINT{(box.left + box.right) / 2, box.bottom + 1 + itemHeight + itemHeight / 2}, 200);
        TapLater(ControlPoint(d, TEAM_NAME_EDIT), 400);
        KeyLater(VK_END, 450);
        TypeLater(std::u16string(24, u'\b') + u"River Kings", 500);
        KeyLater(VK_RETURN, 600);
    });
    TapLater(TilePoint(kRow, kCol), 0);
    RunFor(2000);
    ASSERT_TRUE(m_probe->Done());
    EXPECT_EQ(TextLines(ReadScreenshot(shot), list), 3) << "baseball, cricket and rugby are free";
    EXPECT_EQ(TeamName(3), u"River Kings");
    EXPECT_EQ(g_stadiumTeamMask, 0b01101);
    int code = 0;
    for (int r = kRow - 2; r <= kRow + 2 && !code; ++r)
        for (int c = kCol - 2; c <= kCol + 2 && !code; ++c)
            if (g_buildingLayer[r][c] == TILE_STADIUM && g_labelLayer[r][c] >= LABEL_FACILITY_FIRST)
                code = g_labelLayer[r][c];
    ASSERT_NE(code, 0);
    EXPECT_EQ(g_facilityTable[code - LABEL_FACILITY_FIRST].value[1], 3);
    EXPECT_EQ(g_facilityTable[code - LABEL_FACILITY_FIRST].value[2], LABEL_FIRST_TEAM + 3);
}

TEST_F(BuildingWindowsInTheGame, ATileQueriedWithShiftHeldShowsItsTableAndBuildsNothing)
{
    Start();
    GetBuildToolBar()->SelectTool(TOOL_ROADS, 0);
    std::string shot;
    RECT window{};
    m_probe->Then([&](CDialog& d) {
        d.GetWindowRect(&window);
        shot = QueueScreenshot(GetTickCount() + 100, "query");
        KeyLater(VK_RETURN, 200);
    });
    KeyLater(VK_SHIFT, 0, true, false);
    TapLater(TilePoint(kRow, kCol), 50);
    KeyLater(VK_SHIFT, 100, false, true);
    RunFor(1500);
    ASSERT_TRUE(m_probe->Done());
    EXPECT_EQ(g_cityFunds, 100000);
    EXPECT_EQ(g_buildingLayer[kRow][kCol], 0);
    const RgbImage image = ReadScreenshot(shot);
    // Clear land: the title, then altitude, land value, crime and pollution.
    auto darkRows = [&](int top, int bottom) {
        int rows = 0;
        for (int y = window.top + top; y < window.top + bottom; ++y) {
            bool dark = false;
            for (int x = window.left + 20; x < window.left + 150; ++x)
                dark |= GetRValue(image.At(x, y)) + GetGValue(image.At(x, y)) + GetBValue(image.At(x, y)) < 150;
            rows += dark;
        }
        return rows;
    };
    EXPECT_GT(darkRows(16, 32), 4) << "the title";
    EXPECT_EQ(darkRows(40, 78), 0) << "no zone or traffic line";
    for (int y : {80, 100, 120, 140})
        EXPECT_GT(darkRows(y, y + 16), 4) << y;
    EXPECT_EQ(darkRows(160, 200), 0) << "clear land has no power or water line";
}

TEST_F(BuildingWindowsInTheGame, CityHallsQueryOpensTheLandUseReport)
{
    Start();
    PlaceCityHall();
    GetBuildToolBar()->SelectTool(BUILD_BUTTON_QUERY, 0);
    std::string report;
    RECT window{};
    m_probe->Then([&](CDialog& d) { TapLater(ControlPoint(d, FACILITY_EXTRA_BUTTON), 100); });
    m_probe->Then([&](CDialog& d) {
        d.GetWindowRect(&window);
        report = QueueScreenshot(GetTickCount() + 100, "analyze");
        KeyLater(VK_RETURN, 200);
    });
    TapLater(TilePoint(kRow, kCol), 0);
    KeyLater(VK_RETURN, 1200); // the facility query
    RunFor(2000);
    ASSERT_TRUE(m_probe->Done());
    // City Hall counts as health and safety: all of the city's counted land.
    EXPECT_EQ(g_landUseAcres[9], 9);
    EXPECT_EQ(g_landUsePercent[9], 100);
    // Twelve lines of text: the heading and the eleven categories.
    EXPECT_EQ(TextLines(ReadScreenshot(report), RECT{window.left + 10, window.top + 22, window.right - 10, window.top + 230}),
              12);
}

TEST_F(BuildingWindowsInTheGame, TheFacilityQueryRisesAboveTheInputPanelWhileItsNameIsTypedOnIt)
{
    Start();
    const int code = PlaceCityHall();
    GetBuildToolBar()->SelectTool(BUILD_BUTTON_QUERY, 0);
    RECT placed{}, raised{}, ok{}, name{}, panel{};
    std::string shot;
    std::unique_ptr<LaterAction> typing;
    m_probe->Then([&](CDialog& d) {
        d.GetWindowRect(&placed);
        TapLater(ControlPoint(d, FACILITY_RENAME_BUTTON), 100);
        typing = std::make_unique<LaterAction>(300, [&] {
            ASSERT_TRUE(IsInputPanelShown());
            GetInputPanelWindow()->GetWindowRect(&panel);
            d.GetWindowRect(&raised);
            ok = ControlRect(d, IDOK);
            name = ControlRect(d, FACILITY_NAME_EDIT);
            // The player types the name on the panel's keys and taps OK.
            shot = TypeOnPanelThenTap(u"hall", ok, "renaming");
        });
    });
    EXPECT_TRUE(TapTileAndCloseEverything(2500)) << "OK closed the window";
    ASSERT_TRUE(m_probe->Done());
    EXPECT_EQ(std::u16string(g_labelTable[code].text), u"hall");
    EXPECT_GT(placed.bottom, panel.top) << "the panel would cover the window where it stands";
    EXPECT_EQ(raised.top, 0) << "it rises as far as the screen allows";
    EXPECT_LE(ok.bottom, panel.top);
    // On screen: the panel's keys below, and OK's caption and the typed name
    // above them.
    const RgbImage image = ReadScreenshot(shot);
    EXPECT_GT(Colours(image, RECT{panel.left, panel.top, panel.right, panel.top + 16}), 2u) << "the keys";
    EXPECT_EQ(TextLines(image, RECT{ok.left + 4, ok.top + 2, ok.right - 4, ok.bottom - 2}), 1) << "OK's caption";
    EXPECT_EQ(TextLines(image, RECT{name.left + 2, name.top + 2, name.right - 2, name.bottom - 2}), 1) << "the name";
}

TEST_F(BuildingWindowsInTheGame, TheTeamWindowRisesAboveTheInputPanelAndItsSportListOpensUnderItsBox)
{
    Start();
    g_stadiumTeamMask = 0b00101; // baseball, cricket and rugby are offered
    GetBuildToolBar()->SelectTool(TOOL_REC, 3);
    const std::u16string cricket = TeamName(3);
    RECT placed{}, raised{}, listing{}, box{}, list{}, back{}, done{}, panel{};
    std::string shot;
    std::unique_ptr<LaterAction> open, pick, name, finish;
    m_probe->Then([&](CDialog& d) {
        d.GetWindowRect(&placed);
        // The name first, so that the panel is up when the list opens.
        TapLater(ControlPoint(d, TEAM_NAME_EDIT), 100);
        open = std::make_unique<LaterAction>(300, [&] {
            d.GetWindowRect(&raised);
            TapLater(ControlPoint(d, TEAM_SPORT_LIST), 20);
            pick = std::make_unique<LaterAction>(200, [&] {
                d.GetWindowRect(&listing);
                d.GetDlgItem(TEAM_SPORT_LIST)->GetWindowRect(&box);
                list = static_cast<CComboBox*>(d.GetDlgItem(TEAM_SPORT_LIST))->GetDroppedRect();
                const int row = (list.bottom - list.top - 2) / 3;
                TapLater(POINT{list.left + 10, list.top + 1 + row + row / 2}, 20); // cricket
                name = std::make_unique<LaterAction>(200, [&] {
                    d.GetWindowRect(&back);
                    // The end of the name the sport brought, then " xi"
                    // on the panel's keys and Done.
                    const RECT field = ControlRect(d, TEAM_NAME_EDIT);
                    TapLater(POINT{field.right - 3, (field.top + field.bottom) / 2}, 20);
                    finish = std::make_unique<LaterAction>(200, [&] {
                        GetInputPanelWindow()->GetWindowRect(&panel);
                        done = ControlRect(d, IDOK);
                        shot = TypeOnPanelThenTap(u" xi", done, "team");
                    });
                });
            });
        });
    });
    EXPECT_TRUE(TapTileAndCloseEverything(3000)) << "Done closed the window";
    ASSERT_TRUE(m_probe->Done());
    EXPECT_EQ(TeamName(3), cricket + u" xi");
    ASSERT_GT(placed.bottom, panel.top) << "the panel would cover the window where it stands";
    EXPECT_EQ(raised.bottom, panel.top) << "it rises by the overlap";
    EXPECT_EQ(raised.left, placed.left);
    // The list holds the stylus: the window stays raised and the list under
    // its box until a sport is picked; then the window is back in its place.
    EXPECT_EQ(listing.top, raised.top);
    EXPECT_EQ(list.top, box.bottom);
    EXPECT_EQ(list.left, box.left);
    EXPECT_EQ(back.top, placed.top);
    EXPECT_LE(done.bottom, panel.top);
    const RgbImage image = ReadScreenshot(shot);
    EXPECT_EQ(TextLines(image, RECT{done.left + 4, done.top + 2, done.right - 4, done.bottom - 2}), 1) << "Done";
    EXPECT_GT(Colours(image, RECT{panel.left, panel.top, panel.right, panel.top + 16}), 2u) << "the keys";
}

TEST_F(BuildingWindowsInTheGame, ASignIsWrittenAndDeletedWithTheSignTool)
{
    Start();
    GetBuildToolBar()->SelectTool(BUILD_BUTTON_SIGN, 0);
    bool deleteOnNew = true, deleteOnOld = false;
    std::string newShot, oldShot;
    RECT deletePlace{};
    m_probe->Then([&](CDialog& d) {
        deleteOnNew = d.GetDlgItem(SIGN_DELETE_BUTTON)->IsWindowVisible();
        deletePlace = ControlRect(d, SIGN_DELETE_BUTTON);
        newShot = QueueScreenshot(GetTickCount() + 50, "newSign");
        TapLater(ControlPoint(d, SIGN_TEXT_EDIT), 100);
        TypeLater(u"Harbor", 200);
        KeyLater(VK_RETURN, 300);
    });
    TapLater(TilePoint(kRow, kCol), 0);
    RunFor(1500);
    const int code = g_labelLayer[kRow][kCol];
    ASSERT_GE(code, LABEL_SIGN_FIRST);
    ASSERT_LE(code, LABEL_SIGN_LAST);
    EXPECT_EQ(std::u16string(g_labelTable[code].text), u"Harbor");
    EXPECT_FALSE(deleteOnNew);

    m_probe->Then([&](CDialog& d) {
        deleteOnOld = d.GetDlgItem(SIGN_DELETE_BUTTON)->IsWindowVisible();
        oldShot = QueueScreenshot(GetTickCount() + 50, "oldSign");
        TapLater(ControlPoint(d, SIGN_DELETE_BUTTON), 100);
    });
    // The very next tap opens it again (the first window took that tap's
    // stylus-up).
    TapLater(TilePoint(kRow, kCol), 0);
    RunFor(1500);
    ASSERT_TRUE(m_probe->Done());
    EXPECT_TRUE(deleteOnOld);
    EXPECT_EQ(g_labelLayer[kRow][kCol], 0);
    // On screen: plain face where Delete stands for an existing sign.
    EXPECT_EQ(Colours(ReadScreenshot(newShot), deletePlace), 1u);
    EXPECT_GT(TextLines(ReadScreenshot(oldShot), deletePlace), 0) << "the Delete button's caption";
}

} // namespace
