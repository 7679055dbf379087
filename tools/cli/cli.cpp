/*
 * Runs one command of the command line program: main looks up the first argument in a registry,
 * checks the rest against the options that command accepts, and calls it. Commands, summary
 * additions, run extensions and new city steps sit in lists filled through CliRegistrar and the
 * Add functions. The host takes the place of the game's windows: it records messages, sounds and
 * mode changes and answers questions from preset values. PrepareWorld sets the seed that
 * NewCityFromArgs later uses, so it has to run first. Bad input travels as CliError and ends as
 * text on stderr with exit code 1.
 */
#include "tools/cli/cli.h"

#include "audio/sound_manager.h"
#include "graphics/screen_tile.h"
#include "graphics/view_redraw.h"
#include "platform/core/strings.h"
#include "platform/core/tick.h"
#include "simulation/city_state.h"
#include "simulation/dispatch.h"
#include "simulation/news.h"
#include "simulation/passes.h"
#include "simulation/new_city.h"
#include "simulation/random.h"
#include "simulation/reset.h"
#include "simulation/tool_availability.h"
#include "simulation/world.h"
#include "windows/news_data.h"

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>

namespace {

struct Registered {
    std::string usage;
    CliSyntax syntax;
    CliCommand command;
};

// The map is made on first use, so a CliRegistrar that is a global object in another source file
// can register before this file's own globals are set up. The other lists here work the same way.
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

// PrepareWorld replaces this; until then new cities take their newspaper seed from 1.
uint32_t g_runSeed = 1;

// The options of every new city; the steps add theirs.
const CliOptionNames kNewCityOptions = {{"--seed", "--name", "--difficulty", "--year"}, {}};

// The check functions of all steps run before the world is touched; the step functions run on the
// freshly reset world, in the order they were added.
struct NewCityStep {
    CliOptionNames options;
    std::function<void(const CliArgs&)> check;
    std::function<void(const CliArgs&)> step;
};

std::vector<NewCityStep>& NewCitySteps()
{
    static std::vector<NewCityStep> steps;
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
    // Writing i + 1 < size keeps an empty list from wrapping below zero. Whatever follows the
    // option is its value, even with a leading minus, so "-5" can be passed.
    for (size_t i = 0; i + 1 < m_args.size(); ++i)
        if (m_args[i] == option)
            return m_args[i + 1];
    if (!m_args.empty() && m_args.back() == option)
        throw CliError{"option " + option + " needs a value"};
    return std::nullopt;
}

namespace {

// An optional sign, then digits and nothing else.
bool LooksWhole(const std::string& text)
{
    size_t i = !text.empty() && (text[0] == '-' || text[0] == '+') ? 1 : 0;
    if (i >= text.size())
        return false;
    // isdigit is undefined for negative char values, hence the cast to unsigned char.
    for (; i < text.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return false;
    return true;
}

} // namespace

std::optional<long> ParseWhole(const std::string& text, long low, long high)
{
    // strtoll alone would accept leading blanks and stop quietly at the x of "5x", so the form is
    // checked first.
    if (!LooksWhole(text))
        return std::nullopt;
    // strtoll sets errno on overflow but never clears it, so an old ERANGE would reject a good
    // number.
    errno = 0;
    const long long v = std::strtoll(text.c_str(), nullptr, 10);
    if (errno == ERANGE || v < low || v > high)
        return std::nullopt;
    return static_cast<long>(v);
}

// Splits at the first separator only: "10,20,30" leaves "20,30" as the second part, which is no
// whole number, so the pair is refused. Both numbers must lie within the same limits.
std::optional<std::pair<long, long>> ParseWholePair(const std::string& text, char separator, long low, long high)
{
    const size_t at = text.find(separator);
    if (at == std::string::npos)
        return std::nullopt;
    std::optional<long> first = ParseWhole(text.substr(0, at), low, high);
    std::optional<long> second = ParseWhole(text.substr(at + 1), low, high);
    if (!first || !second)
        return std::nullopt;
    return std::make_pair(*first, *second);
}

std::optional<long> CliArgs::GetInt(const std::string& option, long low, long high) const
{
    std::optional<std::string> text = Get(option);
    if (!text)
        return std::nullopt;
    // ParseWhole gives the same empty result for bad text and for a number out of range; testing
    // the form here first lets the two get different messages. An empty result from GetInt itself
    // means only that the option is absent.
    if (!LooksWhole(*text))
        throw CliError{option + " needs a whole number, not '" + *text + "'"};
    std::optional<long> v = ParseWhole(*text, low, high);
    if (!v)
        throw CliError{option + " must be " + std::to_string(low) + (high == low + 1 ? " or " : " to ") +
                       std::to_string(high) + ", not " + *text};
    return v;
}

namespace {

bool Names(const std::vector<std::string>& names, const std::string& arg)
{
    for (const std::string& name : names)
        if (name == arg)
            return true;
    return false;
}

// "--days", "-x": an option; "-5", "-" and anything else: a plain argument.
bool LooksLikeOption(const std::string& arg)
{
    return arg.size() > 1 && arg[0] == '-' && !LooksWhole(arg);
}

} // namespace

// Fills m_plain with the arguments that are neither options nor their values, and throws at the
// first one the command does not accept.
void CliArgs::Check(const std::string& command, const CliOptionNames& names, int plainArguments)
{
    m_plain.clear();
    std::vector<std::string> seen;
    for (size_t i = 0; i < m_args.size(); ++i) {
        const std::string& arg = m_args[i];
        if (!LooksLikeOption(arg)) {
            if (static_cast<int>(m_plain.size()) < plainArguments) {
                m_plain.push_back(arg);
                continue;
            }
            if (plainArguments == 0)
                throw CliError{command + " takes no argument '" + arg + "'"};
            const std::string files =
                plainArguments == 1 ? "one file name" : std::to_string(plainArguments) + " file names";
            throw CliError{command + " takes " + files + ", not also '" + arg + "'"};
        }
        const bool value = Names(names.values, arg);
        if (!value && !Names(names.flags, arg))
            throw CliError{command + " has no option " + arg};
        // Get returns the first match, so a second value for the same option would be ignored
        // without notice; it is refused instead.
        if (Names(seen, arg))
            throw CliError{"option " + arg + " is given twice"};
        seen.push_back(arg);
        // The increment steps over the value, so it is not taken for a plain argument or an
        // option. For a flag the test stops before it.
        if (value && ++i == m_args.size())
            throw CliError{"option " + arg + " needs a value"};
    }
}

CliRegistrar::CliRegistrar(const char* name, const char* usage, CliSyntax syntax, CliCommand command)
{
    // Registering a name a second time replaces the earlier command.
    Commands()[name] = Registered{usage, std::move(syntax), std::move(command)};
}

void CCliHost::ShowMessage(int stringId)
{
    messageIds.push_back(stringId);
    messageTexts.push_back(LoadStringUtf8(stringId));
}

int CCliHost::MessageBoxText(const std::u16string& text, int buttons)
{
    // A text box has no string number, so messageIds gets no entry here and the two lists need not
    // match index by index.
    messageTexts.push_back(Utf16ToUtf8(text));
    // A box with only an OK button has one possible answer, so the preset one is not used.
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
    // A preset choice of -1 or more is returned as it is, without a look at allowedMask. A lower
    // value means that the first allowed type is taken: a mask of 6 gives type 1, a mask of 0
    // gives -1.
    if (bridgeChoice >= -1)
        return bridgeChoice;
    for (int type = 0; type < 8; ++type)
        if (allowedMask & (1 << type))
            return type;
    return -1;
}

void CCliHost::SetGameMode(int16_t mode)
{
    // What is called before the assignment to g_gameMode still sees the old mode. The city music
    // is chosen after the change, the disaster and terrain music before it.
    if (mode == GAME_MODE_CITY) {
        PickMonthlyEvents();
        g_gameMode = mode;
        PlayMusicIfIdle(true);
    } else if (mode == GAME_MODE_DISASTER) {
        PrepareEmergencyUnits();
        PlayMusic(MUSIC_DISASTER);
        g_gameMode = mode;
    } else if (mode == GAME_MODE_TERRAIN) {
        PlayMusicIfIdle(false);
        g_cityFunds = 0;
        g_cityName.clear();
        g_gameMode = mode;
    } else {
        g_gameMode = mode;
    }
    // Every call is logged, even when the mode stays the same, with the disaster kind of that
    // moment.
    modeChanges.push_back({mode, g_disasterKind});
}

void CCliHost::PlayMusic(int trackId)
{
    // No sound is played; only the start time and the limit in seconds are kept, so that
    // PlayMusicIfIdle can tell when the track would have ended.
    m_musicPlaying = true;
    m_musicStart = GetTickCount();
    m_musicLimit = MusicTimeLimit(trackId);
}

void CCliHost::PlayMusicIfIdle(bool rotate)
{
    // With music switched off a started track counts as playing for good, so no new one is picked.
    // The unsigned subtraction stays right when the tick counter wraps to 0.
    const bool playing =
        m_musicPlaying && (!MusicOn() || GetTickCount() - m_musicStart <= static_cast<uint32_t>(m_musicLimit) * 1000u);
    if (!playing)
        PlayMusic(IdleMusicTrack(rotate));
}

void CCliHost::PlayNextMusicTrack()
{
    PlayMusic(IdleMusicTrack(true));
}

// The game's view puts a centred tile's point at the view's centre; the
// point is kept relative to the centre, and the tile under it is picked as
// the game's view picks it when a city is saved.
void CCliHost::CenterViewOnAtZoom(int16_t row, int16_t col, int zoom)
{
    // Marking the view as set before the call keeps CenterViewOnTile from replacing this zoom with
    // the base class's one.
    m_viewSet = true;
    m_viewZoom = zoom;
    CenterViewOnTile(row, col);
}

void CCliHost::CenterViewOnTile(int row, int col)
{
    if (!m_viewSet) {
        m_viewSet = true;
        m_viewZoom = CScriptedViewHost::ViewZoom();
    }
    const int16_t originX = g_viewOriginX, originY = g_viewOriginY;
    // With the origin at zero the result is the tile's own offset, and its negative is the origin
    // that brings the tile to (0, 0). The shared origin is put back afterwards, so other users of
    // it notice nothing.
    g_viewOriginX = g_viewOriginY = 0;
    int16_t x = 0, y = 0;
    TileToScreenAt(m_viewZoom, false, row, col, x, y);
    m_viewOriginX = static_cast<int16_t>(-x);
    m_viewOriginY = static_cast<int16_t>(-y);
    g_viewOriginX = originX, g_viewOriginY = originY;
}

int CCliHost::ViewCentreTile()
{
    if (!m_viewSet)
        return CScriptedViewHost::ViewCentreTile();
    const int16_t originX = g_viewOriginX, originY = g_viewOriginY;
    g_viewOriginX = m_viewOriginX, g_viewOriginY = m_viewOriginY;
    // Asks for the tile at (0, 0), the view's centre, under the origin that CenterViewOnTile
    // stored.
    const int tile = ScreenToTileAt(m_viewZoom, false, 0, 0);
    g_viewOriginX = originX, g_viewOriginY = originY;
    return tile;
}

int CCliHost::ViewZoom()
{
    return m_viewSet ? m_viewZoom : CScriptedViewHost::ViewZoom();
}

CCliHost& CliHost()
{
    static CCliHost host;
    return host;
}

void PrepareWorld(const CliArgs& args)
{
    std::optional<long> seed = args.GetInt("--seed", 0, UINT32_MAX);
    if (!WorldAllocated() && !AllocateWorld())
        throw CliError{LoadStringUtf8(61)};
    // Without --seed the tick counter supplies one, so such runs differ from each other.
    g_runSeed = seed ? static_cast<uint32_t>(*seed) : GetTickCount();
    SeedAllGenerators(g_runSeed);
    // The newspaper's data gives the stories their priorities, as in the
    // game, which loads it at start-up.
    static bool newsLoaded = false;
    if (!newsLoaded)
        LoadNewspaperData();
    newsLoaded = true;
}

std::vector<RunExtension>& MutableRunExtensions()
{
    static std::vector<RunExtension> extensions;
    return extensions;
}

void AddRunExtension(RunExtension extension)
{
    MutableRunExtensions().push_back(std::move(extension));
}

const std::vector<RunExtension>& RunExtensions()
{
    return MutableRunExtensions();
}

void AddNewCityStep(CliOptionNames options, std::function<void(const CliArgs&)> check,
                    std::function<void(const CliArgs&)> step)
{
    NewCitySteps().push_back({std::move(options), std::move(check), std::move(step)});
}

void CheckNewCityArgs(const CliArgs& args)
{
    args.GetInt("--difficulty", 1, 3);
    std::optional<long> year = args.GetInt("--year", 1900, 2050);
    // The range check lets 1975 through, but 1975 % 50 is 25, so it stops here.
    if (year && *year % 50 != 0)
        throw CliError{"--year must be 1900, 1950, 2000 or 2050"};
    std::optional<std::string> name = args.Get("--name");
    if (name && name->empty())
        throw CliError{"--name needs a name"};
    for (const NewCityStep& step : NewCitySteps())
        step.check(args);
}

void NewCityFromArgs(const CliArgs& args)
{
    // All arguments are checked before anything changes, so a wrong option leaves the present
    // world as it was.
    CheckNewCityArgs(args);
    std::string name = args.Get("--name").value_or("Tarvale");
    long difficulty = args.GetInt("--difficulty", 1, 3).value_or(1);
    long year = args.GetInt("--year", 1900, 2050).value_or(1900);

    // The game's view starts a new city's newspapers when it is made, with a
    // story seed of its own; a run takes it from its seed.
    InitNewspapers(static_cast<uint16_t>(g_runSeed & 0xFFFF));
    g_keepEditedMap = 0;
    ResetWorld();
    for (const NewCityStep& step : NewCitySteps())
        step.step(args);
    // The settings follow the steps and count from zero: the year 2000 becomes (2000 - 1900) / 50
    // = 2, and difficulty 1 becomes 0.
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
    // The value is worked out now, because g_cityValue is read on the next line.
    ComputeCityValue();
    s.Set("cityValue", g_cityValue);
    Json counts = Json::Object();
    // Only building numbers with a count other than zero are listed, each under its number as
    // text.
    for (int id = 0; id < 256; ++id)
        if (g_buildingCounts[id] != 0)
            counts.Set(std::to_string(id), g_buildingCounts[id]);
    s.Set("buildingCounts", counts);
    s.Set("gameMode", g_gameMode);
    // Extensions run last, when the standard fields are already in the object.
    for (const auto& extension : SummaryExtensions())
        extension(s);
    return s;
}

void PrintJson(const Json& value)
{
    std::printf("%s\n", value.Dump().c_str());
}

namespace {

void AddNames(CliOptionNames& to, const CliOptionNames& from)
{
    to.values.insert(to.values.end(), from.values.begin(), from.values.end());
    to.flags.insert(to.flags.end(), from.flags.begin(), from.flags.end());
}

// Every option the command takes, with those of the new city's steps and of
// the run extensions where it takes them.
CliOptionNames AllOptions(const CliSyntax& syntax)
{
    // Works on a copy, so the registered syntax stays unchanged.
    CliOptionNames names = syntax.options;
    if (syntax.newCityOptions) {
        AddNames(names, kNewCityOptions);
        for (const NewCityStep& step : NewCitySteps())
            AddNames(names, step.options);
    }
    if (syntax.runOptions)
        for (const RunExtension& extension : RunExtensions())
            AddNames(names, extension.options);
    return names;
}

} // namespace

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
        const Registered& command = it->second;
        try {
            args.Check(it->first, AllOptions(command.syntax), command.syntax.plainArguments);
        } catch (const CliError& e) {
            // The command's usage line is added to errors of Check only. A CliError from the
            // command itself goes straight to the outer handler, without it.
            throw CliError{e.message + "\nusage: tarvale-cli " + command.usage};
        }
        return command.command(args);
    } catch (const CliError& e) {
        std::fprintf(stderr, "%s\n", e.message.c_str());
        return 1;
    }
}
