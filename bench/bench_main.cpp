// Runs every benchmark and prints one table: bench_all [--runs N] [--only junk|disk|virus]
// [SIZE...] Sizes are numbers of files in the test trees (default 100 000); the junk list's
// memory is measured once more at 300 000 listed rows. Each figure is the median of N runs
// (default 3, at least 3) with the minimum and maximum. Exits with 1 when a target is missed or
// the two sides of a comparison did not do the same work.
#include "bench/benchmarks.h"
#include "ui/application.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

int main(int argc, char** argv) {
    std::vector<std::size_t> sizes;
    int runs = 3;
    std::string only;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--runs") == 0 && i + 1 < argc)
            runs = std::max(3, std::atoi(argv[++i]));
        else if (std::strcmp(argv[i], "--only") == 0 && i + 1 < argc)
            only = argv[++i];
        else if (const long size = std::atol(argv[i]); size >= 100)
            sizes.push_back(static_cast<std::size_t>(size));
        else {
            std::fprintf(stderr, "usage: %s [--runs N] [--only junk|disk|virus] [SIZE...]\n",
                         argv[0]);
            return 2;
        }
    }
    if (sizes.empty())
        sizes.push_back(100000);

    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    ui::Application app(argc, argv);
    bench::Table table;
    std::printf("load average at start: %s\n", bench::loadAverage().c_str());
    auto run = [&](const char* group, std::size_t size, const std::function<void()>& work) {
        if (!only.empty() && only != group)
            return;
        std::printf("%s, %zu...\n", group, size);
        std::fflush(stdout);
        try {
            work();
        } catch (const std::exception& error) {
            table.addFailure(group, size, error.what());
        }
    };
    for (const std::size_t size : sizes) {
        run("junk", size, [&] { bench::junkBenchmarks(size, runs, table); });
        run("disk", size, [&] { bench::diskScanBenchmarks(size, runs, table); });
        run("virus", size, [&] { bench::virusBenchmarks(size, runs, table); });
    }
    run("junk", 300000, [&] { bench::junkMemoryBenchmark(300000, table); });
    run("virus", 20000, [&] { bench::virusFoundBenchmarks(runs, table); });
    table.print();
    return table.allPassed() ? 0 : 1;
}
