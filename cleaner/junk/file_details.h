#pragma once

#include "platform/walked_file.h"

#include <cstdint>
#include <optional>
#include <string>

// What the file properties window shows of one junk-list row, read anew from the disk.
namespace cleaner {

struct FileDetails {
    std::int64_t size = 0;
    std::string date;    // last write, short date
    std::string dosName; // the computed 8.3 alias; empty when the name already is one
};

// Looks the listed file up again where the walk saw it (never a twin or a file reached by
// parsing the shown path); nullopt when it is gone, is a directory, or its directory is no
// longer the one walked.
std::optional<FileDetails> readFileDetails(const platform::WalkedFile& file);

// "<bytes> B/ <KB> KB/<MB> MB", fractions dropped.
std::string sizeInThreeUnits(std::int64_t bytes);

} // namespace cleaner
