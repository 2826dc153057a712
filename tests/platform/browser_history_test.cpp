/*
 * Tests the platform browser-history code against generated Firefox and Chromium profiles. It
 * covers finding a history store with the default browser preferred, resolving Firefox's default
 * profile from its ini files, and listing visited pages by URL prefix, newest first. It also
 * covers clearing history while keeping bookmarks, keywords and downloads, refusing to clear while
 * a browser runs, and reporting unreadable databases. browser_fixture builds each profile from
 * kPages inside a Sandbox and reads columns back with SQL. The BrowserHistory fixture swaps the
 * default-browser query for a lambda returning defaultEntry, and forked children stand in for a
 * running browser's lock or for a process that has ended.
 */
#include "platform/browser_history.h"

#include "support/browser_fixture.h"
#include "support/sandbox.h"

#include <gtest/gtest.h>

#include <sqlite3.h>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;
using browser_fixture::Page;
using platform::BrowserFamily;
using platform::HistoryError;

namespace {

// 2026-03-14 10:00:00 UTC and later.
constexpr std::int64_t kMorning = 1773482400;

// Converts Unix seconds into the tick count that readHistory reports: ten million ticks per second
// plus a fixed offset. Both browsers' lastVisit values are compared in these units; for example,
// the plain page is expected at fileTime(kMorning + 120).
std::int64_t fileTime(std::int64_t unixSeconds) {
    return unixSeconds * 10000000 + 116444736000000000;
}

// Visit times are seconds after kMorning, so among the http pages newest first is plain (+120),
// then bookmarked (+60), then keyword (+30). The page with time 0 is never listed, which is why an
// empty prefix yields five of the six pages. That page, the bookmarked page and the keyword page
// are the ones Firefox keeps on clearing.
const std::vector<Page> kPages = {
    {"http://bookmarked.example/", "Zakładka", kMorning + 60, true, ""},
    {"http://plain.example/a?b=1", "", kMorning + 120, false, ""},
    {"https://secure.example/", "Bezpieczna", kMorning + 180, false, ""},
    {"file:///home/jan/dokument.html", "Dokument", kMorning + 240, false, ""},
    {"http://keyword.example/?q=%s", "Szukaj", kMorning + 30, false, "kw"},
    {"http://never-visited.example/", "Nieodwiedzona", 0, true, ""},
};

// Keeps only the URLs, so one comparison checks both membership and order.
std::vector<std::string> urls(const std::vector<platform::HistoryEntry>& entries) {
    std::vector<std::string> result;
    for (const auto& entry : entries)
        result.push_back(entry.url);
    return result;
}

std::string hostName() {
    // The buffer is zero-filled and gethostname gets one byte less than its size, so the name
    // stays NUL-terminated even if it is truncated.
    char name[256] = {};
    gethostname(name, sizeof name - 1);
    return name;
}

// A process id that no longer runs.
pid_t deadProcess() {
    // The child exits at once and waitpid reaps it, so its pid names no running process when the
    // cases use it.
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    int status = 0;
    waitpid(child, &status, 0);
    return child;
}

// Another process holding Firefox's write lock on .parentlock, as a running Firefox does.
class ParentLockHolder {
public:
    // POSIX record locks never conflict with locks held by the same process, so the lock is taken
    // in a forked child to look foreign to the code under test. The ready pipe reports whether the
    // child got the lock. The release pipe keeps the child, and with it the lock, alive until the
    // destructor closes its write end.
    explicit ParentLockHolder(const fs::path& profile) {
        int ready[2];
        if (pipe(ready) != 0 || pipe(release_) != 0)
            throw std::runtime_error("pipe");
        const std::string file = (profile / ".parentlock").string();
        child_ = fork();
        if (child_ == 0) {
            const int fd = open(file.c_str(), O_WRONLY | O_CREAT, 0644);
            struct flock lock {};
            lock.l_type = F_WRLCK;
            lock.l_whence = SEEK_SET;
            // A zeroed flock has start and length 0, which covers the whole file. F_SETLK does not
            // wait, so a conflict is reported as n at once.
            const char locked = fd >= 0 && fcntl(fd, F_SETLK, &lock) == 0 ? 'y' : 'n';
            (void)!write(ready[1], &locked, 1);
            char ignored;
            // The child drops its copy of the release write end; otherwise its own read would
            // never see end of file.
            close(release_[1]);
            (void)!read(release_[0], &ignored, 1);
            // _exit leaves the child without running the parent's exit handlers or the test
            // framework's teardown.
            _exit(0);
        }
        // The parent closes the ends it does not use, so only release_[1] keeps the child waiting.
        close(ready[1]);
        close(release_[0]);
        char locked = 'n';
        (void)!read(ready[0], &locked, 1);
        close(ready[0]);
        // Throwing here keeps a test from running without the lock it relies on.
        if (locked != 'y')
            throw std::runtime_error("the helper could not lock .parentlock");
    }
    // Closing the write end lets the child's read return end of file. The child exits, its lock
    // goes with it, and waitpid reaps it.
    ~ParentLockHolder() {
        close(release_[1]);
        int status = 0;
        waitpid(child_, &status, 0);
    }

private:
    pid_t child_ = -1;
    // After fork the parent holds only release_[1], which stays open until destruction.
    int release_[2] = {-1, -1};
};

class BrowserHistory : public testing::Test {
protected:
    void SetUp() override {
        // The lambda captures this, so each case can change defaultEntry before the next lookup.
        platform::setDefaultBrowserQuery([this] { return defaultEntry; });
    }
    // An empty function removes the override, so no later test calls a lambda that points into
    // this destroyed fixture.
    void TearDown() override { platform::setDefaultBrowserQuery({}); }

