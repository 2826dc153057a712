#include "launcher/reminder.h"

#include "platform/date_format.h"

#include <array>
#include <charconv>
#include <climits>

namespace brudex {

namespace {

constexpr std::array<const char*, 12> kMonthNames = {
    "STYCZEŃ", "LUTY",     "MARZEC",   "KWIECIEŃ",    "MAJ",      "CZERWIEC",
    "LIPIEC",  "SIERPIEŃ", "WRZESIEŃ", "PAŹDZIERNIK", "LISTOPAD", "GRUDZIEŃ",
};

// A stored line fit for a message or a label: control characters become "?" and a long line is
// cut (the file may hold anything, also a whole binary).
std::string printable(std::string_view line) {
    constexpr std::size_t kMaxCharacters = 24;
    std::string shown;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < line.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(line[i]);
        // Count characters, not bytes: a UTF-8 continuation byte belongs to the one before.
        if ((c & 0xC0) != 0x80 && ++characters > kMaxCharacters) {
            shown += "…";
            break;
        }
        shown += c < 0x20 || c == 0x7F ? '?' : static_cast<char>(c);
    }
    return shown;
}

} // namespace

StartAction startAction(common::Mode mode) {
    switch (mode) {
    case common::Mode::Przy_starcie:
        return StartAction::WaitInTray;
    case common::Mode::Miesieczny:
        return StartAction::CheckMonth;
    case common::Mode::Reczny:
        break;
    }
    return StartAction::OpenCleaner;
}

std::optional<std::string> monthName(long month) {
    if (month < 1 || month > 12)
        return std::nullopt;
    return kMonthNames[static_cast<std::size_t>(month - 1)];
}

MonthConversionError::MonthConversionError(std::string_view line)
    : std::runtime_error("Plik mies.dat: '" + printable(line) +
                         "' nie jest poprawną liczbą całkowitą.") {}

long monthNumber(std::string_view line) {
    std::string_view digits = line;
    while (!digits.empty() && (digits.front() == ' ' || digits.front() == '\t'))
        digits.remove_prefix(1);
    bool negative = false;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) {
        negative = digits.front() == '-';
        digits.remove_prefix(1);
    }
    // from_chars would take a sign of its own: only digits may follow ours.
    if (digits.empty() || digits.front() < '0' || digits.front() > '9')
        throw MonthConversionError(line);
    long long value = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (error != std::errc() || end != digits.data() + digits.size())
        throw MonthConversionError(line);
    if (negative)
        value = -value;
    if (value < INT_MIN || value > INT_MAX)
        throw MonthConversionError(line);
    return static_cast<long>(value);
}

std::string monthOfShortDate(std::string_view shortDate) {
    if (shortDate.size() < 7)
        return std::string(shortDate.size() > 5 ? shortDate.substr(5) : std::string_view());
    return std::string(shortDate.substr(5, 2));
}

long nextMonth(long stored) {
    return stored >= 12 ? 1 : stored + 1;
}

ReminderCheck checkReminderMonth(std::time_t today) {
    ReminderCheck check;
    check.storedMonth = common::readReminderMonth().value_or(std::string());
    check.monthLabel = printable(check.storedMonth);
    try {
        if (auto name = monthName(monthNumber(check.storedMonth)))
            check.monthLabel = *name;
    } catch (const MonthConversionError& error) {
        check.conversionError = error;
        return check;
    }
    check.remindNow = check.storedMonth == monthOfShortDate(platform::shortDate(today));
    return check;
}

void writeNextMonth(std::string_view storedMonth) {
    const long next = nextMonth(monthNumber(storedMonth));
    // Only a stored month that matched today's two digits is ever answered, so next is a month;
    // anything else is refused by the writer rather than written as a bare number.
    common::writeReminderMonth(static_cast<int>(next));
}

} // namespace brudex
