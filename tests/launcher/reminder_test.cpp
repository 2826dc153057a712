/*
 * Checks the launcher's monthly reminder. monthName maps 1 to 12 onto capitalised Polish names.
 * monthNumber parses a stored line strictly. checkReminderMonth reads the first line of mies.dat
 * and compares it as text with today's two-digit month. writeNextMonth replaces the file with the
 * following month. Each file test first creates a Sandbox, writes mies.dat through
 * common::dataFile, calls one function, and then checks both the result and the bytes left on
 * disk. Parsing and naming are separate steps, so a number such as 13 parses but gets no name.
 */
#include "launcher/reminder.h"

#include "common/install_dir.h"
#include "launcher_clock.h"
#include "support/sandbox.h"

#include <gtest/gtest.h>

#include <system_error>

namespace fs = std::filesystem;
using brudex::MonthConversionError;

// Only 1 to 12 have names; 0, 13 and negatives give nullopt, so a caller has to handle a missing
// label.
TEST(MonthNames, NameEveryMonthInCapitalsAndNothingElse) {
    EXPECT_EQ(brudex::monthName(1), "STYCZEŃ");
    EXPECT_EQ(brudex::monthName(9), "WRZESIEŃ");
    EXPECT_EQ(brudex::monthName(10), "PAŹDZIERNIK");
    EXPECT_EQ(brudex::monthName(12), "GRUDZIEŃ");
    EXPECT_EQ(brudex::monthName(0), std::nullopt);
    EXPECT_EQ(brudex::monthName(13), std::nullopt);
    EXPECT_EQ(brudex::monthName(-9), std::nullopt);
}

// Leading blanks, one sign and leading zeros are accepted. The value is returned even when it is
// no month, as 13 or -1, since the range is left to monthName. The largest int, 2147483647, still
// converts.
TEST(MonthNumber, ReadsAWholeNumberAsTheStoredLineHoldsIt) {
    EXPECT_EQ(brudex::monthNumber("09"), 9);
    EXPECT_EQ(brudex::monthNumber("9"), 9);
    EXPECT_EQ(brudex::monthNumber("  12"), 12);
    EXPECT_EQ(brudex::monthNumber("+3"), 3);
    EXPECT_EQ(brudex::monthNumber("-1"), -1);
    EXPECT_EQ(brudex::monthNumber("13"), 13);
    EXPECT_EQ(brudex::monthNumber("2147483647"), 2147483647);
}

// One line that must be refused; name becomes the suffix of the generated test name.
struct NotANumber {
    const char* name;
    std::string line;
};

class MonthNumberRefuses : public testing::TestWithParam<NotANumber> {};

// Reaching FAIL means nothing was thrown. The message must start with the file name and the quoted
// line, contain the Polish not-an-integer phrase, hold only bytes from 0x20 upward and stay under
// 120 bytes, so even the 414-byte binary case is shortened and cleaned before it is quoted.
TEST_P(MonthNumberRefuses, WithAConversionErrorNamingTheFileAndTheLine) {
    try {
        brudex::monthNumber(GetParam().line);
        FAIL() << "converted";
    } catch (const MonthConversionError& error) {
        const std::string text = error.what();
        // rfind from position 0 can only match at the start, so this is a starts-with test.
        EXPECT_EQ(text.rfind("Plik mies.dat: '", 0), 0u) << text;
        EXPECT_NE(text.find("nie jest poprawną liczbą całkowitą"), std::string::npos) << text;
        // Never a control character or a whole binary in a message box.
        for (unsigned char c : text)
            EXPECT_GE(c, 0x20) << text;
        EXPECT_LT(text.size(), 120u) << text;
    }
}

