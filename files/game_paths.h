#pragma once
// Where the game's paths lie on this computer. The game names its files as
// the handheld did: "\My Documents\Harbour.trv" (the player's city folder)
// or ".\version.inf" (the program's folder). Both map onto the user's data
// folder ($XDG_DATA_HOME/tarvale, else ~/.local/share/tarvale), the city
// folder being its "cities" folder. Any other path is a path of this
// computer and stays as it is. The player's file name and case are kept.

#include <string>

// The user's data folder of the game (not created here).
std::string GameDataFolder();
// The host path of a game path; empty when a mapped path would leave the
// data folder (a ".." part).
std::string MapGamePath(const std::u16string& path);
// Creates the folders above a host path as needed; false when that fails.
bool CreateFoldersFor(const std::string& hostPath);
