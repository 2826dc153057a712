/*
 * Checks that the main window's menu bar and tray menu reach the about page's commands and pages.
 * menuEntry finds an action by its top-level menu caption and entry caption. With no tools or help
 * file installed, each triggered entry is expected to show its missing-file message, read from
 * dialogs.shown.
 */
#include "cleaner/shell/main_window.h"
#include "common/install_dir.h"
#include "main_window_controls.h"
#include "removal_fixture.h"
#include "ui/dialogs.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QSystemTrayIcon>
#include <QTabWidget>
#include <gtest/gtest.h>

// The commands of the about page and the file type reference, as the main window offers them.
class AboutWiringTest : public JunkWindowTest {
protected:
    QAction* menuEntry(const QString& menu, const QString& caption) const {
        for (QAction* top : form->menuBar()->actions()) {
            if (top->text() != menu || !top->menu())
                continue;
            for (QAction* entry : top->menu()->actions()) {
                if (entry->text() == caption)
                    return entry;
            }
        }
        // ADD_FAILURE lets the test go on; null is returned.
        ADD_FAILURE() << "no entry " << caption.toStdString();
        return nullptr;
    }

    ui::ScriptedDialogs dialogs;
};

TEST_F(AboutWiringTest, HelpAndToolEntriesWorkAndSayWhatIsMissing) {
    // The messages are checked in the order these entries are triggered.
    const std::pair<const char*, const char*> entries[] = {
        {"Narzędzia", "System Cleaner Windows"},
        {"Narzędzia", "Virus SKANER"},
        {"Pomoc", "Pobierz nową wersję..."},
        {"Pomoc", "Pomoc"},
    };
    for (const auto& [menu, caption] : entries) {
        QAction* entry = menuEntry(QString::fromUtf8(menu), QString::fromUtf8(caption));
        ASSERT_TRUE(entry);
        EXPECT_TRUE(entry->isEnabled()) << caption;
        entry->trigger();
    }
    // ASSERT stops the test here, so the indexing below stays within four messages.
    ASSERT_EQ(dialogs.shown.size(), 4);
    EXPECT_TRUE(dialogs.shown[0].startsWith("Brak na Twoim dysku programu systemowego: Cleanmgr"));
    EXPECT_TRUE(dialogs.shown[1].endsWith("Brak programu: Virkil.exe"));
    EXPECT_TRUE(dialogs.shown[2].endsWith("Brak programu: Updek.exe"));
    EXPECT_EQ(dialogs.shown[3], "BŁĄD: Nie mogę odszukać programu pomocy na Twoin dysku");
}

TEST_F(AboutWiringTest, PagesAreShownFromTheHelpMenu) {
    menuEntry("Pomoc", "Opis typów plików")->trigger();
    EXPECT_EQ(control<QTabWidget>(form, "pages")->currentIndex(), int(zelvik::Page::Opis));
    menuEntry("Pomoc", "O programie")->trigger();
    EXPECT_EQ(control<QTabWidget>(form, "pages")->currentIndex(), int(zelvik::Page::o_programie));
}

TEST_F(AboutWiringTest, TrayMenuOffersHelpVirusScannerAndUpdate) {
    QStringList captions;
    for (QAction* entry : control<QSystemTrayIcon>(form, "Ikona1")->contextMenu()->actions())
        captions << (entry->isSeparator() ? QStringLiteral("-") : entry->text());
    EXPECT_EQ(captions, (QStringList{"Pokaż główne okno", "-", "Pomoc", "-", "Virus SKANER",
                                     "Pobierz nową wersję...", "-", "Zamknij program"}));
    // Index 2 is the help entry, because separators count as actions.
    control<QSystemTrayIcon>(form, "Ikona1")->contextMenu()->actions()[2]->trigger();
    EXPECT_EQ(dialogs.shown, QStringList{"BŁĄD: Nie mogę odszukać programu pomocy na Twoin dysku"});
}
