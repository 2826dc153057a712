/*
 * Keeps walked files compactly. Each file becomes a fixed-size entry holding a directory number, a
 * name reference, its size and its time. Names are packed into 64 KiB blocks, and directory
 * records are interned by address so each is held once. operator[] rebuilds a WalkedFile holding
 * the same shared record and the same name bytes. The erase functions drop entries only; their
 * names and records stay in the pools until clear.
 */
#include "platform/walked_file_list.h"

#include <cstring>
#include <limits>
#include <stdexcept>

namespace platform {
namespace {
// The directory number of a file given without a directory record.
constexpr std::uint32_t kNoDirectory = std::numeric_limits<std::uint32_t>::max();
} // namespace

// A reference holds the block index in its high 16 bits and the offset in its low 16.
std::uint32_t WalkedFileList::NamePool::add(std::string_view name) {
    constexpr std::size_t kPrefix = sizeof(std::uint16_t);
    // A host name is at most 255 bytes; anything that cannot fit a block is not one.
    if (name.size() > kBlockSize - kPrefix)
        throw std::length_error("file name too long for a file list");
    // used_ starts at kBlockSize, so the first add always allocates. With used_ 65530 and a
    // 10-byte name, 65530+2+10 exceeds 65536 and a new block starts.
    if (used_ + kPrefix + name.size() > kBlockSize) {
        // Refusing once 65536 blocks exist keeps every block index within 16 bits.
        if (blocks_.size() > std::numeric_limits<std::uint16_t>::max())
            throw std::length_error("too many names for a file list");
        // The block is left uninitialised; only bytes written by add are ever read.
        blocks_.push_back(std::make_unique_for_overwrite<char[]>(kBlockSize));
        used_ = 0;
    }
    char* at = blocks_.back().get() + used_;
    const auto length = static_cast<std::uint16_t>(name.size());
    // memcpy is used because the length may sit at an odd offset; it is stored in native byte
    // order.
    std::memcpy(at, &length, kPrefix);
    std::memcpy(at + kPrefix, name.data(), name.size());
    // For example, block index 1 with used_ 300 gives 0x1012C.
    const auto reference = static_cast<std::uint32_t>(((blocks_.size() - 1) << 16) | used_);
    used_ += kPrefix + name.size();
    return reference;
}

std::string_view WalkedFileList::NamePool::at(std::uint32_t reference) const {
    // There is no bounds check: the reference must come from add since the last clear.
    const char* at = blocks_[reference >> 16].get() + (reference & 0xFFFF);
    std::uint16_t length;
    std::memcpy(&length, at, sizeof length);
    return {at + sizeof length, length};
}

void WalkedFileList::NamePool::clear() {
    blocks_.clear();
    blocks_.shrink_to_fit();
    // Marking the nonexistent last block as full makes the next add allocate.
    used_ = kBlockSize;
}

std::uint32_t
WalkedFileList::directoryIndex(const std::shared_ptr<const WalkedDirectory>& directory) {
    // A null record maps to kNoDirectory and is read back as null.
    if (!directory)
        return kNoDirectory;
    // The files of one directory arrive one after another.
    if (!directories_.empty() && directories_.back() == directory)
        return static_cast<std::uint32_t>(directories_.size() - 1);
    // The map is keyed by raw address; directories_ keeps each record alive, so no address is
    // reused while it is listed.
    const auto [it, added] = directoryIndices_.try_emplace(
        directory.get(), static_cast<std::uint32_t>(directories_.size()));
    if (added) {
        if (directories_.size() >= kNoDirectory)
            throw std::length_error("too many directories for a file list");
        directories_.push_back(directory);
    }
    return it->second;
}

void WalkedFileList::push_back(const WalkedFile& file) {
    const std::uint32_t directory = directoryIndex(file.directory);
    files_.push_back({directory, names_.add(file.name), file.size, file.lastWrite});
}

WalkedFile WalkedFileList::operator[](std::size_t index) const {
    // at() throws std::out_of_range for an index past the end.
    const File& compact = files_.at(index);
    WalkedFile file;
    if (compact.directory != kNoDirectory)
        file.directory = directories_[compact.directory];
    file.name = names_.at(compact.name);
    file.size = compact.size;
    file.lastWrite = static_cast<std::time_t>(compact.lastWrite);
    return file;
}

void WalkedFileList::clear() {
    files_.clear();
    files_.shrink_to_fit();
    names_.clear();
    directories_.clear();
    directories_.shrink_to_fit();
    directoryIndices_.clear();
}

void WalkedFileList::erase(std::size_t index) {
    // An out-of-range index is ignored.
    if (index < files_.size())
        files_.erase(files_.begin() + static_cast<std::ptrdiff_t>(index));
}

// This is a single compaction pass. Indices must be strictly ascending: a repeated or smaller
// index stops matching, and every later index is kept. Five files with {1,3} keep files 0, 2 and
// 4.
void WalkedFileList::erase(const std::vector<std::size_t>& ascending) {
    std::size_t kept = 0;
    std::size_t next = 0;
    for (std::size_t i = 0; i < files_.size(); ++i) {
        if (next < ascending.size() && ascending[next] == i) {
            ++next;
            continue;
        }
        files_[kept++] = files_[i];
    }
    files_.resize(kept);
    files_.shrink_to_fit();
}

} // namespace platform
