/*
 * Exercises openHelp, which asks a MIME query program for the default application of the htmlhelp
 * type and then hands either Help.chm or help/index.html to an opener program. Shell scripts in
 * the sandbox take both roles and record their arguments. SetUp and chmViewerIs register them, and
 * TearDown resets both overrides. The opener may still be running after openHelp returns, so its
 * record is polled. The query record is read at once. The remaining tests cover a missing .chm, a
 * missing query program and a query that never answers.
 */
#include "platform/help.h"

#include "platform/shell.h"
#include "support/sandbox.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

namespace fs = std::filesystem;

namespace {

// Owner read, write and execute let the script be started directly as a program.
void writeExecutable(const fs::path& file, const std::string& script) {
    Sandbox::writeFile(file, script);
    fs::permissions(file, fs::perms::owner_all);
}

// A program that writes its arguments, one a line, to the record (renamed into place whole).
std::string recordingScript(const fs::path& record) {
    // waitForRecord stops as soon as the record exists, so writing to .part and renaming keeps it
    // from reading a half-written list.
    return "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" + record.string() + ".part'\nmv '" +
           record.string() + ".part' '" + record.string() + "'\n";
}

std::vector<std::string> lines(const fs::path& file) {
    std::vector<std::string> result;
    std::ifstream in(file);
    for (std::string line; std::getline(in, line);)
        result.push_back(line);
    return result;
}

// The arguments the opener was started with; empty when it did not run within 10 s.
std::vector<std::string> waitForRecord(const fs::path& record) {
    // 1000 polls of 10 ms each give the 10 s limit, and lines() on a record that never appeared
    // yields an empty vector.
    for (int i = 0; i < 1000 && !fs::exists(record); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return lines(record);
}

} // namespace

class OpenHelp : public testing::Test {
protected:
    void SetUp() override {
        // Every test in this fixture sends opening through the recording script.
        writeExecutable(sandbox.root() / "opener", recordingScript(openerRecord));
        platform::setOpenerProgram((sandbox.root() / "opener").string());
    }
    void TearDown() override {
        // Both overrides are reset after each test, including the query program that only some
        // tests set.
        platform::setOpenerProgram({});
        platform::setMimeQueryProgram({});
    }

    // xdg-mime stand-in that records its arguments and answers the default application.
    void chmViewerIs(const std::string& desktopFile) {
        // The script prints desktopFile with no newline of its own, so a case that wants one, such
        // as "xchm.desktop\n", supplies it in the answer.
        writeExecutable(sandbox.root() / "xdg-mime", "#!/bin/sh\nprintf '%s\\n' \"$@\" > '" +
                                                         queryRecord.string() + "'\nprintf '%s' '" +
                                                         desktopFile + "'\n");
        platform::setMimeQueryProgram((sandbox.root() / "xdg-mime").string());
    }

    Sandbox sandbox;
    fs::path openerRecord = sandbox.root() / "opener.args";
    fs::path queryRecord = sandbox.root() / "query.args";
    // Both help files sit under sandbox.install(), the directory that openHelp is given.
    fs::path chm = sandbox.install() / "Help.chm";
    fs::path html = sandbox.install() / "help" / "index.html";
};

struct HelpCase {
    std::string name;
    std::string chmViewer; // what xdg-mime answers
    bool htmlInstalled;
    platform::HelpOpened expected;
};

// gtest prints a HelpCase through this function in failure messages; only its name is shown.
void PrintTo(const HelpCase& c, std::ostream* out) {
    *out << c.name;
}

// Inherits OpenHelp's SetUp and TearDown, so each parameterized case also gets the recording
// opener.
class OpenHelpWith : public OpenHelp, public testing::WithParamInterface<HelpCase> {};

TEST_P(OpenHelpWith, OpensTheChmOrFallsBackToTheHtmlPages) {
    const HelpCase& c = GetParam();
    // The .chm exists in every case; only the HTML pages and the query's answer vary.
    Sandbox::writeFile(chm, "ITSF");
    if (c.htmlInstalled)
        Sandbox::writeFile(html, "<html></html>");
    chmViewerIs(c.chmViewer);

    EXPECT_EQ(platform::openHelp(sandbox.install()), c.expected);

    // The query is made with the same arguments in every case, even when the outcome is Html.
    EXPECT_EQ(lines(queryRecord),
              (std::vector<std::string>{"query", "default", "application/vnd.ms-htmlhelp"}));
    // The opener gets exactly one argument: the HTML index when the outcome is Html, otherwise the
    // .chm.
    const fs::path opened = c.expected == platform::HelpOpened::Html ? html : chm;
    EXPECT_EQ(waitForRecord(openerRecord), std::vector<std::string>{opened.string()});
}

// An answer naming a desktop file means a viewer is registered. An empty answer or a blank one
// such as " \n" counts as none, and openHelp falls back to the HTML pages.
INSTANTIATE_TEST_SUITE_P(
    Cases, OpenHelpWith,
    testing::Values(HelpCase{"ViewerInstalled", "xchm.desktop\n", true, platform::HelpOpened::Chm},
                    HelpCase{"NoViewer", "", true, platform::HelpOpened::Html},
                    HelpCase{"NoViewerBlankAnswer", " \n", true, platform::HelpOpened::Html},
                    // Without the HTML pages the .chm is still handed over: the shell may know
                    // better than xdg-mime.
                    HelpCase{"NoViewerNoHtml", "", false, platform::HelpOpened::Chm}),
    [](const testing::TestParamInfo<HelpCase>& info) { return info.param.name; });

TEST_F(OpenHelp, WithoutXdgMimeTheHtmlPagesOpen) {
    Sandbox::writeFile(chm, "ITSF");
    Sandbox::writeFile(html, "<html></html>");
    // A query program that cannot be started is treated like an answer with no viewer.
    platform::setMimeQueryProgram((sandbox.root() / "no-such-program").string());

    EXPECT_EQ(platform::openHelp(sandbox.install()), platform::HelpOpened::Html);
    EXPECT_EQ(waitForRecord(openerRecord), std::vector<std::string>{html.string()});
}

TEST_F(OpenHelp, MissingChmOpensNothingEvenWithTheHtmlPagesThere) {
    Sandbox::writeFile(html, "<html></html>");
    chmViewerIs("");

    EXPECT_EQ(platform::openHelp(sandbox.install()), platform::HelpOpened::Missing);
    // The short wait gives an opener that was started by mistake time to write its record before
    // the check.
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    EXPECT_FALSE(fs::exists(openerRecord));
    // Pins the exact text of the message constant.
    EXPECT_STREQ(platform::helpMissingMessage,
                 "BŁĄD: Nie mogę odszukać programu pomocy na Twoin dysku");
}

TEST_F(OpenHelp, AQueryThatHangsIsGivenUp) {
    // exec replaces the shell with a 60 s sleep, so the query never answers by itself.
    writeExecutable(sandbox.root() / "xdg-mime", "#!/bin/sh\nexec sleep 60\n");
    platform::setMimeQueryProgram((sandbox.root() / "xdg-mime").string());

    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(platform::defaultApplicationFor("application/vnd.ms-htmlhelp"), "");
    // The 20 s bound is well below the 60 s sleep, so passing shows that defaultApplicationFor
    // gave up and returned an empty answer.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
}
