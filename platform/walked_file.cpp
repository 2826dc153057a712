/*
 * Reopens the directories a walk recorded, one level at a time from the walked location down, and
 * checks each opened directory's device and inode against the record. A later operation therefore
 * acts only on the directory the walk saw. walkedFileInfo chains openWalkedDirectory with a
 * no-follow fstatat to report a listed file as it is now. Shown names replace control bytes with
 * U+FFFD, and windowsPath joins the directory's shown path with the shown name.
 */
#include "platform/walked_file.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {
// Only bytes below 0x20 and DEL count as control bytes. Bytes from 0x80 up, such as UTF-8
// sequences, pass through unchanged.
bool isControl(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}
} // namespace

void appendShownName(std::string& out, std::string_view hostName) {
    // When there is no control byte the name is appended in one step, without the per-byte loop.
    if (std::none_of(hostName.begin(), hostName.end(), isControl)) {
        out.append(hostName);
        return;
    }
    // Each control byte grows the output by two bytes: "a\tb" becomes "a", the three bytes of
    // U+FFFD, then "b", which is 5 bytes.
    for (char c : hostName) {
        if (isControl(c))
            out += "\xEF\xBF\xBD";
        else
            out += c;
    }
}

std::string shownName(std::string_view hostName) {
    std::string shown;
    appendShownName(shown, hostName);
    return shown;
}

std::string WalkedFile::shownName() const {
    return platform::shownName(name);
}

std::string WalkedFile::windowsPath() const {
    // A file without a directory record yields just its shown name.
    std::string path = directory ? directory->windowsPath : std::string();
    appendShownName(path, name);
    return path;
}

std::error_code replacedSinceWalk() {
    return {ESTALE, std::generic_category()};
}

int openWalkedLevel(int parentFd, const WalkedDirectory& level, std::error_code& error) {
    const std::string& name = level.hostName;
    int fd;
    // The location is opened by its whole host path, so separators in it are allowed, but a NUL
    // would cut c_str() short.
    if (!level.parent) {
        if (name.empty() || name.find('\0') != std::string::npos) {
            error = std::make_error_code(std::errc::invalid_argument);
            return -1;
        }
        fd = open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    } else {
        // A lower level must name one entry of its parent, so "." and ".." are refused, along with
        // any slash or NUL that openat would otherwise treat as a path.
        if (name.empty() || name == "." || name == ".." ||
            name.find_first_of(std::string_view("/\0", 2)) != std::string::npos) {
            error = std::make_error_code(std::errc::invalid_argument);
            return -1;
        }
        // O_NOFOLLOW makes the open fail when a symbolic link now stands under that name.
        fd = openat(parentFd, name.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    }
    if (fd < 0) {
        error = {errno, std::generic_category()};
        return -1;
    }
    struct stat st;
    // The identity is read from the opened descriptor itself, so the object checked is the object
    // returned.
    if (fstat(fd, &st) != 0 || st.st_dev != level.device || st.st_ino != level.inode) {
        close(fd);
        error = replacedSinceWalk();
        return -1;
    }
    return fd;
}

int openWalkedDirectory(const WalkedDirectory& directory, std::error_code& error) {
    std::vector<const WalkedDirectory*> levels;
    // The chain is collected from this directory up to the location, then opened in reverse.
    for (const WalkedDirectory* level = &directory; level; level = level->parent.get())
        levels.push_back(level);
    int fd = -1;
    // Opening runs root first; the root ignores parentFd, so the initial -1 is harmless. For
    // location→a→b: open location, open a from it, close location, open b from a, close a, return
    // b. At most two descriptors are open at once.
    for (auto it = levels.rbegin(); it != levels.rend(); ++it) {
        const int next = openWalkedLevel(fd, **it, error);
        // The parent is closed whether or not the child opened, so a failure leaves nothing open.
        if (fd >= 0)
            close(fd);
        if (next < 0)
            return -1;
        fd = next;
    }
    return fd;
}

std::optional<FileInfo> walkedFileInfo(const WalkedFile& file) {
    std::error_code error;
    // These guards also make name[0] below valid.
    if (!file.directory || file.name.empty() || file.name.find('\0') != std::string::npos)
        return std::nullopt;
    const int dirFd = openWalkedDirectory(*file.directory, error);
    if (dirFd < 0)
        return std::nullopt;
    struct stat st;
    // AT_SYMLINK_NOFOLLOW describes a link itself, not its target.
    const bool found = fstatat(dirFd, file.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0;
    close(dirFd);
    if (!found)
        return std::nullopt;
    FileInfo info;
    info.name = file.name;
    info.size = st.st_size;
    info.lastWrite = st.st_mtime;
    info.isDirectory = S_ISDIR(st.st_mode);
    info.isSymlink = S_ISLNK(st.st_mode);
    // A link is never reported read-only; for anything else only the owner write bit decides.
    info.readOnly = !info.isSymlink && (st.st_mode & S_IWUSR) == 0;
    info.hidden = file.name[0] == '.';
    return info;
}

} // namespace platform
