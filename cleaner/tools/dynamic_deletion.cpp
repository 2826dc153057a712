/*
 * Runs one mask search as a directory walk: run normalises the folder and hands a visitor to
 * platform::walkDirectory, and the visitor filters each file by the mask, records it through the
 * sink and adds its size to the search's running total. The sink is pumped around each matching
 * file and asked for a stop before each match and before each subfolder. Also formats the window's
 * status line and builds the Favorites preset path.
 */
#include "cleaner/tools/dynamic_deletion.h"

#include "platform/directory_walk.h"
#include "platform/wildcard.h"

namespace cleaner {

using platform::WalkControl;

class DynamicSearchVisitor : public platform::WalkVisitor {
public:
    DynamicSearchVisitor(DynamicSearch& search, const std::string& mask, DynamicSearchSink& sink)
        : search_(search), mask_(mask), sink_(sink) {}

    WalkControl enterDirectory(const std::string&) override {
        sink_.pump();
        return WalkControl::Continue;
    }

    WalkControl file(const std::string&, const platform::WalkEntry& entry) override {
        const std::string_view name = entry.name();
        // Non-matching files are skipped before any pump or stop check, so they cost no message
        // processing.
        if (!mask_.matches(name))
            return WalkControl::Continue;
        sink_.pump();
        // Pumping just before the check lets a stop pressed meanwhile take effect for this very
        // file.
        if (sink_.stopRequested())
            return WalkControl::Stop;
        platform::FileInfo info;
        // A file that vanished since the folder was read is not listed.
        if (!entry.info(info))
            return WalkControl::Continue;
        entry.resetAttributes();
        search_.rozmiar_plikow_ += static_cast<std::uint64_t>(info.size);
        sink_.record(entry.record(info));
        sink_.pump();
        return WalkControl::Continue;
    }

    WalkControl beforeSubdirectory(const std::string&, std::string_view) override {
        return sink_.stopRequested() ? WalkControl::Stop : WalkControl::Continue;
    }

private:
    DynamicSearch& search_;
    const platform::Wildcard mask_;
    DynamicSearchSink& sink_;
};

void DynamicSearch::run(const std::string& folder, const std::string& mask,
                        DynamicSearchSink& sink) {
    sink.pump();
    std::string base = folder;
    // "C:\Temp" becomes "C:\Temp\", and an empty folder becomes "\".
    if (base.empty() || base.back() != '\\')
        base += '\\';
    DynamicSearchVisitor visitor(*this, mask, sink);
    platform::walkDirectory(drives_, base, true, visitor);
}

std::string dynamicStatus(std::size_t files, std::optional<std::uint64_t> bytes) {
    std::string text = "Plików: " + std::to_string(files) + "  [Rozmiar: ";
    if (!bytes)
        return text + "Brak danych]";
    const std::uint64_t kilobytes = *bytes / 1024;
    // Both divisions truncate: 3,000,000 bytes gives "2929 KB / 2 MB".
    return text + std::to_string(kilobytes) + " KB / " + std::to_string(kilobytes / 1024) + " MB]";
}

std::string favoritesFolder(SystemFamily family, const std::string& userName,
                            std::string_view desktopFolder) {
    // Only the first character of the Desktop path is taken as the drive letter.
    const std::string drive(1, desktopFolder.empty() ? 'C' : desktopFolder.front());
    if (family == SystemFamily::WinXP || family == SystemFamily::WinNT)
        return drive + ":\\Documents and Settings\\" + userName + "\\Ulubione";
    return drive + ":\\WINDOWS\\Ulubione";
}

} // namespace cleaner
