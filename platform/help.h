#pragma once

#include <filesystem>
#include <string>

// The help document of the programs: "Help.chm" in the installation directory, with the same
// pages as HTML in "help/" beside it for machines without a .chm viewer.
namespace platform {

// Shown by every program when "Help.chm" is missing.
inline constexpr const char* helpMissingMessage =
    "BŁĄD: Nie mogę odszukać programu pomocy na Twoin dysku";

enum class HelpOpened {
    Chm,     // Help.chm handed to the shell's "open"
    Html,    // no .chm viewer: help/index.html handed to the shell's "open" (the browser)
    Missing, // no Help.chm: nothing opened, the caller shows helpMissingMessage
};

// Opens the help of the installation directory. Help.chm goes to the shell's "open" when some
// program handles .chm files (xdg-mime names a default application for
// application/vnd.ms-htmlhelp), else the HTML pages go to the browser so that help always shows.
HelpOpened openHelp(const std::filesystem::path& installDir);

// The default application for a MIME type as xdg-mime reports it ("xchm.desktop"), empty when
// there is none or xdg-mime is not there.
std::string defaultApplicationFor(const std::string& mimeType);
// Test seam: the program asked instead of xdg-mime (empty: xdg-mime again).
void setMimeQueryProgram(std::string program);

} // namespace platform
