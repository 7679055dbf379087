#pragma once
// CTarvaleView, the city view: it owns the 8-bit picture the renderer draws
// into and, on every paint, turns the map area of it into RGB565 through
// the palette table, dims the band under the title line, writes the title
// line and copies the result to the screen. It turns the stylus into tool
// actions, keeps the scroll position with its two bars and changes the zoom
// (with a double-size mode beyond the closest zoom).

#include "graphics/view_redraw.h"
#include "platform/ui/app.h"
#include "platform/ui/controls.h"

#include <cstdint>
#include <memory>
#include <vector>

constexpr UINT ID_VIEW_SCROLL_BAR = 1282;
constexpr UINT ID_VIEW_CORNER = 1283;
constexpr UINT ID_CENTER_MAP = 32938;
constexpr UINT ID_QUERY_AT_POINT = 32939;
constexpr UINT ID_BULLDOZE_TILE = 32940;
constexpr UINT ID_ZOOM_IN = 32825;
constexpr UINT ID_ZOOM_OUT = 32826;
// Rows of the dimmed band under the title line.
constexpr int TITLE_BAND_ROWS = 14;

// The scroll limits and bar steps of one zoom level.
struct ZoomScroll {
    int16_t xLimit;
    int16_t yOffset;
    int16_t yLimit;
    int16_t xStep;
    int16_t yStep;
    int16_t xMask;
};
extern const ZoomScroll g_zoomScroll[3];

// The RGB565 pixel of the dimmed band for a pixel of the picture.
constexpr uint16_t DimPixel(uint16_t pixel) { return static_cast<uint16_t>(((pixel >> 1) & 0x7BEF) + 0x29AE); }

class CTarvaleView : public CView, public CViewState {
public:
    CTarvaleView();
    ~CTarvaleView() override;

    void OnDraw(CDC* dc) override;
    void OnInitialUpdate() override;
    void OnUpdate(CView* sender, LPARAM hint, CCmdTarget* object) override;
    void OnActivateView(BOOL activate, CView* activated, CView* deactivated) override;
    void InvalidateView(const RECT* rect, bool erase) override;
    void ShowMessageBox(int textId, int captionId) override;
    void GetMapClientRect(RECT* rect) const;

    // ---- Scrolling and zoom ------------------------------------------------------
    void ScrollBy(int dx, int dy);
    void ScrollToBarPos(int h, int v);
    void UpdateScrollBars();
    void AlignOriginX();
    void ResetZoomAndOrigin();
    void CenterOnAtZoom(int row, int col, int zoom);
    void LayoutBars(int cx, int cy);
    void ShowBars(bool show);
    // Redraws the whole city into the picture and invalidates the window.
    void RedrawCity();

    // ---- Stylus ---------------------------------------------------------------------
    void StylusDown(UINT flags, POINT point);
    void StylusMove(UINT flags, POINT point);
    void StylusUp();
    void OpenShortcutMenu(POINT point);

    // The RGB565 picture of the last paint (map area width x height).
    const CBitmap* GetScreenPicture() const { return m_screenBitmap.get(); }

    int32_t m_activated = 0;
    std::unique_ptr<CScrollBar> m_vScrollBar;
    std::unique_ptr<CScrollBar> m_hScrollBar;
    std::unique_ptr<CStatic> m_cornerBox;
    RECT m_vBarRect{0, 0, 0, 0};
    RECT m_hBarRect{0, 0, 0, 0};
    RECT m_cornerRect{0, 0, 0, 0};
    int32_t m_vScrollMax = -1;
    int32_t m_hScrollMax = -1;
    int32_t m_vScrollPos = 0;
    int32_t m_hScrollPos = 0;
    int32_t m_stroke = 0;
    int32_t m_stylusDown = 0;
    int32_t m_stylusMoved = 0;
    POINT m_lastPoint{-400, -400};
    int32_t m_skipNextTap = 0;
    int32_t m_lastSize[2] = {0, 0};

    DECLARE_MESSAGE_MAP()
    int OnCreate(CREATESTRUCT* cs);
    BOOL OnEraseBkgnd(CDC* dc);
    void OnSize(UINT type, int cx, int cy);
    void OnScroll(bool vertical, UINT code, int position);
    void OnKeyDown(UINT key, UINT repeat, UINT flags);
    void OnShowWindow(BOOL show, UINT status);
    void OnLButtonDblClk(UINT flags, POINT point);
    // Over the map the current tool's cursor, elsewhere the plain one.
    BOOL OnSetCursor(CWnd* window, UINT hitTest, UINT message);
    // The view is closed only with its frame: a close sent to it alone is
    // refused with a notice.
    void OnSysCommand(UINT id, LPARAM lParam);
    bool InCornerSquare(POINT point) const;
    void OnCommandId(UINT id);

private:
    std::unique_ptr<CBitmap> m_screenBitmap;
    std::unique_ptr<CDC> m_screenDC;
};

// The view and the screen picture of the last paint.
extern CTarvaleView* g_view;
extern uint16_t* g_screenPixels;
extern int32_t g_screenWidth, g_screenHeight;
extern int32_t g_vScrollBarWidth, g_hScrollBarHeight, g_hScrollArrowWidth, g_vScrollArrowHeight;
// The stylus: the tile under the last event, the tile and point of the last
// tool application, the point the shortcut menu opened at.
extern int16_t g_pickRow, g_pickCol, g_lastToolRow, g_lastToolCol, g_lastToolPointX, g_lastToolPointY;
extern POINT g_shortcutPoint;

CTarvaleView* GetView();
void ZoomViewIn(CTarvaleView* view);
void ZoomViewOut(CTarvaleView* view);
void CenterViewOnTile(int row, int col);
