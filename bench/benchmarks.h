#pragma once

#include "bench/bench_support.h"

// The three groups of benchmarks; each adds its rows to the table and throws Mismatch when the
// two sides did not do the same work.
namespace bench {

void junkBenchmarks(std::size_t size, int runs, Table& table);
// The memory of the junk list holding `rows` rows.
void junkMemoryBenchmark(std::size_t rows, Table& table);
void diskScanBenchmarks(std::size_t size, int runs, Table& table);
void virusBenchmarks(std::size_t size, int runs, Table& table);
// Independent of the tree size: 5 000 and 20 000 found files.
void virusFoundBenchmarks(int runs, Table& table);

} // namespace bench
