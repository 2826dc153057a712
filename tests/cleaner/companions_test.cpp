/*
 * Tests cleaner::Companions, which starts helper programs found in the installation directory and
 * the system's disk cleanup tool. The fixture makes a sandbox script the platform opener, so
 * anything handed to the shell leaves a file listing its arguments instead of launching. Programs
 * written into the installation directory record their arguments the same way. Each command
 * returns std::nullopt when it started something and the error text otherwise. Tests check that
 * value, then poll for a record or check after a short pause that none appeared, because the
 * scripts run on their own and may finish after the command returns.
 */
#include "cleaner/about/companions.h"

#include "common/install_dir.h"
#include "platform/shell.h"
#include "support/sandbox.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <system_error>
#include <thread>

namespace fs = std::filesystem;

namespace {

// A program that records its arguments, one a line, renamed into place once written whole.
void writeRecorder(const fs::path& program, const fs::path& record) {
    // The record is first written under a ".part" name and only renamed to its real name at the
    // end. A test that sees the record therefore never reads half of it. Both paths are
    // single-quoted for the shell.
    const std::string part = "'" + record.string() + ".part'";
    // The script empties the partial file, appends each argument on its own line, then moves it
    // into place. A program started with no arguments still leaves an empty record.
    Sandbox::writeFile(program, "#!/bin/sh\n: > " + part +
                                    "\nfor a in \"$@\"; do printf '%s\\n' \"$a\" >> " + part +
                                    "; done\nmv " + part + " '" + record.string() + "'\n");
    // owner_all gives the owner execute permission, so the script can be run by path.
    fs::permissions(program, fs::perms::owner_all);
}

// Polls every 10 ms, 1000 times, so it waits up to about 10 seconds. It returns std::nullopt if
// the record never appears and the list of lines otherwise. An empty vector means the program ran
// with no arguments, which differs from nullopt.
std::optional<std::vector<std::string>> recorded(const fs::path& record) {
    for (int i = 0; i < 1000 && !fs::exists(record); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    if (!fs::exists(record))
        return std::nullopt;
    std::vector<std::string> lines;
    std::ifstream in(record);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

class CompanionsTest : public testing::Test {
protected:
    void SetUp() override {
        // Every test in the fixture starts with this script as the opener, recording into
        // openerRecord.
        writeRecorder(sandbox.root() / "opener", openerRecord);
        platform::setOpenerProgram((sandbox.root() / "opener").string());
    }
    // Runs while the sandbox still exists and passes an empty name in place of this test's script.
    void TearDown() override { platform::setOpenerProgram({}); }

    // Nothing was opened, neither a program of the installation directory nor a document.
    void expectNothingStarted() {
        // The pause gives a wrongly started script time to write its record. The two checks only
        // see records written within it.
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        EXPECT_FALSE(fs::exists(openerRecord));
        EXPECT_FALSE(fs::exists(programRecord));
    }

    // Members initialise in declaration order. The sandbox must come first because the paths below
    // use its root, and drives must come before companions, which is built from it.
    Sandbox sandbox;
    fs::path openerRecord = sandbox.root() / "opener.args";
    fs::path programRecord = sandbox.root() / "program.args";
    // Only drive letter c is mapped, to drive_c below the sandbox root. That folder is never
    // created here.
    platform::DriveTable drives{{{'c', sandbox.root() / "drive_c"}}};
    cleaner::Companions companions{drives};
};

// One parameter of the missing-program tests. command runs against the fixture's Companions, and
// message is the exact text it must return.
struct MissingCase {
    std::string name;
    std::function<std::optional<std::string>(const cleaner::Companions&)> command;
    std::string message;
};

// Makes gtest print only the case name in failure output.
void PrintTo(const MissingCase& c, std::ostream* out) {
    *out << c.name;
}

class MissingCompanion : public CompanionsTest, public testing::WithParamInterface<MissingCase> {};

// No program file exists in the installation directory. The command must return its text and start
// nothing. The update-finder case must also leave ver.ver unwritten.
TEST_P(MissingCompanion, SaysWhichFileIsMissingAndStartsNothing) {
    EXPECT_EQ(GetParam().command(companions), GetParam().message);
    expectNothingStarted();
    EXPECT_FALSE(fs::exists(common::dataFile("ver.ver")));
}

// The name generator uses each case's name, so names must be unique and valid as test names.
INSTANTIATE_TEST_SUITE_P(
    Commands, MissingCompanion,
    testing::Values(MissingCase{"VirusScanner", [](const auto& c) { return c.kilerClick(); },
                                "Brak na Twoim dysku programu wyszukiwania Wirusów.\r\n"
                                "Brak programu: Virkil.exe"},
                    MissingCase{"UpdateFinder",
                                [](const auto& c) { return c.ftpClick(cleaner::kBuildLabel); },
                                "Brak na Twoim dysku programu wyszukiwania nowej wersji.\r\n"
                                "Brak programu: Updek.exe"},
                    MissingCase{"AuthorProgram", [](const auto& c) { return c.Label10Click(); },
                                "BŁĄD: Nie mogę odszukać programu O autorze na Twoin dysku"}),
    [](const testing::TestParamInfo<MissingCase>& info) { return info.param.name; });

// Native programs are written without an extension. Each must be run directly, with no arguments,
// which gives an empty record rather than none.
TEST_F(CompanionsTest, NativeProgramsBesideTheCleanerStart) {
    struct Case {
        const char* program;
        std::function<std::optional<std::string>()> command;
    };
    const Case cases[] = {
        {"Virkil", [&] { return companions.kilerClick(); }},
        {"Updek", [&] { return companions.ftpClick(cleaner::kBuildLabel); }},
        {"Autinfo", [&] { return companions.Label10Click(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.program);
        writeRecorder(sandbox.install() / c.program, programRecord);
        // std::nullopt means no error text, i.e. the program was started.
        EXPECT_EQ(c.command(), std::nullopt);
        EXPECT_EQ(recorded(programRecord), std::vector<std::string>{});
        // Removes the record, so the next case's poll cannot pick up this one.
        fs::remove(programRecord);
    }
}

// An "Updek.exe" holding only "MZ" is not run directly. The opener gets its full path as its
// single argument.
TEST_F(CompanionsTest, AWindowsProgramFileIsHandedToTheShell) {
    Sandbox::writeFile(sandbox.install() / "Updek.exe", "MZ");
    EXPECT_EQ(companions.ftpClick(cleaner::kBuildLabel), std::nullopt);
    EXPECT_EQ(recorded(openerRecord),
              std::vector<std::string>{(sandbox.install() / "Updek.exe").string()});
}

// The script copies ver.ver into its record as it starts. That copy shows what the file held at
// launch, not what it holds later.
TEST_F(CompanionsTest, VersionFileHoldsExactlyTheVersionAndBuildBeforeTheUpdateFinderStarts) {
    // The update finder copies ver.ver as it finds it when it starts.
    Sandbox::writeFile(sandbox.install() / "Updek",
                       "#!/bin/sh\ncp '" + common::dataFile("ver.ver").string() + "' '" +
                           programRecord.string() + ".part'\nmv '" + programRecord.string() +
                           ".part' '" + programRecord.string() + "'\n");
    fs::permissions(sandbox.install() / "Updek", fs::perms::owner_all);
    // The old contents are longer than the new line. A write that did not replace the whole file
    // would leave "old second line" behind.
    Sandbox::writeFile(common::dataFile("ver.ver"), "1.0 Build (1)\r\nold second line\r\n");

    EXPECT_EQ(companions.ftpClick(cleaner::kBuildLabel), std::nullopt);

    // After the command, ver.ver holds only kBuildLabel's line with CRLF.
    EXPECT_EQ(Sandbox::readFile(common::dataFile("ver.ver")), "2.6 Build (385)\r\n");
    ASSERT_TRUE(recorded(programRecord));
    EXPECT_EQ(Sandbox::readFile(programRecord), "2.6 Build (385)\r\n");
}

// A directory at ver.ver's path makes writing it fail. The command then throws std::system_error
// before the program is started.
TEST_F(CompanionsTest, UnwritableVersionFileStopsTheUpdateFinder) {
    writeRecorder(sandbox.install() / "Updek", programRecord);
    fs::create_directories(common::dataFile("ver.ver"));

    EXPECT_THROW(companions.ftpClick(cleaner::kBuildLabel), std::system_error);
    expectNothingStarted();
}

// One disk-cleanup case. family picks where the tool is sought. firstLocation is the folder of the
// first entry in the location list. message is the returned text, std::nullopt when the tool was
// started.
struct CleanupCase {
    std::string name;
    cleaner::SystemFamily family;
    std::string firstLocation;
    std::string installedAt;           // host path below the sandbox root, empty: nowhere
    std::optional<std::string> opened; // host path below the sandbox root handed to the shell
    std::optional<std::string> message;
};

void PrintTo(const CleanupCase& c, std::ostream* out) {
    *out << c.name;
}

class DiskCleanup : public CompanionsTest, public testing::WithParamInterface<CleanupCase> {
protected:
    // Maps c and d to two sandbox folders, so a first location on D: can be followed.
    platform::DriveTable twoDrives{
        {{'c', sandbox.root() / "drive_c"}, {'d', sandbox.root() / "drive_d"}}};
};

// The longer text is expected for WinXP and WinNT, the shorter one for Win9x.
const std::string kXpMissing = "Brak na Twoim dysku programu systemowego: Cleanmgr.exe, lub "
                               "system operacyjny jest zainstalowany na innym dysku niż C:\\";
const std::string k9xMissing = "Brak na Twoim dysku programu systemowego: Cleanmgr.exe";

TEST_P(DiskCleanup, IsLookedForByFamilyAndTheDriveOfTheFirstLocation) {
    const CleanupCase& c = GetParam();
    // Both drive folders exist in every case. A failure therefore comes from the tool's file not
    // being found, not from a missing drive folder.
    fs::create_directories(sandbox.root() / "drive_c");
    fs::create_directories(sandbox.root() / "drive_d");
    if (!c.installedAt.empty())
        Sandbox::writeFile(sandbox.root() / c.installedAt, "MZ");
    const cleaner::Companions onTwoDrives(twoDrives);
    // The second location is always on C:, so only the first location can steer the search to D:.
    const std::vector<cleaner::Location> locations{{c.firstLocation, "*.*"}, {"C:\\Temp\\", "*.*"}};

    // This Companions is built from twoDrives, not from the fixture's single-drive table.
    EXPECT_EQ(onTwoDrives.WindowsClear1Click(c.family, locations), c.message);

    if (c.opened) {
        EXPECT_EQ(recorded(openerRecord),
                  std::vector<std::string>{(sandbox.root() / *c.opened).string()});
    } else {
        expectNothingStarted();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Families, DiskCleanup,
    testing::Values(CleanupCase{"XpOnDriveD", cleaner::SystemFamily::WinXP, "D:\\Windows\\",
                                "drive_d/windows/system32/cleanmgr.exe",
                                "drive_d/windows/system32/cleanmgr.exe", std::nullopt},
                    CleanupCase{"XpOnDriveDMissing", cleaner::SystemFamily::WinXP, "D:\\Windows\\",
                                "drive_c/Windows/System32/Cleanmgr.exe", std::nullopt, kXpMissing},
                    CleanupCase{"NtOnDriveC", cleaner::SystemFamily::WinNT, "C:\\Winnt\\",
                                "drive_c/Winnt/System32/Cleanmgr.exe",
                                "drive_c/Winnt/System32/Cleanmgr.exe", std::nullopt},
                    CleanupCase{"NtLooksInWinnt", cleaner::SystemFamily::WinNT, "C:\\Winnt\\",
                                "drive_c/Windows/System32/Cleanmgr.exe", std::nullopt, kXpMissing},
                    // Windows 9x/Me keeps it on C: whatever the first location says.
                    CleanupCase{"NineXAlwaysOnC", cleaner::SystemFamily::Win9x, "D:\\Windows\\",
                                "drive_c/Windows/Cleanmgr.exe", "drive_c/Windows/Cleanmgr.exe",
                                std::nullopt},
                    CleanupCase{"NineXMissing", cleaner::SystemFamily::Win9x, "C:\\Windows\\",
                                "drive_d/Windows/Cleanmgr.exe", std::nullopt, k9xMissing},
                    CleanupCase{"DriveNotInTheTable", cleaner::SystemFamily::WinXP, "Q:\\Windows\\",
                                "", std::nullopt, kXpMissing}),
    [](const testing::TestParamInfo<CleanupCase>& info) { return info.param.name; });

// WinXP and WinNT read the first location to learn the system drive, so an empty list throws
// std::out_of_range. Win9x looks on C: regardless. The fixture's drive_c has no tool, so it
// returns its own text.
TEST_F(CompanionsTest, DiskCleanupWithoutLocationsCannotKnowTheSystemDrive) {
    EXPECT_THROW(companions.WindowsClear1Click(cleaner::SystemFamily::WinXP, {}),
                 std::out_of_range);
    EXPECT_THROW(companions.WindowsClear1Click(cleaner::SystemFamily::WinNT, {}),
                 std::out_of_range);
    // Windows 9x/Me does not need the list.
    EXPECT_EQ(companions.WindowsClear1Click(cleaner::SystemFamily::Win9x, {}), k9xMissing);
}

} // namespace
