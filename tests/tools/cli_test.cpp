// Runs the tarvale-cli program itself and checks what it prints.
#include "tests/tools/cli_runner.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Result = CliResult;

TEST(Cli, NewPrintsTheSummaryKeys)
{
    Result r = RunCli("new --seed 7 --name Riverton --difficulty 2 --year 1950");
    ASSERT_EQ(r.status, 0) << r.out;
    for (const char* key : {"\"name\":\"Riverton\"", "\"ticks\":0", "\"year\":1950", "\"month\":0",
                            "\"funds\":10000", "\"population\":", "\"demand\":[", "\"powerPercent\":",
                            "\"waterPercent\":", "\"cityValue\":", "\"buildingCounts\":{", "\"gameMode\":1"})
        EXPECT_NE(r.out.find(key), std::string::npos) << key << " in " << r.out;
}

TEST(Cli, RunIsTheSameForTheSameSeed)
{
    Result a = RunCli("run --days 400 --seed 11");
    Result b = RunCli("run --days 400 --seed 11");
    ASSERT_EQ(a.status, 0) << a.out;
    EXPECT_EQ(a.out, b.out);
    EXPECT_NE(a.out.find("\"ticks\":400"), std::string::npos) << a.out;
    EXPECT_NE(a.out.find("\"month\":4"), std::string::npos) << a.out;
}

TEST(Cli, BadOptionsFailWithAMessage)
{
    struct Case {
        const char* args;
        const char* message;
    };
    const Case cases[] = {
        {"run", "--days"},
        {"run --days ten", "whole number"},
        {"new --difficulty 4", "--difficulty"},
        {"new --year 1975", "--year"},
        {"nonsense", "usage"},
        // Numbers out of their option's range, however large.
        {"run --days 99999999999999999999", "--days must be 0 to 100000, not 99999999999999999999"},
        {"run --days 100001", "--days must be 0 to 100000"},
        {"run --days -1", "--days must be 0 to 100000"},
        {"run --days 1 --seed 4294967296", "--seed must be 0 to 4294967295"},
        {"new --difficulty 99999999999999999999", "--difficulty must be 1 to 3"},
        {"run --days 1 --speed comet", "--speed must be snail, hare or falcon"},
        // Output names that name no file.
        {"run --days 1 --out ''", "--out needs a file name, not ''"},
        {"new --out /tmp/", "--out needs a file name"},
        {"new --out .trv", "--out needs a file name"},
        {"new --out /tmp", "--out needs a file name"},
        // The new city's options are checked before a file is even opened.
        {"run --days 1 --in missing.trv --difficulty 4", "--difficulty must be 1 to 3"},
        {"run --days 0 --in missing.trv --year 1975", "--year must be 1900, 1950, 2000 or 2050"},
    };
    for (const Case& c : cases) {
        Result r = RunCli(c.args);
        EXPECT_EQ(r.status, 1) << c.args;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << c.args << ": " << r.out;
    }
}

} // namespace
