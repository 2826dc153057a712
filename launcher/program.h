#pragma once

#include "platform/drive_table.h"

#include <QColor>
#include <QIcon>
#include <QObject>

#include <functional>

#include <string>

class QBoxLayout;
class QFrame;
class QWidget;

// What the launcher's three windows share: the shell's "open" for the installation's files,
// the month read from mies.dat at start, and the ending of the program.
namespace brudex {

class Program : public QObject {
    Q_OBJECT
public:
    explicit Program(platform::DriveTable drives) : drives_(std::move(drives)) {}

    // The shell's "open" on a file of the installation directory; "Zelvik.exe" starts the
    // native program beside the launcher. Whether it started is not checked.
    void open(const char* fileName) const;

    // The terminate request: every window goes away and the message loop is asked to end.
    void end();
    bool ended() const { return ended_; }

    // Line 1 of mies.dat as read at start, `zapisany_miesiac`.
    std::string zapisany_miesiac;

signals:
    void ending();

private:
    platform::DriveTable drives_;
    bool ended_ = false;
};

// The look the three windows share: a borderless window centred on the screen holding one
// single-border panel in the tooltip background colour.
QColor tooltipColour();
QFrame* tooltipPanel(QWidget* window);
void centreOnScreen(QWidget* window);
// The teal "[Zelvik]" above the titles.
QWidget* programNameLabel(const QString& objectName, QWidget* parent);
// The centred "TAK" (default) and "NIE" buttons of the two question windows, each calling its
// answer.
QBoxLayout* answerButtons(QWidget* panel, std::function<void()> yes, std::function<void()> no);
// The program's picture, as the windows and the tray icon show it.
QIcon programIcon();

} // namespace brudex
