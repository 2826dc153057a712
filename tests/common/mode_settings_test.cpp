/*
 * Tests the autostart desktop entry and the small mode files. It covers where the entry goes, that
 * its Exec value decodes back to the launcher path even for awkward folder names, and how the run
 * mode follows from the entry and mies.dat. It also checks how mies.dat and fast.dat are written,
 * read, deleted and fail. execArguments and keyOf parse the written entry separately from the code
 * under test. validate runs desktop-file-validate when that tool is installed. A quoting mistake
 * therefore shows up both as a wrong argument list and as a validator complaint.
 */
#include "common/mode_settings.h"

#include "common/install_dir.h"
#include "support/sandbox.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;
using common::Mode;

namespace {

// The arguments a desktop session runs from an Exec value, decoded independently by the rules of
// the freedesktop desktop-entry rules: string escapes first, then quoting, then "%%".
std::vector<std::string> execArguments(const std::string& value) {
    // First pass: each backslash and the character after it become one character. \s, \n and \t
    // map to space, newline and tab, and any other escaped character is kept, so a doubled
    // backslash becomes one. A backslash at the very end is kept as it is.
    std::string unescaped;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size()) {
            const char next = value[++i];
            unescaped += next == 's' ? ' ' : next == 'n' ? '\n' : next == 't' ? '\t' : next;
        } else {
            unescaped += value[i];
        }
    }
    // Second pass splits on unquoted spaces. Inside double quotes, a backslash takes the next
    // character literally and a quote ends the quoting. Outside quotes, a quote starts quoting and
    // marks the argument as started, so a pair of quotes alone gives an empty argument.
    std::vector<std::string> arguments;
    std::string current;
    bool quoted = false, started = false;
    for (std::size_t i = 0; i < unescaped.size(); ++i) {
        const char c = unescaped[i];
        if (quoted) {
            if (c == '\\' && i + 1 < unescaped.size())
                current += unescaped[++i];
            else if (c == '"')
                quoted = false;
            else
                current += c;
        } else if (c == ' ') {
            // Only a started argument is pushed, so runs of spaces never produce empty arguments.
            if (started)
                arguments.push_back(current);
            current.clear();
            started = false;
        } else {
            started = true;
            if (c == '"')
                quoted = true;
            else
                current += c;
        }
    }
    if (started)
        arguments.push_back(current);
    // Last, each %% in an argument becomes one %. Erasing the first of the pair and searching
    // again from pos + 1 skips the % that was kept, so %%%% gives %%.
    for (std::string& argument : arguments) {
        for (std::size_t pos = argument.find("%%"); pos != std::string::npos;
             pos = argument.find("%%", pos + 1))
            argument.erase(pos, 1);
    }
    return arguments;
}

// Finds a key only on a line that follows a newline, so a key on the very first line is never
// found. A missing key gives an empty string. If the last line has no newline, substr takes the
// rest of the text.
std::string keyOf(const std::string& entry, const std::string& key) {
    const std::string prefix = "\n" + key + "=";
    const std::size_t at = entry.find(prefix);
    if (at == std::string::npos)
        return {};
    const std::size_t start = at + prefix.size();
    return entry.substr(start, entry.find('\n', start) - start);
}

// desktop-file-validate's verdict: its output, empty when the entry is valid.
std::optional<std::string> validate(const fs::path& file) {
    // nullopt means the validator is not installed, which lets the caller skip the test instead of
    // failing it.
    if (std::system("command -v desktop-file-validate >/dev/null 2>&1") != 0)
        return std::nullopt;
    std::string output;
    // The path goes inside single quotes for the shell, and stderr is merged, so warnings count as
    // output too.
    const std::string command = "desktop-file-validate '" + file.string() + "' 2>&1";
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[512];
    while (pipe && fgets(buffer, sizeof buffer, pipe))
        output += buffer;
    const int status = pipe ? pclose(pipe) : -1;
    // A non-zero exit with no output still yields a non-empty verdict, so the caller's comparison
    // with "" fails.
    if (status != 0 && output.empty())
        output = "exit status " + std::to_string(status);
    return output;
}

} // namespace

class ModeSettings : public testing::Test {
protected:
    Sandbox sandbox;
    // Where the entry is expected: the autostart folder below the sandbox's config home.
    fs::path entry = sandbox.configHome() / "autostart" / "Brudex.desktop";
};

