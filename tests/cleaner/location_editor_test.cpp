/*
 * Drives the settings page's location editor through its controller and checks both list columns
 * and the saved list file after each action. Each test starts from a sandbox drive C: with Temp
 * and Cache folders, a prof.dat and a one-line lista_XP.dat, so the list always opens with the row
 * "C:\Windows\" / "*.LOG". Folder picks go through the modal chooser, which a zero-delay timer
 * answers once DodajClick has opened it. ZastosujClick adds the directory in "katalog" with the
 * mask in "wybrany_maska" and writes the list file at once. Messages land in the scripted dialogs,
 * so tests read what would have been shown.
 */
#include "cleaner/locations/folder_chooser.h"
#include "cleaner/locations/location_items.h"
#include "cleaner/locations/location_model.h"
#include "cleaner/locations/locations_controller.h"
#include "cleaner/program.h"
#include "cleaner/shell/main_window.h"
#include "common/install_dir.h"
#include "support/controls.h"
#include "support/sandbox.h"
#include "ui/dialogs.h"
#include "ui/shell_folder_tree.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

class LocationEditorTest : public testing::Test {
protected:
    void SetUp() override {
        c = sandbox.addDrive('c');
        fs::create_directories(c / "Temp");
        fs::create_directories(c / "Cache");
        // Both files exist before the program is built, so startup reads them instead of writing
        // the defaults.
        Sandbox::writeFile(common::dataFile("prof.dat"), "jan\r\n");
        Sandbox::writeFile(common::dataFile("lista_XP.dat"), "C:\\Windows\\^*.LOG\r\n");
        // The drive table is loaded after addDrive, so the sandbox drive C: is part of it.
        windows = std::make_unique<zelvik::Program>(platform::DriveTable::load());
        form = windows->Form1.get();
        // FormShow fills the columns; the control lookups below find the widgets the shown form
        // holds.
        form->FormShow();
        editor = windows->locations;
        const auto* settings = control<QWidget>(form, "ustawienia2");
        lista = control<QListWidget>(settings, "lista");
        lista2 = control<QListWidget>(settings, "lista2");
        katalog = control<QLineEdit>(settings, "katalog");
        wybrany_maska = control<QLineEdit>(settings, "wybrany_maska");
        maska = control<QComboBox>(settings, "maska");
        Zastosuj = control<QPushButton>(settings, "Zastosuj");
        usun_zaznaczony = control<QAction>(settings, "usun_zaznaczony");
    }

    // Picks the path in the folder chooser that DodajClick opens, then OK.
    void addThroughChooser(const QString& path) {
        // DodajClick blocks in the chooser's modal loop, so a zero-delay timer is the only way to
        // act inside it; an ASSERT failure here returns from the lambda only, and the chooser then
        // stays open.
        QTimer::singleShot(0, [path] {
            auto* chooser = qobject_cast<zelvik::TFormy*>(QApplication::activeModalWidget());
            ASSERT_TRUE(chooser);
            EXPECT_EQ(control<QLineEdit>(chooser, "Edit1")->text(), "1");
            EXPECT_EQ(control<ui::ShellFolderTree>(chooser, "katalogi")->root(),
                      ui::ShellFolderTree::Root::MyComputer);
            control<ui::ShellFolderTree>(chooser, "katalogi")->selectPath(path);
            chooser->katalogiClick();
            chooser->OKClick();
        });
        // Returns only after OKClick closes the chooser; the pick is then in "katalog".
        editor->DodajClick();
    }
    QStringList texts(const QListWidget* list) const {
        QStringList result;
        for (int i = 0; i < list->count(); ++i)
            result << list->item(i)->text();
        return result;
    }
    // Reads the bytes on disk, so tests see exactly what a restart would load.
    std::string listFile() const { return Sandbox::readFile(common::dataFile("lista_XP.dat")); }

    // Declared first, so it is destroyed last, after the program that uses its files.
    Sandbox sandbox;
    fs::path c;
    // Collects every message the program would show and answers questions with nextAnswer.
    ui::ScriptedDialogs dialogs;
    std::unique_ptr<zelvik::Program> windows;
    zelvik::TForm1* form = nullptr;
    zelvik::LocationsController* editor = nullptr;
    QListWidget* lista = nullptr;
    QListWidget* lista2 = nullptr;
    QLineEdit* katalog = nullptr;
    QLineEdit* wybrany_maska = nullptr;
    QComboBox* maska = nullptr;
    QPushButton* Zastosuj = nullptr;
    QAction* usun_zaznaczony = nullptr;
};

