/*
 * Checks which part of the view is marked as dirty and that redrawing only that part gives the
 * pixels of a full redraw. Tests set up sprites and map, then MakeView sets the global origin and
 * makes its view the render view. InvalidateTile, InvalidateThing or AddDirtyRect grow
 * g_dirtyRect, and RedrawDirtyRect paints it and empties it. Because origin, layer flags and
 * random seed are shared by all views, tests that compare two views make both with the same
 * arguments and start both redraws from the same state. Buffers filled with a marker value
 * beforehand show which pixels were left alone.
 */
#include "graphics/view_redraw.h"

#include "graphics/blitter.h"
#include "graphics/sprites.h"
#include "graphics/tile_draw.h"
#include "graphics/thing_draw.h"
#include "simulation/things.h"
#include "simulation/world.h"
#include "simulation/zones.h"
#include "view_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

namespace {

class ViewRedrawTest : public ViewTest {};

// Gives a tile's left and right edge and its ground line. Top and bottom are both that line, so
// callers add a sprite's height themselves. The last term lifts the tile by two altitude steps of
// 3 << zoom pixels, so the result holds only for land at altitude 2.
RECT Screen(int row, int col, int zoom)
{
    const int x = g_viewOriginX + (row - col) * (4 << zoom);
    const int y = g_viewOriginY + (row + col) * (2 << zoom) - 2 * (3 << zoom);
    return RECT{x, y, x + (8 << zoom), y};
}

TEST_F(ViewRedrawTest, AnEmptyDirtyRectangleRedrawsNothing)
{
    StandardSprites();
    CRecordingView view;
    MakeView(view, 64, 48, 0, 64, 64);
    // SetUp left the dirty rectangle empty, and the ground's colour is not 7, so a 7 that survives
    // in the middle shows that nothing was painted there.
    std::memset(view.m_bufferBits, 7, static_cast<size_t>(view.m_viewBuffer->GetPitch() * 48));
    RedrawDirtyRect(view);
    EXPECT_EQ(Pixel(view, 32, 24), 7);
    EXPECT_TRUE(view.invalidated.empty());
}

TEST_F(ViewRedrawTest, AFullRedrawKeepsTheDirtyRectangleAndADirtyRedrawEmptiesIt)
{
    StandardSprites();
    for (int z = 0; z < 3; ++z) {
        CRecordingView view;
        MakeView(view, 96, 64, z, 64, 64);
        InvalidateTile(64, 64);
        // Copied before the full redraw, since g_dirtyRect is compared with it afterwards and must
        // come through unchanged.
        const RECT marked = g_dirtyRect;
        ASSERT_NE(marked.top, DIRTY_EMPTY);
        RedrawCityView(view);
        EXPECT_EQ(g_dirtyRect, marked) << z;
        ASSERT_EQ(view.invalidated.size(), 1u);
        // CRecordingView stores a null rectangle as four times -1, so a left edge of -1 stands for
        // the whole view.
        EXPECT_EQ(view.invalidated[0].left, -1) << "a full redraw invalidates the whole view";

        // Set by hand to show that the dirty redraw also clears this flag.
        g_footprintShown = 1;
        RedrawDirtyRect(view);
        EXPECT_EQ(g_dirtyRect.top, DIRTY_EMPTY);
        EXPECT_EQ(g_footprintShown, 0);
        ASSERT_EQ(view.invalidated.size(), 2u);
        // The marked rectangle itself is drawn and shown again.
        EXPECT_EQ(view.invalidated[1], marked) << z;
    }
}

TEST_F(ViewRedrawTest, TilesLessThanTheMarginInsideTheMapAreaAreNotMarked)
{
    StandardSprites();
    struct Case {
        int zoom;
        int inside; // pixels of the tile's rectangle inside the map area
        bool leftEdge;
        bool marked;
    };
    // The margin equals the tile's width, 8 << zoom, so each pair tries one pixel less and then
    // exactly that: 7 and 8, 15 and 16, 31 and 32.
    const Case cases[] = {
        {0, 7, true, false}, {0, 8, true, true},   {0, 7, false, false}, {0, 8, false, true},
        {1, 15, true, false}, {1, 16, true, true}, {2, 31, false, false}, {2, 32, false, true},
    };
    for (const Case& c : cases) {
        CRecordingView view;
        MakeView(view, 200, 100, c.zoom, 64, 64);
        EmptyDirtyRect();
        const int w = 8 << c.zoom;
        // Move the origin so that tile (64, 64)'s rectangle lies `inside`
        // pixels inside the left or the right edge.
        const int x = c.leftEdge ? c.inside - w : 200 - c.inside;
        // For tile (64, 64) row minus column is 0, so the origin is the tile's left edge. At zoom
        // 0 with 7 pixels inside, the left case puts it at -1 and the right case at 193, whose
        // end, 201, is one past the view; with 8 the tile fits exactly.
        g_viewOriginX = static_cast<int16_t>(x);
        InvalidateTile(64, 64);
        EXPECT_EQ(g_dirtyRect.top != DIRTY_EMPTY, c.marked) << c.zoom << " " << c.inside << " " << c.leftEdge;
    }
    // Off the map nothing is marked.
    EmptyDirtyRect();
    // Row -1 and column 128 lie just outside the map's 0 to 127.
    InvalidateTile(-1, 5);
    InvalidateTile(5, 128);
    EXPECT_EQ(g_dirtyRect.top, DIRTY_EMPTY);
}

TEST_F(ViewRedrawTest, ASignsRectangleHoldsItsBoxAndPostOnlyWhileSignsAreShown)
{
    StandardSprites();
    g_labelTable[3].text[0] = u'W';
    g_labelTable[3].text[1] = u'i';
    g_labelTable[3].text[2] = u'd';
    g_labelTable[3].text[3] = u'e';
    g_labelTable[3].text[4] = 0;
    for (int z = 0; z < 3; ++z) {
        for (int signs = 0; signs < 2; ++signs) {
            CRecordingView view;
            MakeView(view, 200, 200, z, 64, 64);
            g_layerFlags[LAYER_SIGNS] = signs;
            g_labelLayer[64][64] = 0;
            // The plain rectangle and picture have to be taken while the tile has no label,
            // because TileDirtyRect looks at the label layer as it is at the call.
            const RECT plain = TileDirtyRect(64, 64, z);
            RedrawCityView(view);
            const std::vector<uint8_t> without = Pixels(view);
            g_labelLayer[64][64] = 3;
            const RECT sign = TileDirtyRect(64, 64, z);
            RedrawCityView(view);
            const std::vector<uint8_t> with = Pixels(view);
            // With the signs layer off the label must change neither the rectangle nor a single
            // pixel.
            if (!signs) {
                EXPECT_EQ(sign, plain) << z;
                EXPECT_EQ(with, without) << z;
                continue;
            }
            // Every pixel the sign changed lies inside its rectangle, which
            // reaches above, left and right of the tile's own.
            int changed = 0;
            for (int y = 0; y < 200; ++y)
                for (int x = 0; x < 200; ++x)
                    if (with[static_cast<size_t>(y * 200 + x)] != without[static_cast<size_t>(y * 200 + x)]) {
                        ++changed;
                        EXPECT_TRUE(x >= sign.left && x < sign.right && y >= sign.top && y < sign.bottom)
                            << "zoom " << z << " pixel " << x << "," << y;
                    }
            EXPECT_GT(changed, 0) << z;
            // The same 20 pixels are asked for at each zoom, although the tile itself doubles in
            // size from one to the next.
            EXPECT_LT(sign.top, plain.top - 20) << z;
            EXPECT_LT(sign.left, plain.left) << z;
            EXPECT_GT(sign.right, plain.right) << z;
        }
    }
}

TEST_F(ViewRedrawTest, OnlyTheDrawingCornerOfABuildingMarksItsWholeSprite)
{
    StandardSprites();
    PlaceBuilding(TILE_POLICE, 60, 62, 3);
    for (int z = 0; z < 3; ++z) {
        CRecordingView view;
        MakeView(view, 400, 300, z, 61, 61);
        // No redraw has run for this view yet, so the corner bit that TileDirtyRect depends on is
        // set here for rotation 0.
        g_drawCornerBit = g_cornerBitByRotation[0];
        const int id = TILE_POLICE + SPRITES_PER_ZOOM * z;
        const RECT corner = TileDirtyRect(60, 62, z);
        const RECT ground = Screen(60, 62, z);
        EXPECT_EQ(corner.left, ground.left);
        EXPECT_EQ(corner.right, ground.left + SpriteWidth(id)) << z;
        // The lines the blitter draws: those of the sprite whose bottom line
        // is b.
        const int b = ground.bottom + SpriteWidth(id) / 4 - (2 << z);
        EXPECT_EQ(corner.bottom, b + 1) << z;
        EXPECT_EQ(corner.top, b + 1 - SpriteHeight(id)) << z;
        // Another tile of the footprint draws nothing of its own: the
        // building covers it.
        const RECT other = TileDirtyRect(61, 61, z);
        // A right edge at or before the left one means an empty rectangle.
        EXPECT_LE(other.right, other.left) << z;
        // A tile beside it: its ground.
        const RECT beside = TileDirtyRect(63, 63, z);
        const RECT besideGround = Screen(63, 63, z);
        EXPECT_EQ(beside.left, besideGround.left);
        EXPECT_EQ(beside.right, besideGround.right);
        EXPECT_EQ(beside.bottom, besideGround.bottom + 1);
        EXPECT_EQ(beside.top, besideGround.bottom + 1 - SpriteHeight(256 + SPRITES_PER_ZOOM * z));
    }
}

TEST_F(ViewRedrawTest, TheOverlayIsDrawnOnlyWithTheWindowEnabledTheBoxSetAndAnOverlayChosen)
{
    StandardSprites();
    for (int r = 60; r < 68; ++r)
        for (int c = 60; c < 68; ++c)
            g_tileFlagLayer[r][c] |= TILEFLAG_CONDUCTS;
    struct Case {
        int enabled, inView, overlay;
        bool overlayDrawn;
    };
    // The first case meets all three conditions; each of the others takes away just one, so each
    // condition is seen to matter by itself.
    const Case cases[] = {
        {1, 1, 9, true}, {0, 1, 9, false}, {1, 0, 9, false}, {1, 1, 0, false},
    };
    for (const Case& c : cases) {
        CRecordingView view;
        MakeView(view, 64, 48, 0, 64, 64);
        view.m_windowEnabled = c.enabled;
        g_cityMapInView = c.inView;
        g_viewOverlay = static_cast<int16_t>(c.overlay);
        RedrawCityView(view);
        // Unpowered conducting land shows marker 303 in overlay 9.
        const int expected = c.overlayDrawn ? IdColor(303) : IdColor(256);
        EXPECT_EQ(Pixel(view, 32, 21), expected) << c.enabled << c.inView << c.overlay;
    }
}

TEST_F(ViewRedrawTest, TilesInFrontAreDrawnOverTilesBehind)
{
    StandardSprites();
    // Each pair: a tile and one in front of it (later in the walk) whose
    // sprites overlap on the screen.
    struct Case {
        int backRow, backCol, frontRow, frontCol;
    };
    const Case cases[] = {
        {64, 64, 65, 64}, // the next diagonal, down and right
        {64, 64, 64, 65}, // the next diagonal, down and left
        {64, 64, 65, 65}, // straight below
        {63, 65, 64, 65}, // along the diagonal order of rows, then the next one
    };
    for (const Case& c : cases) {
        // Clears the buildings of the case before, which could otherwise cover the pixels probed
        // in this one.
        ResetTestWorld();
        g_buildingLayer[c.backRow][c.backCol] = 112;
        g_zoneLayer[c.backRow][c.backCol] = 0xF0;
        g_buildingLayer[c.frontRow][c.frontCol] = 113;
        g_zoneLayer[c.frontRow][c.frontCol] = 0xF0;
        CRecordingView view;
        MakeView(view, 96, 96, 1, 64, 64);
        RedrawCityView(view);
        // Find a pixel both sprites cover: the front one wins everywhere.
        const int backColor = IdColor(112), frontColor = IdColor(113);
        int backPixels = 0;
        for (int y = 0; y < 96; ++y)
            for (int x = 0; x < 96; ++x)
                backPixels += Pixel(view, x, y) == backColor;
        EXPECT_GT(backPixels, 0) << "the back building still shows where nothing covers it";
        // Where the two sprites overlap (near the top, above the ground of
        // the tiles further in front) the front one shows.
        auto sprite = [](int row, int col) {
            // Screen position at zoom 1: 8 and 4 pixels per tile step, and 12 for two altitude
            // steps of 6. The sprites are 16 x 20, so they cover lines base - 19 to base.
            const int x = g_viewOriginX + (row - col) * 8, base = g_viewOriginY + (row + col) * 4 - 12;
            return RECT{x, base - 19, x + 16, base + 1};
        };
        const RECT b = sprite(c.backRow, c.backCol), f = sprite(c.frontRow, c.frontCol);
        const RECT both = {std::max(b.left, f.left), std::max(b.top, f.top), std::min(b.right, f.right),
                           std::min(b.bottom, f.bottom)};
        ASSERT_LT(both.left, both.right);
        // Makes sure that the pixel probed next, two lines below the top of the overlap, lies
        // within both sprites.
        ASSERT_LT(both.top + 2, both.bottom);
        EXPECT_EQ(Pixel(view, (both.left + both.right) / 2, both.top + 2), frontColor)
            << c.frontRow << "," << c.frontCol;
    }
}

TEST_F(ViewRedrawTest, RedrawingFromABackHalfTileAtZoomTwoRedrawsTheWholeBackHalfOnly)
{
    StandardSprites();
    CRecordingView view;
    MakeView(view, 256, 256, 2, 64, 64);
    RedrawCityView(view);
    std::memset(view.m_bufferBits, 9, static_cast<size_t>(view.m_viewBuffer->GetPitch() * 256));
    // Tile (70, 70) is on diagonal 140, yet the redraw has to start at diagonal 128. So (65, 65),
    // on diagonal 130, is painted again, while (62, 62), on 124, keeps the 9.
    RedrawCityViewFrom(view, 70, 70);
    // Tiles of diagonals 128 and on are redrawn, those before are not.
    auto centre = [](int row, int col) {
        // Middle of a tile at zoom 2: half of its 32 pixel width to the right, up 24 for two
        // altitude steps, and up 8 for half its height.
        return std::pair<int, int>{g_viewOriginX + (row - col) * 16 + 16, g_viewOriginY + (row + col) * 8 - 24 - 8};
    };
    auto [fx, fy] = centre(65, 65);
    EXPECT_EQ(Pixel(view, fx, fy), IdColor(256));
    auto [bx, by] = centre(62, 62);
    EXPECT_EQ(Pixel(view, bx, by), 9);
    // At zoom 1 from a front-half tile: earlier tiles of the walk stay.
    CRecordingView near;
    MakeView(near, 128, 128, 1, 64, 64);
    RedrawCityView(near);
    std::memset(near.m_bufferBits, 9, static_cast<size_t>(near.m_viewBuffer->GetPitch() * 128));
    // Here the walk starts at the given tile itself: (62, 62) is painted, and (61, 61), two
    // diagonals earlier, keeps the 9.
    RedrawCityViewFrom(near, 62, 62);
    const int x1 = g_viewOriginX + (62 - 62) * 8 + 8, y1 = g_viewOriginY + 124 * 4 - 12 - 4;
    EXPECT_EQ(Pixel(near, x1, y1), IdColor(256));
    const int x0 = g_viewOriginX + (61 - 61) * 8 + 8, y0 = g_viewOriginY + 122 * 4 - 12 - 4;
    EXPECT_EQ(Pixel(near, x0, y0), 9);
}

} // namespace

