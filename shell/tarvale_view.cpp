/*
 * Shows the city and turns stylus, scroll bar, key and menu input into scrolling, zooming and tool
 * use. Painting converts the view buffer's colour indexes to an RGB565 bitmap and copies that to
 * the window. The view origin and half sizes are globals: scroll and zoom steps change them first
 * and redraw the city afterwards. Double size is one more step after zoom 2, which halves the half
 * sizes and shows a quarter of the buffer stretched. CenterViewOnTile and OnSize therefore leave
 * it before they work out new values and enter it again at the end.
 */
#include "shell/tarvale_view.h"

#include "graphics/palette.h"
#include "platform/gdi/dc.h"
#include "platform/ui/menu.h"
#include "platform/ui/msgbox.h"
#include "platform/ui/window_dc.h"
#include "platform/ui/window_system.h"
#include "platform/core/strings.h"
#include "platform/ui/game_keys.h"
#include "shell/cursor_preview.h"
#include "shell/main_frame.h"
#include "shell/screen_tile.h"
#include "shell/stand_ins.h"
#include "shell/tarvale_app.h"
#include "shell/tarvale_doc.h"
#include "simulation/city_state.h"
#include "simulation/news.h"
#include "simulation/tools.h"

#include <algorithm>

CTarvaleView* g_view = nullptr;
// Points into the bitmap owned by m_screenBitmap. OnDraw sets it, and it is null again when that
// bitmap cannot be made or the view goes.
uint16_t* g_screenPixels = nullptr;
int32_t g_screenWidth = 0, g_screenHeight = 0;
int32_t g_vScrollBarWidth = 0, g_hScrollBarHeight = 0, g_hScrollArrowWidth = 0, g_vScrollArrowHeight = 0;
// The pick pair is the tile under the latest press or drag. The last-tool values are the tile and
// point of the last accepted stroke step, against which StylusMove measures new moves.
int16_t g_pickRow = 0, g_pickCol = 0, g_lastToolRow = 0, g_lastToolCol = 0, g_lastToolPointX = 0,
        g_lastToolPointY = 0;
// Client point at which the shortcut menu was opened. The menu's commands read it later, since
// they bring no position of their own.
POINT g_shortcutPoint{0, 0};
extern GXKeyList g_gxKeys;

// Scroll limits, the offset of the vertical centre, bar steps and the
// alignment of the horizontal origin, by zoom level.
const ZoomScroll g_zoomScroll[3] = {
    {500, 220, 250, 10, 5, -4},
    {1000, 440, 500, 20, 10, -8},
    {2000, 880, 1000, 40, 20, -16},
};

namespace {

constexpr int BAR_RANGE = 100;
// The bar position at which the view is centred; ScrollToBarPos counts its steps from here in both
// directions.
constexpr int BAR_CENTRE = 50;
// The view starts with the map's top corner this far above the centre.
constexpr int START_ORIGIN_RAISE = 216;
constexpr int CENTRE_TOOL_TERRAIN = 9;

// Keeps the low 16 bits and does not stop at the limits: 40000 becomes -25536. Values have to fit
// an int16_t beforehand.
int16_t Clamp16(int v) { return static_cast<int16_t>(v); }

bool IsGameKey(UINT key)
{
    // The key list holds 16-bit codes, so the message's wider key is narrowed the same way before
    // comparing.
    return int16_t(key) == g_gxKeys.vkA || int16_t(key) == g_gxKeys.vkB || int16_t(key) == g_gxKeys.vkC ||
           int16_t(key) == g_gxKeys.vkStart;
}

// Presses and drags both come through here, so a stroke uses the same handler from its first point
// to its last as long as the mode stays.
void ApplyToolForMode(UINT flags, int x, int y)
{
    if (g_gameMode == GAME_MODE_TERRAIN)
        RunTerrainEditDrag(static_cast<int>(flags), x, y);
    else
        ApplyToolAtPoint(static_cast<int>(flags), x, y);
}

} // namespace

CTarvaleView* GetView() { return g_view; }

// A scroll message has its code in the low word and the thumb position in the high word. The
// position is read as a signed 16-bit number, ample for a bar range of 0 to 100.
BEGIN_MESSAGE_MAP(CTarvaleView, CView)
ON_WM_CREATE()
ON_WM_ERASEBKGND()
ON_WM_SIZE()
TV_MSG_ENTRY(WM_VSCROLL, self->OnScroll(true, LOWORD(w), int16_t(HIWORD(w))); return 0;)
TV_MSG_ENTRY(WM_HSCROLL, self->OnScroll(false, LOWORD(w), int16_t(HIWORD(w))); return 0;)
TV_MSG_ENTRY(WM_LBUTTONDOWN, self->StylusDown(UINT(w), TV_PT(l)); return 0;)
TV_MSG_ENTRY(WM_MOUSEMOVE, self->StylusMove(UINT(w), TV_PT(l)); return 0;)
TV_MSG_ENTRY(WM_LBUTTONUP, self->StylusUp(); return 0;)
TV_MSG_ENTRY(WM_RBUTTONDOWN, self->OpenShortcutMenu(TV_PT(l)); return 0;)
ON_WM_KEYDOWN()
TV_MSG_ENTRY(WM_KEYUP, (void)self; if (g_mainFrame) g_mainFrame->OnKeyUp(UINT(w)); return 0;)
ON_WM_SHOWWINDOW()
ON_WM_LBUTTONDBLCLK()
ON_WM_SETCURSOR()
ON_WM_SYSCOMMAND()
TV_MSG_ENTRY(WM_GAME_REPAINT,
             if (self->IsWindowVisible() && reinterpret_cast<CWnd*>(l) != self) {
                 // Nothing is repainted when lParam names this view itself. The background is
                 // erased only without a view buffer, because OnDraw then has no picture to cover
                 // it with.
                 self->InvalidateRect(nullptr, self->m_viewBuffer == nullptr);
                 self->UpdateWindow();
             } return 0;)
