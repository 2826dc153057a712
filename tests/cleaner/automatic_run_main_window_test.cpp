#include "first_run_fixture.h"
#include "main_window_controls.h"
#include "removal_fixture.h"

#include <QAction>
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
    pageControl<QCheckBox>(form, "ustawienia2", "CheckBox1")
        ->setChecked(true); // subfolders: the link is still never followed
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

namespace {

struct SafetyCase {
    const char* name;    // the test's name in ctest
    bool ignoreIndexDat; // the search then makes the files it lists writable again
    bool readOnlyDeleted;
};

class AutomaticRunSafety : public AutomaticRunMainWindow,
                           public testing::WithParamInterface<SafetyCase> {
protected:
    fs::path outside;

    // A location holding junk, a read-only file, a link to a folder outside and a link to a file
    // outside; beside it a folder the locations do not name.
    void buildTree() {
        outside = sandbox.root() / "outside";
        Sandbox::writeFile(outside / "keep.tmp", "mine");
        Sandbox::writeFile(outside / "target.tmp", "mine");
        Sandbox::writeFile(c / "other/x.tmp", "not listed");
        Sandbox::writeFile(c / "temp/a.tmp", "junk");
        Sandbox::writeFile(c / "temp/sub/b.tmp", "junk");
        Sandbox::writeFile(c / "temp/locked.tmp", "junk");
        fs::permissions(c / "temp/locked.tmp",
                        fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                        fs::perm_options::remove);
        fs::create_directory_symlink(outside, c / "temp/folder link");
        fs::create_symlink(outside / "target.tmp", c / "temp/file link.tmp");
        setLocations({{"C:\\TEMP", "*.tmp"}});
        pageControl<QCheckBox>(form, "ustawienia2", "CheckBox1")->setChecked(true);
        pageControl<QCheckBox>(form, "ustawienia2", "indeks")
            ->setChecked(GetParam().ignoreIndexDat);
        form->konf1Click();
    }

    // What is left of the tree and which rows the failure list holds.
    std::pair<std::vector<std::string>, std::vector<std::string>> outcome() const {
        std::vector<std::string> left;
        for (const fs::path& root : {c, outside}) {
            for (auto it = fs::recursive_directory_iterator(root); it != fs::end(it); ++it) {
                if (it->is_symlink() || it->is_regular_file())
                    left.push_back(fs::relative(it->path(), sandbox.root()).string());
            }
        }
        std::sort(left.begin(), left.end());
        return {left, failurePaths()};
    }
};

} // namespace

// The unattended run deletes exactly what the interactive search and removal would: the files
// listed, a link as the link itself, never what a link leads to, and a read-only file only when
// the search made it writable (otherwise it stays and is listed as a failure).
TEST_P(AutomaticRunSafety, DeletesExactlyWhatTheInteractiveRemovalDeletes) {
    buildTree();
    control<ui::TaskPane>(form, "taskPane")->clickItem(0, 0);
    control<ui::TaskPane>(form, "taskPane")->clickItem(0, 1);
    const auto interactive = outcome();
    const std::string targetLeft = fs::relative(outside / "target.tmp", sandbox.root()).string();
    const std::string keepLeft = fs::relative(outside / "keep.tmp", sandbox.root()).string();
    EXPECT_NE(std::find(interactive.first.begin(), interactive.first.end(), targetLeft),
              interactive.first.end());
    EXPECT_NE(std::find(interactive.first.begin(), interactive.first.end(), keepLeft),
              interactive.first.end());

    // The same tree again, cleaned by the automatic run.
    fs::remove_all(c);
    fs::remove_all(outside);
    fs::create_directories(c);
    control<QAction>(form, "Czysc_liste")->trigger();
    buildTree();
    Sandbox::writeFile(common::dataFile("fast.dat"), "1\r\n0\r\n0\r\n0\r\n1\r\n");
    int finishedRuns = 0;
    closeWhenFinished(&finishedRuns);
    form->FormActivate();
    ASSERT_EQ(finishedRuns, 1);

    const auto automatic = outcome();
    EXPECT_EQ(automatic, interactive);
    EXPECT_FALSE(fs::exists(c / "temp/a.tmp"));
    EXPECT_FALSE(fs::exists(c / "temp/sub/b.tmp"));
    EXPECT_FALSE(fs::is_symlink(c / "temp/file link.tmp"));
    EXPECT_TRUE(fs::is_symlink(c / "temp/folder link"));
    EXPECT_EQ(Sandbox::readFile(outside / "keep.tmp"), "mine");
    EXPECT_EQ(Sandbox::readFile(outside / "target.tmp"), "mine");
    EXPECT_EQ(Sandbox::readFile(c / "other/x.tmp"), "not listed");
    EXPECT_EQ(fs::exists(c / "temp/locked.tmp"), !GetParam().readOnlyDeleted);
    EXPECT_EQ(automatic.second, GetParam().readOnlyDeleted
                                    ? std::vector<std::string>{}
                                    : std::vector<std::string>{"C:\\TEMP\\locked.tmp"});
}

INSTANTIATE_TEST_SUITE_P(Options, AutomaticRunSafety,
                         testing::Values(SafetyCase{"SearchResetsReadOnlyFiles", true, true},
                                         SafetyCase{"ReadOnlyFilesStayReadOnly", false, false}),
                         [](const testing::TestParamInfo<SafetyCase>& info) {
                             return std::string(info.param.name);
                         });