namespace {

// A host that hands the moving things' redraw boxes to the renderer, as the
// shell's does.
class RenderingHost : public FakeHost {
public:
    // Uses the renderer's own geometry, so that boxes worked out through the host fit the view
    // being drawn.
    CityViewGeometry ViewGeometry() override { return RenderViewGeometry(); }
    void AddDirtyRect(int left, int top, int right, int bottom) override
    {
        ::AddThingDirtyRect(RECT{left, top, right, bottom});
    }
};

} // namespace

// A dirty redraw after a change shows what a full redraw shows.
class ViewDirtyTest : public ViewTest {
protected:
    // Run this after ResetTestWorld, which clears the map. It also installs the standard sprites
    // again, so a test that wants other art has to load it after this call.
    void City()
    {
        StandardSprites();
        for (int c = 50; c < 80; ++c)
            g_buildingLayer[64][c] = 29;
        for (int r = 50; r < 80; ++r)
            g_buildingLayer[r][60] = 30;
        // Gives neighbouring cells different traffic. The sum wraps at 256: cell (40, 10) gets 350
        // & 255 = 94.
        for (int r = 0; r < 64; ++r)
            for (int c = 0; c < 64; ++c)
                g_trafficMap[r][c] = static_cast<uint8_t>((r * 8 + c * 3) & 255);
        PlaceBuilding(TILE_ARCOLOGY_FIRST, 66, 66, 4);
        PlaceBuilding(TILE_POLICE, 60, 66, 3);
        // Covers rows 70 and 71, columns 59 and 60, so it takes the place of two pieces of the
        // road in column 60 and must be placed after the roads.
        PlaceBuilding(150, 70, 60, 2, ZONE_DENSE_COMM);
        PlaceBuilding(120, 58, 58, 1, ZONE_LIGHT_RES);
        g_labelLayer[62][62] = 3;
        g_labelTable[3].text[0] = u'A';
        g_labelTable[3].text[1] = 0;
    }
    void CheckNoTrails(bool realArt);
};

