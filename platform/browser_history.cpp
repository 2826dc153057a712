/*
 * Finds the history database of the default browser or, failing that, of any Firefox- or
 * Chromium-family profile below the user's home, then reads or clears it through SQLite. Finding a
 * store runs from the desktop entry the xdg tools name, through the tables of known entries, to a
 * HistoryStore of paths, which readHistory and clearHistory then take. Both first look at the
 * browser's own lock files. When the browser runs, reading switches to a temporary copy of the
 * database and clearing refuses. The only state shared between calls is the replaceable
 * default-browser query, guarded by queryMutex.
 */
#include "platform/browser_history.h"

#include "common/letter_case.h"
#include "platform/date_format.h"
#include "platform/environment.h"
#include "platform/process.h"

#include <sqlite3.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <mutex>
#include <unistd.h>

namespace fs = std::filesystem;

namespace platform {

namespace {

// ----- The default browser -------------------------------------------------------------------

std::mutex queryMutex;
// When set, it answers defaultBrowserEntry in place of the desktop tools; it is read and written
// only under queryMutex.
std::function<std::string()> browserQuery;

// Asks xdg-settings first and falls back to xdg-mime for the http scheme handler only when the
// first answer is empty; each of the two calls gets its own three-second limit.
std::string askDesktop() {
    // A desktop helper that cannot answer within a few seconds has no answer.
    constexpr auto kTimeLimit = std::chrono::seconds(3);
    std::string entry = programAnswer({"xdg-settings", "get", "default-web-browser"}, kTimeLimit);
    if (entry.empty())
        entry =
            programAnswer({"xdg-mime", "query", "default", "x-scheme-handler/http"}, kTimeLimit);
    return entry;
}

// ----- Where the browsers keep their profiles ------------------------------------------------

struct ChromiumBrowser {
    const char* entry;     // desktop entry without ".desktop"
    const char* directory; // below $XDG_CONFIG_HOME
    const char* name;
};

// Several desktop entries can map to one profile folder. Entries are matched exactly against the
// stem of the desktop entry, and findHistoryStore tries them in this order when the default
// browser gives no store.
const ChromiumBrowser kChromiumBrowsers[] = {
    {"chromium", "chromium", "Chromium"},
    {"chromium-browser", "chromium", "Chromium"},
    {"org.chromium.Chromium", "chromium", "Chromium"},
    {"google-chrome", "google-chrome", "Google Chrome"},
    {"com.google.Chrome", "google-chrome", "Google Chrome"},
    {"microsoft-edge", "microsoft-edge", "Microsoft Edge"},
    {"brave-browser", "BraveSoftware/Brave-Browser", "Brave"},
    {"vivaldi-stable", "vivaldi", "Vivaldi"},
};

// Desktop entry stems that all lead to the single profile root given by firefoxRoot.
const char* const kFirefoxEntries[] = {"firefox", "firefox-esr", "org.mozilla.firefox"};

// The profiles folder of Firefox: ~/.mozilla/firefox, else the XDG one of newer versions.
fs::path firefoxRoot() {
    // The error code keeps a failed check from throwing; any failure counts as no classic folder.
    std::error_code error;
    const fs::path classic = homeDirectory() / ".mozilla/firefox";
    if (fs::is_directory(classic, error))
        return classic;
    // Returned without checking that it exists; a missing folder just yields no profile later.
    return configHome() / "mozilla/firefox";
}

// The sections of an INI file, keys in file order.
using IniSection = std::vector<std::pair<std::string, std::string>>;
// Reads line by line after trimming blanks. Lines starting with ';' or '#' are comments, a
// bracketed line opens a section, and pairs before any section or lines without '=' are dropped.
// Duplicate sections and keys are all kept in file order, so valueOf sees the first. An unreadable
// file gives no sections.
std::vector<std::pair<std::string, IniSection>> readIni(const fs::path& file) {
    std::vector<std::pair<std::string, IniSection>> sections;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);) {
        line = std::string(common::trimmedBlanks(line));
        if (line.empty() || line[0] == ';' || line[0] == '#')
            continue;
        if (line.front() == '[' && line.back() == ']') {
            // Example: "[Profile0]" opens a section named "Profile0".
            sections.emplace_back(line.substr(1, line.size() - 2), IniSection{});
            continue;
        }
        // Splits at the first '=', so a value may itself contain '='; both sides are trimmed.
        const std::size_t equals = line.find('=');
        if (equals == std::string::npos || sections.empty())
            continue;
        const std::string_view text = line;
        sections.back().second.emplace_back(common::trimmedBlanks(text.substr(0, equals)),
                                            common::trimmedBlanks(text.substr(equals + 1)));
    }
    return sections;
}

