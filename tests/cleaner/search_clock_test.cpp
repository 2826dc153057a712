/*
 * Ticks a fresh SearchClock a set number of times and checks its HH:MM:SS text, with carries at 60
 * and 3600 and an hour field that grows past two digits, so 360000 ticks give "100:00:00".
 */
#include "cleaner/shell/search_clock.h"

#include <gtest/gtest.h>

TEST(SearchClock, CarriesSecondsIntoMinutesAndHours) {
    struct Case {
        int ticks;
        const char* text;
    } cases[] = {{1, "00:00:01"},    {59, "00:00:59"},   {60, "00:01:00"},
                 {3599, "00:59:59"}, {3600, "01:00:00"}, {360000, "100:00:00"}};
    for (const auto& c : cases) {
        cleaner::SearchClock clock;
        for (int i = 0; i < c.ticks; ++i)
            clock.tick();
        EXPECT_EQ(clock.text(), c.text) << c.ticks;
    }
}
