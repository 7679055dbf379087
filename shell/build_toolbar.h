#pragma once
// The build tool bar of the city modes: 34 buttons on six pages (the tool
// groups, sign and query, rotation, zoom, the centre tool, the information
// windows, the budget and the view layer switches), the hold-for-popup
// menus of the tool groups and the zone-demand strip. SelectTool is the one
// entry that selects a tool.

#include "graphics/view_redraw.h"
#include "shell/toolbar.h"

#include <cstdint>
#include <string>

constexpr int BUILD_BUTTONS = 34;
constexpr int BUILD_PAGES = 6;
constexpr int BUILD_BITMAP_ID = 2;
constexpr int BUILD_GROUP_MENU_ID = 136;
constexpr int BUILD_TAP_DEBOUNCE_MS = 250;
constexpr int BUILD_HOLD_MS = 500;

// Buttons with an action of their own.
constexpr int BUILD_BUTTON_REWARDS = 5;
constexpr int BUILD_BUTTON_SIGN = 15;
constexpr int BUILD_BUTTON_QUERY = 16;
constexpr int BUILD_BUTTON_ROTATE_CCW = 17;
constexpr int BUILD_BUTTON_ROTATE_CW = 18;
constexpr int BUILD_BUTTON_ZOOM_OUT = 19;
constexpr int BUILD_BUTTON_ZOOM_IN = 20;
constexpr int BUILD_BUTTON_CENTER = 21;
constexpr int BUILD_BUTTON_BUDGET = 27;
constexpr int BUILD_BUTTON_LAYER_FIRST = 28; // buildings ... underground (32)
constexpr int BUILD_BUTTON_UNDERGROUND = 32;

// Each of the two views keeps its own set of the layer switches 1-4.
extern int32_t g_savedLayerFlags[2][LAYER_COUNT]; // [0] surface, [1] underground

// The layout tables, filled at program start: picture sizes in the strip
// (BITMAP 2), the layout rectangles and the page of each button.
extern const int32_t g_buildButtonImageSizes[BUILD_BUTTONS][2];
extern const RECT g_buildButtonRects[BUILD_BUTTONS];
extern const int32_t g_buildButtonPages[BUILD_BUTTONS];
extern const int32_t g_buildPageFirstButtons[BUILD_PAGES];
// Item chosen by a quick tap on each group button (-1: the group's current
// item; -2: the remembered item).
extern const int8_t g_buildQuickTapItems[15];
// The info window dialog ids of buttons 22-26.
extern const int32_t g_buildInfoWindowIds[5];
// Cursor id of each tool group (and of the terrain tools), by group.
extern const int16_t g_toolCursorIds[18];
extern const int16_t g_terrainCursorIds[10];
constexpr int16_t CURSOR_WATER = 16;

// The frame's rectangles: each layout rectangle moved by (31, -3).
void MakeBuildButtonRects(RECT out[BUILD_BUTTONS]);
// The button that shows a tool group as current (the groups 0-16 their own
// button, the centre tool button 21; -1 otherwise).
int BuildButtonOfToolGroup(int group);
// The message bar's text while a button is pressed: the name of the item a
// tap on it selects (a group's quick-tap item, given the remembered items of
// groups 0-14); empty for the buttons that select no tool.
std::u16string BuildButtonMessage(int button, const int32_t rememberedItems[15]);

// The demand strip under the buttons: the grey band, the three bars, the
// letters and signs.
void DrawDemandStrip(CDC& dc, const int16_t demand[3], COLORREF textColor);
// The bar's height: the strip's letters stand whole under the buttons.
int DemandStripBottom();
// Pixel length of a demand bar (positive: growth wanted).
int DemandBarLength(int demand);

class CBuildToolBar : public CMyToolBar {
public:
    CBuildToolBar();

    bool SetButtonLayout(const int32_t (*imageSizes)[2], const RECT* rects, int count) override;
    bool SetButtons(const UINT* ids, int count) override;
    // The frame's set-up: layout, pages, starting states, pictures
    // (placeholders where the strip is missing).
    bool SetUpButtons();

    void SelectTool(int action, int item);
    void ResetButtons(bool resetLayers);
    void InvalidateDemandStrip();
    void EnableButton(int index, bool enable);
    // Resets the remembered items and names of every group (a city starts).
    void ResetRememberedItems();
    // Checks the current tool group's button and no other tool button.
    void CheckCurrentToolButton();

    // The stylus-down logic (hold wait included); point in client coordinates.
    void StylusDown(POINT point);

    int GetPage() const { return m_page; }
    void SetPage(int page) { m_page = page; }
    int32_t RememberedItem(int group) const { return m_groupItem[group]; }
    const std::u16string& RememberedItemName(int group) const { return m_groupItemName[group]; }
    bool IsHolding() const { return m_holding != 0; }

    RECT GetItemRect(int index) const override;
    int HitTest(int x, int y) override;
    void ShowButtonMessage(int index) override;
    void PaintBar(CDC& dc) override;

    // The popup of a group with the remembered item checked (what the hold
    // opens); null for buttons without one.
    CMenu* GroupPopup(int group);

    DECLARE_MESSAGE_MAP()
    void OnLButtonDown(UINT flags, POINT point);
    void OnMouseMove(UINT flags, POINT point);
    int OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    LRESULT OnRepaintRequest(WPARAM wParam, LPARAM lParam);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    int32_t m_page = 0;
    int32_t m_pageCount = BUILD_PAGES;
    uint32_t m_lastTapTime = 0;
    bool m_tappedOnce = false;
    int32_t m_holding = 0;
    CMenu m_groupMenu;
    std::u16string m_groupItemName[18];
    int32_t m_groupItem[15] = {};

    void PressToolButton(int b);
    void CancelPress(int b);
    // Waits up to the hold time; true when the stylus came up in it.
    bool WaitForRelease();
    void HoldGroupButton(int b, POINT point);
    void UpdateZoomButtons();
    void ApplyAutomaticUnderground(int group, int item);
};

// After LAYER_UNDERGROUND changed: each view's own set of the four other
// switches is saved and restored (and the bar's buttons follow, button 32
// too with setButton).
void SwapLayerSets(CBuildToolBar* bar, bool setButton);
// Enters or leaves the underground view with that swap.
void SetUndergroundView(bool on);

// The build tool bar the frame made (null before), used by the menu and key
// commands.
CBuildToolBar* GetBuildToolBar();
void SetBuildToolBar(CBuildToolBar* bar);
