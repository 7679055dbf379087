/*
 * Draws small encoded sprites into a 24 x 20 buffer of palette bytes and compares the resulting
 * pixels with the shape they were encoded from. The fixture registers one sprite in slot 5 and
 * points the blitter at the buffer through SetSpriteTarget; tests then change the clip, the
 * background or the drawing mode. g_blitLastFast tells them whether the last draw took the fast
 * path (1) or the clipped one (0). A sprite drawn at y has its first row on line y + 1, which
 * accounts for the offsets used throughout.
 */
#include "graphics/blitter.h"

#include "sprite_fixtures.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

constexpr int W = 24, H = 20;
// Differs from the sprite's colours 10 to 18, so an untouched pixel cannot be mistaken for a drawn
// one.
constexpr uint8_t BG = 0xEE;

// A 4 x 3 sprite with a transparent hole, an odd run and a skip.
const std::vector<std::vector<int>> kShape = {
    {10, 11, 12, -1},
    {-1, 13, -1, 14},
    {15, 16, 17, 18},
};

class BlitterTest : public ::testing::Test {
protected:
    // The blitter is given raw pointers, so the vectors must be filled before Target is called.
    // Tests later refill buf at the same size, often without calling Target again; a larger size
    // could move the storage and leave the blitter with a stale pointer.
    void SetUp() override
    {
        table.assign(SPRITE_TABLE_SIZE, SpriteRecord{nullptr, 0, 0});
        stream = EncodeSprite(kShape);
        // The record takes the height before the width: 3 rows of 4 pixels.
        table[5] = SpriteRecord{stream.data(), 3, 4};
        buf.assign(W * H, BG);
        Target(Rect{0, 0, W, H});
    }
    void Target(const Rect& clip) { SetSpriteTarget(buf.data(), table.data(), W, H, clip); }
    uint8_t& At(int x, int y) { return buf[static_cast<size_t>(y * W + x)]; }
    // The sprite's pixel at (column, row) or -1.
    static int Pixel(int col, int row) { return kShape[static_cast<size_t>(row)][static_cast<size_t>(col)]; }

    std::vector<SpriteRecord> table;
    std::vector<uint8_t> stream;
    std::vector<uint8_t> buf;
};

TEST_F(BlitterTest, RowIMovesToLineYPlusOnePlusI)
{
    EXPECT_EQ(DrawSprite(5, 3, 6, false, false), 1);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            int col = x - 3, row = y - 7;
            bool inside = col >= 0 && col < 4 && row >= 0 && row < 3 && Pixel(col, row) >= 0;
            EXPECT_EQ(At(x, y), inside ? Pixel(col, row) : BG) << x << "," << y;
        }
}

TEST_F(BlitterTest, MirroredRowsStartAtTheRightEdge)
{
    DrawSprite(5, 3, 6, true, false);
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col) {
            // Column 3 - col lands at col, so the top row 10, 11, 12, hole appears as hole, 12,
            // 11, 10, inside the same box as the plain sprite.
            int p = Pixel(3 - col, row);
            EXPECT_EQ(At(3 + col, 7 + row), p >= 0 ? p : BG) << col << "," << row;
        }
}

TEST_F(BlitterTest, ClipEdgesOnEverySide)
{
    const Rect clip{6, 5, 14, 12};
    // {x, y, drawn, fast path}
    struct Case { const char* what; int x, y, result, fast; };
    const Case cases[] = {
        {"wholly inside", 8, 6, 1, 1},
        {"top row on the clip top", 8, clip.top - 1, 1, 1},
        {"one line above the top", 8, clip.top - 2, 1, 0},
        {"only the last line below the top", 8, clip.top - 3, 1, 0},
        {"wholly above", 8, clip.top - 4, 0, -1},
        {"last line on the clip's last line", 8, clip.bottom - 4, 1, 1},
        {"last line at the bottom", 8, clip.bottom - 3, 1, 0},
        {"first line at the bottom", 8, clip.bottom - 1, 0, -1},
        {"right edge at the clip left", clip.left - 4, 6, 0, -1},
        {"last column at the clip left", clip.left - 3, 6, 1, 0},
        {"left edge on the clip left", clip.left, 6, 1, 1},
        {"right edge on the clip right", clip.right - 4, 6, 1, 1},
        {"one column past the right", clip.right - 3, 6, 1, 0},
        {"left edge at the clip right", clip.right, 6, 0, -1},
    };
    for (const Case& c : cases) {
        for (bool mirrored : {false, true}) {
            buf.assign(W * H, BG);
            Target(clip);
            // Reset so that a rejected sprite is seen to leave the flag alone.
            g_blitLastFast = -1;
            EXPECT_EQ(DrawSprite(5, c.x, c.y, mirrored, false), c.result) << c.what;
            EXPECT_EQ(g_blitLastFast, c.fast) << c.what;
            // What lands is exactly the unclipped picture inside the clip.
            std::vector<uint8_t> clipped = buf;
            // Redraws the same sprite with the whole buffer as clip, to serve as the reference for
            // the clipped copy.
            buf.assign(W * H, BG);
            Target(Rect{0, 0, W, H});
            DrawSprite(5, c.x, c.y, mirrored, false);
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x) {
                    bool in = x >= clip.left && x < clip.right && y >= clip.top && y < clip.bottom;
                    EXPECT_EQ(clipped[static_cast<size_t>(y * W + x)], in ? At(x, y) : BG)
                        << c.what << (mirrored ? " mirrored " : " ") << x << "," << y;
                }
        }
    }
}

