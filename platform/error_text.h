#pragma once

#include <string>

namespace platform {

// The system's text for an errno value, in Polish where the machine has Polish system messages
// (a pl_PL.UTF-8 locale and the C library's Polish catalogue), else the system's own text.
std::string systemErrorText(int error);

// True when systemErrorText speaks Polish on this machine.
bool polishSystemMessages();

} // namespace platform
