/*
 * Tests the first-run configuration that writes a Windows family's default junk locations and the
 * profile register. The first tests call the default-table builder directly with a family, drive
 * letter, user and profiles flag, and compare its rows and reset list. The fixture tests build a
 * Wine prefix of a given family in a sandbox, start the program over it, activate the first-run
 * dialog and then read back the list file, prof.dat, the location columns and the dialog's
 * controls. Later tests follow the dialog into the mode dialog, across repeated activations of the
 * main window and into a per-user data placement.
 */
#include "cleaner/locations/first_run.h"

#include "cleaner/locations/first_run_dialog.h"
#include "cleaner/locations/location_model.h"
#include "cleaner/locations/locations_controller.h"
#include "cleaner/locations/profile_register.h"
#include "cleaner/locations/system_detection.h"
#include "cleaner/modes/admin_dialog.h"
#include "cleaner/program.h"
#include "cleaner/shell/main_window.h"
#include "common/install_dir.h"
#include "common/mode_settings.h"
#include "first_run_fixture.h"
#include "main_window_controls.h"
#include "ui/dialogs.h"

#include <QAction>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace fs = std::filesystem;
using cleaner::Location;
using cleaner::SystemFamily;

namespace {

// Copies each row's text in order, so a column can be indexed or scanned like a plain vector.
std::vector<std::string> listed(const QListWidget* list) {
    std::vector<std::string> items;
    for (int i = 0; i < list->count(); ++i)
        items.push_back(list->item(i)->text().toStdString());
    return items;
}

} // namespace

TEST(DefaultProfileTable, XpRowsAreBuiltForTheDriveAndTheUser) {
    // Drive "D" and user "jan" make each row show where the drive letter and login name go.
    const auto table = cleaner::defaultProfileTable(SystemFamily::WinXP, "D", "jan", false);
    ASSERT_EQ(table.locations.size(), 10u);
    for (const Location& location : table.locations)
        EXPECT_EQ(location.directory.substr(0, 3), "D:\\") << location.directory;
    // The system's History.IE5 keeps *.DAT, the user's takes everything.
    EXPECT_EQ(table.locations[2], (Location{"D:\\WINDOWS\\Historia\\History.IE5\\", "*.DAT"}));
    EXPECT_EQ(table.locations[5],
              (Location{"D:\\Documents and Settings\\jan\\Ustawienia lokalne\\Historia\\"
                        "History.IE5\\",
                        "*.*"}));
    EXPECT_EQ(table.locations[9], (Location{"D:\\Documents and Settings\\jan\\Recent\\", "*.*"}));
    // Containers first, then the marked rows, without their trailing backslash.
    ASSERT_EQ(table.resets.size(), 3u + 7u);
    // resets[0] and resets[2] are containers; resets[3], the first marked row, is the system
    // History.IE5 from row 2 with its trailing backslash dropped.
    EXPECT_EQ(table.resets[0], "D:\\Documents and Settings");
    EXPECT_EQ(table.resets[2], "D:\\Documents and Settings\\jan\\Ustawienia lokalne");
    EXPECT_EQ(table.resets[3], "D:\\WINDOWS\\Historia\\History.IE5");
}

TEST(DefaultProfileTable, Win9xHasElevenLocationsOnlyWithItsProfilesFolder) {
    const auto withProfiles = cleaner::defaultProfileTable(SystemFamily::Win9x, "C", "ala", true);
    const auto without = cleaner::defaultProfileTable(SystemFamily::Win9x, "C", "ala", false);
    ASSERT_EQ(withProfiles.locations.size(), 11u);
    // The profiles folder adds three rows, so 11 against 8.
    ASSERT_EQ(without.locations.size(), 8u);
    EXPECT_EQ(withProfiles.locations[7],
              (Location{"C:\\WINDOWS\\Profiles\\ala\\Cookies\\", "*.*"}));
    EXPECT_EQ(withProfiles.locations[10],
              (Location{"C:\\WINDOWS\\Profiles\\ala\\Favorites\\", "*.*"}));
    // Without profiles: rows 1 to 7 and 9.
    EXPECT_EQ(without.locations[7], (Location{"C:\\WINDOWS\\Downloaded Program Files\\", "*.*"}));
    EXPECT_EQ(
        std::vector<Location>(withProfiles.locations.begin(), withProfiles.locations.begin() + 7),
        std::vector<Location>(without.locations.begin(), without.locations.begin() + 7));
    // The reset list names the user's Profiles folder even when the table is built with the flag
    // false.
    EXPECT_EQ(without.resets[1], "C:\\Windows\\Profiles\\ala");
}

