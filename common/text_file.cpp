/*
 * Implements the data-file layer: Windows-1250 conversion through a 128-entry table and its
 * reverse map, whole-file reads of regular files only, and replacement through a temporary file
 * and a rename. readLines and appendLines read through readBytes, which records in a process-wide
 * set, guarded by a mutex, each file whose read failed; replaceFile refuses any file in that set
 * until a later read of it succeeds. writeLines and appendLines encode every line before any file
 * is touched, so an EncodingError leaves the disk unchanged. replaceFile first tries an unnamed
 * O_TMPFILE file, falls back to a randomly named one, then renames it and syncs the directory.
 */
#include "common/text_file.h"

#include <array>
#include <cerrno>
#include <dirent.h>
#include <fcntl.h>
#include <mutex>
#include <random>
#include <set>
#include <sys/stat.h>
#include <system_error>
#include <time.h>
#include <unistd.h>
#include <unordered_map>

namespace fs = std::filesystem;

namespace common {

namespace {

// Code points of the bytes 0x80-0xFF. The five bytes Windows-1250 leaves undefined (0x81, 0x83,
// 0x88, 0x90, 0x98) stand for the code point of the same value.
constexpr std::array<char32_t, 128> upperHalf = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021, // 80
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179, // 88
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 90
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A, // 98
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7, // A0
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B, // A8
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7, // B0
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C, // B8
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7, // C0
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E, // C8
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7, // D0
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF, // D8
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7, // E0
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F, // E8
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7, // F0
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9, // F8
};

// Built once on first use; emplace keeps the first byte should a code point appear twice. Bytes
// below 0x80 are not in the map, since encodeCp1250 handles them before looking it up.
const std::unordered_map<char32_t, unsigned char>& encodingTable() {
    static const auto table = [] {
        std::unordered_map<char32_t, unsigned char> map;
        for (std::size_t i = 0; i < upperHalf.size(); ++i)
            map.emplace(upperHalf[i], static_cast<unsigned char>(0x80 + i));
        return map;
    }();
    return table;
}

// e.g. U+00A9 becomes 0xC2 0xA9 (0xC0|0xA9>>6, 0x80|0xA9&0x3F) and U+20AC becomes 0xE2 0x82 0xAC.
void appendUtf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        // Every code point of the table lies below U+10000.
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

// Next code point of a UTF-8 text; nullopt for a malformed sequence.
std::optional<char32_t> nextCodePoint(std::string_view text, std::size_t& pos) {
    // Requires pos < text.size(), which the caller's loop guarantees; pos advances only when a
    // whole valid sequence is read.
    const auto lead = static_cast<unsigned char>(text[pos]);
    int length;
    char32_t c;
    if (lead < 0x80) {
        ++pos;
        return lead;
    } else if ((lead & 0xE0) == 0xC0) {
        length = 2;
        c = lead & 0x1F;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3;
        c = lead & 0x0F;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4;
        c = lead & 0x07;
    } else {
        return std::nullopt;
    }
    // A sequence cut off by the end of the text is malformed rather than read past the end.
    if (pos + length > text.size())
        return std::nullopt;
    for (int i = 1; i < length; ++i) {
        const auto byte = static_cast<unsigned char>(text[pos + i]);
        if ((byte & 0xC0) != 0x80)
            return std::nullopt;
        c = (c << 6) | (byte & 0x3F);
    }
    // Indexed by length, these minima reject overlong forms, e.g. C0 80 decodes to 0, below the
    // 0x80 a two-byte form needs; values past U+10FFFF and UTF-16 surrogates fail as well.
    static constexpr char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (c < smallest[length] || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        return std::nullopt;
    pos += length;
    return c;
}

class DataFileCategory : public std::error_category {
public:
    const char* name() const noexcept override { return "data file"; }
    std::string message(int value) const override {
        // A value outside the enum falls through to the generic message.
        switch (static_cast<DataFileProblem>(value)) {
        case DataFileProblem::NotARegularFile:
            return "to nie jest zwykły plik";
        case DataFileProblem::NotReadThisRun:
            return "plik nie dał się odczytać, więc nie zostanie nadpisany";
        }
        return "nieznany błąd pliku";
    }
};

[[noreturn]] void throwReadError(const fs::path& file, std::error_code code) {
    throw FileError(FileError::Operation::Read, file, code);
}

[[noreturn]] void throwWriteError(const fs::path& file, std::error_code code) {
    throw FileError(FileError::Operation::Write, file, code);
}

std::error_code systemError(int error) {
    return {error, std::system_category()};
}

// Files whose last read failed in this run: writing them would replace content never seen.
std::mutex unreadMutex;
// Keyed by registryKey, so relative and absolute spellings of one path share an entry.
std::set<fs::path> unreadFiles;

// Uses the path as given when absolute fails; lexically_normal does not resolve symlinks, so two
// links to one file stay separate keys.
fs::path registryKey(const fs::path& file) {
    std::error_code error;
    const fs::path absolute = fs::absolute(file, error);
    return (error ? file : absolute).lexically_normal();
}

void rememberRead(const fs::path& file, bool succeeded) {
    std::lock_guard lock(unreadMutex);
    // A later successful read erases the entry, which lets writes to that file go ahead again.
    if (succeeded)
        unreadFiles.erase(registryKey(file));
    else
        unreadFiles.insert(registryKey(file));
}

bool readFailedThisRun(const fs::path& file) {
    std::lock_guard lock(unreadMutex);
    return unreadFiles.count(registryKey(file)) > 0;
}

// The whole buffer is built before anything is written, and the unstorableReason check guarantees
// the encodeCp1250 result is never nullopt when dereferenced; e.g. {"a", "b"} gives "a\r\nb\r\n"
// and an empty list gives empty bytes.
std::string encodeOrThrow(const fs::path& file, const std::vector<std::string>& lines) {
    std::string bytes;
    for (const std::string& line : lines) {
        if (const auto reason = unstorableReason(line))
            throw EncodingError(file, line, *reason);
        bytes += *encodeCp1250(line);
        bytes += "\r\n";
    }
    return bytes;
}

// The whole content of a regular file; nullopt when it does not exist.
std::optional<std::string> readBytes(const fs::path& file, bool missingIsError) {
    // Without O_NONBLOCK, opening a FIFO would wait for a writer for ever.
    const int fd = ::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    // A missing file returns nullopt only when missingIsError is false; ENOENT is never recorded
    // as an unread file, so a missing file does not block writes, whereas another open error such
    // as EACCES does.
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT && !missingIsError)
            return std::nullopt;
        if (error != ENOENT)
            rememberRead(file, false);
        throwReadError(file, systemError(error));
    }
    // Every failure after the open closes the descriptor, marks the file unread and throws.
    auto fail = [&](std::error_code code) {
        ::close(fd);
        rememberRead(file, false);
        throwReadError(file, code);
    };
    struct stat st {};
    if (::fstat(fd, &st) != 0)
        fail(systemError(errno));
    // A directory is reported as EISDIR; a FIFO, socket or device gets NotARegularFile, and is
    // rejected before any read could wait.
    if (S_ISDIR(st.st_mode))
        fail(systemError(EISDIR));
    if (!S_ISREG(st.st_mode))
        fail(DataFileProblem::NotARegularFile);
    std::string bytes;
    char buffer[65536];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0) {
            // An interrupted read is retried, so a signal does not turn into a read error.
            if (errno == EINTR)
                continue;
            fail(systemError(errno));
        }
        if (n == 0)
            break;
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    rememberRead(file, true);
    return bytes;
}