TEST_F(ModeSettings, TheRunEntryStartsThisInstallationsLauncher) {
    EXPECT_EQ(common::autostartEntryPath(), entry);
    EXPECT_FALSE(common::runEntryExists());
    common::writeRunEntryIfAbsent();
    ASSERT_TRUE(common::runEntryExists());
    const std::string text = Sandbox::readFile(entry);
    // rfind starting at position 0 checks that the text begins with the group header.
    EXPECT_EQ(text.rfind("[Desktop Entry]\n", 0), 0u);
    EXPECT_NE(text.find("\nType=Application\n"), std::string::npos);
    EXPECT_NE(text.find("\nName=Brudex\n"), std::string::npos);
    // Exec must decode to exactly one argument, the launcher in the install folder. TryExec holds
    // the bare path.
    EXPECT_EQ(execArguments(keyOf(text, "Exec")),
              std::vector<std::string>{(sandbox.install() / "Brudex").string()});
    EXPECT_EQ(keyOf(text, "TryExec"), (sandbox.install() / "Brudex").string());
}

TEST_F(ModeSettings, WithoutXdgConfigHomeTheEntryLivesBelowHome) {
    // Unset, and then set to a relative path, the variable leads both times to .config below the
    // sandbox home.
    unsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(common::autostartEntryPath(), sandbox.home() / ".config/autostart/Brudex.desktop");
    setenv("XDG_CONFIG_HOME", "relative/ignored", 1);
    EXPECT_EQ(common::autostartEntryPath(), sandbox.home() / ".config/autostart/Brudex.desktop");
}

// Installation directories whose names need quoting or escaping in Exec.
struct PathCase {
    const char* name; // the test's name in ctest
    const char* folder;
};

class AutostartEntryPaths : public testing::TestWithParam<PathCase> {
protected:
    Sandbox sandbox;
};

TEST_P(AutostartEntryPaths, IsAValidEntryWhoseExecGivesBackThePath) {
    // Each folder name is placed under /opt. autostartEntryText only produces the text; nothing is
    // written to the autostart folder.
    const fs::path launcher = fs::path("/opt") / GetParam().folder / "Brudex";
    const std::string text = common::autostartEntryText(launcher);
    EXPECT_EQ(execArguments(keyOf(text, "Exec")), std::vector<std::string>{launcher.string()});

    // Written to a file only because the validator reads files.
    const fs::path file = sandbox.root() / "Brudex.desktop";
    Sandbox::writeFile(file, text);
    const auto verdict = validate(file);
    // The skip comes after the Exec check, so that check runs even where the validator is missing.
    if (!verdict)
        GTEST_SKIP() << "desktop-file-validate is not installed (package desktop-file-utils)";
    EXPECT_EQ(*verdict, "") << text;
}

INSTANTIATE_TEST_SUITE_P(
    Names, AutostartEntryPaths,
    testing::Values(PathCase{"Plain", "brudex"}, PathCase{"Spaces", "Program Files/Brudex 2.6"},
                    PathCase{"DoubleQuote", "a\"quote"}, PathCase{"Dollar", "cost$HOME"},
                    PathCase{"Backticks", "back`tick`"}, PathCase{"Backslash", "back\\slash"},
                    PathCase{"Percent", "100%"}, PathCase{"PolishLetters", "Zażółć gęślą"},
                    PathCase{"ShellPunctuation", "semi;colon & (paren)"}),
    [](const testing::TestParamInfo<PathCase>& info) { return std::string(info.param.name); });

TEST_F(ModeSettings, AnExistingEntryIsNeverRewritten) {
    const std::string foreign =
        "[Desktop Entry]\nType=Application\nName=Brudex\nExec=/elsewhere/Brudex\n";
    Sandbox::writeFile(entry, foreign);
    // writeRunEntryIfAbsent leaves any existing file alone, even one that starts something
    // elsewhere. deleteRunEntry removes it whatever it holds.
    common::writeRunEntryIfAbsent();
    EXPECT_EQ(Sandbox::readFile(entry), foreign);
    common::deleteRunEntry();
    EXPECT_FALSE(fs::exists(entry));
    common::deleteRunEntry(); // missing: silent
}

struct ModeCase {
    const char* name; // the test's name in ctest
    bool runEntry;
    bool reminder;
    Mode mode;
};

class ModeQuery : public testing::TestWithParam<ModeCase> {
protected:
    Sandbox sandbox;
};

