#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <vector>

// Asking another program on the machine a question (xdg-mime, xdg-settings).
namespace platform {

// Runs command[0] (looked up in PATH) with the rest as its arguments, without a shell, with no
// input and its error output discarded, and returns what it wrote to its standard output.
// nullopt when it cannot start, ends with a failure status or has not ended within timeLimit: a
// desktop helper may hang on a bus, and a window waiting for it must not. A program still running
// at the limit is killed, with everything it started.
std::optional<std::string> programOutput(const std::vector<std::string>& command,
                                         std::chrono::milliseconds timeLimit);
// A desktop helper's one-line answer: its output without blanks at either end; empty when it
// gives none within timeLimit.
std::string programAnswer(const std::vector<std::string>& command,
                          std::chrono::milliseconds timeLimit);

} // namespace platform
