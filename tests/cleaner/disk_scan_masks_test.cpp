/*
 * Tests the mask lists of the disk scanner. It covers the built-in defaults and their shown and
 * saved forms, reading and saving the mask files in the data directory, and turning typed text
 * into a mask. It also covers the SearchSet that a scan uses and the MaskMatcher compiled from it.
 * SearchSet lowers the case of each mask and stores "*.*" in place of an unselected one.
 * MaskMatcher must answer exactly as looking up a name's last four or five characters in that set.
 */
#include "cleaner/disk_scanner/mask_sets.h"

#include "cleaner/disk_scanner/mask_matcher.h"
#include "common/install_dir.h"
#include "support/sandbox.h"

#include <gtest/gtest.h>

using cleaner::MaskSet;
using cleaner::SearchSet;

class MaskSetsTest : public testing::Test {
protected:
    Sandbox sandbox;
};

TEST_F(MaskSetsTest, DefaultListsAreTheOnesShownAndSaved) {
    // The saved lists are longer than the shown ones: 47 against 43 for Full, 19 against 16 for
    // Restricted. Index 6 and the last entry pin the saved order.
    EXPECT_EQ(cleaner::shownDefaultMasks(MaskSet::Full).size(), 43u);
    EXPECT_EQ(cleaner::savedDefaultMasks(MaskSet::Full).size(), 47u);
    EXPECT_EQ(cleaner::shownDefaultMasks(MaskSet::Restricted).size(), 16u);
    EXPECT_EQ(cleaner::savedDefaultMasks(MaskSet::Restricted).size(), 19u);
    EXPECT_EQ(cleaner::savedDefaultMasks(MaskSet::Full)[6], "*.LGD");
    EXPECT_EQ(cleaner::savedDefaultMasks(MaskSet::Full).back(), "*.FTG");
}

TEST_F(MaskSetsTest, SavingWithoutTheFileWritesTheSavedDefaultsNotTheList) {
    // With no file: read gives std::nullopt. Save returns false and writes the saved defaults, not
    // the list it was given.
    EXPECT_FALSE(cleaner::readMaskFile(MaskSet::Full));
    EXPECT_FALSE(cleaner::saveMaskFile(MaskSet::Full, {"*.XYZ"}));
    EXPECT_EQ(*cleaner::readMaskFile(MaskSet::Full), cleaner::savedDefaultMasks(MaskSet::Full));

    // Once the file exists, save writes the given list itself, one entry per CRLF line, including
    // an empty entry. Only maski.dat belongs to the Full set.
    EXPECT_TRUE(cleaner::saveMaskFile(MaskSet::Full, {"*.XYZ", ""}));
    EXPECT_EQ(Sandbox::readFile(common::dataFile("maski.dat")), "*.XYZ\r\n\r\n");
    EXPECT_EQ(*cleaner::readMaskFile(MaskSet::Full), (std::vector<std::string>{"*.XYZ", ""}));
    EXPECT_FALSE(common::dataFileExists("maski2.dat"));

    // Every mask removed: an empty file, read back as an empty list, not the defaults.
    cleaner::saveMaskFile(MaskSet::Full, {});
    // An empty file reads back as an empty vector, not std::nullopt.
    EXPECT_TRUE(cleaner::readMaskFile(MaskSet::Full)->empty());
}

TEST(MaskInput, TwoToFourCharactersBecomeAnUpperCaseMask) {
    const struct {
        const char* typed;
        const char* mask; // nullptr: refused
    } cases[] = {
        {"doc", "*.DOC"}, {"Db", "*.DB"}, {"~pas", "*.~PAS"}, {"*?", "*.*?"},
        {"ąb", "*.ąB"},   {"x", nullptr}, {"htmls", nullptr}, {"", nullptr},
    };
    // Accepted input gets "*." in front and its ASCII letters upper-cased, so "ąb" gives "*.ąB".
    // One character, five characters and empty input give no mask.
    for (const auto& c : cases) {
        const auto mask = cleaner::maskFromInput(c.typed);
        if (c.mask) {
            EXPECT_EQ(mask.value_or("(none)"), c.mask) << c.typed;
        } else {
            EXPECT_FALSE(mask) << c.typed;
        }
    }
}

