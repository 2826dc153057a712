#pragma once

#include <QListWidgetItem>

// How the location list boxes mark a location read from a list-file line holding a NUL: it is
// shown grey with a hint, and every walk over the list passes it by.
namespace cleaner {

inline constexpr int kUnusableLocationRole = Qt::UserRole + 1;
inline constexpr const char* kUnusableLocationHint =
    "Ten wpis listy katalogów zawiera znak NUL: nie jest przeszukiwany. Usuń go z listy.";

inline bool isUsableLocationItem(const QListWidgetItem* item) {
    return item && !item->data(kUnusableLocationRole).toBool();
}

} // namespace cleaner
