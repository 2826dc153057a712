/*
 * Builds Firefox and Chromium history databases for tests by running each browser's schema text
 * and then one transaction of inserts made from a list of pages. The profile makers put the files
 * under the folders named by HOME and XDG_CONFIG_HOME, so those must point into the sandbox before
 * they run. The execute, column and integrityCheck helpers each open the database file, do their
 * work and close it again, so no connection outlives a call. SQL is built by string concatenation,
 * with quoted() making every text value a literal.
 */
#include "support/browser_fixture.h"

#include "support/sandbox.h"

#include <sqlite3.h>

#include <cstdlib>
#include <stdexcept>

namespace fs = std::filesystem;

namespace browser_fixture {

namespace {

// Firefox's places.sqlite as Firefox creates it (the tables of a current profile, with the
// history metadata tables of the newer versions).
const char* const kFirefoxSchema = R"sql(
PRAGMA journal_mode = WAL;
CREATE TABLE moz_origins ( id INTEGER PRIMARY KEY, prefix TEXT NOT NULL, host TEXT NOT NULL, frecency INTEGER NOT NULL, UNIQUE (prefix, host) );
CREATE TABLE moz_places (   id INTEGER PRIMARY KEY, url LONGVARCHAR, title LONGVARCHAR, rev_host LONGVARCHAR, visit_count INTEGER DEFAULT 0, hidden INTEGER DEFAULT 0 NOT NULL, typed INTEGER DEFAULT 0 NOT NULL, frecency INTEGER DEFAULT -1 NOT NULL, last_visit_date INTEGER , guid TEXT, foreign_count INTEGER DEFAULT 0 NOT NULL, url_hash INTEGER DEFAULT 0 NOT NULL , description TEXT, preview_image_url TEXT, origin_id INTEGER REFERENCES moz_origins(id));
CREATE INDEX moz_places_url_hashindex ON moz_places (url_hash);
CREATE INDEX moz_places_hostindex ON moz_places (rev_host);
CREATE INDEX moz_places_visitcount ON moz_places (visit_count);
CREATE INDEX moz_places_frecencyindex ON moz_places (frecency);
CREATE INDEX moz_places_lastvisitdateindex ON moz_places (last_visit_date);
CREATE UNIQUE INDEX moz_places_guid_uniqueindex ON moz_places (guid);
CREATE INDEX moz_places_originidindex ON moz_places (origin_id);
CREATE TABLE moz_historyvisits (  id INTEGER PRIMARY KEY, from_visit INTEGER, place_id INTEGER, visit_date INTEGER, visit_type INTEGER, session INTEGER);
CREATE INDEX moz_historyvisits_placedateindex ON moz_historyvisits (place_id, visit_date);
CREATE INDEX moz_historyvisits_fromindex ON moz_historyvisits (from_visit);
CREATE INDEX moz_historyvisits_dateindex ON moz_historyvisits (visit_date);
CREATE TABLE moz_inputhistory (  place_id INTEGER NOT NULL, input LONGVARCHAR NOT NULL, use_count INTEGER, PRIMARY KEY (place_id, input));
CREATE TABLE moz_bookmarks (  id INTEGER PRIMARY KEY, type INTEGER, fk INTEGER DEFAULT NULL, parent INTEGER, position INTEGER, title LONGVARCHAR, keyword_id INTEGER, folder_type TEXT, dateAdded INTEGER, lastModified INTEGER, guid TEXT, syncStatus INTEGER NOT NULL DEFAULT 0, syncChangeCounter INTEGER NOT NULL DEFAULT 1);
CREATE TABLE moz_bookmarks_deleted (  guid TEXT PRIMARY KEY, dateRemoved INTEGER NOT NULL DEFAULT 0);
CREATE INDEX moz_bookmarks_itemindex ON moz_bookmarks (fk, type);
CREATE INDEX moz_bookmarks_parentindex ON moz_bookmarks (parent, position);
CREATE INDEX moz_bookmarks_itemlastmodifiedindex ON moz_bookmarks (fk, lastModified);
CREATE INDEX moz_bookmarks_dateaddedindex ON moz_bookmarks (dateAdded);
CREATE UNIQUE INDEX moz_bookmarks_guid_uniqueindex ON moz_bookmarks (guid);
CREATE TABLE moz_keywords (  id INTEGER PRIMARY KEY AUTOINCREMENT, keyword TEXT UNIQUE, place_id INTEGER, post_data TEXT);
CREATE UNIQUE INDEX moz_keywords_placepostdata_uniqueindex ON moz_keywords (place_id, post_data);
CREATE TABLE moz_anno_attributes (  id INTEGER PRIMARY KEY, name VARCHAR(32) UNIQUE NOT NULL);
CREATE TABLE moz_annos (  id INTEGER PRIMARY KEY, place_id INTEGER NOT NULL, anno_attribute_id INTEGER, content LONGVARCHAR, flags INTEGER DEFAULT 0, expiration INTEGER DEFAULT 0, type INTEGER DEFAULT 0, dateAdded INTEGER DEFAULT 0, lastModified INTEGER DEFAULT 0);
CREATE UNIQUE INDEX moz_annos_placeattributeindex ON moz_annos (place_id, anno_attribute_id);
CREATE TABLE moz_items_annos (  id INTEGER PRIMARY KEY, item_id INTEGER NOT NULL, anno_attribute_id INTEGER, content LONGVARCHAR, flags INTEGER DEFAULT 0, expiration INTEGER DEFAULT 0, type INTEGER DEFAULT 0, dateAdded INTEGER DEFAULT 0, lastModified INTEGER DEFAULT 0);
CREATE UNIQUE INDEX moz_items_annos_itemattributeindex ON moz_items_annos (item_id, anno_attribute_id);
CREATE TABLE moz_meta (key TEXT PRIMARY KEY, value NOT NULL) WITHOUT ROWID ;
CREATE TABLE moz_places_metadata (id INTEGER PRIMARY KEY, place_id INTEGER NOT NULL, referrer_place_id INTEGER, created_at INTEGER NOT NULL DEFAULT 0, updated_at INTEGER NOT NULL DEFAULT 0, total_view_time INTEGER NOT NULL DEFAULT 0, typing_time INTEGER NOT NULL DEFAULT 0, key_presses INTEGER NOT NULL DEFAULT 0, scrolling_time INTEGER NOT NULL DEFAULT 0, scrolling_distance INTEGER NOT NULL DEFAULT 0, document_type INTEGER NOT NULL DEFAULT 0, search_query_id INTEGER, FOREIGN KEY (place_id) REFERENCES moz_places(id) ON DELETE CASCADE, FOREIGN KEY (referrer_place_id) REFERENCES moz_places(id) ON DELETE CASCADE, FOREIGN KEY(search_query_id) REFERENCES moz_places_metadata_search_queries(id) ON DELETE CASCADE CHECK(place_id != referrer_place_id) );
CREATE TABLE moz_places_metadata_search_queries ( id INTEGER PRIMARY KEY, terms TEXT NOT NULL UNIQUE );
INSERT INTO moz_meta VALUES ('origin_frecency_count', 0);
INSERT INTO moz_bookmarks (id, type, parent, position, title, guid) VALUES
  (1, 2, 0, 0, '', 'root________'), (2, 2, 1, 0, 'menu', 'menu________'),
  (3, 2, 1, 1, 'toolbar', 'toolbar_____'), (4, 2, 1, 2, 'tags', 'tags________'),
  (5, 2, 1, 3, 'unfiled', 'unfiled_____'), (6, 2, 1, 4, 'mobile', 'mobile______');
INSERT INTO moz_anno_attributes (id, name) VALUES (1, 'downloads/destinationFileURI'), (2, 'bookmarkProperties/description');
)sql";

// Chromium's History as Chromium creates it.
const char* const kChromiumSchema = R"sql(
CREATE TABLE meta(key LONGVARCHAR NOT NULL UNIQUE PRIMARY KEY, value LONGVARCHAR);
CREATE TABLE urls(id INTEGER PRIMARY KEY AUTOINCREMENT,url LONGVARCHAR,title LONGVARCHAR,visit_count INTEGER DEFAULT 0 NOT NULL,typed_count INTEGER DEFAULT 0 NOT NULL,last_visit_time INTEGER NOT NULL,hidden INTEGER DEFAULT 0 NOT NULL);
CREATE TABLE visits(id INTEGER PRIMARY KEY AUTOINCREMENT,url INTEGER NOT NULL,visit_time INTEGER NOT NULL,from_visit INTEGER,external_referrer_url TEXT,transition INTEGER DEFAULT 0 NOT NULL,segment_id INTEGER,visit_duration INTEGER DEFAULT 0 NOT NULL,incremented_omnibox_typed_score BOOLEAN DEFAULT FALSE NOT NULL,opener_visit INTEGER,originator_cache_guid TEXT,originator_visit_id INTEGER,originator_from_visit INTEGER,originator_opener_visit INTEGER,is_known_to_sync BOOLEAN DEFAULT FALSE NOT NULL,consider_for_ntp_most_visited BOOLEAN DEFAULT FALSE NOT NULL,visited_link_id INTEGER DEFAULT 0 NOT NULL,app_id TEXT);
CREATE TABLE visit_source(id INTEGER PRIMARY KEY,source INTEGER NOT NULL);
CREATE TABLE keyword_search_terms (keyword_id INTEGER NOT NULL,url_id INTEGER NOT NULL,term LONGVARCHAR NOT NULL,normalized_term LONGVARCHAR NOT NULL);
CREATE TABLE downloads (id INTEGER PRIMARY KEY,guid VARCHAR NOT NULL,current_path LONGVARCHAR NOT NULL,target_path LONGVARCHAR NOT NULL,start_time INTEGER NOT NULL,received_bytes INTEGER NOT NULL,total_bytes INTEGER NOT NULL,state INTEGER NOT NULL,danger_type INTEGER NOT NULL,interrupt_reason INTEGER NOT NULL,hash BLOB NOT NULL,end_time INTEGER NOT NULL,opened INTEGER NOT NULL,last_access_time INTEGER NOT NULL,transient INTEGER NOT NULL,referrer VARCHAR NOT NULL,site_url VARCHAR NOT NULL,embedder_download_data VARCHAR NOT NULL,tab_url VARCHAR NOT NULL,tab_referrer_url VARCHAR NOT NULL,http_method VARCHAR NOT NULL,by_ext_id VARCHAR NOT NULL,by_ext_name VARCHAR NOT NULL,by_web_app_id VARCHAR NOT NULL,etag VARCHAR NOT NULL,last_modified VARCHAR NOT NULL,mime_type VARCHAR(255) NOT NULL,original_mime_type VARCHAR(255) NOT NULL);
CREATE TABLE downloads_url_chains (id INTEGER NOT NULL,chain_index INTEGER NOT NULL,url LONGVARCHAR NOT NULL, PRIMARY KEY (id, chain_index) );
CREATE TABLE downloads_slices (download_id INTEGER NOT NULL,offset INTEGER NOT NULL,received_bytes INTEGER NOT NULL,finished INTEGER NOT NULL DEFAULT 0,PRIMARY KEY (download_id, offset) );
CREATE TABLE segments (id INTEGER PRIMARY KEY,name VARCHAR,url_id INTEGER NON NULL);
CREATE TABLE segment_usage (id INTEGER PRIMARY KEY,segment_id INTEGER NOT NULL,time_slot INTEGER NOT NULL,visit_count INTEGER DEFAULT 0 NOT NULL);
CREATE TABLE content_annotations(visit_id INTEGER PRIMARY KEY,visibility_score NUMERIC,floc_protected_score NUMERIC,categories VARCHAR,page_topics_model_version INTEGER,annotation_flags INTEGER NOT NULL,entities VARCHAR,related_searches VARCHAR,search_normalized_url VARCHAR,search_terms LONGVARCHAR,alternative_title VARCHAR,page_language VARCHAR,password_state INTEGER DEFAULT 0 NOT NULL,has_url_keyed_image BOOLEAN NOT NULL);
CREATE TABLE context_annotations(visit_id INTEGER PRIMARY KEY,context_annotation_flags INTEGER NOT NULL,duration_since_last_visit INTEGER,page_end_reason INTEGER,total_foreground_duration INTEGER,browser_type INTEGER DEFAULT 0 NOT NULL,window_id INTEGER DEFAULT -1 NOT NULL,tab_id INTEGER DEFAULT -1 NOT NULL,task_id INTEGER DEFAULT -1 NOT NULL,root_task_id INTEGER DEFAULT -1 NOT NULL,parent_task_id INTEGER DEFAULT -1 NOT NULL,response_code INTEGER DEFAULT 0 NOT NULL);
CREATE TABLE clusters(cluster_id INTEGER PRIMARY KEY AUTOINCREMENT,should_show_on_prominent_ui_surfaces BOOLEAN NOT NULL,label VARCHAR NOT NULL,raw_label VARCHAR NOT NULL,triggerability_calculated BOOLEAN NOT NULL,originator_cache_guid TEXT NOT NULL,originator_cluster_id INTEGER NOT NULL);
CREATE TABLE clusters_and_visits(cluster_id INTEGER NOT NULL,visit_id INTEGER NOT NULL,score NUMERIC DEFAULT 0 NOT NULL,engagement_score NUMERIC DEFAULT 0 NOT NULL,url_for_deduping LONGVARCHAR NOT NULL,normalized_url LONGVARCHAR NOT NULL,url_for_display LONGVARCHAR NOT NULL,interaction_state INTEGER DEFAULT 0 NOT NULL,PRIMARY KEY(cluster_id,visit_id))WITHOUT ROWID;
CREATE TABLE cluster_keywords(cluster_id INTEGER NOT NULL,keyword VARCHAR NOT NULL,type INTEGER NOT NULL,score NUMERIC NOT NULL,collections VARCHAR NOT NULL);
CREATE TABLE cluster_visit_duplicates(visit_id INTEGER NOT NULL,duplicate_visit_id INTEGER NOT NULL,PRIMARY KEY(visit_id,duplicate_visit_id))WITHOUT ROWID;
CREATE TABLE visited_links(id INTEGER PRIMARY KEY AUTOINCREMENT,link_url_id INTEGER NOT NULL,top_level_url LONGVARCHAR NOT NULL,frame_url LONGVARCHAR NOT NULL,visit_count INTEGER DEFAULT 0 NOT NULL);
CREATE TABLE history_sync_metadata (storage_key INTEGER PRIMARY KEY NOT NULL, value BLOB);
INSERT INTO meta (key, value) VALUES ('mmap_status', '-1'), ('version', '70'), ('last_compatible_version', '16');
)sql";

