// tarvale-cli new and run with a generated landscape.
#include "tests/tools/cli_runner.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The value of "checksum" in the output, or "".
std::string Checksum(const std::string& out)
{
    size_t at = out.find("\"checksum\":\"");
    // The searched text is 12 characters long, so the value starts at at + 12; its 16 characters
    // are taken without the closing quote.
    return at == std::string::npos ? "" : out.substr(at + 12, 16);
}

TEST(TerrainCli, NewMakesTheSameLandscapeForTheSameSeedAndSettings)
{
    // The first two runs are identical and the third differs in its seed alone, so a changed
    // checksum can come only from the seed.
    CliResult a = RunCli("new --seed 21 --terrain --coast 1 --river 0 --hills 40 --water 20 --trees 3");
    CliResult b = RunCli("new --seed 21 --terrain --coast 1 --river 0 --hills 40 --water 20 --trees 3");
    CliResult other = RunCli("new --seed 22 --terrain --coast 1 --river 0 --hills 40 --water 20 --trees 3");
    ASSERT_EQ(a.status, 0) << a.out;
    EXPECT_EQ(a.out, b.out);
    // A missing checksum reads as "", which would also differ from the other run's value, so it is
    // ruled out first.
    EXPECT_NE(Checksum(a.out), "");
    EXPECT_NE(Checksum(a.out), Checksum(other.out));
    // The first text pins the settings with their values and order; the tile counts and the
    // highest altitude are checked only for being there.
    for (const char* key : {"\"terrain\":{\"coast\":1,\"river\":0,\"hills\":40,\"water\":20,\"trees\":3,",
                            "\"seaLevel\":4", "\"waterTiles\":", "\"saltWaterTiles\":", "\"treeTiles\":",
                            "\"highestAltitude\":"})
        EXPECT_NE(a.out.find(key), std::string::npos) << key << " in " << a.out;
}

TEST(TerrainCli, DefaultsAreTheNewCitySettingsAndRunStepsTheGeneratedCity)
{
    // No landscape setting is given, so the output must show the defaults. Thirty days come out as
    // 30 ticks, one a day.
    CliResult r = RunCli("run --days 30 --seed 5 --terrain");
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("\"terrain\":{\"coast\":0,\"river\":1,\"hills\":12,\"water\":5,\"trees\":15,"),
              std::string::npos)
        << r.out;
    EXPECT_NE(r.out.find("\"ticks\":30"), std::string::npos) << r.out;
    // Without --terrain the output has no terrain block at all.
    CliResult flat = RunCli("new --seed 5");
    ASSERT_EQ(flat.status, 0) << flat.out;
    EXPECT_EQ(flat.out.find("\"terrain\""), std::string::npos) << flat.out;
}

TEST(TerrainCli, BadSettingsFailWithAMessage)
{
    struct Case {
        const char* args;
        const char* message;
    };
    // The numbers lie just outside their ranges where they can, such as 48 and -1 for 0 to 47. The
    // last case shows that run checks the settings as new does.
    const Case cases[] = {
        {"new --hills 3", "--hills needs --terrain"},
        {"new --terrain --coast 2", "--coast must be 0 or 1"},
        {"new --terrain --river -1", "--river must be 0 or 1"},
        {"new --terrain --water 48", "--water must be 0 to 47"},
        {"new --terrain --trees -1", "--trees must be 0 to 47"},
        {"new --terrain --hills lots", "whole number"},
        {"run --days 5 --terrain --hills 99", "--hills must be 0 to 47"},
    };
    for (const Case& c : cases) {
        CliResult r = RunCli(c.args);
        EXPECT_EQ(r.status, 1) << c.args;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << c.args << ": " << r.out;
    }
}

} // namespace
