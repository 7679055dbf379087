/*
 * Turns the city's layers into a 128 x 128 picture and runs the dialog that shows it. The chosen
 * tab and list item form a key, which CityMapColor maps with a tile to a palette index and
 * CityMapViewOverlay maps to the main view's overlay number. The handlers change the selection,
 * the view's centre or the shared g_cityMapInView and ask for a repaint. OnPaint then colours the
 * whole picture afresh, outlines the main view's area on it and stretches it into m_mapRect.
 * Picture x is the map row and y the map column.
 */
#include "windows/city_map_window.h"

#include "platform/core/strings.h"
#include "platform/gdi/bmp.h"
#include "platform/gdi/dc.h"
#include "platform/ui/window_dc.h"
#include "graphics/palette.h"
#include "graphics/view_redraw.h"
#include "simulation/host.h"
#include "simulation/world.h"
#include "windows/info_windows.h"

#include <algorithm>


namespace {

constexpr int kWindowHeight = 280;
constexpr int kTabBitmap = 247;
constexpr int kTabImageWidth = 26;

bool In(int id, int first, int last) { return id >= first && id <= last; }

// Picks ramp entry value / 16: 200 takes entry 12, which is colour 72. Values up to 15 keep the
// base, so the ground shows through.
uint8_t Ramp(uint8_t value, uint8_t base)
{
    return value > 15 ? g_cityMapRamp[value / 16] : base;
}

uint8_t ZoneColor(int zone, uint8_t base)
{
    if (zone == 0)
        return base;
    if (zone <= 2)
        return MAP_COLOR_RESIDENTIAL;
    if (zone <= 4)
        return MAP_COLOR_COMMERCIAL;
    if (zone <= 6)
        return MAP_COLOR_INDUSTRIAL;
    return MAP_COLOR_SPECIAL_ZONE;
}

// The three network tests overlap: 69 and 70 pass as road and rail, 67 and 68 as road and power
// line, 71 and 72 as rail and power line. Such a tile is marked in both overlays.
bool IsRoad(int id)
{
    return In(id, 29, 43) || In(id, 63, 70) || In(id, 73, 89) || In(id, 93, 107);
}

bool IsRail(int id)
{
    return In(id, 44, 62) || In(id, 69, 72) || id == 77 || id == 78 || id == 90 || id == 91 || In(id, 108, 111);
}

bool IsPowerLine(int id)
{
    return In(id, 14, 28) || id == 67 || id == 68 || id == 71 || id == 72 || id == 92;
}

int BuildingOfKey(int key)
{
    switch (key) {
    case MAP_POLICE_DEPTS: return TILE_POLICE;
    case MAP_FIRE_DEPTS: return TILE_FIRE_STATION;
    case MAP_SCHOOLS: return TILE_SCHOOL;
    case MAP_COLLEGES: return TILE_COLLEGE;
    default: return -1;
    }
}

} // namespace

uint8_t MapLandColor(int altitude)
{
    // Steps back from the end of the ramp by ten sixteenths of the altitude: 8 gives 5 entries
    // before the last, 16 and above give 10.
    return static_cast<uint8_t>(COLOR_SHADOW_RAMP_LAST - std::clamp(altitude, 0, 16) * 10 / 16);
}

uint8_t CityMapBaseColor(int row, int col)
{
    const int id = g_buildingLayer[row][col];
    // Water is looked at only where the building layer is empty, so something built over water
    // takes its building's colour.
    if (id == 0)
        return g_tileFlagLayer[row][col] & TILEFLAG_WATER ? MAP_COLOR_WATER
                                                          : MapLandColor(LandAltitude(g_altitudeLayer[row][col]));
    if (In(id, 1, 5))
        return MAP_COLOR_RUBBLE;
    if (In(id, 6, 12))
        return MAP_COLOR_TREES;
    return MAP_COLOR_BUILT;
}

