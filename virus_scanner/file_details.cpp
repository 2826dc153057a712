/*
 * Two decisions for the scanner's dialogs: the description shown for a found file's type, looked
 * up by extension in a fixed table, and whether the folder picker's chosen path is accepted, with
 * the message to show when it is not.
 */
#include "virus_scanner/file_details.h"

#include "common/letter_case.h"

namespace virkil {

std::string fileTypeText(std::string_view path) {
    struct Type {
        std::string_view extension;
        std::string_view text;
    };
    static constexpr Type types[] = {
        {"EXE", "Plik wykonywalny"},
        {"COM", "Plik wykonywalny znany z MS DOS"},
        {"BAT", "Plik wsadowy (Język powłoki Windows)"},
        {"CAB", "Plik skompresowany firmy Microsoft)"},
        {"DLL", "Plik biblioteli ladowanej dynamiczne"},
        {"OCX", "Plik kontroli ActiveX"},
        {"VBS", "Plik języka skryptowego Visual Basic Script"},
    };
    // A path shorter than three characters cannot hold an extension and gets no description.
    if (path.size() < 3)
        return {};
    // Only the last three characters are compared, upper-cased first, so "a.dll" gives "DLL" and
    // matches that row.
    const std::string extension = common::toUpperAscii(path.substr(path.size() - 3));
    for (const Type& type : types) {
        if (type.extension == extension)
            return std::string(type.text);
    }
    return {};
}

std::optional<std::string> folderRefusal(std::string_view chosen) {
    if (chosen.empty())
        return std::string("Nie wybrano żadnego katalogu");
    // Only a drive path ("C:\...") passes: network paths and virtual folders are refused.
    if (chosen.size() < 3 || chosen[2] != '\\')
        return std::string(chosen) + " nie jest katalogiem";
    return std::nullopt;
}

} // namespace virkil
