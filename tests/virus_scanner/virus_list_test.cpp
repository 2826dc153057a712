#include "virus_scanner/virus_list.h"

#include "common/letter_case.h"
#include "common/text_file.h"
#include "support/sandbox.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace fs = std::filesystem;
using virkil::VirusList;

class VirusListTest : public testing::Test {
protected:
    fs::path file() const { return sandbox.install() / "Viry.dat"; }

    Sandbox sandbox;
    VirusList list;
};

TEST_F(VirusListTest, LoadsEveryLineSortedWithLetterCaseIgnored) {
    // CP1250 bytes: "Łobuz.com" (0xA3 = Ł), an empty line, LF alone on the last line.
    Sandbox::writeFile(file(), "virus.exe\r\nZorro.bat\r\n\xA3obuz.com\r\n\r\nAlpha.dll\nbeta.vbs");
    ASSERT_EQ(list.load(file()), VirusList::LoadResult::Loaded);
    EXPECT_EQ(list.names(), (std::vector<std::string>{"", "Alpha.dll", "beta.vbs", "virus.exe",
                                                      "Zorro.bat", "Łobuz.com"}));
    EXPECT_EQ(list.key(3), "VIRUS.EXE");
}

TEST_F(VirusListTest, MissingFileGivesAnEmptyListAndIsNeverCreated) {
    EXPECT_EQ(list.load(file()), VirusList::LoadResult::Missing);
    EXPECT_TRUE(list.empty());
    list.insert("Virus.exe");
    list.Zapisz_wirusa(file());
    EXPECT_FALSE(fs::exists(file()));
}

TEST_F(VirusListTest, EmptyFileIsLoadedAsAnEmptyListAndWrittenBack) {
    Sandbox::writeFile(file(), "");
    ASSERT_EQ(list.load(file()), VirusList::LoadResult::Loaded);
    EXPECT_TRUE(list.empty());
    list.insert("Virus.exe");
    list.Zapisz_wirusa(file());
    EXPECT_EQ(Sandbox::readFile(file()), "Virus.exe\r\n");
}

TEST_F(VirusListTest, InsertKeepsTheOrderAndDuplicates) {
    Sandbox::writeFile(file(), "b.exe\r\nD.exe\r\n");
    list.load(file());
    EXPECT_EQ(list.insert("c.exe"), 1u);
    EXPECT_EQ(list.insert("a.exe"), 0u);
    EXPECT_EQ(list.insert("B.EXE"), 2u); // after the equal name already there
    EXPECT_EQ(list.insert("zz.exe"), 5u);
    EXPECT_EQ(list.names(),
              (std::vector<std::string>{"a.exe", "b.exe", "B.EXE", "c.exe", "D.exe", "zz.exe"}));
    list.remove(2);
    list.remove(99); // out of range: nothing
    EXPECT_EQ(list.names(),
              (std::vector<std::string>{"a.exe", "b.exe", "c.exe", "D.exe", "zz.exe"}));
}

TEST_F(VirusListTest, SaveWritesTheSortedListInWindows1250) {
    Sandbox::writeFile(file(), "Zly.exe\r\n");
    list.load(file());
    list.insert("\xC5\x81obuz.com"); // Łobuz.com
    list.insert("Abc.exe");
    list.Zapisz_wirusa(file());
    EXPECT_EQ(Sandbox::readFile(file()), "Abc.exe\r\nZly.exe\r\n\xA3obuz.com\r\n");
}

TEST_F(VirusListTest, NameWindows1250CannotHoldLeavesTheFileUntouched) {
    Sandbox::writeFile(file(), "Virus.exe\r\n");
    list.load(file());
    list.insert("\xE4\xB8\xAD.exe"); // a CJK character
    EXPECT_THROW(list.Zapisz_wirusa(file()), common::EncodingError);
    EXPECT_EQ(Sandbox::readFile(file()), "Virus.exe\r\n");
}

TEST_F(VirusListTest, FileThatCouldNotBeReadIsNeverOverwritten) {
    // A directory in place of the file: it exists but cannot be read.
    fs::create_directories(file());
    EXPECT_THROW(list.load(file()), std::system_error);
    EXPECT_TRUE(list.empty());
    fs::remove(file());
    Sandbox::writeFile(file(), "Virus.exe\r\n"); // readable again, but never loaded
    list.insert("Other.exe");
    list.Zapisz_wirusa(file());
    EXPECT_EQ(Sandbox::readFile(file()), "Virus.exe\r\n");
}

