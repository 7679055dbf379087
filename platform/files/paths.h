#pragma once
// The handheld's paths on the desktop, and file search in a folder.
//
// The device paths the game uses ("\My Documents\Town.trv", ".\version.inf",
// "\trvk_path\Cities") all land in the player's data folder:
// $XDG_DATA_HOME/tarvale, else ~/.local/share/tarvale. The root "\" and the
// program's folder ".\" are both that folder, so "\My Documents\" is its
// "My Documents" folder, where the cities and scenarios live. Names keep the
// case the player gave them; an existing file or folder whose name differs
// only in case is found as the device's file system would find it.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

// The data folder (or the one set by SetDataFolder).
std::filesystem::path GetDataFolder();
// Replaces the data folder (tests use a temporary one); empty restores it.
void SetDataFolder(const std::filesystem::path& folder);
// "<data folder>/My Documents".
std::filesystem::path GetDocumentsFolder();

// Maps a device path (backslashes or slashes) onto the data folder. False,
// leaving out untouched, when the path would leave the folder (a ".."
// component), names a drive ("C:") or holds a control character.
bool MapDevicePath(std::u16string_view devicePath, std::filesystem::path* out);
// The device path of a file inside the data folder ("\My Documents\x.trv");
// empty for a path outside it.
std::u16string ToDevicePath(const std::filesystem::path& path);

// Maps a device path for a file about to be written and creates the folders
// it lies in; false when the path is refused or a folder cannot be made.
bool MapDevicePathForWriting(std::u16string_view devicePath, std::filesystem::path* out);

// Creates a folder and its parents; true when it exists afterwards.
bool EnsureFolder(const std::filesystem::path& folder);

// Whether a file name matches a pattern of "*" (any run) and "?" (any one
// character), compared without case ("*.trv" matches "Town.TRV").
bool MatchesFilePattern(std::u16string_view pattern, std::u16string_view name);
// The names of the regular files in the folder that match the pattern,
// sorted without case; empty when the folder does not exist.
std::vector<std::u16string> FindFiles(const std::filesystem::path& folder, std::u16string_view pattern);
// The same for a device pattern such as "\My Documents\*.scn".
std::vector<std::u16string> FindDeviceFiles(std::u16string_view devicePattern);
