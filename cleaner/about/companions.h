#pragma once

#include "cleaner/locations/location_list.h"
#include "platform/drive_table.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The programs and documents the cleaner starts on request: the virus scanner, the update
// finder (with the version file it reads), the about-the-author program and the system's Disk
// Cleanup. Each command opens its file through the shell's "open" and answers the message to
// show when the file is missing (nullopt when it was opened).
namespace cleaner {

// The about page's build label; ver.ver carries it after the program version.
inline constexpr std::string_view kBuildLabel = "Build (385)";

// The one line of ver.ver: "2.6 " and the build label.
std::string versionFileLine(std::string_view buildLabel);

// A program of the installation directory named "X.exe": the native program X beside the
// cleaner, or the file "X.exe" itself (which the shell hands to whatever runs it).
bool companionProgramExists(std::string_view exeName);

// The Disk Cleanup program of a system family on the drive ("D:\Windows\System32\Cleanmgr.exe"
// on XP); Windows 9x/Me (and the older 3.1) keep it at C:\Windows whatever the drive.
std::string diskCleanupPath(SystemFamily family, char drive);
// The message shown when Disk Cleanup is missing.
std::string diskCleanupMissingMessage(SystemFamily family);

class Companions {
public:
    explicit Companions(const platform::DriveTable& drives) : drives_(drives) {}

    // "Virus SKANER": Virkil.exe.
    std::optional<std::string> kilerClick() const;
    // "Pobierz nową wersję...": writes ver.ver (atomically, CP1250, CR LF) and then opens
    // Updek.exe; nothing is written when Updek.exe is missing. A ver.ver that cannot be written
    // throws (std::system_error) and the update finder is not started.
    std::optional<std::string> ftpClick(std::string_view buildLabel) const;
    // The author line of the about page: Autinfo.exe.
    std::optional<std::string> Label10Click() const;
    // "System Cleaner Windows": Disk Cleanup of the family, on the drive of the first location
    // for XP and NT/2000. An empty location list there throws std::out_of_range: the system
    // drive cannot be known.
    std::optional<std::string> WindowsClear1Click(SystemFamily family,
                                                  const std::vector<Location>& locations) const;

private:
    // The missing message when the program is not installed, else starts it.
    std::optional<std::string> openCompanion(std::string_view exeName,
                                             std::string_view missingMessage) const;
    void startCompanion(std::string_view exeName) const;

    const platform::DriveTable& drives_;
};

} // namespace cleaner
