#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Whether name already is a valid 8.3 name, which Windows gives no alias.
bool isValidShortName(std::string_view name);

// The 8.3 alias Windows would give longName among the other names of its directory, taken in
// the order their aliases were given (see aliasOrder); empty when longName already is a valid
// 8.3 name.
std::string shortName(std::string_view longName, const std::vector<std::string>& siblingNames);

// One name of a directory and when it was created (nanoseconds since the epoch), where the file
// system keeps that.
struct BornName {
    std::string name;
    std::optional<std::int64_t> born;
};

// The order in which Windows would have given the names their aliases: the order they were
// created in, as each name gets its alias when it is created. Names created at the same moment,
// and every name of a file system that does not keep creation times, follow in the order of an
// NTFS listing (upper-cased, then byte order), so the result is the same each time.
std::vector<std::string> aliasOrder(std::vector<BornName> names);

} // namespace platform
