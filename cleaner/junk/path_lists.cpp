/*
 * Holds the queued paths in four lists, choosing each file's list from the search's file counter.
 * Junk-list row numbers address all four as one sequence, counting through lists 1 to 4 in turn.
 */
#include "cleaner/junk/path_lists.h"

namespace cleaner {

// A counter of 32735 selects list 1, 32736 selects list 2, and 98205 or more selects list 4.
int PathLists::listForCounter(std::int32_t fileCounter) {
    if (fileCounter <= 32735)
        return 1;
    if (fileCounter <= 65469)
        return 2;
    if (fileCounter <= 98204)
        return 3;
    return 4;
}

void PathLists::clear() {
    for (auto& list : lists_)
        list.clear();
}

void PathLists::add(std::int32_t fileCounter, const QueuedPath& entry) {
    active_ = listForCounter(fileCounter);
    lists_[active_ - 1].push_back(entry);
}

std::size_t PathLists::totalSize() const {
    std::size_t total = 0;
    for (const auto& list : lists_)
        total += list.size();
    return total;
}

// With list sizes 3 and 4, row 5 skips the 3 entries of list 1 and returns index 2 of list 2. A
// row past the total gives nullopt.
std::optional<QueuedPath> PathLists::atRow(std::size_t row) const {
    for (const auto& list : lists_) {
        if (row < list.size())
            return list[row];
        row -= list.size();
    }
    return std::nullopt;
}

bool PathLists::removeRow(std::size_t row) {
    for (auto& list : lists_) {
        if (row < list.size()) {
            list.erase(row);
            return true;
        }
        row -= list.size();
    }
    return false;
}

} // namespace cleaner
