#include "tools/cli/cli.h"

#include "platform/core/crt_random.h"
#include "platform/core/strings.h"
#include "platform/core/tick.h"
#include "simulation/city_state.h"
#include "simulation/engine.h"
#include "simulation/new_city.h"
#include "simulation/random.h"
#include "simulation/reset.h"
#include "simulation/world.h"

#include <cstdio>
#include <cstdlib>
#include <map>

namespace {

struct Registered {
    std::string usage;
    CliCommand command;
};

std::map<std::string, Registered>& Commands()
{
    static std::map<std::string, Registered> commands;
    return commands;
}

std::vector<std::function<void(Json&)>>& SummaryExtensions()
{
    static std::vector<std::function<void(Json&)>> extensions;
    return extensions;
}

std::vector<std::function<void(const CliArgs&)>>& NewCitySteps()
{
    static std::vector<std::function<void(const CliArgs&)>> steps;
    return steps;
}

int Usage()
{
    std::fprintf(stderr, "usage: tarvale-cli COMMAND [options]\ncommands:\n");
    for (const auto& [name, reg] : Commands())
        std::fprintf(stderr, "  %s\n", reg.usage.c_str());
    return 1;
}

} // namespace

bool CliArgs::Has(const std::string& flag) const
{
    for (const std::string& a : m_args)
        if (a == flag)
            return true;
    return false;
}

std::optional<std::string> CliArgs::Get(const std::string& option) const
{
    for (size_t i = 0; i + 1 < m_args.size(); ++i)
        if (m_args[i] == option)
            return m_args[i + 1];
    if (!m_args.empty() && m_args.back() == option)
        throw CliError{"option " + option + " needs a value"};
    return std::nullopt;
}

std::optional<long> CliArgs::GetInt(const std::string& option) const
{
    std::optional<std::string> text = Get(option);
    if (!text)
        return std::nullopt;
    char* end = nullptr;
    long v = std::strtol(text->c_str(), &end, 10);
    if (text->empty() || *end != '\0')
        throw CliError{"option " + option + " needs a whole number, not '" + *text + "'"};
    return v;
}

CliRegistrar::CliRegistrar(const char* name, const char* usage, CliCommand command)
{
    Commands()[name] = Registered{usage, std::move(command)};
}

void CCliHost::ShowMessage(int stringId)
{
    messageIds.push_back(stringId);
    messageTexts.push_back(LoadStringUtf8(stringId));
}

int CCliHost::MessageBoxText(const std::u16string& text, int buttons)
{
    messageTexts.push_back(Utf16ToUtf8(text));
    if (buttons == QUESTION_OK)
        return ANSWER_OK;
    return answer;
}

int CCliHost::AskQuestion(int stringId, int buttons)
{
    messageIds.push_back(stringId);
    messageTexts.push_back(LoadStringUtf8(stringId));
    if (buttons == QUESTION_OK)
        return ANSWER_OK;
    return answer;
}

void CCliHost::ShowPictureMessage(int pictureId, int stringId)
{
    pictureIds.push_back(pictureId);
    messageIds.push_back(stringId);
    messageTexts.push_back(LoadStringUtf8(stringId));
}

void CCliHost::PlaySoundEffect(int soundId)
{
    sounds.push_back(soundId);
}

int CCliHost::RunBridgeChooser(int length, int allowedMask)
{
    bridgeOffers.emplace_back(length, allowedMask);
    if (bridgeChoice >= -1)
        return bridgeChoice;
    for (int type = 0; type < 8; ++type)
        if (allowedMask & (1 << type))
            return type;
    return -1;
}

CCliHost& CliHost()
{
    static CCliHost host;
    return host;
}

void PrepareWorld(const CliArgs& args)
{
    if (!WorldAllocated() && !AllocateWorld())
        throw CliError{LoadStringUtf8(61)};
    std::optional<long> seed = args.GetInt("--seed");
    uint32_t s = seed ? static_cast<uint32_t>(*seed) : GetTickCount();
    // The shift register must never start at 0.
    SetRandomSeed((s & 0xFFFF) | 1);
    SetLcgSeed(static_cast<int32_t>(s | 1));
    CrtSrand(s);
}

std::vector<std::function<bool(const CliArgs&, CEngine&)>>& RunDaySteps()
{
    static std::vector<std::function<bool(const CliArgs&, CEngine&)>> steps;
    return steps;
}

void AddRunDayStep(std::function<bool(const CliArgs&, CEngine&)> step)
{
    RunDaySteps().push_back(std::move(step));
}

void RunDay(const CliArgs& args, CEngine& engine)
{
    for (const auto& step : RunDaySteps())
        if (step(args, engine))
            return;
    engine.Step();
}

void AddNewCityStep(std::function<void(const CliArgs&)> step)
{
    NewCitySteps().push_back(std::move(step));
}

void NewCityFromArgs(const CliArgs& args)
{
    std::string name = args.Get("--name").value_or("Tarvale");
    long difficulty = args.GetInt("--difficulty").value_or(1);
    if (difficulty < 1 || difficulty > 3)
        throw CliError{"--difficulty must be 1, 2 or 3"};
    long year = args.GetInt("--year").value_or(1900);
    if (year != 1900 && year != 1950 && year != 2000 && year != 2050)
        throw CliError{"--year must be 1900, 1950, 2000 or 2050"};

    g_keepEditedMap = 0;
    ResetWorld();
    for (const auto& step : NewCitySteps())
        step(args);
    ApplyNewCitySettings(Utf8ToUtf16(name), static_cast<int>((year - 1900) / 50), static_cast<int>(difficulty - 1));
    g_gameMode = GAME_MODE_CITY;
}

void AddSummaryExtension(std::function<void(Json&)> extension)
{
    SummaryExtensions().push_back(std::move(extension));
}

Json CitySummary()
{
    Json s = Json::Object();
    s.Set("name", Utf16ToUtf8(g_cityName));
    s.Set("ticks", g_tickCount);
    s.Set("year", g_startYear + g_year);
    s.Set("month", g_month);
    s.Set("funds", g_cityFunds);
    s.Set("population", g_population);
    Json demand = Json::Array();
    for (int i = 0; i < 3; ++i)
        demand.Push(g_demand[i]);
    s.Set("demand", demand);
    s.Set("powerPercent", g_powerPercent);
    s.Set("waterPercent", g_waterPercent);
    s.Set("cityValue", g_cityValue);
    Json counts = Json::Object();
    for (int id = 0; id < 256; ++id)
        if (g_buildingCounts[id] != 0)
            counts.Set(std::to_string(id), g_buildingCounts[id]);
    s.Set("buildingCounts", counts);
    s.Set("gameMode", g_gameMode);
    for (const auto& extension : SummaryExtensions())
        extension(s);
    return s;
}

void PrintJson(const Json& value)
{
    std::printf("%s\n", value.Dump().c_str());
}

int main(int argc, char** argv)
{
    if (argc < 2)
        return Usage();
    auto it = Commands().find(argv[1]);
    if (it == Commands().end())
        return Usage();
    SetHost(&CliHost());
    try {
        CliArgs args(std::vector<std::string>(argv + 2, argv + argc));
        return it->second.command(args);
    } catch (const CliError& e) {
        std::fprintf(stderr, "%s\n", e.message.c_str());
        return 1;
    }
}
