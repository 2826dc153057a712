/*
 * Exercises the window that walks a folder for files matching a mask, lists them with a count and
 * size line, and deletes them all at once or one by one. The fixture builds a sandboxed home. Its
 * desktop, named through user-dirs.dirs, holds 300 KB shortcuts (one hidden, one with an
 * upper-case extension, one read-only, two in subfolders), two decoys, and a link to a folder
 * outside the desktop. Messages go to scripted dialogs instead of the screen, and a pump hook lets
 * a test press controls while a search is still walking. Controls are found by object name, so a
 * renamed control fails the test with that name.
 */
#include "cleaner/tools/dynamic_window.h"

#include "cleaner/locations/folder_chooser.h"
#include "support/controls.h"
#include "support/held_open.h"
#include "support/sandbox.h"
#include "ui/dialogs.h"
#include "ui/message_pump.h"

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include <algorithm>

namespace fs = std::filesystem;
using cleaner::SystemFamily;

namespace {

class DynamikTest : public testing::Test {
protected:
    void SetUp() override {
        // Routes message boxes into dialogs.shown; TearDown clears this again, so nothing keeps a
        // pointer to the member once the fixture is destroyed.
        ui::setDialogs(&dialogs);
        // The Desktop as the desktop's user-dirs name it, and another folder beside it.
        Sandbox::writeFile(sandbox.configHome() / "user-dirs.dirs",
                           "XDG_DESKTOP_DIR=\"$HOME/Pulpit\"\n");
        desktop = sandbox.home() / "Pulpit";
        // Each shortcut is 300 KB, so the four expected finds total 1200 KB, which the status line
        // shows as 1 MB.
        Sandbox::writeFile(desktop / "Poczta.lnk", std::string(300 * 1024, 'x'));
        Sandbox::writeFile(desktop / ".ukryty.lnk", std::string(300 * 1024, 'x'));
        // The upper-case extension must still match the lower-case mask *.lnk.
        Sandbox::writeFile(desktop / "Gry/Szachy.LNK", std::string(300 * 1024, 'x'));
        Sandbox::writeFile(desktop / "Gry/Stare/Warcaby.lnk", std::string(300 * 1024, 'x'));
        // Neither decoy matches *.lnk; skrot.lnk.txt checks that the mask is matched against the
        // end of the name, not just anywhere in it.
        Sandbox::writeFile(desktop / "notatka.txt", "x");
        Sandbox::writeFile(desktop / "skrot.lnk.txt", "x");
        // Made read-only; the search is expected to give write permission back before any deletion
        // is chosen.
        fs::permissions(desktop / "Gry/Szachy.LNK", fs::perms::owner_write,
                        fs::perm_options::remove);
        // A link to a folder elsewhere is not descended.
        Sandbox::writeFile(sandbox.root() / "obcy/Cudzy.lnk", "x");
        // Obcy leads outside the desktop; its Cudzy.lnk must be neither listed nor deleted.
        fs::create_directory_symlink(sandbox.root() / "obcy", desktop / "Obcy");
        window.show();
    }
    void TearDown() override {
        ui::setPumpHook({});
        ui::setDialogs(nullptr);
    }

    // Throws rather than returning null, so a missing control ends the test with its name instead
    // of a crash.
    template <typename Widget> Widget* child(const char* name) {
        auto* widget = window.findChild<Widget*>(QString::fromUtf8(name));
        if (!widget)
            throw std::runtime_error(std::string("no control ") + name);
        return widget;
    }
    QString status() { return child<QLabel>("Label1")->text(); }
    QLineEdit* folder() { return child<QLineEdit>("wybrany"); }
    QLineEdit* mask() { return child<QLineEdit>("Edit2"); }
    QPushButton* usun() { return child<QPushButton>("Usun"); }
    QAbstractItemModel* list() { return child<QListView>("ListBox1")->model(); }
    // Reads column 0 of every row in display order; the entries are paths in Windows form, as seen
    // through drive C.
    std::vector<std::string> listed() {
        std::vector<std::string> paths;
        for (int row = 0; row < list()->rowCount(); ++row)
            paths.push_back(list()->index(row, 0).data().toString().toStdString());
        return paths;
    }
    // Walk order is not fixed, so whole lists are compared after sorting.
    std::vector<std::string> sorted(std::vector<std::string> paths) {
        std::sort(paths.begin(), paths.end());
        return paths;
    }
    void select(int row) { child<QListView>("ListBox1")->setCurrentIndex(list()->index(row, 0)); }
    // Presses a control from inside the walk, after the given number of pumps.
    void pressDuringSearch(int afterPumps, std::function<void()> press) {
        // The counter lives in a shared_ptr because the hook stores a copy of the lambda. It
        // counts every pump, and press runs exactly once, on pump number afterPumps.
        auto pumps = std::make_shared<int>(0);
        ui::setPumpHook([pumps, afterPumps, press] {
            if (++*pumps == afterPumps)
                press();
        });
    }

