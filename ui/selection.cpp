/*
 * Reads the view's selection model to name one chosen row, returning -1 when the view has no
 * selection model.
 */
#include "ui/selection.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>

namespace ui {

int selectedRow(const QAbstractItemView& view) {
    const QItemSelectionModel* selection = view.selectionModel();
    if (!selection)
        return -1;
    const QModelIndex current = selection->currentIndex();
    if (current.isValid() && selection->isRowSelected(current.row(), current.parent()))
        return current.row();
    const QModelIndexList rows = selection->selectedRows();
    // Several selected rows, with the current one not among them, count as no choice.
    return rows.size() == 1 ? rows.first().row() : -1;
}

} // namespace ui
