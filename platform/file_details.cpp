/*
 * Reads the size, the short date and, where the name is not already an 8.3 name, the 8.3 alias of
 * one file. It gets there either through the directory a walk recorded or through a resolved
 * Windows path. Both routes open the parent directory and hand its descriptor to detailsIn, which
 * owns it and closes it on every path.
 */
#include "platform/file_details.h"

#include "platform/date_format.h"
#include "platform/short_name.h"
#include "platform/windows_path.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {
namespace {

// Birth time in nanoseconds: 2 s and 5 ns give 2000000005. The result is nullopt when the
// filesystem does not report it.
std::optional<std::int64_t> bornAt(int dirFd, const char* name) {
    struct statx st;
    if (statx(dirFd, name, AT_SYMLINK_NOFOLLOW | AT_NO_AUTOMOUNT, STATX_BTIME, &st) != 0 ||
        !(st.stx_mask & STATX_BTIME))
        return std::nullopt;
    return static_cast<std::int64_t>(st.stx_btime.tv_sec) * 1000000000 + st.stx_btime.tv_nsec;
}

// Describes name in the open directory dirFd, which it closes.
std::optional<FileDetails> detailsIn(int dirFd, const std::string& name) {
    struct stat st;
    // A link is described as itself; a directory or an empty name gives nullopt.
    if (name.empty() || fstatat(dirFd, name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 ||
        S_ISDIR(st.st_mode)) {
        close(dirFd);
        return std::nullopt;
    }
    FileDetails details;
    details.size = st.st_size;
    details.date = shortDate(st.st_mtime);
    if (isValidShortName(name)) {
        close(dirFd);
        return details;
    }
    // Every name of the directory, the file's own among them, with its creation time.
    std::vector<BornName> names;
    // On success closedir closes dirFd as well, so only the failure branch closes it by hand.
    if (DIR* dir = fdopendir(dirFd)) {
        while (const dirent* entry = readdir(dir)) {
            const std::string_view entryName = entry->d_name;
            if (entryName != "." && entryName != "..")
                names.push_back({std::string(entryName), bornAt(dirfd(dir), entry->d_name)});
        }
        closedir(dir);
    } else {
        close(dirFd);
    }
    details.dosName = shortName(name, aliasOrder(std::move(names)));
    return details;
}

} // namespace

// A record without a directory cannot be looked up again.
std::optional<FileDetails> fileDetails(const WalkedFile& file) {
    if (!file.directory)
        return std::nullopt;
    std::error_code error;
    const int dirFd = openWalkedDirectory(*file.directory, error);
    if (dirFd < 0)
        return std::nullopt;
    return detailsIn(dirFd, file.name);
}

std::optional<FileDetails> fileDetails(const DriveTable& drives, std::string_view windowsPath) {
    const auto host = resolveWindowsPath(drives, windowsPath);
    // A path that ends in a separator has no file name and is refused.
    if (!host || !host->has_filename())
        return std::nullopt;
    // The folders on the way are followed as the user named them; the file itself is not.
    const int dirFd = open(host->parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0)
        return std::nullopt;
    return detailsIn(dirFd, host->filename().string());
}

std::string sizeText(std::int64_t bytes) {
    // For 1536000 bytes this gives "1536000 B/ 1500 KB/1 MB".
    return std::to_string(bytes) + " B/ " + std::to_string(bytes / 1024) + " KB/" +
           std::to_string(bytes / 1048576) + " MB";
}

} // namespace platform
