/*
 * Drives TForm1, the scanner's main window, through its click handlers in a sandbox with drives c
 * and d and scripted dialogs, then checks controls found by object name, status panels and the
 * Viry.dat list file on disk. A scan runs entirely inside SkanujClick, which pumps messages as it
 * walks. Tests that must act or look during a scan install a pump hook, for example to press the
 * stop button or to check which controls are locked. ScriptedDialogs records every message and
 * prompt in shown, and answers from nextInput and nextAnswer.
 */
#include "virus_scanner/main_window.h"

#include "common/install_dir.h"
#include "support/controls.h"
#include "support/sandbox.h"
#include "ui/dialogs.h"
#include "ui/drive_combo.h"
#include "ui/message_pump.h"
#include "ui/qt_printers.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cmath>

namespace fs = std::filesystem;
using virkil::TForm1;

namespace {

// Returns the item texts in display order, so comparing them also checks the list's sorting.
QStringList texts(const QListWidget* list) {
    QStringList result;
    for (int i = 0; i < list->count(); ++i)
        result << list->item(i)->text();
    return result;
}

// Returns the first-column texts sorted, so scan results compare equal whatever order the walk
// found them in.
QStringList rows(const QTreeWidget* view) {
    QStringList result;
    for (int i = 0; i < view->topLevelItemCount(); ++i)
        result << view->topLevelItem(i)->text(0);
    result.sort();
    return result;
}

// Removes the pump hook when a test ends.
struct PumpHook {
    // The destructor clears the hook, so a hook that captured this test's window cannot run after
    // the window is gone.
    explicit PumpHook(std::function<void()> hook) { ui::setPumpHook(std::move(hook)); }
    ~PumpHook() { ui::setPumpHook({}); }
};

} // namespace

class VirkilWindowTest : public testing::Test {
protected:
    // The list file lives in the sandbox's installation directory.
    fs::path listFile() const { return sandbox.install() / "Viry.dat"; }
    void writeList(const std::string& bytes) { Sandbox::writeFile(listFile(), bytes); }
    // Creates a file with the content "x" under drive c's root, making any intermediate folders.
    void file(const std::string& relative) { Sandbox::writeFile(c / relative, "x"); }
    // The window reads the drive table when it is built, so drives and files must exist before
    // open is called.
    std::unique_ptr<TForm1> open() {
        return std::make_unique<TForm1>(platform::DriveTable::load());
    }

    Sandbox sandbox;
    // Members initialise in declaration order, so the sandbox exists before drives c and d are
    // added; c is the drive the window selects at start.
    fs::path c = sandbox.addDrive('c');
    fs::path d = sandbox.addDrive('d');
    // Records the texts the window shows and supplies the answers scripted by each test, for as
    // long as the fixture lives.
    ui::ScriptedDialogs dialogs;
};

TEST_F(VirkilWindowTest, WithoutTheListFileScanningIsUnavailableForTheRun) {
    auto w = open();
    EXPECT_EQ(dialogs.shown,
              QStringList{"Nie znaleziono na Twoim dysku pliku z zapisanymi typami wirusów"});
    // Without a list, neither scanning nor deleting is offered.
    EXPECT_FALSE(control<QPushButton>(w.get(), "Skanuj")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(w.get(), "usun")->isEnabled());
    EXPECT_EQ(w->statusPanel(0), "Virkil: Zapisanych wirusów: 0");
    EXPECT_EQ(control<QLabel>(w.get(), "lbl_dysk")->text(), "Wybrany Dysk: [c:\\]");

    // Edits live for this run only; no file appears.
    dialogs.nextInput = "Virus.exe";
    // With no list file, an added name is kept in memory only.
    w->lista_dodajClick();
    EXPECT_EQ(texts(control<QListWidget>(w.get(), "lista")), QStringList{"Virus.exe"});
    EXPECT_FALSE(fs::exists(listFile()));
}

