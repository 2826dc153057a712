/*
 * Tests the profil button on the ustawienia2 page for each Windows family of a Wine-style prefix.
 * start builds the prefix and the program, shows the main window and selects ustawienia2. Each
 * test clicks the button, either through the page control or through locations->profilClick. It
 * then checks the messages in dialogs.shown, the lista column, the family's list file, the
 * register from readProfileRegister and which page ends selected.
 */
#include "cleaner/locations/location_model.h"
#include "cleaner/locations/locations_controller.h"
#include "cleaner/locations/profile_register.h"
#include "cleaner/program.h"
#include "cleaner/shell/main_window.h"
#include "common/install_dir.h"
#include "first_run_fixture.h"
#include "main_window_controls.h"
#include "ui/dialogs.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace fs = std::filesystem;

class ProfileButtonTest : public testing::Test {
protected:
    // An ASSERT in a void helper returns only from start, so a wrong family fails the test but the
    // body still runs afterwards.
    void start(const PrefixFamily& family) {
        driveC = makeWinePrefix(sandbox, family);
        windows = std::make_unique<zelvik::Program>(platform::DriveTable::load());
        form = windows->Form1.get();
        form->FormShow();
        ASSERT_EQ(form->family(), family.family);
        control<QTabWidget>(form, "pages")->setCurrentIndex(int(zelvik::Page::ustawienia2));
    }
    // Texts of every lista row in order, used to check that each location starts with C:\\.
    std::vector<std::string> directories() const {
        std::vector<std::string> items;
        for (int i = 0; i < locationColumn(form, "lista")->count(); ++i)
            items.push_back(locationColumn(form, "lista")->item(i)->text().toStdString());
        return items;
    }

    Sandbox sandbox;
    ui::ScriptedDialogs dialogs;
    fs::path driveC;
    std::unique_ptr<zelvik::Program> windows;
    zelvik::TForm1* form = nullptr;
};

// prof.dat is filled after start, so the button sees the existing register when clicked. It only
// shows its message, adding no rows and changing neither the register nor the page.
TEST_F(ProfileButtonTest, AnExistingRegisterOnlyGetsItsMessage) {
    start(kWinXP);
    Sandbox::writeFile(common::dataFile("prof.dat"), "jan\r\nbasia\r\n");
    const int before = locationColumn(form, "lista")->count();
    control<QPushButton>(control<QWidget>(form, "ustawienia2"), "profil")->click();
    EXPECT_EQ(dialogs.shown, QStringList{"Twój profil zalogowanego użytkownika jest już zapisany"});
    EXPECT_EQ(locationColumn(form, "lista")->count(), before);
    EXPECT_EQ(cleaner::readProfileRegister(), (std::vector<std::string>{"jan", "basia"}));
    EXPECT_EQ(control<QTabWidget>(form, "pages")->currentIndex(), int(zelvik::Page::ustawienia2));
}

// listFile is the family's list file in the install directory. count is how many locations both
// the lista column and that file must hold afterwards.
struct ButtonCase {
    const PrefixFamily* family;
    bool profilesFolder;
    const char* listFile;
    int count;
    const char* message;
};

class ProfileButtonFamilies : public ProfileButtonTest,
                              public testing::WithParamInterface<ButtonCase> {};

TEST_P(ProfileButtonFamilies, WritesTheDefaultsOnDriveCAndTellsTheOutcome) {
    const ButtonCase& c = GetParam();
    // A Desktop on drive D does not matter to the button.
    fs::create_directories(sandbox.home() / "Desktop");
    // The d: link in dosdevices makes the home folder, which holds Desktop, drive D; every
    // location written must still be on C:\\.
    fs::create_directories(sandbox.root() / "prefix/dosdevices");
    fs::create_directory_symlink(sandbox.home(), sandbox.root() / "prefix/dosdevices/d:");
    start(*c.family);
    // The Profiles folder is created after start, so only the click can see it. For 9x it raises
    // the count from 8 to 11 and changes the message.
    if (c.profilesFolder)
        fs::create_directories(driveC / "Windows/Profiles");

    windows->locations->profilClick();

    EXPECT_EQ(dialogs.shown, QStringList{QString::fromUtf8(c.message)});
    ASSERT_EQ(locationColumn(form, "lista")->count(), c.count);
    for (const std::string& directory : directories())
        EXPECT_EQ(directory.substr(0, 3), "C:\\") << directory;
    EXPECT_EQ(cleaner::readLocationFile(sandbox.install() / c.listFile).size(),
              static_cast<std::size_t>(c.count));
    // The register ends holding exactly the name in the czysc page's usr field, and the click
    // leaves czysc selected.
    EXPECT_EQ(cleaner::readProfileRegister(),
              std::vector<std::string>{
                  pageControl<QLineEdit>(form, "czysc", "usr")->text().toStdString()});
    EXPECT_EQ(control<QTabWidget>(form, "pages")->currentIndex(), int(zelvik::Page::czysc));
}

