/*
 * Checks the city map in three layers: the functions that give a tile its colour, the arithmetic
 * that turns a tap into a tile, and the whole dialog run under scripted input. The colour tests
 * write the world's layers by hand and compare palette indexes. The dialog tests hang a callback
 * on onInit, which queues taps, keys and screenshots with rising delays; DoModal then plays them
 * and returns once one of them closes the window. Results are read afterwards from the fake host's
 * call log, from screenshots and from g_viewOverlay and g_cityMapInView, two globals that outlive
 * the dialog.
 */
#include "windows/city_map_window.h"

#include "graphics/palette.h"
#include "graphics/view_redraw.h"
#include "simulation/world.h"
#include "tests/support/screen_color.h"
#include "tests/windows/dialog_fixture.h"
#include "windows/info_windows.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

using CityMapColors = DialogTest;

TEST_F(CityMapColors, TheBasePictureShowsLandByHeightWaterRubbleTreesAndBuildings)
{
    // Heights 0 and 16 are the two ends of the land colours; the table below uses them as the
    // expected colours for bare tiles.
    const uint8_t low = MapLandColor(0), high = MapLandColor(16);
    EXPECT_NE(low, high);
    EXPECT_EQ(MapLandColor(31), high) << "heights above 16 look like 16";
    // Lighter greens have the lower palette indexes, so the index may stay equal or drop as the
    // land rises. Together with low differing from high, this means it drops at least once on the
    // way.
    for (int a = 1; a <= 16; ++a)
        EXPECT_LE(MapLandColor(a), MapLandColor(a - 1)) << "higher land takes the lighter greens";
    // The ids sit at the edges of their ranges: 1 and 5 are rubble, 6 and 12 trees, and 13 already
    // counts as built. Water wins over height (altitude 5 gives the water colour), but building 30
    // wins over water.
    struct Case {
        uint8_t id;
        bool water;
        int altitude;
        uint8_t color;
    } cases[] = {
        {0, false, 0, low},        {0, false, 16, high},        {0, true, 5, MAP_COLOR_WATER},
        {1, false, 0, MAP_COLOR_RUBBLE}, {5, false, 0, MAP_COLOR_RUBBLE}, {6, false, 0, MAP_COLOR_TREES},
        {12, false, 0, MAP_COLOR_TREES}, {13, false, 0, MAP_COLOR_BUILT}, {30, true, 0, MAP_COLOR_BUILT},
    };
    // One tile serves for all the cases, so id, altitude and flags are written afresh each time
    // and nothing carries over from the case before.
    for (const Case& c : cases) {
        g_buildingLayer[7][9] = c.id;
        SetTileAltitude(7, 9, c.altitude);
        g_tileFlagLayer[7][9] = c.water ? TILEFLAG_WATER : 0;
        EXPECT_EQ(CityMapBaseColor(7, 9), c.color) << int(c.id);
        // The structures overlay adds nothing of its own: it must match the base picture for the
        // same tile.
        EXPECT_EQ(CityMapColor(MAP_STRUCTURES, 7, 9), c.color) << int(c.id);
    }
}