TEST_F(VirkilWindowTest, StartShowsTheListSortedAndItsCount) {
    // The input is unsorted and mixed in case; the expected order shows case-insensitive sorting,
    // with the non-ASCII name placed after the ASCII ones.
    writeList("Zorro.exe\r\nabc.dll\r\n\xA3obuz.com\r\nBeta.bat\r\n");
    auto w = open();
    EXPECT_TRUE(dialogs.shown.isEmpty());
    EXPECT_EQ(texts(control<QListWidget>(w.get(), "lista")),
              (QStringList{"abc.dll", "Beta.bat", "Zorro.exe", "Łobuz.com"}));
    EXPECT_EQ(w->statusPanel(0), "Virkil: Zapisanych wirusów: 4");
    EXPECT_EQ(w->statusPanel(1), "Oczekiwanie...");
    EXPECT_EQ(control<QLabel>(w.get(), "komunikat")->text(), "Oczekiwanie...");
    EXPECT_TRUE(control<QPushButton>(w.get(), "Skanuj")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(w.get(), "Zatrzymaj")->isEnabled());
    EXPECT_TRUE(control<QCheckBox>(w.get(), "CheckBox1")->isChecked());
}

// The list shipped with the programs (the build's copy beside this test program) reaches a new
// user and finds the historical worms by name, and nothing a legitimate program is called.
TEST_F(VirkilWindowTest, ANewUserStartsWithTheShippedListOfHistoricalWorms) {
    // The shipped list is looked up beside the running test program through /proc/self/exe, so
    // this test relies on Linux's procfs.
    const fs::path shipped =
        fs::read_symlink("/proc/self/exe").parent_path() / "defaults" / "Viry.dat";
    ASSERT_TRUE(fs::exists(shipped));
    fs::create_directories(sandbox.install() / "defaults");
    fs::copy_file(shipped, sandbox.install() / "defaults" / "Viry.dat");
    // Copies the shipped list into place for a new user; opening must then raise no message, and
    // the message texts are printed if it does.
    common::copyShippedDefaults();
    // Three listed names at different depths, plus three ordinary system names that must not be
    // reported.
    for (const char* name : {"LOVE-LETTER-FOR-YOU.TXT.vbs", "a/msblast.exe", "a/b/Happy99.exe",
                             "explorer.exe", "a/setup.exe", "a/svchost.exe"})
        file(name);

    auto w = open();
    EXPECT_TRUE(dialogs.shown.isEmpty()) << dialogs.shown.join('|').toStdString();
    EXPECT_EQ(w->statusPanel(0), "Virkil: Zapisanych wirusów: 13");
    w->SkanujClick();
    EXPECT_EQ(rows(control<QTreeWidget>(w.get(), "ListView1")),
              (QStringList{"c:\\LOVE-LETTER-FOR-YOU.TXT.vbs", "c:\\a\\b\\Happy99.exe",
                           "c:\\a\\msblast.exe"}));
}

