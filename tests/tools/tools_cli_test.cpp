// tarvale-cli tool: one tool per command on a saved city, and a whole city
// built from a script of such commands.
#include "tests/support/temp_folder.h"
#include "tests/support/world_fixture.h"
#include "tests/tools/cli_runner.h"

#include "files/city_file.h"
#include "platform/core/strings.h"
#include "simulation/world.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

class ToolCli : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_FALSE(m_folder.path().empty()); }
    std::string City() const { return m_folder.path() + "/city.trv"; }
    // Runs `tool` on the saved city and saves it again.
    CliResult Tool(const std::string& args) { return RunCli("tool --in " + City() + " --out " + City() + " " + args); }
    TempFolder m_folder;
};

// The whole number after "key": in a JSON text (the first one).
long Number(const std::string& json, const std::string& key)
{
    size_t at = json.find("\"" + key + "\":");
    if (at == std::string::npos)
        return -999999;
    return std::strtol(json.c_str() + at + key.size() + 3, nullptr, 10);
}

TEST_F(ToolCli, AScriptOfToolsBuildsACityThatGrows)
{
    ASSERT_EQ(RunCli("new --seed 3 --out " + City()).status, 0);
    for (const char* step : kSmallCityScript) {
        CliResult r = Tool(step);
        ASSERT_EQ(r.status, 0) << step << ": " << r.out;
        EXPECT_EQ(Number(r.out, "result"), 1) << step << ": " << r.out;
        EXPECT_LT(Number(r.out, "fundsAfter"), Number(r.out, "fundsBefore")) << step;
    }
    CliResult before = RunCli("run --in " + City() + " --days 0");
    ASSERT_EQ(before.status, 0) << before.out;
    EXPECT_EQ(Number(before.out, "population"), 0);
    CliResult after = RunCli("run --in " + City() + " --days 1500");
    ASSERT_EQ(after.status, 0) << after.out;
    EXPECT_GT(Number(after.out, "population"), 0) << after.out;
}

TEST_F(ToolCli, PrintsTheResultFundsMessagesPicturesAndSounds)
{
    ASSERT_EQ(RunCli("new --seed 3 --out " + City()).status, 0);
    // A school on the map's edge is refused with the edge message.
    CliResult edge = Tool("--group edu --item 0 --at 0,10");
    ASSERT_EQ(edge.status, 0) << edge.out;
    EXPECT_NE(edge.out.find("\"result\":0,"), std::string::npos) << edge.out;
    EXPECT_NE(edge.out.find("\"messages\":[105]"), std::string::npos) << edge.out;
    EXPECT_NE(edge.out.find("\"sounds\":[501]"), std::string::npos) << edge.out;
    EXPECT_EQ(Number(edge.out, "fundsBefore"), Number(edge.out, "fundsAfter"));
    // A road to the map edge asks for the connection; No leaves it unbuilt.
    CliResult no = Tool("--group roads --item 0 --at 5,3 --to 5,0 --answer no");
    EXPECT_NE(no.out.find("\"messages\":[109]"), std::string::npos) << no.out;
    EXPECT_EQ(Number(no.out, "fundsBefore") - Number(no.out, "fundsAfter"), 40);
    CliResult yes = Tool("--group roads --item 0 --at 6,3 --to 6,0");
    EXPECT_EQ(Number(yes.out, "fundsBefore") - Number(yes.out, "fundsAfter"), 40 + 1000) << yes.out;
    // Shift queries whatever tool is chosen, which costs nothing.
    CliResult query = Tool("--group roads --item 0 --at 6,2 --shift");
    EXPECT_EQ(Number(query.out, "fundsBefore"), Number(query.out, "fundsAfter")) << query.out;
    // Off the map nothing happens.
    CliResult off = Tool("--group roads --item 0 --at -1,5");
    EXPECT_EQ(Number(off.out, "result"), -1) << off.out;
    EXPECT_NE(off.out.find("\"sounds\":[]"), std::string::npos) << off.out;
}

TEST_F(ToolCli, BadToolOptionsFailWithAMessage)
{
    struct Case {
        const char* args;
        const char* message;
    };
    const Case cases[] = {
        {"tool --item 0 --at 1,1", "needs --group"},
        {"tool --group 18 --item 0 --at 1,1", "--group"},
        {"tool --group plants --item 0 --at 1,1", "--group"},
        {"tool --group roads --item 12 --at 1,1", "--item"},
        {"tool --group roads --item 99999999999999999999 --at 1,1", "--item must be 0 to 11"},
        // Items the tool tables do not hold.
        {"tool --group res --item 5 --at 1,1", "the res group has no item 5"},
        {"tool --group sign --item 1 --at 1,1", "the sign group has no item 1"},
        {"tool --group port --item 2 --at 1,1", "the port group has no item 2"},
        {"tool --group roads --item 0 --at '1;1'", "ROW,COL"},
        {"tool --group roads --item 0 --at 1,1 --to x,2", "ROW,COL"},
        {"tool --group roads --item 0 --at 1,99999999999999999999", "ROW,COL"},
        {"tool --group roads --item 0 --at 1,1 --answer maybe", "--answer"},
    };
    for (const Case& c : cases) {
        CliResult r = RunCli(c.args);
        EXPECT_EQ(r.status, 1) << c.args;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << c.args << ": " << r.out;
    }
}

TEST_F(ToolCli, AStrokePassesOverEveryTileBetweenItsEnds)
{
    // Each stroke goes along row 40 from column 41 to 45 on a new city; the
    // bulldozer's over a road from column 40 to 46.
    struct Case {
        const char* stroke;
        bool onRoad;
        bool (*done)(int row, int col);
    };
    const Case cases[] = {
        {"--group bulldoze --item 0", true, [](int r, int c) { return g_buildingLayer[r][c] <= TILE_RUBBLE_LAST; }},
        {"--group stream --item 0", false, [](int r, int c) {
             return g_buildingLayer[r][c] >= TILE_TREES_FIRST && g_buildingLayer[r][c] <= TILE_TREES_LAST;
         }},
        {"--group stream --item 1", false, [](int r, int c) { return (g_tileFlagLayer[r][c] & TILEFLAG_WATER) != 0; }},
        {"--terrain-tool 5", false, [](int r, int c) { return (g_tileFlagLayer[r][c] & TILEFLAG_WATER) != 0; }},
    };
    for (const Case& c : cases) {
        ASSERT_EQ(RunCli("new --seed 3 --out " + City()).status, 0);
        if (c.onRoad) {
            ASSERT_EQ(Tool("--group roads --item 0 --at 40,40 --to 40,46").status, 0);
        }
        CliResult r = Tool(std::string(c.stroke) + " --at 40,41 --to 40,45");
        ASSERT_EQ(r.status, 0) << c.stroke << ": " << r.out;
        ResetTestWorld();
        ASSERT_TRUE(LoadCityFile(Utf8ToUtf16(City())));
        for (int col = 41; col <= 45; ++col)
            EXPECT_TRUE(c.done(40, col)) << c.stroke << ", column " << col;
        EXPECT_FALSE(c.done(40, 40) || c.done(40, 46)) << c.stroke << ": the tiles beyond the ends are left";
    }
}

} // namespace
