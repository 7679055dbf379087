// tarvale-cli run with a disaster requested before the run.
#include "tests/tools/cli_runner.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(DisastersCli, AFloodEntersDisasterModeAndReturnsWithItsStory)
{
    CliResult r = RunCli("run --days 400 --seed 3 --disaster flood --at 40,40");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("\"disaster\":{\"kind\":2,\"started\":true,\"gameModes\":[1,2,1],\"active\":false,"
                         "\"storyKind\":23}"),
              std::string::npos)
        << r.out;
}

TEST(DisastersCli, ADisasterOverWithinADayShowsItStartedAndItsStory)
{
    struct Case {
        const char* kind;
        const char* disaster; // the summary's "disaster" object
    };
    const Case cases[] = {
        // On an empty map these end on the day they start.
        {"plane-crash", "{\"kind\":5,\"started\":true,\"gameModes\":[1,2,1],\"active\":false,\"storyKind\":24}"},
        {"helicopter-crash", "{\"kind\":17,\"started\":true,\"gameModes\":[1,2,1],\"active\":false,\"storyKind\":25}"},
        {"hurricane", "{\"kind\":16,\"started\":true,\"gameModes\":[1,2,1],\"active\":false,\"storyKind\":34}"},
        {"earthquake", "{\"kind\":6,\"started\":true,\"gameModes\":[1,2,1],\"active\":false,\"storyKind\":27}"},
        // A new city has no nuclear plant: the start is refused.
        {"meltdown", "{\"kind\":9,\"started\":false,\"gameModes\":[1],\"active\":false}"},
    };
    for (const Case& c : cases) {
        CliResult r = RunCli(std::string("run --days 2 --seed 3 --disaster ") + c.kind);
        ASSERT_EQ(r.status, 0) << r.out;
        EXPECT_NE(r.out.find(std::string("\"disaster\":") + c.disaster), std::string::npos) << c.kind << ": " << r.out;
    }
}

TEST(DisastersCli, BadKindsAndPositionsFailWithAMessage)
{
    // Checked before anything runs, also for a run of no days.
    for (const char* args : {"run --days 1 --disaster 0", "run --days 1 --disaster 19", "run --days 0 --disaster lava",
                             "run --days 1 --disaster fire --at 128,3", "run --days 0 --disaster fire --at 3",
                             "run --days 1 --disaster fire --at 3,4x", "run --days 0 --at 3,4",
                             "run --days 1 --disaster fire --at 99999999999999999999,3"}) {
        CliResult r = RunCli(args);
        EXPECT_EQ(r.status, 1) << args;
        EXPECT_NE(r.out.find("--"), std::string::npos) << args << ": " << r.out;
    }
}

} // namespace
