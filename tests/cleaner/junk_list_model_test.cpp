// The junk list keeps its rows compactly (a directory number, the name in a shared pool); what it
// shows and hands back must be exactly the record it was given.
#include "cleaner/junk/junk_list_model.h"
#include "platform/date_format.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using platform::WalkedDirectory;
using platform::WalkedFile;

std::shared_ptr<const WalkedDirectory> directory(std::string windowsPath,
                                                 std::shared_ptr<const WalkedDirectory> parent) {
    auto record = std::make_shared<WalkedDirectory>();
    record->parent = std::move(parent);
    record->hostName = "host";
    record->windowsPath = std::move(windowsPath);
    return record;
}

QString cell(const JunkListModel& model, std::size_t row, int column) {
    return model.index(static_cast<int>(row), column).data().toString();
}

struct ShownRow {
    const char* name;
    std::string hostName;
    std::string directoryText; // "W katalogu"
    std::string nameText;      // "Plik"
    std::int64_t size;
    std::string sizeText;
};

const ShownRow kShownRows[] = {
    {"Plain", "a.tmp", "C:\\Temp\\", "a.tmp", 0, "0 KB"},
    {"PolishLettersAndCase", "Żółć.TMP", "C:\\Dokumenty i ustawienia\\Łukasz\\", "Żółć.TMP", 1023,
     "0 KB"},
    {"BackslashStaysInTheName", "a\\b.tmp", "C:\\x\\", "a\\b.tmp", 1024, "1 KB"},
    {"ControlCharacterShownAsReplacement", std::string("a\tb\x7f.tmp"), "C:\\x\\",
     "a\xEF\xBF\xBD"
     "b\xEF\xBF\xBD.tmp",
     5 * 1024 * 1024, "5120 KB"},
    {"TrailingDotsAndSpaces", "name. . ", "C:\\x\\", "name. . ", 4096, "4 KB"},
    {"LongestHostName", std::string(255, 'z'), "C:\\x\\", std::string(255, 'z'), 2048, "2 KB"},
    {"LargeFile", "big.iso", "D:\\", "big.iso", std::int64_t{1} << 40, "1073741824 KB"},
};

class JunkListRowTexts : public testing::TestWithParam<ShownRow> {};

TEST_P(JunkListRowTexts, ShowsTheSameTextsAndRecordItWasGiven) {
    const ShownRow& c = GetParam();
    const auto root = directory("C:\\", nullptr);
    const auto dir = directory(c.directoryText, root);
    JunkListModel model;
    // Rows of another directory around it: the row must not take a neighbour's directory or name.
    model.append({root, "before", 1, 2});
    model.append({dir, c.hostName, c.size, 1700000000});
    model.append({root, "after", 3, 4});
    model.flush();

    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(cell(model, 1, 0), QString::fromStdString(c.directoryText));
    EXPECT_EQ(cell(model, 1, 1), QString::fromStdString(c.nameText));
    EXPECT_EQ(cell(model, 1, 2), QString::fromStdString(platform::shortDate(1700000000)));
    EXPECT_EQ(cell(model, 1, 3), QString::fromStdString(c.sizeText));
    EXPECT_EQ(model.fullPath(1), c.directoryText + c.nameText);

    const WalkedFile back = model.row(1);
    EXPECT_EQ(back.directory, dir); // the very record, as a deletion compares it
    EXPECT_EQ(back.name, c.hostName);
    EXPECT_EQ(back.size, c.size);
    EXPECT_EQ(back.lastWrite, 1700000000);
    EXPECT_EQ(model.row(0).name, "before");
    EXPECT_EQ(model.row(2).name, "after");
}

INSTANTIATE_TEST_SUITE_P(Names, JunkListRowTexts, testing::ValuesIn(kShownRows),
                         [](const auto& info) { return std::string(info.param.name); });

// Many rows spread over several directories that come back (two locations over one tree), more
// names than one block of the pool holds, then rows removed one by one and in a batch.
TEST(JunkListRows, KeepTheirRecordsAcrossPoolBlocksAndRemovals) {
    const auto root = directory("C:\\", nullptr);
    std::vector<std::shared_ptr<const WalkedDirectory>> directories;
    for (int d = 0; d < 3; ++d)
        directories.push_back(directory("C:\\d" + std::to_string(d) + "\\", root));
    std::vector<WalkedFile> given;
    for (int i = 0; i < 9000; ++i) {
        const auto& dir = directories[static_cast<std::size_t>(i / 7 % 3)];
        given.push_back({dir, "file" + std::to_string(i) + std::string(i % 17, 'x') + ".tmp", i,
                         static_cast<std::time_t>(1000 + i)});
    }
    JunkListModel model;
    for (const WalkedFile& file : given)
        model.append(file);
    // Rows are counted before they are shown.
    EXPECT_EQ(model.size(), given.size());
    EXPECT_EQ(model.rowCount(), 0);

    auto expectSame = [&] {
        ASSERT_EQ(model.size(), given.size());
        for (std::size_t i = 0; i < given.size(); ++i) {
            const WalkedFile row = model.row(i);
            ASSERT_EQ(row.directory, given[i].directory) << i;
            ASSERT_EQ(row.name, given[i].name) << i;
            ASSERT_EQ(row.size, given[i].size) << i;
            ASSERT_EQ(row.lastWrite, given[i].lastWrite) << i;
        }
    };
    expectSame();

    model.removeRowAt(0);
    given.erase(given.begin());
    model.removeRowAt(4000);
    given.erase(given.begin() + 4000);
    EXPECT_EQ(model.rowCount(), static_cast<int>(given.size()));
    expectSame();

    std::vector<std::size_t> dropped;
    for (std::size_t i = 0; i < given.size(); i += 3)
        dropped.push_back(i);
    model.removeRows(dropped);
    for (auto it = dropped.rbegin(); it != dropped.rend(); ++it)
        given.erase(given.begin() + static_cast<std::ptrdiff_t>(*it));
    EXPECT_EQ(model.rowCount(), static_cast<int>(given.size()));
    expectSame();
    EXPECT_EQ(cell(model, 0, 0), QStringLiteral("C:\\d0\\"));
    EXPECT_EQ(cell(model, 0, 1), QString::fromStdString(given[0].name));

    model.clear();
    EXPECT_EQ(model.size(), 0u);
    model.append({nullptr, "loose.tmp", 1, 2});
    model.flush();
    EXPECT_EQ(model.row(0).directory, nullptr);
    EXPECT_EQ(cell(model, 0, 0), QString());
    EXPECT_EQ(model.fullPath(0), "loose.tmp");
}

} // namespace
