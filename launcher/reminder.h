#pragma once

#include "common/mode_settings.h"

#include <ctime>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

// The launcher's decisions, apart from its windows: what to do at start, and the monthly
// reminder read from and written to mies.dat.
namespace brudex {

// What the launcher does at start for a mode.
enum class StartAction {
    OpenCleaner, // manual work: start the cleaner and end, showing nothing
    WaitInTray,  // start with the session: wait in the tray
    CheckMonth,  // monthly: remind in the stored month, else wait in the tray
};
StartAction startAction(common::Mode mode);

// "STYCZEŃ" for 1 ... "GRUDZIEŃ" for 12; nullopt for any other number.
std::optional<std::string> monthName(long month);

// The stored month line could not be converted to a whole number. The text names the file and
// the offending line, shortened and without control characters.
class MonthConversionError : public std::runtime_error {
public:
    explicit MonthConversionError(std::string_view line);
};

// Line 1 of mies.dat as a whole number: blanks before it and a sign allowed, then decimal digits
// only, within the range of a 32-bit integer. Throws MonthConversionError otherwise.
long monthNumber(std::string_view line);

// The two characters of today's short date text that hold the month (the 6th and 7th of
// yyyy-MM-dd).
std::string monthOfShortDate(std::string_view shortDate);

// The month after the stored one: 1 after 12 or more, else one more.
long nextMonth(long stored);

// What the reminder check found in mies.dat.
struct ReminderCheck {
    std::string storedMonth; // line 1 as written, "" when the file is empty
    // What the confirmation window names as the reminder month: the month's name for 1 to 12,
    // else the stored text itself (shortened, without control characters).
    std::string monthLabel;
    bool remindNow = false; // the stored text is today's two-digit month, exactly
    // Set when the stored text is not a whole number (there is no reminder then).
    std::optional<MonthConversionError> conversionError;
};

// Reads line 1 of mies.dat and compares it as text with the month of today's short date.
// Throws std::system_error when mies.dat cannot be read.
ReminderCheck checkReminderMonth(std::time_t today);

// Replaces mies.dat with the month after the stored one, as two digits. Throws
// MonthConversionError for a stored text that is not a whole number, std::system_error when
// writing fails (the previous file stays whole).
void writeNextMonth(std::string_view storedMonth);

} // namespace brudex
