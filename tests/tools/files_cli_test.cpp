// tarvale-cli with city files: --out, run --in, info, and bad files.
#include "tests/support/temp_folder.h"
#include "tests/tools/cli_runner.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Result = CliResult;

// The test framework builds a new fixture object for each test, so each has its own m_folder and
// may use names such as a.trv again.
class FilesCli : public ::testing::Test {
protected:
    // A failed ASSERT in SetUp keeps the test body from running, so no test writes to paths built
    // from an empty folder name.
    void SetUp() override { ASSERT_FALSE(m_folder.path().empty()); }
    std::string Path(const std::string& name) const { return m_folder.path() + "/" + name; }
    TempFolder m_folder;
};

// Stream buffer iterators take the bytes as they are, without skipping white space. A file that
// can't be opened gives an empty vector, not an error.
std::vector<uint8_t> ReadAll(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// An existing file is replaced. The stream closes on return, so a command started afterwards sees
// all the bytes.
void WriteAll(const std::string& path, const std::vector<uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// A saved city with a scenario goal chunk after its chunks.
void AppendGoals(std::vector<uint8_t>& file)
{
    // The chunk begins with its four-letter id and its length, high byte first. The length 58 is
    // the 4 bytes that end this line plus the 54 goal bytes added below.
    std::vector<uint8_t> chunk = {'S', 'C', 'E', 'N', 0, 0, 0, 58, 128, 0, 0, 0};
    std::vector<uint8_t> goals(54, 0);
    goals[1] = 2;                  // a flood
    goals[2] = 30;                 // at row 30
    goals[3] = 40;                 // column 40
    goals[5] = 36;                 // months
    // Numbers are stored high byte first: 0x27 * 256 + 0x10 = 39 * 256 + 16 = 10,000.
    goals[10] = 0x27, goals[11] = 0x10; // population 10,000
    chunk.insert(chunk.end(), goals.begin(), goals.end());
    file.insert(file.end(), chunk.begin(), chunk.end());
    // The length in the file header leaves out the 8 bytes of the header's own id and length. It
    // has to be worked out again after the chunk is added, or it would end before the goals.
    uint32_t length = static_cast<uint32_t>(file.size() - 8);
    // The shifts are 24, 16, 8 and 0, so the highest byte lands in file[4] and the lowest in
    // file[7].
    for (int i = 0; i < 4; ++i)
        file[4 + i] = static_cast<uint8_t>(length >> (24 - 8 * i));
}

} // namespace

// The last run reports 30 + 20 = 50 ticks, which it can only reach by taking up the day stored in
// the file. The name likewise comes from the file, as the second command gives none.
TEST_F(FilesCli, SavedCityRunsOnFromItsOwnDay)
{
    Result made = RunCli("new --seed 5 --name Oakvale --out " + Path("a.trv"));
    ASSERT_EQ(made.status, 0) << made.out;
    // The output name has no extension here, while the next command reads b.trv, so this also
    // checks that the extension is added.
    Result ran = RunCli("run --days 30 --seed 5 --in " + Path("a.trv") + " --out " + Path("b"));
    ASSERT_EQ(ran.status, 0) << ran.out;
    EXPECT_NE(ran.out.find("\"name\":\"Oakvale\""), std::string::npos) << ran.out;
    Result again = RunCli("run --days 20 --in " + Path("b.trv"));
    ASSERT_EQ(again.status, 0) << again.out;
    EXPECT_NE(again.out.find("\"ticks\":50"), std::string::npos) << again.out;
}

TEST_F(FilesCli, InfoListsVersionAndEveryChunkWithItsDecodedSize)
{
    ASSERT_EQ(RunCli("new --seed 2 --out " + Path("c.trv")).status, 0);
    Result info = RunCli("info " + Path("c.trv"));
    ASSERT_EQ(info.status, 0) << info.out;
    // A plain city has no goals, so its scenario field must be null. The chunk sizes are those
    // after decoding and don't depend on how well the data packs.
    for (const char* key : {"\"fileVersion\":290", "\"scenario\":null", "{\"id\":\"CNAM\",\"size\":32}",
                            "{\"id\":\"MISC\",\"size\":4800}", "{\"id\":\"ALTM\",\"size\":32768}",
                            "{\"id\":\"XLAB\",\"size\":6400}", "{\"id\":\"XGRP\",\"size\":3328}", "\"ticks\":0"})
        EXPECT_NE(info.out.find(key), std::string::npos) << key << " in " << info.out;
}

// The scenario is made by hand: a new city is saved, the goal chunk is added to its bytes, and the
// result is stored under the .scn extension.
TEST_F(FilesCli, InfoShowsTheGoalsOfAScenario)
{
    ASSERT_EQ(RunCli("new --seed 2 --out " + Path("s.trv")).status, 0);
    std::vector<uint8_t> file = ReadAll(Path("s.trv"));
    AppendGoals(file);
    WriteAll(Path("s.scn"), file);
    Result info = RunCli("info " + Path("s.scn"));
    ASSERT_EQ(info.status, 0) << info.out;
    for (const char* key : {"\"scenario\":{\"disasterKind\":2,\"disasterRow\":30,\"disasterCol\":40,\"monthsLeft\":36,"
                            "\"population\":10000", "{\"id\":\"SCEN\",\"size\":58}"})
        EXPECT_NE(info.out.find(key), std::string::npos) << key << " in " << info.out;
}

TEST_F(FilesCli, BadFilesPrintTheGamesMessageAndExitWithOne)
{
    ASSERT_EQ(RunCli("new --seed 2 --out " + Path("good.trv")).status, 0);
    std::vector<uint8_t> good = ReadAll(Path("good.trv"));
    // The header still states the full length, so the reader runs out of bytes before the chunks
    // are complete.
    std::vector<uint8_t> cut(good.begin(), good.begin() + 100);
    WriteAll(Path("cut.trv"), cut);
    std::vector<uint8_t> other = good;
    // Byte 8 is the first letter of the file type, right after the 4-byte id and the 4-byte
    // length. The rest stays valid, so only the type check can refuse this file.
    other[8] = 'X';
    WriteAll(Path("other.trv"), other);
    // This is a plain file that the rows below use as if it were a folder, so opening a path
    // beneath it must fail.
    WriteAll(Path("afile"), {1});
    struct Case {
        std::string args;
        std::string message;
    };
    const Case cases[] = {
        {"info " + Path("missing.trv"), "Error Opening File\n" + Path("missing.trv") + "\nThe file could not be located"},
        {"run --days 2 --in " + Path("missing.trv"), "The file could not be located"},
        {"info " + Path("cut.trv"), "Error Reading File\nThe end of file was reached"},
        {"run --days 2 --in " + Path("other.trv"), "This is not a Tarvale File"},
        {"new --out " + Path("afile") + "/x.trv", "Error Opening File\n" + Path("afile") + "/x.trv"},
        {"run --days 1 --out " + Path("afile") + "/x.trv", "Error Opening File"},
        // A scenario is checked for its goals as Load Scenario checks it.
        {"info " + Path("nogoals.scn"), "Could not extract resource from Scenario file"},
        {"run --days 2 --in " + Path("nogoals.scn"), "Could not extract resource from Scenario file"},
    };
    // A good city under the .scn name lacks only the goals. It must be written before the loop,
    // since the rows hold nothing but its path.
    WriteAll(Path("nogoals.scn"), good);
    for (const Case& c : cases) {
        Result r = RunCli(c.args);
        EXPECT_EQ(r.status, 1) << c.args << ": " << r.out;
        EXPECT_NE(r.out.find(c.message), std::string::npos) << c.args << ": " << r.out;
        // A refused file must not be followed by a city summary, which would begin with the name.
        EXPECT_EQ(r.out.find("{\"name\""), std::string::npos) << c.args << ": " << r.out;
    }
    EXPECT_EQ(ReadAll(Path("cut.trv")), cut);
}

TEST_F(FilesCli, ARefusedCommandWritesNoFile)
{
    // Every entry ends in a call to Path and so is a std::string. A bare literal among them would
    // keep the list's type from being deduced.
    for (const std::string& args : {"run --days 0 --disaster lava --out " + Path("a.trv"),
                                    "run --days 5 --in " + Path("missing.trv") + " --difficulty 4 --out " + Path("a.trv"),
                                    "tool --group res --item 9 --at 40,40 --out " + Path("a.trv"),
                                    "new --seeed 4 --out " + Path("a.trv")}) {
        Result r = RunCli(args);
        EXPECT_EQ(r.status, 1) << args << ": " << r.out;
        EXPECT_FALSE(std::filesystem::exists(Path("a.trv"))) << args;
    }
    // An empty name made a hidden file of the extension alone.
    EXPECT_EQ(RunCli("new --out " + Path("")).status, 1);
    // Looking at the whole folder also finds files under unexpected names, such as a hidden one,
    // that the check for a.trv would miss.
    EXPECT_TRUE(std::filesystem::is_empty(m_folder.path()));
}
