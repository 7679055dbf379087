// The commands that make and run a city: `new` and `run` (with --in and
// --out of cli_files.cpp). A run plays the city as the game does at a speed:
// frame tick after frame tick, each followed by the game loop's pass
// (StepGameLoop), so the moving things move once per tick and the engine
// steps when the speed makes a step due.
#include "tools/cli/cli.h"

#include "platform/core/tick.h"
#include "simulation/city_state.h"
#include "simulation/engine.h"
#include "simulation/game_loop.h"
#include "simulation/world.h"

#include <string>

namespace {

// A run can take many centuries, and still ends in minutes.
constexpr long MAX_RUN_DAYS = 100000;

struct SpeedName {
    const char* name;
    int16_t speed;
    int ticksPerDay; // frame ticks from one engine step to the next
};
const SpeedName kSpeeds[] = {{"snail", SPEED_SNAIL, 4}, {"hare", SPEED_HARE, 2}, {"falcon", SPEED_FALCON, 1}};

// --speed, or else the city's own speed when it is one of the three paced
// ones; Pause and the top speed (which steps on every display frame) run at
// Falcon.
const SpeedName& RunSpeed(const CliArgs& args)
{
    std::optional<std::string> text = args.Get("--speed");
    for (const SpeedName& s : kSpeeds) {
        if (text && (*text == s.name || *text == std::to_string(s.speed)))
            return s;
        if (!text && CliHost().GameSpeed() + 1 == s.speed)
            return s;
    }
    if (text)
        throw CliError{"--speed must be snail, hare or falcon (2, 3 or 4), not '" + *text + "'"};
    return kSpeeds[2];
}

// The game's loop without a window: the frame timer's tick and the idle
// pass that follows it.
class CDayRunner {
public:
    void RunDay(CEngine& engine, const SpeedName& speed)
    {
        // The terrain editor runs no game loop.
        if (g_gameMode == GAME_MODE_TERRAIN)
            return;
        for (int tick = 0; tick < speed.ticksPerDay; ++tick) {
            AdvanceVirtualClock(FRAME_TICK_MS);
            m_stepDue = PaceFrameTick(speed.speed, m_stepDue);
            GameLoopPass pass;
            pass.speed = speed.speed;
            pass.frameTicked = true;
            pass.stepDue = m_stepDue != 0;
            pass.now = GetTickCount();
            if (StepGameLoop(&engine, pass).stepped)
                m_stepDue = 0;
        }
    }

private:
    int32_t m_stepDue = 0;
};

int RunNew(CliArgs& args)
{
    CheckNewCityArgs(args);
    CheckOutName(args);
    PrepareWorld(args);
    NewCityFromArgs(args);
    SaveCityIfAsked(args);
    PrintJson(CitySummary());
    return 0;
}

int RunDays(CliArgs& args)
{
    std::optional<long> days = args.GetInt("--days", 0, MAX_RUN_DAYS);
    if (!days)
        throw CliError{"run needs --days N (0 to " + std::to_string(MAX_RUN_DAYS) + ")"};
    CheckNewCityArgs(args);
    CheckOutName(args);
    RunSpeed(args);
    for (const RunExtension& extension : RunExtensions())
        if (extension.check)
            extension.check(args);

    PrepareWorld(args);
    // The run keeps the game's time on a clock of its own: the frame ticks
    // move it, and what the game times (the music's tracks, the moving
    // things' pace) follows it.
    UseVirtualClock(true, 0);
    LoadBuildingSpriteHeights();
    // The document's engine exists before its city is made or loaded.
    CEngine engine;
    bool loaded = StartCityFromFile(args);
    if (!loaded)
        NewCityFromArgs(args);
    // The city starts in its mode as the game's Load City starts it (city
    // mode picks the month's events); a new city and a scenario in city mode.
    int16_t mode = g_gameMode;
    if (g_scenario.active || (mode != GAME_MODE_TERRAIN && mode != GAME_MODE_DISASTER))
        mode = GAME_MODE_CITY;
    CliHost().SetGameMode(mode);
    const SpeedName& speed = RunSpeed(args);
    CliHost().SetGameSpeed(speed.speed - 1);
    for (const RunExtension& extension : RunExtensions())
        if (extension.start)
            extension.start(args);

    CDayRunner runner;
    long stepped = 0;
    for (; stepped < *days && !CliHost().cityLeft; ++stepped) {
        runner.RunDay(engine, speed);
        for (const RunExtension& extension : RunExtensions())
            if (extension.afterDay)
                extension.afterDay();
    }
    SaveCityIfAsked(args);
    Json summary = CitySummary();
    summary.Set("daysRun", static_cast<int64_t>(stepped));
    summary.Set("speed", std::string(speed.name));
    if (CliHost().cityLeft)
        summary.Set("cityEnded", true);
    PrintJson(summary);
    return 0;
}

CliRegistrar g_new("new",
                   "new [--seed N] [--name NAME] [--difficulty 1|2|3] [--year 1900|1950|2000|2050]"
                   " [--terrain [--coast 0|1] [--river 0|1] [--hills N] [--water N] [--trees N]] [--out FILE]",
                   CliSyntax{{{"--out"}, {}}, 0, true, false}, RunNew);
CliRegistrar g_run("run",
                   "run --days N [--speed snail|hare|falcon] [--seed N] [--in FILE] [--out FILE] [--disaster KIND [--at ROW,COL]]"
                   " [options of new]",
                   CliSyntax{{{"--days", "--speed", "--in", "--out"}, {}}, 0, true, true}, RunDays);

} // namespace
