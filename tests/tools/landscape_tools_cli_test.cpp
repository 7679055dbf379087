// tarvale-cli tool with the landscape and emergency tools: highways, bridges
// with their chooser answered by --choose, tunnels, water, the bulldozer,
// the terrain editor's tools and the dispatch of units in a disaster.
#include "tests/support/temp_folder.h"
#include "tests/tools/cli_runner.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

class LandscapeToolCli : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_FALSE(m_folder.path().empty());
        ASSERT_EQ(RunCli("new --seed 3 --out " + City()).status, 0);
    }
    std::string City() const { return m_folder.path() + "/city.trv"; }
    CliResult Tool(const std::string& args)
    {
        CliResult r = RunCli("tool --in " + City() + " --out " + City() + " " + args);
        EXPECT_EQ(r.status, 0) << args << ": " << r.out;
        return r;
    }
    static long Number(const std::string& json, const std::string& key)
    {
        size_t at = json.find("\"" + key + "\":");
        if (at == std::string::npos)
            return -999999;
        return std::strtol(json.c_str() + at + key.size() + 3, nullptr, 10);
    }
    static long Spent(const CliResult& r) { return Number(r.out, "fundsBefore") - Number(r.out, "fundsAfter"); }
    static bool Has(const CliResult& r, const std::string& text) { return r.out.find(text) != std::string::npos; }
    TempFolder m_folder;
};

TEST_F(LandscapeToolCli, HighwaysTunnelsAndTheBulldozerAreReached)
{
    CliResult highway = Tool("--group roads --item 1 --at 40,20 --to 40,39");
    EXPECT_EQ(Number(highway.out, "result"), 1) << highway.out;
    EXPECT_EQ(Spent(highway), 1000);
    // Flat land has no hillside for a tunnel.
    CliResult tunnel = Tool("--group roads --item 2 --at 60,60");
    EXPECT_TRUE(Has(tunnel, "\"messages\":[116]")) << tunnel.out;
    CliResult raise = Tool("--group bulldoze --item 2 --at 70,70");
    EXPECT_EQ(Spent(raise), 25) << raise.out;
    CliResult demolish = Tool("--group bulldoze --item 0 --at 40,20");
    EXPECT_EQ(Spent(demolish), 1) << demolish.out;
}

TEST_F(LandscapeToolCli, ABridgeOverAPondTakesTheChosenType)
{
    // A pond two rows deep and five columns wide, dug tile by tile.
    for (int r = 80; r <= 81; ++r)
        for (int c = 30; c <= 34; ++c) {
            CliResult dig = Tool("--group stream --item 1 --at " + std::to_string(r) + "," + std::to_string(c));
            ASSERT_EQ(Spent(dig), 100) << dig.out;
        }
    // Cancelled: nothing is spent, the offer was Causeway and Raising Bridge.
    CliResult cancel = Tool("--group roads --item 0 --at 80,30 --choose -1");
    EXPECT_EQ(Spent(cancel), 0);
    EXPECT_TRUE(Has(cancel, "\"bridgeOffers\":[{\"length\":5,\"allowed\":12}]")) << cancel.out;
    CliResult raising = Tool("--group roads --item 0 --at 80,30 --choose 3");
    EXPECT_EQ(Number(raising.out, "result"), 1) << raising.out;
    EXPECT_EQ(Spent(raising), 5 * 50);
    // A type that was not offered is a cancel.
    CliResult rail = Tool("--group rr --item 0 --at 81,30 --choose 4");
    EXPECT_EQ(Spent(rail), 0) << rail.out;
}

TEST_F(LandscapeToolCli, TheTerrainEditorsToolsAreFree)
{
    for (int tool = 0; tool <= 9; ++tool) {
        CliResult r = Tool("--terrain-tool " + std::to_string(tool) + " --at 50," + std::to_string(20 + 5 * tool) +
                           " --to 52," + std::to_string(20 + 5 * tool));
        EXPECT_EQ(Spent(r), 0) << "tool " << tool << ": " << r.out;
    }
    CliResult water = Tool("--terrain-tool 5 --at 90,90");
    EXPECT_TRUE(Has(water, "\"sounds\":[511]")) << water.out;
    EXPECT_NE(RunCli("tool --in " + City() + " --terrain-tool 10 --at 1,1").status, 0);
}

TEST_F(LandscapeToolCli, ADisasterBringsTheNationalGuard)
{
    CliResult police = Tool("--group redalert --item 0 --at 30,30 --disaster");
    EXPECT_TRUE(Has(police, "\"pictures\":[406]")) << police.out;
    EXPECT_TRUE(Has(police, "\"messages\":[119,120]")) << police.out;
    CliResult guard = Tool("--group redalert --item 2 --at 30,30 --disaster");
    EXPECT_TRUE(Has(guard, "525")) << guard.out;
}

} // namespace
