/*
 * Tests Removal::remove, which deletes a file that a directory walk recorded and must delete
 * exactly that file. Files are made on the sandbox drive C: and listed with walkedFiles. Many
 * tests then change the tree before removing: they rename directories, swap them for links or add
 * case twins. Each test checks both the error code and which files remain, so a deletion through
 * the wrong path shows up. Most tests give Removal an OpenFiles(); one uses the default Removal,
 * which reads the running processes, to detect a file held open.
 */
#include "platform/removal.h"

#include "platform/directory_walk.h"
#include "platform/drive_table.h"
#include "support/held_open.h"
#include "support/sandbox.h"
#include "support/walked.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>

namespace fs = std::filesystem;
using platform::DriveTable;
using platform::Removal;
using platform::WalkedFile;

namespace {

// The host path below the location that a record names, component by component.
fs::path hostPathBelow(const WalkedFile& file) {
    // Starts from the file's own name and climbs the parent links, collecting each hostName. The
    // directory with no parent is left out, so for f.tmp in a below the location, names becomes
    // {f.tmp, a}.
    std::vector<std::string> names{file.name};
    for (auto* dir = file.directory.get(); dir && dir->parent; dir = dir->parent.get())
        names.push_back(dir->hostName);
    fs::path path;
    // names was gathered leaf first, so it is joined in reverse: {f.tmp, a} becomes a/f.tmp.
    for (auto it = names.rbegin(); it != names.rend(); ++it)
        path /= *it;
    return path;
}

// Throws when no record matches, so the test fails with the missing path in the message instead of
// returning a dangling reference.
const WalkedFile& listed(const std::vector<WalkedFile>& files, const fs::path& below) {
    const auto it = std::find_if(files.begin(), files.end(),
                                 [&](const WalkedFile& f) { return hostPathBelow(f) == below; });
    if (it == files.end())
        throw std::runtime_error("not listed: " + below.string());
    return *it;
}

class RemovalTest : public testing::Test {
protected:
    Sandbox sandbox;
    fs::path c = sandbox.addDrive('c');
    DriveTable drives = DriveTable::load();
    // loc is only a path; tests create it by writing files below it.
    fs::path loc = c / "loc";
};

// A name that Windows would split, or cannot show, is listed as one name and deleted by its
// bytes; the file that re-parsing the shown path would reach stays.
struct OddNameCase {
    const char* label;
    std::vector<std::string> target; // components below the location
    std::vector<std::string> decoy;  // what the shown path would name if parsed again
    const char* shown;               // the listed Windows path
};

class OddNames : public RemovalTest, public testing::WithParamInterface<OddNameCase> {};

TEST_P(OddNames, AreDeletedExactlyAndNeverSplit) {
    const OddNameCase& param = GetParam();
    // Both paths are built from components, so a backslash stays inside one host name instead of
    // acting as a separator.
    fs::path target = loc, decoy = loc;
    for (const std::string& name : param.target)
        target /= name;
    for (const std::string& name : param.decoy)
        decoy /= name;
    Sandbox::writeFile(target, "listed");
    // The decoy is the file that re-reading the shown Windows path would reach; it must still read
    // "kept" after the removal.
    Sandbox::writeFile(decoy, "kept");

    const auto files = walkedFiles(drives, "C:\\loc\\");
    fs::path below;
    for (const std::string& name : param.target)
        below /= name;
    const WalkedFile& file = listed(files, below);
    // The shown path joins components with backslashes, so different records can show the same
    // text; the record itself keeps the exact bytes.
    EXPECT_EQ(file.windowsPath(), param.shown);

    Removal removal{platform::OpenFiles()};
    // Success requires remove to work from the record's components; going through windowsPath()
    // would delete the decoy.
    EXPECT_EQ(removal.remove(file), std::error_code());
    EXPECT_FALSE(fs::exists(target));
    EXPECT_EQ(Sandbox::readFile(decoy), "kept");
}

// In FolderNamedBackslash the folder named "\" shows as three backslashes in a row: separator,
// name, separator. In the last case the newline is shown by other bytes, so the shown path cannot
// lead back to a\nb.tmp.
INSTANTIATE_TEST_SUITE_P(
    Removal, OddNames,
    testing::Values(OddNameCase{"BackslashInTheFileName",
                                {"docs\\report.tmp"},
                                {"docs", "report.tmp"},
                                "C:\\loc\\docs\\report.tmp"},
                    OddNameCase{
                        "FolderNamedBackslash", {"\\", "a.tmp"}, {"a.tmp"}, "C:\\loc\\\\\\a.tmp"},
                    OddNameCase{"BackslashInAFolderName",
                                {"x\\y", "a.tmp"},
                                {"x", "y", "a.tmp"},
                                "C:\\loc\\x\\y\\a.tmp"},
                    OddNameCase{"ControlCharacterInTheName",
                                {"a\nb.tmp"},
                                {"a"},
                                "C:\\loc\\a\xEF\xBF\xBD"
                                "b.tmp"}),
    [](const testing::TestParamInfo<OddNameCase>& info) { return std::string(info.param.label); });

TEST_F(RemovalTest, ALocationReplacedByALinkAfterTheWalkIsAFailure) {
    Sandbox::writeFile(loc / "a.tmp", "listed");
    const fs::path other = sandbox.root() / "other";
    Sandbox::writeFile(other / "a.tmp", "kept");
    const auto files = walkedFiles(drives, "C:\\loc\\");
    ASSERT_EQ(files.size(), 1u);

    // The real directory moves away intact and a link to other takes its name, so resolving C:\loc
    // again would reach other/a.tmp.
    fs::rename(loc, c / "loc.old");
    fs::create_directory_symlink(other, loc);

    Removal removal{platform::OpenFiles()};
    // remove reports replacedSinceWalk instead of deleting through the link, and the listed and
    // outside copies both survive.
    EXPECT_EQ(removal.remove(files[0]), platform::replacedSinceWalk());
    EXPECT_EQ(Sandbox::readFile(other / "a.tmp"), "kept");
    EXPECT_EQ(Sandbox::readFile(c / "loc.old" / "a.tmp"), "listed");
}

TEST_F(RemovalTest, ACaseTwinAppearingAfterTheWalkIsLeftAlone) {
    Sandbox::writeFile(c / "x" / "Cache" / "f.tmp", "listed");
    // The location is asked for in lower case, and at walk time Cache is its only case-insensitive
    // match.
    const auto files = walkedFiles(drives, "C:\\x\\cache\\");
    ASSERT_EQ(files.size(), 1u);
    // "CACHE" sorts before "Cache": looking the location up again would now find the twin.
    Sandbox::writeFile(c / "x" / "CACHE" / "f.tmp", "kept");

    Removal removal{platform::OpenFiles()};
    // The record keeps the directory that the walk found, so Cache/f.tmp is deleted and the twin
    // is not.
    EXPECT_EQ(removal.remove(files[0]), std::error_code());
    EXPECT_FALSE(fs::exists(c / "x" / "Cache" / "f.tmp"));
    EXPECT_EQ(Sandbox::readFile(c / "x" / "CACHE" / "f.tmp"), "kept");
}

TEST_F(RemovalTest, DirectoriesSwappedBelowTheLocationAreAFailure) {
    Sandbox::writeFile(loc / "a" / "f.tmp", "listed");
    Sandbox::writeFile(loc / "b" / "f.tmp", "kept");
    const auto files = walkedFiles(drives, "C:\\loc\\");
    const WalkedFile file = listed(files, fs::path("a") / "f.tmp");

    // Three renames swap a and b through the temporary name t, so the same path now leads to the
    // other directory.
    fs::rename(loc / "a", loc / "t");
    fs::rename(loc / "b", loc / "a");
    fs::rename(loc / "t", loc / "b");

    Removal removal{platform::OpenFiles()};
    // The path still resolves, but to a different directory than the one walked, and that counts
    // as replaced.
    EXPECT_EQ(removal.remove(file), platform::replacedSinceWalk());
    EXPECT_EQ(Sandbox::readFile(loc / "a" / "f.tmp"), "kept");
    EXPECT_EQ(Sandbox::readFile(loc / "b" / "f.tmp"), "listed");
}

TEST_F(RemovalTest, ADirectorySwappedForALinkCannotRedirectTheDeletion) {
    const fs::path outside = sandbox.root() / "outside";
    Sandbox::writeFile(outside / "x.tmp", "keep");
    Sandbox::writeFile(loc / "cache" / "x.tmp", "junk");
    const auto files = walkedFiles(drives, "C:\\loc\\");
    ASSERT_EQ(files.size(), 1u);
    // cache is replaced by a link to outside, where a file with the same name x.tmp waits.
    fs::remove_all(loc / "cache");
    fs::create_directory_symlink(outside, loc / "cache");

    Removal removal{platform::OpenFiles()};
    // Any nonzero error passes; what matters is that outside/x.tmp is not deleted.
    EXPECT_NE(removal.remove(files[0]), std::error_code());
    EXPECT_EQ(Sandbox::readFile(outside / "x.tmp"), "keep");
}

TEST_F(RemovalTest, AVanishedListedFileNeverStandsForAnotherInOtherLetterCase) {
    Sandbox::writeFile(loc / "a.tmp", "junk");
    const auto files = walkedFiles(drives, "C:\\loc\\");
    ASSERT_EQ(files.size(), 1u);
    // The listed name is gone and A.TMP differs from it only in case. remove must not take it as
    // the listed file, and so reports no such file.
    fs::remove(loc / "a.tmp");
    Sandbox::writeFile(loc / "A.TMP", "keep");

    Removal removal{platform::OpenFiles()};
    EXPECT_EQ(removal.remove(files[0]), std::errc::no_such_file_or_directory);
    EXPECT_EQ(Sandbox::readFile(loc / "A.TMP"), "keep");
}

TEST_F(RemovalTest, TheLocationMayBeReachedThroughLinks) {
    // A Wine prefix links its folders into the home: the location itself may be such a link.
    const fs::path desktop = sandbox.home() / "Desktop";
    Sandbox::writeFile(desktop / "old.lnk", "x");
    fs::create_directories(c / "users" / "u");
    fs::create_directory_symlink(desktop, c / "users" / "u" / "Desktop");
    // The location is asked for in a different letter case from the host names, and windowsPath
    // keeps the case as it was asked.
    const auto files = walkedFiles(drives, "C:\\USERS\\u\\desktop\\");
    ASSERT_EQ(files.size(), 1u);
    EXPECT_EQ(files[0].windowsPath(), "C:\\USERS\\u\\desktop\\old.lnk");

    Removal removal{platform::OpenFiles()};
    // Here the link is the location itself, found at walk time, so the deletion reaches the real
    // file in the home Desktop.
    EXPECT_EQ(removal.remove(files[0]), std::error_code());
    EXPECT_FALSE(fs::exists(desktop / "old.lnk"));
}

TEST_F(RemovalTest, ALinkIsDeletedItselfNotItsTarget) {
    const fs::path outside = sandbox.root() / "outside" / "precious.doc";
    Sandbox::writeFile(outside, "keep");
    fs::create_directories(loc);
    fs::create_symlink(outside, loc / "precious.lnk");
    const auto files = walkedFiles(drives, "C:\\loc\\");
    ASSERT_EQ(files.size(), 1u);

    Removal removal{platform::OpenFiles()};
    EXPECT_EQ(removal.remove(files[0]), std::error_code());
    // symlink_status checks the link itself; plain exists would follow it to precious.doc.
    EXPECT_FALSE(fs::exists(fs::symlink_status(loc / "precious.lnk")));
    EXPECT_EQ(Sandbox::readFile(outside), "keep");
}

TEST_F(RemovalTest, AReadOnlyFileIsNotDeleted) {
    Sandbox::writeFile(loc / "ro.tmp", "x");
    // A host file can be unlinked whenever its directory is writable, so this refusal is Removal's
    // own rule, not the file system's.
    fs::permissions(loc / "ro.tmp", fs::perms::owner_read | fs::perms::group_read);
    const auto files = walkedFiles(drives, "C:\\loc\\");
    ASSERT_EQ(files.size(), 1u);

    Removal removal{platform::OpenFiles()};
    EXPECT_EQ(removal.remove(files[0]), std::errc::permission_denied);
    EXPECT_TRUE(fs::exists(loc / "ro.tmp"));
}

TEST_F(RemovalTest, OnlyFilesAndLinksAreDeletedAndOnlyBySingleNames) {
    // The walk lists neither; a record naming them (or climbing out) is refused all the same.
    Sandbox::writeFile(loc / "a.tmp", "x");
    fs::create_directories(loc / "dir");
    // mkfifo creates a named pipe, an entry that is neither a regular file nor a directory.
    ASSERT_EQ(mkfifo((loc / "pipe").c_str(), 0600), 0);
    Sandbox::writeFile(c / "keep.txt", "keep");
    const auto files = walkedFiles(drives, "C:\\loc\\", false);
    ASSERT_EQ(files.size(), 1u);

    Removal removal{platform::OpenFiles()};
    // Each odd name goes into a copy of the one real record, so the directory and other fields
    // stay valid while only the name varies; every one must fail.
    for (const char* name : {"dir", "pipe", "..", ".", "../keep.txt", ""}) {
        WalkedFile odd = files[0];
        odd.name = name;
        EXPECT_NE(removal.remove(odd), std::error_code()) << name;
    }
    WalkedFile withNul = files[0];
    // The explicit length 7 keeps the embedded NUL; a name whose bytes would stop early at a.tmp
    // must fail with invalid_argument and leave a.tmp in place.
    withNul.name = std::string("a.tmp\0x", 7);
    EXPECT_EQ(removal.remove(withNul), std::errc::invalid_argument);
    EXPECT_TRUE(fs::exists(loc / "dir"));
    EXPECT_TRUE(fs::exists(fs::symlink_status(loc / "pipe")));
    EXPECT_TRUE(fs::exists(c / "keep.txt"));
    EXPECT_TRUE(fs::exists(loc / "a.tmp"));
}

TEST_F(RemovalTest, AFileAnotherProcessHoldsOpenIsRefusedAsInUse) {
    Sandbox::writeFile(loc / "busy.tmp", "x");
    Sandbox::writeFile(loc / "free.tmp", "x");
    const auto files = walkedFiles(drives, "C:\\loc\\");
    ASSERT_EQ(files.size(), 2u);
    // HeldOpenFile keeps busy.tmp open from another process while the removals run.
    HeldOpenFile held(loc / "busy.tmp");

    Removal removal; // reads the running processes
    for (const WalkedFile& file : files) {
        // Only the held file is refused, with device_or_resource_busy; the free file in the same
        // directory is removed.
        EXPECT_EQ(removal.remove(file),
                  file.name == "busy.tmp" ? std::make_error_code(std::errc::device_or_resource_busy)
                                          : std::error_code());
    }
    EXPECT_TRUE(fs::exists(loc / "busy.tmp"));
    EXPECT_FALSE(fs::exists(loc / "free.tmp"));
}

TEST_F(RemovalTest, DeepTreesInAnyOrderWithFewDescriptors) {
    // Deeper than the directories a removal keeps open, visited down, across and back up.
    fs::path dir = loc;
    // 80 levels, each with f.tmp and a side directory holding g.tmp, give 160 files, with each d
    // nested in the one before.
    for (int level = 0; level < 80; ++level) {
        Sandbox::writeFile(dir / "f.tmp", "x");
        Sandbox::writeFile(dir / ("side" + std::to_string(level)) / "g.tmp", "x");
        dir /= "d";
    }
    auto files = walkedFiles(drives, "C:\\loc\\");
    ASSERT_EQ(files.size(), 160u);
    // Reversing and then rotating by 57 makes the removals jump between deep and shallow
    // directories instead of following the walk order.
    std::reverse(files.begin(), files.end());
    std::rotate(files.begin(), files.begin() + 57, files.end());

    const auto openDescriptors = [] {
        // Counts the entries in /proc/self/fd, that is, the descriptors this process has open.
        return std::distance(fs::directory_iterator("/proc/self/fd"), fs::directory_iterator());
    };
    const auto before = openDescriptors();
    Removal removal{platform::OpenFiles()};
    for (const WalkedFile& file : files)
        EXPECT_EQ(removal.remove(file), std::error_code()) << hostPathBelow(file);
    // Fewer than 40 new descriptors over 80 levels shows that the removal does not keep one open
    // for each directory.
    EXPECT_LT(openDescriptors() - before, 40);
    // A fresh walk that finds nothing confirms that every file was removed.
    EXPECT_TRUE(walkedFiles(drives, "C:\\loc\\").empty());
}

} // namespace