TEST(SearchSetMatching, OnlyLowerCaseThreeAndFourLetterExtensionsMatch) {
    SearchSet set;
    // copyAll lowers ASCII letters only: "*.TMP" becomes "*.tmp", while "*.ąść" is stored
    // unchanged.
    set.copyAll({"*.TMP", "*.~PAS", "*.DB", "*.~H", "", "*.ąść"});
    EXPECT_EQ(set.entries()[0], "*.tmp");
    EXPECT_EQ(set.entries()[5], "*.ąść");
    // Matching is case-sensitive against the lower-cased masks, so "REPORT.TMP" and "report.Tmp"
    // miss. Two-letter masks such as "*.DB" never match. Only three- and four-character extensions
    // fit the four- and five-character tails looked up. "plik.ąść" matches, so the tails are
    // counted in characters, not bytes.
    const struct {
        const char* name;
        bool matches;
    } cases[] = {
        {"report.tmp", true}, {".tmp", true},     {"REPORT.TMP", false}, {"report.Tmp", false},
        {"unit1.~pas", true}, {"a.db", false},    {"b.~h", false},       {"tmp", false},
        {"x.tmpx", false},    {"plik.ąść", true}, {"", false},
    };
    const cleaner::MaskMatcher matcher(set);
    for (const auto& c : cases)
        EXPECT_EQ(matcher.matches(c.name), c.matches) << c.name;
    // contains compares the stored text exactly, so the upper-case form given to copyAll is not
    // found.
    EXPECT_TRUE(set.contains("*.tmp"));
    EXPECT_FALSE(set.contains("*.TMP"));
}

TEST(SearchSetMatching, UnselectedEntriesNeverMatch) {
    SearchSet set;
    set.addEntry("*.TMP", false);
    set.addEntry("*.LOG", true);
    // The unselected "*.TMP" is stored as "*.*", keeping the entry's position.
    EXPECT_EQ(set.entries(), (std::vector<std::string>{"*.*", "*.log"}));
    const cleaner::MaskMatcher matcher(set);
    EXPECT_FALSE(matcher.matches("a.tmp"));
    // Linux allows "*" in a name: a file named ".*" is not picked up by an unselected mask.
    EXPECT_FALSE(matcher.matches(".*"));
    EXPECT_TRUE(matcher.matches("a.log"));
}

// The compiled matcher answers as asking the set itself about "*" and the last four, then the
// last five characters of the name, for the full default set and for odd masks.
TEST(SearchSetMatching, CompiledMatcherAgreesWithAskingTheSet) {
    // The full default list plus masks with wildcards, double dots, empty text and a trailing
    // space. A '?' or '*' inside a mask is tested by the same lookup as any other character.
    std::vector<std::string> masks = cleaner::savedDefaultMasks(MaskSet::Full);
    for (const char* odd : {"*.DB", "*.~H", "", "*", "*.ąść", "*.?MP", "*.T*", "~*.*", "TMP",
                            "*..TMP", "*.*", "*.tmp "})
        masks.push_back(odd);
    SearchSet set;
    set.copyAll(masks);
    const cleaner::MaskMatcher matcher(set);
    // A three-character extension such as ".tmp" is found through the four-character tail, and a
    // four-character one such as ".~pas" through the five-character tail. A four-character tail of
    // ".*" is excluded, so the "*.*" placeholder never matches.
    auto asked = [&](std::string_view name) {
        const std::string four = "*" + std::string(cleaner::lastCharacters(name, 4));
        const std::string five = "*" + std::string(cleaner::lastCharacters(name, 5));
        return four != "*.*" && (set.contains(four) || set.contains(five));
    };
    // clang-format off
    const char* const names[] = {
        "a.tmp", "A.TMP", "a.Tmp", ".tmp", "tmp", "x.tmpx", "a.tmp.", "a.tmp ", "unit.~pas",
        "unit.~PAS", "u.~pa", "u.~p", "a.~h", ".~h", "~h", "a.---", "a.###", "a.@@@", "a.___",
        "a.~cdr", "a.~cd", "plik.ąść", "ąść", ".ąść", "plik.ĄŚĆ", "a.?mp", "a.xmp", "a.t*",
        "a..tmp", "b.db", ".db", "", ".", "*", ".*", "x.*", "a.tmp\\", "log", "a.log", "a.lgd",
        "a.ftg", "a.wbk", "dir.tmp.txt"};
    // clang-format on
    for (const char* name : names)
        EXPECT_EQ(matcher.matches(name), asked(name)) << '"' << name << '"';
}