    Sandbox sandbox;
    fs::path desktop;
    ui::ScriptedDialogs dialogs;
    cleaner::UserFacts facts{SystemFamily::WinXP, "Jan", "C:\\tmp\\"};
    // Drive C maps onto the sandbox root, so the desktop appears as C:\home\Pulpit. The lambda
    // returns the member's current facts whenever the window calls it.
    TDynamik window{platform::DriveTable{{{'c', sandbox.root()}}}, [this] { return facts; }};
    const std::string shown = "C:\\home\\Pulpit";
};

} // namespace

TEST_F(DynamikTest, TheDesktopPresetListsEveryShortcutHiddenOnesTooAndDeletesThem) {
    child<QRadioButton>("r_pulpit")->click();
    EXPECT_EQ(folder()->text().toStdString(), shown);
    // The field gets the lower-case mask, while the mask list shows its upper-case entry.
    EXPECT_EQ(mask()->text(), "*.lnk");
    EXPECT_EQ(child<QComboBox>("maska")->currentText(), "*.LNK");

    child<QPushButton>("Szukaj")->click();

    // Hidden, read-only and nested shortcuts are all found; Obcy's shortcut and both decoys are
    // not.
    EXPECT_EQ(sorted(listed()), (std::vector<std::string>{
                                    shown + "\\.ukryty.lnk", shown + "\\Gry\\Stare\\Warcaby.lnk",
                                    shown + "\\Gry\\Szachy.LNK", shown + "\\Poczta.lnk"}));
    // Files of a folder come before its subfolders.
    EXPECT_EQ(listed().back(), shown + "\\Gry\\Stare\\Warcaby.lnk");
    // 4 files × 300 KB = 1200 KB, and 1200 / 1024 is shown as 1 MB.
    EXPECT_EQ(status(), "Plików: 4  [Rozmiar: 1200 KB / 1 MB]");
    EXPECT_TRUE(usun()->isEnabled());
    // Read-only is cleared during the search, before anyone decides anything.
    EXPECT_NE(fs::status(desktop / "Gry/Szachy.LNK").permissions() & fs::perms::owner_write,
              fs::perms::none);

    usun()->click();

    // Deleting everything closes the window without any message.
    EXPECT_FALSE(window.isVisible());
    EXPECT_TRUE(dialogs.shown.isEmpty());
    for (const char* gone :
         {"Poczta.lnk", ".ukryty.lnk", "Gry/Szachy.LNK", "Gry/Stare/Warcaby.lnk"})
        EXPECT_FALSE(fs::exists(desktop / gone)) << gone;
    // Only files are removed; the emptied Gry/Stare folder stays.
    for (const char* kept : {"notatka.txt", "skrot.lnk.txt", "Gry/Stare"})
        EXPECT_TRUE(fs::exists(desktop / kept)) << kept;
    EXPECT_TRUE(fs::exists(sandbox.root() / "obcy/Cudzy.lnk"));
    // After deleting, the list is emptied and Usun is disabled.
    EXPECT_EQ(list()->rowCount(), 0);
    EXPECT_FALSE(usun()->isEnabled());
}

TEST_F(DynamikTest, AFolderSwappedForALinkAfterTheSearchCannotRedirectTheDeletion) {
    child<QRadioButton>("r_pulpit")->click();
    child<QPushButton>("Szukaj")->click();
    ASSERT_EQ(list()->rowCount(), 4);
    // Gry now leads elsewhere, where files of the same names wait.
    fs::rename(desktop / "Gry", sandbox.root() / "Gry-stare");
    Sandbox::writeFile(sandbox.root() / "inne/Szachy.LNK", "x");
    Sandbox::writeFile(sandbox.root() / "inne/Stare/Warcaby.lnk", "x");
    fs::create_directory_symlink(sandbox.root() / "inne", desktop / "Gry");

    usun()->click();

    // Deletion must not reach through the new link, so the look-alikes survive, while Poczta.lnk,
    // which lies outside Gry, is deleted.
    EXPECT_TRUE(fs::exists(sandbox.root() / "inne/Szachy.LNK"));
    EXPECT_TRUE(fs::exists(sandbox.root() / "inne/Stare/Warcaby.lnk"));
    EXPECT_FALSE(fs::exists(desktop / "Poczta.lnk"));
    // The window closes as it always did, but says that files stayed.
    EXPECT_FALSE(window.isVisible());
    // The two listed files under Gry could not be removed, which the message counts as 2 of 4.
    EXPECT_EQ(dialogs.shown,
              QStringList{"Nie udało się usunąć plików: 2 z 4. Mogą być używane przez system, "
                          "program lub innego użytkownika albo tylko do odczytu."});
}

