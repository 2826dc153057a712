#pragma once

#include <QString>

#include <initializer_list>
#include <string_view>
#include <utility>

class QColor;
class QObject;
class QTableView;
class QWidget;

// Small steps that building the programs' windows repeats.
namespace ui {

// A text held as UTF-8 bytes (the tables and literals of the Qt-free layers).
QString utf8Text(std::string_view utf8);

// The colour of a control's text: labels paint with WindowText, editors and lists with Text.
void setTextColour(QWidget* widget, const QColor& colour);

// A read-only list shown as a table: grid lines, whole rows selected one at a time, no editing or
// wrapping, no row numbers, rows one text line high.
void setUpRowTable(QTableView* table);

// Gives each control its member's name as its object name, by which it is found.
void setObjectNames(std::initializer_list<std::pair<QObject*, const char*>> controls);

} // namespace ui