TEST(DefaultProfileTable, NtAdministratorMarkerUsesTheAdministratorFolder) {
    // kAdministratorMarker is passed as the user; the NT user rows then sit under the
    // Administrator folder.
    const auto table = cleaner::defaultProfileTable(SystemFamily::WinNT, "C",
                                                    cleaner::kAdministratorMarker, false);
    ASSERT_EQ(table.locations.size(), 11u);
    EXPECT_EQ(table.locations[0], (Location{"C:\\Winnt\\", "*.LOG"}));
    // Rows 5 to 10 are the six user rows; rfind at position 0 tests for a prefix.
    for (std::size_t row = 5; row < 11; ++row)
        EXPECT_EQ(
            table.locations[row].directory.rfind("C:\\Documents and Settings\\Administrator\\", 0),
            0u)
            << table.locations[row].directory;
    EXPECT_EQ(table.locations[9],
              (Location{"C:\\Documents and Settings\\Administrator\\Ulubione\\", "*.*"}));
    // Windows 3.1 gets no default locations, whatever the drive, user or flag.
    EXPECT_TRUE(
        cleaner::defaultProfileTable(SystemFamily::Win31, "C", "x", true).locations.empty());
}

// The XP and NT defaults, row by row as they are written into the list file: the two families
// share one table, and a row written for the wrong family goes unnoticed on the other.
TEST(DefaultProfileTable, XpAndNtListsAreTheFamiliesOwn) {
    // Joins each row as directory, space and mask, so a whole table compares as one vector and a
    // failure prints every row.
    const auto lines = [](SystemFamily family, const char* drive, const char* user) {
        std::vector<std::string> rows;
        for (const Location& location :
             cleaner::defaultProfileTable(family, drive, user, false).locations)
            rows.push_back(location.directory + " " + location.mask);
        return rows;
    };
    // The local-settings segment shared by the first three user rows of both families.
    const std::string ls = "\\Ustawienia lokalne";
    EXPECT_EQ(lines(SystemFamily::WinXP, "D", "jan"),
              (std::vector<std::string>{
                  "D:\\Windows\\ *.LOG",
                  "D:\\Windows\\ *.TMP",
                  "D:\\WINDOWS\\Historia\\History.IE5\\ *.DAT",
                  "D:\\Temp\\ *.*",
                  "D:\\WINDOWS\\Downloaded Program Files\\ *.*",
                  "D:\\Documents and Settings\\jan" + ls + "\\Historia\\History.IE5\\ *.*",
                  "D:\\Documents and Settings\\jan" + ls + "\\Temporary Internet Files\\ *.*",
                  "D:\\Documents and Settings\\jan" + ls + "\\Temp\\ *.*",
                  "D:\\Documents and Settings\\jan\\Cookies\\ *.*",
                  "D:\\Documents and Settings\\jan\\Recent\\ *.*",
              }));
    // NT differs in its system folder, Winnt, and in one extra user row, Ulubione before Recent,
    // giving eleven rows against XP's ten.
    EXPECT_EQ(lines(SystemFamily::WinNT, "C", "ola"),
              (std::vector<std::string>{
                  "C:\\Winnt\\ *.LOG",
                  "C:\\Winnt\\ *.TMP",
                  "C:\\Winnt\\Historia\\History.IE5\\ *.DAT",
                  "C:\\Temp\\ *.*",
                  "C:\\Winnt\\Downloaded Program Files\\ *.*",
                  "C:\\Documents and Settings\\ola" + ls + "\\Historia\\History.IE5\\ *.*",
                  "C:\\Documents and Settings\\ola" + ls + "\\Temporary Internet Files\\ *.*",
                  "C:\\Documents and Settings\\ola" + ls + "\\Temp\\ *.*",
                  "C:\\Documents and Settings\\ola\\Cookies\\ *.*",
                  "C:\\Documents and Settings\\ola\\Ulubione\\ *.*",
                  "C:\\Documents and Settings\\ola\\Recent\\ *.*",
              }));
}

