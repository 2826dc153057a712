/*
 * Table-driven tests for platform::Wildcard::matches, each case giving a pattern, a file name and
 * whether they match. The cases fix the rules. "*" is any run, including an empty one, and "?" is
 * exactly one code point. "*.*" also takes names without a dot. ASCII letters compare without case
 * while Polish letters compare exactly. Every other character, brackets, @, #, & and _ included,
 * stands only for itself.
 */
#include "platform/wildcard.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Case {
    // gtest requires these names to be unique and made only of letters, digits and underscores.
    const char* name; // the test's name in ctest
    const char* pattern;
    const char* fileName;
    bool matches;
};

class WildcardTest : public testing::TestWithParam<Case> {};

TEST_P(WildcardTest, MatchesAsWindowsFileNamePatterns) {
    const Case& c = GetParam();
    // A fresh Wildcard is built from each pattern, and the streamed text names both strings when a
    // case fails.
    EXPECT_EQ(platform::Wildcard(c.pattern).matches(c.fileName), c.matches)
        << '"' << c.pattern << "\" against \"" << c.fileName << '"';
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WildcardTest,
    testing::Values(
        // "*.*" takes every name, also one without a dot.
        Case{"StarDotStarTakesANameWithADot", "*.*", "report.txt", true},
        Case{"StarDotStarTakesANameWithoutADot", "*.*", "README", true},
        Case{"StarDotStarTakesAHiddenName", "*.*", ".hidden", true},
        Case{"StarTakesAnything", "*", "anything at all", true},
        // "*" is any run, also an empty one.
        Case{"StarBeforeExtension", "*.tmp", "a.tmp", true},
        Case{"StarMayBeEmpty", "*.tmp", ".tmp", true},
        Case{"ExtensionMustEndTheName", "*.tmp", "a.tmp.bak", false},
        Case{"ExtensionIsNotAPrefix", "*.tmp", "a.tmpx", false},
        Case{"TildeThenStar", "~*", "~WRL0001.tmp", true},
        Case{"SeveralStarsBacktrack", "a*b*c", "aXbYbZc", true},
        Case{"SeveralStarsNeedTheLastLetter", "a*b*c", "aXbYcZ", false},
        Case{"BackupTildeAfterExtension", "*.*~", "notes.txt~", true},
        Case{"BackupTildeNeedsADot", "*.*~", "notes~", false},
        // "?" is exactly one character.
        Case{"QuestionMarksTakeTwoCharacters", "*.0??", "file.001", true},
        Case{"QuestionMarksNeedEveryCharacter", "*.0??", "file.01", false},
        Case{"QuestionMarksTakeNoMore", "*.0??", "file.0012", false},
        Case{"QuestionMarkIsNotEmpty", "?", "", false},
        Case{"QuestionMarkIsOneCharacter", "?", "ab", false},
        // One character is one code point, not one byte.
        Case{"QuestionMarkTakesAPolishLetter", "?.txt", "ą.txt", true},
        Case{"PolishLetterIsNotTwoCharacters", "??.txt", "ą.txt", false},
        Case{"StarAndQuestionMarkOverPolishLetters", "*?ł", "żół", true},
        // a-z case ignored; Polish letters compare exactly.
        Case{"UpperCaseExtension", "*.TMP", "cache.tmp", true},
        Case{"UpperCaseName", "INDEX.DAT", "index.dat", true},
        Case{"AsciiCaseIgnoredBesidePolishLetters", "Zółw.txt", "zółw.txt", true},
        Case{"PolishLetterCaseCounts", "ŻÓŁW.txt", "żółw.txt", false},
        Case{"AsciiCaseIgnoredBeforePolishLetters", "zażółć", "ZAżółć", true},
        // The rest stands for itself: no regular-expression or glob meaning.
        Case{"AmpersandIsLiteral", "*.&??", "x.&ab", true},
        Case{"AmpersandIsNotAWildcard", "*.&??", "x.aab", false},
        Case{"AtSignsAreLiteral", "*.@@@", "x.@@@", true},
        Case{"AtSignsAreNotWildcards", "*.@@@", "x.abc", false},
        Case{"TildeInExtensionIsLiteral", "*.~??", "x.~ab", true},
        Case{"HashesAreLiteral", "*.###", "x.###", true},
        Case{"HashesAreNotDigits", "*.###", "x.123", false},
        Case{"UnderscoresAreLiteral", "*.___", "x.___", true},
        Case{"UnderscoresAreNotWildcards", "*.___", "x.abc", false},
        Case{"DotIsNotAnyCharacter", "a.b", "aXb", false},
        Case{"BracketsAreNotAClass", "[ab].txt", "a.txt", false},
        Case{"BracketsAreLiteral", "[ab].txt", "[ab].txt", true},
        Case{"EmptyPatternTakesTheEmptyName", "", "", true},
        Case{"EmptyPatternTakesNothingElse", "", "a", false}),
    [](const testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace
