/*
 * Picks the tool cursor and marks the tiles the current tool would cover under the stylus; it also
 * draws the cost label. The highlight is a toggle: toggling the same rectangle again removes it,
 * so g_footprintRect must hold exactly what was last toggled while g_footprintShown is set.
 * ShowFootprintHighlight sets the cursor, turns the last point into a tile and a block, and swaps
 * the old rectangle for the new one. The label keeps its rectangle in g_costLabelRect, so that
 * EraseCostLabel can add it to the area to repaint.
 */
#include "shell/cursor_preview.h"

#include "graphics/view_redraw.h"
#include "shell/build_toolbar.h"
#include "shell/shared_resources.h"
#include "windows/text_output.h"
#include "platform/gdi/dc.h"
#include "simulation/city_state.h"
#include "simulation/host.h"
#include "shell/terrain_toolbar.h"
#include "simulation/things.h"
#include "simulation/tools.h"
#include "simulation/world.h"

#include <algorithm>

int32_t g_stylusOverMap = 0;
int16_t g_highlightRow = -1;
int16_t g_highlightCol = -1;
// First row, first column, last row, last column, both ends included.
int16_t g_footprintRect[4] = {};
RECT g_costLabelRect{};

namespace {
constexpr int TERRAIN_CENTER_TOOL = 9;

bool MonsterOnMap()
{
    for (int slot = 1; slot < THING_SLOTS; ++slot)
        if (g_thingTable[slot].type == THING_MONSTER)
            return true;
    return false;
}
} // namespace

// Returns the side length in tiles; 0 means that no footprint is shown, which is also how the
// table's 255 is passed on.
int CurrentFootprintSize()
{
    if (g_gameMode == GAME_MODE_TERRAIN)
        return g_terrainEditTool == TERRAIN_CENTER_TOOL ? 0 : 1;
    if (g_gameMode != GAME_MODE_CITY && g_gameMode != GAME_MODE_DISASTER)
        return 0;
    if (g_currentToolGroup < 0 || g_currentToolGroup >= TOOL_GROUPS)
        return 0;
    const int item = g_toolItem[g_currentToolGroup];
    if (item < 0 || item >= TOOL_ITEMS)
        return 0;
    const int size = g_toolSizes[g_currentToolGroup][item];
    return size == 255 ? 0 : size;
}

// The block reaches size / 3 tiles before the given tile and size / 2 after it: size 3 at row 10
// covers 9 to 11, size 4 covers 9 to 12. The upper limit lets a last row of 128 pass (size 3 at
// row 127), so a caller that draws tiles must check the ends itself.
bool FootprintBlock(int row, int col, int size, int16_t block[4])
{
    if (size <= 0)
        return false;
    const int half = size / 2, third = size / 3;
    if (row < third || col < third || row > 128 - half || col > 128 - half)
        return false;
    block[0] = int16_t(row - third);
    block[1] = int16_t(col - third);
    block[2] = int16_t(row + half);
    block[3] = int16_t(col + half);
    return true;
}

int ChooseToolCursorId(bool ctrl, bool shift)
{
    if (g_gameMode == GAME_MODE_CITY || g_gameMode == GAME_MODE_DISASTER) {
        // Ctrl wins over Shift when both are held; in terrain mode Shift has no effect.
        if (ctrl)
            return g_toolCursorIds[TOOL_BULLDOZE];
        if (shift)
            return g_toolCursorIds[TOOL_QUERY];
        if (g_currentToolGroup == TOOL_STREAM && g_toolItem[TOOL_STREAM] == 1)
            return CURSOR_WATER;
        if (g_currentToolGroup >= 0 && g_currentToolGroup < TOOL_GROUPS)
            return g_toolCursorIds[g_currentToolGroup];
        return 0;
    }
    if (g_gameMode == GAME_MODE_TERRAIN) {
        if (ctrl)
            return g_toolCursorIds[TOOL_CENTER];
        return g_terrainEditTool >= 0 && g_terrainEditTool < 10 ? g_terrainCursorIds[g_terrainEditTool] : 0;
    }
    return 0;
}

void ToggleFootprintRect(CPreviewView& view, int firstRow, int firstCol, int lastRow, int lastCol)
{
    // All four bounds are checked before the first toggle, so a rectangle is toggled whole or not
    // at all.
    for (int v : {firstRow, firstCol, lastRow, lastCol})
        if (v < 0 || v > 127)
            return;
    for (int r = firstRow; r <= lastRow; ++r)
        for (int c = firstCol; c <= lastCol; ++c)
            view.ToggleTileHighlight(r, c);
}

void EraseFootprintHighlight(CPreviewView& view)
{
    if (!g_footprintShown)
        return;
    if (view.LockBuffer()) {
        ToggleFootprintRect(view, g_footprintRect[0], g_footprintRect[1], g_footprintRect[2], g_footprintRect[3]);
        view.UnlockBuffer();
    }
    const bool doubleSize = view.InDoubleSize();
    view.InvalidateDirtyArea(doubleSize ? 3 : 1, doubleSize ? 1 : 0);
    g_footprintShown = 0;
    g_highlightRow = g_highlightCol = -1;
}

