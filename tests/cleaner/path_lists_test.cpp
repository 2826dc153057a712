/*
 * Checks how cleaner::PathLists spreads found files over numbered lists by the search's file
 * counter, while rows are indexed across all lists as one sequence.
 */
#include "cleaner/junk/junk_search.h"
#include "cleaner/junk/path_lists.h"

#include <gtest/gtest.h>

using cleaner::PathLists;

// Each list takes a fixed counter range: 2 to 32735 go to list 1, 32736 to 65469 to list 2, 65470
// to 98204 to list 3, and 98205 starts list 4.
TEST(PathLists, ThresholdsOfTheFileCounter) {
    struct Case {
        std::int32_t counter;
        int list;
    } cases[] = {{2, 1}, {32735, 1}, {32736, 2}, {65469, 2}, {65470, 3}, {98204, 3}, {98205, 4}};
    for (const auto& c : cases)
        EXPECT_EQ(PathLists::listForCounter(c.counter), c.list) << c.counter;
}

// Counters 2 to 32737 give list 1 32734 files and list 2 two, and list 2 becomes active. Removing
// row 32734 deletes from list 2 only, and row 40000 is past every list, so removal fails.
TEST(PathLists, RowsBeyondTheFirstListAreFoundAndRemovedWhereTheyLie) {
    PathLists lists;
    auto root = std::make_shared<platform::WalkedDirectory>();
    root->windowsPath = "C:\\";
    // The search starts the counter at 1, so the first file gets 2.
    for (std::int32_t counter = 2; counter <= 32737; ++counter)
        lists.add(counter, {root, "f" + std::to_string(counter), 0, 0});
    EXPECT_EQ(lists.list(1).size(), 32734u);
    EXPECT_EQ(lists.list(2).size(), 2u);
    EXPECT_EQ(lists.active(), 2);

    // Row 32734 is the 32735th file: the first entry of the second list.
    ASSERT_TRUE(lists.atRow(32734));
    EXPECT_EQ(lists.atRow(32734)->windowsPath(), "C:\\f32736");
    EXPECT_TRUE(lists.removeRow(32734));
    EXPECT_EQ(lists.list(1).size(), 32734u);
    ASSERT_EQ(lists.list(2).size(), 1u);
    EXPECT_EQ(lists.list(2)[0].windowsPath(), "C:\\f32737");
    EXPECT_FALSE(lists.removeRow(40000));
}
