#pragma once

#include "platform/drive_table.h"
#include "platform/walked_file.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// What a properties window shows of one file, read anew from the disk. Both programs show the
// same file the same way: one size text, one alias numbering, one date format.
namespace platform {

struct FileDetails {
    std::int64_t size = 0;
    std::string date;    // last write, short date
    std::string dosName; // the 8.3 alias; empty when the name already is one
};

// A file a walk listed, looked up again where the walk saw it (never a twin or a file reached by
// parsing the shown path); nullopt when it is gone, is a directory, or its directory is no
// longer the one walked.
std::optional<FileDetails> fileDetails(const WalkedFile& file);
// A file by its Windows path (a link is described as the link itself); nullopt when it does not
// exist or is a directory.
std::optional<FileDetails> fileDetails(const DriveTable& drives, std::string_view windowsPath);

// "<bytes> B/ <KB> KB/<MB> MB", each truncated.
std::string sizeText(std::int64_t bytes);

} // namespace platform
