/*
 * Builds the scene the view tests draw and reads the result back from the view's buffer. SetUp
 * puts the shared globals (palette, sprite table, layer flags, dirty rectangle, random seed,
 * things) into a known state. A test then fills the sprite table and the map and calls MakeView,
 * which sets the origin and creates the buffer, before it runs the renderer. Pixel and Pixels read
 * the buffer as palette indices, while MatchesViewGolden compares it as an RGB picture.
 */
#include "view_fixture.h"

#include "bench/view_city.h"

#include "graphics/blitter.h"
#include "graphics/offscreen_bitmap.h"
#include "graphics/palette.h"
#include "graphics/sprites.h"
#include "graphics/thing_draw.h"
#include "platform/gdi/png_io.h"
#include "simulation/things.h"
#include "simulation/world.h"
#include "sprite_fixtures.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

namespace {

void SetFixturePalette()
{
    PALETTEENTRY entries[256];
    // Red equals the index, so no two of these entries are alike; green and blue wrap at 256.
    // Index 100 gives (100, 188, 20).
    for (int i = 0; i < 256; ++i)
        entries[i] = PALETTEENTRY{static_cast<uint8_t>(i), static_cast<uint8_t>((i * 7) & 255),
                                  static_cast<uint8_t>((i * 13) & 255), 0};
    entries[240] = PALETTEENTRY{55, 23, 0, 0};
    entries[241] = PALETTEENTRY{192, 192, 192, 0};
    std::memcpy(g_paletteEntries, entries, sizeof entries);
    // Static because g_gamePalette keeps its address after this function returns.
    static CPalette palette;
    palette.CreatePalette(entries, 256);
    g_gamePalette = &palette;
}

// The first row gives the width, so `rows` must not be empty and its rows should be equally long.
// A failed ASSERT_TRUE leaves only this function: the test is marked as failed, but the caller
// goes on with its next sprite.
void SetSprite(int id, const std::vector<std::vector<int>>& rows)
{
    const std::vector<uint8_t> stream = EncodeSprite(rows);
    ASSERT_TRUE(ReplaceSprite(id, static_cast<int>(rows[0].size()), static_cast<int>(rows.size()),
                              static_cast<int32_t>(stream.size()), stream.data()))
        << id;
}

} // namespace

void ViewTest::SetUp()
{
    WorldTest::SetUp();
    SetFixturePalette();
    SetUpDisplay();
    FreeSpriteTable();
    ASSERT_EQ(AllocSpriteTable(), 1);
    g_layerFlags[0] = 0;
    for (int i = 1; i < LAYER_COUNT; ++i)
        g_layerFlags[i] = 1;
    g_cityMapInView = 0;
    g_viewOverlay = 0;
    EmptyDirtyRect();
    g_viewBufferErrorShown = 0;
    SetDrawRandomSeed(7);
    for (int s = 0; s < THING_SLOTS; ++s)
        g_thingTable[s] = ThingRecord{};
    g_shipCount = 0;
}

void ViewTest::TearDown()
{
    // The view is usually a local of the test body and is gone by now, so the renderer must drop
    // its pointer to it first.
    SetRenderView(nullptr);
    FreeSpriteTable();
    g_gamePalette = nullptr;
    WorldTest::TearDown();
}

void ViewTest::MakeView(CRecordingView& view, int width, int height, int zoom, int row, int col)
{
    view.m_clientRect = RECT{0, 0, width, height};
    view.m_newBufferWidth = width;
    view.m_newBufferHeight = height;
    view.m_zoom = static_cast<int16_t>(zoom);
    g_viewHalfWidth = static_cast<int16_t>(width / 2);
    g_viewHalfHeight = static_cast<int16_t>(height / 2);
    const int a = LandAltitude(g_altitudeLayer[row][col]);
    // Moves the origin so that the tile's middle falls on the view's middle. At width 96, zoom 0
    // and tile (64, 64) this is 48 - 0 - 4 = 44: the 8 pixel wide tile then covers columns 44 to
    // 51. The next line takes the tile's altitude back out, 3 << zoom pixels a step. Both origins
    // are globals, so a second MakeView moves them for the first view too.
    g_viewOriginX = static_cast<int16_t>(width / 2 - (row - col) * (4 << zoom) - (4 << zoom));
    g_viewOriginY = static_cast<int16_t>(height / 2 - (row + col) * (2 << zoom) + a * (3 << zoom));
    ASSERT_EQ(CreateViewBuffer(view), 1);
    SetRenderView(&view);
}

