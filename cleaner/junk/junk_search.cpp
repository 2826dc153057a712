/*
 * Walks one junk location and queues its matching files. JunkSearch::fileSearch builds a
 * JunkWalkVisitor and hands it to platform::walkDirectory. The visitor, as a friend, updates the
 * search's file counter, kilobyte totals and path lists directly, and passes rows, status texts,
 * pumps and stop checks to the sink. reset clears all of this before a new search, so several
 * locations add up in one set of lists.
 */
#include "cleaner/junk/junk_search.h"

#include "common/letter_case.h"
#include "platform/directory_walk.h"
#include "platform/wildcard.h"

namespace cleaner {

using platform::WalkControl;

class JunkWalkVisitor : public platform::WalkVisitor {
public:
    JunkWalkVisitor(JunkSearch& search, const std::string& mask, JunkSearchSink& sink)
        : search_(search), mask_(mask), sink_(sink) {}

    WalkControl enterDirectory(const std::string&) override {
        sink_.pump();
        return WalkControl::Continue;
    }

    WalkControl file(const std::string& base, const platform::WalkEntry& entry) override {
        // Files that do not match the mask are passed over without counting, pumping or a stop
        // check.
        if (!mask_.matches(entry.name()))
            return WalkControl::Continue;
        sink_.pump();
        if (sink_.ignoreIndexDat()) {
            // The name check ignores ASCII letter case only, and an index.dat is skipped before it
            // is counted.
            if (common::equalsIgnoreAsciiCase(entry.name(), "index.dat"))
                return WalkControl::Continue;
            ++search_.fileCounter_;
            sink_.pump();
            if (sink_.stopRequested())
                return WalkControl::Stop;
            // One look at the file serves both: only a read-only file needs its reset, and
            // giving the owner write permission changes neither its size nor its date. A file
            // that vanished since its directory was read is not recorded.
            platform::FileInfo info;
            if (entry.info(info)) {
                if (info.readOnly)
                    entry.resetAttributes();
                record(base, entry, info);
            }
        } else {
            ++search_.fileCounter_;
            // Without the index.dat option, attributes are left as they are and the file is
            // recorded after a single info read.
            if (sink_.stopRequested())
                return WalkControl::Stop;
            platform::FileInfo info;
            if (entry.info(info))
                record(base, entry, info);
        }
        sink_.pump();
        return WalkControl::Continue;
    }

    WalkControl beforeSubdirectory(const std::string&, std::string_view) override {
        // The stop flag is checked before each subdirectory is entered, so a stop ends the walk
        // before it descends further.
        return sink_.stopRequested() ? WalkControl::Stop : WalkControl::Continue;
    }

    void afterSubdirectory(const std::string& base, std::string_view name) override {
        // Runs on return from a subdirectory and names that subdirectory under base; the text
        // buffer is reused across calls.
        scanningText_.assign("Skanowanie: ").append(base);
        platform::appendShownName(scanningText_, name);
        sink_.scanning(scanningText_);
    }

private:
    void record(const std::string& base, const platform::WalkEntry& entry,
                const platform::FileInfo& info) {
        JunkRow row = entry.record(info);
        scanningText_.assign("Skanowanie: ").append(base);
        platform::appendShownName(scanningText_, row.name);
        sink_.scanning(scanningText_);
        // Sizes are cut to whole kilobytes per file: 1500 bytes count as 1 KB and 1023 bytes as 0,
        // so the total can fall short of the bytes found.
        const std::int64_t kilobytes = info.size / 1024;
        search_.currentKilobytes_ = kilobytes;
        search_.totalKilobytes_ += kilobytes;
        // The sink sees the row before it is moved into the path lists.
        sink_.record(row);
        search_.paths_.add(search_.fileCounter_, std::move(row));
    }

    JunkSearch& search_;
    platform::Wildcard mask_;
    JunkSearchSink& sink_;
    std::string scanningText_;
};

void JunkSearch::reset() {
    fileCounter_ = 1;
    currentKilobytes_ = 0;
    totalKilobytes_ = 0;
    paths_.clear();
}

void JunkSearch::fileSearch(const std::string& directory, const std::string& mask, bool recurse,
                            JunkSearchSink& sink) {
    std::string base = directory;
    // A missing trailing backslash is added, and an empty directory becomes a lone backslash.
    if (base.empty() || base.back() != '\\')
        base += '\\';
    JunkWalkVisitor visitor(*this, mask, sink);
    // When walkDirectory returns false, the sink gets one more pump.
    if (!platform::walkDirectory(drives_, base, recurse, visitor))
        sink.pump();
}

} // namespace cleaner
