/*
 * Reads and writes the main window's three small files. ust.dat is parsed line by line with a
 * strict whole-number check. Read failures are reported as exceptions only the first time each
 * file fails in a run. data.dat and Rozmiar.dat fall back to fixed defaults, and are created with
 * them, when the files are missing.
 */
#include "cleaner/shell/settings_files.h"

#include "common/install_dir.h"
#include "common/letter_case.h"
#include "common/text_file.h"
#include "platform/date_format.h"

#include <charconv>
#include <mutex>
#include <set>

namespace cleaner {
namespace {

constexpr const char* kOptionsFile = "ust.dat";
constexpr const char* kCleaningFile = "data.dat";
constexpr const char* kWindowStateFile = "Rozmiar.dat";

// Trims blanks and tabs and skips one leading '+'. from_chars must then consume every remaining
// character. So " 1 " gives 1 and "-3" gives -3, while "1x", a blank line and a value that
// overflows long long all give nullopt.
std::optional<long long> wholeNumber(const std::string& line) {
    // Leading and trailing blanks are tolerated, as a number conversion of the line would.
    const auto first = line.find_first_not_of(" \t");
    const auto last = line.find_last_not_of(" \t");
    if (first == std::string::npos)
        return std::nullopt;
    long long value = 0;
    const char* begin = line.data() + first;
    const char* end = line.data() + last + 1;
    if (*begin == '+')
        ++begin;
    const auto [ptr, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

// Throws the first time the file fails in this run, returns nullopt at later failures.
std::optional<std::vector<std::string>> readReportingOnce(const std::filesystem::path& file) {
    // Holds the files whose last read failed. A successful read removes the file, so a failure
    // after a success throws again. The mutex guards the set when reads run on several threads.
    static std::mutex mutex;
    static std::set<std::filesystem::path> reported;
    try {
        auto lines = common::readLines(file);
        std::lock_guard lock(mutex);
        reported.erase(file);
        return lines;
    } catch (const common::FileError&) {
        std::lock_guard lock(mutex);
        if (reported.insert(file).second)
            throw;
        return std::nullopt;
    }
}

} // namespace

std::optional<StoredOptions> readOptions() {
    const auto file = common::dataFile(kOptionsFile);
    if (!common::dataFileExists(kOptionsFile))
        return std::nullopt;
    const auto read = readReportingOnce(file);
    if (!read)
        return std::nullopt;
    const auto& lines = *read;
    StoredOptions options;
    // Only the first four lines are used. Boxes whose lines are missing or unparsable stay
    // nullopt. Any number other than 1, such as "2" or "0", unticks the box.
    for (std::size_t i = 0; i < options.size() && i < lines.size(); ++i) {
        if (const auto value = wholeNumber(lines[i]))
            options[i] = *value == 1;
    }
    return options;
}

void saveOptions(const std::array<bool, 4>& boxes) {
    // When ust.dat is missing, the boxes passed in are ignored and all four lines stay "1".
    std::vector<std::string> lines(4, "1");
    if (common::dataFileExists(kOptionsFile)) {
        for (std::size_t i = 0; i < boxes.size(); ++i)
            lines[i] = boxes[i] ? "1" : "0";
    }
    common::writeLines(common::dataFile(kOptionsFile), lines);
}

std::optional<std::string> readLastCleaningOrCreate() {
    if (!common::dataFileExists(kCleaningFile)) {
        common::writeLines(common::dataFile(kCleaningFile), {kNeverCleaned});
        return std::nullopt;
    }
    // An empty data.dat, where readFirstLine gives nullopt, returns an empty string rather than
    // nullopt, which keeps it distinct from a missing file.
    return common::readFirstLine(common::dataFile(kCleaningFile)).value_or(std::string());
}

std::string cleaningTimeText(std::time_t when) {
    return platform::shortDate(when) +
           "   Godz: " + common::leftCharacters(platform::longTime(when), 5);
}

void recordCleaning(std::time_t when) {
    const bool exists = common::dataFileExists(kCleaningFile);
    common::writeLines(common::dataFile(kCleaningFile),
                       {exists ? cleaningTimeText(when) : std::string(kNeverCleaned)});
}

bool readWindowMaximized() {
    if (!common::dataFileExists(kWindowStateFile))
        return false;
    const auto first = common::readFirstLine(common::dataFile(kWindowStateFile));
    // Any first line other than "0" counts as maximized, including an empty line. A file with no
    // lines at all counts as not maximized.
    return first && *first != "0";
}

void saveWindowState(bool maximizedOrMinimized) {
    const bool exists = common::dataFileExists(kWindowStateFile);
    common::writeLines(common::dataFile(kWindowStateFile),
                       {exists && maximizedOrMinimized ? "1" : "0"});
}

} // namespace cleaner
