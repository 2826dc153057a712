#pragma once

#include "support/controls.h"

#include <QListWidget>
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