TEST_P(ModeQuery, DerivesTheModeFromTheEntryAndMiesDat) {
    // Each case creates the entry and the reminder month only when it asks for them. Only whether
    // the files exist varies across the table.
    if (GetParam().runEntry)
        common::writeRunEntryIfAbsent();
    if (GetParam().reminder)
        common::writeReminderMonth(5);
    EXPECT_EQ(common::Tryb_pracy(), GetParam().mode);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ModeQuery,
    testing::Values(ModeCase{"NothingIsManual", false, false, Mode::Reczny},
                    ModeCase{"MiesDatAloneIsManual", false, true, Mode::Reczny},
                    ModeCase{"EntryAloneIsAtStart", true, false, Mode::Przy_starcie},
                    ModeCase{"EntryAndMiesDatAreMonthly", true, true, Mode::Miesieczny}),
    [](const testing::TestParamInfo<ModeCase>& info) { return std::string(info.param.name); });

TEST_F(ModeSettings, AnAutostartFolderThatCannotBeCreatedMeansManualModeAndAFailedWrite) {
    common::writeReminderMonth(3);
    // A plain file sits where the autostart folder belongs, so the entry can neither exist nor be
    // created. The mode is manual even though mies.dat is present.
    Sandbox::writeFile(sandbox.configHome() / "autostart", "a file, not a folder");
    EXPECT_FALSE(common::runEntryExists());
    EXPECT_EQ(common::Tryb_pracy(), Mode::Reczny);
    // The write must throw std::system_error whose message names the autostart path; returning
    // normally reaches FAIL.
    try {
        common::writeRunEntryIfAbsent();
        FAIL() << "the write must fail";
    } catch (const std::system_error& error) {
        EXPECT_NE(std::string(error.what()).find("autostart"), std::string::npos) << error.what();
    }
    // With a file in the folder's place, deleting does nothing and throws nothing, and the
    // blocking file stays as it was.
    common::deleteRunEntry(); // silent
    EXPECT_EQ(Sandbox::readFile(sandbox.configHome() / "autostart"), "a file, not a folder");
}

TEST_F(ModeSettings, AnEntryInAFolderTheUserCannotWriteCountsAsAbsent) {
    common::writeRunEntryIfAbsent();
    const fs::path folder = entry.parent_path();
    // Root ignores write permission, so for root the test switches its effective user instead of
    // removing the write bit.
    const bool root = geteuid() == 0;
    if (root) {
        // Root may write anywhere: look at it as an ordinary user would (nobody).
        for (fs::path p = folder; p != sandbox.root().parent_path(); p = p.parent_path())
            fs::permissions(p, fs::perms::others_read | fs::perms::others_exec,
                            fs::perm_options::add);
        // seteuid changes only the effective user, and the saved root identity lets seteuid(0)
        // below return to root.
        ASSERT_EQ(seteuid(65534), 0);
    } else {
        fs::permissions(folder, fs::perms::owner_write, fs::perm_options::remove);
    }
    // The mode query and the write both run with the reduced rights. Rights are restored before
    // the expectations, so a failing expectation does not leave them changed.
    const Mode mode = common::Tryb_pracy();
    std::string failure;
    try {
        common::writeRunEntryIfAbsent();
    } catch (const std::system_error& error) {
        failure = error.what();
    }
    if (root) {
        ASSERT_EQ(seteuid(0), 0);
    }
    // Runs in both branches; for root the bit was never removed, so this changes nothing there.
    fs::permissions(folder, fs::perms::owner_write, fs::perm_options::add);

    EXPECT_EQ(mode, Mode::Reczny);
    // The failure message must contain the system's text for EACCES, so the permission error comes
    // through std::system_error.
    EXPECT_NE(failure.find(std::generic_category().message(EACCES)), std::string::npos) << failure;
}

TEST_F(ModeSettings, ReminderMonthIsTwoDigits) {
    common::writeReminderMonth(1);
    // The month is stored as two digits followed by CR LF, and reading returns just the digits.
    EXPECT_EQ(Sandbox::readFile(sandbox.install() / "mies.dat"), "01\r\n");
    EXPECT_EQ(common::readReminderMonth(), "01");
    common::writeReminderMonth(12);
    EXPECT_EQ(Sandbox::readFile(sandbox.install() / "mies.dat"), "12\r\n");
    // 0, 13 and -1 lie outside 1 to 12 and throw std::invalid_argument. The file is not touched
    // and still holds 12.
    for (int wrong : {0, 13, -1})
        EXPECT_THROW(common::writeReminderMonth(wrong), std::invalid_argument);
    EXPECT_EQ(Sandbox::readFile(sandbox.install() / "mies.dat"), "12\r\n");

    // An empty mies.dat exists but holds no month, so reminderMonthExists is true while reading
    // gives nullopt.
    common::writeEmptyReminderMonth();
    EXPECT_EQ(Sandbox::readFile(sandbox.install() / "mies.dat"), "");
    EXPECT_TRUE(common::reminderMonthExists());
    EXPECT_EQ(common::readReminderMonth(), std::nullopt);

    // A hand-written file is read as it stands: only line 1 counts.
    Sandbox::writeFile(sandbox.install() / "mies.dat", "9\r\n10\r\n");
    // A single digit is returned unpadded, exactly as the file holds it.
    EXPECT_EQ(common::readReminderMonth(), "9");
    common::deleteReminderMonth();
    EXPECT_FALSE(common::reminderMonthExists());
    EXPECT_EQ(common::readReminderMonth(), std::nullopt);
    common::deleteReminderMonth(); // missing: silent
}

