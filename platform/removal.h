#pragma once

#include "platform/open_files.h"
#include "platform/walked_file.h"

#include <memory>
#include <optional>
#include <system_error>
#include <vector>

namespace platform {

// Deletes files exactly as a walk recorded them. One Removal serves one removal command:
// - the location is opened by the host path the walk opened and must still be the very same
//   directory (device and inode); each directory below is opened by its exact host name without
//   following a link and must be the directory the walk entered. Any mismatch is a failure
//   (replacedSinceWalk()), never a deletion elsewhere;
// - a file some other process holds open is refused (std::errc::device_or_resource_busy), as
//   Windows refuses a file in use; the running processes are read once, at the first deletion;
// - only a regular file or a link is deleted, never a read-only file (as on Windows);
// - the directories of the last deletion stay open, so the many files of one directory cost one
//   unlinkat each, as with `find -delete`.
class Removal {
public:
    Removal() = default;
    // Test seam: the files to be taken as in use, instead of reading the running processes.
    explicit Removal(OpenFiles inUse) : inUse_(std::move(inUse)) {}
    ~Removal();
    Removal(const Removal&) = delete;
    Removal& operator=(const Removal&) = delete;

    std::error_code remove(const WalkedFile& file);

private:
    struct Level {
        std::shared_ptr<const WalkedDirectory> directory;
        int fd = -1; // -1 while closed to spare descriptors (the location's own never is)
    };
    std::error_code openDirectory(const WalkedFile& file, int& fd);
    void truncate(std::size_t size);

    std::optional<OpenFiles> inUse_;
    std::vector<Level> levels_; // the location, then each directory below it
    std::size_t openFrom_ = 1;  // levels from here on (and the location) hold a descriptor
    std::vector<const WalkedDirectory*> wanted_;
};

} // namespace platform
