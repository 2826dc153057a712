#pragma once

class QAbstractItemView;

namespace ui {

// The row the user chose in a list, -1 when none: the current row when the user has it
// selected, else the one selected row. Single-row commands act on this, never on the bare
// current index, which the toolkit sets by itself when a list gets the focus or a right-click
// lands below the rows.
int selectedRow(const QAbstractItemView& view);

} // namespace ui
