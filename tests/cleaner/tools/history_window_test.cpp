/*
 * Drives the history window against browser profiles built by fixture helpers. Searching lists
 * pages from the default browser's database, clearing rewrites that database, and a selected row
 * opens through an injected opener. The default browser comes from a stub, and messages land in
 * scripted dialogs; TearDown resets both. A lock naming the test's own process makes a profile
 * look in use, so clearing must refuse. Further cases cover a corrupt database, the history folder
 * button and the modal page dialog.
 */
#include "cleaner/tools/history_window.h"

#include "cleaner/tools/history.h"
#include "cleaner/tools/page_dialog.h"
#include "support/browser_fixture.h"
#include "support/sandbox.h"
#include "ui/dialogs.h"

#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QTimer>

#include <unistd.h>

namespace fs = std::filesystem;
using browser_fixture::Page;
using cleaner::SystemFamily;

namespace {

constexpr std::int64_t kMorning = 1773482400; // 2026-03-14 10:00:00 UTC

// Visits a minute apart; only the first is bookmarked, and only the first two use http.
const std::vector<Page> kPages = {
    {"http://bookmarked.example/", "Zakładka", kMorning + 60, true, ""},
    {"http://plain.example/", "", kMorning + 120, false, ""},
    {"https://secure.example/", "Bezpieczna", kMorning + 180, false, ""},
    {"file:///home/jan/dokument.html", "Dokument", kMorning + 240, false, ""},
};

class HistoryWindowTest : public testing::Test {
protected:
    void SetUp() override {
        // Firefox is reported as the default browser, so the window reads the Firefox profile.
        platform::setDefaultBrowserQuery([] { return std::string("firefox.desktop"); });
        ui::setDialogs(&dialogs);
        // Opened targets are collected instead of launching anything.
        window.setOpener([this](const std::string& target) { opened.push_back(target); });
        window.show();
    }
    void TearDown() override {
        ui::setDialogs(nullptr);
        platform::setDefaultBrowserQuery({});
    }

    template <typename Widget> Widget* child(const char* name) {
        auto* widget = window.findChild<Widget*>(QString::fromUtf8(name));
        if (!widget)
            throw std::runtime_error(std::string("no control ") + name);
        return widget;
    }
    QString status() { return child<QLabel>("StatusBar1")->text(); }
    QPushButton* usun() { return child<QPushButton>("Usun"); }
    QAbstractItemModel* rows() { return child<QTableView>("ListView1")->model(); }
    QString cell(int row, int column) { return rows()->index(row, column).data().toString(); }
    void select(int row) { child<QTableView>("ListView1")->selectRow(row); }

    Sandbox sandbox;
    ui::ScriptedDialogs dialogs;
    cleaner::UserFacts facts{SystemFamily::WinXP, "Jan", "C:\\tmp\\"};
    // Drive C maps onto drive_c inside the sandbox; the lambda returns the current facts whenever
    // the window asks.
    zelvik::TForm5 window{platform::DriveTable{{{'c', sandbox.root() / "drive_c"}}},
                          [this] { return facts; }};
    std::vector<std::string> opened;
};

} // namespace

TEST_F(HistoryWindowTest, SearchListsTheHttpPagesWithTitleAddressAndLastVisit) {
    browser_fixture::makeFirefoxProfile(kPages);

    child<QPushButton>("Szukaj")->click();

    // Only http addresses count; leaving out the https and file pages gives 2.
    EXPECT_EQ(status(), "Znaleziono: 2 plików historii");
    EXPECT_TRUE(usun()->isEnabled());
    ASSERT_EQ(rows()->rowCount(), 2);
    EXPECT_EQ(rows()->headerData(2, Qt::Horizontal).toString(), "Ostatnio odwiedzony");
    // In this data the later visit is listed first, and an empty title stays empty.
    EXPECT_EQ(cell(0, 0), "");
    EXPECT_EQ(cell(0, 1), "http://plain.example/");
    EXPECT_EQ(cell(1, 0), "Zakładka");
    EXPECT_EQ(cell(1, 1), "http://bookmarked.example/");
    // Unix seconds are turned into file-time ticks and passed through visitTimeText, so the
    // expected text follows the zone of the run.
    EXPECT_EQ(cell(1, 2), QString::fromStdString(cleaner::visitTimeText((kMorning + 60) * 10000000 +
                                                                        116444736000000000)));
    EXPECT_TRUE(dialogs.shown.isEmpty());
}

