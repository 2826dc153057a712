/*
 * Connects the run window to the main window's own search and removal. The controller is the
 * window's host, passing search, removal, tray hint, minimising and program end to ShellHost and
 * JunkController, and hands the window a recycle-bin emptier that empties without asking.
 * startOnce shows the window modally once per controller.
 */
#include "cleaner/modes/automatic_run_controller.h"

#include "cleaner/junk/junk_controller.h"
#include "cleaner/shell/shell_host.h"

#include <QWidget>

namespace zelvik {

AutomaticRunController::AutomaticRunController(ShellHost& host, JunkController& junk)
    : QObject(host.window()), host_(host), junk_(junk),
      window_(new Tkreator(*this, host.window())) {
    window_->setRecycleBinEmptier([this] { junk_.emptyTrashWithoutAsking(); });
}

void AutomaticRunController::startOnce() {
    if (started_)
        return;
    started_ = true;
    window_->runModal();
}

void AutomaticRunController::Skaner_smieci() {
    junk_.Skaner_smieci();
}

void AutomaticRunController::Usun_smietnik() {
    junk_.Usun_smietnik();
}

bool AutomaticRunController::searchClockRunning() const {
    return host_.searchClockRunning();
}

void AutomaticRunController::showTrayIcon(const QString& hint) {
    host_.showTrayHint(hint);
}

void AutomaticRunController::minimizeMainWindow() {
    host_.window()->showMinimized();
}

bool AutomaticRunController::programEnding() const {
    return host_.programEnding();
}

void AutomaticRunController::endProgram() {
    host_.endProgram();
}

} // namespace zelvik
