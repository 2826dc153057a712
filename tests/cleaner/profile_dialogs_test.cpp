/*
 * Tests the two dialogs that add a profile to the running system's list. Form9 picks a folder
 * among the running system's profiles. Form13 first takes a system family and a drive, then a
 * folder there. A save appends that family's location lines to the running system's list file and
 * the name to prof.dat, and the main window reloads lista and lista2. start optionally writes
 * system.reg to set the reported version, then builds the program. pick selects a directory entry
 * and calls katalogClick as a click would.
 */
#include "cleaner/locations/location_model.h"
#include "cleaner/locations/locations_controller.h"
#include "cleaner/locations/new_profile_dialog.h"
#include "cleaner/locations/other_system_profile_dialog.h"
#include "cleaner/program.h"
#include "cleaner/shell/main_window.h"
#include "common/install_dir.h"
#include "main_window_controls.h"
#include "support/sandbox.h"
#include "ui/dialogs.h"
#include "ui/directory_list_box.h"
#include "ui/drive_combo.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

namespace {

// The folder the Form9 dialog opens in when no version is written, so XP rules apply.
const char* const kDocuments = "C:\\Documents and Settings";

// The Windows version the drive table's prefix reports ("win98", "win2k"; none: XP rules).
void setWindowsVersion(const char* version) {
    // The C++ escapes leave a doubled backslash in the key as the file stores it; the version goes
    // between quotes as given.
    Sandbox::writeFile(common::installDir() / "system.reg",
                       std::string("[Software\\\\Wine] 1\n\"Version\"=\"") + version + "\"\n");
}

} // namespace

class ProfileDialogTest : public testing::Test {
protected:
    // The version file must exist before DriveTable::load, so it is written before the Program is
    // built.
    void start(const char* version = nullptr) {
        if (version)
            setWindowsVersion(version);
        windows = std::make_unique<zelvik::Program>(platform::DriveTable::load());
        form = windows->Form1.get();
        form->FormShow();
        form9 = windows->Form9.get();
        form13 = windows->Form13.get();
    }
    // Clicks the entry of the dialog's directory list named so.
    template <class Dialog> void pick(Dialog& dialog, const QString& name) {
        // Exactly one entry must match the full text. ASSERT returns only from pick, so a missing
        // name fails the test without calling katalogClick.
        const auto found =
            control<ui::DirectoryListBox>(&dialog, "katalog")->findItems(name, Qt::MatchExactly);
        ASSERT_EQ(found.size(), 1) << name.toStdString();
        control<ui::DirectoryListBox>(&dialog, "katalog")->setCurrentItem(found.front());
        dialog.katalogClick();
    }
    std::string file(const char* name) const { return Sandbox::readFile(common::dataFile(name)); }

    Sandbox sandbox;
    // c and d are initialised after sandbox in declaration order, so both drives exist before any
    // test body runs.
    fs::path c = sandbox.addDrive('c');
    fs::path d = sandbox.addDrive('d');
    ui::ScriptedDialogs dialogs;
    std::unique_ptr<zelvik::Program> windows;
    zelvik::TForm1* form = nullptr;
    zelvik::TForm9* form9 = nullptr;
    zelvik::TForm13* form13 = nullptr;
};

// Ala is picked in C:\\Documents and Settings. Zapisz appends five lines built on her path after
// the existing Temp line and appends Ala to prof.dat. Both columns then reload six rows. The
// column shows the part of a line before ^, so row 5 is the Ulubione folder with its trailing
// backslash.
TEST_F(ProfileDialogTest, NewUserOfXpIsAppendedRegisteredAndShown) {
    fs::create_directories(c / "Documents and Settings/Ala");
    fs::create_directories(c / "Documents and Settings/jan");
    Sandbox::writeFile(common::dataFile("prof.dat"), "jan\r\n");
    Sandbox::writeFile(common::dataFile("lista_XP.dat"), "C:\\Temp\\^*.*\r\n");
    start();

    form9->FormActivate();
    EXPECT_EQ(control<ui::DirectoryListBox>(form9, "katalog")->directory(), kDocuments);
    EXPECT_FALSE(control<QPushButton>(form9, "Zapisz")->isEnabled());
    pick(*form9, "Ala");
    EXPECT_TRUE(control<QPushButton>(form9, "Zapisz")->isEnabled());
    form9->ZapiszClick();

    EXPECT_TRUE(dialogs.shown.isEmpty());
    const std::string user = "C:\\Documents and Settings\\Ala";
    EXPECT_EQ(file("lista_XP.dat"), "C:\\Temp\\^*.*\r\n" + user +
                                        "\\Ustawienia lokalne\\Historia\\History.IE5\\^*.DAT\r\n" +
                                        user +
                                        "\\Ustawienia lokalne\\Temporary Internet Files\\^*.*\r\n" +
                                        user + "\\Ustawienia lokalne\\Temp\\^*.*\r\n" + user +
                                        "\\Cookies\\^*.*\r\n" + user + "\\Ulubione\\^*.*\r\n");
    EXPECT_EQ(file("prof.dat"), "jan\r\nAla\r\n");
    EXPECT_EQ(locationColumn(form, "lista")->count(), 6);
    EXPECT_EQ(locationColumn(form, "lista2")->count(), 6);
    EXPECT_EQ(locationColumn(form, "lista")->item(5)->text().toStdString(), user + "\\Ulubione\\");
    EXPECT_EQ(control<QLineEdit>(form9, "profil")->text(), ""); // emptied on closing
}

