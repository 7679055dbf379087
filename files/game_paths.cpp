/*
 * Sorts the game's paths into device paths, which go through MapDevicePath, and host paths, which
 * are only converted to UTF-8.
 */
#include "files/game_paths.h"

#include "platform/core/strings.h"
#include "platform/files/paths.h"

#include <filesystem>

namespace {

bool IsDevicePath(const std::u16string& path)
{
    return (!path.empty() && path[0] == u'\\') || path.rfind(u".\\", 0) == 0;
}

} // namespace

std::string MapGamePath(const std::u16string& path)
{
    if (!IsDevicePath(path))
        return Utf16ToUtf8(path);
    std::filesystem::path mapped;
    if (!MapDevicePath(path, &mapped))
        return {};
    return mapped.string();
}

bool CreateFoldersFor(const std::string& hostPath)
{
    std::filesystem::path folder = std::filesystem::path(hostPath).parent_path();
    // A bare file name has no parent folder, so there is nothing to create and the result is true.
    return folder.empty() || EnsureFolder(folder);
}