// Walks adding, re-adding and mask choosing; after each add the list file must already hold the
// new row without any other save step.
TEST_F(LocationEditorTest, AddsPickedDirectoriesWithTheirMasksAndSavesAtOnce) {
    EXPECT_FALSE(Zastosuj->isEnabled());
    EXPECT_EQ(maska->count(), 47);
    EXPECT_EQ(wybrany_maska->text(), "*.*");

    addThroughChooser("C:\\Temp");
    EXPECT_EQ(katalog->text(), "C:\\Temp");
    ASSERT_TRUE(Zastosuj->isEnabled());
    // The pick is added without its trailing backslash; the list gets "C:\Temp\".
    editor->ZastosujClick();
    EXPECT_FALSE(Zastosuj->isEnabled());
    EXPECT_EQ(maska->currentText(), "*.*"); // no mask chosen: the box shows "*.*"

    // The same pick again does not enable the button; a drive root is taken as it is.
    addThroughChooser("C:\\Temp");
    // "C:\Temp" is already in the list, so a second pick of it leaves the button off.
    EXPECT_FALSE(Zastosuj->isEnabled());
    addThroughChooser("C:\\");
    EXPECT_TRUE(Zastosuj->isEnabled());
    // setCurrentIndex does not emit activated, which Qt emits only for user choices, so the test
    // emits it to run the controller's handler.
    maska->setCurrentIndex(1);
    emit maska->activated(1); // the user chooses "*.TMP"
    EXPECT_EQ(wybrany_maska->text(), "*.TMP");
    editor->ZastosujClick();
    // The mask is taken as typed, even empty.
    katalog->setText("C:\\Cache");
    wybrany_maska->setText("");
    // Written as "C:\Cache\^" with nothing after the caret, since the mask is taken empty.
    editor->ZastosujClick();

    // Rows keep the order of adding, after the row loaded from the file.
    EXPECT_EQ(texts(lista), (QStringList{"C:\\Windows\\", "C:\\Temp\\", "C:\\", "C:\\Cache\\"}));
    EXPECT_EQ(texts(lista2), (QStringList{"*.LOG", "*.*", "*.TMP", ""}));
    EXPECT_EQ(listFile(),
              "C:\\Windows\\^*.LOG\r\nC:\\Temp\\^*.*\r\nC:\\^*.TMP\r\nC:\\Cache\\^\r\n");
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(LocationEditorTest, AddingWithoutAPickOnlyWarns) {
    // Enabled by hand with "katalog" still empty, to reach the controller's own check.
    Zastosuj->setEnabled(true);
    editor->ZastosujClick();
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(dialogs.shown[0].startsWith("Nie wybrano żadnego katalogu na dysku.\nWybierz"));
    EXPECT_TRUE(Zastosuj->isEnabled());
    // One row: only the row loaded in SetUp.
    EXPECT_EQ(lista->count(), 1);
}

// The file splits a line at its first caret, so a directory holding "^" would come back cut in
// two; it is refused with a message and the file keeps its one line.
TEST_F(LocationEditorTest, ADirectoryTheListFileCannotHoldIsNotAdded) {
    fs::create_directories(c / "A^B");
    addThroughChooser("C:\\A^B");
    editor->ZastosujClick();
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(dialogs.shown[0].startsWith("Nie można dodać katalogu: C:\\A^B\\"));
    EXPECT_EQ(lista->count(), 1);
    EXPECT_EQ(listFile(), "C:\\Windows\\^*.LOG\r\n");
}

// A folder whose name holds a line break (the folder chooser lists such names) would come back
// after a restart as two locations, the second one chosen by whoever named the folder.
TEST_F(LocationEditorTest, ADirectoryWithALineBreakIsNotAdded) {
    // The message shows the picked name with its line break as a visible sign (␊ for LF, ␍ for CR)
    // and the whole line it would have written, here with the default mask "*.*".
    const std::pair<const char*, const char*> cases[] = {
        {"C:\\evil\nC:\\Users", "Nie można dodać katalogu: C:\\evil␊C:\\Users\\^*.*\nNazwa zawiera "
                                "znak końca wiersza lub znak NUL"},
        {"C:\\cr\r", "Nie można dodać katalogu: C:\\cr␍\\^*.*\nNazwa zawiera znak końca"},
    };
    for (const auto& [picked, shown] : cases) {
        SCOPED_TRACE(picked);
        dialogs.shown.clear();
        katalog->setText(QString::fromUtf8(picked));
        // Confirms the line edit kept the line break, so the refusal comes from the controller and
        // not from the widget.
        ASSERT_EQ(katalog->text(), QString::fromUtf8(picked));
        editor->ZastosujClick();
        ASSERT_EQ(dialogs.shown.size(), 1);
        EXPECT_TRUE(dialogs.shown[0].startsWith(QString::fromUtf8(shown)))
            << dialogs.shown[0].toStdString();
        EXPECT_EQ(lista->count(), 1);
        // The file is untouched after every refused case.
        EXPECT_EQ(listFile(), "C:\\Windows\\^*.LOG\r\n");
    }
}

// The cancelled pick of C:\Temp must not replace the earlier "C:\Cache".
TEST_F(LocationEditorTest, CancellingTheChooserLeavesThePickAsItWas) {
    katalog->setText("C:\\Cache");
    QTimer::singleShot(0, [] {
        auto* chooser = qobject_cast<zelvik::TFormy*>(QApplication::activeModalWidget());
        ASSERT_TRUE(chooser);
        control<ui::ShellFolderTree>(chooser, "katalogi")->selectPath("C:\\Temp");
        chooser->katalogiClick();
        chooser->AnulujClick();
    });
    editor->DodajClick();
    EXPECT_EQ(katalog->text(), "C:\\Cache");
}

TEST_F(LocationEditorTest, BothListsSelectAndLoseTheSameRow) {
    katalog->setText("C:\\Cache");
    // After the add no row is current, so the remove action starts disabled.
    editor->ZastosujClick();
    EXPECT_FALSE(usun_zaznaczony->isEnabled());
    // Selecting in the mask column moves the directory column to the same row and enables removal.
    lista2->setCurrentRow(1);
    EXPECT_EQ(lista->currentRow(), 1);
    EXPECT_TRUE(usun_zaznaczony->isEnabled());
    lista->setCurrentRow(0);
    EXPECT_EQ(lista2->currentRow(), 0);

    // Removes row 0, the loaded "C:\Windows\" row, and saves the rest.
    editor->usun_zaznaczonyClick();
    EXPECT_EQ(texts(lista), (QStringList{"C:\\Cache\\"}));
    EXPECT_EQ(texts(lista2), (QStringList{"*.*"}));
    EXPECT_EQ(listFile(), "C:\\Cache\\^*.*\r\n");
    EXPECT_TRUE(usun_zaznaczony->isEnabled());

    // Nothing selected: only the unchanged list is saved.
    fs::remove(common::dataFile("lista_XP.dat"));
    editor->usun_zaznaczonyClick();
    EXPECT_EQ(lista->count(), 1);
    EXPECT_EQ(listFile(), "C:\\Cache\\^*.*\r\n");
}

TEST_F(LocationEditorTest, OpeningNeedsASelectedDirectory) {
    // Nothing is selected after SetUp, so only the message is shown.
    editor->pop_profilClick();
    EXPECT_EQ(dialogs.shown, (QStringList{"Nie zaznaczono żadnego katalogu do otwarcia"}));
}

TEST_F(LocationEditorTest, RemovingAllAsksFirst) {
    // "No" must leave both prof.dat and the list as they were.
    dialogs.nextAnswer = ui::Answer::No;
    editor->usun_wszystkieClick();
    EXPECT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(fs::exists(common::dataFile("prof.dat")));
    EXPECT_EQ(lista->count(), 1);
}

TEST_F(LocationEditorTest, RemovingAllForgetsTheProfilesAndEndsTheProgram) {
    dialogs.nextAnswer = ui::Answer::Yes;
    // The trigger runs inside exec, so the program's own quit ends exec with 0; the 5000 ms
    // fallback exits with 1 instead.
    QTimer::singleShot(0, form, [this] { control<QAction>(form, "usun_profile")->trigger(); });
    // A safety net: the test must not hang if the program does not end.
    QTimer::singleShot(5000, [] { QApplication::exit(1); });
    EXPECT_EQ(QApplication::exec(), 0);
    EXPECT_EQ(dialogs.shown,
              (QStringList{"UWAGA: Czy napewno chcesz usunąć wszystkie miejsca magazynowania "
                           "śmieci, włącznie z wszystkimi zapisanymi profilami?"}));
    EXPECT_FALSE(fs::exists(common::dataFile("prof.dat")));
    EXPECT_FALSE(fs::exists(common::dataFile("lista_XP.dat")));
    EXPECT_EQ(lista->count(), 0);
    EXPECT_EQ(lista2->count(), 0);

    // The next start begins again from the defaults.
    windows = std::make_unique<zelvik::Program>(platform::DriveTable::load());
    windows->Form1->FormShow();
    EXPECT_EQ(windows->locations->model().count(), 6);
}

// Whoever changes the location list (a reload, a profile, the editor), both columns show it row
// for row, and a location that cannot be searched is marked in both.
TEST_F(LocationEditorTest, BothColumnsFollowTheOneLocationList) {
    zelvik::LocationModel& model = editor->model();
    // The third field false makes "C:\B\" unusable; after removeAt(0) it is row 0 in both columns.
    model.reset({{"C:\\A\\", "*.tmp"}, {"C:\\B\\", "*.log", false}});
    model.append({{"C:\\C\\", "*.*"}});
    model.removeAt(0);
    model.append({{"C:\\D\\", ""}});

    EXPECT_EQ(texts(lista), (QStringList{"C:\\B\\", "C:\\C\\", "C:\\D\\"}));
    EXPECT_EQ(texts(lista2), (QStringList{"*.log", "*.*", ""}));
    for (const QListWidget* column : {lista, lista2}) {
        EXPECT_FALSE(cleaner::isUsableLocationItem(column->item(0)));
        // An unusable row carries a tooltip.
        EXPECT_FALSE(column->item(0)->toolTip().isEmpty());
        EXPECT_TRUE(cleaner::isUsableLocationItem(column->item(1)));
    }
    // What the other features read is the same list.
    EXPECT_EQ(windows->locations->locations().size(), 3u);
    EXPECT_FALSE(windows->locations->locations()[0].usable);
}
