/*
 * Tests how the program decides where its data files live. By default they sit beside the
 * programs. They go to a per-user zelvik folder below the XDG data home when the installation is
 * system-wide or its folder cannot be written. Further tests check how shipped defaults and the
 * autostart entry behave under each placement. Each test relies on a Sandbox to point the install
 * directory and home folders at throwaway locations. The SystemWideInstallation fixture forces
 * per-user placement for its lifetime and returns to detection when it is destroyed.
 */
#include "common/install_dir.h"

#include "common/mode_settings.h"
#include "support/sandbox.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>

namespace fs = std::filesystem;

TEST(InstallDir, DataFilesLiveInTheChosenDirectory) {
    Sandbox sandbox;
    // A Sandbox alone makes its install folder the install directory. dataFile only joins a name
    // onto that folder and does not need the file to exist.
    EXPECT_EQ(common::installDir(), sandbox.install());
    EXPECT_EQ(common::dataFile("lista_XP.dat"), sandbox.install() / "lista_XP.dat");
    EXPECT_FALSE(common::dataFileExists("lista_XP.dat"));
    Sandbox::writeFile(sandbox.install() / "lista_XP.dat", "C:\\Temp\r\n");
    EXPECT_TRUE(common::dataFileExists("lista_XP.dat"));
}

TEST(InstallDir, DefaultsToTheDirectoryOfTheRunningProgram) {
    Sandbox sandbox;
    char executable[4096] = {};
    // readlink does not terminate its buffer, so the array starts zeroed and one byte stays free.
    // A result of 0 or -1 fails the test.
    ASSERT_GT(readlink("/proc/self/exe", executable, sizeof executable - 1), 0);
    // An empty path drops the chosen directory, so installDir falls back to the running
    // executable's folder. The sandbox folder is set back before the comparison, so a failed
    // expectation still leaves it in place for the sandbox.
    common::setInstallDir({});
    const fs::path chosen = common::installDir();
    common::setInstallDir(sandbox.install());
    EXPECT_EQ(chosen, fs::path(executable).parent_path());
}

namespace {

// A system-wide installation: the program folder is shared and read-only for the user.
class SystemWideInstallation : public testing::Test {
protected:
    // Forces per-user placement for every test of the fixture; the destructor returns to Detect so
    // later tests decide again.
    SystemWideInstallation() { common::setDataPlacement(common::DataPlacement::PerUser); }
    ~SystemWideInstallation() override { common::setDataPlacement(common::DataPlacement::Detect); }

    // The per-user data folder these tests expect: zelvik below the sandbox's data home.
    fs::path userData() const { return sandbox.dataHome() / "zelvik"; }

    Sandbox sandbox;
};

} // namespace

TEST_F(SystemWideInstallation, DataFilesLiveInTheUsersDataFolderCreatedOnFirstUse) {
    // The folder does not exist yet, so the next two checks show that asking for a data file path
    // creates it.
    ASSERT_FALSE(fs::exists(userData()));
    EXPECT_EQ(common::dataFile("ust.dat"), userData() / "ust.dat");
    EXPECT_TRUE(fs::is_directory(userData()));
    // What ships with the programs is still found beside them.
    EXPECT_EQ(common::programFile("Cloud.ico"), sandbox.install() / "Cloud.ico");
}

struct DataHomeCase {
    const char* name;
    const char* xdgDataHome; // nullptr: unset
    // Path relative to the sandbox root where dataDir must end up.
    const char* expectedBelowRoot;
};

class DataHomeVariables : public SystemWideInstallation,
                          public testing::WithParamInterface<DataHomeCase> {};

