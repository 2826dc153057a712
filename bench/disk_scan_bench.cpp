// The disk scan with the full mask set, and its "delete all", against find(1) with one -regex for
// the same extensions on the same tree.
#include "bench/bench_support_qt.h"
#include "bench/bench_world.h"
#include "bench/benchmarks.h"
#include "cleaner/disk_scanner/disk_result_model.h"
#include "cleaner/disk_scanner/scanner_window.h"
#include "common/letter_case.h"
#include "platform/drive_table.h"
#include "ui/dialogs.h"
#include "ui/drive_combo.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>

#include <algorithm>
#include <array>

namespace fs = std::filesystem;

namespace bench {
namespace {

// The scan stops at its limit of 32 735 matches: at most 30 000 junk files, spread evenly, at
// most three in ten.
struct DiskTree {
    std::size_t size;
    std::size_t perMille() const { return std::min<std::size_t>(300, 30000 * 1000 / size); }
    bool isJunk(std::size_t j) const {
        return j * perMille() / 1000 != (j + 1) * perMille() / 1000;
    }
    std::string name(std::size_t j) const {
        // Junk: extensions of the full set in lower case, as the scan compares them. The others
        // are near misses: the same extensions in capitals, longer or shorter ones.
        static const std::array<const char*, 8> junk = {".tmp", ".bak", ".~pas", ".log",
                                                        ".old", ".---", ".###",  ".gid"};
        static const std::array<const char*, 8> other = {".TMP", ".txt",  ".Log", ".tmp.x",
                                                         ".cpp", ".~PAS", ".png", ".h"};
        return "File" + std::to_string(j) + (isJunk(j) ? junk[j % 8] : other[j % 8]);
    }
};

// One -regex for every mask that can match: the scan compares "*" and the last four or five
// characters of a name with each mask, so only masks of four or five characters after the "*"
// take part. The "." they all begin with is written once: GNU find matches ".*\.(tmp|bak|...)"
// several times faster than ".*(\.tmp|\.bak|...)".
std::string regexFor(const std::vector<std::string>& masks) {
    std::vector<std::string> tails;
    for (const std::string& mask : masks) {
        const std::string lower = common::toLowerAscii(mask);
        if (lower.size() >= 5 && lower.size() <= 6 && lower[0] == '*')
            tails.push_back(lower.substr(1));
    }
    const bool dotted = std::all_of(tails.begin(), tails.end(),
                                    [](const std::string& tail) { return tail[0] == '.'; });
    std::string alternatives;
    for (const std::string& tail : tails) {
        if (!alternatives.empty())
            alternatives += '|';
        for (char c : std::string_view(tail).substr(dotted ? 1 : 0)) {
            if (std::string_view("\\.[]()*+?{}|^$").find(c) != std::string_view::npos)
                alternatives += '\\';
            alternatives += c;
        }
    }
    return (dotted ? ".*\\.(" : ".*(") + alternatives + ")";
}

std::vector<std::string> findMatches(const fs::path& tree, const std::string& regex) {
    return {"find", tree.string(), "-type", "f", "-regextype", "posix-extended", "-regex", regex};
}

} // namespace

void diskScanBenchmarks(std::size_t size, int runs, Table& table) {
    const BenchWorld world("disk-scan-bench");
    const fs::path install = world.install();
    const fs::path tree = world.root() / "tree";
    fs::create_directories(install / "dosdevices");
    fs::create_directory_symlink(tree, install / "dosdevices" / "d:");
    const DiskTree shape{size};
    auto name = [&](std::size_t j) { return shape.name(j); };
    auto isJunk = [&](std::size_t j) { return shape.isJunk(j); };
    const std::size_t junk = buildTree(tree, size, name, isJunk);
    const std::size_t kept = size - junk;

    ui::ScriptedDialogs dialogs; // nothing is expected; never block on a box
    zelvik::TForm7 window(platform::DriveTable::load());
    window.Odczyt_maski(); // the second load: the full saved set of 47 masks
    window.show();
    QApplication::processEvents();
    std::vector<std::string> masks;
    for (int i = 0; i < window.findChild<QListWidget*>(QStringLiteral("lista_maska"))->count(); ++i)
        masks.push_back(window.findChild<QListWidget*>(QStringLiteral("lista_maska"))
                            ->item(i)
                            ->text()
                            .toStdString());
    check(masks.size() == 47, "the full mask set has " + std::to_string(masks.size()) + " masks");
    window.findChild<ui::DriveCombo*>(QStringLiteral("dysk"))->setDrive('d');
    const auto find = findMatches(tree, regexFor(masks));
    check(runCountingLines(find) == junk, "find lists another number of files");

    auto scan = [&] {
        window.skanujClick();
        check(window.lista_pliki().size() == junk, "the scan listed " +
                                                       std::to_string(window.lista_pliki().size()) +
                                                       " files, find " + std::to_string(junk));
        check(window.statusPanel().startsWith(QStringLiteral("Znaleziono: ") +
                                              QString::number(junk) + QStringLiteral(" ")),
              "status after the scan: " + window.statusPanel().toStdString());
        check(dialogs.shown.isEmpty(), "the scan showed a message");
    };

    Samples scanTimes, findTimes;
    for (int run = 0; run < runs; ++run) {
        auto start = Clock::now();
        scan();
        scanTimes.values.push_back(secondsSince(start));
        start = Clock::now();
        const std::size_t listed = runCountingLines(find);
        findTimes.values.push_back(secondsSince(start));
        check(listed == junk, "find listed another number of files");
    }
    table.addRatio("disk scan (47 masks) vs find -regex", size, findTimes, scanTimes, 1.5, "find");

    const StopResult stop = stopMidWalk(
        scanTimes.median() / 3, [&] { window.skanujClick(); },
        [&] { window.findChild<QPushButton*>(QStringLiteral("Zatrzymaj"))->click(); });
    addStopRows(table, "disk scan", size, stop);

    Samples deleteAllTimes, deleteTimes;
    auto findDelete = find;
    findDelete.push_back("-delete");
    // Either side meets the whole tree; the files it deleted are put back after it.
    for (int run = 0; run < runs; ++run) {
        scan();
        auto start = Clock::now();
        window.usunClick();
        deleteAllTimes.values.push_back(secondsSince(start));
        check(countFiles(tree) == kept, "delete all left another number of files");

        restoreCounted(tree, size, name, isJunk);
        runCountingLines({"find", tree.string(), "-type", "f"}); // same warm directories
        start = Clock::now();
        runCountingLines(findDelete);
        deleteTimes.values.push_back(secondsSince(start));
        check(countFiles(tree) == kept, "find -delete left another number of files");
        restoreCounted(tree, size, name, isJunk);
    }
    table.addRatio("disk scan delete all vs find -delete", size, deleteTimes, deleteAllTimes, 1.2,
                   "find");
}

} // namespace bench
