/*
 * Shared widget set-up steps: turning UTF-8 byte views into QString, colouring a control's text in
 * both palette roles, making a table read-only with single whole-row selection, and naming many
 * objects in one call.
 */
#include "ui/widget_setup.h"

#include <QColor>
#include <QHeaderView>
#include <QPalette>
#include <QTableView>
#include <QWidget>

namespace ui {

QString utf8Text(std::string_view utf8) {
    // The length is passed explicitly because a string_view need not end in a NUL.
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

void setTextColour(QWidget* widget, const QColor& colour) {
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    palette.setColor(QPalette::Text, colour);
    widget->setPalette(palette);
}

void setUpRowTable(QTableView* table) {
    table->setShowGrid(true);
    table->setSelectionBehavior(QAbstractItemView::SelectRows);
    table->setSelectionMode(QAbstractItemView::SingleSelection);
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setWordWrap(false);
    table->verticalHeader()->hide();
    // Each row is one line of the table's own font plus 4 pixels of padding.
    table->verticalHeader()->setDefaultSectionSize(table->fontMetrics().height() + 4);
}

void setObjectNames(std::initializer_list<std::pair<QObject*, const char*>> controls) {
    for (const auto& [control, name] : controls)
        control->setObjectName(QString::fromLatin1(name));
}

} // namespace ui
