/*
 * Checks the conversion between tiles and screen points in both directions, at three zooms and in
 * double size. TileToScreenAt gives a tile's reference corner and ScreenToTileAt the tile drawn
 * under a point, so a point slightly inside a tile must lead back to it. Both depend on the global
 * view origin and altitude layer, and picking also on the underground flag; the fixture sets all
 * of these before each test.
 */
#include "shell/screen_tile.h"

#include "graphics/view_redraw.h"
#include "simulation/world.h"
#include "tests/support/world_fixture.h"

#include <gtest/gtest.h>

namespace {

class ScreenTile : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetTestWorld();
        for (int row = 0; row < MAP_SIZE; ++row)
            for (int col = 0; col < MAP_SIZE; ++col)
                g_altitudeLayer[row][col] = 0;
        // The expected coordinates in the tests below are written out from this origin, so
        // changing it means changing them too.
        g_viewOriginX = 120;
        g_viewOriginY = -100;
        g_layerFlags[LAYER_UNDERGROUND] = 0;
    }
    // The flag is global, and a test that fails halfway must not leave the underground view on for
    // later ones.
    void TearDown() override { g_layerFlags[LAYER_UNDERGROUND] = 0; }
    static void SetHeights(int row, int col, int land, int water)
    {
        // Land takes the low five bits and water the bits above: land 0 with water 4 is stored as
        // 128.
        g_altitudeLayer[row][col] = static_cast<uint16_t>(land | (water << 5));
    }
};

// A point inside the diamond of the tile whose reference corner is at
// (x, y), by zoom.
constexpr int kInsideX[3] = {6, 8, 16};
// The y offsets are negative because the chosen points lie above the reference corner.
constexpr int kInsideY[3] = {-3, -5, -8};

TEST_F(ScreenTile, EveryTileOfAFlatMapIsPickedBackFromItsScreenPointAtEachZoom)
{
    for (int zoom = 0; zoom < 3; ++zoom) {
        // Misses are counted and compared once per zoom, so a broken projection gives one failure
        // instead of one for each tile.
        int wrong = 0;
        for (int row = 0; row < MAP_SIZE; ++row) {
            for (int col = 0; col < MAP_SIZE; ++col) {
                int16_t x, y;
                TileToScreenAt(zoom, false, row, col, x, y);
                if (ScreenToTileAt(zoom, false, x + kInsideX[zoom], y + kInsideY[zoom]) != row + 256 * col)
                    ++wrong;
            }
        }
        EXPECT_EQ(wrong, 0) << "zoom " << zoom;
    }
}

TEST_F(ScreenTile, TileToScreenFollowsTheProjection)
{
    struct Case {
        int zoom, row, col, land;
        int16_t x, y;
    };
    // x follows row - col and y follows row + col, while each unit of land lifts the tile by 3
    // pixels at zoom 0 and 12 at zoom 2. In the fifth case x is 120 - 96 = 24 and y is -100 + 112
    // - 36 = -24.
    const Case cases[] = {
        {0, 0, 0, 0, 120, -100},
        {0, 10, 4, 0, 120 + 6 * 4, -100 + 14 * 2},
        {1, 10, 4, 0, 120 + 6 * 8, -100 + 14 * 4},
        {2, 4, 10, 0, 120 - 6 * 16, -100 + 14 * 8},
        {2, 4, 10, 3, 120 - 6 * 16, -100 + 14 * 8 - 3 * 12},
        {0, 127, 127, 31, 120, -100 + 254 * 2 - 31 * 3},
    };
    for (const Case& c : cases) {
        SetHeights(c.row, c.col, c.land, 0);
        int16_t x, y;
        TileToScreenAt(c.zoom, false, c.row, c.col, x, y);
        EXPECT_EQ(x, c.x) << c.zoom << " " << c.row << " " << c.col;
        EXPECT_EQ(y, c.y) << c.zoom << " " << c.row << " " << c.col;
    }
}