TEST_F(ViewDirtyTest, ADirtyRedrawAfterAChangeEqualsAFullRedraw)
{
    auto setId = [](int row, int col, int id) {
        // Captures by value, because the returned function runs long after the arguments of setId
        // are gone.
        return [=] {
            g_buildingLayer[row][col] = static_cast<uint8_t>(id);
            g_zoneLayer[row][col] = id >= 112 ? 0xF0 : 0;
        };
    };
    auto nothing = [] {};
    struct Change {
        const char* what;
        int row, col;         // the changed tile
        int viewRow, viewCol; // the view's centre
        bool underground;
        // `before` prepares the state that the first picture shows; `change` runs only after that
        // picture is drawn.
        std::function<void()> before, change;
    };
    const Change changes[] = {
        {"a road piece becomes trees", 64, 63, 65, 65, false, nothing, setId(64, 63, 12)},
        {"a hole in the 4 x 4 building's footprint", 68, 68, 65, 65, false, nothing, setId(68, 68, 0)},
        {"a building next to the 3 x 3 one", 61, 70, 65, 65, false, nothing, setId(61, 70, 113)},
        {"a road in front of the arcology", 65, 64, 65, 65, false, nothing, setId(65, 64, 31)},
        // The sign's box is wider than its tile and stands high above it.
        {"a sign taken down", 62, 62, 65, 65, false, nothing, [] { g_labelLayer[62][62] = LABEL_NONE; }},
        {"a fire put out", 66, 63, 65, 65, false, [] { g_labelLayer[66][63] = LABEL_FIRE; },
         [] { g_labelLayer[66][63] = LABEL_NONE; }},
        // The land's faces along the map's front edge hang below the tile.
        {"an edge tile lowered", 127, 100, 124, 100, false, [] { g_altitudeLayer[127][100] = 6; },
         [] { g_altitudeLayer[127][100] = 0; }},
        {"a pipe laid in the underground view", 64, 62, 65, 65, true, nothing,
         [] { g_undergroundLayer[64][62] = 16; }},
    };
    for (int z = 0; z < 3; ++z) {
        for (const Change& ch : changes) {
            ResetTestWorld();
            City();
            g_layerFlags[LAYER_UNDERGROUND] = ch.underground ? 1 : 0;
            ch.before();
            CRecordingView dirty, full;
            MakeView(full, 160, 120, z, ch.viewRow, ch.viewCol);
            // Made last, so `dirty` is the render view while the tile is marked. The origin is the
            // same for both views because all the other arguments are equal.
            MakeView(dirty, 160, 120, z, ch.viewRow, ch.viewCol);
            SetDrawRandomSeed(3);
            RedrawCityView(dirty);
            EmptyDirtyRect();
            // The tile is marked before and after the change, because its rectangle depends on
            // what stands there. When the sign is taken down, only this first call still sees the
            // sign's box; without it the box would stay on the screen.
            InvalidateTile(static_cast<int16_t>(ch.row), static_cast<int16_t>(ch.col));
            ch.change();
            InvalidateTile(static_cast<int16_t>(ch.row), static_cast<int16_t>(ch.col));
            // Both final redraws start from the same seed, so they draw from the same random
            // sequence.
            SetDrawRandomSeed(3);
            RedrawDirtyRect(dirty);
            SetRenderView(&full);
            SetDrawRandomSeed(3);
            RedrawCityView(full);
            EXPECT_EQ(Pixels(dirty), Pixels(full)) << "zoom " << z << ": " << ch.what;
        }
    }
    g_layerFlags[LAYER_UNDERGROUND] = 0;
}