constexpr char kTemporaryDigits[] = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kTemporarySuffixLength = 8;

// e.g. data.dat gives a name like ".data.dat.tmp-k3x9a0qz": the leading dot hides it and the shape
// matches isTemporaryName. The generator is shared, hence the mutex.
std::string temporaryNameFor(const fs::path& file) {
    static std::mutex generatorMutex;
    static std::mt19937_64 generator{std::random_device{}()};
    std::lock_guard lock(generatorMutex);
    std::string suffix(kTemporarySuffixLength, 'x');
    for (char& c : suffix)
        c = kTemporaryDigits[generator() % (sizeof kTemporaryDigits - 1)];
    return "." + file.filename().string() + ".tmp-" + suffix;
}

// ".NAME.tmp-" and eight of our digits: a temporary this code names.
bool isTemporaryName(std::string_view name) {
    constexpr std::string_view marker = ".tmp-";
    // The minimum is 15 characters, the dot, one name character, the marker and eight digits, e.g.
    // ".a.tmp-abcdefgh"; the name part is not checked further.
    if (name.size() < 1 + 1 + marker.size() + kTemporarySuffixLength || name.front() != '.')
        return false;
    const std::size_t suffixAt = name.size() - kTemporarySuffixLength;
    if (name.substr(suffixAt - marker.size(), marker.size()) != marker)
        return false;
    for (char c : name.substr(suffixAt)) {
        if (std::string_view(kTemporaryDigits).find(c) == std::string_view::npos)
            return false;
    }
    return true;
}

