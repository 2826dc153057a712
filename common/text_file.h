#pragma once

#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>
#include <vector>

// The data files: plain text lines in Windows-1250 on disk, UTF-8 in memory, CR LF written,
// LF alone accepted on reading. A file is always replaced whole through a temporary file and a
// rename, so a failed write leaves the previous file intact.
namespace common {

// A text a data file cannot hold: a character Windows-1250 lacks, or a line break or NUL, which
// would turn one value into two lines (or cut it) when the file is read back. Nothing was
// written.
class EncodingError : public std::runtime_error {
public:
    enum class Reason { NotCp1250, LineBreakOrNul };
    EncodingError(std::filesystem::path file, std::string text, Reason reason);

    // Empty when the text was only checked, not written to a file.
    const std::filesystem::path& file() const { return file_; }
    const std::string& text() const { return text_; }
    Reason reason() const { return reason_; }

private:
    std::filesystem::path file_;
    std::string text_;
    Reason reason_;
};

// Reasons of our own why a data file is not read or written; the system's reasons are errno.
enum class DataFileProblem {
    // A directory, FIFO, socket or device stands where the file should be.
    NotARegularFile = 1,
    // The file exists but could not be read in this run: writing would replace what was never
    // seen.
    NotReadThisRun,
};
const std::error_category& dataFileCategory();
std::error_code make_error_code(DataFileProblem problem);

// A data file that could not be read or written; code() is the system's error or one of ours.
class FileError : public std::system_error {
public:
    enum class Operation { Read, Write, Remove };
    FileError(Operation operation, std::filesystem::path file, std::error_code code);

    Operation operation() const { return operation_; }
    const std::filesystem::path& file() const { return file_; }

private:
    Operation operation_;
    std::filesystem::path file_;
};

// Decoding never fails: the five bytes Windows-1250 leaves undefined map to the code point of
// the same value, so a file read and written back is unchanged.
std::string decodeCp1250(std::string_view bytes);
// nullopt when some character has no Windows-1250 byte.
std::optional<std::string> encodeCp1250(std::string_view utf8);
bool fitsCp1250(std::string_view utf8);
// What keeps a text from being one line of a data file; nullopt when it can be.
std::optional<EncodingError::Reason> unstorableReason(std::string_view utf8);
// The text fits one line of a data file: Windows-1250 holds it, and it has no CR, LF or NUL.
bool storableLine(std::string_view utf8);
// The text with CR, LF and NUL as the symbols that show them ("␍", "␊", "␀"), for messages.
std::string withVisibleControls(std::string_view utf8);

// Only a regular file is read: a FIFO or a device in its place is an error, never a wait.
// Throws FileError (with the system's error) when the file cannot be read; until a later read
// succeeds, every write to that file is then refused, so nothing unseen is saved over.
std::vector<std::string> readLines(const std::filesystem::path& file);
// The first line, or nullopt when the file is empty. Throws like readLines.
std::optional<std::string> readFirstLine(const std::filesystem::path& file);

// Replaces the file atomically with the lines, each ended by CR LF. Throws EncodingError before
// touching anything when a line cannot be stored, FileError when writing fails.
void writeLines(const std::filesystem::path& file, const std::vector<std::string>& lines);
// Appends lines to the file (created when missing), keeping its bytes; atomic like writeLines.
void appendLines(const std::filesystem::path& file, const std::vector<std::string>& lines);

// Replaces the file atomically with the bytes: an unnamed temporary file beside it, flushed to
// disk, then given a name and renamed over it, so a killed program leaves no half-written
// temporary behind. The new file gets the given mode, else the replaced file's permissions,
// else 0644 less the umask. Throws FileError (nothing changed) when writing fails. The first
// write into a directory removes the named temporaries earlier runs left there.
void replaceFile(const std::filesystem::path& file, std::string_view bytes,
                 std::optional<unsigned> mode = std::nullopt);

} // namespace common

template <> struct std::is_error_code_enum<common::DataFileProblem> : std::true_type {};