TEST_F(ViewDirtyTest, APartialRedrawLeavesNoSliverOfTheWidestBuilding)
{
    // Partial redraws whose left edge sweeps across a 4 x 4 building must
    // show inside their clip exactly what a full redraw shows.
    for (int z = 0; z < 3; ++z) {
        ResetTestWorld();
        City();
        CRecordingView full, part;
        MakeView(full, 320, 240, z, 67, 65);
        RedrawCityView(full);
        const std::vector<uint8_t> expected = Pixels(full);
        MakeView(part, 320, 240, z, 67, 65);
        const int buildingX = g_viewOriginX + (66 - 66) * (4 << z);
        const int w = 32 << z;
        // Moves the clip by one zoom-scaled pixel, so there are 32 positions at each zoom: at zoom
        // 0 the left edge runs from 148 to 179, with a clip 8 pixels wide.
        for (int left = buildingX; left < buildingX + w; left += 1 << z) {
            RedrawCityView(part);
            // Wipes out the full picture just drawn, so a pixel the partial redraw misses reads 9
            // instead of passing by chance.
            std::memset(part.m_bufferBits, 9, static_cast<size_t>(part.m_viewBuffer->GetPitch() * 240));
            EmptyDirtyRect();
            AddDirtyRect(RECT{left, 0, left + (8 << z), 200});
            RedrawDirtyRect(part);
            for (int y = 0; y < 200; ++y)
                for (int x = std::max(left, 0); x < std::min(left + (8 << z), 320); ++x)
                    ASSERT_EQ(Pixel(part, x, y), expected[static_cast<size_t>(y * 320 + x)])
                        << "zoom " << z << " clip left " << left << " at " << x << "," << y;
        }
    }
}


