/*
 * Tests the junk search walk. fileSearch walks a Windows-style location on the sandbox's drive C:
 * and matches file names against a mask. Each match is reported to a JunkSearchSink and added to
 * the search's path lists. RecordingSink keeps the recorded rows and the last status text, counts
 * pumps, and can ask for a stop once it holds a set number of rows. Each test builds a new
 * JunkSearch over the loaded drive table and resets it before walking.
 */
#include "cleaner/junk/junk_search.h"
#include "platform/drive_table.h"
#include "support/sandbox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// Collects what the walk reports; can ask to stop after a number of recorded rows.
class RecordingSink : public cleaner::JunkSearchSink {
public:
    void pump() override { ++pumps; }
    // A stopAfter of -1 never stops the walk; otherwise a stop is asked once that many rows are
    // held.
    bool stopRequested() override { return stopAfter >= 0 && int(rows.size()) >= stopAfter; }
    bool ignoreIndexDat() override { return indexDat; }
    void record(const cleaner::JunkRow& row) override { rows.push_back(row); }
    void scanning(const std::string& text) override { lastStatus = text; }

    // Windows paths of the recorded rows, in recording order.
    std::vector<std::string> paths() const {
        std::vector<std::string> result;
        for (const auto& row : rows)
            result.push_back(row.windowsPath());
        return result;
    }

    std::vector<cleaner::JunkRow> rows;
    std::string lastStatus;
    bool indexDat = false;
    int stopAfter = -1;
    int pumps = 0;
};

} // namespace

class JunkSearchTest : public testing::Test {
protected:
    // The drive table is loaded after addDrive, and reset() comes before any walk.
    void SetUp() override {
        c = sandbox.addDrive('c');
        drives = platform::DriveTable::load();
        search = std::make_unique<cleaner::JunkSearch>(drives);
        search->reset();
    }
    // Writes bytes 'x' characters under drive C:; 0 gives an empty file.
    void file(const std::string& relative, std::size_t bytes = 0) {
        Sandbox::writeFile(c / relative, std::string(bytes, 'x'));
    }

    Sandbox sandbox;
    fs::path c;
    platform::DriveTable drives;
    std::unique_ptr<cleaner::JunkSearch> search;
    RecordingSink sink;
};

TEST_F(JunkSearchTest, FilesOfADirectoryComeBeforeItsSubdirectoriesDepthFirst) {
    file("windows/temp/a.tmp");
    file("windows/temp/sub/b.tmp");
    file("windows/temp/sub/deeper/c.tmp");
    file("windows/temp/z.tmp");
    file("windows/temp/keep.txt");
    // The location is given in upper case with no trailing backslash, while the directories on
    // disk are lower case.
    search->fileSearch("C:\\WINDOWS\\Temp", "*.TMP", true, sink);

    // keep.txt is left out, while the .tmp files match the "*.TMP" mask despite the case.
    ASSERT_EQ(sink.rows.size(), 4u);
    // The record keeps the given location's casing and gains a trailing backslash. The test
    // doesn't fix the order of a.tmp and z.tmp.
    EXPECT_EQ(sink.rows[0].directory->windowsPath, "C:\\WINDOWS\\Temp\\");
    EXPECT_EQ(sink.rows[1].directory->windowsPath, "C:\\WINDOWS\\Temp\\");
    EXPECT_EQ(sink.rows[2].windowsPath(), "C:\\WINDOWS\\Temp\\sub\\b.tmp");
    EXPECT_EQ(sink.rows[3].windowsPath(), "C:\\WINDOWS\\Temp\\sub\\deeper\\c.tmp");
    // One record per directory, shared by its files, whose parent is the walked location.
    EXPECT_EQ(sink.rows[0].directory, sink.rows[1].directory);
    EXPECT_EQ(sink.rows[2].directory->parent, sink.rows[0].directory);
    EXPECT_EQ(sink.rows[2].directory->hostName, "sub");
    // The path lists hold the same records in the same order.
    const auto& queued = search->paths().list(1);
    ASSERT_EQ(queued.size(), 4u);
    for (std::size_t i = 0; i < queued.size(); ++i) {
        EXPECT_EQ(queued[i].directory, sink.rows[i].directory);
        EXPECT_EQ(queued[i].name, sink.rows[i].name);
    }
    EXPECT_EQ(search->fileCounter(), 5);
}

TEST_F(JunkSearchTest, WithoutRecursionOnlyTheLocationItself) {
    file("temp/a.log");
    file("temp/sub/b.log");
    search->fileSearch("C:\\Temp\\", "*.log", false, sink);
    EXPECT_EQ(sink.paths(), std::vector<std::string>{"C:\\Temp\\a.log"});
}

