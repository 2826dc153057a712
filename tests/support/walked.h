/*
 * Collects what a directory walk reports: a visitor that enters every directory and records each
 * file whose info can be read, plus a lookup of one record by its Windows path that throws when
 * none matches.
 */
#pragma once

#include "platform/directory_walk.h"
#include "platform/drive_table.h"
#include "platform/walked_file.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <vector>

// Every file a walk of the location lists, with the walk's own record of it.
inline std::vector<platform::WalkedFile>
walkedFiles(const platform::DriveTable& drives, const std::string& location, bool recurse = true) {
    struct Lister : platform::WalkVisitor {
        std::vector<platform::WalkedFile> files;
        platform::WalkControl enterDirectory(const std::string&) override {
            return platform::WalkControl::Continue;
        }
        platform::WalkControl file(const std::string&, const platform::WalkEntry& entry) override {
            platform::FileInfo info;
            // A file whose info cannot be read is left out of the list rather than stopping the
            // walk.
            if (entry.info(info))
                files.push_back(entry.record(info));
            return platform::WalkControl::Continue;
        }
    } lister;
    platform::walkDirectory(drives, location, recurse, lister);
    return lister.files;
}

// The listed file whose shown path is windowsPath.
inline platform::WalkedFile walkedFile(const std::vector<platform::WalkedFile>& files,
                                       const std::string& windowsPath) {
    const auto it = std::find_if(files.begin(), files.end(), [&](const platform::WalkedFile& f) {
        return f.windowsPath() == windowsPath;
    });
    // Only the first file with that Windows path is returned, as a copy, so later changes to the
    // list do not affect it.
    if (it == files.end())
        throw std::runtime_error("not listed: " + windowsPath);
    return *it;
}