void ViewDirtyTest::CheckNoTrails(bool realArt)
{
    RenderingHost renderer;
    SetHost(&renderer);
    struct Move {
        int type, heading;
        int fromRow, fromCol, toRow, toCol;
    };
    // Each thing moves one tile, straight or diagonally, except the explosion, which stays where
    // it is and so tests a redraw in place.
    const Move moves[] = {
        {THING_AIRPLANE, 2, 62, 63, 63, 63},
        {THING_SHIP, 4, 66, 62, 66, 63},
        {THING_MONSTER, 0, 63, 66, 64, 66},
        {THING_TRAIN, 0, 64, 61, 64, 62},
        {THING_HELICOPTER, 5, 63, 63, 63, 64},
        {THING_EXPLOSION, 3, 63, 63, 63, 63},
        {THING_POLICE_UNIT, 1, 63, 62, 63, 63},
        {THING_BOAT, 0, 66, 62, 66, 63},
        {THING_TORNADO, 0, 62, 64, 63, 64},
        {THING_MILITARY_AIRCRAFT, 6, 62, 63, 62, 64},
    };
    for (int z = 0; z < 3; ++z) {
        for (const Move& m : moves) {
            ResetTestWorld();
            City();
            // City has just put the fixture's sprites back, so the archives must be loaded here,
            // after it, and again for each move.
            if (realArt) {
                FreeSpriteTable();
                ASSERT_EQ(AllocSpriteTable(), 1);
                for (int n = 0; n < SPRITE_ARCHIVES; ++n)
                    ASSERT_TRUE(LoadSpriteArchive(n));
            }
            // The train runs along row 64, which City made a road. The new pieces replace it in
            // columns 58 to 65, under both of the train's tiles, 61 and 62.
            if (m.type == THING_TRAIN)
                for (int c = 58; c < 66; ++c)
                    g_buildingLayer[m.fromRow][c] = 44;
            CRecordingView dirty, full;
            MakeView(full, 200, 160, z, 64, 64);
            MakeView(dirty, 200, 160, z, 64, 64);
            // Things fly and stand at the height they start with.
            PlaceThing(9, m.type, m.fromRow, m.fromCol, m.heading, g_thingStartHeight[m.type]);
            RedrawCityView(dirty);
            // The mover's bookkeeping: the old box, the move, the new box.
            EmptyDirtyRect();
            // Takes in the box at the old place. It must come before the row and column change, or
            // the old picture of the thing would remain as a trail.
            InvalidateThing(9);
            // Gives the tile back the label that the thing was covering. This has to happen before
            // the new tile's label is read: the explosion's two tiles are the same, and it would
            // otherwise save its own code as the covered label.
            g_labelLayer[m.fromRow][m.fromCol] = g_thingTable[9].coveredLabel;
            g_thingTable[9].row = static_cast<uint8_t>(m.toRow);
            g_thingTable[9].col = static_cast<uint8_t>(m.toCol);
            // Saved before the next line overwrites it.
            g_thingTable[9].coveredLabel = g_labelLayer[m.toRow][m.toCol];
            g_labelLayer[m.toRow][m.toCol] = 210;
            InvalidateThing(9);
            SetDrawRandomSeed(5);
            RedrawDirtyRect(dirty);
            SetRenderView(&full);
            SetDrawRandomSeed(5);
            RedrawCityView(full);
            EXPECT_EQ(Pixels(dirty), Pixels(full)) << "zoom " << z << " type " << m.type << (realArt ? " (art)" : "");
        }
    }
    // `renderer` is a local and ends with this function, so the fixture's own host is put back.
    SetHost(&host);
}

