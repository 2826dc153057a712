/*
 * Drives the junk window's extension filter and the separate directory-filter dialog through their
 * widgets, checking both the visible junk list and the path list the removal works from. Each test
 * writes files into the sandboxed drive C, registers scan locations and acts on controls found by
 * object name, as a user would. The extension tests narrow an existing scan result. The directory
 * tests pick rows in the dialog, which then runs a fresh scan limited to those rows.
 */
#include "main_window_controls.h"
#include "removal_fixture.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>

namespace fs = std::filesystem;

class ExtensionFilterTest : public JunkWindowTest {};

TEST_F(ExtensionFilterTest, KeepsOnlyTheExactExtensionAndTheRemovalDeletesOnlyThat) {
    // The three names differ only in case or extension, so "TMP" has to match exactly: it keeps
    // a.TMP and drops b.tmp as well as c.LOG.
    for (const char* name : {"a.TMP", "b.tmp", "c.LOG"})
        Sandbox::writeFile(c / "Temp" / name, "x");
    setLocations({{"C:\\Temp", "*.*"}});
    windows->junk->Skaner_smieci();
    ASSERT_EQ(windows->junk->junkList().size(), 3u);

    control<QLineEdit>(form, "edit_filtr")->setText("TMP");
    control<QPushButton>(form, "zastosuj_filtr")->click();

    ASSERT_EQ(windows->junk->junkList().size(), 1u);
    EXPECT_EQ(windows->junk->junkList().row(0).name, "a.TMP");
    // Filtering trims the search's path list as well as the visible rows, and the removal call
    // below must then leave b.tmp and c.LOG on disk.
    EXPECT_EQ(windows->junk->search().paths().totalSize(), 1u);
    EXPECT_EQ(form->statusPanel(1), "Znaleziono śmieci: 1");
    // After a filter the size panel shows no figure instead of a recomputed size.
    EXPECT_EQ(form->statusPanel(2), "Rozmiar: Brak danych");
    EXPECT_TRUE(control<QAction>(form, "Usun1")->isEnabled());

    windows->junk->Usun_smietnik();
    EXPECT_FALSE(fs::exists(c / "Temp/a.TMP"));
    EXPECT_TRUE(fs::exists(c / "Temp/b.tmp"));
    EXPECT_TRUE(fs::exists(c / "Temp/c.LOG"));
}

TEST_F(ExtensionFilterTest, AMaskOfAnotherLengthEmptiesTheListAndEnterAppliesIt) {
    Sandbox::writeFile(c / "Temp/a.TMP", "x");
    setLocations({{"C:\\Temp", "*.*"}});
    windows->junk->Skaner_smieci();

    // "*.TMP" is five characters against three-letter extensions, so no row matches, both lists
    // end up empty and the delete action turns off.
    control<QLineEdit>(form, "edit_filtr")->setText("*.TMP");
    // Emitting returnPressed applies the filter just as the button does.
    emit control<QLineEdit>(form, "edit_filtr")->returnPressed();

    EXPECT_EQ(windows->junk->junkList().size(), 0u);
    EXPECT_EQ(windows->junk->search().paths().totalSize(), 0u);
    EXPECT_FALSE(control<QAction>(form, "Usun1")->isEnabled());
}

TEST_F(ExtensionFilterTest, AnEmptyFilterIsRefused) {
    Sandbox::writeFile(c / "Temp/a.TMP", "x");
    setLocations({{"C:\\Temp", "*.*"}});
    windows->junk->Skaner_smieci();
    control<QLineEdit>(form, "edit_filtr")->clear();
    // Called directly rather than through the button; an empty field only brings up the prompt and
    // keeps the one scanned row.
    windows->junk->zastosuj_filtrClick();
    EXPECT_EQ(dialogs.shown,
              QStringList{"Wpisz rozszerzenie pliku (trzy litwerową maskę) aby przefiltrować..."});
    EXPECT_EQ(windows->junk->junkList().size(), 1u);
}

