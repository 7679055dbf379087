/*
 * Checks what a query on a map tile reports, both as data and on the screen. The tests write
 * tiles, labels and map values straight into the global world layers, then compare what
 * DescribeTile returns, or open the real dialogs and steer them with queued input. A dialog's
 * modal loop blocks the test, so taps, keys and screen shots have to be scheduled before the call
 * or from the dialog's opening callback, with delays that put them in order. Facility tests also
 * need a record for the building and its code in the label layer.
 */
#include "windows/query_dialogs.h"

#include "graphics/sprites.h"
#include "graphics/tile_draw.h"
#include "platform/gdi/dc.h"
#include "simulation/city_state.h"
#include "simulation/placement.h"
#include "simulation/facilities.h"
#include "simulation/terrain.h"
#include "simulation/things.h"
#include "simulation/world.h"
#include "platform/core/strings.h"
#include "platform/ui/window_dc.h"
#include "tests/support/modal_probe.h"
#include "tests/windows/dialog_fixture.h"
#include "windows/analyze_dialog.h"
#include "windows/facility_info.h"

#include "platform/gdi/font.h"
#include "platform/gdi/sys_colors.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Both are even, so the tile is the top left one of its 2 x 2 cell in the half-size maps: 50 / 2 =
// 25 in both directions, while 49 / 2 = 24 falls in the neighbouring cell. The traffic sums below
// depend on this.
constexpr int R = 50, C = 50;

class TileQueryTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        g_seaLevel = 2;
        g_rainfall = 40;
    }
    // The table as "label value" lines (a "!" after a warning).
    static std::vector<std::string> Lines(const TileQuery& q)
    {
        // The y position is part of the string, so a line at the wrong height fails just as one
        // with the wrong words does.
        std::vector<std::string> out;
        for (const TileQueryLine& line : q.lines)
            out.push_back(std::to_string(line.y) + " " + Utf16ToUtf8(line.label) + " " + Utf16ToUtf8(line.value) +
                          (line.warning ? " !" : ""));
        return out;
    }
    static void Water(int row, int col, bool salt)
    {
        g_terrainLayer[row][col] = TERRAIN_WATER_SHAPE;
        // Ground level 1 goes into the low bits and water level 2 into the bits from
        // ALTITUDE_WATER_SHIFT up; the cases below expect this difference of one level to read as
        // 50 feet deep.
        g_altitudeLayer[row][col] = static_cast<uint16_t>(1 | 2 << ALTITUDE_WATER_SHIFT);
        g_tileFlagLayer[row][col] = TILEFLAG_WATER | (salt ? TILEFLAG_SALTWATER : 0);
    }
};