TEST_F(VirkilWindowTest, ScanOfTheDriveListsTheFoundFilesAndLocksMeanwhile) {
    writeList("Virus.exe\r\n");
    file("Virus.exe");
    // VIRUS.exe is reported while virus.EXE and myvirus.exe below are not; d:\Virus.exe is not
    // reported either, because only the selected drive c is walked.
    file("a/b/VIRUS.exe");
    file("a/virus.EXE");
    file("a/myvirus.exe");
    Sandbox::writeFile(d / "Virus.exe", "x");
    auto w = open();

    bool checkedLock = false;
    // The hook runs on every pump during the walk; the first call made while scanning() is true
    // checks the lock, and later calls return at once.
    PumpHook hook([&] {
        if (checkedLock || !w->scanning())
            return;
        checkedLock = true;
        EXPECT_FALSE(control<ui::DriveCombo>(w.get(), "dysk")->isEnabled());
        EXPECT_FALSE(control<QListWidget>(w.get(), "lista")->isEnabled());
        EXPECT_FALSE(control<QPushButton>(w.get(), "katalog")->isEnabled());
        EXPECT_FALSE(control<QCheckBox>(w.get(), "CheckBox1")->isEnabled());
        EXPECT_FALSE(control<QAction>(w.get(), "lista_dodaj")->isEnabled());
        EXPECT_FALSE(control<QPushButton>(w.get(), "Skanuj")->isEnabled());
        EXPECT_FALSE(control<QPushButton>(w.get(), "Zamknij")->isEnabled());
        EXPECT_TRUE(control<QPushButton>(w.get(), "Zatrzymaj")->isEnabled());
        EXPECT_EQ(w->statusPanel(1), "Skanowanie. Proszę czekać...");
    });
    w->SkanujClick();
    // A true flag proves the hook ran during a scan, so the lock assertions really executed.
    EXPECT_TRUE(checkedLock);
    EXPECT_EQ(rows(control<QTreeWidget>(w.get(), "ListView1")),
              (QStringList{"c:\\Virus.exe", "c:\\a\\b\\VIRUS.exe"}));
    // lista2 holds one entry per found file, matching the rows shown.
    ASSERT_EQ(w->lista2().size(), 2u);
    EXPECT_EQ(control<QLabel>(w.get(), "komunikat")->text(),
              "Skanowanie zakończone. Znaleziono: 2 wirusów");
    EXPECT_EQ(w->statusPanel(1), "Skanowanie zakończone...");
    EXPECT_TRUE(control<QPushButton>(w.get(), "usun")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(w.get(), "Skanuj")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(w.get(), "Zamknij")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(w.get(), "Zatrzymaj")->isEnabled());
    EXPECT_TRUE(control<ui::DriveCombo>(w.get(), "dysk")->isEnabled());
    // The progress bar is back at 0 once the scan ends.
    EXPECT_EQ(control<QProgressBar>(w.get(), "pasek")->value(), 0);

    // Without subdirectories only the root's own files are examined.
    control<QCheckBox>(w.get(), "CheckBox1")->setChecked(false);
    // The same drive scanned again with the subfolder box cleared.
    w->SkanujClick();
    EXPECT_EQ(rows(control<QTreeWidget>(w.get(), "ListView1")), QStringList{"c:\\Virus.exe"});
}

TEST_F(VirkilWindowTest, StopEndsTheScanWithTheStoppedTexts) {
    writeList("Virus.exe\r\n");
    // Six folders, each holding a match, keep the walk going long enough to be stopped partway.
    for (int i = 0; i < 6; ++i)
        file("d" + std::to_string(i) + "/Virus.exe");
    auto w = open();
    QString afterStop;
    PumpHook hook([&] {
        // The stop is pressed once two files are found; checking stopped() keeps later pumps from
        // pressing it again.
        if (w->lista2().size() == 2 && !w->stopped()) {
            control<QPushButton>(w.get(), "Zatrzymaj")->click();
            afterStop = control<QLabel>(w.get(), "komunikat")->text();
            // The stop enables the scan button while the walk is still unwinding: ignored.
            control<QPushButton>(w.get(), "Skanuj")->click();
        }
    });
    w->SkanujClick();
    EXPECT_EQ(afterStop, "Skanowanie zatrzymane przez użytkownika");
    // No rows are added after the stop, though the walk is still unwinding.
    EXPECT_EQ(control<QTreeWidget>(w.get(), "ListView1")->topLevelItemCount(), 2);
    EXPECT_EQ(control<QLabel>(w.get(), "komunikat")->text(),
              "Skanowanie zatrzymane. Znaleziono: 2 wirusów");
    EXPECT_EQ(w->statusPanel(1), "Skanowanie zatrzymane...");
    EXPECT_TRUE(control<QPushButton>(w.get(), "usun")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(w.get(), "Skanuj")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(w.get(), "Zatrzymaj")->isEnabled());
}

