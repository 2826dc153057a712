/*
 * Tests junk removal through the main window. Each test writes files into the sandbox drive, sets
 * the locations and runs the search with Skaner_smieci. It then removes files through
 * Usun_smietnik, the task pane or the single-row commands. The checks cover which files are left,
 * the failure list, the labels and status panels, the time written to data.dat and whether the
 * report window is shown. RemovalWindowTest also restores the injected clock before the base
 * teardown, and the local helpers clear a file's write bits and build a time_t from local calendar
 * fields.
 */
#include "removal_fixture.h"

#include "cleaner/junk/junk_controller.h"
#include "cleaner/junk/report_window.h"
#include "common/clock.h"
#include "common/install_dir.h"
#include "main_window_controls.h"
#include "support/held_open.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QTreeWidget>

#include <ctime>
#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

// The remark that the full removal puts in column 1 of the failure list. A refused single-file
// deletion uses a shorter remark without the leading "Plik".
const char* const kRemovalRemark = "Plik używany przez System, program lub innego użytkownika...";

// Tests call it after the search, so the file is listed but then refuses removal.
void makeReadOnly(const fs::path& file) {
    fs::permissions(file, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
}

std::time_t localTime(int year, int month, int day, int hour, int minute) {
    std::tm when{};
    // tm_year counts from 1900 and tm_mon from 0, so 2024 and 5 become 124 and 4.
    when.tm_year = year - 1900;
    when.tm_mon = month - 1;
    when.tm_mday = day;
    when.tm_hour = hour;
    when.tm_min = minute;
    // A value of -1 lets mktime work out daylight saving, so 10:30 reads back as 10:30 local time.
    when.tm_isdst = -1;
    return std::mktime(&when);
}

} // namespace

class RemovalWindowTest : public JunkWindowTest {
protected:
    void TearDown() override {
        // Cleared before the base teardown, so a fixed clock from one test never reaches the next.
        common::setClock({});
        JunkWindowTest::TearDown();
    }
};

TEST_F(RemovalWindowTest, CleaningDeletesWhatWasListedListsWhatStayedAndRecordsTheTime) {
    for (const char* name : {"a.tmp", "locked.tmp", "sub/b.tmp"})
        Sandbox::writeFile(c / "temp" / name, "x");
    Sandbox::writeFile(c / "temp/keep.txt", "x");
    setLocations({{"C:\\TEMP", "*.tmp"}});
    // With CheckBox1 ticked the search reaches temp/sub. Compare the test with a backslash in a
    // name, where it is unticked and the docs subfolder is not searched.
    pageControl<QCheckBox>(form, "ustawienia2", "CheckBox1")->setChecked(true);
    pageControl<QCheckBox>(form, "ustawienia2", "raport2")->setChecked(true);
    windows->junk->Skaner_smieci();
    // The three .tmp files match the mask; keep.txt does not.
    ASSERT_EQ(windows->junk->junkList().size(), 3u);
    // Locked after the search, as a file in use would be.
    makeReadOnly(c / "temp/locked.tmp");
    // A fixed time, so the line written to data.dat can be compared exactly.
    common::setClock([] { return localTime(2024, 5, 1, 10, 30); });

    // Group 0, item 1 of the task pane runs the full removal.
    control<ui::TaskPane>(form, "taskPane")->clickItem(0, 1);

    EXPECT_FALSE(fs::exists(c / "temp/a.tmp"));
    EXPECT_FALSE(fs::exists(c / "temp/sub/b.tmp"));
    EXPECT_TRUE(fs::exists(c / "temp/locked.tmp"));
    EXPECT_TRUE(fs::exists(c / "temp/keep.txt"));
    ASSERT_EQ(failureList(form)->topLevelItemCount(), 1);
    EXPECT_EQ(failureList(form)->topLevelItem(0)->text(0), "C:\\TEMP\\locked.tmp");
    EXPECT_EQ(failureList(form)->topLevelItem(0)->text(1), kRemovalRemark);
    EXPECT_EQ(control<QLabel>(form, "Panel2")->text(), "Nie udało się usunąć plików: 1");
    // A failure switches to the bledy page. A removal with no failures stays on czysc.
    EXPECT_EQ(control<QTabWidget>(form, "pages")->currentIndex(), int(zelvik::Page::bledy));
    // The line format is the date, three spaces, "Godz: " and HH:MM, ending in CRLF.
    EXPECT_EQ(Sandbox::readFile(common::dataFile("data.dat")), "2024-05-01   Godz: 10:30\r\n");
    // The list and the search's paths are emptied after removal, and this includes the row that
    // failed.
    EXPECT_EQ(windows->junk->junkList().size(), 0u);
    EXPECT_EQ(windows->junk->search().paths().totalSize(), 0u);
    EXPECT_EQ(pageControl<QLabel>(form, "czysc", "Label1")->text(), "Usuwanie śmieci. Zakończone");
    EXPECT_EQ(pageControl<QLabel>(form, "czysc", "Panel3")->text(), "Status...");
    EXPECT_EQ(form->statusPanel(1), "Zakończono usuwanie");
    EXPECT_EQ(form->statusPanel(2), "Rozmiar: 0 KB");
    EXPECT_FALSE(control<QAction>(form, "Usun1")->isEnabled());
    EXPECT_TRUE(windows->Raport->isVisible());
    // The search's totals stay for the report.
    EXPECT_EQ(control<QLabel>(windows->Raport.get(), "lbl_plikow")->text(),
              "W sumie znaleziono śmieci: 3");
}

