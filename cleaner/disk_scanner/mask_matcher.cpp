/*
 * Answers whether a file name completes a mask of the compiled set. It looks up the texts after
 * each entry's leading "*" by hash, with the tails' last bytes and lengths as a cheap first
 * filter.
 */
#include "cleaner/disk_scanner/mask_matcher.h"

namespace cleaner {

MaskMatcher::MaskMatcher(const SearchSet& set) {
    for (const std::string& entry : set.entries()) {
        if (entry.empty() || entry.size() > 64 || entry[0] != '*' || entry == "*.*")
            continue;
        const std::string_view tail = std::string_view(entry).substr(1);
        tails_.emplace(tail);
        if (!tail.empty())
            lastBytes_.set(static_cast<unsigned char>(tail.back()));
        // Entries are capped at 64 bytes, so the tail is at most 63 and the shift never reaches
        // the undefined 64.
        lengths_ |= std::uint64_t{1} << tail.size();
    }
}

bool MaskMatcher::has(std::string_view tail) const {
    return tail.size() < 64 && (lengths_ >> tail.size() & 1) != 0 && tails_.contains(tail);
}

bool MaskMatcher::matches(std::string_view name) const {
    if (name.empty())
        return has(name);
    // Both candidates end with the name's last byte.
    if (!lastBytes_.test(static_cast<unsigned char>(name.back())))
        return false;
    const std::string_view four = lastCharacters(name, 4);
    if (has(four))
        return true;
    const std::string_view five = lastCharacters(name, 5);
    // When the name has four characters or fewer, both candidates are the whole name, so the
    // second lookup is skipped.
    return five.size() != four.size() && has(five);
}

} // namespace cleaner
