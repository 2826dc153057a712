#pragma once

#include "cleaner/locations/location_list.h"
#include "platform/drive_table.h"
#include "platform/system_info.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

// A Linux computer as a system the cleaner knows: when the drive table belongs to no Wine prefix
// and drive C: holds no Windows installation, the defaults are the per-user caches and
// temporary files of a Linux desktop instead of the Windows XP folders, which do not exist.
namespace cleaner {

// A Windows installation on the drive: its system folder or its profile container exists.
bool windowsInstallationOnDrive(const platform::DriveTable& drives, char letter);

// No Windows version to read (no Wine prefix) and no Windows installation on drive C:.
bool isLinuxHost(const std::optional<platform::OsVersion>& windows,
                 const platform::DriveTable& drives);
bool isLinuxHost(const platform::DriveTable& drives);

// The user's home as a Windows path through the drive table ("C:\home\jan", no trailing
// backslash); nullopt when no drive holds it.
std::optional<std::string> homeWindowsPath(const platform::DriveTable& drives);
// The folder of the users' homes, "C:\home": the profile container of a Linux host. It is the
// folder holding the user's home when that folder is named "home", else /home.
std::optional<std::string> homesContainer(const platform::DriveTable& drives);

// The per-user locations below a home (Windows path, no trailing backslash): the thumbnail
// cache, the disk caches of the browsers found there (each Firefox profile's cache, Chromium's
// and Chrome's when present) and the old session error log. With systemTemporaries, the
// temporary files of C:\tmp and C:\var\tmp come before the log (the first-run table of the
// logged-in user; a further profile does not repeat them), each where a drive holds it.
std::vector<Location> linuxProfileLocations(
    const platform::DriveTable& drives, const std::string& home, bool systemTemporaries,
    const std::vector<std::filesystem::path>& temporaryFolders = {"/tmp", "/var/tmp"});

// Folders below the homes' folder that are no user's home.
bool isNonProfileHomeFolder(std::string_view name);

} // namespace cleaner
