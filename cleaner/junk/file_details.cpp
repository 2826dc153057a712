#include "cleaner/junk/file_details.h"

#include "common/letter_case.h"
#include "platform/date_format.h"
#include "platform/short_name.h"

#include <algorithm>
#include <vector>

namespace cleaner {

std::optional<FileDetails> readFileDetails(const platform::WalkedFile& file) {
    if (!file.directory)
        return std::nullopt;
    const auto info = platform::walkedFileInfo(file);
    if (!info || info->isDirectory)
        return std::nullopt;
    // Every name of the directory, the file's own among them, in the order their aliases are
    // numbered. Creation order is not known here: names sorted with letter case ignored (the
    // order an NTFS listing has) give every file of a directory its own alias, the same each time.
    std::vector<std::string> names = platform::walkedDirectoryNames(*file.directory);
    std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        const std::string upperA = common::toUpperAscii(a), upperB = common::toUpperAscii(b);
        return upperA != upperB ? upperA < upperB : a < b;
    });
    FileDetails details;
    details.size = info->size;
    details.date = platform::shortDate(info->lastWrite);
    details.dosName = platform::shortName(info->name, names);
    return details;
}

std::string sizeInThreeUnits(std::int64_t bytes) {
    return std::to_string(bytes) + " B/ " + std::to_string(bytes / 1024) + " KB/" +
           std::to_string(bytes / 1048576) + " MB";
}

} // namespace cleaner
