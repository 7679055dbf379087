// What the player sees on the map while using a tool in the running game:
// the footprint under the stylus, the zone drag's highlight and the line
// drag's price label while the stylus is still down, and the bulldozer that
// drives along a Control stroke.

#include "tests/shell/shell_fixture.h"

#include "graphics/view_redraw.h"
#include "platform/gdi/png_io.h"
#include "shell/build_toolbar.h"
#include "shell/cursor_preview.h"
#include "shell/screen_tile.h"
#include "simulation/city_state.h"
#include "simulation/tools.h"
#include "simulation/world.h"

namespace {

class PreviewGame : public ShellTest {
protected:
    void SetUp() override
    {
        ShellTest::SetUp();
        StartGame();
        // Plain flat land around the view's centre, so that only the
        // preview changes what the screen shows there.
        for (int r = 40; r < 90; ++r)
            for (int c = 40; c < 90; ++c) {
                g_buildingLayer[r][c] = 0;
                g_terrainLayer[r][c] = 0;
                g_altitudeLayer[r][c] = 0;
                g_zoneLayer[r][c] = 0;
                g_tileFlagLayer[r][c] = 0;
            }
        m_app->m_speed = SPEED_PAUSE;
        m_app->RedrawCityView();
        RunFor(500);
    }
    // The screen point at the middle of the points that show the tile.
    static POINT TilePoint(int row, int col)
    {
        long sx = 0, sy = 0, n = 0;
        for (int y = 0; y < GetView()->m_clientRect.bottom; ++y)
            for (int x = 0; x < GetView()->m_clientRect.right; ++x)
                if (::ScreenToTile(x, y) == row + 256 * col)
                    sx += x, sy += y, ++n;
        EXPECT_GT(n, 0) << row << " " << col;
        return ViewToScreen(n ? int(sx / n) : 0, n ? int(sy / n) : 0);
    }
    RgbImage Screen()
    {
        UpdateAllWindows();
        return ToRgbImage(GetScreenBitmap());
    }
    // Pixels over the cleared land (away from its animated shores) that differ between two pictures, inside
    // and outside a box.
    static std::pair<int, int> Differences(const RgbImage& a, const RgbImage& b, RECT box)
    {
        int inside = 0, outside = 0;
        for (int y = 0; y < a.height; ++y)
            for (int x = 0; x < a.width; ++x) {
                POINT v{x, y};
                GetView()->ScreenToClient(&v);
                const int tile = ::ScreenToTile(v.x, v.y);
                const int row = tile & 0xFF, col = tile >> 8;
                if (tile == -1 || row < 48 || row > 81 || col < 48 || col > 81 || a.At(x, y) == b.At(x, y))
                    continue;
                ++(x >= box.left && x < box.right && y >= box.top && y < box.bottom ? inside : outside);
            }
        return {inside, outside};
    }
    // The screen box around the tiles of a block, with a tile's margin.
    static RECT BlockBox(int firstRow, int firstCol, int lastRow, int lastCol)
    {
        RECT box{1 << 20, 1 << 20, -(1 << 20), -(1 << 20)};
        for (int r : {firstRow, lastRow})
            for (int c : {firstCol, lastCol}) {
                POINT p = TilePoint(r, c);
                box = RECT{std::min(box.left, p.x - 12), std::min(box.top, p.y - 10), std::max(box.right, p.x + 12),
                           std::max(box.bottom, p.y + 8)};
            }
        return box;
    }
    void Hover(POINT p)
    {
        Script().StylusMove(p.x, p.y);
        RunFor(300);
    }
    void SelectGroup(int group)
    {
        TapBarButton(GetBuildToolBar(), BuildButtonOfToolGroup(group));
        ASSERT_EQ(g_currentToolGroup, group);
    }
    // A drag of a tool group's tool from one tile to another: the screen
    // before it and while the stylus is still down at its end.
    std::pair<RgbImage, RgbImage> DragOfTool(int group, int fromRow, int fromCol, int toRow, int toCol,
                                             bool control = false)
    {
        SelectGroup(group);
        Hover(TilePoint(50, 50));
        const RgbImage before = Screen();
        const POINT from = TilePoint(fromRow, fromCol), to = TilePoint(toRow, toCol);
        const uint32_t t = GetTickCount() + 10;
        auto queue = [&](InputKind kind, POINT p, uint32_t at) {
            InputEvent e;
            e.kind = kind;
            e.x = p.x;
            e.y = p.y;
            Script().QueueInput(e, at);
        };
        if (control)
            Script().KeyDown(VK_CONTROL);
        queue(InputKind::StylusDown, from, t);
        for (int step = 1; step <= 4; ++step)
            queue(InputKind::StylusMove,
                  POINT{from.x + (to.x - from.x) * step / 4, from.y + (to.y - from.y) * step / 4}, t + 60 * step);
        const std::string shot = QueueScreenshot(t + 400, "mid_drag");
        queue(InputKind::StylusUp, to, t + 500);
        RunFor(1000);
        if (control)
            Script().KeyUp(VK_CONTROL);
        RunFor(100);
        return {before, ReadScreenshot(shot)};
    }
};

TEST_F(PreviewGame, TheFootprintFollowsTheStylusOverTheMap)
{
    SelectGroup(TOOL_EM); // the police station, 3 x 3
    const RgbImage before = Screen();
    Hover(TilePoint(64, 64));
    ASSERT_EQ(g_footprintShown, 1);
    EXPECT_EQ(g_footprintRect[0], 63);
    EXPECT_EQ(g_footprintRect[3], 65);
    const RgbImage shown = Screen();
    const auto [inside, outside] = Differences(before, shown, BlockBox(63, 63, 65, 65));
    EXPECT_GE(inside, 9 * 16) << "the 3 x 3 block is not highlighted";
    EXPECT_EQ(outside, 0);
    // Moved on, it leaves the first place as it was.
    Hover(TilePoint(70, 70));
    const RgbImage moved = Screen();
    EXPECT_EQ(Differences(before, moved, BlockBox(69, 69, 71, 71)).second, 0);
    EXPECT_GE(Differences(before, moved, BlockBox(69, 69, 71, 71)).first, 9 * 16);
}

TEST_F(PreviewGame, AZoneDragHighlightsItsAreaWhileTheStylusIsDown)
{
    const auto [before, during] = DragOfTool(TOOL_RES, 60, 60, 63, 66);
    const auto [inside, outside] = Differences(before, during, BlockBox(60, 60, 63, 66));
    EXPECT_GT(inside, 28 * 16) << "the dragged area is not highlighted mid-drag";
    // Lifted, the zone is laid.
    EXPECT_NE(g_zoneLayer[62][64] & ZONE_CODE_MASK, 0);
}

TEST_F(PreviewGame, ARoadDragShowsItsPriceBesideTheStylus)
{
    const auto [before, during] = DragOfTool(TOOL_ROADS, 64, 60, 64, 68);
    // White outline and black digits in a box around the start of the drag.
    const POINT start = TilePoint(64, 60);
    int white = 0, black = 0;
    for (int y = start.y - 30; y < start.y + 12; ++y)
        for (int x = start.x - 30; x < start.x + 40; ++x) {
            if (x < 0 || y < 0 || x >= during.width || y >= during.height || during.At(x, y) == before.At(x, y))
                continue;
            white += during.At(x, y) == RGB(255, 255, 255);
            black += during.At(x, y) == RGB(0, 0, 0);
        }
    EXPECT_GT(white, 40) << "no outlined price on the screen";
    EXPECT_GT(black, 15);
    // After the lift the label is gone and the road is there.
    RunFor(300);
    const RgbImage after = Screen();
    int whiteAfter = 0;
    for (int y = start.y - 30; y < start.y + 12; ++y)
        for (int x = start.x - 30; x < start.x + 40; ++x)
            whiteAfter += x >= 0 && y >= 0 && after.At(x, y) == RGB(255, 255, 255);
    EXPECT_LT(whiteAfter, white / 4);
    EXPECT_GE(g_buildingLayer[64][64], 29);
    EXPECT_LE(g_buildingLayer[64][64], 43);
}

TEST_F(PreviewGame, TheBulldozerDrivesAlongAControlStrokeAndLeavesWithTheStylus)
{
    // The centring tool has no footprint: only the bulldozer shows.
    const auto [before, during] = DragOfTool(TOOL_CENTER, 64, 62, 64, 66, true);
    const auto [atEnd, elsewhere] = Differences(before, during, BlockBox(64, 65, 64, 67));
    EXPECT_GT(atEnd, 4) << "no bulldozer under the stylus";
    EXPECT_EQ(elsewhere, 0) << "the bulldozer was left behind on its way";
    // Lifted, it is gone: nothing of it stays on the empty land.
    const RgbImage after = Screen();
    const auto [inside, outside] = Differences(before, after, BlockBox(64, 60, 64, 68));
    EXPECT_EQ(inside + outside, 0);
}

} // namespace
