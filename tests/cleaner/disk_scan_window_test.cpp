/*
 * Drives the disk scanner window TForm7 the way a user would. The window belongs to a
 * zelvik::Program built on a sandbox drive table in which c and e are fixed disks and d is a
 * CD-ROM. Controls are found by object name through control<>. Message boxes and input prompts are
 * answered by ui::ScriptedDialogs. ui::setPumpHook runs code at each pump of a walk, so a test can
 * check locked controls, press Stop or close the window mid-walk. Mask lists are saved in
 * maski.dat (full set) and maski2.dat (restricted set). Results are held in lista_pliki and shown
 * through resultModel.
 */
#include "cleaner/disk_scanner/disk_result_model.h"
#include "cleaner/disk_scanner/mask_zoom_window.h"
#include "cleaner/disk_scanner/scanner_window.h"
#include "cleaner/locations/folder_chooser.h"
#include "cleaner/program.h"
#include "cleaner/shell/main_window.h"
#include "common/install_dir.h"
#include "common/text_file.h"
#include "support/controls.h"
#include "support/sandbox.h"
#include "ui/dialogs.h"
#include "ui/drive_combo.h"
#include "ui/message_pump.h"
#include "ui/shell_folder_tree.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTimer>
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>

namespace fs = std::filesystem;

class DiskScannerWindowTest : public testing::Test {
protected:
    void SetUp() override {
        c = sandbox.addDrive('c');
        d = sandbox.addDrive('d');
        e = sandbox.addDrive('e');
        platform::DriveTable drives = platform::DriveTable::load();
        // Overriding the types makes d a CD-ROM, which the window refuses and all-drives scans
        // skip.
        drives.overrideDriveType('c', platform::DriveType::Fixed);
        drives.overrideDriveType('d', platform::DriveType::CdRom);
        drives.overrideDriveType('e', platform::DriveType::Fixed);
        windows = std::make_unique<zelvik::Program>(drives);
        // The scanner is the child named "Form7" of the main window.
        form = windows->Form1->findChild<zelvik::TForm7*>(QStringLiteral("Form7"));
    }
    // Clears the hook, so no lambda holding this test's locals runs later.
    void TearDown() override { ui::setPumpHook({}); }

    // The listed paths, sorted (the walk lists a folder in the file system's order).
    std::vector<std::string> listed() const {
        std::vector<std::string> paths;
        for (std::size_t i = 0; i < form->lista_pliki().size(); ++i)
            paths.push_back(form->lista_pliki()[i].windowsPath());
        std::sort(paths.begin(), paths.end());
        return paths;
    }
    QString cell(int row, int column) const {
        return form->resultModel().index(row, column).data().toString();
    }
    void selectRow(int row) {
        // Moves the current row, then runs the click handler, which enables or disables the row
        // commands.
        control<QTableView>(form, "ListView1")->setCurrentIndex(form->resultModel().index(row, 0));
        form->ListView1Click();
    }
    void scanDrive(char letter) {
        control<ui::DriveCombo>(form, "dysk")->setDrive(letter);
        form->skanujClick();
    }
    std::vector<std::string> maskFile(const char* name) const {
        return common::readLines(common::dataFile(name));
    }

    Sandbox sandbox;
    fs::path c, d, e;
    ui::ScriptedDialogs dialogs;
    std::unique_ptr<zelvik::Program> windows;
    zelvik::TForm7* form = nullptr;
};

TEST_F(DiskScannerWindowTest, StartsWithTheShownDefaultsAndSavesTheLongerList) {
    EXPECT_EQ(form->windowTitle(), "Skaner dysków...");
    EXPECT_EQ(control<QListWidget>(form, "lista_maska")->count(), 43);
    // The window shows the 43 entries but writes the 47-entry saved list when no file exists.
    EXPECT_EQ(maskFile("maski.dat").size(), 47u);
    EXPECT_EQ(control<QLabel>(form, "komunikat")->text(), "Oczekiwanie:");
    EXPECT_EQ(form->statusPanel(), "Oczekiwanie...");
    EXPECT_EQ(control<QLabel>(form, "Label1")->text(), "Wybrany zasób: Oczekiwanie...");
    EXPECT_TRUE(control<QLineEdit>(form, "edytor")->text().isEmpty());
    EXPECT_FALSE(control<QPushButton>(form, "siec")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(form, "Zatrzymaj")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(form, "usun")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(form, "filtruj")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(form, "skanuj2")->isHidden());
    EXPECT_TRUE(control<QCheckBox>(form, "szukaj_wszystkie")->isChecked());
    EXPECT_TRUE(control<QCheckBox>(form, "podkatalogi")->isChecked());

    // A restart reads the file.
    zelvik::TForm7 again(form->drives());
    EXPECT_EQ(control<QListWidget>(&again, "lista_maska")->count(), 47);
}

TEST_F(DiskScannerWindowTest, OpensModallyFromTheMenuAndTheTaskPane) {
    zelvik::TForm1& main = *windows->Form1;
    QAction* entry = main.findChild<QAction*>(QStringLiteral("Skanujdyski1"));
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->text(), "Skanuj dyski...");
    EXPECT_TRUE(entry->isEnabled());
    int opened = 0;
    // Each call queues one zero-delay timer that fires inside the modal loop the next open enters.
    // It counts the open only if the scanner is the active modal window, then closes it so the
    // open call returns. It must be queued again before each open.
    const auto closeWhenShown = [&] {
        QTimer::singleShot(0, form, [&] {
            opened += QApplication::activeModalWidget() == form ? 1 : 0;
            form->ZamknijClick();
        });
    };
    closeWhenShown();
    entry->trigger();
    closeWhenShown();
    // Index 6 is the task-pane entry that opens the scanner.
    main.ItemClick(6);
    EXPECT_EQ(opened, 2);
}

