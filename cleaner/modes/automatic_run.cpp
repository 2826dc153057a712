/*
 * Reads the five run options from fast.dat and drives the unattended cleaning run through the
 * RunSteps interface. The run is a fixed sequence of screen updates and work steps with a pump
 * between them. PumpingSteps turns a pump that reports the program ending into a ProgramEnding
 * throw, and runAutomaticCleaning catches it, so no step after that pump runs. The first pass can
 * do all four steps; further passes only search and remove.
 */
#include "cleaner/modes/automatic_run.h"

#include "common/install_dir.h"
#include "common/text_file.h"

#include <array>
#include <charconv>
#include <cstdint>

namespace cleaner {
namespace {

constexpr const char* kRunOptionsFile = "fast.dat";

// A 32-bit decimal number with an optional sign and leading blanks, kept as its low byte.
std::uint8_t slotValue(const std::string& line) {
    std::size_t start = line.find_first_not_of(' ');
    if (start == std::string::npos)
        start = line.size();
    if (start < line.size() && line[start] == '+')
        ++start;
    std::int32_t value = 0;
    const char* first = line.data() + start;
    const char* last = line.data() + line.size();
    const auto [end, error] = std::from_chars(first, last, value);
    if (error != std::errc{} || end != last || first == last)
        throw RunOptionsError("'" + line + "' is not a valid integer value");
    return static_cast<std::uint8_t>(value);
}

// For pass 2 of 3 the counter reads "2 z 3".
std::string counterText(int pass, int passes) {
    return std::to_string(pass) + " z " + std::to_string(passes);
}

// Thrown from a pump once the program is ending: nothing after it may run.
struct ProgramEnding {};

// Forwards each call to the steps through operator->, and turns a false pump into a ProgramEnding
// throw.
class PumpingSteps {
public:
    explicit PumpingSteps(RunSteps& steps) : steps_(steps) {}
    RunSteps* operator->() { return &steps_; }
    void pump() {
        if (!steps_.pump())
            throw ProgramEnding{};
    }

private:
    RunSteps& steps_;
};

void runSteps(const RunSlots& slots, PumpingSteps& steps) {
    // On only when the slot is exactly 1: 2 counts as off.
    const bool searchAndRemove = slots.searchAndRemove == 1;
    const auto mark = [&](int step, StepMarker marker) { steps->setMarker(step, marker); };

    steps.pump();
    steps->setCounter(counterText(1, slots.passes));
    steps->setGauge(20);
    steps.pump();

    // With the option off, the search is skipped but the markers and gauge still move on as if it
    // ran.
    if (searchAndRemove)
        steps->searchJunk();
    mark(0, StepMarker::Next);
    steps.pump();
    mark(0, StepMarker::Done);
    mark(1, StepMarker::Next);
    steps.pump();

    if (searchAndRemove)
        steps->removeJunk();
    steps.pump();
    steps->setGauge(40);
    mark(1, StepMarker::Done);
    mark(2, StepMarker::Next);
    steps.pump();

    if (slots.recycleBin == 1)
        steps->emptyRecycleBin();
    steps.pump();
    steps->setGauge(60);
    mark(2, StepMarker::Done);
    mark(3, StepMarker::Next);
    steps.pump();

    if (slots.recentDocuments == 1)
        steps->clearRecentDocuments();
    steps.pump();
    steps->setGauge(80);
    mark(3, StepMarker::Done);
    steps.pump();

    // Before any further pass, the markers start over: step 0 shows ">>", the other three are
    // empty.
    mark(0, StepMarker::Next);
    for (int step = 1; step < 4; ++step)
        mark(step, StepMarker::Empty);
    steps.pump();

    // Only passes from 2 up to the slot's value run: 3 runs passes 2 and 3; 0 or 1 runs none.
    if (slots.passes >= 2) {
        steps.pump();
        // Steps 2 and 3 run only in the first pass, so they are shown done for the further passes.
        mark(2, StepMarker::Done);
        mark(3, StepMarker::Done);
        for (int pass = 2; pass <= slots.passes; ++pass) {
            steps.pump();
            steps->setCounter(counterText(pass, slots.passes));
            steps->setGauge(50);
            steps.pump();
            // Every further pass searches, whether search-and-remove is on or not.
            steps->searchJunk();
            mark(0, StepMarker::Next);
            steps.pump();
            mark(1, StepMarker::Empty);
            steps.pump();
            if (searchAndRemove) {
                steps->removeJunk();
                steps.pump();
                steps->setGauge(100);
                mark(0, StepMarker::Done);
                mark(1, StepMarker::Next);
                steps.pump();
            }
            steps->setGauge(0);
            mark(0, StepMarker::Next);
            mark(1, StepMarker::Empty);
            steps.pump();
        }
    }

    // The box is read here, after the last pass, so a tick made during the run still counts.
    if (steps->switchOffTicked())
        steps->deleteRunOptions();
    steps.pump();

    // Any non-zero value ends the program, and the window is left as it is.
    if (slots.closeProgram != 0) {
        steps.pump();
        steps->endProgram();
        return;
    }
    steps->enableClose();
    for (int step = 0; step < 4; ++step)
        mark(step, StepMarker::Done);
    steps->setGauge(100);
}

} // namespace

// Slots are filled in file line order; a throw on one line leaves the slots before it already
// written.
bool readRunSlots(RunSlots& slots) {
    if (!common::dataFileExists(kRunOptionsFile))
        return false;
    const auto lines = common::readLines(common::dataFile(kRunOptionsFile));
    std::array<std::uint8_t*, 5> targets = {&slots.searchAndRemove, &slots.recycleBin,
                                            &slots.recentDocuments, &slots.closeProgram,
                                            &slots.passes};
    for (std::size_t i = 0; i < targets.size() && i < lines.size(); ++i)
        *targets[i] = slotValue(lines[i]);
    return true;
}

// Only ProgramEnding is caught here, so a run that stops at a pump returns normally; any other
// exception reaches the caller.
void runAutomaticCleaning(const RunSlots& slots, RunSteps& steps) {
    PumpingSteps pumping(steps);
    try {
        runSteps(slots, pumping);
    } catch (const ProgramEnding&) {
    }
}

} // namespace cleaner
