/*
 * Checks how moving things, stored as codes in g_labelLayer with their details in g_thingTable,
 * turn into pixels. Sprites are given colours derived from their ids, so a test can read back from
 * the buffer which picture was drawn and where. Most tests reset the world, make a view, place a
 * thing, call DrawAlone for its tile and measure the result with Find; the view must exist first
 * because DrawAlone writes into its buffer. The last test redraws the whole view to check that
 * flicker leaves the simulation's random state alone.
 */
#include "graphics/thing_draw.h"

#include "graphics/blitter.h"
#include "graphics/label_draw.h"
#include "graphics/sprites.h"
#include "graphics/tile_draw.h"
#include "simulation/random.h"
#include "simulation/things.h"
#include "simulation/world.h"
#include "view_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <set>

#include "sprite_fixtures.h"

namespace {

constexpr int MARK = 250; // the left column of the frame sprites

// Half-open box: right and bottom lie one past the last matching pixel. The starting values lose
// to the first pixel found and stay put when nothing matches, so check count before trusting the
// edges.
struct PixelBox {
    int left = 1 << 30, top = 1 << 30, right = -1, bottom = -1;
    int count = 0;
};

class ThingsDrawTest : public ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        StandardSprites();
    }

    // Frame sprites base .. base + n - 1 at every zoom: width w, height h,
    // their own colour with the left column in MARK so mirroring shows.
    static void FrameSprites(int base, int n, int w, int h)
    {
        for (int z = 0; z < 3; ++z)
            for (int f = 0; f < n; ++f) {
                // The id moves with the zoom but the colour does not, so a test can look for
                // IdColor(base + f) at whatever zoom it draws.
                const int id = base + f + SPRITES_PER_ZOOM * z;
                std::vector<std::vector<int>> rows(static_cast<size_t>(h), std::vector<int>(static_cast<size_t>(w), IdColor(base + f)));
                for (auto& r : rows)
                    r[0] = MARK;
                const std::vector<uint8_t> s = EncodeSpriteRows(rows);
                ASSERT_TRUE(ReplaceSprite(id, w, h, static_cast<int32_t>(s.size()), s.data()));
            }
    }
    static std::vector<uint8_t> EncodeSpriteRows(const std::vector<std::vector<int>>& rows);

    // Draws the label of one tile alone into a cleared buffer.
    void DrawAlone(CRecordingView& view, int row, int col)
    {
        // Zero has to mean untouched, because Find with -1 counts any nonzero pixel.
        std::memset(view.m_bufferBits, 0, static_cast<size_t>(view.m_viewBuffer->GetPitch() * view.m_bufferHeight));
        ASSERT_TRUE(BeginSpriteDrawing(Rect{0, 0, view.m_bufferWidth, view.m_bufferHeight}, view.m_bufferBits,
                                       view.m_viewBuffer->GetPitch(), view.m_bufferHeight, Rect{0, 0, 0, 0}));
        g_drawZoom = view.m_zoom;
        // Set just for the one call and cleared after it, because the views in these tests are
        // locals and the global must not outlive them.
        g_drawView = &view;
        DrawTileLabel(row, col, 0, 0);
        g_drawView = nullptr;
        EndSpriteDrawing();
    }
    // The box of the pixels of a colour (or of every drawn pixel for -1).
    static PixelBox Find(const CViewState& view, int color)
    {
        PixelBox b;
        for (int y = 0; y < view.m_bufferHeight; ++y)
            for (int x = 0; x < view.m_bufferWidth; ++x) {
                const int p = Pixel(view, x, y);
                if (color < 0 ? p != 0 : p == color) {
                    b.left = std::min(b.left, x);
                    b.top = std::min(b.top, y);
                    b.right = std::max(b.right, x + 1);
                    b.bottom = std::max(b.bottom, y + 1);
                    ++b.count;
                }
            }
        return b;
    }
};

std::vector<uint8_t> ThingsDrawTest::EncodeSpriteRows(const std::vector<std::vector<int>>& rows)
{
    return EncodeSprite(rows);
}