uint8_t CityMapColor(int key, int row, int col)
{
    const uint8_t base = CityMapBaseColor(row, col);
    const int id = g_buildingLayer[row][col];
    const uint8_t flags = g_tileFlagLayer[row][col];
    // The overlay maps are coarser than the city, with one cell for 2 x 2 or 4 x 4 tiles: row 127
    // reads cell 63 or 31.
    const int r2 = row / 2, c2 = col / 2, r4 = row / 4, c4 = col / 4;
    switch (key) {
    case MAP_ZONES: return ZoneColor(g_zoneLayer[row][col] & 0x0F, base);
    case MAP_ROADS: return IsRoad(id) ? MAP_COLOR_MARKED : base;
    case MAP_RAIL: return IsRail(id) ? MAP_COLOR_MARKED : base;
    case MAP_TRAFFIC:
        if (g_trafficMap[r2][c2] > 15)
            return Ramp(g_trafficMap[r2][c2], base);
        return In(id, 29, 80) || In(id, 93, 111) ? MAP_COLOR_MARKED : base;
    case MAP_POWER:
        // Lines are tested before the flags, so they stay white with or without power.
        if (IsPowerLine(id))
            return MAP_COLOR_MARKED;
        if (id == 0)
            return base;
        return flags & TILEFLAG_POWERED ? MAP_COLOR_SUPPLIED : flags & TILEFLAG_CONDUCTS ? MAP_COLOR_UNSUPPLIED : base;
    case MAP_WATER:
        if (In(g_undergroundLayer[row][col], 16, 35))
            return MAP_COLOR_MARKED;
        return flags & TILEFLAG_WATERED ? MAP_COLOR_SUPPLIED : flags & TILEFLAG_PIPED ? MAP_COLOR_UNSUPPLIED : base;
    case MAP_DENSITY: return Ramp(g_densityMap[r4][c4], base);
    case MAP_GROWTH: {
        const uint8_t v = g_growthMap[r4][c4];
        if (v < 125)
            return MAP_COLOR_FALLING;
        if (v > 130)
            return MAP_COLOR_RISING;
        // From 125 to 130 the tile neither rises nor falls. Trees then take the rubble colour
        // instead of their own.
        return In(id, 1, 12) ? MAP_COLOR_RUBBLE : base;
    }
    case MAP_CRIME: return Ramp(g_crimeMap[r2][c2], base);
    case MAP_POLICE_POWER: return Ramp(g_policeMap[r4][c4], base);
    case MAP_POLLUTION: return Ramp(g_pollutionMap[r2][c2], base);
    case MAP_LAND_VALUE: return Ramp(g_landValueMap[r2][c2], base);
    case MAP_FIRE_POWER: return Ramp(g_fireMap[r4][c4], base);
    case MAP_POLICE_DEPTS:
    case MAP_FIRE_DEPTS:
    case MAP_SCHOOLS:
    case MAP_COLLEGES: return id == BuildingOfKey(key) ? MAP_COLOR_MARKED : base;
    default: return base;
    }
}

int16_t CityMapViewOverlay(int key)
{
    switch (key) {
    case MAP_TRAFFIC: return 1;
    case MAP_DENSITY: return 2;
    case MAP_CRIME: return 4;
    case MAP_POLICE_POWER: return 5;
    case MAP_POLLUTION: return 6;
    case MAP_LAND_VALUE: return 7;
    case MAP_FIRE_POWER: return 8;
    case MAP_POWER: return 9;
    case MAP_WATER: return 10;
    case MAP_GROWTH: return 11;
    default: return 0;
    }
}

int CityMapTileAt(const RECT& area, POINT p)
{
    const int w = area.right - area.left, h = area.bottom - area.top;
    if (w <= 0 || h <= 0 || p.x < area.left || p.x >= area.right || p.y < area.top || p.y >= area.bottom)
        return -1;
    // Multiplying before dividing keeps the precision: 255 pixels into an area 256 wide gives 255
    // * 128 / 256 = 127. The bounds test above keeps both results within 0-127.
    const int row = (p.x - area.left) * CITY_MAP_SIZE / w;
    const int col = (p.y - area.top) * CITY_MAP_SIZE / h;
    return row + 256 * col;
}

