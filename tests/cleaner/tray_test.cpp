/*
 * Tests the tray icon and its context menu: the order of the menu entries, where a left click
 * places the menu, and what sending the main window to the tray during a search does. The search
 * must still finish, the window and icon must swap visibility, and the tooltip must follow the
 * search. The last test checks that the close entry is disabled while a search runs. Searches are
 * started by calling the junk window's scan directly. The hook given to ui::setPumpHook runs while
 * the search is in progress, and the tests treat an active Timer1 as the sign that the search is
 * running.
 */
#include "main_window_controls.h"
#include "removal_fixture.h"
#include "ui/tray.h"

#include <QAction>
#include <QGuiApplication>
#include <QMenu>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTimer>

namespace {

// Flattens a menu into its entry texts, writing each separator as "-", so a whole layout compares
// in one expectation.
QStringList menuLayout(const QMenu& menu) {
    QStringList layout;
    for (const QAction* action : menu.actions())
        layout << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return layout;
}

} // namespace

using TrayTest = JunkWindowTest;

TEST_F(TrayTest, TheTrayMenuHoldsItsCommandsInOrder) {
    EXPECT_EQ(menuLayout(*control<QMenu>(form, "menu_tray")),
              (QStringList{"Pokaż główne okno", "-", "Pomoc", "-", "Virus SKANER",
                           "Pobierz nową wersję...", "-", "Zamknij program"}));
    // The icon starts hidden while the main window is the way in; the background test shows it
    // appearing once the window goes to the tray.
    EXPECT_FALSE(control<QSystemTrayIcon>(form, "Ikona1")->isVisible());
    EXPECT_EQ(control<QSystemTrayIcon>(form, "Ikona1")->toolTip(), "[Zelvik] Brudex");
}

TEST_F(TrayTest, ALeftClickOpensTheMenuAtTheBottomRightOfTheScreen) {
    form->Ikona1Click();
    ASSERT_TRUE(control<QMenu>(form, "menu_tray")->isVisible());
    // The target point is 40 pixels left of and 20 above the bottom-right corner of the primary
    // screen.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // Kept on the screen, the menu still covers the point it was opened at.
    EXPECT_TRUE(control<QMenu>(form, "menu_tray")
                    ->geometry()
                    .contains(QPoint(screen.width() - 40, screen.height() - 20)));
    // Hidden again so the open popup does not outlast the test.
    control<QMenu>(form, "menu_tray")->hide();
}

TEST_F(TrayTest, WorkInTheBackgroundDuringASearchLetsTheSearchFinish) {
    // Forces tray availability on so the background command can hide the window; std::nullopt at
    // the end removes the override.
    ui::setSystemTrayAvailable(true); // a desktop with a tray
    // Thirty matching files give a count to check in both the result list and the final tooltip.
    for (int i = 0; i < 30; ++i)
        Sandbox::writeFile(c / ("temp/f" + std::to_string(i) + ".tmp"), "x");
    setLocations({{"C:\\TEMP", "*.tmp"}});
    form->show();
    QString hintDuringSearch;
    bool sent = false;
    ui::setPumpHook([&] {
        // Acts only once, on the first pump that sees the search timer active. It sends the
        // background command by name and records the tooltip at that moment, while the search is
        // still running.
        if (sent || !control<QTimer>(form, "Timer1")->isActive())
            return;
        sent = true;
        form->commands().run(QStringLiteral("Pracujwtle1"));
        hintDuringSearch = control<QSystemTrayIcon>(form, "Ikona1")->toolTip();
    });
    windows->junk->Skaner_smieci();

    EXPECT_EQ(hintDuringSearch, "[Zelvik] BRUDEX [Skanowanie...]");
    // After the search the main window is still hidden and the icon is shown. The tooltip has
    // changed from the scanning text to the number of files found.
    EXPECT_FALSE(form->isVisible());
    EXPECT_TRUE(control<QSystemTrayIcon>(form, "Ikona1")->isVisible());
    EXPECT_EQ(windows->junk->junkList().rowCount(), 30);
    EXPECT_EQ(control<QSystemTrayIcon>(form, "Ikona1")->toolTip(),
              "[Zelvik] BRUDEX [Znaleziono: 30 śmieci]");

    // Back from the tray: the start-up steps do not run again (the list is not reloaded).
    setLocations({});
    form->findChild<QAction*>(QStringLiteral("tray_przywroc"))->trigger();
    EXPECT_TRUE(form->isVisible());
    EXPECT_FALSE(control<QSystemTrayIcon>(form, "Ikona1")->isVisible());
    EXPECT_EQ(locationColumn(form, "lista")->count(), 0);
    ui::setSystemTrayAvailable(std::nullopt);
}

TEST_F(TrayTest, ClosingTheProgramIsOfferedOnlyWhenNoSearchRuns) {
    Sandbox::writeFile(c / "temp/a.tmp", "x");
    setLocations({{"C:\\TEMP", "*.tmp"}});
    bool enabledDuringSearch = true;
    ui::setPumpHook([&] {
        // The flag starts true and is ANDed with the entry's state on each pump while Timer1 is
        // active. It therefore ends false once any sample saw the entry disabled. If no pump ever
        // saw an active timer, it stays true and the test fails.
        if (control<QTimer>(form, "Timer1")->isActive())
            enabledDuringSearch =
                enabledDuringSearch && control<QAction>(form, "tray_zamknij")->isEnabled();
    });
    windows->junk->Skaner_smieci();
    EXPECT_FALSE(enabledDuringSearch);
    // Once the search is over the entry is enabled again.
    EXPECT_TRUE(control<QAction>(form, "tray_zamknij")->isEnabled());
}