// Lines are a pitch apart, which can be more than the view's width. There is no range check: x and
// y must lie in the buffer.
uint8_t ViewTest::Pixel(const CViewState& view, int x, int y)
{
    return view.m_bufferBits[static_cast<size_t>(y) * static_cast<size_t>(view.m_viewBuffer->GetPitch()) +
                             static_cast<size_t>(x)];
}

// Leaves out any padding at the line ends, so two pictures compare by their visible pixels, and
// (x, y) is found at y * width + x.
std::vector<uint8_t> ViewTest::Pixels(const CViewState& view)
{
    std::vector<uint8_t> out;
    for (int y = 0; y < view.m_bufferHeight; ++y)
        for (int x = 0; x < view.m_bufferWidth; ++x)
            out.push_back(Pixel(view, x, y));
    return out;
}

int ViewTest::IdColor(int id)
{
    // 1-239 without the colours the blitter treats specially (95, 100,
    // 116-126, 161) and the two backgrounds.
    static std::vector<int> usable = [] {
        std::vector<int> v;
        for (int c = 1; c < 240; ++c)
            if (c != 95 && c != 100 && !(c >= 116 && c <= 126) && c != 161)
                v.push_back(c);
        return v;
    }();
    // The first remainder drops the zoom, so a sprite has the same colour at each zoom. The list
    // holds 225 colours, so ids 225 apart share one: 31 and 256 both give 32. Check this before
    // telling two sprites apart by colour.
    return usable[static_cast<size_t>(id % SPRITES_PER_ZOOM) % usable.size()];
}

void ViewTest::Box(int id, int width, int height, int color)
{
    const int c = color < 0 ? IdColor(id) : color;
    SetSprite(id, std::vector<std::vector<int>>(static_cast<size_t>(height), std::vector<int>(static_cast<size_t>(width), c)));
}

void ViewTest::Diamond(int id, int zoom, int color, int raise)
{
    const int c = color < 0 ? IdColor(id) : color;
    const int w = 8 << zoom, h = 4 << zoom;
    // Cells outside the diamond keep -1, which no palette index can equal. At zoom 0 without a
    // raise the four rows are 4, 8, 8 and 4 cells wide; a raise of 3 puts three more rows of 8 in
    // the middle.
    std::vector<std::vector<int>> rows(static_cast<size_t>(h + raise), std::vector<int>(static_cast<size_t>(w), -1));
    for (int r = 0; r < h + raise; ++r) {
        // The diamond's top half widens by 2 per row; below it the rows are
        // full down to the raise, then narrow again.
        int half;
        if (r < h / 2)
            half = 2 * (r + 1);
        else if (r < h / 2 + raise)
            half = w / 2;
        else
            half = 2 * (h + raise - r);
        for (int x = w / 2 - half; x < w / 2 + half; ++x)
            rows[static_cast<size_t>(r)][static_cast<size_t>(x)] = c;
    }
    SetSprite(id, rows);
}

