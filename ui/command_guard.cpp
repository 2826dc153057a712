#include "ui/command_guard.h"

#include <QMetaObject>

namespace ui {

std::optional<CommandGuard::Scope> CommandGuard::start() {
    if (busy_)
        return std::nullopt;
    busy_ = true;
    stop_ = false;
    closePending_ = false;
    return std::optional<Scope>(std::in_place, *this);
}

bool CommandGuard::allowClose() {
    if (!busy_)
        return true;
    stop_ = true;
    closePending_ = true;
    return false;
}

void CommandGuard::finish() {
    busy_ = false;
    if (!closePending_)
        return;
    closePending_ = false;
    // From the event loop: the command's own caller still runs on this stack.
    if (window_)
        QMetaObject::invokeMethod(window_, &QWidget::close, Qt::QueuedConnection);
}

} // namespace ui