// The first-run dialog over a main window whose family comes from a Wine prefix.
class FirstRunTest : public testing::Test {
protected:
    // Makes the prefix, then loads the drive table and builds the program over it. The zero pause
    // lets FormActivate return without the wait that ThePauseKeepsTheButtonsDisabledUntilItEnds
    // measures. The family assertion catches a prefix that was read as another family.
    void start(const PrefixFamily& family) {
        driveC = makeWinePrefix(sandbox, family);
        windows = std::make_unique<zelvik::Program>(platform::DriveTable::load());
        form = windows->Form1.get();
        konfig = windows->Konfig.get();
        konfig->setPause(std::chrono::milliseconds(0));
        form->FormShow();
        ASSERT_EQ(form->family(), family.family);
    }
    // Reads from the sandbox's install folder, where all tests but the per-user one expect the
    // list files and prof.dat.
    std::string file(const char* name) const { return Sandbox::readFile(sandbox.install() / name); }

    Sandbox sandbox;
    ui::ScriptedDialogs dialogs;
    fs::path driveC;
    std::unique_ptr<zelvik::Program> windows;
    zelvik::TForm1* form = nullptr;
    zelvik::TKonfig* konfig = nullptr;
};

// One case of the parameterised test: the prefix to build, its list file, the row count it should
// get and the last directory expected in the column.
struct FamilyCase {
    const PrefixFamily* family;
    const char* listFile;
    std::size_t count;
    const char* lastDirectory; // {u} replaced by the login name
};

class FirstRunFamilies : public FirstRunTest, public testing::WithParamInterface<FamilyCase> {};

TEST_P(FirstRunFamilies, WritesTheFamilysDefaultsAndTheRegister) {
    const FamilyCase& c = GetParam();
    start(*c.family);
    // The login comes from the main window's usr field; the first run writes it into prof.dat and
    // the user rows.
    const std::string user = pageControl<QLineEdit>(form, "czysc", "usr")->text().toStdString();
    // Starting on the settings page shows the first run switching back to the czysc page when it
    // ends.
    control<QTabWidget>(form, "pages")->setCurrentIndex(int(zelvik::Page::ustawienia2));

    konfig->FormActivate();

    ASSERT_EQ(locationColumn(form, "lista")->count(), static_cast<int>(c.count));
    // Only the first {u} is replaced, which is enough because each expected directory holds at
    // most one.
    std::string last = c.lastDirectory;
    if (const auto at = last.find("{u}"); at != std::string::npos)
        last.replace(at, 3, user);
    EXPECT_EQ(locationColumn(form, "lista")
                  ->item(locationColumn(form, "lista")->count() - 1)
                  ->text()
                  .toStdString(),
              last);
    // No Desktop folder in the sandbox: drive C.
    EXPECT_EQ(konfig->drive(), "C");
    // The list file on disk must hold as many rows as the column shows.
    const auto saved = cleaner::readLocationFile(sandbox.install() / c.listFile);
    EXPECT_EQ(saved.size(), c.count);
    // prof.dat holds just the one login followed by CRLF.
    EXPECT_EQ(file("prof.dat"), user + "\r\n");
    EXPECT_EQ(control<QTabWidget>(form, "pages")->currentIndex(), int(zelvik::Page::czysc));
    EXPECT_EQ(control<QLabel>(konfig, "status")->text(),
              "Twój profil użytkownika został zapisany...");
    EXPECT_TRUE(control<QPushButton>(konfig, "tak")->isEnabled());
    EXPECT_TRUE(control<QPushButton>(konfig, "zamknij2")->isEnabled());
    // The question label is shown again once the sequence ends.
    EXPECT_FALSE(control<QLabel>(konfig, "question")->isHidden());
    EXPECT_TRUE(dialogs.shown.isEmpty()) << dialogs.shown.join("|").toStdString();
}