// An empty value and a missing key both come back empty, so callers cannot tell them apart.
std::string valueOf(const IniSection& section, std::string_view key) {
    for (const auto& [name, value] : section) {
        if (name == key)
            return value;
    }
    return {};
}

// A profile path of profiles.ini: relative to the profiles folder unless IsRelative=0.
fs::path profilePath(const fs::path& root, const std::string& path, bool relative) {
    return relative ? root / path : fs::path(path);
}

// Strips a trailing ".desktop" only when something precedes it: "firefox.desktop" becomes
// "firefox", while a bare ".desktop" of length 8 stays as it is.
std::string entryStem(std::string_view desktopEntry) {
    std::string stem(desktopEntry);
    if (stem.size() > 8 && stem.compare(stem.size() - 8, 8, ".desktop") == 0)
        stem.resize(stem.size() - 8);
    return stem;
}

// The database file is not checked here (see databaseExists). The profile doubles as the lock
// folder, since .parentlock and the lock link live in it.
std::optional<HistoryStore> firefoxStore() {
    const fs::path root = firefoxRoot();
    const std::optional<fs::path> profile = defaultFirefoxProfile(root);
    if (!profile)
        return std::nullopt;
    return HistoryStore{BrowserFamily::Firefox, "Firefox", *profile, *profile / "places.sqlite",
                        *profile};
}

// Only the Default profile of the browser's user data folder is considered. The lock folder is the
// user data folder one level up, where SingletonLock lives.
std::optional<HistoryStore> chromiumStore(const ChromiumBrowser& browser) {
    const fs::path userData = configHome() / browser.directory;
    const fs::path profile = userData / "Default";
    std::error_code error;
    if (!fs::is_directory(profile, error))
        return std::nullopt;
    return HistoryStore{BrowserFamily::Chromium, browser.name, profile, profile / "History",
                        userData};
}

// A store counts only when its database is a regular file; a null store or a failed check gives
// false.
bool databaseExists(const std::optional<HistoryStore>& store) {
    std::error_code error;
    return store && fs::is_regular_file(store->database, error);
}

// ----- The browser's lock --------------------------------------------------------------------

bool processAlive(long pid) {
    // With zero or a negative number, kill would address process groups, so these count as dead;
    // the -1 that numberAfter returns for bad text lands here too.
    if (pid <= 0)
        return false;
    // Signal 0 only tests for the process. Success, or EPERM for another user's process, both mean
    // it exists.
    return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM;
}

// The link's target text, read without following it; nullopt when the link is missing or is not a
// link.
std::optional<std::string> linkTarget(const fs::path& link) {
    std::error_code error;
    const fs::path target = fs::read_symlink(link, error);
    if (error)
        return std::nullopt;
    return target.string();
}

// Parses a decimal number running from position to the end of the text; -1 when position is past
// the end or any character follows the number, as in "4321x".
long numberAfter(const std::string& text, std::size_t position) {
    if (position >= text.size())
        return -1;
    char* end = nullptr;
    const long value = std::strtol(text.c_str() + position, &end, 10);
    return end && *end == '\0' ? value : -1;
}

std::string hostName() {
    // The zeroed buffer and the size minus one keep the name NUL-terminated even when gethostname
    // truncates it.
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0)
        return {};
    return name;
}

// Firefox on Linux holds a write lock on .parentlock while it runs and leaves a link "lock" to
// "address:+pid" (stale after a crash, so only a live process counts).
bool firefoxRunning(const fs::path& profile) {
    // O_NOFOLLOW refuses a .parentlock replaced by a link; a missing file just moves on to the
    // lock link.
    const int fd = ::open((profile / ".parentlock").c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd >= 0) {
        struct flock lock {};
        lock.l_type = F_WRLCK;
        lock.l_whence = SEEK_SET;
        // F_GETLK asks whether a write lock could be placed. If another process holds a
        // conflicting lock, the kernel rewrites l_type to that lock's type; otherwise it sets
        // F_UNLCK.
        const bool held = ::fcntl(fd, F_GETLK, &lock) == 0 && lock.l_type != F_UNLCK;
        ::close(fd);
        if (held)
            return true;
    }
    if (const std::optional<std::string> target = linkTarget(profile / "lock")) {
        // rfind takes the last ":+", so "host:+4321" yields pid 4321 whatever the address part
        // contains.
        const std::size_t mark = target->rfind(":+");
        if (mark != std::string::npos && processAlive(numberAfter(*target, mark + 2)))
            return true;
    }
    return false;
}

