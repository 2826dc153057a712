/*
 * Tests platform::walkDirectory, which resolves a Windows location through a DriveTable and
 * reports the tree to a WalkVisitor. The visitor gets enterDirectory for each directory it enters
 * and file for each entry it lists, with beforeSubdirectory and afterSubdirectory around each
 * descent. Recorder turns those calls into strings, and its hooks let a test change the disk in
 * the middle of a walk. DirectoryWalkTest gives each test a sandbox holding drive C and a table
 * loaded after that drive exists. The tests cover order, non-recursive walks, bad locations,
 * links, special files, swaps and moves during the walk, Stop, entry info and very deep trees.
 */
#include "platform/directory_walk.h"

#include "support/sandbox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <fcntl.h>
#include <functional>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

namespace fs = std::filesystem;
using platform::DriveTable;
using platform::WalkControl;
using platform::WalkEntry;

namespace {

// Writes down everything the walk reports, as "enter B", "file B+name", "before B name",
// "after B name"; hooks let a test act in the middle of the walk.
class Recorder : public platform::WalkVisitor {
public:
    // Every visitor call in the order it came; tests compare it exactly or through files() and
    // withFileRunsSorted.
    std::vector<std::string> events;
    std::function<WalkControl(const std::string&)> onEnter;
    std::function<WalkControl(const std::string&, std::string_view)> onBefore;
    std::function<void(const std::string&, std::string_view)> onAfter;
    // file returns Stop for the entry whose name equals this, which ends the walk after that
    // event.
    std::string stopAtFile;

    WalkControl enterDirectory(const std::string& base) override {
        events.push_back("enter " + base);
        // With no hook set, the walk always goes on.
        return onEnter ? onEnter(base) : WalkControl::Continue;
    }
    WalkControl file(const std::string& base, const WalkEntry& entry) override {
        // The base already ends in a backslash, so the name is joined directly, e.g. "C:\TEMP\" +
        // "a.tmp".
        events.push_back("file " + base + std::string(entry.name()));
        return entry.name() == stopAtFile ? WalkControl::Stop : WalkControl::Continue;
    }
    WalkControl beforeSubdirectory(const std::string& base, std::string_view name) override {
        // The subdirectory is not yet joined to the base here, so a space keeps the two apart in
        // the event text.
        events.push_back("before " + base + " " + std::string(name));
        return onBefore ? onBefore(base, name) : WalkControl::Continue;
    }
    void afterSubdirectory(const std::string& base, std::string_view name) override {
        events.push_back("after " + base + " " + std::string(name));
        if (onAfter)
            onAfter(base, name);
    }

    // Gives the full paths of all reported files, stripped of the five-character "file " prefix
    // and sorted, so tests do not depend on directory order.
    std::vector<std::string> files() const {
        std::vector<std::string> found;
        for (const std::string& event : events) {
            if (event.rfind("file ", 0) == 0)
                found.push_back(event.substr(5));
        }
        std::sort(found.begin(), found.end());
        return found;
    }
};

class DirectoryWalkTest : public testing::Test {
protected:
    Sandbox sandbox;
    // Members are initialized in declaration order, so drive C is in the sandbox before drives
    // loads the table.
    fs::path c = sandbox.addDrive('c');
    DriveTable drives = DriveTable::load();