// Win9x gets eight rows because the bare prefix has no profiles folder, as the eleven-row test
// below shows; XP and NT end with the user's Recent folder. Each case is named after its family.
INSTANTIATE_TEST_SUITE_P(Families, FirstRunFamilies,
                         testing::Values(FamilyCase{&kWin9x, "lista.dat", 8,
                                                    "C:\\WINDOWS\\Downloaded Program Files\\"},
                                         FamilyCase{&kWinXP, "lista_XP.dat", 10,
                                                    "C:\\Documents and Settings\\{u}\\Recent\\"},
                                         FamilyCase{&kWinNT, "lista_NT.dat", 11,
                                                    "C:\\Documents and Settings\\{u}\\Recent\\"}),
                         [](const auto& info) { return std::string(info.param.family->name); });

TEST_F(FirstRunTest, TheDesktopsDriveLetterPrefixesEveryLocation) {
    // The Desktop folder is reached through D:.
    fs::create_directories(sandbox.home() / "Desktop");
    // The d: entry under the prefix's dosdevices folder maps drive D onto the home folder that
    // holds Desktop; it is made before start.
    fs::create_directories(sandbox.root() / "prefix/dosdevices");
    fs::create_directory_symlink(sandbox.home(), sandbox.root() / "prefix/dosdevices/d:");
    start(kWinXP);
    konfig->FormActivate();
    EXPECT_EQ(konfig->drive(), "D");
    ASSERT_EQ(locationColumn(form, "lista")->count(), 10);
    for (const std::string& directory : listed(locationColumn(form, "lista")))
        EXPECT_EQ(directory.substr(0, 3), "D:\\") << directory;
}

TEST_F(FirstRunTest, ADesktopOutsideEveryDriveFallsBackToDriveC) {
    // A Desktop exists but no drive letter reaches it (only C: -> drive_c).
    fs::create_directories(sandbox.home() / "Desktop");
    start(kWinXP);
    konfig->FormActivate();
    EXPECT_EQ(konfig->drive(), "C");
    // The first XP row, the Windows folder, then starts with C.
    EXPECT_EQ(listed(locationColumn(form, "lista")).front(), "C:\\Windows\\");
}

TEST_F(FirstRunTest, Win9xWithProfilesFolderGetsElevenLocations) {
    start(kWin9x);
    // The profiles folder is created after start and before activation, so it is looked for at
    // activation time.
    fs::create_directories(driveC / "windows/profiles");
    konfig->FormActivate();
    EXPECT_EQ(locationColumn(form, "lista")->count(), 11);
    EXPECT_EQ(cleaner::readLocationFile(sandbox.install() / "lista.dat").size(), 11u);
}

TEST_F(FirstRunTest, NtAdministratorMarkerGoesIntoProfDatAsItIs) {
    start(kWinNT);
    // The marker itself is typed as the login name.
    pageControl<QLineEdit>(form, "czysc", "usr")
        ->setText(QString::fromUtf8(cleaner::kAdministratorMarker));
    konfig->FormActivate();
    EXPECT_EQ(listed(locationColumn(form, "lista"))[5].rfind(
                  "C:\\Documents and Settings\\Administrator\\", 0),
              0u);
    // The register keeps the marker verbatim, not the Administrator folder name the rows use.
    EXPECT_EQ(cleaner::readProfileRegister(),
              std::vector<std::string>{cleaner::kAdministratorMarker});
}

TEST_F(FirstRunTest, ExistingListAndRegisterAreReplaced) {
    start(kWinXP);
    // Stale contents for both files; the list line holds a directory and a mask joined by ^.
    Sandbox::writeFile(sandbox.install() / "lista_XP.dat", "C:\\Mine\\^*.bak\r\n");
    Sandbox::writeFile(sandbox.install() / "prof.dat", "old\r\nbasia\r\n");
    konfig->FormActivate();
    const auto saved = cleaner::readLocationFile(sandbox.install() / "lista_XP.dat");
    // The old list is replaced, not merged: ten default rows starting with the Windows folder.
    EXPECT_EQ(saved.size(), 10u);
    EXPECT_EQ(saved.front(), (Location{"C:\\Windows\\", "*.LOG"}));
    // Only the current login remains; old and basia are gone.
    EXPECT_EQ(file("prof.dat"),
              pageControl<QLineEdit>(form, "czysc", "usr")->text().toStdString() + "\r\n");
}

