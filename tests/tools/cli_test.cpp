// Runs the tarvale-cli program itself and checks what it prints.
#include "tests/support/temp_folder.h"
#include "tests/tools/cli_runner.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Result = CliResult;

// Each key is searched for on its own in the output, so the order of the fields is left free. A
// new city starts at tick 0 in month 0, and months are counted from 0.
TEST(Cli, NewPrintsTheSummaryKeys)
{
    Result r = RunCli("new --seed 7 --name Riverton --difficulty 2 --year 1950");
    ASSERT_EQ(r.status, 0) << r.out;
    // An entry with a value pins that value, as in funds of 10000 for difficulty 2. One that ends
    // in a colon or a bracket only asks that the key is there.
    for (const char* key : {"\"name\":\"Riverton\"", "\"ticks\":0", "\"year\":1950", "\"month\":0",
                            "\"funds\":10000", "\"population\":", "\"demand\":[", "\"powerPercent\":",
                            "\"waterPercent\":", "\"cityValue\":", "\"buildingCounts\":{", "\"gameMode\":1"})
        EXPECT_NE(r.out.find(key), std::string::npos) << key << " in " << r.out;
}

// The two runs are separate processes and their whole output is compared, stderr included.
// Anything in the summary that differs from run to run, such as a clock time, would break this
// test even if the cities were equal.
TEST(Cli, RunIsTheSameForTheSameSeed)
{
    Result a = RunCli("run --days 400 --seed 11");
    Result b = RunCli("run --days 400 --seed 11");
    ASSERT_EQ(a.status, 0) << a.out;
    EXPECT_EQ(a.out, b.out);
    EXPECT_NE(a.out.find("\"ticks\":400"), std::string::npos) << a.out;
    // 3000 days are ten years in the growth test, so a year has 300 days and a month 25. Day 400
    // is 100 days into the second year, which is month 4.
    EXPECT_NE(a.out.find("\"month\":4"), std::string::npos) << a.out;
}

TEST(Cli, BadOptionsFailWithAMessage)
{
    struct Case {
        const char* args;
        const char* message;
    };
    // The message is only a part of the expected text, so a row may name just the option or quote
    // the full range. The arguments pass through a shell in RunCli, which is why '' reaches the
    // program as an empty argument.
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
    // EXPECT is used instead of ASSERT so that one failing row does not hide the rows after it.
    for (const Case& c : cases) {
        Result r = RunCli(c.args);
        // The status must be exactly 1. RunCli gives -1 when the program was ended by a signal, so
        // a crash does not pass as a refusal.
        EXPECT_EQ(r.status, 1) << c.args;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << c.args << ": " << r.out;
    }
}

// The files named in these rows are not created here. The message must still be about the option
// or argument, so the command line has to be checked before a file is opened.
TEST(Cli, UnknownOptionsAndStrayArgumentsAreRefusedBeforeAnythingRuns)
{
    // The command stands apart from its arguments because the loop also needs it alone, to build
    // the usage line it looks for.
    struct Case {
        const char* command;
        const char* args;
        const char* message;
    };
    const Case cases[] = {
        // A typo of an option of the command.
        {"new", "--seeed 4", "new has no option --seeed"},
        {"run", "--days 1 --seeed 4", "run has no option --seeed"},
        {"run", "--days 0 --dissaster fire", "run has no option --dissaster"},
        {"info", "city.trv --sead 2", "info has no option --sead"},
        {"render", "--in city.trv --out city.png --centre 3,3", "render has no option --centre"},
        {"tool", "--group roads --item 0 --at 3,3 --too 4,4", "tool has no option --too"},
        {"sound", "--effect 500 --out x.wav --second 3", "sound has no option --second"},
        // An option of another command, and a single dash.
        {"new", "--days 5", "new has no option --days"},
        {"render", "--in city.trv --out city.png --disaster fire", "render has no option --disaster"},
        {"sound", "--effect 500 --out x.wav --seed 3", "sound has no option --seed"},
        {"run", "-days 5", "run has no option -days"},
        // Arguments that belong to no option.
        {"run", "--days 5 10", "run takes no argument '10'"},
        {"run", "--days 1 --disaster fire 40,40", "run takes no argument '40,40'"},
        {"new", "Riverton", "new takes no argument 'Riverton'"},
        {"render", "--in city.trv --out city.png --underground 1", "render takes no argument '1'"},
        {"info", "a.trv b.trv", "info takes one file name, not also 'b.trv'"},
        // An option given twice, and one whose value is missing.
        {"run", "--days 1 --days 5", "option --days is given twice"},
        {"tool", "--group roads --item 0 --at 3,3 --shift --shift", "option --shift is given twice"},
        {"render", "--in city.trv --zoom", "option --zoom needs a value"},
    };
    for (const Case& c : cases) {
        const std::string args = std::string(c.command) + " " + c.args;
        Result r = RunCli(args);
        EXPECT_EQ(r.status, 1) << args;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << args << ": " << r.out;
        // The usage shown has to be that of the command that was called, not a general one. The
        // space after the name keeps a longer command name from matching.
        EXPECT_NE(r.out.find("usage: tarvale-cli " + std::string(c.command) + " "), std::string::npos)
            << args << ": " << r.out;
        // The summary is a JSON object, so output without an opening brace shows that no result
        // was printed. This also means that the messages and usage texts of these commands must
        // not contain a brace.
        EXPECT_EQ(r.out.find('{'), std::string::npos) << args << ": " << r.out;
    }
}

// Only the exit status is checked here: an option missing from the parser's list for its command
// would be refused with status 1.
TEST(Cli, EveryOptionOfTheUsageIsTaken)
{
    TempFolder folder;
    // With an empty folder path the prefix below would be a bare slash, and the files would go to
    // the root of the disk.
    ASSERT_FALSE(folder.path().empty());
    const std::string f = folder.path() + "/";
    // The order of the rows matters, as later ones read what earlier ones wrote: a.trv is made by
    // the first and read by the second, which makes b.trv for info, render and tool, and e.wav is
    // the input of the last row. Neighbouring literals are joined before the plus signs apply, so
    // a continued literal needs its leading space.
    const std::string cases[] = {
        "new --seed 3 --name Opts --difficulty 2 --year 1950 --terrain --coast 1 --river 1 --hills 2 --water 2"
        " --trees 2 --out " + f + "a.trv",
        "run --days 2 --speed hare --seed 3 --in " + f + "a.trv --out " + f + "b.trv --disaster fire --at 60,60"
        " --name X --difficulty 1 --year 1900",
        "run --days 1 --terrain --coast 0 --river 0 --hills 1 --water 1 --trees 1",
        "info " + f + "b.trv --seed 2",
        "render --in " + f + "b.trv --out " + f + "b.png --zoom 1 --center 60,60 --size 100x100 --underground"
        " --overlay 0 --rotation 1 --seed 1",
        "tool --in " + f + "b.trv --group roads --item 0 --at 60,60 --to 60,62 --shift --ctrl --alt --answer no"
        " --choose -1 --underground --disaster --seed 2 --out " + f + "c.trv",
        "tool --terrain-tool 1 --at 60,60 --name Y --difficulty 3 --year 2050 --terrain --hills 1",
        "sound --module 197 --seconds 1 --out " + f + "m.wav",
        "sound --effect 505 --out " + f + "e.wav",
        "sound --wave " + f + "e.wav --out " + f + "w.wav",
    };
    for (const std::string& args : cases) {
        Result r = RunCli(args);
        EXPECT_EQ(r.status, 0) << args << ": " << r.out;
    }
}

} // namespace
