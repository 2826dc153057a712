/*
 * Builds the folder-and-mask lines needed to clean one user profile, appends them to a list file,
 * and checks profile names. profileLocations chooses paths by layout and collects the folders
 * whose attributes must be reset. appendProfileLocations applies those resets, then appends the
 * formatted lines if the list file exists. isSystemFolderName and unstorableProfileName are the
 * name refusals that profileNameAccepted uses; driveOfFirstLocation gives the NT drive from the
 * current list.
 */
#include "cleaner/locations/profile_locations.h"

#include "common/letter_case.h"
#include "common/text_file.h"
#include "platform/file_ops.h"

#include <filesystem>

namespace cleaner {

namespace {

std::string withoutTrailingBackslash(const std::string& directory) {
    return directory.ends_with('\\') ? directory.substr(0, directory.size() - 1) : directory;
}

} // namespace

ProfileLocations profileLocations(ProfileLayout layout, std::string_view drive,
                                  std::string_view name) {
    const std::string d(drive);
    const std::string n(name);
    ProfileLocations profile;
    if (layout == ProfileLayout::NtXp) {
        // Example: drive D and name N give D:\Documents and Settings\N, and local is that path
        // plus \Ustawienia lokalne.
        const std::string user = d + ":\\Documents and Settings\\" + n;
        const std::string local = user + "\\Ustawienia lokalne";
        profile.locations = {{local + "\\Historia\\History.IE5\\", "*.DAT"},
                             {local + "\\Temporary Internet Files\\", "*.*"},
                             {local + "\\Temp\\", "*.*"},
                             {user + "\\Cookies\\", "*.*"},
                             {user + "\\Ulubione\\", "*.*"}};
        // The user and local folders are reset first; the loop below adds the five line folders.
        profile.resets = {user, local};
    } else {
        // The running 9x/Me system is always on drive C; another one on the drive chosen.
        const std::string root = layout == ProfileLayout::NineX ? std::string("C") : d;
        const std::string user = root + ":\\WINDOWS\\Profiles\\" + n;
        profile.locations = {{user + "\\Cookies\\", "*.*"},
                             {user + "\\Historia\\History.IE5\\", "*.DAT"},
                             {user + "\\Favorites\\", "*.*"}};
        profile.resets = {root + ":\\Windows\\Profiles", root + ":\\Windows\\Profiles\\" + n};
        // The four system-wide lines come after the three profile lines, so the reset loop below,
        // which stops at three, never touches them.
        if (layout == ProfileLayout::NineXOtherSystem) {
            profile.locations.push_back({root + ":\\WINDOWS\\Recent\\", "*.*"});
            profile.locations.push_back({root + ":\\WINDOWS\\", "*.LOG"});
            profile.locations.push_back({root + ":\\WINDOWS\\", "*.TMP"});
            profile.locations.push_back({root + ":\\Windows\\Temp\\", "*.*"});
        }
    }
    // The profile's own folders (the first three lines of a 9x/Me system, all five of NT).
    const std::size_t own = layout == ProfileLayout::NtXp ? 5 : 3;
    for (std::size_t i = 0; i < own; ++i)
        profile.resets.push_back(withoutTrailingBackslash(profile.locations[i].directory));
    return profile;
}

bool appendProfileLocations(const platform::DriveTable& drives,
                            const std::filesystem::path& listFile,
                            const ProfileLocations& profile) {
    // The resets run even when the list file is missing or its path is empty.
    for (const std::string& directory : profile.resets)
        platform::resetAttributes(drives, directory);
    std::error_code error;
    // The error_code overload does not throw; an error counts as a missing file, so false means
    // nothing was appended.
    if (!std::filesystem::exists(listFile, error))
        return false;
    std::vector<std::string> lines;
    // Every line is formatted before the single append call.
    for (const Location& location : profile.locations)
        lines.push_back(formatLocationLine(location));
    common::appendLines(listFile, lines);
    return true;
}

// The folder names are compared exactly, with letter case significant.
bool isSystemFolderName(std::string_view name, bool refuseSystem) {
    for (const char* folder :
         {"Windows", "Documents and Settings", "Winnt", "System32", "Profiles"})
        if (name == folder)
            return true;
    if (refuseSystem && name == "System")
        return true;
    const std::string head = common::leftCharacters(name, 3);
    return common::characterCount(head) == 3 && head.back() == '\\';
}

std::optional<std::string> unstorableProfileName(std::string_view name) {
    const auto reason = common::unstorableReason(name);
    // A name passes only with no encoding problem and no '^'. A '^' alone gets the general message
    // below.
    if (!reason && name.find('^') == std::string_view::npos)
        return std::nullopt;
    const std::string shown = "Nie można dopisać profilu: " + common::withVisibleControls(name);
    if (reason == common::EncodingError::Reason::LineBreakOrNul)
        return shown + "\nNazwa katalogu zawiera znak końca wiersza lub znak NUL, których nie "
                       "można zapisać w liście katalogów";
    return shown + "\nNazwa katalogu zawiera znaki, których nie można zapisać w liście katalogów";
}

// Example: a first directory starting with D gives D; an empty list or an empty first directory
// gives C.
std::string driveOfFirstLocation(const std::vector<Location>& locations) {
    if (locations.empty() || locations.front().directory.empty())
        return "C";
    return common::leftCharacters(locations.front().directory, 1);
}

} // namespace cleaner
