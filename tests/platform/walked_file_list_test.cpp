// A file list keeps its records compactly (a directory number, the name in a shared pool); what
// it hands back must be exactly the record it was given, whatever was removed around it.
#include "platform/walked_file_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using platform::WalkedDirectory;
using platform::WalkedFile;
using platform::WalkedFileList;

std::shared_ptr<const WalkedDirectory> directory(const std::string& windowsPath) {
    auto record = std::make_shared<WalkedDirectory>();
    record->hostName = "host";
    record->windowsPath = windowsPath;
    return record;
}

void expectSame(const WalkedFileList& list, const std::vector<WalkedFile>& given) {
    ASSERT_EQ(list.size(), given.size());
    for (std::size_t i = 0; i < given.size(); ++i) {
        const WalkedFile file = list[i];
        ASSERT_EQ(file.directory, given[i].directory) << i; // the very record
        ASSERT_EQ(file.name, given[i].name) << i;
        ASSERT_EQ(file.size, given[i].size) << i;
        ASSERT_EQ(file.lastWrite, given[i].lastWrite) << i;
    }
}

// Many files over directories that come back (two locations over one tree), more names than one
// block of the pool holds, then files removed one by one and in a batch.
TEST(WalkedFileList, KeepsItsRecordsAcrossPoolBlocksAndRemovals) {
    std::vector<std::shared_ptr<const WalkedDirectory>> directories;
    for (int d = 0; d < 3; ++d)
        directories.push_back(directory("C:\\d" + std::to_string(d) + "\\"));
    std::vector<WalkedFile> given;
    for (int i = 0; i < 9000; ++i) {
        const auto& dir = directories[static_cast<std::size_t>(i / 7 % 3)];
        given.push_back({dir, "file" + std::to_string(i) + std::string(i % 17, 'x') + ".tmp", i,
                         static_cast<std::time_t>(1000 + i)});
    }
    WalkedFileList list;
    for (const WalkedFile& file : given)
        list.push_back(file);
    expectSame(list, given);

    list.erase(0);
    given.erase(given.begin());
    list.erase(4000);
    given.erase(given.begin() + 4000);
    list.erase(given.size()); // past the end: nothing
    expectSame(list, given);

    std::vector<std::size_t> dropped;
    for (std::size_t i = 0; i < given.size(); i += 3)
        dropped.push_back(i);
    list.erase(dropped);
    for (auto it = dropped.rbegin(); it != dropped.rend(); ++it)
        given.erase(given.begin() + static_cast<std::ptrdiff_t>(*it));
    expectSame(list, given);

    list.clear();
    EXPECT_TRUE(list.empty());
    list.push_back({nullptr, "loose.tmp", 1, 2});
    EXPECT_EQ(list[0].directory, nullptr);
    EXPECT_EQ(list[0].windowsPath(), "loose.tmp");
}

TEST(WalkedFileList, KeepsNameBytesExactly) {
    const auto dir = directory("C:\\x\\");
    const std::vector<WalkedFile> given = {
        {dir, "Żółć.TMP", 1, 1},
        {dir, std::string("a\tb\x7f.tmp"), 2, 2},
        {dir, std::string("nul\0in.tmp", 10), 3, 3},
        {dir, "name. . ", 4, 4},
        {dir, std::string(255, 'z'), 5, 5},
        {dir, "", 6, 6},
        {dir, "big.iso", std::int64_t{1} << 40, -1},
    };
    WalkedFileList list;
    for (const WalkedFile& file : given)
        list.push_back(file);
    expectSame(list, given);
}

TEST(WalkedFileList, RefusesANameNoFileSystemHas) {
    WalkedFileList list;
    EXPECT_THROW(list.push_back({nullptr, std::string(70000, 'a'), 0, 0}), std::length_error);
    EXPECT_TRUE(list.empty());
}

} // namespace