void ViewTest::StandardSprites()
{
    for (int z = 0; z < 3; ++z) {
        const int o = SPRITES_PER_ZOOM * z;
        const int t = 8 << z;
        // 269 and 284 get a face as high as one altitude step, 3 << z, the same step MakeView
        // uses.
        for (int id = 256; id <= 290; ++id)
            Diamond(o + id, z, -1, id == 269 || id == 284 ? 3 << z : 0);
        for (int id = 291; id <= 304; ++id)
            Diamond(o + id, z);
        for (int id = 305; id <= 318; ++id)
            Diamond(o + id, z);
        for (int id = 319; id <= 353; ++id)
            Diamond(o + id, z);
        for (int id = 450; id <= 467; ++id)
            Diamond(o + id, z);
        for (int id = 354; id <= 358; ++id)
            Box(o + id, t, 3 << z);
        Box(o + 386, 4 << z, 4 << z);
        for (int id = 468; id <= 477; ++id)
            Diamond(o + id, z);
        // Small pieces: trees, lines, rails; roads and highways carry the
        // road surface so traffic shows on them.
        for (int id = 1; id <= 28; ++id)
            Box(o + id, t, 3 << z);
        for (int id = 29; id <= 111; ++id)
            Diamond(o + id, z, (id >= 29 && id <= 43) || (id >= 73 && id <= 107) ? 161 : -1);
        // Replaces the diamonds the loop above gave to 97 to 107, so it has to come after that
        // loop.
        for (int id = 97; id <= 107; ++id)
            Box(o + id, 2 * t, 4 << z, 161);
        for (int id = 400; id <= 449; ++id)
            Box(o + id, t, 2 << z);
        // Buildings: 112-255 by their footprint size.
        for (int id = 112; id <= 255; ++id)
            Box(o + id, BuildingSize(id) * t, (6 + BuildingSize(id) * 4) << z);
        // Things and marks.
        for (int id = 359; id <= 399; ++id)
            if (id != 386)
                Box(o + id, 6 << z, 4 << z);
        for (int id = 478; id <= 499; ++id)
            Box(o + id, 4 << z, 6 << z);
    }
}

void ViewTest::PlaceBuilding(int id, int row, int col, int n, uint8_t zone)
{
    // The callee is given the lowest column instead of the drawing corner's: n = 3 at column 68
    // passes 66, for columns 66 to 68.
    PlaceViewCityBuilding(row, col - n + 1, n, id, zone);
}

void ViewTest::PlaceThing(int slot, int type, int row, int col, int heading, int height)
{
    PlaceViewCityThing(slot, type, row, col, heading, height);
}

::testing::AssertionResult MatchesViewGolden(const CViewState& view, const char* name)
{
    namespace fs = std::filesystem;
    const CBitmap& picture = *const_cast<CViewState&>(view).m_viewBuffer->GetBitmap();
    const fs::path golden = fs::path(__FILE__).parent_path() / "golden" / (std::string(name) + ".png");
    const char* update = std::getenv("TARVALE_UPDATE_GOLDEN");
    std::string error;
    // Only the exact value "1" rewrites the golden picture; the check then passes without
    // comparing anything.
    if (update && std::string(update) == "1") {
        fs::create_directories(golden.parent_path());
        if (!WritePng(picture, golden.string(), &error))
            return ::testing::AssertionFailure() << "cannot write " << golden << ": " << error;
        return ::testing::AssertionSuccess();
    }
    RgbImage expected;
    if (!ReadPng(golden.string(), &expected, &error))
        return ::testing::AssertionFailure() << "cannot read " << golden << ": " << error;
    const RgbImage actual = ToRgbImage(picture);
    // Sizes are compared first so that the loops below read both pictures within their bounds.
    if (actual.width != expected.width || actual.height != expected.height)
        return ::testing::AssertionFailure() << name << ": size " << actual.width << "x" << actual.height;
    for (int y = 0; y < actual.height; ++y)
        for (int x = 0; x < actual.width; ++x)
            if (actual.At(x, y) != expected.At(x, y)) {
                const fs::path written = fs::temp_directory_path() / (std::string(name) + ".actual.png");
                WritePng(picture, written.string());
                return ::testing::AssertionFailure() << name << ": first difference at (" << x << ", " << y
                                                     << "); picture written to " << written;
            }
    return ::testing::AssertionSuccess();
}