TEST_F(ScreenTile, PointsOffTheMapGiveNoTile)
{
    struct Case {
        int zoom, x, y;
    };
    // At zoom 0 a y of 30000 works out at row and col of about 7525 each; packed into 16 bits
    // these would wrap and could pass for a real tile, so the range has to be tested before
    // packing.
    const Case cases[] = {
        {0, 126, -110},    // the sky above the top corner
        {0, 2000, 0},      // far to the right
        {0, -2000, 0},     // far to the left
        {0, 120, 500},     // below the bottom corner
        {1, 126, -120},
        {2, 126, -130},
        {0, 120, 30000},   // far below, past the 16-bit packing of the result
        {2, 30000, 30000},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ScreenToTileAt(c.zoom, false, c.x, c.y), -1) << c.zoom << " " << c.x << " " << c.y;
}

TEST_F(ScreenTile, APointOverAHillPicksTheRaisedTileFurtherBack)
{
    // The flat tile (20, 20) lies under the point; the hill (22, 22), two
    // tiles back along the diagonal and raised 4 units (12 pixels at zoom 0),
    // covers it.
    int16_t x, y;
    TileToScreenAt(0, false, 20, 20, x, y);
    int px = x + kInsideX[0], py = y + kInsideY[0];
    EXPECT_EQ(ScreenToTileAt(0, false, px, py), 20 + 256 * 20);
    // On flat land (22, 22) is drawn 8 pixels below (20, 20); raised by 12 it comes to lie 4
    // pixels above it and takes over the point.
    SetHeights(22, 22, 4, 0);
    EXPECT_EQ(ScreenToTileAt(0, false, px, py), 22 + 256 * 22);
}

TEST_F(ScreenTile, WaterRaisesPickingOnlyAboveGround)
{
    int16_t x, y;
    TileToScreenAt(0, false, 30, 30, x, y);
    int px = x + kInsideX[0], py = y + kInsideY[0];
    SetHeights(32, 32, 0, 4); // a lake surface 4 units up on land at 0
    EXPECT_EQ(ScreenToTileAt(0, false, px, py), 32 + 256 * 32);
    EXPECT_EQ(GetVisibleHeight(32, 32), 4);
    // Underground the water surface no longer counts, so the same point falls through to the flat
    // tile (30, 30).
    g_layerFlags[LAYER_UNDERGROUND] = 1;
    EXPECT_EQ(ScreenToTileAt(0, false, px, py), 30 + 256 * 30);
    EXPECT_EQ(GetVisibleHeight(32, 32), 0);
    // TileToScreen places the water tile at its land altitude.
    int16_t wx, wy, fx, fy;
    TileToScreenAt(0, false, 32, 32, wx, wy);
    SetHeights(32, 32, 0, 0);
    TileToScreenAt(0, false, 32, 32, fx, fy);
    EXPECT_EQ(wy, fy);
    // Positions just outside the map, on either index, have height 0.
    EXPECT_EQ(GetVisibleHeight(-1, 5), 0);
    EXPECT_EQ(GetVisibleHeight(5, 128), 0);
}

TEST_F(ScreenTile, DoubleSizePointsAreTwiceTheNormalOnes)
{
    for (int row : {0, 17, 64, 127}) {
        for (int col : {0, 33, 127}) {
            int16_t x, y, dx, dy;
            TileToScreenAt(2, false, row, col, x, y);
            TileToScreenAt(2, true, row, col, dx, dy);
            // The origin is doubled along with the tile steps: tile (0, 0) moves from x 120 to
            // 240. A doubled point must therefore pick the same tile as the normal one.
            EXPECT_EQ(dx, 2 * x);
            EXPECT_EQ(dy, 2 * y);
            int px = x + kInsideX[2], py = y + kInsideY[2];
            EXPECT_EQ(ScreenToTileAt(2, true, 2 * px, 2 * py), ScreenToTileAt(2, false, px, py));
        }
    }
}

TEST_F(ScreenTile, PickFunctionsPackTheRowLowAndTheColumnHigh)
{
    // A tile measures 4, 8 or 16 units by zoom, and the added 1 puts the point just inside it: 21
    // / 4 is 5 and 37 / 4 is 9, packed as 5 + 2304 = 2309.
    EXPECT_EQ(PickTileZoom0(4 * 5 + 1, 4 * 9 + 1), 5 + 256 * 9);
    EXPECT_EQ(PickTileZoom1(8 * 5 + 1, 8 * 9 + 1), 5 + 256 * 9);
    EXPECT_EQ(PickTileZoom2(16 * 5 + 1, 16 * 9 + 1), 5 + 256 * 9);
}

} // namespace
