// The simulation's host: the city view's part (redraws, the projection, the
// stylus events of the tools' own loops, centring and zoom).

#include "graphics/view_redraw.h"
#include "platform/ui/window_system.h"
#include "shell/cursor_preview.h"
#include "shell/screen_tile.h"
#include "shell/tarvale_app.h"
#include "shell/tarvale_view.h"

namespace {

// Stylus messages of the view become the tools' events.
bool TakeStylusMessage(const MSG& msg, StylusEvent& event)
{
    // Refusing a message leaves it to the caller's normal dispatch, so other windows keep working
    // while a tool's loop runs.
    if (msg.hwnd != GetView())
        return false;
    // A press in the view is refused too; the loop deals only with the drag and lift of a stroke
    // already begun.
    if (msg.message != WM_MOUSEMOVE && msg.message != WM_LBUTTONUP)
        return false;
    event.kind = msg.message == WM_MOUSEMOVE ? STYLUS_MOVE : STYLUS_UP;
    // The macros keep the sign, so a drag left of or above the view gives negative coordinates.
    event.x = GET_X_LPARAM(msg.lParam);
    event.y = GET_Y_LPARAM(msg.lParam);
    // Button bits are dropped: a drag with Shift held arrives as MK_LBUTTON | MK_SHIFT (1 + 4 = 5)
    // and leaves 4.
    event.flags = static_cast<int>(msg.wParam & (MK_SHIFT | MK_CONTROL));
    return true;
}

} // namespace

// The leading :: here and in the forwarders below picks the free function; without it the method
// would call itself without end.
void CTarvaleApp::CenterViewOnTile(int row, int col)
{
    ::CenterViewOnTile(row, col);
}

void CTarvaleApp::EmptyDirtyRect()
{
    ::EmptyDirtyRect();
}

void CTarvaleApp::InvalidateTile(int16_t row, int16_t col)
{
    ::InvalidateTile(row, col);
}

void CTarvaleApp::RedrawDirtyRect()
{
    // The footprint highlight is taken off the tiles first, so that they are
    // redrawn plain; the next idle pass shows it again.
    if (CTarvaleView* view = GetView()) {
        // A top of DIRTY_EMPTY marks an empty rectangle, in which case the highlight is left on.
        if (g_dirtyRect.top != DIRTY_EMPTY)
            ::EraseFootprintHighlight();
        ::RedrawDirtyRect(*view);
    }
}

void CTarvaleApp::RedrawCityView()
{
    // Without a view the request is simply dropped, as in the other guarded methods here.
    if (CTarvaleView* view = GetView())
        view->RedrawCity();
}

void CTarvaleApp::RedrawCityViewFrom(int16_t row, int16_t col)
{
    if (CTarvaleView* view = GetView())
        ::RedrawCityViewFrom(*view, row, col);
}

void CTarvaleApp::PaintView()
{
    if (CTarvaleView* view = GetView())
        view->UpdateWindow();
}

void CTarvaleApp::CenterViewOnAtZoom(int16_t row, int16_t col, int zoom)
{
    if (CTarvaleView* view = GetView())
        view->CenterOnAtZoom(row, col, zoom);
}

bool CTarvaleApp::NextStylusEvent(StylusEvent& event)
{
    // The tools' own loop: every other message is dispatched as usual while
    // it waits for the view's next stylus move or lift.
    MSG msg;
    for (;;) {
        // The null window takes messages for the whole thread, and the queue is drained before the
        // loop sleeps in WaitMessage.
        while (PeekMessage(&msg, nullptr, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                // PM_REMOVE has already taken the quit message, so it is posted again for the
                // outer message loop to end on, with the same exit code.
                PostQuitMessage(static_cast<int>(msg.wParam));
                return false;
            }
            if (TakeStylusMessage(msg, event)) {
                // A taken message is never dispatched, so the view's last point and its lift
                // handling are brought up to date by hand here.
                if (CTarvaleView* view = GetView())
                    view->m_lastPoint = POINT{event.x, event.y};
                if (event.kind == STYLUS_UP && GetView())
                    GetView()->StylusUp();
                return true;
            }
            FilterAndDispatch(&msg);
        }
        // Sleeps until a new message comes; a failed wait ends the tool's loop as a quit does.
        if (!WaitMessage())
            return false;
    }
}

