/*
 * Tests the text-file layer that reads and writes data files as CP1250 lines ending in CR LF. It
 * covers the byte-for-byte round trip, refusing lines that cannot be stored, parsing line ends,
 * and errors for missing, unreadable or non-regular files. It also checks the guarantees of the
 * write path. A file that failed to read in this run is not written over. A failed or killed write
 * leaves the previous file whole and no temporary beside it. Stale temporaries are cleaned up.
 * Permissions follow the umask for new files and are kept for replaced ones. directoryContents and
 * permissionsOf inspect the results.
 */
#include "common/text_file.h"

#include "support/sandbox.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <functional>
#include <future>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using namespace common;

namespace {

// Sorted file names of a folder, so tests can compare whole listings and notice leftovers such as
// temporaries.
std::vector<std::string> directoryContents(const fs::path& directory) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(directory))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

// Keeps the permission, setuid, setgid and sticky bits and drops the file-type bits of st_mode. A
// failed stat is reported through EXPECT and yields 0.
unsigned permissionsOf(const fs::path& file) {
    struct stat st {};
    EXPECT_EQ(stat(file.c_str(), &st), 0);
    return st.st_mode & 07777;
}

} // namespace

class TextFile : public testing::Test {
protected:
    Sandbox sandbox;
    fs::path dir = sandbox.install();
};

TEST_F(TextFile, EveryByteSurvivesDecodingAndEncoding) {
    std::string all;
    // All 256 byte values are decoded and encoded back, and the result must be the same bytes.
    for (int byte = 0; byte < 256; ++byte)
        all += static_cast<char>(byte);
    EXPECT_EQ(encodeCp1250(decodeCp1250(all)), all);

    // The same through files: lines holding every byte but the line ends and NUL (which no line
    // of a data file may hold), written with CR LF.
    std::string bytes;
    // Every byte except CR, LF and NUL, with CR LF after each byte value that is 31 modulo 32,
    // gives eight lines. Reading and rewriting them must reproduce the file exactly.
    for (int byte = 0; byte < 256; ++byte) {
        if (byte != '\r' && byte != '\n' && byte != 0)
            bytes += static_cast<char>(byte);
        if (byte % 32 == 31)
            bytes += "\r\n";
    }
    Sandbox::writeFile(dir / "all.dat", bytes);
    writeLines(dir / "all.dat", readLines(dir / "all.dat"));
    EXPECT_EQ(Sandbox::readFile(dir / "all.dat"), bytes);
}

TEST_F(TextFile, PolishLettersBothWays) {
    const std::string text = "ąćęłńóśźż ĄĆĘŁŃÓŚŹŻ €";
    const std::string bytes =
        "\xB9\xE6\xEA\xB3\xF1\xF3\x9C\x9F\xBF \xA5\xC6\xCA\xA3\xD1\xD3\x8C\x8F\xAF \x80";
    EXPECT_EQ(decodeCp1250(bytes), text);
    EXPECT_EQ(encodeCp1250(text), bytes);

    // A trailing empty line is written as a second CR LF, and reading keeps it as an empty line.
    writeLines(dir / "pl.dat", {"Zażółć gęślą jaźń", ""});
    EXPECT_EQ(Sandbox::readFile(dir / "pl.dat"),
              "Za\xBF\xF3\xB3\xE6 g\xEA\x9Cl\xB9 ja\x9F\xF1\r\n\r\n");
    EXPECT_EQ(readLines(dir / "pl.dat"), (std::vector<std::string>{"Zażółć gęślą jaźń", ""}));
}

