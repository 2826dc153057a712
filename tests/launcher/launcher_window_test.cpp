#include "common/clock.h"
#include "common/install_dir.h"
#include "launcher/windows.h"
#include "launcher_fixture.h"
#include "platform/help.h"
#include "platform/shell.h"
#include "support/sandbox.h"
#include "ui/dialogs.h"
#include "ui/qt_printers.h"
#include "ui/single_instance.h"
#include "ui/tray.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QSystemTrayIcon>
#include <QTimer>
#include <QToolButton>
#include <gtest/gtest.h>

#include <memory>

namespace fs = std::filesystem;

namespace {

// These texts are compared exactly with what ScriptedDialogs records, letter for letter and with
// their "\r\n" line breaks.
const QString kMissingCleaner =
    QStringLiteral("BŁĄD: Nie mogę odszukać głównego programu: [Zelvik] BRUDEX\r\nZainstaluj "
                   "program ponownie lub spraawdź czy masz wszystkie pliki");
const QString kMissingHelp =
    QStringLiteral("BŁĄD: Nie mogę odszukać programu pomocy na Twoin dysku");
const QString kMissingScanner = QStringLiteral(
    "Brak na Twoim dysku programu wyszukiwania Wirusów.\r\nBrak programu: Virkil.exe");
const QString kDeclined =
    QStringLiteral("UWAGA: Zrezygnowano z oczyszczania dysków.\r\nOczyszczanie dysków będzie "
                   "ustawione na następny miesiąc!");

} // namespace

// The launcher's three windows over a sandbox installation holding stand-ins for the cleaner
// and the virus scanner, on a desktop with a tray unless a test says otherwise. Today is in
// September.
class LauncherTest : public testing::Test {
protected:
    // The hooks are set before start() builds any window. The clock is fixed at noon on 15
    // September 2026 through dayOf(9).
    void SetUp() override {
        ui::setDialogs(&dialogs);
        ui::setSystemTrayAvailable(true);
        common::setClock([] { return dayOf(9); });
        installFakeProgram(sandbox, "Zelvik");
        installFakeProgram(sandbox, "Virkil");
    }
    void TearDown() override {
        // The windows are destroyed first, while the hooks they were built with are still in
        // place.
        windows.reset();
        ui::setDialogs(nullptr);
        ui::setSystemTrayAvailable(std::nullopt);
        common::setClock({});
        platform::setOpenerProgram({});
        platform::setMimeQueryProgram({});
    }

    // The test calls FormCreate itself, so each test can prepare the autostart entry and mies.dat
    // before the mode is chosen.
    void start() {
        windows = std::make_unique<brudex::BrudexWindows>(platform::DriveTable::load());
        windows->Form1->FormCreate();
    }
    // The bytes are written as given, so tests choose line endings and content byte for byte.
    void writeMonth(const std::string& bytes) {
        Sandbox::writeFile(common::dataFile("mies.dat"), bytes);
    }
    std::string month() const { return Sandbox::readFile(common::dataFile("mies.dat")); }

    QSystemTrayIcon* tray() const {
        // All lookups go by object name. A renamed object makes findChild return null, and the
        // test fails on it.
        return windows->Form1->findChild<QSystemTrayIcon*>(QStringLiteral("TIcona"));
    }
    QMenu* menu() const { return windows->Form1->findChild<QMenu*>(QStringLiteral("PopupMenu1")); }
    void command(const char* name) const {
        menu()->findChild<QAction*>(QString::fromLatin1(name))->trigger();
    }
    template <typename T> T* control(QWidget* window, const char* name) const {
        T* found = window->findChild<T*>(QString::fromLatin1(name));
        // A missing control is reported with its name but still returned as null.
        EXPECT_TRUE(found) << name;
        return found;
    }
    QString label(QWidget* window, const char* name) const {
        return control<QLabel>(window, name)->text();
    }
    // Any visible top-level widget counts, an open menu included.
    bool anyWindowVisible() const {
        for (QWidget* widget : QApplication::topLevelWidgets())
            if (widget->isVisible())
                return true;
        return false;
    }
    // A stand-in program started late would show up here.
    void settle() const {
        waitUntil([] { return false; }, 300);
    }