TEST_F(VirusListTest, TenThousandNamesLoadSortedAndSaveUnchanged) {
    std::string bytes;
    for (int i = 9999; i >= 0; --i)
        bytes += "virus" + std::to_string(100000 + i) + ".exe\r\n";
    Sandbox::writeFile(file(), bytes);
    list.load(file());
    ASSERT_EQ(list.size(), 10000u);
    EXPECT_EQ(list.name(0), "virus100000.exe");
    EXPECT_EQ(list.name(9999), "virus109999.exe");
    list.Zapisz_wirusa(file());
    const std::string saved = Sandbox::readFile(file());
    EXPECT_EQ(saved.size(), bytes.size());
    EXPECT_EQ(saved.substr(0, 17), "virus100000.exe\r\n");
}

TEST_F(VirusListTest, FindTakesTheFirstEntryBeginningWithTheText) {
    Sandbox::writeFile(file(), "abc.exe\r\nVIRek.com\r\nvirus.exe\r\n\xA3obuz.com\r\n");
    list.load(file());
    struct Case {
        std::string text;
        std::optional<std::size_t> index;
    };
    const Case cases[] = {
        {"vir", 1},
        {"VIRU", 2},
        {"virus.exe", 2},
        {"virus.exe1", std::nullopt}, // longer than the entry
        {"irus", std::nullopt},       // no partial match inside the name
        {"\xC5\x81o", 3},             // "Ło": a Polish letter counts as one character
        {"\xC5\x82o", std::nullopt},  // "ło": only a-z ignore case
        {"", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(list.findPrefix(c.text), c.index) << c.text;
}

TEST(ScannedExtension, OnlyTheSevenLowerCaseExtensions) {
    for (const char* name :
         {"a.exe", "a.com", "a.bat", "a.cab", "a.dll", "a.ocx", "a.vbs", "exe", "plik.tar.dll"})
        EXPECT_TRUE(virkil::hasScannedExtension(name)) << name;
    for (const char* name : {"a.EXE", "a.Exe", "a.txt", "Trojan", "ex", "", "a.exe ", "a.sys"})
        EXPECT_FALSE(virkil::hasScannedExtension(name)) << name;
}

namespace {
// The name check as a comparison with every entry in turn, letter case of a-z ignored: what the
// hashed lookup must answer for any name.
bool comparesEqualToSomeEntry(const VirusList& list, std::string_view name) {
    for (const std::string& entry : list.names()) {
        if (common::equalsIgnoreAsciiCase(entry, name))
            return true;
    }
    return false;
}
} // namespace

TEST_F(VirusListTest, NameCheckAgreesWithComparingEveryEntry) {
    // CP1250: 0xA3 = Ł, 0xBF 0xF3 0xB3 = żół; an empty line; trailing dot and spaces.
    Sandbox::writeFile(file(), "Virus.exe\r\n\xA3obuz.com\r\n\xBF\xF3\xB3w.exe\r\n\r\n"
                               "dot.exe.\r\nspaces.exe  \r\nMiXeD.Vbs\r\nvirus.EXE\r\n");
    list.load(file());
    const char* const names[] = {
        "Virus.exe",   "virus.exe",    "VIRUS.EXE",    "Virus.exe ",
        "Virus.exe.",  " Virus.exe",   "Virus.ex",     "Łobuz.com",
        "ŁOBUZ.COM",   "łobuz.com",    "żółw.exe",     "żółW.EXE",
        "ŻÓŁW.EXE",    "zolw.exe",     "dot.exe.",     "DOT.EXE.",
        "dot.exe",     "spaces.exe  ", "SPACES.EXE  ", "spaces.exe",
        "spaces.exe ", "mixed.vbs",    "MIXED.VBS.",   "",
        " ",           "Virus.exe\t",  "xVirus.exe",   "Virus.exe.bak",
        "ÀVirus.exe",  "Virus.éxe",
    };
    auto agree = [&](const char* stage) {
        for (const char* name : names)
            EXPECT_EQ(list.containsName(name), comparesEqualToSomeEntry(list, name))
                << stage << ": \"" << name << "\"";
    };
    agree("loaded");
    // Removing one of two entries equal apart from case keeps the name found; removing the
    // other ends it. An inserted name is found at once.
    list.remove(*list.findPrefix("virus.EXE"));
    agree("one of two removed");
    EXPECT_TRUE(list.containsName("VIRUS.exe"));
    list.remove(*list.findPrefix("Virus.exe"));
    agree("both removed");
    EXPECT_FALSE(list.containsName("VIRUS.exe"));
    list.insert("xVirus.exe");
    agree("inserted");
    EXPECT_TRUE(list.containsName("XVIRUS.EXE"));
}