TEST_F(TextFile, TextALineCannotHoldIsRefusedAndTheFileUntouched) {
    Sandbox::writeFile(dir / "list.dat", "old\r\n");
    using Reason = EncodingError::Reason;
    // The cases are text that cannot be converted to CP1250, and text holding LF, CR or NUL. The
    // last one gets an explicit length so the embedded NUL stays in the string.
    const std::pair<std::string, Reason> cases[] = {
        {"a → b", Reason::NotCp1250},
        {"中文", Reason::NotCp1250},
        {"ok\xC3", Reason::NotCp1250},
        // A folder name with a line break would come back as two lines: two locations.
        {"C:\\docs\nC:\\home\\", Reason::LineBreakOrNul},
        {"C:\\docs\r", Reason::LineBreakOrNul},
        {std::string("C:\\docs\\\0Temp\\", 13), Reason::LineBreakOrNul},
    };
    for (const auto& [bad, reason] : cases) {
        SCOPED_TRACE(testing::PrintToString(bad));
        EXPECT_FALSE(storableLine(bad));
        EXPECT_EQ(unstorableReason(bad), reason);
        // writeLines must throw EncodingError carrying the bad text, the reason and the target
        // file, even though the first line is fine. A batch with one bad line is therefore refused
        // as a whole.
        try {
            writeLines(dir / "list.dat", {"first", bad});
            ADD_FAILURE() << "no EncodingError";
        } catch (const EncodingError& error) {
            EXPECT_EQ(error.text(), bad);
            EXPECT_EQ(error.reason(), reason);
            EXPECT_EQ(error.file(), dir / "list.dat");
        }
        EXPECT_THROW(appendLines(dir / "list.dat", {bad}), EncodingError);
        EXPECT_EQ(Sandbox::readFile(dir / "list.dat"), "old\r\n");
        // After each refused write and append the file still holds its old bytes, and no temporary
        // is left in the folder.
        EXPECT_EQ(directoryContents(dir), std::vector<std::string>{"list.dat"});
    }
    EXPECT_TRUE(storableLine("Zażółć ^ *.*"));
    // withVisibleControls replaces CR, LF and NUL with visible symbols, so messages can show such
    // text.
    EXPECT_EQ(withVisibleControls(std::string("a\r\nb\0", 5)), "a␍␊b␀");
}

TEST_F(TextFile, LineEnds) {
    struct Case {
        std::string bytes;
        std::vector<std::string> lines;
    };
    // CR LF and LF both end a line, and a final line needs no end. An empty file gives no lines,
    // and a CR not followed by LF stays inside the line.
    const Case cases[] = {
        {"", {}},
        {"a\r\nb\r\n", {"a", "b"}},
        {"a\nb\n", {"a", "b"}},
        {"a\r\nb\nc", {"a", "b", "c"}},
        {"last without end", {"last without end"}},
        {"\r\n", {""}},
        {"a\n\n\r\nb", {"a", "", "", "b"}},
        {"a\rb\r\n", {"a\rb"}}, // a CR alone does not end a line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(c.bytes));
        Sandbox::writeFile(dir / "f.dat", c.bytes);
        EXPECT_EQ(readLines(dir / "f.dat"), c.lines);
        // readFirstLine agrees with readLines: nullopt when the file has no lines, otherwise the
        // first line.
        EXPECT_EQ(readFirstLine(dir / "f.dat"),
                  c.lines.empty() ? std::nullopt : std::optional(c.lines.front()));
    }
}

TEST_F(TextFile, ReadingWhatCannotBeReadThrowsTheSystemError) {
    fs::create_directory(dir / "folder");
    // A missing file and a folder each throw std::system_error with the matching errno. The
    // message includes the system's text for that errno.
    const std::pair<fs::path, int> cases[] = {{dir / "missing.dat", ENOENT},
                                              {dir / "folder", EISDIR}};
    for (const auto& [file, error] : cases) {
        SCOPED_TRACE(file);
        try {
            readLines(file);
            ADD_FAILURE() << "no exception";
        } catch (const std::system_error& e) {
            EXPECT_EQ(e.code().value(), error);
            EXPECT_NE(std::string(e.what()).find(std::strerror(error)), std::string::npos);
        }
        EXPECT_THROW(readFirstLine(file), std::system_error);
    }
}

