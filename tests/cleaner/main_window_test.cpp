/*
 * Checks the main window over a configured sandbox: first start, options on activation, searching,
 * stopping, tray mode, list file errors and closing. Searches run with Skaner_smieci, and
 * ui::setPumpHook runs a callback on each message pump inside the search, which lets a test click,
 * stop or close in the middle of the walk. Each hook uses a flag or a row count so that it acts
 * only once, and the tests that set one clear it afterwards. Most checks read widgets by page and
 * object name, plus the task pane cells through pane(column, row).
 */
#include "cleaner/junk/junk_controller.h"
#include "cleaner/junk/junk_list_model.h"
#include "cleaner/locations/location_model.h"
#include "cleaner/locations/locations_controller.h"
#include "cleaner/program.h"
#include "cleaner/shell/main_window.h"
#include "common/install_dir.h"
#include "main_window_controls.h"
#include "removal_fixture.h"
#include "support/sandbox.h"
#include "ui/dialogs.h"
#include "ui/message_pump.h"
#include "ui/task_pane.h"
#include "ui/tray.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

// The main window over a configured sandbox, as the removal tests use it.
class MainWindowTest : public JunkWindowTest {};

// On first start data.dat is written and, with no list file, the six XP defaults are shown and
// saved.
TEST_F(MainWindowTest, FirstStartCreatesTheFilesAndShowsTheDefaults) {
    EXPECT_EQ(Sandbox::readFile(common::dataFile("data.dat")), "JESZCZE NIE CZYSZCZONO\r\n");
    // A Linux host works with the XP list.
    EXPECT_EQ(locationColumn(form, "lista")->count(), 6);
    EXPECT_TRUE(fs::exists(common::dataFile("lista_XP.dat")));
    EXPECT_TRUE(pageControl<QLabel>(form, "czysc", "lbl_so")
                    ->text()
                    .startsWith("Twój system operacyjny: [Linux] "));
    EXPECT_TRUE(pageControl<QLabel>(form, "czysc", "lbl_user")
                    ->text()
                    .startsWith("Zalogowany użytkownik: "));

    EXPECT_EQ(pane(0, 0), "Szukaj śmieci");
    EXPECT_EQ(pane(0, 1), "");
    EXPECT_EQ(pane(1, 0), "");
    EXPECT_EQ(pane(3, 0), "ZAMKNIJ");
    EXPECT_EQ(control<ui::TaskPane>(form, "taskPane")->progressMaximum(1, 1), 6);
    // Both buttons start disabled; activation enables konf1.
    EXPECT_FALSE(pageControl<QPushButton>(form, "ustawienia2", "konf1")->isEnabled());
    EXPECT_FALSE(pageControl<QPushButton>(form, "czysc", "SpeedButton1")->isEnabled());
}

TEST_F(MainWindowTest, ActivationLoadsTheOptionsAndUnsavedChangesFallBack) {
    // The four lines map in order to CheckBox1, ostatnie, indeks and raport2.
    Sandbox::writeFile(common::dataFile("ust.dat"), "1\r\n0\r\n1\r\n0\r\n");
    form->FormActivate();
    EXPECT_TRUE(pageControl<QCheckBox>(form, "ustawienia2", "CheckBox1")->isChecked());
    EXPECT_FALSE(pageControl<QCheckBox>(form, "ustawienia2", "ostatnie")->isChecked());
    EXPECT_TRUE(pageControl<QCheckBox>(form, "ustawienia2", "indeks")->isChecked());
    EXPECT_FALSE(pageControl<QCheckBox>(form, "ustawienia2", "raport2")->isChecked());
    EXPECT_TRUE(pageControl<QPushButton>(form, "ustawienia2", "konf1")->isEnabled());

    pageControl<QCheckBox>(form, "ustawienia2", "ostatnie")->setChecked(true);
    // Reactivation reloads from ust.dat, dropping the unsaved tick.
    form->FormActivate();
    EXPECT_FALSE(pageControl<QCheckBox>(form, "ustawienia2", "ostatnie")->isChecked());
}