// Chromium leaves a link SingletonLock to "host-pid" in its user data folder while it runs; a
// lock of another host is a profile in use over the network.
bool chromiumRunning(const fs::path& userData) {
    // No link means the browser is not running on this folder.
    const std::optional<std::string> target = linkTarget(userData / "SingletonLock");
    if (!target)
        return false;
    // Splits at the last dash because host names may contain dashes: "work-pc-4321" gives host
    // "work-pc" and pid 4321.
    const std::size_t dash = target->rfind('-');
    // A target without a dash cannot be read, so the profile is taken as in use.
    if (dash == std::string::npos)
        return true;
    if (target->substr(0, dash) != hostName())
        return true;
    // On the same host only a live process counts, so a link left behind by a crash does not
    // block.
    return processAlive(numberAfter(*target, dash + 1));
}

// ----- SQLite --------------------------------------------------------------------------------

class Database {
public:
    // Opened without SQLite's own mutex, so one Database must stay on one thread. The 2000 ms busy
    // timeout makes statements wait that long for a lock held by another connection before they
    // fail.
    Database(const fs::path& file, bool writable, const std::string& browser) : browser_(browser) {
        const int flags = writable ? SQLITE_OPEN_READWRITE : SQLITE_OPEN_READONLY;
        if (sqlite3_open_v2(file.c_str(), &db_, flags | SQLITE_OPEN_NOMUTEX, nullptr) != SQLITE_OK)
            fail();
        sqlite3_busy_timeout(db_, 2000);
        sqlite3_extended_result_codes(db_, 1);
    }
    ~Database() { sqlite3_close_v2(db_); }
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;

    // Throws a Failed HistoryError carrying the browser's name and SQLite's last message for this
    // connection. A null handle means open could not allocate one, and that case gets its own
    // text.
    [[noreturn]] void fail() const {
        throw HistoryError(HistoryError::Kind::Failed,
                           "Błąd bazy historii przeglądarki " + browser_ + ": " +
                               (db_ ? sqlite3_errmsg(db_) : "brak pamięci"));
    }

    // Runs one or more statements and discards any result rows; every error throws through fail.
    void execute(const std::string& sql) {
        if (sqlite3_exec(db_, sql.c_str(), nullptr, nullptr, nullptr) != SQLITE_OK)
            fail();
    }

    // Looks the table up in sqlite_master so callers can adapt to the schema instead of failing on
    // a missing table.
    bool hasTable(const char* table) {
        return query("SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ?1", table,
                     [](sqlite3_stmt*) {}) > 0;
    }

    bool hasColumn(const char* table, const char* column) {
        return query(
                   "SELECT 1 FROM pragma_table_info(?1) WHERE name = ?2", table,
                   [](sqlite3_stmt*) {}, column) > 0;
    }

    // Runs a statement with up to two text parameters, calling row for each row; the row count.
    template <typename Row>
    int query(const char* sql, const char* first, Row row, const char* second = nullptr) {
        // Parameters are bound with SQLITE_STATIC, without a copy, so first and second must stay
        // valid until the statement is finalized.
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(db_, sql, -1, &statement, nullptr) != SQLITE_OK)
            fail();
        if (first)
            sqlite3_bind_text(statement, 1, first, -1, SQLITE_STATIC);
        if (second)
            sqlite3_bind_text(statement, 2, second, -1, SQLITE_STATIC);
        int rows = 0;
        int result;
        // Each row reaches the callback before the next step. A row the callback ignores is still
        // counted.
        while ((result = sqlite3_step(statement)) == SQLITE_ROW) {
            ++rows;
            row(statement);
        }
        // Finalized before the result is checked, so the statement is already closed when fail
        // throws.
        sqlite3_finalize(statement);
        // Anything other than SQLITE_DONE, such as a busy or corrupt database, ends the loop and
        // throws.
        if (result != SQLITE_DONE)
            fail();
        return rows;
    }

    sqlite3* handle() const { return db_; }

private:
    sqlite3* db_ = nullptr;
    std::string browser_;
};