ON_COMMAND_RANGE(ID_ZOOM_IN, ID_ZOOM_OUT, OnCommandId)
ON_COMMAND_RANGE(ID_CENTER_MAP, ID_BULLDOZE_TILE, OnCommandId)
END_MESSAGE_MAP()

CTarvaleView::CTarvaleView()
{
    g_view = this;
    if (g_app)
        g_app->m_stylusOverMap = 1;
    // The wanted size has to be in the view before CreateViewBuffer is given it. Without a frame
    // the fixed screen size is used.
    m_newBufferWidth = g_mainFrame ? g_mainFrame->m_bufferWidth : SCREEN_WIDTH;
    m_newBufferHeight = g_mainFrame ? g_mainFrame->m_bufferHeight : SCREEN_HEIGHT;
    CreateViewBuffer(*this);
    g_newsSubscription = 0;
    g_newsExtra = 1;
    g_mapRotation = 0;
    m_zoom = 0;
    m_doubleSize = 0;
    // GetMapClientRect and LayoutBars take these bar sizes off the client area, so they have to be
    // known before the first layout.
    g_vScrollBarWidth = GetSystemMetrics(SM_CXVSCROLL);
    g_hScrollBarHeight = GetSystemMetrics(SM_CYHSCROLL);
    g_hScrollArrowWidth = GetSystemMetrics(SM_CXHSCROLL);
    g_vScrollArrowHeight = GetSystemMetrics(SM_CYVSCROLL);
    g_screenWidth = GetSystemMetrics(SM_CXSCREEN);
    g_screenHeight = GetSystemMetrics(SM_CYSCREEN);
    SetRenderView(this);
}

CTarvaleView::~CTarvaleView()
{
    // Rendering is detached before the buffer goes, so that it does not keep a view without one.
    // If another view has taken over, it stays.
    if (GetRenderView() == this)
        SetRenderView(nullptr);
    // m_bufferBits points into the locked buffer, so the order is unlock, forget the pointer, then
    // free the buffer.
    if (m_viewBuffer && m_bufferBits)
        m_viewBuffer->Unlock();
    m_bufferBits = nullptr;
    m_viewBuffer.reset();
    g_screenPixels = nullptr;
    if (g_view == this)
        g_view = nullptr;
}

int CTarvaleView::OnCreate(CREATESTRUCT* cs)
{
    if (CView::OnCreate(cs) == -1)
        return -1;
    // Without the focus the view would get no key messages, and OnKeyDown could neither open the
    // shortcut menu nor pass keys to the frame.
    SetActiveWindow();
    SetFocus();
    return 0;
}

void CTarvaleView::OnInitialUpdate()
{
    CView::OnInitialUpdate();
    GetMapClientRect(&m_clientRect);
    ResetZoomAndOrigin();
    InitNewspapers();
}

void CTarvaleView::OnActivateView(BOOL activate, CView* activated, CView* deactivated)
{
    if (g_app && g_app->m_exiting)
        return;
    CView::OnActivateView(activate, activated, deactivated);
    // Until this is set, OnSize only lays out the bars and leaves the view's geometry and the
    // picture alone.
    if (activate)
        m_activated = 1;
}

void CTarvaleView::OnUpdate(CView*, LPARAM hint, CCmdTarget* object)
{
    if (g_app && g_app->m_exiting)
        return;
    if (hint == HINT_TITLE_LINE) {
        // The cast gives null for a missing object or one of another type, so a title hint without
        // its text changes nothing.
        if (auto* text = dynamic_cast<CTitleText*>(object); text && GetDocument())
            GetDocument()->SetTitle(text->m_text);
        return;
    }
    if (hint == HINT_REDRAW_CITY) {
        ::RedrawCityView(*this);
        UpdateWindow();
        return;
    }
    // Hint 0, which RedrawAllViews sends, ends up here: the existing picture is painted again
    // without redrawing the city into the buffer.
    InvalidateView(nullptr, false);
    UpdateWindow();
}

