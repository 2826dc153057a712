// The main window's task pane, main menu, tray icon and the commands they dispatch.
#include "cleaner/shell/main_window.h"
#include "cleaner/shell/titles.h"
#include "common/install_dir.h"
#include "platform/shell.h"
#include "ui/application.h"
#include "ui/dialogs.h"
#include "ui/flat_menu.h"
#include "ui/icons.h"
#include "ui/message_pump.h"
#include "ui/task_pane.h"
#include "ui/tray.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTabWidget>

namespace zelvik {

// Puts the task pane first in the central widget's layout. The static_cast assumes that layout is
// a QBoxLayout. commands_ must already be set. The progress item's maximum is the location count,
// or 0 when no counter was given. "Usun1" starts with an empty caption.
void TForm1::Styl_XP() {
    taskPane = new ui::TaskPane(centralWidget());
    taskPane->setObjectName(QStringLiteral("taskPane"));
    taskPane->setIcons(&ui::icons16(), &ui::icons32());
    taskPane->setFixedWidth(170);
    static_cast<QBoxLayout*>(centralWidget()->layout())->insertWidget(0, taskPane);
    progressMaximum_ = locationCount_ ? locationCount_() : 0;
    commands_->buildPane(*taskPane, progressMaximum_);
    taskPane->show();
    commands_->setPaneCaption(QStringLiteral("Usun1"), QString());
}

void TForm1::setPaneCaption(const char* command, const QString& caption) {
    commands_->setPaneCaption(QString::fromLatin1(command), caption);
}

void TForm1::setPaneProgress(int position) {
    commands_->setPaneProgress(position);
}

void TForm1::ItemClick(int tag) {
    commands_->runTag(tag);
}

// Binds five command names to window methods. The command table then runs them by name from the
// menus, the task pane and the tray menu. buildMenu calls this before buildMenus.
void TForm1::bindCommands() {
    auto bind = [this](const char* name, std::function<void()> run) {
        commands_->bind(QString::fromLatin1(name), std::move(run));
    };
    bind("SpeedButton1", [this] { SpeedButton1Click(); });
    bind("Ustawienia", [this] { showPage(Page::ustawienia2); });
    bind("Zamknij1", [this] { Zamknij1Click(); });
    bind("Pracujwtle1", [this] { workInBackground(); });
    bind("tray", [this] { trayClick(); });
}

// The tooltip uses Timer1 as the sign that a search is running. While the search clock ticks, the
// hint includes "[Skanowanie...]".
void TForm1::workInBackground() {
    backgroundFlag_ = true;
    Ikona1->setVisible(true);
    Ikona1->setToolTip(Timer1->isActive() ? QStringLiteral("[Zelvik] BRUDEX [Skanowanie...]")
                                          : QStringLiteral("[Zelvik] BRUDEX"));
    // Without a tray a hidden window could never be shown again: it waits in the task bar.
    if (ui::systemTrayAvailable())
        hide();
    else
        showMinimized();
}

// This is the busy look. The search, clean and close items lose their captions, and the stop item
// reads "ZATRZYMAJ". The message pump in between lets the pane repaint partway through.
void TForm1::Ukryj_XP() {
    setPaneCaption("Wyszukaj1", QString());
    setPaneCaption("Usun1", QString());
    ui::pumpMessages();
    setPaneCaption("Zamknij1", QString());
    setPaneCaption("SpeedButton1", QStringLiteral("ZATRZYMAJ"));
}

void TForm1::showIdleTitles() {
    setWindowTitle(QString::fromUtf8(kWindowCaption));
    ui::setApplicationTitle(QString::fromUtf8(kApplicationTitle));
}

// requestStop sets the flag that stopFlag() reports. Any work still polling the guard then sees
// the request, and the bar returns to 0.
void TForm1::showIdleWindow() {
    show();
    Ikona1->hide();
    setTrayPicture("Cloud.ico");
    showIdleTitles();
    guard_.requestStop();
    pasek->setValue(0);
    ui::pumpMessages();
}

// This is the idle look after a run. It stops the clock, restores the search, clean and close
// captions, re-enables closing from both the menu and the tray, and brings the window back. Then
// it shows the stop message on the activity line.
void TForm1::Pokaz_XP() {
    Timer1->stop();
    setPaneCaption("Wyszukaj1", QStringLiteral("Szukaj śmieci"));
    setPaneCaption("Usun1", QStringLiteral("Oczyść śmietnik"));
    ui::pumpMessages();
    setPaneCaption("SpeedButton1", QString());
    ui::pumpMessages();
    setPaneCaption("Zamknij1", QStringLiteral("ZAMKNIJ"));
    setPaneCaption("Usun1", QStringLiteral("Oczyść śmietnik"));
    ui::pumpMessages();
    Zamknij1->setEnabled(true);
    tray_zamknij->setEnabled(true);
    ui::pumpMessages();
    showIdleWindow();
    Wyszukaj1->setEnabled(true);
    activity_.show(QStringLiteral("Operacja zatrzymania..."));
}

// The stop command does what Pokaz_XP does and also resets the pane's progress item and the bar.
// It writes the stopped message to the status line and status panel 1. Finally it disables its own
// button, so another click does nothing until setStopEnabled(true).
void TForm1::SpeedButton1Click() {
    Timer1->stop();
    ui::pumpMessages();
    setPaneCaption("Wyszukaj1", QStringLiteral("Szukaj smieci"));
    setPaneProgress(0);
    pasek->setValue(0);
    ui::pumpMessages();
    setPaneCaption("SpeedButton1", QString());
    setPaneCaption("Zamknij1", QStringLiteral("ZAMKNIJ"));
    Zamknij1->setEnabled(true);
    tray_zamknij->setEnabled(true);
    ui::pumpMessages();
    showIdleWindow();
    setStatusLine(QStringLiteral("Skanowanie zatrzymane przez użytkownika!"));
    setStatusPanel(1, QStringLiteral("Skanowanie zatrzymane..."));
    Wyszukaj1->setEnabled(true);
    activity_.show(QStringLiteral("Operacja zatrzymania..."));
    setPaneCaption("Usun1", QStringLiteral("Oczyść śmietnik"));
    SpeedButton1->setEnabled(false);
}

// This ends the event loop with code 0 without setting programEnding_, so programEnding() stays
// false on this path.
void TForm1::trayClick() {
    // The launcher is the native program "Brudex" beside this one; "Brudex.exe" is its name in
    // the shell's "open".
    if (common::programFileExists("Brudex")) {
        platform::shellOpen(drives_, (common::installDir() / "Brudex.exe").string());
        QApplication::exit(0);
        return;
    }
    ui::dialogs().showMessage(
        QStringLiteral("Nie znaleziono programu Brudex w katalogu programu. Sprawdź zainstalowane "
                       "pliki lub zainstaluj program ponownie."));
}

// Entry pointers are looked up by command name once the table has built the menus. "tray" starts
// disabled.
void TForm1::buildMenu() {
    bindCommands();
    commands_->buildMenus(menuBar());
    auto entry = [this](const char* name) { return commands_->action(QString::fromLatin1(name)); };
    Wyszukaj1 = entry("Wyszukaj1");
    Usun1 = entry("Usun1");
    kosz = entry("kosz");
    Zamknij1 = entry("Zamknij1");
    tray = entry("tray");
    tray->setEnabled(false);
    Pracujwtle1 = entry("Pracujwtle1");
    // The program's hints are drawn on yellow.
    ui::setYellowHints();
}

void TForm1::buildTray() {
    Ikona1 = new QSystemTrayIcon(this);
    Ikona1->setIcon(ui::icons16().icon(27));
    Ikona1->setToolTip(QStringLiteral("[Zelvik] Brudex"));
    trayMenu = new QMenu(this);
    trayMenu->setObjectName(QStringLiteral("menu_tray"));
    const auto item = [this](const char* name, const char* caption) {
        QAction* action = trayMenu->addAction(QString::fromUtf8(caption));
        action->setObjectName(QString::fromLatin1(name));
        return action;
    };
    connect(item("tray_przywroc", "Pokaż główne okno"), &QAction::triggered, this, [this] {
        show();
        Ikona1->hide();
    });
    trayMenu->addSeparator();
    // The companion commands of the main menu, run by their names there.
    const struct {
        const char* name;
        const char* caption;
        const char* command;
        bool separatorBefore;
    } companions[] = {{"Tray_pomoc", "Pomoc", "Pomoc2", false},
                      {"VirusSKANER1", "Virus SKANER", "kiler", true},
                      {"n_wersja2", "Pobierz nową wersję...", "ftp", false}};
    std::vector<std::pair<QAction*, QString>> commandItems;
    // Each companion item runs its main-menu command by name. Its enabled state is checked every
    // time the menu opens, so a command bound later shows up as enabled.
    for (const auto& companion : companions) {
        if (companion.separatorBefore)
            trayMenu->addSeparator();
        QAction* action = item(companion.name, companion.caption);
        const QString command = QString::fromLatin1(companion.command);
        connect(action, &QAction::triggered, this, [this, command] { commands_->run(command); });
        commandItems.emplace_back(action, command);
    }
    connect(trayMenu, &QMenu::aboutToShow, this, [this, commandItems] {
        for (const auto& [action, command] : commandItems)
            action->setEnabled(commands_->isBound(command));
    });
    trayMenu->addSeparator();
    tray_zamknij = item("tray_zamknij", "Zamknij program");
    connect(tray_zamknij, &QAction::triggered, this, [this] { endProgram(); });
    Ikona1->setContextMenu(trayMenu);
    // Only Trigger, the plain left click, calls Ikona1Click. Other buttons are left to the context
    // menu set above.
    connect(Ikona1, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason why) {
                if (why == QSystemTrayIcon::Trigger)
                    Ikona1Click();
            });
}

