// The whole game, headless: what a tool changes is drawn again in the dirty
// rectangle only, and the view then shows what a full redraw of the same
// city shows. A road carrying a sign is knocked down with the bulldozer:
// the sign's box, wider than its tile and standing high above it, goes
// with it.

#include "tests/shell/shell_fixture.h"

#include "shell/build_toolbar.h"
#include "shell/screen_tile.h"
#include "simulation/city_state.h"
#include "simulation/world.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

class DirtyRedrawInTheGame : public ShellTest {
protected:
    static constexpr int kRow = 64, kCol = 64;

    // The screen point of a tile: the first view point near the tile's
    // corner that the view takes for the tile.
    static POINT TilePoint(int row, int col)
    {
        int16_t x, y;
        TileToScreen(row, col, x, y);
        for (int dy = 0; dy < 32; ++dy)
            for (int dx = 0; dx < 32; ++dx)
                if (ScreenToTile(x + dx, y - dy) == row + 256 * col)
                    return ViewToScreen(x + dx, y - dy);
        ADD_FAILURE() << "no point of the view shows tile " << row << ", " << col;
        return POINT{0, 0};
    }
    // The view's pixels of a screenshot.
    static std::vector<COLORREF> ViewPixels(const RgbImage& image)
    {
        RECT view{};
        GetView()->GetWindowRect(&view);
        std::vector<COLORREF> pixels;
        for (int y = view.top; y < view.bottom; ++y)
            for (int x = view.left; x < view.right; ++x)
                pixels.push_back(image.At(x, y));
        return pixels;
    }
    std::vector<COLORREF> Shot(const std::string& name)
    {
        const std::string path = QueueScreenshot(GetTickCount() + 20, name);
        RunFor(100);
        return ViewPixels(ReadScreenshot(path));
    }
};

TEST_F(DirtyRedrawInTheGame, ASignKnockedDownWithItsRoadLeavesNothingBehind)
{
    StartGame();
    m_app->m_speed = SPEED_PAUSE;
    g_cityFunds = 100000;
    // Flat dry land everywhere (nothing on the map changes colour), a road
    // tile with a sign in the middle.
    for (int r = 0; r < MAP_SIZE; ++r)
        for (int c = 0; c < MAP_SIZE; ++c) {
            SetTileBuilding(int16_t(r), int16_t(c), 0);
            g_altitudeLayer[r][c] = ALTITUDE_CLEARED;
            SetTileAltitude(int16_t(r), int16_t(c), g_seaLevel + 1);
            g_terrainLayer[r][c] = 0;
            g_zoneLayer[r][c] = 0;
            g_labelLayer[r][c] = 0;
            g_tileFlagLayer[r][c] = 0;
        }
    for (int zoom = 0; zoom < 2; ++zoom) {
        SetTileBuilding(kRow, kCol, TILE_ROAD_BASE);
        const std::u16string text = u"Riverside Market";
        std::copy(text.begin(), text.end(), g_labelTable[5].text);
        g_labelTable[5].text[text.size()] = 0;
        g_labelLayer[kRow][kCol] = 5;
        if (zoom == 1)
            m_app->ZoomViewIn();
        m_app->CenterViewOnTile(kRow, kCol);
        m_app->RedrawCityView();
        const std::vector<COLORREF> withSign = Shot("sign" + std::to_string(zoom));

        // The bulldozer from the tool bar, a tap on the road.
        GetBuildToolBar()->SelectTool(TOOL_BULLDOZE, 0);
        // (The stylus is lifted after the demolition's animation: the wait
        // between its frames lets only timers through.)
        InputEvent e;
        const POINT p = TilePoint(kRow, kCol);
        e.x = p.x, e.y = p.y;
        e.kind = InputKind::StylusDown;
        Script().QueueInput(e, GetTickCount());
        e.kind = InputKind::StylusUp;
        Script().QueueInput(e, GetTickCount() + 800);
        RunFor(1200);
        ASSERT_NE(g_buildingLayer[kRow][kCol], TILE_ROAD_BASE) << "zoom " << zoom;
        ASSERT_EQ(g_labelLayer[kRow][kCol], 0) << "zoom " << zoom;
        const std::vector<COLORREF> afterTool = Shot("bulldozed" + std::to_string(zoom));

        m_app->RedrawCityView();
        const std::vector<COLORREF> redrawn = Shot("redrawn" + std::to_string(zoom));
        EXPECT_NE(withSign, redrawn) << "the sign showed at zoom " << zoom;
        EXPECT_EQ(afterTool, redrawn) << "zoom " << zoom;
    }
}

TEST_F(DirtyRedrawInTheGame, AStylusLiftedDuringTheDemolitionAnimationWaitsItsTurn)
{
    // The animation's pause serves only timers: a stylus-up that arrives
    // meanwhile stays queued until the pause ends (waiting on it spun for
    // ever on the virtual clock), and the next tap is a tool tap again.
    StartGame();
    m_app->m_speed = SPEED_PAUSE;
    g_cityFunds = 100000;
    for (int c = kCol; c < kCol + 2; ++c) {
        SetTileBuilding(kRow, int16_t(c), TILE_ROAD_BASE);
        g_terrainLayer[kRow][c] = 0;
        g_zoneLayer[kRow][c] = 0;
        g_labelLayer[kRow][c] = 0;
    }
    m_app->CenterViewOnTile(kRow, kCol);
    m_app->RedrawCityView();
    GetBuildToolBar()->SelectTool(TOOL_BULLDOZE, 0);
    for (int c = kCol; c < kCol + 2; ++c) {
        InputEvent e;
        const POINT p = TilePoint(kRow, c);
        e.x = p.x, e.y = p.y;
        e.kind = InputKind::StylusDown;
        Script().QueueInput(e, GetTickCount());
        e.kind = InputKind::StylusUp;
        Script().QueueInput(e, GetTickCount() + 10);
        RunFor(1500);
        EXPECT_NE(g_buildingLayer[kRow][c], TILE_ROAD_BASE) << "column " << c;
    }
}

} // namespace