INSTANTIATE_TEST_SUITE_P(
    Families, ProfileButtonFamilies,
    testing::Values(
        ButtonCase{&kWin9x, true, "lista.dat", 11,
                   "Profil użytkownika dla systemu: Windows 9x/Me został utworzony i zapisany"},
        ButtonCase{&kWin9x, false, "lista.dat", 8,
                   "Ze względu, że logujesz się jako domyślny użytkownik: Windows 9x/Me został "
                   "utworzony i zapisany domyślny profil użytkownika"},
        ButtonCase{&kWinXP, false, "lista_XP.dat", 10,
                   "Profil użytkownika dla systemu: Windows XP został utworzony i zapisany"},
        ButtonCase{&kWinNT, false, "lista_NT.dat", 11,
                   "Profil użytkownika dla systemu: Windows 2000 został utworzony i zapisany"}),
    [](const auto& info) {
        // The family name plus Profiles keeps the two 9x cases apart in the generated test names.
        return std::string(info.param.family->name) + (info.param.profilesFolder ? "Profiles" : "");
    });

// For Windows 3.1 the click refuses. The one row appended to the model is cleared and prof.dat is
// never created.
TEST_F(ProfileButtonTest, Windows31IsRefusedWithEmptyLists) {
    start(kWin31);
    windows->locations->model().append({{"C:\\x\\", "*.*"}});
    windows->locations->profilClick();
    EXPECT_EQ(dialogs.shown, QStringList{"Nie można utworzyć osobistego profilu. Nieznana lub "
                                         "zbyt stara wersja Windows 3.1/3.11"});
    EXPECT_EQ(locationColumn(form, "lista")->count(), 0);
    EXPECT_FALSE(fs::exists(common::dataFile("prof.dat")));
}

// With usr cleared, the first click only warns and creates no prof.dat. Once ala is entered, the
// second click registers her and loads the 8 default 9x locations.
TEST_F(ProfileButtonTest, AfterAStoppedFirstRunTheButtonBuildsTheProfile) {
    start(kWin9x);
    pageControl<QLineEdit>(form, "czysc", "usr")->clear();
    windows->locations->profilClick();
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(dialogs.shown[0].startsWith("Nie nie można ustawić Twojego profilu."));
    EXPECT_FALSE(fs::exists(common::dataFile("prof.dat")));

    pageControl<QLineEdit>(form, "czysc", "usr")->setText("ala");
    windows->locations->profilClick();
    EXPECT_EQ(cleaner::readProfileRegister(), std::vector<std::string>{"ala"});
    EXPECT_EQ(locationColumn(form, "lista")->count(), 8);
}

// lista_XP.dat is replaced by a directory, so writing it fails. The single message names the file,
// and prof.dat stays absent, since the register is written only after the list.
TEST_F(ProfileButtonTest, AFailedWriteIsReportedAndNothingIsRegistered) {
    start(kWinXP);
    fs::remove(common::dataFile("lista_XP.dat"));
    fs::create_directories(common::dataFile("lista_XP.dat"));
    windows->locations->profilClick();
    ASSERT_EQ(dialogs.shown.size(), 1);
    EXPECT_TRUE(dialogs.shown[0].contains("lista_XP.dat")) << dialogs.shown[0].toStdString();
    EXPECT_FALSE(fs::exists(common::dataFile("prof.dat")));
}