// While no city is shown the background is erased whatever the caller asked for, so that
// OnEraseBkgnd gets to fill the areas the picture leaves free.
void CTarvaleView::InvalidateView(const RECT* rect, bool erase)
{
    if (!IsWindow())
        return;
    // The whole view is its map area: the scroll bars and the corner box
    // repaint only when they change.
    InvalidateRect(rect ? rect : &m_clientRect, g_cityShown ? erase : true);
}

void CTarvaleView::ShowMessageBox(int textId, int captionId)
{
    MessageBox(this, LoadString(textId), LoadString(captionId), MB_OK | MB_ICONERROR);
}

// With a client area of 240 by 268 and bars 12 wide, the map area is 228 by 256. A window smaller
// than its bars gives negative edges, which OnDraw turns into zero sizes.
void CTarvaleView::GetMapClientRect(RECT* rect) const
{
    GetClientRect(rect);
    rect->right -= g_vScrollBarWidth;
    rect->bottom -= g_hScrollBarHeight;
}

void CTarvaleView::OnDraw(CDC* dc)
{
    if (!m_bufferBits)
        return;
    RECT r;
    GetMapClientRect(&r);
    int w = std::max(0, int(r.right - r.left));
    int h = std::max(0, int(r.bottom - r.top));
    if (w == 0 || h == 0)
        return;
    m_viewBuffer->SetColorTableFromAppPalette();

    // The RGB565 picture is sized from the map area itself, so a window
    // larger than the handheld's screen cannot write past it; it is kept
    // from paint to paint, so pixels beyond the view buffer keep what they
    // held.
    if (!m_screenBitmap || m_screenBitmap->GetWidth() != w || m_screenBitmap->GetHeight() != h) {
        // The old DC still has the old bitmap selected, so it must go before the bitmap is
        // replaced.
        m_screenDC.reset();
        m_screenBitmap = std::make_unique<CBitmap>();
        if (!m_screenBitmap->CreateRgb565(w, h)) {
            // Dropping the failed bitmap makes the next paint try again, and clearing the pointer
            // keeps it from referring to the freed one.
            m_screenBitmap.reset();
            g_screenPixels = nullptr;
            return;
        }
    }
    g_screenPixels = reinterpret_cast<uint16_t*>(m_screenBitmap->GetBits());
    // The pitch is in bytes and a pixel takes two, so 456 bytes are 228 pixels. Rows must be
    // stepped by this and not by w, as a row may have padding.
    int pitch = m_screenBitmap->GetPitch() / 2;
    // Only the part common to the map area and the buffer is copied, so neither is overrun when
    // their sizes differ.
    int cw = std::min(w, int(m_bufferWidth));
    int ch = std::min(h, int(m_bufferHeight));
    int sourcePitch = m_viewBuffer->GetPitch();
    for (int y = 0; y < ch; ++y) {
        const uint8_t* src = m_bufferBits + size_t(y) * sourcePitch;
        uint16_t* dst = g_screenPixels + size_t(y) * pitch;
        for (int x = 0; x < cw; ++x)
            dst[x] = g_rgb565Table[src[x]];
    }
    bool cityMode = g_gameMode == GAME_MODE_CITY || g_gameMode == GAME_MODE_DISASTER;
    if (cityMode) {
        // The top rows are written again through DimPixel, so that the white title line drawn next
        // stands out. Terrain editing gets neither the band nor the text.
        for (int y = 0; y < std::min(ch, TITLE_BAND_ROWS); ++y) {
            const uint8_t* src = m_bufferBits + size_t(y) * sourcePitch;
            uint16_t* dst = g_screenPixels + size_t(y) * pitch;
            for (int x = 0; x < cw; ++x)
                dst[x] = DimPixel(g_rgb565Table[src[x]]);
        }
    }
    // The assignment destroys the previous DC before the bitmap is selected below; a bitmap can be
    // selected into only one DC at a time.
    m_screenDC = std::make_unique<CDC>();
    m_screenDC->CreateCompatibleDC(dc);
    m_screenDC->SelectObject(m_screenBitmap.get());
    if (cityMode && g_doc) {
        m_screenDC->SetBkMode(TRANSPARENT);
        m_screenDC->SetTextColor(RGB(255, 255, 255));
        m_screenDC->ExtTextOut(0, -1, 0, nullptr, g_doc->m_titleLine);
    }
    // Double size stretches the buffer's top-left quarter: for a map area of 228 by 256, the first
    // 114 by 128 pixels fill all of it. This path draws from the view buffer and not from the
    // RGB565 bitmap.
    if (m_doubleSize) {
        RECT source{0, 0, r.right / 2, r.bottom / 2};
        m_viewBuffer->StretchDrawRect(*dc, source, r);
    } else {
        dc->BitBlt(r.left, r.top, w, h, m_screenDC.get(), 0, 0, SRCCOPY);
    }
    if (g_cityShown)
        dc->FillSolidRect(RECT{r.right, r.bottom, r.right + g_vScrollBarWidth, r.bottom + g_hScrollBarHeight},
                          RGB(0, 0, 0));
}