// ---- The window -------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CCityMapDialog, CGameDialog)
ON_WM_CLOSE()
ON_NOTIFY(NM_CLICK, CITY_MAP_TABS, OnTabClick)
ON_LBN_SELCHANGE(CITY_MAP_LIST, OnItemChange)
ON_WM_LBUTTONDOWN()
ON_WM_PAINT()
ON_BN_CLICKED(CITY_MAP_SHOW_IN_VIEW, OnShowInView)
END_MESSAGE_MAP()

CCityMapDialog::CCityMapDialog(CWnd* parent) : CGameDialog(DIALOG_CITY_MAP, parent)
{
    CBitmap strip;
    if (LoadBitmapResource(kTabBitmap, &strip))
        m_tabImages.Create(strip, kTabImageWidth);
    g_cityMapInView = 0;
}

void CCityMapDialog::DoDataExchange(CDataExchange* dx)
{
    DDX_Control(dx, CITY_MAP_SHOW_IN_VIEW, m_showInView);
    DDX_Control(dx, CITY_MAP_LIST, m_list);
    DDX_Control(dx, CITY_MAP_TABS, m_tabs);
}

BOOL CCityMapDialog::OnInitDialog()
{
    m_bFullScreen = FALSE;
    // The base call runs DoDataExchange, which attaches m_tabs and m_list; they can't be used
    // before it.
    CGameDialog::OnInitDialog();
    m_mapRect = ControlClientRect(*this, CITY_MAP_FRAME);
    // Icon tabs side by side, each as wide as its picture.
    m_tabs.SetPadding(SIZE{0, 0});
    m_tabs.SetImageList(&m_tabImages);
    for (int t = 0; t < CITY_MAP_TAB_COUNT; ++t) {
        TCITEM item;
        item.mask = TCIF_IMAGE;
        item.iImage = t;
        m_tabs.InsertItem(t, &item);
    }
    m_tabs.SetCurSel(m_tab);
    // A tab's overlays always fit the list.
    m_list.ModifyStyle(WS_VSCROLL, 0);
    FillItemList();
    m_mapPicture = std::make_unique<OffscreenBitmap>();
    // A picture that can't be created is dropped, and OnPaint then draws nothing.
    if (!m_mapPicture->Create(CITY_MAP_SIZE, CITY_MAP_SIZE))
        m_mapPicture.reset();
    RECT client;
    GetClientRect(&client);
    SetDialogSize(client.right, kWindowHeight);
    CenterDialog();
    return TRUE;
}

void CCityMapDialog::OnDestroyDialog()
{
    m_mapPicture.reset();
    CGameDialog::OnDestroyDialog();
}

void CCityMapDialog::FillItemList()
{
    m_list.ResetContent();
    const int tab = std::clamp<int>(m_tab, 0, CITY_MAP_TAB_COUNT - 1);
    // A zero id ends a short tab; the last tab fills all four places and is ended by the count.
    for (int i = 0; i < CITY_MAP_TAB_ITEMS && g_cityMapItemNames[tab][i]; ++i)
        m_list.AddString(LoadString(g_cityMapItemNames[tab][i]));
}

void CCityMapDialog::SelectViewOverlay()
{
    g_viewOverlay = CityMapViewOverlay(Key());
}

void CCityMapDialog::RedrawMainView()
{
    Host().RedrawCityView();
    Host().PaintView();
}

void CCityMapDialog::OnTabClick(NMHDR*, LRESULT* result)
{
    m_tab = std::max(m_tabs.GetCurSel(), 0);
    FillItemList();
    m_list.SetCurSel(0);
    // Selecting a list entry from code sends no LBN_SELCHANGE, so OnItemChange doesn't run and the
    // item must be reset here, before Key() is used.
    m_item = 0;
    SelectViewOverlay();
    InvalidateRect(&m_mapRect, false);
    g_cityMapInView = 0;
    m_showInView.SetCheck(0);
    RedrawMainView();
    if (result)
        *result = 0;
}

void CCityMapDialog::OnItemChange()
{
    m_item = std::max(m_list.GetCurSel(), 0);
    SelectViewOverlay();
    InvalidateRect(&m_mapRect, false);
}

void CCityMapDialog::OnShowInView()
{
    g_cityMapInView = g_cityMapInView ? 0 : 1;
    m_showInView.SetCheck(g_cityMapInView);
    RedrawMainView();
}

