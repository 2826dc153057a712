#pragma once

#include <optional>
#include <span>
#include <string_view>

// The reference table of the "Opis typów" page: what a kind of file is and how likely it is to
// be junk. Fixed content, shown as written; nothing computes with it.
namespace cleaner {

struct FileTypeDescription {
    std::string_view type;        // extension pattern or list of extensions, without a dot
    std::string_view description; // "Opis pliku"
    std::string_view junk;        // "Śmieć (%)"
};

// The 54 rows in display order, texts exactly as shipped (spaces and spelling included).
std::span<const FileTypeDescription> fileTypeDescriptions();

// "Szukaj opisu...": the index of the first row whose type begins with the answer, letters a-z
// compared without case; nullopt when none does or the answer is empty.
std::optional<std::size_t> findFileType(std::span<const FileTypeDescription> rows,
                                        std::string_view answer);

} // namespace cleaner