TEST_F(TileQueryTest, TheTableShowsWhatEachKindOfTileHas)
{
    // The expected lines start with their y position. A line that does not apply is left out
    // without moving the others up: water has no Land Value at 100, yet Crime stays at 120.
    struct Case {
        const char* what;
        std::function<void()> build;
        std::string title;
        std::vector<std::string> lines;
    } cases[] = {
        {"clear land", [] { g_landValueMap[R / 2][C / 2] = 11; }, "Clear terrain",
         {"80 Altitude : 50 feet", "100 Land Value : 12,000 acre", "120 Crime : None", "140 Pollution : None"}},
        {"a slope above the sea", [] { g_terrainLayer[R][C] = 3; SetTileAltitude(R, C, 4); }, "Clear terrain",
         {"80 Altitude : 300 feet", "100 Land Value : 1,000 acre", "120 Crime : None", "140 Pollution : None"}},
        {"fresh water below the sea", [] { Water(R, C, false); }, "Fresh water",
         {"80 Altitude : 50 feet deep", "120 Crime : None", "140 Pollution : None"}},
        {"salt water", [] { Water(R, C, true); }, "Salt water",
         {"80 Altitude : 50 feet deep", "120 Crime : None", "140 Pollution : None"}},
        {"a boat",
         [] {
             Water(R, C, true);
             g_thingTable[5].type = THING_BOAT;
             g_labelLayer[R][C] = LABEL_THING_FIRST + 5;
         },
         "Boat", {"80 Altitude : 50 feet deep", "120 Crime : None", "140 Pollution : None"}},
        {"a road between busy cells",
         [] {
             g_buildingLayer[R][C] = TILE_ROAD_BASE;
             // The tiles above and left lie in cells of their own; those
             // below and right in the tile's own cell: (50 + 0 + 30 + 30) / 8.
             g_trafficMap[(R - 1) / 2][C / 2] = 50;
             // This cell is counted twice, for the tile below and the tile to the right. The sum
             // is 110, and the whole-number division by 8 gives 13, not 14.
             g_trafficMap[R / 2][C / 2] = 30;
             g_tileFlagLayer[R][C] = TILEFLAG_POWERED;
             g_crimeMap[R / 2][C / 2] = 100;
             g_pollutionMap[R / 2][C / 2] = 200;
         },
         "Road",
         {"40 Traffic : 13 cars/minute", "80 Altitude : 50 feet", "100 Land Value : 1,000 acre",
          "120 Crime : Medium", "140 Pollution : Very High", "160 Powered : Yes", "180 Watered : No !"}},
        {"a highway doubles it",
         [] {
             g_buildingLayer[R][C] = TILE_HIGHWAY_FIRST;
             // The sum is 0 + 0 + 20 + 20 = 40, which a road would show as 40 / 8 = 5; the highway
             // shows 10.
             g_trafficMap[R / 2][C / 2] = 20; // the cell of the tiles below and right
         },
         "Highway",
         {"40 Traffic : 10 cars/minute", "80 Altitude : 50 feet", "100 Land Value : 1,000 acre", "120 Crime : None",
          "140 Pollution : None", "160 Powered : No !", "180 Watered : No !"}},
        {"dense homes",
         [] {
             g_buildingLayer[R][C] = 113;
             // A dense zone adds a second line with an empty label, which is why the expected
             // string has two blanks after the 60.
             g_zoneLayer[R][C] = ZONE_DENSE_RES;
             g_tileFlagLayer[R][C] = TILEFLAG_WATERED;
         },
         "Modest Homes",
         {"40 Zoned : Residential", "60  high-density", "80 Altitude : 50 feet", "100 Land Value : 1,000 acre",
          "120 Crime : None", "140 Pollution : None", "160 Powered : No !", "180 Watered : Yes"}},
        {"a military base",
         [] {
             g_buildingLayer[R][C] = TILE_BARRACKS;
             g_zoneLayer[R][C] = ZONE_MILITARY;
         },
         "Barracks",
         {"40 Zoned : Military", "80 Altitude : 50 feet", "100 Land Value : 1,000 acre", "120 Crime : None",
          "140 Pollution : None"}},
        {"a powered pump by a lake",
         [] {
             g_buildingLayer[R][C] = TILE_WATER_PUMP;
             g_tileFlagLayer[R][C] = TILEFLAG_POWERED;
             Water(R - 1, C - 1, false);
             Water(R + 1, C, false);
             Water(R, C + 1, true); // salt water does not count
         },
         "Water Pump",
         {"80 Altitude : 50 feet", "100 Land Value : 1,000 acre", "120 Crime : None", "140 Pollution : None",
          "160 Powered : Yes", "180 Watered : 36000 Gallons per Month"}}, // (2 x 5 + 20 + 2 x 10) x 720
        {"a water tower with three tiles full",
         [] {
             ASSERT_EQ(PlaceFootprint(R, C, TILE_WATER_TOWER, 2), 1);
             // The footprint covers rows 50 and 51 and columns 50 and 51. The dry tile is (51,
             // 50), the very one the query is made on, so the 30000 has to come from the three
             // watered tiles of the tower, 10000 for each.
             for (int r = R; r < R + 2; ++r)
                 for (int c = C; c < C + 2; ++c)
                     g_tileFlagLayer[r][c] = r == R + 1 && c == C ? 0 : TILEFLAG_WATERED;
         },
         "Water Tower",
         {"80 Altitude : 50 feet", "100 Land Value : 1,000 acre", "120 Crime : None", "140 Pollution : None",
          "160 Powered : No !", "180 Watered : 30000 Stored Gallons"}},
    };
    for (const Case& c : cases) {
        // The fixture's SetUp runs once for the whole table, so the loop has to undo the previous
        // case itself and then set the sea level and rainfall again.
        ResetTestWorld();
        g_seaLevel = 2;
        g_rainfall = 40;
        c.build();
        // (The tower is asked at another tile of its footprint.)
        const TileQuery q = DescribeTile(std::string(c.what).find("tower") != std::string::npos ? R + 1 : R, C);
        EXPECT_EQ(Utf16ToUtf8(q.title), c.title) << c.what;
        EXPECT_EQ(Lines(q), c.lines) << c.what;
    }
}

