#include "platform/process.h"

#include <gtest/gtest.h>

#include <chrono>

using namespace std::chrono_literals;

namespace {

struct ProcessCase {
    const char* name; // the test's name in ctest
    std::vector<std::string> command;
    std::optional<std::string> output;
};

class ProgramOutput : public testing::TestWithParam<ProcessCase> {};

} // namespace

TEST_P(ProgramOutput, IsWhatTheProgramWroteWhenItSucceededInTime) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(platform::programOutput(GetParam().command, 700ms), GetParam().output);
    // Given up at the limit, not when a program that hangs would have ended.
    EXPECT_LT(std::chrono::steady_clock::now() - start, 5s);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProgramOutput,
    testing::Values(
        ProcessCase{"Output", {"printf", "%s|", "a b", "$HOME"}, "a b|$HOME|"},
        // No input to wait for: a program reading it sees its end at once.
        ProcessCase{"NoInput", {"cat"}, ""},
        ProcessCase{"ErrorOutputDiscarded", {"sh", "-c", "echo out; echo err >&2"}, "out\n"},
        ProcessCase{"FailureStatus", {"sh", "-c", "echo partial; exit 3"}, std::nullopt},
        ProcessCase{"KilledBySignal", {"sh", "-c", "kill -9 $$"}, std::nullopt},
        ProcessCase{"NoSuchProgram", {"no-such-program-anywhere"}, std::nullopt},
        ProcessCase{"NoCommand", {}, std::nullopt},
        ProcessCase{"Hangs", {"sleep", "30"}, std::nullopt},
        // A program that keeps writing a little now and then is still held to the limit.
        ProcessCase{
            "TricklesForever", {"sh", "-c", "while :; do echo x; sleep 0.1; done"}, std::nullopt},
        // Closing its output is not ending.
        ProcessCase{"ClosesItsOutputAndGoesOn", {"sh", "-c", "exec >&-; sleep 30"}, std::nullopt},
        // Something it started still holds the output after it ended.
        ProcessCase{
            "LeavesAChildHoldingTheOutput", {"sh", "-c", "sleep 30 & echo started"}, std::nullopt}),
    [](const testing::TestParamInfo<ProcessCase>& info) { return std::string(info.param.name); });