// Opened again after a save, the dialog has nothing picked: "Zapisz" is off, and pressed
// anyway it registers no empty profile with locations such as "C:\Documents and
// Settings\\Cookies\".
TEST_F(ProfileDialogTest, NewUserDialogOpenedAgainSavesNothingUntilAProfileIsPicked) {
    fs::create_directories(c / "Documents and Settings/Ala");
    Sandbox::writeFile(common::dataFile("prof.dat"), "jan\r\n");
    Sandbox::writeFile(common::dataFile("lista_XP.dat"), "C:\\Temp\\^*.*\r\n");
    start();
    form9->FormActivate();
    pick(*form9, "Ala");
    form9->ZapiszClick();
    const std::string list = file("lista_XP.dat");
    ASSERT_EQ(file("prof.dat"), "jan\r\nAla\r\n");

    // Activating again clears the earlier pick. Pressing Zapisz anyway gives one message and
    // leaves both files exactly as after the first save.
    form9->FormActivate();
    EXPECT_FALSE(control<QPushButton>(form9, "Zapisz")->isEnabled());
    form9->ZapiszClick();
    EXPECT_EQ(dialogs.shown, QStringList{"Nie wybrano żadnego profilu użytkownika - Zaznacz na "
                                         "liście interesujący cię profil..."});
    EXPECT_EQ(file("lista_XP.dat"), list);
    EXPECT_EQ(file("prof.dat"), "jan\r\nAla\r\n");
}

// JAN matches the registered jan regardless of case and is refused as already saved, shown as
// picked. Windows and the drive root are refused as not profiles, and neither file changes.
TEST_F(ProfileDialogTest, NewUserRefusals) {
    for (const char* folder : {"JAN", "Windows", "WINDOWS"})
        fs::create_directories(c / "Documents and Settings" / folder);
    Sandbox::writeFile(common::dataFile("prof.dat"), "jan\r\n");
    Sandbox::writeFile(common::dataFile("lista_XP.dat"), "C:\\Temp\\^*.*\r\n");
    start();
    form9->FormActivate();

    pick(*form9, "JAN");
    form9->ZapiszClick();
    pick(*form9, "Windows");
    form9->ZapiszClick();
    pick(*form9, "C:\\"); // the drive root entry
    form9->ZapiszClick();
    EXPECT_EQ(dialogs.shown,
              (QStringList{"Wybrany Profil: JAN jest już zapisany w programie\nWybierz inny "
                           "profil użytkownika",
                           "Katalog który wybrano nie jest zapisanym profilem użytkownika",
                           "Katalog który wybrano nie jest zapisanym profilem użytkownika"}));
    EXPECT_EQ(file("lista_XP.dat"), "C:\\Temp\\^*.*\r\n");
    EXPECT_EQ(file("prof.dat"), "jan\r\n");

    // Only the exact letter case is a system folder.
    form9->FormActivate();
    pick(*form9, "WINDOWS");
    form9->ZapiszClick();
    EXPECT_EQ(file("prof.dat"), "jan\r\nWINDOWS\r\n");
}