TEST_F(RemovalWindowTest, ACleanRemovalStaysOnTheStatusPageAndTheAutomaticRunGetsNoReport) {
    Sandbox::writeFile(c / "temp/a.tmp", "x");
    setLocations({{"C:\\TEMP", "*.tmp"}});
    pageControl<QCheckBox>(form, "ustawienia2", "raport2")->setChecked(true);
    windows->junk->Skaner_smieci();
    // With the automatic-run window showing, no report opens even though raport2 is ticked.
    windows->automaticRun->window().show();

    windows->junk->Usun_smietnik();

    EXPECT_EQ(control<QLabel>(form, "Panel2")->text(), "Nie udało się usunąć plików: 0");
    EXPECT_EQ(control<QTabWidget>(form, "pages")->currentIndex(), int(zelvik::Page::czysc));
    EXPECT_FALSE(windows->Raport->isVisible());
}

TEST_F(RemovalWindowTest, ADirectorySwappedForALinkIsListedAsAFailureAndNothingOutsideGoes) {
    Sandbox::writeFile(c / "temp/sub/victim.tmp", "listed");
    setLocations({{"C:\\TEMP", "*.tmp"}});
    pageControl<QCheckBox>(form, "ustawienia2", "CheckBox1")->setChecked(true);
    windows->junk->Skaner_smieci();
    ASSERT_EQ(windows->junk->junkList().size(), 1u);
    const fs::path outside = sandbox.root() / "outside";
    Sandbox::writeFile(outside / "victim.tmp", "precious");
    // After the search, sub is swapped for a link to a directory outside the drive that holds a
    // file of the same name. The listed path now resolves outside.
    fs::rename(c / "temp/sub", c / "temp/elsewhere");
    fs::create_directory_symlink(outside, c / "temp/sub");

    windows->junk->Usun_smietnik();

    // The file outside keeps its content, and the listed path is reported as a failure instead.
    EXPECT_EQ(Sandbox::readFile(outside / "victim.tmp"), "precious");
    EXPECT_EQ(failurePaths(), std::vector<std::string>{"C:\\TEMP\\sub\\victim.tmp"});
}

TEST_F(RemovalWindowTest, TheRecentDocumentsAreClearedOnlyWhenTheOptionIsTicked) {
    const fs::path xbel = sandbox.dataHome() / "recently-used.xbel";
    const fs::path recentLink = sandbox.dataHome() / "RecentDocuments/report.odt.desktop";
    // The unticked pass runs first, so the untouched files can be checked before the ticked pass
    // clears them. Both files are rewritten on each pass.
    for (bool ticked : {false, true}) {
        Sandbox::writeFile(xbel, "<?xml version=\"1.0\"?>\n<xbel version=\"1.0\">\n"
                                 "<bookmark href=\"file:///home/u/secret.odt\"/>\n</xbel>\n");
        Sandbox::writeFile(recentLink, "[Desktop Entry]\n");
        pageControl<QCheckBox>(form, "ustawienia2", "ostatnie")->setChecked(ticked);

        // Also a removal with nothing queued clears them.
        windows->junk->Usun_smietnik();

        const std::string list = Sandbox::readFile(xbel);
        EXPECT_EQ(list.find("secret.odt") == std::string::npos, ticked) << ticked;
        EXPECT_EQ(fs::exists(recentLink), !ticked) << ticked;
        if (ticked) {
            // When ticked, the list stays a well-formed xbel whose root element closes right after
            // its opening tag.
            EXPECT_NE(list.find("<xbel version=\"1.0\""), std::string::npos);
            EXPECT_NE(list.find("></xbel>"), std::string::npos);
        }
    }
}

