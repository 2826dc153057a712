#pragma once

#include <ctime>

// Noon of a day of 2026 in local time, as the launcher's clock reads it.
inline std::time_t dayOf(int month, int day = 15) {
    std::tm date{};
    date.tm_year = 2026 - 1900;
    date.tm_mon = month - 1;
    date.tm_mday = day;
    date.tm_hour = 12;
    date.tm_isdst = -1;
    return std::mktime(&date);
}