BOOL CTarvaleView::OnEraseBkgnd(CDC* dc)
{
    // Reporting the background as erased lets OnDraw paint straight over the old picture, without
    // a blank flash in between.
    if (g_cityShown && m_bufferBits)
        return TRUE;
    COLORREF back = g_layerFlags[LAYER_UNDERGROUND] ? g_undergroundBackColor : g_surfaceBackColor;
    CPalette* old = g_app && g_app->m_palette ? dc->SelectPalette(g_app->m_palette, false) : nullptr;
    dc->RealizePalette();
    dc->SetBkColor(back);
    RECT client;
    GetClientRect(&client);
    // Opaque text output with an empty string fills the rectangle in the background colour, so no
    // brush is needed.
    auto fill = [&](const RECT& area) { dc->ExtTextOut(area.left, area.top, ETO_OPAQUE, &area, u""); };
    if (m_bufferBits && !g_cityShown) {
        // With a buffer but no city, OnDraw covers the map area, so only the strips below and to
        // the right of it are filled.
        fill(RECT{0, m_clientRect.bottom, client.right, client.bottom});
        fill(RECT{m_clientRect.right, 0, client.right, client.bottom});
    } else if (!m_bufferBits && !g_cityShown) {
        fill(client);
    } else {
        // Reached when a city is shown but there is no buffer. The bars are left out because they
        // paint themselves.
        fill(RECT{0, 0, m_clientRect.right, m_clientRect.bottom});
    }
    if (old)
        dc->SelectPalette(old, false);
    return TRUE;
}

void CTarvaleView::RedrawCity()
{
    ::RedrawCityView(*this);
    // The new picture holds no footprint highlight; the next idle pass draws it.
    g_footprintShown = 0;
}

// ---- Scrolling ----------------------------------------------------------------------------

void CTarvaleView::ScrollBy(int dx, int dy)
{
    const ZoomScroll& z = g_zoomScroll[m_zoom];
    g_viewOriginX = Clamp16(g_viewOriginX + dx);
    g_viewOriginY = Clamp16(g_viewOriginY + dy);
    // Aligned before the limits are applied, so that a scroll past a limit
    // stops exactly on it and the bar shows its end.
    AlignOriginX();
    // Both distances are zero when the view is centred. At zoom 0 with a half width of 114, an
    // origin of 700 gives 586, which is over 500, so the origin stops at 614. The caller still has
    // to redraw the city.
    int dX = g_viewOriginX - g_viewHalfWidth;
    int dY = g_viewOriginY - g_viewHalfHeight + z.yOffset;
    if (dX > z.xLimit)
        g_viewOriginX = Clamp16(g_viewHalfWidth + z.xLimit);
    if (dX < -z.xLimit)
        g_viewOriginX = Clamp16(g_viewHalfWidth - z.xLimit);
    if (dY > z.yLimit)
        g_viewOriginY = Clamp16(g_viewHalfHeight - z.yOffset + z.yLimit);
    if (dY < -z.yLimit)
        g_viewOriginY = Clamp16(g_viewHalfHeight - z.yOffset - z.yLimit);
    UpdateScrollBars();
}

void CTarvaleView::AlignOriginX()
{
    // The mask clears low bits, which rounds down for either sign: at zoom 0, with -4, 115 becomes
    // 112 and -3 becomes -4.
    g_viewOriginX = Clamp16(g_viewOriginX & g_zoomScroll[m_zoom].xMask);
}

void CTarvaleView::UpdateScrollBars()
{
    const ZoomScroll& z = g_zoomScroll[m_zoom];
    int dX = g_viewOriginX - g_viewHalfWidth;
    int dY = g_viewOriginY - g_viewHalfHeight + z.yOffset;
    // The bar runs against the origin. At zoom 0 a dX of 500 gives 100 - 1000 / 10 = 0, a dX of 0
    // gives 50 and a dX of -500 gives 100.
    m_hScrollPos = BAR_RANGE - (dX + z.xLimit) / z.xStep;
    m_vScrollPos = BAR_RANGE - (dY + z.yLimit) / z.yStep;
    if (m_hScrollBar && m_hScrollBar->IsWindow())
        m_hScrollBar->SetScrollPos(m_hScrollPos, g_cityShown != 0);
    if (m_vScrollBar && m_vScrollBar->IsWindow())
        m_vScrollBar->SetScrollPos(m_vScrollPos, g_cityShown != 0);
}

void CTarvaleView::ScrollToBarPos(int h, int v)
{
    const ZoomScroll& z = g_zoomScroll[m_zoom];
    // The reverse of UpdateScrollBars, where -1 leaves that axis alone. At zoom 0, position 60
    // puts the origin 100 left of centre, which the bar formula turns back into 60.
    if (h != -1)
        g_viewOriginX = Clamp16(g_viewHalfWidth - z.xStep * (h - BAR_CENTRE));
    if (v != -1)
        g_viewOriginY = Clamp16(g_viewHalfHeight - z.yOffset - z.yStep * (v - BAR_CENTRE));
    // Position 0 stays exactly on its limit. With a half width of 114 the origin is 614; aligned
    // to 612 it would give 100 - 998 / 10 = 1, and the bar would not reach its end.
    if (h != -1 && h != 0)
        AlignOriginX();
    UpdateScrollBars();
    RedrawCity();
}