void TForm1::Ikona1Click() {
    // The left button opens the menu at the bottom right of the screen, where a tray sits.
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    // With a 1920×1080 primary screen, the menu pops up at (1880, 1060).
    trayMenu->popup(QPoint(screen.width() - 40, screen.height() - 20));
}

// repaint paints the label immediately, so the text appears even while a long step keeps the event
// loop from running.
void TForm1::setStatusLine(const QString& text) {
    Label1->setText(text);
    Label1->repaint();
}

void TForm1::setProgress(int value) {
    pasek->setValue(value);
}

void TForm1::setProgressMaximum(int maximum) {
    pasek->setMaximum(maximum);
}

// The clock resets to zero and the label shows "00:00:00" right away. Without this, the first tick
// would start from the previous run's time.
void TForm1::startSearchClock() {
    clock_ = {};
    czas2->setText(QStringLiteral("00:00:00"));
    Timer1->start();
}

void TForm1::stopSearchClock() {
    Timer1->stop();
}

void TForm1::Timer1Timer() {
    clock_.tick();
    czas2->setText(QString::fromStdString(clock_.text()));
    czas2->repaint();
}

void TForm1::setStopEnabled(bool enabled) {
    SpeedButton1->setEnabled(enabled);
}

// The scanning suffix is appended to the current title. showIdleTitles later restores the plain
// caption.
void TForm1::showSearching() {
    Zamknij1->setEnabled(false);
    tray_zamknij->setEnabled(false);
    Ikona1->setToolTip(QStringLiteral("[Zelvik] BRUDEX [Skanowanie...]"));
    setTrayPicture("Cloud2.ico");
    ui::setApplicationTitle(QStringLiteral("Brudex: [Skanowanie]"));
    setWindowTitle(windowTitle() + QStringLiteral("  [Skanowanie...]"));
    ui::pumpMessages();
}

