/*
 * Turns the map a quarter at a time under a simple view and checks that the view still looks at
 * the same land. FlatView supplies the projection, its inverse and an origin that can be moved,
 * and it counts the calls made on it. The tests compare the centre tile, the origin, the building
 * layer and g_mapRotation before and after the turns.
 */
#include "tests/support/world_fixture.h"

#include "shell/view_rotation.h"
#include "simulation/city_state.h"
#include "simulation/world.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// An isometric view of flat land: tile (row, col) at x = ox + 16 (col - row),
// y = oy + 8 (col + row); the map area 240 x 240.
class FlatView : public CRotationView {
public:
    int originX = 120, originY = -400;
    int zoom = 1;
    bool doubleSize = false;
    int leaves = 0, enters = 0, scrollBars = 0, redraws = 0;

    int ScreenToTile(int x, int y) override
    {
        // Inverse of the projection at tile centres.
        const double u = (x - originX) / 16.0, v = (y - originY) / 8.0;
        // u is col - row and v is col + row, so half their sum is col and half their difference
        // row. Adding 0.5 before floor rounds to the nearest tile, for negative values too. With
        // the default origin the centre (120, 120) gives u = 0 and v = 65, hence tile (33, 33).
        const int col = int(std::floor((u + v) / 2 + 0.5)), row = int(std::floor((v - u) / 2 + 0.5));
        if (row < 0 || row > 127 || col < 0 || col > 127)
            return -1;
        // The row sits in the low byte and the column above it, which the tests undo with & 0xFF
        // and >> 8.
        return row + 256 * col;
    }
    void TileToScreen(int row, int col, int& x, int& y) override
    {
        x = originX + 16 * (col - row);
        y = originY + 8 * (col + row);
    }
    int HalfWidth() override { return 120; }
    int HalfHeight() override { return 120; }
    int Zoom() override { return zoom; }
    bool InDoubleSize() override { return doubleSize; }
    void LeaveDoubleSize() override
    {
        ++leaves;
        doubleSize = false;
    }
    void EnterDoubleSize() override
    {
        ++enters;
        doubleSize = true;
    }
    void MoveOrigin(int dx, int dy) override
    {
        originX += dx;
        originY += dy;
    }
    void UpdateScrollBars() override { ++scrollBars; }
    void Redraw() override { ++redraws; }

    int CentreTile() { return ScreenToTile(120, 120); }
};

class ViewRotation : public WorldTest {};

TEST_F(ViewRotation, TheCentreTileKeepsItsPlaceThroughTurnsEitherWay)
{
    const struct {
        int originX;
        int originY;
    } views[] = {{120, -400}, {300, -900}, {-200, -300}, {120, 100}};
    // These origins put tiles (33, 33), (69, 58), (16, 36) and (1, 1) at the centre, the last one
    // close to the map's top corner.
    for (const auto& v : views) {
        FlatView view;
        view.originX = v.originX;
        view.originY = v.originY;
        const int tile = view.CentreTile();
        ASSERT_NE(tile, -1);
        const int row = tile & 0xFF, col = tile >> 8;
        g_buildingLayer[row][col] = 13; // a park marks the centre tile
        RotateViewClockwise(view);
        const int turned = view.CentreTile();
        ASSERT_NE(turned, -1);
        // A clockwise turn takes tile (row, col) to (127 - col, row): (16, 36) ends up at (91,
        // 16).
        EXPECT_EQ(turned & 0xFF, 127 - col);
        EXPECT_EQ(turned >> 8, row);
        EXPECT_EQ(g_buildingLayer[turned & 0xFF][turned >> 8], 13);
        RotateViewCounterClockwise(view);
        EXPECT_EQ(view.CentreTile(), tile);
        EXPECT_EQ(view.originX, v.originX);
        EXPECT_EQ(view.originY, v.originY);
        EXPECT_EQ(g_buildingLayer[row][col], 13);
        // The layer outlives this pass of the loop, so the marker is removed before the next
        // origin is tried.
        g_buildingLayer[row][col] = 0;
        EXPECT_EQ(g_mapRotation, 0);
        // The view is new in each pass, so two turns must have redrawn it exactly twice.
        EXPECT_EQ(view.redraws, 2);
        EXPECT_EQ(view.scrollBars, 2);
    }
}

TEST_F(ViewRotation, FourTurnsRestoreTheViewAndTheRotationCount)
{
    FlatView view;
    const int tile = view.CentreTile();
    int counts[4] = {};
    for (int i = 0; i < 4; ++i) {
        RotateViewClockwise(view);
        counts[i] = g_mapRotation;
    }
    // Clockwise turns count down and wrap: from 0 to 3, then 2, and back to 0 after the fourth.
    EXPECT_EQ(counts[0], 3);
    EXPECT_EQ(counts[1], 2);
    EXPECT_EQ(counts[3], 0);
    EXPECT_EQ(view.CentreTile(), tile);
    EXPECT_EQ(view.originX, 120);
    EXPECT_EQ(view.originY, -400);
}

TEST_F(ViewRotation, AViewCentredInTheSkyProbesDownToTheMap)
{
    FlatView view;
    view.originY = 200; // the map starts 80 pixels below the centre
    view.zoom = 0;
    // At the centre v is (120 - 200) / 8 = -10, which gives row and col -5, off the map. At y 192
    // v is -1, which just rounds to tile (0, 0).
    ASSERT_EQ(view.CentreTile(), -1);
    // Stepping by 2 from y 120, the probe first meets tile (0, 0) (drawn at
    // y 200) at y 192: 72 pixels down.
    RotateViewClockwise(view);
    int x = 0, y = 0;
    view.TileToScreen(127, 0, x, y); // where (0, 0) went
    EXPECT_EQ(x, 120);
    // The view moves by the distance probed, not by the tile's own distance from the centre, so
    // the tile ends at y 128 and not at 120.
    EXPECT_EQ(y, 200 - 72);
}

TEST_F(ViewRotation, DoubleSizeIsLeftForTheTurnAndEnteredAgain)
{
    FlatView view;
    view.doubleSize = true;
    RotateViewCounterClockwise(view);
    // One call of each shows that the mode was left and restored once; the flag alone would also
    // be true if it had never been touched.
    EXPECT_EQ(view.leaves, 1);
    EXPECT_EQ(view.enters, 1);
    EXPECT_TRUE(view.doubleSize);
    EXPECT_EQ(g_mapRotation, 1);
}

} // namespace