void CTarvaleView::OnScroll(bool vertical, UINT code, int position)
{
    int half = vertical ? g_viewHalfHeight : g_viewHalfWidth;
    // A line and a page both move a quarter of the view, 57 pixels for a half width of 114. A tiny
    // view gives a step of 0 and does not scroll.
    int step = half / 2;
    switch (code) {
    case SB_LINEUP:
    case SB_PAGEUP:
    case SB_LINEDOWN:
    case SB_PAGEDOWN: {
        if (step == 0)
            return;
        // Scrolling up or left adds to the origin: the map moves down or right and uncovers what
        // lay beyond that edge.
        int d = code == SB_LINEUP || code == SB_PAGEUP ? step : -step;
        if (vertical)
            ScrollBy(0, d);
        else
            ScrollBy(d, 0);
        RedrawCity();
        break;
    }
    // Only the released thumb is handled. Tracking messages fall to the default, so the city is
    // not redrawn while the thumb is dragged.
    case SB_THUMBPOSITION:
        if (vertical)
            ScrollToBarPos(-1, position);
        else
            ScrollToBarPos(position, -1);
        break;
    case SB_TOP:
    case SB_BOTTOM: {
        int p = code == SB_TOP ? 0 : BAR_RANGE;
        if (vertical)
            ScrollToBarPos(-1, p);
        else
            ScrollToBarPos(p, -1);
        break;
    }
    default:
        break;
    }
}

// ---- Zoom and centring ------------------------------------------------------------------------

namespace {

// The buffer then holds the top-left quarter of the view around the same
// centre, shown twice as large.
void EnterDoubleSize(CTarvaleView* view)
{
    // The origin moves by the already halved size, which keeps the centre: a half width and origin
    // of 114 both become 57, and pixel 57 stretched by two is back at 114.
    view->m_doubleSize = 1;
    g_viewHalfWidth = Clamp16(g_viewHalfWidth / 2);
    g_viewHalfHeight = Clamp16(g_viewHalfHeight / 2);
    g_viewOriginX = Clamp16(g_viewOriginX - g_viewHalfWidth);
    g_viewOriginY = Clamp16(g_viewOriginY - g_viewHalfHeight);
}

void LeaveDoubleSize(CTarvaleView* view)
{
    // Undoes EnterDoubleSize in reverse order: the origin needs the small half sizes, so these are
    // doubled only afterwards.
    g_viewOriginX = Clamp16(g_viewOriginX + g_viewHalfWidth);
    g_viewOriginY = Clamp16(g_viewOriginY + g_viewHalfHeight);
    g_viewHalfWidth = Clamp16(g_viewHalfWidth * 2);
    g_viewHalfHeight = Clamp16(g_viewHalfHeight * 2);
    view->m_doubleSize = 0;
}

} // namespace

void ZoomViewIn(CTarvaleView* view)
{
    if (!view || view->m_doubleSize)
        return;
    if (view->m_zoom == 2) {
        EnterDoubleSize(view);
    } else {
        ++view->m_zoom;
        // Doubles the origin's distance from the centre, so the middle of the view stays put. With
        // a half width of 114, an origin of 134 becomes 154: 20 pixels off centre become 40.
        g_viewOriginX = Clamp16(2 * g_viewOriginX - g_viewHalfWidth);
        g_viewOriginY = Clamp16(2 * g_viewOriginY - g_viewHalfHeight);
    }
    view->GetMapClientRect(&view->m_clientRect);
    // In double size m_clientRect is kept in buffer pixels, half the window's.
    if (view->m_doubleSize) {
        view->m_clientRect.left /= 2;
        view->m_clientRect.top /= 2;
        view->m_clientRect.right /= 2;
        view->m_clientRect.bottom /= 2;
    }
    view->RedrawCity();
}

void ZoomViewOut(CTarvaleView* view)
{
    if (!view || view->m_zoom == 0)
        return;
    view->GetMapClientRect(&view->m_clientRect);
    if (view->m_doubleSize) {
        // Only the stretching ends here; m_zoom stays at 2, and it takes another call to reach
        // zoom 1.
        LeaveDoubleSize(view);
    } else {
        --view->m_zoom;
        g_viewOriginX = Clamp16(g_viewHalfWidth + (g_viewOriginX - g_viewHalfWidth) / 2);
        g_viewOriginY = Clamp16(g_viewHalfHeight + (g_viewOriginY - g_viewHalfHeight) / 2);
    }
    view->RedrawCity();
}

void CenterViewOnTile(int row, int col)
{
    CTarvaleView* view = GetView();
    if (!view)
        return;
    // The tile's position is asked for at the plain zoom, so double size is left first and entered
    // again around the new origin.
    bool wasDouble = view->m_doubleSize != 0;
    if (wasDouble)
        LeaveDoubleSize(view);
    int16_t x, y;
    TileToScreenAt(view->m_zoom, false, row, col, x, y);
    // Moves the origin by the tile's distance from the centre: with a half width of 114, a tile at
    // 150 shifts the picture 36 pixels left.
    g_viewOriginX = Clamp16(g_viewHalfWidth + g_viewOriginX - x);
    g_viewOriginY = Clamp16(g_viewHalfHeight + g_viewOriginY - y);
    if (wasDouble)
        EnterDoubleSize(view);
    view->RedrawCity();
    view->UpdateScrollBars();
}

