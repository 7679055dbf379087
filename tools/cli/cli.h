#pragma once
// tarvale-cli: the game without a window. Each command is a function
// registered by name (CliRegistrar in its own source file); commands share the
// argument parser, the world set-up, the host and the JSON summary here.

#include "simulation/tools_script.h"
#include "tools/cli/json.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// Names of options: those followed by a value ("--days 10") and those that
// stand alone ("--shift").
struct CliOptionNames {
    std::vector<std::string> values;
    std::vector<std::string> flags;
};

// Command-line arguments after the command name.
class CliArgs {
public:
    explicit CliArgs(std::vector<std::string> args) : m_args(std::move(args)) {}
    // Refuses (with CliError) an option that is not among the names, one
    // given twice, one without its value, and more plain arguments than
    // plainArguments; keeps the plain arguments for Plain().
    void Check(const std::string& command, const CliOptionNames& names, int plainArguments);
    // True when the flag (e.g. "--shift") is present.
    bool Has(const std::string& flag) const;
    // The value after an option (e.g. "--days 10"), if present.
    std::optional<std::string> Get(const std::string& option) const;
    // The value as a whole number from low to high; throws CliError when it
    // is no whole number or lies outside that range.
    std::optional<long> GetInt(const std::string& option, long low, long high) const;
    // Arguments that are neither options nor option values, in order (found
    // by Check).
    const std::vector<std::string>& Plain() const { return m_plain; }

private:
    std::vector<std::string> m_args;
    std::vector<std::string> m_plain;
};

// A whole number from low to high (an optional sign, then digits), or
// nothing when the text is none or lies outside the range; and two of them
// with a separator between ("40,41", "240x320").
std::optional<long> ParseWhole(const std::string& text, long low, long high);
std::optional<std::pair<long, long>> ParseWholePair(const std::string& text, char separator, long low, long high);

// A usage or input error: the message goes to stderr and the exit code is 1.
struct CliError {
    std::string message;
};

using CliCommand = std::function<int(CliArgs&)>;

// What a command takes on its command line: its own options, how many plain
// arguments (file names), and whether the options of a new city (with those
// of the new-city steps) and of the run extensions belong to it too.
// Anything else is refused before the command runs.
struct CliSyntax {
    CliOptionNames options;
    int plainArguments = 0;
    bool newCityOptions = false;
    bool runOptions = false;
};

// Registers a command; use one static CliRegistrar per command.
struct CliRegistrar {
    CliRegistrar(const char* name, const char* usage, CliSyntax syntax, CliCommand command);
};

// The host of the command-line runs: a scripted view (tiles as 16-pixel
// squares) for the tools, answers questions from --answer, records
// messages, pictures and sounds for the output, notes when the city was
// left (bankruptcy, a lost scenario), and keeps the view's centre and zoom
// that a saved city carries.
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

    // A game mode change does to the city what the application's does
    // (city mode picks the month's events, disaster mode makes the emergency
    // units ready, the terrain editor clears funds and name), and asks for
    // the same music; each change is kept with the disaster kind of that
    // moment.
    struct ModeChange {
        int16_t mode;
        int16_t disasterKind;
    };
    std::vector<ModeChange> modeChanges;
    void SetGameMode(int16_t mode) override;

    // The view as the game's keeps it for a saved city: centred where a
    // loaded city had it and where the game centres it (a disaster's place),
    // its centre tile picked through the game's projection.
    void CenterViewOnAtZoom(int16_t row, int16_t col, int zoom) override;
    void CenterViewOnTile(int row, int col) override;
    int ViewCentreTile() override;
    int ViewZoom() override;

    // The music as the sound manager keeps it, without a sound: whether a
    // track plays (with the music option on, for its time limit), so that a
    // new one is picked when the game picks one, with the same random draw.
    void PlayMusic(int trackId) override;
    void StopMusic() override { m_musicPlaying = false; }
    void PlayMusicIfIdle(bool rotate) override;
    void PlayNextMusicTrack() override;

private:
    bool m_musicPlaying = false;
    uint32_t m_musicStart = 0;
    int32_t m_musicLimit = 0;
    bool m_viewSet = false;
    int m_viewZoom = 0;
    int16_t m_viewOriginX = 0;
    int16_t m_viewOriginY = 0;
};
CCliHost& CliHost();

// Allocates the world and seeds every generator from --seed (or the clock)
// with SeedAllGenerators.
void PrepareWorld(const CliArgs& args);
// Checks the options of a new city (--name, --difficulty, --year and what
// the new-city steps take); the commands call it before anything runs, also
// when --in makes them unused.
void CheckNewCityArgs(const CliArgs& args);
// A new city from the options --name, --difficulty and --year.
void NewCityFromArgs(const CliArgs& args);
// Extra set-up steps that other commands' files add to new cities (e.g. a
// generated landscape), with the options they take: `check` refuses bad
// options before anything runs; `step` runs after the world was reset and
// before the new-city settings are applied.
void AddNewCityStep(CliOptionNames options, std::function<void(const CliArgs&)> check,
                    std::function<void(const CliArgs&)> step);

// City files (cli_files.cpp): loads the city or scenario of --in into the
// world and returns true, or returns false without --in; saves the world to
// --out when given. A bad file throws CliError with the game's message.
// A file named *.scn is a scenario and is checked as such.
bool StartCityFromFile(const CliArgs& args);
void SaveCityIfAsked(const CliArgs& args);
// Refuses an --out that names no file (empty, a folder, only an extension).
void CheckOutName(const CliArgs& args);

// What other commands' files add to `run`: the options it takes, `check`
// refuses bad options before anything runs, `start` runs once the city is
// ready, before the first day, and `afterDay` after every day.
struct RunExtension {
    CliOptionNames options;
    std::function<void(const CliArgs&)> check;
    std::function<void(const CliArgs&)> start;
    std::function<void()> afterDay;
};
void AddRunExtension(RunExtension extension);
const std::vector<RunExtension>& RunExtensions();

// The heights of the building sprites, which the planes' flight needs: the
// commands that run days load them from the art.
void LoadBuildingSpriteHeights();

// The city's summary: name, ticks, year, month, funds, population, demand,
// powerPercent, waterPercent, cityValue, buildingCounts, gameMode, and what
// the summary extensions add.
Json CitySummary();
// Adds keys to every summary.
void AddSummaryExtension(std::function<void(Json&)> extension);

// Prints a JSON value on stdout.
void PrintJson(const Json& value);
