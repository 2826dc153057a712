/*
 * Answers existence and attributes, and resets write permission, for single files named by Windows
 * paths. Each call resolves the path to the host and reads stat or lstat anew; nothing is kept
 * between calls.
 */
#include "platform/file_ops.h"

#include "platform/windows_path.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace platform {
namespace {

// followLink chooses stat, which describes what a link leads to, or lstat, which describes the
// link itself. A path that cannot be resolved, or a failing call, gives nullopt.
std::optional<struct stat> statOf(const DriveTable& drives, std::string_view windowsPath,
                                  bool followLink) {
    const auto host = resolveWindowsPath(drives, windowsPath);
    struct stat st;
    if (!host || (followLink ? stat(host->c_str(), &st) : lstat(host->c_str(), &st)) != 0)
        return std::nullopt;
    return st;
}

} // namespace

bool fileExists(const DriveTable& drives, std::string_view windowsPath) {
    // A dangling link still exists as a file that can be listed and deleted.
    const auto st = statOf(drives, windowsPath, false);
    if (!st)
        return false;
    if (S_ISLNK(st->st_mode)) {
        const auto target = statOf(drives, windowsPath, true);
        // A link to a directory is not a file, but a link whose target is missing still is.
        return !target || !S_ISDIR(target->st_mode);
    }
    return !S_ISDIR(st->st_mode);
}

bool directoryExists(const DriveTable& drives, std::string_view windowsPath) {
    const auto st = statOf(drives, windowsPath, true);
    return st && S_ISDIR(st->st_mode);
}

std::optional<FileInfo> fileInfo(const DriveTable& drives, std::string_view windowsPath) {
    const auto host = resolveWindowsPath(drives, windowsPath);
    const auto st = statOf(drives, windowsPath, false);
    if (!host || !st)
        return std::nullopt;
    FileInfo info;
    info.name = host->filename().string();
    info.size = st->st_size;
    info.lastWrite = st->st_mtime;
    info.isDirectory = S_ISDIR(st->st_mode);
    info.isSymlink = S_ISLNK(st->st_mode);
    // Links never count as read-only, and a name starting with a dot counts as hidden.
    info.readOnly = !info.isSymlink && (st->st_mode & S_IWUSR) == 0;
    info.hidden = !info.name.empty() && info.name[0] == '.';
    return info;
}

bool resetAttributes(const DriveTable& drives, std::string_view windowsPath) {
    const auto host = resolveWindowsPath(drives, windowsPath);
    struct stat st;
    if (!host || lstat(host->c_str(), &st) != 0 || S_ISLNK(st.st_mode))
        return false;
    // When the owner can already write, there is nothing to change and the call succeeds.
    if (st.st_mode & S_IWUSR)
        return true;
    // Every other permission bit is kept, special bits included; only the owner's write bit is
    // added.
    return fchmodat(AT_FDCWD, host->c_str(), (st.st_mode & 07777) | S_IWUSR, AT_SYMLINK_NOFOLLOW) ==
           0;
}

} // namespace platform
