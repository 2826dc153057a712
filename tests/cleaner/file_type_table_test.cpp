/*
 * Checks cleaner::findFileType against the rows of cleaner::fileTypeDescriptions and guards the
 * exact texts of those rows. The parameterized cases show the lookup rules. The answer must be a
 * prefix of a row's type text, and only a-z compare without case. The earliest matching row wins.
 * An empty answer, an answer with a leading dot, or a name that sits inside a list of types finds
 * nothing.
 */
#include "cleaner/file_types/file_type_table.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace {

struct LookupCase {
    std::string name;
    std::string answer;
    std::optional<std::string> foundType; // the type text of the row found
};

// GoogleTest prints each parameter through this, so a failure names its case instead of dumping
// the fields.
void PrintTo(const LookupCase& c, std::ostream* out) {
    *out << c.name;
}

class FileTypeLookup : public testing::TestWithParam<LookupCase> {};

TEST_P(FileTypeLookup, FindsTheFirstRowWhoseTypeBeginsWithTheAnswer) {
    const auto rows = cleaner::fileTypeDescriptions();
    const std::optional<std::size_t> found = cleaner::findFileType(rows, GetParam().answer);
    std::optional<std::string> type;
    if (found)
        type = std::string(rows[*found].type);
    EXPECT_EQ(type, GetParam().foundType);
}

// BA finds BAC and not BACKUP because BAC is the earlier row. The last lambda names each instance
// after its case.
INSTANTIATE_TEST_SUITE_P(
    Answers, FileTypeLookup,
    testing::Values(LookupCase{"LowerCase", "lnk", "LNK"}, LookupCase{"Tilde", "~", "~??"},
                    LookupCase{"SecondExtensionOfAList", "FFA", std::nullopt},
                    LookupCase{"FirstOfSeveral", "BA", "BAC"}, LookupCase{"TildeD", "~D", "~DDP"},
                    LookupCase{"WithADot", ".TMP", std::nullopt},
                    LookupCase{"Empty", "", std::nullopt},
                    LookupCase{"WholeList", "ffl, ffa, fff", "FFL, FFA, FFF"},
                    LookupCase{"LongerThanTheType", "TMPX", std::nullopt},
                    LookupCase{"MixedCase", "bAcK", "BACKUP"},
                    // Only a-z change case: "ś" never matches "S".
                    LookupCase{"PolishLetter", "ścb", std::nullopt},
                    LookupCase{"Wildcards", "&?", "&??"}),
    [](const testing::TestParamInfo<LookupCase>& info) { return info.param.name; });

// The rows are the product's data: the places an editor or a formatter would "fix" are kept.
TEST(FileTypeTable, KeepsTheShippedTextsByteForByte) {
    const auto rows = cleaner::fileTypeDescriptions();
    ASSERT_EQ(rows.size(), 54u);
    EXPECT_EQ(rows.front().type, "---");
    EXPECT_EQ(rows.back().description, "Plik główny programu MS Excel");
    EXPECT_EQ(rows[5].description, "Pliki kopii różnych programów np. Delphi, C++ ");
    // The trailing space here and the missing space in the next row are both part of the expected
    // data.
    EXPECT_EQ(rows[30].junk, "Śmieć 100% ");
    EXPECT_EQ(rows[41].junk, "Śmieć100%");
    EXPECT_EQ(rows[47].description, "Przeważnie plik śmieć zakładany przez system, ale wiele "
                                    "informacji może być też zapisywana w tym formacie  ");
    EXPECT_EQ(rows[38].description, "Pliki skrótów programów głównie na Pulpicie");
    EXPECT_EQ(rows[38].junk, "Śmieć 65%");
    for (const auto& row : rows) {
        EXPECT_FALSE(row.type.empty());
        // Śmieć takes 7 bytes in UTF-8, with two each for Ś and ć, so this byte substring covers
        // exactly that word.
        EXPECT_EQ(row.junk.substr(0, 7), "Śmieć") << row.type;
    }
}

} // namespace
