/*
 * Tests for turning Windows-style paths into host paths under a sandbox drive folder: splitting
 * into components, matching each component with letter case ignored, keeping missing components as
 * written, clamping "..", and refusing unknown drives, relative paths and paths holding a NUL. The
 * last test builds network shares from mountinfo text and gvfs folder names. Each fixture test
 * gets a fresh sandbox with drive C and a drive table loaded after that drive exists.
 */
#include "platform/windows_path.h"

#include "platform/host_names.h"
#include "support/sandbox.h"

#include <gtest/gtest.h>

namespace fs = std::filesystem;
using platform::DriveTable;
using platform::resolveWindowsPath;

namespace {

// Members are built in declaration order, so the sandbox exists before drive C is added, and the
// table is loaded only after C is there to be found.
class WindowsPathTest : public testing::Test {
protected:
    Sandbox sandbox;
    fs::path c = sandbox.addDrive('c');
    DriveTable drives = DriveTable::load();
};

TEST(SplitWindowsPath, DropsEmptyComponents) {
    using V = std::vector<std::string>;
    // Repeated and trailing backslashes yield no empty components, and the drive keeps its colon.
    EXPECT_EQ(platform::splitWindowsPath("C:\\a\\\\b\\"), (V{"C:", "a", "b"}));
    // A UNC prefix splits into server, share and the rest, with no marker left for the leading
    // pair of backslashes.
    EXPECT_EQ(platform::splitWindowsPath("\\\\srv\\share\\x"), (V{"srv", "share", "x"}));
    EXPECT_EQ(platform::splitWindowsPath(""), V{});
}

TEST_F(WindowsPathTest, ComponentsAreFoundWithLetterCaseIgnored) {
    fs::create_directories(c / "windows" / "Temp");
    Sandbox::writeFile(c / "windows" / "Temp" / "x.tmp", "");

    EXPECT_EQ(resolveWindowsPath(drives, "C:\\WINDOWS\\TEMP\\X.TMP"),
              c / "windows" / "Temp" / "x.tmp");
    EXPECT_EQ(resolveWindowsPath(drives, "c:\\Windows\\temp\\"), c / "windows" / "Temp");
    // A drive with or without its root backslash resolves to the drive folder itself.
    EXPECT_EQ(resolveWindowsPath(drives, "C:\\"), c);
    EXPECT_EQ(resolveWindowsPath(drives, "C:"), c);
}

TEST_F(WindowsPathTest, AnExactNameWinsOverOtherCasings) {
    fs::create_directories(c / "TEMP");
    fs::create_directories(c / "temp");

    EXPECT_EQ(resolveWindowsPath(drives, "C:\\temp"), c / "temp");
    EXPECT_EQ(resolveWindowsPath(drives, "C:\\TEMP"), c / "TEMP");
    // Neither written so: the first in byte order, the same every time.
    EXPECT_EQ(resolveWindowsPath(drives, "C:\\Temp"), c / "TEMP");
}

TEST_F(WindowsPathTest, MissingComponentsAreKeptAsWritten) {
    fs::create_directories(c / "windows");

    // Only "windows" exists, so it takes the on-disk casing while the two missing components keep
    // the casing they were written with.
    EXPECT_EQ(resolveWindowsPath(drives, "C:\\WINDOWS\\New Folder\\Sub"),
              c / "windows" / "New Folder" / "Sub");
}

TEST_F(WindowsPathTest, DotDotNeverClimbsAboveTheDrive) {
    fs::create_directories(c / "a");

    // Each ".." past the drive root is dropped, so three of them after one folder still land on C.
    EXPECT_EQ(resolveWindowsPath(drives, "C:\\a\\..\\..\\..\\etc"), c / "etc");
    EXPECT_EQ(resolveWindowsPath(drives, "C:\\a\\.\\b"), c / "a" / "b");
}

TEST_F(WindowsPathTest, UnknownDrivesAndRelativePathsAreRefused) {
    EXPECT_FALSE(resolveWindowsPath(drives, "Q:\\x"));
    EXPECT_FALSE(resolveWindowsPath(drives, "windows\\temp"));
    // A drive letter with no backslash after it is drive-relative and is refused like any relative
    // path.
    EXPECT_FALSE(resolveWindowsPath(drives, "C:windows"));
    EXPECT_FALSE(resolveWindowsPath(drives, "\\\\nosuchserver\\share\\x"));
}

TEST_F(WindowsPathTest, APathHoldingANulNamesNothing) {
    // Cut at the NUL, the path would name the user's docs folder.
    fs::create_directories(c / "home" / "docs" / "Temp");
    using namespace std::string_literals;

    // The s suffix makes a std::string that keeps the bytes after each NUL, so the resolver sees
    // the whole text rather than a copy cut short at the first NUL.
    EXPECT_FALSE(resolveWindowsPath(drives, "C:\\home\\docs\\\0\0Temp\\"s));
    EXPECT_FALSE(resolveWindowsPath(drives, "C:\\home\\docs\\\0"s));
    EXPECT_EQ(resolveWindowsPath(drives, "C:\\home\\docs\\Temp\\"), c / "home" / "docs" / "Temp");
}

TEST_F(WindowsPathTest, NetworkSharesFromMountsAndGvfs) {
    const auto mounts =
        platform::parseMountInfo("40 1 0:50 / /mnt/docs rw - cifs //fileserver/Docs rw\n"
                                 "41 1 0:51 / /mnt/home rw - nfs4 nas:/export/home rw\n"
                                 "42 1 8:1 / /mnt/disk rw - ext4 /dev/sdb1 rw\n");
    const fs::path gvfs = sandbox.root() / "gvfs";
    fs::create_directories(gvfs / "smb-share:server=office,share=public,user=jan");
    fs::create_directories(gvfs / "sftp:host=office");

    const auto shares = platform::networkSharesFrom(mounts, gvfs);

    // Three shares are expected: the cifs and nfs4 mounts and the smb-share gvfs folder, and not
    // the ext4 disk or the sftp folder.
    ASSERT_EQ(shares.size(), 3u);
    EXPECT_EQ(shares[0].server, "fileserver");
    EXPECT_EQ(shares[0].share, "Docs");
    EXPECT_EQ(shares[0].mountPoint, fs::path("/mnt/docs"));
    EXPECT_EQ(shares[1].server, "nas");
    EXPECT_EQ(shares[1].share, "home");
    EXPECT_EQ(shares[2].server, "office");
    EXPECT_EQ(shares[2].share, "public");
    // A gvfs share's mount point is its folder under the gvfs root, with server and share taken
    // from the folder name.
    EXPECT_EQ(shares[2].mountPoint, gvfs / "smb-share:server=office,share=public,user=jan");
}

} // namespace
