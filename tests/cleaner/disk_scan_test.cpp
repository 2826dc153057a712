/*
 * Tests the file walk behind the disk scanner and what is done with its results. DiskScan::walk
 * takes a Windows-style path, maps it through the drive table onto a sandbox folder, and reports
 * through a DiskScanSink. It sends a status text per item examined, a row per match, a pump call
 * between steps, and checks whether to stop. It keeps its own match count and size total.
 * RecordingSink stands in for the window and lets a test act on a given pump. The results then go
 * to deleteListed, deleteRow, filterKeeps and the DiskScanResults list.
 */
#include "cleaner/disk_scanner/disk_scan.h"

#include "platform/date_format.h"
#include "support/held_open.h"
#include "support/sandbox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace fs = std::filesystem;
using cleaner::DiskScan;
using cleaner::DiskScanRow;

namespace {

// Writes down what the scan hands to the window; onPump lets a test act mid-walk.
class RecordingSink : public cleaner::DiskScanSink {
public:
    // Matches in the order the walk recorded them.
    std::vector<DiskScanRow> rows;
    // Every status text, one per file examined and, with selected masks, one per subfolder
    // entered.
    std::vector<std::string> texts;
    int pumps = 0;
    int limits = 0;
    bool stop = false;
    // Called with the pump's number, starting at 1, after it is counted.
    std::function<void(int)> onPump;

    void pump() override {
        ++pumps;
        if (onPump)
            onPump(pumps);
    }
    bool stopRequested() override { return stop; }
    void status(const std::string& text) override { texts.push_back(text); }
    void record(DiskScanRow&& row) override { rows.push_back(std::move(row)); }
    // Stopping on the limit mirrors a window that ends the walk once told. The walk then sees
    // stopRequested return true.
    void limitReached() override {
        ++limits;
        stop = true;
    }

    // Sorted, because the walk follows the file system's order within a folder.
    std::vector<std::string> paths() const {
        std::vector<std::string> found;
        for (const auto& row : rows)
            found.push_back(row.windowsPath());
        std::sort(found.begin(), found.end());
        return found;
    }
};

// The default masks give a set where all three entries are selected.
cleaner::SearchSet masks(std::vector<std::string> list = {"*.TMP", "*.LOG", "*.~PAS"}) {
    cleaner::SearchSet set;
    set.copyAll(list);
    return set;
}

// Binding a Unix socket leaves a socket file at the path after the descriptor is closed. The path
// must fit in sun_path with its terminator. A failed ASSERT returns from this function only.
void makeSocket(const fs::path& path) {
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    ASSERT_LT(path.string().size(), sizeof(address.sun_path));
    std::strcpy(address.sun_path, path.c_str());
    ASSERT_EQ(bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    close(fd);
}

} // namespace

class DiskScanTest : public testing::Test {
protected:
    // The drive is added before the table is loaded, so the table includes e. The "outside" folder
    // lies beyond every drive and is used to check that links are not followed out.
    void SetUp() override {
        e = sandbox.addDrive('e');
        outside = sandbox.root() / "outside";
        Sandbox::writeFile(outside / "z.tmp", "outside");
        drives = platform::DriveTable::load();
    }

