/*
 * Tests the virus check and the disk walk on a sandboxed drive c, using a four-entry list loaded
 * in SetUp. A RecordingSink stands in for the window: it records each found file, status text and
 * progress position, counts pumps, and can ask for a stop once a set number of files were found.
 * Sprawdzenie checks a single name against the list. FileSearch walks a folder and reports matches
 * as FoundFile records, which deleteFoundFile and deleteFoundFiles later remove through the
 * directory chain each record holds.
 */
#include "virus_scanner/virus_scan.h"

#include "platform/drive_table.h"
#include "support/held_open.h"
#include "support/sandbox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <sys/stat.h>

namespace fs = std::filesystem;
using virkil::FoundFile;

namespace {

// Records what the scan reports; asks to stop once a number of files were found.
class RecordingSink : public virkil::ScanSink {
public:
    void pump() override { ++pumps; }
    // A negative stopAfter never stops. Otherwise the stop is asked for once the found count
    // reaches it; with 0 that is true before anything is found.
    bool stopRequested() override { return stopAfter >= 0 && int(found_.size()) >= stopAfter; }
    // Every position is kept, so a test can read the first and last, but only the latest maximum
    // is kept.
    void checkProgress(std::size_t position, std::size_t maximum) override {
        progress.push_back(position);
        lastMaximum = maximum;
    }
    void found(const FoundFile& file) override { found_.push_back(file); }
    void scanning(const std::string& text) override { status.push_back(text); }

    // The paths come in the order the walk reported them; tests sort them where that order is not
    // fixed.
    std::vector<std::string> paths() const {
        std::vector<std::string> result;
        for (const FoundFile& file : found_)
            result.push_back(file.path);
        return result;
    }

    std::vector<FoundFile> found_;
    std::vector<std::string> status;
    std::vector<std::size_t> progress;
    std::size_t lastMaximum = 0;
    int stopAfter = -1;
    // Counts pump calls; a walk that finds nothing must still pump.
    int pumps = 0;
};

} // namespace

class VirusScanTest : public testing::Test {
protected:
    void SetUp() override {
        // The drive is added before the drive table is loaded, so the table the walks use holds c.
        c = sandbox.addDrive('c');
        drives = platform::DriveTable::load();
        // note.txt is on the list but has no scanned extension, which lets the walk tests tell the
        // list check from the extension filter.
        Sandbox::writeFile(sandbox.install() / "Viry.dat",
                           "Virus.exe\r\nnote.txt\r\nrobak.vbs\r\n\xA3obuz.com\r\n");
        list.load(sandbox.install() / "Viry.dat");
    }
    // Every file gets the same one-byte content; the relative path uses host separators under the
    // drive's folder.
    void file(const std::string& relative) { Sandbox::writeFile(c / relative, "x"); }

    Sandbox sandbox;
    fs::path c;
    platform::DriveTable drives;
    virkil::VirusList list;
    RecordingSink sink;
};

TEST_F(VirusScanTest, WholeNameMatchesApartFromTheCaseOfAsciiLetters) {
    struct Case {
        const char* name;
        bool found;
    };
    const Case cases[] = {
        {"Virus.exe", true},        {"virus.exe", true},         {"VIRUS.EXE", true},
        {"myvirus.exe", false},     {"Virus.ex", false},         {"Virus.exe.bak", false},
        {"\xC5\x81obuz.com", true}, {"\xC5\x82obuz.com", false}, // Ł matches only itself
        {"note.txt", true}, // the check alone knows no extensions; the walk filters them
    };
    for (const Case& c : cases)
        EXPECT_EQ(virkil::Sprawdzenie(list, c.name, sink), c.found) << c.name;
}

TEST_F(VirusScanTest, CheckLeavesTheBarAtTheLastEntryOrAtTheStartOnAMatch) {
    // With no match the bar runs over all 4 entries, from 0 to the last index, 3.
    EXPECT_FALSE(virkil::Sprawdzenie(list, "none.exe", sink));
    EXPECT_EQ(sink.lastMaximum, 4u);
    EXPECT_EQ(sink.progress.front(), 0u);
    EXPECT_EQ(sink.progress.back(), 3u);

    sink.progress.clear();
    EXPECT_TRUE(virkil::Sprawdzenie(list, "ROBAK.vbs", sink));
    EXPECT_EQ(sink.progress.back(), 0u); // back to the start on a match
}