TEST_F(TileQueryTest, ThePictureIsTheTilesOwnSpriteAtTheClosestZoom)
{
    g_buildingLayer[R][C] = TILE_POLICE;
    EXPECT_EQ(DescribeTile(R, C).spriteId, 1000 + TILE_POLICE);
    g_buildingLayer[R][C] = 0;
    g_terrainLayer[R][C] = 5;
    EXPECT_EQ(DescribeTile(R, C).spriteId, 1000 + g_terrainSpriteIds[5]);
    Water(R, C, true);
    g_thingTable[3].type = THING_BOAT;
    g_labelLayer[R][C] = LABEL_THING_FIRST + 3;
    EXPECT_EQ(DescribeTile(R, C).spriteId, 1380);
}

TEST_F(TileQueryTest, ATileSetNameReplacesTheCategory)
{
    g_buildingLayer[R][C] = TILE_POLICE;
    EXPECT_EQ(DescribeTile(R, C).title, u"Police Station");
    g_tileNames[TILE_POLICE] = new char16_t[8]{u'P', u'r', u'e', u'c', u'i', u'n', u'c', 0};
    EXPECT_EQ(DescribeTile(R, C).title, u"Precinc");
    // The name table is global and outlives the test, so the slot goes back to null once the array
    // is freed; a later test would otherwise read freed memory. The checks above are EXPECTs,
    // which carry on after a failure and so still reach this.
    delete[] g_tileNames[TILE_POLICE];
    g_tileNames[TILE_POLICE] = nullptr;
}

