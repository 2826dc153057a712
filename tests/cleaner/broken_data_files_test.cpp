#include "cleaner/disk_scanner/mask_sets.h"
#include "cleaner/disk_scanner/scanner_window.h"
#include "cleaner/junk/junk_controller.h"
#include "cleaner/locations/location_items.h"
#include "cleaner/locations/location_model.h"
#include "cleaner/locations/locations_controller.h"
#include "cleaner/program.h"
#include "cleaner/shell/main_window.h"
#include "common/install_dir.h"
#include "main_window_controls.h"
#include "removal_fixture.h"
#include "support/sandbox.h"
#include "ui/application.h"
#include "ui/dialogs.h"

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <sys/stat.h>

namespace fs = std::filesystem;

// What stands where a data file of the cleaner should be, at start.
enum class Obstacle { Directory, Fifo };

struct BrokenFileCase {
    const char* file;
    Obstacle obstacle;
};

std::string caseName(const testing::TestParamInfo<BrokenFileCase>& info) {
    std::string name = info.param.file;
    name = name.substr(0, name.find('.'));
    return name + (info.param.obstacle == Obstacle::Directory ? "IsADirectory" : "IsAFifo");
}

// The cleaner started over a configured installation in which one data file is a directory or
// a FIFO: it starts (no exception, no wait), shows the error through the general error box, goes
// on with the defaults, and never saves over what it could not read.
class BrokenDataFile : public testing::TestWithParam<BrokenFileCase> {
protected:
    void SetUp() override {
        c = sandbox.addDrive('c');
        Sandbox::writeFile(common::dataFile("prof.dat"), "user\r\n");
        const fs::path file = common::dataFile(GetParam().file);
        if (GetParam().obstacle == Obstacle::Directory)
            Sandbox::writeFile(file / "inside", "kept");
        else
            ASSERT_EQ(mkfifo(file.c_str(), 0644), 0);
    }

    bool obstacleStands() const {
        const fs::path file = common::dataFile(GetParam().file);
        struct stat st {};
        if (lstat(file.c_str(), &st) != 0)
            return false;
        if (GetParam().obstacle == Obstacle::Fifo)
            return S_ISFIFO(st.st_mode);
        return S_ISDIR(st.st_mode) && Sandbox::readFile(file / "inside") == "kept";
    }
    int timesShown(const QString& start) const {
        int count = 0;
        for (const QString& text : dialogs.shown)
            count += text.startsWith(start) ? 1 : 0;
        return count;
    }

    Sandbox sandbox;
    fs::path c;
    ui::ScriptedDialogs dialogs;
};

TEST_P(BrokenDataFile, TheCleanerStartsShowsTheErrorAndNeverSavesOverIt) {
    std::unique_ptr<zelvik::Program> windows;
    ASSERT_NO_THROW(windows = std::make_unique<zelvik::Program>(platform::DriveTable::load()));
    zelvik::TForm1& form = *windows->Form1;
    form.FormShow();
    form.FormActivate();
    form.FormActivate();

    const QString readError = QStringLiteral("Nie można odczytać pliku ") +
                              QString::fromUtf8(GetParam().file) + QStringLiteral(": ");
    // Once, although ust.dat is read at every activation.
    EXPECT_EQ(timesShown(readError), 1) << dialogs.shown.join(" | ").toStdString();

    // The defaults serve.
    EXPECT_EQ(pageControl<QLabel>(&form, "czysc", "lbl_data")->text(),
              "Ostatnio czyszczono komputer: JESZCZE NIE CZYSZCZONO");
    EXPECT_FALSE(form.isMaximized());
    EXPECT_EQ(
        control<QListWidget>(windows->Form1->findChild<zelvik::TForm7*>(QStringLiteral("Form7")),
                             "lista_maska")
            ->count(),
        static_cast<int>(cleaner::shownDefaultMasks(cleaner::MaskSet::Full).size()));

    // Every save of the program that writes this file leaves it alone. A handler's exception is
    // shown by the general error box, as the application object does for every event.
    const auto asHandler = [](const std::function<void()>& handler) {
        try {
            handler();
        } catch (const std::exception& error) {
            ui::showError(error);
        }
    };
    asHandler([&] { form.konf1Click(); });
    asHandler([&] { windows->junk->zapisz_date(); });
    asHandler([&] {
        windows->Form1->findChild<zelvik::TForm7*>(QStringLiteral("Form7"))->Zapisz_maski();
    });
    asHandler([&] { form.Zapisz_rozmiar(); });
    EXPECT_TRUE(obstacleStands());
    EXPECT_GE(timesShown(QStringLiteral("Nie można zapisać pliku ") +
                         QString::fromUtf8(GetParam().file) + QStringLiteral(": ")),
              1);
}

