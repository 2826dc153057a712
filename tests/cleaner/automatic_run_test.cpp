/*
 * Tests the unattended cleaning run and the reading of its options file, fast.dat. A recording
 * fake of the run's steps stands in for the program, so each case checks the ordered log of
 * actions and counter texts that runAutomaticCleaning produces from five slots, or the step
 * markers and gauge it leaves. One case makes a pump report the program ending and checks that the
 * run stops there. The readRunSlots cases write the file into a sandbox and check which slots
 * change, which are kept and which inputs throw.
 */
#include "cleaner/modes/automatic_run.h"

#include "common/install_dir.h"
#include "support/sandbox.h"

#include <gtest/gtest.h>

#include <array>
#include <ostream>
#include <string>
#include <vector>

using cleaner::RunSlots;
using cleaner::StepMarker;

namespace {

// Records what the run did, in order: the actions and the counter texts, not every pump.
class RecordingSteps : public cleaner::RunSteps {
public:
    std::vector<std::string> log;
    // Indexed by step 0 to 3; at() throws on any other step, so a run that marks a fifth step
    // fails the test.
    std::array<StepMarker, 4> markers{};
    int gauge = -1;
    bool switchOff = false;
    int pumpsBeforeEnding = -1; // the program ends at this pump; -1: never

