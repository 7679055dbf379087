/*
 * Supplies the current view's zoom and double-size mode to the projection functions; without a
 * view, zoom 0 and normal size apply.
 */
#include "shell/screen_tile.h"

#include "shell/tarvale_view.h"

int ScreenToTile(int x, int y)
{
    CTarvaleView* view = GetView();
    return ScreenToTileAt(view ? view->m_zoom : 0, view && view->m_doubleSize, x, y);
}

void TileToScreen(int row, int col, int16_t& x, int16_t& y)
{
    CTarvaleView* view = GetView();
    TileToScreenAt(view ? view->m_zoom : 0, view && view->m_doubleSize, row, col, x, y);
}