TEST_F(ViewDirtyTest, MovingThingsLeaveNoTrails)
{
    CheckNoTrails(false);
}

TEST_F(ViewDirtyTest, MovingThingsOfTheGameArtLeaveNoTrails)
{
    // Depends on every sprite archive loading; one that fails to load fails the test.
    CheckNoTrails(true);
}

TEST_F(ViewDirtyTest, PartialRedrawsOfAHillyCityOfTheGameArtShowWhatAFullRedrawShows)
{
    // The game's art over a hill of altitude 10, a pond on its slope, tall
    // buildings, an arcology, a plane flying high in front and a sign: each
    // small dirty rectangle across the view must come out as the full
    // redraw has it, whichever tiles the walk leaves out.
    FreeSpriteTable();
    ASSERT_EQ(AllocSpriteTable(), 1);
    for (int n = 0; n < SPRITE_ARCHIVES; ++n)
        ASSERT_TRUE(LoadSpriteArchive(n));
    // A pyramid with its top at (64, 64) that loses one step for every two tiles of distance,
    // rounded in favour of height: (65, 64) is still 10, (70, 66) is 10 - 8 / 2 = 6, and from
    // distance 20 on it is 0.
    for (int r = 44; r < 84; ++r)
        for (int c = 44; c < 84; ++c)
            g_altitudeLayer[r][c] = static_cast<uint16_t>(std::max(0, 10 - (std::abs(r - 64) + std::abs(c - 64)) / 2));
    // Goes one tile beyond the hill on each side, since the flat tiles at its foot also have a
    // higher neighbour.
    for (int r = 43; r < 85; ++r)
        for (int c = 43; c < 85; ++c) {
            int mask = 0;
            const int a = g_altitudeLayer[r][c] & 31;
            for (int dr = -1; dr <= 1; ++dr)
                for (int dc = -1; dc <= 1; ++dc)
                    if ((g_altitudeLayer[r + dr][c + dc] & 31) > a)
                        mask |= 1;
            // A tile with at least one higher neighbour among the eight around it gets 13; level
            // tops and flat land get 0.
            g_terrainLayer[r][c] = static_cast<uint8_t>(mask ? 13 : 0);
        }
    // Comes after the terrain loop, which would otherwise overwrite the 48. The pond's land is
    // levelled to 3 with water at 4, whatever the slope gave there.
    for (int r = 70; r < 73; ++r)
        for (int c = 56; c < 59; ++c) {
            g_tileFlagLayer[r][c] |= TILEFLAG_WATER;
            g_terrainLayer[r][c] = 48;
            g_altitudeLayer[r][c] = static_cast<uint16_t>(3 | (4 << ALTITUDE_WATER_SHIFT));
        }
    PlaceBuilding(185, 70, 66, 1, ZONE_DENSE_COMM);
    PlaceBuilding(181, 72, 62, 1, ZONE_DENSE_COMM);
    PlaceBuilding(TILE_ARCOLOGY_LAST, 62, 70, 4);
    PlaceThing(9, THING_AIRPLANE, 76, 66, 2, 40);
    g_labelLayer[60][60] = 3;
    g_labelTable[3].text[0] = u'B';
    g_labelTable[3].text[1] = 0;
    for (int z = 0; z < 3; ++z) {
        CRecordingView full, part;
        const int w = 240, h = 200;
        MakeView(full, w, h, z, 64, 64);
        RedrawCityView(full);
        const std::vector<uint8_t> expected = Pixels(full);
        MakeView(part, w, h, z, 64, 64);
        const int side = 12 << z;
        // The steps give 6 x 6 rectangles at each zoom. At zoom 2 they are 48 pixels wide and
        // overlap; at the lower zooms they are samples with gaps between them.
        for (int top = 0; top < h; top += 37)
            for (int left = 0; left < w; left += 41) {
                std::memset(part.m_bufferBits, 9, static_cast<size_t>(part.m_viewBuffer->GetPitch() * h));
                EmptyDirtyRect();
                AddDirtyRect(RECT{left, top, left + side, top + side});
                RedrawDirtyRect(part);
                // The redrawn area: the rectangle itself.
                for (int y = top; y < std::min(h, top + side); ++y)
                    for (int x = left; x < std::min(w, left + side); ++x)
                        ASSERT_EQ(Pixel(part, x, y), expected[static_cast<size_t>(y * w + x)])
                            << "zoom " << z << " area at " << left << "," << top << ", pixel " << x << "," << y;
            }
    }
}

