#include "cleaner/junk/junk_removal.h"
#include "support/held_open.h"
#include "support/sandbox.h"
#include "support/walked.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace fs = std::filesystem;
using cleaner::PathLists;
using platform::WalkedFile;

namespace {

// A directory record as a walk of "C:\Temp\" makes it, for tests that never touch the disk.
WalkedFile inTemp(const std::string& name) {
    // Built once, on the first call, and shared, so every row from inTemp points to the same
    // directory record.
    static const auto temp = [] {
        auto directory = std::make_shared<platform::WalkedDirectory>();
        directory->hostName = "/nonexistent";
        directory->windowsPath = "C:\\Temp\\";
        return std::shared_ptr<const platform::WalkedDirectory>(directory);
    }();
    // Size and last-write time are zero; only the name matters to the extension filter.
    return {temp, name, 0, 0};
}

} // namespace

class JunkRemovalTest : public testing::Test {
protected:
    // The drive table is loaded after addDrive, so it is read once drive C: exists.
    void SetUp() override {
        c = sandbox.addDrive('c');
        drives = platform::DriveTable::load();
    }
    // Walks "C:\loc\" as the search does; queue() then takes files of that walk.
    void search() { listed = walkedFiles(drives, "C:\\loc\\"); }
    // queue() looks the path up in listed, so search() must have run first. Counters start at 2 in
    // these tests, which makes the row index counter minus 2.
    void queue(PathLists& lists, std::int32_t counter, const std::string& path) {
        lists.add(counter, walkedFile(listed, path));
    }
    Sandbox sandbox;
    fs::path c;
    platform::DriveTable drives;
    std::vector<WalkedFile> listed;
};

TEST_F(JunkRemovalTest, DeletesEveryQueuedFileAndReturnsTheOnesThatStayed) {
    Sandbox::writeFile(c / "loc/a.tmp", "a");
    Sandbox::writeFile(c / "loc/locked.tmp", "b");
    // With its owner write bit cleared, locked.tmp is reported and kept.
    fs::permissions(c / "loc/locked.tmp", fs::perms::owner_write, fs::perm_options::remove);
    Sandbox::writeFile(c / "loc/sub/b.tmp", "c");
    Sandbox::writeFile(c / "loc/gone.tmp", "d");
    search();
    // Deleted after the walk, so it is queued from the walk's record but is missing when removal
    // runs.
    fs::remove(c / "loc/gone.tmp");
    PathLists lists;
    queue(lists, 2, "C:\\loc\\a.tmp");
    queue(lists, 3, "C:\\loc\\locked.tmp");
    queue(lists, 4, "C:\\loc\\gone.tmp");
    queue(lists, 5, "C:\\loc\\sub\\b.tmp");

    std::vector<std::pair<int, std::size_t>> started;
    std::size_t tried = 0;
    cleaner::RemovalProgress progress;
    progress.listStarted = [&](int list, std::size_t count) { started.emplace_back(list, count); };
    progress.tried = [&](std::size_t) { ++tried; };
    const auto failed = cleaner::removeQueued(lists, progress);

    // Failures come back in queue order, and the other two files are gone.
    EXPECT_EQ(failed, (std::vector<std::string>{"C:\\loc\\locked.tmp", "C:\\loc\\gone.tmp"}));
    EXPECT_FALSE(fs::exists(c / "loc/a.tmp"));
    EXPECT_FALSE(fs::exists(c / "loc/sub/b.tmp"));
    EXPECT_TRUE(fs::exists(c / "loc/locked.tmp"));
    // listStarted fires once, for list 1 with its 4 entries. tried fires once per entry, failures
    // included.
    EXPECT_EQ(started, (std::vector<std::pair<int, std::size_t>>{{1, 4}}));
    EXPECT_EQ(tried, 4u);
}

TEST_F(JunkRemovalTest, ADirectorySwappedForALinkAfterTheSearchCannotLeadOutside) {
    Sandbox::writeFile(c / "loc/sub/victim.tmp", "listed");
    search();
    PathLists lists;
    queue(lists, 2, "C:\\loc\\sub\\victim.tmp");
    // Between the search and the removal the directory becomes a link to a file elsewhere.
    const fs::path outside = sandbox.root() / "outside";
    Sandbox::writeFile(outside / "victim.tmp", "precious");
    // The listed directory is renamed and a link to outside takes its name, so following the path
    // by name would reach outside/victim.tmp.
    fs::rename(c / "loc/sub", c / "loc/sub.old");
    fs::create_directory_symlink(outside, c / "loc/sub");

    const auto failed = cleaner::removeQueued(lists);

    // The file is reported as failed, and neither the outside copy nor the original under sub.old
    // is touched.
    EXPECT_EQ(failed, std::vector<std::string>{"C:\\loc\\sub\\victim.tmp"});
    EXPECT_EQ(Sandbox::readFile(outside / "victim.tmp"), "precious");
    EXPECT_TRUE(fs::exists(c / "loc/sub.old/victim.tmp"));
}