// Row i stands for entry i of lista2, also when a stop lands while found rows wait for the display.
TEST_F(VirkilWindowTest, RowsFollowTheFoundFilesInOrderAtTheEndAndAtAStop) {
    writeList("Virus.exe\r\n");
    for (int i = 0; i < 6; ++i)
        file("d" + std::to_string(i) + "/Virus.exe");
    auto w = open();
    // Compares row texts with lista2 paths position by position, so row i must show entry i.
    auto shownInOrder = [&] {
        QStringList paths;
        for (const virkil::FoundFile& found : w->lista2())
            paths << QString::fromStdString(found.path);
        QStringList shown;
        for (int i = 0; i < control<QTreeWidget>(w.get(), "ListView1")->topLevelItemCount(); ++i)
            shown << control<QTreeWidget>(w.get(), "ListView1")->topLevelItem(i)->text(0);
        return shown == paths;
    };
    w->SkanujClick();
    EXPECT_EQ(control<QTreeWidget>(w.get(), "ListView1")->topLevelItemCount(), 6);
    EXPECT_TRUE(shownInOrder());

    bool rowsMatchAtTheStop = false;
    PumpHook hook([&] {
        // The stop lands on the third find; at that moment all three rows must already be shown
        // and in order, so rows still waiting for the display are flushed by the stop.
        if (w->lista2().size() == 3 && !w->stopped()) {
            control<QPushButton>(w.get(), "Zatrzymaj")->click();
            rowsMatchAtTheStop =
                control<QTreeWidget>(w.get(), "ListView1")->topLevelItemCount() == 3 &&
                shownInOrder();
        }
    });
    w->SkanujClick();
    EXPECT_TRUE(rowsMatchAtTheStop);
    EXPECT_TRUE(shownInOrder());
}

TEST_F(VirkilWindowTest, ConfirmedFolderIsTheTargetUntilTheDriveChanges) {
    writeList("Virus.exe\r\n");
    file("Windows/Virus.exe");
    file("Other/Virus.exe");
    auto w = open();
    // Confirms a folder as the target, which puts the window in folder mode and names the folder
    // in the label.
    w->chooseFolder("C:\\Windows", "C:\\Windows");
    EXPECT_EQ(control<QLabel>(w.get(), "lbl_dysk")->text(), "Wybrany zasób: C:\\Windows");

    QString firstStatus;
    // The status text at the first pump names the root the scan starts from.
    PumpHook hook([&] {
        if (firstStatus.isEmpty())
            firstStatus = control<QLabel>(w.get(), "komunikat")->text();
    });
    w->SkanujClick();
    EXPECT_EQ(firstStatus, "Skanowanie: [C:\\Windows:\\]");
    // Only the chosen folder is walked, so Other\Virus.exe is not found.
    EXPECT_EQ(rows(control<QTreeWidget>(w.get(), "ListView1")),
              QStringList{"C:\\Windows\\Virus.exe"});

    // Changing the drive leaves folder mode, shown as mode 0, and makes d the target.
    control<ui::DriveCombo>(w.get(), "dysk")->setDrive('d');
    EXPECT_EQ(w->folderMode(), 0);
    EXPECT_EQ(control<QLabel>(w.get(), "lbl_dysk")->text(), "Wybrany Dysk: [d:\\]");
    firstStatus.clear();
    w->SkanujClick();
    EXPECT_EQ(firstStatus, "Skanowanie: [d:\\]");
    // Drive d holds no match, so the rows of the previous scan are cleared and none replace them.
    EXPECT_EQ(control<QTreeWidget>(w.get(), "ListView1")->topLevelItemCount(), 0);
}

TEST_F(VirkilWindowTest, CancellingTheFolderPickerKeepsTheDrive) {
    writeList("Virus.exe\r\n");
    auto w = open();
    bool sawPicker = false;
    // katalogClick blocks in the modal picker's own event loop; this zero-delay timer fires inside
    // that loop, finds the active modal dialog, checks its title and rejects it.
    QTimer::singleShot(0, [&] {
        if (auto* picker = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            sawPicker = picker->windowTitle() == "Wybierz katalog...";
            picker->reject();
        }
    });
    w->katalogClick();
    EXPECT_TRUE(sawPicker);
    EXPECT_EQ(w->folderMode(), 0);
    EXPECT_EQ(control<QLabel>(w.get(), "lbl_dysk")->text(), "Wybrany Dysk: [c:\\]");
}