    Sandbox sandbox;
    fs::path e, outside;
    platform::DriveTable drives;
};

// REPORT.TMP misses because matching is case-sensitive, and keep.txt has no mask. Sizes are
// counted per file in whole KB before summing. a.tmp's 1023 bytes give 0 and b.log's
// 2047*1024+1000 give 2047, so the total is 2047. Adding the bytes first would give 2048.
TEST_F(DiskScanTest, ListsMatchesWithSizesAndDatesAndResetsTheirAttributes) {
    Sandbox::writeFile(e / "a.tmp", std::string(1023, 'x'));
    Sandbox::writeFile(e / "sub/b.log", std::string(2047 * 1024 + 1000, 'x'));
    Sandbox::writeFile(e / "sub/deep/unit1.~pas", "");
    Sandbox::writeFile(e / "sub/REPORT.TMP", "");
    Sandbox::writeFile(e / "keep.txt", "");
    fs::permissions(e / "a.tmp", fs::perms::owner_read);
    // 400 days back, so the expected date cannot be today's.
    const auto when = fs::file_time_type::clock::now() - std::chrono::hours(24 * 400);
    fs::last_write_time(e / "sub/b.log", when);

    DiskScan scan(drives);
    RecordingSink sink;
    scan.walk("E:\\", true, false, masks(), 'c', sink);

    EXPECT_EQ(sink.paths(), (std::vector<std::string>{"E:\\a.tmp", "E:\\sub\\b.log",
                                                      "E:\\sub\\deep\\unit1.~pas"}));
    EXPECT_EQ(scan.licznik(), 3);
    EXPECT_EQ(scan.rozmiar_smietnika(), 2047);
    // 2047 KB divided by 1024 gives the 1 MB shown.
    EXPECT_EQ(cleaner::scanSummary(3, scan.rozmiar_smietnika()),
              "Znaleziono: 3 śmieci.  Rozmiar śmietnika: 2047 KB / 1 MB");
    for (const auto& row : sink.rows) {
        if (row.name == "a.tmp") {
            EXPECT_EQ(row.size / 1024, 0);
        }
        if (row.name == "b.log") {
            EXPECT_EQ(row.directory->windowsPath, "E:\\sub\\");
            const auto seconds = std::chrono::duration_cast<std::chrono::seconds>(
                std::chrono::file_clock::to_sys(when).time_since_epoch());
            char expected[16];
            const std::time_t t = seconds.count();
            // The expected date uses local time, as the row's date is expected to.
            std::strftime(expected, sizeof expected, "%Y-%m-%d", std::localtime(&t));
            EXPECT_EQ(platform::shortDate(row.lastWrite), expected);
        }
    }
    // Read-only matches are plain "archive" files afterwards.
    EXPECT_NE(fs::status(e / "a.tmp").permissions() & fs::perms::owner_write, fs::perms::none);
    // Every file examined is shown, matching or not.
    EXPECT_NE(std::find(sink.texts.begin(), sink.texts.end(), "E:\\keep.txt"), sink.texts.end());
}

TEST_F(DiskScanTest, WithoutSubfoldersOnlyTheChosenFolderIsExamined) {
    Sandbox::writeFile(e / "a.tmp", "");
    Sandbox::writeFile(e / "sub/b.tmp", "");
    DiskScan scan(drives);
    RecordingSink sink;
    // "E:" without a backslash is taken as the drive's root.
    scan.walk("E:", false, false, masks(), 'c', sink);
    EXPECT_EQ(sink.paths(), std::vector<std::string>{"E:\\a.tmp"});
    for (const auto& text : sink.texts)
        EXPECT_EQ(text.find("sub"), std::string::npos) << text;
}

// With the selected-masks flag, the root itself gets no text, and each subfolder is shown before
// its files.
TEST_F(DiskScanTest, SelectedMasksShowEachSubfolderBeforeEnteringIt) {
    Sandbox::writeFile(e / "sub/b.tmp", "");
    DiskScan scan(drives);
    RecordingSink sink;
    scan.walk("E:\\", true, true, masks(), 'c', sink);
    ASSERT_EQ(sink.texts.size(), 2u);
    EXPECT_EQ(sink.texts[0], "E:\\sub");
    EXPECT_EQ(sink.texts[1], "E:\\sub\\b.tmp");
}

TEST_F(DiskScanTest, AnEmptyPathIsTheRootOfTheCurrentDrive) {
    Sandbox::writeFile(e / "a.tmp", "");
    DiskScan scan(drives);
    RecordingSink sink;
    // The current drive letter is given here, and the listed paths keep its case.
    scan.walk("", true, false, masks(), 'e', sink);
    // The drive box gives its letter in lower case.
    EXPECT_EQ(sink.paths(), std::vector<std::string>{"e:\\a.tmp"});
}

// The fifo and the socket are skipped although named *.tmp. The "loop" link to "." is not
// followed, nor is "out" into the outside folder, so z.tmp is not found through it. File links are
// listed even when they dangle.
TEST_F(DiskScanTest, SpecialFilesLinksAndLoopsAreSkippedOrListedAsLinks) {
    Sandbox::writeFile(e / "a.tmp", "");
    ASSERT_EQ(mkfifo((e / "fifo.tmp").c_str(), 0600), 0);
    makeSocket(e / "sock.tmp");
    fs::create_directory_symlink(".", e / "loop");
    fs::create_directory_symlink(outside, e / "out");
    fs::create_symlink(outside / "z.tmp", e / "link.tmp");
    fs::create_symlink(e / "gone", e / "dangling.tmp");
    fs::create_directories(e / "locked");
    Sandbox::writeFile(e / "locked/in.tmp", "");
    fs::permissions(e / "locked", fs::perms::none);

    DiskScan scan(drives);
    RecordingSink sink;
    scan.walk("E:\\", true, false, masks(), 'c', sink);

    // Root reads a mode-000 folder anyway; anyone else skips it without a word.
    auto found = sink.paths();
    found.erase(std::remove(found.begin(), found.end(), "E:\\locked\\in.tmp"), found.end());
    EXPECT_EQ(found, (std::vector<std::string>{"E:\\a.tmp", "E:\\dangling.tmp", "E:\\link.tmp"}));
}

TEST_F(DiskScanTest, FilesThatVanishMidWalkAreNotListed) {
    for (const char* name : {"a.tmp", "b.tmp", "c.tmp"})
        Sandbox::writeFile(e / "v" / name, "");
    DiskScan scan(drives);
    RecordingSink sink;
    // Pumps: before the walk, entering the folder, then before the first file: the folder has
    // been read by then, and everything in it goes.
    sink.onPump = [&](int pump) {
        // Removing the folder on the third pump, after it was read, makes every entry vanish. Each
        // file still gets a status text (three), but none becomes a row.
        if (pump == 3)
            fs::remove_all(e / "v");
    };
    scan.walk("E:\\v", true, false, masks(), 'c', sink);
    EXPECT_TRUE(sink.rows.empty());
    EXPECT_EQ(scan.licznik(), 0);
    EXPECT_EQ(sink.texts.size(), 3u);
}

TEST_F(DiskScanTest, StopIsCheckedBeforeEveryFileAndSubfolder) {
    for (const char* name : {"a.tmp", "b.tmp", "c.tmp", "d/e.tmp"})
        Sandbox::writeFile(e / name, "");
    DiskScan scan(drives);
    RecordingSink sink;
    sink.onPump = [&](int) {
        // Stop is set after the first row. The next check, before the next file or subfolder, ends
        // the walk with exactly one row.
        if (sink.rows.size() == 1)
            sink.stop = true;
    };
    scan.walk("E:\\", true, false, masks(), 'c', sink);
    EXPECT_EQ(sink.rows.size(), 1u);
}

TEST_F(DiskScanTest, UnknownDrivesAndSharesAddNothing) {
    DiskScan scan(drives);
    RecordingSink sink;
    // An unknown letter, a UNC share and a missing folder all end before anything is examined, so
    // there is not even a status text.
    for (const char* path : {"Q:\\", "\\\\nobody\\share", "E:\\missing"})
        scan.walk(path, true, false, masks(), 'c', sink);
    EXPECT_TRUE(sink.rows.empty());
    EXPECT_TRUE(sink.texts.empty());
}

TEST_F(DiskScanTest, DeletionCountsFailuresAndFollowsNoLinkBelowTheScannedFolder) {
    Sandbox::writeFile(e / "a.tmp", "");
    Sandbox::writeFile(e / "ro.tmp", "");
    Sandbox::writeFile(e / "sub/b.tmp", "");
    DiskScan scan(drives);
    RecordingSink sink;
    scan.walk("E:\\", true, false, masks(), 'c', sink);
    ASSERT_EQ(sink.rows.size(), 3u);

    // After the scan: one file made read-only, one folder swapped for a link out of the drive.
    fs::permissions(e / "ro.tmp", fs::perms::owner_read);
    fs::remove_all(e / "sub");
    Sandbox::writeFile(outside / "b.tmp", "outside");
    fs::create_directory_symlink(outside, e / "sub");

    cleaner::DiskScanResults results;
    for (auto& row : sink.rows)
        results.append(std::move(row));
    std::vector<std::size_t> progress;
    // The callback gets every row's index, failed ones included. The two failures are ro.tmp and
    // sub\b.tmp.
    const int failures =
        cleaner::deleteListed(results, [&](std::size_t i) { progress.push_back(i); });
    EXPECT_EQ(failures, 2);
    EXPECT_EQ(progress, (std::vector<std::size_t>{0, 1, 2}));
    EXPECT_FALSE(fs::exists(e / "a.tmp"));
    EXPECT_TRUE(fs::exists(e / "ro.tmp"));
    EXPECT_TRUE(fs::exists(outside / "b.tmp"));
}

TEST_F(DiskScanTest, AFileAProgramHoldsOpenIsAFailureOfDeleteAllAndOfTheRowCommand) {
    Sandbox::writeFile(e / "a.tmp", "");
    Sandbox::writeFile(e / "open.tmp", "");
    DiskScan scan(drives);
    RecordingSink sink;
    scan.walk("E:\\", true, false, masks(), 'c', sink);
    ASSERT_EQ(sink.rows.size(), 2u);
    // While HeldOpenFile is alive, open.tmp counts as held open by a program.
    HeldOpenFile held(e / "open.tmp");

    const auto open = std::find_if(sink.rows.begin(), sink.rows.end(),
                                   [](const DiskScanRow& row) { return row.name == "open.tmp"; });
    EXPECT_FALSE(cleaner::deleteRow(*open));
    cleaner::DiskScanResults results;
    for (auto& row : sink.rows)
        results.append(std::move(row));
    // An empty callback is accepted.
    EXPECT_EQ(cleaner::deleteListed(results, {}), 1);
    EXPECT_TRUE(fs::exists(e / "open.tmp"));
    EXPECT_FALSE(fs::exists(e / "a.tmp"));
}

// In these cases only a three-character filter can keep a path. It must equal the path's last
// three characters, with case. So "tm" and ".tmp" keep nothing, and "óąę" counts characters, not
// bytes.
TEST(DiskScanFilter, KeepsPathsEndingInExactlyTheText) {
    const struct {
        const char* path;
        const char* filter;
        bool keeps;
    } cases[] = {
        {"C:\\a.tmp", "tmp", true},   {"C:\\d.log", "tmp", false}, {"C:\\a.tmp", "TMP", false},
        {"C:\\x.pas", "pas", true},   {"C:\\y.~pas", "pas", true}, {"C:\\a.tmp", "tm", false},
        {"C:\\a.tmp", ".tmp", false}, {"C:\\ż.óąę", "óąę", true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(cleaner::filterKeeps(c.path, c.filter), c.keeps) << c.path << " " << c.filter;
}

TEST(DiskScanResultsList, RemovingMarkedRowsKeepsTheOthersInOrder) {
    cleaner::DiskScanResults results;
    auto root = std::make_shared<platform::WalkedDirectory>();
    root->windowsPath = "C:\\";
    for (const char* name : {"a", "b", "c", "d"})
        results.append({root, name, 0, 0});
    // Flags go by index. d has no flag (the vector is shorter than the list) and is kept.
    results.removeMarked({true, false, true});
    ASSERT_EQ(results.size(), 2u);
    EXPECT_EQ(results[0].name, "b");
    EXPECT_EQ(results[1].name, "d");
    results.removeAt(0);
    // windowsPath joins the directory's path and the row's name.
    EXPECT_EQ(results[0].windowsPath(), "C:\\d");
}