TEST_F(CityMapColors, EachOverlayColoursItsTilesAndLeavesTheRestToTheBasePicture)
{
    // Read before the loop touches the tile, so it is the bare land colour expected wherever an
    // overlay has nothing to show.
    const uint8_t land = CityMapBaseColor(20, 20);
    // The power and water rows also fix an order of precedence. The line or pipe itself is marked
    // even when its supplied flag is set; on other tiles the supplied flag wins over the
    // conducting or piped one, as with building 120 carrying both. The powered flag alone does not
    // colour clear land, while the piped flag does colour it.
    struct Case {
        const char* what;
        int key;
        uint8_t id;
        uint8_t zone, flags, underground;
        uint8_t color;
    } cases[] = {
        {"residential", MAP_ZONES, 0, 2, 0, 0, MAP_COLOR_RESIDENTIAL},
        {"commercial", MAP_ZONES, 0, 3, 0, 0, MAP_COLOR_COMMERCIAL},
        {"industrial", MAP_ZONES, 0, 6, 0, 0, MAP_COLOR_INDUSTRIAL},
        {"seaport", MAP_ZONES, 0, 7, 0, 0, MAP_COLOR_SPECIAL_ZONE},
        {"no zone", MAP_ZONES, 0, 0, 0, 0, land},
        {"road", MAP_ROADS, 29, 0, 0, 0, MAP_COLOR_MARKED},
        {"road on-ramp", MAP_ROADS, 107, 0, 0, 0, MAP_COLOR_MARKED},
        {"rail is no road", MAP_ROADS, 44, 0, 0, 0, MAP_COLOR_BUILT},
        {"rail", MAP_RAIL, 62, 0, 0, 0, MAP_COLOR_MARKED},
        {"rail crossing", MAP_RAIL, 69, 0, 0, 0, MAP_COLOR_MARKED},
        {"rail bridge", MAP_RAIL, 90, 0, 0, 0, MAP_COLOR_MARKED},
        {"road under traffic", MAP_TRAFFIC, 40, 0, 0, 0, MAP_COLOR_MARKED},
        {"power line", MAP_POWER, 14, 0, TILEFLAG_POWERED, 0, MAP_COLOR_MARKED},
        {"powered", MAP_POWER, 120, 0, TILEFLAG_POWERED | TILEFLAG_CONDUCTS, 0, MAP_COLOR_SUPPLIED},
        {"conducting", MAP_POWER, 120, 0, TILEFLAG_CONDUCTS, 0, MAP_COLOR_UNSUPPLIED},
        {"clear land under power", MAP_POWER, 0, 0, TILEFLAG_POWERED, 0, land},
        {"pipe", MAP_WATER, 0, 0, TILEFLAG_WATERED, 16, MAP_COLOR_MARKED},
        {"watered", MAP_WATER, 120, 0, TILEFLAG_WATERED | TILEFLAG_PIPED, 0, MAP_COLOR_SUPPLIED},
        {"piped", MAP_WATER, 0, 0, TILEFLAG_PIPED, 36, MAP_COLOR_UNSUPPLIED},
        {"police station", MAP_POLICE_DEPTS, 210, 0, 0, 0, MAP_COLOR_MARKED},
        {"fire station among police", MAP_POLICE_DEPTS, 211, 0, 0, 0, MAP_COLOR_BUILT},
        {"fire station", MAP_FIRE_DEPTS, 211, 0, 0, 0, MAP_COLOR_MARKED},
        {"school", MAP_SCHOOLS, 214, 0, 0, 0, MAP_COLOR_MARKED},
        {"college", MAP_COLLEGES, 217, 0, 0, 0, MAP_COLOR_MARKED},
    };
    // All four layers are overwritten per case, since an overlay may look at any of them and a
    // leftover flag or pipe would change the next result.
    for (const Case& c : cases) {
        g_buildingLayer[20][20] = c.id;
        g_zoneLayer[20][20] = c.zone;
        g_tileFlagLayer[20][20] = c.flags;
        g_undergroundLayer[20][20] = c.underground;
        EXPECT_EQ(CityMapColor(c.key, 20, 20), c.color) << c.what;
    }
}

