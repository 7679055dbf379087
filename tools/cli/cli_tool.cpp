// `tool`: applies one tool to a city as a tap, or as a stroke from one tile
// to another, through the scripted view of the command-line host, and prints
// what it did. With --in and --out a city can be built one command at a time.
#include "tools/cli/cli.h"

#include "simulation/bulldozer.h"
#include "simulation/city_state.h"
#include "simulation/dispatch.h"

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
    char* end = nullptr;
    long v = std::strtol(text.c_str(), &end, 10);
    if (text.empty() || *end != '\0' || v < 0 || v >= TOOL_GROUPS)
        throw CliError{"--group must be 0-17 or a group name (bulldoze, stream, redalert, power, water, buildings, "
                       "roads, rr, port, res, comm, ind, edu, em, rec, sign, query, center), not '" + text + "'"};
    return static_cast<int>(v);
}

std::pair<int, int> ParseTile(const std::string& option, const std::string& text)
{
    size_t comma = text.find(',');
    char* end = nullptr;
    if (comma == std::string::npos)
        throw CliError{option + " needs ROW,COL, not '" + text + "'"};
    std::string rowText = text.substr(0, comma), colText = text.substr(comma + 1);
    long row = std::strtol(rowText.c_str(), &end, 10);
    bool rowOk = !rowText.empty() && *end == '\0';
    long col = std::strtol(colText.c_str(), &end, 10);
    bool colOk = !colText.empty() && *end == '\0';
    // Tiles off the map are allowed (the tool then does nothing), but the
    // view point must stay a sensible number.
    if (!rowOk || !colOk || row < -1000 || row > 1000 || col < -1000 || col > 1000)
        throw CliError{option + " needs ROW,COL as whole numbers, not '" + text + "'"};
    return {static_cast<int>(row), static_cast<int>(col)};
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
    std::optional<long> item = args.GetInt("--item");
    std::optional<std::string> at = args.Get("--at");
    std::optional<std::string> to = args.Get("--to");
    std::string answer = args.Get("--answer").value_or("yes");
    std::optional<long> terrainTool = args.GetInt("--terrain-tool");
    std::optional<long> choose = args.GetInt("--choose");
    if (terrainTool && (*terrainTool < 0 || *terrainTool > 9))
        throw CliError{"--terrain-tool must be 0-9"};
    if (choose && (*choose < -1 || *choose > 6))
        throw CliError{"--choose must be a bridge type 0-6, or -1 to cancel"};
    if (terrainTool && !groupText && !item) {
        // The terrain editor's tools need no group.
        groupText = "bulldoze";
        item = 0;
    }
    if (!groupText || !item || !at)
        throw CliError{"tool needs --group G --item I --at ROW,COL (or --terrain-tool T --at ROW,COL)"};
    int group = ParseGroup(*groupText);
    if (*item < 0 || *item >= TOOL_ITEMS)
        throw CliError{"--item must be 0-11"};
    if (answer != "yes" && answer != "no")
        throw CliError{"--answer must be yes or no"};
    std::vector<std::pair<int, int>> tiles{ParseTile("--at", *at)};
    if (to)
        tiles.push_back(ParseTile("--to", *to));
    int flags = (args.Has("--shift") ? KEYFLAG_SHIFT : 0) | (args.Has("--ctrl") ? KEYFLAG_CONTROL : 0) |
                (args.Has("--alt") ? KEYFLAG_ALT : 0);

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
        PrepareEmergencyUnits();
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
                    RunTool);

} // namespace