TEST_F(ViewRedrawTest, AViewBufferThatCannotBeMadeIsReportedOnceAndNothingIsDrawn)
{
    StandardSprites();
    CRecordingView view;
    // Filled in by hand because MakeView insists that the buffer can be created.
    view.m_clientRect = RECT{0, 0, 64, 48};
    view.m_newBufferWidth = 0; // no picture can be made at this size
    view.m_newBufferHeight = 0;
    SetRenderView(&view);
    RedrawCityView(view);
    InvalidateTile(64, 64);
    RedrawDirtyRect(view);
    RedrawCityViewFrom(view, 0, 0);
    // All three ways of redrawing have been tried by now, but only the first may show the message.
    // SetUp clears g_viewBufferErrorShown, so an earlier test cannot have used it up.
    ASSERT_EQ(view.messages.size(), 1u);
    EXPECT_EQ(view.messages[0], STRING_VIEW_BUFFER_TEXT);
    EXPECT_TRUE(view.invalidated.empty());
    EXPECT_EQ(g_drawBits, nullptr);
}

TEST_F(ViewRedrawTest, ASecondHighlightOfATileRestoresItsPixels)
{
    StandardSprites();
    for (int underground = 0; underground < 2; ++underground) {
        for (int z = 0; z < 3; ++z) {
            g_layerFlags[LAYER_UNDERGROUND] = underground;
            CRecordingView view;
            MakeView(view, 96, 96, z, 64, 64);
            RedrawCityView(view);
            const std::vector<uint8_t> before = Pixels(view);
            EmptyDirtyRect();
            // The highlight is drawn straight into the buffer, so it needs a drawing session
            // around it, here with the whole 96 x 96 view as its area.
            ASSERT_TRUE(BeginSpriteDrawing(Rect{0, 0, 96, 96}, view.m_bufferBits, view.m_viewBuffer->GetPitch(), 96,
                                           Rect{0, 0, 0, 0}));
            ToggleTileHighlight(64, 64);
            const std::vector<uint8_t> lit = Pixels(view);
            // Nothing may be drawn between the two calls: the second one has to find the lit
            // pixels to turn them back.
            ToggleTileHighlight(64, 64);
            EndSpriteDrawing();
            EXPECT_NE(lit, before) << z << " " << underground;
            EXPECT_EQ(Pixels(view), before) << z << " " << underground;
            // The tile's rectangle joined the dirty rectangle.
            const int x = g_viewOriginX;
            // The dirty rectangle was emptied before the first call, so its edges come from the
            // highlight alone. At zoom 0 they are 44 and 52.
            EXPECT_EQ(g_dirtyRect.left, x);
            EXPECT_EQ(g_dirtyRect.right, x + (8 << z));
        }
    }
}