TEST_F(DynamikTest, StopEndsTheSearchAtOnceAndSearchingAgainRunsInFull) {
    folder()->setText(QString::fromStdString(shown));
    mask()->setText("*.lnk");
    // On the fifth pump the search is under way: Zamknij reads Zatrzymaj and Szukaj is disabled.
    // Pressing it must restore both at once, still inside the walk.
    pressDuringSearch(5, [this] {
        EXPECT_EQ(child<QPushButton>("Zamknij")->text(), "Zatrzymaj");
        EXPECT_EQ(status(), "Skanowanie. Proszę czekać...");
        EXPECT_FALSE(child<QPushButton>("Szukaj")->isEnabled());
        child<QPushButton>("Zamknij")->click();
        EXPECT_EQ(child<QPushButton>("Zamknij")->text(), "Zamknij");
        EXPECT_TRUE(child<QPushButton>("Szukaj")->isEnabled());
    });

    window.SzukajClick();

    // The stop leaves a partial list: at least one of the four shortcuts, but not all of them.
    EXPECT_GE(list()->rowCount(), 1);
    EXPECT_LT(list()->rowCount(), 4);
    EXPECT_TRUE(window.isVisible());
    // The status counts only what was found. For example, 2 files give 600 KB and 0 MB; no partial
    // list reaches 1024 KB.
    EXPECT_EQ(status().toStdString(),
              "Plików: " + std::to_string(list()->rowCount()) +
                  "  [Rozmiar: " + std::to_string(list()->rowCount() * 300) + " KB / 0 MB]");

    // Stop and "Szukaj..." pressed at once, before the stopped walk has unwound.
    pressDuringSearch(5, [this] {
        child<QPushButton>("Zamknij")->click();
        child<QPushButton>("Szukaj")->click();
    });
    // The hook stops the first walk and starts a second one from inside it. When this call
    // returns, the second search must have run to its end.
    window.SzukajClick();
    // The hook has already fired once; removing it stops later pumps from being counted.
    ui::setPumpHook({});
    // The full result shows the restarted search was not cut short by the earlier stop.
    EXPECT_EQ(list()->rowCount(), 4);
    EXPECT_EQ(status(), "Plików: 4  [Rozmiar: 1200 KB / 1 MB]");
}

TEST_F(DynamikTest, ASecondSearchShowsOnlyItsOwnSize) {
    mask()->setText("*.lnk");
    folder()->setText(QString::fromStdString(shown));
    child<QPushButton>("Szukaj")->click();
    // A trailing backslash still names Gry.
    folder()->setText(QString::fromStdString(shown + "\\Gry\\"));
    child<QPushButton>("Szukaj")->click();

    EXPECT_EQ(sorted(listed()), (std::vector<std::string>{shown + "\\Gry\\Stare\\Warcaby.lnk",
                                                          shown + "\\Gry\\Szachy.LNK"}));
    // 600 KB for the two Gry shortcuts, not 1800 KB added onto the first search's total.
    EXPECT_EQ(status(), "Plików: 2  [Rozmiar: 600 KB / 0 MB]");
}