TEST_F(DiskScannerWindowTest, ScanOfADriveListsMatchesWithTotalsAndTexts) {
    Sandbox::writeFile(e / "a.tmp", std::string(1023, 'x'));
    Sandbox::writeFile(e / "sub/b.log", std::string(2047 * 1024 + 1, 'x'));
    Sandbox::writeFile(e / "sub/REPORT.TMP", "");
    Sandbox::writeFile(e / "keep.txt", "");

    control<ui::DriveCombo>(form, "dysk")->setDrive('e');
    // Choosing a drive fills the label and the editor with the lower-case root.
    EXPECT_EQ(control<QLabel>(form, "Label1")->text(), "Wybrany zasób: Dysk e:\\");
    EXPECT_EQ(control<QLineEdit>(form, "edytor")->text(), "e:\\");
    form->skanujClick();

    EXPECT_EQ(listed(), (std::vector<std::string>{"e:\\a.tmp", "e:\\sub\\b.log"}));
    ASSERT_EQ(form->resultModel().rowCount(), 2);
    // Row order follows the walk, so b.log's row is found by its name. Column 0 is the folder, 1
    // the name, 2 the date and 3 the size.
    const int sub = cell(0, 1) == "b.log" ? 0 : 1;
    EXPECT_EQ(cell(sub, 0), "e:\\sub\\");
    // 2047*1024+1 bytes gives 2047 KB. The 1023-byte a.tmp shows 0 KB.
    EXPECT_EQ(cell(sub, 3), "2047 KB");
    EXPECT_EQ(cell(1 - sub, 3), "0 KB");
    EXPECT_EQ(form->resultModel().headerData(2, Qt::Horizontal, Qt::DisplayRole), "Modyfikowany");
    EXPECT_EQ(form->statusPanel(), "Znaleziono: 2 śmieci.  Rozmiar śmietnika: 2047 KB / 1 MB");
    EXPECT_EQ(control<QLabel>(form, "komunikat")->text(), "Skanowanie zakonczone...");
    EXPECT_EQ(form->foundCount(), 2);
    EXPECT_FALSE(control<QPushButton>(form, "Zatrzymaj")->isEnabled());
    for (QWidget* control : std::initializer_list<QWidget*>{
             control<QPushButton>(form, "usun"), control<QPushButton>(form, "Zamknij"),
             control<QPushButton>(form, "skanuj"), control<QPushButton>(form, "filtruj"),
             control<QLineEdit>(form, "edit_filtr"), control<QListWidget>(form, "lista_maska"),
             control<ui::DriveCombo>(form, "dysk"), control<QPushButton>(form, "siec"),
             control<QCheckBox>(form, "bezpieczny")})
        EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();
    // The progress bar returns to 0 once the walk has ended.
    EXPECT_EQ(control<QProgressBar>(form, "pasek")->value(), 0);
}

TEST_F(DiskScannerWindowTest, ControlsAreLockedWhileTheWalkRunsAndASecondScanCannotStart) {
    Sandbox::writeFile(e / "a.tmp", "");
    Sandbox::writeFile(e / "b.tmp", "");
    bool checked = false;
    ui::setPumpHook([&] {
        // Only the first pump checks, while the walk is surely running.
        if (checked)
            return;
        checked = true;
        EXPECT_TRUE(control<QPushButton>(form, "Zatrzymaj")->isEnabled());
        for (QWidget* control : std::initializer_list<QWidget*>{
                 control<QPushButton>(form, "usun"), control<QPushButton>(form, "Zamknij"),
                 control<QPushButton>(form, "skanuj"), control<QListWidget>(form, "lista_maska"),
                 control<QCheckBox>(form, "podkatalogi"),
                 control<QCheckBox>(form, "skan_wszystkie"),
                 control<QCheckBox>(form, "szukaj_wszystkie"),
                 control<ui::DriveCombo>(form, "dysk"), control<QRadioButton>(form, "dysk_lokal"),
                 control<QRadioButton>(form, "dysk_siec"), control<QPushButton>(form, "siec"),
                 control<QPushButton>(form, "rejestr_nowe"), control<QPushButton>(form, "filtruj"),
                 control<QLineEdit>(form, "edit_filtr"), control<QCheckBox>(form, "bezpieczny")})
            EXPECT_FALSE(control->isEnabled());
        // If this second scan ran, the two files would be listed twice.
        form->skanujClick(); // ignored: the walk is still running
    });
    scanDrive('e');
    EXPECT_TRUE(checked);
    EXPECT_EQ(form->lista_pliki().size(), 2u);
}

TEST_F(DiskScannerWindowTest, ScanThatFindsNothingKeepsTheDriveText) {
    Sandbox::writeFile(e / "keep.txt", "");
    scanDrive('e');
    // With no match, the scan's own text stays in the status panel instead of a summary.
    EXPECT_EQ(form->statusPanel(), "Skanowanie dysku [e:\\]");
    EXPECT_EQ(control<QLabel>(form, "komunikat")->text(), "Skanowanie zakonczone...");
    EXPECT_FALSE(control<QPushButton>(form, "usun")->isEnabled());
}

