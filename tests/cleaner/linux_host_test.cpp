/*
 * Tests the handling of a Linux host whose file system is mapped as drive C:. isLinuxHost tells
 * such a host from a drive holding a Windows installation. On a Linux host the location table
 * comes from the home folder, the browser caches found there and, if asked, the host's temporary
 * folders. Further tests run the whole program over the sandbox: first-run configuration, the
 * profile button and the new-user dialog write lista_XP.dat and prof.dat in the data folder, and
 * the junk search lists files from those rows. LinuxHostTest maps C: to the sandbox root and
 * points HOME at home/jan, so start() sees jan as the user.
 */
#include "cleaner/junk/junk_controller.h"
#include "cleaner/junk/junk_list_model.h"
#include "cleaner/locations/first_run_dialog.h"
#include "cleaner/locations/linux_host.h"
#include "cleaner/locations/location_model.h"
#include "cleaner/locations/locations_controller.h"
#include "cleaner/locations/new_profile_dialog.h"
#include "cleaner/program.h"
#include "cleaner/shell/main_window.h"
#include "common/install_dir.h"
#include "first_run_fixture.h"
#include "main_window_controls.h"
#include "ui/dialogs.h"
#include "ui/directory_list_box.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

#include <cstdlib>

namespace fs = std::filesystem;
using cleaner::Location;

namespace {

// build lays out a sandbox, and linuxHost says what isLinuxHost must answer for it.
struct DetectionCase {
    const char* name;
    std::function<void(Sandbox&)> build;
    bool linuxHost;
};

// The case name becomes the test's suffix, so each name must be unique and a valid test name.
std::string detectionName(const testing::TestParamInfo<DetectionCase>& info) {
    return info.param.name;
}

} // namespace

class LinuxHostDetection : public testing::TestWithParam<DetectionCase> {
protected:
    Sandbox sandbox;
};

TEST_P(LinuxHostDetection, TellsALinuxHostFromAWindowsSystem) {
    GetParam().build(sandbox);
    // The drive table is loaded after build, so it holds the drives the case made.
    EXPECT_EQ(cleaner::isLinuxHost(platform::DriveTable::load()), GetParam().linuxHost);
}

// Windows is recognised only by folders at the top of C:, and in several casings
// (WINDOWS/system32, Winnt/System32). A bare root counts as Linux.
INSTANTIATE_TEST_SUITE_P(
    Systems, LinuxHostDetection,
    testing::Values(
        DetectionCase{"LinuxRootAsDriveC", [](Sandbox& s) { s.addDrive('c'); }, true},
        // A Windows partition mounted at /windows is no installation on C: itself.
        DetectionCase{"WindowsPartitionMountedBelow",
                      [](Sandbox& s) {
                          fs::create_directories(s.addDrive('c') / "windows/Windows/System32");
                      },
                      true},
        DetectionCase{"WinePrefix", [](Sandbox& s) { makeWinePrefix(s, kWinXP); }, false},
        DetectionCase{
            "MountedWindowsTree",
            [](Sandbox& s) { fs::create_directories(s.addDrive('c') / "WINDOWS/system32"); },
            false},
        DetectionCase{"MountedXpProfiles",
                      [](Sandbox& s) {
                          // A profiles folder with no system folder beside it still counts as
                          // Windows.
                          fs::create_directories(s.addDrive('c') / "Documents and Settings/jan");
                      },
                      false},
        DetectionCase{
            "MountedWinntTree",
            [](Sandbox& s) { fs::create_directories(s.addDrive('c') / "Winnt/System32"); }, false}),
    detectionName);

