// The junk search and removal of the main window against find(1) on the same tree.
#include "bench/bench_support_qt.h"
#include "bench/bench_world.h"
#include "bench/benchmarks.h"
#include "cleaner/junk/junk_controller.h"
#include "cleaner/junk/junk_list_model.h"
#include "cleaner/junk/junk_search.h"
#include "cleaner/locations/location_model.h"
#include "cleaner/locations/locations_controller.h"
#include "cleaner/program.h"
#include "cleaner/shell/main_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QTreeWidget>

#include <array>
#include <fstream>

namespace fs = std::filesystem;

namespace bench {
namespace {

// Three files in ten are junk ("*.tmp" in any letter case); the others are near misses.
bool isJunk(std::size_t j) {
    return j % 10 < 3;
}

std::string junkName(std::size_t j) {
    static const std::array<const char*, 3> junk = {".tmp", ".TMP", ".Tmp"};
    static const std::array<const char*, 7> other = {".txt", ".tmp.bak", ".tmpx", "_tmp",
                                                     ".log", "tmp.doc",  ".Tm"};
    return "File" + std::to_string(j) + (isJunk(j) ? junk[j % 3] : other[j % 7]);
}

// Counts the rows of a walk without a window.
class CountingSink : public cleaner::JunkSearchSink {
public:
    void pump() override {}
    bool stopRequested() override { return false; }
    bool ignoreIndexDat() override { return true; }
    void record(const cleaner::JunkRow&) override { ++rows; }
    void scanning(const std::string&) override {}
    std::size_t rows = 0;
};

std::vector<std::string> findList(const fs::path& tree) {
    return {"find", tree.string(), "-iname", "*.tmp", "-printf", "%s %T@ %p\\n"};
}

// Bytes of the Windows paths of the listed files ("C:\tree\...\File1.tmp").
std::size_t pathTextBytes(const fs::path& driveC) {
    std::size_t bytes = 0;
    for (const auto& entry : fs::recursive_directory_iterator(driveC / "tree")) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() && name.size() > 4 &&
            (name.ends_with(".tmp") || name.ends_with(".TMP") || name.ends_with(".Tmp")))
            bytes += 3 + entry.path().lexically_relative(driveC).string().size();
    }
    return bytes;
}

// The cleaner's window over a drive C: with one location, "C:\tree" "*.tmp", in a world of its
// own; search() runs the junk search of the window and checks what it shows.
class JunkWindow {
public:
    explicit JunkWindow(const char* name) : world_(name) {
        const fs::path install = world_.install();
        fs::create_directories(install / "dosdevices");
        fs::create_directories(driveC());
        fs::create_directory_symlink(driveC(), install / "dosdevices/c:");
        // A configured installation: showing the window opens no first-run configuration.
        std::ofstream(install / "prof.dat") << "bench\r\n";
        // Saved options: subdirectories searched, nothing else. Every activation of the window
        // reloads them, so setting the boxes by hand would not last.
        std::ofstream(install / "ust.dat") << "1\r\n0\r\n0\r\n0\r\n";
    }

    fs::path driveC() const { return world_.root() / "drive_c"; }
    fs::path tree() const { return driveC() / "tree"; }

    // Opens the window once the tree is built; `junk` is the number of files it must list.
    void open(std::size_t junk) {
        junk_ = junk;
        drives_ = platform::DriveTable::load();
        windows_ = std::make_unique<zelvik::Program>(drives_);
        form().show();
        QApplication::processEvents();
        windows_->locations->model().reset({{"C:\\tree", "*.tmp"}});
        auto* settings = form().findChild<QWidget*>(QStringLiteral("ustawienia2"));
        settings->findChild<QCheckBox*>(QStringLiteral("CheckBox1"))->setChecked(true);
        settings->findChild<QCheckBox*>(QStringLiteral("raport2"))->setChecked(false);
    }

    void search() {
        windows_->junk->Skaner_smieci();
        const std::size_t listed = junkList().size();
        check(listed == junk_, "the search listed " + std::to_string(listed) + " files, find " +
                                   std::to_string(junk_));
        const QString found = QStringLiteral("Znaleziono śmieci: ") + QString::number(junk_);
        check(form().statusPanel(1) == found,
              "status after the search: " + form().statusPanel(1).toStdString());
    }

    // The heap the first search of the window takes per listed row, beyond the bytes of the
    // rows' Windows paths (nothing of the list is allocated beforehand).
    double firstSearchBytesPerRow() {
        const std::size_t before = heapInUse();
        search();
        const std::size_t after = heapInUse();
        const double growth = static_cast<double>(after - std::min(after, before));
        return (growth - static_cast<double>(pathTextBytes(driveC()))) / static_cast<double>(junk_);
    }

