#include "common/install_dir.h"

#include <cstdlib>
#include <mutex>
#include <optional>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace common {

namespace {

std::mutex installDirMutex;
std::optional<fs::path> chosenInstallDir;
DataPlacement chosenPlacement = DataPlacement::Detect;

fs::path executableDirectory() {
    std::error_code error;
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (error)
        return fs::current_path(error);
    return executable.parent_path();
}

// The folder a system-wide installation of this build puts the programs in. Root may write
// there, yet it is not a portable copy: data files never go among the packaged files.
bool isThePackagedFolder(const fs::path& dir) {
#ifdef ZELVIK_PACKAGED_PROGRAM_DIR
    std::error_code error;
    return fs::equivalent(dir, fs::path(ZELVIK_PACKAGED_PROGRAM_DIR), error);
#else
    (void)dir;
    return false;
#endif
}

bool dataBesidePrograms(const fs::path& programDir) {
    switch (chosenPlacement) {
    case DataPlacement::BesidePrograms:
        return true;
    case DataPlacement::PerUser:
        return false;
    case DataPlacement::Detect:
        break;
    }
    return ::access(programDir.c_str(), W_OK) == 0 && !isThePackagedFolder(programDir);
}

// $XDG_DATA_HOME when it is an absolute path (a relative one is ignored, as the freedesktop
// base directory rules say), else $HOME/.local/share.
fs::path userDataHome() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/')
        return xdg;
    const char* home = std::getenv("HOME");
    return fs::path(home && home[0] ? home : "/") / ".local/share";
}

} // namespace

fs::path installDir() {
    std::lock_guard lock(installDirMutex);
    if (!chosenInstallDir)
        chosenInstallDir = executableDirectory();
    return *chosenInstallDir;
}

void setInstallDir(const fs::path& dir) {
    std::lock_guard lock(installDirMutex);
    if (dir.empty())
        chosenInstallDir.reset();
    else
        chosenInstallDir = dir;
}

fs::path programFile(std::string_view name) {
    return installDir() / fs::path(name);
}

bool programFileExists(std::string_view name) {
    std::error_code error;
    return fs::exists(programFile(name), error);
}

void setDataPlacement(DataPlacement placement) {
    std::lock_guard lock(installDirMutex);
    chosenPlacement = placement;
}

fs::path dataDir() {
    const fs::path programs = installDir();
    {
        std::lock_guard lock(installDirMutex);
        if (dataBesidePrograms(programs))
            return programs;
    }
    const fs::path folder = userDataHome() / "zelvik";
    // A failure shows later, when a data file cannot be written there.
    std::error_code ignored;
    fs::create_directories(folder, ignored);
    return folder;
}

fs::path dataFile(std::string_view name) {
    return dataDir() / fs::path(name);
}

bool dataFileExists(std::string_view name) {
    std::error_code error;
    return fs::exists(dataFile(name), error);
}

void copyShippedDefaults() {
    const fs::path defaults = installDir() / "defaults";
    std::error_code error;
    if (!fs::is_directory(defaults, error))
        return;
    const fs::path data = dataDir();
    for (const fs::directory_entry& entry : fs::directory_iterator(defaults, error)) {
        if (!entry.is_regular_file(error))
            continue;
        // skip_existing: a user's own file, edited or emptied, always wins.
        fs::copy_file(entry.path(), data / entry.path().filename(), fs::copy_options::skip_existing,
                      error);
    }
}

} // namespace common
