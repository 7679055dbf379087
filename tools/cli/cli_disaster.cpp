// A disaster for `run`: --disaster KIND (1-18 or its name) [--at ROW,COL]
// requests it before the first day; each day then steps as the application
// does: in disaster mode only the disaster, otherwise the engine and, when a
// disaster is pending, the disaster. The summary carries a "disaster"
// object with the game modes the run went through and the story kind posted
// at its end.
#include "tools/cli/cli.h"

#include "simulation/city_state.h"
#include "simulation/disasters.h"
#include "simulation/engine.h"
#include "simulation/things.h"
#include "simulation/world.h"

#include <cstdio>
#include <string>
#include <vector>

namespace {

const char* const kKindNames[DISASTER_KINDS] = {
    "",           "fire",       "flood",          "rioters",     "toxic-spill", "plane-crash",   "earthquake",
    "tornado",    "monster",    "meltdown",       "microwave",   "volcano",     "fire-storm",    "mass-riots",
    "major-flood", "toxic-area", "hurricane", "helicopter-crash", "air-crash",
};

struct DisasterRun {
    bool requested = false;
    int kind = 0;
    std::vector<int> modes;
    int storyKind = -1;
};
DisasterRun g_run;

int ParseKind(const std::string& text)
{
    for (int k = 1; k < DISASTER_KINDS; ++k)
        if (text == kKindNames[k] || text == std::to_string(k))
            return k;
    throw CliError{"--disaster must be 1-18 or a kind name (fire, flood, ... air-crash)"};
}

void ParseAt(const std::string& text, int& row, int& col)
{
    int n = 0;
    char extra = 0;
    if (std::sscanf(text.c_str(), "%d,%d%n%c", &row, &col, &n, &extra) < 2 || extra != 0 || row < 0 ||
        row >= MAP_SIZE || col < 0 || col >= MAP_SIZE)
        throw CliError{"--at must be ROW,COL with both 0-127"};
}

void NoteMode()
{
    if (g_run.modes.empty() || g_run.modes.back() != g_gameMode)
        g_run.modes.push_back(g_gameMode);
}

bool StepDay(const CliArgs& args, CEngine& engine)
{
    std::optional<std::string> kind = args.Get("--disaster");
    std::optional<std::string> at = args.Get("--at");
    if (!kind) {
        if (at)
            throw CliError{"--at needs --disaster"};
        return false;
    }
    if (!g_run.requested) {
        int row = MAP_SIZE / 2, col = MAP_SIZE / 2;
        if (at)
            ParseAt(*at, row, col);
        g_run.kind = ParseKind(*kind);
        g_run.requested = true;
        g_pendingDisaster = static_cast<int16_t>(g_run.kind);
        g_disasterPos = {row, col};
        NoteMode();
    }
    // The moving things move before each step, as in the application, so
    // that explosions end and the disaster can.
    UpdateThings();
    bool wasActive = g_gameMode == GAME_MODE_DISASTER;
    if (wasActive) {
        StepDisaster();
    } else {
        engine.Step();
        if (g_pendingDisaster != 0)
            StepDisaster();
    }
    bool entered = !g_run.modes.empty() && g_run.modes.back() == GAME_MODE_DISASTER;
    NoteMode();
    if ((wasActive || entered) && g_gameMode == GAME_MODE_CITY && g_disasterKind > 0 && g_disasterKind < DISASTER_KINDS)
        g_run.storyKind = g_disasterStoryKind[g_disasterKind];
    return true;
}

void AddDisasterSummary(Json& summary)
{
    if (!g_run.requested)
        return;
    Json d = Json::Object();
    d.Set("kind", g_run.kind);
    Json modes = Json::Array();
    for (int m : g_run.modes)
        modes.Push(Json(m));
    d.Set("gameModes", modes);
    d.Set("active", g_disasterActive != 0);
    if (g_run.storyKind >= 0)
        d.Set("storyKind", g_run.storyKind);
    summary.Set("disaster", d);
}

struct Registration {
    Registration()
    {
        AddRunDayStep(StepDay);
        AddSummaryExtension(AddDisasterSummary);
    }
};
Registration g_registration;

} // namespace