TEST_F(VirusScanTest, StopDuringTheCheckAnswersNo) {
    // A stop asked for before the check makes it answer false even for a listed name.
    sink.stopAfter = 0; // stop already requested
    EXPECT_FALSE(virkil::Sprawdzenie(list, "Virus.exe", sink));
}

TEST_F(VirusScanTest, ReportsListedFilesWithAScannedExtensionOnly) {
    file("Virus.exe");
    file("dir/virus.exe");
    file("dir/VIRUS.exe");
    file("dir/virus.EXE"); // extension not in lower case
    file("dir/note.txt");  // on the list, but not a scanned extension
    file("dir/sub/robak.vbs");
    file("dir/sub/.hidden/Virus.exe");
    file("other/clean.exe");
    // The recursive walk from the drive root skips note.txt and virus.EXE by extension but goes
    // into the .hidden folder.
    virkil::FileSearch(drives, list, "c:\\", true, sink);

    auto paths = sink.paths();
    // Sorted, because the tests do not depend on the walk's order.
    std::sort(paths.begin(), paths.end());
    EXPECT_EQ(paths, (std::vector<std::string>{"c:\\Virus.exe", "c:\\dir\\VIRUS.exe",
                                               "c:\\dir\\sub\\.hidden\\Virus.exe",
                                               "c:\\dir\\sub\\robak.vbs", "c:\\dir\\virus.exe"}));
    // The shown path is the record's own.
    for (const FoundFile& found : sink.found_)
        EXPECT_EQ(found.path, found.file.windowsPath());
    // The last status text names the folder the walk began at.
    EXPECT_EQ(sink.status.back(), "Skanowanie: c:\\");
}

TEST_F(VirusScanTest, WithoutRecursionOnlyTheFolderItselfIsExamined) {
    file("Windows/Virus.exe");
    file("Windows/System/Virus.exe");
    // A non-recursive walk from an upper-case drive letter reports paths with the letter as given,
    // and never enters System.
    virkil::FileSearch(drives, list, "C:\\Windows", false, sink);
    EXPECT_EQ(sink.paths(), (std::vector<std::string>{"C:\\Windows\\Virus.exe"}));
    // The found file's directory has no parent because it is the folder the walk started from.
    EXPECT_EQ(sink.found_[0].file.directory->parent, nullptr); // the walked folder itself
}

TEST_F(VirusScanTest, LinksToDirectoriesAreNotDescended) {
    file("dir/keep.txt");
    Sandbox::writeFile(sandbox.root() / "outside/Virus.exe", "x");
    // The link leads to a folder outside the drive that holds a listed file; since nothing is
    // found, the link was not followed.
    fs::create_directory_symlink(sandbox.root() / "outside", c / "dir/link");
    virkil::FileSearch(drives, list, "c:\\", true, sink);
    EXPECT_TRUE(sink.found_.empty());
}

TEST_F(VirusScanTest, StopEndsTheWalk) {
    for (int i = 0; i < 5; ++i)
        file("d" + std::to_string(i) + "/Virus.exe");
    // The sink asks for a stop once two files were found, and the walk ends with exactly two of
    // the five.
    sink.stopAfter = 2;
    virkil::FileSearch(drives, list, "c:\\", true, sink);
    EXPECT_EQ(sink.found_.size(), 2u);
}

TEST_F(VirusScanTest, MissingFolderYieldsNothing) {
    // A folder that does not exist and a drive letter the table lacks both give no results.
    virkil::FileSearch(drives, list, "C:\\nowhere", true, sink);
    virkil::FileSearch(drives, list, "q:\\", true, sink);
    EXPECT_TRUE(sink.found_.empty());
    EXPECT_GT(sink.pumps, 0);
}