void CTarvaleView::ResetZoomAndOrigin()
{
    m_zoom = 0;
    m_doubleSize = 0;
    GetMapClientRect(&m_clientRect);
    int w = m_clientRect.right - m_clientRect.left;
    int h = m_clientRect.bottom - m_clientRect.top;
    g_viewHalfWidth = Clamp16(w / 2);
    g_viewHalfHeight = Clamp16(h / 2);
    g_viewOriginX = Clamp16(w / 2);
    // For a map area 256 high this gives 128 - 216 = -88, so the map's top corner starts above the
    // visible area.
    g_viewOriginY = Clamp16(h / 2 - START_ORIGIN_RAISE);
    UpdateScrollBars();
}

void CTarvaleView::CenterOnAtZoom(int row, int col, int zoom)
{
    GetMapClientRect(&m_clientRect);
    if (m_doubleSize)
        ZoomViewOut(this);
    // The loops' second conditions matter for a zoom outside 0 to 2: asked for 3, the first would
    // otherwise enter double size and never end, as m_zoom stays at 2.
    if (m_zoom != zoom) {
        // The origin follows the zoom so that the centre stays where it was.
        while (m_zoom < zoom && m_zoom < 2)
            ZoomViewIn(this);
        while (m_zoom > zoom && m_zoom > 0)
            ZoomViewOut(this);
    }
    m_doubleSize = 0;
    // Layer 0 is switched off and layers 1 to 4 on, whatever was shown before, ahead of the tools'
    // update and the redraw.
    static constexpr int32_t kSurface[LAYER_COUNT] = {0, 1, 1, 1, 1};
    for (int i = 0; i < LAYER_COUNT; ++i)
        if (g_layerFlags[i] != kSurface[i])
            g_layerFlags[i] = kSurface[i];
    if (g_mainFrame)
        g_mainFrame->UpdateToolsForMode();
    CenterViewOnTile(row, col);
}

void CTarvaleView::OnSize(UINT, int cx, int cy)
{
    if (m_activated) {
        m_lastSize[0] = cx;
        m_lastSize[1] = cy;
        // Leaving double size first lets the half sizes be set from the full window; ZoomViewIn,
        // still at zoom 2, then halves the new ones.
        bool wasDouble = m_doubleSize != 0;
        if (wasDouble)
            ZoomViewOut(this);
        m_clientRect = RECT{0, 0, cx - g_vScrollBarWidth, cy - g_hScrollBarHeight};
        g_viewHalfWidth = Clamp16(cx / 2);
        g_viewHalfHeight = Clamp16(cy / 2);
        if (wasDouble)
            ZoomViewIn(this);
    }
    LayoutBars(cx, cy);
    if (m_activated)
        RedrawCity();
}

void CTarvaleView::LayoutBars(int cx, int cy)
{
    m_vBarRect = RECT{cx - g_vScrollBarWidth, 0, cx, cy - g_hScrollBarHeight};
    m_hBarRect = RECT{0, cy - g_hScrollBarHeight, cx - g_vScrollBarWidth, cy};
    m_cornerRect = RECT{cx - g_vScrollBarWidth, cy - g_hScrollBarHeight, cx, cy};
    // The first layout creates the bars without WS_VISIBLE, so they stay hidden until ShowBars.
    // Later layouts only move them and keep their positions.
    if (!m_hScrollBar) {
        m_hScrollBar = std::make_unique<CScrollBar>();
        m_hScrollBar->Create(CString(), WS_CHILD | SBS_HORZ, m_hBarRect, this, ID_VIEW_SCROLL_BAR);
        m_hScrollBar->SetScrollRange(0, BAR_RANGE, false);
        m_hScrollBar->SetScrollPos(BAR_CENTRE, false);
        m_hScrollMax = BAR_RANGE;
        m_hScrollPos = BAR_CENTRE;
    } else {
        m_hScrollBar->MoveWindow(m_hBarRect, g_cityShown != 0);
    }
    if (!m_vScrollBar) {
        m_vScrollBar = std::make_unique<CScrollBar>();
        m_vScrollBar->Create(CString(), WS_CHILD | SBS_VERT, m_vBarRect, this, ID_VIEW_SCROLL_BAR);
        m_vScrollBar->SetScrollRange(0, BAR_RANGE, false);
        m_vScrollBar->SetScrollPos(BAR_CENTRE, false);
        m_vScrollMax = BAR_RANGE;
        m_vScrollPos = BAR_CENTRE;
    } else {
        m_vScrollBar->MoveWindow(m_vBarRect, g_cityShown != 0);
    }
    if (!m_cornerBox) {
        m_cornerBox = std::make_unique<CStatic>();
        m_cornerBox->Create(CString(), WS_CHILD, m_cornerRect, this, ID_VIEW_CORNER);
    } else {
        m_cornerBox->MoveWindow(m_cornerRect, g_cityShown != 0);
    }
}

