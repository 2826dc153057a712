#include "platform/file_details.h"

#include "platform/date_format.h"
#include "support/sandbox.h"
#include "support/walked.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <sys/stat.h>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Whether the file system under path keeps creation times (ext4, btrfs, xfs and tmpfs do).
bool keepsCreationTimes(const fs::path& path) {
    struct statx st;
    return statx(AT_FDCWD, path.c_str(), 0, STATX_BTIME, &st) == 0 && (st.stx_mask & STATX_BTIME);
}

// Creates the entries one after another, each at a later creation time than the one before.
void createInOrder(const fs::path& directory, const std::vector<std::string>& names) {
    for (const std::string& name : names) {
        if (name.back() == '/')
            fs::create_directories(directory / name);
        else
            Sandbox::writeFile(directory / name, "");
        // Creation times come from a clock that may tick only every few milliseconds.
        std::this_thread::sleep_for(std::chrono::milliseconds(15));
    }
}

class FileDetailsTest : public testing::Test {
protected:
    Sandbox sandbox;
    fs::path c = sandbox.addDrive('c');
    platform::DriveTable drives = platform::DriveTable::load();

    // The alias of one file as the cleaner's list row and as a path (Virkil's) describe it.
    std::pair<std::string, std::string> aliasesOf(const std::string& windowsPath,
                                                  const std::string& location) {
        const auto files = walkedFiles(drives, location);
        const auto byRecord = platform::fileDetails(walkedFile(files, windowsPath));
        const auto byPath = platform::fileDetails(drives, windowsPath);
        if (!byRecord || !byPath)
            return {"<none>", "<none>"};
        return {byRecord->dosName, byPath->dosName};
    }
};

} // namespace

TEST_F(FileDetailsTest, DescribesAFileAsTheDiskHasItNow) {
    Sandbox::writeFile(c / "d/a.tmp", "abc");
    const std::time_t written = 1700000000;
    fs::last_write_time(c / "d/a.tmp", std::chrono::file_clock::from_sys(
                                           std::chrono::system_clock::from_time_t(written)));
    const auto files = walkedFiles(drives, "C:\\d");

    for (const auto& details : {platform::fileDetails(walkedFile(files, "C:\\d\\a.tmp")),
                                platform::fileDetails(drives, "C:\\D\\A.TMP")}) {
        ASSERT_TRUE(details);
        EXPECT_EQ(details->size, 3);
        EXPECT_EQ(details->date, platform::shortDate(written));
        EXPECT_EQ(details->dosName, ""); // already a valid 8.3 name
    }
}

TEST_F(FileDetailsTest, AGoneFileOrADirectoryHasNoDetails) {
    Sandbox::writeFile(c / "d/a.tmp", "abc");
    fs::create_directories(c / "d/sub");
    const auto files = walkedFiles(drives, "C:\\d", false);
    const platform::WalkedFile listed = walkedFile(files, "C:\\d\\a.tmp");

    platform::WalkedFile directory = listed;
    directory.name = "sub";
    EXPECT_FALSE(platform::fileDetails(directory));
    EXPECT_FALSE(platform::fileDetails(drives, "C:\\d\\sub"));
    EXPECT_FALSE(platform::fileDetails(drives, "C:\\d\\missing.tmp"));
    EXPECT_FALSE(platform::fileDetails(drives, "C:\\"));

    // A directory put where the walked one was is not the walked one.
    fs::rename(c / "d", c / "old");
    Sandbox::writeFile(c / "d/a.tmp", "other");
    EXPECT_FALSE(platform::fileDetails(listed));
    EXPECT_TRUE(platform::fileDetails(drives, "C:\\d\\a.tmp"));
}

TEST_F(FileDetailsTest, ALinkIsDescribedAsTheLinkItself) {
    Sandbox::writeFile(sandbox.root() / "outside/big.bin", std::string(5000, 'x'));
    fs::create_directories(c / "d");
    fs::create_symlink(sandbox.root() / "outside/big.bin", c / "d/link to big.bin");
    const auto files = walkedFiles(drives, "C:\\d");
    const auto link = platform::fileDetails(drives, "C:\\d\\link to big.bin");
    ASSERT_TRUE(link);
    EXPECT_EQ(link->size,
              static_cast<std::int64_t>((sandbox.root() / "outside/big.bin").string().size()));
    EXPECT_EQ(link->dosName, "LINKTO~1.BIN");
    EXPECT_EQ(platform::fileDetails(walkedFile(files, "C:\\d\\link to big.bin"))->size, link->size);
}

// Each alias is given when its name is created, numbered past the aliases given before; both
// programs describe a file with the same alias, directories counting among the names.
TEST_F(FileDetailsTest, AliasesAreNumberedInTheOrderTheNamesWereCreated) {
    if (!keepsCreationTimes(sandbox.root()))
        GTEST_SKIP() << "the file system of the temporary directory keeps no creation times";
    createInOrder(c / "d", {"Long name c.txt/", "Long name b.txt", "long name a.txt"});

    using Aliases = std::pair<std::string, std::string>;
    EXPECT_EQ(aliasesOf("C:\\d\\Long name b.txt", "C:\\d"),
              Aliases("LONGNA~2.TXT", "LONGNA~2.TXT"));
    EXPECT_EQ(aliasesOf("C:\\d\\long name a.txt", "C:\\d"),
              Aliases("LONGNA~3.TXT", "LONGNA~3.TXT"));

    // A name created later never takes a number an older one holds.
    createInOrder(c / "d", {"Long name 0.txt"});
    EXPECT_EQ(aliasesOf("C:\\d\\Long name 0.txt", "C:\\d"),
              Aliases("LONGNA~4.TXT", "LONGNA~4.TXT"));
    EXPECT_EQ(aliasesOf("C:\\d\\long name a.txt", "C:\\d"),
              Aliases("LONGNA~3.TXT", "LONGNA~3.TXT"));
}

TEST(SizeText, BytesKilobytesAndMegabytesEachTruncated) {
    struct Case {
        std::int64_t bytes;
        const char* text;
    };
    for (const Case& c : {Case{0, "0 B/ 0 KB/0 MB"}, Case{1023, "1023 B/ 0 KB/0 MB"},
                          Case{1536, "1536 B/ 1 KB/0 MB"}, Case{1048575, "1048575 B/ 1023 KB/0 MB"},
                          Case{1536000, "1536000 B/ 1500 KB/1 MB"},
                          Case{3 * 1024 * 1024, "3145728 B/ 3072 KB/3 MB"},
                          Case{5'000'000'000, "5000000000 B/ 4882812 KB/4768 MB"}})
        EXPECT_EQ(platform::sizeText(c.bytes), c.text) << c.bytes;
}