// A NULL column, such as an untitled page, becomes an empty string.
std::string columnText(sqlite3_stmt* statement, int column) {
    const unsigned char* text = sqlite3_column_text(statement, column);
    return text ? reinterpret_cast<const char*>(text) : std::string();
}

// A copy of a database the browser holds open, with its write-ahead log, removed at the end.
class DatabaseCopy {
public:
    // mkdtemp replaces XXXXXX to make a new folder of its own, so concurrent reads never share one
    // copy.
    DatabaseCopy(const fs::path& database, const std::string& browser) {
        std::string pattern = (fs::temp_directory_path() / "zelvik-history.XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            throw HistoryError(HistoryError::Kind::Failed,
                               "Nie można skopiować historii przeglądarki " + browser);
        directory_ = pattern;
        file_ = directory_ / "history.sqlite";
        std::error_code error;
        fs::copy_file(database, file_, error);
        if (error)
            throw HistoryError(HistoryError::Kind::Failed,
                               "Nie można skopiować historii przeglądarki " + browser + ": " +
                                   error.message());
        // The write-ahead log holds changes not yet in the main file. It is copied under the
        // copy's name plus "-wal" so SQLite finds it as the copy's log. A missing log or a failed
        // copy of it is ignored.
        fs::path wal = database;
        wal += "-wal";
        if (fs::is_regular_file(wal, error))
            fs::copy_file(wal, fs::path(file_.string() + "-wal"), error);
    }
    // Removes the whole temporary folder, including anything SQLite created beside the copy;
    // errors are ignored.
    ~DatabaseCopy() {
        std::error_code ignored;
        fs::remove_all(directory_, ignored);
    }
    DatabaseCopy(const DatabaseCopy&) = delete;
    DatabaseCopy& operator=(const DatabaseCopy&) = delete;
    const fs::path& file() const { return file_; }

private:
    fs::path directory_;
    fs::path file_;
};

// Opens the file read-only and keeps rows in the SQL's order, newest first. The prefix filter runs
// in C++, so it compares exact bytes.
std::vector<HistoryEntry> readEntries(const HistoryStore& store, const fs::path& file,
                                      std::string_view urlPrefix) {
    Database db(file, false, store.browserName);
    const bool firefox = store.family == BrowserFamily::Firefox;
    // Firefox pages with a NULL last_visit_date are left out; Chromium rows are all taken.
    const char* sql = firefox ? "SELECT url, title, last_visit_date FROM moz_places "
                                "WHERE last_visit_date IS NOT NULL ORDER BY last_visit_date DESC"
                              : "SELECT url, title, last_visit_time FROM urls "
                                "ORDER BY last_visit_time DESC";
    std::vector<HistoryEntry> entries;
    db.query(sql, nullptr, [&](sqlite3_stmt* row) {
        std::string url = columnText(row, 0);
        if (!url.starts_with(urlPrefix))
            return;
        // Firefox counts microseconds since 1970, Chromium since 1601.
        const std::int64_t micros = sqlite3_column_int64(row, 2);
        std::int64_t fileTime = 0;
        // A zero or negative time stays 0, meaning unknown. Multiplying microseconds by 10 gives
        // 100-ns units, and Firefox also adds the 1970 offset: 1,000,000 microseconds after 1970
        // becomes 10,000,000 + kUnixEpochInFileTime.
        if (micros > 0)
            fileTime = firefox ? micros * 10 + kUnixEpochInFileTime : micros * 10;
        entries.push_back({std::move(url), columnText(row, 1), fileTime});
    });
    return entries;
}