    Sandbox sandbox;
    ui::ScriptedDialogs dialogs;
    std::unique_ptr<brudex::BrudexWindows> windows;
};

TEST_F(LauncherTest, ManualModeStartsTheCleanerAndEndsWithoutAWindow) {
    // mies.dat without the autostart entry is ignored.
    writeMonth("09\r\n");
    start();
    EXPECT_TRUE(windows->program.ended());
    EXPECT_TRUE(waitForStart(sandbox, "Zelvik"));
    EXPECT_FALSE(anyWindowVisible());
    EXPECT_FALSE(tray()->isVisible());
    EXPECT_TRUE(dialogs.shown.isEmpty());
    // Manual mode neither reads nor rewrites the month file.
    EXPECT_EQ(month(), "09\r\n");
}

TEST_F(LauncherTest, ManualModeWithoutTheCleanerStillEndsSilently) {
    fs::remove(sandbox.install() / "Zelvik");
    start();
    EXPECT_TRUE(windows->program.ended());
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(LauncherTest, StartWithTheSessionWaitsInTheTrayWithItsHint) {
    writeAutostartEntry(sandbox);
    start();
    EXPECT_FALSE(windows->program.ended());
    EXPECT_TRUE(tray()->isVisible());
    EXPECT_EQ(tray()->toolTip(), "[Zelvik] Brudex");
    EXPECT_FALSE(tray()->icon().isNull());
    // With no mies.dat, the launcher is not in monthly mode.
    EXPECT_FALSE(windows->Form1->tryb_miesieczny());
    EXPECT_FALSE(anyWindowVisible());
    settle();
    EXPECT_EQ(startedPrograms(sandbox), "");
}

TEST_F(LauncherTest, TheTrayMenuHasItsItemsInOrder) {
    writeAutostartEntry(sandbox);
    start();
    EXPECT_EQ(tray()->contextMenu(), menu());
    QStringList items;
    for (QAction* action : menu()->actions()) {
        // Each entry reads "objectName:text"; a separator appears by its name alone, N1 to N3.
        items << action->objectName() + (action->isSeparator() ? QString() : ":" + action->text());
        if (!action->isSeparator())
            EXPECT_FALSE(action->icon().isNull()) << action->text().toStdString();
    }
    EXPECT_EQ(items, QStringList({"otworz:Otwórz [Zelvik] BRUDEX", "N3", "o_mnie:O programie",
                                  "Pomoc1:Pomoc", "N1", "kiler:Virus SKANER", "N2",
                                  "zamknij:Zamknij program"}));
}

TEST_F(LauncherTest, ALeftClickOpensTheMenuAtTheBottomRightCornerAndARightClickLeavesItToTheTray) {
    writeAutostartEntry(sandbox);
    start();
    // Context is the right-click reason. The launcher does nothing with it and leaves the tray to
    // show its own context menu.
    windows->Form1->TIconaClick(QSystemTrayIcon::Context);
    EXPECT_FALSE(menu()->isVisible());

    windows->Form1->TIconaClick(QSystemTrayIcon::Trigger);
    ASSERT_TRUE(menu()->isVisible());
    // Opened at (width - 40, height - 20); the menu keeps itself on the screen from there.
    const QSize screen = QGuiApplication::primaryScreen()->geometry().size();
    // A point one pixel inside the corner must lie within the menu, whichever way the menu moved
    // to stay on screen. On a 1920x1080 screen that point is (1879, 1059).
    EXPECT_TRUE(menu()->geometry().contains(QPoint(screen.width() - 41, screen.height() - 21)))
        << menu()->geometry().x() << "," << menu()->geometry().y();
    menu()->hide();
}

// What "Otwórz" does in each mode, with and without the cleaner.
struct OpenCase {
    const char* name;
    // mies.dat holds a month other than today's, so the launcher is in monthly mode but shows no
    // reminder.
    bool monthly;
    bool cleanerPresent;
    bool cleanerStarted;
    bool confirmationShown;
    // The one message expected in the dialogs; empty means none.
    QString message;
    // Whether program.ended() reports the end after the command.
    bool ends;
};

class OpenCommand : public LauncherTest, public testing::WithParamInterface<OpenCase> {};

TEST_P(OpenCommand, StartsTheCleanerAsksForConfirmationOrSaysItIsMissing) {
    const OpenCase& c = GetParam();
    writeAutostartEntry(sandbox);
    // "03" is not September, the fixed today, so no reminder appears and the confirmation names
    // that month as MARZEC.
    if (c.monthly)
        writeMonth("03\r\n");
    if (!c.cleanerPresent)
        fs::remove(sandbox.install() / "Zelvik");
    start();
    ASSERT_FALSE(windows->program.ended());

    command("otworz");

    EXPECT_EQ(windows->program.ended(), c.ends);
    EXPECT_EQ(windows->Form2->isVisible(), c.confirmationShown);
    EXPECT_EQ(dialogs.shown, c.message.isEmpty() ? QStringList() : QStringList{c.message});
    if (c.cleanerStarted)
        EXPECT_TRUE(waitForStart(sandbox, "Zelvik"));
    settle();
    if (!c.cleanerStarted)
        EXPECT_EQ(startedPrograms(sandbox), "");
    if (c.confirmationShown)
        EXPECT_EQ(label(windows->Form2.get(), "lbl_miesiac"), "MARZEC");
    if (c.ends)
        EXPECT_FALSE(tray()->isVisible());
}

// The name field becomes the test's suffix. Without the autostart-only mode, "Otwórz" starts the
// cleaner, or reports it missing, and ends. In monthly mode it only shows the confirmation,
// whether or not the cleaner exists.
INSTANTIATE_TEST_SUITE_P(
    Modes, OpenCommand,
    testing::Values(OpenCase{"WithTheSession", false, true, true, false, {}, true},
                    OpenCase{"WithTheSessionNoCleaner", false, false, false, false, kMissingCleaner,
                             true},
                    OpenCase{"Monthly", true, true, false, true, {}, false},
                    OpenCase{"MonthlyNoCleaner", true, false, false, true, {}, false}),
    [](const testing::TestParamInfo<OpenCase>& info) { return std::string(info.param.name); });

TEST_F(LauncherTest, AboutShowsTheLauncherWindowAndOkGoesBackToTheTray) {
    writeAutostartEntry(sandbox);
    start();
    command("o_mnie");
    EXPECT_TRUE(windows->Form1->isVisible());
    EXPECT_TRUE(windows->Form1->windowFlags() & Qt::FramelessWindowHint);
    EXPECT_EQ(label(windows->Form1.get(), "Label1"), "BRUDEX v2.6");
    EXPECT_EQ(label(windows->Form1.get(), "Label3"), "BRUDEX v2.6");
    EXPECT_EQ(label(windows->Form1.get(), "Label7"), "[Zelvik]");
    EXPECT_EQ(label(windows->Form1.get(), "Label2"),
              "Progam do oczyszczania dysków twardych komputera z śmieci");
    EXPECT_EQ(label(windows->Form1.get(), "Label4"),
              "Działa na platformach Windows: 9x/Me/NT/2000/XP");

    control<QPushButton>(windows->Form1.get(), "OK")->click();
    EXPECT_FALSE(windows->Form1->isVisible());
    EXPECT_TRUE(tray()->isVisible());
    EXPECT_FALSE(windows->program.ended());
}

TEST_F(LauncherTest, HelpOpensHelpChmOrSaysItIsMissingAndStaysInTheTray) {
    writeAutostartEntry(sandbox);
    start();
    command("Pomoc1");
    // No Help.chm exists yet, so the first attempt only reports it missing.
    EXPECT_EQ(dialogs.shown, QStringList{kMissingHelp});

    // The document goes to the desktop's opener, which records what it was given.
    const fs::path opened = sandbox.root() / "opened";
    const fs::path opener = sandbox.root() / "opener";
    // The opener script records its first argument, with no trailing newline, so the recorded text
    // equals the opened path.
    Sandbox::writeFile(opener, "#!/bin/sh\nprintf '%s' \"$1\" > '" + opened.string() + "'\n");
    fs::permissions(opener, fs::perms::owner_all);
    platform::setOpenerProgram(opener.string());
    // No viewer question reaches the machine's own MIME settings.
    platform::setMimeQueryProgram((sandbox.root() / "no-such-program").string());
    // Only the file's existence matters, not its content.
    Sandbox::writeFile(sandbox.install() / "Help.chm", "help");
    command("Pomoc1");
    // The opener runs as a separate process, so the test waits for the file and then for its
    // content.
    ASSERT_TRUE(waitUntil([&] { return fs::exists(opened); }));
    EXPECT_TRUE(waitUntil(
        [&] { return fs::path(Sandbox::readFile(opened)) == sandbox.install() / "Help.chm"; }));
    // The second attempt adds no message; the count is still the one from the first attempt.
    EXPECT_EQ(dialogs.shown.size(), 1);
    EXPECT_FALSE(windows->program.ended());
    EXPECT_TRUE(tray()->isVisible());
}

TEST_F(LauncherTest, VirusScannerStartsAndTheLauncherStaysInTheTray) {
    writeAutostartEntry(sandbox);
    start();
    command("kiler");
    EXPECT_TRUE(waitForStart(sandbox, "Virkil"));
    EXPECT_FALSE(windows->program.ended());
    EXPECT_TRUE(tray()->isVisible());

    // The same command with the scanner removed reports it missing, and the launcher still keeps
    // running.
    fs::remove(sandbox.install() / "Virkil");
    command("kiler");
    EXPECT_EQ(dialogs.shown, QStringList{kMissingScanner});
    EXPECT_FALSE(windows->program.ended());
}

TEST_F(LauncherTest, CloseProgramEnds) {
    writeAutostartEntry(sandbox);
    start();
    command("zamknij");
    EXPECT_TRUE(windows->program.ended());
    EXPECT_FALSE(tray()->isVisible());
    settle();
    EXPECT_EQ(startedPrograms(sandbox), "");
}

// ---- No tray on the desktop ----

class LauncherWithoutTrayTest : public LauncherTest {
protected:
    void SetUp() override {
        LauncherTest::SetUp();
        // This overrides the true set by the base SetUp, so FormCreate sees a desktop without a
        // tray.
        ui::setSystemTrayAvailable(false);
    }
};

TEST_F(LauncherWithoutTrayTest, WaitsAsAnOrdinaryWindowOfferingTheTrayMenu) {
    writeAutostartEntry(sandbox);
    start();
    EXPECT_FALSE(windows->program.ended());
    EXPECT_FALSE(tray()->isVisible());
    ASSERT_TRUE(windows->Form1->isVisible());
    EXPECT_FALSE(windows->Form1->windowFlags() & Qt::FramelessWindowHint);
    auto* button = control<QToolButton>(windows->Form1.get(), "menuButton");
    ASSERT_TRUE(button);
    EXPECT_EQ(button->menu(), menu());
    EXPECT_EQ(windows->Form1->contextMenuPolicy(), Qt::CustomContextMenu);

    // The commands work from there as from the tray.
    command("kiler");
    EXPECT_TRUE(waitForStart(sandbox, "Virkil"));
    // Opening the cleaner in session mode ends the launcher here too.
    command("otworz");
    EXPECT_TRUE(waitForStart(sandbox, "Zelvik"));
    EXPECT_TRUE(windows->program.ended());
    EXPECT_FALSE(windows->Form1->isVisible());
}

TEST_F(LauncherWithoutTrayTest, OkStepsAsideAndClosingTheWindowEndsTheProgram) {
    writeAutostartEntry(sandbox);
    start();
    control<QPushButton>(windows->Form1.get(), "OK")->click();
    // Without a tray, OK minimizes the window instead of hiding it.
    EXPECT_TRUE(windows->Form1->isMinimized());
    EXPECT_FALSE(windows->program.ended());

    // Closing the window is the way to end the program in this mode.
    windows->Form1->close();
    EXPECT_TRUE(windows->program.ended());
    EXPECT_FALSE(windows->Form1->isVisible());
}

TEST_F(LauncherWithoutTrayTest, ManualModeShowsNothingEither) {
    start();
    EXPECT_TRUE(windows->program.ended());
    EXPECT_FALSE(anyWindowVisible());
}

// ---- The monthly reminder ----

struct ReminderAnswer {
    const char* name;
    // The month written in mies.dat, without its "\r\n".
    std::string stored;
    // The month of the fixed day, 15 of that month.
    int today;
    // Which button the test presses: TAK if true, NIE if false.
    bool yes;
    // The exact bytes expected in mies.dat after the answer.
    std::string written;
};

class ReminderTest : public LauncherTest, public testing::WithParamInterface<ReminderAnswer> {};

TEST_P(ReminderTest, BlinksAndEitherAnswerMovesTheMonthOnAndEnds) {
    const ReminderAnswer& a = GetParam();
    // The clock reads the stored month, which is what brings up the reminder.
    common::setClock([day = dayOf(a.today)] { return day; });
    writeAutostartEntry(sandbox);
    writeMonth(a.stored + "\r\n");
    start();

    brudex::TForm3* reminder = windows->Form3.get();
    ASSERT_TRUE(reminder->isVisible());
    EXPECT_TRUE(reminder->isModal());
    EXPECT_FALSE(tray()->isVisible());
    EXPECT_TRUE(windows->Form1->tryb_miesieczny());
    EXPECT_EQ(label(reminder, "Label7"),
              "Właśnie upłynęła ustawiona data oczyszczania dysków komputera.");
    EXPECT_EQ(label(reminder, "Label8"), "Czy chcesz teraz oczyścić dyski tawrde?");

    // FormActivate is called directly; it starts the blink timer.
    reminder->FormActivate();
    auto* timer = reminder->findChild<QTimer*>(QStringLiteral("Timer1"));
    ASSERT_TRUE(timer);
    EXPECT_TRUE(timer->isActive());
    EXPECT_EQ(timer->interval(), 500);
    QLabel* title = control<QLabel>(reminder, "Label1");
    EXPECT_EQ(title->text(), "BRUDEX ");
    const auto colour = [&] { return title->palette().color(QPalette::WindowText); };
    EXPECT_EQ(colour(), QColor(Qt::cyan));
    // Each Timer1Timer call toggles the title between cyan and red. The test calls it directly
    // instead of waiting 500 ms per step.
    reminder->Timer1Timer();
    EXPECT_EQ(colour(), QColor(Qt::red));
    reminder->Timer1Timer();
    EXPECT_EQ(colour(), QColor(Qt::cyan));
    // Nothing is written before the answer.
    EXPECT_EQ(month(), a.stored + "\r\n");

    control<QPushButton>(reminder, a.yes ? "TAK" : "NIE")->click();

    EXPECT_FALSE(timer->isActive());
    // Either answer stores the next month, so December wraps to "01".
    EXPECT_EQ(month(), a.written);
    EXPECT_TRUE(windows->program.ended());
    EXPECT_FALSE(reminder->isVisible());
    EXPECT_FALSE(tray()->isVisible());
    if (a.yes) {
        EXPECT_TRUE(dialogs.shown.isEmpty());
        EXPECT_TRUE(waitForStart(sandbox, "Zelvik"));
    } else {
        EXPECT_EQ(dialogs.shown, QStringList{kDeclined});
        settle();
        EXPECT_EQ(startedPrograms(sandbox), "");
    }
}

INSTANTIATE_TEST_SUITE_P(Answers, ReminderTest,
                         testing::Values(ReminderAnswer{"DecemberYes", "12", 12, true, "01\r\n"},
                                         ReminderAnswer{"DecemberNo", "12", 12, false, "01\r\n"},
                                         ReminderAnswer{"SeptemberYes", "09", 9, true, "10\r\n"},
                                         ReminderAnswer{"SeptemberNo", "09", 9, false, "10\r\n"}),
                         [](const testing::TestParamInfo<ReminderAnswer>& info) {
                             return std::string(info.param.name);
                         });

TEST_F(LauncherTest, TheReminderStaysUntilItIsAnswered) {
    writeAutostartEntry(sandbox);
    writeMonth("09\r\n");
    start();
    // Closing is refused while the reminder is unanswered.
    windows->Form3->close();
    EXPECT_TRUE(windows->Form3->isVisible());
    EXPECT_FALSE(windows->program.ended());
    // The test answers the reminder so it does not end with the modal window still open.
    control<QPushButton>(windows->Form3.get(), "TAK")->click();
}

TEST_F(LauncherTest, AMonthThatCannotBeWrittenIsReportedAndTheAnswerStillEnds) {
    writeAutostartEntry(sandbox);
    writeMonth("09\r\n");
    start();
    ASSERT_TRUE(windows->Form3->isVisible());
    // Something took the file's place after the start: the new month cannot replace it.
    fs::remove(common::dataFile("mies.dat"));
    fs::create_directory(common::dataFile("mies.dat"));
    control<QPushButton>(windows->Form3.get(), "TAK")->click();
    // The failure adds exactly one message, yet the answer still ends the launcher and starts the
    // cleaner.
    EXPECT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(windows->program.ended());
    EXPECT_TRUE(waitForStart(sandbox, "Zelvik"));
}

// ---- The confirmation window outside the reminder month ----

TEST_F(LauncherTest, ConfirmationNamesTheMonthAndYesStartsTheCleanerWithoutTouchingMiesDat) {
    writeAutostartEntry(sandbox);
    writeMonth("09\r\n");
    // Today is in October and the stored month is September, so there is no reminder, but "Otwórz"
    // asks for confirmation.
    common::setClock([] { return dayOf(10); });
    start();
    EXPECT_FALSE(windows->Form3->isVisible());
    EXPECT_TRUE(tray()->isVisible());

    command("otworz");
    brudex::TForm2* confirmation = windows->Form2.get();
    ASSERT_TRUE(confirmation->isVisible());
    EXPECT_FALSE(confirmation->isModal());
    EXPECT_EQ(label(confirmation, "lbl_miesiac"), "WRZESIEŃ");
    EXPECT_EQ(label(confirmation, "lbl_ust"), "Ustawiono, że BRUDEX ma się uruchomić w miesiącu: ");
    EXPECT_EQ(label(confirmation, "Label4"), "Czy mimo to mam uruchomić BRUDEX?");

    control<QPushButton>(confirmation, "TAK")->click();
    EXPECT_TRUE(windows->program.ended());
    EXPECT_TRUE(waitForStart(sandbox, "Zelvik"));
    // A yes here starts the cleaner without moving the stored month on.
    EXPECT_EQ(month(), "09\r\n");
}

TEST_F(LauncherTest, ConfirmationNoEndsWithoutStartingAnything) {
    writeAutostartEntry(sandbox);
    writeMonth("09\r\n");
    common::setClock([] { return dayOf(10); });
    start();
    command("otworz");
    control<QPushButton>(windows->Form2.get(), "NIE")->click();
    EXPECT_TRUE(windows->program.ended());
    EXPECT_FALSE(windows->Form2->isVisible());
    settle();
    EXPECT_EQ(startedPrograms(sandbox), "");
    EXPECT_EQ(month(), "09\r\n");
}

// ---- mies.dat that is no month ----

struct BadMonthFile {
    const char* name;
    std::string bytes; // empty name: a folder in the file's place
    // Whether exactly one message is expected when the launcher starts.
    bool error;
    // The text expected in the confirmation's lbl_miesiac.
    QString label;
};

class BadMonthFileTest : public LauncherTest, public testing::WithParamInterface<BadMonthFile> {};

TEST_P(BadMonthFileTest, IsReportedAndTheLauncherStillWaitsInTheTray) {
    const BadMonthFile& bad = GetParam();
    writeAutostartEntry(sandbox);
    // The Unreadable case puts a folder where the file should be, instead of writing its bytes.
    if (std::string(bad.name) == "Unreadable")
        fs::create_directory(common::dataFile("mies.dat"));
    else
        writeMonth(bad.bytes);
    start();

    EXPECT_EQ(dialogs.shown.size(), bad.error ? 1 : 0) << dialogs.shown.join("|").toStdString();
    EXPECT_FALSE(windows->Form3->isVisible());
    EXPECT_TRUE(tray()->isVisible());
    EXPECT_FALSE(windows->program.ended());
    // A bad file is reported but left exactly as it was.
    if (std::string(bad.name) != "Unreadable")
        EXPECT_EQ(month(), bad.bytes);

    // The user can still reach the cleaner through the confirmation.
    command("otworz");
    EXPECT_TRUE(windows->Form2->isVisible());
    EXPECT_EQ(label(windows->Form2.get(), "lbl_miesiac"), bad.label);
    control<QPushButton>(windows->Form2.get(), "TAK")->click();
    EXPECT_TRUE(waitForStart(sandbox, "Zelvik"));
}

INSTANTIATE_TEST_SUITE_P(
    Files, BadMonthFileTest,
    testing::Values(BadMonthFile{"Empty", "", true, ""},
                    BadMonthFile{"NotANumber", "wrzesie\xf1\r\n", true, "wrzesień"},
                    BadMonthFile{"OneDigit", "9\r\n", false, "WRZESIEŃ"},
                    BadMonthFile{"NoSuchMonth", "13\r\n", false, "13"},
                    BadMonthFile{"Huge", "99999999999999999999\r\n", true, "99999999999999999999"},
                    BadMonthFile{"Garbage", std::string("\x00\x01\xff\xfe", 4), true,
                                 QString::fromUtf8("??˙ţ")},
                    BadMonthFile{"Unreadable", "", true, ""}),
    [](const testing::TestParamInfo<BadMonthFile>& info) { return std::string(info.param.name); });

TEST_F(LauncherWithoutTrayTest, ABadMonthFileLeavesTheWindowWhereTheUserCanReachIt) {
    writeAutostartEntry(sandbox);
    // "x" is no month. It is reported once, and the window stays visible.
    writeMonth("x\r\n");
    start();
    EXPECT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(windows->Form1->isVisible());
}

// ---- One launcher at a time ----

TEST_F(LauncherWithoutTrayTest, ASecondStartBringsTheFirstForwardAndEnds) {
    writeAutostartEntry(sandbox);
    // Both launchers share this runtime folder, so they compete for one lock and one socket.
    const fs::path runtime = sandbox.root() / "runtime";
    fs::create_directory(runtime);
    // Each BrudexWindows gets its own SingleInstance, built with the same runtime folder, name and
    // installation directory.
    const auto guard = [&] {
        return std::make_unique<ui::SingleInstance>(runtime, QStringLiteral("Brudex"),
                                                    sandbox.install());
    };
    brudex::BrudexWindows first(platform::DriveTable::load(), guard());
    first.Form1->FormCreate();
    ASSERT_FALSE(first.program.ended());
    // The first window is minimized, so being brought forward shows up as it leaving the minimized
    // state.
    first.Form1->OKClick();
    ASSERT_TRUE(first.Form1->isMinimized());

    brudex::BrudexWindows second(platform::DriveTable::load(), guard());
    second.Form1->FormCreate();
    EXPECT_TRUE(second.program.ended());
    EXPECT_FALSE(second.Form1->isVisible());
    // The first launcher is reached through its socket, so events must be served before it
    // restores itself.
    EXPECT_TRUE(waitUntil([&] { return !first.Form1->isMinimized(); }));
    EXPECT_FALSE(first.program.ended());

    // In manual mode a second start just starts the cleaner.
    fs::remove(sandbox.configHome() / "autostart/Brudex.desktop");
    brudex::BrudexWindows manual(platform::DriveTable::load(), guard());
    manual.Form1->FormCreate();
    EXPECT_TRUE(manual.program.ended());
    EXPECT_TRUE(waitForStart(sandbox, "Zelvik"));
}