    void touch(const fs::path& file) { Sandbox::writeFile(file, "x"); }
};

using Events = std::vector<std::string>;

// Sorts each run of file events: the order of names inside one directory is the file system's.
Events withFileRunsSorted(Events events) {
    // Each pass sorts the run of file events up to the next other event, then resumes just past
    // it. For {"enter X", "file b", "file a", "before X y"}, the run is "file b", "file a", which
    // sorts to a then b, and the scan goes on after "before X y".
    for (auto it = events.begin(); it != events.end();) {
        auto end = std::find_if(it, events.end(),
                                [](const std::string& e) { return e.rfind("file ", 0) != 0; });
        std::sort(it, end);
        it = end == events.end() ? end : end + 1;
    }
    return events;
}

// A directory's files are all reported before any of its subdirectories, and each subtree is
// closed before the next starts. The order of the two siblings is not fixed, so both sequences are
// accepted.
TEST_F(DirectoryWalkTest, FilesComeBeforeSubdirectoriesDepthFirst) {
    touch(c / "Temp" / "a.tmp");
    touch(c / "Temp" / "b.tmp");
    touch(c / "Temp" / "one" / "c.tmp");
    touch(c / "Temp" / "one" / "deeper" / "d.tmp");
    touch(c / "Temp" / "two" / "e.tmp");

    Recorder recorder;
    // The location is spelled in capitals and has no trailing backslash. Bases are still reported
    // as spelled, with the backslash added.
    ASSERT_TRUE(platform::walkDirectory(drives, "C:\\TEMP", true, recorder));

    const Events one{"before C:\\TEMP\\ one",         "enter C:\\TEMP\\one\\",
                     "file C:\\TEMP\\one\\c.tmp",     "before C:\\TEMP\\one\\ deeper",
                     "enter C:\\TEMP\\one\\deeper\\", "file C:\\TEMP\\one\\deeper\\d.tmp",
                     "after C:\\TEMP\\one\\ deeper",  "after C:\\TEMP\\ one"};
    const Events two{"before C:\\TEMP\\ two", "enter C:\\TEMP\\two\\", "file C:\\TEMP\\two\\e.tmp",
                     "after C:\\TEMP\\ two"};
    // Both accepted sequences share this start and differ only in which sibling subtree comes
    // first.
    Events start{"enter C:\\TEMP\\", "file C:\\TEMP\\a.tmp", "file C:\\TEMP\\b.tmp"};
    Events oneFirst = start, twoFirst = start;
    oneFirst.insert(oneFirst.end(), one.begin(), one.end());
    oneFirst.insert(oneFirst.end(), two.begin(), two.end());
    twoFirst.insert(twoFirst.end(), two.begin(), two.end());
    twoFirst.insert(twoFirst.end(), one.begin(), one.end());

    const Events seen = withFileRunsSorted(recorder.events);
    EXPECT_TRUE(seen == oneFirst || seen == twoFirst) << testing::PrintToString(seen);
}

// With recursion off, the subdirectory does not even get a before/after pair.
TEST_F(DirectoryWalkTest, WithoutRecursionOnlyTheDirectoryItself) {
    touch(c / "Temp" / "a.tmp");
    touch(c / "Temp" / "sub" / "b.tmp");

    Recorder recorder;
    ASSERT_TRUE(platform::walkDirectory(drives, "C:\\Temp\\", false, recorder));

    EXPECT_EQ(recorder.events, (Events{"enter C:\\Temp\\", "file C:\\Temp\\a.tmp"}));
}

// An unknown drive letter and a missing directory both make the walk fail before any visitor call.
TEST_F(DirectoryWalkTest, AMissingStartDirectoryReportsNothing) {
    Recorder recorder;
    EXPECT_FALSE(platform::walkDirectory(drives, "C:\\Nowhere\\", true, recorder));
    EXPECT_FALSE(platform::walkDirectory(drives, "Q:\\", true, recorder));
    EXPECT_TRUE(recorder.events.empty());
}

TEST_F(DirectoryWalkTest, ALocationHoldingANulWalksNothing) {
    // Cut at the NUL the location would be the user's docs tree.
    touch(c / "home" / "docs" / "letter.doc");
    Recorder recorder;
    using namespace std::string_literals;
    // The s suffix keeps the NULs and the text after them inside the string. The walk must refuse
    // the whole location, not cut it at the first NUL.
    const std::string location = "C:\\home\\docs\\\0\0Temp\\"s;

    EXPECT_FALSE(platform::walkDirectory(drives, location, true, recorder));
    EXPECT_TRUE(recorder.events.empty());
}

// Link kinds covered: a directory link leading outside the drive, a link to the parent, a file
// link, a dangling link and a link to itself. Each is reported as a file, and only the start
// directory is entered.
TEST_F(DirectoryWalkTest, LinksAreListedAsThemselvesAndNeverDescended) {
    const fs::path outside = sandbox.root() / "outside";
    touch(outside / "precious.doc");
    touch(c / "loc" / "real.tmp");
    fs::create_directory_symlink(outside, c / "loc" / "Documents");
    fs::create_directory_symlink("..", c / "loc" / "loop");
    fs::create_symlink(outside / "precious.doc", c / "loc" / "link.doc");
    fs::create_symlink(c / "nothing-here", c / "loc" / "dangling");
    fs::create_symlink("self", c / "loc" / "self");

    Recorder recorder;
    ASSERT_TRUE(platform::walkDirectory(drives, "C:\\loc\\", true, recorder));

    EXPECT_EQ(recorder.files(), (Events{"C:\\loc\\dangling", "C:\\loc\\link.doc",
                                        "C:\\loc\\real.tmp", "C:\\loc\\self"}));
    // Exactly one enter, the start directory's, shows no link was descended.
    EXPECT_EQ(std::count_if(recorder.events.begin(), recorder.events.end(),
                            [](const std::string& e) { return e.rfind("enter", 0) == 0; }),
              1);
}

// Links are refused inside the tree, but a link on the way to the start directory is followed.
TEST_F(DirectoryWalkTest, TheStartDirectoryMayBeReachedThroughALink) {
    touch(sandbox.root() / "wine-temp" / "a.tmp");
    fs::create_directory_symlink(sandbox.root() / "wine-temp", c / "Temp");

    Recorder recorder;
    ASSERT_TRUE(platform::walkDirectory(drives, "C:\\Temp\\", true, recorder));

    EXPECT_EQ(recorder.files(), Events{"C:\\Temp\\a.tmp"});
}

// A FIFO and a bound Unix socket sit beside a regular file, and only the regular file is reported.
TEST_F(DirectoryWalkTest, SocketsAndFifosAreNotReported) {
    touch(c / "loc" / "a.tmp");
    ASSERT_EQ(mkfifo((c / "loc" / "pipe").c_str(), 0600), 0);
    const int sock = socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string socketPath = (c / "loc" / "sock").string();
    // sun_path must also hold the terminating NUL, which the zero-initialized address supplies.
    ASSERT_LT(socketPath.size(), sizeof address.sun_path);
    socketPath.copy(address.sun_path, socketPath.size());
    // Binding is what creates the socket file. Closing the descriptor afterwards leaves the file
    // in place.
    ASSERT_EQ(bind(sock, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    close(sock);

    Recorder recorder;
    ASSERT_TRUE(platform::walkDirectory(drives, "C:\\loc\\", true, recorder));

    EXPECT_EQ(recorder.files(), Events{"C:\\loc\\a.tmp"});
}

// At beforeSubdirectory time, "victim" is replaced by a link leading outside and "gone" is
// deleted. The walk must enter neither.
TEST_F(DirectoryWalkTest, ADirectorySwappedForALinkMidWalkIsNotFollowed) {
    const fs::path outside = sandbox.root() / "outside";
    touch(outside / "precious.doc");
    touch(c / "loc" / "victim" / "a.tmp");
    touch(c / "loc" / "gone" / "b.tmp");

    Recorder recorder;
    recorder.onBefore = [&](const std::string&, std::string_view name) {
        if (name == "victim") {
            fs::remove_all(c / "loc" / "victim");
            fs::create_directory_symlink(outside, c / "loc" / "victim");
        } else if (name == "gone") {
            fs::remove_all(c / "loc" / "gone");
        }
        return WalkControl::Continue;
    };
    ASSERT_TRUE(platform::walkDirectory(drives, "C:\\loc\\", true, recorder));

    // No file from the outside tree or from the deleted one is reported.
    EXPECT_TRUE(recorder.files().empty()) << testing::PrintToString(recorder.events);
    // The pairs of before/after stay balanced even for a subdirectory that adds nothing.
    EXPECT_EQ(std::count_if(recorder.events.begin(), recorder.events.end(),
                            [](const std::string& e) { return e.rfind("after", 0) == 0; }),
              2);
}

// Stop from a file call ends every level at once: no later events, and no afterSubdirectory for
// the levels left open.
TEST_F(DirectoryWalkTest, StopEndsTheWholeWalkAtOnce) {
    touch(c / "loc" / "a" / "b" / "stop.here");
    touch(c / "loc" / "a" / "c" / "x.tmp");
    touch(c / "loc" / "a" / "y.tmp");

    Recorder recorder;
    recorder.stopAtFile = "stop.here";
    ASSERT_TRUE(platform::walkDirectory(drives, "C:\\loc\\", true, recorder));

    // The stopping file is the very last event.
    ASSERT_EQ(recorder.events.back(), "file C:\\loc\\a\\b\\stop.here");
    EXPECT_EQ(std::count(recorder.events.begin(), recorder.events.end(), "after C:\\loc\\a\\ b"),
              0);

    Recorder atEnter;
    // Stop returned from the first enterDirectory ends the walk before anything in that directory
    // is listed.
    atEnter.onEnter = [](const std::string&) { return WalkControl::Stop; };
    ASSERT_TRUE(platform::walkDirectory(drives, "C:\\loc\\", true, atEnter));
    EXPECT_EQ(atEnter.events, Events{"enter C:\\loc\\"});
}

// Checks the info an entry reports and that resetAttributes makes a read-only file writable. A
// read-only target behind a link must be left read-only.
TEST_F(DirectoryWalkTest, EntriesGiveTheirInfoAndCanBeMadeWritable) {
    Sandbox::writeFile(c / "loc" / "ro.tmp", std::string(2048, 'x'));
    fs::permissions(c / "loc" / "ro.tmp", fs::perms::owner_read);
    const fs::path outside = sandbox.root() / "outside.txt";
    Sandbox::writeFile(outside, "x");
    fs::permissions(outside, fs::perms::owner_read);
    fs::create_symlink(outside, c / "loc" / "link");

    struct Check : platform::WalkVisitor {
        std::vector<platform::FileInfo> infos;
        WalkControl enterDirectory(const std::string&) override { return WalkControl::Continue; }
        WalkControl file(const std::string&, const WalkEntry& entry) override {
            platform::FileInfo info;
            EXPECT_TRUE(entry.info(info));
            // Called on both entries, including the link, so the test below also shows the link's
            // target was not touched.
            entry.resetAttributes();
            infos.push_back(info);
            return WalkControl::Continue;
        }
    } check;
    ASSERT_TRUE(platform::walkDirectory(drives, "C:\\loc\\", false, check));

    // Sorting by name puts "link" before "ro.tmp".
    ASSERT_EQ(check.infos.size(), 2u);
    std::sort(check.infos.begin(), check.infos.end(),
              [](const auto& a, const auto& b) { return a.name < b.name; });
    EXPECT_TRUE(check.infos[0].isSymlink);
    EXPECT_EQ(check.infos[1].name, "ro.tmp");
    EXPECT_EQ(check.infos[1].size, 2048);
    EXPECT_TRUE(check.infos[1].readOnly);
    // lastWrite is in seconds since the epoch, so the file-clock time is converted to time_t for
    // the comparison.
    EXPECT_EQ(check.infos[1].lastWrite,
              std::chrono::system_clock::to_time_t(
                  std::chrono::file_clock::to_sys(fs::last_write_time(c / "loc" / "ro.tmp"))));
    // The file became writable; the link's target was left alone.
    EXPECT_NE(fs::status(c / "loc" / "ro.tmp").permissions() & fs::perms::owner_write,
              fs::perms::none);
    EXPECT_EQ(fs::status(outside).permissions() & fs::perms::owner_write, fs::perms::none);
}

// A chain root/d/d/.../d of the given depth, built and removed by descriptor: its paths are far
// longer than PATH_MAX.
class DeepTree {
public:
    // Builds one level per step: it creates "d" in the current level, opens it and closes the
    // parent. At most two descriptors are open at once, and no path longer than "d" is ever used.
    DeepTree(const fs::path& root, int depth) : root_(root), depth_(depth) {
        int fd = open(root.c_str(), O_RDONLY | O_DIRECTORY);
        for (int i = 0; i < depth; ++i) {
            mkdirat(fd, "d", 0755);
            const int next = openat(fd, "d", O_RDONLY | O_DIRECTORY);
            close(fd);
            fd = next;
        }
        // Creates the empty bottom file in the deepest level and closes it at once.
        close(openat(fd, "bottom.tmp", O_CREAT | O_WRONLY, 0644));
        close(fd);
    }
    // Lifts each level's child up to the root and removes the emptied level: no long paths.
    ~DeepTree() {
        const int fd = open(root_.c_str(), O_RDONLY | O_DIRECTORY);
        for (int i = 0; i < depth_ - 1; ++i) {
            // Each pass moves the grandchild up to the root, removes the now-empty child and
            // renames the moved level back to "d", so the chain shrinks by one. With depth 3,
            // root/d/d/d/bottom.tmp becomes root/d/d/bottom.tmp, then root/d/bottom.tmp.
            renameat(fd, "d/d", fd, "lifted");
            unlinkat(fd, "d", AT_REMOVEDIR);
            renameat(fd, "lifted", fd, "d");
        }
        const int last = openat(fd, "d", O_RDONLY | O_DIRECTORY);
        unlinkat(last, "bottom.tmp", 0);
        close(last);
        unlinkat(fd, "d", AT_REMOVEDIR);
        close(fd);
    }

private:
    fs::path root_;
    int depth_;
};

// Paths at 10000 levels far exceed PATH_MAX, and the descriptor limit is cut to at most 256.
TEST_F(DirectoryWalkTest, TenThousandLevelsWithFewDescriptors) {
    constexpr int depth = 10000;
    fs::create_directories(c / "deep");
    const DeepTree tree(c / "deep", depth);

    // Far fewer descriptors than levels: the walk must reopen parents instead of keeping them.
    rlimit saved{};
    getrlimit(RLIMIT_NOFILE, &saved);
    rlimit low = saved;
    // min keeps an existing limit that is already lower than 256.
    low.rlim_cur = std::min<rlim_t>(saved.rlim_cur, 256);
    setrlimit(RLIMIT_NOFILE, &low);

    struct Counter : platform::WalkVisitor {
        int entered = 0;
        int after = 0;
        std::string found;
        WalkControl enterDirectory(const std::string&) override {
            ++entered;
            return WalkControl::Continue;
        }
        WalkControl file(const std::string& base, const WalkEntry& entry) override {
            found = base + std::string(entry.name());
            return WalkControl::Continue;
        }
        void afterSubdirectory(const std::string&, std::string_view) override { ++after; }
    } counter;
    const bool walked = platform::walkDirectory(drives, "C:\\deep\\", true, counter);
    // Restored before the assertions, so a failing ASSERT cannot leave the process with the low
    // limit.
    setrlimit(RLIMIT_NOFILE, &saved);

    ASSERT_TRUE(walked);
    // The start directory plus one enter per level gives depth + 1, and one after per level gives
    // depth.
    EXPECT_EQ(counter.entered, depth + 1);
    EXPECT_EQ(counter.after, depth);
    // Builds the expected path: "C:\deep\" followed by 10000 "d\" parts, then the file name.
    std::string expected = "C:\\deep\\";
    for (int i = 0; i < depth; ++i)
        expected += "d\\";
    EXPECT_EQ(counter.found, expected + "bottom.tmp");
}

// Level 20 and everything under it are moved to deep/d/x while the walk is at the bottom. The walk
// must notice that the levels it closed no longer lead back up the same way.
TEST_F(DirectoryWalkTest, ATreeMovedUnderTheWalkIsAbandoned) {
    constexpr int depth = 150;
    fs::create_directories(c / "deep");
    fs::path level20 = c / "deep";
    for (int i = 0; i < 20; ++i)
        level20 /= "d";
    const DeepTree tree(c / "deep", depth);

    Recorder recorder;
    bool moved = false;
    recorder.onEnter = [&](const std::string& base) {
        // At the bottom: the closed upper levels are no longer where the walk left them.
        if (std::count(base.begin(), base.end(), '\\') == depth + 2) {
            fs::rename(level20, c / "deep" / "moved");
            fs::rename(c / "deep" / "moved", c / "deep" / "d" / "x");
            moved = true;
        }
        return WalkControl::Continue;
    };
    ASSERT_TRUE(platform::walkDirectory(drives, "C:\\deep\\", true, recorder));
    ASSERT_TRUE(moved);

    // The walk returned up to where the tree was cut and no further.
    const auto closes =
        std::count_if(recorder.events.begin(), recorder.events.end(),
                      [](const std::string& e) { return e.rfind("after", 0) == 0; });
    // The cut is 20 levels down, so climbing all the way back would give 150 afters. Fewer than
    // 131 shows the walk stopped climbing near the cut.
    EXPECT_LT(closes, depth - 19);
    EXPECT_EQ(recorder.files().size(), 1u);
    // Put the tree back together so it can be removed.
    fs::rename(c / "deep" / "d" / "x", level20);
}

} // namespace
