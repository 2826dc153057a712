/*
 * Maps Windows-style paths onto the host. parseWindowsPath turns the root into a host directory,
 * either a drive letter through the DriveTable or a \\server\share prefix through the currently
 * mounted network shares. It also folds "." and ".." out of the remaining components.
 * resolveWindowsPath then descends, matching each component to an existing entry with ASCII case
 * ignored until one is missing. Shares come from CIFS/SMB and NFS mount entries and from GVFS SMB
 * mount directory names. Backslash and slash are both accepted as separators.
 */
#include "platform/windows_path.h"

#include "common/letter_case.h"
#include "platform/host_names.h"
#include "platform/mount_table.h"

#include <algorithm>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace platform {
namespace {

bool isSeparator(char c) {
    return c == '\\' || c == '/';
}

// Only ASCII letters count as drive letters.
bool isDriveLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Closes a descriptor when leaving scope.
struct FdGuard {
    // A descriptor of -1 is allowed and closes nothing.
    int fd;
    ~FdGuard() {
        if (fd >= 0)
            close(fd);
    }
};

// "\\server\share\rest": server and share, and the length of that prefix.
bool splitSharePath(std::string_view path, std::string& server, std::string& share,
                    std::size_t& length) {
    // For "\\srv\docs\a": server is "srv", share is "docs", and length is 10, which ends where
    // "\a" begins. "\\srv\docs" alone gives 9.
    if (path.size() < 2 || !isSeparator(path[0]) || !isSeparator(path[1]))
        return false;
    std::size_t pos = 2;
    auto next = [&](std::string& out) {
        const std::size_t start = pos;
        while (pos < path.size() && !isSeparator(path[pos]))
            ++pos;
        out.assign(path.substr(start, pos - start));
        return !out.empty();
    };
    // The server must be followed by a separator, so "\\srv" alone fails.
    if (!next(server) || pos >= path.size())
        return false;
    ++pos;
    if (!next(share))
        return false;
    length = pos;
    return true;
}

void addNfsShare(const Mount& mount, std::vector<NetworkShare>& shares) {
    // The source is expected as "host:/export"; a colon at position 0 leaves no host.
    const std::size_t colon = mount.source.find(":/");
    if (colon == std::string::npos || colon == 0)
        return;
    // For "nas:/srv/data/" the export "srv/data/" is trimmed to "srv/data", giving server "nas"
    // and share "data".
    std::string exported = mount.source.substr(colon + 2);
    while (!exported.empty() && exported.back() == '/')
        exported.pop_back();
    // A share is one name: an export such as /srv/data is offered by its last component.
    const std::size_t slash = exported.rfind('/');
    std::string share = slash == std::string::npos ? exported : exported.substr(slash + 1);
    // An export of "/" alone yields no share.
    if (share.empty())
        return;
    shares.push_back({mount.source.substr(0, colon), share, mount.mountPoint});
}

void addCifsShare(const Mount& mount, std::vector<NetworkShare>& shares) {
    std::string server, share;
    std::size_t length = 0;
    // A CIFS source like "//server/share" parses here, since slashes count as separators.
    if (splitSharePath(mount.source, server, share, length))
        shares.push_back({server, share, mount.mountPoint});
}

// "smb-share:server=host,share=docs,user=u" as GVFS names its SMB mounts.
void addGvfsShare(const fs::path& mountPoint, std::vector<NetworkShare>& shares) {
    // The name is read as comma-separated key=value pairs after the prefix. Other keys are
    // ignored, a pair without '=' is skipped, and a repeated key keeps its last value.
    const std::string name = mountPoint.filename().string();
    const std::string_view kind = "smb-share:";
    if (name.compare(0, kind.size(), kind) != 0)
        return;
    std::string server, share;
    std::string_view rest = std::string_view(name).substr(kind.size());
    while (!rest.empty()) {
        const std::size_t comma = rest.find(',');
        const std::string_view pair = rest.substr(0, comma);
        const std::size_t equals = pair.find('=');
        if (equals != std::string_view::npos) {
            const std::string_view key = pair.substr(0, equals);
            if (key == "server")
                server = pair.substr(equals + 1);
            else if (key == "share")
                share = pair.substr(equals + 1);
        }
        // The last pair has no comma after it.
        if (comma == std::string_view::npos)
            break;
        rest.remove_prefix(comma + 1);
    }
    if (!server.empty() && !share.empty())
        shares.push_back({server, share, mountPoint});
}

} // namespace