TEST_F(ModeSettings, FastDatHoldsTheFiveOptions) {
    // The four flags are stored as 1 or 0 and the number as it is, one per CR LF line. They are
    // read back as five optional longs.
    common::writeFastOptions({true, false, true, false, 7});
    EXPECT_EQ(Sandbox::readFile(sandbox.install() / "fast.dat"), "1\r\n0\r\n1\r\n0\r\n7\r\n");
    const auto read = common::readFastOptions();
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, (std::array<std::optional<long>, 5>{1, 0, 1, 0, 7}));
    common::deleteFastOptions();
    EXPECT_FALSE(common::fastOptionsExist());
    EXPECT_EQ(common::readFastOptions(), std::nullopt);
}

struct FastCase {
    const char* name; // the test's name in ctest
    const char* bytes;
    std::array<std::optional<long>, 5> values;
};

class FastDatInput : public testing::TestWithParam<FastCase> {
protected:
    Sandbox sandbox;
};

// Lines that are not numbers are read as missing (the run keeps its previous value) and the
// file is left exactly as it was.
TEST_P(FastDatInput, ReadsWhatIsANumberAndLeavesTheFileAlone) {
    const fs::path file = sandbox.install() / "fast.dat";
    Sandbox::writeFile(file, GetParam().bytes);
    const auto read = common::readFastOptions();
    ASSERT_TRUE(read);
    EXPECT_EQ(*read, GetParam().values);
    EXPECT_EQ(Sandbox::readFile(file), GetParam().bytes);
}

// A short name for nullopt keeps the expected arrays in the table below readable.
constexpr std::nullopt_t none = std::nullopt;
// Up to five lines are read, and any later lines are ignored. An empty line, a word, trailing
// characters, overflow or bytes that are not text give nullopt for that position. Surrounding
// spaces and a leading minus sign are accepted: " 1 " gives 1 and "-1" gives -1.
INSTANTIATE_TEST_SUITE_P(
    Cases, FastDatInput,
    testing::Values(FastCase{"EmptyFile", "", {none, none, none, none, none}},
                    FastCase{"ShortFile", "1\r\n0\r\n", {1, 0, none, none, none}},
                    FastCase{"LineFeedsAndAnEmptyLine", "1\n\n1\n1\n3\n", {1, none, 1, 1, 3}},
                    FastCase{"WordsSpacesSignsAndOverflow",
                             "tak\r\n1x\r\n 1 \r\n-1\r\n99999999999999999999999\r\n",
                             {none, none, 1, -1, none}},
                    FastCase{
                        "ExtraLinesIgnored", "1\r\n1\r\n1\r\n1\r\n2\r\nextra\r\n", {1, 1, 1, 1, 2}},
                    FastCase{"BytesThatAreNoText", "\xff\xfe\r\n", {none, none, none, none, none}}),
    [](const testing::TestParamInfo<FastCase>& info) { return std::string(info.param.name); });

TEST_F(ModeSettings, AFailedWriteLeavesTheFolderInItsPlaceAndReportsTheSystemError) {
    // A folder where fast.dat belongs makes the write throw std::system_error. The delete that
    // follows must leave the folder in place rather than remove it.
    fs::create_directories(sandbox.install() / "fast.dat");
    EXPECT_THROW(common::writeFastOptions({}), std::system_error);
    common::deleteFastOptions();
    EXPECT_TRUE(fs::is_directory(sandbox.install() / "fast.dat"));

    // The same holds for mies.dat: the write fails with a system error and the folder survives the
    // delete.
    fs::create_directories(sandbox.install() / "mies.dat");
    EXPECT_THROW(common::writeReminderMonth(4), std::system_error);
    common::deleteReminderMonth();
    EXPECT_TRUE(fs::is_directory(sandbox.install() / "mies.dat"));
}