TEST_F(MainWindowTest, SavingOptionsWithoutUstDatTicksAllFourAtTheNextActivation) {
    pageControl<QCheckBox>(form, "ustawienia2", "CheckBox1")->setChecked(false);
    // Saving disables konf1 until the next activation.
    form->konf1Click();
    EXPECT_FALSE(pageControl<QPushButton>(form, "ustawienia2", "konf1")->isEnabled());
    form->FormActivate();
    for (QCheckBox* box : {pageControl<QCheckBox>(form, "ustawienia2", "CheckBox1"),
                           pageControl<QCheckBox>(form, "ustawienia2", "ostatnie"),
                           pageControl<QCheckBox>(form, "ustawienia2", "indeks"),
                           pageControl<QCheckBox>(form, "ustawienia2", "raport2")})
        EXPECT_TRUE(box->isChecked());
}

TEST_F(MainWindowTest, SearchFillsTheJunkListWithItsTexts) {
    // 2048 bytes show as "2 KB"; with b.tmp the total is 1536*1024 bytes, shown as "1536 KB/1 MB".
    Sandbox::writeFile(c / "temp/a.tmp", std::string(2048, 'x'));
    Sandbox::writeFile(c / "temp/sub/b.tmp", std::string(1536 * 1024 - 2048, 'x'));
    Sandbox::writeFile(c / "temp/keep.txt", "x");
    // No trailing backslash; the directory cell gets one, keep.txt fails the mask, and "sub" is
    // searched too.
    setLocations({{"C:\\TEMP", "*.tmp"}});
    pageControl<QCheckBox>(form, "ustawienia2", "CheckBox1")->setChecked(true);

    windows->junk->Skaner_smieci();

    ASSERT_EQ(windows->junk->junkList().rowCount(), 2);
    const auto cell = [&](int row, int column) {
        return windows->junk->junkList().index(row, column).data().toString();
    };
    EXPECT_EQ(cell(0, 0), "C:\\TEMP\\");
    EXPECT_EQ(cell(0, 1), "a.tmp");
    EXPECT_EQ(cell(0, 3), "2 KB");
    EXPECT_EQ(cell(1, 0), "C:\\TEMP\\sub\\");
    EXPECT_EQ(pageControl<QLabel>(form, "czysc", "Label1")->text(),
              "Skanowanie katalogów zakończone!");
    EXPECT_EQ(form->statusPanel(1), "Znaleziono śmieci: 2");
    EXPECT_EQ(form->statusPanel(2), "Rozmiar: 1536 KB/1 MB");
    EXPECT_EQ(pageControl<QLabel>(form, "czysc", "Panel3")->text(), "Skanowanie zakończone");
    EXPECT_EQ(windows->junk->reportFilesText(), "W sumie znaleziono śmieci: 2");
    EXPECT_EQ(control<QTabWidget>(form, "pages")->currentIndex(), int(zelvik::Page::podglad2));
    EXPECT_EQ(control<QSystemTrayIcon>(form, "Ikona1")->toolTip(),
              "[Zelvik] BRUDEX [Znaleziono: 2 śmieci]");
    EXPECT_EQ(form->windowTitle(), "[Zelvik] BRUDEX 2.6");
    EXPECT_TRUE(control<QAction>(form, "Usun1")->isEnabled());
    EXPECT_TRUE(control<QAction>(form, "Zamknij1")->isEnabled());
    EXPECT_EQ(pane(0, 0), "Szukaj śmieci");
    EXPECT_EQ(pane(0, 1), "Oczyść śmietnik");
    EXPECT_EQ(pane(1, 0), "");
    EXPECT_EQ(pane(3, 0), "ZAMKNIJ");
    // The stop button stays enabled after a normal end.
    EXPECT_TRUE(pageControl<QPushButton>(form, "czysc", "SpeedButton1")->isEnabled());
}

TEST_F(MainWindowTest, EmptyLocationListFindsNothing) {
    // An empty list still runs the whole search and ends with the "none found" texts and the clean
    // action disabled.
    setLocations({});
    windows->junk->Skaner_smieci();
    EXPECT_EQ(pageControl<QLabel>(form, "czysc", "Label1")->text(),
              "Skanowanie katalogów zakończone! BRAK ŚMIECI");
    EXPECT_EQ(form->statusPanel(1), "Znaleziono śmieci: 0");
    EXPECT_EQ(form->statusPanel(2), "Rozmiar: 0 KB/0 MB");
    EXPECT_EQ(windows->junk->reportFilesText(), "W sumie znaleziono śmieci: NIE ZNALEZIONO");
    EXPECT_EQ(pane(0, 1), "");
    EXPECT_FALSE(control<QAction>(form, "Usun1")->isEnabled());
}

