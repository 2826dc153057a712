#pragma once

#include "cleaner/modes/automatic_run.h"

#include <QDialog>

#include <functional>

class QCheckBox;
class QLabel;
class QProgressBar;
class QPushButton;

namespace zelvik {

// What the automatic run needs of the rest of the program: the main window's own search and
// removal, the search clock, its tray icon and the end of the program.
class AutomaticRunHost {
public:
    virtual ~AutomaticRunHost() = default;
    virtual void Skaner_smieci() = 0;
    virtual void Usun_smietnik() = 0;
    // True while a search runs (the main window's search clock).
    virtual bool searchClockRunning() const = 0;
    virtual void showTrayIcon(const QString& hint) = 0;
    virtual void minimizeMainWindow() = 0;
    // True once "Zamknij program" was chosen: the run stops at its next step.
    virtual bool programEnding() const = 0;
    virtual void endProgram() = 0;
};

// "Automatyczne oczyszczanie...": shows the unattended run step by step. The run starts when
// the window is shown and cannot be closed until it has finished.
class Tkreator : public QDialog, private cleaner::RunSteps {
    Q_OBJECT
public:
    explicit Tkreator(AutomaticRunHost& host, QWidget* parent = nullptr);

    // Test seams for the two shell clean-ups (the real ones touch every mount's trash).
    void setRecycleBinEmptier(std::function<void()> emptier) { emptyTrash_ = std::move(emptier); }
    void setRecentDocumentsClearer(std::function<void()> clearer) {
        clearRecent_ = std::move(clearer);
    }

    // Shows the window modally and runs it; returns when the window closes or the program ends.
    int runModal();
    // The whole run.
    void FormActivate();
    void Button1Click(); // "Zamknij"
    void Button2Click(); // "W tle"

    bool running() const { return running_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    bool pump() override;
    void setMarker(int step, cleaner::StepMarker marker) override;
    void setCounter(const std::string& text) override;
    void setGauge(int position) override;
    void searchJunk() override;
    void removeJunk() override;
    void emptyRecycleBin() override;
    void clearRecentDocuments() override;
    bool switchOffTicked() override;
    void deleteRunOptions() override;
    void endProgram() override;
    void enableClose() override;

    void build();

    AutomaticRunHost& host_;
    cleaner::RunSlots slots_;
    std::function<void()> emptyTrash_;
    std::function<void()> clearRecent_;
    bool running_ = false;
    QLabel* markers_[4] = {};
    QLabel* lbl_licznik = nullptr;
    QCheckBox* Check = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;
    QProgressBar* pasek = nullptr;
};

} // namespace zelvik
