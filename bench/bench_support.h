#pragma once

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

// What every benchmark shares: timing several runs, running the reference tool without a shell,
// building test trees and collecting the rows of the one table the suite prints.
namespace bench {

using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start);

// Several runs of one measurement, in seconds.
struct Samples {
    std::vector<double> values;
    double median() const;
    double min() const;
    double max() const;
};

// A benchmark that cannot be trusted: a side did other work than the other (files listed or
// deleted differ), or a run failed. The suite reports it and fails.
struct Mismatch : std::runtime_error {
    using std::runtime_error::runtime_error;
};
void check(bool condition, const std::string& what);

// Runs a program (found on PATH) with its output read through a pipe and counted in lines, as a
// program listing files would have to read it. No shell. Returns the number of lines; throws
// Mismatch when the program cannot be started or exits with an error.
std::size_t runCountingLines(const std::vector<std::string>& argv);

// A tree of `count` files in directories of 100 files, each directory at a depth of 1 to 10
// levels below the root, directory names in mixed letter case. File j gets the name name(j) and
// four bytes of content. Returns how many files `counted` selects. With `made`, only the files it
// selects are made (the directories all are).
std::size_t buildTree(const std::filesystem::path& root, std::size_t count,
                      const std::function<std::string(std::size_t)>& name,
                      const std::function<bool(std::size_t)>& counted,
                      const std::function<bool(std::size_t)>& made = {});
// Puts back the files of a tree built by buildTree that `counted` selects (after a benchmark
// deleted them): the next run of either side meets the same tree, and a large tree is not built
// again for every run. Returns how many files it made.
std::size_t restoreCounted(const std::filesystem::path& root, std::size_t count,
                           const std::function<std::string(std::size_t)>& name,
                           const std::function<bool(std::size_t)>& counted);
// Regular files below root (not following links).
std::size_t countFiles(const std::filesystem::path& root);

// Bytes the program has allocated from the heap now.
std::size_t heapInUse();
// The 1, 5 and 15 minute load average as "a b c".
std::string loadAverage();

// One line of the table.
struct Row {
    std::string operation;
    std::size_t size = 0;
    std::string reference; // figure of the reference tool, or "-"
    std::string project;
    std::string ratio; // or "-"
    std::string target;
    bool pass = false;
};

class Table {
public:
    // A timed comparison: medians compared, min and max shown. pass when ratio <= target.
    void addRatio(const std::string& operation, std::size_t size, const Samples& reference,
                  const Samples& project, double target, const std::string& referenceName);
    void add(Row row) { rows_.push_back(std::move(row)); }
    void addFailure(const std::string& operation, std::size_t size, const std::string& why);
    void print() const;
    bool allPassed() const;

private:
    std::vector<Row> rows_;
};

// "0.412 s [0.405-0.430]": median with min and max.
std::string describe(const Samples& samples);

} // namespace bench
