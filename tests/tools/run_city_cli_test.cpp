// tarvale-cli run plays a city as the game does: its moving things move, its
// disasters show in the summary, and every option is checked before the run.
#include "tests/simulation/transport_city.h"
#include "tests/support/temp_folder.h"
#include "tests/tools/cli_runner.h"

#include "files/city_file.h"
#include "platform/core/strings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

namespace {

class RunCityCli : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(m_folder.path().empty()); }
    std::string Path(const std::string& name) const { return m_folder.path() + "/" + name; }
    // Saves the test city with every kind of traffic (two rail depots of
    // four tiles each, enough for two trains). No disaster comes by chance,
    // so every explosion is a crash.
    std::string SaveTransportCity()
    {
        ResetTestWorld();
        transport_city::BuildTransportCity();
        g_noDisasters = 1;
        std::u16string path = Utf8ToUtf16(Path("transport.trv"));
        EXPECT_TRUE(SaveCityFile(path));
        return Path("transport.trv");
    }
    TempFolder m_folder;
};

struct ThingsOfAKind {
    int most = -1;
    int moves = -1;
};

ThingsOfAKind Things(const std::string& out, const std::string& kind)
{
    std::smatch m;
    ThingsOfAKind t;
    if (std::regex_search(out, m, std::regex("\"" + kind + "\":\\{\"most\":(\\d+),\"moves\":(\\d+)\\}"))) {
        t.most = std::stoi(m[1]);
        t.moves = std::stoi(m[2]);
    }
    return t;
}

TEST_F(RunCityCli, TenYearsMovePlanesShipsAndTrainsWithinTheirLimits)
{
    const std::string city = SaveTransportCity();
    CliResult r = RunCli("run --days 3000 --seed 5 --in " + city);
    ASSERT_EQ(r.status, 0) << r.out;
    EXPECT_NE(r.out.find("\"daysRun\":3000"), std::string::npos) << r.out;
    struct Case {
        const char* kind;
        int most; // the limit: two planes, one ship, a train per four depot tiles
    };
    for (const Case& c : {Case{"airplane", 2}, Case{"ship", 1}, Case{"train", 2}}) {
        ThingsOfAKind t = Things(r.out, c.kind);
        EXPECT_GE(t.most, 1) << c.kind << " in " << r.out;
        EXPECT_LE(t.most, c.most) << c.kind << " in " << r.out;
        EXPECT_GT(t.moves, 100) << c.kind << " in " << r.out;
    }
    // The city's buildings are as tall as the art draws them: a plane
    // flying low over them crashed.
    EXPECT_GE(Things(r.out, "explosion").most, 1) << r.out;
}

} // namespace
