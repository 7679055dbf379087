/*
 * Keeps settings in memory as ordered sections of number or text entries and stores them as an
 * INI-style UTF-8 file. Lookups go through FindSection and FindEntry, which ignore ASCII case;
 * setters validate names, change the entry and end in Changed, which saves at once when auto-save
 * is on. Load keeps comments and lines it can't parse as nameless entries holding the raw line, so
 * Save can write them back in place. Save builds the whole text first and swaps it in through a
 * temporary file. The last functions choose the folder where the settings file lives.
 */
#include "platform/settings/settings.h"

#include "platform/core/strings.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <sstream>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// Empty means no override, so GetConfigFolder looks at the environment.
fs::path g_configFolderOverride;

// Folds A to Z alone; accented letters must match exactly.
char16_t FoldCase(char16_t c) { return (c >= u'A' && c <= u'Z') ? char16_t(c - u'A' + u'a') : c; }

// Refuses names that would not survive a save and load: an '=' would split the name early, a line
// break would cut the entry in two, a leading ';' would make it a comment, and outer spaces would
// be trimmed away.
bool ValidName(std::u16string_view name)
{
    if (name.empty()) {
        return false;
    }
    for (char16_t c : name) {
        if (c == u'=' || c == u'[' || c == u']' || c == u'\n' || c == u'\r') {
            return false;
        }
    }
    return name.front() != u';' && name.front() != u' ' && name.back() != u' ';
}

std::string Trim(const std::string& s)
{
    size_t a = s.find_first_not_of(" \t\r");
    size_t b = s.find_last_not_of(" \t\r");
    // b is used only when a was found; a blank string has neither. For "  ab " a is 2 and b is 3,
    // giving two characters.
    return a == std::string::npos ? std::string() : s.substr(a, b - a + 1);
}

std::string Quote(std::u16string_view text)
{
    std::string out = "\"";
    // Going byte by byte works because every byte of a multi-byte UTF-8 character is 0x80 or above
    // and can't be mistaken for a quote or backslash.
    for (char c : Utf16ToUtf8(text)) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default: out += c;
        }
    }
    return out + "\"";
}

// Reads a quoted text; false when it is not one.
bool Unquote(const std::string& s, std::u16string* out)
{
    if (s.size() < 2 || s.front() != '"' || s.back() != '"') {
        return false;
    }
    std::string text;
    for (size_t i = 1; i + 1 < s.size(); ++i) {
        char c = s[i];
        // Quote escapes inner quotes, so a bare one means the value isn't a single quoted text.
        if (c == '"') {
            return false;
        }
        if (c == '\\') {
            // A backslash just before the closing quote has nothing left to escape. In "ab\" the
            // size is 5 and the backslash is at 3, so 3 + 2 reaches the size and the text is
            // refused.
            if (i + 2 >= s.size()) {
                return false;
            }
            char e = s[++i];
            switch (e) {
            case '\\': text += '\\'; break;
            case '"': text += '"'; break;
            case 'n': text += '\n'; break;
            case 'r': text += '\r'; break;
            case 't': text += '\t'; break;
            default: return false;
            }
        } else {
            text += c;
        }
    }
    *out = Utf8ToUtf16(text);
    return true;
}

// A 32-bit number; values up to 4294967295 wrap as registry numbers do.
bool ParseNumber(const std::string& s, int32_t* out)
{
    if (s.empty()) {
        return false;
    }
    // strtoll sets errno on overflow but doesn't clear it on success, so an old error would
    // otherwise reject a good number.
    errno = 0;
    char* end = nullptr;
    long long v = std::strtoll(s.c_str(), &end, 10);
    // The end check refuses trailing text such as 12a. The upper limit is the unsigned one, so
    // 4294967295 is accepted and becomes -1, while 4294967296 is refused.
    if (errno != 0 || *end != '\0' || v < INT32_MIN || v > int64_t(UINT32_MAX)) {
        return false;
    }
    *out = int32_t(uint32_t(v));
    return true;
}

}  // namespace

