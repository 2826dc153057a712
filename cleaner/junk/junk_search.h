#pragma once

#include "cleaner/junk/path_lists.h"
#include "platform/drive_table.h"
#include "platform/walked_file.h"

#include <cstdint>
#include <string>

// The walk of one junk location: every file matching the location's mask is queued in the path
// lists, which the junk list shows as its rows. The window supplies a sink that shows the texts
// and answers the stop flag.
namespace cleaner {

// A junk-list row is the walk's own record of the file: its directory's record (shown as the
// directory column), its exact name, size and time: the queued entry itself.
using JunkRow = platform::WalkedFile;

class JunkSearchSink {
public:
    virtual ~JunkSearchSink() = default;
    // Process pending window messages (after every file and directory).
    virtual void pump() = 0;
    virtual bool stopRequested() = 0;
    // Read before every file: skip files named index.dat and reset the others' attributes.
    virtual bool ignoreIndexDat() = 0;
    // A file found, just before it is queued.
    virtual void record(const JunkRow& row) = 0;
    // The status text "Skanowanie: <path>".
    virtual void scanning(const std::string& text) = 0;
};

class JunkSearch {
public:
    explicit JunkSearch(const platform::DriveTable& drives) : drives_(drives) {}

    // Clears the counters and path lists for a new search: the file counter starts at 1.
    void reset();
    // Walks one location; returns when done or when the sink asks to stop.
    void fileSearch(const std::string& directory, const std::string& mask, bool recurse,
                    JunkSearchSink& sink);

    std::int32_t fileCounter() const { return fileCounter_; }
    std::int64_t currentKilobytes() const { return currentKilobytes_; }
    std::int64_t totalKilobytes() const { return totalKilobytes_; }
    PathLists& paths() { return paths_; }
    const PathLists& paths() const { return paths_; }
    const platform::DriveTable& drives() const { return drives_; }

private:
    friend class JunkWalkVisitor;
    const platform::DriveTable& drives_;
    std::int32_t fileCounter_ = 0;
    std::int64_t currentKilobytes_ = 0;
    std::int64_t totalKilobytes_ = 0;
    PathLists paths_;
};

} // namespace cleaner