// Trailing blanks or letters, a lone or doubled sign, and hex and decimal forms all fail, so the
// whole line has to be consumed. 2147483648 is one past the int maximum and fails like the
// 20-digit value. The binary line is built with an explicit length of 14 because it holds NUL
// bytes, at which a plain char pointer would stop; 400 more bytes follow it.
INSTANTIATE_TEST_SUITE_P(
    Lines, MonthNumberRefuses,
    testing::Values(NotANumber{"Empty", ""}, NotANumber{"Word", "abc"},
                    NotANumber{"TrailingBlank", "12 "}, NotANumber{"TrailingLetter", "1a"},
                    NotANumber{"SignAlone", "-"}, NotANumber{"TwoSigns", "+-1"},
                    NotANumber{"Hexadecimal", "0x0A"}, NotANumber{"Decimal", "1.5"},
                    NotANumber{"Huge", "99999999999999999999"},
                    NotANumber{"BeyondInt", "2147483648"},
                    NotANumber{"Binary", std::string("\x7f"
                                                     "ELF\x02\x01\x01\0\0\0\x03\x00>",
                                                     14) +
                                             std::string(400, '\x01')}),
    [](const testing::TestParamInfo<NotANumber>& info) { return std::string(info.param.name); });

// The month is taken as the two characters at offset 5 of a year-month-day string and kept as
// text, so 09 keeps its leading zero.
TEST(MonthOfShortDate, IsTheSixthAndSeventhCharacter) {
    EXPECT_EQ(brudex::monthOfShortDate("2026-09-14"), "09");
    EXPECT_EQ(brudex::monthOfShortDate("2026-12-01"), "12");
}

// 12 wraps to 1, and 13, past December, also gives 1.
TEST(NextMonth, FollowsDecemberWithJanuary) {
    EXPECT_EQ(brudex::nextMonth(1), 2);
    EXPECT_EQ(brudex::nextMonth(9), 10);
    EXPECT_EQ(brudex::nextMonth(11), 12);
    EXPECT_EQ(brudex::nextMonth(12), 1);
    EXPECT_EQ(brudex::nextMonth(13), 1);
}

// mies.dat as the file holds it, today's month, and what the check finds.
struct StoredMonth {
    const char* name;
    std::string bytes;
    int todayMonth;
    // Whether the reminder is due on the given day.
    bool remind;
    // Text shown for the stored month: the Polish name when the line converts to 1 to 12,
    // otherwise the line as stored.
    std::string label;
    // Whether the check reports a MonthConversionError in its result instead of throwing it.
    bool conversionError;
};

class ReminderCheck : public testing::TestWithParam<StoredMonth> {
protected:
    // gtest builds a new fixture for every parameter, so each case gets a fresh sandbox and no
    // mies.dat survives into the next case.
    Sandbox sandbox;
};

TEST_P(ReminderCheck, ComparesTheStoredTextWithTodaysTwoDigitMonth) {
    const StoredMonth& stored = GetParam();
    Sandbox::writeFile(common::dataFile("mies.dat"), stored.bytes);
    const brudex::ReminderCheck check = brudex::checkReminderMonth(dayOf(stored.todayMonth));
    EXPECT_EQ(check.remindNow, stored.remind);
    EXPECT_EQ(check.monthLabel, stored.label);
    EXPECT_EQ(check.conversionError.has_value(), stored.conversionError);
    // The check never rewrites the file.
    EXPECT_EQ(Sandbox::readFile(common::dataFile("mies.dat")), stored.bytes);
}

