/*
 * Tests DynamicSearch, dynamicStatus and favoritesFolder. The Collect sink records each found
 * row's Windows path and never asks to stop. This lets the search test compare the sorted paths
 * and the byte total across differently written folder names. The other two tests are tables of
 * inputs with the exact strings expected.
 */
#include "cleaner/tools/dynamic_deletion.h"

#include "support/sandbox.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace fs = std::filesystem;
using cleaner::SystemFamily;

namespace {

// It pumps nothing and stopRequested always returns false, so every search runs to the end.
class Collect : public cleaner::DynamicSearchSink {
public:
    void pump() override {}
    bool stopRequested() override { return false; }
    void record(cleaner::DynamicRow&& row) override { paths.push_back(row.windowsPath()); }
    std::vector<std::string> paths;
};

} // namespace

TEST(DynamicSearch, AFolderWithOrWithoutItsBackslashGivesTheSameFiles) {
    Sandbox sandbox;
    const fs::path d = sandbox.addDrive('d');
    Sandbox::writeFile(d / "Ulubione/Onet.url", std::string(2048, 'x'));
    Sandbox::writeFile(d / "Ulubione/Linki/WP.URL", "x");
    Sandbox::writeFile(d / "Ulubione/opis.txt", "x");
    const platform::DriveTable drives = platform::DriveTable::load();

    std::vector<std::vector<std::string>> results;
    // The same folder written without a trailing backslash, with one, and in different case.
    for (const char* folder : {"D:\\Ulubione", "D:\\Ulubione\\", "d:\\ULUBIONE"}) {
        SCOPED_TRACE(folder);
        cleaner::DynamicSearch search(drives);
        Collect sink;
        // The mask "*.url" has to match WP.URL regardless of case and reach into Linki, while
        // opis.txt is left out.
        search.run(folder, "*.url", sink);
        std::sort(sink.paths.begin(), sink.paths.end());
        // The expected paths start from the folder as written, with a backslash added if it is
        // missing. A run on "d:\ULUBIONE" therefore expects paths spelled "d:\ULUBIONE\...".
        const std::string base = folder[std::string(folder).size() - 1] == '\\'
                                     ? std::string(folder)
                                     : std::string(folder) + "\\";
        EXPECT_EQ(sink.paths,
                  (std::vector<std::string>{base + "Linki\\WP.URL", base + "Onet.url"}));
        // The two matches hold 2048 + 1 = 2049 bytes.
        EXPECT_EQ(search.rozmiar_plikow(), 2049u);
    }
}

TEST(DynamicStatus, CountAndSizeAsTheStatusLineShowsThem) {
    struct Case {
        std::size_t files;
        std::optional<std::uint64_t> bytes;
        const char* text;
    };
    // With no byte count the size reads "Brak danych". KB and MB are truncated, so 1023 bytes
    // gives 0 KB. 5 MiB plus 1536 bytes gives 5121 KB and 5 MB, and 6e12 bytes gives exactly
    // 5859375000 KB and 5722045 MB from 5722045.9.
    const Case cases[] = {
        {0, std::nullopt, "Plików: 0  [Rozmiar: Brak danych]"},
        {7, std::nullopt, "Plików: 7  [Rozmiar: Brak danych]"},
        {0, 0, "Plików: 0  [Rozmiar: 0 KB / 0 MB]"},
        {3, 1023, "Plików: 3  [Rozmiar: 0 KB / 0 MB]"},
        {3, 5u * 1024 * 1024 + 1536, "Plików: 3  [Rozmiar: 5121 KB / 5 MB]"},
        {1, 6000000000000ull, "Plików: 1  [Rozmiar: 5859375000 KB / 5722045 MB]"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(cleaner::dynamicStatus(c.files, c.bytes), c.text);
}

TEST(FavoritesFolder, OnTheDriveOfTheDesktopByFamily) {
    struct Case {
        SystemFamily family;
        const char* desktop;
        const char* folder;
    };
    // WinXP and WinNT build "Documents and Settings\<user>\Ulubione" on the desktop's drive, so
    // "E:\x" gives E:. Win9x puts Ulubione beside the desktop folder. An empty desktop falls back
    // to C:.
    const Case cases[] = {
        {SystemFamily::WinXP, "D:\\Documents and Settings\\Jan\\Pulpit",
         "D:\\Documents and Settings\\Jan\\Ulubione"},
        {SystemFamily::WinNT, "E:\\x", "E:\\Documents and Settings\\Jan\\Ulubione"},
        {SystemFamily::Win9x, "D:\\WINDOWS\\Pulpit", "D:\\WINDOWS\\Ulubione"},
        {SystemFamily::WinXP, "", "C:\\Documents and Settings\\Jan\\Ulubione"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.desktop);
        EXPECT_EQ(cleaner::favoritesFolder(c.family, "Jan", c.desktop), c.folder);
    }
}