TEST_F(DiskScannerWindowTest, SelectedMasksScanOnlyThoseAndNeedAResource) {
    Sandbox::writeFile(c / "a.tmp", "");
    Sandbox::writeFile(c / "b.log", "");
    control<QCheckBox>(form, "szukaj_wszystkie")->setChecked(false);
    // Unchecking "all masks" selects the first entry, *.TMP.
    EXPECT_TRUE(control<QListWidget>(form, "lista_maska")->item(0)->isSelected()); // *.TMP
    EXPECT_TRUE(form->Zaznaczone());

    form->skanujClick();
    // Selected masks need a chosen resource. Without one, the dialog text is shown and nothing is
    // walked, although the message label still reports the scan as ended.
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0],
              "Zaznacz na liście typ maski (rozszerzenie) do przeskanowania dysku lub zasób "
              "sieciowy lub wybierz dysk...\nNie wybrano żadnego zasobu");
    EXPECT_EQ(control<QLabel>(form, "komunikat")->text(), "Skanowanie zakonczone...");
    EXPECT_EQ(form->lista_pliki().size(), 0u);

    // Choosing the local drive supplies the resource, here the current drive c.
    form->dysk_lokalClick();
    form->skanujClick();
    EXPECT_EQ(listed(), std::vector<std::string>{"c:\\a.tmp"});
    // The selected mask is lower-cased, and each unselected one becomes "*.*".
    EXPECT_EQ(form->searchSet().entries()[0], "*.tmp");
    EXPECT_EQ(form->searchSet().entries()[1], "*.*");

    // Back to all masks: the selection is dropped.
    control<QCheckBox>(form, "szukaj_wszystkie")->setChecked(true);
    EXPECT_FALSE(form->Zaznaczone());
}

TEST_F(DiskScannerWindowTest, AllMasksBeforeAnyChoiceWalkTheCurrentDrive) {
    Sandbox::writeFile(c / "a.tmp", "");
    // With all masks, no choice is needed, and the current drive is walked.
    form->skanujClick();
    EXPECT_EQ(listed(), std::vector<std::string>{"c:\\a.tmp"});
}

TEST_F(DiskScannerWindowTest, ACdRomCannotBeChosen) {
    control<ui::DriveCombo>(form, "dysk")->setDrive('e');
    control<ui::DriveCombo>(form, "dysk")->setDrive('d');
    // Refusing d sets the combo to c, not back to e, which was chosen before.
    EXPECT_EQ(dialogs.shown, QStringList{"Nie możesz usuwać śmieci z napędu CD-ROM"});
    EXPECT_EQ(control<ui::DriveCombo>(form, "dysk")->drive(), 'c');
    EXPECT_EQ(control<QLabel>(form, "Label1")->text(), "Wybrany zasób: Dysk c:\\");
    EXPECT_EQ(control<QLineEdit>(form, "edytor")->text(), "c:\\");
}

// e.bak matches a default mask. The CD-ROM d is skipped although it holds cd.tmp.
TEST_F(DiskScannerWindowTest, AllDrivesScanSkipsTheCdRomAndCountsOverTheDrives) {
    Sandbox::writeFile(c / "a.tmp", std::string(3 * 1024, 'x'));
    Sandbox::writeFile(d / "cd.tmp", "");
    Sandbox::writeFile(e / "x/e.bak", std::string(2 * 1024, 'x'));
    control<QCheckBox>(form, "skan_wszystkie")->setChecked(true);
    EXPECT_TRUE(control<QPushButton>(form, "skanuj")->isHidden());
    EXPECT_FALSE(control<QPushButton>(form, "skanuj2")->isHidden());
    EXPECT_EQ(control<QLabel>(form, "Label1")->text(), "Wybrany zasób: Wszystkie dyski");

    // The all-drives command is skanuj2. skanuj is hidden while "all drives" is checked.
    form->skanuj2Click();
    // Roots come from the drive box's entries, whose letters are lower case.
    EXPECT_EQ(listed(), (std::vector<std::string>{"c:\\a.tmp", "e:\\x\\e.bak"}));
    // 3 KB on c plus 2 KB on e gives 5 KB, and 5/1024 gives 0 MB.
    const QString summary = "Znaleziono: 2 śmieci.  Rozmiar śmietnika: 5 KB / 0 MB";
    EXPECT_EQ(form->statusPanel(), summary);
    EXPECT_EQ(control<QLabel>(form, "komunikat")->text(), summary);
    EXPECT_TRUE(control<QPushButton>(form, "skanuj2")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(form, "Zatrzymaj")->isEnabled());
    EXPECT_EQ(control<QProgressBar>(form, "pasek")->value(), 0);
    // The editor is left at the last drive walked.
    EXPECT_EQ(control<QLineEdit>(form, "edytor")->text(), "e:\\");
}

TEST_F(DiskScannerWindowTest, AllDrivesScanThatFindsNothingShowsZeroTotals) {
    control<QCheckBox>(form, "skan_wszystkie")->setChecked(true);
    form->skanuj2Click();
    // Unlike a single-drive scan that finds nothing, the all-drives scan shows its zero totals.
    EXPECT_EQ(form->statusPanel(), "Znaleziono: 0 śmieci.  Rozmiar śmietnika: 0 KB / 0 MB");

    // Selected masks need a selection and a chosen resource.
    control<QCheckBox>(form, "szukaj_wszystkie")->setChecked(false);
    control<QListWidget>(form, "lista_maska")->clearSelection();
    form->skanuj2Click();
    // The dialog is shown and the walk never starts, so skanuj2 is enabled and Stop disabled as
    // before.
    EXPECT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(control<QPushButton>(form, "skanuj2")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(form, "Zatrzymaj")->isEnabled());
}