void CCityMapDialog::OnLButtonDown(UINT flags, POINT point)
{
    const int tile = CityMapTileAt(m_mapRect, point);
    if (tile >= 0) {
        // Unpacks CityMapTileAt's result: 2565 is row 5, column 10. The picture is invalidated
        // too, because its outline moves with the view.
        Host().CenterViewOnTile(tile & 0xFF, tile >> 8);
        InvalidateRect(&m_mapRect, false);
        RedrawMainView();
    }
    CGameDialog::OnLButtonDown(flags, point);
}

void CCityMapDialog::OnClose()
{
    // The flag must be cleared before the redraw, or the main view would be painted with it still
    // set.
    g_cityMapInView = 0;
    RedrawMainView();
    Default();
}

void CCityMapDialog::OnPaint()
{
    // Constructed even when there is no picture: it validates the window, and without that
    // WM_PAINT would keep coming.
    CPaintDC dc(this);
    if (!m_mapPicture)
        return;
    RenderMap();
    m_mapPicture->StretchDrawRect(dc, RECT{0, 0, CITY_MAP_SIZE, CITY_MAP_SIZE}, m_mapRect);
}

void CCityMapDialog::RenderMap()
{
    g_viewOverlay = 0;
    uint8_t* pixels = m_mapPicture->Lock();
    if (!pixels)
        return;
    const int pitch = m_mapPicture->GetPitch();
    const int key = Key();
    for (int y = 0; y < CITY_MAP_SIZE; ++y)
        for (int x = 0; x < CITY_MAP_SIZE; ++x)
            pixels[y * pitch + x] = CityMapColor(key, x, y);
    // Direct pixel access ends here, before DrawViewMarker draws on the same bitmap through GDI.
    m_mapPicture->Unlock();
    SelectViewOverlay();
    DrawViewMarker();
}

void CCityMapDialog::DrawViewMarker()
{
    const int centre = Host().ViewCentreTile();
    if (centre < 0)
        return;
    const CityViewGeometry view = Host().ViewGeometry();
    int w = view.clientRight - view.clientLeft, h = view.clientBottom - view.clientTop;
    if (view.doubleSize)
        w /= 2, h /= 2;
    const int zoom = std::clamp(view.zoom, 0, 2);
    // Each zoom step halves the number of tiles in view: a 320 x 80 view gives W 40 and H 20 at
    // zoom 0, 20 and 10 at zoom 1.
    const int W = (w / 8) >> zoom, H = (h / 4) >> zoom;
    const int r = centre & 0xFF, c = centre >> 8;
    // The view shows the tiles whose row - column lies within W of the
    // centre's and whose row + column within H: in picture coordinates
    // (x = row, y = column) a rectangle turned by 45 degrees.
    const POINT topLeft{r - (W + H) / 2, c + (W - H) / 2};
    // With the centre at (64, 64), W 40 and H 20, the corners from topLeft on are (34, 74), (74,
    // 34), (94, 54) and (54, 94).
    const POINT topRight{r + (W - H) / 2, c - (W + H) / 2};
    const POINT bottomRight{r + (W + H) / 2, c - (W - H) / 2};
    const POINT bottomLeft{r - (W - H) / 2, c + (W + H) / 2};
    CDC* dc = m_mapPicture->GetDC();
    if (!dc)
        return;
    CPen white(PS_SOLID, 1, RGB(255, 255, 255));
    CPen* old = dc->SelectObject(&white);
    // Polyline doesn't close a figure, so the first corner is repeated.
    const POINT outline[5] = {topLeft, topRight, bottomRight, bottomLeft, topLeft};
    dc->Polyline(outline, 5);
    // A short mark out of the middle of the side that is the view's top.
    const POINT middle{(topLeft.x + topRight.x) / 2, (topLeft.y + topRight.y) / 2};
    dc->MoveTo(middle.x, middle.y);
    dc->LineTo(middle.x - 3, middle.y - 3);
    // The pen must be out of the DC before its destructor deletes it.
    dc->SelectObject(old);
    m_mapPicture->ReleaseDC(dc);
}