// The check compares text. A stored 9, with or without a leading blank, converts and gets its name
// but never equals today's 09, so no reminder is due. CRLF and a bare LF both end line one, and a
// second line is ignored. Empty, word and 20-digit lines keep their raw text as the label and
// carry a conversion error rather than throwing.
INSTANTIATE_TEST_SUITE_P(
    Files, ReminderCheck,
    testing::Values(StoredMonth{"DecemberInDecember", "12\r\n", 12, true, "GRUDZIEŃ", false},
                    StoredMonth{"SeptemberInSeptember", "09\r\n", 9, true, "WRZESIEŃ", false},
                    StoredMonth{"SeptemberInOctober", "09\r\n", 10, false, "WRZESIEŃ", false},
                    StoredMonth{"LineEndedByLfAlone", "03\n", 3, true, "MARZEC", false},
                    StoredMonth{"OnlyLineOneCounts", "05\r\n06\r\n", 5, true, "MAJ", false},
                    // One digit, written by hand: named, but never equal to a two-digit month.
                    StoredMonth{"OneDigit", "9\r\n", 9, false, "WRZESIEŃ", false},
                    StoredMonth{"BlankBeforeTheDigits", " 9\r\n", 9, false, "WRZESIEŃ", false},
                    // A number that is no month is shown as it stands, never as some other month.
                    StoredMonth{"NoSuchMonth", "13\r\n", 1, false, "13", false},
                    StoredMonth{"Empty", "", 1, false, "", true},
                    StoredMonth{"Word", "maj\r\n", 5, false, "maj", true},
                    StoredMonth{"Huge", "99999999999999999999\r\n", 1, false,
                                "99999999999999999999", true}),
    [](const testing::TestParamInfo<StoredMonth>& info) { return std::string(info.param.name); });

// A directory where mies.dat should be makes reading fail, and that surfaces as std::system_error,
// not as a conversion error.
TEST(ReminderCheckFaults, AnUnreadableFileIsASystemError) {
    Sandbox sandbox;
    fs::create_directory(common::dataFile("mies.dat"));
    EXPECT_THROW(brudex::checkReminderMonth(dayOf(1)), std::system_error);
}

TEST(ReminderCheckFaults, BinaryGarbageIsShownShortAndPrintable) {
    Sandbox sandbox;
    Sandbox::writeFile(common::dataFile("mies.dat"),
                       std::string("\x01\x02\x1b[2J", 6) + std::string(5000, 'x') + "\r\n");
    const brudex::ReminderCheck check = brudex::checkReminderMonth(dayOf(1));
    ASSERT_TRUE(check.conversionError.has_value());
    // Each control byte shows as a question mark, here three before [2J, and the label is cut far
    // below the line's 5000-odd bytes.
    EXPECT_EQ(check.monthLabel.rfind("???[2J", 0), 0u) << check.monthLabel;
    EXPECT_LT(check.monthLabel.size(), 40u);
    EXPECT_FALSE(check.remindNow);
}

struct Answer {
    const char* name;
    // The month text, written to the file with CRLF appended and also passed to writeNextMonth;
    // written is the whole file expected afterwards.
    std::string stored;
    std::string written;
};

class NextMonthWritten : public testing::TestWithParam<Answer> {
protected:
    Sandbox sandbox;
};

// The next month is written with two digits and CRLF and replaces the file, so for 12 the file
// becomes exactly 01 followed by CRLF.
TEST_P(NextMonthWritten, AsTwoDigitsOnTheOnlyLine) {
    Sandbox::writeFile(common::dataFile("mies.dat"), GetParam().stored + "\r\n");
    brudex::writeNextMonth(GetParam().stored);
    EXPECT_EQ(Sandbox::readFile(common::dataFile("mies.dat")), GetParam().written);
}

INSTANTIATE_TEST_SUITE_P(
    Months, NextMonthWritten,
    testing::Values(Answer{"December", "12", "01\r\n"}, Answer{"September", "09", "10\r\n"},
                    Answer{"January", "01", "02\r\n"}, Answer{"November", "11", "12\r\n"}),
    [](const testing::TestParamInfo<Answer>& info) { return std::string(info.param.name); });

// The keep file inside the blocking directory shows that the failed write removed nothing.
TEST(NextMonthWrittenFaults, AFailedWriteLeavesTheFileAsItWas) {
    Sandbox sandbox;
    // A folder in the file's place cannot be replaced by the new month.
    fs::create_directory(common::dataFile("mies.dat"));
    Sandbox::writeFile(common::dataFile("mies.dat") / "keep", "x");
    EXPECT_THROW(brudex::writeNextMonth("05"), std::system_error);
    EXPECT_EQ(Sandbox::readFile(common::dataFile("mies.dat") / "keep"), "x");
}
