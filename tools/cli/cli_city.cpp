// The commands that make and run a city: `new` and `run`.
#include "tools/cli/cli.h"

#include "simulation/city_state.h"
#include "simulation/engine.h"

namespace {

int RunNew(CliArgs& args)
{
    PrepareWorld(args);
    NewCityFromArgs(args);
    PrintJson(CitySummary());
    return 0;
}

int RunDays(CliArgs& args)
{
    std::optional<long> days = args.GetInt("--days");
    if (!days || *days < 0)
        throw CliError{"run needs --days N (N >= 0)"};
    PrepareWorld(args);
    NewCityFromArgs(args);
    CEngine engine;
    // CEngine's constructor starts the day count at 0, as for a new city.
    long stepped = 0;
    for (; stepped < *days && !CliHost().cityLeft; ++stepped)
        engine.Step();
    Json summary = CitySummary();
    summary.Set("daysRun", static_cast<int64_t>(stepped));
    if (CliHost().cityLeft)
        summary.Set("cityEnded", true);
    PrintJson(summary);
    return 0;
}

CliRegistrar g_new("new",
                   "new [--seed N] [--name NAME] [--difficulty 1|2|3] [--year 1900|1950|2000|2050]"
                   " [--terrain [--coast 0|1] [--river 0|1] [--hills N] [--water N] [--trees N]]",
                   RunNew);
CliRegistrar g_run("run", "run --days N [--seed N] [options of new]", RunDays);

} // namespace
