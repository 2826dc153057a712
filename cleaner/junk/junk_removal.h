#pragma once

#include "cleaner/junk/path_lists.h"

#include <cstddef>
#include <functional>
#include <string>
#include <system_error>
#include <vector>

// Deleting what the junk search queued, and narrowing the queue. Every deletion goes by the
// walk's own record (platform::Removal): exactly the listed file, or a failure.
namespace cleaner {

// What the removal reports while it deletes (both optional).
struct RemovalProgress {
    std::function<void(int list, std::size_t count)> listStarted; // list 1..4 and its size
    std::function<void(std::size_t index)> tried;                 // entry index in that list
};

// Deletes every entry of the path lists 1 up to the active one, in order. Returns the paths
// (as shown) that could not be deleted, in the order they were tried: gone, read-only, held
// open by a running program, or no longer where the walk saw them. An active list outside 1..4
// deletes nothing. The lists themselves are left as they are.
std::vector<std::string> removeQueued(const PathLists& paths, const RemovalProgress& progress = {});

// Result of deleting the file of one junk-list row.
struct RowDeletion {
    std::string path;      // the row's path as shown
    std::error_code error; // empty on success; invalid_argument when there is no such row
};

// Deletes the file queued for junk-list row `row` (looked up over all four lists). The queue is
// left as it is: the caller takes the row out of the list on success.
RowDeletion deleteRow(const PathLists& paths, std::size_t row);

// The extension filter: keeps only the queued files whose shown path ends in `filter` exactly
// (its last three characters; letter case counts; a filter of another length keeps nothing).
// Returns the junk-list rows dropped, in ascending order; the active list is left as it was.
std::vector<std::size_t> filterByExtension(PathLists& paths, const std::string& filter);

// The last three characters (not bytes) of a UTF-8 text, or the whole text when shorter.
std::string lastThreeCharacters(const std::string& text);

} // namespace cleaner
