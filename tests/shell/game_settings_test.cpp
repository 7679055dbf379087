/*
 * Checks how the program's settings are read from a store kept in a temporary folder. LoadSettings
 * returns most values in an AppSettings but writes g_autoGoto and g_noDisasters straight into
 * globals, so both places are checked. The tests separate a first run, which fills the store with
 * defaults, from a store that merely lacks values, where the reader uses different fallbacks. The
 * last two tests cover profile paths and the colour depth warning.
 */
#include "shell/game_settings.h"

#include "platform/settings/settings.h"
#include "simulation/city_state.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class GameSettings : public ::testing::Test {
protected:
    void SetUp() override
    {
        store = CSettingsStore(folder.path() + "/tarvale.ini", u"Software\\Olvex\\Tarvale");
        store.SetAutoSave(false);
    }
    TempFolder folder;
    CSettingsStore store;
};

// The store starts empty, which counts as a first run: the defaults are written into it and then
// read back. The language is stored as "USA" but returned in lower case.
TEST_F(GameSettings, FirstRunWritesTheDefaultsAndTheReaderTakesThem)
{
    AppSettings s = LoadSettings(store);
    EXPECT_EQ(store.GetString(u"Localize", u"Language", u""), u"USA");
    EXPECT_EQ(store.GetInt(u"Windows", u"Last Color Depth", 0), 16);
    EXPECT_EQ(store.GetString(u"Paths", u"Scenarios", u""), u"\\trvk_path\\Scenario");
    EXPECT_EQ(store.GetInt(u"Version", u"Tarvale", 0), 256);
    EXPECT_EQ(s.language, "usa");
    EXPECT_EQ(s.homePath, u"\\trvk_path\\");
    EXPECT_EQ(s.speed, 2);
    EXPECT_EQ(s.soundOn, 1);
    EXPECT_EQ(s.musicOn, 1);
    EXPECT_EQ(g_autoGoto, 0);
    EXPECT_EQ(g_noDisasters, 0);
}

TEST_F(GameSettings, MissingValuesTakeTheReaderDefaults)
{
    // One stored language is enough to make this an ordinary run, so no defaults are written and
    // each other value comes from the reader's own fallback. Sound, for example, is 0 here but 1
    // after a first run.
    store.SetString(u"Localize", u"Language", u"GER"); // not a first run
    AppSettings s = LoadSettings(store);
    EXPECT_EQ(s.language, "ger");
    EXPECT_EQ(s.speed, SPEED_PAUSE);
    EXPECT_EQ(s.soundOn, 0);
    EXPECT_EQ(s.musicOn, 0);
    EXPECT_EQ(g_autoGoto, 1);
    EXPECT_EQ(g_noDisasters, 1); // Disasters missing reads as 0: none
    EXPECT_EQ(s.homePath, u"\\");
    // These globals outlive the fixture, so they go back to the values a first run gives.
    g_autoGoto = 0;
    g_noDisasters = 0;
}

TEST_F(GameSettings, StoredValuesReadBackByTheirRules)
{
    struct Case {
        int32_t speed;
        int expectedSpeed;
        int32_t autoSave;
        int expectedAutoSave;
    };
    // Speeds are stored one lower than the game uses them: 1 reads as 2 and 4 as 5, while 5 is out
    // of range and falls back to pause. Auto-save years of 3 and 9 are kept, but 12 and -1 become
    // 0.
    const Case cases[] = {{0, SPEED_PAUSE, 12, 0}, {1, 2, 9, 9}, {4, 5, -1, 0}, {5, SPEED_PAUSE, 3, 3}};
    // Fills the store first, so that LoadSettings does not take it for a first run and write
    // defaults over the case's values.
    WriteDefaultSettings(store);
    for (const Case& c : cases) {
        store.SetInt(u"Options", u"Speed", c.speed);
        store.SetInt(u"Options", u"AutoSave", c.autoSave);
        AppSettings s = LoadSettings(store);
        EXPECT_EQ(s.speed, c.expectedSpeed) << c.speed;
        EXPECT_EQ(s.autoSaveYears, c.expectedAutoSave) << c.autoSave;
    }
}

// A path starting with ".\" is joined to the home folder and gets a closing backslash, and one
// starting with a backslash is kept. A missing entry gives the root, not the home folder.
TEST_F(GameSettings, ProfilePathsResolveAgainstTheHome)
{
    store.SetString(u"Paths", u"Maps", u".\\Maps");
    store.SetString(u"Paths", u"Abs", u"\\Cities\\");
    EXPECT_EQ(GetProfilePath(store, u"\\Home\\", u"Paths", u"Maps"), u"\\Home\\Maps\\");
    EXPECT_EQ(GetProfilePath(store, u"\\Home\\", u"Paths", u"Abs"), u"\\Cities\\");
    EXPECT_EQ(GetProfilePath(store, u"\\Home\\", u"Paths", u"Missing"), u"\\");
}

TEST_F(GameSettings, ColourDepthWarningComesOncePerNewDepth)
{
    std::vector<int> shown;
    // Stands in for the message box and records the text id: 829 for a depth of 24 and 830 for a
    // depth of 8.
    auto warn = [&](int title, int text) {
        EXPECT_EQ(title, 828);
        shown.push_back(text);
    };
    WriteDefaultSettings(store); // first run: 16 stored
    CheckDisplayColorDepth(store, 16, 1, false, warn);
    EXPECT_TRUE(shown.empty());
    CheckDisplayColorDepth(store, 24, 1, false, warn);
    // The call before stored 24 as the last depth, so this one finds no change and the list still
    // holds a single 829.
    CheckDisplayColorDepth(store, 24, 1, false, warn);
    EXPECT_EQ(shown, std::vector<int>{829});
    EXPECT_EQ(store.GetInt(u"Windows", u"Last Color Depth", 0), 24);
    CheckDisplayColorDepth(store, 8, 1, false, warn);
    EXPECT_EQ(shown.back(), 830);
    shown.clear();
    CheckDisplayColorDepth(store, 8, 1, true, warn);
    EXPECT_TRUE(shown.empty());
}

} // namespace
