/*
 * Turns the raw values the history window shows into text: a Windows file time into a local date
 * in the DOS range, a count into the status line, and the user facts into the path of a Windows
 * history folder. The functions share no state. visitTimeText uses the platform's epoch offset and
 * local-time conversion, and historyFolder chooses its path by the detected system family.
 */
#include "cleaner/tools/history.h"

#include "cleaner/locations/system_detection.h"
#include "platform/date_format.h"

#include <cstdio>

namespace cleaner {

namespace {

constexpr std::int64_t kTicksPerSecond = 10000000;

std::string twoDigits(int value) {
    char text[8];
    std::snprintf(text, sizeof text, "%02d", value);
    return text;
}

} // namespace

std::string visitTimeText(std::int64_t fileTime) {
    std::optional<platform::CalendarTime> local;
    if (fileTime > 0) {
        // Whole seconds, rounded down also before 1970.
        std::int64_t ticks = fileTime - platform::kUnixEpochInFileTime;
        // Integer division truncates toward zero, so a negative remainder means the time lies
        // before the epoch. For example, ticks -5 give seconds 0 and remainder -5, and the
        // decrement makes it -1, the second that contains the time.
        std::int64_t seconds = ticks / kTicksPerSecond;
        if (ticks % kTicksPerSecond < 0)
            --seconds;
        local = platform::localCalendarTime(static_cast<std::time_t>(seconds));
    }
    // A DOS date holds the years 1980 to 2107 and even seconds only.
    if (!local || local->year < 1980 || local->year > 2107)
        return "1899-12-30";
    local->second -= local->second % 2;
    std::string text =
        std::to_string(local->year) + "-" + twoDigits(local->month) + "-" + twoDigits(local->day);
    // The check runs after rounding, so a visit at 00:00:01 becomes 00:00:00 and also shows as the
    // date alone.
    if (local->hour != 0 || local->minute != 0 || local->second != 0)
        text += " " + twoDigits(local->hour) + ":" + twoDigits(local->minute) + ":" +
                twoDigits(local->second);
    return text;
}

std::string historyCountText(std::size_t found) {
    return "Znaleziono: " + std::to_string(found) + " plików historii";
}

std::optional<std::string> historyFolder(const UserFacts& facts) {
    if (facts.firstLocation.empty())
        return std::nullopt;
    // Only the first character of the first location is used as the drive letter; "D:\..." gives
    // "D".
    const std::string drive(1, facts.firstLocation.front());
    switch (facts.family) {
    case SystemFamily::Win9x:
        return "C:\\Windows\\Profiles\\" + facts.userName + "\\Historia";
    case SystemFamily::WinXP:
    case SystemFamily::WinNT: {
        // Only the NT family maps the marker name to the Administrator folder; XP keeps the user
        // name as it stands.
        const bool administrator =
            facts.family == SystemFamily::WinNT && facts.userName == kAdministratorMarker;
        return drive + ":\\Documents and Settings\\" +
               (administrator ? std::string("Administrator") : facts.userName) +
               "\\Ustawienia lokalne\\Historia";
    }
    case SystemFamily::Win31:
        break;
    }
    return std::nullopt;
}

} // namespace cleaner