// What stands where a data file should be and is no regular file: read, it is an error at once,
// never a wait (a FIFO waits for a writer, /dev/zero never ends).
TEST_F(TextFile, OnlyARegularFileIsRead) {
    // Opening a FIFO for reading blocks until a writer appears, and /dev/zero reached through the
    // symlink never ends. Both must be rejected before any reading starts.
    ASSERT_EQ(mkfifo((dir / "fifo.dat").c_str(), 0644), 0);
    fs::create_symlink("/dev/zero", dir / "zero.dat");
    for (const char* name : {"fifo.dat", "zero.dat"}) {
        SCOPED_TRACE(name);
        const fs::path file = dir / name;
        // The read runs on another thread, so a read that blocks shows up as a timeout instead of
        // hanging the test.
        auto reading = std::async(std::launch::async, [&] {
            try {
                readLines(file);
            } catch (const FileError& error) {
                return error.code();
            }
            return std::error_code();
        });
        // After five seconds the read counts as waiting. Opening the FIFO for writing releases a
        // reader blocked in its open, so the thread can finish before the next case.
        if (reading.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
            // Let a reader blocked on the FIFO go, so that the test can end.
            const int writer = open((dir / "fifo.dat").c_str(), O_WRONLY | O_NONBLOCK);
            ADD_FAILURE() << "the read waits";
            reading.wait();
            close(writer);
            continue;
        }
        // The error must carry NotARegularFile, compared as a std::error_code.
        EXPECT_EQ(reading.get(), std::error_code(DataFileProblem::NotARegularFile));
    }
}

// A data file that could not be read is not replaced by a later write in the same run, which
// would destroy what nobody saw; once it reads again, it may be written.
TEST_F(TextFile, AFileThatCouldNotBeReadIsNotSavedOver) {
    const fs::path file = dir / "data.dat";
    // The failed read of the FIFO marks this path as not read in this run.
    ASSERT_EQ(mkfifo(file.c_str(), 0644), 0);
    EXPECT_THROW(readLines(file), FileError);
    // writeLines and replaceFile must both refuse with a write error whose code is NotReadThisRun.
    // lstat then confirms that the FIFO is still there.
    for (const auto& write : std::vector<std::function<void()>>{
             [&] { writeLines(file, {"new"}); }, [&] { replaceFile(file, "new"); }}) {
        try {
            write();
            ADD_FAILURE() << "written";
        } catch (const FileError& error) {
            EXPECT_EQ(error.operation(), FileError::Operation::Write);
            EXPECT_EQ(error.code(), std::error_code(DataFileProblem::NotReadThisRun));
        }
    }
    // Appending reads the file first, and fails there again.
    EXPECT_THROW(appendLines(file, {"new"}), FileError);
    struct stat st {};
    ASSERT_EQ(lstat(file.c_str(), &st), 0);
    EXPECT_TRUE(S_ISFIFO(st.st_mode));

    // Once the FIFO is replaced by a regular file that reads successfully, the block is lifted and
    // the next write goes through.
    fs::remove(file);
    Sandbox::writeFile(file, "old\r\n");
    EXPECT_EQ(readLines(file), std::vector<std::string>{"old"});
    writeLines(file, {"new"});
    EXPECT_EQ(Sandbox::readFile(file), "new\r\n");
}

TEST_F(TextFile, AnUnreadableFileIsNotSavedOver) {
    if (geteuid() == 0)
        GTEST_SKIP() << "root reads a file of mode 000";
    Sandbox::writeFile(dir / "data.dat", "kept\r\n");
    // Mode 000 makes the read fail with EACCES, and the later write is refused as well. The
    // content is checked only after read rights are back.
    chmod((dir / "data.dat").c_str(), 0);
    try {
        readLines(dir / "data.dat");
        ADD_FAILURE() << "read";
    } catch (const FileError& error) {
        EXPECT_EQ(error.code().value(), EACCES);
    }
    EXPECT_THROW(writeLines(dir / "data.dat", {"new"}), FileError);
    chmod((dir / "data.dat").c_str(), 0644);
    EXPECT_EQ(Sandbox::readFile(dir / "data.dat"), "kept\r\n");
}

