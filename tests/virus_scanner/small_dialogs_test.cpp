/*
 * Checks the helpers and small windows used for a found file and for choosing a folder.
 * fileTypeText maps a path's ending to a type text; folderRefusal returns a message for a path
 * that is not a folder on a drive and nullopt for one that is. TForm2 fills its labels from a file
 * on a sandbox drive, and TForm3 accepts only when the chosen folder passes that check, reporting
 * a refusal through the scripted dialogs otherwise.
 */
#include "virus_scanner/file_details.h"
#include "virus_scanner/folder_picker.h"
#include "virus_scanner/properties_window.h"

#include "platform/date_format.h"
#include "support/controls.h"
#include "support/sandbox.h"
#include "ui/dialogs.h"
#include "ui/qt_printers.h"
#include "ui/shell_folder_tree.h"

#include <QLabel>
#include <QLineEdit>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <utime.h>

namespace fs = std::filesystem;

// The last three characters are compared without regard to case; an unknown ending gives an empty
// text.
TEST(VirusFileDetails, TypeByTheLastThreeCharacters) {
    EXPECT_EQ(virkil::fileTypeText("C:\\a\\x.exe"), "Plik wykonywalny");
    EXPECT_EQ(virkil::fileTypeText("C:\\a\\x.EXE"), "Plik wykonywalny");
    EXPECT_EQ(virkil::fileTypeText("C:\\a\\x.com"), "Plik wykonywalny znany z MS DOS");
    EXPECT_EQ(virkil::fileTypeText("C:\\a\\x.bat"), "Plik wsadowy (Język powłoki Windows)");
    EXPECT_EQ(virkil::fileTypeText("C:\\a\\x.cab"), "Plik skompresowany firmy Microsoft)");
    EXPECT_EQ(virkil::fileTypeText("C:\\a\\x.dll"), "Plik biblioteli ladowanej dynamiczne");
    EXPECT_EQ(virkil::fileTypeText("C:\\a\\x.ocx"), "Plik kontroli ActiveX");
    EXPECT_EQ(virkil::fileTypeText("C:\\a\\x.vbs"), "Plik języka skryptowego Visual Basic Script");
    EXPECT_EQ(virkil::fileTypeText("C:\\a\\x.txt"), "");
}

// Only a drive letter with a colon and a backslash, optionally followed by more, passes; "C:"
// alone is refused, and each refusal repeats the input before the message.
TEST(VirusFolderChoice, OnlyDrivePathsPass) {
    EXPECT_EQ(virkil::folderRefusal(""), "Nie wybrano żadnego katalogu");
    EXPECT_EQ(virkil::folderRefusal("\\\\serwer\\dane"), "\\\\serwer\\dane nie jest katalogiem");
    EXPECT_EQ(virkil::folderRefusal("Mój komputer"), "Mój komputer nie jest katalogiem");
    EXPECT_EQ(virkil::folderRefusal("C:"), "C: nie jest katalogiem");
    EXPECT_EQ(virkil::folderRefusal("C:\\"), std::nullopt);
    EXPECT_EQ(virkil::folderRefusal("C:\\Windows"), std::nullopt);
}

class VirusDialogsTest : public testing::Test {
protected:
    Sandbox sandbox;
    fs::path c = sandbox.addDrive('c');
    // Members initialise in declaration order, so drive c is added before the drive table is
    // loaded.
    platform::DriveTable drives = platform::DriveTable::load();
    ui::ScriptedDialogs dialogs;
};

TEST_F(VirusDialogsTest, PropertiesOfAFoundFile) {
    // 1536 bytes should show as 1536 B, 1 KB and 0 MB, because each larger unit is a whole-number
    // division by 1024.
    Sandbox::writeFile(c / "dir/Program Wirus.exe", std::string(1536, 'x'));
    Sandbox::writeFile(c / "dir/VIRUS.DLL", "x");
    const std::time_t when = 1700000000;
    const utimbuf times{when, when};
    // Fixes the modification time, so the date label can be compared with platform::shortDate of
    // the same value.
    utime((c / "dir/Program Wirus.exe").c_str(), &times);

    virkil::TForm2 window(drives);
    EXPECT_EQ(window.windowTitle(), "Właściwości pliku...");
    window.FormActivate("C:\\dir\\Program Wirus.exe");
    EXPECT_EQ(control<QLabel>(&window, "sciezka")->text(), "C:\\dir\\Program Wirus.exe");
    EXPECT_EQ(control<QLabel>(&window, "rozmiar")->text(), "1536 B/ 1 KB/0 MB");
    // A long name with a space gets a short 8.3 form.
    EXPECT_EQ(control<QLabel>(&window, "dos")->text(), "PROGRA~1.EXE");
    EXPECT_EQ(control<QLabel>(&window, "modyfikowany")->text(),
              QString::fromStdString(platform::shortDate(when)));
    EXPECT_EQ(control<QLabel>(&window, "typ")->text(), "Plik wykonywalny");

    window.FormActivate("C:\\dir\\VIRUS.DLL");
    // A name that already fits 8.3 gets no short form.
    EXPECT_EQ(control<QLabel>(&window, "dos")->text(), ""); // already an 8.3 name
    EXPECT_EQ(control<QLabel>(&window, "typ")->text(), "Plik biblioteli ladowanej dynamiczne");

    // A file gone since the scan: its place and type, nothing else.
    window.FormActivate("C:\\dir\\gone.exe");
    EXPECT_EQ(control<QLabel>(&window, "sciezka")->text(), "C:\\dir\\gone.exe");
    EXPECT_EQ(control<QLabel>(&window, "rozmiar")->text(), "");
    EXPECT_EQ(control<QLabel>(&window, "modyfikowany")->text(), "");
    EXPECT_EQ(control<QLabel>(&window, "typ")->text(), "Plik wykonywalny");
}

TEST_F(VirusDialogsTest, FolderPickerTakesOnlyAFolderOnADrive) {
    fs::create_directories(c / "Windows");
    virkil::TForm3 picker(drives);
    auto* tree = control<ui::ShellFolderTree>(&picker, "katalogi");
    auto* chosen = control<QLineEdit>(&picker, "wybrany");
    EXPECT_EQ(picker.windowTitle(), "Wybierz katalog...");
    EXPECT_EQ(tree->root(), ui::ShellFolderTree::Root::Desktop);
    EXPECT_EQ(chosen->text(), "");

    // OK with an empty field refuses and leaves the dialog unaccepted.
    picker.OKClick();
    EXPECT_EQ(dialogs.shown, QStringList{"Nie wybrano żadnego katalogu"});
    EXPECT_NE(picker.result(), QDialog::Accepted);

    ASSERT_TRUE(tree->selectPath(ui::ShellFolderTree::myComputerName));
    // katalogiClick copies the tree's selection into the text field that OKClick checks.
    picker.katalogiClick();
    picker.OKClick();
    EXPECT_EQ(dialogs.shown.last(), ui::ShellFolderTree::myComputerName + " nie jest katalogiem");
    EXPECT_NE(picker.result(), QDialog::Accepted);

    ASSERT_TRUE(tree->selectPath("C:\\Windows"));
    picker.katalogiClick();
    EXPECT_EQ(chosen->text(), "C:\\Windows");
    picker.OKClick();
    EXPECT_EQ(picker.result(), QDialog::Accepted);
    EXPECT_EQ(picker.selectedFolder(), "C:\\Windows");
    // Two messages in all, so the accepted OK adds none.
    EXPECT_EQ(dialogs.shown.size(), 2);
}