TEST_F(JunkRemovalTest, ADirectorySwappedForALinkDuringTheRemovalCannotLeadOutsideEither) {
    Sandbox::writeFile(c / "loc/sub/a.tmp", "listed");
    Sandbox::writeFile(c / "loc/sub/b.tmp", "listed");
    Sandbox::writeFile(c / "loc/other/c.tmp", "listed");
    search();
    PathLists lists;
    queue(lists, 2, "C:\\loc\\sub\\a.tmp");
    queue(lists, 3, "C:\\loc\\sub\\b.tmp");
    queue(lists, 4, "C:\\loc\\other\\c.tmp");
    const fs::path outside = sandbox.root() / "outside";
    Sandbox::writeFile(outside / "b.tmp", "precious");
    cleaner::RemovalProgress progress;
    // tried runs once per entry. After index 0 (a.tmp) it swaps sub for a link, so b.tmp is
    // deleted in a tree that changed mid-removal.
    progress.tried = [&](std::size_t index) {
        if (index != 0)
            return;
        fs::rename(c / "loc/sub", c / "loc/sub.old");
        fs::create_directory_symlink(outside, c / "loc/sub");
    };

    EXPECT_TRUE(cleaner::removeQueued(lists, progress).empty());

    // The listed file went from the directory it was listed in; nothing behind the link did.
    EXPECT_EQ(Sandbox::readFile(outside / "b.tmp"), "precious");
    EXPECT_FALSE(fs::exists(c / "loc/sub.old/b.tmp"));
    // The other directory, untouched by the swap, is emptied as usual.
    EXPECT_FALSE(fs::exists(c / "loc/other/c.tmp"));
}

TEST_F(JunkRemovalTest, OnlyListsUpToTheActiveOneAreDeleted) {
    Sandbox::writeFile(c / "loc/f1.tmp", "x");
    Sandbox::writeFile(c / "loc/f2.tmp", "x");
    search();
    PathLists lists;
    // Entries are pushed into lists 1 and 2 directly instead of through add.
    for (int list = 1; list <= 2; ++list)
        lists.list(list).push_back(
            walkedFile(listed, "C:\\loc\\f" + std::to_string(list) + ".tmp"));
    // With list 1 active, only list 1's file goes; list 2 and its file stay.
    lists.setActive(1);
    EXPECT_TRUE(cleaner::removeQueued(lists).empty());
    EXPECT_FALSE(fs::exists(c / "loc/f1.tmp"));
    EXPECT_TRUE(fs::exists(c / "loc/f2.tmp"));

    // An active list outside 1..4 deletes nothing.
    lists.setActive(0);
    // The return value is ignored; only the file on disk is checked.
    cleaner::removeQueued(lists);
    EXPECT_TRUE(fs::exists(c / "loc/f2.tmp"));
}

TEST_F(JunkRemovalTest, TheSingleFileCommandDeletesTheRowsFileBeyondTheFirstList) {
    Sandbox::writeFile(c / "loc/f32737.tmp", "x");
    Sandbox::writeFile(c / "loc/f32738.tmp", "x");
    search();
    const WalkedFile file = walkedFile(listed, "C:\\loc\\f32737.tmp");
    PathLists lists;
    for (std::int32_t counter = 2; counter <= 32740; ++counter)
        lists.add(counter, {file.directory, "f" + std::to_string(counter) + ".tmp", 0, 0});

    // Row 32735 is the second entry of the second list.
    const auto deleted = cleaner::deleteRow(lists, 32735);
    EXPECT_FALSE(deleted.error);
    EXPECT_EQ(deleted.path, "C:\\loc\\f32737.tmp");
    EXPECT_FALSE(fs::exists(c / "loc/f32737.tmp"));
    EXPECT_TRUE(fs::exists(c / "loc/f32738.tmp"));
    // Taking the row out of the list is the caller's step.
    EXPECT_EQ(lists.totalSize(), 32739u);

    // 32739 is the row count, one past the last row, so the call fails with invalid_argument and
    // deletes nothing.
    const auto none = cleaner::deleteRow(lists, 32739);
    EXPECT_EQ(none.error, std::errc::invalid_argument);
    EXPECT_TRUE(fs::exists(c / "loc/f32738.tmp"));
}

