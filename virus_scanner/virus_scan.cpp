/*
 * Checks file names against the virus list, walks directories to report matches, and deletes what
 * was found. FileSearch adds a trailing backslash and hands a ScanVisitor to the platform walk.
 * The visitor pumps the sink, stops when asked, filters by extension and calls Sprawdzenie,
 * reporting each match with its walk record and path. Deletion goes through platform::Removal,
 * whose true result means the file stayed.
 */
#include "virus_scanner/virus_scan.h"

#include "platform/directory_walk.h"
#include "platform/removal.h"

namespace virkil {

using platform::WalkControl;

bool Sprawdzenie(const VirusList& list, std::string_view fileName, ScanSink& sink) {
    const std::size_t count = list.size();
    // The bar is reset before any answer, so an empty list or a stop leaves it at 0.
    sink.checkProgress(0, count);
    if (count == 0)
        return false;
    if (sink.stopRequested())
        return false;
    // One hashed lookup answers as comparing the name with every entry in turn would; the bar
    // ends where that walk through the list leaves it.
    if (list.containsName(fileName)) {
        sink.checkProgress(0, count);
        return true;
    }
    // With 50 entries and no match, the bar stops at 49 of 50.
    sink.checkProgress(count - 1, count);
    return false;
}

namespace {

class ScanVisitor : public platform::WalkVisitor {
public:
    ScanVisitor(const VirusList& list, ScanSink& sink) : list_(list), sink_(sink) {}

    WalkControl enterDirectory(const std::string&) override {
        sink_.pump();
        return WalkControl::Continue;
    }

    WalkControl file(const std::string& base, const platform::WalkEntry& entry) override {
        sink_.pump();
        if (sink_.stopRequested())
            return WalkControl::Stop;
        const std::string_view name = entry.name();
        if (hasScannedExtension(name) && Sprawdzenie(list_, name, sink_)) {
            FoundFile found;
            // The walk's own record is kept for deletion, and the shown path is derived from it.
            found.file = entry.record({});
            found.path = found.file.windowsPath();
            sink_.found(found);
            // The status line returns to the current directory after a find is shown.
            sink_.scanning(scanningText(base));
            sink_.pump();
        }
        sink_.pump();
        return WalkControl::Continue;
    }

    // A stop is honoured before another subdirectory is entered.
    WalkControl beforeSubdirectory(const std::string&, std::string_view) override {
        return sink_.stopRequested() ? WalkControl::Stop : WalkControl::Continue;
    }

    void afterSubdirectory(const std::string& base, std::string_view) override {
        sink_.scanning(scanningText(base));
    }

private:
    // One buffer is reused, so the returned reference holds only until the next call.
    const std::string& scanningText(const std::string& base) {
        text_.assign("Skanowanie: ").append(base);
        return text_;
    }

    const VirusList& list_;
    ScanSink& sink_;
    std::string text_;
};

} // namespace

void FileSearch(const platform::DriveTable& drives, const VirusList& list,
                const std::string& startPath, bool recurse, ScanSink& sink) {
    std::string base = startPath;
    if (base.empty() || base.back() != '\\')
        base += '\\';
    ScanVisitor visitor(list, sink);
    if (!platform::walkDirectory(drives, base, recurse, visitor))
        sink.pump(); // an unreadable directory or a drive without media yields nothing
}

bool deleteFoundFile(const FoundFile& file) {
    platform::Removal removal;
    // Negated because a true result from Removal::remove means the file stayed.
    return !removal.remove(file.file);
}

std::vector<std::string> deleteFoundFiles(const std::vector<FoundFile>& files,
                                          const std::function<void(std::size_t)>& progress) {
    std::vector<std::string> failures;
    // One removal: open files read once, one directory's descriptor kept for its files.
    platform::Removal removal;
    for (std::size_t i = 0; i < files.size(); ++i) {
        if (removal.remove(files[i].file))
            failures.push_back(files[i].path);
        if (progress)
            progress(i);
    }
    return failures;
}

} // namespace virkil
