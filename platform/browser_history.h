#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// The browser's history as the URL history store of Windows offers it: the default browser's own
// history database (Firefox's places.sqlite or Chromium's History), read and cleared with SQLite.
namespace platform {

enum class BrowserFamily { Firefox, Chromium };

// Where one browser keeps its history.
struct HistoryStore {
    BrowserFamily family = BrowserFamily::Firefox;
    std::string browserName;                // as the user knows it: "Firefox", "Google Chrome"
    std::filesystem::path profileDirectory; // the profile holding the database
    std::filesystem::path database;         // places.sqlite or History
    std::filesystem::path lockDirectory;    // where the running browser leaves its lock
};

// The desktop entry of the default web browser ("firefox.desktop"), as xdg-settings or
// xdg-mime answer for x-scheme-handler/http; empty when neither knows.
std::string defaultBrowserEntry();
// Test seam: answers in place of xdg-settings and xdg-mime (an empty function restores them).
void setDefaultBrowserQuery(std::function<std::string()> query);

// The history of the default browser when its database exists, else of the first browser whose
// database exists (Firefox first); nullopt when no browser keeps a history here.
std::optional<HistoryStore> findHistoryStore();

// The browser families' stores below the current home, for a desktop entry name
// ("firefox.desktop", "google-chrome.desktop"); nullopt for a browser of neither family or one
// without a profile.
std::optional<HistoryStore> historyStoreOf(std::string_view desktopEntry);

// The Firefox profile a profiles folder starts by default: the installation's default from
// installs.ini or an [Install…] section of profiles.ini, else the profile marked Default=1,
// else the only profile. nullopt when there is none.
std::optional<std::filesystem::path> defaultFirefoxProfile(const std::filesystem::path& root);

// One visited page.
struct HistoryEntry {
    std::string url;
    std::string title; // empty when the page has none
    // Last visit in 100-ns units since 1601-01-01 UTC, as a Windows file time; 0 when unknown.
    std::int64_t lastVisit = 0;
};

class HistoryError : public std::runtime_error {
public:
    enum class Kind {
        BrowserRunning, // the browser holds its profile: nothing was changed
        Failed          // the database could not be read or changed (nothing was changed)
    };
    HistoryError(Kind kind, const std::string& what) : std::runtime_error(what), kind_(kind) {}
    Kind kind() const { return kind_; }

private:
    Kind kind_;
};

// Whether the browser runs on this profile: its lock (Firefox: .parentlock locked or the lock
// link naming a live process; Chromium: SingletonLock naming a live process or another host).
bool browserRunning(const HistoryStore& store);

// The visited pages whose address begins with urlPrefix (exact bytes), most recent first. A
// running browser holds its database: a copy (with its write-ahead log) is read instead. A
// missing database is an empty history. Throws HistoryError.
std::vector<HistoryEntry> readHistory(const HistoryStore& store, std::string_view urlPrefix);

// Clears the whole history in one transaction. Firefox: every visit and every page that is not
// bookmarked or a keyword's, with what refers to them; bookmarks, keywords and their
// annotations stay. Chromium: visits, addresses and the tables that refer to them. Throws
// HistoryError (BrowserRunning without touching the database while the browser runs).
void clearHistory(const HistoryStore& store);

} // namespace platform