// Makes an SQL string literal by doubling each single quote, so "it's" becomes 'it''s'; no other
// character is changed.
std::string quoted(const std::string& text) {
    std::string result = "'";
    for (char c : text) {
        result += c;
        if (c == '\'')
            result += '\'';
    }
    return result + "'";
}

// Opens read-write, creating the file when absent; the caller owns the handle and must close it.
sqlite3* open(const fs::path& database) {
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE,
                        nullptr) != SQLITE_OK) {
        // SQLite can hand back a handle even when the open fails, so it is closed before throwing;
        // closing a null handle does nothing.
        sqlite3_close(db);
        throw std::runtime_error("cannot open " + database.string());
    }
    return db;
}

} // namespace

// Runs every statement in sql, in order, on a fresh connection; sqlite3_exec stops at the first
// failing statement, and statements before it stay applied.
void execute(const fs::path& database, const std::string& sql) {
    sqlite3* db = open(database);
    char* error = nullptr;
    const int result = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
    // The error text is copied before sqlite3_free releases it, and the connection is closed
    // before the throw so a failure leaves no open handle.
    const std::string message = error ? error : "";
    sqlite3_free(error);
    sqlite3_close(db);
    if (result != SQLITE_OK)
        throw std::runtime_error(message + " in " + sql);
}

