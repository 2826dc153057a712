/*
 * Maps each system family to its list-file name and its built-in default locations, and converts
 * between Location values and "directory^mask" lines. Reading keeps every non-empty line. A line
 * holding a NUL is marked unusable, and each NUL is replaced by a visible symbol. Writing builds
 * every line first and throws on any unusable location, so the file is never written with an
 * altered line.
 */
#include "cleaner/locations/location_list.h"

#include "common/text_file.h"

namespace cleaner {

std::string listFileName(SystemFamily family) {
    switch (family) {
    case SystemFamily::Win9x:
        return "lista.dat";
    case SystemFamily::WinXP:
        return "lista_XP.dat";
    case SystemFamily::WinNT:
        return "lista_NT.dat";
    case SystemFamily::Win31:
        break;
    }
    // Windows 3.1 leaves the switch and gets an empty name; forgetAllLocations then skips the list
    // file.
    return {};
}

// Every default directory ends in a backslash, the same form locationDirectory produces. Windows
// 3.1 gets an empty list.
std::vector<Location> defaultLocations(SystemFamily family) {
    switch (family) {
    case SystemFamily::Win9x:
        return {{"C:\\Windows\\", "*.LOG"},
                {"C:\\Windows\\", "*.TMP"},
                {"C:\\Windows\\Temp\\", "*.*"},
                {"C:\\WINDOWS\\Historia\\History.IE5\\", "*.DAT"},
                {"C:\\Temp\\", "*.*"},
                {"C:\\WINDOWS\\Temporary Internet Files\\", "*.*"},
                {"C:\\WINDOWS\\Downloaded Program Files\\", "*.*"}};
    case SystemFamily::WinXP:
        return {{"C:\\Windows\\", "*.LOG"},     {"C:\\Windows\\", "*.TMP"},
                {"C:\\Windows\\Temp\\", "*.*"}, {"C:\\WINDOWS\\Historia\\History.IE5\\", "*.DAT"},
                {"C:\\Temp\\", "*.*"},          {"C:\\WINDOWS\\Downloaded Program Files\\", "*.*"}};
    case SystemFamily::WinNT:
        return {{"C:\\Winnt\\", "*.LOG"},     {"C:\\Winnt\\", "*.TMP"},
                {"C:\\Winnt\\Temp\\", "*.*"}, {"C:\\Winnt\\Historia\\History.IE5\\", "*.DAT"},
                {"C:\\Temp\\", "*.*"},        {"C:\\Winnt\\Downloaded Program Files\\", "*.*"}};
    case SystemFamily::Win31:
        break;
    }
    return {};
}

namespace {
// How a NUL of an unusable line is shown: U+2400 SYMBOL FOR NULL.
constexpr std::string_view kShownNul = "\u2400";

// Copies the text and turns each NUL into kShownNul, so "a<NUL>b" is shown as "a␀b".
std::string showingNuls(std::string_view text) {
    std::string shown;
    for (char c : text) {
        if (c == '\0')
            shown += kShownNul;
        else
            shown += c;
    }
    return shown;
}
} // namespace

Location parseLocationLine(std::string_view line) {
    // The split is at the first caret: "C:\Temp\^*.~^" gives the directory "C:\Temp\" and the mask
    // "*.~^".
    const auto caret = line.find('^');
    Location location;
    if (caret == std::string_view::npos) {
        // With no caret the whole line is the directory and the mask stays empty.
        location.directory = line;
    } else {
        location.directory = line.substr(0, caret);
        location.mask = line.substr(caret + 1);
    }
    // A NUL would cut the path handed to the system (C:\home\docs\<NUL>Temp\ would become
    // C:\home\docs\): such a line is never a place to search.
    if (line.find('\0') != std::string_view::npos) {
        // Both parts are converted, since each may hold a NUL.
        location.directory = showingNuls(location.directory);
        location.mask = showingNuls(location.mask);
        location.usable = false;
    }
    return location;
}

std::string formatLocationLine(const Location& location) {
    return location.directory + "^" + location.mask;
}

std::vector<Location> readLocationFile(const std::filesystem::path& file) {
    std::vector<Location> locations;
    for (const auto& line : common::readLines(file)) {
        if (!line.empty())
            locations.push_back(parseLocationLine(line));
    }
    return locations;
}

void writeLocationFile(const std::filesystem::path& file, const std::vector<Location>& locations) {
    std::vector<std::string> lines;
    lines.reserve(locations.size());
    for (const auto& location : locations) {
        // The throw comes before writeLines, so the file on disk is left untouched when any
        // location is unusable.
        if (!location.usable)
            throw common::EncodingError(file, formatLocationLine(location),
                                        common::EncodingError::Reason::LineBreakOrNul);
        lines.push_back(formatLocationLine(location));
    }
    common::writeLines(file, lines);
}

} // namespace cleaner