TEST_F(MainWindowTest, DuringASearchTheWindowShowsItsSearchingLook) {
    Sandbox::writeFile(c / "temp/a.tmp", "x");
    setLocations({{"C:\\Temp\\", "*.tmp"}});
    bool checked = false;
    // Checks once, at the first pump after a row appears, while the search is running.
    ui::setPumpHook([&] {
        if (checked || windows->junk->junkList().size() == 0)
            return;
        checked = true;
        EXPECT_EQ(pane(0, 0), "");
        EXPECT_EQ(pane(1, 0), "ZATRZYMAJ");
        EXPECT_EQ(pane(3, 0), "");
        EXPECT_FALSE(control<QAction>(form, "Zamknij1")->isEnabled());
        EXPECT_FALSE(control<QAction>(form, "tray_zamknij")->isEnabled());
        EXPECT_EQ(form->windowTitle(), "[Zelvik] BRUDEX 2.6  [Skanowanie...]");
        EXPECT_EQ(control<QSystemTrayIcon>(form, "Ikona1")->toolTip(),
                  "[Zelvik] BRUDEX [Skanowanie...]");
    });
    windows->junk->Skaner_smieci();
    // Proves the hook ran at least once during the search.
    EXPECT_TRUE(checked);
}

TEST_F(MainWindowTest, StopDuringAnEarlierLocationKeepsTheRowsFoundSoFar) {
    for (int i = 0; i < 20; ++i)
        Sandbox::writeFile(c / "one" / ("f" + std::to_string(i) + ".tmp"), "x");
    Sandbox::writeFile(c / "two/g.tmp", "x");
    setLocations({{"C:\\one\\", "*.tmp"}, {"C:\\two\\", "*.tmp"}});
    bool pressed = false;
    ui::setPumpHook([&] {
        if (windows->junk->junkList().size() == 3 && !pressed) {
            pressed = true;
            form->SpeedButton1Click();
        }
    });
    windows->junk->Skaner_smieci();

    EXPECT_EQ(windows->junk->junkList().size(), 3u);
    EXPECT_EQ(windows->junk->search().paths().totalSize(), 3u);
    EXPECT_EQ(pageControl<QLabel>(form, "czysc", "Label1")->text(),
              "Skanowanie zatrzymane przez użytkownika!");
    EXPECT_EQ(form->statusPanel(1), "Skanowanie zatrzymane...");
    EXPECT_EQ(pageControl<QLabel>(form, "czysc", "Panel3")->text(), "Operacja zatrzymania...");
    EXPECT_EQ(pane(0, 0), "Szukaj smieci");
    EXPECT_EQ(pane(0, 1), "Oczyść śmietnik");
    // Unlike a normal end, the stop button is disabled after a stop.
    EXPECT_FALSE(pageControl<QPushButton>(form, "czysc", "SpeedButton1")->isEnabled());
}

TEST_F(MainWindowTest, StopDuringTheLastLocationStillEndsWithTheSummary) {
    for (int i = 0; i < 5; ++i)
        Sandbox::writeFile(c / "one" / ("f" + std::to_string(i) + ".tmp"), "x");
    setLocations({{"C:\\one\\", "*.tmp"}});
    bool pressed = false;
    ui::setPumpHook([&] {
        // Stops in the only location; the end still shows the normal summary with the two rows
        // found.
        if (windows->junk->junkList().size() == 2 && !pressed) {
            pressed = true;
            form->SpeedButton1Click();
        }
    });
    windows->junk->Skaner_smieci();
    EXPECT_EQ(windows->junk->junkList().size(), 2u);
    EXPECT_EQ(pageControl<QLabel>(form, "czysc", "Label1")->text(),
              "Skanowanie katalogów zakończone!");
    EXPECT_EQ(form->statusPanel(1), "Znaleziono śmieci: 2");
}

TEST_F(MainWindowTest, ANewSearchEmptiesTheFailureList) {
    // Left over from an earlier clean; a new search must clear it.
    new QTreeWidgetItem(failureList(form), QStringList{"C:\\x", "uwaga"});
    setLocations({});
    windows->junk->Skaner_smieci();
    EXPECT_EQ(failureList(form)->topLevelItemCount(), 0);
}

