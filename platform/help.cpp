/*
 * Opens the help document through the shell. It chooses between the .chm file and its HTML copy by
 * asking the MIME query program whether any application handles .chm files. The name of that
 * program is shared state guarded by a mutex.
 */
#include "platform/help.h"

#include "platform/drive_table.h"
#include "platform/process.h"
#include "platform/shell.h"

#include <mutex>

namespace fs = std::filesystem;

namespace platform {

namespace {

std::mutex queryMutex;
std::string queryProgram = "xdg-mime";

std::string mimeQueryProgram() {
    std::lock_guard lock(queryMutex);
    // A copy is returned so that the lock is not held while the program runs.
    return queryProgram;
}

} // namespace

void setMimeQueryProgram(std::string program) {
    std::lock_guard lock(queryMutex);
    queryProgram = program.empty() ? "xdg-mime" : std::move(program);
}

std::string defaultApplicationFor(const std::string& mimeType) {
    // Opening help must never hang the window.
    return programAnswer({mimeQueryProgram(), "query", "default", mimeType},
                         std::chrono::seconds(5));
}

HelpOpened openHelp(const fs::path& installDir) {
    const fs::path chm = installDir / "Help.chm";
    std::error_code error;
    if (!fs::exists(chm, error))
        return HelpOpened::Missing;
    // Host paths need no drive letters.
    const DriveTable noDrives;
    const fs::path html = installDir / "help" / "index.html";
    // The HTML copy is used only when it exists; otherwise Help.chm is opened even with no known
    // viewer.
    if (defaultApplicationFor("application/vnd.ms-htmlhelp").empty() &&
        fs::is_regular_file(html, error)) {
        shellOpen(noDrives, html.string());
        return HelpOpened::Html;
    }
    shellOpen(noDrives, chm.string());
    return HelpOpened::Chm;
}

} // namespace platform
