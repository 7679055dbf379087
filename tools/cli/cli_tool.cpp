// `tool`: applies one tool to a city as a tap, or as a stroke from one tile
// to another, through the scripted view of the command-line host, and prints
// what it did. With --in and --out a city can be built one command at a time.
#include "tools/cli/cli.h"

#include "simulation/bulldozer.h"
#include "simulation/city_state.h"
#include "simulation/dispatch.h"
#include "simulation/tools.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

namespace {

const char* const kGroupNames[TOOL_GROUPS] = {"bulldoze", "stream", "redalert", "power", "water", "buildings",
                                               "roads",    "rr",     "port",     "res",   "comm",  "ind",
                                               "edu",      "em",     "rec",      "sign",  "query", "center"};

int ParseGroup(const std::string& text)
{
    for (int g = 0; g < TOOL_GROUPS; ++g)
        if (text == kGroupNames[g])
            return g;
    std::optional<long> v = ParseWhole(text, 0, TOOL_GROUPS - 1);
    if (!v)
        throw CliError{"--group must be 0-17 or a group name (bulldoze, stream, redalert, power, water, buildings, "
                       "roads, rr, port, res, comm, ind, edu, em, rec, sign, query, center), not '" + text + "'"};
    return static_cast<int>(*v);
}

std::pair<int, int> ParseTile(const std::string& option, const std::string& text)
{
    // Tiles off the map are allowed (the tool then does nothing), but the
    // view point must stay a sensible number.
    std::optional<std::pair<long, long>> tile = ParseWholePair(text, ',', -1000, 1000);
    if (!tile)
        throw CliError{option + " needs ROW,COL as whole numbers from -1000 to 1000, not '" + text + "'"};
    return {static_cast<int>(tile->first), static_cast<int>(tile->second)};
}

// The tiles a stylus passes over on a straight stroke from one tile to
// another, both ends included: one tile per step along the longer side.
std::vector<std::pair<int, int>> StrokeTiles(std::pair<int, int> from, std::pair<int, int> to)
{
    const int rows = to.first - from.first, cols = to.second - from.second;
    const int steps = std::max(std::abs(rows), std::abs(cols));
    std::vector<std::pair<int, int>> tiles;
    for (int i = 0; i <= steps; ++i) {
        // Rounded to the nearest tile, halves away from the start.
        auto along = [&](int start, int length) {
            const int twice = 2 * length * i;
            const int n = steps == 0 ? 0 : (twice + (twice >= 0 ? steps : -steps)) / (2 * steps);
            return start + n;
        };
        tiles.emplace_back(along(from.first, rows), along(from.second, cols));
    }
    return tiles;
}

template <typename T>
Json Numbers(const std::vector<T>& values, size_t from)
{
    Json out = Json::Array();
    for (size_t i = from; i < values.size(); ++i)
        out.Push(static_cast<int>(values[i]));
    return out;
}

int RunTool(CliArgs& args)
{
    std::optional<std::string> groupText = args.Get("--group");
    std::optional<long> item = args.GetInt("--item", 0, TOOL_ITEMS - 1);
    std::optional<std::string> at = args.Get("--at");
    std::optional<std::string> to = args.Get("--to");
    std::string answer = args.Get("--answer").value_or("yes");
    std::optional<long> terrainTool = args.GetInt("--terrain-tool", 0, 9);
    std::optional<long> choose = args.GetInt("--choose", -1, 6);
    if (terrainTool && !groupText && !item) {
        // The terrain editor's tools need no group.
        groupText = "bulldoze";
        item = 0;
    }
    if (!groupText || !item || !at)
        throw CliError{"tool needs --group G --item I --at ROW,COL (or --terrain-tool T --at ROW,COL)"};
    int group = ParseGroup(*groupText);
    if (g_toolCosts[group][*item] < 0)
        throw CliError{"the " + std::string(kGroupNames[group]) + " group has no item " + std::to_string(*item)};
    if (answer != "yes" && answer != "no")
        throw CliError{"--answer must be yes or no"};
    std::vector<std::pair<int, int>> tiles{ParseTile("--at", *at)};
    if (to)
        tiles = StrokeTiles(tiles.front(), ParseTile("--to", *to));
    int flags = (args.Has("--shift") ? KEYFLAG_SHIFT : 0) | (args.Has("--ctrl") ? KEYFLAG_CONTROL : 0) |
                (args.Has("--alt") ? KEYFLAG_ALT : 0);
    CheckNewCityArgs(args);
    CheckOutName(args);

    PrepareWorld(args);
    if (!StartCityFromFile(args))
        NewCityFromArgs(args);
    CCliHost& host = CliHost();
    host.answer = answer == "yes" ? ANSWER_YES : ANSWER_NO;
    size_t messages = host.messageIds.size(), pictures = host.pictureIds.size(), sounds = host.sounds.size();
    int32_t fundsBefore = g_cityFunds;
    host.bridgeChoice = choose ? static_cast<int>(*choose) : -2;
    host.bridgeOffers.clear();
    host.underground = args.Has("--underground");
    if (terrainTool) {
        g_gameMode = GAME_MODE_TERRAIN;
        g_terrainEditTool = static_cast<int16_t>(*terrainTool);
    } else if (args.Has("--disaster")) {
        // Entering disaster mode counts and makes ready the emergency units.
        host.SetGameMode(GAME_MODE_DISASTER);
    }
    g_currentToolGroup = static_cast<int16_t>(group);
    g_toolItem[group] = static_cast<int16_t>(*item);

    std::vector<int> results = host.RunStroke(flags, tiles);

    SaveCityIfAsked(args);
    Json out = Json::Object();
    out.Set("result", results.empty() ? -1 : results.front());
    out.Set("results", Numbers(results, 0));
    out.Set("fundsBefore", fundsBefore);
    out.Set("fundsAfter", g_cityFunds);
    out.Set("messages", Numbers(host.messageIds, messages));
    out.Set("pictures", Numbers(host.pictureIds, pictures));
    out.Set("sounds", Numbers(host.sounds, sounds));
    Json offers = Json::Array();
    for (const auto& offer : host.bridgeOffers) {
        Json o = Json::Object();
        o.Set("length", offer.first);
        o.Set("allowed", offer.second);
        offers.Push(o);
    }
    out.Set("bridgeOffers", offers);
    out.Set("city", CitySummary());
    PrintJson(out);
    return 0;
}

CliRegistrar g_tool("tool",
                    "tool [--in FILE] --group G --item I --at ROW,COL [--to ROW,COL] [--shift] [--ctrl]"
                    " [--alt] [--answer yes|no] [--choose TYPE] [--underground] [--disaster] [--terrain-tool T]"
                    " [--out FILE] [options of new]",
                    CliSyntax{{{"--in", "--out", "--group", "--item", "--at", "--to", "--answer", "--choose",
                                "--terrain-tool"},
                               {"--shift", "--ctrl", "--alt", "--underground", "--disaster"}},
                              0, true},
                    RunTool);

} // namespace