TEST_P(DataHomeVariables, FollowTheBaseDirectoryRules) {
    const DataHomeCase& c = GetParam();
    // A value that starts with a slash is made absolute inside the sandbox root, keeping the real
    // file system out of the test. Empty and relative values are passed as they stand.
    if (c.xdgDataHome)
        setenv("XDG_DATA_HOME",
               c.xdgDataHome[0] == '/' ? (sandbox.root().string() + c.xdgDataHome).c_str()
                                       : c.xdgDataHome,
               1);
    else
        unsetenv("XDG_DATA_HOME");
    // The unset, empty and relative cases all expect home/.local/share/zelvik below the sandbox
    // root.
    EXPECT_EQ(common::dataDir(), sandbox.root() / c.expectedBelowRoot);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DataHomeVariables,
    testing::Values(DataHomeCase{"Set", "/xdg-data", "xdg-data/zelvik"},
                    DataHomeCase{"Unset", nullptr, "home/.local/share/zelvik"},
                    DataHomeCase{"Empty", "", "home/.local/share/zelvik"},
                    // Relative paths are not valid base directories and are ignored.
                    DataHomeCase{"Relative", "data", "home/.local/share/zelvik"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SystemWideInstallation, TheAutostartEntryStartsTheInstalledLauncher) {
    // Even with data in the user's folder, the entry must start the launcher in the install
    // directory.
    common::writeRunEntryIfAbsent();
    const std::string entry = Sandbox::readFile(common::autostartEntryPath());
    EXPECT_NE(entry.find("Exec=" + (sandbox.install() / "Brudex").string() + "\n"),
              std::string::npos)
        << entry;
}

TEST_F(SystemWideInstallation, ShippedDefaultsAreCopiedOnlyWhereTheUserHasNone) {
    Sandbox::writeFile(sandbox.install() / "defaults/Viry.dat", "Happy99.exe\r\n");
    Sandbox::writeFile(sandbox.install() / "defaults/maski.dat", "*.tmp\r\n");
    // The user emptied the virus list: that is the user's list now.
    Sandbox::writeFile(userData() / "Viry.dat", "");

    // Only maski.dat is missing from the user's folder, so only it is copied. The existing
    // Viry.dat stays even though it is empty.
    common::copyShippedDefaults();

    EXPECT_EQ(Sandbox::readFile(userData() / "Viry.dat"), "");
    EXPECT_EQ(Sandbox::readFile(userData() / "maski.dat"), "*.tmp\r\n");
}

// Without forced per-user placement, the writable install folder receives the defaults beside the
// programs. A second copy skips a file that is already there, even when a newer default ships.
TEST(InstallDir, ShippedDefaultsBesideWritableProgramsLandBesideThemOnce) {
    Sandbox sandbox;
    Sandbox::writeFile(sandbox.install() / "defaults/Viry.dat", "Happy99.exe\r\n");
    common::copyShippedDefaults();
    EXPECT_EQ(Sandbox::readFile(sandbox.install() / "Viry.dat"), "Happy99.exe\r\n");
    // A newer installation never replaces the list the user has been editing.
    Sandbox::writeFile(sandbox.install() / "Viry.dat", "Moj.exe\r\n");
    Sandbox::writeFile(sandbox.install() / "defaults/Viry.dat", "Navidad.exe\r\n");
    common::copyShippedDefaults();
    EXPECT_EQ(Sandbox::readFile(sandbox.install() / "Viry.dat"), "Moj.exe\r\n");
}

TEST(InstallDir, AProgramFolderTheUserCannotWriteKeepsTheDataInTheUsersFolder) {
    // Root can write to a folder whatever its mode bits, so the read-only case cannot be produced
    // for root.
    if (geteuid() == 0)
        GTEST_SKIP() << "root may write to every folder";
    Sandbox sandbox;
    // With the owner's write bit removed, dataDir picks the user's folder. After the bit is
    // restored, the same call returns the install folder, so the choice is made again on each
    // call.
    fs::permissions(sandbox.install(), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_EQ(common::dataDir(), sandbox.dataHome() / "zelvik");
    fs::permissions(sandbox.install(), fs::perms::owner_all);
    EXPECT_EQ(common::dataDir(), sandbox.install());
}