TEST_F(FirstRunTest, ProfileFoldersGetTheirAttributesReset) {
    start(kWinXP);
    const std::string user = pageControl<QLineEdit>(form, "czysc", "usr")->text().toStdString();
    const fs::path settings = driveC / "Documents and Settings";
    const fs::path cookies = settings / user / "Cookies";
    fs::create_directories(cookies);
    fs::create_directories(driveC / "Temp");
    // Owner write is removed from two folders in the reset list and from Temp, which is not in it.
    for (const fs::path& directory : {settings, cookies, driveC / "Temp"})
        fs::permissions(directory, fs::perms::owner_write, fs::perm_options::remove);
    konfig->FormActivate();
    const auto writable = [](const fs::path& p) {
        return (fs::status(p).permissions() & fs::perms::owner_write) != fs::perms::none;
    };
    // The first run gives owner write back to the folders in the reset list.
    EXPECT_TRUE(writable(settings));
    EXPECT_TRUE(writable(cookies));
    // Row 4 (Temp) is not one of the reset rows.
    EXPECT_FALSE(writable(driveC / "Temp"));
}

TEST_F(FirstRunTest, Windows31IsRefusedAndNothingIsWritten) {
    start(kWin31);
    // A row put in the model beforehand shows that the refusal empties both columns.
    windows->locations->model().append({{"C:\\x\\", "*.*"}});
    konfig->FormActivate();
    EXPECT_EQ(dialogs.shown, QStringList{"Nie można utworzyć osobistego profilu. Nieznana lub "
                                         "zbyt stara wersja Windows 3.1/3.11"});
    EXPECT_EQ(locationColumn(form, "lista")->count(), 0);
    EXPECT_EQ(locationColumn(form, "lista2")->count(), 0);
    // Neither prof.dat nor any family's list file appears.
    EXPECT_FALSE(fs::exists(sandbox.install() / "prof.dat"));
    for (const char* list : {"lista.dat", "lista_XP.dat", "lista_NT.dat"})
        EXPECT_FALSE(fs::exists(sandbox.install() / list)) << list;
    // The dialog still offers its buttons.
    EXPECT_EQ(control<QLabel>(konfig, "status")->text(),
              "Twój profil użytkownika został zapisany...");
    EXPECT_TRUE(control<QPushButton>(konfig, "zamknij2")->isEnabled());
}

TEST_F(FirstRunTest, Win9xWithoutAUserWarnsAndLeavesTheFilesAlone) {
    start(kWin9x);
    // Snapshot of the list file as the started program left it, to show that the warning leaves it
    // as it was.
    const std::string before = file("lista.dat");
    // An empty login makes Win9x warn instead of writing.
    pageControl<QLineEdit>(form, "czysc", "usr")->clear();
    konfig->FormActivate();
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(dialogs.shown[0].startsWith(
        "Nie nie można ustawić Twojego profilu. Ponieważ nie masz ustawionego profilu "
        "użytkownika w systemie.\r\nWejdź do Panelu sterowania"));
    EXPECT_EQ(locationColumn(form, "lista")->count(), 0);
    EXPECT_EQ(file("lista.dat"), before);
    EXPECT_FALSE(fs::exists(sandbox.install() / "prof.dat"));
}

TEST_F(FirstRunTest, AListFileThatCannotBeWrittenLeavesTheConfigurationUndone) {
    start(kWinXP);
    fs::remove(sandbox.install() / "lista_XP.dat");
    // A directory in the file's place makes the list write fail; the single dialog must name the
    // file.
    fs::create_directories(sandbox.install() / "lista_XP.dat"); // the write fails
    konfig->FormActivate();
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(dialogs.shown[0].contains("lista_XP.dat")) << dialogs.shown[0].toStdString();
    // No prof.dat: once the list write fails, the register is not written.
    EXPECT_FALSE(fs::exists(sandbox.install() / "prof.dat"));
    EXPECT_EQ(control<QLabel>(konfig, "status")->text(),
              "Nie udało się zapisać Twojego profilu użytkownika...");
    EXPECT_TRUE(control<QPushButton>(konfig, "zamknij2")->isEnabled());
}

