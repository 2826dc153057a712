#pragma once

#include "platform/drive_table.h"
#include "platform/file_entry.h"

#include <optional>
#include <string>
#include <string_view>

// Single-file services on Windows paths.
namespace platform {

bool fileExists(const DriveTable& drives, std::string_view windowsPath); // not a directory
bool directoryExists(const DriveTable& drives, std::string_view windowsPath);
std::optional<FileInfo> fileInfo(const DriveTable& drives, std::string_view windowsPath);
// "Attributes to archive only": gives the owner write permission. Never follows a link.
bool resetAttributes(const DriveTable& drives, std::string_view windowsPath);

} // namespace platform
