#include "first_run_fixture.h"
#include "removal_fixture.h"

#include <QCheckBox>
#include <QPushButton>

namespace fs = std::filesystem;

// The automatic run through the real main window: its own search and removal over a drive.
class AutomaticRunMainWindow : public JunkWindowTest {
protected:
    zelvik::Tkreator& run() { return windows->automaticRun->window(); }
    QPushButton* zamknij() { return run().findChild<QPushButton*>(QStringLiteral("Button1")); }
    // Presses "Zamknij" once the run has finished, as a user would.
    void closeWhenFinished(int* finishedRuns) {
        whenReady([this] { return run().isVisible() && zamknij()->isEnabled(); },
                  [this, finishedRuns] {
                      ++*finishedRuns;
                      zamknij()->click();
                  });
    }
};

TEST_F(AutomaticRunMainWindow, DeletesOnlyWhatTheSearchListedNeverThroughALinkAndRunsOncePerStart) {
    const fs::path outside = sandbox.root() / "outside";
    Sandbox::writeFile(outside / "keep.tmp", "mine");
    Sandbox::writeFile(c / "temp/a.tmp", "junk");
    Sandbox::writeFile(c / "temp/sub/b.tmp", "junk");
    fs::create_directory_symlink(outside, c / "temp/link");
    setLocations({{"C:\\TEMP", "*.tmp"}});
    form->CheckBox1->setChecked(true); // subfolders: the link is still never followed
    form->konf1Click();
    Sandbox::writeFile(common::dataFile("fast.dat"), "1\r\n0\r\n0\r\n0\r\n1\r\n");

    int finishedRuns = 0;
    closeWhenFinished(&finishedRuns);
    form->FormActivate();

    ASSERT_EQ(finishedRuns, 1);
    EXPECT_FALSE(fs::exists(c / "temp/a.tmp"));
    EXPECT_FALSE(fs::exists(c / "temp/sub/b.tmp"));
    EXPECT_TRUE(failurePaths().empty());
    EXPECT_TRUE(fs::exists(outside / "keep.tmp"));
    EXPECT_FALSE(run().isVisible());

    // The closed run window makes the main window active again: no second run.
    Sandbox::writeFile(c / "temp/new.tmp", "junk");
    QTimer guard; // ends the wait should a second run start and wait for "Zamknij"
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [] { QApplication::exit(0); });
    guard.start(500);
    form->FormActivate();
    EXPECT_EQ(finishedRuns, 1);
    EXPECT_TRUE(fs::exists(c / "temp/new.tmp"));
    EXPECT_TRUE(fs::exists(common::dataFile("fast.dat")));
}
