#include "platform/removal.h"

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// Directories kept open below the location; deeper records reopen from the location.
constexpr std::size_t kMaxOpenLevels = 32;

std::error_code lastError() {
    return {errno, std::generic_category()};
}

// A name a walk can have read: one component, never "." or "..", no "/" and no NUL.
bool isSingleName(const std::string& name) {
    return !name.empty() && name != "." && name != ".." &&
           name.find_first_of(std::string_view("/\0", 2)) == std::string::npos;
}

} // namespace

Removal::~Removal() {
    truncate(0);
}

void Removal::truncate(std::size_t size) {
    while (levels_.size() > size) {
        if (levels_.back().fd >= 0)
            close(levels_.back().fd);
        levels_.pop_back();
    }
    openFrom_ = std::clamp<std::size_t>(openFrom_, 1, std::max<std::size_t>(levels_.size(), 1));
}

std::error_code Removal::openDirectory(const WalkedFile& file, int& fd) {
    // Consecutive files of one directory share its record: the usual case costs nothing.
    if (!levels_.empty() && levels_.back().directory.get() == file.directory.get()) {
        fd = levels_.back().fd;
        return {};
    }
    wanted_.clear();
    for (const WalkedDirectory* level = file.directory.get(); level; level = level->parent.get())
        wanted_.push_back(level);
    std::reverse(wanted_.begin(), wanted_.end());

    std::size_t kept = 0;
    while (kept < levels_.size() && kept < wanted_.size() &&
           levels_[kept].directory.get() == wanted_[kept])
        ++kept;
    // Reopen from the nearest level still holding its descriptor.
    if (kept > 1 && kept - 1 < openFrom_)
        kept = 1;
    truncate(kept);

    for (std::size_t i = levels_.size(); i < wanted_.size(); ++i) {
        std::error_code error;
        const int next = openWalkedLevel(i == 0 ? -1 : levels_[i - 1].fd, *wanted_[i], error);
        if (next < 0)
            return error;
        // The record is kept alive with its descriptor, so its address cannot be reused by
        // another directory's record while it is compared against.
        std::shared_ptr<const WalkedDirectory> owner =
            i + 1 == wanted_.size() ? file.directory : wanted_[i + 1]->parent;
        levels_.push_back({std::move(owner), next});
        if (levels_.size() - openFrom_ > kMaxOpenLevels) {
            close(levels_[openFrom_].fd);
            levels_[openFrom_].fd = -1;
            ++openFrom_;
        }
    }
    fd = levels_.back().fd;
    return {};
}

std::error_code Removal::remove(const WalkedFile& file) {
    if (!file.directory || !isSingleName(file.name))
        return std::make_error_code(std::errc::invalid_argument);
    int dirFd = -1;
    if (const std::error_code error = openDirectory(file, dirFd))
        return error;
    struct stat st;
    if (fstatat(dirFd, file.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
        return lastError();
    if (S_ISDIR(st.st_mode))
        return std::make_error_code(std::errc::is_a_directory);
    if (!S_ISREG(st.st_mode) && !S_ISLNK(st.st_mode))
        return std::make_error_code(std::errc::operation_not_permitted);
    // Read-only files are not deleted, as on Windows (root could otherwise remove them).
    if (S_ISREG(st.st_mode) && (st.st_mode & S_IWUSR) == 0)
        return std::make_error_code(std::errc::permission_denied);
    if (S_ISREG(st.st_mode)) {
        if (!inUse_)
            inUse_ = OpenFiles::ofRunningProcesses();
        if (inUse_->contains(st.st_dev, st.st_ino))
            return std::make_error_code(std::errc::device_or_resource_busy);
    }
    if (unlinkat(dirFd, file.name.c_str(), 0) != 0)
        return lastError();
    return {};
}

} // namespace platform
