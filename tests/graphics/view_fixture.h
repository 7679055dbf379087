#pragma once
// The city view's test fixture: a reset world, a palette of distinct
// colours, a sprite table of small sprites built in code (each id one plain
// colour of its own, so a pixel tells which sprite drew it) and a view of
// the given size whose origin puts a chosen tile at its centre.

#include "graphics/view_redraw.h"
#include "tests/support/world_fixture.h"

#include <cstdint>
#include <vector>

// A view that records what the renderer invalidates.
class CRecordingView : public CViewState {
public:
    void InvalidateView(const RECT* rect, bool erase) override
    {
        invalidated.push_back(rect ? *rect : RECT{-1, -1, -1, -1});
        (void)erase;
    }
    void ShowMessageBox(int textId, int captionId) override { messages.push_back(textId), (void)captionId; }
    std::vector<RECT> invalidated;
    std::vector<int> messages;
};

class ViewTest : public WorldTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A view of width x height at a zoom, tile (row, col) at its centre.
    void MakeView(CRecordingView& view, int width, int height, int zoom, int row, int col);
    // The view buffer's pixel.
    static uint8_t Pixel(const CViewState& view, int x, int y);
    // The buffer's pixels, rows of the view width.
    static std::vector<uint8_t> Pixels(const CViewState& view);

    // Sprite id (with the zoom's 500s) as a box of one colour, width x height;
    // `color` < 0 takes the id's own colour (IdColor).
    static void Box(int id, int width, int height, int color = -1);
    // A ground diamond of the tile size at a zoom, with `raise` extra rows
    // of face below it (height (4 << z) + raise).
    static void Diamond(int id, int zoom, int color = -1, int raise = 0);
    // The colour a fixture sprite of this id has.
    static int IdColor(int id);
    // The standard set: ground, faces, roads (road surface colour inside),
    // traffic, zone sprites, markers, buildings of every size, things and
    // marks at every zoom.
    static void StandardSprites();

    // Places a building of side n whose drawing corner (rotation 0) is
    // (row, col): rows row .. row + n - 1, columns col - n + 1 .. col.
    static void PlaceBuilding(int id, int row, int col, int n, uint8_t zone = 0);
    // Puts a thing into slot with the code on its tile.
    static void PlaceThing(int slot, int type, int row, int col, int heading = 0, int height = 0);

    static constexpr int BACKGROUND = 240;
    static constexpr int UNDERGROUND_BACKGROUND = 241;
};

// Golden pictures of the city view: the view buffer is compared, pixel by
// pixel, with tests/graphics/golden/NAME.png. To regenerate them after an
// intended change:
//   TARVALE_UPDATE_GOLDEN=1 build/bin/tarvale_tests_graphics --gtest_filter='ViewGolden*'
::testing::AssertionResult MatchesViewGolden(const CViewState& view, const char* name);
