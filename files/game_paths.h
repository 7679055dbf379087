#pragma once
// Which of the game's paths are the handheld's. A path that starts with a
// backslash ("\My Documents\Harbour.trv") or with ".\" is a device path and
// lands in the user's data folder through the platform's path mapping; any
// other path is a path of this computer and stays as it is.

#include <string>

// The host path of a game path; empty when a device path cannot be mapped
// (it would leave the data folder).
std::string MapGamePath(const std::u16string& path);
// Creates the folders above a host path as needed; false when that fails.
bool CreateFoldersFor(const std::string& hostPath);