TEST_F(DiskScannerWindowTest, StopEndsASingleScanWithItsSummary) {
    for (int i = 0; i < 20; ++i)
        Sandbox::writeFile(e / ("f" + std::to_string(i) + ".tmp"), "");
    ui::setPumpHook([&] {
        // stopped() keeps a second Stop from being pressed on later pumps.
        if (form->resultModel().size() == 3 && !form->stopped())
            form->ZatrzymajClick();
    });
    scanDrive('e');
    EXPECT_EQ(form->lista_pliki().size(), 3u);
    // A stopped single scan still reports totals for what it listed, and its rows can be deleted.
    EXPECT_EQ(form->statusPanel(), "Znaleziono: 3 śmieci.  Rozmiar śmietnika: 0 KB / 0 MB");
    EXPECT_TRUE(control<QPushButton>(form, "usun")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(form, "Zatrzymaj")->isEnabled());
}

TEST_F(DiskScannerWindowTest, StopEndsTheAllDrivesScanWithoutASummary) {
    for (int i = 0; i < 20; ++i)
        Sandbox::writeFile(c / ("f" + std::to_string(i) + ".tmp"), "");
    Sandbox::writeFile(e / "e.tmp", "");
    control<QCheckBox>(form, "skan_wszystkie")->setChecked(true);
    ui::setPumpHook([&] {
        // Stopping at two rows on c means e is never walked.
        if (form->resultModel().size() == 2 && !form->stopped())
            form->ZatrzymajClick();
    });
    form->skanuj2Click();
    EXPECT_EQ(form->lista_pliki().size(), 2u);
    // A stopped all-drives scan shows the interrupted text instead of totals.
    EXPECT_EQ(form->statusPanel(), "Skanowanie przerwane...");
    EXPECT_TRUE(control<QPushButton>(form, "skanuj2")->isEnabled());
}

// Closing by the title bar mid-walk must not hide the window with the walk still running.
TEST_F(DiskScannerWindowTest, ClosingDuringAScanStopsItAndClosesWhenItHasEnded) {
    for (int i = 0; i < 20; ++i) {
        Sandbox::writeFile(c / ("c" + std::to_string(i) + ".tmp"), "");
        Sandbox::writeFile(e / ("e" + std::to_string(i) + ".tmp"), "");
    }
    // The same form runs both modes in turn. The hook is cleared between them, and the controls
    // must be unlocked after each run.
    for (const bool allDrives : {false, true}) {
        SCOPED_TRACE(allDrives ? "all drives" : "one drive");
        control<QCheckBox>(form, "skan_wszystkie")->setChecked(allDrives);
        form->show();
        bool shownAfterClose = false;
        ui::setPumpHook([&] {
            if (form->resultModel().size() == 3 && !form->stopped()) {
                // The first close arrives during the walk. The window must stay visible until the
                // walk ends, then hide.
                form->close();
                shownAfterClose = form->isVisible();
            }
        });
        if (allDrives)
            form->skanuj2Click();
        else
            scanDrive('e');
        ui::setPumpHook({});
        EXPECT_TRUE(shownAfterClose);
        EXPECT_FALSE(form->isVisible());
        EXPECT_EQ(form->lista_pliki().size(), 3u);
        // Unlocked for the next opening.
        EXPECT_TRUE(control<QPushButton>(form, "Zamknij")->isEnabled());
        EXPECT_FALSE(control<QPushButton>(form, "Zatrzymaj")->isEnabled());
        EXPECT_TRUE(control<ui::DriveCombo>(form, "dysk")->isEnabled());
    }
}

TEST_F(DiskScannerWindowTest, TheMatchLimitStopsTheScanAndKeepsTheFilesBeforeIt) {
    // 33 folders of 1000 files each give 33000 matches, more than the limit.
    for (int dir = 0; dir < 33; ++dir) {
        const fs::path folder = e / ("d" + std::to_string(dir));
        fs::create_directories(folder);
        for (int i = 0; i < 1000; ++i)
            std::ofstream(folder / (std::to_string(i) + ".tmp"));
    }
    scanDrive('e');
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_EQ(dialogs.shown[0],
              "UWAGA: Została przekroczona wartość maksymalna indeksu: 32735 plików śmietnika "
              "(BARDZO DUŻO ŚMIECI)\nZe względu, że znaleziono więcej śmieci zalecane jest ich "
              "usunięcie i ponowne uruchomienie modułu\nUsuń śmieci i ponów próbę");
    // The list keeps 32734 rows, one fewer than the limit's figure in the message.
    EXPECT_EQ(form->lista_pliki().size(), 32734u);
    EXPECT_EQ(form->foundCount(), 32734);
    // The scan's own counter is 0 afterwards, while the window's count keeps 32734.
    EXPECT_EQ(form->scan().licznik(), 0);
    EXPECT_EQ(form->statusPanel(), "Znaleziono: 32734 śmieci.  Rozmiar śmietnika: 0 KB / 0 MB");
    EXPECT_TRUE(control<QPushButton>(form, "usun")->isEnabled());
}