// A Linux host whose drive C: is the sandbox: the user's home is C:\home\jan, the homes' folder
// C:\home.
class LinuxHostTest : public testing::Test {
protected:
    void SetUp() override {
        // C: is the sandbox root itself, so C:\home, C:\tmp and C:\var\tmp are sandbox folders.
        c = sandbox.addDrive('c', sandbox.root());
        jan = sandbox.root() / "home/jan";
        fs::create_directories(jan);
        fs::create_directories(sandbox.root() / "tmp");
        fs::create_directories(sandbox.root() / "var/tmp");
        // HOME is overwritten for the rest of the process; nothing here restores it.
        setenv("HOME", jan.c_str(), 1);
    }
    void start() {
        // The drive table is loaded only here, after SetUp and any files the test wrote. The pause
        // is set to zero after FormShow.
        windows = std::make_unique<zelvik::Program>(platform::DriveTable::load());
        form = windows->Form1.get();
        form->FormShow();
        windows->Konfig->setPause(std::chrono::milliseconds(0));
    }
    // Two Firefox profiles and a Chromium cache. table() expects the Firefox rows in name order,
    // a2.work before x1.default-release, though x1 is created first.
    void addBrowsers(const fs::path& home) {
        fs::create_directories(home / ".cache/mozilla/firefox/x1.default-release/cache2/entries");
        fs::create_directories(home / ".cache/mozilla/firefox/a2.work/cache2/entries");
        fs::create_directories(home / ".cache/chromium/Default/Cache/Cache_Data");
    }
    static std::vector<Location> table(const std::string& home, bool browsers,
                                       bool systemTemporaries) {
        std::vector<Location> rows = {
            {home + "\\.cache\\thumbnails\\normal\\", "*.png"},
            {home + "\\.cache\\thumbnails\\large\\", "*.png"},
            {home + "\\.cache\\thumbnails\\x-large\\", "*.png"},
            {home + "\\.cache\\thumbnails\\xx-large\\", "*.png"},
            {home + "\\.cache\\thumbnails\\fail\\gnome-thumbnail-factory\\", "*.png"}};
        if (browsers) {
            rows.push_back(
                {home + "\\.cache\\mozilla\\firefox\\a2.work\\cache2\\entries\\", "*.*"});
            rows.push_back(
                {home + "\\.cache\\mozilla\\firefox\\x1.default-release\\cache2\\entries\\",
                 "*.*"});
            rows.push_back({home + "\\.cache\\chromium\\Default\\Cache\\Cache_Data\\", "*.*"});
        }
        if (systemTemporaries) {
            rows.push_back({"C:\\tmp\\", "*.tmp"});
            rows.push_back({"C:\\var\\tmp\\", "*.tmp"});
        }
        rows.push_back({home + "\\", ".xsession-errors.old"});
        return rows;
    }
    // Reads a file from the data folder as stored, line ends included.
    std::string file(const char* name) const { return Sandbox::readFile(common::dataFile(name)); }

    Sandbox sandbox;
    ui::ScriptedDialogs dialogs;
    fs::path c;
    fs::path jan;
    std::unique_ptr<zelvik::Program> windows;
    zelvik::TForm1* form = nullptr;
};

TEST_F(LinuxHostTest, TheTableHoldsTheCachesOfTheBrowsersFound) {
    const auto drives = platform::DriveTable::load();
    ASSERT_TRUE(cleaner::isLinuxHost(drives));
    ASSERT_EQ(cleaner::homeWindowsPath(drives), "C:\\home\\jan");
    ASSERT_EQ(cleaner::homesContainer(drives), "C:\\home");
    // The host's temporary folders, here the sandbox's, as the drive table names them.
    const std::vector<fs::path> temporaries = {sandbox.root() / "tmp", sandbox.root() / "var/tmp",
                                               "/outside/every/drive"};
    EXPECT_EQ(cleaner::linuxProfileLocations(drives, "C:\\home\\jan", true, temporaries),
              table("C:\\home\\jan", false, true));
    addBrowsers(jan);
    // Browser rows appear only once their cache folders exist.
    EXPECT_EQ(cleaner::linuxProfileLocations(drives, "C:\\home\\jan", true, temporaries),
              table("C:\\home\\jan", true, true));
    // With the flag false, the two temporary rows go and everything else stays.
    EXPECT_EQ(cleaner::linuxProfileLocations(drives, "C:\\home\\jan", false, temporaries),
              table("C:\\home\\jan", true, false));
}