TEST_F(VirkilWindowTest, AddingANameKeepsTheListSortedAndSavesIt) {
    writeList("Zorro.exe\r\nabc.dll\r\n");
    auto w = open();
    // Each of these inputs is refused without any message of its own.
    for (const char* refused : {"Trojan.EXE", "Trojan", ""}) {
        dialogs.nextInput = refused;
        w->lista_dodajClick();
    }
    // A reset input makes the scripted box report a cancel.
    dialogs.nextInput.reset(); // cancelled
    w->lista_dodajClick();
    EXPECT_EQ(control<QListWidget>(w.get(), "lista")->count(), 2);
    EXPECT_EQ(dialogs.shown.count("Wpisz nową nazwę wirusa, np. Virus.exe"), 4);
    // Four prompts and nothing more: neither a refusal nor a cancel adds a message.
    EXPECT_EQ(dialogs.shown.size(), 4); // refused silently

    dialogs.nextInput = "Trojan.exe";
    w->lista_dodajClick();
    EXPECT_EQ(texts(control<QListWidget>(w.get(), "lista")),
              (QStringList{"abc.dll", "Trojan.exe", "Zorro.exe"}));
    // Accepting a name rewrites the whole file in sorted order with CR LF endings.
    EXPECT_EQ(Sandbox::readFile(listFile()), "abc.dll\r\nTrojan.exe\r\nZorro.exe\r\n");
    // After an add, the status panel shows the count without the prefix used at start.
    EXPECT_EQ(w->statusPanel(0), "Zapisanych wirusów: 3");

    // A name already listed is accepted again.
    w->lista_dodajClick();
    EXPECT_EQ(control<QListWidget>(w.get(), "lista")->count(), 4);
}

TEST_F(VirkilWindowTest, NameTheFileCannotHoldIsRefusedAndTheFileKept) {
    writeList("Virus.exe\r\n");
    auto w = open();
    // A name holding a character the list file's encoding cannot represent.
    dialogs.nextInput = QString::fromUtf8("\xE4\xB8\xAD.exe");
    w->lista_dodajClick();
    // One prompt, then the refusal that names the encoding.
    ASSERT_EQ(dialogs.shown.size(), 2);
    EXPECT_TRUE(dialogs.shown[1].contains("Windows-1250"));
    EXPECT_EQ(texts(control<QListWidget>(w.get(), "lista")), QStringList{"Virus.exe"});
    EXPECT_EQ(Sandbox::readFile(listFile()), "Virus.exe\r\n");

    // A line break would make one name two lines of the file.
    dialogs.nextInput = QStringLiteral("Happy\n99.exe");
    w->lista_dodajClick();
    ASSERT_EQ(dialogs.shown.size(), 4); // the input box's prompt, then the refusal
    // The refusal shows the line break as a visible symbol, so the user can see where it was.
    EXPECT_TRUE(dialogs.shown[3].contains("Happy␊99.exe")) << dialogs.shown[3].toStdString();
    EXPECT_TRUE(dialogs.shown[3].contains("znak końca wiersza"));
    EXPECT_EQ(texts(control<QListWidget>(w.get(), "lista")), QStringList{"Virus.exe"});
    EXPECT_EQ(Sandbox::readFile(listFile()), "Virus.exe\r\n");

    // Polish letters are held and written in Windows-1250.
    dialogs.nextInput = QString::fromUtf8("Żmija.exe");
    w->lista_dodajClick();
    // The saved bytes are the file's encoding of the added name, after the existing entry.
    EXPECT_EQ(Sandbox::readFile(listFile()), "Virus.exe\r\n\xAFmija.exe\r\n");
}

TEST_F(VirkilWindowTest, RemovingANameAsksAndSavesEitherWay) {
    // Lines end in LF only, so any rewrite shows up as sorted CR LF lines.
    writeList("b.exe\na.exe\nc.exe\n"); // LF alone: a rewrite shows as CR LF
    auto w = open();
    // Row 1 of the sorted list is b.exe.
    control<QListWidget>(w.get(), "lista")->setCurrentRow(1);
    EXPECT_TRUE(control<QAction>(w.get(), "lista_usun")->isEnabled());

    dialogs.nextAnswer = ui::Answer::No;
    w->lista_usunClick();
    EXPECT_EQ(dialogs.shown.last(), "UWAGA: Czy napewno chcesz usunąć zaznaczony typ wirusa?");
    // Even the answer No rewrites the file, which is what "either way" in the name refers to.
    EXPECT_EQ(Sandbox::readFile(listFile()), "a.exe\r\nb.exe\r\nc.exe\r\n");
    EXPECT_EQ(w->statusPanel(0), "Virkil: Zapisanych wirusów: 3");

    dialogs.nextAnswer = ui::Answer::Yes;
    w->lista_usunClick();
    EXPECT_EQ(texts(control<QListWidget>(w.get(), "lista")), (QStringList{"a.exe", "c.exe"}));
    EXPECT_EQ(Sandbox::readFile(listFile()), "a.exe\r\nc.exe\r\n");
    EXPECT_EQ(w->statusPanel(0), "Virkil: Zapisanych wirusów: 2");
}