TEST_F(DiskScannerWindowTest, FilterKeepsOneExtensionAndDeleteAllCountsFailures) {
    Sandbox::writeFile(e / "a.tmp", "");
    Sandbox::writeFile(e / "b.tmp", "");
    Sandbox::writeFile(e / "d.log", "");
    Sandbox::writeFile(e / "y.~pas", "");
    scanDrive('e');
    ASSERT_EQ(form->lista_pliki().size(), 4u);

    // An empty filter only prompts for an extension.
    form->filtrujClick();
    EXPECT_EQ(dialogs.shown,
              QStringList{"Wpisz rozszerzenie pliku (trzy litwerową maskę) aby przefiltrować..."});

    control<QLineEdit>(form, "edit_filtr")->setText("tmp");
    form->filtrujClick();
    // Filtering on "tmp" keeps a.tmp and b.tmp. The size total becomes unknown.
    EXPECT_EQ(listed(), (std::vector<std::string>{"e:\\a.tmp", "e:\\b.tmp"}));
    EXPECT_EQ(form->resultModel().rowCount(), 2);
    EXPECT_EQ(form->statusPanel(),
              "Znaleziono przefiltrowanych: 2 śmieci.  Rozmiar śmietnika: NIEZNANY");
    EXPECT_EQ(control<QLabel>(form, "komunikat")->text(), "Filtrowanie plików zakończone");
    EXPECT_TRUE(control<QPushButton>(form, "usun")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(form, "Zatrzymaj")->isEnabled());

    fs::permissions(e / "b.tmp", fs::perms::owner_read); // deleting it fails, as on Windows
    // Delete-all removes only the rows left by the filter, so d.log and y.~pas stay on disk. The
    // summary still counts the 4 files the scan found. All rows are cleared, the failed b.tmp's
    // row too.
    form->usunClick();
    EXPECT_FALSE(fs::exists(e / "a.tmp"));
    EXPECT_TRUE(fs::exists(e / "b.tmp"));
    EXPECT_TRUE(fs::exists(e / "d.log"));
    EXPECT_EQ(form->lista_pliki().size(), 0u);
    EXPECT_EQ(form->resultModel().rowCount(), 0);
    const QString summary = "Znaleziono: 4 plików śmieci.  Nie udało się usunąć: 1";
    EXPECT_EQ(form->statusPanel(), summary);
    EXPECT_EQ(control<QLabel>(form, "komunikat")->text(), summary);
    EXPECT_FALSE(control<QPushButton>(form, "usun")->isEnabled());
}

TEST_F(DiskScannerWindowTest, AFilterOfAnotherLengthRemovesEveryRow) {
    Sandbox::writeFile(e / "a.tmp", "");
    scanDrive('e');
    // The filter is compared with case, so "TMP" keeps none of the lower-case names.
    control<QLineEdit>(form, "edit_filtr")->setText("TMP");
    form->filtrujClick();
    EXPECT_EQ(form->lista_pliki().size(), 0u);
    EXPECT_EQ(form->statusPanel(),
              "Znaleziono przefiltrowanych: 0 śmieci.  Rozmiar śmietnika: NIEZNANY");
}

TEST_F(DiskScannerWindowTest, SingleRowCommandsDeleteOrDropOneRow) {
    Sandbox::writeFile(e / "a.tmp", "");
    Sandbox::writeFile(e / "b.tmp", "");
    Sandbox::writeFile(e / "c.tmp", "");
    scanDrive('e');
    // The row commands stay disabled until a row is selected.
    EXPECT_FALSE(control<QAction>(form, "usun_smiec")->isEnabled());

    const auto nameAt = [&](int row) { return e / cell(row, 1).toStdString(); };
    selectRow(0);
    EXPECT_TRUE(control<QAction>(form, "usun_smiec")->isEnabled());
    EXPECT_TRUE(control<QAction>(form, "nie_usun")->isEnabled());
    const fs::path dropped = nameAt(0);
    // Dropping a row removes it from the list but leaves the file on disk.
    form->nie_usunClick();
    EXPECT_TRUE(fs::exists(dropped));
    ASSERT_EQ(form->lista_pliki().size(), 2u);

    selectRow(1);
    const fs::path locked = nameAt(1);
    fs::permissions(locked, fs::perms::owner_read);
    // A failed delete keeps the row and shows no dialog.
    form->usun_smiecClick(); // fails: the row stays, nothing is said
    EXPECT_EQ(form->lista_pliki().size(), 2u);
    EXPECT_TRUE(dialogs.shown.isEmpty());

    selectRow(0);
    const fs::path deleted = nameAt(0);
    form->usun_smiecClick();
    EXPECT_FALSE(fs::exists(deleted));
    ASSERT_EQ(form->lista_pliki().size(), 1u);
    // After deleting the first row, only the locked file's row remains, in both the list and the
    // model.
    EXPECT_EQ(form->lista_pliki()[0].name, locked.filename().string());
    EXPECT_EQ(cell(0, 1).toStdString(), locked.filename().string());
}

