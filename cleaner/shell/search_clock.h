#pragma once

#include <cstdint>
#include <string>

namespace cleaner {

// "0" + text when the text is exactly one character long (the search clock's two digits).
std::string Czy_jeden_znak(const std::string& text);

// The search clock: hours, minutes, seconds after one more tick, and its text "hh:mm:ss".
struct SearchClock {
    std::int32_t hours = 0;
    std::int32_t minutes = 0;
    std::int32_t seconds = 0;
    void tick();
    std::string text() const;
};

} // namespace cleaner
