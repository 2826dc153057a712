/*
 * Wraps platform::shellOpen in an Opener; the lambda captures its own copy of the drive table.
 */
#include "cleaner/tools/tools_context.h"

#include "platform/shell.h"

namespace cleaner {

Opener shellOpener(const platform::DriveTable& drives) {
    return [drives](const std::string& target) { platform::shellOpen(drives, target); };
}

} // namespace cleaner