// Under win2k the dialog opens on the drive of the first line of lista_NT.dat, D here, using the
// folder's lower-case spelling on disk. The lines written use the fixed Documents and Settings
// spelling.
TEST_F(ProfileDialogTest, NewUserOfNtLooksOnTheDriveOfTheFirstLocation) {
    fs::create_directories(d / "documents and settings/Ola");
    Sandbox::writeFile(common::dataFile("prof.dat"), "Administrator\r\n");
    Sandbox::writeFile(common::dataFile("lista_NT.dat"), "D:\\Winnt\\^*.LOG\r\n");
    start("win2k");
    ASSERT_EQ(form->family(), cleaner::SystemFamily::WinNT);

    form9->FormActivate();
    EXPECT_EQ(control<ui::DirectoryListBox>(form9, "katalog")->directory(),
              "D:\\documents and settings");
    pick(*form9, "Ola");
    form9->ZapiszClick();
    const auto lines = QString::fromStdString(file("lista_NT.dat")).split("\r\n");
    ASSERT_EQ(lines.size(), 7); // one, five, and the empty rest after the last line end
    EXPECT_EQ(lines[1], "D:\\Documents and Settings\\Ola\\Ustawienia lokalne\\Historia\\"
                        "History.IE5\\^*.DAT");
    EXPECT_EQ(file("prof.dat"), "Administrator\r\nOla\r\n");
}

TEST_F(ProfileDialogTest, NewUserOf9xWithoutProfilesWarnsAndCloses) {
    start("win98");
    ASSERT_EQ(form->family(), cleaner::SystemFamily::Win9x);
    form9->FormActivate();
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(dialogs.shown[0].startsWith("Nie mogę zidentyfikować żadnego profilu"));
    EXPECT_EQ(control<ui::DirectoryListBox>(form9, "katalog")->directory(), "C:\\");
    EXPECT_FALSE(control<QPushButton>(form9, "Zapisz")->isEnabled());
    EXPECT_EQ(form9->result(), QDialog::Rejected);
}

// lista.dat is removed after start, so Zapisz has no list file to extend; ewa is still appended to
// prof.dat.
TEST_F(ProfileDialogTest, NewUserOf9xWithoutAListFileIsOnlyRegistered) {
    fs::create_directories(c / "WINDOWS/Profiles/ewa");
    Sandbox::writeFile(common::dataFile("prof.dat"), "jan\r\n");
    start("win98");
    fs::remove(common::dataFile("lista.dat"));
    form9->FormActivate();
    EXPECT_EQ(control<ui::DirectoryListBox>(form9, "katalog")->directory(),
              "C:\\WINDOWS\\Profiles");
    pick(*form9, "ewa");
    form9->ZapiszClick();
    EXPECT_EQ(file("prof.dat"), "jan\r\newa\r\n");
    // The reload finds no list file and starts again from the defaults.
    EXPECT_EQ(locationColumn(form, "lista")->count(), 7);
}

// Both names are refused before anything is written. The line feed is shown as ␊ in the message,
// and startsWith allows more text after the checked start.
TEST_F(ProfileDialogTest, AProfileNameTheListCannotHoldWritesNothing) {
    const std::pair<std::string, QString> cases[] = {
        {"用户", "Nie można dopisać profilu: 用户\nNazwa katalogu zawiera znaki"},
        // One name would become two lines of prof.dat and of the list file.
        {"ola\nC:", "Nie można dopisać profilu: ola␊C:\nNazwa katalogu zawiera znak końca "
                    "wiersza"},
    };
    for (const auto& [name, shown] : cases)
        fs::create_directories(c / "Documents and Settings" / name);
    Sandbox::writeFile(common::dataFile("prof.dat"), "jan\r\n");
    Sandbox::writeFile(common::dataFile("lista_XP.dat"), "C:\\Temp\\^*.*\r\n");
    start();
    // shown is cleared and the dialog reactivated per name, so each case sees exactly one message
    // and a fresh pick.
    for (const auto& [name, shown] : cases) {
        SCOPED_TRACE(name);
        dialogs.shown.clear();
        form9->FormActivate();
        pick(*form9, QString::fromStdString(name));
        form9->ZapiszClick();
        ASSERT_EQ(dialogs.shown.size(), 1);
        EXPECT_TRUE(dialogs.shown[0].startsWith(shown)) << dialogs.shown[0].toStdString();
        EXPECT_EQ(file("lista_XP.dat"), "C:\\Temp\\^*.*\r\n");
        EXPECT_EQ(file("prof.dat"), "jan\r\n");
    }
}

