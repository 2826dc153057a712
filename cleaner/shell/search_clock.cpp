/*
 * Implements a running "hh:mm:ss" clock that advances one second per tick. Parts below ten are
 * padded to two digits, so 0:59:59 plus one tick gives "01:00:00".
 */
#include "cleaner/shell/search_clock.h"

#include "common/letter_case.h"

namespace cleaner {

std::string Czy_jeden_znak(const std::string& text) {
    return common::characterCount(text) == 1 ? "0" + text : text;
}

void SearchClock::tick() {
    // Seconds carry into minutes and minutes into hours. Hours have no limit, so 100 hours prints
    // as "100", unpadded.
    if (seconds == 59) {
        seconds = 0;
        ++minutes;
        if (minutes == 60) {
            minutes = 0;
            ++hours;
        }
    } else {
        ++seconds;
    }
}

std::string SearchClock::text() const {
    return Czy_jeden_znak(std::to_string(hours)) + ":" + Czy_jeden_znak(std::to_string(minutes)) +
           ":" + Czy_jeden_znak(std::to_string(seconds));
}

} // namespace cleaner
