// The build cursor's preview on the application's city view: the footprint
// highlight and the drag tools' tile highlights drawn into the view buffer,
// and the drag tools' price label drawn on the view window.

#include "shell/cursor_preview.h"

#include "graphics/sprites.h"
#include "graphics/view_redraw.h"
#include "platform/ui/window_dc.h"
#include "platform/ui/window_system.h"
#include "shell/screen_tile.h"
#include "shell/shared_resources.h"
#include "shell/tarvale_app.h"
#include "shell/tarvale_view.h"

#include <algorithm>

namespace {

// Highlights drawn into the view buffer. The area they touch is invalidated
// in the view window, and the dirty rectangle of map changes still to be
// redrawn is kept as it was (the highlight is no map change).
class CBufferHighlight : public CPreviewView {
public:
    explicit CBufferHighlight(CTarvaleView& view) : m_view(view) {}
    ~CBufferHighlight() override
    {
        UnlockBuffer();
        if (m_saving)
            g_dirtyRect = m_saved;
    }

    POINT LastPoint() override { return m_view.m_lastPoint; }
    RECT ClientRect() override { return m_view.m_clientRect; }
    bool InDoubleSize() override { return m_view.m_doubleSize != 0; }
    int ScreenToTile(int x, int y) override { return ::ScreenToTile(x, y); }
    bool LockBuffer() override
    {
        if (m_locked)
            return true;
        m_saved = g_dirtyRect;
        m_saving = true;
        g_dirtyRect.top = DIRTY_EMPTY; // (EmptyDirtyRect would forget the highlight)
        if (!CreateViewBuffer(m_view) || !m_view.m_bufferBits)
            return false;
        const RECT& c = m_view.m_clientRect;
        const Rect client{c.left, c.top, c.right, c.bottom};
        m_locked = BeginSpriteDrawing(client, m_view.m_bufferBits, m_view.m_viewBuffer->GetPitch(),
                                      m_view.m_bufferHeight, client) != 0;
        return m_locked;
    }
    void UnlockBuffer() override
    {
        if (m_locked)
            EndSpriteDrawing();
        m_locked = false;
    }
    void ToggleTileHighlight(int row, int col) override { ::ToggleTileHighlight(int16_t(row), int16_t(col)); }
    void InvalidateDirtyArea(int growBottom, int growRight) override
    {
        if (g_dirtyRect.top != DIRTY_EMPTY) {
            RECT area = g_dirtyRect;
            area.bottom += growBottom;
            area.right += growRight;
            m_view.InvalidateView(&area, false);
        }
        if (m_saving)
            g_dirtyRect = m_saved;
        else
            g_dirtyRect.top = DIRTY_EMPTY;
        m_saving = false;
    }
    bool KeyHeld(bool ctrl) override { return (GetAsyncKeyState(ctrl ? VK_CONTROL : VK_SHIFT) & 0x8000) != 0; }

private:
    CTarvaleView& m_view;
    RECT m_saved{};
    bool m_saving = false;
    bool m_locked = false;
};

} // namespace

void ShowFootprintHighlight()
{
    if (CTarvaleView* view = GetView()) {
        CBufferHighlight preview(*view);
        ShowFootprintHighlight(preview);
    }
}

void EraseFootprintHighlight()
{
    if (CTarvaleView* view = GetView()) {
        CBufferHighlight preview(*view);
        EraseFootprintHighlight(preview);
    }
}

void ToggleViewTileHighlight(int row, int col)
{
    CTarvaleView* view = GetView();
    if (!view)
        return;
    CBufferHighlight preview(*view);
    if (preview.LockBuffer())
        preview.ToggleTileHighlight(row, col);
    preview.UnlockBuffer();
    preview.InvalidateDirtyArea(view->m_doubleSize ? 3 : 1, view->m_doubleSize ? 1 : 0);
}

void DrawViewCostLabel(long cost, int x, int y)
{
    CTarvaleView* view = GetView();
    if (!view || !view->IsWindow())
        return;
    const int zoom = std::clamp<int>(view->m_zoom, 0, 2);
    CClientDC dc(view);
    CFont* old = dc.SelectObject(&g_costFonts[zoom]);
    DrawCostLabelOn(dc, cost, x, y, g_costFontHeights[zoom]);
    dc.SelectObject(old);
}

void EraseViewCostLabel()
{
    // The label lies on the window only: the view buffer under it is whole,
    // so repainting that area from the buffer takes it away.
    CTarvaleView* view = GetView();
    RECT label = g_costLabelRect;
    g_costLabelRect = RECT{};
    if (view && label.right > label.left && label.bottom > label.top)
        view->InvalidateView(&label, false);
}
