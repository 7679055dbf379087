// libFuzzer target over the city and scenario file readers: any bytes, as a
// file on disk, go through the city loader, the scenario loader and the
// scenario chunk search. A file that loads is then played for a month, as the
// game's idle loop steps it, and its view is drawn: a value that passes the
// loader but that a pass or the renderer cannot work with is found too. None
// may crash, hang or touch memory outside the world.

#include "files/chunks.h"
#include "files/city_file.h"
#include "files/scenario_file.h"
#include "graphics/offscreen_bitmap.h"
#include "graphics/palette.h"
#include "graphics/sprites.h"
#include "graphics/view_redraw.h"
#include "platform/core/crt_random.h"
#include "platform/core/strings.h"
#include "simulation/city_state.h"
#include "simulation/engine.h"
#include "simulation/game_loop.h"
#include "simulation/random.h"
#include "simulation/reset.h"
#include "simulation/world.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

// One month: every pass of the daily step runs once.
constexpr int PLAYED_DAYS = DAYS_PER_MONTH;
// The handheld's view.
constexpr int VIEW_WIDTH = 240;
constexpr int VIEW_HEIGHT = 320;

std::string g_path;
std::unique_ptr<CEngine> g_engine; // made before any load, as the document makes it
bool g_artLoaded = false;
bool g_worldChanged = true; // a city was loaded (and played) since the last reset

void WriteInput(const uint8_t* data, size_t size)
{
    FILE* f = std::fopen(g_path.c_str(), "wb");
    if (!f)
        return;
    if (size)
        std::fwrite(data, 1, size, f);
    std::fclose(f);
}

void LoadArt()
{
    PALETTEENTRY colors[256];
    if (!LoadGamePaletteColors(colors))
        return;
    InitPaletteTables(colors);
    static CPalette palette;
    palette.CreatePalette(colors, 256);
    g_gamePalette = &palette;
    SetUpDisplay();
    if (!AllocSpriteTable())
        return;
    for (int n = 0; n < SPRITE_ARCHIVES; ++n)
        if (!LoadSpriteArchive(n))
            return;
    g_artLoaded = true;
}

// The days as the game loop runs them at the top speed: a frame tick and a
// step on every pass (the engine's day in city mode with a requested
// disaster, the disaster driver's step in disaster mode), the moving things
// at their pace.
void PlayDays(int days)
{
    GameLoopPass pass;
    pass.speed = SPEED_COMET;
    pass.frameTicked = true;
    pass.stepDue = true;
    for (int d = 0; d < days; ++d) {
        pass.now += FRAME_TICK_MS;
        StepGameLoop(g_engine.get(), pass);
    }
}

// The view at the saved zoom, centred on the saved centre tile.
void DrawView()
{
    if (!g_artLoaded)
        return;
    CViewState view;
    view.m_zoom = static_cast<int16_t>(std::clamp<int>(g_loadedViewZoom, 0, 2));
    int row = std::clamp<int>(g_loadedViewRow, 0, MAP_SIZE - 1);
    int col = std::clamp<int>(g_loadedViewCol, 0, MAP_SIZE - 1);
    const int zoom = view.m_zoom;
    const int a = LandAltitude(g_altitudeLayer[row][col]);
    g_viewOriginX = static_cast<int16_t>(VIEW_WIDTH / 2 - (row - col) * (4 << zoom));
    g_viewOriginY = static_cast<int16_t>(VIEW_HEIGHT / 2 - (row + col) * (2 << zoom) + a * (3 << zoom));
    g_viewHalfWidth = VIEW_WIDTH / 2;
    g_viewHalfHeight = VIEW_HEIGHT / 2;
    view.m_clientRect = RECT{0, 0, VIEW_WIDTH, VIEW_HEIGHT};
    view.m_newBufferWidth = VIEW_WIDTH;
    view.m_newBufferHeight = VIEW_HEIGHT;
    if (!CreateViewBuffer(view))
        return;
    SetRenderView(&view);
    RedrawCityView(view);
    SetRenderView(nullptr);
}

// Each input starts from the same new city and the same random draws, so a
// finding replays on its own.
void StartFresh()
{
    g_keepEditedMap = 0;
    ResetWorld();
    g_gameMode = GAME_MODE_CITY;
    CrtSrand(1);
    SetRandomSeed(1);
    SetLcgSeed(1);
}

void PlayAndDraw()
{
    PlayDays(PLAYED_DAYS);
    DrawView();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    AllocateWorld();
    g_engine = std::make_unique<CEngine>();
    LoadArt();
    const char* folder = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
    g_path = std::string(folder) + "/tarvale-fuzz-" + std::to_string(getpid()) + ".trv";
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WriteInput(data, size);
    std::u16string path = Utf8ToUtf16(g_path);
    // The scenario loader reads the file as a city first: a city file without
    // goals loads whole (the scenario flag tells) and is refused only for
    // them.
    StartFresh();
    bool goals = LoadScenarioFile(path);
    if (goals || g_scenario.active) {
        g_worldChanged = true;
        PlayAndDraw();
    }
    CFile file;
    CFileException error;
    if (file.OpenRead(g_path, error)) {
        uint8_t buffer[SCENARIO_PICTURE_BYTES + 1];
        ReadScenarioChunk(file, "TEXT", SCENARIO_ID_BRIEFING, buffer);
        ReadScenarioChunk(file, "PICT", SCENARIO_ID_PICTURE, buffer);
    }
    // The decoder on its own, into a small target.
    uint8_t target[64];
    DecodeRunLength(data, size, target, sizeof target);
    return 0;
}
