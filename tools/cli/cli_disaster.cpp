// A disaster for `run`: --disaster KIND (1-18 or its name) [--at ROW,COL]
// requests it before the first day, as the Disasters menu does; the days
// then step as the game steps them. The summary carries a "disaster" object:
// whether it started, the game modes the run went through, whether it is
// still going on, and the story kind posted when it ended.
#include "tools/cli/cli.h"

#include "simulation/city_state.h"
#include "simulation/disasters.h"
#include "simulation/world.h"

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
    int16_t startMode = GAME_MODE_CITY;
    size_t firstChange = 0; // the host's mode changes from the request on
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
    std::optional<std::pair<long, long>> tile = ParseWholePair(text, ',', 0, MAP_SIZE - 1);
    if (!tile)
        throw CliError{"--at must be ROW,COL with both 0-127"};
    row = static_cast<int>(tile->first);
    col = static_cast<int>(tile->second);
}

void CheckDisasterArgs(const CliArgs& args)
{
    std::optional<std::string> kind = args.Get("--disaster");
    std::optional<std::string> at = args.Get("--at");
    if (!kind) {
        if (at)
            throw CliError{"--at needs --disaster"};
        return;
    }
    int row = 0, col = 0;
    if (at)
        ParseAt(*at, row, col);
    ParseKind(*kind);
}

void RequestDisaster(const CliArgs& args)
{
    std::optional<std::string> kind = args.Get("--disaster");
    if (!kind)
        return;
    int row = MAP_SIZE / 2, col = MAP_SIZE / 2;
    if (std::optional<std::string> at = args.Get("--at"))
        ParseAt(*at, row, col);
    g_run.kind = ParseKind(*kind);
    g_run.requested = true;
    g_run.startMode = g_gameMode;
    g_run.firstChange = CliHost().modeChanges.size();
    g_pendingDisaster = static_cast<int16_t>(g_run.kind);
    g_disasterPos = {row, col};
}

void AddDisasterSummary(Json& summary)
{
    if (!g_run.requested)
        return;
    // The game modes from the request on, each change as the host saw it: a
    // disaster that starts and ends within one day still shows.
    const std::vector<CCliHost::ModeChange>& changes = CliHost().modeChanges;
    Json modes = Json::Array();
    modes.Push(Json(g_run.startMode));
    bool started = false;
    int storyKind = -1;
    int16_t last = g_run.startMode;
    for (size_t i = g_run.firstChange; i < changes.size(); ++i) {
        const CCliHost::ModeChange& change = changes[i];
        if (change.mode == last)
            continue;
        if (change.mode == GAME_MODE_DISASTER && change.disasterKind == g_run.kind)
            started = true;
        if (last == GAME_MODE_DISASTER && change.mode == GAME_MODE_CITY && started && storyKind < 0)
            storyKind = g_disasterStoryKind[g_run.kind];
        modes.Push(Json(change.mode));
        last = change.mode;
    }
    Json d = Json::Object();
    d.Set("kind", g_run.kind);
    d.Set("started", started);
    d.Set("gameModes", modes);
    d.Set("active", g_disasterActive != 0);
    if (storyKind >= 0)
        d.Set("storyKind", storyKind);
    summary.Set("disaster", d);
}

struct Registration {
    Registration()
    {
        AddRunExtension({{{"--disaster", "--at"}, {}}, CheckDisasterArgs, RequestDisaster, nullptr});
        AddSummaryExtension(AddDisasterSummary);
    }
};
Registration g_registration;

} // namespace
