#include "cleaner/modes/automatic_run_controller.h"

#include "cleaner/junk/junk_controller.h"
#include "cleaner/shell/main_window.h"

#include <QSystemTrayIcon>
#include <QTimer>

namespace zelvik {

AutomaticRunController::AutomaticRunController(TForm1& form, JunkController& junk)
    : QObject(&form), form_(form), junk_(junk), window_(new Tkreator(*this, &form)) {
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
    return form_.searchClockRunning();
}

void AutomaticRunController::showTrayIcon(const QString& hint) {
    form_.showTrayHint(hint);
}

void AutomaticRunController::minimizeMainWindow() {
    form_.showMinimized();
}

bool AutomaticRunController::programEnding() const {
    return form_.programEnding();
}

void AutomaticRunController::endProgram() {
    form_.endProgram();
}

} // namespace zelvik