TEST_F(RemovalWindowTest, RowsBeyondTheFirstPathListAreDeletedOrKeptOutByTheirOwnPaths) {
    // 32740 empty files in a few directories: the rows from the 32735th on lie in lista_tmp2.
    constexpr int kFiles = 32740;
    for (int d = 0; d < 4; ++d)
        fs::create_directories(c / "big" / ("d" + std::to_string(d)));
    // Using i % 4 spreads the files across d0 to d3.
    for (int i = 0; i < kFiles; ++i) {
        const fs::path file =
            c / "big" / ("d" + std::to_string(i % 4)) / (std::to_string(i) + ".tmp");
        ::close(::open(file.c_str(), O_CREAT | O_WRONLY | O_CLOEXEC, 0644));
    }
    setLocations({{"C:\\big", "*.tmp"}});
    pageControl<QCheckBox>(form, "ustawienia2", "CheckBox1")->setChecked(true);
    windows->junk->Skaner_smieci();
    ASSERT_EQ(windows->junk->junkList().size(), static_cast<std::size_t>(kFiles));
    // 32740 rows less the 6 in list 2 leaves 32734 rows (0 to 32733) in the first list. Row 32734,
    // the 32735th, is therefore the first row of list 2.
    ASSERT_EQ(windows->junk->search().paths().list(2).size(), 6u);

    // Files and paths are captured now, because each removed row shifts every later index down by
    // one.
    const fs::path keptThird = hostFile(2);
    const fs::path keptLate = hostFile(32735);
    const fs::path deletedAlone = hostFile(32736); // row 32737 once 32735 is gone
    const fs::path locked = hostFile(32738);
    const std::string lockedPath = windows->junk->junkList().fullPath(32738);

    selectRow(2);
    windows->junk->nie_usuwaj_plClick();
    selectRow(32734); // was 32735
    windows->junk->nie_usuwaj_plClick();
    selectRow(32734); // was 32736
    // Deletes the selected file at once and drops its row.
    windows->junk->smiecie_plikClick();
    EXPECT_FALSE(fs::exists(deletedAlone));
    // Three rows are gone: two kept out and one deleted, so 32740 - 3 = 32737.
    EXPECT_EQ(form->statusPanel(1), "Znaleziono śmieci: " + QString::number(kFiles - 3));
    // The path lists shrink with the model in both lists, so the totals stay equal.
    EXPECT_EQ(windows->junk->junkList().size(), windows->junk->search().paths().totalSize());
    // Locked after the single-file steps. The file, captured as row 32738, now sits at row 32735.
    makeReadOnly(locked);

    windows->junk->Usun_smietnik();

    EXPECT_TRUE(fs::exists(keptThird));
    EXPECT_TRUE(fs::exists(keptLate));
    EXPECT_TRUE(fs::exists(locked));
    // The file deleted alone is not tried again, and only the locked one is listed.
    EXPECT_EQ(failurePaths(), std::vector<std::string>{lockedPath});
    // The three files left are keptThird, keptLate and locked. The other 32736 files still listed
    // are deleted.
    std::size_t left = 0;
    for (const auto& entry : fs::recursive_directory_iterator(c / "big"))
        left += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(left, 3u);
}

TEST_F(RemovalWindowTest, AFileThatCannotBeDeletedAloneStaysListedAndIsReported) {
    Sandbox::writeFile(c / "temp/a.tmp", "x");
    setLocations({{"C:\\TEMP", "*.tmp"}});
    windows->junk->Skaner_smieci();
    makeReadOnly(c / "temp/a.tmp");
    // The command stays disabled until a row has been clicked through ListView1Click.
    EXPECT_FALSE(control<QAction>(form, "smiecie_plik")->isEnabled());
    selectRow(0);
    windows->junk->ListView1Click();
    EXPECT_TRUE(control<QAction>(form, "smiecie_plik")->isEnabled());

    windows->junk->smiecie_plikClick();

    // The refused file stays in both the list and the search's paths.
    EXPECT_EQ(windows->junk->junkList().size(), 1u);
    EXPECT_EQ(windows->junk->search().paths().totalSize(), 1u);
    ASSERT_EQ(failureList(form)->topLevelItemCount(), 1);
    EXPECT_EQ(failureList(form)->topLevelItem(0)->text(1),
              "Używany przez System, program lub innego użytkownika...");
    EXPECT_EQ(dialogs.shown, QStringList{"Nie można usunąć pliku. Ponieważ plik używany jest "
                                         "przez System, program lub innego użytkownika..."});

    // "Czyść listę..." empties the list; the panel keeps the last removal's count.
    control<QLabel>(form, "Panel2")->setText("Nie udało się usunąć plików: 7");
    // Clears only the failure list.
    control<QAction>(form, "Czysc_liste")->trigger();
    EXPECT_EQ(failureList(form)->topLevelItemCount(), 0);
    EXPECT_EQ(control<QLabel>(form, "Panel2")->text(), "Nie udało się usunąć plików: 7");
}