TEST_F(TileQueryTest, TheWindowShowsTheTableWithWarningsInRedAndKeepsItsPictureWhileOpen)
{
    g_buildingLayer[R][C] = TILE_POLICE; // unpowered, without water
    Scripted<CQueryDialog> dialog(nullptr);
    dialog.m_row = R;
    dialog.m_col = C;
    POINT origin{0, 0};
    std::string shot;
    int16_t tileWhileOpen = 0, spriteWhileOpen = 0;
    // The callback runs while the dialog is open, so it is the place to copy the globals, which
    // are expected back at -1 by the time DoModal returns. The shot at 200 ms has to come before
    // Enter at 300 ms closes the window.
    dialog.onInit = [&](Scripted<CQueryDialog>& d) {
        d.ClientToScreen(&origin);
        tileWhileOpen = g_queryTileId;
        spriteWhileOpen = g_querySpriteId;
        shot = ShotLater("query", 200);
        KeyLater(VK_RETURN, 300);
    };
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(tileWhileOpen, TILE_POLICE);
    EXPECT_EQ(spriteWhileOpen, 1000 + TILE_POLICE);
    EXPECT_EQ(g_queryTileId, -1);
    EXPECT_EQ(g_querySpriteId, -1);
    EXPECT_EQ(g_queryPixels, nullptr);
    const RgbImage image = ReadShot(shot);
    // "No" in red after "Powered :" and "Watered :", nowhere else.
    auto redIn = [&](int top, int bottom) {
        // Columns 110 to 139 are where the values stand. High red with low green picks out the
        // warning colour and passes over black text and a grey face.
        int red = 0;
        for (int y = origin.y + top; y < origin.y + bottom; ++y)
            for (int x = origin.x + 110; x < origin.x + 140; ++x)
                red += GetRValue(image.At(x, y)) > 200 && GetGValue(image.At(x, y)) < 60;
        return red;
    };
    EXPECT_GT(redIn(160, 175), 5);
    EXPECT_GT(redIn(180, 195), 5);
    EXPECT_EQ(redIn(40, 155), 0);
    // The picture: the police station's colours around three quarters across.
    int coloured = 0;
    // The picture is searched around x = 172, half its width to either side. Neutral grey has
    // equal red and green, so a pixel where they differ is taken for the picture and not for the
    // dialog's face.
    const int w = SpriteWidth(1000 + TILE_POLICE);
    for (int y = origin.y + 60; y < origin.y + 160; ++y)
        for (int x = origin.x + 172 - w / 2; x < origin.x + 172 + w / 2; ++x)
            coloured += GetRValue(image.At(x, y)) != GetGValue(image.At(x, y));
    EXPECT_GT(coloured, 200);
}

class FacilityQueryTest : public DialogTest {
protected:
    void SetUp() override
    {
        DialogTest::SetUp();
        LoadFacilityTexts();
    }
    // Sets a single tile, not a whole footprint, and stores the code from AllocateFacility in the
    // label layer. Codes count from LABEL_FACILITY_FIRST, so the record's index in g_facilityTable
    // is the code minus that base, while g_labelTable is indexed by the code itself.
    int Place(int row, int col, int id)
    {
        g_buildingLayer[row][col] = static_cast<uint8_t>(id);
        const int code = AllocateFacility(row, col, id);
        g_labelLayer[row][col] = static_cast<uint8_t>(code);
        return code;
    }
    std::u16string Label(int code) const { return g_labelTable[code].text; }
    int Sounds(int id) const
    {
        int n = 0;
        for (const auto& call : host.calls)
            n += call.what == "sound" && call.a == id;
        return n;
    }
};

TEST_F(FacilityQueryTest, ThePlayerRenamesTheWholeBusSystemFromOneDepot)
{
    const int first = Place(R, C, TILE_BUS_DEPOT);
    const int second = Place(R + 10, C, TILE_BUS_DEPOT);
    ASSERT_EQ(first, second) << "one record for all bus depots";
    ASSERT_EQ(first - LABEL_FACILITY_FIRST, 1);
    const std::u16string oldName = Label(first);
    ModalProbe probe;
    bool lockedFirst = false;
    // Cancel after typing keeps the old name ...
    probe.Then([&](CDialog& d) {
        lockedFirst = !d.GetDlgItem(FACILITY_NAME_EDIT)->IsWindowEnabled();

        // The steps are spaced out so that Rename comes at 50 ms, the typing at 100 and the
        // closing key at 150. Typing before Rename would meet a disabled edit field.
        TapControlLater(d, FACILITY_RENAME_BUTTON, 50);
        TypeLater(u"Trams", 100);
        KeyLater(VK_ESCAPE, 150);
    });
    QueryTile(R + 10, C, nullptr);
    EXPECT_TRUE(lockedFirst) << "the name is locked until Rename";
    EXPECT_EQ(Label(first), oldName);
    // ... Rename, a new name over the selected old one and Enter (the input
    // panel's, which covers OK) keep it.
    probe.Then([&](CDialog& d) {
        TapControlLater(d, FACILITY_RENAME_BUTTON, 50);
        TypeLater(u"Metro Lines", 100);
        KeyLater(VK_RETURN, 150);
    });
    QueryTile(R, C, nullptr);
    EXPECT_EQ(Label(first), u"Metro Lines");
    EXPECT_EQ(Sounds(521), 2) << "the bus depot's sound, once a query";
}

