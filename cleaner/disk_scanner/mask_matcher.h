#pragma once

#include "cleaner/disk_scanner/mask_sets.h"

#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_set>

namespace cleaner {

// The search set compiled once for a walk. A file name matches when "*" followed by its last four
// characters, or else by its last five, equals an entry of the set (the set's own comparison,
// asked with each of the two candidates). Every entry is a literal text, not a pattern, so the
// set compiles into a table of the texts after a leading "*", looked up by hash, with the last
// bytes and the lengths of those texts as a cheap first filter. "*.*", the mark of an unselected
// mask, never matches.
class MaskMatcher {
public:
    explicit MaskMatcher(const SearchSet& set);
    bool matches(std::string_view name) const;

private:
    bool has(std::string_view tail) const;

    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>{}(text);
        }
    };
    std::unordered_set<std::string, Hash, std::equal_to<>> tails_;
    std::bitset<256> lastBytes_;
    std::uint64_t lengths_ = 0; // bit n: a tail of n bytes (n < 64)
};

} // namespace cleaner
