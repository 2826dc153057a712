#include "platform/help.h"

#include "platform/drive_table.h"
#include "platform/shell.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <mutex>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace fs = std::filesystem;

namespace platform {

namespace {

std::mutex queryMutex;
std::string queryProgram = "xdg-mime";

std::string mimeQueryProgram() {
    std::lock_guard lock(queryMutex);
    return queryProgram;
}

// Runs the program without a shell and returns what it wrote to standard output; empty when it
// cannot start. A program that has not finished within the time limit is killed: opening help
// must never hang the window.
std::string capturedOutput(const std::string& program, const std::vector<std::string>& arguments) {
    int pipeFds[2];
    if (::pipe2(pipeFds, O_CLOEXEC) != 0)
        return {};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeFds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);

    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t pid = 0;
    const int error = posix_spawnp(&pid, program.c_str(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(pipeFds[1]);
    if (error != 0) {
        ::close(pipeFds[0]);
        return {};
    }

    std::string output;
    constexpr int timeLimitMs = 5000;
    pollfd readable{pipeFds[0], POLLIN, 0};
    for (;;) {
        const int ready = ::poll(&readable, 1, timeLimitMs);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0) {
            ::kill(pid, SIGKILL);
            output.clear();
            break;
        }
        char buffer[512];
        const ssize_t count = ::read(pipeFds[0], buffer, sizeof buffer);
        if (count < 0 && errno == EINTR)
            continue;
        if (count <= 0)
            break;
        output.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(pipeFds[0]);
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    return output;
}

std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

} // namespace

void setMimeQueryProgram(std::string program) {
    std::lock_guard lock(queryMutex);
    queryProgram = program.empty() ? "xdg-mime" : std::move(program);
}

std::string defaultApplicationFor(const std::string& mimeType) {
    return trimmed(capturedOutput(mimeQueryProgram(), {"query", "default", mimeType}));
}

HelpOpened openHelp(const fs::path& installDir) {
    const fs::path chm = installDir / "Help.chm";
    std::error_code error;
    if (!fs::exists(chm, error))
        return HelpOpened::Missing;
    // Host paths need no drive letters.
    const DriveTable noDrives;
    const fs::path html = installDir / "help" / "index.html";
    if (defaultApplicationFor("application/vnd.ms-htmlhelp").empty() &&
        fs::is_regular_file(html, error)) {
        shellOpen(noDrives, html.string());
        return HelpOpened::Html;
    }
    shellOpen(noDrives, chm.string());
    return HelpOpened::Chm;
}

} // namespace platform