// kept is an SQL condition on moz_places that grows with the tables and columns this schema has;
// gone selects the pages that fail it.
void clearFirefox(Database& db) {
    // Pages a bookmark or a keyword refers to stay; foreign_count is Firefox's own count of them.
    std::string kept = "id IN (SELECT fk FROM moz_bookmarks WHERE fk IS NOT NULL)";
    if (db.hasTable("moz_keywords") && db.hasColumn("moz_keywords", "place_id"))
        kept += " OR id IN (SELECT place_id FROM moz_keywords WHERE place_id IS NOT NULL)";
    if (db.hasColumn("moz_places", "foreign_count"))
        kept += " OR foreign_count > 0";
    // gone must be used before moz_places loses its rows, because afterwards it selects nothing.
    // For that reason the annotations and extras are deleted first.
    const std::string gone = "SELECT id FROM moz_places WHERE NOT (" + kept + ")";

    // Visits and the visit- and search-level tables go entirely, whatever page they belong to.
    db.execute("DELETE FROM moz_historyvisits");
    for (const char* table : {"moz_historyvisits_extra", "moz_inputhistory", "moz_places_metadata",
                              "moz_places_metadata_search_queries"}) {
        if (db.hasTable(table))
            db.execute(std::string("DELETE FROM ") + table);
    }
    for (const char* table : {"moz_annos", "moz_places_extra"}) {
        if (db.hasTable(table))
            db.execute(std::string("DELETE FROM ") + table + " WHERE place_id IN (" + gone + ")");
    }
    db.execute("DELETE FROM moz_places WHERE NOT (" + kept + ")");
    // The pages that stay were never visited now.
    std::string reset = "UPDATE moz_places SET visit_count = 0, last_visit_date = NULL, typed = 0";
    // Where the column exists, recalc_frecency = 1 flags every kept page for recalculation.
    if (db.hasColumn("moz_places", "recalc_frecency"))
        reset += ", recalc_frecency = 1";
    db.execute(reset);
    // Drops origins that no remaining page refers to. The origin_id check leaves schemas without
    // that column untouched.
    if (db.hasTable("moz_origins") && db.hasColumn("moz_places", "origin_id"))
        db.execute("DELETE FROM moz_origins WHERE id NOT IN "
                   "(SELECT origin_id FROM moz_places WHERE origin_id IS NOT NULL)");
}

// Tables missing from this schema are skipped, so one list serves several schema versions.
void clearChromium(Database& db) {
    // Children first, the addresses last.
    for (const char* table : {"visit_source", "content_annotations", "context_annotations",
                              "clusters_and_visits", "cluster_visit_duplicates", "cluster_keywords",
                              "clusters", "keyword_search_terms", "segment_usage", "segments",
                              "visited_links", "history_sync_metadata", "visits", "urls"}) {
        if (db.hasTable(table))
            db.execute(std::string("DELETE FROM ") + table);
    }
}

} // namespace

// Copies the function under the lock and calls it outside the lock, so a slow query, or one that
// calls setDefaultBrowserQuery, neither blocks other callers nor deadlocks.
std::string defaultBrowserEntry() {
    std::function<std::string()> query;
    {
        std::lock_guard lock(queryMutex);
        query = browserQuery;
    }
    return query ? query() : askDesktop();
}

void setDefaultBrowserQuery(std::function<std::string()> query) {
    std::lock_guard lock(queryMutex);
    browserQuery = std::move(query);
}

// installs.ini wins outright: its first section with a non-empty Default is used, always as a
// relative path.
std::optional<fs::path> defaultFirefoxProfile(const fs::path& root) {
    // The installation's default profile (Firefox 67 and later).
    for (const auto& [name, section] : readIni(root / "installs.ini")) {
        const std::string path = valueOf(section, "Default");
        if (!path.empty())
            return profilePath(root, path, true);
    }
    // Next come [Install…] sections of profiles.ini, again read as relative paths.
    const auto profiles = readIni(root / "profiles.ini");
    for (const auto& [name, section] : profiles) {
        const std::string path = valueOf(section, "Default");
        if (name.starts_with("Install") && !path.empty())
            return profilePath(root, path, true);
    }
    // Last come [Profile…] sections. Default=1 returns at once; otherwise an answer exists only
    // when exactly one profile has a Path, so two unmarked profiles give nullopt.
    std::optional<fs::path> only;
    int count = 0;
    for (const auto& [name, section] : profiles) {
        if (!name.starts_with("Profile"))
            continue;
        const std::string path = valueOf(section, "Path");
        if (path.empty())
            continue;
        // A missing IsRelative, or any value but "0", means relative.
        const fs::path profile = profilePath(root, path, valueOf(section, "IsRelative") != "0");
        if (valueOf(section, "Default") == "1")
            return profile;
        only = profile;
        ++count;
    }
    if (count == 1)
        return only;
    return std::nullopt;
}

// The comparison is exact and case-sensitive. Firefox entries are checked before the Chromium
// table.
std::optional<HistoryStore> historyStoreOf(std::string_view desktopEntry) {
    const std::string stem = entryStem(desktopEntry);
    for (const char* entry : kFirefoxEntries) {
        if (stem == entry)
            return firefoxStore();
    }
    for (const ChromiumBrowser& browser : kChromiumBrowsers) {
        if (stem == browser.entry)
            return chromiumStore(browser);
    }
    return std::nullopt;
}

