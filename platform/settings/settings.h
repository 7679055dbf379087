#pragma once
// The settings store: the registry's shape (a root key, sections under it,
// named 32-bit numbers and texts in each, names compared without case) kept
// in an INI-style file. Every change is saved at once (to a temporary file
// that then replaces the old one), as the game writes its options back the
// moment they change.
//
// The file, UTF-8:
//   ; Software\Olvex\Tarvale
//   [Options]
//   Speed=1
//   [Paths]
//   Home="\trvk_path"
// Texts are quoted with \\, \", \n, \r and \t escapes; numbers are decimal.
// A line that cannot be read is kept as it stands and written back unchanged.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class CSettingsStore {
public:
    CSettingsStore() = default;
    // A store kept in file under the root key path (the file's first line).
    CSettingsStore(std::filesystem::path file, std::u16string root);

    const std::filesystem::path& GetFile() const { return m_file; }
    const std::u16string& GetRoot() const { return m_root; }

    // Reads the file; a missing file is an empty store. False with a reason
    // when the file cannot be read or has lines that were not understood
    // (the values that could be read are kept either way).
    bool Load(std::string* error = nullptr);
    // Writes the file atomically, creating its folder; false with a reason.
    bool Save(std::string* error = nullptr) const;
    // Whether each change saves at once (on by default).
    void SetAutoSave(bool on) { m_autoSave = on; }
    // The reason the last automatic save failed (empty when it worked).
    const std::string& GetLastError() const { return m_lastError; }

    bool HasSection(std::u16string_view section) const;
    bool HasValue(std::u16string_view section, std::u16string_view name) const;
    // A number, or nothing when missing or stored as a text.
    std::optional<int32_t> GetInt(std::u16string_view section, std::u16string_view name) const;
    int32_t GetInt(std::u16string_view section, std::u16string_view name, int32_t fallback) const;
    // A text, or nothing when missing or stored as a number.
    std::optional<std::u16string> GetString(std::u16string_view section, std::u16string_view name) const;
    std::u16string GetString(std::u16string_view section, std::u16string_view name, std::u16string_view fallback) const;

    // Creates the section and the value as needed; a value keeps the case of
    // the name it was first written with. False for names the file cannot
    // hold (empty, or holding "=", "[", "]" or a line break) or a failed save.
    bool SetInt(std::u16string_view section, std::u16string_view name, int32_t value);
    bool SetString(std::u16string_view section, std::u16string_view name, std::u16string_view value);
    bool DeleteValue(std::u16string_view section, std::u16string_view name);
    // Creates an empty section (as opening a key with create does).
    bool CreateSection(std::u16string_view section);

    std::vector<std::u16string> GetSections() const;
    std::vector<std::u16string> GetValueNames(std::u16string_view section) const;

private:
    struct Entry {
        std::u16string name;     // empty for a line kept as it stands
        bool isText = false;
        int32_t number = 0;
        std::u16string text;
        std::string rawLine;
    };
    struct Section {
        std::u16string name;
        std::vector<Entry> entries;
    };

    std::filesystem::path m_file;
    std::u16string m_root;
    std::vector<Section> m_sections;
    std::vector<std::string> m_headerLines;   // lines before the first section, kept
    bool m_autoSave = true;
    mutable std::string m_lastError;

    const Section* FindSection(std::u16string_view name) const;
    Section* FindOrAddSection(std::u16string_view name);
    const Entry* FindEntry(std::u16string_view section, std::u16string_view name) const;
    Entry* FindOrAddEntry(std::u16string_view section, std::u16string_view name);
    bool Changed();
};

// The folder of the program's settings: $XDG_CONFIG_HOME/tarvale, else
// ~/.config/tarvale (or the folder set by SetConfigFolder).
std::filesystem::path GetConfigFolder();
// Replaces the folder (tests use a temporary one); an empty path restores it.
void SetConfigFolder(const std::filesystem::path& folder);
// The game's settings file in that folder.
std::filesystem::path GetSettingsFile();

// Compares two names without case (ASCII letters).
bool SameSettingName(std::u16string_view a, std::u16string_view b);