TEST_F(RemovalWindowTest, AFileNamedWithABackslashIsDeletedItselfAndNothingElse) {
    // The listed file's shown path, parsed again, would be loc/docs/report.tmp.
    Sandbox::writeFile(c / "loc" / "docs\\report.tmp", "listed");
    Sandbox::writeFile(c / "loc" / "docs" / "report.tmp", "kept");
    // The location ends in a backslash and CheckBox1 is unticked. The only row is therefore the
    // top-level file whose name contains a backslash.
    setLocations({{"C:\\loc\\", "*.tmp"}});
    pageControl<QCheckBox>(form, "ustawienia2", "CheckBox1")->setChecked(false);
    windows->junk->Skaner_smieci();
    ASSERT_EQ(windows->junk->junkList().size(), 1u);
    EXPECT_EQ(
        windows->junk->junkList().data(windows->junk->junkList().index(0, 0), Qt::DisplayRole),
        "C:\\loc\\");
    EXPECT_EQ(
        windows->junk->junkList().data(windows->junk->junkList().index(0, 1), Qt::DisplayRole),
        "docs\\report.tmp");

    control<ui::TaskPane>(form, "taskPane")->clickItem(0, 1); // "Oczyść śmietnik"

    // The file named with the backslash goes, and the real docs/report.tmp keeps its content.
    EXPECT_FALSE(fs::exists(c / "loc" / "docs\\report.tmp"));
    EXPECT_EQ(Sandbox::readFile(c / "loc" / "docs" / "report.tmp"), "kept");
    EXPECT_EQ(failureList(form)->topLevelItemCount(), 0);
    EXPECT_EQ(control<QLabel>(form, "Panel2")->text(), "Nie udało się usunąć plików: 0");
}

TEST_F(RemovalWindowTest, AFileAProgramHoldsOpenSurvivesAndIsListedAsInUse) {
    for (const char* name : {"a.tmp", "open.tmp", "b.tmp"})
        Sandbox::writeFile(c / "temp" / name, "x");
    setLocations({{"C:\\TEMP", "*.tmp"}});
    windows->junk->Skaner_smieci();
    ASSERT_EQ(windows->junk->junkList().size(), 3u);
    // Kept open for the rest of the test, so it covers both removal attempts.
    HeldOpenFile held(c / "temp/open.tmp");
    // The row order is not assumed, so the loop searches for the row named open.tmp.
    int open = 0;
    while (windows->junk->junkList().row(static_cast<std::size_t>(open)).name != "open.tmp")
        ++open;

    // Alone: refused with the single-file remark and message, and still listed.
    selectRow(open);
    windows->junk->smiecie_plikClick();
    EXPECT_TRUE(fs::exists(c / "temp/open.tmp"));
    EXPECT_EQ(windows->junk->junkList().size(), 3u);
    ASSERT_EQ(failurePaths(), std::vector<std::string>{"C:\\TEMP\\open.tmp"});
    EXPECT_EQ(failureList(form)->topLevelItem(0)->text(1),
              "Używany przez System, program lub innego użytkownika...");
    // Only the single-file refusal shows a dialog.
    EXPECT_EQ(dialogs.shown.size(), 1);

    control<ui::TaskPane>(form, "taskPane")->clickItem(0, 1); // "Oczyść śmietnik"

    EXPECT_TRUE(fs::exists(c / "temp/open.tmp"));
    EXPECT_FALSE(fs::exists(c / "temp/a.tmp"));
    EXPECT_FALSE(fs::exists(c / "temp/b.tmp"));
    // The single-file entry stays in the failure list and the full removal adds its own row.
    // Panel2's count of 2 matches the list's rows, not the one file that failed this time.
    ASSERT_EQ(failureList(form)->topLevelItemCount(), 2);
    EXPECT_EQ(failureList(form)->topLevelItem(1)->text(0), "C:\\TEMP\\open.tmp");
    EXPECT_EQ(failureList(form)->topLevelItem(1)->text(1), kRemovalRemark);
    EXPECT_EQ(control<QLabel>(form, "Panel2")->text(), "Nie udało się usunąć plików: 2");
}

