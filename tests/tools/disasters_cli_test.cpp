// tarvale-cli run with a disaster requested before the run.
#include "tests/tools/cli_runner.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(DisastersCli, AFloodEntersDisasterModeAndReturnsWithItsStory)
{
    CliResult r = RunCli("run --days 400 --seed 3 --disaster flood --at 40,40");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("\"disaster\":{\"kind\":2,\"gameModes\":[1,2,1],\"active\":false,\"storyKind\":23}"),
              std::string::npos)
        << r.out;
}

TEST(DisastersCli, AKindWithNothingToActOnLeavesTheGameInCityMode)
{
    // A new city has no nuclear plant.
    CliResult r = RunCli("run --days 2 --seed 3 --disaster 9");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("\"disaster\":{\"kind\":9,\"gameModes\":[1],\"active\":false}"), std::string::npos) << r.out;
}

TEST(DisastersCli, BadKindsAndPositionsFailWithAMessage)
{
    for (const char* args : {"run --days 1 --disaster 0", "run --days 1 --disaster 19", "run --days 1 --disaster lava",
                             "run --days 1 --disaster fire --at 128,3", "run --days 1 --disaster fire --at 3",
                             "run --days 1 --disaster fire --at 3,4x", "run --days 1 --at 3,4"}) {
        CliResult r = RunCli(args);
        EXPECT_EQ(r.status, 1) << args;
        EXPECT_NE(r.out.find("--"), std::string::npos) << args << ": " << r.out;
    }
}

} // namespace