// A temporary younger than this may belong to a write in flight in another of our programs.
constexpr time_t kStaleAfterSeconds = 60;

// Removes, once per directory and run, the temporaries a killed write left behind.
void removeStaleTemporaries(const fs::path& directory) {
    static std::mutex cleanedMutex;
    static std::set<fs::path> cleaned;
    {
        std::lock_guard lock(cleanedMutex);
        // The directory is marked as done before listing it, so even when opening it fails the
        // cleanup is not tried again in this run.
        if (!cleaned.insert(registryKey(directory)).second)
            return;
    }
    const int dirFd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd < 0)
        return;
    DIR* listing = ::fdopendir(dirFd);
    if (!listing) {
        ::close(dirFd);
        return;
    }
    const time_t now = ::time(nullptr);
    std::vector<std::string> stale;
    while (const dirent* entry = ::readdir(listing)) {
        if (!isTemporaryName(entry->d_name))
            continue;
        struct stat st {};
        // Only regular files are removed, symlinks not followed, and only once their modification
        // time is at least 60 seconds old; names are gathered first and unlinked after the
        // listing, and unlink failures are ignored.
        if (::fstatat(dirFd, entry->d_name, &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(st.st_mode) &&
            now - st.st_mtime >= kStaleAfterSeconds)
            stale.emplace_back(entry->d_name);
    }
    for (const std::string& name : stale)
        ::unlinkat(dirFd, name.c_str(), 0);
    ::closedir(listing);
}

// Gives the new file the requested permissions, or those (and where allowed the owner) of the
// file it replaces. Returns 0 or an errno.
int setPermissions(int fd, std::optional<unsigned> mode, const struct stat* previous) {
    // An explicit mode wins and the owner is left alone; fchmod is not subject to the umask.
    if (mode)
        return ::fchmod(fd, *mode) == 0 ? 0 : errno;
    if (previous) {
        if (previous->st_uid != ::geteuid() || previous->st_gid != ::getegid()) {
            // Only possible for a privileged user; otherwise the new owner is us.
            [[maybe_unused]] int ignored = ::fchown(fd, previous->st_uid, previous->st_gid);
        }
        // 07777 keeps the set-id and sticky bits along with the permission bits and drops the file
        // type bits.
        return ::fchmod(fd, previous->st_mode & 07777) == 0 ? 0 : errno;
    }
    // With neither a mode nor a replaced file, the creation mode 0644 less the umask stays.
    return 0;
}

// Returns 0 or an errno.
int writeAllAndSync(int fd, std::string_view bytes) {
    // Loops over partial writes; the fsync makes the data durable before the rename can give it
    // the file's name.
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return errno;
        }
        written += static_cast<std::size_t>(n);
    }
    return ::fsync(fd) == 0 ? 0 : errno;
}

// Writes the bytes into an unnamed file of the directory, then links it under a temporary name
// (only for the instant before the rename). nullopt when the file system cannot do so: the
// caller then writes a named temporary. Throws FileError for a real write error.
std::optional<fs::path> writeUnnamedTemporary(const fs::path& file, const fs::path& directory,
                                              std::string_view bytes, std::optional<unsigned> mode,
                                              const struct stat* previous) {
    // Any open failure, such as a file system without O_TMPFILE, returns nullopt so the caller
    // falls back to a named temporary.
    const int fd = ::open(directory.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0644);
    if (fd < 0)
        return std::nullopt;
    if (const int error = setPermissions(fd, mode, previous); error != 0) {
        ::close(fd);
        throwWriteError(file, systemError(error));
    }
    if (const int error = writeAllAndSync(fd, bytes); error != 0) {
        ::close(fd);
        throwWriteError(file, systemError(error));
    }
    const std::string self = "/proc/self/fd/" + std::to_string(fd);
    // Linking the descriptor's /proc entry names the unnamed file; up to 101 random names are
    // tried, and any other link error drops the written data and falls back, so the caller writes
    // the bytes again.
    for (int attempt = 0; attempt <= 100; ++attempt) {
        fs::path temporary = directory / temporaryNameFor(file);
        if (::linkat(AT_FDCWD, self.c_str(), AT_FDCWD, temporary.c_str(), AT_SYMLINK_FOLLOW) == 0) {
            ::close(fd);
            return temporary;
        }
        if (errno != EEXIST)
            break;
    }
    ::close(fd);
    return std::nullopt;
}