TEST_F(BlitterTest, FastAndClippedPathsGiveTheSamePixelsInEveryMode)
{
    using Draw = int (*)(int x, int y, bool mirrored);
    // The four drawing modes behind one signature. The inverting mode passes false for mirrored,
    // so its two rounds draw the same picture.
    const Draw modes[] = {
        [](int x, int y, bool m) { return DrawSprite(5, x, y, m, false); },
        [](int x, int y, bool) { return DrawSprite(5, x, y, false, true); },
        [](int x, int y, bool m) { return DrawSpriteOnKeyColor(5, x, y, m); },
        [](int x, int y, bool m) { return DrawSpriteShadow(5, x, y, m); },
    };
    // A background holding the key colour, shadow colours and the sprite's
    // own colours and their complements.
    std::vector<uint8_t> ground(W * H);
    const uint8_t palette[] = {161, 95, 116, 126, 115, 10, static_cast<uint8_t>(~13u), 17, 3};
    for (size_t i = 0; i < ground.size(); ++i)
        ground[i] = palette[(i * 7 + i / W) % sizeof palette];
    for (Draw draw : modes)
        for (bool mirrored : {false, true}) {
            buf = ground;
            Target(Rect{0, 0, W, H});
            draw(7, 5, mirrored);
            // Establishes that the reference picture came from the fast path; the later 0
            // establishes that the other one did not. Without both, the comparison could pit a
            // path against itself.
            ASSERT_EQ(g_blitLastFast, 1);
            std::vector<uint8_t> fast = buf;
            buf = ground;
            Target(Rect{7, 6, 11, 9}); // exactly the sprite's box, edges touching
            draw(7, 5, mirrored);
            std::vector<uint8_t> tight = buf;
            buf = ground;
            // The sprite starts at column 7, so one column is cut. That column must keep the
            // background, and the rest must match the fast picture.
            Target(Rect{8, 0, W, H});  // cuts the first column
            draw(7, 5, mirrored);
            ASSERT_EQ(g_blitLastFast, 0);
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x) {
                    size_t i = static_cast<size_t>(y * W + x);
                    EXPECT_EQ(tight[i], fast[i]) << x << "," << y;
                    EXPECT_EQ(buf[i], x >= 8 ? fast[i] : ground[i]) << x << "," << y;
                }
        }
}

TEST_F(BlitterTest, InvertingTwiceRestoresThePicture)
{
    // A ramp of different bytes around the sprite reveals stray writes. On its own it would give
    // the inverting mode little to change, since that mode acts only on matching colours.
    for (size_t i = 0; i < buf.size(); ++i)
        buf[i] = static_cast<uint8_t>(i);
    // Under the sprite: its own colours and their complements, by turns.
    for (int row = 0; row < 3; ++row)
        for (int col = 0; col < 4; ++col)
            if (Pixel(col, row) >= 0)
                At(2 + col, 4 + row) = static_cast<uint8_t>((col + row) % 2 ? Pixel(col, row) : ~Pixel(col, row));
    const std::vector<uint8_t> before = buf;
    for (bool mirrored : {false, true}) { // the mirrored flag is ignored
        DrawSprite(5, 2, 3, mirrored, true);
        // The first draw swaps each colour with its complement: the corner starts as ~10 = 245 and
        // becomes 10. The second draw swaps it back.
        EXPECT_NE(buf, before);
        DrawSprite(5, 2, 3, mirrored, true);
        EXPECT_EQ(buf, before);
    }
}

TEST_F(BlitterTest, InvertTouchesOnlyTheSpriteColourAndItsComplement)
{
    // Every pixel of the sprite's box over three backgrounds.
    struct Case { int background; bool changes; };
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 3; ++row) {
            int s = Pixel(col, row);
            // For colour 10 the backgrounds are 10, which becomes 245; 245, which becomes 10; and
            // 110, which stays. A hole has s = -1 and must leave all three unchanged.
            const Case cases[] = {{s, true}, {static_cast<uint8_t>(~s), true}, {static_cast<uint8_t>(s + 100), false}};
            for (const Case& c : cases) {
                buf.assign(W * H, static_cast<uint8_t>(c.background));
                DrawSprite(5, 2, 3, false, true);
                uint8_t expected = s >= 0 && c.changes ? static_cast<uint8_t>(~c.background) : static_cast<uint8_t>(c.background);
                EXPECT_EQ(At(2 + col, 4 + row), expected) << col << "," << row;
            }
        }
}

