/*
 * Walks a folder tree for the drive scan and keeps its results. walk normalises the start path and
 * hands a DiskScanVisitor to platform::walkDirectory. The visitor matches each file name against
 * the masks and, through friend access, counts the matches and adds up their sizes in DiskScan's
 * fields. It passes rows, status texts and message pumps to the sink and polls the sink's stop
 * flag. DiskScanResults holds the rows, and the delete functions remove them through
 * platform::Removal.
 */
#include "cleaner/disk_scanner/disk_scan.h"

#include "cleaner/disk_scanner/mask_matcher.h"
#include "platform/directory_walk.h"
#include "platform/removal.h"

namespace cleaner {

using platform::WalkControl;

class DiskScanVisitor : public platform::WalkVisitor {
public:
    DiskScanVisitor(DiskScan& scan, const MaskMatcher& masks, bool showSubdirectories,
                    DiskScanSink& sink)
        : scan_(scan), masks_(masks), showSubdirectories_(showSubdirectories), sink_(sink) {}

    // Pumping on entry to each directory keeps the window responsive during long directory
    // listings.
    WalkControl enterDirectory(const std::string&) override {
        sink_.pump();
        return WalkControl::Continue;
    }

    WalkControl file(const std::string& base, const platform::WalkEntry& entry) override {
        // The stop flag is polled before each file and each subdirectory, so a stop ends the walk
        // at the next entry.
        if (sink_.stopRequested())
            return WalkControl::Stop;
        sink_.pump();
        const std::string_view name = entry.name();
        text_.assign(base).append(name);
        platform::FileInfo info;
        // A file that vanished since the directory was read is passed over as not matching.
        if (masks_.matches(name) && entry.info(info)) {
            // walk never resets this counter; callers call resetCounter between scans.
            ++scan_.licznik_;
            entry.resetAttributes();
            // The match that reaches the limit is counted but never recorded. The counter then
            // drops to 0, so licznik() reads 0 after a limit stop.
            if (scan_.licznik_ >= DiskScan::kMatchLimit) {
                sink_.pump();
                scan_.licznik_ = 0;
                sink_.limitReached();
                return WalkControl::Stop;
            }
            sink_.status(text_);
            DiskScanRow row = entry.record(info);
            // Sizes go in whole KB, truncated per file: a 1023-byte file adds 0, and two 1536-byte
            // files add 2, not 3.
            scan_.rozmiar_pliku_ = info.size / 1024;
            scan_.rozmiar_smietnika_ += info.size / 1024;
            sink_.record(std::move(row));
        } else {
            sink_.status(text_);
        }
        sink_.pump();
        return WalkControl::Continue;
    }

    WalkControl beforeSubdirectory(const std::string& base, std::string_view name) override {
        if (sink_.stopRequested())
            return WalkControl::Stop;
        // With showSubdirectories set, each subdirectory's path goes to the status line before
        // that subdirectory is walked.
        if (showSubdirectories_) {
            text_.assign(base).append(name);
            sink_.status(text_);
        }
        return WalkControl::Continue;
    }

    void afterSubdirectory(const std::string&, std::string_view) override {
        if (showSubdirectories_)
            sink_.pump();
    }

private:
    DiskScan& scan_;
    const MaskMatcher& masks_;
    const bool showSubdirectories_;
    DiskScanSink& sink_;
    std::string text_;
};

void DiskScan::walk(const std::string& path, bool recurse, bool showSubdirectories,
                    const SearchSet& masks, char currentDrive, DiskScanSink& sink) {
    sink.pump();
    std::string base = path;
    // An empty path becomes the current drive's root: drive 'C' gives "C:", then "C:\" below.
    if (base.empty())
        base = std::string(1, currentDrive) + ":";
    // A trailing backslash lets the visitor form a path as base plus name; "D:\Temp" becomes
    // "D:\Temp\".
    if (base.back() != '\\')
        base += '\\';
    const MaskMatcher matcher(masks);
    DiskScanVisitor visitor(*this, matcher, showSubdirectories, sink);
    platform::walkDirectory(drives_, base, recurse, visitor);
}

// Megabytes are truncated, so 5000 KB shows as 4 MB.
std::string scanSummary(std::int32_t found, std::int64_t kilobytes) {
    return "Znaleziono: " + std::to_string(found) +
           " śmieci.  Rozmiar śmietnika: " + std::to_string(kilobytes) + " KB / " +
           std::to_string(kilobytes / 1024) + " MB";
}

void DiskScanResults::removeAt(std::size_t index) {
    // An index past the end is ignored.
    if (index < rows_.size())
        rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(index));
}

void DiskScanResults::removeMarked(const std::vector<bool>& marked) {
    std::size_t kept = 0;
    // Compacts the rows in place, keeping their order, and keeps any row past the end of marked:
    // rows a, b, c, d with flags {false, true} leave a, c, d.
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (i < marked.size() && marked[i])
            continue;
        if (kept != i)
            rows_[kept] = std::move(rows_[i]);
        ++kept;
    }
    rows_.resize(kept);
}

void DiskScanResults::clear() {
    rows_.clear();
    // Also releases the vector's capacity, which a long scan can make large.
    rows_.shrink_to_fit();
}

int deleteListed(const DiskScanResults& results, const std::function<void(std::size_t)>& progress) {
    int failures = 0;
    // One removal: open files read once, one directory's descriptor kept for its files.
    platform::Removal removal;
    for (std::size_t i = 0; i < results.size(); ++i) {
        // Here remove answers true on failure, the opposite of deleteRow's result.
        if (removal.remove(results[i]))
            ++failures;
        if (progress)
            progress(i);
    }
    return failures;
}

bool deleteRow(const DiskScanRow& row) {
    platform::Removal removal;
    return !removal.remove(row);
}

bool filterKeeps(std::string_view path, std::string_view filter) {
    return lastCharacters(path, 3) == filter;
}

} // namespace cleaner