TEST_F(MainWindowTest, TheTaskPaneStartsTheSearch) {
    Sandbox::writeFile(c / "temp/a.tmp", "x");
    setLocations({{"C:\\Temp\\", "*.tmp"}});
    // Cell (0, 0) of the task pane starts the same search as Skaner_smieci.
    control<ui::TaskPane>(form, "taskPane")->clickItem(0, 0);
    EXPECT_EQ(windows->junk->junkList().size(), 1u);
}

TEST_F(MainWindowTest, WithoutUstDatTheBoxesStartUntickedAndUnsavedTicksFallBack) {
    // Without ust.dat every box starts unticked and konf1 is enabled.
    form->FormActivate();
    for (QCheckBox* box : {pageControl<QCheckBox>(form, "ustawienia2", "CheckBox1"),
                           pageControl<QCheckBox>(form, "ustawienia2", "ostatnie"),
                           pageControl<QCheckBox>(form, "ustawienia2", "indeks"),
                           pageControl<QCheckBox>(form, "ustawienia2", "raport2")})
        EXPECT_FALSE(box->isChecked());
    EXPECT_TRUE(pageControl<QPushButton>(form, "ustawienia2", "konf1")->isEnabled());

    // A dialog closing over the window reactivates it: the tick was never saved.
    pageControl<QCheckBox>(form, "ustawienia2", "indeks")->setChecked(true);
    form->FormActivate();
    EXPECT_FALSE(pageControl<QCheckBox>(form, "ustawienia2", "indeks")->isChecked());

    // Values read once stay the fallback after ust.dat is gone.
    Sandbox::writeFile(common::dataFile("ust.dat"), "0\r\n1\r\n0\r\n1\r\n");
    // The values read here (0, 1, 0, 1) stay the fallback once ust.dat is removed.
    form->FormActivate();
    fs::remove(common::dataFile("ust.dat"));
    pageControl<QCheckBox>(form, "ustawienia2", "ostatnie")->setChecked(false);
    form->FormActivate();
    EXPECT_FALSE(pageControl<QCheckBox>(form, "ustawienia2", "CheckBox1")->isChecked());
    EXPECT_TRUE(pageControl<QCheckBox>(form, "ustawienia2", "ostatnie")->isChecked());
    EXPECT_TRUE(pageControl<QCheckBox>(form, "ustawienia2", "raport2")->isChecked());
}

TEST_F(MainWindowTest, WorkingInTheBackgroundHidesToTheTrayWithTheSearchInItsHint) {
    // Forces a tray so hiding works on a headless host; reset to nullopt at the end so later tests
    // get the real answer.
    ui::setSystemTrayAvailable(true); // a desktop with a tray
    Sandbox::writeFile(c / "temp/a.tmp", "x");
    setLocations({{"C:\\Temp\\", "*.tmp"}});
    form->show();
    QString hintDuringSearch;
    ui::setPumpHook([&] {
        if (hintDuringSearch.isEmpty() && windows->junk->junkList().size() > 0) {
            // Cell (2, 5) switches to background work mid-search; the tooltip is read right after.
            control<ui::TaskPane>(form, "taskPane")->clickItem(2, 5); // "W tle"
            hintDuringSearch = control<QSystemTrayIcon>(form, "Ikona1")->toolTip();
        }
    });
    windows->junk->Skaner_smieci();
    ui::setPumpHook({});
    EXPECT_EQ(hintDuringSearch, "[Zelvik] BRUDEX [Skanowanie...]");
    EXPECT_TRUE(form->backgroundFlag());
    EXPECT_TRUE(form->isHidden());

    // Idle, the same command shows the plain hint; stopping brings the window back.
    control<QAction>(form, "Pracujwtle1")->trigger();
    EXPECT_EQ(control<QSystemTrayIcon>(form, "Ikona1")->toolTip(), "[Zelvik] BRUDEX");
    // Stopping shows the window again and hides the tray icon.
    form->SpeedButton1Click();
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(control<QSystemTrayIcon>(form, "Ikona1")->isVisible());
    ui::setSystemTrayAvailable(std::nullopt);
}

TEST_F(MainWindowTest, HandingOverToAMissingLauncherSaysSo) {
    // No launcher exists in the sandbox, so only the message appears.
    form->trayClick();
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(dialogs.shown[0].startsWith("Nie znaleziono programu Brudex"));
}