TEST_F(VirkilWindowTest, ListThatCannotBeWrittenReportsTheErrorAndStaysIntact) {
    writeList("Virus.exe\r\n");
    auto w = open();
    // The file turns into a folder that holds something: the rename over it fails.
    fs::remove(listFile());
    Sandbox::writeFile(listFile() / "inside", "x");
    dialogs.nextInput = "Trojan.exe";
    // The std::system_error escapes the click handler.
    EXPECT_THROW(w->lista_dodajClick(), std::system_error); // shown by the general error box
    // The count in the panel already includes the new name, although saving failed.
    EXPECT_EQ(w->statusPanel(0), "Zapisanych wirusów: 2");
    EXPECT_EQ(Sandbox::readFile(listFile() / "inside"), "x");
    // No temporary file starting with ".Viry" may be left in the installation directory after the
    // failed save.
    for (const auto& entry : fs::directory_iterator(sandbox.install()))
        EXPECT_FALSE(entry.path().filename().string().starts_with(".Viry")) << entry.path();
}

// A FIFO where the list should be: the start reports it at once instead of waiting for a writer,
// and the list is not saved over.
TEST_F(VirkilWindowTest, AListThatIsNoRegularFileIsReportedAtStart) {
    // A FIFO cannot be read without a writer, so opening the window must report it rather than
    // block.
    ASSERT_EQ(mkfifo(listFile().c_str(), 0644), 0);
    auto w = open();
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(dialogs.shown[0].startsWith("Nie można odczytać pliku Viry.dat: "))
        << dialogs.shown[0].toStdString();
    dialogs.nextInput = "Trojan.exe";
    // Adding a name afterwards must leave the FIFO in place rather than write a list over it.
    w->lista_dodajClick();
    struct stat st {};
    ASSERT_EQ(lstat(listFile().c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));
}

TEST_F(VirkilWindowTest, FindSelectsTheFirstNameBeginningWithTheText) {
    writeList("abc.exe\r\nvirek.com\r\nVirus.exe\r\n");
    auto w = open();
    dialogs.nextInput = "VIR";
    // Finding matches a prefix without regard to case and selects the first match in sorted order:
    // "virek.com" at row 1 comes before "Virus.exe".
    w->Szukajwirusa1Click();
    EXPECT_EQ(control<QListWidget>(w.get(), "lista")->currentRow(), 1);
    EXPECT_EQ(dialogs.shown.last(), "Wpisz  nazwę wirusa którego chcesz znaleźć");

    // A text longer than every name matches none.
    dialogs.nextInput = "virus.exe.bak";
    w->Szukajwirusa1Click();
    EXPECT_EQ(control<QListWidget>(w.get(), "lista")->currentRow(),
              1); // nothing found: unchanged, no message
    EXPECT_EQ(dialogs.shown.size(), 2);
}