TEST_F(RemovalWindowTest, SingleFileCommandsWithoutASelectedRowDoNothing) {
    Sandbox::writeFile(c / "temp/a.tmp", "x");
    setLocations({{"C:\\TEMP", "*.tmp"}});
    windows->junk->Skaner_smieci();
    // With no row selected, both single-file commands return without deleting, dropping a row or
    // showing a dialog.
    junkView(form)->selectionModel()->clearSelection();
    windows->junk->smiecie_plikClick();
    windows->junk->nie_usuwaj_plClick();
    EXPECT_TRUE(fs::exists(c / "temp/a.tmp"));
    EXPECT_EQ(windows->junk->junkList().size(), 1u);
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(RemovalWindowTest, EmptyingTheTrashAsksFirstAndEmptiesTheHomeTrash) {
    const fs::path trash = sandbox.dataHome() / "Trash";
    Sandbox::writeFile(trash / "files/old.txt", "x");
    Sandbox::writeFile(trash / "files/folder/inner.txt", "x");
    Sandbox::writeFile(trash / "info/old.txt.trashinfo", "[Trash Info]\n");
    const fs::path outside = sandbox.root() / "outside.txt";
    Sandbox::writeFile(outside, "precious");
    // A link inside the trash that points outside it. Emptying removes the link and keeps its
    // target.
    fs::create_symlink(outside, trash / "files/link.txt");
    const QString question =
        "Czy napewno chcesz opróżnić kosz (wszystkie elementy które się tam znajdują)?";

    // A No answer leaves the trash untouched and Label1 at its idle text.
    dialogs.nextAnswer = ui::Answer::No;
    control<ui::TaskPane>(form, "taskPane")->clickItem(0, 2);
    EXPECT_EQ(dialogs.shown, QStringList{question});
    EXPECT_EQ(pageControl<QLabel>(form, "czysc", "Label1")->text(), "Oczekiwanie...");
    EXPECT_TRUE(fs::exists(trash / "files/old.txt"));

    dialogs.nextAnswer = ui::Answer::Yes;
    QStringList labels;
    // This emptier records Label1 while it runs, so the test can check the working caption and its
    // restoration afterwards.
    windows->junk->setTrashEmptier([&] {
        labels << pageControl<QLabel>(form, "czysc", "Label1")->text();
        for (const auto& directory : platform::userTrashDirectories({}))
            platform::emptyTrashDirectory(directory);
    });
    // The menu's "kosz" action reaches the same emptying as pane item (0, 2).
    control<QAction>(form, "kosz")->trigger();
    EXPECT_EQ(labels, QStringList{"Opróżnianie kosza Windows..."});
    EXPECT_EQ(pageControl<QLabel>(form, "czysc", "Label1")->text(), "Oczekiwanie...");
    EXPECT_TRUE(fs::is_empty(trash / "files"));
    EXPECT_TRUE(fs::is_empty(trash / "info"));
    EXPECT_EQ(Sandbox::readFile(outside), "precious");
}

TEST_F(RemovalWindowTest, HistoryWithoutAUserProfileIsRefused) {
    // An empty usr field stands for a missing user profile.
    pageControl<QLineEdit>(form, "czysc", "usr")->clear();
    form->ItemClick(3);
    EXPECT_EQ(dialogs.shown, QStringList{"Nie możesz usuwać historii, ponieważ nie masz "
                                         "skofigurowanego profilu użytkownika"});
}

TEST_F(RemovalWindowTest, MenuEntriesReachTheirCommands) {
    EXPECT_TRUE(control<QAction>(form, "kosz")->isEnabled());
    EXPECT_FALSE(control<QAction>(form, "Usun1")->isEnabled());
    EXPECT_FALSE(control<QAction>(form, "smiecie_plik")->isEnabled());

    // The popup's "Oczyść śmietnik" does nothing on an empty junk list; the pane's item runs.
    control<QAction>(form, "oczysc_menu")->trigger();
    EXPECT_EQ(pageControl<QLabel>(form, "czysc", "Label1")->text(), "Oczekiwanie...");
    control<ui::TaskPane>(form, "taskPane")->clickItem(0, 1);
    EXPECT_EQ(pageControl<QLabel>(form, "czysc", "Label1")->text(), "Usuwanie śmieci. Zakończone");

    // The directory filter window Form2 opens from the menu and from pane item (2, 2).
    control<QAction>(form, "Filtrujkatalogi1")->trigger();
    EXPECT_TRUE(windows->Form2->isVisible());
    windows->Form2->close();
    control<ui::TaskPane>(form, "taskPane")->clickItem(2, 2); // "Filtruj katalogi"
    EXPECT_TRUE(windows->Form2->isVisible());
}
