// The virus scan with 10 000 names against find(1) listing the same candidate files, and the cost
// of showing many found files.
#include "bench/bench_support_qt.h"
#include "bench/bench_world.h"
#include "bench/benchmarks.h"
#include "platform/drive_table.h"
#include "ui/dialogs.h"
#include "virus_scanner/main_window.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTreeWidget>

#include <array>
#include <fstream>

namespace fs = std::filesystem;

namespace bench {
namespace {

// The list holds this many names, Virus10000 through Virus19999.
constexpr std::size_t kNames = 10000;
// listedName and VirusTree::name pick an extension by index modulo 7, so index 0 ends in .exe and
// index 3 in .cab.
const std::array<const char*, 7> kExtensions = {".exe", ".com", ".bat", ".cab",
                                                ".dll", ".ocx", ".vbs"};

// Entry i of the list.
std::string listedName(std::size_t i) {
    return "Virus" + std::to_string(10000 + i) + kExtensions[i % 7];
}

// Seven files in ten are candidates (a scanned extension in lower case), one in a hundred of them
// a listed name in other letter case; the rest are near misses: listed names with the extension
// in capitals, other extensions.
struct VirusTree {
    // Indices whose last digit is 0 to 6 are candidates: seven in every ten.
    static bool isCandidate(std::size_t j) { return j % 10 < 7; }
    // Every found index is also a candidate, since j % 100 == 0 implies j % 10 == 0.
    static bool isFound(std::size_t j) { return j % 100 == 0; }
    static std::string name(std::size_t j) {
        const std::size_t i = j % kNames;
        // Same number and extension as listedName(i) but in other letter case, so only a
        // case-insensitive comparison finds it; j = 200 gives "vIRUS10200.dll".
        if (isFound(j))
            return "vIRUS" + std::to_string(10000 + i) + kExtensions[i % 7];
        // A lower-case scanned extension on a name not in the list: j = 13 gives "Program13.vbs",
        // which find counts and the scan must not.
        if (isCandidate(j))
            return "Program" + std::to_string(j) + kExtensions[j % 7];
        // Last digit 7 gives a listed name with ".EXE", outside find's case-sensitive regex, so
        // the file is neither a candidate nor found.
        if (j % 10 == 7)
            return "VIRUS" + std::to_string(10000 + i) + ".EXE";
        // Last digits 8 and 9 end in .txt; ".exe.txt" still fails find's -regex, which must match
        // the whole path.
        return "Readme" + std::to_string(j) + (j % 2 ? ".txt" : ".exe.txt");
    }
};

void writeVirusList(const fs::path& install) {
    // Binary mode keeps each "\r\n" exactly as written.
    std::ofstream out(install / "Viry.dat", std::ios::binary);
    for (std::size_t i = 0; i < kNames; ++i)
        out << listedName(i) << "\r\n";
}

std::size_t scanFound(virkil::TForm1& window) {
    // The scan runs to its end inside this call; the checks below read its final state.
    window.SkanujClick();
    const std::size_t found = window.lista2().size();
    // The shown rows and the status text must agree with the found list, so a scan that finds
    // correctly but shows wrongly fails.
    check(static_cast<std::size_t>(
              window.findChild<QTreeWidget*>(QStringLiteral("ListView1"))->topLevelItemCount()) ==
              found,
          "the list shows another number of rows than were found");
    check(window.findChild<QLabel*>(QStringLiteral("komunikat"))->text() ==
              QStringLiteral("Skanowanie zakończone. Znaleziono: ") + QString::number(found) +
                  QStringLiteral(" wirusów"),
          "status after the scan: " +
              window.findChild<QLabel*>(QStringLiteral("komunikat"))->text().toStdString());
    return found;
}

} // namespace

void virusBenchmarks(std::size_t size, int runs, Table& table) {
    const BenchWorld world("virkil-bench");
    const fs::path tree = world.root() / "tree";
    writeVirusList(world.install());
    // buildTree is passed the candidate predicate that find's regex mirrors; its result is the
    // line count find must print.
    const std::size_t candidates = buildTree(tree, size, VirusTree::name, VirusTree::isCandidate);
    std::size_t found = 0;
    // The expected found count is one per hundred indices: size 1000 gives 10 (j = 0, 100, …,
    // 900).
    for (std::size_t j = 0; j < size; ++j)
        found += VirusTree::isFound(j) ? 1 : 0;

    // With nothing scripted, any message box the scan raises is answered at once instead of
    // blocking the timing.
    ui::ScriptedDialogs dialogs; // nothing is expected; never block on a box
    // Drive C maps onto the generated tree, so the scanner's disk is just that tree.
    virkil::TForm1 window(platform::DriveTable({{'c', tree}}));
    window.show();
    // The window is shown and its pending events handled before the first timed run, keeping that
    // work out of the times.
    QApplication::processEvents();
    const std::vector<std::string> find = {
        "find",       tree.string(),    "-type",  "f",
        "-regextype", "posix-extended", "-regex", ".*(exe|com|bat|cab|dll|ocx|vbs)"};

    Samples scanTimes, findTimes;
    for (int run = 0; run < runs; ++run) {
        auto start = Clock::now();
        const std::size_t listed = scanFound(window);
        scanTimes.values.push_back(secondsSince(start));
        check(listed == found,
              "the scan found " + std::to_string(listed) + " files of " + std::to_string(found));
        start = Clock::now();
        // find prints one path per line, so the line count is the number of files it listed.
        const std::size_t lines = runCountingLines(find);
        findTimes.values.push_back(secondsSince(start));
        check(lines == candidates, "find listed " + std::to_string(lines) + " candidates of " +
                                       std::to_string(candidates));
    }
    // Sets find's times against the scan's on the same tree, with 2.0 as the ratio the table
    // judges by.
    table.addRatio("Virkil 10 000 names vs find candidates", size, findTimes, scanTimes, 2.0,
                   "find");

    // A stop is requested a third of the way into a median scan: the first callback starts the
    // scan, the second presses Zatrzymaj.
    const StopResult stop = stopMidWalk(
        scanTimes.median() / 3, [&] { window.SkanujClick(); },
        [&] { window.findChild<QPushButton*>(QStringLiteral("Zatrzymaj"))->click(); });
    addStopRows(table, "Virkil scan", size, stop);
}

// Trees where every file is found: the time to show them and its growth with their number.
void virusFoundBenchmarks(int runs, Table& table) {
    const BenchWorld world("virkil-found-bench");
    writeVirusList(world.install());
    ui::ScriptedDialogs dialogs;
    std::vector<std::pair<std::size_t, Samples>> results;
    // Two sizes, four times apart, so any growth faster than linear shows in the ratio below.
    for (const std::size_t count : {5000, 20000}) {
        const fs::path tree = world.root() / ("found" + std::to_string(count));
        buildTree(
            tree, count, [](std::size_t j) { return listedName(j % kNames); },
            [](std::size_t) { return true; });
        virkil::TForm1 window(platform::DriveTable({{'c', tree}}));
        window.show();
        QApplication::processEvents();
        Samples times;
        for (int run = 0; run < runs; ++run) {
            const auto start = Clock::now();
            const std::size_t listed = scanFound(window);
            times.values.push_back(secondsSince(start));
            check(listed == count, "the scan found " + std::to_string(listed) + " files of " +
                                       std::to_string(count));
            // Quadratic costs take minutes here: one run says enough.
            if (times.values.back() > 20)
                break;
        }
        results.emplace_back(count, times);
    }
    // front is the 5 000-file tree and back the 20 000-file one, following the loop's order.
    const Samples& few = results.front().second;
    const Samples& many = results.back().second;
    // Passes when the median time to show 20 000 found files stays under one second.
    table.add({"Virkil 20 000 found files shown", 20000, "-", describe(many), "-", "< 1 s",
               many.median() < 1.0});
    // Per found file: the larger tree against the smaller one.
    Samples perFileFew, perFileMany;
    // Each 5 000-file time is scaled by four, so 0.2 s becomes 0.8 s, the time linear growth
    // predicts for 20 000 files.
    for (double value : few.values)
        perFileFew.values.push_back(value / 5000 * 20000);
    for (double value : many.values)
        perFileMany.values.push_back(value);
    // Linear cost keeps this ratio near 1; quadratic cost makes it about 4, well past the 1.5
    // limit.
    table.addRatio("Virkil 20 000 found vs 4 x 5 000 found", 20000, perFileFew, perFileMany, 1.5,
                   "4x5000");
}

} // namespace bench
