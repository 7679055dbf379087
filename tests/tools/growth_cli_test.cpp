// A city laid out with tarvale-cli tool and run for ten years with
// tarvale-cli run grows.
#include "tests/support/temp_folder.h"
#include "tests/tools/cli_runner.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

long Population(const std::string& json)
{
    size_t at = json.find("\"population\":");
    return at == std::string::npos ? -1 : std::strtol(json.c_str() + at + 13, nullptr, 10);
}

TEST(GrowthCli, ACityOfRoadsZonesAndAPlantGrowsOverTenYears)
{
    TempFolder folder;
    std::string city = folder.path() + "/city.trv";
    ASSERT_EQ(RunCli("new --seed 3 --out " + city).status, 0);
    const char* script[] = {
        "--group roads --item 0 --at 40,20 --to 40,60",
        "--group power --item 2 --at 34,25",
        "--group power --item 0 --at 37,26 --to 37,60",
        "--group power --item 0 --at 37,26 --to 43,26",
        "--group power --item 0 --at 43,26 --to 43,60",
        "--group res --item 0 --at 38,28 --to 39,45",
        "--group comm --item 0 --at 38,46 --to 39,55",
        "--group ind --item 0 --at 41,28 --to 42,45",
        "--group res --item 0 --at 41,46 --to 42,58",
    };
    for (const char* step : script) {
        CliResult r = RunCli("tool --in " + city + " --out " + city + " " + step);
        ASSERT_EQ(r.status, 0) << step << ": " << r.out;
    }
    long firstYear = Population(RunCli("run --in " + city + " --days 300").out);
    CliResult tenYears = RunCli("run --in " + city + " --days 3000");
    ASSERT_EQ(tenYears.status, 0) << tenYears.out;
    EXPECT_GT(firstYear, 0);
    EXPECT_GT(Population(tenYears.out), firstYear) << tenYears.out;
    EXPECT_NE(tenYears.out.find("\"year\":1910"), std::string::npos) << tenYears.out;
}

} // namespace
