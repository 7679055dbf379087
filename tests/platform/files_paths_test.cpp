/*
 * Checks how device-style paths with backslashes map onto a real folder on the host and back, and
 * how files are searched for by wildcard. Each test on the fixture gets a fresh temporary folder,
 * made the data folder before the body runs and deleted afterwards, so the tests work on real
 * files without seeing each other's. The wildcard test needs no folder and runs without the
 * fixture.
 */
#include "platform/files/paths.h"

#include <gtest/gtest.h>

#include <fstream>

namespace fs = std::filesystem;

namespace {

class DevicePaths : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp overwrites the six X's in place, so this must be a writable array and not a
        // pointer to a literal.
        char pattern[] = "/tmp/tarvale-data-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_folder = pattern;
        SetDataFolder(m_folder);
    }
    void TearDown() override
    {
        // Unset first, so that no later test inherits a data folder that is gone.
        SetDataFolder({});
        fs::remove_all(m_folder);
    }
    void Touch(const fs::path& path) const
    {
        // An ofstream does not create missing folders; without this it would fail silently and
        // leave no file.
        fs::create_directories(path.parent_path());
        std::ofstream(path) << "x";
    }

    fs::path m_folder;
};

}  // namespace

TEST_F(DevicePaths, MapsDevicePathsIntoTheDataFolder)
{
    struct Case {
        const char16_t* device;
        const char* mapped;
    } cases[] = {
        {u"\\My Documents\\Oak Creek.trv", "My Documents/Oak Creek.trv"},
        {u".\\version.inf", "version.inf"},
        {u".\\sounds", "sounds"},
        {u"\\trvk_path\\Bitmaps\\", "trvk_path/Bitmaps"},
        {u"/My Documents/./town.TRV", "My Documents/town.TRV"},
        {u"\\", ""},
    };
    for (const Case& c : cases) {
        fs::path out;
        ASSERT_TRUE(MapDevicePath(c.device, &out));
        // The root maps to the folder itself. Appending an empty path would add a trailing
        // separator, and the result would compare unequal to m_folder.
        EXPECT_EQ(out, c.mapped[0] ? m_folder / c.mapped : m_folder) << c.mapped;
    }
}

TEST_F(DevicePaths, RefusesPathsThatLeaveTheFolder)
{
    // \a\.. would end at the data folder itself, yet it is refused too.
    for (const char16_t* device : {u"\\My Documents\\..\\..\\etc\\passwd", u"..\\x", u"\\a\\..", u"C:\\Windows",
                                   u"\\bad\nname"}) {
        // A refused path must leave the output as it was, which this marker value shows.
        fs::path out = "untouched";
        EXPECT_FALSE(MapDevicePath(device, &out));
        EXPECT_EQ(out, fs::path("untouched"));
    }
}

TEST_F(DevicePaths, FindsExistingNamesWithoutCaseAndKeepsNewNamesAsGiven)
{
    Touch(m_folder / "My Documents" / "Town.TRV");
    fs::path out;
    ASSERT_TRUE(MapDevicePath(u"\\my documents\\town.trv", &out));
    EXPECT_EQ(out, m_folder / "My Documents" / "Town.TRV");
    ASSERT_TRUE(MapDevicePath(u"\\My Documents\\New City.trv", &out));
    // No such file exists, so the last name keeps the caller's spelling.
    EXPECT_EQ(out, m_folder / "My Documents" / "New City.trv");
    EXPECT_EQ(ToDevicePath(out), u"\\My Documents\\New City.trv");
    EXPECT_EQ(ToDevicePath("/elsewhere/x"), u"");
}

TEST_F(DevicePaths, WritingAFileCreatesTheFoldersItLiesIn)
{
    fs::path out;
    ASSERT_TRUE(MapDevicePathForWriting(u"\\My Documents\\Saves\\Oak Creek.trv", &out));
    EXPECT_EQ(out, m_folder / "My Documents" / "Saves" / "Oak Creek.trv");
    EXPECT_TRUE(fs::is_directory(m_folder / "My Documents" / "Saves"));
    EXPECT_FALSE(fs::exists(out));
    EXPECT_FALSE(MapDevicePathForWriting(u"\\..\\x.trv", &out));
    // The root maps for reading, but it names no file to write.
    EXPECT_FALSE(MapDevicePathForWriting(u"\\", &out));
}

TEST_F(DevicePaths, EnsureFolderCreatesEveryLevel)
{
    fs::path out;
    ASSERT_TRUE(MapDevicePath(u"\\trvk_path\\Cities\\Saved", &out));
    EXPECT_TRUE(EnsureFolder(out));
    EXPECT_TRUE(fs::is_directory(m_folder / "trvk_path" / "Cities" / "Saved"));
}

TEST(FilePatterns, MatchWildcardsWithoutCase)
{
    // The pattern must cover the whole name: *a*b takes xxaxxb but not xxaxxbx. A star may match
    // nothing, while ? needs exactly one character, so t?wn.* refuses Twn.trv.
    struct Case {
        const char16_t* pattern;
        const char16_t* name;
        bool match;
    } cases[] = {
        {u"*.trv", u"Town.TRV", true},  {u"*.trv", u"town.trv.bak", false}, {u"*.scn", u"Tutorial.scn", true},
        {u"*.trv", u".trv", true},      {u"*.*", u"a.b", true},             {u"t?wn.*", u"Town.trv", true},
        {u"t?wn.*", u"Twn.trv", false}, {u"*", u"anything", true},          {u"*a*b", u"xxaxxb", true},
        {u"*a*b", u"xxaxxbx", false},   {u"", u"", true},                   {u"", u"x", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MatchesFilePattern(c.pattern, c.name), c.match);
    }
}

TEST_F(DevicePaths, SearchListsMatchingFilesSortedWithoutCase)
{
    fs::path docs = m_folder / "My Documents";
    Touch(docs / "beta.trv");
    Touch(docs / "Alpha.TRV");
    Touch(docs / "notes.txt");
    Touch(docs / "gamma.scn");
    // A folder whose name fits the pattern must not be listed.
    fs::create_directories(docs / "folder.trv");
    EXPECT_EQ(FindDeviceFiles(u"\\My Documents\\*.trv"), (std::vector<std::u16string>{u"Alpha.TRV", u"beta.trv"}));
    EXPECT_EQ(FindFiles(docs, u"*.scn"), std::vector<std::u16string>{u"gamma.scn"});
    EXPECT_TRUE(FindDeviceFiles(u"\\Missing\\*.trv").empty());
    EXPECT_TRUE(FindDeviceFiles(u"\\..\\*.trv").empty());
}
