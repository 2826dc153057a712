#pragma once

#include "support/controls.h"

#include <QListWidget>

#include <string>
#include <vector>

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