TEST_F(DiskScannerWindowTest, ZamknijClearsTheResultsAndResetsTheOptions) {
    Sandbox::writeFile(e / "a.tmp", "");
    control<ui::DriveCombo>(form, "dysk")->setDrive('e');
    control<QCheckBox>(form, "podkatalogi")->setChecked(false);
    control<QCheckBox>(form, "skan_wszystkie")->setChecked(true);
    control<QCheckBox>(form, "bezpieczny")->setChecked(true);
    control<QCheckBox>(form, "szukaj_wszystkie")->setChecked(false); // selects *.TMP
    // "All drives" counts as a chosen resource, so the selected *.TMP mask can be scanned.
    form->skanuj2Click();
    ASSERT_EQ(form->lista_pliki().size(), 1u);

    form->ZamknijClick();
    EXPECT_EQ(form->lista_pliki().size(), 0u);
    EXPECT_EQ(form->resultModel().rowCount(), 0);
    EXPECT_FALSE(control<QPushButton>(form, "usun")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(form, "filtruj")->isEnabled());
    EXPECT_FALSE(control<QLineEdit>(form, "edit_filtr")->isEnabled());
    EXPECT_FALSE(control<QCheckBox>(form, "skan_wszystkie")->isChecked());
    EXPECT_TRUE(control<QPushButton>(form, "skanuj2")->isHidden());
    EXPECT_TRUE(control<QCheckBox>(form, "szukaj_wszystkie")->isChecked());
    EXPECT_TRUE(control<QCheckBox>(form, "podkatalogi")->isChecked());
    // Zamknij resets the other options, but leaves "bezpieczny" and the drive named in the label
    // as they were.
    EXPECT_TRUE(control<QCheckBox>(form, "bezpieczny")->isChecked()); // the restricted set stays
    EXPECT_EQ(control<QLabel>(form, "Label1")->text(), "Wybrany zasób: Dysk e:\\");
    EXPECT_EQ(form->statusPanel(), "Oczekiwanie...");
    EXPECT_EQ(control<QLabel>(form, "komunikat")->text(), "Oczekiwanie...");
}

TEST_F(DiskScannerWindowTest, ANetworkShareIsWalkedAndAnUnreachableOneAddsNothing) {
    control<QRadioButton>(form, "dysk_siec")->setChecked(true);
    EXPECT_TRUE(control<QPushButton>(form, "siec")->isEnabled());
    EXPECT_FALSE(control<ui::DriveCombo>(form, "dysk")->isEnabled());
    form->setNetworkResource("\\\\serwer\\dane");
    EXPECT_EQ(control<QLabel>(form, "Label1")->text(), "Wybrany zasób: \\\\serwer\\dane");
    // An unreachable share lists nothing. The status panel names the drive c, not the share.
    form->skanujClick();
    EXPECT_EQ(form->lista_pliki().size(), 0u);
    EXPECT_EQ(form->statusPanel(), "Skanowanie dysku [c:\\]");
    EXPECT_EQ(control<QLabel>(form, "komunikat")->text(), "Skanowanie zakonczone...");

    // Back to the local drive: the drive named in the label is scanned, not the share.
    Sandbox::writeFile(c / "a.tmp", "");
    // Going back to the local drive restores the drive label, and the walk uses c again.
    control<QRadioButton>(form, "dysk_lokal")->setChecked(true);
    EXPECT_EQ(control<QLabel>(form, "Label1")->text(), "Wybrany zasób: Dysk c:\\");
    form->skanujClick();
    EXPECT_EQ(listed(), std::vector<std::string>{"c:\\a.tmp"});
}

TEST_F(DiskScannerWindowTest, PokazSiecLanChoosesAShareInTheNetworkModeOfTheFolderChooser) {
    control<QRadioButton>(form, "dysk_siec")->setChecked(true);
    control<ui::DriveCombo>(form, "dysk")->setDrive('e');
    // The chooser answers as the user would: a share picked and confirmed, then a cancel.
    const auto answerChooser = [&](const QString& share) {
        // The chooser runs modally inside siecClick, so it is answered from a queued timer. If
        // another window is modal, the test fails and closes it so siecClick returns. "2" in Edit1
        // and the Network root show the chooser opened in network mode.
        QTimer::singleShot(0, form, [&, share] {
            auto* chooser = qobject_cast<zelvik::TFormy*>(QApplication::activeModalWidget());
            if (!chooser) {
                ADD_FAILURE() << "the folder chooser is not the modal window";
                if (QWidget* modal = QApplication::activeModalWidget())
                    modal->close();
                return;
            }
            EXPECT_EQ(control<QLineEdit>(chooser, "Edit1")->text(), "2");
            EXPECT_EQ(control<ui::ShellFolderTree>(chooser, "katalogi")->root(),
                      ui::ShellFolderTree::Root::Network);
            if (share.isEmpty()) {
                chooser->AnulujClick();
                return;
            }
            control<QLineEdit>(chooser, "wybrany")->setText(share);
            chooser->OKClick();
        });
    };
    answerChooser("\\\\serwer\\dane");
    form->siecClick();
    EXPECT_EQ(control<QLineEdit>(form, "edytor")->text(), "\\\\serwer\\dane");
    EXPECT_EQ(control<QLabel>(form, "Label1")->text(), "Wybrany zasób: \\\\serwer\\dane");

    // Cancelling leaves the previously chosen share in place.
    answerChooser(QString());
    form->siecClick();
    EXPECT_EQ(control<QLineEdit>(form, "edytor")->text(), "\\\\serwer\\dane");
}

