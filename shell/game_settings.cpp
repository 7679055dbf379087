/*
 * Fills an empty settings store with first-run values, then reads it into AppSettings and into the
 * simulation's globals for auto-goto, auto-budget and disasters. LoadSettings writes the defaults
 * before it reads anything. Names are written as "Options" and read as "OPTIONS", so the store has
 * to match them without regard to case. Folder entries are completed with a backslash when read,
 * and a separate check warns about unsuitable display colours.
 */
#include "shell/game_settings.h"

#include "platform/core/strings.h"
#include "platform/settings/settings.h"
#include "simulation/city_state.h"

#include <cctype>

namespace {

struct DefaultNumber {
    const char16_t* section;
    const char16_t* name;
    int32_t value;
};
struct DefaultText {
    const char16_t* section;
    const char16_t* name;
    const char16_t* value;
};

// First-run values, section by section.
constexpr DefaultNumber kOptionDefaults[] = {
    {u"Options", u"AutoBudget", 0}, {u"Options", u"AutoGoto", 0}, {u"Options", u"AutoSave", 0},
    {u"Options", u"Disasters", 1},  {u"Options", u"Music", 1},    {u"Options", u"Sound", 1},
    {u"Options", u"Speed", 1},
};
constexpr DefaultText kPathDefaults[] = {
    {u"Paths", u"Home", u"\\trvk_path"},
    {u"Paths", u"Graphics", u"\\trvk_path\\Bitmaps"},
    {u"Paths", u"TileSets", u"\\trvk_path\\Data"},
    {u"Paths", u"Music", u"\\trvk_path\\Sounds"},
    {u"Paths", u"Cities", u"\\trvk_path\\Cities"},
    {u"Paths", u"Data", u"\\trvk_path\\Data"},
    {u"Paths", u"SaveGame", u"\\trvk_path\\Cities"},
    {u"Paths", u"Scenarios", u"\\trvk_path\\Scenario"},
};
constexpr DefaultNumber kVersionDefaults[] = {{u"Version", u"TRKIT", 0}, {u"Version", u"Tarvale", 256}};
constexpr DefaultNumber kWindowNumbers[] = {{u"Windows", u"Color Check", 0}, {u"Windows", u"Last Color Depth", 16}};
constexpr DefaultText kWindowTexts[] = {{u"Windows", u"Display", u"8 1"}};

constexpr int STR_VIDEO_WARNING = 828;
constexpr int STR_NOT_256_COLORS = 829;
constexpr int STR_NO_PALETTE = 830;

// An empty path becomes a lone backslash, and a path that already ends in one is unchanged.
std::u16string WithBackslash(std::u16string path)
{
    if (path.empty() || path.back() != u'\\')
        path += u'\\';
    return path;
}

} // namespace

void WriteDefaultSettings(CSettingsStore& store)
{
    store.CreateSection(u"Localize");
    // The language entry marks a store that has been filled. Once it exists nothing is written, so
    // the player's choices survive, and single missing entries are not restored.
    if (store.HasValue(u"Localize", u"Language"))
        return;
    store.SetString(u"Localize", u"Language", u"USA");
    for (const auto& d : kOptionDefaults)
        store.SetInt(d.section, d.name, d.value);
    for (const auto& d : kPathDefaults)
        store.SetString(d.section, d.name, d.value);
    for (const auto& d : kVersionDefaults)
        store.SetInt(d.section, d.name, d.value);
    store.SetInt(kWindowNumbers[0].section, kWindowNumbers[0].name, kWindowNumbers[0].value);
    store.SetString(kWindowTexts[0].section, kWindowTexts[0].name, kWindowTexts[0].value);
    store.SetInt(kWindowNumbers[1].section, kWindowNumbers[1].name, kWindowNumbers[1].value);
}

AppSettings LoadSettings(CSettingsStore& store)
{
    WriteDefaultSettings(store);
    AppSettings s;
    s.homePath = WithBackslash(store.GetString(u"PATHS", u"HOME", u""));
    std::string language = Utf16ToUtf8(store.GetString(u"LOCALIZE", u"LANGUAGE", u"USA"));
    // The cast matters because tolower is undefined for negative values, which bytes above 127 can
    // be when char is signed.
    for (char& c : language)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    s.language = language;

    int32_t speed = store.GetInt(u"OPTIONS", u"SPEED", 0);
    // Stored speeds 1 to 4 become 2 to 5, so the first-run value 1 gives 2; anything else means
    // paused.
    s.speed = speed >= 1 && speed <= 4 ? speed + 1 : SPEED_PAUSE;
    s.soundOn = store.GetInt(u"OPTIONS", u"SOUND", 0);
    s.musicOn = store.GetInt(u"OPTIONS", u"MUSIC", 0);
    // The last argument applies only when the entry is missing and may differ from the first-run
    // value: auto-goto is written as 0 but falls back to 1.
    g_autoGoto = store.GetInt(u"OPTIONS", u"AUTOGOTO", 1);
    g_autoBudget = store.GetInt(u"OPTIONS", u"AUTOBUDGET", 0);
    // The sense is reversed: the store says whether disasters happen, the global whether they are
    // off. A missing entry turns them off.
    g_noDisasters = store.GetInt(u"OPTIONS", u"DISASTERS", 0) == 0 ? 1 : 0;
    int32_t autoSave = store.GetInt(u"OPTIONS", u"AUTOSAVE", 0);
    // Values outside 0 to 9 turn automatic saving off, so 12 becomes 0.
    s.autoSaveYears = autoSave >= 0 && autoSave <= 9 ? autoSave : 0;
    s.tileSetsEnabled = store.GetInt(u"VERSION", u"TRKIT", 0) != 0 ? 1 : 0;
    return s;
}

std::u16string GetProfilePath(const CSettingsStore& store, const std::u16string& homePath,
                              const std::u16string& section, const std::u16string& entry)
{
    std::u16string path = WithBackslash(store.GetString(section, entry, u""));
    // With the home path "\Game\", the entry ".\Cities" gives "\Game\Cities\". homePath must
    // already end in a backslash, as LoadSettings leaves it.
    if (path.rfind(u".\\", 0) == 0)
        path = homePath + path.substr(2);
    return path;
}

void CheckDisplayColorDepth(CSettingsStore& store, int bitsPerPixel, int planes, bool hasPalette,
                            const std::function<void(int, int)>& warn)
{
    if (bitsPerPixel != 8 || planes != 1) {
        int32_t last = store.GetInt(u"WINDOWS", u"LAST COLOR DEPTH", 8);
        // Each change of depth warns once. With 16 stored, a 24-bit display stores 24 and warns,
        // and the next start at 24 stays silent.
        if (bitsPerPixel != 8 && bitsPerPixel != last) {
            store.SetInt(u"Windows", u"Last Color Depth", bitsPerPixel);
            warn(STR_VIDEO_WARNING, STR_NOT_256_COLORS);
        }
    } else if (!hasPalette) {
        warn(STR_VIDEO_WARNING, STR_NO_PALETTE);
    }
}