// A write killed half way (here by the file size limit's signal, as a kill would) leaves no
// temporary file beside the data file, and the previous file whole.
TEST_F(TextFile, AKilledWriteLeavesNoTemporary) {
    Sandbox::writeFile(dir / "list.dat", "first\r\n");
    // The write runs in a forked child, so the default SIGXFSZ action can kill it without killing
    // the test.
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The child gets no core file, the default action for SIGXFSZ and a 4096-byte size limit.
        // 1000 lines of 100 characters exceed the limit, so the signal ends the child in the
        // middle of the write.
        struct rlimit noCore = {0, 0};
        setrlimit(RLIMIT_CORE, &noCore);
        std::signal(SIGXFSZ, SIG_DFL);
        struct rlimit limited = {4096, 4096};
        setrlimit(RLIMIT_FSIZE, &limited);
        writeLines(dir / "list.dat", std::vector<std::string>(1000, std::string(100, 'x')));
        // Reached only if the write never hit the limit; the WIFSIGNALED check turns that into a
        // failure.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFSIGNALED(status)) << status;
    EXPECT_EQ(WTERMSIG(status), SIGXFSZ);
    // Only the original file remains, and it still holds its first content.
    EXPECT_EQ(directoryContents(dir), std::vector<std::string>{"list.dat"});
    EXPECT_EQ(Sandbox::readFile(dir / "list.dat"), "first\r\n");
}

// Temporaries an earlier, killed run left behind are removed by the next write into their
// folder; a young one (a write in flight in another of the programs) and other files stay.
TEST_F(TextFile, StaleTemporariesAreRemovedByTheNextWrite) {
    const std::vector<std::string> stale = {".ust.dat.tmp-a1b2c3d4", ".lista_XP.dat.tmp-zz9900aa"};
    // Each kept name differs from the stale ones in one way: a fresh timestamp, a short suffix, no
    // leading dot, or an upper-case suffix on an old file. Stale means an old, dot-led name
    // followed by .tmp- and eight lower-case letters or digits.
    const std::vector<std::string> kept = {".mies.dat.tmp-young123", ".notes.tmp-keep",
                                           "report.tmp-abcdefgh", ".x.tmp-ABCDEFGH"};
    for (const auto& name : stale) {
        Sandbox::writeFile(dir / name, std::string(1024, 'x'));
        fs::last_write_time(dir / name,
                            fs::file_time_type::clock::now() - std::chrono::minutes(10));
    }
    for (const auto& name : kept)
        Sandbox::writeFile(dir / name, "x");
    fs::last_write_time(dir / ".x.tmp-ABCDEFGH",
                        fs::file_time_type::clock::now() - std::chrono::minutes(10));

    // A write to an unrelated file in the same folder triggers the cleanup.
    writeLines(dir / "data.dat", {"JESZCZE NIE CZYSZCZONO"});

    std::vector<std::string> expected = kept;
    expected.push_back("data.dat");
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(directoryContents(dir), expected);
}

TEST_F(TextFile, FailedWriteLeavesNothingBehind) {
    Sandbox::writeFile(dir / "plain", "x");
    fs::create_directory(dir / "folder");
    Sandbox::writeFile(dir / "folder/inside.dat", "kept\r\n");
    // Three targets that cannot be written: a path below a regular file, a path below a missing
    // folder, and a folder itself. Each write and each append must throw and leave nothing new
    // behind.
    const fs::path targets[] = {dir / "plain/list.dat", dir / "missing/list.dat", dir / "folder"};
    for (const fs::path& target : targets) {
        SCOPED_TRACE(target);
        EXPECT_THROW(writeLines(target, {"line"}), std::system_error);
        EXPECT_THROW(appendLines(target, {"line"}), std::system_error);
    }
    EXPECT_EQ(directoryContents(dir), (std::vector<std::string>{"folder", "plain"}));
    EXPECT_EQ(directoryContents(dir / "folder"), std::vector<std::string>{"inside.dat"});
    EXPECT_EQ(Sandbox::readFile(dir / "folder/inside.dat"), "kept\r\n");
}

