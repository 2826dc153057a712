#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The rules of the web page / e-mail dialog.
namespace cleaner {

// The address field's text in web page mode.
inline constexpr const char* kWebPrefix = "http://";

// Whether web page mode has a real address to open: not empty and not just "http://".
bool isWebAddressGiven(std::string_view address);

// The "mailto:" address of a new message: "mailto:" + recipient + "?Subject=" + subject +
// "&Body=", then "%0D%0A" and the line for every body line. The recipient and the text stay as
// typed except the characters that would change the address's meaning (RFC 6068): "%", "&", "#"
// and "?" in the subject and the lines are percent-encoded, so the message gets the subject and
// the body the user wrote.
std::string mailtoAddress(std::string_view recipient, std::string_view subject,
                          const std::vector<std::string>& bodyLines);

// The lines of a multi-line text as a memo holds them: split at line breaks (CR LF, LF or CR),
// a final line break not starting another line; no lines for an empty text.
std::vector<std::string> memoLines(std::string_view text);

} // namespace cleaner