    // Stops the test with a message when no store is found, instead of dereferencing an empty
    // optional.
    platform::HistoryStore store() {
        const std::optional<platform::HistoryStore> found = platform::findHistoryStore();
        if (!found)
            throw std::runtime_error("no history store found");
        return *found;
    }

    Sandbox sandbox;
    std::string defaultEntry;
};

} // namespace

// Firefox is chosen for firefox and firefox-esr entries, and Chromium for chromium. An empty or
// unknown entry, or a default browser without a profile, falls back to the first existing profile,
// Firefox before Chromium. With no profile at all, nothing is found even though a default is
// named.
TEST_F(BrowserHistory, TheDefaultBrowserIsChosenElseTheFirstThatExistsFirefoxFirst) {
    struct Case {
        const char* name;
        std::string defaultEntry;
        bool firefox;
        bool chromium;
        std::optional<std::string> chosen; // browser name, nullopt: none
    };
    const Case cases[] = {
        {"firefox default", "firefox.desktop", true, true, "Firefox"},
        {"firefox-esr default", "firefox-esr.desktop", true, true, "Firefox"},
        {"chromium default", "chromium.desktop", true, true, "Chromium"},
        {"no default", "", true, true, "Firefox"},
        {"unknown default", "opera.desktop", true, true, "Firefox"},
        {"no default, only chromium", "", false, true, "Chromium"},
        {"default without a profile", "firefox.desktop", false, true, "Chromium"},
        {"nothing at all", "chromium.desktop", false, false, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh sandbox per case, so profiles made by earlier cases never count.
        Sandbox world;
        defaultEntry = c.defaultEntry;
        if (c.firefox)
            browser_fixture::makeFirefoxProfile(kPages);
        if (c.chromium)
            browser_fixture::makeChromiumProfile(kPages);
        const auto found = platform::findHistoryStore();
        ASSERT_EQ(found.has_value(), c.chosen.has_value());
        if (found) {
            EXPECT_EQ(found->browserName, *c.chosen);
        }
    }
}

// Precedence is the Default in installs.ini, then an Install section in profiles.ini, then the
// profile marked Default=1, then a lone profile. Two profiles without a mark, or no files at all,
// give nullopt.
TEST_F(BrowserHistory, FirefoxDefaultProfileFollowsTheInstallationThenTheDefaultMark) {
    struct Case {
        const char* name;
        std::string installs;
        std::string profiles;
        std::optional<std::string> profile; // relative to the root, or absolute
    };
    const std::string two = "[Profile0]\nName=a\nIsRelative=1\nPath=a.default\n\n"
                            "[Profile1]\nName=b\nIsRelative=1\nPath=b.default\nDefault=1\n";
    const Case cases[] = {
        {"installs.ini wins", "[ABC]\nDefault=x.release\nLocked=1\n", two, "x.release"},
        {"install section", "", two + "\n[InstallABC]\nDefault=a.default\n", "a.default"},
        {"default mark", "", two, "b.default"},
        {"only profile", "", "[Profile0]\nName=a\nIsRelative=1\nPath=a.default\n", "a.default"},
        {"absolute path", "", "[Profile0]\nIsRelative=0\nPath=/srv/ff/p\nDefault=1\n", "/srv/ff/p"},
        {"two without a mark", "",
         "[Profile0]\nIsRelative=1\nPath=a\n\n[Profile1]\nIsRelative=1\nPath=b\n", std::nullopt},
        {"no files", "", "", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets its own root named after it, so ini files from earlier cases are not
        // seen.
        const fs::path root = sandbox.root() / c.name;
        fs::create_directories(root);
        if (!c.installs.empty())
            Sandbox::writeFile(root / "installs.ini", c.installs);
        if (!c.profiles.empty())
            Sandbox::writeFile(root / "profiles.ini", c.profiles);
        const auto profile = platform::defaultFirefoxProfile(root);
        ASSERT_EQ(profile.has_value(), c.profile.has_value());
        if (profile) {
            // Joining with an absolute path replaces the root, so the IsRelative=0 case is
            // compared with /srv/ff/p as it stands.
            EXPECT_EQ(*profile, root / *c.profile);
        }
    }
}

TEST_F(BrowserHistory, ListsVisitedPagesBeginningWithThePrefixMostRecentFirst) {
    for (const BrowserFamily family : {BrowserFamily::Firefox, BrowserFamily::Chromium}) {
        const bool firefox = family == BrowserFamily::Firefox;
        SCOPED_TRACE(firefox ? "Firefox" : "Chromium");
        Sandbox world;
        if (firefox)
            browser_fixture::makeFirefoxProfile(kPages);
        else
            browser_fixture::makeChromiumProfile(kPages);

        const auto entries = platform::readHistory(store(), "http://");
        const std::vector<std::string> expected = {"http://plain.example/a?b=1",
                                                   "http://bookmarked.example/",
                                                   "http://keyword.example/?q=%s"};
        EXPECT_EQ(urls(entries), expected);
        // Asserted before indexing, so a short result is never read out of range.
        ASSERT_EQ(entries.size(), 3u);
        // An empty title comes back empty, not filled in from the URL.
        EXPECT_EQ(entries[0].title, "");
        EXPECT_EQ(entries[0].lastVisit, fileTime(kMorning + 120));
        EXPECT_EQ(entries[1].title, "Zakładka");
        EXPECT_EQ(entries[1].lastVisit, fileTime(kMorning + 60));

        // Other schemes are in the history, only the prefix leaves them out.
        EXPECT_EQ(platform::readHistory(store(), "").size(), 5u);
    }
}

// Clearing Firefox removes the visits and every page not kept by a bookmark or keyword, and zeroes
// the visit data of the pages that stay. Bookmarks are compared by guid with the state before
// clearing, and the database must still pass an integrity check.
TEST_F(BrowserHistory, ClearingFirefoxKeepsBookmarksKeywordsAndTheirAnnotations) {
    const fs::path profile = browser_fixture::makeFirefoxProfile(kPages);
    const fs::path places = profile / "places.sqlite";
    const auto bookmarksBefore = browser_fixture::column(places, "SELECT guid FROM moz_bookmarks");

    platform::clearHistory(store());

    EXPECT_EQ(browser_fixture::integrityCheck(places), "ok");
    // In id order, only the bookmarked, keyword and never-visited pages remain; the plain, secure
    // and file pages are gone.
    EXPECT_EQ(
        browser_fixture::column(places, "SELECT url FROM moz_places ORDER BY id"),
        (std::vector<std::string>{"http://bookmarked.example/", "http://keyword.example/?q=%s",
                                  "http://never-visited.example/"}));
    // Kept pages lose both their visit count and their last visit date.
    EXPECT_EQ(browser_fixture::column(places, "SELECT count(*) FROM moz_places WHERE visit_count "
                                              "> 0 OR last_visit_date IS NOT NULL"),
              std::vector<std::string>{"0"});
    for (const char* table : {"moz_historyvisits", "moz_inputhistory", "moz_places_metadata",
                              "moz_places_metadata_search_queries"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(browser_fixture::column(places, std::string("SELECT count(*) FROM ") + table),
                  std::vector<std::string>{"0"});
    }
    EXPECT_EQ(browser_fixture::column(places, "SELECT guid FROM moz_bookmarks"), bookmarksBefore);
    EXPECT_EQ(browser_fixture::column(places, "SELECT keyword FROM moz_keywords"),
              std::vector<std::string>{"kw"});
    EXPECT_EQ(browser_fixture::column(places, "SELECT count(*) FROM moz_items_annos"),
              std::vector<std::string>{"2"});
    // The annotations of the kept pages stay, none is left of a page that went.
    EXPECT_EQ(
        browser_fixture::column(places, "SELECT p.url FROM moz_annos a JOIN moz_places p "
                                        "ON p.id = a.place_id ORDER BY p.id"),
        (std::vector<std::string>{"http://bookmarked.example/", "http://keyword.example/?q=%s"}));
    EXPECT_EQ(browser_fixture::column(places, "SELECT count(*) FROM moz_annos"),
              std::vector<std::string>{"2"});
    // No origin is left without a page, none of a kept page is gone.
    EXPECT_EQ(browser_fixture::column(places, "SELECT host FROM moz_origins ORDER BY host"),
              (std::vector<std::string>{"bookmarked.example", "keyword.example",
                                        "never-visited.example"}));
    // With no visits left, nothing is listed, even with an empty prefix.
    EXPECT_TRUE(platform::readHistory(store(), "").empty());
}

// Chromium's History file keeps no urls, visits or rows that refer to them, while its downloads
// row and its meta version stay.
TEST_F(BrowserHistory, ClearingChromiumRemovesVisitsAddressesAndWhatRefersToThem) {
    const fs::path history = browser_fixture::makeChromiumProfile(kPages) / "History";

    platform::clearHistory(store());

    EXPECT_EQ(browser_fixture::integrityCheck(history), "ok");
    for (const char* table : {"urls", "visits", "visit_source", "segments", "segment_usage",
                              "keyword_search_terms", "context_annotations"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(browser_fixture::column(history, std::string("SELECT count(*) FROM ") + table),
                  std::vector<std::string>{"0"});
    }
    // The download list and the database's own records are not the browsing history.
    EXPECT_EQ(browser_fixture::column(history, "SELECT count(*) FROM downloads"),
              std::vector<std::string>{"1"});
    EXPECT_EQ(browser_fixture::column(history, "SELECT value FROM meta WHERE key = 'version'"),
              std::vector<std::string>{"70"});
}

// The Firefox cases use either an fcntl lock on .parentlock held by another process or a lock
// symlink of the form address:+pid. The Chromium cases use a SingletonLock link of the form
// host-pid. A live pid counts as running and an ended pid does not. A link naming another host
// counts as running, even though its pid is alive here.
TEST_F(BrowserHistory, ARunningBrowserRefusesClearingNamingItAndNothingChanges) {
    struct Case {
        const char* name;
        BrowserFamily family;
        std::string lockLink; // "" for the .parentlock held by another process
        bool running;
    };
    const std::string host = hostName();
    // The test's own pid stays alive for the whole test, so it serves as the live process.
    const std::string self = std::to_string(getpid());
    const std::string dead = std::to_string(deadProcess());
    const Case cases[] = {
        {"firefox parentlock held", BrowserFamily::Firefox, "", true},
        {"firefox lock link of a live process", BrowserFamily::Firefox, "127.0.1.1:+" + self, true},
        {"firefox stale lock link", BrowserFamily::Firefox, "127.0.1.1:+" + dead, false},
        {"chromium singleton lock", BrowserFamily::Chromium, host + "-" + self, true},
        {"chromium lock of another host", BrowserFamily::Chromium, "elsewhere-" + self, true},
        {"chromium stale lock", BrowserFamily::Chromium, host + "-" + dead, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Sandbox world;
        const bool firefox = c.family == BrowserFamily::Firefox;
        const fs::path profile = firefox ? browser_fixture::makeFirefoxProfile(kPages)
                                         : browser_fixture::makeChromiumProfile(kPages);
        const platform::HistoryStore found = store();
        // The database bytes from before the clear, to show that a refused clear changes nothing.
        const std::string before = Sandbox::readFile(found.database);
        std::optional<ParentLockHolder> holder;
        if (c.lockLink.empty())
            holder.emplace(profile);
        else
            fs::create_symlink(c.lockLink, firefox ? profile / "lock"
                                                   : profile.parent_path() / "SingletonLock");

        EXPECT_EQ(platform::browserRunning(found), c.running);
        // A stale lock must not block clearing.
        if (!c.running) {
            EXPECT_NO_THROW(platform::clearHistory(found));
            continue;
        }
        try {
            platform::clearHistory(found);
            ADD_FAILURE() << "cleared while the browser runs";
        } catch (const HistoryError& error) {
            EXPECT_EQ(error.kind(), HistoryError::Kind::BrowserRunning);
            EXPECT_NE(std::string(error.what()).find(found.browserName), std::string::npos)
                << error.what();
        }
        EXPECT_EQ(Sandbox::readFile(found.database), before);
        // Listing works meanwhile.
        EXPECT_EQ(platform::readHistory(found, "http://").size(), 3u);
    }
}

// The open connection stands for a running Firefox. Exclusive locking mode keeps other connections
// out of the file, and autocheckpoint 0 keeps the new row only in the -wal log. Listing must
// therefore read a copy taken together with its log. The fresh page, which has the latest visit,
// then comes first among the four http entries.
TEST_F(BrowserHistory, ListingWhileFirefoxHoldsItsDatabaseReadsACopyWithTheLog) {
    const fs::path profile = browser_fixture::makeFirefoxProfile(kPages);
    ParentLockHolder running(profile);
    // Firefox keeps its database locked exclusively and recent pages only in the log.
    sqlite3* firefox = nullptr;
    ASSERT_EQ(sqlite3_open((profile / "places.sqlite").c_str(), &firefox), SQLITE_OK);
    ASSERT_EQ(sqlite3_exec(firefox,
                           "PRAGMA locking_mode = EXCLUSIVE; PRAGMA wal_autocheckpoint = 0;"
                           "INSERT INTO moz_places (url, title, last_visit_date, guid) VALUES "
                           "('http://fresh.example/', 'Nowa', 1893456000000000, 'fresh_______')",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    // Shows that the row sits in the log rather than in the main file.
    ASSERT_TRUE(fs::file_size(profile / "places.sqlite-wal") > 0);

    const auto entries = platform::readHistory(store(), "http://");
    // Closed only after listing, so the exclusive lock is held for the whole read.
    sqlite3_close(firefox);

    ASSERT_FALSE(entries.empty());
    EXPECT_EQ(entries.front().url, "http://fresh.example/");
    EXPECT_EQ(entries.size(), 4u);
}

// The -wal file is removed as well, so only the text file remains. Listing and clearing must each
// fail with kind Failed, name Firefox, and leave the bytes untouched.
TEST_F(BrowserHistory, AFileThatIsNotSqliteIsReportedAndLeftAlone) {
    const fs::path profile = browser_fixture::makeFirefoxProfile({});
    const fs::path places = profile / "places.sqlite";
    fs::remove(places);
    fs::remove(fs::path(places.string() + "-wal"));
    const std::string bytes = "To nie jest baza danych, tylko tekst.\n";
    Sandbox::writeFile(places, bytes);

    for (const bool clearing : {false, true}) {
        SCOPED_TRACE(clearing ? "clear" : "list");
        try {
            if (clearing)
                platform::clearHistory(store());
            else
                platform::readHistory(store(), "http://");
            ADD_FAILURE() << "no error";
        } catch (const HistoryError& error) {
            EXPECT_EQ(error.kind(), HistoryError::Kind::Failed);
            EXPECT_NE(std::string(error.what()).find("Firefox"), std::string::npos);
        }
        EXPECT_EQ(Sandbox::readFile(places), bytes);
    }
}

TEST_F(BrowserHistory, AFailureWhileClearingLeavesTheDatabaseAsItWas) {
    const fs::path places = browser_fixture::makeFirefoxProfile(kPages) / "places.sqlite";
    // The visits go first; removing the pages then fails.
    browser_fixture::execute(places, "CREATE TRIGGER refuse BEFORE DELETE ON moz_places "
                                     "BEGIN SELECT RAISE(ABORT, 'refused'); END;");
    // The trigger aborts deletes from moz_places, which come after the visits are deleted in the
    // same clear. The visit count taken here shows that the whole clear was rolled back.
    const auto visits = browser_fixture::column(places, "SELECT count(*) FROM moz_historyvisits");

    EXPECT_THROW(platform::clearHistory(store()), HistoryError);

    EXPECT_EQ(browser_fixture::column(places, "SELECT count(*) FROM moz_historyvisits"), visits);
    // The rolled-back database still lists its three http pages and passes the integrity check.
    EXPECT_EQ(platform::readHistory(store(), "http://").size(), 3u);
    EXPECT_EQ(browser_fixture::integrityCheck(places), "ok");
}
