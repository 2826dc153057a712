/*
 * Tests the location list's plain functions: splitting and formatting one "directory^mask" line,
 * the default tables per system family, reading and writing CRLF list files, detecting the system
 * family with its label, and the user name field. Lines holding a NUL are read back as unusable
 * and must never be written again. The file tests run in a sandbox, so common::dataFile points
 * inside it.
 */
#include "cleaner/locations/location_list.h"
#include "cleaner/locations/system_detection.h"
#include "common/install_dir.h"
#include "common/text_file.h"
#include "support/sandbox.h"

#include <gtest/gtest.h>

using cleaner::Location;
using cleaner::SystemFamily;

// Only the first caret splits the line; spaces are kept on both sides.
TEST(LocationLine, SplitsAtTheFirstCaretOnly) {
    using namespace std::string_view_literals;
    struct Case {
        std::string_view line;
        Location expected;
    } cases[] = {
        {"C:\\Windows\\Temp\\^*.*", {"C:\\Windows\\Temp\\", "*.*"}},
        {"D:\\Cache\\^", {"D:\\Cache\\", ""}},
        {"D:\\A^B\\^*.tmp", {"D:\\A", "B\\^*.tmp"}},
        {" C:\\x ^ *.a ", {" C:\\x ", " *.a "}},
        // Outside the format: kept as a directory that matches nothing, not dropped.
        {"C:\\NoCaret\\", {"C:\\NoCaret\\", ""}},
        // A NUL would cut the path at the system call: shown, never searched.
        {"C:\\home\\docs\\\0\0Temp\\^*.*"sv, {"C:\\home\\docs\\␀␀Temp\\", "*.*", false}},
        {"C:\\Temp\\^*.t\0mp"sv, {"C:\\Temp\\", "*.t␀mp", false}},
    };
    // The line goes through std::string so embedded NULs show in a failure message.
    for (const auto& c : cases)
        EXPECT_EQ(cleaner::parseLocationLine(c.line), c.expected)
            << testing::PrintToString(std::string(c.line));
}

TEST(DefaultLocations, EachFamilyHasItsTable) {
    const auto nine = cleaner::defaultLocations(SystemFamily::Win9x);
    ASSERT_EQ(nine.size(), 7u);
    EXPECT_EQ(cleaner::formatLocationLine(nine[0]), "C:\\Windows\\^*.LOG");
    EXPECT_EQ(cleaner::formatLocationLine(nine[2]), "C:\\Windows\\Temp\\^*.*");
    EXPECT_EQ(cleaner::formatLocationLine(nine[6]), "C:\\WINDOWS\\Downloaded Program Files\\^*.*");

    const auto xp = cleaner::defaultLocations(SystemFamily::WinXP);
    ASSERT_EQ(xp.size(), 6u);
    for (const auto& location : xp)
        EXPECT_EQ(location.directory.find("Temporary Internet Files"), std::string::npos);

    const auto nt = cleaner::defaultLocations(SystemFamily::WinNT);
    ASSERT_EQ(nt.size(), 6u);
    EXPECT_EQ(cleaner::formatLocationLine(nt[3]), "C:\\Winnt\\Historia\\History.IE5\\^*.DAT");
    EXPECT_TRUE(cleaner::defaultLocations(SystemFamily::Win31).empty());
    // Win31 has no default table and no list file name.
    EXPECT_EQ(cleaner::listFileName(SystemFamily::Win31), "");
}

class LocationFile : public testing::Test {
protected:
    Sandbox sandbox;
};

TEST_F(LocationFile, WritesCrLfLinesAndReadsThemBack) {
    const auto file = common::dataFile("lista.dat");
    const std::vector<Location> locations = {{"C:\\Temp\\", "*.*"}, {"D:\\Żółw\\", "*.ąę"}};
    cleaner::writeLocationFile(file, locations);
    // The bytes on disk differ from the source's UTF-8 text, yet reading them back gives the same
    // locations.
    EXPECT_EQ(Sandbox::readFile(file), "C:\\Temp\\^*.*\r\nD:\\\xAF\xF3\xB3w\\^*.\xB9\xEA\r\n");
    EXPECT_EQ(cleaner::readLocationFile(file), locations);
}