TEST_F(BlitterTest, ShadowDarkensOnlyItsColours)
{
    struct Case { uint8_t before, after; };
    // Values on both sides of each limit: 95 becomes 100, while 116, 121 and 125 become 126. The
    // neighbours 115 and 126 stay, as does 100, so a shadow drawn over a shadow gets no darker
    // there.
    const Case cases[] = {{95, 100}, {116, 126}, {121, 126}, {125, 126}, {126, 126}, {115, 115}, {100, 100}, {0, 0}, {161, 161}};
    for (const Case& c : cases) {
        buf.assign(W * H, c.before);
        DrawSpriteShadow(5, 2, 3, false);
        EXPECT_EQ(At(2, 4), c.after) << int(c.before);
        EXPECT_EQ(At(5, 4), c.before) << "transparent pixels stay";
        EXPECT_EQ(At(2, 3), c.before) << "outside the sprite";
    }
}

TEST_F(BlitterTest, KeyColourDrawingWritesOnlyOverTheRoadSurface)
{
    buf.assign(W * H, 160);
    DrawSpriteOnKeyColor(5, 2, 3, false);
    EXPECT_EQ(buf, std::vector<uint8_t>(W * H, 160)) << "a picture without 161 is unchanged";
    // Turns the even columns into the key colour and leaves 160 in the odd ones, so a single draw
    // meets both.
    for (int x = 0; x < W; x += 2)
        for (int y = 0; y < H; ++y)
            At(x, y) = 161;
    DrawSpriteOnKeyColor(5, 2, 3, false);
    EXPECT_EQ(At(2, 4), 10);
    EXPECT_EQ(At(3, 4), 160) << "not the key colour";
    EXPECT_EQ(At(4, 6), 17);
    EXPECT_EQ(At(4, 5), 161) << "transparent";
}

TEST_F(BlitterTest, APadByteFollowsAnOddCopyCount)
{
    // One row: copy 3 pixels, a pad byte that would read as an end op if
    // taken for a pair, then skip 1 and copy 1.
    std::vector<uint8_t> s = {10, 1, 3, 4, 21, 22, 23, 2, 1, 3, 1, 4, 24, 0, 0, 2};
    table[6] = SpriteRecord{s.data(), 1, 5};
    DrawSprite(6, 0, -1, false, false);
    EXPECT_EQ(At(0, 0), 21);
    EXPECT_EQ(At(2, 0), 23);
    EXPECT_EQ(At(3, 0), BG);
    EXPECT_EQ(At(4, 0), 24);
}

TEST_F(BlitterTest, NopPairsAndUnknownOps)
{
    // The pair 0, 0 does nothing and moves nothing, so 30 still lands in column 0. Operation 7 is
    // unknown.
    std::vector<uint8_t> s = {6, 1, 0, 0, 1, 4, 30, 0, 0, 7, 1, 4, 31, 0};
    table[7] = SpriteRecord{s.data(), 2, 1};
    DrawSprite(7, 0, -1, false, false);
    EXPECT_EQ(At(0, 0), 30);
    EXPECT_EQ(At(0, 1), BG) << "an unknown op ends the sprite";
}

TEST_F(BlitterTest, SpritesWithoutPixelsDrawNothing)
{
    // Slot 9 has a null data pointer from SetUp, and the indices -1 and SPRITE_TABLE_SIZE lie just
    // outside the table. All of them must return 0 without touching the buffer.
    EXPECT_EQ(DrawSprite(9, 2, 2, false, false), 0);
    EXPECT_EQ(DrawSpriteShadow(9, 2, 2, false), 0);
    EXPECT_EQ(DrawSpriteOnKeyColor(9, 2, 2, false), 0);
    EXPECT_EQ(DrawSprite(-1, 2, 2, false, false), 0);
    EXPECT_EQ(DrawSprite(SPRITE_TABLE_SIZE, 2, 2, false, false), 0);
    EXPECT_EQ(buf, std::vector<uint8_t>(W * H, BG));
}

TEST_F(BlitterTest, TheClipNeverReachesOutsideThePicture)
{
    // A clip larger than the picture is cut to it.
    SetSpriteTarget(buf.data(), table.data(), W, H, Rect{-50, -50, 500, 500});
    std::vector<uint8_t> guard(W * 4, BG);
    // Moves the 4 x 3 sprite across each edge, from wholly outside to partly and fully inside and
    // out again, alternating plain and mirrored drawing.
    for (int x = -6; x <= W + 2; ++x)
        for (int y = -6; y <= H + 2; ++y)
            DrawSprite(5, x, y, (x + y) & 1, false);
    // The requested -50 has become 0 and the requested 500 has become 20.
    EXPECT_EQ(g_blitClip.left, 0);
    EXPECT_EQ(g_blitClip.bottom, H);
}

} // namespace