class DirectoryFilterTest : public JunkWindowTest {
protected:
    // Each of six locations, loc1 to loc6, holds exactly one file named after it, so a scan's
    // result shows which rows were walked. The dialog is shown at the end, so every test starts
    // with it open.
    void SetUp() override {
        JunkWindowTest::SetUp();
        std::vector<cleaner::Location> locations;
        for (int i = 1; i <= 6; ++i) {
            const std::string name = "loc" + std::to_string(i);
            Sandbox::writeFile(c / name / (name + ".tmp"), "x");
            locations.push_back({"C:\\" + name, "*.tmp"});
        }
        setLocations(locations);
        filter().show();
    }
    zelvik::TForm2& filter() { return *windows->Form2; }
    // Toggles the row and then emits itemClicked itself, because setSelected alone does not emit
    // that signal and the dialog reacts to the click.
    void click(QListWidget* list, int row) {
        QListWidgetItem* item = list->item(row);
        item->setSelected(!item->isSelected());
        emit list->itemClicked(item);
    }
};

TEST_F(DirectoryFilterTest, WalksOnlyThePickedLocations) {
    ASSERT_EQ(control<QListWidget>(&filter(), "lista1")->count(), 6);
    EXPECT_EQ(control<QListWidget>(&filter(), "lista2")->item(3)->text(), "*.tmp");
    // A stale entry in the failure list; applying the filter must clear it.
    new QTreeWidgetItem(failureList(form), QStringList{"C:\\old", "uwaga"});
    click(control<QListWidget>(&filter(), "lista1"), 1);
    click(control<QListWidget>(&filter(), "lista2"), 4); // either list picks the row in both
    EXPECT_TRUE(control<QListWidget>(&filter(), "lista1")->item(4)->isSelected());
    EXPECT_TRUE(control<QListWidget>(&filter(), "lista2")->item(1)->isSelected());

    control<QPushButton>(&filter(), "Zastosuj")->click();

    // Zero-based rows 1 and 4 are loc2 and loc5, so only those two files turn up, in row order.
    ASSERT_EQ(windows->junk->junkList().size(), 2u);
    EXPECT_EQ(windows->junk->junkList().row(0).name, "loc2.tmp");
    EXPECT_EQ(windows->junk->junkList().row(1).name, "loc5.tmp");
    EXPECT_EQ(failureList(form)->topLevelItemCount(), 0);
    EXPECT_FALSE(filter().isVisible());
    EXPECT_EQ(pageControl<QLabel>(form, "czysc", "Label1")->text(),
              "Skanowanie katalogów zakończone!");
    EXPECT_EQ(control<QTabWidget>(form, "pages")->currentIndex(), int(zelvik::Page::podglad2));
    EXPECT_EQ(form->statusPanel(1), "Znaleziono śmieci: 2");
    // Two one-byte files round down to 0 KB and 0 MB.
    EXPECT_EQ(form->statusPanel(2), "Rozmiar: 0 KB/0 MB");
    EXPECT_EQ(pageControl<QLabel>(form, "czysc", "Panel3")->text(), "Skanowanie zakończone");
    EXPECT_TRUE(control<QAction>(form, "Usun1")->isEnabled());
    EXPECT_EQ(pane(0, 0), "Szukaj śmieci");
    EXPECT_EQ(pane(1, 0), "");
    EXPECT_EQ(pane(3, 0), "ZAMKNIJ");

    // The next opening starts with nothing picked.
    filter().show();
    EXPECT_TRUE(control<QListWidget>(&filter(), "lista1")->selectedItems().isEmpty());
}

TEST_F(DirectoryFilterTest, NothingPickedIsRefused) {
    filter().ZastosujClick();
    EXPECT_EQ(dialogs.shown, QStringList{"Nie wybrano żadnego katalogu na liście."});
    // A refused apply leaves the dialog open and the main window's label still waiting.
    EXPECT_TRUE(filter().isVisible());
    EXPECT_EQ(pageControl<QLabel>(form, "czysc", "Label1")->text(), "Oczekiwanie...");
}

TEST_F(DirectoryFilterTest, AScanThatFindsNothingSaysSo) {
    // Row 2 is loc3, emptied here, so the scan walks one location and finds nothing.
    fs::remove(c / "loc3/loc3.tmp");
    click(control<QListWidget>(&filter(), "lista1"), 2);
    // A double-click applies the selection the way the Zastosuj button does.
    filter().lista1DblClick();
    EXPECT_EQ(pageControl<QLabel>(form, "czysc", "Label1")->text(),
              "Skanowanie katalogów zakończone! BRAK ŚMIECI");
    EXPECT_FALSE(control<QAction>(form, "Usun1")->isEnabled());
    EXPECT_EQ(pane(0, 1), "Oczyść śmietnik");
    EXPECT_FALSE(filter().isVisible());
}