bool SameSettingName(std::u16string_view a, std::u16string_view b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (size_t i = 0; i < a.size(); ++i) {
        if (FoldCase(a[i]) != FoldCase(b[i])) {
            return false;
        }
    }
    return true;
}

CSettingsStore::CSettingsStore(fs::path file, std::u16string root) : m_file(std::move(file)), m_root(std::move(root)) {}

const CSettingsStore::Section* CSettingsStore::FindSection(std::u16string_view name) const
{
    for (const Section& s : m_sections) {
        if (SameSettingName(s.name, name)) {
            return &s;
        }
    }
    return nullptr;
}

// A new section goes at the end, which is also its place in the saved file.
CSettingsStore::Section* CSettingsStore::FindOrAddSection(std::u16string_view name)
{
    if (const Section* s = FindSection(name)) {
        return const_cast<Section*>(s);
    }
    m_sections.push_back(Section{std::u16string(name), {}});
    return &m_sections.back();
}

const CSettingsStore::Entry* CSettingsStore::FindEntry(std::u16string_view section, std::u16string_view name) const
{
    const Section* s = FindSection(section);
    if (!s) {
        return nullptr;
    }
    for (const Entry& e : s->entries) {
        // Nameless entries are kept comments or unparsed lines; without this test an empty name
        // would match them.
        if (!e.name.empty() && SameSettingName(e.name, name)) {
            return &e;
        }
    }
    return nullptr;
}

// Creates the section too when needed. The new entry starts as the number 0, and the caller sets
// its kind and value.
CSettingsStore::Entry* CSettingsStore::FindOrAddEntry(std::u16string_view section, std::u16string_view name)
{
    if (const Entry* e = FindEntry(section, name)) {
        return const_cast<Entry*>(e);
    }
    Section* s = FindOrAddSection(section);
    s->entries.push_back(Entry{std::u16string(name), false, 0, {}, {}});
    return &s->entries.back();
}

bool CSettingsStore::HasSection(std::u16string_view section) const { return FindSection(section) != nullptr; }

bool CSettingsStore::HasValue(std::u16string_view section, std::u16string_view name) const
{
    return FindEntry(section, name) != nullptr;
}

std::optional<int32_t> CSettingsStore::GetInt(std::u16string_view section, std::u16string_view name) const
{
    const Entry* e = FindEntry(section, name);
    // A value of the other kind counts as absent; text such as "12" is not converted to a number.
    if (!e || e->isText) {
        return std::nullopt;
    }
    return e->number;
}

int32_t CSettingsStore::GetInt(std::u16string_view section, std::u16string_view name, int32_t fallback) const
{
    return GetInt(section, name).value_or(fallback);
}

std::optional<std::u16string> CSettingsStore::GetString(std::u16string_view section, std::u16string_view name) const
{
    const Entry* e = FindEntry(section, name);
    if (!e || !e->isText) {
        return std::nullopt;
    }
    return e->text;
}

std::u16string CSettingsStore::GetString(std::u16string_view section, std::u16string_view name,
                                         std::u16string_view fallback) const
{
    return GetString(section, name).value_or(std::u16string(fallback));
}

// Returns true without writing when auto-save is off. Otherwise the result is that of the save:
// the reason stays in m_lastError on failure and is cleared on success. The change in memory is
// kept either way.
bool CSettingsStore::Changed()
{
    if (!m_autoSave) {
        return true;
    }
    return Save(&m_lastError) && (m_lastError.clear(), true);
}

bool CSettingsStore::SetInt(std::u16string_view section, std::u16string_view name, int32_t value)
{
    // Both names are checked before anything is added, so a refused call leaves the store
    // unchanged. False can therefore mean a bad name or a failed save.
    if (!ValidName(section) || !ValidName(name)) {
        return false;
    }
    Entry* e = FindOrAddEntry(section, name);
    e->isText = false;
    e->number = value;
    e->text.clear();
    return Changed();
}

bool CSettingsStore::SetString(std::u16string_view section, std::u16string_view name, std::u16string_view value)
{
    if (!ValidName(section) || !ValidName(name)) {
        return false;
    }
    Entry* e = FindOrAddEntry(section, name);
    // An entry may switch kind, so the flag is set and the number left from before is reset.
    e->isText = true;
    e->text = value;
    e->number = 0;
    return Changed();
}

