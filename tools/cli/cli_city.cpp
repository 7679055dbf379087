// The commands that make and run a city: `new` and `run` (with --in and
// --out of cli_files.cpp).
#include "tools/cli/cli.h"

#include "simulation/city_state.h"
#include "simulation/engine.h"

namespace {

int RunNew(CliArgs& args)
{
    PrepareWorld(args);
    NewCityFromArgs(args);
    SaveCityIfAsked(args);
    PrintJson(CitySummary());
    return 0;
}

int RunDays(CliArgs& args)
{
    std::optional<long> days = args.GetInt("--days");
    if (!days || *days < 0)
        throw CliError{"run needs --days N (N >= 0)"};
    PrepareWorld(args);
    bool loaded = StartCityFromFile(args);
    if (!loaded)
        NewCityFromArgs(args);
    int32_t ticks = g_tickCount;
    CEngine engine;
    // CEngine's constructor starts the day count at 0, as for a new city; a
    // loaded city goes on from its own day.
    if (loaded)
        g_tickCount = ticks;
    long stepped = 0;
    for (; stepped < *days && !CliHost().cityLeft; ++stepped)
        RunDay(args, engine);
    SaveCityIfAsked(args);
    Json summary = CitySummary();
    summary.Set("daysRun", static_cast<int64_t>(stepped));
    if (CliHost().cityLeft)
        summary.Set("cityEnded", true);
    PrintJson(summary);
    return 0;
}

CliRegistrar g_new("new",
                   "new [--seed N] [--name NAME] [--difficulty 1|2|3] [--year 1900|1950|2000|2050]"
                   " [--terrain [--coast 0|1] [--river 0|1] [--hills N] [--water N] [--trees N]] [--out FILE]",
                   RunNew);
CliRegistrar g_run("run", "run --days N [--seed N] [--in FILE] [--disaster KIND [--at ROW,COL]] [options of new]", RunDays);

} // namespace
