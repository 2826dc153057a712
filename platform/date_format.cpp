/*
 * Formats times in local time through localtime_r and strftime, building each result fresh. A
 * moment that localtime_r cannot convert yields an empty string or nullopt.
 */
#include "platform/date_format.h"

namespace platform {
namespace {

std::string formatLocal(std::time_t when, const char* format) {
    std::tm local{};
    if (!localtime_r(&when, &local))
        return {};
    char text[32];
    const std::size_t length = std::strftime(text, sizeof text, format, &local);
    return std::string(text, length);
}

} // namespace

std::string shortDate(std::time_t when) {
    return formatLocal(when, "%Y-%m-%d");
}

std::string longTime(std::time_t when) {
    return formatLocal(when, "%H:%M:%S");
}

std::optional<CalendarTime> localCalendarTime(std::time_t when) {
    std::tm local{};
    if (!localtime_r(&when, &local))
        return std::nullopt;
    // tm_year counts from 1900 and tm_mon from 0, hence the offsets.
    return CalendarTime{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                        local.tm_hour,        local.tm_min,     local.tm_sec};
}

} // namespace platform
