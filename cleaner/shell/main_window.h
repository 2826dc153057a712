#pragma once

#include "cleaner/locations/location_list.h"
#include "cleaner/shell/command_table.h"
#include "cleaner/shell/search_clock.h"
#include "cleaner/shell/shell_host.h"
#include "platform/drive_table.h"
#include "ui/command_guard.h"
#include "ui/display_throttle.h"

#include <QMainWindow>
#include <QTimer>

#include <array>
#include <functional>
#include <memory>
#include <optional>

class QAction;
class QCheckBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QStatusBar;
class QSystemTrayIcon;
class QTabWidget;
namespace ui {
class TaskPane;
}

namespace zelvik {

class TForm3;

// The main window of the cleaner: status page, junk list, settings with the location list,
// failure list, about page and file types; the task pane at its left.
class TForm1 : public QMainWindow, public ShellHost {
    Q_OBJECT
public:
    explicit TForm1(platform::DriveTable drives, QWidget* parent = nullptr);
    ~TForm1() override;

    // Start-up and settings.
    void FormCreate();
    void FormShow();
    void FormActivate();
    void Odczyt_konf();
    void konf1Click();
    void Czytaj_rozmiar();
    void Zapisz_rozmiar();
    void Zamknij1Click();

    // System detection: the family and the user name on the status page.
    void System_op();

    // Task pane and commands.
    void Styl_XP();
    void ItemClick(int tag);
    void Ukryj_XP();
    void Pokaz_XP();
    void SpeedButton1Click();
    // "Ukryj w zasobniku": hands the program over to the launcher, which waits in the tray.
    void trayClick();
    // A left click on the tray icon: its menu at the bottom right of the screen.
    void Ikona1Click();
    void endProgram() override;
    bool programEnding() const override { return programEnding_; }

    // The search clock's tick.
    void Timer1Timer();

    // "Proszę czekać" while the start reads the system and the location list.
    void setPleaseWait(TForm3* wait) { pleaseWait_ = wait; }
    // How many locations the list holds (the task pane's progress item counts them).
    void setLocationCount(std::function<int()> count) { locationCount_ = std::move(count); }

signals:
    // The start has read the system's family and user: the location list can be loaded.
    void systemDetected();
    // An activation found no prof.dat (once per run): the first-run configuration is due.
    void firstRunNeeded();
    // An activation of a configured program with fast.dat: the automatic run is due.
    void automaticRunDue();

public:
    // State other windows and tests read.
    cleaner::SystemFamily family() const override { return family_; }
    QString userName() const override;
    bool stopFlag() const { return guard_.stopRequested(); }
    bool searchClockRunning() const override;
    void showTrayHint(const QString& hint) override;
    bool backgroundFlag() const { return backgroundFlag_; }

    void setStatusPanel(int panel, const QString& text);
    QString statusPanel(int panel) const;

    // What the features reach the window through.
    QWidget* window() override { return this; }
    QWidget* page(zelvik::Page page) override;
    void showPage(zelvik::Page page) override;
    void setStatusPanel(StatusPanel panel, const QString& text) override;
    QString statusPanel(StatusPanel panel) const override;
    CommandTable& commands() override { return *commands_; }
    ui::CommandGuard& guard() override { return guard_; }
    void pump() override;
    const platform::DriveTable& drives() const override { return drives_; }
    void setStatusLine(const QString& text) override;
    ui::PendingText& activityLine() override { return activity_; }
    void setProgress(int value) override;
    void setProgressMaximum(int maximum) override;
    void startSearchClock() override;
    void stopSearchClock() override;
    void setStopEnabled(bool enabled) override;
    void showCommandsBusy() override { Ukryj_XP(); }
    void showCommandsIdle() override { Pokaz_XP(); }
    void showSearching() override;
    void showSearchEnded(const QString& trayHint) override;
    CleaningOptions options() const override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildPages();
    void nameControls();
    void buildStatusPage(QWidget* page);
    void buildSettingsPage(QWidget* page);
    void buildMenu();
    void buildTray();
    void setTrayPicture(const char* iconFile);
    // What the idle look and the stop command share: the window back from the tray with its
    // idle caption and title, the stop flag set and the bar at 0.
    void showIdleWindow();
    // The idle caption and application title, as after start.
    void showIdleTitles();
    // The caption of a task-pane item, by its command's name.
    void setPaneCaption(const char* command, const QString& caption);
    void bindCommands();
    // "W tle": the window hides and the tray icon stays.
    void workInBackground();
    void setPaneProgress(int position);

    // Controls named as on the form (their object names, which tests find them by).
    QTabWidget* pages = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* lbl_so = nullptr;
    QLabel* lbl_user = nullptr;
    QLabel* lbl_data = nullptr;
    QLabel* czas2 = nullptr;
    QPushButton* SpeedButton1 = nullptr;
    QProgressBar* pasek = nullptr;
    QLabel* Panel3 = nullptr;
    QLineEdit* Edytor = nullptr;
    QLineEdit* Edit2 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QLineEdit* usr = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* ostatnie = nullptr;
    QCheckBox* indeks = nullptr;
    QCheckBox* raport2 = nullptr;
    QPushButton* konf1 = nullptr;
    QLabel* statusPanels[3] = {};
    ui::TaskPane* taskPane = nullptr;
    QTimer* Timer1 = nullptr;
    QSystemTrayIcon* Ikona1 = nullptr;
    QMenu* trayMenu = nullptr;
    QAction* tray_zamknij = nullptr;
    // Main menu entries.
    QAction* Wyszukaj1 = nullptr;
    QAction* Usun1 = nullptr;
    QAction* kosz = nullptr;
    QAction* Zamknij1 = nullptr;
    QAction* tray = nullptr;
    QAction* Pracujwtle1 = nullptr;

    platform::DriveTable drives_;
    CommandTable* commands_ = nullptr;
    bool programEnding_ = false;
    ui::CommandGuard guard_{this};
    cleaner::SystemFamily family_ = cleaner::SystemFamily::Win31;
    cleaner::SearchClock clock_;
    ui::PendingText activity_; // Panel3
    bool backgroundFlag_ = false;
    bool shownOnce_ = false;
    int progressMaximum_ = 0;
    TForm3* pleaseWait_ = nullptr;
    std::function<int()> locationCount_;
    bool firstRunOpened_ = false; // the first-run dialog opens by itself once per run
    // The option boxes as ust.dat last gave them in this run; all unticked before any was read.
    std::array<bool, 4> lastReadOptions_{};
};

} // namespace zelvik
