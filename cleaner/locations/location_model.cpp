/*
 * Holds the location list as a flat two-column table model: one row per location, column 0 the
 * directory and column 1 the mask. append, removeAt and reset each wrap their change in Qt's
 * matching begin and end calls, so a view such as the controller's two list boxes can follow it
 * row by row. data() gives the text and, for an unusable location, grey text, a hint and the
 * unusable flag. locationItem copies these into a standalone list-widget item.
 */
#include "cleaner/locations/location_model.h"

#include "cleaner/locations/location_items.h"

#include <QBrush>
#include <QListWidgetItem>

namespace zelvik {

LocationModel::LocationModel(QObject* parent) : QAbstractTableModel(parent) {}

void LocationModel::append(const std::vector<cleaner::Location>& locations) {
    // Returns early on an empty list, because Qt requires last ≥ first in beginInsertRows.
    if (locations.empty())
        return;
    const int first = count();
    // With 5 rows, appending 2 announces rows 5 to 6 before they are stored.
    beginInsertRows({}, first, first + static_cast<int>(locations.size()) - 1);
    locations_.insert(locations_.end(), locations.begin(), locations.end());
    endInsertRows();
}

void LocationModel::removeAt(int row) {
    // An out-of-range row is ignored, including the -1 that selectedRow returns when nothing is
    // selected.
    if (row < 0 || row >= count())
        return;
    beginRemoveRows({}, row, row);
    locations_.erase(locations_.begin() + row);
    endRemoveRows();
}

void LocationModel::clear() {
    reset({});
}

void LocationModel::reset(std::vector<cleaner::Location> locations) {
    beginResetModel();
    locations_ = std::move(locations);
    endResetModel();
}

int LocationModel::rowCount(const QModelIndex& parent) const {
    // Only the invisible root has rows, so the model stays a flat table.
    return parent.isValid() ? 0 : count();
}

int LocationModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : 2;
}

QVariant LocationModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= count())
        return {};
    const cleaner::Location& location = locations_[static_cast<std::size_t>(index.row())];
    switch (role) {
    case Qt::DisplayRole:
        return QString::fromStdString(index.column() == Directory ? location.directory
                                                                  : location.mask);
    case Qt::ForegroundRole:
        return location.usable ? QVariant() : QVariant(QBrush(Qt::gray));
    case Qt::ToolTipRole:
        return location.usable ? QVariant()
                               : QVariant(QString::fromUtf8(cleaner::kUnusableLocationHint));
    // Answers with a bool, which list items copy and isUsableLocationItem reads.
    case cleaner::kUnusableLocationRole:
        return !location.usable;
    default:
        return {};
    }
}

QListWidgetItem* locationItem(const LocationModel& model, int row, int column) {
    const QModelIndex index = model.index(row, column);
    auto* item = new QListWidgetItem(index.data().toString());
    // Only unusable rows get the extra data. A usable item carries no role value, which reads as
    // false, so it counts as usable.
    if (index.data(cleaner::kUnusableLocationRole).toBool()) {
        item->setData(cleaner::kUnusableLocationRole, true);
        item->setForeground(index.data(Qt::ForegroundRole).value<QBrush>());
        item->setToolTip(index.data(Qt::ToolTipRole).toString());
    }
    return item;
}

} // namespace zelvik