TEST_F(HistoryWindowTest, AHistoryOfOtherSchemesListsNothing) {
    browser_fixture::makeFirefoxProfile({kPages[2], kPages[3]});
    // Enabled first, so the empty result can be seen to disable it.
    usun()->setEnabled(true);

    child<QPushButton>("Szukaj")->click();

    EXPECT_EQ(rows()->rowCount(), 0);
    EXPECT_EQ(status(), "Znaleziono: 0 plików historii");
    EXPECT_FALSE(usun()->isEnabled());
}

TEST_F(HistoryWindowTest, ClearingRemovesTheUnlistedEntriesTooAndCloses) {
    const fs::path places = browser_fixture::makeFirefoxProfile(kPages) / "places.sqlite";
    child<QPushButton>("Szukaj")->click();

    usun()->click();

    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(rows()->rowCount(), 0);
    EXPECT_FALSE(usun()->isEnabled());
    EXPECT_EQ(status(), "Oczekiwanie...");
    EXPECT_TRUE(dialogs.shown.isEmpty());
    // The rewritten database must still pass SQLite's integrity check.
    EXPECT_EQ(browser_fixture::integrityCheck(places), "ok");
    // Only the bookmarked place survives and every visit row is gone, including those of the https
    // and file pages that were never listed.
    EXPECT_EQ(browser_fixture::column(places, "SELECT url FROM moz_places"),
              std::vector<std::string>{"http://bookmarked.example/"});
    EXPECT_EQ(browser_fixture::column(places, "SELECT count(*) FROM moz_historyvisits"),
              std::vector<std::string>{"0"});
}

TEST_F(HistoryWindowTest, ClearingWhileTheBrowserRunsSaysSoAndChangesNothing) {
    // Runs once for each browser, each round with its own profile and lock.
    for (const bool firefox : {true, false}) {
        SCOPED_TRACE(firefox ? "Firefox" : "Chromium");
        Sandbox world;
        platform::setDefaultBrowserQuery(
            [firefox] { return std::string(firefox ? "firefox.desktop" : "chromium.desktop"); });
        const fs::path profile = firefox ? browser_fixture::makeFirefoxProfile(kPages)
                                         : browser_fixture::makeChromiumProfile(kPages);
        const fs::path database = profile / (firefox ? "places.sqlite" : "History");
        // The last byte stays zero, so the name is terminated even if gethostname truncates it.
        char host[256] = {};
        gethostname(host, sizeof host - 1);
        const std::string self = std::to_string(getpid());
        // The lock names this process: Firefox's lock link sits inside the profile, and Chromium's
        // SingletonLock sits beside it as host-pid.
        fs::create_symlink(firefox ? "127.0.1.1:+" + self : std::string(host) + "-" + self,
                           firefox ? profile / "lock" : profile.parent_path() / "SingletonLock");
        // A byte copy, to prove that clearing left the file untouched.
        const std::string before = Sandbox::readFile(database);
        window.show();
        child<QPushButton>("Szukaj")->click();
        ASSERT_EQ(rows()->rowCount(), 2);
        dialogs.shown.clear();

        usun()->click();

        // Exactly one message, naming the running browser; the window stays open with its list.
        ASSERT_EQ(dialogs.shown.size(), 1);
        EXPECT_TRUE(dialogs.shown[0].contains(firefox ? "Firefox" : "Chromium"))
            << dialogs.shown[0].toStdString();
        EXPECT_TRUE(window.isVisible());
        EXPECT_EQ(rows()->rowCount(), 2);
        EXPECT_EQ(Sandbox::readFile(database), before);
        // Closes the window and empties its list before the next browser's round.
        window.AnulujClick();
    }
}

TEST_F(HistoryWindowTest, ADatabaseThatIsNotSqliteGoesToTheErrorHandler) {
    const fs::path profile = browser_fixture::makeFirefoxProfile({});
    // Without the WAL file only the junk file remains, so opening it as SQLite fails.
    fs::remove(profile / "places.sqlite-wal");
    Sandbox::writeFile(profile / "places.sqlite", "nie baza");

    child<QPushButton>("Szukaj")->click();

    // The failure is reported once, naming Firefox, and no rows appear.
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(dialogs.shown[0].contains("Firefox")) << dialogs.shown[0].toStdString();
    EXPECT_EQ(rows()->rowCount(), 0);
    EXPECT_FALSE(usun()->isEnabled());
    // Nothing to clear from a search that failed.
    usun()->setEnabled(true);
    usun()->click();
    EXPECT_EQ(Sandbox::readFile(profile / "places.sqlite"), "nie baza");
}