TEST_F(DiskScannerWindowTest, ADriveMappedToTheHostRootNeverEntersProcOrSys) {
    // Drive r is mapped onto the host's root folder, and a fresh window is built on a table that
    // includes it.
    sandbox.addDrive('r', "/");
    platform::DriveTable drives = platform::DriveTable::load();
    zelvik::TForm7 scanner(drives);
    // No mask selected: every file is examined, none matches, nothing is touched.
    control<QCheckBox>(&scanner, "szukaj_wszystkie")->setChecked(false);
    control<QListWidget>(&scanner, "lista_maska")->clearSelection();
    control<ui::DriveCombo>(&scanner, "dysk")->setDrive('r');
    ASSERT_EQ(control<QLineEdit>(&scanner, "edytor")->text(), "r:\\");

    // Stops once the walk has passed both /proc and /sys (their names are shown before the walk
    // tries them), or after a bounded number of files wherever the host lists them.
    int examined = 0;
    QString last;
    std::vector<std::string> inside;
    bool passedProc = false, passedSys = false;
    ui::setPumpHook([&] {
        // Flushing shows the latest examined path in the label before it is read.
        scanner.flushScanDisplay();
        const QString text = control<QLabel>(&scanner, "komunikat")->text();
        // A repeated text is the same item, and nothing is counted after Stop.
        if (text == last || scanner.stopped())
            return;
        // Leaving a folder is seen when the text moves on from its own name, which is shown before
        // the walk enters it.
        const bool leftProc = last == "r:\\proc", leftSys = last == "r:\\sys";
        last = text;
        if (text.startsWith("r:\\proc\\") || text.startsWith("r:\\sys\\"))
            inside.push_back(text.toStdString());
        passedProc = passedProc || leftProc;
        passedSys = passedSys || leftSys;
        // Stops after 2000 distinct texts, or as soon as both /proc and /sys are passed.
        if (++examined == 2000 || (passedProc && passedSys))
            scanner.ZatrzymajClick();
    });
    scanner.skanujClick();
    EXPECT_GE(examined, 100);
    // The message, with inside.front(), is only evaluated when the check fails, so it is never
    // read on an empty vector.
    EXPECT_TRUE(inside.empty()) << inside.front();
    EXPECT_EQ(scanner.lista_pliki().size(), 0u);
}

TEST_F(DiskScannerWindowTest, MasksAreAddedAndRemovedInTheSetInUse) {
    dialogs.nextInput = "doc";
    form->rejestr_noweClick();
    // The new mask goes to the end, index 43, and is saved at once.
    EXPECT_EQ(control<QListWidget>(form, "lista_maska")->item(43)->text(), "*.DOC");
    // The first save after the defaults writes the list (maski.dat exists by now).
    EXPECT_EQ(maskFile("maski.dat").back(), "*.DOC");
    dialogs.nextInput = "x";
    form->rejestr_noweClick();
    dialogs.nextInput.reset();
    // "x" is refused, and a prompt with no input (nextInput reset) adds nothing, so the count
    // stays 44.
    form->rejestr_noweClick();
    EXPECT_EQ(control<QListWidget>(form, "lista_maska")->count(), 44);

    control<QCheckBox>(form, "bezpieczny")->setChecked(true);
    EXPECT_TRUE(form->restrictedMasks());
    // Switching to the restricted set shows 16 entries and writes its 19-entry saved list to
    // maski2.dat.
    EXPECT_EQ(control<QListWidget>(form, "lista_maska")->count(), 16);
    EXPECT_EQ(maskFile("maski2.dat").size(), 19u);
    dialogs.nextInput = "Db";
    control<QAction>(form, "rejestr_nowe2")->trigger();
    EXPECT_EQ(maskFile("maski2.dat").back(), "*.DB");
    // Adding to the restricted set writes only maski2.dat. maski.dat holds the 44 entries shown.
    EXPECT_EQ(maskFile("maski.dat").size(), 44u);

    // Removal: No changes nothing, Yes removes the current mask.
    Sandbox::writeFile(common::dataFile("maski2.dat"), "*.ZZZ\r\n");
    control<QListWidget>(form, "lista_maska")->setCurrentRow(0);
    form->lista_maskaClick();
    EXPECT_TRUE(control<QAction>(form, "usun_maske")->isEnabled());
    dialogs.nextAnswer = ui::Answer::No;
    form->usun_maskeClick();
    EXPECT_EQ(maskFile("maski2.dat"), std::vector<std::string>{"*.ZZZ"});
    dialogs.nextAnswer = ui::Answer::Yes;
    form->usun_maskeClick();
    // 16 entries plus *.DB gives 17, and removing *.TMP at row 0 leaves 16. The file is rewritten
    // with the list in use, so *.ZZZ is gone.
    EXPECT_EQ(control<QListWidget>(form, "lista_maska")->count(), 16);
    EXPECT_EQ(control<QListWidget>(form, "lista_maska")->item(0)->text(), "*.BAK");
    EXPECT_EQ(maskFile("maski2.dat").front(), "*.BAK");

    control<QCheckBox>(form, "bezpieczny")->setChecked(false);
    // Switching back shows the full set's 44 entries.
    EXPECT_EQ(control<QListWidget>(form, "lista_maska")->count(), 44);
}

TEST_F(DiskScannerWindowTest, AnEmptyMaskListDisablesScanningAtActivation) {
    Sandbox::writeFile(common::dataFile("maski.dat"), "");
    // An empty maski.dat reads back as an empty list, not the defaults.
    form->Odczyt_maski();
    EXPECT_EQ(control<QListWidget>(form, "lista_maska")->count(), 0);
    form->FormActivate();
    EXPECT_FALSE(control<QPushButton>(form, "skanuj")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(form, "skanuj2")->isEnabled());
}