TEST_F(FirstRunTest, ThePauseKeepsTheButtonsDisabledUntilItEnds) {
    start(kWinXP);
    konfig->setPause(std::chrono::milliseconds(200));
    bool disabledDuringPause = false;
    // Fires 50 ms into FormActivate's pause and records whether TAK was still disabled, the
    // question hidden and prof.dat already written, that is, the files are written before the
    // pause begins.
    QTimer::singleShot(50, [&] {
        disabledDuringPause = !control<QPushButton>(konfig, "tak")->isEnabled() &&
                              control<QLabel>(konfig, "question")->isHidden() &&
                              fs::exists(sandbox.install() / "prof.dat");
    });
    const auto begin = std::chrono::steady_clock::now();
    konfig->FormActivate();
    // FormActivate returns only after the full 200 ms and keeps processing events meanwhile, since
    // the timer above fired inside it.
    EXPECT_GE(std::chrono::steady_clock::now() - begin, std::chrono::milliseconds(200));
    EXPECT_TRUE(disabledDuringPause);
    EXPECT_TRUE(control<QPushButton>(konfig, "tak")->isEnabled());
}

// A fresh installation: the activation opens the first-run dialog by itself; "TAK" leads into
// the mode dialog, whose choice is stored.
TEST_F(FirstRunTest, FreshInstallationRunsTheFirstRunAndTheModeDialog) {
    start(kWinXP);
    // The mode dialog is a child of the main window, found by its object name.
    zelvik::TAdmin* admin = windows->Form1->findChild<zelvik::TAdmin*>(QStringLiteral("Admin"));
    bool modeDialogSeen = false;
    // The handler for the mode dialog is registered before TAK is clicked, because the click is
    // what opens that dialog.
    whenReady(
        [&] { return konfig->isVisible() && control<QPushButton>(konfig, "tak")->isEnabled(); },
        [&] {
            whenReady([&] { return admin->isVisible(); },
                      [&] {
                          modeDialogSeen = true;
                          // Automat and szybko_usun are checked before Zastosuj; the autostart
                          // entry and fast.dat below follow from this choice.
                          control<QRadioButton>(admin, "Automat")->setChecked(true);
                          control<QCheckBox>(admin, "szybko_usun")->setChecked(true);
                          control<QPushButton>(admin, "Zastosuj")->click();
                      });
            control<QPushButton>(konfig, "tak")->click();
        });
    // On a fresh installation, activating the main window opens the first-run dialog on its own.
    form->FormActivate();

    EXPECT_TRUE(modeDialogSeen);
    EXPECT_FALSE(konfig->isVisible());
    EXPECT_EQ(file("prof.dat"),
              pageControl<QLineEdit>(form, "czysc", "usr")->text().toStdString() + "\r\n");
    EXPECT_EQ(cleaner::readLocationFile(sandbox.install() / "lista_XP.dat").size(), 10u);
    EXPECT_TRUE(fs::exists(sandbox.configHome() / "autostart/Brudex.desktop"));
    EXPECT_EQ(file("fast.dat"), "1\r\n1\r\n1\r\n1\r\n2\r\n");
    EXPECT_FALSE(control<QAction>(form, "tray")->isEnabled()); // set before the dialogs ran

    // Configured now: the next activation offers the tray command (and, but for the automatic
    // run switched off here, would start that run).
    fs::remove(sandbox.install() / "fast.dat");
    // With fast.dat gone, activation enables the tray command.
    form->FormActivate();
    EXPECT_TRUE(control<QAction>(form, "tray")->isEnabled());
}

// The dialog becomes active again when the mode dialog opened by "TAK" closes: the sequence runs
// once more and writes the same files again, then the dialog closes.
TEST_F(FirstRunTest, TheSequenceRunsAgainWhenTheModeDialogCloses) {
    start(kWinXP);
    // A plain first run writes the list and register that the rerun must reproduce.
    konfig->FormActivate();
    const std::string list = file("lista_XP.dat");
    const std::string profiles = file("prof.dat");
    zelvik::TAdmin* admin = windows->Form1->findChild<zelvik::TAdmin*>(QStringLiteral("Admin"));
    whenReady([&] { return admin->isVisible(); },
              [&] {
                  // Changed behind the dialog's back while the mode dialog is open.
                  Sandbox::writeFile(sandbox.install() / "lista_XP.dat", "C:\\x\\^*.*\r\n");
                  Sandbox::writeFile(sandbox.install() / "prof.dat", "someone\r\n");
                  control<QLabel>(konfig, "status")->setText(QStringLiteral("-"));
                  admin->close();
              });
    konfig->takClick();

    // Both files again match the first run's bytes, so the rerun overwrote what was changed while
    // the mode dialog was open.
    EXPECT_EQ(file("lista_XP.dat"), list);
    EXPECT_EQ(file("prof.dat"), profiles);
    EXPECT_EQ(control<QLabel>(konfig, "status")->text(),
              "Twój profil użytkownika został zapisany...");
    EXPECT_FALSE(konfig->isVisible());
}

