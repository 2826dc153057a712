#pragma once

#include "platform/file_entry.h"

#include <cstdint>
#include <ctime>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

// What a walk saw, kept so that a later deletion addresses exactly that file: the walked
// location's directory (its host path and its identity when it was opened) and, below it, each
// directory's exact host name and identity. One record per directory is shared by its files.
namespace platform {

struct WalkedDirectory {
    std::shared_ptr<const WalkedDirectory> parent; // null for the location itself
    // The exact host name in the parent (bytes, never parsed); for the location, its host path.
    std::string hostName;
    std::string windowsPath; // as shown to the user, with a trailing backslash
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
};

// One file listed by a walk.
struct WalkedFile {
    std::shared_ptr<const WalkedDirectory> directory;
    std::string name; // the exact host name
    std::int64_t size = 0;
    std::time_t lastWrite = 0;

    // The name as shown (see shownName) and the full Windows path as shown.
    std::string shownName() const;
    std::string windowsPath() const;
};

// A host name as a list shows it: the bytes themselves, except that a control character (which
// no list can show) appears as U+FFFD. A "\" stays: the deletion never parses what is shown.
std::string shownName(std::string_view hostName);
void appendShownName(std::string& out, std::string_view hostName);

// Opens one level of a record as a deletion goes: the location by the host path the walk opened
// (links in it are followed, as by the walk), a directory below it by its exact name from its
// parent's descriptor without following a link. Each must be the very directory the walk saw.
// Returns the descriptor (the caller closes it), or -1 with error set: replacedSinceWalk() when
// something else stands there now.
int openWalkedLevel(int parentFd, const WalkedDirectory& level, std::error_code& error);
// The whole way down to a record's directory.
int openWalkedDirectory(const WalkedDirectory& directory, std::error_code& error);
std::error_code replacedSinceWalk();

// The listed file as it is now, looked up the same way (the link itself, not its target);
// nullopt when it or a directory above it is gone or no longer what the walk saw.
std::optional<FileInfo> walkedFileInfo(const WalkedFile& file);

} // namespace platform