TEST_F(JunkRemovalTest, AFailedSingleDeletionNamesTheFile) {
    Sandbox::writeFile(c / "loc/b.tmp", "x");
    search();
    PathLists lists;
    queue(lists, 2, "C:\\loc\\b.tmp");
    // The write bit is cleared after queueing, so only the deletion sees the change.
    fs::permissions(c / "loc/b.tmp", fs::perms::owner_write, fs::perm_options::remove);

    const auto failed = cleaner::deleteRow(lists, 0);
    EXPECT_TRUE(failed.error);
    EXPECT_EQ(failed.path, "C:\\loc\\b.tmp");
    EXPECT_TRUE(fs::exists(c / "loc/b.tmp"));
}

TEST_F(JunkRemovalTest, AFileAProgramHoldsOpenStaysAndIsAFailure) {
    Sandbox::writeFile(c / "loc/a.tmp", "x");
    Sandbox::writeFile(c / "loc/open.tmp", "x");
    search();
    PathLists lists;
    queue(lists, 2, "C:\\loc\\a.tmp");
    queue(lists, 3, "C:\\loc\\open.tmp");
    // held keeps open.tmp open for its whole scope, which covers both calls below.
    HeldOpenFile held(c / "loc/open.tmp");

    // The open file is reported and kept, while a.tmp is still deleted.
    EXPECT_EQ(cleaner::removeQueued(lists), std::vector<std::string>{"C:\\loc\\open.tmp"});
    EXPECT_TRUE(fs::exists(c / "loc/open.tmp"));
    EXPECT_FALSE(fs::exists(c / "loc/a.tmp"));

    // The single-file command refuses it too.
    const auto single = cleaner::deleteRow(lists, 1);
    // Row 1 is still open.tmp, so removeQueued left the rows in the lists. The busy error tells
    // this case apart from invalid_argument.
    EXPECT_EQ(single.error, std::errc::device_or_resource_busy);
    EXPECT_TRUE(fs::exists(c / "loc/open.tmp"));
}

// The comparison is case-sensitive. A filter that isn't exactly three characters, such as "*.TMP"
// or "MP", matches no row, so every row is dropped.
TEST(ExtensionFilter, ComparesTheLastThreeCharactersExactly) {
    struct Case {
        const char* filter;
        std::vector<std::size_t> dropped;
    } cases[] = {
        {"TMP", {1, 2}},      // a.TMP stays; b.tmp and c.LOG go
        {"tmp", {0, 2}},      //
        {"*.TMP", {0, 1, 2}}, // not three characters: nothing matches
        {"MP", {0, 1, 2}},    //
        {"LOG", {0, 1}},      //
    };
    // Fresh lists for each case: rows 0, 1 and 2 are a.TMP, b.tmp and c.LOG, and the result holds
    // the indices of the dropped rows.
    for (const auto& test : cases) {
        PathLists lists;
        lists.add(2, inTemp("a.TMP"));
        lists.add(3, inTemp("b.tmp"));
        lists.add(4, inTemp("c.LOG"));
        EXPECT_EQ(cleaner::filterByExtension(lists, test.filter), test.dropped) << test.filter;
        EXPECT_EQ(lists.totalSize(), 3 - test.dropped.size()) << test.filter;
    }
}

TEST(ExtensionFilter, DropsTheRowsItRemovedFromEveryList) {
    PathLists lists;
    // 69999 rows, with every counter divisible by 3 named .log.
    for (std::int32_t counter = 2; counter <= 70000; ++counter)
        lists.add(counter, inTemp("f" + std::to_string(counter) + (counter % 3 ? ".tmp" : ".log")));
    std::vector<std::size_t> expected;
    for (std::int32_t counter = 2; counter <= 70000; ++counter) {
        if (counter % 3 == 0)
            expected.push_back(static_cast<std::size_t>(counter - 2));
    }
    // The rows reach a third list, which is the active one after the adds.
    ASSERT_EQ(lists.active(), 3);

    // The indices are the rows' positions before any drop, counter minus 2, ascending across all
    // lists.
    EXPECT_EQ(cleaner::filterByExtension(lists, "tmp"), expected);
    for (std::size_t row = 0; row < lists.totalSize(); ++row)
        ASSERT_TRUE(lists.atRow(row)->name.ends_with(".tmp")) << row;
    // Dropping rows leaves the active list where it was.
    EXPECT_EQ(lists.active(), 3);
}

TEST(ExtensionFilter, CountsCharactersNotBytes) {
    // A Polish letter counts as one character, so "żół" comes back whole. A text shorter than
    // three characters comes back entire.
    EXPECT_EQ(cleaner::lastThreeCharacters("C:\\plik.żół"), "żół");
    EXPECT_EQ(cleaner::lastThreeCharacters("C:\\a.bąk"), "bąk");
    EXPECT_EQ(cleaner::lastThreeCharacters("ab"), "ab");
}
