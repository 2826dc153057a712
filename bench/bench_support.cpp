/*
 * Implements the shared benchmark helpers: summarizing timed runs, spawning a program whose
 * standard output is counted in lines, building and restoring test trees, reading heap use and
 * load, and collecting the result table. buildTree and restoreCounted both go through createFiles
 * with the same directory layout, so a restore puts files back exactly where the build made them.
 * Rows added by addRatio, add and addFailure carry a pass flag fixed when they are added; print
 * shows them and allPassed judges them.
 */
#include "bench/bench_support.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <malloc.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

// Handed to posix_spawnp so the child runs with the benchmark's own environment.
extern char** environ;

namespace fs = std::filesystem;

namespace bench {

double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double Samples::median() const {
    std::vector<double> sorted = values;
    std::sort(sorted.begin(), sorted.end());
    // Upper median: with 4 values index 2 picks the larger middle one; with an odd count such as 3
    // it is the true middle. An empty set gives 0.
    return sorted.empty() ? 0.0 : sorted[sorted.size() / 2];
}

double Samples::min() const {
    return values.empty() ? 0.0 : *std::min_element(values.begin(), values.end());
}

double Samples::max() const {
    return values.empty() ? 0.0 : *std::max_element(values.begin(), values.end());
}

void check(bool condition, const std::string& what) {
    if (!condition)
        throw Mismatch(what);
}

std::size_t runCountingLines(const std::vector<std::string>& argv) {
    int pipeFds[2];
    // Close-on-exec keeps both pipe ends out of the child; dup2 makes a copy of the write end as
    // stdout that stays open across exec.
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        throw Mismatch("pipe failed");
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    std::vector<char*> args;
    for (const std::string& arg : argv)
        args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t child = 0;
    const int spawned = ::posix_spawnp(&child, args[0], &actions, nullptr, args.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (spawned != 0) {
        ::close(pipeFds[0]);
        throw Mismatch(argv[0] + ": " + std::strerror(spawned));
    }
    std::size_t lines = 0;
    char buffer[64 * 1024];
    for (;;) {
        const ssize_t got = ::read(pipeFds[0], buffer, sizeof buffer);
        // An interrupted read is retried; 0 (end of file) or any other error ends the loop.
        if (got < 0 && errno == EINTR)
            continue;
        if (got <= 0)
            break;
        // Only newlines are counted, so a last line without one is not counted.
        lines += static_cast<std::size_t>(std::count(buffer, buffer + got, '\n'));
    }
    ::close(pipeFds[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    // A child killed by a signal or exiting nonzero both throw.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        throw Mismatch(argv[0] + " failed");
    return lines;
}

namespace {

// Directory d of the tree: depth 1 + d % 10, names in mixed letter case.
fs::path directoryOf(const fs::path& root, std::size_t d) {
    fs::path path = root / ("Grp" + std::to_string(d));
    static const char* const levels[] = {"sub",  "SUB",  "Sub", "sUb", "deep",
                                         "Deep", "DEEP", "x",   "Y"};
    // Depth is 1 + d % 10: d = 0 gives "Grp0", d = 13 gives "Grp13/sub0/SUB1/Sub2". At most 9
    // levels are added, matching the nine names.
    for (std::size_t level = 0; level < d % 10; ++level)
        path /= std::string(levels[level]) + std::to_string(level);
    return path;
}

} // namespace

namespace {

// Creates the files of the tree that `wanted` selects; directories are made when `makeDirectories`.
std::size_t createFiles(const fs::path& root, std::size_t count,
                        const std::function<std::string(std::size_t)>& name,
                        const std::function<bool(std::size_t)>& counted,
                        const std::function<bool(std::size_t)>& wanted, bool makeDirectories) {
    constexpr std::size_t kPerDirectory = 100;
    std::size_t selected = 0;
    // Directory d holds files 100d to 100d + 99; the last may be partial, e.g. count 250 gives
    // three directories, the last with 50 files.
    for (std::size_t d = 0; d * kPerDirectory < count; ++d) {
        const fs::path directory = directoryOf(root, d);
        if (makeDirectories)
            fs::create_directories(directory);
        for (std::size_t j = d * kPerDirectory; j < std::min(count, (d + 1) * kPerDirectory); ++j) {
            // counted is tested before wanted, so files that are not made still count toward the
            // result.
            if (counted(j))
                ++selected;
            if (!wanted(j))
                continue;
            const fs::path file = directory / name(j);
            // O_TRUNC rewrites a file that already exists to the same four bytes.
            const int fd = ::open(file.c_str(), O_CREAT | O_WRONLY | O_TRUNC | O_CLOEXEC, 0644);
            check(fd >= 0, "cannot create " + file.string());
            [[maybe_unused]] const auto written = ::write(fd, "junk", 4);
            ::close(fd);
        }
    }
    return selected;
}

} // namespace

std::size_t buildTree(const fs::path& root, std::size_t count,
                      const std::function<std::string(std::size_t)>& name,
                      const std::function<bool(std::size_t)>& counted,
                      const std::function<bool(std::size_t)>& made) {
    const auto all = [](std::size_t) { return true; };
    // An empty `made` means every file is made.
    return createFiles(root, count, name, counted, made ? made : all, true);
}

std::size_t restoreCounted(const fs::path& root, std::size_t count,
                           const std::function<std::string(std::size_t)>& name,
                           const std::function<bool(std::size_t)>& counted) {
    // Directories are not created here, so they must still exist from buildTree; otherwise open
    // fails and check throws Mismatch.
    return createFiles(root, count, name, counted, counted, false);
}

std::size_t countFiles(const fs::path& root) {
    std::size_t files = 0;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        // is_regular_file follows links, so links to files are excluded separately; the iterator
        // does not descend into linked directories.
        if (entry.is_regular_file() && !entry.is_symlink())
            ++files;
    }
    return files;
}

std::size_t heapInUse() {
    const struct mallinfo2 info = ::mallinfo2();
    // glibc figures: bytes in use from the heap arenas plus bytes in mmapped blocks.
    return info.uordblks + info.hblkhd;
}

std::string loadAverage() {
    std::ifstream file("/proc/loadavg");
    std::string one, five, fifteen;
    file >> one >> five >> fifteen;
    return one + " " + five + " " + fifteen;
}

std::string describe(const Samples& samples) {
    char text[96];
    std::snprintf(text, sizeof text, "%.3f s [%.3f-%.3f]", samples.median(), samples.min(),
                  samples.max());
    return text;
}

void Table::addRatio(const std::string& operation, std::size_t size, const Samples& reference,
                     const Samples& project, double target, const std::string& referenceName) {
    // Example: reference 0.400 s, project 0.500 s gives 1.25, passing a target of 1.5. A zero
    // reference median gives inf or NaN, and both fail the comparison.
    const double ratio = project.median() / reference.median();
    char ratioText[32], targetText[48];
    std::snprintf(ratioText, sizeof ratioText, "%.2f", ratio);
    std::snprintf(targetText, sizeof targetText, "<= %.1fx %s", target, referenceName.c_str());
    rows_.push_back({operation, size, describe(reference), describe(project), ratioText, targetText,
                     ratio <= target});
}

void Table::addFailure(const std::string& operation, std::size_t size, const std::string& why) {
    // A failure row never passes, so allPassed is false and the suite exits with 1.
    rows_.push_back({operation, size, "-", "FAILED: " + why, "-", "-", false});
}

bool Table::allPassed() const {
    // An empty table counts as all passed.
    return std::all_of(rows_.begin(), rows_.end(), [](const Row& row) { return row.pass; });
}

void Table::print() const {
    std::printf("\n%-38s %7s  %-26s %-26s %6s  %-26s %s\n", "operation", "size", "reference",
                "project", "ratio", "target", "result");
    for (const Row& row : rows_) {
        std::printf("%-38s %7zu  %-26s %-26s %6s  %-26s %s\n", row.operation.c_str(), row.size,
                    row.reference.c_str(), row.project.c_str(), row.ratio.c_str(),
                    row.target.c_str(), row.pass ? "pass" : "FAIL");
    }
    std::printf("load average: %s\n", loadAverage().c_str());
}

} // namespace bench