TEST_F(TextFile, DiskFullMidWriteKeepsThePreviousFileWhole) {
    Sandbox::writeFile(dir / "list.dat", "first\r\nsecond\r\n");
    // A file size limit makes the write fail half way, as a full disk would.
    const std::vector<std::string> lines(1000, std::string(100, 'x'));
    struct rlimit saved {};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &saved), 0);
    // With SIGXFSZ ignored, going over the limit makes the write fail with EFBIG instead of
    // killing the process. The limit and the handler are restored before the expectations.
    const auto savedSignal = std::signal(SIGXFSZ, SIG_IGN);
    struct rlimit limited = saved;
    limited.rlim_cur = 4096;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limited), 0);
    std::error_code writeError, appendError;
    try {
        writeLines(dir / "list.dat", lines);
    } catch (const std::system_error& e) {
        writeError = e.code();
    }
    try {
        appendLines(dir / "list.dat", lines);
    } catch (const std::system_error& e) {
        appendError = e.code();
    }
    setrlimit(RLIMIT_FSIZE, &saved);
    std::signal(SIGXFSZ, savedSignal);

    // The full rewrite and the append both fail with EFBIG, yet the file keeps both old lines and
    // no temporary is left. A failed append therefore leaves no partial lines either.
    EXPECT_EQ(writeError.value(), EFBIG);
    EXPECT_EQ(appendError.value(), EFBIG);
    EXPECT_EQ(Sandbox::readFile(dir / "list.dat"), "first\r\nsecond\r\n");
    EXPECT_EQ(directoryContents(dir), std::vector<std::string>{"list.dat"});
}

TEST_F(TextFile, PermissionsOfNewAndReplacedFiles) {
    // A new file gets 0644 under umask 022 and 0600 under 077, which matches 0666 less the umask.
    const mode_t savedMask = umask(022);
    writeLines(dir / "new.dat", {"a"});
    EXPECT_EQ(permissionsOf(dir / "new.dat"), 0644u);
    umask(077);
    writeLines(dir / "private.dat", {"a"});
    EXPECT_EQ(permissionsOf(dir / "private.dat"), 0600u);
    umask(022);

    // A rewritten and appended file keeps its existing 0640 instead of taking the umask's bits.
    // replaceFile's explicit 0600 is applied to the file it writes.
    chmod((dir / "private.dat").c_str(), 0640);
    writeLines(dir / "private.dat", {"b"});
    appendLines(dir / "private.dat", {"c"});
    EXPECT_EQ(permissionsOf(dir / "private.dat"), 0640u);

    replaceFile(dir / "new.dat", "raw", 0600);
    EXPECT_EQ(permissionsOf(dir / "new.dat"), 0600u);
    EXPECT_EQ(Sandbox::readFile(dir / "new.dat"), "raw");
    umask(savedMask);
}

TEST_F(TextFile, AppendKeepsTheExistingBytes) {
    // Appending to a missing file creates it; the text is encoded as CP1250 with CR LF.
    appendLines(dir / "new.dat", {"ą"});
    EXPECT_EQ(Sandbox::readFile(dir / "new.dat"), "\xB9\r\n");

    // The existing bytes, including an LF-only line end and odd bytes, stay exactly as they were;
    // only the new lines are added after them.
    const std::string existing = "lf only\nodd \x81\x98 bytes\r\n";
    Sandbox::writeFile(dir / "list.dat", existing);
    appendLines(dir / "list.dat", {"ż", ""});
    EXPECT_EQ(Sandbox::readFile(dir / "list.dat"), existing + "\xBF\r\n\r\n");

    // A last line without its end stays a line of its own.
    Sandbox::writeFile(dir / "open.dat", "open");
    // appendLines ends the open last line first, so the new line does not join it and readLines
    // gives two lines.
    appendLines(dir / "open.dat", {"next"});
    EXPECT_EQ(readLines(dir / "open.dat"), (std::vector<std::string>{"open", "next"}));
}