TEST_F(VirkilWindowTest, DeletingAllListsTheFailuresOnly) {
    writeList("Virus.exe\r\n");
    file("a/Virus.exe");
    file("b/Virus.exe");
    file("c/Virus.exe");
    // A file without write permission is treated as in use and is kept.
    chmod((c / "b/Virus.exe").c_str(), 0444); // in use
    auto w = open();
    w->SkanujClick();
    ASSERT_EQ(w->lista2().size(), 3u);
    w->usunClick();
    // lista_tmp lists only the files that could not be deleted; all rows and lista2 entries are
    // cleared.
    EXPECT_EQ(texts(control<QListWidget>(w.get(), "lista_tmp")), QStringList{"c:\\b\\Virus.exe"});
    EXPECT_EQ(control<QTreeWidget>(w.get(), "ListView1")->topLevelItemCount(), 0);
    EXPECT_TRUE(w->lista2().empty());
    EXPECT_FALSE(fs::exists(c / "a/Virus.exe"));
    EXPECT_TRUE(fs::exists(c / "b/Virus.exe"));
    EXPECT_FALSE(fs::exists(c / "c/Virus.exe"));

    // Next scan: only the kept one; deleting it makes the success line the only entry.
    chmod((c / "b/Virus.exe").c_str(), 0644);
    w->SkanujClick();
    // A new scan empties the list of failures.
    EXPECT_TRUE(control<QListWidget>(w.get(), "lista_tmp")->count() == 0);
    w->usunClick();
    EXPECT_EQ(texts(control<QListWidget>(w.get(), "lista_tmp")),
              QStringList{"WSZYSTKIE WIRUSY USUNIĘTO!!!"});
    // Deleting again with nothing found still shows just the success line.
    w->usunClick();
    EXPECT_EQ(texts(control<QListWidget>(w.get(), "lista_tmp")),
              QStringList{"WSZYSTKIE WIRUSY USUNIĘTO!!!"});
}

TEST_F(VirkilWindowTest, SingleRowCommands) {
    writeList("Virus.exe\r\n");
    file("a/Virus.exe");
    file("b/Virus.exe");
    file("c/Virus.exe");
    auto w = open();
    w->SkanujClick();
    ASSERT_EQ(control<QTreeWidget>(w.get(), "ListView1")->topLevelItemCount(), 3);
    // With no current row, a click on the results disables the delete-row command.
    control<QTreeWidget>(w.get(), "ListView1")->setCurrentItem(nullptr);
    w->ListView1Click();
    EXPECT_FALSE(control<QAction>(w.get(), "usun_pl")->isEnabled());

    // Dropping a row keeps its file, and "Usuń" no longer touches it.
    control<QTreeWidget>(w.get(), "ListView1")
        ->setCurrentItem(control<QTreeWidget>(w.get(), "ListView1")->topLevelItem(0));
    EXPECT_TRUE(control<QAction>(w.get(), "nie_usun_pl")->isEnabled());
    const QString kept = w->currentResult();
    const QString before = control<QLabel>(w.get(), "komunikat")->text();
    // Dropping a row removes it and its lista2 entry but leaves the file, and the status text
    // stays the same.
    control<QAction>(w.get(), "nie_usun_pl")->trigger();
    EXPECT_EQ(control<QLabel>(w.get(), "komunikat")->text(), before);
    ASSERT_EQ(w->lista2().size(), 2u);
    for (const auto& found : w->lista2())
        EXPECT_NE(QString::fromStdString(found.path), kept);

    // A file in use stays listed, with the message.
    control<QTreeWidget>(w.get(), "ListView1")
        ->setCurrentItem(control<QTreeWidget>(w.get(), "ListView1")->topLevelItem(0));
    const QString inUse = w->currentResult();
    // A path like "c:\b\Virus.exe" gives "b", the one-letter folder name right after "c:\".
    const std::string inUseDir = inUse.mid(3, 1).toStdString();
    chmod((c / inUseDir / "Virus.exe").c_str(), 0444);
    control<QAction>(w.get(), "usun_pl")->trigger();
    EXPECT_EQ(dialogs.shown.last(), "Nie można usunąć pliku. Ponieważ plik jest używany przez "
                                    "System, program lub innego użytkownika...");
    // The failed delete keeps the row and shows the in-use message.
    EXPECT_EQ(control<QTreeWidget>(w.get(), "ListView1")->topLevelItemCount(), 2);
    chmod((c / inUseDir / "Virus.exe").c_str(), 0644);

    control<QAction>(w.get(), "usun_pl")->trigger();
    EXPECT_EQ(control<QTreeWidget>(w.get(), "ListView1")->topLevelItemCount(), 1);
    EXPECT_FALSE(fs::exists(c / inUseDir / "Virus.exe"));
    // A single delete updates the found count in the status text.
    EXPECT_EQ(control<QLabel>(w.get(), "komunikat")->text(),
              "Skanowanie zakończone. Znaleziono: 1 wirusów");

    w->usunClick();
    // Deleting all skips the dropped file, so it is still on disk.
    EXPECT_TRUE(fs::exists(c / kept.mid(3, 1).toStdString() / "Virus.exe"));
    EXPECT_EQ(texts(control<QListWidget>(w.get(), "lista_tmp")),
              QStringList{"WSZYSTKIE WIRUSY USUNIĘTO!!!"});
}