// An exact match is tried first; the no-follow fstatat still finds a dangling link. Otherwise the
// directory is scanned for an ASCII case-insensitive match. When several match, the bytewise
// smallest wins, so readdir order does not decide: with "Temp" and "TEMP" present, "temp" finds
// "TEMP".
std::optional<std::string> findEntryName(int dirfd, std::string_view name) {
    // A NUL would cut the name short at the system call: such a name is never found.
    if (name.empty() || name.find('\0') != std::string_view::npos)
        return std::nullopt;
    const std::string exact(name);
    struct stat st;
    if (fstatat(dirfd, exact.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0)
        return exact;
    // A descriptor of its own: reading must not move the caller's directory offset.
    const int own = openat(dirfd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (own < 0)
        return std::nullopt;
    // On success fdopendir takes over own, and closedir releases it; on failure it must be closed
    // here.
    DIR* dir = fdopendir(own);
    if (!dir) {
        close(own);
        return std::nullopt;
    }
    std::optional<std::string> found;
    while (const dirent* entry = readdir(dir)) {
        const std::string_view candidate = entry->d_name;
        if (candidate == "." || candidate == "..")
            continue;
        if (common::equalsIgnoreAsciiCase(candidate, name) && (!found || candidate < *found))
            found = std::string(candidate);
    }
    closedir(dir);
    return found;
}

// "C:…" gives 2, a share gives its prefix length, and anything else gives 0.
std::size_t windowsRootLength(std::string_view windowsPath) {
    if (windowsPath.size() >= 2 && isDriveLetter(windowsPath[0]) && windowsPath[1] == ':')
        return 2;
    std::string server, share;
    std::size_t length = 0;
    if (splitSharePath(windowsPath, server, share, length))
        return length;
    return 0;
}

std::optional<WindowsPathParts> parseWindowsPath(const DriveTable& drives,
                                                 std::string_view windowsPath) {
    // A NUL would end the path early at the system call (a location "C:\\docs\\<NUL>Temp" would
    // be C:\\docs): such a path names nothing.
    if (windowsPath.find('\0') != std::string_view::npos)
        return std::nullopt;
    WindowsPathParts parts;
    std::size_t rootLength = 0;
    if (windowsPath.size() >= 2 && isDriveLetter(windowsPath[0]) && windowsPath[1] == ':') {
        // "C:" alone or followed by a separator; "C:x" (relative to a current directory) is not
        // a path this system uses.
        if (windowsPath.size() > 2 && !isSeparator(windowsPath[2]))
            return std::nullopt;
        // An unmapped drive letter names nothing.
        const auto target = drives.target(windowsPath[0]);
        if (!target)
            return std::nullopt;
        parts.root = *target;
        rootLength = 2;
    } else {
        std::string server, share;
        if (!splitSharePath(windowsPath, server, share, rootLength))
            return std::nullopt;
        // Mounts are read again on every call, and the first share matching server and share with
        // case ignored wins.
        for (const NetworkShare& known : networkShares()) {
            if (common::equalsIgnoreAsciiCase(known.server, server) &&
                common::equalsIgnoreAsciiCase(known.share, share)) {
                parts.root = known.mountPoint;
                break;
            }
        }
        if (parts.root.empty())
            return std::nullopt;
    }
    // ".." never climbs above the root: "C:\a\..\..\b" leaves {"b"}.
    for (std::string& component : splitWindowsPath(windowsPath.substr(rootLength))) {
        if (component == ".")
            continue;
        if (component == "..") {
            if (!parts.components.empty())
                parts.components.pop_back();
            continue;
        }
        parts.components.push_back(std::move(component));
    }
    return parts;
}

std::vector<std::string> splitWindowsPath(std::string_view path) {
    std::vector<std::string> components;
    std::size_t pos = 0;
    // Using <= lets the final component be taken; pos = end + 1 then passes the end and stops the
    // loop.
    while (pos <= path.size()) {
        std::size_t end = pos;
        while (end < path.size() && !isSeparator(path[end]))
            ++end;
        if (end > pos)
            components.emplace_back(path.substr(pos, end - pos));
        pos = end + 1;
    }
    return components;
}

std::optional<fs::path> resolveWindowsPath(const DriveTable& drives, std::string_view windowsPath) {
    const auto parts = parseWindowsPath(drives, windowsPath);
    if (!parts)
        return std::nullopt;
    fs::path host = parts->root;
    bool lookingUp = true;
    for (const std::string& component : parts->components) {
        if (lookingUp) {
            // Each level is reopened by its host path so far, following links.
            FdGuard dir{open(host.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)};
            // A directory that cannot be opened also ends the lookup.
            const auto name = dir.fd >= 0 ? findEntryName(dir.fd, component) : std::nullopt;
            if (name) {
                host /= *name;
                continue;
            }
            lookingUp = false; // nothing below a missing component can exist
        }
        host /= component;
    }
    return host;
}

std::vector<NetworkShare> networkShares() {
    // GVFS mounts are looked for in the current user's /run/user/<uid>/gvfs directory.
    return networkSharesFrom(readMounts(),
                             fs::path("/run/user") / std::to_string(getuid()) / "gvfs");
}

std::vector<NetworkShare> networkSharesFrom(const std::vector<Mount>& mounts,
                                            const fs::path& gvfsDirectory) {
    std::vector<NetworkShare> shares;
    for (const Mount& mount : mounts) {
        if (mount.fsType == "cifs" || mount.fsType == "smb3" || mount.fsType == "smbfs")
            addCifsShare(mount, shares);
        else if (mount.fsType == "nfs" || mount.fsType == "nfs4")
            addNfsShare(mount, shares);
    }
    std::error_code ec;
    // The error_code overloads mean a missing GVFS directory adds nothing instead of throwing, and
    // iteration stops at the first error.
    for (auto it = fs::directory_iterator(gvfsDirectory, ec); !ec && it != fs::directory_iterator();
         it.increment(ec))
        addGvfsShare(it->path(), shares);
    return shares;
}

} // namespace platform