TEST_F(FacilityQueryTest, ItsSoundPlaysOnceHoweverOftenItRepaints)
{
    Place(R, C, TILE_FIRE_STATION);
    ModalProbe probe;
    probe.Then([&](CDialog& d) {
        for (int i = 0; i < 4; ++i)
            PostMessage(&d, WM_GAME_REPAINT, 0, 0);
        KeyLater(VK_RETURN, 200);
    });
    QueryTile(R, C, nullptr);
    EXPECT_EQ(Sounds(509), 1);
}

TEST_F(FacilityQueryTest, TheSoundsOfEachKind)
{
    // The order of the sounds counts. In the last three entries 526 comes first and the counter
    // picks what follows: 10 adds 513, 3 adds 512 and 6 adds nothing.
    struct Case {
        int kind, counter;
        std::vector<int> sounds;
    } cases[] = {
        {TILE_COAL_POWER, 0, {514}}, {TILE_HYDRO_1, 0, {514}},  {TILE_CITY_HALL, 0, {513}}, {TILE_DOME, 0, {513}},
        {TILE_HOSPITAL, 0, {506}},   {TILE_POLICE, 0, {506}},   {TILE_SCHOOL, 0, {523}},    {TILE_PRISON, 0, {522}},
        {TILE_ZOO, 0, {527}},        {TILE_RAIL_DEPOT, 0, {524}}, {TILE_MARINA, 0, {511}},  {TILE_MUSEUM, 0, {}},
        {TILE_ARCOLOGY_FIRST, 10, {526, 513}}, {TILE_ARCOLOGY_LAST, 3, {526, 512}}, {252, 6, {526}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FacilityQuerySounds(c.kind, c.counter), c.sounds) << c.kind;
}

TEST_F(FacilityQueryTest, TheExtraButtonShowsOnlyForCityHallAndLibraries)
{
    struct Case {
        int kind;
        const char16_t* caption; // nullptr: hidden
    } cases[] = {{TILE_CITY_HALL, u"Analyze"}, {TILE_LIBRARY, u"Ruminate"}, {TILE_POLICE, nullptr}, {TILE_STADIUM, nullptr}};
    for (const Case& c : cases) {
        Scripted<CFacilityQueryDialog> dialog(nullptr);
        dialog.m_kind = c.kind;
        dialog.m_row = R;
        dialog.m_col = C;
        bool shown = false;
        std::u16string caption;
        int width = 0;
        dialog.onInit = [&](Scripted<CFacilityQueryDialog>& d) {
            CWnd* extra = d.GetDlgItem(FACILITY_EXTRA_BUTTON);
            // The style bit tells whether the button itself is meant to show. IsWindowVisible
            // would also depend on the dialog, which need not be on the screen yet while it is
            // being set up.
            shown = (extra->GetStyle() & WS_VISIBLE) != 0;
            caption = extra->GetWindowText();
            RECT r;
            extra->GetWindowRect(&r);
            width = r.right - r.left;
            CClientDC dc(extra);
            dc.SelectObject(extra->GetFont());
            if (c.caption) {
                EXPECT_GE(width, dc.GetTextExtent(c.caption).cx + 8) << "the caption fits";
            }
            KeyLater(VK_RETURN, 100);
        };
        dialog.DoModal();
        EXPECT_EQ(shown, c.caption != nullptr) << c.kind;
        if (c.caption) {
            EXPECT_EQ(caption, c.caption);
        }
    }
}

TEST_F(FacilityQueryTest, ABuildingWithoutARecordOpensThePlainTileQuery)
{
    // All records taken: the police station got none.
    g_buildingLayer[R][C] = TILE_POLICE;
    g_labelLayer[R][C] = 0;
    const int withRecord = Place(R + 5, C, TILE_POLICE);
    ModalProbe probe;
    probe.Then([&](CDialog&) { KeyLater(VK_RETURN, 50); });
    probe.Then([&](CDialog&) { KeyLater(VK_RETURN, 50); });
    QueryTile(R, C, nullptr);
    QueryTile(R + 5, C, nullptr);
    ASSERT_EQ(probe.m_seen.size(), 2u);
    EXPECT_EQ(probe.m_seen[0], DIALOG_TILE_QUERY);
    EXPECT_EQ(probe.m_seen[1], DIALOG_FACILITY_QUERY);
    EXPECT_GE(withRecord, LABEL_FACILITY_FIRST);
}

TEST_F(FacilityQueryTest, CityHallsAnalyzeOpensTheLandUseReport)
{
    Place(R, C, TILE_CITY_HALL);
    ModalProbe probe;
    probe.Then([&](CDialog& d) { TapControlLater(d, FACILITY_EXTRA_BUTTON, 50); });
    probe.Then([&](CDialog&) { KeyLater(VK_RETURN, 50); });
    // The delay counts from before the query opens, so 400 ms leaves time for the tap on Analyze
    // and for the report's own Enter. An earlier key could close the wrong dialog.
    KeyLater(VK_RETURN, 400); // then the facility query's
    QueryTile(R, C, nullptr);
    ASSERT_GE(probe.m_seen.size(), 2u);
    EXPECT_EQ(probe.m_seen[1], DIALOG_ANALYZE);
}

TEST_F(FacilityQueryTest, ItShowsTheRecordsFiveLinesBesideThePicture)
{
    const int code = Place(R, C, TILE_POLICE);
    g_facilityTable[code - LABEL_FACILITY_FIRST].counter = 87;
    ModalProbe probe;
    POINT origin{0, 0};
    std::string shot;
    probe.Then([&](CDialog& d) {
        d.ClientToScreen(&origin);
        shot = ShotLater("facility", 100);
        KeyLater(VK_RETURN, 200);
    });
    QueryTile(R, C, nullptr);
    const RgbImage image = ReadShot(shot);
    CFont font;
    font.CreateFont(12, 500, false, u"MS Sans Serif");
    // The text left of the picture (which stands 20 pixels in from the
    // right edge).
    const int width = 228 - SpriteWidth(1000 + TILE_POLICE) - 20 - 12;
    ASSERT_GT(width, 60);
    int lines = 0;
    for (int line = 0; line < 5; ++line) {
        // The line as the dialog's font draws it on the dialog's face.
        CBitmap picture;
        picture.CreateRgb565(width, 16);
        CDC dc(&picture);
        // The background colour is read from the shot itself, at x = 2, left of where the text
        // starts, so the test does not depend on a particular shade.
        dc.FillSolidRect(RECT{0, 0, width, 16}, image.At(origin.x + 2, origin.y + 60 + 20 * line));
        dc.SelectObject(&font);
        dc.SetBkMode(TRANSPARENT);
        dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
        // A result of 0 marks a line the facility does not have. It is left out of the count, so
        // the five tries come to 4 for a police station.
        if (DrawFacilityInfoLine(dc, code - LABEL_FACILITY_FIRST, line, 0, 0) == 0)
            continue;
        ++lines;
        RgbImage shown;
        shown.width = width;
        shown.height = 16;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < width; ++x)
                shown.pixels.push_back(image.At(origin.x + 12 + x, origin.y + 60 + 20 * line + y));
        EXPECT_EQ(shown, ToRgbImage(picture)) << "line " << line;
    }
    EXPECT_EQ(lines, 4) << "police stations have four lines";
}

} // namespace
