#pragma once

#include "cleaner/junk/junk_search.h"
#include "cleaner/locations/location_list.h"
#include "cleaner/shell/command_table.h"
#include "cleaner/shell/shell_host.h"
#include "platform/drive_table.h"
#include "ui/command_guard.h"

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
class QTreeView;
class QTreeWidget;
class JunkListModel;
namespace cleaner {
class AboutPage;
class FileTypesPage;
} // namespace cleaner
namespace zelvik {
struct Program;
}
namespace ui {
class TaskPane;
}

// The main window of the cleaner: status page, junk list, settings with the location list,
// failure list, about page and file types; the task pane at its left.
class TForm1 : public QMainWindow, public zelvik::ShellHost {
    Q_OBJECT
public:
    explicit TForm1(platform::DriveTable drives, QWidget* parent = nullptr);
    ~TForm1() override;

    // Page indices of `pages`.
    enum Page { czysc = 0, podglad2, ustawienia2, bledy, o_programie, Opis };

    // Start-up and settings.
    void FormCreate();
    void FormShow();
    void FormActivate();
    void Odczyt_konf();
    void konf1Click();
    void zapisz_date();
    void Czytaj_rozmiar();
    void Zapisz_rozmiar();
    void Zamknij1Click();

    // System detection: the family and the user name on the status page.
    void System_op();
    // The locations of the running family, as the location list holds them.
    std::vector<cleaner::Location> locations() const;

    // Task pane and commands.
    void Styl_XP();
    void ItemClick(int tag);
    void Ukryj_XP();
    void Pokaz_XP();
    void SpeedButton1Click();
    void Wyszukaj1Click();
    // "Ukryj w zasobniku": hands the program over to the launcher, which waits in the tray.
    void trayClick();
    // A left click on the tray icon: its menu at the bottom right of the screen.
    void Ikona1Click();
    // "Zamknij program": ends the program, also while a modal window runs a long command,
    // which checks programEnding() between its steps.
    void endProgram();
    bool programEnding() const { return programEnding_; }

    // Junk search.
    void Skaner_smieci();
    void FileSearch(const std::string& directory, const std::string& mask, bool recurse);
    void Timer1Timer();

    // The other windows of the program, created beside this one.
    void setWindows(zelvik::Program* windows) { windows_ = windows; }

    // Removal, failure list, report, properties and filters.
    void Usun_smietnik();
    void Usun1Click();
    void oczysc_menuClick();
    void smiecie_plikClick();
    void nie_usuwaj_plClick();
    void Czysc_listeClick();
    void ListView1Click();
    void wlasciwosciClick();
    void kosz2Click();
    void FiltrujClick();
    void zastosuj_filtrClick();
    void Zastosowanie_filtrow();
    // The directory filter scan over the picked locations; hideFilter hides the filter window
    // once the scan starts.
    void scanSelectedLocations(const std::vector<cleaner::Location>& picked,
                               const std::function<void()>& hideFilter);
    // The selected junk-list row, -1 when none.
    int selectedJunkRow() const;
    // Test seam: what empties the trash (platform::emptyTrash, which visits every mount).
    void setTrashEmptier(std::function<void()> emptier) { emptyTrash_ = std::move(emptier); }
    // Empties the trash through that seam, without asking (the automatic run).
    void emptyTrashWithoutAsking() {
        if (emptyTrash_)
            emptyTrash_();
    }
    QMenu* junkPopup = nullptr;
    QAction* oczysc_menu = nullptr;
    QAction* smiecie_plik = nullptr;
    QAction* nie_usuwaj_pl = nullptr;
    QAction* wlasciwosci = nullptr;
    QMenu* failurePopup = nullptr;
    QAction* Czysc_liste = nullptr;
    QAction* Filtrujkatalogi1 = nullptr;
    QLineEdit* edit_filtr = nullptr;
    QPushButton* zastosuj_filtr = nullptr;
    // The search's report label text, also shown by the report window.
    void setReportFilesText(const QString& text);

private:
    void buildRemoval();
    std::function<void()> emptyTrash_;

public:
    // State other windows and tests read.
    cleaner::SystemFamily family() const override { return family_; }
    QString userName() const override;
    bool stopFlag() const { return guard_.stopRequested(); }
    bool backgroundFlag() const { return backgroundFlag_; }
    cleaner::JunkSearch& search() { return search_; }
    JunkListModel& junkList() { return *junkModel_; }
    // Shows the rows and the status text that a walk has collected.
    void flushWalkDisplay();

    // Controls named as on the form.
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
    QTreeView* ListView1 = nullptr;
    QCheckBox* CheckBox1 = nullptr;
    QCheckBox* ostatnie = nullptr;
    QCheckBox* indeks = nullptr;
    QCheckBox* raport2 = nullptr;
    QPushButton* konf1 = nullptr;
    QLabel* Panel2 = nullptr;
    QTreeWidget* ListView2 = nullptr;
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

    // The text of the report window's lbl_plikow, as the last search left it.
    QString lbl_plikow;

    void setStatusPanel(int panel, const QString& text);
    QString statusPanel(int panel) const;

    // What the features reach the window through.
    QWidget* window() override { return this; }
    QWidget* page(zelvik::Page page) override;
    void showPage(zelvik::Page page) override;
    void setStatusPanel(zelvik::StatusPanel panel, const QString& text) override;
    QString statusPanel(zelvik::StatusPanel panel) const override;
    zelvik::CommandTable& commands() override { return *commands_; }
    ui::CommandGuard& guard() override { return guard_; }
    void pump() override;
    const platform::DriveTable& drives() const override { return drives_; }

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    class WalkSink;

    void buildPages();
    void buildStatusPage(QWidget* page);
    void buildJunkPage(QWidget* page);
    void buildSettingsPage(QWidget* page);
    void buildFailurePage(QWidget* page);
    void buildMenu();
    void buildTray();
    void setTrayPicture(const char* iconFile);
    // What the idle look and the stop command share: the window back from the tray with its
    // idle caption and title, the stop flag set and the bar at 0.
    void showIdleWindow();
    // The idle caption and application title, as after start.
    void showIdleTitles();
    void setLabel1(const QString& text);
    void setPanel3(const QString& text);
    // The caption of a task-pane item, by its command's name.
    void setPaneCaption(const char* command, const QString& caption);
    void bindCommands();
    // "W tle": the window hides and the tray icon stays.
    void workInBackground();
    void setPaneProgress(int position);

    platform::DriveTable drives_;
    zelvik::CommandTable* commands_ = nullptr;
    bool programEnding_ = false;
    ui::CommandGuard guard_{this};
    cleaner::SystemFamily family_ = cleaner::SystemFamily::Win31;
    cleaner::JunkSearch search_;
    JunkListModel* junkModel_ = nullptr;
    cleaner::SearchClock clock_;
    QTimer displayTimer_;       // flushes a walk's rows and texts at display rate
    std::string pendingPanel3_; // converted for the label only when shown
    bool panel3Pending_ = false;
    bool backgroundFlag_ = false;
    bool shownOnce_ = false;
    int progressMaximum_ = 0;
    zelvik::Program* windows_ = nullptr;
    // The pages "O programie" and "Opis typów" with their commands.
    cleaner::AboutPage* about_ = nullptr;
    cleaner::FileTypesPage* fileTypes_ = nullptr;
    bool firstRunOpened_ = false; // the first-run dialog opens by itself once per run
    // The option boxes as ust.dat last gave them in this run; all unticked before any was read.
    std::array<bool, 4> lastReadOptions_{};
};