// Returns the first column of each row as text, in the order the query yields rows; a NULL value
// becomes the four letters NULL.
std::vector<std::string> column(const fs::path& database, const std::string& sql) {
    sqlite3* db = open(database);
    sqlite3_stmt* statement = nullptr;
    std::vector<std::string> values;
    if (sqlite3_prepare_v2(db, sql.c_str(), -1, &statement, nullptr) != SQLITE_OK) {
        const std::string message = sqlite3_errmsg(db);
        sqlite3_close(db);
        throw std::runtime_error(message + " in " + sql);
    }
    // Stepping stops at the first result that is not a row, so the values gathered up to then are
    // returned.
    while (sqlite3_step(statement) == SQLITE_ROW) {
        const unsigned char* text = sqlite3_column_text(statement, 0);
        values.emplace_back(text ? reinterpret_cast<const char*>(text) : "NULL");
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return values;
}

// SQLite's integrity_check yields the single row "ok" for a sound database, or rows describing
// problems; only the first is returned, and an empty string when there are no rows.
std::string integrityCheck(const fs::path& database) {
    const std::vector<std::string> result = column(database, "PRAGMA integrity_check");
    return result.empty() ? std::string() : result.front();
}

// Writes profiles.ini naming two profiles, installs.ini pointing at the default-release one, and
// places.sqlite in that folder; the plain .default folder is created empty.
fs::path makeFirefoxProfile(const std::vector<Page>& pages, const std::string& name) {
    const char* home = std::getenv("HOME");
    // HOME must be set; the profile lands under it, so the sandbox's home decides where.
    const fs::path root = fs::path(home) / ".mozilla/firefox";
    const std::string folder = name + ".default-release";
    // The install section name in profiles.ini and installs.ini is the same, and both point at the
    // default-release folder and mark it locked.
    Sandbox::writeFile(root / "profiles.ini",
                       "[Profile1]\nName=default\nIsRelative=1\nPath=" + name +
                           ".default\nDefault=1\n\n"
                           "[Profile0]\nName=default-release\n"
                           "IsRelative=1\nPath=" +
                           folder +
                           "\n\n[General]\nStartWithLastProfile=1\n"
                           "Version=2\n\n[Install4F96D1932A9F858E]\n"
                           "Default=" +
                           folder + "\nLocked=1\n");
    Sandbox::writeFile(root / "installs.ini",
                       "[4F96D1932A9F858E]\nDefault=" + folder + "\nLocked=1\n");
    const fs::path profile = root / folder;
    fs::create_directories(profile);
    fs::create_directories(root / (name + ".default"));
    const fs::path database = profile / "places.sqlite";

    // The schema runs first and outside the transaction: it switches the journal to WAL and
    // creates the built-in bookmark folders with ids 1 to 6.
    std::string sql = kFirefoxSchema;
    sql += "BEGIN;";
    int id = 0;
    // Bookmark ids start at 11, after the six built-in folders, because the counter is incremented
    // before use.
    int bookmark = 10;
    for (const Page& page : pages) {
        ++id;
        const std::string placeId = std::to_string(id);
        // Visit times are microseconds since 1970: visitedAt 100 gives 100000000.
        const std::int64_t micros = page.visitedAt * 1000000;
        // foreign_count counts what refers to the place: 1 for a bookmark plus 1 for a keyword, so
        // a bookmarked page with a keyword gets 2.
        const int references = (page.bookmarked ? 1 : 0) + (page.keyword.empty() ? 0 : 1);
        const std::size_t scheme = page.url.find("://");
        const std::string prefix =
            scheme == std::string::npos ? page.url : page.url.substr(0, scheme + 3);
        const std::string rest = page.url.substr(prefix.size());
        const std::string host = rest.substr(0, rest.find('/'));
        // OR IGNORE with the UNIQUE (prefix, host) constraint keeps one origin row per origin, so
        // pages sharing an origin share its id.
        sql += "INSERT OR IGNORE INTO moz_origins (prefix, host, frecency) VALUES (" +
               quoted(prefix) + ", " + quoted(host) + ", 100);";
        // An unvisited page gets visit_count 0 and a NULL last_visit_date; a visited one gets 2,
        // matching its two visit rows, and origin_id is looked up from the origin row just
        // inserted or already present.
        sql += "INSERT INTO moz_places (id, url, title, rev_host, visit_count, last_visit_date, "
               "guid, foreign_count, frecency, origin_id) VALUES (" +
               placeId + ", " + quoted(page.url) + ", " +
               (page.title.empty() ? "NULL" : quoted(page.title)) + ", '.', " +
               (page.visitedAt ? "2" : "0") + ", " +
               (page.visitedAt ? std::to_string(micros) : "NULL") + ", 'place" + placeId +
               "_____', " + std::to_string(references) + ", 100, (SELECT id FROM moz_origins " +
               "WHERE prefix = " + quoted(prefix) + " AND host = " + quoted(host) + "));";
        if (page.visitedAt) {
            // Two visits per visited page: one a minute before visitedAt with type 1 and one at
            // visitedAt with type 2, so the latest visit equals last_visit_date.
            sql += "INSERT INTO moz_historyvisits (place_id, visit_date, visit_type, session) "
                   "VALUES (" +
                   placeId + ", " + std::to_string(micros - 60000000) + ", 1, 0), (" + placeId +
                   ", " + std::to_string(micros) + ", 2, 0);";
            // Each visited page also gets an input-history row, a download-destination annotation
            // (attribute 1) and a metadata row, so every table that hangs off moz_places has rows
            // for it.
            sql += "INSERT INTO moz_inputhistory VALUES (" + placeId + ", 'ex', 1);";
            sql += "INSERT INTO moz_annos (place_id, anno_attribute_id, content) VALUES (" +
                   placeId + ", 1, 'file:///tmp/x');";
            sql += "INSERT INTO moz_places_metadata (place_id, created_at, updated_at) VALUES (" +
                   placeId + ", 1, 1);";
        }
        // A bookmark goes under parent 3, the toolbar folder, with its id as position, plus an
        // item annotation using attribute 2.
        if (page.bookmarked) {
            const std::string item = std::to_string(++bookmark);
            sql += "INSERT INTO moz_bookmarks (id, type, fk, parent, position, title, guid) "
                   "VALUES (" +
                   item + ", 1, " + placeId + ", 3, " + item + ", " + quoted(page.title) +
                   ", 'bookmark" + item + "_');";
            sql += "INSERT INTO moz_items_annos (item_id, anno_attribute_id, content) VALUES (" +
                   item + ", 2, 'opis');";
        }
        // Keyword ids come from AUTOINCREMENT; the keyword must be unique across pages or the
        // insert fails and execute throws.
        if (!page.keyword.empty())
            sql += "INSERT INTO moz_keywords (keyword, place_id) VALUES (" + quoted(page.keyword) +
                   ", " + placeId + ");";
    }
    // One search-query row is added whatever the pages are, so that table is never empty.
    sql += "INSERT INTO moz_places_metadata_search_queries (terms) VALUES ('szukane');";
    sql += "COMMIT;";
    // Schema and inserts run in one call; if any statement fails, execute throws with the SQL
    // text, and a transaction already begun is left uncommitted as the connection closes.
    execute(database, sql);
    return profile;
}

// XDG_CONFIG_HOME must be set; History goes in chromium/Default beneath it, with an empty JSON
// Local State one level up.
fs::path makeChromiumProfile(const std::vector<Page>& pages) {
    const char* config = std::getenv("XDG_CONFIG_HOME");
    const fs::path profile = fs::path(config) / "chromium/Default";
    fs::create_directories(profile);
    Sandbox::writeFile(profile.parent_path() / "Local State", "{}");
    const fs::path database = profile / "History";

    std::string sql = kChromiumSchema;
    sql += "BEGIN;";
    int id = 0;
    // Only visited pages get rows, so ids count visited pages: with pages unvisited, visited,
    // visited the ids are 1 and 2.
    for (const Page& page : pages) {
        // Chromium keeps bookmarks apart; its history holds visited pages only.
        if (!page.visitedAt)
            continue;
        ++id;
        const std::string urlId = std::to_string(id);
        // Microseconds since 1601.
        const std::int64_t time = page.visitedAt ? (page.visitedAt + 11644473600LL) * 1000000 : 0;
        sql += "INSERT INTO urls (id, url, title, visit_count, last_visit_time) VALUES (" + urlId +
               ", " + quoted(page.url) + ", " + quoted(page.title) + ", 1, " +
               std::to_string(time) + ");";
        // Each URL gets exactly one visit with the same id, and last_visit_time equals that
        // visit's time.
        sql += "INSERT INTO visits (id, url, visit_time, transition) VALUES (" + urlId + ", " +
               urlId + ", " + std::to_string(time) + ", 805306368);";
        // visit_source, segments and context_annotations rows reuse the same id as the visit and
        // URL they belong to.
        sql += "INSERT INTO visit_source VALUES (" + urlId + ", 1);";
        sql += "INSERT INTO segments (id, name, url_id) VALUES (" + urlId + ", 'seg" + urlId +
               "', " + urlId + ");";
        sql += "INSERT INTO segment_usage (segment_id, time_slot, visit_count) VALUES (" + urlId +
               ", 1, 1);";
        // Every visited page gets a keyword search term under keyword id 2.
        sql += "INSERT INTO keyword_search_terms VALUES (2, " + urlId + ", 'szukane', 'szukane');";
        sql += "INSERT INTO context_annotations (visit_id, context_annotation_flags) VALUES (" +
               urlId + ", 0);";
    }
    // A single download row is added whatever the pages are, with an empty hash blob to satisfy
    // its NOT NULL column.
    sql += "INSERT INTO downloads VALUES (1, 'guid', '/tmp/a', '/tmp/a', 1, 1, 1, 1, 0, 0, x'', "
           "1, 0, 1, 0, '', '', '', '', '', '', '', '', '', '', '', 'text/plain', "
           "'text/plain');";
    sql += "COMMIT;";
    execute(database, sql);
    return profile;
}

} // namespace browser_fixture
