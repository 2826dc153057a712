#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_set>

// The files running processes hold open: the stand-in for the sharing violation by which
// Windows refuses to delete a file in use.
namespace platform {

class OpenFiles {
public:
    // One pass over /proc/*/fd: every regular file another process holds open, by device and
    // inode. Processes whose descriptors cannot be read (another user's, gone) add nothing.
    static OpenFiles ofRunningProcesses();

    void add(std::uint64_t device, std::uint64_t inode);
    bool contains(std::uint64_t device, std::uint64_t inode) const;
    std::size_t size() const { return files_.size(); }

private:
    struct Key {
        std::uint64_t device;
        std::uint64_t inode;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& key) const {
            return std::hash<std::uint64_t>()(key.inode * 0x9E3779B97F4A7C15ull ^ key.device);
        }
    };
    std::unordered_set<Key, KeyHash> files_;
};

} // namespace platform