TEST_F(ThingsDrawTest, AircraftAndShipsTakeTheirFrameAndMirroringFromTheHeading)
{
    FrameSprites(359, 5, 6, 4);
    struct Case {
        int heading, frame;
        bool mirrored;
    };
    // Heading 6 expects the same picture as heading 0, sprite 359 + 1 = 360, but flipped; heading
    // 4 likewise flips the picture of heading 2.
    const Case cases[] = {{6, 1, true}, {0, 1, false}, {7, 0, false}, {3, 4, false}, {4, 3, true}, {2, 3, false}};
    for (const Case& c : cases) {
        ResetTestWorld();
        CRecordingView view;
        MakeView(view, 64, 64, 1, 64, 64);
        PlaceThing(3, THING_AIRPLANE, 64, 64, c.heading, 0);
        DrawAlone(view, 64, 64);
        const PixelBox body = Find(view, IdColor(359 + c.frame));
        const PixelBox mark = Find(view, MARK);
        ASSERT_GT(body.count, 0) << "heading " << c.heading;
        // The body's colour leaves out the MARK column. For a body over columns 10 to 14, left is
        // 10 and right is 15, so the mark belongs in column 15 when flipped and in column 9
        // otherwise.
        EXPECT_EQ(mark.left, c.mirrored ? body.right : body.left - 1) << "heading " << c.heading;
    }
}

TEST_F(ThingsDrawTest, ThingsAreNotDrawnBelowTheirZoomAndKeepTheirCode)
{
    struct Case {
        int type, zoom;
        bool drawn;
    };
    const Case cases[] = {
        {THING_HELICOPTER, 0, false}, {THING_HELICOPTER, 1, false}, {THING_HELICOPTER, 2, true},
        {THING_EXPLOSION, 0, false},  {THING_EXPLOSION, 1, true},   {THING_AIRPLANE, 0, true},
        {THING_SUBWAY_TRAIN, 2, false}, {THING_SUBWAY_CAR, 2, false},
    };
    for (const Case& c : cases) {
        ResetTestWorld();
        CRecordingView view;
        MakeView(view, 128, 128, c.zoom, 64, 64);
        PlaceThing(2, c.type, 64, 64, 0, 0);
        DrawAlone(view, 64, 64);
        EXPECT_EQ(Find(view, -1).count > 0, c.drawn) << c.type << " at zoom " << c.zoom;
        // Slot 2 has code 203, as slot 4 has 205 in the next test. Hiding a thing for its zoom
        // must not count as finding a stale code, or it would be lost when the view zooms in.
        EXPECT_EQ(g_labelLayer[64][64], 203) << "the code stays";
    }
}

TEST_F(ThingsDrawTest, AStaleCodeIsErasedWhenItsTileIsDrawn)
{
    struct Case {
        int type;
        bool erased;
    };
    // The two train types keep their code even when the slot's position no longer matches the
    // tile; nothing is asserted about their pixels.
    const Case cases[] = {{THING_AIRPLANE, true}, {THING_BOAT, true}, {THING_NONE, true}, {THING_TRAIN, false},
                          {THING_TRAIN_CAR, false}};
    for (const Case& c : cases) {
        ResetTestWorld();
        CRecordingView view;
        MakeView(view, 128, 128, 2, 64, 64);
        PlaceThing(4, c.type, 64, 64);
        g_thingTable[4].row = 65; // moved on, its old code left behind
        DrawAlone(view, 64, 64);
        EXPECT_EQ(g_labelLayer[64][64], c.erased ? 0 : 205) << c.type;
        if (c.erased) {
            EXPECT_EQ(Find(view, -1).count, 0) << c.type;
        }
    }
}

TEST_F(ThingsDrawTest, OffsetsOfEightStandTheSpriteCentredOnItsTile)
{
    struct Case {
        int zoom, rowOffset, colOffset, dx, dy;
    };
    // Sixteen units make a full tile step and 8 is the middle. At zoom 2 a full row step is 16
    // right and 8 down, so an offset of 16, which is 8 past the middle, moves half of that: 8 and
    // 4. In the last case both offsets are 8 short, so the sideways shifts cancel and the upward
    // ones add up to -4.
    const Case cases[] = {
        {0, 8, 8, 0, 0}, {1, 8, 8, 0, 0}, {2, 8, 8, 0, 0},
        {0, 16, 8, 2, 1}, {1, 16, 8, 4, 2}, {2, 16, 8, 8, 4},   // a row step: right and down
        {2, 8, 16, -8, 4}, {1, 0, 0, 0, -4},                    // a column step: left and down
    };
    for (const Case& c : cases) {
        ResetTestWorld();
        CRecordingView view;
        MakeView(view, 256, 256, c.zoom, 64, 64);
        PlaceThing(1, THING_SHIP, 64, 64, 7, 0); // frame 0, not mirrored
        g_thingTable[1].rowOffset = static_cast<uint8_t>(c.rowOffset);
        g_thingTable[1].colOffset = static_cast<uint8_t>(c.colOffset);
        DrawAlone(view, 64, 64);
        const PixelBox b = Find(view, -1);
        const int id = 369 + SPRITES_PER_ZOOM * c.zoom;
        const int cx = g_viewOriginX + (4 << c.zoom);
        // 128 is row plus col, 64 + 64; cx has no such term because row minus col is 0. At zoom 2
        // this comes to 128 * 8 - 24 = 1000 below the origin.
        const int ground = g_viewOriginY + 128 * (2 << c.zoom) - 2 * (3 << c.zoom);
        ASSERT_GT(b.count, 0);
        EXPECT_EQ(b.left, cx - SpriteWidth(id) / 2 + c.dx) << c.zoom << " " << c.rowOffset << "," << c.colOffset;
        EXPECT_EQ(b.bottom, ground + 16 / g_thingVerticalDivisor[c.zoom] + c.dy + 1)
            << c.zoom << " " << c.rowOffset << "," << c.colOffset;
    }
}

