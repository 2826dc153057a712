#pragma once

#include "cleaner/junk/path_lists.h"

#include <QAbstractTableModel>

#include <cstddef>
#include <functional>
#include <string>

// The junk list shows the search's path lists, read in the order 1..4: a row and the file the
// removal deletes for it are one record, so they cannot disagree. Rows the walk queues stay
// pending until flush() hands them to the view in one insertion, so a search of 100 000 files
// does not lay the view out 100 000 times; size() counts the pending ones too. Every other change
// goes through this model, which tells the view; lists emptied behind its back (a new search's
// reset) show as empty at the next flush.
class JunkListModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit JunkListModel(cleaner::PathLists& paths, QObject* parent = nullptr);
    ~JunkListModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    // Shows the pending rows.
    void flush();
    // Empties the path lists.
    void clear();
    // Takes the row's file out of the path lists (it is not deleted).
    void removeRowAt(std::size_t row);
    // Lets `change` rework the path lists and shows the result in one change of the view.
    void changeAll(const std::function<void(cleaner::PathLists&)>& change);
    // Directory followed by name: the full path the row shows (never looked up again).
    std::string fullPath(std::size_t row) const;

    std::size_t size() const { return paths_.totalSize(); }
    // The walk's record of the row's file; an empty record when there is no such row.
    cleaner::QueuedPath row(std::size_t index) const;

private:
    cleaner::PathLists& paths_;
    std::size_t shown_ = 0; // rows the view knows of; the rest are pending
};
