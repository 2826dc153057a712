// The junk list shows the search's path lists: what it shows and hands back must be exactly the
// queued record, and the view must learn of every change the list makes to them.
#include "cleaner/junk/junk_list_model.h"
#include "platform/date_format.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using cleaner::PathLists;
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
    PathLists paths;
    JunkListModel model(paths);
    // Rows of another directory around it: the row must not take a neighbour's directory or name.
    paths.add(2, {root, "before", 1, 2});
    paths.add(3, {dir, c.hostName, c.size, 1700000000});
    paths.add(4, {root, "after", 3, 4});
    model.flush();

    ASSERT_EQ(model.rowCount(), 3);
    EXPECT_EQ(cell(model, 1, 0), QString::fromStdString(c.directoryText));
    EXPECT_EQ(cell(model, 1, 1), QString::fromStdString(c.nameText));
    EXPECT_EQ(cell(model, 1, 2), QString::fromStdString(platform::shortDate(1700000000)));
    EXPECT_EQ(cell(model, 1, 3), QString::fromStdString(c.sizeText));
    EXPECT_EQ(model.fullPath(1), c.directoryText + c.nameText);

    const WalkedFile back = model.row(1);
    EXPECT_EQ(back.directory, dir); // the very record the removal deletes by
    EXPECT_EQ(back.name, c.hostName);
    EXPECT_EQ(back.size, c.size);
    EXPECT_EQ(back.lastWrite, 1700000000);
    EXPECT_EQ(model.row(0).name, "before");
    EXPECT_EQ(model.row(2).name, "after");
}

INSTANTIATE_TEST_SUITE_P(Names, JunkListRowTexts, testing::ValuesIn(kShownRows),
                         [](const auto& info) { return std::string(info.param.name); });

// Rows over the first two path lists: queued rows wait for a flush, and a row the list drops
// leaves the path lists with it, wherever it lies.
TEST(JunkListRows, FollowThePathListsAndTellTheView) {
    const auto root = directory("C:\\", nullptr);
    PathLists paths;
    JunkListModel model(paths);
    int inserted = 0;
    int reset = 0;
    std::vector<int> removed;
    QObject::connect(&model, &QAbstractItemModel::rowsInserted, [&] { ++inserted; });
    QObject::connect(&model, &QAbstractItemModel::modelReset, [&] { ++reset; });
    QObject::connect(&model, &QAbstractItemModel::rowsRemoved,
                     [&](const QModelIndex&, int first, int) { removed.push_back(first); });
    for (std::int32_t counter = 2; counter <= 32740; ++counter)
        paths.add(counter, {root, "f" + std::to_string(counter) + ".tmp", counter, 0});
    // Counted at once, shown at the next flush, in one insertion.
    EXPECT_EQ(model.size(), 32739u);
    EXPECT_EQ(model.rowCount(), 0);
    model.flush();
    EXPECT_EQ(model.rowCount(), 32739);
    EXPECT_EQ(inserted, 1);

    // Row 32735 is the second entry of the second list.
    model.removeRowAt(32735);
    EXPECT_EQ(removed, std::vector<int>{32735});
    EXPECT_EQ(paths.list(2).size(), 4u);
    EXPECT_EQ(cell(model, 32735, 1), QStringLiteral("f32738.tmp"));
    model.removeRowAt(40000); // no such row
    EXPECT_EQ(removed.size(), 1u);

    model.changeAll([](PathLists& lists) { lists.removeRow(0); });
    EXPECT_EQ(reset, 1);
    EXPECT_EQ(model.rowCount(), 32737);
    EXPECT_EQ(cell(model, 0, 1), QStringLiteral("f3.tmp"));

    model.clear();
    EXPECT_EQ(paths.totalSize(), 0u);
    EXPECT_EQ(model.rowCount(), 0);
    EXPECT_EQ(model.row(0).name, ""); // no such row: an empty record
}

// A new search empties the path lists itself: the view must not keep rows that are gone.
TEST(JunkListRows, ListsEmptiedBehindTheModelShowAsEmptyAtTheNextFlush) {
    const auto root = directory("C:\\", nullptr);
    PathLists paths;
    JunkListModel model(paths);
    paths.add(2, {root, "a.tmp", 1, 0});
    paths.add(3, {root, "b.tmp", 1, 0});
    model.flush();
    ASSERT_EQ(model.rowCount(), 2);

    paths.clear();
    EXPECT_FALSE(model.index(1, 1).data().isValid()); // asked before the flush: nothing
    model.flush();
    EXPECT_EQ(model.rowCount(), 0);
    paths.add(2, {root, "c.tmp", 1, 0});
    model.flush();
    ASSERT_EQ(model.rowCount(), 1);
    EXPECT_EQ(cell(model, 0, 1), QStringLiteral("c.tmp"));
}

} // namespace
