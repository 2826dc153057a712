/*
 * Stores the program's working mode as marker files: an autostart desktop entry under the user's
 * config directory, plus two data files reached through dataFile, one holding a two-digit month
 * and one holding five option lines. Writers go through replaceFile and writeLines, so each marker
 * is replaced whole, and every removal ignores errors. Tryb_pracy derives the mode only from which
 * markers exist: without a usable autostart entry it is Mode::Reczny, with the entry and the month
 * file Mode::Miesieczny, with the entry alone Mode::Przy_starcie.
 */
#include "common/mode_settings.h"

#include "common/install_dir.h"
#include "common/text_file.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <stdexcept>
#include <system_error>
#include <unistd.h>

namespace fs = std::filesystem;

namespace common {
namespace {

constexpr const char* kReminderFile = "mies.dat";
constexpr const char* kFastFile = "fast.dat";

// The base directory rules: XDG_CONFIG_HOME only when it is an absolute path, else ~/.config.
fs::path configHome() {
    if (const char* value = std::getenv("XDG_CONFIG_HOME"); value && value[0] == '/')
        return value;
    // A relative XDG_CONFIG_HOME is ignored and HOME decides, e.g. HOME=/home/a gives
    // /home/a/.config; an unset or empty HOME falls back to /.config.
    const char* home = std::getenv("HOME");
    return fs::path(home && home[0] != '\0' ? home : "/") / ".config";
}

// Characters that oblige an Exec argument to be quoted (the desktop entry rules).
bool needsQuoting(const std::string& text) {
    return text.find_first_of(" \t\n\"'\\><~|&;$*?#()`") != std::string::npos;
}

// The value escapes every string key of a desktop entry uses.
std::string escapeValue(const std::string& text) {
    // Only the backslash and the three control characters are escaped and every other byte, UTF-8
    // sequences included, passes unchanged, so applied after execArgument it doubles the
    // backslashes execArgument added.
    std::string escaped;
    for (const char c : text) {
        switch (c) {
        case '\\':
            escaped += "\\\\";
            break;
        case '\n':
            escaped += "\\n";
            break;
        case '\t':
            escaped += "\\t";
            break;
        case '\r':
            escaped += "\\r";
            break;
        default:
            escaped += c;
        }
    }
    return escaped;
}

// Quotes the path only when a reserved character appears, then escapes the four characters the
// quoted form requires; e.g. /opt/my app/run becomes "/opt/my app/run" with its quotes, while
// /opt/run stays bare.
std::string execArgument(const std::string& path) {
    std::string argument;
    if (needsQuoting(path)) {
        argument = "\"";
        for (const char c : path) {
            if (c == '"' || c == '`' || c == '$' || c == '\\')
                argument += '\\';
            argument += c;
        }
        argument += '"';
    } else {
        argument = path;
    }
    // A literal "%" would start a field code.
    std::string result;
    // The percent doubling runs on both the quoted and the bare form, e.g. /opt/50%/run becomes
    // /opt/50%%/run.
    for (const char c : argument) {
        result += c;
        if (c == '%')
            result += '%';
    }
    return result;
}

void removeQuietly(const fs::path& file) {
    // The error code swallows every failure, including a file that does not exist.
    std::error_code ignored;
    // Never a directory: a folder standing where the file belongs is not ours to remove.
    if (fs::is_directory(fs::symlink_status(file, ignored)))
        return;
    fs::remove(file, ignored);
}

// Parses a whole line as a decimal long: surrounding spaces and tabs and one leading plus are
// dropped and any leftover character fails; e.g. " +12\t" gives 12, while "12a", "", "++1" and a
// value beyond the range of long give nullopt.
std::optional<long> decimal(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace

fs::path autostartEntryPath() {
    return configHome() / "autostart" / "Brudex.desktop";
}

fs::path launcherPath() {
    return installDir() / "Brudex";
}

// TryExec gets the raw path escaped only as a string value, while Exec gets the quoted,
// percent-doubled argument form.
std::string autostartEntryText(const fs::path& launcher) {
    const std::string path = launcher.string();
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Brudex\n"
           "Exec=" +
           escapeValue(execArgument(path)) +
           "\n"
           "TryExec=" +
           escapeValue(path) + "\n";
}

// An error from exists counts as absent, and so does an entry in a directory the user cannot write
// and enter, in which case writeRunEntryIfAbsent goes on to write it.
bool runEntryExists() {
    const fs::path entry = autostartEntryPath();
    std::error_code error;
    if (!fs::exists(entry, error))
        return false;
    // The entry counts only where this user could also change it, as an opened key would.
    return ::access(entry.parent_path().c_str(), W_OK | X_OK) == 0;
}

void writeRunEntryIfAbsent() {
    if (runEntryExists())
        return;
    const fs::path entry = autostartEntryPath();
    std::error_code error;
    // Existing directories are not an error; any other failure is thrown as a Write FileError
    // naming the entry.
    fs::create_directories(entry.parent_path(), error);
    if (error)
        throw FileError(FileError::Operation::Write, entry, error);
    // Mode 0644 is applied with fchmod, so the umask does not narrow it and an earlier entry's
    // permissions are not kept.
    replaceFile(entry, autostartEntryText(launcherPath()), 0644);
}

void deleteRunEntry() {
    removeQuietly(autostartEntryPath());
}

bool reminderMonthExists() {
    return dataFileExists(kReminderFile);
}

// e.g. month 3 is stored as the single line "03"; readReminderMonth gives that text back unparsed.
void writeReminderMonth(int month) {
    if (month < 1 || month > 12)
        throw std::invalid_argument("month out of range: " + std::to_string(month));
    const char digits[] = {static_cast<char>('0' + month / 10), static_cast<char>('0' + month % 10),
                           '\0'};
    writeLines(dataFile(kReminderFile), {digits});
}

// The file exists with no lines, so reminderMonthExists is true and Tryb_pracy reports
// Mode::Miesieczny, yet readReminderMonth gives nullopt, as it does for a missing file.
void writeEmptyReminderMonth() {
    writeLines(dataFile(kReminderFile), {});
}

std::optional<std::string> readReminderMonth() {
    if (!reminderMonthExists())
        return std::nullopt;
    // readFirstLine can throw FileError, which then blocks writes to this file until a read
    // succeeds.
    return readFirstLine(dataFile(kReminderFile));
}

void deleteReminderMonth() {
    removeQuietly(dataFile(kReminderFile));
}

bool fastOptionsExist() {
    return dataFileExists(kFastFile);
}

void writeFastOptions(const FastOptions& options) {
    const auto flag = [](bool on) { return std::string(on ? "1" : "0"); };
    // The line order is fixed, four flags then the pass count, because readFastOptions parses
    // purely by position.
    writeLines(dataFile(kFastFile),
               {flag(options.searchAndRemove), flag(options.emptyTrash), flag(options.clearRecent),
                flag(options.closeProgram), std::to_string(options.passes)});
}

// Each of the five slots holds its line's number, or nullopt when the line is missing or not a
// plain number, and extra lines are ignored; flags come back as longs, so values other than 0 and
// 1 reach the caller as they are.
std::optional<std::array<std::optional<long>, 5>> readFastOptions() {
    if (!fastOptionsExist())
        return std::nullopt;
    const auto lines = readLines(dataFile(kFastFile));
    std::array<std::optional<long>, 5> values;
    for (std::size_t i = 0; i < values.size() && i < lines.size(); ++i)
        values[i] = decimal(lines[i]);
    return values;
}

void deleteFastOptions() {
    removeQuietly(dataFile(kFastFile));
}

Mode Tryb_pracy() {
    // The month file is checked only once an entry is found, so a leftover month file without an
    // entry still gives Mode::Reczny.
    if (!runEntryExists())
        return Mode::Reczny;
    return reminderMonthExists() ? Mode::Miesieczny : Mode::Przy_starcie;
}

} // namespace common