// Each size is floored: 1023 bytes give 0 KB, 2048 give 2 and 3000 give 2. The total is 0 + 2 + 2
// = 4, the sum of the floored values, not 6071 / 1024 = 5.
TEST_F(JunkSearchTest, SizesAreWholeKilobytesAndTheTotalSumsThem) {
    file("temp/small", 1023);
    file("temp/two", 2048);
    file("temp/more", 3000);
    search->fileSearch("C:\\Temp", "*.*", false, sink);
    std::map<std::string, std::int64_t> sizes;
    for (const auto& row : sink.rows)
        sizes[row.name] = row.size / 1024;
    EXPECT_EQ(sizes["small"], 0);
    EXPECT_EQ(sizes["two"], 2);
    EXPECT_EQ(sizes["more"], 2);
    EXPECT_EQ(search->totalKilobytes(), 4);
}

// index.dat is skipped in either casing but index.dat.old is not, so the whole name is compared.
// locked.dat is listed and gets its owner write bit back.
TEST_F(JunkSearchTest, IndexDatOptionSkipsIndexFilesAndMakesListedFilesWritable) {
    file("cache/Index.dat");
    file("cache/INDEX.DAT");
    file("cache/index.dat.old");
    file("cache/locked.dat");
    chmod((c / "cache/locked.dat").c_str(), 0444);

    sink.indexDat = true;
    search->fileSearch("C:\\cache\\", "*.*", false, sink);
    EXPECT_EQ(sink.rows.size(), 2u);
    for (const auto& row : sink.rows)
        EXPECT_TRUE(row.name == "index.dat.old" || row.name == "locked.dat") << row.name;
    struct stat info {};
    ASSERT_EQ(stat((c / "cache/locked.dat").c_str(), &info), 0);
    EXPECT_TRUE(info.st_mode & S_IWUSR);
}

// Without the option, index.dat is listed and locked.dat keeps mode 0444.
TEST_F(JunkSearchTest, WithoutTheIndexOptionNothingIsSkippedAndAttributesStay) {
    file("cache/index.dat");
    file("cache/locked.dat");
    chmod((c / "cache/locked.dat").c_str(), 0444);
    search->fileSearch("C:\\cache\\", "*.dat", false, sink);
    EXPECT_EQ(sink.rows.size(), 2u);
    struct stat info {};
    ASSERT_EQ(stat((c / "cache/locked.dat").c_str(), &info), 0);
    EXPECT_FALSE(info.st_mode & S_IWUSR);
}

// link.tmp, a link to a file outside, is listed under its own name. linked_dir and loop are
// directory links and aren't entered, so precious.tmp never shows and real.tmp is listed once.
TEST_F(JunkSearchTest, LinksAreListedAsLinksAndLinkedDirectoriesAreNotEntered) {
    const fs::path outside = sandbox.root() / "outside";
    Sandbox::writeFile(outside / "precious.tmp", "keep");
    file("temp/real.tmp");
    fs::create_directory_symlink(outside, c / "temp/linked_dir");
    fs::create_symlink(outside / "precious.tmp", c / "temp/link.tmp");
    fs::create_directory_symlink(c / "temp", c / "temp/loop");

    search->fileSearch("C:\\Temp\\", "*.tmp", true, sink);
    auto paths = sink.paths();
    // Sorted so the check ignores the order of files within a directory.
    std::sort(paths.begin(), paths.end());
    EXPECT_EQ(paths, (std::vector<std::string>{"C:\\Temp\\link.tmp", "C:\\Temp\\real.tmp"}));
}

TEST_F(JunkSearchTest, StopEndsTheWalkAtTheNextFile) {
    for (int i = 0; i < 5; ++i)
        file("temp/f" + std::to_string(i) + ".tmp");
    file("temp/sub/g.tmp");
    // Once two rows are held the sink asks for a stop, so no later file is recorded, sub\g.tmp
    // included.
    sink.stopAfter = 2;
    search->fileSearch("C:\\Temp\\", "*.tmp", true, sink);
    EXPECT_EQ(sink.rows.size(), 2u);
    // The file at which the stop was noticed is counted but not listed.
    EXPECT_EQ(search->fileCounter(), 4);
}

// A missing directory, a drive not in the table and an empty mask each add nothing without
// throwing.
TEST_F(JunkSearchTest, MissingOrEmptyLocationsAddNothing) {
    file("temp/a.tmp");
    search->fileSearch("C:\\Nowhere\\", "*.*", true, sink);
    search->fileSearch("Q:\\Temp\\", "*.*", true, sink);
    search->fileSearch("C:\\Temp\\", "", true, sink);
    EXPECT_TRUE(sink.rows.empty());
}