// Unlike Pokaz_XP, this neither brings the window back nor sets the stop flag. The tray hint comes
// from the caller.
void TForm1::showSearchEnded(const QString& trayHint) {
    Timer1->stop();
    Zamknij1->setEnabled(true);
    tray_zamknij->setEnabled(true);
    showIdleTitles();
    ui::pumpMessages();
    Ikona1->setToolTip(trayHint);
    setTrayPicture("Cloud.ico");
    setPaneCaption("Wyszukaj1", QStringLiteral("Szukaj śmieci"));
    ui::pumpMessages();
    setPaneCaption("Zamknij1", QStringLiteral("ZAMKNIJ"));
    ui::pumpMessages();
    setPaneCaption("SpeedButton1", QString());
}

CleaningOptions TForm1::options() const {
    // The box order, CheckBox1, ostatnie, indeks and raport2, gives the field order of
    // CleaningOptions.
    return {CheckBox1->isChecked(), ostatnie->isChecked(), indeks->isChecked(),
            raport2->isChecked()};
}

bool TForm1::searchClockRunning() const {
    return Timer1->isActive();
}

void TForm1::showTrayHint(const QString& hint) {
    Ikona1->setVisible(true);
    Ikona1->setToolTip(hint);
}

void TForm1::setTrayPicture(const char* iconFile) {
    // When the icon file is missing, the tray keeps its current picture.
    if (common::programFileExists(iconFile))
        Ikona1->setIcon(QIcon(QString::fromStdString(common::programFile(iconFile).string())));
}

void TForm1::endProgram() {
    // The flag is set before the event loop is told to exit, so programEnding() is already true
    // while shutdown runs.
    programEnding_ = true;
    QApplication::exit(0);
}

} // namespace zelvik
