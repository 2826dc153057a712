/*
 * Deletes queued files through platform::Removal and narrows the queue by extension. removeQueued
 * walks lists 1 up to the active one with one Removal object and reports each list start and each
 * attempt to the optional progress callbacks. It gathers the paths whose removal returned an
 * error. deleteRow does the same for a single row looked up across all lists. filterByExtension
 * works on every list, whatever the active one, and reports the dropped entries as junk-list row
 * numbers.
 */
#include "cleaner/junk/junk_removal.h"

#include "platform/removal.h"

#include <algorithm>

namespace cleaner {

std::vector<std::string> removeQueued(const PathLists& paths, const RemovalProgress& progress) {
    std::vector<std::string> failed;
    const int active = paths.active();
    // An active number outside 1..kCount returns an empty failure list without creating a Removal.
    if (active < 1 || active > PathLists::kCount)
        return failed;
    // One removal: the running programs' open files are read once, and the files of one
    // directory, coming one after another, share its open descriptor.
    platform::Removal removal;
    for (int number = 1; number <= active; ++number) {
        const auto& list = paths.list(number);
        if (progress.listStarted)
            progress.listStarted(number, list.size());
        for (std::size_t i = 0; i < list.size(); ++i) {
            const QueuedPath file = list[i];
            // A result that tests true marks a failure, and the failure is kept as the entry's
            // windowsPath text.
            if (removal.remove(file))
                failed.push_back(file.windowsPath());
            if (progress.tried)
                progress.tried(i);
        }
    }
    return failed;
}

RowDeletion deleteRow(const PathLists& paths, std::size_t row) {
    const std::optional<QueuedPath> entry = paths.atRow(row);
    if (!entry)
        return {{}, std::make_error_code(std::errc::invalid_argument)};
    platform::Removal removal;
    return {entry->windowsPath(), removal.remove(*entry)};
}

std::string lastThreeCharacters(const std::string& text) {
    std::size_t start = text.size();
    // For example, "x.tmp" yields "tmp". "aé", where é is two bytes, counts é and a, reaches the
    // start and returns the whole text.
    for (int characters = 0; characters < 3 && start > 0;) {
        --start;
        // A UTF-8 continuation byte belongs to the character before it.
        if ((static_cast<unsigned char>(text[start]) & 0xC0) != 0x80)
            ++characters;
    }
    return text.substr(start);
}

std::vector<std::size_t> filterByExtension(PathLists& paths, const std::string& filter) {
    std::vector<std::size_t> dropped;
    std::size_t firstRow = 0;
    for (int number = 1; number <= PathLists::kCount; ++number) {
        auto& list = paths.list(number);
        std::vector<std::size_t> droppedHere;
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (lastThreeCharacters(list[i].windowsPath()) != filter) {
                droppedHere.push_back(i);
                // Rows are counted over all lists: with 3 entries in list 1, entry 1 of list 2 is
                // row index 4. firstRow adds each list's size before its erase, so the numbers
                // match the rows as they were before filtering.
                dropped.push_back(firstRow + i);
            }
        }
        firstRow += list.size();
        list.erase(droppedHere);
    }
    return dropped;
}

} // namespace cleaner
