#pragma once

#include <filesystem>
#include <string_view>

namespace common {

// The program folder: the directory of the running executable. Icons, help, the shipped
// defaults and the companion programs live there. Tests point it at a temporary directory.
std::filesystem::path installDir();
// An empty path goes back to the executable's directory.
void setInstallDir(const std::filesystem::path& dir);

// installDir() / name: a file shipped with the programs.
std::filesystem::path programFile(std::string_view name);
bool programFileExists(std::string_view name);

// Where the user's data files live. Beside the programs when the user may write to the program
// folder (the build folder, a portable copy); in a system-wide installation, which every user
// shares read-only, the user's own $XDG_DATA_HOME/zelvik (default ~/.local/share/zelvik).
enum class DataPlacement { Detect, BesidePrograms, PerUser };
// Tests choose the placement; Detect looks at the program folder.
void setDataPlacement(DataPlacement placement);
// The data folder; a per-user folder is created when it is missing.
std::filesystem::path dataDir();

// dataDir() / name.
std::filesystem::path dataFile(std::string_view name);
bool dataFileExists(std::string_view name);

// The shipped default data files (<program folder>/defaults/*) that the data folder lacks are
// copied into it; a data file that exists is never replaced.
void copyShippedDefaults();

} // namespace common
