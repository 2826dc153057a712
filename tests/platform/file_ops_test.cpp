/*
 * Checks that the file queries resolve Windows-style paths on the sandbox drive C: without regard
 * to letter case. It also checks that resetting attributes clears read-only on a regular file but
 * refuses a link. Each test gets a fresh sandbox, and the C: drive is added before the drive table
 * is loaded, so the table lists it.
 */
#include "platform/file_ops.h"

#include "support/sandbox.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace fs = std::filesystem;
using platform::DriveTable;

namespace {

class FileOpsTest : public testing::Test {
protected:
    Sandbox sandbox;
    fs::path c = sandbox.addDrive('c');
    // Members are initialized in declaration order, so DriveTable::load runs only after addDrive
    // has created the C: drive.
    DriveTable drives = DriveTable::load();
};

TEST_F(FileOpsTest, ExistenceAndInfoIgnoreLetterCase) {
    Sandbox::writeFile(c / "Temp" / ".Cache.tmp", std::string(1500, 'x'));

    EXPECT_TRUE(platform::fileExists(drives, "C:\\TEMP\\.cache.TMP"));
    // A path that names a directory is not a file, even though the name exists.
    EXPECT_FALSE(platform::fileExists(drives, "C:\\TEMP"));
    // The trailing backslash is accepted, and the mixed case still finds the host directory Temp.
    EXPECT_TRUE(platform::directoryExists(drives, "C:\\temp\\"));
    EXPECT_FALSE(platform::directoryExists(drives, "C:\\temp\\.cache.tmp"));
    EXPECT_FALSE(platform::fileExists(drives, "C:\\temp\\none.tmp"));

    const auto info = platform::fileInfo(drives, "C:\\TEMP\\.cache.tmp");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->name, ".Cache.tmp");
    EXPECT_EQ(info->size, 1500);
    // The host name begins with a dot, and that is what the test expects to be reported as hidden.
    EXPECT_TRUE(info->hidden);
    EXPECT_FALSE(info->readOnly);
    EXPECT_FALSE(platform::fileInfo(drives, "C:\\temp\\none.tmp"));
}

TEST_F(FileOpsTest, ResetAttributesMakesAFileWritableButNeverALinkTarget) {
    Sandbox::writeFile(c / "ro.txt", "x");
    fs::permissions(c / "ro.txt", fs::perms::owner_read);
    const fs::path outside = sandbox.root() / "outside.txt";
    Sandbox::writeFile(outside, "x");
    fs::permissions(outside, fs::perms::owner_read);
    fs::create_symlink(outside, c / "link.txt");

    EXPECT_TRUE(platform::fileInfo(drives, "C:\\RO.TXT")->readOnly);
    EXPECT_TRUE(platform::resetAttributes(drives, "C:\\RO.TXT"));
    EXPECT_FALSE(platform::fileInfo(drives, "C:\\ro.txt")->readOnly);

    // The link points at a read-only file outside the drive; resetAttributes must fail, and the
    // target must still lack the owner write bit.
    EXPECT_FALSE(platform::resetAttributes(drives, "C:\\link.txt"));
    EXPECT_EQ(fs::status(outside).permissions() & fs::perms::owner_write, fs::perms::none);
}

} // namespace
