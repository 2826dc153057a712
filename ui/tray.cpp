/*
 * Asks the desktop on every call unless a stored answer, set through setSystemTrayAvailable, takes
 * its place.
 */
#include "ui/tray.h"

#include <QSystemTrayIcon>

namespace ui {

namespace {
std::optional<bool>& decided() {
    static std::optional<bool> answer;
    return answer;
}
} // namespace

bool systemTrayAvailable() {
    if (decided())
        return *decided();
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void setSystemTrayAvailable(std::optional<bool> answer) {
    decided() = answer;
}

} // namespace ui