// The default browser's store is taken only if its database file exists. Otherwise, or when the
// desktop gives no answer, the scan tries Firefox, then each table entry in order, and takes the
// first existing database.
std::optional<HistoryStore> findHistoryStore() {
    const std::string entry = defaultBrowserEntry();
    if (!entry.empty()) {
        std::optional<HistoryStore> store = historyStoreOf(entry);
        if (databaseExists(store))
            return store;
    }
    if (std::optional<HistoryStore> store = firefoxStore(); databaseExists(store))
        return store;
    for (const ChromiumBrowser& browser : kChromiumBrowsers) {
        if (std::optional<HistoryStore> store = chromiumStore(browser); databaseExists(store))
            return store;
    }
    return std::nullopt;
}

// lockDirectory is the profile for Firefox and the user data folder for Chromium, as firefoxStore
// and chromiumStore set them.
bool browserRunning(const HistoryStore& store) {
    return store.family == BrowserFamily::Firefox ? firefoxRunning(store.lockDirectory)
                                                  : chromiumRunning(store.lockDirectory);
}

std::vector<HistoryEntry> readHistory(const HistoryStore& store, std::string_view urlPrefix) {
    std::error_code error;
    // A failed existence check counts as missing and gives an empty history rather than an error.
    if (!fs::exists(store.database, error))
        return {};
    if (!fs::is_regular_file(store.database, error))
        throw HistoryError(HistoryError::Kind::Failed, "Nie można odczytać historii przeglądarki " +
                                                           store.browserName + ": " +
                                                           store.database.string());
    // The copy is destroyed, and its folder removed, when this branch returns, after readEntries
    // has built the whole list.
    if (browserRunning(store)) {
        const DatabaseCopy copy(store.database, store.browserName);
        return readEntries(store, copy.file(), urlPrefix);
    }
    return readEntries(store, store.database, urlPrefix);
}

void clearHistory(const HistoryStore& store) {
    // The running check comes first, so nothing is opened while the browser holds the profile.
    if (browserRunning(store))
        throw HistoryError(HistoryError::Kind::BrowserRunning,
                           "Przeglądarka " + store.browserName +
                               " jest uruchomiona i blokuje swoją historię. Zamknij ją i spróbuj "
                               "ponownie. Historia nie została usunięta.");
    std::error_code error;
    if (!fs::exists(store.database, error))
        return;
    if (!fs::is_regular_file(store.database, error))
        throw HistoryError(HistoryError::Kind::Failed, "Nie można usunąć historii przeglądarki " +
                                                           store.browserName + ": " +
                                                           store.database.string());

    // Opened writable. A file that is not a database fails on its first statement, through fail.
    Database db(store.database, true, store.browserName);
    const bool firefox = store.family == BrowserFamily::Firefox;
    // Not a history database of this browser: change nothing.
    if (!(firefox ? db.hasTable("moz_places") && db.hasTable("moz_historyvisits")
                  : db.hasTable("urls") && db.hasTable("visits")))
        throw HistoryError(HistoryError::Kind::Failed, "Plik " + store.database.string() +
                                                           " nie jest bazą historii przeglądarki " +
                                                           store.browserName);
    // Freed pages are overwritten, so the cleared addresses do not linger in the file.
    db.execute("PRAGMA secure_delete = ON");
    // BEGIN IMMEDIATE takes the write lock at once, waiting up to the busy timeout, so a
    // conflicting writer fails here before any delete runs.
    db.execute("BEGIN IMMEDIATE");
    try {
        if (firefox)
            clearFirefox(db);
        else
            clearChromium(db);
        db.execute("COMMIT");
    } catch (const HistoryError& failure) {
        // The rollback's result is ignored. The error is rethrown as Failed with a note that the
        // history was not changed.
        sqlite3_exec(db.handle(), "ROLLBACK", nullptr, nullptr, nullptr);
        throw HistoryError(HistoryError::Kind::Failed,
                           std::string(failure.what()) + ". Historia nie została zmieniona.");
    }
    // Fold the log into the database so the old pages leave the log file too.
    sqlite3_wal_checkpoint_v2(db.handle(), nullptr, SQLITE_CHECKPOINT_TRUNCATE, nullptr, nullptr);
}

} // namespace platform