TEST_F(LocationFile, AcceptsLfLineEndsAndSkipsEmptyLines) {
    const auto file = common::dataFile("lista_XP.dat");
    // LF endings, a blank line skipped, and a last line with no line end still read.
    Sandbox::writeFile(file, "C:\\A\\^*.tmp\n\nC:\\B\\^*.log");
    const std::vector<Location> expected = {{"C:\\A\\", "*.tmp"}, {"C:\\B\\", "*.log"}};
    EXPECT_EQ(cleaner::readLocationFile(file), expected);
}

TEST_F(LocationFile, UnreadableFileThrows) {
    // A directory where the file should be makes the read throw.
    std::filesystem::create_directories(common::dataFile("lista_NT.dat"));
    EXPECT_THROW(cleaner::readLocationFile(common::dataFile("lista_NT.dat")), std::system_error);
}

// The first field picks the platform; within the third platform the version chooses between XP
// (5.1) and NT (5.2 and 4.0, labelled "Windows 2000"). An unknown platform gives no family and an
// empty label.
TEST(SystemDetection, FamiliesByPlatformAndVersion) {
    struct Case {
        platform::OsVersion version;
        std::optional<SystemFamily> family;
        const char* label;
    } cases[] = {
        {{0, 3, 10, 0},
         SystemFamily::Win31,
         "Twój system operacyjny: [Windows 3.1] 3.10 (Wersja: 0)"},
        {{1, 4, 10, 2222},
         SystemFamily::Win9x,
         "Twój system operacyjny: [Windows 9x/Me] 4.10 (Wersja: 2222)"},
        {{2, 5, 1, 2600},
         SystemFamily::WinXP,
         "Twój system operacyjny: [Windows XP] 5.1 (Wersja: 2600)"},
        {{2, 5, 2, 3790},
         SystemFamily::WinNT,
         "Twój system operacyjny: [Windows 2000] 5.2 (Wersja: 3790)"},
        {{2, 4, 0, 1381},
         SystemFamily::WinNT,
         "Twój system operacyjny: [Windows 2000] 4.0 (Wersja: 1381)"},
        {{3, 5, 1, 0}, std::nullopt, ""},
    };
    for (const auto& c : cases) {
        // The empty second argument is the Linux version, unused when a Windows version is given.
        const auto detected = cleaner::detectSystem(c.version, {});
        EXPECT_EQ(detected.family, c.family) << c.label;
        EXPECT_EQ(detected.label, c.label);
    }
}

TEST(SystemDetection, LinuxHostUsesXpRulesAndSaysLinux) {
    // No Windows version: the Linux version 6.1, build 12, fills the label and XP rules apply.
    const auto detected = cleaner::detectSystem(std::nullopt, {6, 1, 12});
    EXPECT_EQ(detected.family, SystemFamily::WinXP);
    EXPECT_EQ(detected.label, "Twój system operacyjny: [Linux] 6.1 (Wersja: 12)");
}

TEST(UserNameField, TProgressBarInAnyCaseBecomesTheAdministratorMarker) {
    // The match ignores case; other names, even empty, pass through unchanged.
    EXPECT_EQ(cleaner::userNameField("tprogressBAR"), cleaner::kAdministratorMarker);
    EXPECT_EQ(cleaner::userNameField("jan"), "jan");
    EXPECT_EQ(cleaner::userNameField(""), "");
}

// A list file holding a NUL line: read, that location is unusable and the file stays as it was;
// writing a list that still holds it is refused rather than changing the line unseen.
TEST_F(LocationFile, ALineWithANulIsUnusableAndNeverWrittenBack) {
    const auto file = common::dataFile("lista_XP.dat");
    // The explicit length keeps the two NULs, which would otherwise end the literal.
    const std::string bytes("C:\\Temp\\^*.*\r\nC:\\home\\docs\\\0\0Temp\\^*.*\r\n", 40);
    Sandbox::writeFile(file, bytes);
    const auto read = cleaner::readLocationFile(file);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_TRUE(read[0].usable);
    EXPECT_FALSE(read[1].usable);
    // Reading alone never rewrites the file.
    EXPECT_EQ(Sandbox::readFile(file), bytes);

    // Writing the unusable row throws before the file changes, and writing without it succeeds.
    EXPECT_THROW(cleaner::writeLocationFile(file, read), common::EncodingError);
    EXPECT_EQ(Sandbox::readFile(file), bytes);
    cleaner::writeLocationFile(file, {read[0]});
    EXPECT_EQ(Sandbox::readFile(file), "C:\\Temp\\^*.*\r\n");
}
