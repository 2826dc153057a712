#pragma once

#include <cstdint>
#include <functional>

// "Process all pending window messages": long walks pump after every file so the window repaints
// and the stop command can be clicked.
namespace ui {

// A full pass over the pending messages, every time.
void pumpMessages();
// The pump of a loop that asks for one per file: a full pass when the last one is a few
// milliseconds old, else nothing but the hook. A full pass costs 6-18 us inside a walk, more than
// a file costs to find; at this rate a walk pays for a few hundred passes a second, the window
// still repaints far faster than the eye sees and a stop is answered within milliseconds.
void pumpMessagesWhenDue();
// Full passes so far (benchmarks report it).
std::uint64_t fullPumpCount();

// A hook run at every pump, due or not, after the pending messages; tests use it to act in the
// middle of a walk (press stop after the n-th file). An empty function removes it.
void setPumpHook(std::function<void()> hook);

} // namespace ui
