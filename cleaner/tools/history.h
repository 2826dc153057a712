#pragma once

#include "cleaner/tools/tools_context.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

// The rules of the browser history window.
namespace cleaner {

// The addresses the history window lists begin with this.
inline constexpr const char* kHistoryPrefix = "http://";

// A last visit (a Windows file time, UTC) as the window shows it: in local time, cut to the
// 2-second steps of a DOS date and time (years 1980 to 2107; anything else, the zero time
// 1899-12-30), as "yyyy-MM-dd HH:mm:ss", the time left out at exactly midnight.
std::string visitTimeText(std::int64_t fileTime);

// "Znaleziono: N plików historii"
std::string historyCountText(std::size_t found);

// The user's history folder of the Windows family: 9x/Me on C:, XP and 2000/NT on the drive of
// the first location. nullopt for Windows 3.1 and when the location list is empty.
std::optional<std::string> historyFolder(const UserFacts& facts);

} // namespace cleaner