TEST_F(DynamikTest, MissingFolderOrMaskIsToldAndNothingIsSearched) {
    struct Case {
        const char* name;
        std::string folder;
        QString mask;
        QStringList messages;
    };
    const Case cases[] = {
        {"no folder", "", "*.lnk", {"Nie wybrano żadnego katalogu"}},
        {"no mask", shown, "", {"Wybierz rozszerzenie (maskę) przeszukiwania plików"}},
        {"folder that does not exist", "C:\\nie ma", "*.*", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dialogs.shown.clear();
        // Usun starts disabled, so the check below shows that none of the cases enables it.
        usun()->setEnabled(false);
        folder()->setText(QString::fromStdString(c.folder));
        mask()->setText(c.mask);
        child<QPushButton>("Szukaj")->click();
        // A missing folder or mask gives its own message; a folder that does not exist gives none,
        // yet still lists nothing.
        EXPECT_EQ(dialogs.shown, c.messages);
        EXPECT_EQ(list()->rowCount(), 0);
        // Every case leaves the counters at zero.
        EXPECT_EQ(status(), "Plików: 0  [Rozmiar: 0 KB / 0 MB]");
        EXPECT_FALSE(usun()->isEnabled());
    }
}

TEST_F(DynamikTest, SingleEntriesAreDeletedOrDroppedOnlyWhenSelected) {
    folder()->setText(QString::fromStdString(shown + "\\Gry"));
    mask()->setText("*.lnk");
    child<QPushButton>("Szukaj")->click();
    ASSERT_EQ(list()->rowCount(), 2);
    QAction* deleteOne = child<QAction>("usun_pl");
    QAction* dropOne = child<QAction>("nie_usun");
    // The single-entry actions stay disabled until the list is clicked.
    EXPECT_FALSE(deleteOne->isEnabled());
    window.ListBox1Click();
    EXPECT_TRUE(deleteOne->isEnabled());
    EXPECT_TRUE(dropOne->isEnabled());

    // Nothing selected: nothing happens.
    deleteOne->trigger();
    dropOne->trigger();
    EXPECT_EQ(list()->rowCount(), 2);

    // Walk order decides which file comes first, so the two names are checked only as a set below.
    const std::string first = listed()[0];
    const std::string second = listed()[1];
    select(0);
    // Dropping removes the entry but keeps the file; the size is then unknown and shown as Brak
    // danych.
    dropOne->trigger();
    EXPECT_EQ(listed(), std::vector<std::string>{second});
    EXPECT_EQ(status(), "Plików: 1  [Rozmiar: Brak danych]");
    EXPECT_EQ(sorted({first, second}),
              sorted({shown + "\\Gry\\Szachy.LNK", shown + "\\Gry\\Stare\\Warcaby.lnk"}));

    // A file another program holds open is not deleted: the message, and the entry stays.
    const fs::path host =
        sandbox.root() / "home/Pulpit" /
        (second.find("Szachy") != std::string::npos ? "Gry/Szachy.LNK" : "Gry/Stare/Warcaby.lnk");
    {
        // While the file is held open, deletion fails: the message appears and the entry remains.
        // Leaving the block releases the file.
        const HeldOpenFile inUse(host);
        select(0);
        deleteOne->trigger();
    }
    EXPECT_EQ(dialogs.shown, QStringList{"Nie można usunąć pliku. Używany przez System, program "
                                         "lub innego użytkownika..."});
    EXPECT_EQ(list()->rowCount(), 1);
    EXPECT_TRUE(fs::exists(host));

    // Once released, the same entry is deleted from both the disk and the list.
    select(0);
    deleteOne->trigger();
    EXPECT_EQ(list()->rowCount(), 0);
    EXPECT_FALSE(fs::exists(host));
    EXPECT_EQ(status(), "Plików: 0  [Rozmiar: Brak danych]");
    // With the list empty, a click disables the actions again.
    window.ListBox1Click();
    EXPECT_FALSE(deleteOne->isEnabled());
}

TEST_F(DynamikTest, PresetsFillFolderAndMaskAndAPickedMaskGoesToTheField) {
    // Enabled first, to show that choosing a preset disables it.
    usun()->setEnabled(true);
    child<QRadioButton>("r_ulubione")->click();
    // The favourites folder is built from the facts: an XP user named Jan.
    EXPECT_EQ(folder()->text(), "C:\\Documents and Settings\\Jan\\Ulubione");
    EXPECT_EQ(mask()->text(), "*.url");
    EXPECT_EQ(child<QComboBox>("maska")->currentText(), "*.URL");
    EXPECT_FALSE(usun()->isEnabled());

    auto* masks = child<QComboBox>("maska");
    // setCurrentIndex changes only the combo. Only the activated signal, as a user's pick sends
    // it, copies the entry into the mask field.
    ASSERT_EQ(masks->count(), 47);
    masks->setCurrentIndex(2);
    EXPECT_EQ(mask()->text(), "*.url"); // a selection from code is not a pick
    emit masks->activated(2);
    EXPECT_EQ(mask()->text(), "*.DAT");

    // r_dynamik clears the folder, the mask and the combo selection for a free search.
    child<QRadioButton>("r_dynamik")->click();
    EXPECT_EQ(folder()->text(), "");
    EXPECT_EQ(mask()->text(), "");
    EXPECT_EQ(masks->currentIndex(), -1);
}

TEST_F(DynamikTest, TheFolderButtonOpensTheChooserInModeThree) {
    QString mode;
    // The zero timer fires once the chooser's modal loop runs. It reads the mode from the
    // chooser's Edit1, fills in the chooser's folder and confirms.
    QTimer::singleShot(0, [&] {
        if (auto* chooser = qobject_cast<zelvik::TFormy*>(QApplication::activeModalWidget())) {
            mode = control<QLineEdit>(chooser, "Edit1")->text();
            control<QLineEdit>(chooser, "wybrany")->setText(QString::fromStdString(shown));
            chooser->OKClick();
        }
    });

    child<QPushButton>("katalog")->click();

    // The chooser was opened in mode 3, and its folder came back into the window's field.
    EXPECT_EQ(mode, "3");
    EXPECT_EQ(folder()->text().toStdString(), shown);
}
