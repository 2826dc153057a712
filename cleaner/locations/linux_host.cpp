#include "cleaner/locations/linux_host.h"

#include "platform/environment.h"
#include "platform/file_ops.h"
#include "platform/folder_listing.h"

namespace cleaner {

bool windowsInstallationOnDrive(const platform::DriveTable& drives, char letter) {
    const std::string root = std::string(1, letter) + ":\\";
    // System folders, not a bare "Windows": a Linux system may mount a Windows partition at
    // /windows, which is no installation on C: itself.
    for (const char* folder :
         {"Windows\\System32", "Windows\\System", "Winnt\\System32", "Documents and Settings"}) {
        if (platform::directoryExists(drives, root + folder))
            return true;
    }
    return false;
}

bool isLinuxHost(const std::optional<platform::OsVersion>& windows,
                 const platform::DriveTable& drives) {
    return !windows && !windowsInstallationOnDrive(drives, 'C');
}

bool isLinuxHost(const platform::DriveTable& drives) {
    return isLinuxHost(platform::windowsVersion(drives), drives);
}

namespace {
std::optional<std::string> withoutTrailingBackslash(std::optional<std::string> path) {
    if (path && path->size() > 3 && path->back() == '\\')
        path->pop_back();
    return path;
}
} // namespace

std::optional<std::string> homeWindowsPath(const platform::DriveTable& drives) {
    return withoutTrailingBackslash(drives.windowsPathFor(platform::homeDirectory()));
}

std::optional<std::string> homesContainer(const platform::DriveTable& drives) {
    // The folder holding this user's home when it is named so (/home/jan, or a home folder
    // elsewhere), else /home: the home of root (/root) lies beside the others, not in them.
    const std::filesystem::path parent = platform::homeDirectory().lexically_normal().parent_path();
    const std::filesystem::path homes = parent.filename() == "home" ? parent : "/home";
    return withoutTrailingBackslash(drives.windowsPathFor(homes));
}

std::vector<Location>
linuxProfileLocations(const platform::DriveTable& drives, const std::string& home,
                      bool systemTemporaries,
                      const std::vector<std::filesystem::path>& temporaryFolders) {
    std::vector<Location> locations;
    const std::string thumbnails = home + "\\.cache\\thumbnails\\";
    for (const char* size : {"normal", "large", "x-large", "xx-large"})
        locations.push_back({thumbnails + size + "\\", "*.png"});
    locations.push_back({thumbnails + "fail\\gnome-thumbnail-factory\\", "*.png"});

    // Each Firefox profile keeps its disk cache in a folder of the profile's name.
    const std::string firefox = home + "\\.cache\\mozilla\\firefox";
    for (const auto& profile : platform::listSubfolders(drives, firefox)) {
        if (!profile.isLink)
            locations.push_back({firefox + "\\" + profile.name + "\\cache2\\entries\\", "*.*"});
    }
    for (const char* browser : {"chromium", "google-chrome"}) {
        const std::string cache = home + "\\.cache\\" + browser;
        if (platform::directoryExists(drives, cache))
            locations.push_back({cache + "\\Default\\Cache\\Cache_Data\\", "*.*"});
    }

    if (systemTemporaries) {
        for (const auto& folder : temporaryFolders) {
            if (const auto path = withoutTrailingBackslash(drives.windowsPathFor(folder)))
                locations.push_back({*path + "\\", "*.tmp"});
        }
    }
    locations.push_back({home + "\\", ".xsession-errors.old"});
    return locations;
}

bool isNonProfileHomeFolder(std::string_view name) {
    return name == "lost+found";
}

} // namespace cleaner
