#pragma once
// tarvale-cli: the game without a window. Each command is a function
// registered by name (CliRegistrar in its own source file); commands share the
// argument parser, the world set-up, the host and the JSON summary here.

#include "simulation/tools_script.h"
#include "tools/cli/json.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

// Command-line arguments after the command name.
class CliArgs {
public:
    explicit CliArgs(std::vector<std::string> args) : m_args(std::move(args)) {}
    // True when the flag (e.g. "--shift") is present.
    bool Has(const std::string& flag) const;
    // The value after an option (e.g. "--days 10"), if present.
    std::optional<std::string> Get(const std::string& option) const;
    // The value as an integer; throws CliError when it is not one.
    std::optional<long> GetInt(const std::string& option) const;
    // Arguments that are neither options nor option values, in order; the
    // options that take values are those asked for with Get so far, so call
    // Get for every option first.
    const std::vector<std::string>& Raw() const { return m_args; }

private:
    std::vector<std::string> m_args;
};

// A usage or input error: the message goes to stderr and the exit code is 1.
struct CliError {
    std::string message;
};

using CliCommand = std::function<int(CliArgs&)>;

// Registers a command; use one static CliRegistrar per command.
struct CliRegistrar {
    CliRegistrar(const char* name, const char* usage, CliCommand command);
};

// The host of the command-line runs: a scripted view (tiles as 16-pixel
// squares) for the tools, answers questions from --answer, records
// messages, pictures and sounds for the output, and notes when the city was
// left (bankruptcy, a lost scenario).
class CCliHost : public CScriptedViewHost {
public:
    int answer = ANSWER_YES;
    bool cityLeft = false;
    std::vector<int> messageIds;
    std::vector<std::string> messageTexts;
    std::vector<int> pictureIds;
    std::vector<int> sounds;

    void ShowMessage(int stringId) override;
    int MessageBoxText(const std::u16string& text, int buttons) override;
    int AskQuestion(int stringId, int buttons) override;
    void ShowPictureMessage(int pictureId, int stringId) override;
    void PlaySoundEffect(int soundId) override;
    void LeaveCityForModeSelection() override { cityLeft = true; }

    // The bridge chooser answers bridgeChoice (-1 cancels), or the first type
    // offered while it is below -1; every offer is kept as (length, mask).
    int bridgeChoice = -2;
    std::vector<std::pair<int, int>> bridgeOffers;
    int RunBridgeChooser(int length, int allowedMask) override;
    bool underground = false;
    bool UndergroundViewOn() override { return underground; }
};
CCliHost& CliHost();

// Allocates the world and seeds every generator from --seed (or the clock).
void PrepareWorld(const CliArgs& args);
// A new city from the options --name, --difficulty and --year.
void NewCityFromArgs(const CliArgs& args);
// Extra set-up steps that other commands' files add to `new` and `run`
// (e.g. a generated landscape); each runs after the world was reset and
// before the new-city settings are applied, and may read its own options.
void AddNewCityStep(std::function<void(const CliArgs&)> step);

// City files (cli_files.cpp): loads the city or scenario of --in into the
// world and returns true, or returns false without --in; saves the world to
// --out when given. A bad file throws CliError with the game's message.
bool StartCityFromFile(const CliArgs& args);
void SaveCityIfAsked(const CliArgs& args);

// Steps that take over a day of `run` (e.g. a disaster in progress): each
// day the first one that returns true has done the day's step; when none
// does, the engine steps as usual.
class CEngine;
void AddRunDayStep(std::function<bool(const CliArgs&, CEngine&)> step);
// Runs one day of `run` through the day steps or the engine.
void RunDay(const CliArgs& args, CEngine& engine);

// The city's summary: name, ticks, year, month, funds, population, demand,
// powerPercent, waterPercent, cityValue, buildingCounts, gameMode, and what
// the summary extensions add.
Json CitySummary();
// Adds keys to every summary.
void AddSummaryExtension(std::function<void(Json&)> extension);

// Prints a JSON value on stdout.
void PrintJson(const Json& value);
