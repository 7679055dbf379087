#pragma once
// The game's options in the settings store: the first-run defaults, what the
// program reads at start-up, folder paths and the display's colour check.

#include "simulation/game_loop.h"

#include <cstdint>
#include <functional>
#include <string>

class CSettingsStore;


// What start-up reads into the application (the simulation's options go
// into their globals: g_autoGoto, g_autoBudget, g_noDisasters).
struct AppSettings {
    std::string language = "usa"; // lower case
    std::u16string homePath;      // ends with a backslash
    int speed = SPEED_PAUSE;      // SPEED_PAUSE or 2-5
    int soundOn = 0;
    int musicOn = 0;
    int autoSaveYears = 0;        // 0-9
    int tileSetsEnabled = 0;
};

// Writes every default when the store has no Localize\Language yet.
void WriteDefaultSettings(CSettingsStore& store);
// WriteDefaultSettings, then reads everything.
AppSettings LoadSettings(CSettingsStore& store);
// A folder from a text value: a backslash appended, ".\" replaced by the
// home path.
std::u16string GetProfilePath(const CSettingsStore& store, const std::u16string& homePath,
                              const std::u16string& section, const std::u16string& entry);
// The start-up check of the screen's colour depth: warns once per new depth
// (or when an 8-bit screen has no palette) through `warn(titleId, textId)`.
void CheckDisplayColorDepth(CSettingsStore& store, int bitsPerPixel, int planes, bool hasPalette,
                            const std::function<void(int, int)>& warn);