bool CSettingsStore::DeleteValue(std::u16string_view section, std::u16string_view name)
{
    const Section* found = FindSection(section);
    if (!found) {
        return false;
    }
    auto& entries = const_cast<Section*>(found)->entries;
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if (!it->name.empty() && SameSettingName(it->name, name)) {
            // Erasing invalidates the iterator, so the loop must end here. One removal is enough
            // because names are unique within a section. The section stays even when it becomes
            // empty.
            entries.erase(it);
            return Changed();
        }
    }
    return false;
}

bool CSettingsStore::CreateSection(std::u16string_view section)
{
    if (!ValidName(section)) {
        return false;
    }
    // An existing section counts as success and causes no save.
    if (HasSection(section)) {
        return true;
    }
    FindOrAddSection(section);
    return Changed();
}

std::vector<std::u16string> CSettingsStore::GetSections() const
{
    std::vector<std::u16string> out;
    for (const Section& s : m_sections) {
        out.push_back(s.name);
    }
    return out;
}

std::vector<std::u16string> CSettingsStore::GetValueNames(std::u16string_view section) const
{
    std::vector<std::u16string> out;
    if (const Section* s = FindSection(section)) {
        for (const Entry& e : s->entries) {
            if (!e.name.empty()) {
                out.push_back(e.name);
            }
        }
    }
    return out;
}

bool CSettingsStore::Load(std::string* error)
{
    // The old contents go before the file is opened, so an unreadable file leaves the store empty
    // rather than holding earlier values.
    m_sections.clear();
    m_headerLines.clear();
    std::ifstream file(m_file, std::ios::binary);
    if (!file) {
        std::error_code ec;
        // A file that doesn't exist yet is a normal first start with no settings, not an error.
        if (!fs::exists(m_file, ec)) {
            return true;
        }
        if (error) {
            *error = "cannot read the settings file " + m_file.string();
        }
        return false;
    }
    int badLine = 0, lineNumber = 0;
    Section* current = nullptr;
    std::string line;
    while (std::getline(file, line)) {
        ++lineNumber;
        // t is the trimmed copy used for parsing; line keeps its indentation for writing back and
        // loses just a trailing carriage return.
        std::string t = Trim(line);
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        if (t.empty() || t[0] == ';' || t[0] == '#') {
            if (current) {
                current->entries.push_back(Entry{{}, false, 0, {}, line});
            } else if (lineNumber > 1) {
                m_headerLines.push_back(line);
            }
            continue;
        }
        if (t.front() == '[' && t.back() == ']' && t.size() > 2) {
            // A repeated header continues the earlier section. Sections are added nowhere else in
            // this loop, so current stays valid until the next header.
            current = FindOrAddSection(Utf8ToUtf16(t.substr(1, t.size() - 2)));
            continue;
        }
        size_t eq = t.find('=');
        // Splits at the first '=', so a="x=y" keeps the second one in its value. A line without
        // '=' gets an empty name, which ValidName refuses below.
        std::u16string name = eq == std::string::npos ? std::u16string() : Utf8ToUtf16(Trim(t.substr(0, eq)));
        std::string value = eq == std::string::npos ? std::string() : Trim(t.substr(eq + 1));
        Entry entry{name, false, 0, {}, {}};
        // The number is tried first and Unquote runs only if that fails, so isText becomes true
        // just for a quoted text. An unquoted word fails both, as does any value before the first
        // header.
        bool ok = current && ValidName(name) &&
                  (ParseNumber(value, &entry.number) || (entry.isText = Unquote(value, &entry.text)));
        if (!ok) {
            if (badLine == 0) {
                badLine = lineNumber;
            }
            // The line is kept as it was, so a later Save doesn't lose it. Loading goes on, and
            // the first such line number is reported at the end.
            Entry raw{{}, false, 0, {}, line};
            if (current) {
                current->entries.push_back(raw);
            } else {
                m_headerLines.push_back(line);
            }
            continue;
        }
        // A later line of the same name replaces the earlier value.
        bool replaced = false;
        for (Entry& e : current->entries) {
            if (!e.name.empty() && SameSettingName(e.name, name)) {
                // Replaces in place: a=1, b=2, A=3 gives A=3 followed by b=2. This keeps names
                // unique, which DeleteValue relies on.
                e = entry;
                replaced = true;
            }
        }
        if (!replaced) {
            current->entries.push_back(entry);
        }
    }
    if (badLine != 0) {
        if (error) {
            *error = "settings file " + m_file.string() + ": line " + std::to_string(badLine) + " was not understood";
        }
        // False here doesn't mean nothing was loaded: every line that was understood is already in
        // the store.
        return false;
    }
    return true;
}

