/*
 * Locates and starts the programs that the cleaner opens on request, and builds the paths and
 * messages around them. Each command checks its file first and returns a message when the file is
 * missing; only a file that exists is started, through platform::shellOpen. On the missing path
 * the update finder's version file is not written either. Programs are looked up in the
 * installation directory; Disk Cleanup is a Windows path chosen by system family and resolved
 * through the drive table.
 */
#include "cleaner/about/companions.h"

#include "common/install_dir.h"
#include "common/text_file.h"
#include "platform/shell.h"
#include "platform/windows_path.h"

#include <stdexcept>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace cleaner {

namespace {

constexpr std::string_view kVirusScannerMissing =
    "Brak na Twoim dysku programu wyszukiwania Wirusów.\r\nBrak programu: Virkil.exe";
constexpr std::string_view kUpdateFinderMissing =
    "Brak na Twoim dysku programu wyszukiwania nowej wersji.\r\nBrak programu: Updek.exe";
constexpr std::string_view kAuthorProgramMissing =
    "BŁĄD: Nie mogę odszukać programu O autorze na Twoin dysku";

} // namespace

std::string versionFileLine(std::string_view buildLabel) {
    return "2.6 " + std::string(buildLabel);
}

// The error_code overloads keep file-system errors from throwing, and any error counts as the file
// being absent.
bool companionProgramExists(std::string_view exeName) {
    std::error_code error;
    const fs::path exe = common::installDir() / fs::path(exeName);
    if (fs::is_regular_file(exe, error))
        return true;
    // For example, "Updek.exe" also counts as present when an executable file "Updek" stands in
    // the installation directory.
    const fs::path native = common::installDir() / fs::path(exeName).stem();
    return fs::is_regular_file(native, error) && ::access(native.c_str(), X_OK) == 0;
}

std::string diskCleanupPath(SystemFamily family, char drive) {
    switch (family) {
    case SystemFamily::WinXP:
        // Drive 'D' gives "D:\Windows\System32\Cleanmgr.exe".
        return std::string(1, drive) + ":\\Windows\\System32\\Cleanmgr.exe";
    case SystemFamily::WinNT:
        return std::string(1, drive) + ":\\Winnt\\System32\\Cleanmgr.exe";
    case SystemFamily::Win9x:
    case SystemFamily::Win31:
        break;
    }
    // 9x and 3.1 break out to this fixed path, as does any value outside the listed cases.
    return "C:\\Windows\\Cleanmgr.exe";
}

std::string diskCleanupMissingMessage(SystemFamily family) {
    if (family == SystemFamily::WinXP || family == SystemFamily::WinNT)
        return "Brak na Twoim dysku programu systemowego: Cleanmgr.exe, lub system operacyjny "
               "jest zainstalowany na innym dysku niż C:\\";
    return "Brak na Twoim dysku programu systemowego: Cleanmgr.exe";
}

std::optional<std::string> Companions::openCompanion(std::string_view exeName,
                                                     std::string_view missingMessage) const {
    if (!companionProgramExists(exeName))
        return std::string(missingMessage);
    // Reached only after the existence check has passed.
    startCompanion(exeName);
    return std::nullopt;
}

void Companions::startCompanion(std::string_view exeName) const {
    platform::shellOpen(drives_, (common::installDir() / fs::path(exeName)).string());
}

std::optional<std::string> Companions::kilerClick() const {
    return openCompanion("Virkil.exe", kVirusScannerMissing);
}

std::optional<std::string> Companions::ftpClick(std::string_view buildLabel) const {
    if (!companionProgramExists("Updek.exe"))
        return std::string(kUpdateFinderMissing);
    // Written before the start so that the update finder reads this build's line; a write that
    // throws leaves Updek.exe unstarted.
    common::writeLines(common::dataFile("ver.ver"), {versionFileLine(buildLabel)});
    startCompanion("Updek.exe");
    return std::nullopt;
}

std::optional<std::string> Companions::Label10Click() const {
    return openCompanion("Autinfo.exe", kAuthorProgramMissing);
}

std::optional<std::string>
Companions::WindowsClear1Click(SystemFamily family, const std::vector<Location>& locations) const {
    char drive = 'C';
    // Only XP and NT need the system drive; the other families keep 'C', which diskCleanupPath
    // ignores for them.
    if (family == SystemFamily::WinXP || family == SystemFamily::WinNT) {
        if (locations.empty() || locations.front().directory.empty())
            throw std::out_of_range("Lista katalogów jest pusta: nie wiadomo, na którym dysku "
                                    "jest zainstalowany system operacyjny.");
        // Takes the first character of the first location, so "D:\Temp" gives 'D'; the letter is
        // used as it stands, with no case change.
        drive = locations.front().directory.front();
    }
    const std::string program = diskCleanupPath(family, drive);
    // Yields nullopt when the path's drive has no host directory in the table.
    const std::optional<fs::path> host = platform::resolveWindowsPath(drives_, program);
    std::error_code error;
    if (!host || !fs::is_regular_file(*host, error))
        return diskCleanupMissingMessage(family);
    // The shell gets the Windows form of the path, not the resolved host path.
    platform::shellOpen(drives_, program);
    return std::nullopt;
}

} // namespace cleaner
