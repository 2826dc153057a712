#pragma once

#include "platform/walked_file.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace platform {

// An ordered list of walked files, kept compactly because a search can list hundreds of
// thousands: per file its directory's record by number (each record held once), its exact name
// in a pool of fixed blocks, its size and time. A file read back is exactly the record it was
// given: the very directory record, the same name bytes.
class WalkedFileList {
public:
    void push_back(const WalkedFile& file);
    WalkedFile operator[](std::size_t index) const;
    std::size_t size() const { return files_.size(); }
    bool empty() const { return files_.empty(); }
    void clear();
    void erase(std::size_t index);
    // Removes the files at the given ascending indices in one pass.
    void erase(const std::vector<std::size_t>& ascending);

private:
    struct File {
        std::uint32_t directory; // index in directories_
        std::uint32_t name;      // reference into names_
        std::int64_t size;
        std::int64_t lastWrite;
    };

    // Names packed one after another in blocks that never move: a reference is the block number
    // and the offset, each name prefixed by its length.
    class NamePool {
    public:
        std::uint32_t add(std::string_view name);
        std::string_view at(std::uint32_t reference) const;
        void clear();

    private:
        static constexpr std::size_t kBlockSize = 1 << 16;
        std::vector<std::unique_ptr<char[]>> blocks_;
        std::size_t used_ = kBlockSize; // bytes used in the last block
    };

    std::uint32_t directoryIndex(const std::shared_ptr<const WalkedDirectory>& directory);

    std::deque<File> files_;
    NamePool names_;
    // The records are held here, so their addresses stay unique keys.
    std::vector<std::shared_ptr<const WalkedDirectory>> directories_;
    std::unordered_map<const WalkedDirectory*, std::uint32_t> directoryIndices_;
};

} // namespace platform
