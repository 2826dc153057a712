#include "cleaner/junk/junk_list_model.h"

#include "cleaner/shell/file_row_cells.h"

#include <cstring>
#include <limits>
#include <stdexcept>

namespace {
const char* const kHeaders[] = {"W katalogu", "Plik", "Zmodyfikowany", "Rozmiar"};
// The directory number of a row appended without a directory record.
constexpr std::uint32_t kNoDirectory = std::numeric_limits<std::uint32_t>::max();
} // namespace

std::uint32_t JunkListModel::NamePool::add(std::string_view name) {
    constexpr std::size_t kPrefix = sizeof(std::uint16_t);
    // A host name is at most 255 bytes; anything that cannot fit a block is not one.
    if (name.size() > kBlockSize - kPrefix)
        throw std::length_error("file name too long for the junk list");
    if (used_ + kPrefix + name.size() > kBlockSize) {
        if (blocks_.size() > std::numeric_limits<std::uint16_t>::max())
            throw std::length_error("too many names for the junk list");
        blocks_.push_back(std::make_unique_for_overwrite<char[]>(kBlockSize));
        used_ = 0;
    }
    char* at = blocks_.back().get() + used_;
    const auto length = static_cast<std::uint16_t>(name.size());
    std::memcpy(at, &length, kPrefix);
    std::memcpy(at + kPrefix, name.data(), name.size());
    const auto reference = static_cast<std::uint32_t>(((blocks_.size() - 1) << 16) | used_);
    used_ += kPrefix + name.size();
    return reference;
}

std::string_view JunkListModel::NamePool::at(std::uint32_t reference) const {
    const char* at = blocks_[reference >> 16].get() + (reference & 0xFFFF);
    std::uint16_t length;
    std::memcpy(&length, at, sizeof length);
    return {at + sizeof length, length};
}

void JunkListModel::NamePool::clear() {
    blocks_.clear();
    blocks_.shrink_to_fit();
    used_ = kBlockSize;
}

JunkListModel::JunkListModel(QObject* parent) : QAbstractTableModel(parent) {}

JunkListModel::~JunkListModel() = default;

int JunkListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(shown_);
}

int JunkListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 4;
}

QVariant JunkListModel::data(const QModelIndex& index, int role) const {
    if (role != Qt::DisplayRole || !index.isValid() ||
        static_cast<std::size_t>(index.row()) >= shown_)
        return {};
    // The same cells the other found-file lists show; made only for the rows on screen.
    return fileRowCell(row(static_cast<std::size_t>(index.row())), index.column());
}

QVariant JunkListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section > 3)
        return {};
    return QString::fromUtf8(kHeaders[section]);
}

std::uint32_t
JunkListModel::directoryIndex(const std::shared_ptr<const platform::WalkedDirectory>& directory) {
    if (!directory)
        return kNoDirectory;
    // The files of one directory arrive one after another.
    if (!directories_.empty() && directories_.back() == directory)
        return static_cast<std::uint32_t>(directories_.size() - 1);
    const auto [it, added] = directoryIndices_.try_emplace(
        directory.get(), static_cast<std::uint32_t>(directories_.size()));
    if (added) {
        if (directories_.size() >= kNoDirectory)
            throw std::length_error("too many directories for the junk list");
        directories_.push_back(directory);
    }
    return it->second;
}

void JunkListModel::append(const cleaner::JunkRow& row) {
    const std::uint32_t directory = directoryIndex(row.directory);
    rows_.push_back({directory, names_.add(row.name), row.size, row.lastWrite});
}

const JunkListModel::Row& JunkListModel::at(std::size_t row) const {
    return rows_.at(row);
}

cleaner::JunkRow JunkListModel::row(std::size_t index) const {
    const Row& compact = at(index);
    cleaner::JunkRow row;
    if (compact.directory != kNoDirectory)
        row.directory = directories_[compact.directory];
    row.name = names_.at(compact.name);
    row.size = compact.size;
    row.lastWrite = static_cast<std::time_t>(compact.lastWrite);
    return row;
}

void JunkListModel::flush() {
    if (shown_ == rows_.size())
        return;
    beginInsertRows({}, static_cast<int>(shown_), static_cast<int>(rows_.size()) - 1);
    shown_ = rows_.size();
    endInsertRows();
}

void JunkListModel::clear() {
    beginResetModel();
    rows_.clear();
    rows_.shrink_to_fit();
    names_.clear();
    directories_.clear();
    directories_.shrink_to_fit();
    directoryIndices_.clear();
    shown_ = 0;
    endResetModel();
}

void JunkListModel::removeRowAt(std::size_t row) {
    if (row >= rows_.size())
        return;
    flush();
    beginRemoveRows({}, static_cast<int>(row), static_cast<int>(row));
    rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(row));
    shown_ = rows_.size();
    endRemoveRows();
}

void JunkListModel::removeRows(const std::vector<std::size_t>& ascendingRows) {
    if (ascendingRows.empty())
        return;
    beginResetModel();
    std::size_t kept = 0;
    std::size_t next = 0;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (next < ascendingRows.size() && ascendingRows[next] == i) {
            ++next;
            continue;
        }
        rows_[kept++] = rows_[i];
    }
    rows_.resize(kept);
    rows_.shrink_to_fit();
    shown_ = rows_.size();
    endResetModel();
}

std::string JunkListModel::fullPath(std::size_t row) const {
    return this->row(row).windowsPath();
}
