/*
 * Holds the virus names in a vector kept sorted by an upper-cased key, beside a hash map counting
 * how many entries share each key. load fills both from the file and sorts them; insert and remove
 * keep the vector's order and the counts in step. containsName answers from the map, while
 * findPrefix and index access walk the sorted vector. A failed read marks the list so
 * Zapisz_wirusa will not write it back.
 */
#include "virus_scanner/virus_list.h"

#include "common/letter_case.h"
#include "common/text_file.h"

#include <algorithm>
#include <array>
#include <system_error>

namespace virkil {

bool hasScannedExtension(std::string_view name) {
    static constexpr std::array<std::string_view, 7> extensions = {"exe", "com", "bat", "cab",
                                                                   "dll", "ocx", "vbs"};
    // The extensions are ASCII: the last three bytes are the last three characters exactly when
    // they match one of them.
    if (name.size() < 3)
        return false;
    // For "virus.exe" the tail is "exe" and matches; "x.EXE" gives "EXE", which is not in the
    // table.
    const std::string_view last = name.substr(name.size() - 3);
    return std::find(extensions.begin(), extensions.end(), last) != extensions.end();
}

VirusList::LoadResult VirusList::load(const std::filesystem::path& file) {
    // All state is cleared first, so a missing or unreadable file leaves an empty list rather than
    // the previous one.
    entries_.clear();
    keyCounts_.clear();
    unreadable_ = false;
    std::error_code error;
    if (!std::filesystem::exists(file, error))
        return LoadResult::Missing;
    std::vector<std::string> lines;
    try {
        lines = common::readLines(file);
    } catch (...) {
        // Set before rethrowing so that the later save skips this file.
        unreadable_ = true;
        throw;
    }
    entries_.reserve(lines.size());
    keyCounts_.reserve(lines.size());
    for (std::string& line : lines) {
        std::string key = common::toUpperAscii(line);
        countKey(key);
        entries_.push_back({std::move(line), std::move(key)});
    }
    // Stable, so lines with equal keys keep their file order, the same place that insert gives a
    // new equal name.
    std::stable_sort(entries_.begin(), entries_.end(),
                     [](const Entry& a, const Entry& b) { return a.key < b.key; });
    return LoadResult::Loaded;
}

std::vector<std::string> VirusList::names() const {
    std::vector<std::string> result;
    result.reserve(entries_.size());
    for (const Entry& entry : entries_)
        result.push_back(entry.name);
    return result;
}

std::size_t VirusList::insert(std::string name) {
    std::string key = common::toUpperAscii(name);
    const auto at =
        std::upper_bound(entries_.begin(), entries_.end(), key,
                         [](const std::string& k, const Entry& e) { return k < e.key; });
    // Computed before the insertion, which invalidates at. For keys ABC, ABC, XYZ, inserting abc
    // gives index 2.
    const auto index = static_cast<std::size_t>(at - entries_.begin());
    countKey(key);
    entries_.insert(at, {std::move(name), std::move(key)});
    return index;
}

void VirusList::remove(std::size_t index) {
    if (index >= entries_.size())
        return;
    // Uncounted before the erase, which would destroy the key being passed.
    uncountKey(entries_[index].key);
    entries_.erase(entries_.begin() + static_cast<std::ptrdiff_t>(index));
}

bool VirusList::containsName(std::string_view name) const {
    return keyCounts_.find(common::toUpperAscii(name)) != keyCounts_.end();
}

void VirusList::countKey(const std::string& key) {
    ++keyCounts_[key];
}

void VirusList::uncountKey(const std::string& key) {
    const auto found = keyCounts_.find(key);
    // A key is erased at zero so that containsName turns false once its last duplicate is removed.
    if (found != keyCounts_.end() && --found->second == 0)
        keyCounts_.erase(found);
}

std::optional<std::size_t> VirusList::findPrefix(std::string_view text) const {
    if (text.empty())
        return std::nullopt;
    const std::string wanted = common::toUpperAscii(text);
    // n counts the characters of the original text, and entries are scanned in sorted order. With
    // ALPHA and BETA, the text be gives BE and n = 2, so the result is index 1.
    const std::size_t n = common::characterCount(text);
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (common::leftCharacters(entries_[i].key, n) == wanted)
            return i;
    }
    return std::nullopt;
}

void VirusList::Zapisz_wirusa(const std::filesystem::path& file) const {
    // Saving a list that could not be read would replace the names never loaded.
    if (unreadable_)
        return;
    std::error_code error;
    if (!std::filesystem::exists(file, error))
        return;
    common::writeLines(file, names());
}

} // namespace virkil