// SetUp writes prof.dat and lista_XP.dat before a test calls start, so the running system uses XP
// rules with one Temp line. choose sets the family index and the drive, then calls dyskClick as a
// drive pick would. blue tells whether a step label's style sheet names blue, marking the current
// step.
class OtherSystemTest : public ProfileDialogTest {
protected:
    void SetUp() override {
        Sandbox::writeFile(common::dataFile("prof.dat"), "jan\r\n");
        Sandbox::writeFile(common::dataFile("lista_XP.dat"), "C:\\Temp\\^*.*\r\n");
    }
    void choose(int system, char drive) {
        control<QComboBox>(form13, "cmb_so")->setCurrentIndex(system);
        control<ui::DriveCombo>(form13, "dysk")->setDrive(drive);
        form13->dyskClick();
    }
    bool blue(const QLabel* label) const { return label->styleSheet().contains("blue"); }
};

// Gdi.exe under D:\\Windows\\System makes D a 9x install. The dialog opens on drive c with only
// systemStep blue and dysk disabled. Index 0 enables dysk and moves the blue to driveStep, and
// dyskClick with d opens D:\\Windows\\Profiles.
TEST_F(OtherSystemTest, A98OnDriveDIsAppendedToTheRunningSystemsList) {
    Sandbox::writeFile(d / "Windows/System/Gdi.exe", "x");
    fs::create_directories(d / "Windows/Profiles/Ola");
    fs::create_directories(d / "Windows/Profiles/System");
    start();
    form13->FormActivate();
    EXPECT_EQ(control<ui::DriveCombo>(form13, "dysk")->drive(), 'c');
    EXPECT_TRUE(blue(control<QLabel>(form13, "systemStep")));
    EXPECT_FALSE(control<ui::DriveCombo>(form13, "dysk")->isEnabled());

    control<QComboBox>(form13, "cmb_so")->setCurrentIndex(0); // "Windows 95/98"
    EXPECT_TRUE(control<ui::DriveCombo>(form13, "dysk")->isEnabled());
    EXPECT_TRUE(blue(control<QLabel>(form13, "driveStep")));
    EXPECT_FALSE(blue(control<QLabel>(form13, "systemStep")));
    choose(0, 'd');
    EXPECT_TRUE(control<ui::DirectoryListBox>(form13, "katalog")->isEnabled());
    EXPECT_FALSE(blue(control<QLabel>(form13, "driveStep")));
    EXPECT_EQ(control<ui::DirectoryListBox>(form13, "katalog")->directory(),
              "D:\\Windows\\Profiles");

    // For 9x a folder named System is refused as not a profile, unlike the NT and XP families
    // below.
    pick(*form13, "System");
    form13->ZapiszClick();
    EXPECT_EQ(dialogs.shown,
              (QStringList{"Katalog który wybrano nie jest zapisanym profilem użytkownika"}));
    pick(*form13, "Ola");
    form13->ZapiszClick();
    // The 9x lines go to lista_XP.dat, the running system's list, after the old line. Three lines
    // are under the profile and four under the Windows folder, spelt WINDOWS except in the Temp
    // line.
    EXPECT_EQ(file("lista_XP.dat"), "C:\\Temp\\^*.*\r\n"
                                    "D:\\WINDOWS\\Profiles\\Ola\\Cookies\\^*.*\r\n"
                                    "D:\\WINDOWS\\Profiles\\Ola\\Historia\\History.IE5\\^*.DAT\r\n"
                                    "D:\\WINDOWS\\Profiles\\Ola\\Favorites\\^*.*\r\n"
                                    "D:\\WINDOWS\\Recent\\^*.*\r\n"
                                    "D:\\WINDOWS\\^*.LOG\r\n"
                                    "D:\\WINDOWS\\^*.TMP\r\n"
                                    "D:\\Windows\\Temp\\^*.*\r\n");
    EXPECT_EQ(file("prof.dat"), "jan\r\nOla\r\n");
    // The reload shows the old line plus the seven new ones.
    EXPECT_EQ(locationColumn(form, "lista")->count(), 8);
    EXPECT_EQ(form13->result(), QDialog::Accepted);
}

