/*
 * Turns the city by a quarter and shifts the view origin so that the tile seen at the centre is
 * there again afterwards. RotateView picks what to act on: the registered view, else a short-lived
 * adapter round g_view, else the world alone. TurnWithView works only through the CRotationView
 * interface: it notes a tile's screen place, turns the world, finds the same tile's new place and
 * moves the origin by the difference.
 */
#include "shell/view_rotation.h"

#include "graphics/view_redraw.h"
#include "shell/screen_tile.h"
#include "shell/tarvale_view.h"
#include "simulation/host.h"
#include "simulation/rotation.h"

namespace {
// Borrowed, not owned: it must be cleared or replaced before the object it points to goes away,
// since RotateView tests it only for null.
CRotationView* g_rotationView = nullptr;

// The city view of the running game.
class CCityRotationView : public CRotationView {
public:
    explicit CCityRotationView(CTarvaleView& view) : m_view(view) {}
    int ScreenToTile(int x, int y) override { return ::ScreenToTile(x, y); }
    void TileToScreen(int row, int col, int& x, int& y) override
    {
        int16_t sx = 0, sy = 0;
        ::TileToScreen(row, col, sx, sy);
        x = sx;
        y = sy;
    }
    int HalfWidth() override { return g_viewHalfWidth; }
    int HalfHeight() override { return g_viewHalfHeight; }
    int Zoom() override { return m_view.m_zoom; }
    bool InDoubleSize() override { return m_view.m_doubleSize != 0; }
    void LeaveDoubleSize() override { ZoomViewOut(&m_view); }
    void EnterDoubleSize() override { ZoomViewIn(&m_view); }
    void MoveOrigin(int dx, int dy) override
    {
        g_viewOriginX = int16_t(g_viewOriginX + dx);
        g_viewOriginY = int16_t(g_viewOriginY + dy);
    }
    void UpdateScrollBars() override { m_view.UpdateScrollBars(); }
    void Redraw() override { m_view.RedrawCity(); }

private:
    CTarvaleView& m_view;
};

void TurnWithView(CRotationView& view, bool clockwise)
{
    const bool doubleSize = view.InDoubleSize();
    if (doubleSize)
        view.LeaveDoubleSize();
    // The tile at the centre: probed downwards from the centre while the
    // centre shows the sky above the map.
    const int halfWidth = view.HalfWidth();
    const int step = view.Zoom() == 0 ? 2 : 4;
    int y = view.HalfHeight();
    int tile = view.ScreenToTile(halfWidth, y);
    // The limit ends the search when no tile turns up below the centre; the world then turns
    // without moving the origin.
    for (int tries = 0; tile == -1 && tries < 4096; ++tries) {
        y += step;
        tile = view.ScreenToTile(halfWidth, y);
    }
    int sx = 0, sy = 0;
    int row = 0, col = 0;
    if (tile != -1) {
        // Tile 0x0A05 unpacks to row 5 and column 10. Its screen place must be taken before
        // RotateWorld changes the map under it.
        row = tile & 0x7F;
        col = (tile >> 8) & 0x7F;
        view.TileToScreen(row, col, sx, sy);
    }
    RotateWorld(clockwise);
    if (tile != -1) {
        int newRow = row, newCol = col;
        RotateCell(clockwise, 128, newRow, newCol);
        int nx = 0, ny = 0;
        view.TileToScreen(newRow, newCol, nx, ny);
        // The last term takes back the probe's way down: a tile found 40 pixels below the centre
        // ends up at the centre itself.
        view.MoveOrigin(sx - nx, sy - ny - (y - view.HalfHeight()));
    }
    if (doubleSize)
        view.EnterDoubleSize();
    view.UpdateScrollBars();
    view.Redraw();
}
} // namespace

void SetRotationView(CRotationView* view) { g_rotationView = view; }
CRotationView* GetRotationView() { return g_rotationView; }

void RotateViewClockwise(CRotationView& view) { TurnWithView(view, true); }
void RotateViewCounterClockwise(CRotationView& view) { TurnWithView(view, false); }

void RotateView(bool clockwise)
{
    if (g_rotationView) {
        TurnWithView(*g_rotationView, clockwise);
        return;
    }
    if (g_view && g_view->IsWindow()) {
        CCityRotationView view(*g_view);
        TurnWithView(view, clockwise);
        return;
    }
    RotateWorld(clockwise);
    Host().RedrawCityView();
}
