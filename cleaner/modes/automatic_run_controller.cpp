#include "cleaner/modes/automatic_run_controller.h"

#include "cleaner/shell/main_window.h"

#include <QSystemTrayIcon>
#include <QTimer>

namespace zelvik {

AutomaticRunController::AutomaticRunController(TForm1& form)
    : QObject(&form), form_(form), window_(new Tkreator(*this, &form)) {
    window_->setRecycleBinEmptier([this] { form_.emptyTrashWithoutAsking(); });
}

void AutomaticRunController::startOnce() {
    if (started_)
        return;
    started_ = true;
    window_->runModal();
}

void AutomaticRunController::Skaner_smieci() {
    form_.Skaner_smieci();
}

void AutomaticRunController::Usun_smietnik() {
    form_.Usun_smietnik();
}

bool AutomaticRunController::searchClockRunning() const {
    return form_.Timer1->isActive();
}

void AutomaticRunController::showTrayIcon(const QString& hint) {
    form_.Ikona1->setVisible(true);
    form_.Ikona1->setToolTip(hint);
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
