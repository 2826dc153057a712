#pragma once

#include "cleaner/locations/location_list.h"

#include <QString>

#include <string_view>

class QWidget;
namespace platform {
class DriveTable;
}
namespace ui {
class CommandGuard;
class PendingText;
} // namespace ui

namespace zelvik {

class CommandTable;

// The pages of the main window, in their tab order.
enum class Page { czysc = 0, podglad2, ustawienia2, bledy, o_programie, Opis };

// The status bar's three panels.
enum class StatusPanel { Title = 0, Action = 1, Size = 2 };

// The option boxes of the settings page, as they are ticked now.
struct CleaningOptions {
    bool subdirectories = false;  // search the locations' subdirectories
    bool recentDocuments = false; // clear the recently used documents with the junk
    bool ignoreIndexDat = false;  // never list index.dat
    bool report = false;          // show the report after a removal
};

// All a feature controller may ask of the main window. A feature owns its page's controls or
// its own window; it reaches the shell only through this, and another feature only through a
// shared model, never through widgets.
//
// Adding a feature (a page or a window of the cleaner):
//   1. a controller class in its own folder, constructed with a ShellHost&; it builds its
//      controls on page(...) or owns its window (parented to window()), and binds its commands:
//          host.commands().bind("O_programie1", [this] { host_.showPage(Page::o_programie); });
//   2. one line in the command table (cleaner/shell/command_table.cpp) for each task-pane item
//      or menu entry it adds, naming where it appears;
//   3. one line creating the controller in cleaner/program.cpp.
class ShellHost {
public:
    virtual ~ShellHost() = default;

    // The main window, as the parent of the feature's dialogs and the owner of its objects.
    virtual QWidget* window() = 0;
    // A page to build controls on, and bringing a page to the front.
    virtual QWidget* page(Page page) = 0;
    virtual void showPage(Page page) = 0;

    virtual void setStatusPanel(StatusPanel panel, const QString& text) = 0;
    virtual QString statusPanel(StatusPanel panel) const = 0;

    // The task-pane items and menu entries, by the names of the command table.
    virtual CommandTable& commands() = 0;

    // The one long command the main window runs at a time, its stop flag and a close asked for
    // while it runs.
    virtual ui::CommandGuard& guard() = 0;

    // Lets the window repaint and answer (the stop command) inside a long command.
    virtual void pump() = 0;

    // The first page: its status line, its activity line (a walk's "Skanowanie:" text, shown
    // at display rate), its progress bar and the search clock.
    virtual void setStatusLine(const QString& text) = 0;
    virtual ui::PendingText& activityLine() = 0;
    virtual void setProgress(int value) = 0;
    virtual void setProgressMaximum(int maximum) = 0;
    virtual void startSearchClock() = 0;
    virtual void stopSearchClock() = 0;
    virtual void setStopEnabled(bool enabled) = 0;

    // The task pane while a long command runs (its commands captionless, "ZATRZYMAJ"), and
    // back to idle: the window shown again, the stop flag set, the bar at 0.
    virtual void showCommandsBusy() = 0;
    virtual void showCommandsIdle() = 0;
    // A search's look on the window and the tray: closing disabled, the scanning tray picture
    // and titles; at its end the idle titles and the tray hint naming what was found.
    virtual void showSearching() = 0;
    virtual void showSearchEnded(const QString& trayHint) = 0;

    virtual CleaningOptions options() const = 0;

    // The search clock runs from a search's start to its end.
    virtual bool searchClockRunning() const = 0;
    // The tray icon shown with a hint (its state is kept also where the desktop has no tray).
    virtual void showTrayHint(const QString& hint) = 0;
    // "Zamknij program": ends the program, also while a modal window runs a long command,
    // which checks programEnding() between its steps.
    virtual void endProgram() = 0;
    virtual bool programEnding() const = 0;

    virtual const platform::DriveTable& drives() const = 0;

    // What the start found of the system: its family and the logged-in user's name field
    // (empty when the system has no user).
    virtual cleaner::SystemFamily family() const = 0;
    virtual QString userName() const = 0;
};

} // namespace zelvik
