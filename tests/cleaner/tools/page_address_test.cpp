/*
 * Checks the helpers behind the e-mail mode: building a mailto address from a recipient, a subject
 * and body lines, and splitting memo text into lines.
 */
#include "cleaner/tools/page_address.h"

#include <gtest/gtest.h>

TEST(MailtoAddress, PiecesFollowEachOtherWithNothingBetween) {
    struct Case {
        const char* name;
        std::string subject;
        std::vector<std::string> lines;
        std::string address;
    };
    // Each line is prefixed with %0D%0A, so an empty body ends at Body= and empty lines still add
    // a break. Only &, #, % and ? are escaped (as %26, %23, %25 and %3F); spaces and Polish
    // letters pass through as typed.
    const Case cases[] = {
        {"two lines",
         "Test",
         {"x", "y"},
         "mailto:jan@example.com?Subject=Test&Body=%0D%0Ax%0D%0Ay"},
        {"empty body", "Test", {}, "mailto:jan@example.com?Subject=Test&Body="},
        {"one line", "", {"x"}, "mailto:jan@example.com?Subject=&Body=%0D%0Ax"},
        {"empty lines stay",
         "T",
         {"", "y", ""},
         "mailto:jan@example.com?Subject=T&Body=%0D%0A%0D%0Ay%0D%0A"},
        {"text as typed",
         "Zażółć gęślą jaźń + (x)",
         {"a b/c:d@e=f"},
         "mailto:jan@example.com?Subject=Zażółć gęślą jaźń + (x)&Body=%0D%0Aa b/c:d@e=f"},
        // These would start another header, a fragment or be decoded by the mail program.
        {"meaningful characters",
         "A&Body=B #1 50% ?",
         {"x&cc=y", "#%0D"},
         "mailto:jan@example.com?Subject=A%26Body=B %231 50%25 "
         "%3F&Body=%0D%0Ax%26cc=y%0D%0A%23%250D"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(cleaner::mailtoAddress("jan@example.com", c.subject, c.lines), c.address);
    }
}

TEST(MemoLines, AFinalLineBreakStartsNoLine) {
    struct Case {
        const char* text;
        std::vector<std::string> lines;
    };
    // Both \n and \r\n split lines. A final break adds no empty line, so "\n" is one empty line
    // and "" is no line at all.
    const Case cases[] = {
        {"", {}},
        {"x", {"x"}},
        {"x\ny", {"x", "y"}},
        {"x\ny\n", {"x", "y"}},
        {"x\r\ny\r\n", {"x", "y"}},
        {"\n", {""}},
        {"x\n\ny", {"x", "", "y"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::string(c.text)));
        EXPECT_EQ(cleaner::memoLines(c.text), c.lines);
    }
}