INSTANTIATE_TEST_SUITE_P(Start, BrokenDataFile,
                         testing::Values(BrokenFileCase{"data.dat", Obstacle::Directory},
                                         BrokenFileCase{"data.dat", Obstacle::Fifo},
                                         BrokenFileCase{"Rozmiar.dat", Obstacle::Directory},
                                         BrokenFileCase{"Rozmiar.dat", Obstacle::Fifo},
                                         BrokenFileCase{"maski.dat", Obstacle::Directory},
                                         BrokenFileCase{"maski.dat", Obstacle::Fifo},
                                         BrokenFileCase{"ust.dat", Obstacle::Directory},
                                         BrokenFileCase{"ust.dat", Obstacle::Fifo}),
                         caseName);

// A first start where no data file can be created (the installation folder cannot be written):
// every failed write is shown, and the cleaner runs on with its defaults.
TEST(UncreatableDataFiles, TheCleanerStartsAndShowsEachFileItCouldNotCreate) {
    Sandbox sandbox;
    ui::ScriptedDialogs dialogs;
    // Even root cannot create a file below a regular file.
    Sandbox::writeFile(sandbox.root() / "plain", "x");
    common::setInstallDir(sandbox.root() / "plain" / "install");
    // Nor in the user's own data folder, where an unwritable installation keeps its files.
    setenv("XDG_DATA_HOME", (sandbox.root() / "plain" / "data").c_str(), 1);

    std::unique_ptr<zelvik::Program> windows;
    ASSERT_NO_THROW(windows = std::make_unique<zelvik::Program>(platform::DriveTable::load()));
    windows->Form1->FormShow();
    for (const char* file : {"data.dat", "lista_XP.dat", "maski.dat"}) {
        const QString start = QStringLiteral("Nie można zapisać pliku ") + QString::fromUtf8(file) +
                              QStringLiteral(": ");
        EXPECT_TRUE(std::any_of(dialogs.shown.begin(), dialogs.shown.end(),
                                [&](const QString& text) { return text.startsWith(start); }))
            << file << ": " << dialogs.shown.join(" | ").toStdString();
    }
    EXPECT_EQ(locationColumn(windows->Form1.get(), "lista")->count(), 6);
}

// A list-file line holding a NUL (C:\home\docs\<NUL><NUL>Temp\^*.*): cut at the NUL it would be
// the user's docs tree. It is shown, grey, and searches nothing; reading does not rewrite it.
TEST_F(JunkWindowTest, ALocationLineWithANulIsShownButSearchesNothing) {
    Sandbox::writeFile(c / "home/docs/a.tmp", "x");
    Sandbox::writeFile(c / "home/docs/sub/b.tmp", "x");
    Sandbox::writeFile(c / "tmp/c.tmp", "x");
    const std::string bytes("C:\\home\\docs\\\0\0Temp\\^*.*\r\nC:\\tmp\\^*.tmp\r\n", 41);
    Sandbox::writeFile(common::dataFile("lista_XP.dat"), bytes);
    windows->locations->model().clear();
    windows->locations->loadFamilyList();

    ASSERT_EQ(locationColumn(form, "lista")->count(), 2);
    EXPECT_EQ(locationColumn(form, "lista")->item(0)->text(),
              QString::fromUtf8("C:\\home\\docs\\␀␀Temp\\"));
    EXPECT_FALSE(cleaner::isUsableLocationItem(locationColumn(form, "lista")->item(0)));
    EXPECT_TRUE(cleaner::isUsableLocationItem(locationColumn(form, "lista")->item(1)));

    pageControl<QCheckBox>(form, "ustawienia2", "CheckBox1")->setChecked(true);
    windows->junk->Skaner_smieci();
    ASSERT_EQ(windows->junk->junkList().rowCount(), 1);
    EXPECT_EQ(windows->junk->junkList().index(0, 1).data().toString(), "c.tmp");
    EXPECT_EQ(Sandbox::readFile(common::dataFile("lista_XP.dat")), bytes);
}