int CTarvaleApp::ScreenToTile(int x, int y)
{
    return ::ScreenToTile(x, y);
}

void CTarvaleApp::TileToScreen(int16_t row, int16_t col, int16_t& x, int16_t& y)
{
    ::TileToScreen(row, col, x, y);
}

void CTarvaleApp::SetViewStroke(bool on)
{
    if (CTarvaleView* view = GetView())
        view->m_stroke = on ? 1 : 0;
}

// Paired with SetViewStroke(false) after a dialog opened by a tap, since that dialog received the
// lift.
void CTarvaleApp::ClearViewStylusDown()
{
    if (CTarvaleView* view = GetView())
        view->m_stylusDown = 0;
}

bool CTarvaleApp::ViewStylusMoved()
{
    CTarvaleView* view = GetView();
    return view && view->m_stylusMoved;
}

void CTarvaleApp::ScrollViewToTile(int16_t row, int16_t col)
{
    CTarvaleView* view = GetView();
    if (!view)
        return;
    int16_t x, y;
    TileToScreenAt(view->m_zoom, false, row, col, x, y);
    // The shift is the centre minus the tile's position: with a half width of 320, a tile at x 400
    // gives -80.
    view->ScrollBy(g_viewHalfWidth - x, g_viewHalfHeight - y);
    view->RedrawCity();
}

void CTarvaleApp::ToggleTileHighlight(int16_t row, int16_t col)
{
    ToggleViewTileHighlight(row, col);
}

void CTarvaleApp::DrawCostLabel(int32_t cost, int x, int y)
{
    DrawViewCostLabel(cost, x, y);
}

void CTarvaleApp::EraseCostLabel()
{
    EraseViewCostLabel();
}

CityViewGeometry CTarvaleApp::ViewGeometry()
{
    return RenderViewGeometry();
}

void CTarvaleApp::AddDirtyRect(int left, int top, int right, int bottom)
{
    ::AddThingDirtyRect(RECT{left, top, right, bottom});
}

void CTarvaleApp::InvalidateWholeView()
{
    if (CTarvaleView* view = GetView())
        view->InvalidateView(nullptr, false);
}

bool CTarvaleApp::SignsLayerShown()
{
    return g_layerFlags[LAYER_SIGNS] != 0;
}

void CTarvaleApp::ShowSignsLayer(bool on)
{
    // Only the flag changes; the caller has to ask for a redraw to see the effect.
    g_layerFlags[LAYER_SIGNS] = on ? 1 : 0;
}

int CTarvaleApp::ViewCentreTile()
{
    CTarvaleView* view = GetView();
    if (!view)
        return CSimHost::ViewCentreTile();
    // In double size both halves are doubled before the lookup, so 160 by 120 becomes 320 by 240.
    int x = g_viewHalfWidth, y = g_viewHalfHeight;
    if (view->m_doubleSize)
        x *= 2, y *= 2;
    return ::ScreenToTile(x, y);
}

int CTarvaleApp::ViewZoom()
{
    CTarvaleView* view = GetView();
    return view ? view->m_zoom : CSimHost::ViewZoom();
}

bool CTarvaleApp::ViewInDoubleSize()
{
    CTarvaleView* view = GetView();
    return view && view->m_doubleSize;
}

void CTarvaleApp::ZoomViewOut()
{
    ::ZoomViewOut(GetView());
}

void CTarvaleApp::ZoomViewIn()
{
    ::ZoomViewIn(GetView());
}