TEST_F(FirstRunTest, AStoppedConfigurationDoesNotReopenWithinTheSameRun) {
    // Windows 3.1 makes the configuration fail, so the dialog ends with only its close button
    // enabled.
    start(kWin31);
    int opened = 0;
    // Clicks zamknij2 once it is enabled and counts each opening.
    const auto closeWhenOffered = [&] {
        whenReady(
            [&] {
                return konfig->isVisible() && control<QPushButton>(konfig, "zamknij2")->isEnabled();
            },
            [&] {
                ++opened;
                control<QPushButton>(konfig, "zamknij2")->click();
            });
    };
    closeWhenOffered();
    form->FormActivate();
    EXPECT_EQ(opened, 1);
    // Closing the dialog activates the main window again: no endless loop of dialogs.
    QTimer guard;
    guard.setSingleShot(true);
    // A second opening has no closing handler any more; the guard counts it and closes the dialog
    // after two seconds, so the count fails instead of the test hanging.
    QObject::connect(&guard, &QTimer::timeout, [&] {
        ++opened;
        konfig->close();
    });
    guard.start(2000);
    form->FormActivate();
    guard.stop();
    EXPECT_EQ(opened, 1);
    EXPECT_FALSE(konfig->isVisible());
}

// A system-wide installation: one shared program folder, and every user configures their own
// data folder on the first start.
TEST_F(FirstRunTest, EachUserOfASystemWideInstallationGetsTheirOwnFirstRun) {
    common::setDataPlacement(common::DataPlacement::PerUser);
    // Puts the placement back to Detect when the test ends, even after an assertion returns early,
    // so later tests do not run per-user.
    struct RestorePlacement {
        ~RestorePlacement() { common::setDataPlacement(common::DataPlacement::Detect); }
    } restore;
    start(kWinXP);
    konfig->FormActivate();
    // Per user, the first user's files land in zelvik under the data home.
    const fs::path firstUser = sandbox.dataHome() / "zelvik";
    EXPECT_EQ(Sandbox::readFile(firstUser / "prof.dat"),
              pageControl<QLineEdit>(form, "czysc", "usr")->text().toStdString() + "\r\n");
    EXPECT_EQ(cleaner::readLocationFile(firstUser / "lista_XP.dat").size(), 10u);

    // A second user starts the same installation.
    const fs::path secondHome = sandbox.root() / "second";
    // HOME and the XDG folders point at a second home, so the next program acts as another user.
    setenv("HOME", secondHome.c_str(), 1);
    setenv("XDG_DATA_HOME", (secondHome / ".local/share").c_str(), 1);
    setenv("XDG_CONFIG_HOME", (secondHome / ".config").c_str(), 1);
    // A new program over the same prefix and installation; assigning it destroys the first one.
    windows = std::make_unique<zelvik::Program>(platform::DriveTable::load());
    form = windows->Form1.get();
    konfig = windows->Konfig.get();
    konfig->setPause(std::chrono::milliseconds(0));
    bool firstRunOpened = false;
    // The second user's first run must open by itself on activation; the test only closes it.
    whenReady(
        [&] {
            return konfig->isVisible() && control<QPushButton>(konfig, "zamknij2")->isEnabled();
        },
        [&] {
            firstRunOpened = true;
            control<QPushButton>(konfig, "zamknij2")->click();
        });
    form->FormShow();
    form->FormActivate();

    EXPECT_TRUE(firstRunOpened);
    // The second user's data folder is created even though the dialog was just closed.
    EXPECT_TRUE(fs::is_directory(secondHome / ".local/share/zelvik"));
    // The first user's register survives the second user's start.
    EXPECT_TRUE(fs::exists(firstUser / "prof.dat"));
    // Nothing of either user went into the shared program folder.
    for (const auto& entry : fs::directory_iterator(sandbox.install()))
        EXPECT_NE(entry.path().extension(), ".dat") << entry.path();
}
