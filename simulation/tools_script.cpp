#include "simulation/tools_script.h"

#include "simulation/bulldozer.h"
#include "simulation/city_state.h"
#include "simulation/tools.h"

bool CScriptedViewHost::NextStylusEvent(StylusEvent& event)
{
    if (stylusEvents.empty())
        return false;
    // A tool's own loop takes the event, so the view never sees it.
    event = stylusEvents.front();
    stylusEvents.pop_front();
    keyFlags = event.flags;
    return true;
}

int CScriptedViewHost::ScreenToTile(int x, int y)
{
    if (x < 0 || y < 0)
        return -1;
    int row = y / TILE_PIXELS, col = x / TILE_PIXELS;
    if (row >= 128 || col >= 128)
        return -1;
    return row + 256 * col;
}

void CScriptedViewHost::TileToScreen(int16_t row, int16_t col, int16_t& x, int16_t& y)
{
    x = static_cast<int16_t>(PointX(col));
    y = static_cast<int16_t>(PointY(row));
}

namespace {

// What the view does with a stylus point: in the terrain editor the editor's
// stroke runs instead of the city's tools.
int ApplyAtPoint(int flags, int x, int y)
{
    if (g_gameMode == GAME_MODE_TERRAIN) {
        RunTerrainEditDrag(flags, x, y);
        return 1;
    }
    return ApplyToolAtPoint(flags, x, y);
}

} // namespace

std::vector<int> CScriptedViewHost::RunStroke(int flags, const std::vector<std::pair<int, int>>& tiles)
{
    std::vector<int> results;
    if (tiles.empty())
        return results;
    stylusEvents.clear();
    for (size_t i = 1; i < tiles.size(); ++i)
        stylusEvents.push_back({STYLUS_MOVE, PointX(tiles[i].second), PointY(tiles[i].first), flags});
    const auto& last = tiles.back();
    stylusEvents.push_back({STYLUS_UP, PointX(last.second), PointY(last.first), flags});

    int x = PointX(tiles[0].second), y = PointY(tiles[0].first);
    // Stylus down: ignored while the view still thinks the stylus is down.
    if (stylusDown || ScreenToTile(x, y) == -1) {
        stylusEvents.clear();
        return results;
    }
    stylusDown = true;
    keyFlags = flags;
    stroke = true;
    stylusMoved = false;
    int lastTile = ScreenToTile(x, y);
    results.push_back(ApplyAtPoint(flags, x, y));
    // The events the tool left for the view.
    while (!stylusEvents.empty()) {
        StylusEvent event = stylusEvents.front();
        stylusEvents.pop_front();
        keyFlags = event.flags;
        if (event.kind == STYLUS_UP) {
            stylusDown = stroke = stylusMoved = false;
            break;
        }
        if (!stylusDown)
            continue;
        int tile = ScreenToTile(event.x, event.y);
        if (tile == -1 || tile == lastTile)
            continue;
        stylusMoved = true;
        if (stroke)
            results.push_back(ApplyAtPoint(event.flags, event.x, event.y));
        lastTile = tile;
    }
    return results;
}
