/*
 * Maps the handheld's backslash paths to a data folder on the host and back, and lists files by
 * wildcard. GetDataFolder is the root of it all: MapDevicePath builds downward from it,
 * ToDevicePath strips it off again. Names are compared without regard to ASCII case, so that
 * device paths find their files on a host file system that distinguishes case.
 */
#include "platform/files/paths.h"

#include "platform/core/strings.h"

#include <algorithm>
#include <cstdlib>

namespace fs = std::filesystem;

namespace {

fs::path g_dataFolderOverride;

char16_t Fold(char16_t c) { return (c >= u'A' && c <= u'Z') ? char16_t(c - u'A' + u'a') : c; }

bool SameName(std::u16string_view a, std::u16string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char16_t x, char16_t y) {
               return Fold(x) == Fold(y);
           });
}

bool LessNoCase(const std::u16string& a, const std::u16string& b)
{
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char16_t x, char16_t y) { return Fold(x) < Fold(y); });
}

// The entry of folder named like name without case, or name itself.
std::string ResolveCase(const fs::path& folder, const std::string& name)
{
    // An exact match is taken first, which matters when two entries differ only in case. If
    // nothing matches, the name is returned unchanged, so paths of files yet to be created can be
    // mapped too.
    std::error_code ec;
    if (fs::exists(folder / name, ec)) {
        return name;
    }
    std::u16string wanted = Utf8ToUtf16(name);
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::string candidate = it->path().filename().string();
        if (SameName(Utf8ToUtf16(candidate), wanted)) {
            return candidate;
        }
    }
    return name;
}

}  // namespace

fs::path GetDataFolder()
{
    if (!g_dataFolderOverride.empty()) {
        return g_dataFolderOverride;
    }
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // Only an absolute XDG_DATA_HOME counts; a relative one is ignored and HOME is used instead.
    if (xdg && xdg[0] == '/') {
        return fs::path(xdg) / "tarvale";
    }
    const char* home = std::getenv("HOME");
    return fs::path(home && home[0] ? home : ".") / ".local" / "share" / "tarvale";
}

void SetDataFolder(const fs::path& folder) { g_dataFolderOverride = folder; }

fs::path GetDocumentsFolder() { return GetDataFolder() / "My Documents"; }

// Splits the path into parts, then appends them to the data folder. On failure out is left
// untouched. An empty path or a lone backslash gives the data folder itself.
bool MapDevicePath(std::u16string_view devicePath, fs::path* out)
{
    std::vector<std::string> parts;
    std::u16string part;
    auto take = [&]() -> bool {
        // A ".." fails the whole path instead of stepping up a folder.
        if (part == u"..") {
            return false;
        }
        // Dropping empty parts and "." lets a leading or doubled separator pass: "\\a\\.\\b" and
        // "a/b" give the same parts.
        if (!part.empty() && part != u".") {
            parts.push_back(Utf16ToUtf8(part));
        }
        part.clear();
        return true;
    };
    for (char16_t c : devicePath) {
        if (c < 0x20 || c == u':') {
            return false;
        }
        if (c == u'\\' || c == u'/') {
            if (!take()) {
                return false;
            }
        } else {
            part.push_back(c);
        }
    }
    // The last part has no separator after it, so it is taken here.
    if (!take()) {
        return false;
    }
    fs::path path = GetDataFolder();
    // Resolved one at a time, because the search for each name needs the real spelling of the
    // folder above it.
    for (const std::string& name : parts) {
        path /= ResolveCase(path, name);
    }
    *out = path;
    return true;
}

std::u16string ToDevicePath(const fs::path& path)
{
    fs::path base = GetDataFolder().lexically_normal();
    fs::path rel = path.lexically_normal().lexically_relative(base);
    // An empty result means the path lies outside the data folder. The folder itself is relative
    // as "." and comes out as a single backslash.
    if (rel.empty() || *rel.begin() == "..") {
        return {};
    }
    std::u16string out;
    for (const fs::path& p : rel) {
        if (p != "." && !p.empty()) {
            out += u'\\';
            out += Utf8ToUtf16(p.string());
        }
    }
    return out.empty() ? u"\\" : out;
}

bool MapDevicePathForWriting(std::u16string_view devicePath, fs::path* out)
{
    fs::path path;
    // The data folder itself is refused as a file to write, and the parent folders are created
    // before the path is given out.
    if (!MapDevicePath(devicePath, &path) || path == GetDataFolder() || !EnsureFolder(path.parent_path())) {
        return false;
    }
    *out = path;
    return true;
}

bool EnsureFolder(const fs::path& folder)
{
    std::error_code ec;
    fs::create_directories(folder, ec);
    // The final state decides, since create_directories also returns false when the folder was
    // already there.
    return fs::is_directory(folder, ec);
}

bool MatchesFilePattern(std::u16string_view pattern, std::u16string_view name)
{
    // Iterative match that backs up to the last star on a mismatch.
    size_t p = 0, n = 0, star = std::u16string_view::npos, mark = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == u'*') {
            // Remembers the star and lets it match nothing at first. On a later mismatch, matching
            // restarts after the star with one more character given to it: "*.sav" against
            // "a.b.sav" tries the first dot, fails at "b" and succeeds from the second dot.
            star = p++;
            mark = n;
        } else if (p < pattern.size() && (pattern[p] == u'?' || Fold(pattern[p]) == Fold(name[n]))) {
            ++p;
            ++n;
        } else if (star != std::u16string_view::npos) {
            p = star + 1;
            n = ++mark;
        } else {
            return false;
        }
    }
    // Stars left over match the empty rest; a "?" left over does not.
    while (p < pattern.size() && pattern[p] == u'*') {
        ++p;
    }
    return p == pattern.size();
}

std::vector<std::u16string> FindFiles(const fs::path& folder, std::u16string_view pattern)
{
    std::vector<std::u16string> names;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!it->is_regular_file(ec)) {
            continue;
        }
        std::u16string name = Utf8ToUtf16(it->path().filename().string());
        if (MatchesFilePattern(pattern, name)) {
            names.push_back(name);
        }
    }
    // Directory order is unspecified, so sorting gives callers a stable list.
    std::sort(names.begin(), names.end(), LessNoCase);
    return names;
}

std::vector<std::u16string> FindDeviceFiles(std::u16string_view devicePattern)
{
    // Only the part after the last separator is a pattern. Without a separator, the search runs in
    // the data folder itself.
    size_t cut = devicePattern.find_last_of(u"\\/");
    std::u16string_view folder = cut == std::u16string_view::npos ? std::u16string_view() : devicePattern.substr(0, cut);
    std::u16string_view pattern = cut == std::u16string_view::npos ? devicePattern : devicePattern.substr(cut + 1);
    fs::path path;
    if (!MapDevicePath(folder, &path)) {
        return {};
    }
    return FindFiles(path, pattern);
}
