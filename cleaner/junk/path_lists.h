#pragma once

#include "platform/walked_file_list.h"

#include <array>
#include <cstdint>
#include <optional>

// The four path lists the removal deletes from, filled in the junk list's order. The file
// counter of the search decides which list takes a file. Read in the order 1..4 they are the junk
// list's rows: the list shows them from here, so a row and the file it deletes are one record.
namespace cleaner {

// A queued file is the walk's record of it, never a path to be looked up again.
using QueuedPath = platform::WalkedFile;
using QueuedList = platform::WalkedFileList;

class PathLists {
public:
    static constexpr int kCount = 4;

    // The list (1..4) that the file counter, already raised for the file, selects.
    static int listForCounter(std::int32_t fileCounter);

    void clear();
    // Appends to the list the counter selects and makes it the active one.
    void add(std::int32_t fileCounter, const QueuedPath& entry);

    const QueuedList& list(int number) const { return lists_.at(number - 1); }
    QueuedList& list(int number) { return lists_.at(number - 1); }
    // The number of the last list that received a file; 1 at start, kept across searches.
    int active() const { return active_; }
    void setActive(int number) { active_ = number; }

    std::size_t totalSize() const;
    // Entry number `row` counted over the lists in order 1..4 (the junk list's row); nullopt
    // when there is no such entry.
    std::optional<QueuedPath> atRow(std::size_t row) const;
    // Removes the entry of junk-list row `row`, wherever it lies; false when there is none.
    bool removeRow(std::size_t row);

private:
    std::array<QueuedList, kCount> lists_;
    int active_ = 1;
};

} // namespace cleaner
