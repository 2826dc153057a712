/*
 * Produces the default cleaning locations for a system family and a drive letter.
 * defaultProfileTable picks the rows and profile containers for the family and expands the {u},
 * {s} and {S} placeholders. It also collects the directories whose attributes are reset.
 * buildDefaultProfile chooses the outcome, probes the 9x/Me profiles folder, resets those
 * attributes and returns the locations. buildLinuxProfile and desktopDriveLetter cover a Linux
 * home and the drive taken from the Desktop folder.
 */
#include "cleaner/locations/first_run.h"

#include "cleaner/locations/linux_host.h"
#include "cleaner/locations/system_detection.h"
#include "platform/file_ops.h"
#include "platform/shell.h"

#include <map>

namespace cleaner {
namespace {

// reset marks a row whose directory, once expanded, also joins the resets list.
struct Row {
    const char* directory; // after "<drive>:\", "{u}" standing for the profile folder
    const char* mask;
    bool reset;
};

// The row's text after "<drive>:\\", with each "{x}" replaced by its value.
std::string expand(const std::string& drive, std::string_view text,
                   const std::map<char, std::string>& values) {
    std::string result = drive + ":\\";
    // With drive "C", text "{s}\Temp\" and s = "Windows", the result is "C:\Windows\Temp\". A key
    // with no value, such as "{x}", is copied as written. The size test keeps pos + 2 inside the
    // text.
    for (std::size_t pos = 0; pos < text.size(); ++pos) {
        const auto value = text.size() - pos >= 3 && text[pos] == '{' && text[pos + 2] == '}'
                               ? values.find(text[pos + 1])
                               : values.end();
        if (value != values.end()) {
            result += value->second;
            // Together with the loop's increment, this skips all three characters of the
            // placeholder.
            pos += 2;
        } else {
            result += text[pos];
        }
    }
    return result;
}

// Turns "C:\Windows\Temp\" into "C:\Windows\Temp". Other paths are returned unchanged.
std::string withoutTrailingBackslash(std::string directory) {
    if (!directory.empty() && directory.back() == '\\')
        directory.pop_back();
    return directory;
}

} // namespace

DefaultProfileTable defaultProfileTable(SystemFamily family, const std::string& drive,
                                        const std::string& userNameField,
                                        bool profilesFolderExists) {
    std::vector<Row> rows;
    std::vector<const char*> containers;
    std::string profile = userNameField;
    std::string system;        // {s}
    std::string systemFolders; // {S}
    switch (family) {
    case SystemFamily::Win31:
        // Windows 3.1 gets an empty table, with no locations and no resets.
        return {};
    case SystemFamily::Win9x:
        containers = {"Windows\\Profiles", "Windows\\Profiles\\{u}"};
        rows = {{"Windows\\", "*.LOG", false},
                {"Windows\\", "*.TMP", false},
                {"Windows\\Temp\\", "*.*", true},
                {"Windows\\Recent\\", "*.*", true},
                {"WINDOWS\\Historia\\History.IE5\\", "*.DAT", true},
                {"Temp\\", "*.*", false},
                {"WINDOWS\\Temporary Internet Files\\", "*.*", true}};
        if (profilesFolderExists)
            rows.push_back({"WINDOWS\\Profiles\\{u}\\Cookies\\", "*.*", true});
        rows.push_back({"WINDOWS\\Downloaded Program Files\\", "*.*", true});
        if (profilesFolderExists) {
            rows.push_back({"WINDOWS\\Profiles\\{u}\\Historia\\History.IE5\\", "*.DAT", true});
            rows.push_back({"WINDOWS\\Profiles\\{u}\\Favorites\\", "*.*", true});
        }
        break;
    case SystemFamily::WinXP:
    case SystemFamily::WinNT: {
        // One table for both: NT names its system folder Winnt throughout and adds the
        // favourites; XP writes "Windows" for the files and "WINDOWS" for the folders.
        const bool nt = family == SystemFamily::WinNT;
        // Only NT replaces the administrator marker. XP uses the user name field as it stands.
        if (nt && userNameField == kAdministratorMarker)
            profile = "Administrator";
        system = nt ? "Winnt" : "Windows";
        systemFolders = nt ? "Winnt" : "WINDOWS";
        containers = {"Documents and Settings", "Documents and Settings\\{u}",
                      "Documents and Settings\\{u}\\Ustawienia lokalne"};
        // XP ends up with 10 rows and NT with 11, because NT adds the favourites row before
        // Recent.
        rows = {
            {"{s}\\", "*.LOG", false},
            {"{s}\\", "*.TMP", false},
            {"{S}\\Historia\\History.IE5\\", "*.DAT", true},
            {"Temp\\", "*.*", false},
            {"{S}\\Downloaded Program Files\\", "*.*", true},
            {"Documents and Settings\\{u}\\Ustawienia lokalne\\Historia\\History.IE5\\", "*.*",
             true},
            {"Documents and Settings\\{u}\\Ustawienia lokalne\\Temporary Internet Files\\", "*.*",
             true},
            {"Documents and Settings\\{u}\\Ustawienia lokalne\\Temp\\", "*.*", true},
            {"Documents and Settings\\{u}\\Cookies\\", "*.*", true},
        };
        if (nt)
            rows.push_back({"Documents and Settings\\{u}\\Ulubione\\", "*.*", true});
        rows.push_back({"Documents and Settings\\{u}\\Recent\\", "*.*", true});
        break;
    }
    }
    const std::map<char, std::string> values{{'u', profile}, {'s', system}, {'S', systemFolders}};
    DefaultProfileTable table;
    // The containers are reset first, then each marked location in row order.
    for (const char* container : containers)
        table.resets.push_back(expand(drive, container, values));
    for (const Row& row : rows) {
        table.locations.push_back({expand(drive, row.directory, values), row.mask});
        if (row.reset)
            table.resets.push_back(withoutTrailingBackslash(table.locations.back().directory));
    }
    return table;
}

BuiltProfile buildDefaultProfile(const platform::DriveTable& drives, SystemFamily family,
                                 const std::string& drive, const std::string& userNameField) {
    bool profilesFolderExists = false;
    ProfileOutcome outcome = ProfileOutcome::UnsupportedSystem;
    switch (family) {
    // Windows 3.1, and 9x/Me with an empty user name, return before any table is built or any
    // attribute is reset.
    case SystemFamily::Win31:
        return {ProfileOutcome::UnsupportedSystem, {}};
    case SystemFamily::Win9x:
        if (userNameField.empty())
            return {ProfileOutcome::NoUser, {}};
        // The 9x/Me profiles folder is checked through the drive table. Its presence decides the
        // outcome and the three profile rows.
        profilesFolderExists = platform::directoryExists(drives, drive + ":\\Windows\\Profiles");
        outcome =
            profilesFolderExists ? ProfileOutcome::Win9xProfiles : ProfileOutcome::Win9xDefault;
        break;
    case SystemFamily::WinXP:
        outcome = ProfileOutcome::WinXP;
        break;
    case SystemFamily::WinNT:
        outcome = ProfileOutcome::WinNT;
        break;
    }
    const auto table = defaultProfileTable(family, drive, userNameField, profilesFolderExists);
    for (const std::string& directory : table.resets)
        platform::resetAttributes(drives, directory); // a missing directory is no error
    return {outcome, table.locations};
}

BuiltProfile buildLinuxProfile(const platform::DriveTable& drives) {
    BuiltProfile built{ProfileOutcome::LinuxHost, {}};
    // When the home has no Windows path, the outcome is still LinuxHost, with no locations.
    if (const auto home = homeWindowsPath(drives))
        built.locations = linuxProfileLocations(drives, *home, true);
    return built;
}

std::string desktopDriveLetter(const platform::DriveTable& drives) {
    if (const auto desktop = platform::desktopDirectory()) {
        // A Desktop reached as "D:\Users\..." gives "D". A missing Desktop, or an empty path,
        // falls through to "C".
        if (const auto windowsPath = drives.windowsPathFor(*desktop);
            windowsPath && !windowsPath->empty())
            return windowsPath->substr(0, 1);
    }
    return "C";
}

} // namespace cleaner