TEST_F(MainWindowTest, AListFileThatCouldNotBeReadIsNotSavedOver) {
    // Exists but cannot be read as a file, while a save could still replace it.
    const fs::path listFile = common::dataFile("lista_XP.dat");
    // A symlink to a directory makes reading fail while a save could still replace the link.
    fs::remove(listFile);
    fs::create_directory(sandbox.root() / "elsewhere");
    fs::create_directory_symlink(sandbox.root() / "elsewhere", listFile);
    dialogs.shown.clear();

    // Cleared first, so after the failed read the model is empty and a save would overwrite the
    // file with nothing.
    windows->locations->model().clear();
    windows->locations->Odczyt_listy_XP();
    ASSERT_EQ(dialogs.shown.size(), 1); // the read error
    windows->locations->Zapisz_liste_XP();
    ASSERT_EQ(dialogs.shown.size(), 2);
    EXPECT_TRUE(dialogs.shown[1].startsWith("Nie zapisano listy katalogów"));
    // The link is still there: the save was refused, not written.
    EXPECT_TRUE(fs::is_symlink(listFile));
}

// Clicks that arrive through a running search's own message pumps: the captionless "Szukaj
// śmieci" item, the menu entry and the directory filter's scan. None starts a second search
// inside the first, so every file is listed once and the cleaning fails on none.
TEST_F(MainWindowTest, ASearchStartedInsideARunningSearchIsIgnored) {
    for (int i = 0; i < 20; ++i)
        Sandbox::writeFile(c / "temp" / ("f" + std::to_string(i) + ".tmp"), "x");
    setLocations({{"C:\\Temp\\", "*.tmp"}});
    form->show();
    int clicks = 0;
    // Fires once after five rows; each of the four calls would start a search, and each must be
    // ignored while one runs.
    ui::setPumpHook([&] {
        if (clicks > 0 || windows->junk->junkList().size() < 5)
            return;
        ++clicks;
        control<ui::TaskPane>(form, "taskPane")->clickItem(0, 0);
        control<QAction>(form, "Wyszukaj1")->trigger();
        windows->junk->scanSelectedLocations({{"C:\\Temp\\", "*.tmp"}}, {});
        control<ui::TaskPane>(form, "taskPane")
            ->clickItem(0, 1); // "Oczyść śmietnik" has no caption, but still reacts
    });
    windows->junk->Skaner_smieci();
    ui::setPumpHook({});
    ASSERT_EQ(clicks, 1);
    // Twenty rows, each file once: no nested search added duplicates.
    EXPECT_EQ(windows->junk->junkList().size(), 20u);
    EXPECT_EQ(form->statusPanel(1), "Znaleziono śmieci: 20");

    // Cleaning removes every file with no failures, which duplicate rows would have caused.
    windows->junk->Usun_smietnik();
    EXPECT_TRUE(failurePaths().empty());
    EXPECT_FALSE(fs::exists(c / "temp/f0.tmp"));
}

// Closing by the title bar mid-search stops the walk and closes the window once it has ended.
TEST_F(MainWindowTest, ClosingMidSearchStopsTheWalkAndThenCloses) {
    for (const char* folder : {"temp", "temp2"})
        for (int i = 0; i < 10; ++i)
            Sandbox::writeFile(c / folder / ("f" + std::to_string(i) + ".tmp"), "x");
    setLocations({{"C:\\Temp\\", "*.tmp"}, {"C:\\Temp2\\", "*.tmp"}});
    form->show();
    bool closed = false;
    ui::setPumpHook([&] {
        // Closes after three rows, while the first location is still being walked.
        if (!closed && windows->junk->junkList().size() >= 3) {
            closed = true;
            form->close();
            // Still shown: a hidden window would leave the walk running unseen.
            EXPECT_TRUE(form->isVisible());
        }
    });
    windows->junk->Skaner_smieci();
    ui::setPumpHook({});
    ASSERT_TRUE(closed);
    // Fewer than all twenty rows: the close stopped the walk.
    EXPECT_LT(windows->junk->junkList().size(), 20u);
    // The window closes only once the walk has ended and events are processed.
    QCoreApplication::processEvents();
    EXPECT_FALSE(form->isVisible());
}
