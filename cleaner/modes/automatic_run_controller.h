#pragma once

#include "cleaner/modes/automatic_run_window.h"

#include <QObject>

namespace zelvik {

class JunkController;
class ShellHost;

// The unattended cleaning run over the main window's own search and removal. The main window's
// activation starts it while fast.dat exists, at most once per program start: a run window
// that closes makes the main window active again, which must not start a second run.
class AutomaticRunController : public QObject, private AutomaticRunHost {
    Q_OBJECT
public:
    AutomaticRunController(ShellHost& host, JunkController& junk);

    void startOnce();
    Tkreator& window() { return *window_; }

private:
    void Skaner_smieci() override;
    void Usun_smietnik() override;
    bool searchClockRunning() const override;
    void showTrayIcon(const QString& hint) override;
    void minimizeMainWindow() override;
    bool programEnding() const override;
    void endProgram() override;

    ShellHost& host_;
    JunkController& junk_;
    Tkreator* window_;
    bool started_ = false;
};

} // namespace zelvik
