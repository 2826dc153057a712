#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

// Browser profiles for tests, made with the browsers' own CREATE TABLE statements below the
// sandbox's home: Firefox's places.sqlite (with profiles.ini and installs.ini) and Chromium's
// History.
namespace browser_fixture {

struct Page {
    std::string url;
    std::string title;
    std::int64_t visitedAt = 0; // seconds since 1970 (UTC); 0: never visited
    bool bookmarked = false;    // Firefox: a bookmark refers to it
    std::string keyword;        // Firefox: a keyword refers to it
};

// ~/.mozilla/firefox/<name>.default-release with places.sqlite holding the pages (each visited
// page with two visits, an input-history row and an annotation); the profile folder.
std::filesystem::path makeFirefoxProfile(const std::vector<Page>& pages,
                                         const std::string& name = "t3st1ng");
// $XDG_CONFIG_HOME/chromium/Default/History holding the pages; the profile folder.
std::filesystem::path makeChromiumProfile(const std::vector<Page>& pages);

// Runs SQL on a database file (throws on failure) and reads the first column of a query.
void execute(const std::filesystem::path& database, const std::string& sql);
std::vector<std::string> column(const std::filesystem::path& database, const std::string& sql);
std::string integrityCheck(const std::filesystem::path& database);

} // namespace browser_fixture
