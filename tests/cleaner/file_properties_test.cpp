/*
 * Drives the properties command of the junk list through the window fixture and checks what its
 * modal window shows. Each test scans a sandboxed C:\TEMP for *.tmp, selects a row and calls
 * openProperties, which reads five labels from the open window and then closes it. The cases cover
 * a file that is still on disk, a file removed after the scan, and a list with no selection.
 */
#include "removal_fixture.h"

#include "cleaner/junk/junk_controller.h"
#include "main_window_controls.h"
#include "platform/date_format.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace fs = std::filesystem;

class FilePropertiesTest : public JunkWindowTest {
protected:
    zelvik::Twlasciwosci_forma& properties() { return *windows->wlasciwosci_forma; }

    // Runs the popup command; records what the modal window showed and closes it with "OK".
    bool openProperties() {
        bool opened = false;
        // The timer is queued before the trigger because the modal window blocks in its own event
        // loop, and this zero-delay shot fires inside that loop. If no window opens, the
        // processEvents call below fires it instead, and it returns without setting opened.
        QTimer::singleShot(0, [&] {
            if (!properties().isVisible())
                return;
            opened = true;
            shown = {control<QLabel>(&properties(), "lbl_nazwa")->text(),
                     control<QLineEdit>(&properties(), "lbl_lokalizacja")->text(),
                     control<QLabel>(&properties(), "lbl_rozmiar")->text(),
                     control<QLabel>(&properties(), "lbl_dos")->text(),
                     control<QLabel>(&properties(), "lbl_otwarty")->text()};
            control<QPushButton>(&properties(), "OK")->click();
        });
        control<QAction>(form, "wlasciwosci")->trigger();
        QApplication::processEvents();
        return opened;
    }

    QStringList shown;
};

TEST_F(FilePropertiesTest, ShowsTheSelectedFileAsTheDiskHasItNow) {
    const fs::path file = c / "temp/Long File Name.tmp";
    // 1500 * 1024 gives 1536000 bytes, which shows as 1500 KB and, since 1500 / 1024 is about
    // 1.46, as 1 MB.
    Sandbox::writeFile(file, std::string(1500 * 1024, 'x'));
    const std::time_t written = 1700000000;
    fs::last_write_time(
        file, std::chrono::file_clock::from_sys(std::chrono::system_clock::from_time_t(written)));
    setLocations({{"C:\\TEMP", "*.tmp"}});
    windows->junk->Skaner_smieci();
    selectRow(0);

    ASSERT_TRUE(openProperties());
    EXPECT_EQ(shown,
              (QStringList{"Long File Name.tmp", "C:\\TEMP\\", "1536000 B/ 1500 KB/1 MB",
                           "LONGFI~1.TMP", QString::fromStdString(platform::shortDate(written))}));
    EXPECT_FALSE(properties().isVisible());
}

TEST_F(FilePropertiesTest, AFileGoneSinceTheSearchIsSaidToBeMissing) {
    Sandbox::writeFile(c / "temp/a.tmp", "x");
    setLocations({{"C:\\TEMP", "*.tmp"}});
    windows->junk->Skaner_smieci();
    fs::remove(c / "temp/a.tmp");
    selectRow(0);

    ASSERT_TRUE(openProperties());
    EXPECT_EQ(shown, (QStringList{"a.tmp", "C:\\TEMP\\", "Plik nie istnieje", "", ""}));
}

TEST_F(FilePropertiesTest, NothingOpensWithoutASelectedRowOrAnEmptyList) {
    EXPECT_FALSE(openProperties());
    Sandbox::writeFile(c / "temp/a.tmp", "x");
    setLocations({{"C:\\TEMP", "*.tmp"}});
    windows->junk->Skaner_smieci();
    junkView(form)->selectionModel()->clearSelection();
    EXPECT_FALSE(openProperties());
}
