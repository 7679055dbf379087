// `render`: draws a saved city through the city view's renderer into an
// 8-bit picture, converts it to the screen's RGB565 through the game's
// lookup table and writes it as a PNG.
#include "tools/cli/cli.h"

#include "graphics/offscreen_bitmap.h"
#include "graphics/palette.h"
#include "graphics/sprites.h"
#include "graphics/view_redraw.h"
#include "platform/gdi/convert.h"
#include "platform/gdi/png_io.h"
#include "simulation/city_state.h"
#include "simulation/rotation.h"
#include "simulation/world.h"

#include <algorithm>
#include <cstdio>
#include <string>

namespace {

// The handheld's map area: the full-screen frame is the 240 x 320 screen
// less 26 rows, its command bar takes 26 more, the scroll bars 13 each.
constexpr int HANDHELD_MAP_WIDTH = 240 - 13;
constexpr int HANDHELD_MAP_HEIGHT = 320 - 26 - 26 - 13;
constexpr int MAX_SIDE = 4096;

struct RenderSize {
    int width;
    int height;
    bool wholeMap;
};

RenderSize ParseSize(const std::optional<std::string>& text)
{
    if (!text)
        return {HANDHELD_MAP_WIDTH, HANDHELD_MAP_HEIGHT, false};
    if (*text == "map")
        return {0, 0, true};
    std::optional<std::pair<long, long>> size = ParseWholePair(*text, 'x', 1, MAX_SIDE);
    if (!size)
        throw CliError{"--size must be WxH (1-4096 each) or map"};
    return {static_cast<int>(size->first), static_cast<int>(size->second), false};
}

void ParseCentre(const std::string& text, int& row, int& col)
{
    std::optional<std::pair<long, long>> tile = ParseWholePair(text, ',', 0, MAP_SIZE - 1);
    if (!tile)
        throw CliError{"--center must be ROW,COL with both in 0-127"};
    row = static_cast<int>(tile->first);
    col = static_cast<int>(tile->second);
}

void LoadArt()
{
    PALETTEENTRY colors[256];
    if (!LoadGamePaletteColors(colors))
        throw CliError{"the game palette is missing"};
    InitPaletteTables(colors);
    static CPalette palette;
    palette.CreatePalette(colors, 256);
    g_gamePalette = &palette;
    SetUpDisplay();
    if (!g_spriteTable && !AllocSpriteTable())
        throw CliError{"not enough memory for the sprite table"};
    for (int n = 0; n < SPRITE_ARCHIVES; ++n)
        if (!LoadSpriteArchive(n))
            throw CliError{"a sprite archive is missing or damaged"};
}

// The top of the highest sprite and the foot of the lowest tile of the map
// at a zoom, with the origin at 0, 0.
void MapExtent(int zoom, int& top, int& bottom)
{
    g_viewOriginX = 0;
    g_viewOriginY = 0;
    top = 0;
    bottom = 0;
    for (int row = 0; row < MAP_SIZE; ++row)
        for (int col = 0; col < MAP_SIZE; ++col) {
            const RECT r = TileDirtyRect(row, col, zoom);
            top = std::min<int>(top, r.top);
            bottom = std::max<int>(bottom, r.bottom);
        }
    // Things fly above the tallest building and signs stand above their
    // tiles; the front faces hang down to the tiles' points at height 0.
    top -= 64 << zoom;
    bottom = std::max(bottom, (2 * (MAP_SIZE - 1) + 2) * (2 << zoom)) + (4 << zoom);
}

} // namespace

void LoadBuildingSpriteHeights()
{
    // The heights are published as the game's sprite archives load.
    if (!g_spriteTable && !AllocSpriteTable())
        throw CliError{"not enough memory for the sprite table"};
    for (int n = 0; n < SPRITE_ARCHIVES; ++n)
        if (!LoadSpriteArchive(n))
            throw CliError{"a sprite archive is missing or damaged"};
}