TEST_F(CityMapColors, OverlayMapValuesAboveFifteenTakeTheRampOverTheTilesTheirCellCovers)
{
    // These maps are coarser than the tile layers: one cell covers a square of 2 or 4 tiles a
    // side. Tile 40 divides by both, so it is the first tile of cell 20 or cell 10, and the loops
    // below can start at a cell's edge.
    struct Map {
        int key;
        uint8_t** cells;
        int tiles; // per cell side
    } maps[] = {
        {MAP_TRAFFIC, g_trafficMap, 2},       {MAP_DENSITY, g_densityMap, 4},  {MAP_CRIME, g_crimeMap, 2},
        {MAP_POLICE_POWER, g_policeMap, 4},   {MAP_POLLUTION, g_pollutionMap, 2},
        {MAP_LAND_VALUE, g_landValueMap, 2},  {MAP_FIRE_POWER, g_fireMap, 4},
    };
    const uint8_t land = CityMapBaseColor(40, 40);
    for (const Map& m : maps) {
        // The ramp index is the value divided by 16, rounded down: 47 gives 2 and 255 gives 15.
        // The value 15 would give 0, and there the base picture shows instead.
        for (const auto& [value, color] : {std::pair<int, int>{15, land}, {16, g_cityMapRamp[1]},
                                          {47, g_cityMapRamp[2]}, {255, g_cityMapRamp[15]}}) {
            m.cells[40 / m.tiles][40 / m.tiles] = static_cast<uint8_t>(value);
            // Every tile of the cell, and none beside it.
            for (int r = 40; r < 40 + m.tiles; ++r)
                for (int c = 40; c < 40 + m.tiles; ++c)
                    EXPECT_EQ(CityMapColor(m.key, r, c), color) << m.key << " " << value;
            // The first row past the cell and the last row before it fall in neighbouring cells,
            // which still hold low values.
            EXPECT_EQ(CityMapColor(m.key, 40 + m.tiles, 40), land) << m.key;
            EXPECT_EQ(CityMapColor(m.key, 39, 40), land) << m.key;
        }
        // Puts the cell back so that a high value does not stay in the world while the next map is
        // tested.
        m.cells[40 / m.tiles][40 / m.tiles] = 0;
    }
    // The ramp rises from the low values' colour to the high values'.
    EXPECT_NE(g_cityMapRamp[1], g_cityMapRamp[15]);
    // Growth: falling below 125, rising above 130, the base picture between
    // (where rubble and trees look alike).
    struct Growth {
        uint8_t value, id, color;
    } growth[] = {
        {124, 0, MAP_COLOR_FALLING}, {125, 0, land}, {130, 0, land}, {131, 0, MAP_COLOR_RISING},
        {127, 8, MAP_COLOR_RUBBLE},  {127, 3, MAP_COLOR_RUBBLE},     {127, 30, MAP_COLOR_BUILT},
    };
    // Growth cells are 4 tiles a side: 41 / 4 and 43 / 4 are both 10, so tile (41, 43) reads cell
    // (10, 10). Using a tile away from the cell's corner checks the division too.
    for (const Growth& g : growth) {
        g_growthMap[10][10] = g.value;
        g_buildingLayer[41][43] = g.id;
        EXPECT_EQ(CityMapColor(MAP_GROWTH, 41, 43), g.color) << int(g.value) << " " << int(g.id);
    }
}

TEST(CityMapOverlays, TheViewDrawsTheOverlaysThatHaveAShadeOfTheirOwn)
{
    // The second number is what ends up in g_viewOverlay. Zero means the view has no shading for
    // that map, as for the police, fire, school and college buildings.
    const std::pair<int, int16_t> cases[] = {
        {MAP_STRUCTURES, 0}, {MAP_ZONES, 0},       {MAP_ROADS, 0},        {MAP_RAIL, 0},
        {MAP_TRAFFIC, 1},    {MAP_POWER, 9},       {MAP_WATER, 10},       {MAP_DENSITY, 2},
        {MAP_GROWTH, 11},    {MAP_CRIME, 4},       {MAP_POLICE_POWER, 5}, {MAP_POLICE_DEPTS, 0},
        {MAP_POLLUTION, 6},  {MAP_LAND_VALUE, 7},  {MAP_FIRE_POWER, 8},   {MAP_FIRE_DEPTS, 0},
        {MAP_SCHOOLS, 0},    {MAP_COLLEGES, 0},
    };
    for (const auto& [key, overlay] : cases)
        EXPECT_EQ(CityMapViewOverlay(key), overlay) << key;
}