fs::path writeNamedTemporary(const fs::path& file, const fs::path& directory,
                             std::string_view bytes, std::optional<unsigned> mode,
                             const struct stat* previous) {
    fs::path temporary;
    int fd = -1;
    // EEXIST retries with a new name up to the 102nd attempt, while any other open error throws at
    // once.
    for (int attempt = 0; fd < 0; ++attempt) {
        temporary = directory / temporaryNameFor(file);
        // 0644 subject to the umask, as any new file.
        fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
        if (fd < 0 && (errno != EEXIST || attempt > 100))
            throwWriteError(file, systemError(errno));
    }
    int error = setPermissions(fd, mode, previous);
    if (error == 0)
        error = writeAllAndSync(fd, bytes);
    // A close failure counts only when nothing failed earlier; on any error the temporary is
    // unlinked before throwing.
    if (::close(fd) != 0 && error == 0)
        error = errno;
    if (error != 0) {
        ::unlink(temporary.c_str());
        throwWriteError(file, systemError(error));
    }
    return temporary;
}

} // namespace

// The message is a reason prefix followed by the raw text, its control characters unchanged.
EncodingError::EncodingError(fs::path file, std::string text, Reason reason)
    : std::runtime_error((reason == Reason::NotCp1250 ? "text cannot be stored in Windows-1250: "
                                                      : "text holds a line break or NUL: ") +
                         text),
      file_(std::move(file)), text_(std::move(text)), reason_(reason) {}

const std::error_category& dataFileCategory() {
    static const DataFileCategory category;
    return category;
}

std::error_code make_error_code(DataFileProblem problem) {
    return {static_cast<int>(problem), dataFileCategory()};
}

// e.g. a failed write of /tmp/x gives the message "cannot write /tmp/x" ahead of the error code's
// own text.
FileError::FileError(Operation operation, fs::path file, std::error_code code)
    : std::system_error(code, (operation == Operation::Read    ? "cannot read "
                               : operation == Operation::Write ? "cannot write "
                                                               : "cannot remove ") +
                                  file.string()),
      operation_(operation), file_(std::move(file)) {}

// Every byte maps, so decoding never fails; reserve is only a lower bound, since upper-half bytes
// expand to two or three UTF-8 bytes.
std::string decodeCp1250(std::string_view bytes) {
    std::string text;
    text.reserve(bytes.size());
    for (char byte : bytes) {
        const auto value = static_cast<unsigned char>(byte);
        if (value < 0x80)
            text += byte;
        else
            appendUtf8(text, upperHalf[value - 0x80]);
    }
    return text;
}

// Fails at the first malformed sequence or unmapped character; each code point yields one byte, so
// the reserve is an upper bound.
std::optional<std::string> encodeCp1250(std::string_view utf8) {
    const auto& table = encodingTable();
    std::string bytes;
    bytes.reserve(utf8.size());
    for (std::size_t pos = 0; pos < utf8.size();) {
        const std::optional<char32_t> c = nextCodePoint(utf8, pos);
        if (!c)
            return std::nullopt;
        if (*c < 0x80) {
            bytes += static_cast<char>(*c);
            continue;
        }
        const auto found = table.find(*c);
        if (found == table.end())
            return std::nullopt;
        bytes += static_cast<char>(found->second);
    }
    return bytes;
}

bool fitsCp1250(std::string_view utf8) {
    return encodeCp1250(utf8).has_value();
}

