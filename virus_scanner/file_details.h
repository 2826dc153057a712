#pragma once

#include <optional>
#include <string>
#include <string_view>

// What the properties window and the folder picker of the virus scanner show and decide beyond
// the details every file has (platform/file_details.h).
namespace virkil {

// The type description by the path's last three characters, a-z compared without case; empty
// for an extension the scan never reports.
std::string fileTypeText(std::string_view path);
// The folder picker's answer to OK for the chosen parsing name: nullopt when it is accepted as
// the scan target, otherwise the message to show.
std::optional<std::string> folderRefusal(std::string_view chosen);

} // namespace virkil