namespace {

int RunRender(CliArgs& args)
{
    const std::optional<std::string> out = args.Get("--out");
    const std::optional<std::string> centre = args.Get("--center");
    const std::optional<std::string> sizeText = args.Get("--size");
    const long zoomArg = args.GetInt("--zoom", 0, 2).value_or(-1);
    const long overlay = args.GetInt("--overlay", 0, 11).value_or(0);
    const long rotation = args.GetInt("--rotation", 0, 3).value_or(0);
    if (!args.Get("--in") || !out)
        throw CliError{"render needs --in FILE and --out PNG"};
    const RenderSize size = ParseSize(sizeText);

    PrepareWorld(args);
    StartCityFromFile(args);
    LoadArt();

    const int zoom = zoomArg >= 0 ? static_cast<int>(zoomArg) : std::clamp<int>(g_loadedViewZoom, 0, 2);
    int row = OnMap(g_loadedViewRow, g_loadedViewCol) ? g_loadedViewRow : 64;
    int col = OnMap(g_loadedViewRow, g_loadedViewCol) ? g_loadedViewCol : 64;
    if (centre)
        ParseCentre(*centre, row, col);
    // The map is turned until it is seen from the asked side; the centre
    // tile turns with it.
    if (args.Get("--rotation")) {
        while (g_mapRotation != rotation) {
            RotateWorld(false);
            RotateCell(false, MAP_SIZE, row, col);
        }
    }

    g_layerFlags[LAYER_UNDERGROUND] = args.Has("--underground") ? 1 : 0;
    // Each view keeps its own switches: the underground one shows only the
    // infrastructure, the surface one everything.
    g_layerFlags[LAYER_ZONES] = g_layerFlags[LAYER_UNDERGROUND] ? 0 : 1;
    g_layerFlags[LAYER_INFRASTRUCTURE] = 1;
    g_layerFlags[LAYER_SIGNS] = g_layerFlags[LAYER_UNDERGROUND] ? 0 : 1;
    g_layerFlags[LAYER_BUILDINGS] = g_layerFlags[LAYER_UNDERGROUND] ? 0 : 1;
    g_cityMapInView = overlay != 0;
    g_viewOverlay = static_cast<int16_t>(overlay);

    CViewState view;
    view.m_zoom = static_cast<int16_t>(zoom);
    int width = size.width, height = size.height;
    if (size.wholeMap) {
        int top = 0, bottom = 0;
        MapExtent(zoom, top, bottom);
        width = std::min(MAX_SIDE, 2 * MAP_SIZE * (4 << zoom));
        height = std::min(MAX_SIDE, bottom - top);
        g_viewOriginX = static_cast<int16_t>((MAP_SIZE - 1) * (4 << zoom));
        g_viewOriginY = static_cast<int16_t>(-top);
    } else {
        // The centre tile's point (at its land altitude) in the middle.
        const int a = LandAltitude(g_altitudeLayer[row][col]);
        g_viewOriginX = static_cast<int16_t>(width / 2 - (row - col) * (4 << zoom));
        g_viewOriginY = static_cast<int16_t>(height / 2 - (row + col) * (2 << zoom) + a * (3 << zoom));
    }
    g_viewHalfWidth = static_cast<int16_t>(width / 2);
    g_viewHalfHeight = static_cast<int16_t>(height / 2);
    view.m_clientRect = RECT{0, 0, width, height};
    view.m_newBufferWidth = width;
    view.m_newBufferHeight = height;
    if (!CreateViewBuffer(view))
        throw CliError{"not enough memory for a " + std::to_string(width) + " x " + std::to_string(height) + " picture"};
    SetRenderView(&view);
    RedrawCityView(view);
    SetRenderView(nullptr);

    CBitmap screen;
    if (!screen.CreateRgb565(width, height))
        throw CliError{"not enough memory for the screen picture"};
    ConvertIndexedToRgb565(*view.m_viewBuffer->GetBitmap(), RECT{0, 0, width, height}, &screen, 0, 0, g_rgb565Table);
    std::string error;
    if (!WritePng(screen, *out, &error))
        throw CliError{"could not write " + *out + ": " + error};

    Json summary = Json::Object();
    summary.Set("out", *out);
    summary.Set("width", width);
    summary.Set("height", height);
    summary.Set("zoom", zoom);
    if (!size.wholeMap) {
        summary.Set("centerRow", row);
        summary.Set("centerCol", col);
    }
    summary.Set("underground", g_layerFlags[LAYER_UNDERGROUND]);
    summary.Set("overlay", static_cast<int>(overlay));
    PrintJson(summary);
    return 0;
}

CliRegistrar g_render("render",
                      "render --in FILE --out PNG [--zoom 0|1|2] [--center ROW,COL] [--size WxH|map] [--underground] "
                      "[--overlay N] [--rotation 0-3]",
                      CliSyntax{{{"--in", "--out", "--zoom", "--center", "--size", "--overlay", "--rotation", "--seed"},
                                 {"--underground"}}},
                      RunRender);

} // namespace
