#include "files/game_paths.h"

#include "platform/core/strings.h"

#include <cerrno>
#include <cstdlib>
#include <sys/stat.h>

namespace {

bool StartsWithNoCase(const std::u16string& s, const std::u16string& prefix)
{
    if (s.size() < prefix.size())
        return false;
    for (size_t i = 0; i < prefix.size(); ++i) {
        char16_t a = s[i], b = prefix[i];
        if (a >= u'A' && a <= u'Z')
            a = static_cast<char16_t>(a - u'A' + u'a');
        if (b >= u'A' && b <= u'Z')
            b = static_cast<char16_t>(b - u'A' + u'a');
        if (a != b)
            return false;
    }
    return true;
}

// The rest of a handheld path below its folder, with '/' between the parts;
// empty when a part would climb out of the folder.
std::string BelowFolder(const std::u16string& rest)
{
    std::string out;
    std::string part;
    std::string utf8 = Utf16ToUtf8(rest);
    for (size_t i = 0; i <= utf8.size(); ++i) {
        char c = i < utf8.size() ? utf8[i] : '\\';
        if (c == '\\' || c == '/') {
            if (part == "..")
                return {};
            if (!part.empty() && part != ".")
                out += (out.empty() ? "" : "/") + part;
            part.clear();
        } else {
            part += c;
        }
    }
    return out;
}

} // namespace

std::string GameDataFolder()
{
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && *xdg == '/')
        return std::string(xdg) + "/tarvale";
    const char* home = std::getenv("HOME");
    return std::string(home && *home ? home : ".") + "/.local/share/tarvale";
}

std::string MapGamePath(const std::u16string& path)
{
    static const std::u16string kCityFolder = u"\\My Documents\\";
    std::u16string rest;
    std::string folder;
    if (StartsWithNoCase(path, kCityFolder)) {
        rest = path.substr(kCityFolder.size());
        folder = GameDataFolder() + "/cities";
    } else if (StartsWithNoCase(path, u".\\")) {
        rest = path.substr(2);
        folder = GameDataFolder();
    } else if (!path.empty() && path[0] == u'\\') {
        rest = path.substr(1);
        folder = GameDataFolder();
    } else {
        return Utf16ToUtf8(path);
    }
    std::string below = BelowFolder(rest);
    return below.empty() ? std::string() : folder + "/" + below;
}

bool CreateFoldersFor(const std::string& hostPath)
{
    for (size_t slash = hostPath.find('/', 1); slash != std::string::npos; slash = hostPath.find('/', slash + 1)) {
        std::string folder = hostPath.substr(0, slash);
        if (::mkdir(folder.c_str(), 0755) != 0 && errno != EEXIST)
            return false;
    }
    return true;
}