TEST_F(DiskScannerWindowTest, ZoomWindowEditsTheScannersMasks) {
    zelvik::TForm14& zoom = *windows->Form1->findChild<zelvik::TForm14*>(QStringLiteral("Form14"));
    EXPECT_EQ(zoom.windowTitle(), "Maski powiększenie...");
    control<QCheckBox>(form, "szukaj_wszystkie")->setChecked(false);
    // Activation loads the scanner's masks and its selection, here the *.TMP picked by unchecking
    // "all masks".
    zoom.FormActivate();
    EXPECT_EQ(control<QListWidget>(&zoom, "ListBox1")->count(), 43);
    EXPECT_EQ(zoom.statusPanel(), "Zapisanych masek: 43");
    EXPECT_TRUE(control<QListWidget>(&zoom, "ListBox1")->item(0)->isSelected());
    EXPECT_FALSE(control<QPushButton>(&zoom, "Usun")->isEnabled());

    // The selection made here is the scan's.
    control<QListWidget>(&zoom, "ListBox1")->setCurrentRow(2);
    control<QListWidget>(&zoom, "ListBox1")->item(2)->setSelected(true);
    zoom.ListBox1Click();
    EXPECT_TRUE(control<QPushButton>(&zoom, "Usun")->isEnabled());
    // A selection made in the zoom window is copied to the scanner's list.
    EXPECT_TRUE(control<QListWidget>(form, "lista_maska")->item(2)->isSelected());

    dialogs.nextInput = "htm";
    zoom.DodajClick();
    // Added masks go into the scanner's list and file.
    EXPECT_EQ(control<QListWidget>(form, "lista_maska")->item(43)->text(), "*.HTM");
    EXPECT_EQ(zoom.statusPanel(), "Zapisanych masek: 44");
    EXPECT_EQ(maskFile("maski.dat").back(), "*.HTM");

    // No still saves the list in use.
    Sandbox::writeFile(common::dataFile("maski.dat"), "*.ZZZ\r\n");
    dialogs.nextAnswer = ui::Answer::No;
    zoom.UsunClick();
    // Unlike the scanner's own removal, a No here still rewrites maski.dat with the 44 masks in
    // use.
    EXPECT_EQ(maskFile("maski.dat").size(), 44u);
    dialogs.nextAnswer = ui::Answer::Yes;
    control<QListWidget>(&zoom, "ListBox1")->setCurrentRow(0);
    zoom.UsunClick();
    EXPECT_EQ(control<QListWidget>(form, "lista_maska")->count(), 43);
    EXPECT_EQ(control<QListWidget>(form, "lista_maska")->item(0)->text(), "*.BAK");
    EXPECT_EQ(zoom.statusPanel(), "Zapisanych masek: 43");

    zoom.ZamknijClick();
    // Zamknij empties the zoom window's list.
    EXPECT_EQ(control<QListWidget>(&zoom, "ListBox1")->count(), 0);
}

// A current row the user never selected (the toolkit sets one when a list gets the focus or a
// right-click lands below the rows) is no choice: the row commands stay disabled and touch
// neither a file nor a mask.
TEST_F(DiskScannerWindowTest, RowCommandsActOnlyOnARowTheUserSelected) {
    for (const char* name : {"a.tmp", "b.tmp", "c.tmp"})
        Sandbox::writeFile(e / name, "");
    scanDrive('e');
    // NoUpdate moves the current row without selecting it, as the toolkit does when a list gets
    // focus.
    control<QTableView>(form, "ListView1")
        ->selectionModel()
        ->setCurrentIndex(form->resultModel().index(0, 0), QItemSelectionModel::NoUpdate);
    // The right-click lands just above the viewport's bottom edge, below the rows, and opens the
    // row menu.
    emit control<QTableView>(form, "ListView1")
        ->customContextMenuRequested(
            QPoint(5, control<QTableView>(form, "ListView1")->viewport()->height() - 2));
    control<QMenu>(form, "menu_smiec")->hide();
    EXPECT_FALSE(control<QAction>(form, "usun_smiec")->isEnabled());
    EXPECT_FALSE(control<QAction>(form, "nie_usun")->isEnabled());
    // Called directly, the handlers must still do nothing without a selected row.
    form->usun_smiecClick();
    form->nie_usunClick();
    EXPECT_EQ(form->lista_pliki().size(), 3u);
    for (const char* name : {"a.tmp", "b.tmp", "c.tmp"})
        EXPECT_TRUE(fs::exists(e / name)) << name;

    const int masks = control<QListWidget>(form, "lista_maska")->count();
    control<QListWidget>(form, "lista_maska")->clearSelection();
    control<QListWidget>(form, "lista_maska")
        ->selectionModel()
        ->setCurrentIndex(control<QListWidget>(form, "lista_maska")->model()->index(0, 0),
                          QItemSelectionModel::NoUpdate);
    EXPECT_FALSE(control<QAction>(form, "usun_maske")->isEnabled());
    dialogs.nextAnswer = ui::Answer::Yes;
    // Even with Yes queued, no mask is removed, so the first entry is still *.TMP.
    form->usun_maskeClick();
    EXPECT_EQ(control<QListWidget>(form, "lista_maska")->count(), masks);
    EXPECT_EQ(control<QListWidget>(form, "lista_maska")->item(0)->text(), "*.TMP");
}
