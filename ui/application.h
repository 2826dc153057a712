#pragma once

#include <QApplication>

namespace ui {

// The application object of every program: it speaks Polish in Qt's own texts (standard
// buttons, dialogs, context menus) and uses the font the pixel layouts were drawn for. An
// exception that leaves an event handler is shown in a message box with the system's error
// text, and the program keeps running.
class Application : public QApplication {
public:
    Application(int& argc, char** argv);
    bool notify(QObject* receiver, QEvent* event) override;
};

// The font the windows are laid out for: the classic Windows sans-serif at 8 points (11 pixels
// at 96 dpi), here its metric-compatible Liberation Sans.
QFont layoutFont();

// The application title: the caption of simple messages and of the error handler's box. Kept
// apart from Qt's display name, which the desktop would append to every window caption.
QString applicationTitle();
void setApplicationTitle(const QString& title);

// What the general error handler shows for the exception being handled.
QString errorText(const std::exception& error);
void showError(const std::exception& error);

} // namespace ui