TEST_F(HistoryWindowTest, TheSelectedPageOpensAndOnlyWithARowSelected) {
    browser_fixture::makeFirefoxProfile(kPages);
    child<QPushButton>("Szukaj")->click();
    QAction* openPage = child<QAction>("usun_jeden");

    // Without a selection the action is off, and calling its handler directly opens nothing.
    EXPECT_FALSE(openPage->isEnabled());
    window.usun_jedenClick();
    EXPECT_TRUE(opened.empty());

    // Row 1 holds the bookmarked page.
    select(1);
    EXPECT_TRUE(openPage->isEnabled());
    openPage->trigger();
    EXPECT_EQ(opened, std::vector<std::string>{"http://bookmarked.example/"});

    // A new search empties the list and the selection with it.
    child<QPushButton>("Szukaj")->click();
    EXPECT_FALSE(openPage->isEnabled());
}

TEST_F(HistoryWindowTest, ZamknijEmptiesTheListAndLeavesTheHistory) {
    const fs::path places = browser_fixture::makeFirefoxProfile(kPages) / "places.sqlite";
    child<QPushButton>("Szukaj")->click();

    // Anuluj hides the window and resets it as clearing does, but the database keeps all four
    // places.
    child<QPushButton>("Anuluj")->click();

    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(rows()->rowCount(), 0);
    EXPECT_FALSE(usun()->isEnabled());
    EXPECT_EQ(status(), "Oczekiwanie...");
    EXPECT_EQ(browser_fixture::column(places, "SELECT count(*) FROM moz_places"),
              std::vector<std::string>{"4"});
}

TEST_F(HistoryWindowTest, TheHistoryFolderIsTheWindowsOneWhereItExistsElseTheProfile) {
    struct Case {
        const char* name;
        cleaner::UserFacts facts;
        bool windowsFolderExists;
        bool opensProfile;
    };
    // The Windows folder is looked for on D, the drive of the first location. It is opened only if
    // it exists there; otherwise the Firefox profile directory opens. With no location at all, the
    // profile opens even though the folder exists.
    const Case cases[] = {
        {"XP folder of a Wine prefix", {SystemFamily::WinXP, "Jan", "D:\\Temp\\"}, true, false},
        {"Linux host", {SystemFamily::WinXP, "Jan", "D:\\Temp\\"}, false, true},
        {"empty location list", {SystemFamily::WinXP, "Jan", ""}, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sandbox world;
        const fs::path profile = browser_fixture::makeFirefoxProfile(kPages);
        const fs::path d = world.addDrive('d');
        if (c.windowsFolderExists)
            fs::create_directories(d / "Documents and Settings/Jan/Ustawienia lokalne/Historia");
        // A separate window built from the loaded drive table and this case's facts, with its own
        // opener.
        zelvik::TForm5 other(platform::DriveTable::load(), [&c] { return c.facts; });
        std::vector<std::string> targets;
        other.setOpener([&](const std::string& target) { targets.push_back(target); });

        other.SpeedButton1Click();

        EXPECT_EQ(targets,
                  std::vector<std::string>{
                      c.opensProfile
                          ? profile.string()
                          : "D:\\Documents and Settings\\Jan\\Ustawienia lokalne\\Historia"});
    }
}

TEST_F(HistoryWindowTest, AnotherPageOpensTheWebPageDialogModally) {
    zelvik::TForm6 pageDialog([](const std::string&) {});
    window.setPageDialog(&pageDialog);
    QString modal;
    // The zero timer runs once the dialog's modal loop is active; it records the title and closes
    // the dialog so the loop returns.
    QTimer::singleShot(0, [&] {
        if (QWidget* active = QApplication::activeModalWidget()) {
            modal = active->windowTitle();
            active->close();
        }
    });

    // The action shows the injected dialog.
    child<QAction>("Otwrzinnstron1")->trigger();

    EXPECT_EQ(modal, "Otwórz stronę WWW / Wyślij e-mail");
}