TEST_F(ThingsDrawTest, TheMonstersShadowShowsOnlyOffBuildingsFromIdOneHundredThirteen)
{
    struct Case {
        int id;
        int shadow;
    };
    const Case cases[] = {{0, 1}, {29, 1}, {112, 1}, {113, 0}, {210, 0}};
    for (const Case& c : cases) {
        ResetTestWorld();
        CRecordingView view;
        MakeView(view, 256, 256, 2, 64, 64);
        g_buildingLayer[64][64] = static_cast<uint8_t>(c.id);
        PlaceThing(6, THING_MONSTER, 64, 64, 0, 2);
        // Matches neither expected result, so a draw that never sets the flag fails instead of
        // passing on the previous case's value.
        g_monsterShadow = -1;
        DrawAlone(view, 64, 64);
        EXPECT_EQ(g_monsterShadow, c.shadow) << c.id;
        EXPECT_GT(Find(view, IdColor(490)).count, 0) << "the body is drawn";
    }
}

TEST_F(ThingsDrawTest, TrainsAreDrawnOnRailsAtZoomTwoButNotOnConnectors)
{
    struct Case {
        int id, type, zoom, infrastructure;
        bool drawn;
    };
    // A rail piece, zoom 2 and the infrastructure layer are needed together, and each false row
    // breaks one of these conditions.
    const Case cases[] = {
        {44, THING_TRAIN, 2, 1, true},  {44, THING_TRAIN_CAR, 2, 1, true}, {90, THING_TRAIN, 2, 1, true},
        {108, THING_TRAIN, 2, 1, false}, {44, THING_TRAIN, 2, 0, false},   {44, THING_TRAIN, 1, 1, false},
        {29, THING_TRAIN, 2, 1, false},
    };
    for (const Case& c : cases) {
        ResetTestWorld();
        g_layerFlags[LAYER_INFRASTRUCTURE] = c.infrastructure;
        CRecordingView view;
        MakeView(view, 256, 256, c.zoom, 64, 64);
        g_buildingLayer[64][64] = static_cast<uint8_t>(c.id);
        PlaceThing(7, c.type, 64, 64);
        DrawAlone(view, 64, 64);
        EXPECT_EQ(Find(view, -1).count > 0, c.drawn) << c.id << " type " << c.type << " zoom " << c.zoom;
    }
}

TEST_F(ThingsDrawTest, DrawingLeavesEverySimulationGeneratorAsItWas)
{
    CRecordingView view;
    MakeView(view, 256, 256, 2, 64, 64);
    PlaceThing(1, THING_EXPLOSION, 64, 64);
    PlaceThing(2, THING_TORNADO, 66, 62);
    PlaceThing(3, THING_MONSTER, 60, 60);
    g_thingTable[3].destCol = 0x80; // the body picks one of two pictures
    g_labelLayer[62][66] = LABEL_FIRE;
    g_labelLayer[63][66] = LABEL_RIOT_1;
    ScriptRand({11, 22, 33});
    // Seeded after the things are placed, so the checks below measure the redraws and not the
    // setup.
    SetRandomSeed(0x4321);
    SetLcgSeed(0x8765);
    std::set<std::vector<uint8_t>> pictures;
    // The set drops repeated pictures, so two different ones among twelve redraws are enough to
    // prove animation.
    for (int i = 0; i < 12; ++i) {
        RedrawCityView(view);
        pictures.insert(Pixels(view));
    }
    EXPECT_EQ(GetRandomSeed(), 0x4321u);
    EXPECT_EQ(GetLcgSeed(), 0x8765);
    EXPECT_EQ(scriptedRand.size(), 3u) << "the C library's random function was not called";
    EXPECT_GT(pictures.size(), 1u) << "explosions, tornadoes and marks still flicker";
}

} // namespace