TEST_F(OtherSystemTest, NtAndXpWriteTheSameLinesAndTakeAFolderNamedSystem) {
    Sandbox::writeFile(d / "WINNT/system32/gdi32.dll", "x");
    fs::create_directories(d / "Documents and Settings/System");
    start();
    form13->FormActivate();
    choose(3, 'd'); // "Windows 2000"
    ASSERT_TRUE(control<ui::DirectoryListBox>(form13, "katalog")->isEnabled());
    pick(*form13, "System");
    form13->ZapiszClick();
    EXPECT_TRUE(dialogs.shown.isEmpty());
    const auto lines = QString::fromStdString(file("lista_XP.dat")).split("\r\n");
    ASSERT_EQ(lines.size(), 7);
    EXPECT_EQ(lines[4], "D:\\Documents and Settings\\System\\Cookies\\^*.*");
    EXPECT_EQ(lines[5], "D:\\Documents and Settings\\System\\Ulubione\\^*.*");
}

// A family not found on the chosen drive is named in the message, and the dialog returns to its
// first step. No family is selected, dysk and katalog are disabled, and only systemStep is blue. D
// holds only the 9x install, so indexes 4 and 2 fail there; index 1 fails on C, which holds none.
TEST_F(OtherSystemTest, AMissingInstallationGoesBackToTheSystemChoice) {
    Sandbox::writeFile(d / "Windows/System/Gdi.exe", "x"); // a 9x, no XP
    start();
    form13->FormActivate();
    struct Case {
        int system;
        const char* message;
    } cases[] = {
        {4, "W podanej lokalizacji nie ma zainstalowanego systemu: Windows XP"},
        {2, "W podanej lokalizacji nie ma zainstalowanego systemu: Windows NT/2000"},
    };
    for (const Case& c : cases) {
        dialogs.shown.clear();
        choose(c.system, 'd');
        EXPECT_EQ(dialogs.shown, (QStringList{c.message}));
        EXPECT_EQ(control<QComboBox>(form13, "cmb_so")->currentIndex(), -1);
        EXPECT_FALSE(control<ui::DriveCombo>(form13, "dysk")->isEnabled());
        EXPECT_FALSE(control<ui::DirectoryListBox>(form13, "katalog")->isEnabled());
        EXPECT_TRUE(blue(control<QLabel>(form13, "systemStep")));
        EXPECT_FALSE(blue(control<QLabel>(form13, "driveStep")));
    }
    // Drive C holds no Windows 9x either.
    dialogs.shown.clear();
    choose(1, 'c');
    EXPECT_EQ(dialogs.shown,
              (QStringList{"W podanej lokalizacji nie ma zainstalowanego systemu: Windows 9x/Me"}));
}

// Zapisz with nothing picked only warns, and jan on D is refused as already in prof.dat. form9 is
// shown first so that saving Piotr can be seen to hide it.
TEST_F(OtherSystemTest, SavingAsksForAProfileAndClosesTheNewUserDialog) {
    fs::create_directories(d / "Documents and Settings/jan");
    fs::create_directories(d / "Documents and Settings/Piotr");
    start();
    form13->FormActivate();
    form13->ZapiszClick();
    choose(4, 'd');
    pick(*form13, "jan");
    form13->ZapiszClick();
    EXPECT_EQ(dialogs.shown,
              (QStringList{"Nie wybrano żadnego profilu użytkownika - Zaznacz na liście "
                           "interesujący cię profil...",
                           "Wybrany Profil: jan jest już zapisany w programie\nWybierz inny "
                           "profil użytkownika"}));

    form9->show();
    pick(*form13, "Piotr");
    form13->ZapiszClick();
    EXPECT_FALSE(form9->isVisible());
    EXPECT_EQ(file("prof.dat"), "jan\r\nPiotr\r\n");
}

// AnulujClick returns every control to its unselected state and leaves prof.dat as it was.
TEST_F(OtherSystemTest, CancelEmptiesTheDialog) {
    fs::create_directories(d / "Documents and Settings/Piotr");
    start();
    form13->FormActivate();
    choose(4, 'd');
    pick(*form13, "Piotr");
    form13->AnulujClick();
    EXPECT_EQ(control<QComboBox>(form13, "cmb_so")->currentIndex(), -1);
    EXPECT_EQ(control<QLineEdit>(form13, "profil")->text(), "");
    EXPECT_EQ(control<QListWidget>(form13, "user")->count(), 0);
    EXPECT_FALSE(control<ui::DriveCombo>(form13, "dysk")->isEnabled());
    EXPECT_FALSE(control<ui::DirectoryListBox>(form13, "katalog")->isEnabled());
    EXPECT_FALSE(control<QPushButton>(form13, "Zapisz")->isEnabled());
    EXPECT_EQ(file("prof.dat"), "jan\r\n");
}
