// City files in the command-line driver: `run --in FILE` starts from a saved
// city or scenario, `--out FILE` on `new` and `run` saves the world after
// the command, and `info FILE` prints a file's summary with its version,
// scenario goals and chunks. A bad file prints the game's own message on
// stderr and exits 1.
#include "tools/cli/cli.h"

#include "files/city_file.h"
#include "files/city_file_info.h"
#include "files/game_paths.h"
#include "files/scenario_file.h"
#include "platform/core/strings.h"
#include "simulation/city_state.h"
#include "simulation/engine.h"
#include "simulation/reset.h"
#include "simulation/world.h"

#include <cctype>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

// The game's messages shown since the mark, one line each.
std::string MessagesSince(size_t mark)
{
    std::string text;
    const std::vector<std::string>& shown = CliHost().messageTexts;
    for (size_t i = mark; i < shown.size(); ++i) {
        if (!text.empty())
            text += '\n';
        for (char c : shown[i])
            if (c != '\r')
                text += c;
    }
    return text;
}

[[noreturn]] void FileFailed(size_t mark, const std::string& what)
{
    std::string text = MessagesSince(mark);
    throw CliError{text.empty() ? what : text};
}

// A scenario is a file named *.scn, as the Load Scenario dialog lists them;
// it is loaded with its goals, and one without them is refused.
bool IsScenario(const std::string& path)
{
    const std::string suffix = ".scn";
    if (path.size() < suffix.size())
        return false;
    for (size_t i = 0; i < suffix.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(path[path.size() - suffix.size() + i])) != suffix[i])
            return false;
    return true;
}

// Loads a city or a scenario file into the world as the game's Load City
// and Load Scenario do: into a reset world.
void LoadFile(const std::string& path)
{
    size_t mark = CliHost().messageTexts.size();
    std::u16string wide = Utf8ToUtf16(path);
    ResetWorld();
    bool ok = IsScenario(path) ? LoadScenarioFile(wide) : LoadCityFile(wide);
    if (!ok)
        FileFailed(mark, "could not load " + path);
    ComputeCalendar();
}

Json GoalsJson()
{
    const ScenarioGoals& g = g_scenario.goals;
    Json goals = Json::Object();
    goals.Set("disasterKind", g.disasterKind);
    goals.Set("disasterRow", g.disasterRow);
    goals.Set("disasterCol", g.disasterCol);
    goals.Set("monthsLeft", g.monthsLeft);
    goals.Set("population", g.populationGoal);
    goals.Set("residential", g.residentialGoal);
    goals.Set("commercial", g.commercialGoal);
    goals.Set("industrial", g.industrialGoal);
    goals.Set("funds", g.fundsGoal);
    goals.Set("landValue", g.landValueGoal);
    goals.Set("lifeExpectancy", g.lifeExpectancyGoal);
    goals.Set("education", g.educationGoal);
    goals.Set("pollutionLimit", g.pollutionLimit);
    goals.Set("crimeLimit", g.crimeLimit);
    goals.Set("trafficLimit", g.trafficLimit);
    goals.Set("buildingGoalId1", g.buildingGoalId1);
    goals.Set("buildingGoalCount1", g.buildingGoalCount1);
    goals.Set("buildingGoalId2", g.buildingGoalId2);
    goals.Set("buildingGoalCount2", g.buildingGoalCount2);
    return goals;
}

int RunInfo(CliArgs& args)
{
    if (args.Plain().empty())
        throw CliError{"info needs a FILE"};
    const std::string path = args.Plain().front();
    PrepareWorld(args);
    LoadFile(path);
    CityFileInfo info;
    ReadCityFileInfo(MapGamePath(Utf8ToUtf16(path)), info);
    Json summary = CitySummary();
    summary.Set("fileVersion", info.fileVersion);
    summary.Set("scenario", IsScenario(path) ? GoalsJson() : Json());
    Json chunks = Json::Array();
    for (const ChunkInfo& c : info.chunks) {
        Json chunk = Json::Object();
        chunk.Set("id", c.id);
        chunk.Set("size", c.decodedSize);
        chunks.Push(chunk);
    }
    summary.Set("chunks", chunks);
    PrintJson(summary);
    return 0;
}

CliRegistrar g_info("info", "info FILE [--seed N]", CliSyntax{{{"--seed"}, {}}, 1}, RunInfo);

} // namespace

bool StartCityFromFile(const CliArgs& args)
{
    std::optional<std::string> in = args.Get("--in");
    if (!in)
        return false;
    LoadFile(*in);
    return true;
}

void SaveCityIfAsked(const CliArgs& args)
{
    std::optional<std::string> out = args.Get("--out");
    if (!out)
        return;
    size_t mark = CliHost().messageTexts.size();
    std::u16string path = Utf8ToUtf16(*out);
    if (!SaveCityFile(path))
        FileFailed(mark, "could not save " + *out);
}

void CheckOutName(const CliArgs& args)
{
    std::optional<std::string> out = args.Get("--out");
    if (!out)
        return;
    const size_t slash = out->find_last_of("/\\");
    std::string name = slash == std::string::npos ? *out : out->substr(slash + 1);
    std::u16string withExtension = Utf8ToUtf16(name);
    ForceCityExtension(withExtension, u"trv");
    std::error_code error;
    if (name.empty() || name == "." || name == ".." || withExtension.size() <= 4 ||
        std::filesystem::is_directory(*out, error))
        throw CliError{"--out needs a file name, not '" + *out + "'"};
}
