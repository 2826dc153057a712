#pragma once

#include <cstdint>
#include <ctime>
#include <optional>
#include <string>

// The user's date and time formats: the Polish defaults.
namespace platform {

std::string shortDate(std::time_t when); // yyyy-MM-dd, local time
std::string longTime(std::time_t when);  // HH:mm:ss, local time

// A moment in local time, field by field; nullopt when it cannot be expressed.
struct CalendarTime {
    int year = 0;
    int month = 0; // 1-12
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
};
std::optional<CalendarTime> localCalendarTime(std::time_t when);

// 1970-01-01 as a Windows file time: 100-nanosecond units since 1601-01-01.
constexpr std::int64_t kUnixEpochInFileTime = 116444736000000000;

} // namespace platform
