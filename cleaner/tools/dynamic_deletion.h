#pragma once

#include "cleaner/locations/location_list.h"
#include "platform/drive_table.h"
#include "platform/walked_file.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Dynamic deletion: every file matching one mask below one folder, found by the one walk engine
// and deleted by the walk's own record, so nothing but the listed files can go.
namespace cleaner {

// One listed file: the walk's own record of it (the searched folder by device and inode, the
// exact names below it), which the deletion goes by; windowsPath() is what the list shows.
using DynamicRow = platform::WalkedFile;

class DynamicSearchSink {
public:
    virtual ~DynamicSearchSink() = default;
    // Process pending window messages (before and after every file).
    virtual void pump() = 0;
    // The stop request, checked before every file and every subfolder.
    virtual bool stopRequested() = 0;
    virtual void record(DynamicRow&& row) = 0;
};

class DynamicSearch {
public:
    explicit DynamicSearch(const platform::DriveTable& drives) : drives_(drives) {}

    // FileSearch: lists every file of the folder and its subfolders whose name matches the mask
    // (letter case ignored; hidden and read-only files too), files of a folder before its
    // subfolders, resetting each to "archive only" as it is found. A folder given with or
    // without its trailing backslash is the same folder. Adds to rozmiar_plikow().
    void run(const std::string& folder, const std::string& mask, DynamicSearchSink& sink);

    void resetSize() { rozmiar_plikow_ = 0; }
    std::uint64_t rozmiar_plikow() const { return rozmiar_plikow_; }

private:
    friend class DynamicSearchVisitor;
    const platform::DriveTable& drives_;
    std::uint64_t rozmiar_plikow_ = 0;
};

// The status line: "Plików: N  [Rozmiar: Brak danych]" without a size, else
// "Plików: N  [Rozmiar: K KB / M MB]" (K = bytes div 1024, M = K div 1024).
std::string dynamicStatus(std::size_t files, std::optional<std::uint64_t> bytes);

// The Favorites folder of the preset: on the drive of the Desktop folder (C without one),
// "\WINDOWS\Ulubione" for 9x/Me and Windows 3.1, "\Documents and Settings\<user>\Ulubione"
// for XP and 2000/NT.
std::string favoritesFolder(SystemFamily family, const std::string& userName,
                            std::string_view desktopFolder);

} // namespace cleaner