std::optional<EncodingError::Reason> unstorableReason(std::string_view utf8) {
    // The three-character view is needed to include the NUL; line breaks are checked first, so
    // text with both problems reports LineBreakOrNul.
    if (utf8.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos)
        return EncodingError::Reason::LineBreakOrNul;
    if (!fitsCp1250(utf8))
        return EncodingError::Reason::NotCp1250;
    return std::nullopt;
}

bool storableLine(std::string_view utf8) {
    return !unstorableReason(utf8);
}

std::string withVisibleControls(std::string_view utf8) {
    std::string shown;
    shown.reserve(utf8.size());
    // Working byte by byte is sound because CR, LF and NUL never occur inside a multibyte UTF-8
    // sequence.
    for (char c : utf8) {
        if (c == '\r')
            shown += "\u240D";
        else if (c == '\n')
            shown += "\u240A";
        else if (c == '\0')
            shown += "\u2400";
        else
            shown += c;
    }
    return shown;
}

std::vector<std::string> readLines(const fs::path& file) {
    // With missingIsError set, a missing file throws instead of yielding nullopt, so the
    // dereference always has a value.
    const std::string bytes = *readBytes(file, true);
    std::vector<std::string> lines;
    std::size_t start = 0;
    // Splits on LF and drops one CR before it; a trailing LF adds no empty line, and a final line
    // without LF is kept, e.g. "a\r\nb\n\nc" gives "a", "b", "", "c", while a final "x\r" keeps
    // its CR.
    while (start < bytes.size()) {
        std::size_t end = bytes.find('\n', start);
        const bool lineEnded = end != std::string::npos;
        if (!lineEnded)
            end = bytes.size();
        std::size_t length = end - start;
        if (lineEnded && length > 0 && bytes[end - 1] == '\r')
            --length;
        lines.push_back(decodeCp1250(std::string_view(bytes).substr(start, length)));
        start = end + 1;
    }
    return lines;
}

std::optional<std::string> readFirstLine(const fs::path& file) {
    std::vector<std::string> lines = readLines(file);
    // A file holding only "\r\n" gives an empty string, not nullopt.
    if (lines.empty())
        return std::nullopt;
    return std::move(lines.front());
}

void replaceFile(const fs::path& file, std::string_view bytes, std::optional<unsigned> mode) {
    // Checked before anything on disk changes.
    if (readFailedThisRun(file))
        throwWriteError(file, DataFileProblem::NotReadThisRun);
    // A bare file name writes its temporary in the current directory, where rename stays on the
    // same file system.
    const fs::path directory = file.has_parent_path() ? file.parent_path() : fs::path(".");
    removeStaleTemporaries(directory);

    // Keep the permissions (and, where allowed, the owner) of the file being replaced.
    struct stat previous {};
    // stat follows symlinks, so a link's target supplies the permissions, yet the rename then
    // replaces the link itself with a regular file.
    const bool replacing = ::stat(file.c_str(), &previous) == 0 && S_ISREG(previous.st_mode);
    const struct stat* replaced = replacing ? &previous : nullptr;

    std::optional<fs::path> temporary =
        writeUnnamedTemporary(file, directory, bytes, mode, replaced);
    if (!temporary)
        temporary = writeNamedTemporary(file, directory, bytes, mode, replaced);
    // On failure the temporary is unlinked and the old file stays in place.
    if (::rename(temporary->c_str(), file.c_str()) != 0) {
        const int error = errno;
        ::unlink(temporary->c_str());
        throwWriteError(file, systemError(error));
    }
    // Make the rename itself durable.
    const int directoryFd = ::open(directory.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A directory that cannot be opened or synced is ignored; the rename has already happened.
    if (directoryFd >= 0) {
        ::fsync(directoryFd);
        ::close(directoryFd);
    }
}

void writeLines(const fs::path& file, const std::vector<std::string>& lines) {
    replaceFile(file, encodeOrThrow(file, lines));
}

void appendLines(const fs::path& file, const std::vector<std::string>& lines) {
    // Encoding comes first, so an EncodingError is thrown before the file is read; a missing file
    // starts empty, and any other read error throws and marks the file unread.
    const std::string added = encodeOrThrow(file, lines);
    std::string bytes = readBytes(file, false).value_or(std::string());
    // A last line without its line end would otherwise swallow the first new line.
    if (!bytes.empty() && bytes.back() != '\n')
        bytes += "\r\n";
    bytes += added;
    replaceFile(file, bytes);
}

} // namespace common
