#pragma once
// The City Map window: the whole 128 x 128 map as a small picture, one
// pixel per tile, coloured by one of eighteen overlays chosen with nine icon
// tabs and a list; an outline marks what the main view shows, and a tap on
// the picture centres the main view on that tile. "Show City In Window"
// makes the main view itself draw the overlay (the city renderer's).

#include "graphics/offscreen_bitmap.h"
#include "platform/ui/controls.h"
#include "windows/game_dialog.h"

#include <cstdint>
#include <memory>

constexpr UINT CITY_MAP_TABS = 448;
constexpr UINT CITY_MAP_FRAME = 445;
constexpr UINT CITY_MAP_LIST = 449;
constexpr UINT CITY_MAP_SHOW_IN_VIEW = 457;
constexpr int CITY_MAP_TAB_COUNT = 9;
constexpr int CITY_MAP_TAB_ITEMS = 4;
constexpr int CITY_MAP_SIZE = 128;

// The overlays by key (tab x 10 + item).
enum CityMapKey {
    MAP_STRUCTURES = 0, MAP_ZONES = 1,
    MAP_ROADS = 10, MAP_RAIL = 11, MAP_TRAFFIC = 12,
    MAP_POWER = 20,
    MAP_WATER = 30,
    MAP_DENSITY = 40, MAP_GROWTH = 41,
    MAP_CRIME = 50, MAP_POLICE_POWER = 51, MAP_POLICE_DEPTS = 52,
    MAP_POLLUTION = 60,
    MAP_LAND_VALUE = 70,
    MAP_FIRE_POWER = 80, MAP_FIRE_DEPTS = 81, MAP_SCHOOLS = 82, MAP_COLLEGES = 83,
};

// The overlay names' string ids by tab and item (0 where a tab has fewer).
extern const int16_t g_cityMapItemNames[CITY_MAP_TAB_COUNT][CITY_MAP_TAB_ITEMS];

// The picture's colours (indexes of the game palette). Clear land is a
// green by its height (MapLandColor), lighter the higher it lies.
constexpr uint8_t MAP_COLOR_WATER = 199;      // still blue
constexpr uint8_t MAP_COLOR_RUBBLE = 95;      // bare dirt: rubble and waste
constexpr uint8_t MAP_COLOR_TREES = 106;      // dark foliage
constexpr uint8_t MAP_COLOR_BUILT = 0;        // black: anything else built
constexpr uint8_t MAP_COLOR_MARKED = 255;     // white: the network or building asked for
constexpr uint8_t MAP_COLOR_RESIDENTIAL = 244; // the zone markers' colours
constexpr uint8_t MAP_COLOR_COMMERCIAL = 81;
constexpr uint8_t MAP_COLOR_INDUSTRIAL = 88;
constexpr uint8_t MAP_COLOR_SPECIAL_ZONE = 0; // seaports, airports, military land
constexpr uint8_t MAP_COLOR_SUPPLIED = 244;   // powered or watered
constexpr uint8_t MAP_COLOR_UNSUPPLIED = 243; // conducting or piped without supply
constexpr uint8_t MAP_COLOR_RISING = 104;     // the view's growth marks' colours
constexpr uint8_t MAP_COLOR_FALLING = 72;
// Overlay map values above 15 by value / 16, from green through yellow to
// dark red (entry 0 is never used: lower values show the base picture).
extern const uint8_t g_cityMapRamp[16];
uint8_t MapLandColor(int altitude);

// The palette index the picture shows for a tile under an overlay: the
// base picture (land by height, water, rubble, trees) unless the overlay
// has a colour for the tile.
uint8_t CityMapBaseColor(int row, int col);
uint8_t CityMapColor(int key, int row, int col);
// What the main view draws for an overlay (g_viewOverlay; 0 none).
int16_t CityMapViewOverlay(int key);
// The tile a point of the picture shows when the picture fills `area`
// (row in the low byte, column in the high byte), -1 outside it.
int CityMapTileAt(const RECT& area, POINT p);

class CCityMapDialog : public CGameDialog {
public:
    explicit CCityMapDialog(CWnd* parent);
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    void OnDestroyDialog() override;

    CButton m_showInView;
    CListBox m_list;
    CTabCtrl m_tabs;
    CImageList m_tabImages;
    RECT m_mapRect{};
    int32_t m_tab = 0;
    int32_t m_item = 0;
    std::unique_ptr<OffscreenBitmap> m_mapPicture;

    int Key() const { return m_tab * 10 + m_item; }
    void FillItemList();
    void SelectViewOverlay();
    // Colours the picture by the overlay and draws the view's outline.
    void RenderMap();

    DECLARE_MESSAGE_MAP()
    void OnClose();
    void OnTabClick(NMHDR* header, LRESULT* result);
    void OnItemChange();
    void OnLButtonDown(UINT flags, POINT point);
    void OnPaint();
    void OnShowInView();

private:
    void RedrawMainView();
    void DrawViewMarker();
};