bool CSettingsStore::Save(std::string* error) const
{
    auto fail = [&](const std::string& why) {
        if (error) {
            *error = why;
        }
        return false;
    };
    if (m_file.empty()) {
        return fail("the settings have no file");
    }
    std::ostringstream out;
    // This must stay the first line, since Load skips a comment there.
    out << "; " << Utf16ToUtf8(m_root) << "\n";
    for (const std::string& line : m_headerLines) {
        out << line << "\n";
    }
    for (const Section& s : m_sections) {
        out << "[" << Utf16ToUtf8(s.name) << "]\n";
        for (const Entry& e : s.entries) {
            if (e.name.empty()) {
                out << e.rawLine << "\n";
            } else if (e.isText) {
                out << Utf16ToUtf8(e.name) << "=" << Quote(e.text) << "\n";
            } else {
                out << Utf16ToUtf8(e.name) << "=" << e.number << "\n";
            }
        }
    }
    std::error_code ec;
    fs::path folder = m_file.parent_path();
    // A bare file name has no parent and goes to the current folder. A folder that already exists
    // leaves ec clear.
    if (!folder.empty()) {
        fs::create_directories(folder, ec);
        if (ec) {
            return fail("cannot create the settings folder " + folder.string() + ": " + ec.message());
        }
    }
    // Write beside the file, flush to disk, then replace the file in one step.
    fs::path temp = m_file;
    // The same folder keeps the rename within one file system, and the process id keeps two
    // running programs from writing the same temporary file.
    temp += ".tmp" + std::to_string(::getpid());
    std::string text = out.str();
    FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) {
        return fail("cannot write the settings file " + temp.string() + ": " + std::strerror(errno));
    }
    // fflush hands the buffered bytes to the system and fsync then forces them to disk, so the
    // order matters. Both come before the rename, or a crash could leave the new name on
    // incomplete data.
    bool written = std::fwrite(text.data(), 1, text.size(), f) == text.size() && std::fflush(f) == 0 &&
                   ::fsync(fileno(f)) == 0;
    // fclose stands first so that the file is closed even when writing has already failed.
    written = (std::fclose(f) == 0) && written;
    if (!written) {
        fs::remove(temp, ec);
        return fail("cannot write the settings file " + temp.string());
    }
    // The rename replaces the old file in one step; until then it is intact, and a failure removes
    // just the temporary one.
    fs::rename(temp, m_file, ec);
    if (ec) {
        fs::remove(temp, ec);
        return fail("cannot replace the settings file " + m_file.string());
    }
    return true;
}

// The override wins, then XDG_CONFIG_HOME if it is an absolute path, then .config under HOME. With
// HOME unset or empty the folder is relative to the current one.
fs::path GetConfigFolder()
{
    if (!g_configFolderOverride.empty()) {
        return g_configFolderOverride;
    }
    const char* xdg = std::getenv("XDG_CONFIG_HOME");
    if (xdg && xdg[0] == '/') {
        return fs::path(xdg) / "tarvale";
    }
    const char* home = std::getenv("HOME");
    return fs::path(home && home[0] ? home : ".") / ".config" / "tarvale";
}

// Passing an empty path removes the override.
void SetConfigFolder(const fs::path& folder) { g_configFolderOverride = folder; }

// Worked out anew on each call, so it follows later changes of the override or environment.
fs::path GetSettingsFile() { return GetConfigFolder() / "settings.ini"; }