void CTarvaleView::ShowBars(bool show)
{
    for (CWnd* bar : {static_cast<CWnd*>(m_hScrollBar.get()), static_cast<CWnd*>(m_vScrollBar.get()),
                      static_cast<CWnd*>(m_cornerBox.get())})
        if (bar && bar->IsWindow())
            bar->ShowWindow(show ? SW_SHOW : SW_HIDE);
    // The origin may have changed while the bars were hidden, so their positions are worked out
    // again.
    if (show)
        UpdateScrollBars();
}

void CTarvaleView::OnShowWindow(BOOL show, UINT)
{
    if (show) {
        if (g_app && g_app->m_stylusOverMap == 1)
            g_app->SetCursorId(g_app->m_cursorId);
        if (g_cityShown)
            ShowBars(true);
        // The tool bar comes back only in the states where there is a city or terrain to work on,
        // not during the start-up screens.
        if (g_mainFrame && g_app &&
            (g_app->m_startState == START_STATE_RUNNING || g_app->m_startState == START_STATE_TERRAIN_EDIT))
            g_mainFrame->ShowModeToolBar(true);
    } else {
        ShowBars(false);
        if (g_mainFrame)
            g_mainFrame->ShowModeToolBar(false);
    }
}

// ---- Stylus and keys -----------------------------------------------------------------------------

bool CTarvaleView::InCornerSquare(POINT point) const
{
    return point.x >= m_cornerRect.left && point.x < m_cornerRect.right && point.y >= m_cornerRect.top &&
           point.y < m_cornerRect.bottom && m_cornerRect.right > m_cornerRect.left;
}

BOOL CTarvaleView::OnSetCursor(CWnd* window, UINT, UINT)
{
    if (!g_app)
        return TRUE;
    // The message brings no position, so the last stylus point decides; StylusMove has to keep it
    // current even when no button is down.
    if (window == this && !InCornerSquare(m_lastPoint)) {
        g_app->SetCursorId(g_app->m_cursorId);
        g_app->m_stylusOverMap = 1;
    } else {
        // The plain cursor; the tool's own is kept for the way back.
        SetCursor(0);
        g_app->m_stylusOverMap = 0;
    }
    return TRUE;
}

void CTarvaleView::OnSysCommand(UINT id, LPARAM)
{
    // The system uses the low four bits of the command itself, so they are masked off before
    // comparing.
    if ((id & 0xFFF0) == SC_CLOSE) {
        AfxMessageBox(u"The city view closes with the game. Choose Exit in the File menu to leave Tarvale.",
                      MB_OK | MB_ICONINFORMATION);
        return;
    }
    Default();
}

void CTarvaleView::StylusDown(UINT flags, POINT point)
{
    // Swallows one press after the shortcut menu, before the capture is taken or a tool is
    // applied.
    if (m_skipNextTap) {
        m_skipNextTap = 0;
        return;
    }
    if (InCornerSquare(point))
        return;
    if (m_stylusDown)
        return;
    // With the capture, the release arrives even outside the window. StylusUp gives it back, also
    // after a press that missed the map.
    SetCapture();
    int tile = ScreenToTile(point.x, point.y);
    if (tile == -1)
        return;
    // The tile number packs the row in the low byte and the column above it: 0x0A05 is row 5,
    // column 10. The value -1 has to be ruled out first.
    g_pickRow = g_lastToolRow = static_cast<int16_t>(tile & 0xFF);
    g_pickCol = g_lastToolCol = static_cast<int16_t>(tile >> 8);
    g_lastToolPointX = static_cast<int16_t>(point.x);
    g_lastToolPointY = static_cast<int16_t>(point.y);
    m_stylusMoved = 0;
    m_stylusDown = 1;
    m_lastPoint = point;
    m_stroke = 1;
    ApplyToolForMode(flags, point.x, point.y);
}

void CTarvaleView::StylusMove(UINT flags, POINT point)
{
    // Set before any return, because OnSetCursor and the game keys' shortcut menu rely on it.
    m_lastPoint = point;
    if (!m_stylusDown) {
        // Hovering: the footprint follows the stylus at once.
        ::ShowFootprintHighlight();
        return;
    }
    int tile = ScreenToTile(point.x, point.y);
    if (tile == -1)
        return;
    int16_t row = static_cast<int16_t>(tile & 0xFF), col = static_cast<int16_t>(tile >> 8);
    g_pickRow = row;
    g_pickCol = col;
    bool sameTile = row == g_lastToolRow && col == g_lastToolCol;
    // A step counts only on another tile and more than one pixel away in x or y. After 100,80 a
    // move to 101,81 is dropped even across a tile edge, so a trembling stylus does not apply the
    // tool twice.
    bool tinyMove = std::abs(point.x - g_lastToolPointX) <= 1 && std::abs(point.y - g_lastToolPointY) <= 1;
    if (sameTile || tinyMove)
        return;
    m_stylusMoved = 1;
    // The tool runs before the last-tool values move on, so while it works they still hold the
    // previous step.
    if ((flags & MK_LBUTTON) && m_stroke)
        ApplyToolForMode(flags, point.x, point.y);
    g_lastToolRow = row;
    g_lastToolCol = col;
    g_lastToolPointX = static_cast<int16_t>(point.x);
    g_lastToolPointY = static_cast<int16_t>(point.y);
}

