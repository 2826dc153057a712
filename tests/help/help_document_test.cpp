/*
 * Checks the built help document from outside, without the help viewer. It lists and extracts the
 * compiled Help.chm with the chmls tool and compares its pages, and the installed HTML copies,
 * byte for byte with the source pages. It also scans the source pages, contents and index for
 * links whose target page or id does not exist. sourceFiles supplies the .html and .css names that
 * every test checks against. chmListing turns the text chmls prints, read through output, into a
 * set of names.
 */
#include "support/sandbox.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <string>

namespace fs = std::filesystem;

// The help document as the build made it: Help.chm beside the programs, the same pages as HTML
// in help/ beside them, both from the sources in help/pages.
namespace {

// All three paths come from compile definitions set by the build, so the tests read the build's
// own output rather than a copy.
const fs::path kChm = HELP_CHM;
const fs::path kInstalledPages = HELP_INSTALLED_PAGES;
const fs::path kSourcePages = HELP_SOURCE_PAGES;

// Runs the command through the shell and collects everything it writes to standard output. It
// returns an empty string when popen fails. The command's exit status is dropped by pclose, so a
// failing command only shows as empty or short output.
std::string output(const std::string& command) {
    std::string result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe)
        return result;
    char buffer[4096];
    // The loop ends when fread returns 0, at end of stream or on a read error.
    while (const std::size_t count = fread(buffer, 1, sizeof buffer, pipe))
        result.append(buffer, count);
    pclose(pipe);
    return result;
}

// The single quotes keep a path with spaces as one shell word.
std::string quoted(const fs::path& path) {
    return "'" + path.string() + "'";
}

// The pages and style sheets of the sources, by file name.
std::set<std::string> sourceFiles() {
    std::set<std::string> names;
    // Only the top level of the source folder is read, and only .html and .css names are kept, so
    // images and the .hhc/.hhk files are left out.
    for (const auto& entry : fs::directory_iterator(kSourcePages)) {
        const std::string extension = entry.path().extension().string();
        if (extension == ".html" || extension == ".css")
            names.insert(entry.path().filename().string());
    }
    return names;
}

// The names chmcmd's own reader lists in the compiled file.
std::set<std::string> chmListing() {
    std::set<std::string> names;
    // Standard error is discarded, so a missing or failing chmls yields an empty listing, which
    // the caller reports as a failure.
    const std::string listing = output("chmls --no-page -n list " + quoted(kChm) + " 2>/dev/null");
    std::size_t start = 0;
    while (start < listing.size()) {
        const std::size_t end = listing.find('\n', start);
        const std::string line =
            listing.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // Only lines that begin with '/' are entry names, and the slash is cut off. For example,
        // "/index.html" becomes "index.html", the same form sourceFiles gives. Other lines are
        // skipped.
        if (!line.empty() && line.front() == '/')
            names.insert(line.substr(1));
        // After the last line, start jumps to the end and the loop stops. Otherwise it moves just
        // past the newline.
        start = end == std::string::npos ? listing.size() : end + 1;
    }
    return names;
}

} // namespace

TEST(HelpDocument, TheCompiledFileHoldsEveryPageWithContentsAndIndex) {
    // This stops the test early, so chmls is not run on a file that is not there.
    ASSERT_TRUE(fs::is_regular_file(kChm));
    const std::set<std::string> listed = chmListing();
    ASSERT_FALSE(listed.empty()) << "chmls could not list " << kChm;
    for (const std::string& name : sourceFiles())
        EXPECT_TRUE(listed.count(name)) << name << " is not in Help.chm";
    // The contents and index are checked by name because sourceFiles gathers only .html and .css
    // files.
    EXPECT_TRUE(listed.count("Help.hhc"));
    EXPECT_TRUE(listed.count("Help.hhk"));
}

TEST(HelpDocument, PagesComeOutOfTheCompiledFileUnchanged) {
    Sandbox sandbox;
    for (const std::string name : {"index.html", "usuwanie.html", "styl.css"}) {
        const fs::path extracted = sandbox.root() / name;
        // The outcome of extraction is not checked here. A failed extraction shows up only through
        // the comparison below.
        output("chmls extract " + quoted(kChm) + " /" + name + " " + quoted(extracted) +
               " >/dev/null 2>&1");
        EXPECT_EQ(Sandbox::readFile(extracted), Sandbox::readFile(kSourcePages / name)) << name;
    }
}

TEST(HelpDocument, TheSamePagesAreInstalledAsHtmlBesideThePrograms) {
    for (const std::string& name : sourceFiles())
        EXPECT_EQ(Sandbox::readFile(kInstalledPages / name), Sandbox::readFile(kSourcePages / name))
            << name;
}

// A reader who follows a link, the contents or the index always lands on a page and a place
// that exist, and every page can be reached from the contents.
TEST(HelpDocument, EveryLinkLeadsToAnExistingPageAndAnchor) {
    const std::regex anchor(R"re(\bid="([^"]+)")re");
    // This captures a .html target written in an href or value attribute, with its optional
    // fragment after '#'. Since '"', '#' and ':' are excluded before ".html", targets with a
    // scheme such as "http:" never match. The value= form catches targets given as param values,
    // as in the contents and index.
    const std::regex link(R"re(\b(?:href|value)="([^"#:]+\.html)(?:#([^"]*))?")re");
    // Each page maps to the set of ids it defines. These are the fragments a link to it may name.
    std::map<std::string, std::set<std::string>> anchors;
    for (const std::string& name : sourceFiles()) {
        const std::string text = Sandbox::readFile(kSourcePages / name);
        for (std::sregex_iterator it(text.begin(), text.end(), anchor), end; it != end; ++it)
            anchors[name].insert((*it)[1]);
    }

    std::set<std::string> inContents;
    for (const std::string& name : sourceFiles()) {
        // try_emplace adds an empty id set only for pages without one. A page with no ids still
        // counts as an existing target, and the ids already found are kept.
        if (name.ends_with(".html"))
            anchors.try_emplace(name);
    }
    // The contents, the index and every page are all scanned for links.
    std::set<std::string> linking = {"Help.hhc", "Help.hhk"};
    for (const auto& [page, ids] : anchors)
        linking.insert(page);
    for (const std::string& file : linking) {
        const std::string text = Sandbox::readFile(kSourcePages / file);
        for (std::sregex_iterator it(text.begin(), text.end(), link), end; it != end; ++it) {
            const std::string target = (*it)[1];
            const std::string fragment = (*it)[2];
            // ASSERT rather than EXPECT, because anchors[target] below would insert a missing page
            // as a new empty entry. That entry would then wrongly count as existing in the
            // reachability loop.
            ASSERT_TRUE(anchors.count(target)) << file << " links to missing " << target;
            if (!fragment.empty()) {
                EXPECT_TRUE(anchors[target].count(fragment))
                    << file << " links to missing " << target << "#" << fragment;
            }
            // Only links from the contents count toward reachability. A page linked only from
            // another page or from the index still fails the check below.
            if (file == "Help.hhc")
                inContents.insert(target);
        }
    }
    for (const auto& [page, ids] : anchors)
        EXPECT_TRUE(inContents.count(page)) << page << " is not in the contents";
}