    zelvik::TForm1& form() { return *windows_->Form1; }
    zelvik::JunkController& junk() { return *windows_->junk; }
    JunkListModel& junkList() { return windows_->junk->junkList(); }
    const platform::DriveTable& drives() const { return drives_; }

private:
    BenchWorld world_;
    platform::DriveTable drives_;
    std::unique_ptr<zelvik::Program> windows_;
    std::size_t junk_ = 0;
};

void addMemoryRow(Table& table, std::size_t size, double perRow, const char* operation) {
    char text[64];
    std::snprintf(text, sizeof text, "%.0f B/row", perRow);
    table.add({operation, size, "-", text, "-", "<= 150 B/row", perRow <= 150});
}

} // namespace

void junkBenchmarks(std::size_t size, int runs, Table& table) {
    JunkWindow window("junk-bench");
    const fs::path tree = window.tree();
    const std::size_t junk = buildTree(tree, size, junkName, isJunk);
    const std::size_t kept = size - junk;
    check(runCountingLines(findList(tree)) == junk, "find lists another number of files");
    window.open(junk);
    auto search = [&] { window.search(); };

    auto bareWalk = [&] {
        cleaner::JunkSearch walk(window.drives());
        CountingSink sink;
        const auto start = Clock::now();
        walk.reset();
        walk.fileSearch("C:\\tree", "*.tmp", true, sink);
        const double seconds = secondsSince(start);
        check(sink.rows == junk, "the bare walk listed another number of files");
        return seconds;
    };

    // The first search of the window measures the memory of its list and, untimed, warms it up
    // (fonts, first layout of the list) as the other two sides are warmed up by one untimed run
    // each.
    const double bytesPerRow = window.firstSearchBytesPerRow();
    runCountingLines(findList(tree));
    bareWalk();

    // Searches, find and the bare walk take turns, so a change of load hits all three. A search
    // is short and the walk's time varies with the kernel's work; more turns steady the medians.
    Samples searchTimes, findTimes, walkTimes;
    for (int run = 0; run < std::max(runs, 7); ++run) {
        window.junkList().clear();
        auto start = Clock::now();
        search();
        searchTimes.values.push_back(secondsSince(start));

        start = Clock::now();
        const std::size_t listed = runCountingLines(findList(tree));
        findTimes.values.push_back(secondsSince(start));
        check(listed == junk, "find listed another number of files");

        walkTimes.values.push_back(bareWalk());
    }
    table.addRatio("junk search (window) vs find -printf", size, findTimes, searchTimes, 1.0,
                   "find");
    table.addRatio("junk search (window) vs bare walk", size, walkTimes, searchTimes, 1.2, "walk");

    addMemoryRow(table, size, bytesPerRow, "junk list memory beyond path text");

    const StopResult stop = stopMidWalk(
        searchTimes.median() / 3, [&] { window.junk().Skaner_smieci(); },
        [&] { window.form().SpeedButton1Click(); });
    addStopRows(table, "junk search", size, stop);

    // Removal: either side meets the whole tree; the files it deleted are put back after it.
    Samples removeTimes, deleteTimes;
    for (int run = 0; run < runs; ++run) {
        search();
        auto start = Clock::now();
        window.junk().Usun_smietnik();
        removeTimes.values.push_back(secondsSince(start));
        check(window.junk().failureCount() == 0, "the removal failed on some files");
        check(countFiles(tree) == kept, "the removal left another number of files");

        restoreCounted(tree, size, junkName, isJunk);
        runCountingLines({"find", tree.string(), "-type", "f"}); // same warm directories
        start = Clock::now();
        runCountingLines({"find", tree.string(), "-iname", "*.tmp", "-delete"});
        deleteTimes.values.push_back(secondsSince(start));
        check(countFiles(tree) == kept, "find -delete left another number of files");
        restoreCounted(tree, size, junkName, isJunk);
    }
    table.addRatio("junk removal vs find -delete", size, deleteTimes, removeTimes, 1.1, "find");
}

void junkMemoryBenchmark(std::size_t rows, Table& table) {
    JunkWindow window("junk-memory");
    // The listed files of a tree of rows / 0.3 files, in its directories: the files the search
    // passes over cost the list nothing, so they are not made.
    const std::size_t size = rows * 10 / 3;
    const std::size_t junk = buildTree(window.tree(), size, junkName, isJunk, isJunk);
    window.open(junk);
    addMemoryRow(table, junk, window.firstSearchBytesPerRow(), "junk list memory, listed rows");
}

} // namespace bench