    // Counts down only when not negative: with 2, the first two pumps return true and the third
    // returns false.
    bool pump() override { return pumpsBeforeEnding < 0 || pumpsBeforeEnding-- > 0; }
    void setMarker(int step, StepMarker marker) override { markers.at(step) = marker; }
    void setCounter(const std::string& text) override { log.push_back(text); }
    void setGauge(int position) override { gauge = position; }
    void searchJunk() override { log.push_back("search"); }
    void removeJunk() override { log.push_back("remove"); }
    void emptyRecycleBin() override { log.push_back("trash"); }
    void clearRecentDocuments() override { log.push_back("recent"); }
    bool switchOffTicked() override { return switchOff; }
    void deleteRunOptions() override { log.push_back("switch off"); }
    void endProgram() override { log.push_back("end"); }
    void enableClose() override { log.push_back("Zamknij"); }
};

struct RunCase {
    const char* name;
    // Given in the file's line order, so the fourth value is the close option and the fifth the
    // pass count.
    RunSlots slots;
    bool switchOff;
    std::vector<std::string> expected;
};

// Lets gtest print a failing parameter by its name rather than as raw bytes.
void PrintTo(const RunCase& runCase, std::ostream* out) {
    *out << runCase.name;
}

class AutomaticRun : public testing::TestWithParam<RunCase> {};

TEST_P(AutomaticRun, RunsTheStepsTheOptionsAskFor) {
    RecordingSteps steps;
    steps.switchOff = GetParam().switchOff;
    cleaner::runAutomaticCleaning(GetParam().slots, steps);
    EXPECT_EQ(steps.log, GetParam().expected);
}

// Each expected log starts every pass with its counter text "n z passes". With close off it ends
// with "Zamknij" (the close button enabled); with close on it ends with "end".
const RunCase kRunCases[] = {
    {"NothingOnOnePass", {0, 0, 0, 0, 1}, false, {"1 z 1", "Zamknij"}},
    {"EverythingOnOnePassEnds",
     {1, 1, 1, 1, 1},
     false,
     {"1 z 1", "search", "remove", "trash", "recent", "end"}},
    {"ThreePassesSearchAndRemoveEachTime",
     {1, 0, 0, 0, 3},
     false,
     {"1 z 3", "search", "remove", "2 z 3", "search", "remove", "3 z 3", "search", "remove",
      "Zamknij"}},
    {"SearchOffStillSearchesInTheSecondPassButNeverRemoves",
     {0, 0, 0, 0, 2},
     false,
     {"1 z 2", "2 z 2", "search", "Zamknij"}},
    {"ValueTwoIsOffForSearchButOnForClose", {2, 2, 2, 2, 1}, false, {"1 z 1", "end"}},
    {"ZeroPassesRunsTheFirstPassOnly",
     {1, 0, 0, 0, 0},
     false,
     {"1 z 0", "search", "remove", "Zamknij"}},
    {"SwitchOffDeletesTheOptionsBeforeTheEnd",
     {0, 0, 0, 1, 1},
     true,
     {"1 z 1", "switch off", "end"}},
};

INSTANTIATE_TEST_SUITE_P(Options, AutomaticRun, testing::ValuesIn(kRunCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The close slot is 0 here, yet all four markers end as Done once the run finishes with the
// program kept open.
TEST(AutomaticRunLook, ARunThatStaysOpenEndsWithEveryStepDoneAndTheGaugeFull) {
    RecordingSteps steps;
    cleaner::runAutomaticCleaning({1, 1, 1, 0, 2}, steps);
    EXPECT_EQ(steps.markers,
              (std::array{StepMarker::Done, StepMarker::Done, StepMarker::Done, StepMarker::Done}));
    EXPECT_EQ(steps.gauge, 100);
}

TEST(AutomaticRunLook, AProgramEndingDuringTheRunStopsItAtOnce) {
    RecordingSteps steps;
    steps.pumpsBeforeEnding = 2; // ends at the pump after the first search
    cleaner::runAutomaticCleaning({1, 1, 1, 1, 3}, steps);
    // Neither the remove of the first pass nor any later pass runs once the pump has reported the
    // ending.
    EXPECT_EQ(steps.log, (std::vector<std::string>{"1 z 3", "search"}));
}

class RunOptionsFile : public testing::Test {
protected:
    Sandbox sandbox;
    void writeOptions(const std::string& bytes) {
        Sandbox::writeFile(common::dataFile("fast.dat"), bytes);
    }
};

TEST_F(RunOptionsFile, MissingFileLeavesTheSlotsAsTheyWere) {
    RunSlots slots{1, 1, 1, 1, 7};
    // Returns false when fast.dat does not exist.
    EXPECT_FALSE(cleaner::readRunSlots(slots));
    EXPECT_EQ(slots.passes, 7);
}

// Each line is kept as one byte: 257 wraps to 1, and -1 becomes 255.
TEST_F(RunOptionsFile, ReadsFiveLinesAsBytesAndKeepsTheSlotsOfMissingLines) {
    writeOptions("1\r\n257\r\n-1\r\n");
    RunSlots slots{9, 9, 9, 9, 4};
    ASSERT_TRUE(cleaner::readRunSlots(slots));
    EXPECT_EQ(slots.searchAndRemove, 1);
    EXPECT_EQ(slots.recycleBin, 1);        // 257 kept as a byte
    EXPECT_EQ(slots.recentDocuments, 255); // -1 kept as a byte: not exactly 1, so off
    EXPECT_EQ(slots.closeProgram, 9);      // no line: kept
    EXPECT_EQ(slots.passes, 4);
}

TEST_F(RunOptionsFile, LinesAfterTheFifthAreIgnored) {
    writeOptions("0\r\n0\r\n0\r\n0\r\n3\r\nnot a number\r\n");
    // The fifth line alone sets passes; the sixth is never parsed, so its text raises no error.
    RunSlots slots;
    ASSERT_TRUE(cleaner::readRunSlots(slots));
    EXPECT_EQ(slots.passes, 3);
}

TEST_F(RunOptionsFile, ALineThatIsNotADecimalNumberIsAnError) {
    // The inputs are a letter, an empty line, a trailing space and an eleven-digit number; each
    // throws, although 257 and -1 above are accepted.
    for (const char* bad : {"1\r\nx\r\n", "1\r\n\r\n1\r\n", "1\r\n2 \r\n", "99999999999\r\n"}) {
        writeOptions(bad);
        RunSlots slots;
        EXPECT_THROW(cleaner::readRunSlots(slots), cleaner::RunOptionsError) << bad;
    }
}

} // namespace