TEST(CityMapTaps, EveryRowAndColumnOfThePictureCanBeTapped)
{
    // Right and bottom lie outside the area, so x runs from 4 to 131 and x = 132 gives -1. A tile
    // is packed as x offset plus 256 times y offset: the tap at (68, 98) is (64, 64), or 64 + 64 *
    // 256 = 16448.
    const RECT area{4, 34, 132, 162}; // 128 x 128
    struct Case {
        POINT p;
        int tile;
    } cases[] = {
        {{4, 34}, 0},                    {{131, 34}, 127},           {{4, 161}, 127 * 256},
        {{131, 161}, 127 + 127 * 256},   {{68, 98}, 64 + 64 * 256},  {{132, 40}, -1},
        {{3, 40}, -1},                   {{10, 162}, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CityMapTileAt(area, c.p), c.tile) << c.p.x << "," << c.p.y;
    // A larger picture reaches the same tiles.
    EXPECT_EQ(CityMapTileAt(RECT{0, 0, 192, 192}, POINT{191, 0}), 127);
}

class CityMapWindow : public DialogTest {
protected:
    // A dialog can leave its overlay switched on after it closes, so both globals are cleared
    // before the next test builds its world.
    void TearDown() override
    {
        g_cityMapInView = 0;
        g_viewOverlay = 0;
        DialogTest::TearDown();
    }
    // The screen point of a tab.
    static POINT TabPoint(CCityMapDialog& d, int tab)
    {
        // The item's rectangle is relative to the tab control, while queued taps are given in
        // screen coordinates, hence the conversion before taking the middle.
        RECT r{};
        d.m_tabs.GetItemRect(tab, &r);
        d.m_tabs.ClientToScreen(&r);
        return POINT{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
    }
    static POINT PicturePoint(CCityMapDialog& d, int x, int y)
    {
        POINT p{d.m_mapRect.left + x, d.m_mapRect.top + y};
        d.ClientToScreen(&p);
        return p;
    }
    static std::vector<std::u16string> Items(CCityMapDialog& d)
    {
        std::vector<std::u16string> items;
        for (int i = 0; i < d.m_list.GetCount(); ++i)
            items.push_back(d.m_list.GetItemText(i));
        return items;
    }
};

TEST_F(CityMapWindow, ThePictureAreaTakesEveryTileAndATapCentresTheViewThere)
{
    Scripted<CCityMapDialog> dialog(nullptr);
    RECT picture{};
    // Runs once the dialog is laid out but before its input is handled, so control positions are
    // valid here and the taps are merely queued. Escape has the longest delay because it ends
    // DoModal.
    dialog.onInit = [&](Scripted<CCityMapDialog>& d) {
        picture = d.m_mapRect;
        TapLater(PicturePoint(d, 0, 0), 100);
        TapLater(PicturePoint(d, picture.right - picture.left - 1, picture.bottom - picture.top - 1), 200);
        TapLater(PicturePoint(d, 40, 90), 300);
        KeyLater(VK_ESCAPE, 400);
    };
    dialog.DoModal();
    EXPECT_GE(picture.right - picture.left, 128);
    EXPECT_GE(picture.bottom - picture.top, 128);
    const std::vector<FakeHost::Call> centred = host.Of("center");
    // Stops the test here if a tap was lost, since the lines below index the list.
    ASSERT_EQ(centred.size(), 3u);
    EXPECT_EQ(centred[0].a, 0);
    EXPECT_EQ(centred[0].b, 0);
    EXPECT_EQ(centred[1].a, 127);
    EXPECT_EQ(centred[1].b, 127);
    // The expected tile follows the real width, which the layout decides: at 192 pixels, 40
    // becomes 26; at 128 it stays 40.
    EXPECT_EQ(centred[2].a, 40 * 128 / (picture.right - picture.left));
    EXPECT_EQ(centred[2].b, 90 * 128 / (picture.bottom - picture.top));
    EXPECT_GE(host.Count("redraw"), 3);
}

TEST_F(CityMapWindow, AnotherTabShowsItsFirstOverlayAndSwitchesTheViewsOverlayOff)
{
    // What the window shows after each step, the steps taken at once
    // through the controls' own stylus handling.
    struct State {
        std::vector<std::u16string> items;
        int selected;
        int key;
        int16_t overlay;
        int inView, checked;
    };
    std::vector<State> states;
    Scripted<CCityMapDialog> dialog(nullptr);
    dialog.onInit = [&](Scripted<CCityMapDialog>& d) {
        // Takes a snapshot of the list, the dialog's key, the check box and both globals, so that
        // the steps can be compared after the window is gone.
        auto note = [&] {
            states.push_back(State{Items(d), d.m_list.GetCurSel(), d.Key(), g_viewOverlay, g_cityMapInView,
                                   d.m_showInView.GetCheck()});
        };
        // SendMessage returns after the control has handled the press, so the new state can be
        // noted straight away. The point stays in the control's own coordinates, unlike the queued
        // taps.
        auto press = [](CWnd& control, RECT r) {
            const LPARAM at = MAKELPARAM((r.left + r.right) / 2, (r.top + r.bottom) / 2);
            control.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, at);
            control.SendMessage(WM_LBUTTONUP, 0, at);
        };
        auto tab = [&](int t) {
            RECT r{};
            d.m_tabs.GetItemRect(t, &r);
            press(d.m_tabs, r);
        };
        auto item = [&](int i) {
            RECT r{};
            d.m_list.GetItemRect(i, &r);
            press(d.m_list, r);
        };
        note();                    // 0: as it opens
        tab(4);                    // 1: density and growth
        note();
        item(1);                   // 2: rate of growth
        note();
        d.m_showInView.Click();    // 3: shown in the view
        note();
        tab(5);                    // 4: crime: the view's overlay is off again
        note();
        item(2);                   // 5: police departments
        note();
        KeyLater(VK_RETURN, 100);  // OK
    };
    dialog.DoModal();
    ASSERT_EQ(states.size(), 6u);
    EXPECT_EQ(states[0].items, (std::vector<std::u16string>{u"Structures", u"Zones"}));
    EXPECT_EQ(states[0].selected, -1) << "no line is selected when the window opens";
    EXPECT_EQ(states[1].items, (std::vector<std::u16string>{u"Density", u"Rate of Growth"}));
    EXPECT_EQ(states[1].selected, 0);
    EXPECT_EQ(states[1].key, MAP_DENSITY);
    EXPECT_EQ(states[1].overlay, 2);
    EXPECT_EQ(states[2].key, MAP_GROWTH);
    EXPECT_EQ(states[2].overlay, 11);
    EXPECT_EQ(states[3].inView, 1);
    EXPECT_EQ(states[3].checked, 1);
    EXPECT_EQ(states[4].items, (std::vector<std::u16string>{u"Crime Rate", u"Police Power", u"Police Depts"}));
    EXPECT_EQ(states[4].key, MAP_CRIME);
    EXPECT_EQ(states[4].overlay, 4);
    // Changing tabs clears the switch but not the number: g_viewOverlay has already moved on to
    // crime's 4, while g_cityMapInView says whether the view draws it.
    EXPECT_EQ(states[4].inView, 0);
    EXPECT_EQ(states[4].checked, 0);
    EXPECT_EQ(states[5].key, MAP_POLICE_DEPTS);
    EXPECT_EQ(states[5].overlay, 0) << "the view has no overlay for the police stations";
}

TEST_F(CityMapWindow, OkKeepsTheOverlayInTheViewAndTheCloseBoxTakesItAway)
{
    for (const bool closeBox : {false, true}) {
        Scripted<CCityMapDialog> dialog(nullptr);
        dialog.onInit = [&](Scripted<CCityMapDialog>& d) {
            // The tab comes before the check box because changing tabs would switch the overlay
            // off again.
            TapLater(TabPoint(d, 6), 100); // pollution
            TapControlLater(d, CITY_MAP_SHOW_IN_VIEW, 200);
            if (closeBox) {
                RECT r;
                d.GetWindowRect(&r);
                TapLater(POINT{r.right - 8, r.top + 10}, 300);
            } else {
                TapControlLater(d, IDOK, 300);
            }
        };
        // The host's count runs on across both passes, so each pass measures from its own start.
        const int redraws = host.Count("redraw");
        dialog.DoModal();
        // Both ways out leave the overlay number at pollution's 6; they differ in the in-view
        // switch. The close box also needs at least one redraw more than OK, to take the shading
        // off the view.
        EXPECT_EQ(g_viewOverlay, 6) << closeBox;
        EXPECT_EQ(g_cityMapInView, closeBox ? 0 : 1) << closeBox;
        EXPECT_GT(host.Count("redraw"), redraws + (closeBox ? 2 : 1));
        // The second pass must also start with the switch off, because its tap on the check box is
        // meant to turn it on.
        g_cityMapInView = 0;
    }
}

TEST_F(CityMapWindow, ThePictureShowsTheOverlayOneTilePerPixelWithTheViewsOutline)
{
    // A road along row 30, a water tile, the view centred on (64, 64) at
    // zoom 1 over 240 x 240 pixels: 15 tiles either way along each diagonal.
    for (int c = 0; c < 128; ++c)
        g_buildingLayer[30][c] = 29;
    g_tileFlagLayer[100][10] |= TILEFLAG_WATER;
    // Packed like a tapped tile, with the row in the low byte and the column in the high byte.
    host.viewCentreTile = 64 + 64 * 256;
    host.view.zoom = 1;
    host.view.clientRight = 240;
    host.view.clientBottom = 240;
    Scripted<CCityMapDialog> dialog(nullptr);
    RECT picture{};
    std::string structures, roads;
    dialog.onInit = [&](Scripted<CCityMapDialog>& d) {
        picture = d.m_mapRect;
        // Screenshots cover the whole screen, so the rectangle is moved to screen coordinates
        // before it is used to look up pixels.
        d.ClientToScreen(&picture);
        // ShotLater hands back the path at once, but the image is taken during the modal run; it
        // can be read after DoModal returns.
        structures = ShotLater("structures", 100);
        TapLater(TabPoint(d, 1), 200);
        roads = ShotLater("roads", 300);
        KeyLater(VK_ESCAPE, 400);
    };
    dialog.DoModal();
    // Adds tile numbers directly to pixel positions, which holds for a picture drawn at one pixel
    // per tile.
    auto at = [&](const RgbImage& image, int row, int col) { return image.At(picture.left + row, picture.top + col); };
    auto palette = [](uint8_t index) {
        return OnScreen(RGB(g_paletteEntries[index].peRed, g_paletteEntries[index].peGreen,
                            g_paletteEntries[index].peBlue));
    };
    const RgbImage shown = ReadShot(structures), roadMap = ReadShot(roads);
    // x is the row, y the column.
    EXPECT_EQ(at(shown, 30, 5), palette(MAP_COLOR_BUILT));
    // Water at (100, 10) and plain land at (10, 100) form a mirrored pair, so a picture with rows
    // and columns swapped would fail.
    EXPECT_EQ(at(shown, 100, 10), palette(MAP_COLOR_WATER));
    EXPECT_EQ(at(shown, 10, 100), palette(CityMapBaseColor(10, 100)));
    EXPECT_EQ(at(roadMap, 30, 5), palette(MAP_COLOR_MARKED));
    EXPECT_EQ(at(roadMap, 31, 5), palette(CityMapBaseColor(31, 5)));
    // The outline: W = 15, H = 30; its top-left corner at (64 - 22, 64 - 7).
    const COLORREF white = OnScreen(RGB(255, 255, 255));
    // 22 and 7 are half the sum and half the difference of 30 and 15, rounded down.
    EXPECT_EQ(at(shown, 64 - 22, 64 - 7), white);
    EXPECT_EQ(at(shown, 64 + 22, 64 + 7), white) << "bottom-right corner";
    EXPECT_NE(at(shown, 64, 64), white) << "the inside is the map";
}

} // namespace
