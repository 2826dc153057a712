#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

// The unattended cleaning run: the order of its steps, apart from the window that shows them.
namespace cleaner {

// The five options of fast.dat as the run keeps them: each an unsigned byte, as read.
struct RunSlots {
    std::uint8_t searchAndRemove = 0; // on when exactly 1
    std::uint8_t recycleBin = 0;      // on when exactly 1
    std::uint8_t recentDocuments = 0; // on when exactly 1
    std::uint8_t closeProgram = 0;    // on when not 0
    std::uint8_t passes = 0;          // further passes when 2 or more
};

// A fast.dat line that is not a decimal number.
class RunOptionsError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Reads fast.dat into the slots. A missing line keeps the slot's value; lines after the fifth
// are ignored; each number is kept modulo 256, as a byte. Returns false when fast.dat is missing.
// Throws RunOptionsError for a line that is not a decimal number (the slots before it are
// already read) and std::system_error when the file cannot be read.
bool readRunSlots(RunSlots& slots);

// The state of a step's marker: empty, ">>" in blue (in progress or next), "OK" in green.
enum class StepMarker { Empty, Next, Done };

// What the run drives: the main window's search and removal, the two shell clean-ups, and the
// run window's markers, counter and gauge.
class RunSteps {
public:
    virtual ~RunSteps() = default;
    // Processes pending window messages; false once the program is ending (the tray's "Zamknij
    // program" during the run), which ends the run at once.
    virtual bool pump() = 0;
    virtual void setMarker(int step, StepMarker marker) = 0; // step 0..3
    virtual void setCounter(const std::string& text) = 0;
    virtual void setGauge(int position) = 0;
    virtual void searchJunk() = 0;
    virtual void removeJunk() = 0;
    virtual void emptyRecycleBin() = 0;
    virtual void clearRecentDocuments() = 0;
    // Whether "Nie uruchamiaj więcej szybkiego oczyszczania..." is ticked now.
    virtual bool switchOffTicked() = 0;
    virtual void deleteRunOptions() = 0;
    virtual void endProgram() = 0;
    virtual void enableClose() = 0;
};

// Runs every step once the slots are read: the first pass (search, removal, recycle bin, recent
// documents), the further passes (search and removal only), the switch-off, then the end of the
// program or the finished look with "Zamknij" enabled.
void runAutomaticCleaning(const RunSlots& slots, RunSteps& steps);

} // namespace cleaner
