/*
 * Presents the junk search's path lists as a four-column table without copying them: the model
 * holds a reference to the lists and a count of the rows the view already knows. Rows added to the
 * lists stay hidden until flush inserts them in one step. Clearing, filtering and single-row
 * removal go through changeAll or removeRowAt, so the view is told of each of those changes.
 */
#include "cleaner/junk/junk_list_model.h"

#include "cleaner/shell/file_row_cells.h"

namespace {
const char* const kHeaders[] = {"W katalogu", "Plik", "Zmodyfikowany", "Rozmiar"};
} // namespace

JunkListModel::JunkListModel(cleaner::PathLists& paths, QObject* parent)
    : QAbstractTableModel(parent), paths_(paths) {}

JunkListModel::~JunkListModel() = default;

int JunkListModel::rowCount(const QModelIndex& parent) const {
    // Counts shown_ rather than the lists, so pending rows stay invisible until flush.
    return parent.isValid() ? 0 : static_cast<int>(shown_);
}

int JunkListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 4;
}

QVariant JunkListModel::data(const QModelIndex& index, int role) const {
    // Rows past shown_ give an empty value, as does a row the lists can no longer find.
    if (role != Qt::DisplayRole || !index.isValid() ||
        static_cast<std::size_t>(index.row()) >= shown_)
        return {};
    const auto file = paths_.atRow(static_cast<std::size_t>(index.row()));
    // The same cells the other found-file lists show; made only for the rows on screen.
    return file ? fileRowCell(*file, index.column()) : QVariant();
}

QVariant JunkListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole || section < 0 || section > 3)
        return {};
    return QString::fromUtf8(kHeaders[section]);
}

cleaner::QueuedPath JunkListModel::row(std::size_t index) const {
    return paths_.atRow(index).value_or(cleaner::QueuedPath{});
}

void JunkListModel::flush() {
    const std::size_t total = paths_.totalSize();
    // Fewer rows than shown means the lists were emptied or cut outside the model; a change that
    // does nothing resets the view to what they now hold.
    if (total < shown_) {
        changeAll([](cleaner::PathLists&) {});
        return;
    }
    if (shown_ == total)
        return;
    // For example, shown_ 10 and a total of 25 insert rows 10 to 24 in one notice.
    beginInsertRows({}, static_cast<int>(shown_), static_cast<int>(total) - 1);
    shown_ = total;
    endInsertRows();
}

void JunkListModel::clear() {
    changeAll([](cleaner::PathLists& paths) { paths.clear(); });
}

void JunkListModel::removeRowAt(std::size_t row) {
    if (row >= paths_.totalSize())
        return;
    // Flushing first makes shown_ equal the lists' size, so the removal notice names a row the
    // view already knows.
    flush();
    beginRemoveRows({}, static_cast<int>(row), static_cast<int>(row));
    paths_.removeRow(row);
    shown_ = paths_.totalSize();
    endRemoveRows();
}

void JunkListModel::changeAll(const std::function<void(cleaner::PathLists&)>& change) {
    beginResetModel();
    change(paths_);
    shown_ = paths_.totalSize();
    endResetModel();
}

std::string JunkListModel::fullPath(std::size_t row) const {
    return this->row(row).windowsPath();
}
