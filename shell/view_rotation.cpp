#include "shell/view_rotation.h"

#include "simulation/host.h"
#include "simulation/rotation.h"

namespace {
CRotationView* g_rotationView = nullptr;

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
    for (int tries = 0; tile == -1 && tries < 4096; ++tries) {
        y += step;
        tile = view.ScreenToTile(halfWidth, y);
    }
    int sx = 0, sy = 0;
    int row = 0, col = 0;
    if (tile != -1) {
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
    RotateWorld(clockwise);
    Host().RedrawCityView();
}
