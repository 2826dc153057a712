#pragma once

#include "cleaner/locations/location_list.h"

#include <QAbstractTableModel>

class QListWidgetItem;

#include <vector>

namespace zelvik {

// The junk locations of the running system family, as the settings page shows them: column 0
// the directory ("Zapisane katalogi..."), column 1 the mask ("Usuwaj (maska)"). Every feature
// that reads or changes the locations goes through this one list.
class LocationModel : public QAbstractTableModel {
    Q_OBJECT
public:
    enum Column { Directory = 0, Mask = 1 };

    explicit LocationModel(QObject* parent = nullptr);

    const std::vector<cleaner::Location>& locations() const { return locations_; }
    int count() const { return static_cast<int>(locations_.size()); }

    void append(const std::vector<cleaner::Location>& locations);
    void removeAt(int row);
    void clear();
    // Replaces the whole list (a reload, a new default profile).
    void reset(std::vector<cleaner::Location> locations);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    // Display: the column's text. An unusable location (a NUL in its list-file line) is grey
    // with a hint and carries cleaner::kUnusableLocationRole.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    std::vector<cleaner::Location> locations_;
};

// A new list-box item showing one column of a row, with the grey, the hint and the mark of an
// unusable location.
QListWidgetItem* locationItem(const LocationModel& model, int row, int column);

} // namespace zelvik