void ShowFootprintHighlight(CPreviewView& view)
{
    const int cursor = g_stylusOverMap == 1 ? ChooseToolCursorId(view.KeyHeld(true), view.KeyHeld(false)) : 0;
    // Set ahead of the early returns below, so the cursor follows the tool and keys even when no
    // footprint is drawn.
    if (g_stylusOverMap == 1)
        Host().SetCursorId(cursor);
    if (g_stylusOverMap != 1) {
        EraseFootprintHighlight(view);
        return;
    }
    if (MonsterOnMap())
        return;
    const int size = CurrentFootprintSize();
    if (size == 0)
        return;
    POINT p = view.LastPoint();
    // In double size the point is halved before both the tile lookup and the client bounds test.
    if (view.InDoubleSize()) {
        p.x /= 2;
        p.y /= 2;
    }
    const RECT client = view.ClientRect();
    const int tile = view.ScreenToTile(p.x, p.y);
    if (p.x < client.left || p.x >= client.right || p.y < client.top || p.y >= client.bottom || tile == -1) {
        EraseFootprintHighlight(view);
        return;
    }
    int row = tile & 0xFF, col = (tile >> 8) & 0xFF;
    // This item snaps to even tiles: row 37 becomes 36, so the highlight moves in steps of two.
    if (g_gameMode != GAME_MODE_TERRAIN && g_currentToolGroup == TOOL_ROADS && g_toolItem[TOOL_ROADS] == 1) {
        row &= ~1;
        col &= ~1;
    }
    int16_t block[4];
    if (!FootprintBlock(row, col, size, block) || block[2] > 127 || block[3] > 127) {
        EraseFootprintHighlight(view);
        return;
    }
    if (g_footprintShown && row == g_highlightRow && col == g_highlightCol)
        return;
    // Leaving before any state changes keeps the stored rectangle in step with the picture.
    if (!view.LockBuffer())
        return;
    // The old block must be toggled off before g_footprintRect is overwritten.
    if (g_footprintShown)
        ToggleFootprintRect(view, g_footprintRect[0], g_footprintRect[1], g_footprintRect[2], g_footprintRect[3]);
    g_highlightRow = int16_t(row);
    g_highlightCol = int16_t(col);
    ToggleFootprintRect(view, block[0], block[1], block[2], block[3]);
    std::copy(block, block + 4, g_footprintRect);
    g_footprintShown = 1;
    view.UnlockBuffer();
    const bool doubleSize = view.InDoubleSize();
    view.InvalidateDirtyArea(doubleSize ? 3 : 1, doubleSize ? 1 : 0);
}

COLORREF CostLabelColor(long cost, long funds) { return funds < cost ? RGB(255, 0, 0) : RGB(0, 0, 0); }

RECT DrawCostLabelOn(CDC& dc, long cost, int x, int y, int fh)
{
    const int w = MeasureMoneyWidth(dc, cost);
    g_costLabelRect = RECT{x - w / 2, y - fh, x + w / 2 + 10, y + fh / 2};
    SetTextPlacement(PLACE_BOTTOM | PLACE_USE_POSITION);
    const int oldMode = dc.SetBkMode(TRANSPARENT);
    const COLORREF oldColor = dc.SetTextColor(RGB(255, 255, 255));
    const int L = g_costLabelRect.left, T = g_costLabelRect.top;
    // The eight neighbours of (1, 0), where the coloured text goes last; together they form its
    // white outline.
    static const POINT outline[8] = {{2, 1}, {0, -1}, {2, -1}, {0, 1}, {2, 0}, {0, 0}, {1, 1}, {1, -1}};
    for (const POINT& o : outline) {
        dc.MoveTo(L + o.x, T + fh + o.y);
        DrawCostAmount(dc, cost);
    }
    dc.SetTextColor(CostLabelColor(cost, g_cityFunds));
    dc.MoveTo(L + 1, T + fh);
    DrawCostAmount(dc, cost);
    dc.SetTextColor(oldColor);
    dc.SetBkMode(oldMode);
    ResetTextPlacement();
    return g_costLabelRect;
}

void EraseCostLabel(RECT& dirtyArea)
{
    const RECT& r = g_costLabelRect;
    // An empty rectangle is skipped, as its zeros would stretch the dirty area to the origin.
    if (r.right > r.left && r.bottom > r.top) {
        dirtyArea.left = std::min(dirtyArea.left, r.left);
        dirtyArea.top = std::min(dirtyArea.top, r.top);
        dirtyArea.right = std::max(dirtyArea.right, r.right);
        dirtyArea.bottom = std::max(dirtyArea.bottom, r.bottom);
    }
    g_costLabelRect = RECT{};
}
