#pragma once

#include "support/controls.h"
#include "ui/task_pane.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>

#include <string>
#include <vector>

// The main window's controls that tests read, found on their pages by object name.

// The settings page's two columns of the location list: "lista" (directories), "lista2" (masks).
inline QListWidget* locationColumn(const QObject* mainWindow, const char* name) {
    return control<QListWidget>(control<QWidget>(mainWindow, "ustawienia2"), name);
}

inline std::vector<std::string> columnTexts(const QListWidget* column) {
    std::vector<std::string> texts;
    for (int i = 0; i < column->count(); ++i)
        texts.push_back(column->item(i)->text().toStdString());
    return texts;
}

// The junk list of "Podgląd śmietnika" and the failure list of "Nie usunięto".
inline QTreeView* junkView(const QObject* mainWindow) {
    return control<QTreeView>(control<QWidget>(mainWindow, "podglad2"), "ListView1");
}
inline QTreeWidget* failureList(const QObject* mainWindow) {
    return control<QTreeWidget>(control<QWidget>(mainWindow, "bledy"), "ListView2");
}

// A control of one of the main window's pages ("czysc", "ustawienia2", ...): other windows of
// the program, children of the main window, use some of the same names.
template <typename Control>
Control* pageControl(const QObject* mainWindow, const char* page, const char* name) {
    return control<Control>(control<QWidget>(mainWindow, page), name);
}
