/*
 * Checks two helpers: the text shown for a Windows file time, and the folder where each system
 * family keeps a user's history. File times are built from local dates under a fixed Central
 * European rule, so the expected texts hold on any machine.
 */
#include "cleaner/tools/history.h"

#include "cleaner/locations/system_detection.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

using cleaner::SystemFamily;

namespace {

// Polish time (CET/CEST) without depending on the machine's zone files.
class PolishTime {
public:
    // Saves any existing TZ value and installs a POSIX rule: CET, with CEST from the last Sunday
    // of March to the last Sunday of October. tzset makes the C library reread it.
    PolishTime() {
        if (const char* zone = std::getenv("TZ"))
            saved_ = zone;
        setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
        tzset();
    }
    // Restores the saved zone, or removes TZ if there was none, so later tests see the machine's
    // own zone.
    ~PolishTime() {
        if (saved_)
            setenv("TZ", saved_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    std::optional<std::string> saved_;
};

// The Windows file time of a local date and time.
std::int64_t fileTimeOfLocal(int year, int month, int day, int hour, int minute, int second) {
    std::tm local{};
    local.tm_year = year - 1900;
    local.tm_mon = month - 1;
    local.tm_mday = day;
    local.tm_hour = hour;
    local.tm_min = minute;
    local.tm_sec = second;
    // -1 lets mktime decide whether summer time applies on that date.
    local.tm_isdst = -1;
    // Seconds since 1970 times ten million give 100 ns ticks; 116444736000000000 is the tick count
    // from 1601 to 1970, the epoch of Windows file times.
    return static_cast<std::int64_t>(std::mktime(&local)) * 10000000 + 116444736000000000;
}

} // namespace

TEST(HistoryTimeText, LocalTimeInTheTwoSecondStepsOfADosDate) {
    const PolishTime zone;
    struct Case {
        const char* name;
        std::int64_t fileTime;
        const char* text;
    };
    // Times are kept in two-second steps, with odd seconds rounding down. Midnight, like 00:00:01
    // which rounds to it, prints the date alone. Anything outside 1980–2107, and 0, prints
    // 1899-12-30. The raw case 1773498645 s is 14:30:45 UTC; CET shows it as 15:30:45, and the
    // step makes it 15:30:44.
    const Case cases[] = {
        {"odd second rounds down", fileTimeOfLocal(2026, 3, 14, 14, 30, 45), "2026-03-14 14:30:44"},
        {"even second", fileTimeOfLocal(2026, 3, 14, 14, 30, 46), "2026-03-14 14:30:46"},
        {"summer time", fileTimeOfLocal(2026, 7, 1, 9, 5, 0), "2026-07-01 09:05:00"},
        {"midnight leaves the time out", fileTimeOfLocal(2026, 3, 14, 0, 0, 0), "2026-03-14"},
        {"one second after midnight", fileTimeOfLocal(2026, 3, 14, 0, 0, 1), "2026-03-14"},
        {"UTC shown in local time", 1773498645LL * 10000000 + 116444736000000000,
         "2026-03-14 15:30:44"},
        {"first DOS year", fileTimeOfLocal(1980, 1, 1, 0, 0, 2), "1980-01-01 00:00:02"},
        {"before the DOS years", fileTimeOfLocal(1979, 12, 31, 23, 59, 59), "1899-12-30"},
        {"last DOS year", fileTimeOfLocal(2107, 12, 31, 23, 59, 59), "2107-12-31 23:59:58"},
        {"after the DOS years", fileTimeOfLocal(2108, 1, 1, 12, 0, 0), "1899-12-30"},
        {"no time", 0, "1899-12-30"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cleaner::visitTimeText(c.fileTime), c.text);
    }
}

TEST(HistoryFolder, FollowsTheFamilyTheUserAndTheDriveOfTheFirstLocation) {
    struct Case {
        const char* name;
        cleaner::UserFacts facts;
        std::optional<std::string> folder;
    };
    const std::string admin = cleaner::kAdministratorMarker;
    // The drive comes from the letter of the first location, except on 9x, which always uses C. An
    // NT administrator's marker becomes Administrator while XP keeps the marker. An empty location
    // list or Windows 3.1 yields no folder.
    const Case cases[] = {
        {"XP user on D",
         {SystemFamily::WinXP, "Jan", "D:\\Temp\\"},
         "D:\\Documents and Settings\\Jan\\Ustawienia lokalne\\Historia"},
        {"9x always on C",
         {SystemFamily::Win9x, "Jan", "D:\\Temp\\"},
         "C:\\Windows\\Profiles\\Jan\\Historia"},
        {"NT user",
         {SystemFamily::WinNT, "Ola", "E:\\x\\"},
         "E:\\Documents and Settings\\Ola\\Ustawienia lokalne\\Historia"},
        {"NT administrator",
         {SystemFamily::WinNT, admin, "C:\\x\\"},
         "C:\\Documents and Settings\\Administrator\\Ustawienia lokalne\\Historia"},
        {"XP keeps the marker",
         {SystemFamily::WinXP, admin, "C:\\x\\"},
         "C:\\Documents and Settings\\" + admin + "\\Ustawienia lokalne\\Historia"},
        {"empty location list", {SystemFamily::WinXP, "Jan", ""}, std::nullopt},
        {"Windows 3.1", {SystemFamily::Win31, "Jan", "C:\\x\\"}, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cleaner::historyFolder(c.facts), c.folder);
    }
}
