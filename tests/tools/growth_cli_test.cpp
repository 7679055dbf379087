// A city laid out with tarvale-cli tool and run for ten years with
// tarvale-cli run grows.
#include "tests/support/temp_folder.h"
#include "tests/tools/cli_runner.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

// A whole-number field of the summary, -1 when it is missing.
long Field(const std::string& json, const std::string& name)
{
    std::string key = "\"" + name + "\":";
    size_t at = json.find(key);
    return at == std::string::npos ? -1 : std::strtol(json.c_str() + at + key.size(), nullptr, 10);
}

long Population(const std::string& json)
{
    return Field(json, "population");
}

TEST(GrowthCli, ACityOfRoadsZonesAndAPlantGrowsOverTenYears)
{
    TempFolder folder;
    std::string city = folder.path() + "/city.trv";
    ASSERT_EQ(RunCli("new --seed 3 --out " + city).status, 0);
    for (const char* step : kSmallCityScript) {
        CliResult r = RunCli("tool --in " + city + " --out " + city + " " + step);
        ASSERT_EQ(r.status, 0) << step << ": " << r.out;
    }
    long firstYear = Population(RunCli("run --in " + city + " --days 300").out);
    CliResult tenYears = RunCli("run --in " + city + " --days 3000");
    ASSERT_EQ(tenYears.status, 0) << tenYears.out;
    EXPECT_GT(firstYear, 0);
    EXPECT_GT(Population(tenYears.out), firstYear) << tenYears.out;
    EXPECT_NE(tenYears.out.find("\"year\":1910"), std::string::npos) << tenYears.out;
    // The coal plant alone is worth 40,000, the 41 road tiles 410 more.
    EXPECT_GE(Field(tenYears.out, "cityValue"), 40410) << tenYears.out;
}

} // namespace