TEST_F(VirusScanTest, DeletionListsTheFilesThatCouldNotBeDeleted) {
    file("a/Virus.exe");
    file("b/Virus.exe");
    file("c/Virus.exe");
    // The read-only file must be reported as not deleted, while the files before and after it
    // still go.
    chmod((c / "b/Virus.exe").c_str(), 0444); // read-only: not deleted, as on Windows
    virkil::FileSearch(drives, list, "c:\\", true, sink);
    ASSERT_EQ(sink.found_.size(), 3u);

    std::vector<std::size_t> progress;
    const auto failures =
        virkil::deleteFoundFiles(sink.found_, [&](std::size_t i) { progress.push_back(i); });
    EXPECT_EQ(failures, (std::vector<std::string>{"c:\\b\\Virus.exe"}));
    EXPECT_EQ(progress, (std::vector<std::size_t>{0, 1, 2}));
    EXPECT_FALSE(fs::exists(c / "a/Virus.exe"));
    EXPECT_TRUE(fs::exists(c / "b/Virus.exe"));
    EXPECT_FALSE(fs::exists(c / "c/Virus.exe"));
}

TEST_F(VirusScanTest, DeletionDoesNotFollowADirectorySwappedForALink) {
    file("dir/Virus.exe");
    virkil::FileSearch(drives, list, "c:\\", true, sink);
    ASSERT_EQ(sink.found_.size(), 1u);
    // Between the scan and the deletion the folder becomes a link to a file elsewhere.
    const fs::path outside = sandbox.root() / "outside";
    Sandbox::writeFile(outside / "Virus.exe", "precious");
    // The scanned folder is replaced by a link to a folder that holds a file of the same name.
    fs::remove_all(c / "dir");
    fs::create_directory_symlink(outside, c / "dir");
    // The deletion must refuse rather than reach the file through the link, and the outside file
    // stays.
    EXPECT_FALSE(virkil::deleteFoundFile(sink.found_[0]));
    EXPECT_TRUE(fs::exists(outside / "Virus.exe"));
}

TEST_F(VirusScanTest, AFileAProgramHoldsOpenIsNotDeleted) {
    file("a/Virus.exe");
    file("b/Virus.exe");
    virkil::FileSearch(drives, list, "c:\\", true, sink);
    ASSERT_EQ(sink.found_.size(), 2u);
    // The held file stays open for the rest of the test, so neither deletion below may remove it.
    HeldOpenFile held(c / "b/Virus.exe");

    const auto open = std::find_if(sink.found_.begin(), sink.found_.end(),
                                   [](const FoundFile& f) { return f.path == "c:\\b\\Virus.exe"; });
    EXPECT_FALSE(virkil::deleteFoundFile(*open));
    // Without a callback the batch still returns the shown paths that failed; the other file goes.
    EXPECT_EQ(virkil::deleteFoundFiles(sink.found_), std::vector<std::string>{"c:\\b\\Virus.exe"});
    EXPECT_TRUE(fs::exists(c / "b/Virus.exe"));
    EXPECT_FALSE(fs::exists(c / "a/Virus.exe"));
}

TEST_F(VirusScanTest, AFolderNamedWithABackslashIsNeverSplit) {
    // Both are shown as c:\a\b\Virus.exe; only the one the row recorded goes.
    Sandbox::writeFile(c / "a\\b" / "Virus.exe", "listed");
    Sandbox::writeFile(c / "a" / "b" / "Virus.exe", "kept");
    virkil::FileSearch(drives, list, "c:\\", true, sink);
    ASSERT_EQ(sink.paths(),
              (std::vector<std::string>{"c:\\a\\b\\Virus.exe", "c:\\a\\b\\Virus.exe"}));
    const auto odd = std::find_if(sink.found_.begin(), sink.found_.end(), [](const FoundFile& f) {
        // Picks the record by its directory's host name, since the shown paths are equal.
        return f.file.directory->hostName == "a\\b";
    });
    ASSERT_NE(odd, sink.found_.end());

    // Deletion goes by the record's directory chain, not by parsing the shown path, so the nested
    // file keeps its content.
    EXPECT_TRUE(virkil::deleteFoundFile(*odd));
    EXPECT_FALSE(fs::exists(c / "a\\b" / "Virus.exe"));
    EXPECT_EQ(Sandbox::readFile(c / "a" / "b" / "Virus.exe"), "kept");
}
