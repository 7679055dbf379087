#pragma once
// The terrain editor's tool bar: the landscape generator's switches and
// sliders with MAKE, the editing tools with the sea level buttons, and zoom,
// rotation, the centre tool and DONE, on three pages.

#include "shell/toolbar.h"

#include <cstdint>

constexpr int TERRAIN_BUTTONS = 23;
constexpr int TERRAIN_PAGES = 3;
constexpr int TERRAIN_BITMAP_ID = 207;
constexpr int TERRAIN_BUTTON_CENTER = 10;
constexpr int TERRAIN_BUTTON_ZOOM_OUT = 11;
constexpr int TERRAIN_BUTTON_ZOOM_IN = 12;
constexpr int TERRAIN_BUTTON_HILLS = 16;
constexpr int TERRAIN_BUTTON_COAST = 19;
constexpr int TERRAIN_BUTTON_RIVER = 20;
constexpr int TERRAIN_BUTTON_MAKE = 21;
constexpr int TERRAIN_BUTTON_DONE = 22;
constexpr int SLIDER_MAX = 47;
constexpr int SOUND_SEA_LEVEL = 511;

// The terrain editing tool (1-8 the tools, 9 the centre tool).
extern int16_t g_terrainEditTool;

extern const int32_t g_terrainButtonImageSizes[TERRAIN_BUTTONS][2];
extern const RECT g_terrainButtonRects[TERRAIN_BUTTONS];
// The buttons of each page in the order they are placed.
extern const int8_t g_terrainPageButtons[TERRAIN_PAGES][9];
extern const int8_t g_terrainPageButtonCounts[TERRAIN_PAGES];

// A slider's value for a tap at x over a slider whose item rectangle starts
// at left: 47 at or left of its left edge, 0 from 40 pixels on.
int SliderValueAt(int left, int x);

class CTerrainToolBar : public CMyToolBar {
public:
    CTerrainToolBar();

    // The frame's set-up: layout, pages, starting states, pictures.
    bool SetUpButtons();
    virtual bool LoadImagesAndLabels(int bitmapId);

    void SelectTerrainButton(int b, POINT point);
    void ResetTerrainBar();
    void StylusDown(POINT point);
    // Matches buttons 19 and 20 to the Coast and River switches.
    void SyncSwitchButtons();

    int GetPage() const { return m_page; }
    void SetPage(int page) { m_page = page; }

    RECT GetItemRect(int index) const override;
    int HitTest(int x, int y) override;
    void PaintBar(CDC& dc) override;
    void DrawSlider(CDC& dc, int index);

    DECLARE_MESSAGE_MAP()
    void OnLButtonDown(UINT flags, POINT point);
    int OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    void OnShowWindow(BOOL show, UINT status);
    LRESULT OnRepaintRequest(WPARAM wParam, LPARAM lParam);

private:
    int32_t m_page = 0;
    int32_t m_pageCount = TERRAIN_PAGES;
    uint32_t m_lastTapTime = 0;
    bool m_tappedOnce = false;
    bool m_setUp = false;

    void PressRadio(int b);
    void TrackSlider(int b, int x);
    int32_t* SliderVariable(int b);
};

CTerrainToolBar* GetTerrainToolBar();
void SetTerrainToolBar(CTerrainToolBar* bar);
