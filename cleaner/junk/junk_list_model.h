#pragma once

#include "cleaner/junk/junk_search.h"

#include <QAbstractTableModel>

#include <cstdint>
#include <deque>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <vector>

// The rows of the junk list. Rows found by a walk are appended to a pending buffer and handed to
// the view in one insertion per flush, so a search of 100 000 files does not lay the view out
// 100 000 times; every question about the rows counts the pending ones too.
//
// A search can list hundreds of thousands of files, so a row is kept compact: its directory's
// record by number (one per directory), its exact name in a shared pool, its size and time. The
// texts of a row are made only when the view shows it.
class JunkListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit JunkListModel(QObject* parent = nullptr);
    ~JunkListModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void append(const cleaner::JunkRow& row);
    // Shows the pending rows.
    void flush();
    void clear();
    void removeRowAt(std::size_t row);
    // Removes the rows at the given ascending indices in one change of the view.
    void removeRows(const std::vector<std::size_t>& ascendingRows);
    // Directory followed by name: the full path the row shows (never looked up again).
    std::string fullPath(std::size_t row) const;

    std::size_t size() const { return rows_.size(); }
    // The walk's record of the row's file: the same directory record and name it was appended
    // with.
    cleaner::JunkRow row(std::size_t index) const;

private:
    struct Row {
        std::uint32_t directory; // index in directories_
        std::uint32_t name;      // reference into names_
        std::int64_t size;
        std::int64_t lastWrite;
    };

    // Names packed one after another in fixed blocks that never move: a reference is the block
    // number and the offset, each name prefixed by its length.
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

    std::uint32_t directoryIndex(const std::shared_ptr<const platform::WalkedDirectory>& directory);
    const Row& at(std::size_t row) const;

    std::deque<Row> rows_;
    std::size_t shown_ = 0; // rows the view knows of; the rest are pending
    NamePool names_;
    // Each directory record once; the records are held here, so their addresses stay unique.
    std::vector<std::shared_ptr<const platform::WalkedDirectory>> directories_;
    std::unordered_map<const platform::WalkedDirectory*, std::uint32_t> directoryIndices_;
};