// A current row the user never selected is no choice: neither a found file nor a virus name
// is removed through it.
TEST_F(VirkilWindowTest, RowCommandsActOnlyOnARowTheUserSelected) {
    writeList("a.exe\r\nb.exe\r\n");
    file("a.exe");
    auto w = open();
    w->SkanujClick();
    ASSERT_EQ(control<QTreeWidget>(w.get(), "ListView1")->topLevelItemCount(), 1);
    // Setting the current index with NoUpdate makes row 0 current without selecting it.
    control<QTreeWidget>(w.get(), "ListView1")->clearSelection();
    control<QTreeWidget>(w.get(), "ListView1")
        ->selectionModel()
        ->setCurrentIndex(control<QTreeWidget>(w.get(), "ListView1")->model()->index(0, 0),
                          QItemSelectionModel::NoUpdate);
    w->ListView1Click();
    EXPECT_FALSE(control<QAction>(w.get(), "usun_pl")->isEnabled());
    // Calling the handler directly must refuse too, not only the disabled action.
    w->usun_plClick();
    EXPECT_TRUE(fs::exists(c / "a.exe"));
    EXPECT_EQ(control<QTreeWidget>(w.get(), "ListView1")->topLevelItemCount(), 1);

    control<QListWidget>(w.get(), "lista")->clearSelection();
    control<QListWidget>(w.get(), "lista")
        ->selectionModel()
        ->setCurrentIndex(control<QListWidget>(w.get(), "lista")->model()->index(0, 0),
                          QItemSelectionModel::NoUpdate);
    EXPECT_FALSE(control<QAction>(w.get(), "lista_usun")->isEnabled());
    dialogs.nextAnswer = ui::Answer::Yes;
    // Even a Yes answer removes nothing, because no row was selected.
    w->lista_usunClick();
    EXPECT_EQ(Sandbox::readFile(listFile()), "a.exe\r\nb.exe\r\n");
}

// A selected result row is as readable as an unselected one: its text stands out from its band.
TEST_F(VirkilWindowTest, ASelectedResultRowIsReadable) {
    writeList("a.exe\r\n");
    file("a.exe");
    auto w = open();
    w->resize(700, 500);
    w->show();
    w->SkanujClick();
    ASSERT_EQ(control<QTreeWidget>(w.get(), "ListView1")->topLevelItemCount(), 1);
    QTreeWidgetItem* row = control<QTreeWidget>(w.get(), "ListView1")->topLevelItem(0);
    row->setSelected(true);
    QCoreApplication::processEvents();
    // Grabs the rendered band of the selected row from the viewport.
    const QRect band = control<QTreeWidget>(w.get(), "ListView1")->visualItemRect(row);
    const QImage image =
        control<QTreeWidget>(w.get(), "ListView1")->viewport()->grab(band).toImage();
    double darkest = 1.0, lightest = 0.0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor colour = image.pixelColor(x, y);
            // Turns an sRGB channel into linear light: values up to 0.04045 scale linearly, and
            // larger ones follow the 2.4 power curve.
            const auto linear = [](double c) {
                return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
            };
            // Relative luminance weights the linear channels 0.2126, 0.7152 and 0.0722; the band's
            // darkest and lightest pixels give the text and background extremes.
            const double luminance = 0.2126 * linear(colour.redF()) +
                                     0.7152 * linear(colour.greenF()) +
                                     0.0722 * linear(colour.blueF());
            darkest = std::min(darkest, luminance);
            lightest = std::max(lightest, luminance);
        }
    }
    // The contrast of the text against its band, as the accessibility guidelines reckon it
    // (3:1 at least; an unselected row has black on white, 21:1).
    EXPECT_GE((lightest + 0.05) / (darkest + 0.05), 3.0);
}
