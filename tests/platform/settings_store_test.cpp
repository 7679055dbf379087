/*
 * Checks CSettingsStore, which keeps named integers and strings in sections of a text file, and
 * the functions that choose that file's folder. The SettingsStore fixture gives each of its tests
 * a new temporary folder and helpers to read or write the raw file. Successful Set calls write the
 * file at once, so the tests can look at the file or load it into a second store. The last test
 * changes the process environment and puts it back.
 */
#include "platform/settings/settings.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

namespace fs = std::filesystem;

namespace {

class SettingsStore : public ::testing::Test {
protected:
    void SetUp() override
    {
        // mkdtemp overwrites the X characters in place, so the pattern must be a writable array.
        char pattern[] = "/tmp/tarvale-settings-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        m_folder = pattern;
        // The "nested" folder does not exist yet, so the first save has to create it.
        m_file = m_folder / "nested" / "settings.ini";
    }
    void TearDown() override { fs::remove_all(m_folder); }

    // A missing file reads as an empty string.
    std::string FileText() const
    {
        std::ifstream in(m_file, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void WriteFile(const std::string& text) const
    {
        fs::create_directories(m_file.parent_path());
        // The temporary stream closes at the end of this statement, so the text is in the file
        // before a test loads it.
        std::ofstream(m_file, std::ios::binary) << text;
    }

    fs::path m_folder;
    fs::path m_file;
};

}  // namespace

TEST_F(SettingsStore, ValuesSurviveARoundTripAndNamesIgnoreCase)
{
    {
        // This store ends with the block, so the values checked below can only come from the file.
        CSettingsStore store(m_file, u"Software\\Olvex\\Tarvale");
        ASSERT_TRUE(store.SetString(u"Localize", u"Language", u"USA"));
        ASSERT_TRUE(store.SetInt(u"Options", u"Speed", 1));
        ASSERT_TRUE(store.SetInt(u"Windows", u"Last Color Depth", 16));
        // Backslash, quotes, line break and a non-ASCII letter must be escaped or encoded to
        // survive in a line-based file.
        ASSERT_TRUE(store.SetString(u"Paths", u"Home", u"\\trvk_path \"quoted\"\n\u00e9"));
        ASSERT_TRUE(store.SetInt(u"Version", u"Tarvale", -256));
        // The later write replaces the value but keeps the first spelling.
        ASSERT_TRUE(store.SetInt(u"OPTIONS", u"SPEED", 3));
    }
    CSettingsStore store(m_file, u"Software\\Olvex\\Tarvale");
    std::string error;
    ASSERT_TRUE(store.Load(&error)) << error;
    EXPECT_EQ(store.GetString(u"LOCALIZE", u"LANGUAGE", u""), u"USA");
    EXPECT_EQ(store.GetInt(u"options", u"speed", 0), 3);
    EXPECT_EQ(store.GetInt(u"Windows", u"LAST COLOR DEPTH", 8), 16);
    EXPECT_EQ(store.GetString(u"paths", u"home", u""), u"\\trvk_path \"quoted\"\n\u00e9");
    EXPECT_EQ(store.GetInt(u"Version", u"Tarvale", 0), -256);
    EXPECT_EQ(store.GetValueNames(u"Options"), std::vector<std::u16string>{u"Speed"});
    // Sections keep the order and spelling of their first write; the later "OPTIONS" adds no
    // second entry.
    EXPECT_EQ(store.GetSections(),
              (std::vector<std::u16string>{u"Localize", u"Options", u"Windows", u"Paths", u"Version"}));
    EXPECT_NE(FileText().find("; Software\\Olvex\\Tarvale\n"), std::string::npos);
}

TEST_F(SettingsStore, MissingValuesAndWrongTypesGiveTheFallback)
{
    CSettingsStore store(m_file, u"Root");
    // A file that does not exist loads as an empty store and is no error.
    ASSERT_TRUE(store.Load());
    EXPECT_FALSE(store.HasSection(u"Options"));
    store.SetString(u"Options", u"Speed", u"2");
    store.SetInt(u"Paths", u"Home", 5);
    // The stored string "2" is not converted to a number, so the fallback 7 comes back.
    EXPECT_EQ(store.GetInt(u"Options", u"Speed", 7), 7);
    EXPECT_EQ(store.GetString(u"Paths", u"Home", u"none"), u"none");
    EXPECT_EQ(store.GetInt(u"Options", u"Sound", 9), 9);
    EXPECT_TRUE(store.DeleteValue(u"options", u"SPEED"));
    EXPECT_FALSE(store.HasValue(u"Options", u"Speed"));
}

TEST_F(SettingsStore, RefusesNamesTheFileCannotHold)
{
    CSettingsStore store(m_file, u"Root");
    for (const char16_t* name : {u"", u"a=b", u"[x]", u"two\nlines", u" padded"}) {
        EXPECT_FALSE(store.SetInt(u"Options", name, 1));
        EXPECT_FALSE(store.SetInt(name, u"Value", 1));
    }
    // "Options" is a valid section name, but a refused value must not leave an empty section
    // behind.
    EXPECT_TRUE(store.GetSections().empty());
}

TEST_F(SettingsStore, DamagedLinesAreReportedAndKeptAsTheyStand)
{
    WriteFile("; Root\n[Options]\nSpeed=2\nSound=loud\n=3\n[Paths]\nHome=\"\\\\x\"\n");
    CSettingsStore store(m_file, u"Root");
    std::string error;
    EXPECT_FALSE(store.Load(&error));
    EXPECT_NE(error.find("line 4"), std::string::npos) << error;
    EXPECT_EQ(store.GetInt(u"Options", u"Speed", 0), 2);
    EXPECT_EQ(store.GetString(u"Paths", u"Home", u""), u"\\x");
    // This write saves the whole file again, which must carry the damaged lines along unchanged.
    ASSERT_TRUE(store.SetInt(u"Options", u"Music", 1));
    std::string text = FileText();
    EXPECT_NE(text.find("Sound=loud\n=3\n"), std::string::npos) << text;
    EXPECT_NE(text.find("Music=1\n"), std::string::npos) << text;
}

TEST_F(SettingsStore, SaveReplacesTheFileWithoutLeavingTemporaries)
{
    CSettingsStore store(m_file, u"Root");
    store.SetInt(u"Options", u"Speed", 1);
    store.SetInt(u"Options", u"Speed", 2);
    int files = 0;
    for (const auto& entry : fs::directory_iterator(m_file.parent_path())) {
        (void)entry;
        ++files;
    }
    EXPECT_EQ(files, 1);
    EXPECT_NE(FileText().find("Speed=2\n"), std::string::npos);
}

TEST_F(SettingsStore, FailedSaveKeepsTheValuesAndSaysWhy)
{
    // A plain file where the folder should be makes the save fail.
    std::ofstream(m_folder / "blocker") << "x";
    CSettingsStore store(m_folder / "blocker" / "settings.ini", u"Root");
    EXPECT_FALSE(store.SetInt(u"Options", u"Speed", 4));
    EXPECT_FALSE(store.GetLastError().empty());
    // The value stays in memory although it could not be written.
    EXPECT_EQ(store.GetInt(u"Options", u"Speed", 0), 4);
}

TEST(SettingsFolder, FollowsTheConfigHomeUnlessReplaced)
{
    const char* saved = std::getenv("XDG_CONFIG_HOME");
    // The text is copied because setenv may invalidate the pointer that getenv returned.
    std::string savedValue = saved ? saved : "";
    setenv("XDG_CONFIG_HOME", "/tmp/cfg-home", 1);
    EXPECT_EQ(GetSettingsFile(), fs::path("/tmp/cfg-home/tarvale/settings.ini"));
    SetConfigFolder("/tmp/other");
    EXPECT_EQ(GetConfigFolder(), fs::path("/tmp/other"));
    // An empty path ends the replacement, so later calls follow the environment again.
    SetConfigFolder({});
    // A variable that was unset is removed again rather than left behind as an empty string.
    if (saved) {
        setenv("XDG_CONFIG_HOME", savedValue.c_str(), 1);
    } else {
        unsetenv("XDG_CONFIG_HOME");
    }
}
