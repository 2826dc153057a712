/*
 * Helpers for the location editor: the ready-made masks for the mask box, the directory form kept
 * in a location, a check that a location can be written to the list file, and removal of all saved
 * location data. unstorableLocation returns the first reason a location cannot be stored, as a
 * message for the user, or nullopt. forgetAllLocations deletes prof.dat and then the family's list
 * file, and throws on the first failure.
 */
#include "cleaner/locations/location_editor.h"

#include "common/install_dir.h"
#include "common/letter_case.h"
#include "common/text_file.h"

#include <filesystem>

namespace cleaner {

const std::vector<std::string>& readyMadeMasks() {
    // Built once, on the first call. The order is the order shown in the mask combo box, and index
    // 0, "*.*", is what ZastosujClick selects when no mask was picked.
    static const std::vector<std::string> masks = {
        "*.*",   "*.TMP", "*.DAT", "*.LOG", "*.LGC", "*.LGD", "*.BAK", "*.BAC", "*.BACKUP", "*.CHK",
        "*.1ST", "*.URL", "*.WPL", "*.LNK", "*.TXT", "*.DOC", "*.XLS", "*.LDB", "*.0??",    "*.~??",
        "*.~*",  "*.*~",  "*.###", "*.&??", "*.?&&", "*.@??", "*.@@@", "*.___", "*.??&",    "*.CNT",
        "*.CDT", "*.DIR", "*.MKS", "*.VIR", "*.ERR", "*.WBK", "*.FFF", "*.FFL", "*.FFA",    "*.FF?",
        "*.MRP", "*.SCB", "*.BSC", "*.GID", "*.DOF", "*.VBS", "*.JS"};
    return masks;
}

std::string locationDirectory(std::string_view picked) {
    // A three-character drive root such as "D:\" already ends in a backslash and is kept as is;
    // "D:\Temp" becomes "D:\Temp\".
    if (common::characterCount(picked) == 3)
        return std::string(picked);
    return std::string(picked) + "\\";
}

std::optional<std::string> unstorableLocation(const Location& location) {
    // Control characters are made visible, so the message can show the name on one readable line.
    const std::string shown = common::withVisibleControls(location.directory);
    // A line break would make the folder's name two lines of the list file: after a restart,
    // two locations, the second one chosen by whoever named the folder.
    if (common::unstorableReason(location.directory) ==
            common::EncodingError::Reason::LineBreakOrNul ||
        common::unstorableReason(location.mask) == common::EncodingError::Reason::LineBreakOrNul)
        return "Nie można dodać katalogu: " + shown + "^" +
               common::withVisibleControls(location.mask) +
               "\nNazwa zawiera znak końca wiersza lub znak NUL, których nie można zapisać w "
               "liście katalogów";
    // Only the directory is tested. A list-file line is split at its first ^, so a ^ in the mask
    // stays part of the mask when the line is read back.
    if (location.directory.find('^') != std::string::npos)
        return "Nie można dodać katalogu: " + shown +
               "\nZnak ^ w nazwie katalogu rozdziela katalog i maskę w liście katalogów";
    if (!common::fitsCp1250(location.directory) || !common::fitsCp1250(location.mask))
        return "Nie można dodać katalogu: " + shown + "^" + location.mask +
               "\nNazwa zawiera znaki, których nie można zapisać w liście katalogów";
    return std::nullopt;
}

namespace {
// With an error_code, std::filesystem::remove reports a missing file as a false result, not as an
// error. So a file that is already gone does not throw.
void removeDataFile(const std::filesystem::path& file) {
    std::error_code error;
    std::filesystem::remove(file, error);
    if (error)
        throw common::FileError(common::FileError::Operation::Remove, file, error);
}
} // namespace

void forgetAllLocations(SystemFamily family) {
    removeDataFile(common::dataFile("prof.dat"));
    // Windows 3.1 has no list-file name, so only prof.dat is removed. prof.dat is always removed
    // first, so a failure on the list file is thrown after prof.dat is already gone.
    const std::string list = listFileName(family);
    if (!list.empty())
        removeDataFile(common::dataFile(list));
}

} // namespace cleaner