void CTarvaleView::StylusUp()
{
    m_stylusDown = 0;
    m_stroke = 0;
    m_stylusMoved = 0;
    // The capture is released only if it is still this view's, so another window's is left alone.
    if (GetCapture() == this)
        ReleaseCapture();
}

void CTarvaleView::OpenShortcutMenu(POINT point)
{
    ::EraseFootprintHighlight();
    g_shortcutPoint = point;
    if (ScreenToTile(point.x, point.y) == -1)
        return;
    CMenu menu;
    menu.CreatePopupMenu();
    menu.AppendMenu(MF_STRING, ID_CENTER_MAP, u"Center Map");
    menu.AppendMenu(MF_STRING, ID_BULLDOZE_TILE, u"Bulldoze Tile");
    menu.AppendMenu(MF_SEPARATOR);
    menu.AppendMenu(MF_STRING, ID_ZOOM_IN, u"Zoom In");
    menu.AppendMenu(MF_STRING, ID_ZOOM_OUT, u"Zoom Out");
    // The menu is placed in screen coordinates, while g_shortcutPoint keeps the client point that
    // the commands need.
    POINT screen = point;
    ClientToScreen(&screen);
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_TOPALIGN, screen.x, screen.y, g_mainFrame ? static_cast<CWnd*>(g_mainFrame) : this);
    ::ShowFootprintHighlight();
    m_skipNextTap = 1;
}

void CTarvaleView::OnKeyDown(UINT key, UINT, UINT)
{
    if (IsGameKey(key)) {
        // No menu opens in the middle of a stroke. A key has no position, so the last stylus point
        // is used.
        if (!m_stylusDown)
            OpenShortcutMenu(m_lastPoint);
        return;
    }
    if (g_mainFrame)
        g_mainFrame->OnKeyDown(key);
}

void CTarvaleView::OnLButtonDblClk(UINT, POINT)
{
    if (g_mainFrame && SHFullScreen(g_mainFrame, SHFS_HIDETASKBAR)) {
        // Once the taskbar is hidden, the frame is moved to the top row and ends above the command
        // bar, keeping its left edge and width.
        RECT r;
        g_mainFrame->GetWindowRect(&r);
        g_mainFrame->MoveWindow(r.left, 0, r.right - r.left, GetSystemMetrics(SM_CYSCREEN) - COMMAND_BAR_HEIGHT);
    }
}

void CTarvaleView::OnCommandId(UINT id)
{
    switch (LOWORD(id)) {
    case ID_CENTER_MAP: {
        int x = g_shortcutPoint.x, y = g_shortcutPoint.y;
        // The point is in window pixels but the origin is in buffer pixels. In double size a tap
        // at 200 counts as 100, and with a half width of 57 the view scrolls by -43.
        if (m_doubleSize)
            x /= 2, y /= 2;
        ScrollBy(g_viewHalfWidth - x, g_viewHalfHeight - y);
        RedrawCity();
        // Ends any stroke and clears the skipped tap, so the next press works at once with the
        // centring tool selected below.
        m_stylusDown = 0;
        m_stroke = 0;
        if (GetCapture() == this)
            ReleaseCapture();
        m_skipNextTap = 0;
        if (g_gameMode == GAME_MODE_TERRAIN)
            g_terrainEditTool = CENTRE_TOOL_TERRAIN;
        else
            g_currentToolGroup = TOOL_CENTER;
        if (g_app)
            g_app->UpdateMessageBar(0);
        break;
    }
    case ID_BULLDOZE_TILE:
    case ID_QUERY_AT_POINT: {
        // The tool is borrowed for a single use: the group and the tool's chosen item are saved,
        // item 0 is applied at the menu's point, and both are put back, so the player's selection
        // is unchanged.
        int16_t group = g_currentToolGroup;
        int16_t tool = id == ID_BULLDOZE_TILE ? TOOL_BULLDOZE : TOOL_QUERY;
        int16_t item = g_toolItem[tool];
        g_currentToolGroup = tool;
        g_toolItem[tool] = 0;
        ApplyToolAtPoint(0, g_shortcutPoint.x, g_shortcutPoint.y);
        g_toolItem[tool] = item;
        g_currentToolGroup = group;
        break;
    }
    // Both zoom commands go through the tool selection instead of calling ZoomViewIn or
    // ZoomViewOut here.
    case ID_ZOOM_IN:
        SelectBuildTool(20, 0);
        break;
    case ID_ZOOM_OUT:
        SelectBuildTool(19, 0);
        break;
    default:
        break;
    }
}