TEST_F(ViewDirtyTest, SignsAndTheMonsterRightOfADirtyAreaAreRedrawnInsideIt)
{
    RenderingHost renderer;
    // The monster's box goes through the host, so the rendering one is used until the end of the
    // test.
    SetHost(&renderer);
    for (int z = 0; z < 3; ++z) {
        for (int what = 0; what < 2; ++what) {
            ResetTestWorld();
            City();
            std::u16string text = u"Riverside Stadium";
            std::copy(text.begin(), text.end(), g_labelTable[4].text);
            g_labelTable[4].text[text.size()] = 0;
            // The sign or the monster on a tile just right of the area.
            if (what == 0)
                g_labelLayer[65][63] = 4;
            else
                PlaceThing(9, THING_MONSTER, 65, 63, 0, g_thingStartHeight[THING_MONSTER]);
            CRecordingView dirty, full;
            MakeView(full, 320, 240, z, 64, 64);
            MakeView(dirty, 320, 240, z, 64, 64);
            RedrawCityView(dirty);
            // An area whose right edge is the label tile's left corner.
            const int x = g_viewOriginX + (65 - 63) * (4 << z);
            EmptyDirtyRect();
            AddDirtyRect(RECT{x - (16 << z) + (20 << z), 0, x, 240 - (20 << z)});
            SetDrawRandomSeed(3);
            RedrawDirtyRect(dirty);
            // `dirty` was made last and is still the render view, so the switch comes before the
            // full redraw.
            SetRenderView(&full);
            SetDrawRandomSeed(3);
            RedrawCityView(full);
            EXPECT_EQ(Pixels(dirty), Pixels(full)) << "zoom " << z << (what ? " monster" : " sign");
        }
    }
    SetHost(&host);
}