// A new user on a fresh Linux machine: the first-run configuration writes the Linux table, and
// the first search lists real thumbnails and logs. (The host's /tmp and /var/tmp lie outside
// this sandbox's drive C:, so their rows are not written here.)
TEST_F(LinuxHostTest, FirstRunWritesTheLinuxTableAndTheSearchFindsRealJunk) {
    addBrowsers(jan);
    Sandbox::writeFile(jan / ".cache/thumbnails/normal/0a1b.png", "png");
    Sandbox::writeFile(jan / ".xsession-errors.old", "log");
    // Only the .old log is a location, so the current log must not be found.
    Sandbox::writeFile(jan / ".xsession-errors", "current log, kept");
    start();
    windows->Konfig->FormActivate();

    const auto expected = table("C:\\home\\jan", true, false);
    EXPECT_EQ(cleaner::readLocationFile(common::dataFile("lista_XP.dat")), expected);
    // prof.dat holds the name shown in "usr", followed by CRLF.
    EXPECT_EQ(file("prof.dat"),
              pageControl<QLineEdit>(form, "czysc", "usr")->text().toStdString() + "\r\n");
    EXPECT_EQ(locationColumn(form, "lista")->count(), static_cast<int>(expected.size()));
    EXPECT_TRUE(dialogs.shown.isEmpty()) << dialogs.shown.join("|").toStdString();
    EXPECT_TRUE(pageControl<QLabel>(form, "czysc", "lbl_so")
                    ->text()
                    .startsWith("Twój system operacyjny: [Linux] "));

    pageControl<QCheckBox>(form, "ustawienia2", "CheckBox1")->setChecked(true);
    windows->junk->Skaner_smieci();
    QStringList found;
    // Column 1 of the junk list holds file names.
    for (int row = 0; row < windows->junk->junkList().rowCount(); ++row)
        found << windows->junk->junkList().index(row, 1).data().toString();
    // Sorted so the check ignores the walk's order.
    found.sort();
    EXPECT_EQ(found, (QStringList{".xsession-errors.old", "0a1b.png"}));
}

TEST_F(LinuxHostTest, TheProfileButtonWritesTheLinuxTable) {
    start();
    windows->locations->profilClick();
    EXPECT_EQ(dialogs.shown,
              QStringList{"Profil użytkownika dla systemu: Linux został utworzony i zapisany"});
    // No browsers were made in this test, so the table is the thumbnail rows plus the
    // .xsession-errors.old row.
    EXPECT_EQ(cleaner::readLocationFile(common::dataFile("lista_XP.dat")),
              table("C:\\home\\jan", false, false));
}

// The profiles of a Linux host are the homes below C:\home; a further user gets the per-user
// rows of the table for that home, without the temporary folders the list holds already.
TEST_F(LinuxHostTest, TheNewUserDialogOffersTheHomes) {
    const fs::path ola = sandbox.root() / "home/ola";
    addBrowsers(ola);
    fs::create_directories(sandbox.root() / "home/lost+found");
    // prof.dat already names jan.
    Sandbox::writeFile(common::dataFile("prof.dat"), "jan\r\n");
    // lista_XP.dat holds one row, in the file's form of path, '^' and mask.
    Sandbox::writeFile(common::dataFile("lista_XP.dat"), "C:\\tmp\\^*.tmp\r\n");
    start();
    zelvik::TForm9& dialog = *windows->Form9;
    dialog.FormActivate();
    // The dialog opens on the homes' folder.
    EXPECT_EQ(control<ui::DirectoryListBox>(&dialog, "katalog")->directory(), "C:\\home");
    EXPECT_TRUE(dialogs.shown.isEmpty()) << dialogs.shown.join("|").toStdString();

    // pick selects the one item with that exact name and clicks it. An ASSERT failure ends only
    // this call of the lambda.
    const auto pick = [&](const char* name) {
        const auto found =
            control<ui::DirectoryListBox>(&dialog, "katalog")->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name;
        control<ui::DirectoryListBox>(&dialog, "katalog")->setCurrentItem(found.front());
        dialog.katalogClick();
    };
    // lost+found lies below C:\home but isn't a saved profile, so the save is refused.
    pick("lost+found");
    dialog.ZapiszClick();
    EXPECT_EQ(dialogs.shown,
              QStringList{"Katalog który wybrano nie jest zapisanym profilem użytkownika"});

    pick("ola");
    dialog.ZapiszClick();
    std::vector<Location> expected = {{"C:\\tmp\\", "*.tmp"}};
    for (const Location& row : table("C:\\home\\ola", true, false))
        expected.push_back(row);
    EXPECT_EQ(cleaner::readLocationFile(common::dataFile("lista_XP.dat")), expected);
    // The new name is added after jan.
    EXPECT_EQ(file("prof.dat"), "jan\r\nola\r\n");
    EXPECT_EQ(locationColumn(form, "lista")->count(), static_cast<int>(expected.size()));
}
