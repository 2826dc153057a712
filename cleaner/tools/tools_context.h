#pragma once

#include "cleaner/locations/location_list.h"

#include "platform/drive_table.h"

#include <functional>
#include <string>

// What the tool windows need from the rest of the cleaner: the detected system family, the user
// name field and the first location (read when needed), and the shell's "open".
namespace cleaner {

struct UserFacts {
    SystemFamily family = SystemFamily::WinXP;
    std::string userName;      // the user name field (empty: no user profile)
    std::string firstLocation; // directory of the first location; empty when the list is empty
};

using UserFactsSource = std::function<UserFacts()>;

// Opens a file, a folder or an address; the result is not checked. Tests capture the target.
using Opener = std::function<void(const std::string& target)>;
// The shell's "open" through the drive table.
Opener shellOpener(const platform::DriveTable& drives);

} // namespace cleaner
